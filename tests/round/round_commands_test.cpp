/*
 * Runs the round commands (open, close, status, publish, remove) through run_tool on a Harness
 * root and checks exit codes, messages, print jobs and the bytes of the data files. Tests that
 * need wishes open a round first, because send_wishes adds to its log, and then close it or ask
 * for its status. The order of commands counts: publish refuses before the close and before an
 * allocation, and a second close fails. Data records are compared at fixed offsets, with the
 * wishes in the nine bytes from offset 51.
 */
#include <gtest/gtest.h>

#include "printer/job_finishing.h"
#include "round/code_slips.h"
#include "round/round_time.h"
#include "round_steps.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;

namespace {

// args is taken by value, so kOpenArguments and the other shared lists stay as they are and only
// the copy grows.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) files.push_back(file.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RoundOpen, TakesTheOfferedProjectsAndTheChosenClassesAndPrintsTheSlips) {
    Harness h;
    round_school(h);
    // The 26 characters and 50 blanks fill 76 columns, and 76 more blanks follow as an empty
    // second stretch. The snapshot must hold the 26 characters alone.
    h.hint_text(std::string("Fragen: Frau Kaya, Raum 12") + std::string(50, ' ') + std::string(76, ' '));
    std::string before = data_files(h);
    ToolRun run = run_tool(h, with(kOpenArguments, {"--reserved", "4"}));
    ASSERT_EQ(run.code, 0) << run.err;
    // Opening a round may read the data files but must leave their bytes alone; wishes reach them
    // at the close.
    EXPECT_EQ(data_files(h), before);

    Round round = Round::load(h.root(), LogRepair::None);
    const Snapshot& s = round.snapshot();
    EXPECT_EQ(s.data_path, cp("A:\\DATEN\\"));
    EXPECT_EQ(s.hint_line, cp("Fragen: Frau Kaya, Raum 12"));
    EXPECT_EQ(s.address, "127.0.0.1:8080");
    EXPECT_EQ(deadline_text(s.deadline), "1990-03-09 18:00");
    ASSERT_EQ(s.projects.size(), 3u);  // 3 has maximum 0, 4 is reserved
    EXPECT_EQ(s.projects[0].topic, cp("Töpfern"));
    EXPECT_EQ(s.projects[1].number, 2);
    EXPECT_EQ(s.projects[1].lowest_grade, 9);
    EXPECT_EQ(s.closed, std::vector<int>{3});
    EXPECT_EQ(s.reserved, std::vector<int>{4});
    ASSERT_EQ(s.students.size(), 4u);
    // The identity is the first 51 bytes of the record, which end where the wishes begin. New
    // wishes therefore leave a student's identity unchanged.
    EXPECT_EQ(s.students[1].identity().bytes(), h.student_record(2).substr(0, 51));
    // Berta's record held 4 1 4 before the round. The snapshot keeps these wishes, so a record
    // that differs from them at the close was changed during the round.
    EXPECT_EQ(s.students[1].at_opening, (Wishes{4, 1, 4}));
    EXPECT_EQ(s.students[3].grade, 9);

    // One job of PDF and text, for no one but its owner; each slip's code logs its student in.
    std::vector<fs::path> jobs = files_in(h.root() / "LPT1");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].filename(), "JOB-19900305-103000-001 Codezettel.pdf");
    EXPECT_EQ(jobs[1].filename(), "JOB-19900305-103000-001 Codezettel.txt");
    for (const fs::path& job : jobs)
        EXPECT_EQ(fs::status(job).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::map<int, std::string> codes = slip_codes(h, round);
    EXPECT_EQ(codes.size(), 4u);
    std::string page = pdf_layout_text(jobs[0], 1);
    EXPECT_NE(page.find("Berta Bär"), std::string::npos) << page;
    EXPECT_NE(page.find(codes[2]), std::string::npos) << page;
    EXPECT_NE(page.find("http://127.0.0.1:8080/"), std::string::npos) << page;
    // rfind with position 0 can match only at the very start, which makes this a prefix test on
    // the font name.
    for (const std::string& font : pdf_fonts(jobs[0])) EXPECT_EQ(font.rfind("DejaVuSansMono", 0), 0u) << font;
    std::string text = host_bytes(jobs[1]);
    std::size_t berta = text.find("Name:        Berta Bär\n");
    ASSERT_NE(berta, std::string::npos) << text;
    const std::string before_name = std::string(78, '-') + "\nSELVA-TRIX - Kursplaner für die Projektwoche\n";
    EXPECT_EQ(text.substr(berta - before_name.size(), before_name.size()), before_name);
    // The whole slip is compared as one block, from the name to the dashed rule that ends it, so a
    // changed blank, a moved line or another date format fails here.
    const std::string slip =
        "Name:        Berta Bär\n"
        "Klasse:      7a\n"
        "Dein Code:   " +
        codes[2] +
        "\n"
        "Adresse:     http://127.0.0.1:8080/\n"
        "Wahlschluss: 09.03.1990, 18:00 Uhr\n\n" +
        std::string(78, '-') + "\n";
    EXPECT_EQ(text.substr(berta, slip.size()), slip);
    EXPECT_EQ(codes[2][4], '-');

    // The teacher token is printed once and is no student's code.
    std::size_t token_at = run.out.find("Lehrer-Code ");
    ASSERT_NE(token_at, std::string::npos) << run.out;
    // "Lehrer-Code " is 12 characters long, and the token takes 19: 16 characters in groups of
    // four with three dashes between them.
    std::string token = run.out.substr(token_at + 12, 19);
    EXPECT_TRUE(round.teacher_token_matches(token)) << run.out;
    EXPECT_NE(run.out.find("Lehrerseite: http://127.0.0.1:8080/lehrer"), std::string::npos);
    // The students' codes belong on the slips alone; the tool's output must not show one.
    for (const auto& [student, code] : codes) EXPECT_EQ(run.out.find(code), std::string::npos);
}

TEST(RoundOpen, PutsTenSlipsOnAPage) {
    Harness h;
    std::vector<StudentRow> students;
    // Eleven students are the fewest that need a second page at ten slips a page, so the eleventh
    // has to stand on page 2.
    for (int i = 1; i <= 11; ++i) students.push_back({"Schüler " + std::to_string(i), "Sam", "5a"});
    h.projects({{"Töpfern", "Frau Kaya"}, {"Theater", "Frau Abel"}, {"Kochen", "Herr Lang"}});
    h.students(students);
    ASSERT_EQ(run_tool(h, {"round", "open", "--all", "--deadline", "1990-03-09 18:00", "--listen", "10.0.0.2:80"}).code,
              0);
    fs::path pdf = h.root() / "LPT1" / "JOB-19900305-103000-001 Codezettel.pdf";
    EXPECT_EQ(pdf_page_count(pdf), 2);
    EXPECT_NE(pdf_layout_text(pdf, 2).find("Schüler 11"), std::string::npos);
}

TEST(RoundOpen, SlipsOfAnHttpsRoundPointAtHttps) {
    Harness h;
    h.projects({{"Töpfern", "Frau Kaya"}});
    h.students({{"Bär", "Berta", "7a"}});
    ToolRun run = run_tool(
        h, {"round", "open", "--all", "--https", "--deadline", "1990-03-09 18:00", "--listen", "10.0.0.2:8443"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Adresse für die Schüler: https://10.0.0.2:8443/\n"), std::string::npos) << run.out;
    // The teacher page is given with the loopback address and the port from --listen, although the
    // students are sent to 10.0.0.2.
    EXPECT_NE(run.out.find("Lehrerseite: https://127.0.0.1:8443/lehrer"), std::string::npos) << run.out;
    std::string text = host_bytes(h.root() / "LPT1" / "JOB-19900305-103000-001 Codezettel.txt");
    EXPECT_NE(text.find("Adresse:     https://10.0.0.2:8443/\n"), std::string::npos) << text;
    Round round = Round::load(h.root(), LogRepair::None);
    EXPECT_TRUE(round.snapshot().https);
    EXPECT_EQ(login_link(round.snapshot(), "ABCDEFGH"), "https://10.0.0.2:8443/?code=ABCDEFGH");
}

TEST(RoundOpen, RefusesWhatCannotMakeARound) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<std::string> base = {"round", "open", "--deadline", "1990-03-09 18:00"};
    // The harness clock stands at 10:30 on 1990-03-05, as the job names show, so a deadline at
    // 10:00 that day is half an hour past. February 30 has the right form but is refused with the
    // message about the format. The unknown class is typed 8c and reported as 8C.
    for (const Case& c : {
             Case{"no classes", with(base, {"--listen", "127.0.0.1:8080"}), "--classes 5a,5b oder --all"},
             Case{"every interface", with(base, {"--all", "--listen", "0.0.0.0:8080"}), "alle Netze"},
             Case{"no port", with(base, {"--all", "--listen", "127.0.0.1"}), "Adresse und Port"},
             Case{"port 0", with(base, {"--all", "--listen", "127.0.0.1:0"}), "Adresse und Port"},
             Case{"a command in the host", with(base, {"--all", "--listen", "a;b:80"}), "Adresse und Port"},
             Case{"a deadline passed",
                  {"round", "open", "--all", "--deadline", "1990-03-05 10:00", "--listen", "127.0.0.1:80"},
                  "nicht in der Zukunft"},
             Case{"no such day",
                  {"round", "open", "--all", "--deadline", "1990-02-30 10:00", "--listen", "127.0.0.1:80"},
                  "JJJJ-MM-TT HH:MM"},
             Case{"an unknown class", with(base, {"--classes", "7a,8c", "--listen", "127.0.0.1:80"}), "8C"},
             Case{"a reserved number past the projects",
                  with(base, {"--all", "--listen", "127.0.0.1:80", "--reserved", "6"}), "1 bis 5"},
         }) {
        SCOPED_TRACE(c.name);
        Harness h;
        round_school(h);
        ToolRun run = run_tool(h, c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refused open leaves nothing behind: neither a round that would block the next try nor
        // slips with codes that belong to no round.
        EXPECT_FALSE(round_exists(h.root()));
        EXPECT_TRUE(files_in(h.root() / "LPT1").empty());
    }
}

TEST(RoundOpen, OneRoundPerDriveRootAndNoneWhileAnotherProgramHoldsTheRoot) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    ToolRun again = run_tool(h, kOpenArguments);
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("schon eine Wahlrunde"), std::string::npos) << again.err;

    Harness busy;
    round_school(busy);
    // The lock is held until the end of the test, but only on the root of busy; the harness off
    // below has a root of its own and fails for another reason.
    OtherProgramLock selvatrix(busy.root());
    EXPECT_EQ(run_tool(busy, kOpenArguments).code, 1);
    EXPECT_FALSE(round_exists(busy.root()));

    // Without a printer the slips cannot be made, and so there is no round.
    Harness off;
    round_school(off);
    fs::remove_all(off.root() / "LPT1");
    ToolRun no_printer = run_tool(off, kOpenArguments);
    EXPECT_EQ(no_printer.code, 1);
    EXPECT_NE(no_printer.err.find("keinen Ordner LPT1"), std::string::npos) << no_printer.err;
    EXPECT_FALSE(round_exists(off.root()));
}

// The same wishes typed into the wish form leave the same bytes as the close.
TEST(RoundClose, WritesTheWishesByteForByteAsTheWishFormWrites) {
    Harness online;
    round_school(online);
    ASSERT_EQ(run_tool(online, kOpenArguments).code, 0);
    send_wishes(online, 1, {1, 4, 5});
    send_wishes(online, 2, {5, 1, 4});
    ToolRun close = run_tool(online, {"round", "close"});
    ASSERT_EQ(close.code, 0) << close.err;

    Harness typed;
    round_school(typed);
    // The keys enter 1 4 5 for Anna and then 5 1 4 for Berta, the same wishes in the same order as
    // the two send_wishes calls above. A change to one side needs the same change on the other.
    typed
        .keys(Key::Enter, Key::Right, "W", "K", "7a", Key::Enter, "1", Key::Enter, "4", Key::Enter, "5", Key::Enter,
              "5", Key::Enter, "1", Key::Enter, "4", Key::Enter, Key::Esc)
        .run();
    EXPECT_EQ(online.file(kStudentsFile), typed.file(kStudentsFile));
    EXPECT_EQ(online.file(kCountersFile), typed.file(kCountersFile));
    // The counters are four columns wide each: 5 projects, 4 students, 2 students with wishes.
    // Anna's first wishes raise the third counter from 1 to 2, while Berta's replace wishes that
    // were counted before.
    EXPECT_EQ(online.file(kCountersFile), "   5   4   2   0");  // Berta had wishes already
    EXPECT_EQ(online.file(kProjectsFile), typed.file(kProjectsFile));

    EXPECT_NE(close.out.find("Übernommen: 2 Schüler mit ihren Online-Wünschen, davon 1 erstmals mit Wünschen."),
              std::string::npos)
        << close.out;
    // Students still without wishes are listed by class, so the teacher can see who is left: Carl
    // in 7a and Dora in 9b.
    EXPECT_NE(close.out.find("  7a: Chor, Carl\n  9b: Dorn, Dora\n"), std::string::npos) << close.out;
    // Closed: the slips are gone, the key and the codes stay, no wish is taken any more.
    EXPECT_TRUE(files_in(online.root() / "LPT1").empty());
    Round round = Round::load(online.root(), LogRepair::None);
    EXPECT_TRUE(round.closed());
    EXPECT_TRUE(fs::exists(round_file(online, "SCHLUESSEL")));
    EXPECT_EQ(run_tool(online, {"round", "close"}).code, 1);
}

TEST(RoundClose, MatchesStudentsAndProjectsAsTheyAreNow) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> change;  // what the teacher did during the round
        std::vector<std::string> options;
        std::string wishes;  // the students' wishes fields afterwards, in record order
        std::string counters;
        const char* reported;
    };
    // Anna sends 1 4 5, Berta 5 1 4, Dora 2 4 1.
    auto renumber = [](Harness& h) {  // a student before them deleted: Anna gone, the others move up
        // The last argument matches the number of listed students who have wishes: one here, two
        // in teacher_typed. The close raises that counter for each student who gets wishes for the
        // first time.
        h.students({{"Bär", "Berta", "7a", 4, 1, 4}, {"Chor", "Carl", "7a"}, {"Dorn", "Dora", "9b"}}, 1);
    };
    // Anna had no wishes when the round opened and has 4 4 4 now, so the teacher's entry stands
    // unless --online-wins is given. With that option she counts as having had wishes already,
    // which leaves Dora as the one "erstmals". Berta's record still shows 4 1 4 as at the opening,
    // so her online wishes go in either way.
    auto teacher_typed = [](Harness& h) {
        h.students({{"Alt", "Anna", "7a", 4, 4, 4},
                    {"Bär", "Berta", "7a", 4, 1, 4},
                    {"Chor", "Carl", "7a"},
                    {"Dorn", "Dora", "9b"}},
                   2);
    };
    // Each expected wishes string has nine characters per student, three for each wish, and a
    // blank field means no wishes. Carl sends nothing, so his field stays blank throughout.
    for (const Case& c : {
             Case{"the same records",
                  [](Harness&) {},
                  {},
                  "  1  4  5|  5  1  4|         |  2  4  1|",
                  "   5   4   3   0",
                  "Übernommen: 3 Schüler mit ihren Online-Wünschen, davon 2 erstmals"},
             Case{"renumbered records",
                  renumber,
                  {},
                  "  5  1  4|         |  2  4  1|",
                  "   5   3   2   0",
                  "Nicht zuzuordnen (im Datenverzeichnis nicht eindeutig zu finden):\n  Alt, Anna (7a)\n"},
             Case{"teacher-typed wishes kept",
                  teacher_typed,
                  {},
                  "  4  4  4|  5  1  4|         |  2  4  1|",
                  "   5   4   3   0",
                  "während der Runde geändert; diese Wünsche bleiben (--online-wins nähme die Online-Wünsche):\n"
                  "  Alt, Anna (7a)\n"},
             Case{"teacher-typed wishes replaced online",
                  teacher_typed,
                  {"--online-wins"},
                  "  1  4  5|  5  1  4|         |  2  4  1|",
                  "   5   4   3   0",
                  "davon 1 erstmals"},
             Case{"a project renumbered",
                  [](Harness& h) {  // "Geschlossen" deleted: Theater is 3 now, Kochen 4
                      // Wishes follow the project and not its number. Anna's 1 4 5 meant Töpfern,
                      // Theater and Kochen, which are now 1, 3 and 4, so her record gets 1 3 4.
                      h.projects({{"Töpfern", "Frau Kaya", 5, 13, 1, 20},
                                  {"Chemie", "Herr Bohm", 9, 13, 1, 15},
                                  {"Theater", "Frau Abel", 5, 13, 2, 12},
                                  {"Kochen", "Herr Lang", 5, 13, 1, 10}});
                  },
                  {},
                  "  1  3  4|  4  1  3|         |  2  3  1|",
                  "   4   4   3   0",
                  "Übernommen: 3 Schüler"},
             Case{"a project deleted",
                  [](Harness& h) {
                      // One lost project drops all three wishes of a student. Dora sent 2 4 1 and
                      // only Chemie is gone, yet nothing is written for her: her field stays blank
                      // and the counter ends at 2.
                      h.projects({{"Töpfern", "Frau Kaya", 5, 13, 1, 20},
                                  {"Geschlossen", "Frau Zu", 5, 13, 1, 0},
                                  {"Theater", "Frau Abel", 5, 13, 2, 12},
                                  {"Kochen", "Herr Lang", 5, 13, 1, 10}});
                  },
                  {},
                  "  1  3  4|  4  1  3|         |         |",
                  "   4   4   2   0",
                  "gelöscht oder nicht eindeutig ist:\n  Dorn, Dora (9b): »Chemie«\n"},
             Case{"a topic twice",
                  [](Harness& h) {
                      // A second Töpfern makes the topic ambiguous, and the different leader does
                      // not settle it. All three students had wished for it, so no online wishes
                      // are taken; Berta keeps her old 4 1 4 and is the one student the third
                      // counter counts.
                      h.projects({{"Töpfern", "Frau Kaya", 5, 13, 1, 20},
                                  {"Chemie", "Herr Bohm", 9, 13, 1, 15},
                                  {"Geschlossen", "Frau Zu", 5, 13, 1, 0},
                                  {"Theater", "Frau Abel", 5, 13, 2, 12},
                                  {"Kochen", "Herr Lang", 5, 13, 1, 10},
                                  {"Töpfern", "Herr Neu", 5, 13, 1, 20}});
                  },
                  {},
                  "         |  4  1  4|         |         |",
                  "   6   4   1   0",
                  "gelöscht oder nicht eindeutig ist:\n  Alt, Anna (7a): »Töpfern«\n  Bär, Berta (7a): »Töpfern«\n"
                  "  Dorn, Dora (9b): »Töpfern«\n"},
         }) {
        SCOPED_TRACE(c.name);
        Harness h;
        round_school(h);
        ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
        send_wishes(h, 1, {1, 4, 5});
        send_wishes(h, 2, {5, 1, 4});
        send_wishes(h, 4, {2, 4, 1});
        // The change has to come after the opening and the wishes: the snapshot then holds the old
        // state and the data files the new one, and the close must bring them together.
        c.change(h);
        std::vector<std::string> args = with({"round", "close"}, c.options);
        ToolRun close = run_tool(h, args);
        ASSERT_EQ(close.code, 0) << close.err;
        std::string wishes;
        // counter(2) is the number of students in the data now, not at the opening. After a
        // deletion the loop therefore covers three records instead of four.
        for (int s = 1; s <= h.counter(2); ++s) wishes += h.student_record(s).substr(51, 9) + "|";
        EXPECT_EQ(wishes, c.wishes);
        EXPECT_EQ(h.file(kCountersFile), c.counters);
        EXPECT_NE(close.out.find(c.reported), std::string::npos) << close.out;
    }
}

TEST(RoundClose, ADryRunWritesNothingAndTheCloseWaitsForTheServer) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    send_wishes(h, 1, {1, 4, 5});
    // The log is kept as well as the data files, because a dry run that recorded an end would
    // close the round without touching a single record.
    std::string before = data_files(h), log = host_bytes(round_file(h, "PROTOKOLL.TXT"));
    ToolRun dry = run_tool(h, {"round", "close", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("Probelauf"), std::string::npos);
    EXPECT_NE(dry.out.find("Zu übernehmen: 1 Schüler"), std::string::npos) << dry.out;
    EXPECT_EQ(data_files(h), before);
    EXPECT_EQ(host_bytes(round_file(h, "PROTOKOLL.TXT")), log);
    EXPECT_EQ(files_in(h.root() / "LPT1").size(), 2u);

    {
        // Holding the lock on the round folder makes the tool believe that the server is running.
        // The lock goes at the end of this block; otherwise the real close below would be refused
        // too.
        OtherProgramLock server(round_folder(h.root()));
        for (const char* command : {"close", "publish", "remove"}) {
            SCOPED_TRACE(command);
            ToolRun refused = run_tool(h, {"round", command});
            EXPECT_EQ(refused.code, 1);
            EXPECT_NE(refused.err.find("selvatrix-web läuft noch"), std::string::npos) << refused.err;
        }
        EXPECT_EQ(data_files(h), before);
        EXPECT_TRUE(round_exists(h.root()));
    }
    // A wish after the deadline is not taken, even where the log holds one.
    send_wishes(h, 2, {1, 5, 4}, {1990, 3, 9, 18, 0, 0});
    ToolRun close = run_tool(h, {"round", "close"});
    EXPECT_NE(close.out.find("Übernommen: 1 Schüler"), std::string::npos) << close.out;
    EXPECT_EQ(h.student_record(2).substr(51, 9), "  4  1  4");
}

TEST(RoundClose, AFullDiskLeavesTheDataAndTheRoundAsTheyWere) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    send_wishes(h, 1, {1, 4, 5});
    send_wishes(h, 4, {2, 4, 1});
    std::string before = data_files(h);
    h.faults().arm(FileOp::Write, "A:\\DATEN\\", dos::kDiskFull, 100);
    ToolRun full = run_tool(h, {"round", "close"});
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("nichts geschrieben"), std::string::npos) << full.err;
    EXPECT_EQ(data_files(h), before);
    // Still open, the slips still there: the close can be run again.
    EXPECT_FALSE(Round::load(h.root(), LogRepair::None).closed());
    EXPECT_EQ(files_in(h.root() / "LPT1").size(), 2u);
    // A fresh FaultSwitch disarms the fault. The second close finds the wishes still in the log,
    // so no student has to send them again.
    h.faults() = FaultSwitch();
    ToolRun again = run_tool(h, {"round", "close"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(h.student_record(4).substr(51, 9), "  2  4  1");
}

TEST(RoundStatus, CountsPerClassWithoutAnyLockAndSkipsATornLastLine) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    send_wishes(h, 2, {1, 4, 5});
    send_wishes(h, 4, {2, 1, 4});
    // The log ends in the first 30 bytes of a line for Anna, without a line end. She therefore
    // still counts as missing, and the output has to mention the incomplete line.
    std::ofstream(round_file(h, "PROTOKOLL.TXT"), std::ios::app | std::ios::binary)
        << wish_line(1, {1, 2, 4}, {1990, 3, 6, 10, 0, 0}).substr(0, 30);
    // The root, the round folder and the data folder are all locked while status runs. A teacher
    // can thus ask for the numbers while the server or another program is working.
    OtherProgramLock selvatrix(h.root());
    OtherProgramLock server(round_folder(h.root()));
    OtherProgramLock data(h.root() / "A" / "DATEN");
    ToolRun status = run_tool(h, {"round", "status", "--missing"});
    ASSERT_EQ(status.code, 0) << status.err;
    // Berta's 1 4 5 and Dora's 2 1 4 give Töpfern one first and one second wish, hence 1, 1, 0.
    // Theater has no first wish against a minimum of 2 and gets the remark. Project 3 has maximum
    // 0 and is left out.
    EXPECT_EQ(status.out,
              "Wahlrunde für A:\\DATEN\\: offen bis 09.03.1990, 18:00 Uhr\n"
              "Adresse: http://127.0.0.1:8080/\n"
              "Gewählt: 2 von 4\n"
              "  7a: 1 von 3 gewählt\n"
              "      Anna Alt\n"
              "      Carl Chor\n"
              "  9b: 1 von 1 gewählt\n"
              "Nachfrage (Erst-, Zweit-, Drittwünsche; Minimum bis Maximum):\n"
              "    1  Töpfern: 1, 1, 0 (1 bis 20)\n"
              "    2  Chemie: 1, 0, 0 (1 bis 15)\n"
              "    4  Theater: 0, 1, 1 (2 bis 12) – weniger Erstwünsche als das Minimum\n"
              "    5  Kochen: 0, 0, 1 (1 bis 10) – weniger Erstwünsche als das Minimum\n"
              "Die letzte Zeile des Protokolls ist unvollständig und zählt nicht (ein Absturz beim Schreiben); der "
              "nächste Start von selvatrix-web entfernt sie.\n");
}

TEST(RoundStatus, PrintsTheMissingListOfEachClass) {
    Harness h;
    round_school(h);
    h.header_line("Gymnasium am See");
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    send_wishes(h, 4, {2, 1, 4});
    // Berta's wishes from before the round stand for her: she is not missing.
    ToolRun status = run_tool(h, {"round", "status", "--print"}, "", finish_jobs_with_pdf_and_text);
    ASSERT_EQ(status.code, 0) << status.err;
    EXPECT_NE(status.out.find("Gedruckt: 1 Liste »noch nicht gewählt«"), std::string::npos) << status.out;
    std::vector<std::string> jobs = h.printer_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const std::string header = "\x0e" + std::string(12, ' ') + "Gymnasium am See\r\n";
    // Blanks centre each line on 80 columns, with half a column rounded up: 44 characters get 18
    // blanks, 33 get 24. The literals are split before E and F because both are hex digits, and
    // \x1bE would be read as one escape.
    EXPECT_EQ(jobs[0], header +
                           "\r\n\r\n\x1b"
                           "E" +
                           std::string(26, ' ') + cp_bytes("Noch nicht gewählt: Klasse 7a") +
                           "\r\n\x1b"
                           "F\r\n" +
                           std::string(18, ' ') + cp_bytes("1 von 3 gewählt, Stand 05.03.1990, 10:30 Uhr") + "\r\n" +
                           std::string(24, ' ') +
                           "Wahlschluss 09.03.1990, 18:00 Uhr\r\n\r\n"
                           "     1  Alt, Anna\r\n     2  Chor, Carl\r\n\x0c\r\n");
    // Beside the slips of the same second, under a name of its own.
    EXPECT_TRUE(fs::exists(h.root() / "LPT1" / "JOB-19900305-103000-001 Codezettel.pdf"));
    EXPECT_TRUE(fs::exists(h.root() / "LPT1" / "JOB-19900305-103000-001 Noch nicht gewählt 7a.txt"));
}

TEST(RoundStatus, TheMissingListHoldsFiftyOnItsFirstPageThenFiftySix) {
    Harness h;
    round_school(h);
    // Padding the number to three digits makes alphabetical and numerical order agree: Name002
    // comes before Name010, where Name2 would come after Name10.
    auto surname = [](int s) { return "Name" + std::string(s < 10 ? "00" : s < 100 ? "0" : "") + std::to_string(s); };
    std::vector<StudentRow> students;
    // 107 is 50 + 56 + 1, so both page limits are reached and the third page holds a single entry.
    for (int s = 1; s <= 107; ++s) students.push_back({surname(s), "Vor", "7a"});
    h.students(students);
    std::vector<std::string> open = kOpenArguments;
    // Element 3 is the class list. It is cut down to the one class in the data, because open
    // refuses a class it cannot find.
    open[3] = "7a";
    ASSERT_EQ(run_tool(h, open).code, 0);
    ASSERT_EQ(run_tool(h, {"round", "status", "--print"}).code, 0);
    std::vector<std::string> jobs = h.printer_jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The number is right-aligned in six columns and runs on across pages: the second page starts
    // with four blanks and 51, not with 1.
    auto entries = [&](int from, int to) {
        std::string lines;
        for (int row = from; row <= to; ++row) {
            std::string number = std::to_string(row);
            lines += std::string(6 - number.size(), ' ') + number + "  " + surname(row) + ", Vor\r\n";
        }
        return lines;
    };
    auto next_page = [](int page) {
        return "\x0c\r\n" + std::string(38, ' ') + "- " + std::to_string(page) + " -\r\n\r\n\r\n";
    };
    const std::string pages =
        entries(1, 50) + next_page(2) + entries(51, 106) + next_page(3) + entries(107, 107) + "\x0c\r\n";
    // Only the tail of the job is compared, which leaves out the heading of the first page.
    // Without this check a job that is too short would make the subtraction below wrap around.
    ASSERT_GE(jobs[0].size(), pages.size());
    EXPECT_EQ(jobs[0].substr(jobs[0].size() - pages.size()), pages);
}

TEST(RoundPublish, CopiesEachStudentsProjectAfterTheAllocation) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    send_wishes(h, 1, {1, 4, 5});
    // Publishing needs a closed round, since the allocation is made from wishes that the close has
    // written to the data files.
    ToolRun early = run_tool(h, {"round", "publish"});
    EXPECT_EQ(early.code, 1);
    EXPECT_NE(early.err.find("noch nicht abgeschlossen"), std::string::npos) << early.err;
    ASSERT_EQ(run_tool(h, {"round", "close"}).code, 0);
    EXPECT_EQ(run_tool(h, {"round", "publish"}).code, 1);  // nobody allocated yet

    // The fourth number in a row is the project allocated to the student: 1 for Anna, 4 for Berta.
    // Carl and Dora have none and are counted as "2 ohne".
    h.students({{"Alt", "Anna", "7a", 1, 4, 5, 1},
                {"Bär", "Berta", "7a", 4, 1, 4, 4},
                {"Chor", "Carl", "7a"},
                {"Dorn", "Dora", "9b"}},
               2, 2);
    ToolRun publish = run_tool(h, {"round", "publish"});
    ASSERT_EQ(publish.code, 0) << publish.err;
    EXPECT_NE(publish.out.find("Veröffentlicht: 2 Schüler mit Projekt, 2 ohne."), std::string::npos) << publish.out;
    Round round = Round::load(h.root(), LogRepair::None);
    ASSERT_NE(round.result_of(1), nullptr);
    EXPECT_EQ(round.result_of(1)->project, 1);
    EXPECT_EQ(round.result_of(1)->topic, cp("Töpfern"));
    EXPECT_EQ(round.result_of(1)->leader, cp("Frau Kaya"));
    EXPECT_EQ(round.result_of(2)->topic, cp("Theater"));
    // A student without a project still has a result, with project 0; a null pointer would mean
    // that there is no result for that student at all.
    ASSERT_NE(round.result_of(3), nullptr);
    EXPECT_EQ(round.result_of(3)->project, 0);

    // Publishing again replaces the result; remove deletes it with the key and the codes.
    h.students({{"Alt", "Anna", "7a", 1, 4, 5, 4},
                {"Bär", "Berta", "7a", 4, 1, 4, 4},
                {"Chor", "Carl", "7a"},
                {"Dorn", "Dora", "9b"}},
               2, 2);
    ASSERT_EQ(run_tool(h, {"round", "publish"}).code, 0);
    // Anna was moved from project 1 to 4, so a result left over from the first publish would still
    // say Töpfern.
    EXPECT_EQ(Round::load(h.root(), LogRepair::None).result_of(1)->topic, cp("Theater"));
    ToolRun remove = run_tool(h, {"round", "remove"});
    ASSERT_EQ(remove.code, 0) << remove.err;
    EXPECT_FALSE(round_exists(h.root()));
    EXPECT_EQ(run_tool(h, {"round", "status"}).code, 1);
}

TEST(RoundRemove, TakesTheSlipsWithItAndFreesTheRootForANewRound) {
    Harness h;
    round_school(h);
    ASSERT_EQ(run_tool(h, kOpenArguments).code, 0);
    ToolRun remove = run_tool(h, {"round", "remove"});
    ASSERT_EQ(remove.code, 0) << remove.err;
    EXPECT_EQ(remove.out, "Die Wahlrunde ist gelöscht; alle Codes sind ab jetzt ungültig.\n");
    EXPECT_FALSE(round_exists(h.root()));
    EXPECT_TRUE(files_in(h.root() / "LPT1").empty());
    EXPECT_EQ(run_tool(h, kOpenArguments).code, 0);
    // This round is removed while still open: remove asks for no close first, and the wishes in
    // the log are lost with it.
    EXPECT_EQ(run_tool(h, {"round", "remove"}).code, 0);
    ToolRun none = run_tool(h, {"round", "remove"});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("keine Wahlrunde"), std::string::npos) << none.err;
}

}  // namespace
