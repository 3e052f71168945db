#include "data/profile.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"
#include "support/harness.h"

namespace {

// The four settings as the program reads them from A:\PROFIL.DAT.
Profile read_back(Harness& h) {
    Selvatrix app(h.machine());
    read_profile(app, kStartUpProfilePlaces);
    return {app.data_path, app.header_line, app.lowest_grade, app.highest_grade};
}

Profile read_file(std::string_view bytes) {
    Harness h;
    h.write_file("A:\\PROFIL.DAT", bytes);
    return read_back(h);
}

void expect_profile(const Profile& got, const Profile& expected, std::string_view label) {
    EXPECT_EQ(got.data_path, expected.data_path) << label;
    EXPECT_EQ(got.header_line, expected.header_line) << label;
    EXPECT_EQ(got.lowest_grade, expected.lowest_grade) << label;
    EXPECT_EQ(got.highest_grade, expected.highest_grade) << label;
}

const std::string kDefaultHeader(kDefaultHeaderLine);

}  // namespace

TEST(Profile, FilesOfOneTwoAndFourLines) {
    struct Case {
        const char* label;
        std::string bytes;
        Profile expected;
    };
    const Case cases[] = {
        {"one line", "C:\\KURS91\\\r\n", {"C:\\KURS91\\", kDefaultHeader, 5, 13}},
        {"one line without its line end", "C:\\KURS91\\", {"C:\\KURS91\\", kDefaultHeader, 5, 13}},
        {"two lines", "C:\\KURS91\\\r\nProjektwoche 1991\r\n", {"C:\\KURS91\\", "Projektwoche 1991", 5, 13}},
        {"three lines", "A:\\DATEN\\\r\nKopf\r\n 7 \r\n", {"A:\\DATEN\\", "Kopf", 7, 13}},
        {"four lines", "A:\\DATEN\\\r\nKopf\r\n 7 \r\n 10 \r\n", {"A:\\DATEN\\", "Kopf", 7, 10}},
        {"blanks around the grades", "A:\\DATEN\\\r\nKopf\r\n  1\r\n13   \r\n", {"A:\\DATEN\\", "Kopf", 1, 13}},
        {"header with leading blanks", "A:\\DATEN\\\r\n   Kopf\r\n 7 \r\n 10 \r\n", {"A:\\DATEN\\", "Kopf", 7, 10}},
        {"empty file", "", {"A:\\DATEN\\", kDefaultHeader, 5, 13}},
    };
    for (const Case& c : cases) expect_profile(read_file(c.bytes), c.expected, c.label);
}

TEST(Profile, GradesOutsideOneToThirteenOrTheWrongWayRoundReadAsFiveAndThirteen) {
    struct Case {
        const char* lowest;
        const char* highest;
        int expected_lowest, expected_highest;
    };
    for (Case c : {Case{"0", "13", 5, 13},
                   {"1", "14", 5, 13},
                   {"9", "7", 5, 13},
                   {"-3", "8", 5, 13},
                   {"x", "8", 5, 13},
                   {"1", "13", 1, 13},
                   {"8", "8", 8, 8},
                   {"13", "13", 13, 13}}) {
        Profile p = read_file(std::string("A:\\DATEN\\\r\nKopf\r\n ") + c.lowest + " \r\n " + c.highest + " \r\n");
        EXPECT_EQ(p.lowest_grade, c.expected_lowest) << c.lowest << " " << c.highest;
        EXPECT_EQ(p.highest_grade, c.expected_highest) << c.lowest << " " << c.highest;
    }
}

TEST(Profile, WrittenAsFourLinesOfPlainText) {
    EXPECT_EQ(profile_file_text({"C:\\KURS91\\", "Projektwoche 1991", 7, 10}),
              "C:\\KURS91\\\r\nProjektwoche 1991\r\n 7 \r\n 10 \r\n");
}

TEST(Profile, AHeaderWithACommaAQuoteOrBlanksAtItsEndsIsWrittenQuoted) {
    struct Case {
        std::string header;
        std::string line;
    };
    for (const Case& c : {Case{"Projektwoche 7, 8 und 9", "\"Projektwoche 7, 8 und 9\""},
                          {"\"Selva\" Projektwoche", "\"\"\"Selva\"\" Projektwoche\""},
                          {"  \"Eingerueckt\"", "\"  \"\"Eingerueckt\"\"\""},
                          {"Kurs \"A\", B", "\"Kurs \"\"A\"\", B\""},
                          {"Kurs \"A\" 1991", "\"Kurs \"\"A\"\" 1991\""},
                          {" Kopf ", "\" Kopf \""}}) {
        EXPECT_EQ(profile_file_text({"A:\\DATEN\\", c.header, 5, 13}),
                  "A:\\DATEN\\\r\n" + c.line + "\r\n 5 \r\n 13 \r\n")
            << c.header;
    }
}

TEST(Profile, EveryHeaderReadsBackWholeAfterASave) {
    for (const std::string& header :
         {std::string("Projektwoche 1991"), std::string("Projektwoche 7, 8 und 9"), std::string(",,,"),
          std::string("\"Selva\" Projektwoche"), std::string("\""), std::string("Kurs \"A\", B"),
          std::string("Ende mit Anf\x81hrung\""), "Sch\x81ler, \xE1" + std::string(66, 'x')}) {
        Harness h;
        Profile written{"C:\\KURS91\\", header, 6, 12};
        h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
        expect_profile(read_back(h), written, header);
    }
}

TEST(Profile, BlanksAndQuotesAtEitherEndReadBackWhole) {
    for (const std::string& text :
         {std::string("  eingerückt"), std::string("Ende mit Blanks  "), std::string(" "), std::string("\"Anfang"),
          std::string("Ende\""), std::string("mit \"\" zwei"), std::string("  \", ")}) {
        Harness h;
        Profile written{"C:\\ " + text + "\\", text, 6, 12};
        h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
        expect_profile(read_back(h), written, text);
    }
}

TEST(Profile, ADataPathGetsItsFinalBackslash) {
    EXPECT_EQ(read_file("A:\\DATEN\r\nKopf\r\n").data_path, "A:\\DATEN\\");
    EXPECT_EQ(read_file("C:\\KURS\\\r\nKopf\r\n").data_path, "C:\\KURS\\");
    std::string cut = "C:\\" + std::string(300, 'K');
    EXPECT_EQ(read_file(cut + "\r\nKopf\r\n").data_path, cut.substr(0, 255) + "\\");
}

TEST(Profile, ADataPathWithACommaReadsBackWhole) {
    Harness h;
    Profile written{"C:\\A,B\\", "Kopf", 5, 13};
    h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
    expect_profile(read_back(h), written, "path");
}

TEST(Profile, OldFilesStillRead) {
    struct Case {
        const char* label;
        std::string bytes;
        Profile expected;
    };
    const Case cases[] = {
        {"quoted header",
         "A:\\DATEN\\\r\n\"Projektwoche 1991\"\r\n 6 \r\n 12 \r\n",
         {"A:\\DATEN\\", "Projektwoche 1991", 6, 12}},
        {"quoted header with a comma",
         "A:\\DATEN\\\r\n\"Projektwoche, Gymnasium\"\r\n 6 \r\n 12 \r\n",
         {"A:\\DATEN\\", "Projektwoche, Gymnasium", 6, 12}},
        {"quoted header with blanks", "A:\\DATEN\\\r\n  \"Kopf\"  \r\n 6 \r\n 12 \r\n", {"A:\\DATEN\\", "Kopf", 6, 12}},
        // The old form wrote a comma unchanged: the rest of the line was the next item.
        {"unquoted comma", "A:\\DATEN\\\r\nKurs, 3\r\n 6 \r\n 12 \r\n", {"A:\\DATEN\\", "Kurs", 3, 6}},
    };
    for (const Case& c : cases) expect_profile(read_file(c.bytes), c.expected, c.label);
}
