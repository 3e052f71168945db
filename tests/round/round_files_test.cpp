/*
 * Tests the parts of a round directly, without the command-line tool: codes and their hashes,
 * field encoding, the checksummed log, the wish check and the files in the round folder.
 * small_snapshot supplies the data, create_round writes it and hands out the codes, and
 * Round::load reads the folder back and replays the log. Tests that record actions take a
 * RoundLock first and load with CutTornTail, while plain reading uses LogRepair::None and leaves a
 * broken last line where it is.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "round/codes.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "round/round_log.h"
#include "round/round_time.h"
#include "round/wish_check.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

const DateTime kOpened{2027, 1, 11, 8, 0, 0};
const DateTime kDeadline{2027, 1, 15, 18, 0, 0};

// Moments lie in the month of kOpened and kDeadline, so at(15, 18) is the deadline itself and
// at(16, 10) is past it.
DateTime at(int day, int hour, int minute = 0, int second = 0) {
    return {2027, 1, day, hour, minute, second};
}

// Projects 1 to 5 of which 3 is closed (maximum 0) and 4 reserved; two students.
Snapshot small_snapshot() {
    Snapshot s;
    s.data_path = "A:\\DATEN\\"_cp;
    s.header_line = "Gymnasium am See"_cp;
    s.hint_line = "Fragen an Frau Kaya, Raum 12"_cp;
    s.address = "127.0.0.1:8080";
    s.opened = kOpened;
    s.deadline = kDeadline;
    s.project_count = 5;
    s.reserved = {4};
    s.closed = {3};
    // An entry is number, topic, leader, lowest and highest grade, minimum and maximum. Projects 3
    // and 4 are missing here but listed in closed and reserved, which lets the wish check say why
    // it refuses them.
    s.projects = {{1, "Töpfern"_cp, "Frau Kaya"_cp, 5, 13, 1, 20},
                  {2, "Chemie"_cp, "Herr Bohm"_cp, 8, 12, 1, 15},
                  {5, "Theater"_cp, "Frau Abel"_cp, 5, 13, 2, 12}};
    // The fields keep their full record width of 30, 15 and 6 bytes, 51 together. The numbers 1
    // and 3 leave a gap on purpose of the data: a student's number is not the position in this
    // list.
    s.students = {{1, Text::from_bytes("M\x81ller" + std::string(24, ' ')), "Anna           "_cp, "    7c"_cp, 7, {}},
                  {3, "Groß                          "_cp, "Jörg           "_cp, "MSS 11"_cp, 11, {1, 2, 5}}};
    return s;
}

// Reads bytes unchanged, so lengths can be compared with file sizes. A file that cannot be opened
// gives an empty string, not an error.
std::string host_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RoundCodes, TypedCodesAreReadInAnyCaseWithOrWithoutTheDash) {
    struct Case {
        const char* typed;
        std::optional<std::string> code;
    };
    // Blanks and dashes are dropped wherever they stand and letters become capitals; exactly eight
    // characters of the alphabet must then remain. An underscore is not dropped, so it spoils the
    // code.
    for (const Case& c : {
             Case{"YH6Y-6CRP", "YH6Y6CRP"},
             Case{"yh6y6crp", "YH6Y6CRP"},
             Case{" yh6y - 6Crp ", "YH6Y6CRP"},
             Case{"YH6Y-6CR", std::nullopt},    // one short
             Case{"YH6Y-6CRPA", std::nullopt},  // one too many
             Case{"YH6Y-6CR0", std::nullopt},   // zero is not in the alphabet
             Case{"YH6Y-6CRO", std::nullopt},   // neither is O
             Case{"YH1Y-6CRP", std::nullopt},
             Case{"YHIY-6CRP", std::nullopt},
             Case{"YH6Y_6CRP", std::nullopt},
             Case{"", std::nullopt},
         }) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(normalised_code(c.typed), c.code);
    }
    EXPECT_EQ(shown_code("YH6Y6CRP"), "YH6Y-6CRP");
    EXPECT_EQ(shown_code("ABCDEFGHJKLMNPQR"), "ABCD-EFGH-JKLM-NPQR");
}

TEST(RoundCodes, RandomCodesUseTheWholeAlphabetAndNothingElse) {
    EXPECT_EQ(kCodeAlphabet.find_first_of("IO01"), std::string_view::npos);
    std::set<char> seen;
    // 400 codes of eight give 3200 characters. That is enough for a character that never turns up
    // to point to the generator and not to chance.
    for (int i = 0; i < 400; ++i) {
        std::string code = random_code();
        ASSERT_EQ(code.size(), 8u);
        ASSERT_EQ(normalised_code(code), code);
        seen.insert(code.begin(), code.end());
    }
    EXPECT_EQ(seen.size(), kCodeAlphabet.size());
}

TEST(RoundCodes, TheHashIsHmacSha256OfTheCode) {
    // RFC 4231, test case 2: key "Jefe".
    RoundKey key{};
    std::string jefe = "Jefe";
    std::copy(jefe.begin(), jefe.end(), key.begin());
    // A 32-byte key padded with zeros gives the same HMAC as the short key.
    EXPECT_EQ(hex_text(code_hash(key, "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(RoundFiles, EveryByteOfARecordFieldComesBackFromTheRoundsFiles) {
    std::string every;
    for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
    Text field = Text::from_bytes(every);
    std::string written = field_text(field);
    // Tabs separate fields and line ends separate lines in the round's files, so these bytes must
    // be written in another form. A raw tab in a name would shift the fields after it.
    EXPECT_EQ(written.find_first_of("\t\n\r"), std::string::npos);
    EXPECT_EQ(text_of_field(written), field);
}

TEST(RoundLog, ReplayTakesGoodLinesAndDropsOnlyABadLastLine) {
    std::string first = wish_line(1, {1, 2, 5}, at(12, 10));
    std::string second = wish_line(1, {5, 1, 2}, at(12, 11));
    std::string other = wish_line(3, {2, 1, 5}, at(12, 12));
    std::string bad_sum = first;
    // The last byte is the line end, so size() - 2 is the last character of the checksum. It is
    // swapped for a different digit whatever it was.
    bad_sum[bad_sum.size() - 2] = bad_sum[bad_sum.size() - 2] == '0' ? '1' : '0';
    std::string changed = first;
    changed[changed.find("\t1\t2\t5\t") + 1] = '3';  // student 3 instead of 1, checksum unchanged
    struct Case {
        const char* name;
        std::string bytes;
        // Length of the sound start of the log. For a torn tail this is the length of the first
        // line alone, and cutting the file there removes just the broken part.
        std::size_t good;
        bool torn;
        std::optional<Wishes> student1;
    };
    for (const Case& c : {
             Case{"one good line", first, first.size(), false, Wishes{1, 2, 5}},
             Case{"the last of two wins", first + second, first.size() + second.size(), false, Wishes{5, 1, 2}},
             Case{"torn tail", first + second.substr(0, 20), first.size(), true, Wishes{1, 2, 5}},
             Case{"tail without its line end", first + second.substr(0, second.size() - 1), first.size(), true,
                  Wishes{1, 2, 5}},
             Case{"bad checksum last", first + bad_sum, first.size(), true, Wishes{1, 2, 5}},
             Case{"a field changed", other + changed, other.size(), true, std::nullopt},
             Case{"empty", "", 0, false, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        LogState state = replay_log(c.bytes);
        EXPECT_EQ(state.good_bytes, c.good);
        EXPECT_EQ(state.torn_tail, c.torn);
        EXPECT_EQ(state.wishes.count(1) ? std::optional(state.wishes.at(1).wishes) : std::nullopt, c.student1);
    }
    // A bad line with good ones after it is damage, not a crash: nothing is dropped.
    EXPECT_THROW(replay_log(first + bad_sum + other), std::runtime_error);
}

TEST(RoundLog, TheLastDeadlineCountsAndAnEndByCloseClosesTheRound) {
    // The second deadline line replaces the first, so 17 January 12:00 counts. An end by the
    // teacher sets ended but not closed; only RoundEnd::Closed sets closed.
    LogState state = replay_log(deadline_line(at(16, 18), at(12, 9)) + deadline_line(at(17, 12), at(13, 9)) +
                                end_line(RoundEnd::Teacher, at(14, 8)));
    ASSERT_TRUE(state.deadline);
    EXPECT_EQ(deadline_text(*state.deadline), "2027-01-17 12:00");
    EXPECT_TRUE(state.ended);
    EXPECT_FALSE(state.closed);
    EXPECT_TRUE(replay_log(end_line(RoundEnd::Closed, at(14, 8))).closed);
}

TEST(RoundWishes, ValidationTable) {
    Snapshot s = small_snapshot();
    const RoundStudent& seventh = s.students[0];  // grade 7: project 2 (grades 8 to 12) is not his
    const RoundStudent& eleventh = s.students[1];
    struct Case {
        const char* name;
        // The cases refer into s.students. The loop may change same_allowed in s, but adding or
        // removing students there would leave these references dangling.
        const RoundStudent& student;
        Wishes wishes;
        bool same_allowed;
        WishProblem problem;
        // Position of the wish at fault, counted from 1, or 0 if there is none. For a repeated
        // project it is the later one: 1 5 1 gives 3, and 5 5 1 gives 2.
        int choice;
    };
    for (const Case& c : {
             Case{"three offered", seventh, {1, 5, 1}, true, WishProblem::None, 0},
             Case{"three different", eleventh, {1, 5, 2}, false, WishProblem::None, 0},
             Case{"out of range", seventh, {1, 6, 5}, false, WishProblem::OutOfRange, 2},
             Case{"negative", seventh, {-1, 5, 1}, false, WishProblem::OutOfRange, 1},
             Case{"missing", seventh, {1, 5, 0}, false, WishProblem::Missing, 3},
             Case{"wrong grade", seventh, {2, 1, 5}, false, WishProblem::WrongGrade, 1},
             Case{"maximum 0", eleventh, {1, 3, 5}, false, WishProblem::Closed, 2},
             Case{"reserved", eleventh, {1, 2, 4}, false, WishProblem::Reserved, 3},
             Case{"the same twice", eleventh, {1, 5, 1}, false, WishProblem::Twice, 3},
             Case{"the same first and second", eleventh, {5, 5, 1}, false, WishProblem::Twice, 2},
             Case{"the same twice allowed", eleventh, {5, 5, 5}, true, WishProblem::None, 0},
             // Projects 1 and 5 are all a seventh-grader may choose: three different ones cannot be.
             Case{"fewer than three for his grade", seventh, {1, 5, 1}, false, WishProblem::None, 0},
         }) {
        SCOPED_TRACE(c.name);
        s.same_allowed = c.same_allowed;
        WishCheck check = check_wishes(s, c.student, c.wishes);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.choice, c.choice);
    }
    EXPECT_EQ(wish_problem_text({WishProblem::Twice, 3}), "Bitte drei verschiedene Projekte wählen.");
}

TEST(RoundFiles, AnOpenedRoundLoadsAgainWithEveryCodeAndNoCodeStored) {
    Harness h;
    Snapshot s = small_snapshot();
    OpenedRound opened = create_round(h.root(), s);
    ASSERT_EQ(opened.codes.size(), 2u);
    EXPECT_NE(opened.codes[0].second, opened.codes[1].second);
    EXPECT_EQ(opened.teacher_token.size(), 16u);

    fs::path folder = round_folder(h.root());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    // Neither a student's code nor the teacher token may stand in a file of the round. Logins are
    // checked against hashes, so a lost slip cannot be looked up and needs a new code.
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().filename().string());
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        std::string bytes = host_file(file.path());
        for (const auto& [student, code] : opened.codes) EXPECT_EQ(bytes.find(code), std::string::npos);
        EXPECT_EQ(bytes.find(opened.teacher_token), std::string::npos);
    }
    EXPECT_EQ(fs::file_size(folder / "SCHLUESSEL"), 32u);

    Round round = Round::load(h.root(), LogRepair::None);
    EXPECT_EQ(round.snapshot().students.size(), 2u);
    EXPECT_EQ(round.snapshot().students[0].identity(), s.students[0].identity());
    EXPECT_EQ(round.snapshot().projects[0].topic, "Töpfern"_cp);
    EXPECT_EQ(round.snapshot().hint_line, s.hint_line);
    // The result is the student number 3 and not the index 1. The code is accepted both as shown
    // on the slip, with its dash, and below in small letters without it.
    EXPECT_EQ(round.student_for_code(shown_code(opened.codes[1].second)), 3);
    std::string lower = opened.codes[0].second;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(round.student_for_code(lower), 1);
    EXPECT_FALSE(round.student_for_code("AAAA-AAAA").has_value());
    EXPECT_TRUE(round.teacher_token_matches(shown_code(opened.teacher_token)));
    EXPECT_FALSE(round.teacher_token_matches(opened.codes[0].second));

    EXPECT_THROW(create_round(h.root(), s), std::runtime_error);
}

TEST(RoundFiles, RecordedActionsSurviveALoadAndATornTailIsCutAway) {
    Harness h;
    OpenedRound opened = create_round(h.root(), small_snapshot());
    std::string new_code;
    {
        // The lock covers loading and recording. It is released at the end of this block, so that
        // the test can later take it again for the repair.
        RoundLock lock(h.root());
        Round round = Round::load(h.root(), LogRepair::CutTornTail);
        // The last second before 18:00 is still in time; 18:00:00 itself is not.
        EXPECT_TRUE(round.accepting(at(15, 17, 59, 59)));
        EXPECT_FALSE(round.accepting(at(15, 18)));
        const LoggedWish& saved = round.record_wish(1, {1, 5, 1}, at(12, 10, 42));
        EXPECT_EQ(moment_text(saved.at), "2027-01-12 10:42:00");
        std::size_t size = fs::file_size(round.folder() / "PROTOKOLL.TXT");
        // The same wishes again write nothing and give the first receipt.
        EXPECT_EQ(moment_text(round.record_wish(1, {1, 5, 1}, at(12, 11)).at), "2027-01-12 10:42:00");
        EXPECT_EQ(fs::file_size(round.folder() / "PROTOKOLL.TXT"), size);
        new_code = round.record_new_code(3, at(12, 12));
        round.record_deadline(at(16, 12), at(12, 13));
        EXPECT_THROW(RoundLock second(h.root()), RoundBusy);
    }
    fs::path log = round_folder(h.root()) / "PROTOKOLL.TXT";
    std::string good = host_file(log);
    // Adds 21 bytes of a wish line without checksum or line end, as a crash in the middle of
    // writing would leave them.
    std::ofstream(log, std::ios::binary | std::ios::app) << "wunsch\t2027-01-12 14:";

    Round reading = Round::load(h.root(), LogRepair::None);
    EXPECT_TRUE(reading.log().torn_tail);
    EXPECT_EQ(host_file(log).size(), good.size() + 21);  // reading alone cuts nothing

    // Cutting the tail changes the log, so the lock is taken before this load. Afterwards the file
    // is byte for byte what it was before the torn line.
    RoundLock lock(h.root());
    Round round = Round::load(h.root(), LogRepair::CutTornTail);
    EXPECT_EQ(host_file(log), good);
    ASSERT_NE(round.online_wish(1), nullptr);
    EXPECT_EQ(round.online_wish(1)->wishes, (Wishes{1, 5, 1}));
    EXPECT_EQ(deadline_text(round.deadline()), "2027-01-16 12:00");
    EXPECT_EQ(round.student_for_code(opened.codes[1].second), std::nullopt);  // the lost slip's code is dead
    EXPECT_EQ(round.student_for_code(new_code), 3);
}

TEST(RoundFiles, OnlyWishesBeforeTheDeadlineAndTheEndAreTaken) {
    Harness h;
    create_round(h.root(), small_snapshot());
    RoundLock lock(h.root());
    Round round = Round::load(h.root(), LogRepair::CutTornTail);
    round.record_wish(1, {1, 5, 1}, at(12, 10));
    round.record_wish(3, {1, 2, 5}, at(13, 10));
    round.record_end(RoundEnd::Teacher, at(13, 12));
    round.record_wish(3, {5, 2, 1}, at(13, 13));  // after the end: not taken
    round.record_wish(1, {5, 1, 5}, at(16, 10));  // after the deadline: not taken
    // Student 3 keeps 1 2 5 from before the end, although a later line says 5 2 1. A late wish is
    // skipped and does not cancel the earlier one.
    std::vector<std::pair<int, LoggedWish>> taken = round.wishes_in_time();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].second.wishes, (Wishes{1, 5, 1}));
    EXPECT_EQ(taken[1].second.wishes, (Wishes{1, 2, 5}));
    // An end in the log stops the round for good: even 12 January 9:00, before the recorded end
    // and the deadline, is no longer accepted.
    EXPECT_FALSE(round.accepting(at(12, 9)));
}

}  // namespace
