/*
 * Checks the yearly move of all students to their next class, first the rule for a single label
 * and then the whole dialogue. The dialogue goes from a warning through one proposal per different
 * label, each confirmed or replaced by typing, to a final question, and j there rewrites the
 * student file. Keys are queued in exactly that order before the run, so a test must supply one
 * answer per different label, not per student, before it can reach the question. The later tests
 * compare the file byte by byte to show what a save may touch, and that n or a failed write
 * touches nothing.
 */
#include "mondoklar/new_school_year.h"

#include <gtest/gtest.h>

#include "mondoklar/mondoklar_steps.h"

namespace {

// Stops at the warning; a further Enter is needed to reach the first proposal.
Harness& new_year(Harness& h) {
    return h.keys(Key::Enter, "n");
}

// Seven students share six labels, since 5a occurs in records 2 and 7; that is why the loops below
// confirm six times. The records are deliberately out of label order, so the order of the
// proposals can be told from the order in the file.
std::vector<StudentRow> six_classes() {
    return {{"Abel", "A", "MSS 13"}, {"Berg", "B", "5a"},     {"Cox", "C", "10a"}, {"Dorn", "D", "MSS 12"},
            {"Ebert", "E", "9c"},    {"Fink", "F", "MSS 11"}, {"Gans", "G", "5a"}};
}

std::string label_of(const Harness& h, int record) {
    // A record is 63 bytes long and holds its label in the six bytes from offset 45. Record
    // numbers start at 1.
    return h.student_record(record).substr(45, 6);
}

// The proposal on row 15 as "old ---> new".
std::string proposal(const Harness& h) {
    // Six columns for each label and ten for the arrow with its blanks make 22.
    return h.text(15, 30, 22);
}

}  // namespace

TEST(NewSchoolYear, ProposesTheNextLabel) {
    struct Case {
        const char* old_label;
        const char* proposal;
    };
    // The digit is raised in place and the rest of the label kept, as in "  5x 8". In "  7a 5" the
    // 5 rises and the 7 stays, so the lower digit goes before the one further left. A 9 becomes 10
    // by also taking the column before it: "  19a " turns into "  10a ", while "9abcde" has no
    // such column and stays. From 10 on the label becomes a course and drops its letter, and MSS
    // 13 is the end.
    for (const Case& c :
         {Case{"    5a", "    6a"}, Case{"     8", "     9"}, Case{"    9c", "   10c"}, Case{"   10a", "MSS 11"},
          Case{"    11", "MSS 12"}, Case{"MSS 12", "MSS 13"}, Case{"MSS 13", "MSS 13"}, Case{"    4b", "    4b"},
          Case{"  7a 5", "  7a 6"}, Case{"  5x 8", "  6x 8"}, Case{"   9/9", "  10/9"}, Case{"9abcde", "9abcde"},
          Case{"  19a ", "  10a "}, Case{"      ", "      "}})
        EXPECT_EQ(proposed_label(cp(c.old_label)), cp(c.proposal)) << c.old_label;
}

TEST(NewSchoolYear, WarnsFirstAndEscReturnsToTheMainMenu) {
    Harness h;
    h.students(six_classes());
    new_year(h).run_mondoklar();
    EXPECT_EQ(h.text(4, 19, 43), "Schülerdaten für neues Schuljahr übernehmen");
    EXPECT_EQ(h.attr(4, 19), 0x2F);
    EXPECT_EQ(h.text(7, 13, 1), "╔");
    EXPECT_EQ(h.text(17, 68, 1), "╝");
    EXPECT_EQ(h.text(7, 35, 10), " ACHTUNG! ");
    EXPECT_EQ(h.text(9, 15, 52), "Bevor Sie  diesen Programmteil  durchlaufen, sollten");
    EXPECT_EQ(h.text(10, 15, 52), "Sie  eine Kopie der Schülerdatei angelegt  haben, um");
    EXPECT_EQ(h.text(11, 15, 39), "eventuellen Datenverlusten vorzubeugen:");
    EXPECT_EQ(h.text(12, 15, 52), "Die von »MONDO-KLAR« an dieser Stelle durchgeführten");
    EXPECT_EQ(h.text(13, 15, 52), "Veränderungen  wieder rückgängig zu  machen, ist nur");
    EXPECT_EQ(h.text(14, 15, 52), "mit einem großen Aufwand an Zeit und insbesondere an");
    EXPECT_EQ(h.text(15, 15, 15), "Geduld möglich!");
    EXPECT_EQ(h.text(17, 16, 49), " Mit »ESC« ins Hauptmenü, bestätigen mit »ENTER« ");
    EXPECT_EQ(h.attr(9, 15), 0x2F);

    Harness esc;
    esc.students(six_classes());
    std::string before = esc.file(kStudentFile);
    new_year(esc).keys("x", Key::Esc).run_mondoklar();
    EXPECT_TRUE(main_menu_open(esc));
    // The longer heading of this part began in column 19, the menu heading begins in column 32;
    // the 13 columns between them must be blanked or a remnant would stay.
    EXPECT_EQ(esc.text(4, 19, 13), std::string(13, ' '));
    EXPECT_EQ(esc.text(4, 32, 17), "H a u p t m e n ü");
    EXPECT_EQ(esc.file(kStudentFile), before);
}

TEST(NewSchoolYear, ShowsEachProposalInTurn) {
    Harness h;
    h.students(six_classes());
    new_year(h).keys(Key::Enter).run_mondoklar();
    EXPECT_EQ(h.text(9, 17, 48), "Bestätigen Sie die Umsetzvorschläge mit »ENTER«,");
    EXPECT_EQ(h.text(11, 18, 45), "oder drücken Sie »ESC« zur manuellen Eingabe:");
    EXPECT_EQ(h.attr(9, 17), 0x70);
    EXPECT_EQ(proposal(h), "    5a   --->       6a");
    EXPECT_EQ(h.attr(15, 30), 0x3F);
    EXPECT_EQ(h.attr(15, 51), 0x3F);
    EXPECT_EQ(h.text(11, 18, 1), "o");  // the wait window has gone

    // The labels sort with their blanks: 5a, 9c, 10a, then the courses.
    struct Case {
        std::vector<Key> keys;
        std::string shown;
    };
    // Down steps on like Enter, and Up on the first entry stays there. In the last case 7x is
    // typed for 9c, the list moves on to 10a, and Up returns to show the typed label right-aligned
    // in its six columns.
    for (const Case& c :
         std::vector<Case>{{{Key::Down}, "    9c   --->      10c"},
                           {{Key::Up}, "    5a   --->       6a"},
                           {{Key::Enter, Key::Enter}, "   10a   --->   MSS 11"},
                           {{Key::Enter, Key::Enter, Key::Up}, "    9c   --->      10c"},
                           {{Key::Enter, Key::character('x'), Key::F1, Key::Right}, "    9c   --->      10c"},
                           {{Key::Enter, Key::Esc, Key::character('7'), Key::character('x'), Key::Enter, Key::Up},
                            "    9c   --->       7x"}}) {
        Harness step;
        step.students(six_classes());
        new_year(step).keys(Key::Enter);
        for (const Key& key : c.keys) step.keys(key);
        step.run_mondoklar();
        EXPECT_EQ(proposal(step), c.shown) << c.keys.size() << " keys";
    }
}

TEST(NewSchoolYear, ManualEntryAsksUntilALabelIsTyped) {
    Harness h;
    h.students(six_classes());
    new_year(h).keys(Key::Enter, Key::Esc).run_mondoklar();
    EXPECT_EQ(h.text(21, 14, 45), "Neue Klassenbezeichnung für ehemals »    5a«:");
    EXPECT_EQ(h.attr(21, 14), 0x25);
    // The prompt fills columns 14 to 58, so after one blank the input starts in column 60.
    EXPECT_EQ(h.screen().cursor, (Cursor{21, 60, true, 0, 7}));

    Harness again;
    again.students(six_classes());
    // Enter on an empty field must not store a blank label; the prompt stays with its cursor at
    // the start.
    new_year(again).keys(Key::Enter, Key::Esc, Key::Enter).run_mondoklar();
    EXPECT_EQ(again.text(21, 14, 45), "Neue Klassenbezeichnung für ehemals »    5a«:");
    EXPECT_EQ(again.screen().cursor, (Cursor{21, 60, true, 0, 7}));

    Harness typed;
    typed.students(six_classes());
    new_year(typed).keys(Key::Enter, Key::Esc, "5b", Key::Enter).run_mondoklar();
    EXPECT_EQ(typed.text(21, 14, 60), std::string(60, ' '));
    EXPECT_EQ(proposal(typed), "    9c   --->      10c");
}

TEST(NewSchoolYear, PromotesEveryClassFromFiveToTheLastCourse) {
    Harness h;
    h.students(six_classes());
    // Bytes behind the counted records have to survive the rewrite, so some are added here and
    // looked for again after the save.
    h.write_file(kStudentFile, h.file(kStudentFile) + "Stale record beyond the count");
    std::string before = h.file(kStudentFile);
    std::string counters = h.file(kCounterFile);
    new_year(h).keys(Key::Enter);
    for (int entry = 0; entry < 6; ++entry) h.keys(Key::Enter);
    h.run_mondoklar();
    EXPECT_EQ(h.text(11, 12, 1), "╔");
    EXPECT_EQ(h.text(11, 30, 20), " Sicherheitsabfrage ");
    EXPECT_EQ(h.text(13, 14, 54), "Wollen Sie die Veränderungen wirklich abspeichern j/n?");
    // The hints of the proposal page must be gone once the question is open.
    EXPECT_EQ(h.text(9, 17, 50), std::string(50, ' '));

    Harness done;
    done.students(six_classes());
    done.write_file(kStudentFile, done.file(kStudentFile) + "Stale record beyond the count");
    new_year(done).keys(Key::Enter);
    for (int entry = 0; entry < 6; ++entry) done.keys(Key::Enter);
    done.keys("x", "j").run_mondoklar();
    // Labels are matched against their old values, so each record moves up just once: 10a becomes
    // MSS 11 and does not run on through the entry for MSS 11 to MSS 12.
    std::vector<std::string> expected = {"MSS 13", "    6a", "MSS 11", "MSS 13", "   10c", "MSS 12", "    6a"};
    for (int record = 1; record <= 7; ++record) {
        std::string old_record = before.substr(static_cast<std::size_t>(record - 1) * 63, 63);
        // Apart from the six label bytes, every byte of the record must equal the old one.
        EXPECT_EQ(done.student_record(record), old_record.substr(0, 45) + expected[record - 1] + old_record.substr(51))
            << record;
    }
    // Seven records of 63 bytes end at offset 441, where the added text has to begin unchanged.
    EXPECT_EQ(done.file(kStudentFile).substr(7 * 63), "Stale record beyond the count");
    EXPECT_EQ(done.file(kCounterFile), counters);
    EXPECT_FALSE(done.exists("A:\\DATEN\\SCHUELER.DAT.NEW"));
    EXPECT_TRUE(main_menu_open(done));
    EXPECT_EQ(done.text(4, 19, 13), std::string(13, ' '));
}

TEST(NewSchoolYear, AnyNumberOfDifferentLabelsIsOffered) {
    std::vector<StudentRow> rows;
    // "aa" to "bs": labels no rule changes.
    for (int i = 0; i < 45; ++i) rows.push_back({"Name", "Vor", {char('a' + i / 26), char('a' + i % 26)}});
    Harness h;
    h.students(rows);
    new_year(h).keys(Key::Enter);
    // Starting at 1 gives 44 confirmations, which leaves the 45th label on show: index 44 is 'b'
    // followed by 's'.
    for (int entry = 1; entry < 45; ++entry) h.keys(Key::Enter);
    h.run_mondoklar();
    EXPECT_EQ(proposal(h), "    bs   --->       bs");
    Harness saved;
    saved.students(rows);
    new_year(saved).keys(Key::Enter);
    for (int entry = 1; entry < 45; ++entry) saved.keys(Key::Enter);
    // Typing a label for the last entry also completes the list, so the j that follows answers the
    // question.
    saved.keys(Key::Esc, "ct", Key::Enter, "j").run_mondoklar();
    EXPECT_EQ(label_of(saved, 45), "    ct");
    EXPECT_EQ(label_of(saved, 44), "    br");
}

TEST(NewSchoolYear, NWritesNothingAndAnEmptyFileAsksAtOnce) {
    Harness h;
    h.students(six_classes());
    std::string before = h.file(kStudentFile);
    new_year(h).keys(Key::Enter);
    // The typed label differs from all the old ones, so any write would show up in the comparison.
    for (int entry = 0; entry < 6; ++entry) h.keys(Key::Esc, "1a", Key::Enter);
    h.keys("n").run_mondoklar();
    EXPECT_EQ(h.file(kStudentFile), before);
    EXPECT_TRUE(main_menu_open(h));

    Harness empty;
    // Without students there is nothing to propose, and confirming the warning leads straight to
    // the question.
    new_year(empty).keys(Key::Enter).run_mondoklar();
    EXPECT_EQ(empty.text(13, 14, 54), "Wollen Sie die Veränderungen wirklich abspeichern j/n?");
    Harness yes;
    new_year(yes).keys(Key::Enter, "J").run_mondoklar();
    EXPECT_TRUE(main_menu_open(yes));
    EXPECT_EQ(yes.file(kStudentFile), "");
}

TEST(NewSchoolYear, AFailedRewriteLeavesTheFileAsItWasUntilTheRetry) {
    Harness h;
    h.students(six_classes());
    std::string before = h.file(kStudentFile);
    // The write fails after j; the student file must still hold its old bytes while the problem
    // box is open.
    h.faults().arm(FileOp::Write, "SCHUELER", dos::kDiskFull);
    new_year(h).keys(Key::Enter);
    for (int entry = 0; entry < 6; ++entry) h.keys(Key::Enter);
    h.keys("j").run_mondoklar();
    EXPECT_EQ(h.text(12, 19, 44), "Die verwendete Diskette/Festplatte ist voll!");
    EXPECT_EQ(h.file(kStudentFile), before);

    Harness retry;
    retry.students(six_classes());
    retry.faults().arm(FileOp::Write, "SCHUELER", dos::kDiskFull);
    new_year(retry).keys(Key::Enter);
    for (int entry = 0; entry < 6; ++entry) retry.keys(Key::Enter);
    // Enter in the box repeats the save. The labels must then be raised once, 5a to 6a and not to
    // 7a, although the save was started twice.
    retry.keys("j", Key::Enter).run_mondoklar();
    EXPECT_EQ(label_of(retry, 2), "    6a");
    EXPECT_EQ(label_of(retry, 5), "   10c");
    EXPECT_TRUE(main_menu_open(retry));
}
