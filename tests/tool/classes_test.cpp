/*
 * Checks the table that counts how many students of each class sit in each project, once as CSV on
 * standard output and once as a printer job. A small fixed school gives counts that can be
 * followed by hand, and a generated one with a chosen number of classes forces the printed table
 * to split into blocks over several pages. Each test sets up its school through a Harness first,
 * then runs the tool on it and reads back the output or the printer's jobs. The last test covers a
 * printer that is switched off.
 */
#include <gtest/gtest.h>

#include "printer/job_finishing.h"
#include "tool_steps.h"

namespace {

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

void write_classes_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20},
                {"Chemie", "Herr Bohm", 8, 10, 1, 10},
                {"Chor", "Frau Cramer", 5, 13, 1, 10}});
    // The last number of a row is the project the student is placed in, 0 for none. Class 7a has
    // two students in project 1 and one in project 2, 10b has one in project 2, and the student of
    // "MSS 11" is not placed. The rows are not in class order, so the order of the columns has to
    // come from the tool.
    h.students({{"Eder", "Eva", "7a", 1, 2, 3, 1},
                {"Adler", "Anna", "10b", 2, 1, 3, 2},
                {"Dietz", "Dora", "7a", 1, 2, 3, 1},
                {"Clausen", "Carl", "MSS 11", 1, 2, 3, 0},
                {"Berger", "Ben", "7a", 2, 1, 3, 2}});
}

// The byte order mark must be the very first output, so no other line may come before the table.
// Grade order puts 7a before 10b, which sorting the labels as text would reverse. Each student is
// counted once, in a project or in the "nicht zugeteilt" row, so the sums meet at 5 in the corner.
TEST(Classes, CountsTheStudentsOfEachClassInEachProject) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Classes in grade order: "MSS 11" is grade 11.
    EXPECT_EQ(run.out,
              "\xEF\xBB\xBFNr;Thema;7a;10b;MSS 11;Summe\r\n"
              "1;Theater;2;0;0;2\r\n"
              "2;Chemie;1;1;0;2\r\n"
              "3;Chor;0;0;0;0\r\n"
              ";nicht zugeteilt;0;0;1;1\r\n"
              ";Summe;3;1;1;5\r\n");
}

TEST(Classes, PrintsTheTableAsAListJob) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes", "--print"});
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::string> jobs = h.printer_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // In condensed print, the topics as wide as the longest needs ("nicht
    // zugeteilt"), a 0 as a dot; one block, whose sum is the total.
    std::string rule = std::string(49, '_') + "\r\n";
    // The escape codes are split from the E and F after them because both are hex digits: written
    // in one literal, they would become part of the \x escape. Only the heading goes through cp;
    // the table is appended as finished printer bytes, with \xFA as the dot. The rule's 49
    // characters are 6 for the number, 15 for the topic and 4 columns of 7.
    EXPECT_EQ(jobs[0], cp("                  SELVA-TRIX - Kursplaner für die Projektwoche\r\n"
                          "\r\n\r\n"
                          "\x1B"
                          "E                    Verteilung der Klassen auf die Projekte\r\n"
                          "\x1B"
                          "F\r\n\r\n")
                               .bytes() +
                           "\x0F  Nr  Thema               7a    10b MSS 11  Summe\r\n" + rule + "\r\n" +
                           "   1  Theater              2      \xFA      \xFA      2\r\n"
                           "   2  Chemie               1      1      \xFA      2\r\n"
                           "   3  Chor                 \xFA      \xFA      \xFA      \xFA\r\n"
                           "      nicht zugeteilt      \xFA      \xFA      1      1\r\n" +
                           rule + "      Summe                3      1      1      5\r\n\x12\x0C\r\n");
    // The file name contains a time and a running number besides the title, so this comparison
    // relies on the harness giving the same clock on every run.
    EXPECT_EQ(h.machine().printer.jobs().at(0).filename(), "JOB-19900305-103000-001 Verteilung der Klassen.PRN");
}

TEST(Classes, ThePrintedTableGetsItsPdfAndTextBesideTheJob) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes", "--print"}, "", finish_jobs_with_pdf_and_text);
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::filesystem::path> jobs = h.machine().printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // A copy of the path is needed because replace_extension changes it in place: it first names
    // the .pdf, and the .txt is then derived from that.
    std::filesystem::path job = jobs[0];
    EXPECT_TRUE(std::filesystem::exists(job.replace_extension(".pdf")));
    std::string text = host_bytes(job.replace_extension(".txt"));
    EXPECT_NE(text.find("Verteilung der Klassen auf die Projekte"), std::string::npos) << text;
}

// Labels of the classes in grade order: 5a 5b 5c 6a ... 10c.
std::vector<std::string> class_labels(int count) {
    std::vector<std::string> labels;
    // The outer condition is tested only once per grade, so the inner one has to stop in the
    // middle of a grade: 8 labels end at 7b, without 7c.
    for (int grade = 5; static_cast<int>(labels.size()) < count; ++grade)
        for (char letter : {'a', 'b', 'c'})
            if (static_cast<int>(labels.size()) < count) labels.push_back(std::to_string(grade) + letter);
    return labels;
}

// The k-th class (from 1) sends k students to the one project; one student of
// the last class is not placed.
std::string print_classes(int count, const std::string& topic) {
    Harness h;
    h.projects({{topic, "Frau Abel", 5, 13, 1, 200}});
    std::vector<StudentRow> rows;
    std::vector<std::string> labels = class_labels(count);
    // This makes 1 + 2 + ... + count students, 171 for 18 classes, which stays below the project's
    // maximum of 200. The last number of each row places the student in project 1.
    for (int k = 1; k <= count; ++k)
        for (int n = 0; n < k; ++n)
            rows.push_back({"Eder", "Eva", labels[static_cast<std::size_t>(k - 1)], 1, 1, 1, 1});
    rows.push_back({"Zorn", "Zoe", labels.back(), 1, 1, 1, 0});
    h.students(rows);
    EXPECT_EQ(run_tool(h, {"classes", "--print"}).code, 0);
    return h.printer_jobs().at(0);
}

// Topics of 50 characters stand whole beside nine classes in condensed
// print; each block sums its own classes, the last of several adds the total.
TEST(Classes, BlocksOfClassesSumTheirOwnClassesAndTheLastAddsTheTotal) {
    const std::string topic = "Theater: Die Raeuber, mit Musik, Licht und Buehne!";  // 50 characters
    ASSERT_EQ(topic.size(), 50u);
    // The padding follows from the 50-character topic column: "nicht zugeteilt" has 15 characters
    // and needs 35 more. A different topic length would shift every expected line, hence the check
    // of the size above.
    const std::string number = "   1  ", unplaced = "      nicht zugeteilt" + std::string(35, ' ');
    const std::string page2 = "\x0C\r\n" + std::string(64, ' ') + "- 2 -\r\n\r\n\r\n";
    const std::string page3 = "\x0C\r\n" + std::string(64, ' ') + "- 3 -\r\n\r\n\r\n";
    struct Case {
        int classes;
        std::vector<std::string> parts;  // in this order in the job
        std::string absent;
    };
    // A line takes 6 + 50 characters plus 7 per column, so nine classes and their sum give 126.
    // The last of several blocks also needs the "Gesamt" column. With 18 classes the blocks
    // therefore hold 9, 8 and 1 classes: a second block of nine with both sums would take 133.
    const std::vector<Case> cases = {
        {8,
         {"\x0F  Nr  Thema" + std::string(50, ' ') + "5a     5b     5c     6a     6b     6c     7a     7b  Summe\r\n" +
              std::string(119, '_') + "\r\n\r\n",
          number + topic + "      1      2      3      4      5      6      7      8     36\r\n",
          unplaced + repeated("      \xFA", 7) + "      1      1\r\n",
          "      Summe" + std::string(45, ' ') + "      1      2      3      4      5      6      7      9     37\r\n"},
         "Gesamt"},
        {11,
         {"\x0F  Nr  Thema" + std::string(50, ' ') +
              "5a     5b     5c     6a     6b     6c     7a     7b     7c  Summe\r\n" + std::string(126, '_') +
              "\r\n\r\n",
          number + topic + "      1      2      3      4      5      6      7      8      9     45\r\n",
          unplaced + repeated("      \xFA", 10) + "\r\n",
          page2 + "\x0F  Nr  Thema" + std::string(50, ' ') + "8a     8b  Summe Gesamt\r\n" + std::string(84, '_') +
              "\r\n\r\n",
          number + topic + "     10     11     21     66\r\n", unplaced + "      \xFA      1      1      1\r\n",
          "      Summe" + std::string(45, ' ') + "     10     12     22     67\r\n\x12\x0C\r\n"},
         "Gesamt\r\n" + std::string(126, '_')},
        {18,
         {number + topic + "      1      2      3      4      5      6      7      8      9     45\r\n",
          page2 + "\x0F  Nr  Thema" + std::string(50, ' ') +
              "8a     8b     8c     9a     9b     9c    10a    10b  Summe\r\n",
          number + topic + "     10     11     12     13     14     15     16     17    108\r\n",
          page3 + "\x0F  Nr  Thema" + std::string(49, ' ') + "10c  Summe Gesamt\r\n",
          number + topic + "     18     18    171\r\n",
          "      Summe" + std::string(45, ' ') + "     19     19    172\r\n\x12\x0C\r\n"},
         "- 4 -"},
    };
    for (const Case& c : cases) {
        std::string job = print_classes(c.classes, topic);
        std::size_t at = 0;
        for (const std::string& part : c.parts) {
            std::size_t found = job.find(part, at);
            EXPECT_NE(found, std::string::npos) << c.classes << " classes, missing:\n" << part << "\nin:\n" << job;
            // The next search starts behind this match, which enforces the order of the parts.
            // After a miss the position stays, so the remaining parts are still looked for.
            if (found != std::string::npos) at = found + part.size();
        }
        EXPECT_EQ(job.find(c.absent), std::string::npos) << c.classes << " classes:\n" << job;
    }
}

TEST(Classes, APrinterThatIsOffIsReportedAndTheSheetNotWritten) {
    Harness h;
    write_classes_school(h);
    // The folder LPT1 stands for the printer, and removing it is how the test switches the printer
    // off.
    std::filesystem::remove_all(h.root() / "LPT1");
    ToolRun run = run_tool(h, {"classes", "--print"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "selvatrix-tool: LPT1:: Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1).\n");
}

}  // namespace
