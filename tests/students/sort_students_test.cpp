/*
 * Checks the sorting of students by three key orders, from the menu down to sort_index(). The menu
 * tests write a student file, send the keys and read back the sort order file, which lists student
 * numbers in sorted sequence, four characters each. Screens recorded on the way show the windows
 * of the stages. The size limit is tested from both sides: 800 students are sorted, 801 are
 * refused. The last test calls sort_index() directly with random keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "students/sort_order.h"
#include "support/harness.h"
#include "support/menu_checks.h"

namespace {

// Title window, "Schüler", entry 3 and then the sort menu's key.
Harness& sort_by(Harness& h, const char* mode) {
    return h.keys(Key::Enter, Key::Right, "S", mode);
}

}  // namespace

TEST(SortStudents, TheSortMenu) {
    Harness h;
    h.students({{"Meier", "Max", "7c"}});
    h.keys(Key::Enter, Key::Right, "S").run();
    EXPECT_EQ(h.text(8, 22, 1), "╓");
    EXPECT_EQ(h.text(8, 28, 25), "─ SCHÜLERDATEN SORTIEREN ");
    EXPECT_EQ(h.text(10, 24, 34), " Nachname - Vorname - Klasse/Kurs ");
    EXPECT_EQ(h.text(12, 24, 34), " Klasse/Kurs - Nachname - Vorname ");
    EXPECT_EQ(h.text(14, 24, 34), " Vorname - Nachname - Klasse/Kurs ");
    EXPECT_EQ(h.text(16, 24, 34), "   Zurück ins Schülerdaten-Menü   ");
    EXPECT_EQ(h.attr(12, 24), 0x17);

    // Both ways back must leave without sorting. The harness writes no sort order file here, so
    // its absence shows that nothing was saved.
    for (const Key& back : {Key::character('z'), Key::Esc}) {
        Harness b;
        b.students({{"Meier", "Max", "7c"}});
        b.keys(Key::Enter, Key::Right, "S", Key::Left, Key::Right, back).run();
        EXPECT_TRUE(is_open(b, Menu::Schueler));
        EXPECT_FALSE(b.exists(kSortOrderFile));
    }
}

TEST(SortStudents, TheThreeOrders) {
    struct Case {
        const char* mode;
        std::vector<StudentRow> rows;
        // Student numbers in sorted sequence: "   3   2   1" in the first case means Zander, abel,
        // Ähnlich.
        std::string expected;
    };
    // The class order rests on the blanks of the right-aligned field: a blank sorts before a digit
    // and a digit before a capital, so "    7c" comes before "   10a" and that before "MSS 11". In
    // the last case a stable sort would give 3 1 5 2 4; the expected 3 5 1 2 4 has the two Bs the
    // other way round, which pins down the exact partitioning.
    const Case cases[] = {
        // Capitals before small letters, umlauts after all of them.
        {"N", {{"Ähnlich", "Anna", "7a"}, {"abel", "Anna", "7a"}, {"Zander", "Anna", "7a"}}, "   3   2   1"},
        // Right-aligned classes: 7c before 10a before MSS 11.
        {"k", {{"Anton", "Anna", "10a"}, {"Berger", "Anna", "7c"}, {"Adam", "Anna", "MSS 11"}}, "   2   1   3"},
        {"V", {{"Adam", "Carl", "7a"}, {"Zorn", "Anna", "7a"}, {"Bauer", "Berta", "7a"}}, "   2   3   1"},
        // Equal names: the class decides.
        {"N", {{"Meier", "Max", "8b"}, {"Meier", "Max", "8a"}}, "   2   1"},
        {"N", {{"Meier", "Max", "8b"}}, "   1"},
        // Equal keys in the order the partitioning leaves them.
        {"N", {{"Bauer", "Bob", "7a"}, {"Adler", "Ada", "7a"}, {"Bauer", "Bob", "7a"}}, "   2   3   1"},
        // Another pivot, or a stable sort, would order these differently.
        {"N",
         {{"B", "x", "7a"}, {"C", "x", "7a"}, {"A", "x", "7a"}, {"C", "x", "7a"}, {"B", "x", "7a"}},
         "   3   5   1   2   4"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.students(c.rows);
        sort_by(h, c.mode).run();
        EXPECT_EQ(h.file(kSortOrderFile), c.expected) << c.mode << " " << c.rows.front().surname;
        EXPECT_TRUE(is_open(h, Menu::Schueler));
    }
}

TEST(SortStudents, EachStageShowsItsWindowUnderTheTitle) {
    struct Stage {
        int left, columns;
        const char* text;
    };
    // Each window is two columns wider than its text, for the frame, and is centred on column 40:
    // 25 to 55, 23 to 57 and 18 to 62.
    const Stage stages[] = {
        {25, 31, "Stufe 1: Laden der Datensätze"},
        {23, 35, "Stufe 2: Sortieren der Datensätze"},
        {18, 45, "Stufe 3: Abspeichern der Sortierreihenfolge"},
    };
    Harness h;
    h.students({{"Meier", "Max", "7c"}});
    sort_by(h, "N").run();
    // This must be an ASSERT, because the loop below indexes three recorded screens.
    ASSERT_EQ(h.shown().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Stage& stage = stages[i];
        const Screen& s = h.shown()[static_cast<std::size_t>(i)];
        auto text = [&](int row, int column, int length) { return cp437::to_utf8(s.text(row, column, length)); };
        std::string rule;
        // The line is built piece by piece because ─ takes several bytes in UTF-8, so
        // std::string's fill constructor cannot repeat it.
        for (int c = 0; c < stage.columns - 2; ++c) rule += "─";
        const int right = stage.left + stage.columns - 1;
        EXPECT_EQ(text(7, 29, 24), " SCHÜLERDATEN SORTIEREN ") << stage.text;
        EXPECT_EQ(text(12, stage.left, stage.columns), "┌" + rule + "┐") << stage.text;
        EXPECT_EQ(text(13, stage.left, stage.columns), "│" + std::string(stage.text) + "│") << stage.text;
        EXPECT_EQ(text(14, stage.left, stage.columns), "└" + rule + "┘") << stage.text;
        // A blank on either side shows that the window is no wider than stated.
        EXPECT_EQ(text(13, stage.left - 1, 1) + text(13, right + 1, 1), "  ") << stage.text;
        EXPECT_EQ(s.attr(12, stage.left), 0x17) << stage.text;  // light grey on blue
        EXPECT_EQ(s.attr(13, stage.left + 1), 0x17) << stage.text;
        EXPECT_EQ(s.attr(14, right), 0x17) << stage.text;
    }
}

TEST(SortStudents, RecordsBeyondTheCountStay) {
    Harness h;
    h.students({{"C", "c", "7a"}, {"B", "b", "7a"}, {"A", "a", "7a"}});
    // Five old entries stand against three students: only the first 12 of the 20 bytes may change,
    // so saving must not truncate the file.
    h.write_file(kSortOrderFile, "   9   9   9   9   9");
    sort_by(h, "N").run();
    EXPECT_EQ(h.file(kSortOrderFile), "   3   2   1   9   9");
}

namespace {

// Students in descending order of their surnames S0001, S0002, ...
std::vector<StudentRow> descending(int count) {
    std::vector<StudentRow> rows;
    for (int i = count; i >= 1; --i) {
        std::string digits = std::to_string(i);
        // Leading zeros make text order equal number order; without them S10 would come before S9.
        // A count above 9999 would make the subtraction wrap round.
        rows.push_back({"S" + std::string(4 - digits.size(), '0') + digits, "Vorname", "7a"});
    }
    return rows;
}

}  // namespace

TEST(SortStudents, EightHundredStudentsAreSorted) {
    Harness h;
    h.students(descending(800));
    sort_by(h, "N").run();
    // Record 1 holds S0800 and record 800 holds S0001, so the sorted sequence runs from 800 down
    // to 1.
    std::string expected;
    for (int i = 800; i >= 1; --i) {
        std::string digits = std::to_string(i);
        expected += std::string(4 - digits.size(), ' ') + digits;
    }
    EXPECT_EQ(h.file(kSortOrderFile).substr(0, 12), " 800 799 798");
    // 800 entries make 3200 bytes, so the last ten begin at 3160.
    EXPECT_EQ(h.file(kSortOrderFile).substr(3160), "  10   9   8   7   6   5   4   3   2   1");
    EXPECT_EQ(h.file(kSortOrderFile), expected);
}

TEST(SortStudents, EightHundredAndOneAreRefused) {
    Harness h;
    h.students(descending(801));
    h.write_file(kSortOrderFile, "   1   2");
    // The refusal appears as soon as the entry is chosen, in place of the sort menu.
    h.keys(Key::Enter, Key::Right, "S").run();
    EXPECT_EQ(h.text(10, 9, 1), "╔");
    EXPECT_EQ(h.text(10, 36, 9), " Problem ");
    EXPECT_EQ(h.text(11, 11, 58), "Die im aktuellen Datenpfad vorliegende Schülerdatei ist zu");
    EXPECT_EQ(h.text(12, 11, 58), "umfangreich,  um mit dieser einfachen Sortierfunktion sor-");
    EXPECT_EQ(h.text(13, 11, 58), "tiert zu werden.  Verwenden Sie das in der Kapazität nicht");
    EXPECT_EQ(h.text(14, 11, 58), "beschränkte Sortiermodul  STSORT.EXE  auf der Originaldis-");
    EXPECT_EQ(h.text(15, 11, 23), "kette von »SELVA-TRIX«.");
    EXPECT_EQ(h.text(16, 14, 53), " Mit irgendeiner Taste zurück ins Schülerdaten-Menü. ");
    EXPECT_EQ(h.attr(11, 11), 0x5F);

    Harness back;
    back.students(descending(801));
    back.write_file(kSortOrderFile, "   1   2");
    // In the sort menu N would pick an order; here it only closes the window, and the old sort
    // order file keeps its bytes.
    back.keys(Key::Enter, Key::Right, "S", "N").run();
    EXPECT_TRUE(is_open(back, Menu::Schueler));
    EXPECT_EQ(back.file(kSortOrderFile), "   1   2");
}

TEST(SortIndex, OrdersEveryTableLikeASortOfTheKeys) {
    // The fixed seed gives the same 200 tables in each run, so a failure can be repeated.
    std::mt19937 engine(7);
    for (int round = 0; round < 200; ++round) {
        int n = static_cast<int>(engine() % 60) + 1;
        std::vector<Text> keys;
        // Five possible letters for up to 60 keys force many duplicates, where a partitioning sort
        // goes wrong most easily.
        for (int i = 0; i < n; ++i) keys.push_back(Text(1, static_cast<char>('a' + engine() % 5)));
        std::vector<int> index(static_cast<std::size_t>(n));
        // The table starts as 1 to n: it holds student numbers counted from 1, hence the - 1 when
        // a key is looked up below.
        for (int i = 0; i < n; ++i) index[static_cast<std::size_t>(i)] = i + 1;
        sort_index(keys, index);

        // The index must still be a permutation of 1 to n. Without this check, a result that
        // repeats one number and loses another with the same key would pass the comparison below.
        std::vector<int> numbers = index;
        std::sort(numbers.begin(), numbers.end());
        for (int i = 0; i < n; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i + 1);
        // The keys read through the index must match a sorted copy. The order among equal keys is
        // left open: for b, a, b both 2 1 3 and 2 3 1 pass.
        std::vector<Text> sorted_keys = keys;
        std::sort(sorted_keys.begin(), sorted_keys.end());
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(keys[static_cast<std::size_t>(index[static_cast<std::size_t>(i)] - 1)],
                      sorted_keys[static_cast<std::size_t>(i)]);
    }
}
