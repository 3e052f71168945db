/*
 * Tests the settings file A:\PROFIL.DAT in both directions: from its text to a Profile of data
 * path, header line and two grades, and from a Profile back to text. Reading goes through
 * read_profile on a newly built Selvatrix, so defaults and the handling of bad values are covered
 * as well. The round-trip tests save with profile_file_text and compare what read_back returns.
 * Commas and line ends separate the items of the file, so the quoting on the writing side decides
 * whether a header or path survives a save.
 */
#include "data/profile.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"
#include "support/harness.h"

namespace {

// The four settings as the program reads them from A:\PROFIL.DAT.
Profile read_back(Harness& h) {
    // A new program object for each read, so that no setting can carry over from an earlier one.
    Selvatrix app(h.machine());
    read_profile(app, kStartUpProfilePlaces);
    return {app.data_path, app.header_line, app.lowest_grade, app.highest_grade};
}

// Stores the bytes just as given, without profile_file_text, so that files no save would produce
// can be read too.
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

const Text kDefaultHeader = kDefaultHeaderLine;

}  // namespace

TEST(Profile, FilesOfOneTwoAndFourLines) {
    struct Case {
        const char* label;
        std::string bytes;
        Profile expected;
    };
    // Items are taken in order, and those the file does not reach keep their defaults: three lines
    // with a 7 in the third give the grades 7 and 13. Blanks in front of an unquoted header are
    // dropped.
    const Case cases[] = {
        {"one line", "C:\\KURS91\\\r\n", {"C:\\KURS91\\"_cp, kDefaultHeader, 5, 13}},
        {"one line without its line end", "C:\\KURS91\\", {"C:\\KURS91\\"_cp, kDefaultHeader, 5, 13}},
        {"two lines", "C:\\KURS91\\\r\nProjektwoche 1991\r\n", {"C:\\KURS91\\"_cp, "Projektwoche 1991"_cp, 5, 13}},
        {"three lines", "A:\\DATEN\\\r\nKopf\r\n 7 \r\n", {"A:\\DATEN\\"_cp, "Kopf"_cp, 7, 13}},
        {"four lines", "A:\\DATEN\\\r\nKopf\r\n 7 \r\n 10 \r\n", {"A:\\DATEN\\"_cp, "Kopf"_cp, 7, 10}},
        {"blanks around the grades", "A:\\DATEN\\\r\nKopf\r\n  1\r\n13   \r\n", {"A:\\DATEN\\"_cp, "Kopf"_cp, 1, 13}},
        {"header with leading blanks",
         "A:\\DATEN\\\r\n   Kopf\r\n 7 \r\n 10 \r\n",
         {"A:\\DATEN\\"_cp, "Kopf"_cp, 7, 10}},
        {"empty file", "", {"A:\\DATEN\\"_cp, kDefaultHeader, 5, 13}},
    };
    for (const Case& c : cases) expect_profile(read_file(c.bytes), c.expected, c.label);
}

TEST(Profile, GradesOutsideOneToThirteenOrTheWrongWayRoundReadAsFiveAndThirteen) {
    struct Case {
        const char* lowest;
        const char* highest;
        int expected_lowest, expected_highest;
    };
    // The grades are judged as a pair, and one bad value resets both: 1 and 14 give 5 and 13, not
    // 1 and 13. Equal grades are allowed, and text such as x is refused like a number out of
    // range.
    for (Case c : {Case{"0", "13", 5, 13},
                   {"1", "14", 5, 13},
                   {"9", "7", 5, 13},
                   {"-3", "8", 5, 13},
                   {"x", "8", 5, 13},
                   {"1", "13", 1, 13},
                   {"8", "8", 8, 8},
                   {"13", "13", 13, 13}}) {
        // One blank on either side of each grade, the form in which profile_file_text writes them.
        Profile p = read_file(std::string("A:\\DATEN\\\r\nKopf\r\n ") + c.lowest + " \r\n " + c.highest + " \r\n");
        EXPECT_EQ(p.lowest_grade, c.expected_lowest) << c.lowest << " " << c.highest;
        EXPECT_EQ(p.highest_grade, c.expected_highest) << c.lowest << " " << c.highest;
    }
}

TEST(Profile, WrittenAsFourLinesOfPlainText) {
    // A path and header without special characters go unquoted. The last line ends in CR LF like
    // the others.
    EXPECT_EQ(profile_file_text({"C:\\KURS91\\"_cp, "Projektwoche 1991"_cp, 7, 10}),
              "C:\\KURS91\\\r\nProjektwoche 1991\r\n 7 \r\n 10 \r\n"_cp);
}

TEST(Profile, AHeaderWithACommaAQuoteOrBlanksAtItsEndsIsWrittenQuoted) {
    struct Case {
        Text header;
        Text line;
    };
    // A quoted item has its inner quotes doubled: Kurs "A", B is written as "Kurs ""A"", B". A
    // comma, a quote or a blank at one of the ends is each reason enough for quoting.
    for (const Case& c : {Case{"Projektwoche 7, 8 und 9"_cp, "\"Projektwoche 7, 8 und 9\""_cp},
                          {"\"Selva\" Projektwoche"_cp, "\"\"\"Selva\"\" Projektwoche\""_cp},
                          {"  \"Eingerueckt\""_cp, "\"  \"\"Eingerueckt\"\"\""_cp},
                          {"Kurs \"A\", B"_cp, "\"Kurs \"\"A\"\", B\""_cp},
                          {"Kurs \"A\" 1991"_cp, "\"Kurs \"\"A\"\" 1991\""_cp},
                          {" Kopf "_cp, "\" Kopf \""_cp}}) {
        EXPECT_EQ(profile_file_text({"A:\\DATEN\\"_cp, c.header, 5, 13}),
                  "A:\\DATEN\\\r\n"_cp + c.line + "\r\n 5 \r\n 13 \r\n"_cp)
            << cp437::to_utf8(c.header);
    }
}

TEST(Profile, EveryHeaderReadsBackWholeAfterASave) {
    for (const Text& header :
         {"Projektwoche 1991"_cp, "Projektwoche 7, 8 und 9"_cp, ",,,"_cp, "\"Selva\" Projektwoche"_cp, "\""_cp,
          "Kurs \"A\", B"_cp, "Ende mit Anführung\""_cp, "Schüler, ß"_cp + Text(66, 'x')}) {
        Harness h;
        Profile written{"C:\\KURS91\\"_cp, header, 6, 12};
        // The text goes through the real writer and reader in turn, so the two must agree on the
        // quoting; the last header, 76 characters long, must also come back uncut.
        h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
        expect_profile(read_back(h), written, header);
    }
}

TEST(Profile, AnItemHoldingALineBreakIsWrittenQuotedAndReadsBackWhole) {
    // A line break within quotes belongs to the item. The header therefore takes up the second and
    // third lines of the file, and the grades move to the fourth and fifth.
    EXPECT_EQ(profile_file_text({"A:\\DATEN\\"_cp, "Kopf\r\nZwei"_cp, 5, 13}),
              "A:\\DATEN\\\r\n\"Kopf\r\nZwei\"\r\n 5 \r\n 13 \r\n"_cp);
    // CR and LF are also tried alone, since either might be taken for the end of an item if only
    // the pair were quoted.
    for (const Text& text : {"Kopf\r\nZwei"_cp, "nur\rCR"_cp, "nur\nLF"_cp, "\r\n"_cp, "Ende\n"_cp}) {
        Harness h;
        // The text is put into the path as well, so both items depend on the quoting. The path
        // needs its final backslash here: reading adds a missing one, and the comparison would
        // then fail.
        Profile written{"C:\\"_cp + text + "\\"_cp, text, 6, 12};
        h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
        expect_profile(read_back(h), written, cp437::to_utf8(text));
    }
}

TEST(Profile, AHeaderWithAnUnclosedQuoteKeepsTheDataPathThroughASave) {
    // Hand-edited: the quoted item runs to the end of the file.
    Harness h;
    h.write_file("A:\\PROFIL.DAT", "A:\\DATEN\\\r\n\"Kopf\r\n 7 \r\n 10 \r\n");
    // The header takes in both grade lines, so no items are left for the grades. The data path
    // stands in front of the quote and is not affected.
    Profile first = read_back(h);
    EXPECT_EQ(first.data_path, "A:\\DATEN\\"_cp);
    EXPECT_EQ(first.header_line, "Kopf\r\n 7 \r\n 10 \r\n"_cp);
    // The save closes the quote, and from then on the line breaks are an ordinary part of the
    // header.
    h.machine().drives.write_whole_file(kProfilePath, profile_file_text(first));
    expect_profile(read_back(h), first, "after the save");
}

TEST(Profile, BlanksAndQuotesAtEitherEndReadBackWhole) {
    // Unquoted, blanks at the ends would be trimmed and quotes taken as delimiters. A header of a
    // single blank must come back as that blank, not as the default.
    for (const Text& text : {"  eingerückt"_cp, "Ende mit Blanks  "_cp, " "_cp, "\"Anfang"_cp, "Ende\""_cp,
                             "mit \"\" zwei"_cp, "  \", "_cp}) {
        Harness h;
        Profile written{"C:\\ "_cp + text + "\\"_cp, text, 6, 12};
        h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
        expect_profile(read_back(h), written, cp437::to_utf8(text));
    }
}

TEST(Profile, ADataPathGetsItsFinalBackslash) {
    EXPECT_EQ(read_file("A:\\DATEN\r\nKopf\r\n").data_path, "A:\\DATEN\\"_cp);
    EXPECT_EQ(read_file("C:\\KURS\\\r\nKopf\r\n").data_path, "C:\\KURS\\"_cp);
    // This path has 303 characters. It is cut to 255 before the backslash is added, so the result
    // has 256.
    std::string cut = "C:\\" + std::string(300, 'K');
    EXPECT_EQ(read_file(cut + "\r\nKopf\r\n").data_path, cp(cut.substr(0, 255)) + "\\"_cp);
}

TEST(Profile, ADataPathWithACommaReadsBackWhole) {
    Harness h;
    // Without quotes the path would end at the comma and the rest of it would be read as the
    // header.
    Profile written{"C:\\A,B\\"_cp, "Kopf"_cp, 5, 13};
    h.machine().drives.write_whole_file(kProfilePath, profile_file_text(written));
    expect_profile(read_back(h), written, "path");
}

TEST(Profile, OldFilesStillRead) {
    struct Case {
        const char* label;
        std::string bytes;
        Profile expected;
    };
    // Reading accepts more than a save writes: quotes around a header that needs none, and blanks
    // outside the quotes, which are dropped. In the last case the items shift by one place, so 3
    // and 6 become the grades and the 12 is left over.
    const Case cases[] = {
        {"quoted header",
         "A:\\DATEN\\\r\n\"Projektwoche 1991\"\r\n 6 \r\n 12 \r\n",
         {"A:\\DATEN\\"_cp, "Projektwoche 1991"_cp, 6, 12}},
        {"quoted header with a comma",
         "A:\\DATEN\\\r\n\"Projektwoche, Gymnasium\"\r\n 6 \r\n 12 \r\n",
         {"A:\\DATEN\\"_cp, "Projektwoche, Gymnasium"_cp, 6, 12}},
        {"quoted header with blanks",
         "A:\\DATEN\\\r\n  \"Kopf\"  \r\n 6 \r\n 12 \r\n",
         {"A:\\DATEN\\"_cp, "Kopf"_cp, 6, 12}},
        // The old form wrote a comma unchanged: the rest of the line was the next item.
        {"unquoted comma", "A:\\DATEN\\\r\nKurs, 3\r\n 6 \r\n 12 \r\n", {"A:\\DATEN\\"_cp, "Kurs"_cp, 3, 6}},
    };
    for (const Case& c : cases) expect_profile(read_file(c.bytes), c.expected, c.label);
}
