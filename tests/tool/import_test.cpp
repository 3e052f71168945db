/*
 * Runs the tool's "import students" and "import projects" commands against a simulated data
 * directory and compares the exit code, the messages and the raw bytes of the fixed-width files. A
 * test first lays down existing data through a Harness, takes a snapshot where it needs one,
 * writes a list to a host file and passes that path to run_tool. The appended records and the
 * counter file are then checked, or the snapshot is compared again to show that a refused or
 * failed import changed nothing. Code 1 stands for refused data or a failed write, code 2 for a
 * wrong command line. Stored text is CP437, so one character is one byte and the offsets in the
 * checks hold for umlauts too.
 */
#include <gtest/gtest.h>

#include "data/student_record.h"
#include "files/root_lock.h"
#include "tool/school/text_encoding.h"
#include "tool_steps.h"

namespace {

// The tests lean on these numbers: only projects 1 and 2 exist, so a wish for 3 is refused, and
// project 2 admits grades 8 to 10, so class 7c may not wish for it.
void write_projects(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}, {"Chemie", "Herr Bohm", 8, 10, 1, 10}});
}

// Goes through CP437 first, so it can only carry characters that CP437 has. For Windows-1252,
// bytes from 0x80 up are mapped to Unicode and cut to the low byte: "ü" is 0x81 in CP437, becomes
// U+00FC and is written as 0xFC. The test ch >= 0 tells ASCII from the rest by the sign of char.
std::string in_code_page(const std::string& utf8, Encoding encoding) {
    std::string cp437_text = cp(utf8).bytes();
    if (encoding == Encoding::Cp437) return cp437_text;
    std::string out;  // Windows-1252: the umlauts of these tests are Latin-1
    for (char ch : cp437_text)
        out += ch >= 0 ? ch : static_cast<char>(cp437::to_unicode(static_cast<unsigned char>(ch)));
    return out;
}

// "Unicode text" as some spreadsheets save it: UTF-16, low byte first.
std::string utf16_little_endian(const std::string& utf8) {
    // The byte order mark U+FEFF, low byte first like the text after it.
    std::string out = "\xFF\xFE";
    for (char ch : cp(utf8)) {
        char32_t unit = cp437::to_unicode(static_cast<unsigned char>(ch));
        // ASCII bytes stand for themselves, so tab, CR and LF stay the control characters that the
        // import has to split on.
        if (ch >= 0) unit = static_cast<char32_t>(ch);
        // One 16-bit unit is enough per character, because CP437 has none beyond U+FFFF. "ß" is
        // U+00DF and gives the bytes DF 00.
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

// The bytes are a std::string and not a C string because the UTF-16 variant is full of NUL bytes.
struct Dialect {
    const char* name;
    std::string bytes;
};

// One class list, as three spreadsheets save it.
std::vector<Dialect> dialects() {
    // Every entry must describe the same three students, or the shared expectation fails. What
    // varies is the form: the surname "Groß; Jr." needs quotes where the semicolon separates, a
    // doubled quote stands for one, " 9a " carries blanks to be trimmed, and missing wishes come
    // either as empty fields or as a row that ends early.
    return {
        {"semicolon, Windows-1252, German header, CR LF",
         in_code_page("Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\r\n"
                      "Müller;Anna;7c;1;1;1\r\n"
                      "\"Groß; Jr.\";Jörg;10b;2;1;2\r\n"
                      "\"Bär \"\"Bo\"\"\";Zoë; 9a ;;;\r\n",
                      Encoding::Windows1252)},
        {"comma, UTF-8 with BOM, English header in another order, LF",
         std::string(utf8::kByteOrderMark) + "class,surname,first name,wish 1,wish 2,wish 3\n"
                                             "7c,Müller,Anna,1,1,1\n"
                                             "10b,\"Groß; Jr.\",Jörg,2,1,2\n"
                                             "9a,\"Bär \"\"Bo\"\"\",Zoë,,,\n"},
        {"a first line naming the separator, UTF-8 without BOM, no header",
         "sep=,\r\n"
         "Müller,Anna,7c,1,1,1\r\n"
         "\"Groß; Jr.\",Jörg,10b,2,1,2\r\n"
         "\"Bär \"\"Bo\"\"\",Zoë,9a\r\n"},
        {"tab, UTF-16 with byte order mark, German header",
         utf16_little_endian("Nachname\tVorname\tKlasse\tWunsch 1\tWunsch 2\tWunsch 3\r\n"
                             "Müller\tAnna\t7c\t1\t1\t1\r\n"
                             "Groß; Jr.\tJörg\t10b\t2\t1\t2\r\n"
                             "\"Bär \"\"Bo\"\"\"\tZoë\t9a\t\t\t\r\n")},
        {"tab, CP437, no header, quoted fields", in_code_page("\"Müller\"\tAnna\t7c\t1\t1\t1\n"
                                                              "Groß; Jr.\t\"Jörg\"\t10b\t2\t1\t2\n"
                                                              "\"Bär \"\"Bo\"\"\"\tZoë\t9a\n",
                                                              Encoding::Cp437)},
    };
}

TEST(ImportStudents, EveryDialectGivesTheSameRecords) {
    // Three records of 63 bytes each. The class takes bytes 45 to 50, the wishes 51 to 59 and the
    // allocation 60 to 62, which stays blank after an import. Wishes of 0 stand for none given.
    std::string expected = student_bytes("Müller", "Anna", "7c", 1, 1, 1) +
                           student_bytes("Groß; Jr.", "Jörg", "10b", 2, 1, 2) +
                           student_bytes("Bär \"Bo\"", "Zoë", "9a", 0, 0, 0);
    // The class label is stored right-aligned, the wishes right-aligned in 3 each.
    ASSERT_EQ(expected.substr(45, 18), "    7c  1  1  1   ");
    for (const Dialect& dialect : dialects()) {
        SCOPED_TRACE(dialect.name);
        Harness h;
        write_projects(h);
        // A student already in the file shows that the import appends after record 1 instead of
        // starting the file anew.
        h.students({{"Adler", "Ada", "5a", 1, 1, 1}});
        std::string before = h.file(kStudentsFile);
        ToolRun run = run_tool(h, {"import", "students", write_host_file(h, "list.csv", dialect.bytes)});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The counters checked below are four characters each: 2 projects, 4 students (1 + 3), 3
        // students with wishes (Adler, Müller and Groß, but not Bär), and 0.
        EXPECT_EQ(h.file(kStudentsFile), before + expected);
        // Records 2 to 4 as the student form leaves them; record 1 untouched.
        EXPECT_EQ(h.file(kCountersFile), "   2   4   3   0");
    }
}

// The same file is imported twice, each time into a fresh harness. Without an option 0xE9 is read
// as "é" and stored as CP437 0x82; with --encoding cp437 the byte is already in the stored form
// and stays 0xE9.
TEST(ImportStudents, TheDetectedEncodingCanBeOverridden) {
    // Byte 0xE9 is "é" in Windows-1252 (CP437 0x82) and "Θ" in CP437.
    for (auto [option, expected] :
         {std::pair{std::vector<std::string>{}, std::string("M\x82ller")},
          std::pair{std::vector<std::string>{"--encoding", "cp437"}, std::string("M\xE9ller")}}) {
        Harness h;
        std::vector<std::string> args = {"import", "students",
                                         write_host_file(h, "list.csv", "M\xE9ller;Ren\xE9;7c\n")};
        args.insert(args.end(), option.begin(), option.end());
        ToolRun run = run_tool(h, args);
        ASSERT_EQ(run.code, 0) << run.err;
        // The harness starts without students, so the imported row is record 1. Six bytes cover
        // the whole surname, as each character is one byte.
        EXPECT_EQ(h.student_record(1).substr(0, 6), expected);
    }
}

const std::string kRefusedList =
    "Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\n"  // line 1
    "Neu;Nina;8a;2;1;1\n"                                   // 2: good
    "Ohne;Otto;Abi;;;\n"                                    // 3: class label
    "\"Zwei\nZeilen\";Paul;7c;1;1;1\n"                      // 4-5: a line end in the name
    "Weit;Wim;7c;3;1;1\n"                                   // 6: no project 3
    "Jung;Jana;7c;1;2;1\n"                                  // 7: project 2 is for grades 8-10
    "Sehrlangername-mit-31-Zeichen-x;Sven;7c\n"             // 8: 31 characters
    ";Lea;7c\n"                                             // 9: no surname
    "Halb;Hans;7c;1;;\n"                                    // 10: wish 2 missing
    "Gut;Gerd;MSS 11;1;1;1\n";                              // 11: good

TEST(ImportStudents, RefusedRowsAreNamedByLineAndNothingIsWritten) {
    Harness h;
    write_projects(h);
    // Adler has no wishes, so the counter of students with wishes starts at 0 in this test and the
    // next.
    h.students({{"Adler", "Ada", "5a"}});
    std::string before = data_files(h);
    std::string file = write_host_file(h, "list.csv", kRefusedList);
    ToolRun run = run_tool(h, {"import", "students", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(data_files(h), before);
    std::string at = file + ", Zeile ";
    EXPECT_EQ(run.err,
              at + "3: Die Klasse »Abi« lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).\n" + at +
                  "4: Das Zeichen »\\n« gibt es im Zeichensatz des Programms nicht.\n" + at +
                  "6: Wunsch 1: Projekt 3 gibt es nicht (1 bis 2).\n" + at +
                  "7: Wunsch 2: Projekt 2 ist für die Klassenstufen 8 bis 10, die Klasse ist Stufe 7.\n" + at +
                  "8: Der Nachname »Sehrlangername-mit-31-Zeichen-x« ist länger als 30 Zeichen.\n" + at +
                  "9: Der Nachname fehlt.\n" + at + "10: Wunsch 2 fehlt.\n" +
                  "Nichts geschrieben: 7 Zeilen abgelehnt. Mit --skip-bad werden nur die übrigen übernommen.\n");
}

TEST(ImportStudents, SkipBadAppendsTheGoodRowsAndCountsTheirWishes) {
    Harness h;
    write_projects(h);
    h.students({{"Adler", "Ada", "5a"}});
    std::string before = h.file(kStudentsFile);
    ToolRun run = run_tool(h, {"import", "students", write_host_file(h, "list.csv", kRefusedList), "--skip-bad"});
    EXPECT_EQ(run.code, 0) << run.err;
    // The nine rows below the header split into 2 taken and 7 passed over. The list is pure ASCII,
    // which the tool reports as UTF-8.
    EXPECT_EQ(run.out, location_line(h) + "2 Schüler übernommen (UTF-8), 7 Zeilen übergangen.\n");
    EXPECT_EQ(h.file(kStudentsFile),
              before + student_bytes("Neu", "Nina", "8a", 2, 1, 1) + student_bytes("Gut", "Gerd", "MSS 11", 1, 1, 1));
    // 2 projects, 3 students (Adler and the two new ones), and 2 with wishes, both of them new.
    EXPECT_EQ(h.file(kCountersFile), "   2   3   2   0");
}

TEST(ImportStudents, StudentsAlreadyInTheFileAreToldButTaken) {
    Harness h;
    h.students({{"Adler", "Ada", "5a"}, {"Berger", "Ben", "7b"}});
    std::string file = write_host_file(h, "list.csv", "Berger;Ben;7b\nNeu;Nina;8a\nAdler;Ada;5a\nAdler;Ada;5b\n");
    ToolRun run = run_tool(h, {"import", "students", file});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, file +
                           ": Hinweis: 2 Schüler stehen mit Name, Vorname und Klasse schon in der Schülerdatei "
                           "(Zeilen 1, 3).\n");
    // The hint holds nothing back: 2 students before plus all 4 rows make 6.
    EXPECT_EQ(h.counter(2), 6);
}

TEST(ImportStudents, AFailedWriteLeavesEveryFileAsItWas) {
    Harness h;
    write_projects(h);
    h.students({{"Adler", "Ada", "5a"}});
    std::string before = data_files(h);
    // The counter file is written first, the students' file then fails.
    h.faults().arm(FileOp::Write, "SCHUELER.DAT", dos::kDiskFull);
    ToolRun run = run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\n")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Es wurde nichts geschrieben; die Daten sind wie vorher."), std::string::npos) << run.err;
    // As the counter file had already been written when the fault struck, this holds only if the
    // tool puts its old content back.
    EXPECT_EQ(data_files(h), before);
}

TEST(ImportStudents, AHeaderWithoutTheNeededColumnsOrAMalformedFileIsRefused) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    // "Name" counts as the surname column, so the first case lacks only "Vorname" and the second
    // has the surname twice. A quote left open is reported at the line where it opens, here 2, and
    // a quote inside an unquoted field is refused as well.
    for (const Case& c :
         {Case{"Name;Klasse\nMüller;7c\n", "Zeile 1: Die Spalte »Vorname« fehlt."},
          Case{"Name;Vorname;Klasse;Name\n", "Zeile 1: Die Spalte »Name« steht zweimal da."},
          Case{"Neu;Nina;8a\nAlt;\"Olga;7c\n",
               "Zeile 2: Die Anführungszeichen dieser Zeile sind nicht richtig gesetzt"},
          Case{"O\"Neil;Ann;7a\n", "Zeile 1: Die Anführungszeichen dieser Zeile sind nicht richtig gesetzt"},
          Case{"Neu;Nina;8a;1;1;1;x\n", "Zeile 1: Die Zeile hat mehr als 6 Felder."}}) {
        SCOPED_TRACE(c.bytes);
        Harness h;
        write_projects(h);
        std::string before = data_files(h);
        std::string file = write_host_file(h, "list.csv", c.bytes);
        ToolRun run = run_tool(h, {"import", "students", file});
        EXPECT_EQ(run.code, 1);
        // Only the beginning of the message is given in some cases, hence a search instead of a
        // comparison.
        EXPECT_NE(run.err.find(file + ", " + c.message), std::string::npos) << run.err;
        EXPECT_EQ(data_files(h), before);
    }
}

TEST(ImportProjects, RowsAreCheckedAsTheProjectFormChecksThem) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    std::string before = h.file(kProjectsFile);
    std::string file = write_host_file(h, "projects.csv",
                                       "Thema;Leitung;von Klasse;bis Klasse;Min;Max\n"
                                       "Chemie;Herr Bohm;7;10;8;20\n"   // 2: good
                                       "Zirkus;Frau Cramer;4;10;1;5\n"  // 3: below the lowest grade 5
                                       "Chor;Herr Dorn;9;8;1;5\n"       // 4: highest below lowest
                                       "Schach;Frau Eck;5;13;0;5\n"     // 5: minimum 0
                                       "Kochen;;5;13;1;5\n"             // 6: no leader
                                       "Tanz;Frau Frey;5;13;3;x\n"      // 7: not a number
                                       "Werken;Herr Gans;5;13;9;\n");   // 8: good, blank maximum
    ToolRun refused = run_tool(h, {"import", "projects", file});
    EXPECT_EQ(refused.code, 1);
    std::string at = file + ", Zeile ";
    // The lower bound for the highest grade is the row's own lowest grade: "9;8" is told that 8 is
    // not between 9 and 13.
    EXPECT_EQ(refused.err, at + "3: Die Klassenstufe von 4 liegt nicht zwischen 5 und 13.\n" + at +
                               "4: Die Klassenstufe bis 8 liegt nicht zwischen 9 und 13.\n" + at +
                               "5: Das Minimum 0 liegt nicht zwischen 1 und 999.\n" + at +
                               "6: Der Projektleiter fehlt.\n" + at + "7: Das Maximum »x« ist keine Zahl.\n" +
                               "Nichts geschrieben: 5 Zeilen abgelehnt. Mit --skip-bad werden nur die übrigen "
                               "übernommen.\n");
    EXPECT_EQ(h.file(kProjectsFile), before);

    // The same file again, which works because the refused run left the project file as it was.
    ToolRun run = run_tool(h, {"import", "projects", file, "--skip-bad"});
    EXPECT_EQ(run.code, 0);
    std::string added = h.file(kProjectsFile).substr(before.size());
    // A project record has 103 bytes: topic 50, leader 40, two grades of 2, then minimum, maximum
    // and allocation of 3 each. So " 710  8 20   " reads as grades 7 to 10, minimum 8, maximum 20
    // and no allocation yet.
    ASSERT_EQ(added.size(), 2u * 103);
    EXPECT_EQ(added.substr(0, 103),
              (pad_right("Chemie"_cp, 50) + pad_right("Herr Bohm"_cp, 40)).bytes() + " 710  8 20   ");
    // A blank maximum is 0: nobody will be allocated to the project.
    EXPECT_EQ(added.substr(103 + 90, 13), " 513  9  0   ");
    // The first counter is the number of projects: 1 before plus 2 added.
    EXPECT_EQ(h.file(kCountersFile).substr(0, 4), "   3");
}

TEST(ImportStudents, GoesToTheDataDirectoryGivenBeforeOrAfterTheSubcommand) {
    for (bool path_first : {true, false}) {
        Harness h;
        // The directory is made beforehand and is empty, so the import has to create the data
        // files in it.
        h.machine().drives.make_dir("C:\\PW2026"_cp);
        std::string file = write_host_file(h, "list.csv", "Neu;Nina;8a\n");
        std::vector<std::string> args = {"import", "students", file};
        args.insert(path_first ? args.begin() : args.end(), {"--path", "C:\\PW2026"});
        ToolRun run = run_tool(h, args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(h.file("C:\\PW2026\\SCHUELER.DAT").substr(0, 3), "Neu");
        // The first four bytes, the project counter, are expected as NUL bytes because no project
        // count was ever written here; the counters after it read 1 student, 0 with wishes and 0.
        EXPECT_EQ(h.file("C:\\PW2026\\ANZAHL.DAT"), std::string(4, '\0') + "   1   0   0");
        EXPECT_FALSE(h.exists(kStudentsFile));
    }
}

TEST(ImportStudents, IsRefusedWhileAnotherProgramHoldsTheDriveRoot) {
    Harness h;
    std::string before = data_files(h);
    // Holds the lock until the end of the test, so the tool finds the root taken when it starts.
    RootLock other(h.root());
    ToolRun run = run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\n")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("läuft schon"), std::string::npos) << run.err;
    EXPECT_EQ(data_files(h), before);
}

TEST(Tool, AWrongCommandLineEndsWithCodeTwoAndHelpWithZero) {
    Harness h;
    // Among these are a missing subcommand, an unknown one, a cost list with two values and one
    // with a negative value. All must end with 2, which keeps them apart from the 1 of a refused
    // list.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"import"},
                                               {"import", "pupils", "x.csv"},
                                               {"export", "teachers"},
                                               {"optimum", "--costs", "0,1"},
                                               {"optimum", "--costs", "0,-1,3"},
                                               {"export", "students", "--format", "xlsx"}}) {
        ToolRun run = run_tool(h, args);
        EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
    }
    ToolRun help = run_tool(h, {"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"import", "export", "classes", "optimum"})
        EXPECT_NE(help.out.find(command), std::string::npos) << help.out;
}

}  // namespace
