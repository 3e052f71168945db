/*
 * Tabulates how many students of each class are assigned to each project, and checks the table as
 * semicolon-separated output and as a print job. The tests fill a school through the harness, run
 * the tool's classes command and compare exit code, output and the jobs in the printer folder.
 * Wide tables are split into blocks of seven classes, while the sum column always covers all
 * classes.
 */
#include <gtest/gtest.h>

#include "render/job_finishing.h"
#include "tool_steps.h"

namespace {

// The last number of a student is the assigned project and 0 means none: Eder and Dietz are in 1,
// Adler and Berger in 2, Clausen in none. The students are out of class order so that the sorting
// of the columns shows.
void write_classes_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20},
                {"Chemie", "Herr Bohm", 8, 10, 1, 10},
                {"Chor", "Frau Cramer", 5, 13, 1, 10}});
    h.students({{"Eder", "Eva", "7a", 1, 2, 3, 1},
                {"Adler", "Anna", "10b", 2, 1, 3, 2},
                {"Dietz", "Dora", "7a", 1, 2, 3, 1},
                {"Clausen", "Carl", "MSS 11", 1, 2, 3, 0},
                {"Berger", "Ben", "7a", 2, 1, 3, 2}});
}

// Sorting goes by the number in the label, so 7a precedes 10b, which plain text order would
// reverse. A project without students still gets its row of zeros.
TEST(Classes, CountsTheStudentsOfEachClassInEachProject) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Classes in grade order; a label without a leading number first.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFNr;Thema;MSS 11;7a;10b;Summe\r\n"
              "1;Theater;0;2;0;2\r\n"
              "2;Chemie;0;1;1;2\r\n"
              "3;Chor;0;0;0;0\r\n"
              ";nicht zugeteilt;1;0;0;1\r\n"
              ";Summe;1;3;1;5\r\n");
}

TEST(Classes, PrintsTheTableAsAListJob) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes", "--print"});
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::string> jobs = h.printer_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The rule is as wide as the table: 23 characters for number and title, then 7 for each
    // column, here three classes and the sum, 23 + 4 * 7 = 51.
    std::string rule = std::string(51, '_') + "\r\n";
    // The escape byte and the letter after it are separate literals because E and F are hex digits
    // and would be read as part of \x1B.
    EXPECT_EQ(jobs[0], cp("                  SELVA-TRIX - Kursplaner für die Projektwoche\r\n"
                          "\r\n\r\n"
                          "\x1B"
                          "E                    Verteilung der Klassen auf die Projekte\r\n"
                          "\x1B"
                          "F\r\n\r\n")
                               .bytes() +
                           "  Nr  Thema             MSS 11     7a    10b  Summe\r\n" + rule + "\r\n" +
                           "   1  Theater                0      2      0      2\r\n"
                           "   2  Chemie                 0      1      1      2\r\n"
                           "   3  Chor                   0      0      0      0\r\n"
                           "      nicht zugeteilt        1      0      0      1\r\n" +
                           rule + "      Summe                  1      3      1      5\r\n\x0C\r\n");
}

TEST(Classes, ThePrintedTableGetsItsPdfAndTextBesideTheJob) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes", "--print"}, "", finish_jobs_with_pdf_and_text);
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::filesystem::path> jobs = h.machine().printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::filesystem::path job = jobs[0];
    // replace_extension changes job itself, so the next call turns the .pdf path into the .txt
    // one.
    EXPECT_TRUE(std::filesystem::exists(job.replace_extension(".pdf")));
    std::string text = host_bytes(job.replace_extension(".txt"));
    EXPECT_NE(text.find("Verteilung der Klassen auf die Projekte"), std::string::npos) << text;
}

TEST(Classes, MoreThanSevenClassesGoOnInANewBlockUnderAPageNumber) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    std::vector<StudentRow> rows;
    // Eight classes with one student each: seven fill the first block and 8b is left for the
    // second, whose rule is 23 + 2 * 7 = 37 wide.
    for (const char* label : {"5a", "5b", "6a", "6b", "7a", "7b", "8a", "8b"})
        rows.push_back({"Eder", "Eva", label, 1, 1, 1, 1});
    h.students(rows);
    ASSERT_EQ(run_tool(h, {"classes", "--print"}).code, 0);
    std::string job = h.printer_jobs().at(0);
    // The page-number line is centred: 37.5 blanks round to 38.
    std::string second_block = "\x0C\r\n" + std::string(38, ' ') + "- 2 -\r\n\r\n\r\n" +
                               "  Nr  Thema                 8b  Summe\r\n" + std::string(37, '_') + "\r\n\r\n" +
                               "   1  Theater                1      8\r\n";  // the sum of all classes
    EXPECT_NE(job.find("  Nr  Thema                 5a     5b     6a     6b     7a     7b     8a  Summe\r\n"),
              std::string::npos)
        << job;
    EXPECT_NE(job.find(second_block), std::string::npos) << job;
}

TEST(Classes, APrinterThatIsOffIsReportedAndTheSheetNotWritten) {
    Harness h;
    write_classes_school(h);
    // The harness root comes with an LPT1 folder, which stands for the printer; removing it
    // switches the printer off.
    std::filesystem::remove_all(h.root() / "LPT1");
    ToolRun run = run_tool(h, {"classes", "--print"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "selvatrix-tool: LPT1:: Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1).\n");
}

}  // namespace
