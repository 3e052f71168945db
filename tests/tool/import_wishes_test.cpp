// "import wishes": wishes from a spreadsheet for students already there,
// matched by the school's number or by name and class, checked as the wish
// form checks them and written as it writes them.
#include <gtest/gtest.h>

#include "tool_steps.h"

namespace {

// Four students: Adler without wishes, two namesakes Großmann, and Kurz
// with wishes; the first three with the school's numbers.
void write_school(Harness& h) {
    // Projects 3 and 4 share the topic "Kunst", so naming a wish by that topic is ambiguous, and
    // project 2 shuts out the three students of class 7a.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20},
                {"Chemie", "Herr Bohm", 8, 10, 1, 10},
                {"Kunst", "Frau Cramer", 5, 13, 1, 20},
                {"Kunst", "Herr Dorn", 5, 13, 1, 20}});
    // Only Kurz has wishes, so the counter of students with wishes starts at 1, which the expected
    // counts below build on.
    h.students(
        {{"Adler", "Ada", "7a"}, {"Großmann", "Mia", "7a"}, {"Großmann", "Mia", "7a"}, {"Kurz", "Lu", "8b", 1, 1, 1}});
    // One field of 20 characters for each student, in the order of the student records: 80 bytes
    // in all, the last 20 blank because Kurz has no number.
    std::string numbers;
    for (std::string number : {"1001", "1002", "1003", ""}) numbers += number + std::string(20 - number.size(), ' ');
    h.write_file(kStudentNumbersFile, numbers);
}

// The numbers file has to come last: the table test takes the final 80 bytes of this string as its
// old content.
std::string everything(const Harness& h) {
    return data_files(h) + h.file(kStudentNumbersFile);
}

const char* kByName = "Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\n";

TEST(ImportWishes, ATableOfFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> options;
        int code;
        std::map<int, std::string> students;  // the records written, by number
        int wishes;                           // record 3 of ANZAHL.DAT afterwards
        std::string said;                     // the first line on the error output, or the last of the report
    };
    // The wishes column is worked out from the starting 1: two students who had none make 3, one
    // makes 2, and replacing the wishes of Kurz leaves 1. For a refused file only the message and
    // the unchanged data are checked, so those entries leave the records empty.
    const Case cases[] = {
        {"by the school's number",
         "Schüler-Nr.;Wunsch 1;Wunsch 2;Wunsch 3\n1003;1;3;1\n1001;1;1;3\n",
         {},
         0,
         {{3, student_bytes("Großmann", "Mia", "7a", 1, 3, 1)}, {1, student_bytes("Adler", "Ada", "7a", 1, 1, 3)}},
         3,
         "2 Schüler mit Wünschen übernommen (UTF-8)."},
        {"by surname, first name and class, 07a as 7a",
         std::string(kByName) + "Adler;Ada;07a;3;1;1\n",
         {},
         0,
         {{1, student_bytes("Adler", "Ada", "7a", 3, 1, 1)}},
         2,
         "1 Schüler mit Wünschen übernommen (UTF-8)."},
        {"topics as the project list prints them, in any case",
         std::string(kByName) + "Adler;Ada;7a;Theater;THEATER;chemie\n",
         {"--accept-grades"},
         0,
         {{1, student_bytes("Adler", "Ada", "7a", 1, 1, 2)}},
         2,
         "1 Schüler mit Wünschen übernommen (UTF-8)."},
        {"a topic two projects have",
         std::string(kByName) + "Adler;Ada;7a;Kunst;1;1\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 2: Wunsch 1 »Kunst«: dieses Thema haben die Projekte 3 und 4; bitte die Nummer angeben."},
        {"a row that two students match",
         std::string(kByName) + "Adler;Ada;7a;1;1;1\nGroßmann;Mia;7a;1;1;1\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 3: Das sind mehrere Schüler: 2 und 3 (Großmann, Mia (7a)). Die Schüler-Nr. angeben oder ihre "
         "Wünsche in SELVA-TRIX eingeben (»Wünsche editieren«)."},
        {"a row that no student matches",
         std::string(kByName) + "Adler;Ada;7b;1;1;1\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 2: Es gibt keine Schülerin und keinen Schüler »Adler, Ada« in Klasse »7b«."},
        {"a number no student has",
         "ID;Wunsch 1;Wunsch 2;Wunsch 3\n4711;1;1;1\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 2: Es gibt keine Schülerin und keinen Schüler mit der Schüler-Nr. »4711«."},
        {"a wish the student's grade is not admitted to",
         std::string(kByName) + "Adler;Ada;7a;1;2;1\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 2: Wunsch 2: Projekt 2 ist für die Klassenstufen 8 bis 10, die Klasse ist Stufe 7."},
        {"wishes a student has are kept without --replace",
         std::string(kByName) + "Kurz;Lu;8b;2;2;2\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 2: Schüler 4 (Kurz, Lu (8b)) hat schon die Wünsche 1, 1, 1; mit --replace werden sie ersetzt."},
        {"--replace replaces them and the counter stays",
         std::string(kByName) + "Kurz;Lu;8b;2;2;2\n",
         {"--replace"},
         0,
         {{4, student_bytes("Kurz", "Lu", "8b", 2, 2, 2)}},
         1,
         "1 Schüler mit Wünschen übernommen (UTF-8)."},
        {"the same student twice",
         "Schüler-ID;Wunsch 1;Wunsch 2;Wunsch 3\n1001;1;1;1\n1001;3;3;3\n",
         {},
         1,
         {},
         1,
         "FILE, Zeile 3: Schüler 1 steht schon in Zeile 2."},
        {"--skip-bad takes the rest",
         std::string(kByName) + "Niemand;Nina;7a;1;1;1\nAdler;Ada;7a;3;1;1\nKurz;Lu;8b;;2;\n",
         {"--skip-bad"},
         0,
         {{1, student_bytes("Adler", "Ada", "7a", 3, 1, 1)}},
         2,
         "1 Schüler mit Wünschen übernommen (UTF-8), 2 Zeilen übergangen."},
        {"a row without any wish is passed over",
         std::string(kByName) + "Adler;Ada;7a;;;\n",
         {},
         0,
         {},
         1,
         "Keine Schüler mit Wünschen übernommen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        write_school(h);
        std::string before = everything(h);
        // The old student file is turned into the expected one below by overwriting the records
        // the case names, so a change to any other record shows up as well.
        std::string students = h.file(kStudentsFile);
        std::string file = write_host_file(h, "wuensche.csv", c.bytes);
        std::vector<std::string> args = {"import", "wishes", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = run_tool(h, args);
        EXPECT_EQ(run.code, c.code);
        std::string said = c.said;
        // The path is known only once the file has been written, so the table says FILE and the
        // real path is put in here.
        if (said.starts_with("FILE")) said.replace(0, 4, file);
        if (c.code == 0) {
            // Takes the last line of the report. The search for a line end starts one character
            // before the final one; otherwise it would find that and give an empty line.
            EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), said + "\n");
            // Record n starts at byte (n - 1) * 63, so student 3 is replaced from byte 126.
            for (auto& [number, record] : c.students)
                students.replace(static_cast<std::size_t>(number - 1) * 63, 63, record);
            EXPECT_EQ(h.file(kStudentsFile), students);
            // Each counter is four wide: a count of 3 gets two blanks from the padding and one
            // more, giving "   3".
            EXPECT_EQ(h.file(kCountersFile), "   4   4" + std::string(3 - std::to_string(c.wishes).size(), ' ') + " " +
                                                 std::to_string(c.wishes) + "   0");
            EXPECT_EQ(h.file(kStudentNumbersFile), before.substr(before.size() - 80));
        } else {
            // Only the first line is compared, since the closing line about nothing being written
            // follows it.
            EXPECT_EQ(run.err.substr(0, run.err.find('\n')), said);
            EXPECT_EQ(everything(h), before);  // a refused file leaves every byte as it was
        }
    }
}

// Exports students with wishes from one school and imports the workbook into a second with the
// same students but other wishes. The two namesakes in 7a can't be told apart by name and class,
// which the import refuses as ambiguous, so the exported rows have to carry more than that.
TEST(ImportWishes, TheToolsOwnWorkbookFilledInComesBack) {
    Harness source;
    write_school(source);
    source.students({{"Adler", "Ada", "7a", 3, 1, 1},
                     {"Großmann", "Mia", "7a", 1, 3, 3},
                     {"Großmann", "Mia", "7a"},
                     {"Kurz", "Lu", "8b", 1, 1, 1}});
    std::string workbook = (source.root() / "schueler.xlsx").string();
    ASSERT_EQ(run_tool(source, {"export", "students", "-o", workbook}).code, 0);

    Harness h;
    write_school(h);
    // Kurz already has wishes in the target school, which is the case --replace is for.
    ToolRun run = run_tool(h, {"import", "wishes", workbook, "--replace"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, location_line(h) + "3 Schüler mit Wünschen übernommen (XLSX).\n");
    EXPECT_EQ(run.err, workbook + ": Hinweis: 1 Zeile ohne Wünsche übergangen (Zeile 4).\n");
    EXPECT_EQ(h.file(kStudentsFile), source.file(kStudentsFile));
    // Kurz was counted before, and Adler and the first Großmann are new: 1 + 2.
    EXPECT_EQ(h.counter(3), 3);
}

}  // namespace
