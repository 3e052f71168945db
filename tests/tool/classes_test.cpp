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
    h.students({{"Eder", "Eva", "7a", 1, 2, 3, 1},
                {"Adler", "Anna", "10b", 2, 1, 3, 2},
                {"Dietz", "Dora", "7a", 1, 2, 3, 1},
                {"Clausen", "Carl", "MSS 11", 1, 2, 3, 0},
                {"Berger", "Ben", "7a", 2, 1, 3, 2}});
}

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
    // Topics as wide as the longest needs ("nicht zugeteilt"), a 0 as a dot.
    std::string rule = std::string(49, '_') + "\r\n";
    EXPECT_EQ(jobs[0], cp("                  SELVA-TRIX - Kursplaner für die Projektwoche\r\n"
                          "\r\n\r\n"
                          "\x1B"
                          "E                    Verteilung der Klassen auf die Projekte\r\n"
                          "\x1B"
                          "F\r\n\r\n")
                               .bytes() +
                           "  Nr  Thema               7a    10b MSS 11  Summe\r\n" + rule + "\r\n" +
                           "   1  Theater              2      \xFA      \xFA      2\r\n"
                           "   2  Chemie               1      1      \xFA      2\r\n"
                           "   3  Chor                 \xFA      \xFA      \xFA      \xFA\r\n"
                           "      nicht zugeteilt      \xFA      \xFA      1      1\r\n" +
                           rule + "      Summe                3      1      1      5\r\n\x0C\r\n");
}

TEST(Classes, ThePrintedTableGetsItsPdfAndTextBesideTheJob) {
    Harness h;
    write_classes_school(h);
    ToolRun run = run_tool(h, {"classes", "--print"}, "", finish_jobs_with_pdf_and_text);
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::filesystem::path> jobs = h.machine().printer.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::filesystem::path job = jobs[0];
    EXPECT_TRUE(std::filesystem::exists(job.replace_extension(".pdf")));
    std::string text = host_bytes(job.replace_extension(".txt"));
    EXPECT_NE(text.find("Verteilung der Klassen auf die Projekte"), std::string::npos) << text;
}

TEST(Classes, ClassesByGradeThenLabelInBlocksAcrossThePage) {
    Harness h;
    const std::string topic = "Theater und Tanz aus fuenf Kontinenten";  // 38 characters
    h.projects({{topic, "Frau Abel", 5, 13, 1, 20}});
    std::vector<StudentRow> rows;
    for (const char* label : {"MSS 12", "10a", "5b", "MSS 11", "9a", "5a", "7c", "6a", "MSS 13"})
        rows.push_back({"Eder", "Eva", label, 1, 1, 1, 1});
    h.students(rows);
    ASSERT_EQ(run_tool(h, {"classes", "--print"}).code, 0);
    std::string job = h.printer_jobs().at(0);
    // Seven classes leave 18 columns for the topic: 80 in all.
    std::string first_block = "  Nr  Thema" + std::string(18, ' ') +
                              "5a     5b     6a     7c     9a    10a MSS 11  Summe\r\n" + std::string(80, '_') +
                              "\r\n\r\n" +
                              "   1  Theater und Tanz a      1      1      1      1      1      1      1      9\r\n" +
                              "      nicht zugeteilt" + std::string(3, ' ') + repeated("      \xFA", 8) + "\r\n";
    // The rest on a page of its own, with number and topic, the topic whole.
    std::string second_block = "\x0C\r\n" + std::string(38, ' ') + "- 2 -\r\n\r\n\r\n" + "  Nr  Thema" +
                               std::string(34, ' ') + "MSS 12 MSS 13  Summe\r\n" + std::string(65, '_') + "\r\n\r\n" +
                               "   1  " + topic + "      1      1      9\r\n";  // the sum of all classes
    EXPECT_NE(job.find(first_block), std::string::npos) << job;
    EXPECT_NE(job.find(second_block), std::string::npos) << job;
}

TEST(Classes, APrinterThatIsOffIsReportedAndTheSheetNotWritten) {
    Harness h;
    write_classes_school(h);
    std::filesystem::remove_all(h.root() / "LPT1");
    ToolRun run = run_tool(h, {"classes", "--print"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "selvatrix-tool: LPT1:: Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1).\n");
}

}  // namespace
