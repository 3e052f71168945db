// The teacher page: who may see it, the counts and missing names as the log
// gives them, a new code that ends the old one, the deadline moved before
// and refused after the end, and the end of the round.
#include <gtest/gtest.h>

#include "round/codes.h"
#include "round/round_time.h"
#include "web/served_round.h"

namespace {

// The teacher on the server's own computer, logged in with the token.
void log_in_teacher(Phone& phone, const ServedRound& served) {
    phone.get("/lehrer");
    phone.post("/lehrer/anmelden", "schluessel=" + served.opened.teacher_token);
    phone.get("/lehrer");
}

HttpRequest request_from(const std::string& address, const std::string& path) {
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    request.host = "192.168.1.5:8080";
    request.client = *parse_client_address(address);
    return request;
}

TEST(TeacherPage, OnlyThisComputerAndTheNamedNetworkSeeIt) {
    ServedRound served;
    SiteSettings settings{served.root.path(), parse_network("192.168.1.0/24")};
    WishSite widened(*served.round, settings, served.clock, served.faults, served.connections);
    struct Case {
        std::string address;
        int plain, widened;
    };
    for (const Case& c : std::vector<Case>{
             {"127.0.0.1", 200, 200}, {"::1", 200, 200}, {"192.168.1.20", 403, 200}, {"192.168.2.20", 403, 403}}) {
        HttpReply plain = served.site->answer(request_from(c.address, "/lehrer"));
        EXPECT_EQ(plain.status, c.plain) << c.address;
        EXPECT_EQ(widened.answer(request_from(c.address, "/lehrer")).status, c.widened) << c.address;
        if (c.plain == 403) {
            EXPECT_NE(plain.body.find("Die Lehrerseite gibt es nur auf dem Rechner, auf dem selvatrix-web läuft."),
                      std::string::npos);
        }
    }
    // The student pages are for everyone.
    EXPECT_EQ(served.site->answer(request_from("192.168.2.20", "/")).status, 200);
}

TEST(TeacherPage, NothingWithoutTheToken) {
    ServedRound served;
    Phone phone(served.port);
    HttpAnswer login = phone.get("/lehrer");
    EXPECT_NE(login.body.find("<label for=\"schluessel\">"), std::string::npos);
    EXPECT_EQ(login.body.find("gewählt"), std::string::npos);
    // A student's code is no teacher token, and an action without a teacher session does nothing.
    HttpAnswer refused = phone.post("/lehrer/anmelden", "schluessel=" + served.code_of(1));
    EXPECT_NE(refused.body.find("Dieser Lehrer-Code stimmt nicht."), std::string::npos);
    std::string log = served.log();
    EXPECT_EQ(phone.post("/lehrer/neuer-code", "schueler=1").header("location"), "/lehrer");
    EXPECT_EQ(phone.post("/lehrer/beenden", "sicher=ja").header("location"), "/lehrer");
    EXPECT_EQ(served.log(), log);
    // A student logged in is no teacher either.
    Phone student(served.port);
    student.log_in(served.code_of(1));
    EXPECT_EQ(student.get("/lehrer").body.find("gewählt"), std::string::npos);
}

TEST(TeacherPage, CountsAndMissingNamesAsTheLogGivesThem) {
    ServedRound served;
    Phone erika(served.port);
    erika.log_in(served.code_of(2));
    erika.get("/");
    erika.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4");
    Phone guessing(served.port);
    guessing.get("/");
    for (int i = 0; i < 3; ++i) guessing.post("/anmelden", "code=ZZZZZZZZ");

    Phone phone(served.port);
    log_in_teacher(phone, served);
    std::string text = page_text(phone.get("/lehrer").body);
    EXPECT_NE(text.find(" Wahlschluss: 12.03.2027, 18:00 Uhr. Die Wahl läuft. "), std::string::npos) << text;
    EXPECT_NE(text.find(" Falsche Codes in der letzten Stunde: 3. Abgewiesene Verbindungen in der letzten Stunde: 0. "),
              std::string::npos);
    // Wishes sent online count, and Ali's from before the round, which the
    // close keeps for him, until he sends his own.
    EXPECT_NE(text.find(" 7b: 1 von 2 gewählt Es fehlen: Max Mustermann 9a: 1 von 1 gewählt "), std::string::npos)
        << text;
    // First, second and third wishes against minimum and maximum.
    EXPECT_NE(text.find(" 1 – Töpfern 2 0 0 2 3 "), std::string::npos) << text;
    EXPECT_NE(text.find(" 2 – &lt;script&gt;alert(1)&lt;/script&gt; Erstwünsche unter dem Minimum 0 1 0 1 20 "),
              std::string::npos);
    EXPECT_NE(text.find(" 4 – Theater Erstwünsche unter dem Minimum 0 0 2 4 12 "), std::string::npos) << text;

    // After a restart the same, from the log alone.
    served.start();
    Phone again(served.port);
    log_in_teacher(again, served);
    EXPECT_NE(page_text(again.get("/lehrer").body).find(" 7b: 1 von 2 gewählt Es fehlen: Max Mustermann "),
              std::string::npos);
}

TEST(TeacherPage, ARedNoticeAboveTheRoundsLimit) {
    ServedRound served;
    Phone guessing(served.port);
    guessing.get("/");
    Phone phone(served.port);
    log_in_teacher(phone, served);
    const char* notice = "<p class=\"alert\" role=\"alert\">Mehr als 100 falsche Codes in einer Minute";
    for (int i = 0; i < 100; ++i) guessing.post("/anmelden", "code=ZZZZZZZZ");
    EXPECT_EQ(phone.get("/lehrer").body.find(notice), std::string::npos);
    guessing.post("/anmelden", "code=ZZZZZZZZ");
    std::string page = phone.get("/lehrer").body;
    EXPECT_NE(page.find(notice), std::string::npos);
    EXPECT_NE(page_text(page).find(" Falsche Codes in der letzten Stunde: 101. "), std::string::npos);
}

TEST(TeacherPage, ANewCodeEndsTheOldOne) {
    ServedRound served;
    Phone max(served.port);
    max.log_in(served.code_of(1));
    Phone phone(served.port);
    log_in_teacher(phone, served);
    HttpAnswer made = phone.post("/lehrer/neuer-code", "schueler=1");
    EXPECT_EQ(made.header("location"), "/lehrer");
    std::string page = phone.get("/lehrer").body;
    std::smatch found;
    ASSERT_TRUE(
        std::regex_search(page, found, std::regex("Neuer Code für Max Mustermann, 7b: ([A-Z2-9]{4}-[A-Z2-9]{4})")))
        << page_text(page);
    std::string new_code = found[1];
    // Shown once only, and nowhere in the round folder.
    EXPECT_EQ(phone.get("/lehrer").body.find(new_code), std::string::npos);
    EXPECT_EQ(served.log().find(*normalised_code(new_code)), std::string::npos);

    // The session of the old code has ended, the old code is refused, the new one works.
    EXPECT_NE(max.get("/").body.find("<label for=\"code\">"), std::string::npos);
    Phone old_slip(served.port);
    old_slip.get("/");
    EXPECT_NE(old_slip.post("/anmelden", "code=" + served.code_of(1)).body.find("Diesen Code gibt es nicht."),
              std::string::npos);
    Phone new_slip(served.port);
    new_slip.get("/");
    EXPECT_EQ(new_slip.post("/anmelden", "code=" + new_code).status, 303);
    // So too after a restart.
    served.start();
    Phone restarted(served.port);
    restarted.get("/");
    EXPECT_EQ(restarted.post("/anmelden", "code=" + served.code_of(1)).status, 200);
    EXPECT_EQ(restarted.post("/anmelden", "code=" + new_code).status, 303);
}

std::vector<std::string> printer_files(const ServedRound& served) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(served.root.path() / "LPT1"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TeacherPage, PrintsTheMissingListAndTheNewSlip) {
    ServedRound served;
    Phone phone(served.port);
    log_in_teacher(phone, served);
    std::filesystem::remove_all(served.root.path() / "LPT1");
    HttpAnswer off = phone.post("/lehrer/drucken", "");
    EXPECT_EQ(off.status, 503);
    EXPECT_NE(off.body.find("Nicht gedruckt: Es gibt keinen Druckerordner LPT1 im Laufwerksordner."),
              std::string::npos);
    std::filesystem::create_directory(served.root.path() / "LPT1");
    HttpAnswer printed = phone.post("/lehrer/drucken", "");
    // Ali has his wishes from before the round: only 7b has someone missing.
    EXPECT_NE(printed.body.find("Die Liste »noch nicht gewählt« ist gedruckt: 1 Klasse im Druckerordner LPT1."),
              std::string::npos)
        << page_text(printed.body);
    std::vector<std::string> jobs = printer_files(served);
    EXPECT_EQ(std::count_if(jobs.begin(), jobs.end(), [](const std::string& name) { return name.ends_with(".PRN"); }),
              1);
    EXPECT_EQ(std::count_if(jobs.begin(), jobs.end(), [](const std::string& name) { return name.ends_with(".pdf"); }),
              1);

    // The new code's slip, once.
    EXPECT_EQ(phone.post("/lehrer/zettel", "").status, 409);
    phone.post("/lehrer/neuer-code", "schueler=2");
    phone.get("/lehrer");
    HttpAnswer slip = phone.post("/lehrer/zettel", "");
    EXPECT_EQ(slip.status, 200);
    EXPECT_NE(slip.body.find("Der Zettel liegt als JOB-"), std::string::npos) << page_text(slip.body);
    EXPECT_EQ(printer_files(served).size(), jobs.size() + 2);  // its PDF and text
    EXPECT_EQ(phone.post("/lehrer/zettel", "").status, 409);
}

TEST(TeacherPage, TheDeadlineMovesOnlyWhileTheRoundRuns) {
    ServedRound served;
    Phone phone(served.port);
    log_in_teacher(phone, served);
    struct Case {
        std::string typed;
        int status;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"2027-03-11T18:00", 422, "Der neue Wahlschluss muss nach dem bisherigen liegen (12.03.2027, 18:00 Uhr)."},
             {"morgen", 422, "Bitte Datum und Uhrzeit angeben, etwa 2027-03-12 18:00."},
             {"2027-03-15T12:30", 200, "Der Wahlschluss ist jetzt 15.03.2027, 12:30 Uhr."},
         }) {
        HttpAnswer answer = phone.post("/lehrer/wahlschluss", "wahlschluss=" + form_encoded(c.typed));
        EXPECT_EQ(answer.status, c.status) << c.typed;
        EXPECT_NE(answer.body.find(c.message), std::string::npos) << c.typed << page_text(answer.body);
    }
    // A student can still save on the old deadline's day after it.
    served.clock.set({2027, 3, 13, 9, 0, 0});
    Phone student(served.port);
    student.log_in(served.code_of(1));
    student.get("/");
    EXPECT_EQ(student.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4").status, 303);
    // Past the new deadline it is refused.
    served.clock.set({2027, 3, 15, 12, 30, 0});
    Phone late(served.port);
    log_in_teacher(late, served);
    std::string log = served.log();
    HttpAnswer refused = late.post("/lehrer/wahlschluss", "wahlschluss=2027-03-20T12:00");
    EXPECT_EQ(refused.status, 409);
    EXPECT_NE(refused.body.find("Die Wahl ist schon vorbei; der Wahlschluss lässt sich nicht mehr ändern."),
              std::string::npos);
    EXPECT_EQ(served.log(), log);
    // The log keeps the last deadline for a restart.
    served.start();
    EXPECT_EQ(deadline_text(served.round->deadline()), "2027-03-15 12:30");
}

TEST(TeacherPage, EndingTheRoundStopsTheWishes) {
    ServedRound served;
    Phone phone(served.port);
    log_in_teacher(phone, served);
    EXPECT_EQ(phone.post("/lehrer/beenden", "").status, 422);
    EXPECT_FALSE(served.site->ended());
    HttpAnswer ended = phone.post("/lehrer/beenden", "sicher=ja");
    EXPECT_NE(ended.body.find("Die Wahl ist beendet. selvatrix-web endet jetzt."), std::string::npos);
    EXPECT_TRUE(served.site->ended());
    Phone student(served.port);
    student.log_in(served.code_of(1));
    EXPECT_NE(page_text(student.get("/").body).find("Die Wahl ist vorbei."), std::string::npos);
    std::string log = served.log();
    student.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4");
    EXPECT_EQ(served.log(), log);
}

}  // namespace
