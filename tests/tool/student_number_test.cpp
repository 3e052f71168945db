// The school's student number: kept at import in a file beside the student
// file, it follows its student through every step that moves records and
// comes out in every student export.
#include <gtest/gtest.h>

#include "mondoklar/mondoklar_steps.h"
#include "paths/path_steps.h"
#include "tool_steps.h"

namespace {

// Pads with blanks to the 20 bytes of one place; an empty number gives 20 blanks. The number must
// not exceed 20 characters, because the unsigned subtraction would wrap to a huge length.
std::string number_field(const std::string& number) {
    return number + std::string(20 - number.size(), ' ');
}

// The fields follow each other without separators, so the n-th entry belongs to student record n
// and empty entries must be written out to keep the later ones in place.
std::string numbers(const std::vector<std::string>& each) {
    std::string bytes;
    for (const std::string& number : each) bytes += number_field(number);
    return bytes;
}

// The list covers a student without a number (Cox) and one with a leading zero (Dorn), which is
// lost if the number is ever treated as an integer. A failed ASSERT_EQ leaves only this helper,
// not the test that called it.
void import_class(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    std::string file = write_host_file(h, "klasse.csv",
                                       "Schüler-Nr.;Nachname;Vorname;Klasse\n"
                                       "1001;Adler;Ada;5a\n"
                                       "1002;Berg;Bo;5a\n"
                                       ";Cox;Cy;5a\n"
                                       "01004;Dorn;Di;5a\n"
                                       "1005;Eck;Ed;5a\n");
    ToolRun run = run_tool(h, {"import", "students", file});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");  // the column is taken, not passed over
}

TEST(StudentNumber, FollowsItsStudentThroughBothDeletionsAndTheCopy) {
    Harness h;
    import_class(h);
    EXPECT_EQ(h.file(kStudentNumbersFile), numbers({"1001", "1002", "", "01004", "1005"}));

    // SELVA-TRIX closes the gap: everyone after Berg moves up one.
    h.keys(Key::Enter, Key::Right, "T", "Berg", Key::Enter, "L").run();
    ASSERT_EQ(h.counter(2), 4);
    EXPECT_EQ(h.student_record(2).substr(0, 3), "Cox");
    // The file keeps its five places: the numbers of records 3 to 5 move to 2 to 4, and the fifth
    // is blanked. Were it left, 1005 would stand there twice.
    EXPECT_EQ(h.file(kStudentNumbersFile), numbers({"1001", "", "01004", "1005", ""}));

    // MONDO-KLAR puts the last student into the gap; the last place keeps no number.
    open_class(h, "5a").keys("L", "j").run_mondoklar();
    ASSERT_EQ(h.counter(2), 3);
    EXPECT_EQ(h.student_record(1).substr(0, 3), "Eck");
    EXPECT_EQ(h.file(kStudentNumbersFile), numbers({"1005", "", "01004", "", ""}));

    // A copy takes the numbers with the students.
    std::filesystem::create_directories(h.root() / "C" / "ZIEL");
    datenpfad(h, "k");
    h.keys(Key::Enter, "C:\\ZIEL", Key::Enter, Key::Enter).run();
    // The copy holds just the three counted records of 63 bytes each, though the source file is
    // longer. The number file is cut to three places in the same way.
    EXPECT_EQ(h.file("C:\\ZIEL\\SCHUELER.DAT"), h.file(kStudentsFile).substr(0, 3 * 63));
    EXPECT_EQ(h.file("C:\\ZIEL\\SCHUELNR.DAT"), numbers({"1005", "", "01004"}));

    ToolRun sheet = run_tool(h, {"export", "students"});
    EXPECT_EQ(sheet.out,
              "\xEF\xBB\xBFNr;Schüler-Nr.;Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\r\n"
              "1;1005;Eck;Ed;5a;;;\r\n"
              "2;;Cox;Cy;5a;;;\r\n"
              "3;01004;Dorn;Di;5a;;;\r\n");
    ToolRun allocation = run_tool(h, {"export", "allocation"});
    // Compares the header line alone; the search for Eck's row then starts with a line break, so
    // that it can only match a whole row.
    EXPECT_EQ(allocation.out.substr(0, allocation.out.find("\r\n")),
              "\xEF\xBB\xBFNr;Schüler-Nr.;Nachname;Vorname;Klasse;Projekt;Thema;Wunsch");
    EXPECT_NE(allocation.out.find("\r\n1;1005;Eck;Ed;5a;;;\r\n"), std::string::npos) << allocation.out;
}

TEST(StudentNumber, ANewStudentTakesNoNumberLeftBeyondTheCount) {
    Harness h;
    import_class(h);
    h.counters(-1, 4, -1, -1);  // Eck's number stays beyond the count
    h.keys(Key::Enter, Key::Right, "E", "Neu", Key::Enter, "Nina", Key::Enter, "5a", Key::Enter).run();
    ASSERT_EQ(h.counter(2), 5);
    // Nina becomes record 5, the place where 1005 was still stored. It has to be blanked, or she
    // would inherit Eck's number.
    EXPECT_EQ(h.file(kStudentNumbersFile), numbers({"1001", "1002", "", "01004", ""}));
}

TEST(StudentNumber, ANumberNamesOneStudentAndADirectoryWithoutNumbersMakesNoFile) {
    Harness h;
    import_class(h);
    std::string before = h.file(kStudentNumbersFile) + data_files(h);
    std::string file = write_host_file(h, "mehr.csv",
                                       "Schülernummer;Nachname;Vorname;Klasse\n"
                                       "1002;Fuchs;Fe;5b\n"
                                       "2001;Gans;Gi;5b\n"
                                       "2001;Hahn;Ha;5b\n"
                                       "123456789012345678901;Igel;Ina;5b\n");
    ToolRun run = run_tool(h, {"import", "students", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, file + ", Zeile 2: Die Schüler-Nr. »1002« hat schon Schüler 2 (Berg, Bo (5a)).\n" + file +
                           ", Zeile 4: Die Schüler-Nr. »2001« steht schon in Zeile 3.\n" + file +
                           ", Zeile 5: Die Schüler-Nr. »123456789012345678901« ist länger als 20 Zeichen.\n"
                           "Nichts geschrieben: 3 Zeilen abgelehnt. Mit --skip-bad werden nur die übrigen "
                           "übernommen.\n");
    EXPECT_EQ(h.file(kStudentNumbersFile) + data_files(h), before);

    // The record number of the tool's own export is no student number.
    Harness plain;
    plain.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    std::string list = write_host_file(plain, "liste.csv", "Nr;Nachname;Vorname;Klasse\n1;Adler;Ada;5a\n");
    ASSERT_EQ(run_tool(plain, {"import", "students", list}).code, 0);
    EXPECT_FALSE(plain.exists(kStudentNumbersFile));
    // A deletion moves numbers where there are some; with no number file it must not create one.
    plain.keys(Key::Enter, Key::Right, "T", "Adler", Key::Enter, "L").run();
    ASSERT_EQ(plain.counter(2), 0);
    EXPECT_FALSE(plain.exists(kStudentNumbersFile));
    // Three bytes of byte order mark and the twelve of "Nr;Nachname;" make 15. The surname
    // directly after Nr shows that the student number column is left out.
    EXPECT_EQ(run_tool(plain, {"export", "students"}).out.substr(0, 15), "\xEF\xBB\xBFNr;Nachname;");
}

}  // namespace
