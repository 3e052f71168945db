// "sort": SCHUELER.SRT for a school of any size, byte for byte as the
// program's own sort writes it, or in German dictionary order.
#include <gtest/gtest.h>

#include "support/menu_checks.h"
#include "tool_steps.h"

namespace {

// 800 students with namesakes, umlauts, small letters and classes of both
// widths, in no order: every pivot of the quicksort is met.
std::vector<StudentRow> mixed_school(int count) {
    // The array lengths 14, 6 and 6 are repeated by hand in the next() calls below, so a name
    // added here is drawn only if its argument grows too. They give 504 combinations, so a school
    // of 800 must contain students who are equal in all three fields.
    const char* surnames[] = {"Müller", "Mueller", "müller", "Özdemir", "Otto",    "Schäfer", "Schmitz",
                              "Bauer",  "bauer",   "Weiß",   "Weiss",   "Ähnlich", "Zander",  "abel"};
    const char* first_names[] = {"Anna", "Ben", "Änne", "Lea", "Max", "ben"};
    const char* classes[] = {"7c", "10a", "MSS 11", "5b", "7a", "13"};
    std::vector<StudentRow> rows;
    unsigned state = 12345;
    // A small generator with a fixed start, so each run sorts the same school. The unsigned state
    // wraps on overflow by definition, and the result comes from the upper bits because the low
    // bits of such a generator repeat after short periods.
    auto next = [&](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (int s = 0; s < count; ++s) rows.push_back({surnames[next(14)], first_names[next(6)], classes[next(6)]});
    return rows;
}

TEST(ToolSort, WritesTheProgramsOwnOrderByteForByteInEachMode) {
    for (auto [key, by] : {std::pair{"N", "name"}, {"K", "class"}, {"V", "first"}}) {
        SCOPED_TRACE(by);
        Harness h;
        h.students(mixed_school(800));
        h.keys(Key::Enter, Key::Right, "S", key).run();
        std::string program = h.file(kSortOrderFile);
        // 800 students at four characters for each record number make 3200 bytes. The length is
        // checked first so that an empty or partial file can't serve as the model.
        ASSERT_EQ(program.size(), 3200u);
        // Without this, a tool run that wrote nothing would pass on the file the menu run left
        // behind.
        h.remove(kSortOrderFile);

        ToolRun run = run_tool(h, {"sort", "--by", by});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(h.file(kSortOrderFile), program);
    }
}

TEST(ToolSort, KeepsTheRecordsBeyondTheCountAsTheProgramDoes) {
    Harness h;
    h.students({{"C", "c", "7a"}, {"B", "b", "7a"}, {"A", "a", "7a"}});
    // Five places for three students. The sort rewrites the first three, which become 3, 2, 1
    // because A, B and C were entered in reverse, and the last two 9s must survive.
    h.write_file(kSortOrderFile, "   9   9   9   9   9");
    ASSERT_EQ(run_tool(h, {"sort"}).code, 0);
    EXPECT_EQ(h.file(kSortOrderFile), "   3   2   1   9   9");
}

TEST(ToolSort, SortsTheMostStudentsTheFilesHold) {
    Harness h;
    std::vector<StudentRow> rows = mixed_school(9999);
    h.students(rows);
    ToolRun run = run_tool(h, {"sort", "--by", "class"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, location_line(h) +
                           "Die Reihenfolge von 9999 Schülerinnen und Schülern (Klasse/Kurs - Nachname - Vorname) "
                           "steht in SCHUELER.SRT.\n");
    std::string order = h.file(kSortOrderFile);
    ASSERT_EQ(order.size(), 4u * 9999);
    // Record numbers start at 1, hence the extra element. With 9999 places, each number in range
    // and none seen twice, the file must name each student exactly once.
    std::vector<bool> seen(rows.size() + 1, false);
    std::string previous;
    for (int place = 0; place < 9999; ++place) {
        int number = std::stoi(order.substr(4 * static_cast<std::size_t>(place), 4));
        ASSERT_TRUE(number >= 1 && number <= 9999 && !seen[static_cast<std::size_t>(number)]) << place;
        seen[static_cast<std::size_t>(number)] = true;
        std::string record = h.student_record(number);
        // Rebuilds the sort key from the raw record: the six class bytes at offset 45 go before
        // the 45 name bytes. std::string compares bytes as unsigned, so umlauts come after the
        // plain letters here too.
        std::string key = record.substr(45, 6) + record.substr(0, 45);
        // Equal keys are allowed, since the mixed school repeats students; only a step backwards
        // is an error.
        ASSERT_LE(previous, key) << place;
        previous = key;
    }
}

TEST(ToolSort, GermanDictionaryOrder) {
    struct Case {
        const char* what;
        std::vector<StudentRow> rows;
        const char* by;
        std::string expected;  // the record numbers in order
    };
    // Each expected string lists record numbers counted from 1 in the order of the rows. In the ß
    // case Strausberg (2) leads because b comes before the second s; Strauss (3) and Strauß (1)
    // are then equal as letters, and the smaller byte of s puts 3 before 1. In the case-ignoring
    // one, the blank in "de Vries" sorts before the a of "Dean".
    const Case cases[] = {
        {"an umlaut as its letter",
         {{"Krause", "A", "7a"}, {"Köhler", "A", "7a"}, {"Koch", "A", "7a"}},
         "name",
         "   3   2   1"},
        {"Schäfer before Schmitz", {{"Schmitz", "A", "7a"}, {"Schäfer", "A", "7a"}}, "name", "   2   1"},
        {"Özdemir among the O",
         {{"Pohl", "A", "7a"}, {"Özdemir", "A", "7a"}, {"Otto", "A", "7a"}, {"Ofen", "A", "7a"}},
         "name",
         "   4   3   2   1"},
        {"ß as ss, the tie by the bytes",
         {{"Strauß", "A", "7a"}, {"Strausberg", "A", "7a"}, {"Strauss", "A", "7a"}},
         "name",
         "   2   3   1"},
        {"case ignored, a shorter name first",
         {{"Decker", "A", "7a"}, {"de Vries", "A", "7a"}, {"Dean", "A", "7a"}, {"deck", "A", "7a"}},
         "name",
         "   2   3   4   1"},
        {"equal but for case: capitals first, then the record number",
         {{"mueller", "A", "7a"}, {"Mueller", "A", "7a"}, {"Mueller", "A", "7a"}},
         "name",
         "   2   3   1"},
        {"the first name decides between Müller and Muller",
         {{"Muller", "Bernd", "7a"}, {"Müller", "Anna", "7a"}},
         "name",
         "   2   1"},
        {"classes stay right-aligned: 7c before 10a",
         {{"Adam", "A", "10a"}, {"Zorn", "A", "7c"}, {"Ähnlich", "A", "7c"}},
         "class",
         "   3   2   1"},
        {"by first name",
         {{"Berg", "Ülrich", "7a"}, {"Alt", "Uwe", "7a"}, {"Cox", "Ute", "7a"}},
         "first",
         "   1   3   2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.students(c.rows);
        ToolRun run = run_tool(h, {"sort", "--by", c.by, "--german"});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(h.file(kSortOrderFile), c.expected);
    }
    // Without --german the bytes decide: capitals first, umlauts after every letter.
    Harness h;
    h.students({{"Özdemir", "A", "7a"}, {"Otto", "A", "7a"}, {"abel", "A", "7a"}});
    EXPECT_EQ(run_tool(h, {"sort"}).code, 0);
    EXPECT_EQ(h.file(kSortOrderFile), "   2   3   1");
}

TEST(ToolSort, TheStudentListPrintsTheGermanOrder) {
    Harness h;
    h.students({{"Schmitz", "Udo", "7a"}, {"Özdemir", "Ali", "7a"}, {"Schäfer", "Eva", "7a"}, {"Otto", "Bo", "7a"}});
    ASSERT_EQ(run_tool(h, {"sort", "--german"}).code, 0);
    // "Druck Schülerliste" with its default options, on continuous paper.
    h.header_line("Schule");
    h.keys(Key::Enter, Key::Right, "D", Key::Enter, Key::Enter, Key::Enter).run();
    ASSERT_EQ(h.printer_jobs().size(), 1u);
    // The job holds code page 437 bytes, while the names searched for below are UTF-8 literals;
    // unconverted, the umlauts would not be found.
    std::string job = cp437::to_utf8(Text::from_bytes(h.printer_jobs()[0]));
    std::size_t otto = job.find("Otto"), oezdemir = job.find("Özdemir"), schaefer = job.find("Schäfer"),
                schmitz = job.find("Schmitz");
    // Only Schmitz needs its own check. npos is the largest value, so any other missing name
    // breaks the chain of comparisons below, but a missing Schmitz would satisfy it.
    ASSERT_NE(schmitz, std::string::npos) << job;
    EXPECT_TRUE(otto < oezdemir && oezdemir < schaefer && schaefer < schmitz) << job;
}

}  // namespace
