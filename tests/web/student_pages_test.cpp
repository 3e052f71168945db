// What a student sees on a real port: code, confirmation, the cards and
// selects, the receipt, refusals, forged posts, the delay after wrong codes
// and the passed deadline, all through the clock the test sets.
#include <gtest/gtest.h>

#include "round/codes.h"
#include "web/served_round.h"

namespace {

// Runs a ServedRound on a real port and plays the student with Phone objects, one session each.
// Most checks pair an answer (status, headers, page) with the round's log read before and after a
// post, so a refusal has to leave the log exactly as it was. A page is fetched before a form is
// posted, because the post needs that session's form token; phone.client.post goes around Phone
// and sends none. The time shown and judged is that of served.clock, which the tests move by hand.
// Only the test of the demand wording calls its function directly, without a server.
TEST(StudentPages, TheWholeFlowFromCodeToReceipt) {
    ServedRound served;
    Phone phone(served.port);
    HttpAnswer page = phone.get("/");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(page.body.find("<label for=\"code\">Dein Code vom Zettel</label>"), std::string::npos);

    // Typed in lower case without the dash.
    std::string code = served.code_of(1);
    // The code comes without its dash already; shown_code() is what adds one. Taking unsigned char
    // matters because tolower is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    HttpAnswer logged_in = phone.post("/anmelden", "code=" + code);
    EXPECT_EQ(logged_in.status, 303);
    EXPECT_EQ(logged_in.header("location"), "/");
    std::string cookie = logged_in.header("set-cookie").value_or("");
    // A missing header becomes an empty string, so this check must stay beside the next one, which
    // an empty cookie would pass.
    EXPECT_NE(cookie.find("; Path=/; HttpOnly; SameSite=Strict"), std::string::npos) << cookie;
    // This round is served over plain HTTP, where browsers would not send a Secure cookie back.
    // Under TLS the program adds the attribute.
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << cookie;

    EXPECT_NE(page_text(phone.get("/").body).find(" Du bist Max Mustermann, 7b. Stimmt das? "), std::string::npos);
    EXPECT_EQ(phone.post("/bestaetigen", "antwort=ja").status, 303);

    std::string form = phone.get("/").body;
    // The texts looked for begin with a space so that a number matches whole: "1 – Töpfern" would
    // also be found in "11 – Töpfern", " 1 – Töpfern" would not.
    std::string text = page_text(form);
    // Cards for what he may take only: not Schach (grades 9 and 10), not the reserved or closed ones.
    // Ali's first wish, from before the round, counts as the close will take it.
    EXPECT_NE(text.find(" 1 – Töpfern Leitung: Frau Kaya Klassen 5 bis 13, 2 bis 3 Teilnehmer "
                        "bisher 1 Erstwunsch für 3 Plätze – noch Platz "),
              std::string::npos)
        << text;
    // The places are the project's maximum of participants, so 12 here and 3 for Töpfern above.
    EXPECT_NE(text.find(" 4 – Theater Leitung: Frau Weigel Klassen 5 bis 13, 4 bis 12 Teilnehmer "
                        "bisher keine Erstwünsche für 12 Plätze – noch Platz "),
              std::string::npos);
    EXPECT_EQ(text.find("Schach"), std::string::npos);
    EXPECT_NE(text.find("Früh wählen bringt keinen Vorteil"), std::string::npos);
    for (const char* label : {"<label for=\"wunsch1\">1. Wunsch</label>", "<label for=\"wunsch2\">2. Wunsch</label>",
                              "<label for=\"wunsch3\">3. Wunsch</label>"})
        EXPECT_NE(form.find(label), std::string::npos) << label;

    // Read just before the save, so that the growth checked below comes from this post and not
    // from the login or the confirmation.
    std::size_t log_before = served.log().size();
    HttpAnswer saved = phone.post("/speichern", "wunsch1=4&wunsch2=1&wunsch3=2");
    EXPECT_EQ(saved.status, 303);
    EXPECT_EQ(saved.header("location"), "/quittung");
    EXPECT_GT(served.log().size(), log_before);
    std::string receipt = page_text(phone.get("/quittung").body);
    // The order is that of the wishes sent (4, 1, 2), not of the project numbers. The name of
    // project 2 keeps its entities in the page text, so the check also shows that the receipt
    // escapes it.
    EXPECT_NE(receipt.find(" Gespeichert um 10:42 Uhr 1. Wunsch: 4 – Theater 2. Wunsch: 1 – Töpfern "
                           "3. Wunsch: 2 – &lt;script&gt;alert(1)&lt;/script&gt; "
                           "Du kannst sie bis 12.03.2027, 18:00 Uhr ändern. "),
              std::string::npos)
        << receipt;
    // Reloaded, the form has his wishes chosen.
    form = phone.get("/").body;
    EXPECT_NE(form.find("<option value=\"4\" selected>4 – Theater</option>"), std::string::npos);
    EXPECT_NE(form.find("<option value=\"1\" selected>1 – Töpfern</option>"), std::string::npos);
    EXPECT_NE(form.find("<p class=\"status\" role=\"status\">Deine Wünsche sind gespeichert (um 10:42 Uhr).</p>"),
              std::string::npos);
}

// Saving compares with the wishes already held: equal ones are answered with the usual redirect
// but add no line and keep the old time, different ones add a line with the current time.
TEST(StudentPages, SavingTheSameWishesAgainWritesNothing) {
    ServedRound served;
    Phone phone(served.port);
    phone.log_in(served.code_of(2));
    phone.get("/");
    phone.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4");
    std::string log = served.log();
    // A forged post leaves the session as it was.
    EXPECT_EQ(phone.client.post("/speichern", "wunsch1=2&wunsch2=1&wunsch3=4").status, 403);
    // The clock has to move before the repeat. At an unchanged 10:42 the receipt could not tell a
    // kept time from a new one.
    served.clock.set({2027, 3, 10, 11, 15, 0});
    EXPECT_EQ(phone.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4").status, 303);
    EXPECT_EQ(served.log(), log);
    EXPECT_NE(page_text(phone.get("/quittung").body).find(" Gespeichert um 10:42 Uhr "), std::string::npos);
    // Other wishes are a new line with the new time.
    phone.post("/speichern", "wunsch1=2&wunsch2=1&wunsch3=4");
    // The same three projects in another order are other wishes, since the rank counts.
    EXPECT_GT(served.log().size(), log.size());
    EXPECT_NE(page_text(phone.get("/quittung").body).find(" Gespeichert um 11:15 Uhr "), std::string::npos);
}

TEST(StudentPages, RefusalsSayWhatToDo) {
    ServedRound served;
    Phone phone(served.port);
    phone.get("/");
    // Has to be a code that no student of the round holds, or the login would succeed.
    std::string wrong = "YH6Y-6CRP";
    HttpAnswer refused = phone.post("/anmelden", "code=" + wrong);
    EXPECT_NE(refused.body.find("<p class=\"alert\" role=\"alert\">Diesen Code gibt es nicht. Bitte genau abtippen – "
                                "es gibt kein I, O, 0 oder 1.</p>"),
              std::string::npos);
    // The refused code must not come back in the page, not even in the input field.
    EXPECT_EQ(refused.body.find("YH6Y"), std::string::npos);

    phone.log_in(served.code_of(1));
    std::string log = served.log();
    struct Case {
        std::string form, alert;
    };
    // Student 1 is in 7b, and each row breaks one rule: a project named twice, one for grades 9
    // and 10 only, a reserved one, a closed one, an unknown number, a wish left out. Where a
    // single wish is at fault the message names its place, so project 3 sent as wunsch2 gives
    // "Wunsch 2".
    for (const Case& c : std::vector<Case>{
             {"wunsch1=1&wunsch2=1&wunsch3=2", "Bitte drei verschiedene Projekte wählen."},
             {"wunsch1=1&wunsch2=3&wunsch3=2", "Wunsch 2: Dieses Projekt ist nicht für deine Klassenstufe."},
             {"wunsch1=5&wunsch2=1&wunsch3=2", "Wunsch 1: Dieses Projekt wird nicht online gewählt."},
             {"wunsch1=1&wunsch2=2&wunsch3=6", "Wunsch 3: Dieses Projekt nimmt niemanden mehr auf."},
             {"wunsch1=1&wunsch2=2&wunsch3=99", "Wunsch 3: Dieses Projekt gibt es nicht."},
             {"wunsch1=1&wunsch2=2", "Wunsch 3: Bitte ein Projekt wählen."},
         }) {
        // A refused form is answered with 422 and the page itself, where a saved one is redirected
        // with 303.
        HttpAnswer answer = phone.post("/speichern", c.form);
        EXPECT_EQ(answer.status, 422) << c.form;
        EXPECT_NE(answer.body.find("<p class=\"alert\" role=\"alert\">" + c.alert + "</p>"), std::string::npos)
            << c.form;
    }
    // Compared once after all six posts: none of them may have saved even its valid wishes.
    EXPECT_EQ(served.log(), log);
}

// The same valid wishes are sent throughout, so a refusal can only come from the token or the
// Origin header. The last post, with both right, proves that the wishes themselves would have been
// taken.
TEST(StudentPages, ForgedPostsAreRefused) {
    ServedRound served;
    Phone phone(served.port);
    phone.log_in(served.code_of(1));
    phone.get("/");
    std::string log = served.log();
    std::string wishes = "wunsch1=1&wunsch2=2&wunsch3=4";
    // Without the form token, with another session's, from another site.
    HttpAnswer no_token = phone.client.post("/speichern", wishes);
    EXPECT_EQ(no_token.status, 403);
    Phone other(served.port);
    other.get("/");
    // This token is genuine but belongs to the other phone's session; a token counts only together
    // with its own session.
    EXPECT_EQ(phone.client.post("/speichern", "token=" + other.token + "&" + wishes).status, 403);
    // Phone.post adds the right token here, so Origin alone decides. The last value has the right
    // host but no port, which means port 80 and therefore another origin than the served one.
    for (const char* origin : {"http://evil.example", "null", "http://127.0.0.1"})
        EXPECT_EQ(phone.post("/speichern", wishes, {{"Origin", origin}}).status, 403) << origin;
    EXPECT_EQ(served.log(), log);
    HttpAnswer same_site =
        phone.post("/speichern", wishes, {{"Origin", "http://127.0.0.1:" + std::to_string(served.port)}});
    EXPECT_EQ(same_site.status, 303);
    EXPECT_NE(served.log(), log);
}

TEST(StudentPages, TheSlipLinkLogsInAndLeavesTheAddressBar) {
    ServedRound served;
    Phone phone(served.port);
    // The link carries the code with its dash, while the login form above took it without: both
    // spellings are accepted.
    HttpAnswer link = phone.get("/?code=" + shown_code(served.code_of(3)));
    // The redirect to "/" is what takes the code out of the address; the session cookie carries
    // the login from there on.
    EXPECT_EQ(link.status, 303);
    EXPECT_EQ(link.header("location"), "/");
    EXPECT_NE(page_text(phone.get("/").body).find(" Du bist Ali Yilmaz, 9a. Stimmt das? "), std::string::npos);
    // "No" logs out again.
    HttpAnswer not_me = phone.post("/bestaetigen", "antwort=nein");
    // "Nein" is answered with a page and not a redirect, and that page has the code field again
    // for the next try.
    EXPECT_NE(page_text(not_me.body).find("Dann gehört dir dieser Zettel nicht."), std::string::npos);
    EXPECT_NE(not_me.body.find("<label for=\"code\">"), std::string::npos);
    // His wishes at opening are chosen in his form.
    phone.log_in(served.code_of(3));
    std::string form = phone.get("/").body;
    // Ali is in 9a, so Schach is open to him although student 1 is not offered it.
    EXPECT_NE(form.find("<option value=\"3\" selected>3 – Schach</option>"), std::string::npos);
    EXPECT_NE(form.find("<option value=\"1\" selected>1 – Töpfern</option>"), std::string::npos);
    // A wrong code in a link shows no code.
    Phone stranger(served.port);
    HttpAnswer wrong = stranger.get("/?code=ABCDEFGH");
    // An unknown code in the link is no error status: the start page comes with the refusal in it.
    EXPECT_EQ(wrong.status, 200);
    EXPECT_EQ(wrong.body.find("ABCDEFGH"), std::string::npos);
    EXPECT_NE(wrong.body.find("Diesen Code gibt es nicht."), std::string::npos);
}

TEST(StudentPages, DemandIsSaidInWords) {
    struct Case {
        int first, places;
        std::string words;
    };
    // The rows sit on both sides of the limits. 14 of 20 is 70 % and still "noch Platz", 15 of 20
    // is 75 % and "gefragt"; exactly full (20 of 20) stays "gefragt", and 34 of 20 is "sehr
    // gefragt". One wish and one place also test the singular forms.
    for (const Case& c : std::vector<Case>{
             {0, 20, "bisher keine Erstwünsche für 20 Plätze – noch Platz"},
             {1, 1, "bisher 1 Erstwunsch für 1 Platz – gefragt"},
             {14, 20, "bisher 14 Erstwünsche für 20 Plätze – noch Platz"},
             {15, 20, "bisher 15 Erstwünsche für 20 Plätze – gefragt"},
             {20, 20, "bisher 20 Erstwünsche für 20 Plätze – gefragt"},
             {34, 20, "bisher 34 Erstwünsche für 20 Plätze – sehr gefragt"},
         })
        EXPECT_EQ(demand_words(c.first, c.places), c.words);
}

TEST(StudentPages, ARecordsTextIsShownAsText) {
    ServedRound served;
    Phone phone(served.port);
    phone.log_in(served.code_of(1));
    std::string form = phone.get("/").body;
    // Project 2 has markup as its name. The page must hold no script tag at all, so this would
    // also fail if the form were given a script of its own.
    EXPECT_EQ(form.find("<script>"), std::string::npos);
    EXPECT_NE(form.find("2 – &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(form.find("Leitung: Herr Ö &amp; Co"), std::string::npos);
}

TEST(StudentPages, WrongCodesAreDelayedNeverLockedOut) {
    ServedRound served;
    // Wrong codes are counted by client address, so this phone gets a loopback address of its own.
    Phone phone(served.port, "127.0.0.8");
    phone.get("/");
    // Ten wrong codes are free of delay; the eleventh is the first to wait.
    for (int i = 0; i < 10; ++i) phone.post("/anmelden", "code=ZZZZZZZZ");
    EXPECT_TRUE(served.pauses.waits().empty());
    HttpAnswer eleventh = phone.post("/anmelden", "code=ZZZZZZZZ");
    // Even the delayed try gets the ordinary refusal: the address is slowed, not shut out.
    EXPECT_NE(eleventh.body.find("Diesen Code gibt es nicht."), std::string::npos);
    ASSERT_EQ(served.pauses.waits().size(), 1u);
    EXPECT_EQ(served.pauses.waits()[0], std::chrono::milliseconds(2000));
    // The right code from the same address goes in at once.
    EXPECT_EQ(phone.post("/anmelden", "code=" + served.code_of(1)).status, 303);
    // The list still holds only the eleventh try's wait, so the right code added none although the
    // address was over its limit.
    EXPECT_EQ(served.pauses.waits().size(), 1u);
    // Another address is not slowed, and a minute later neither is this one.
    Phone neighbour(served.port, "127.0.0.9");
    neighbour.get("/");
    neighbour.post("/anmelden", "code=ZZZZZZZZ");
    EXPECT_EQ(served.pauses.waits().size(), 1u);
    // Moves past the minute in which the ten tries were counted, without the test having to wait
    // for it.
    served.clock.set({2027, 3, 10, 10, 43, 30});
    Phone again(served.port, "127.0.0.8");
    again.get("/");
    again.post("/anmelden", "code=ZZZZZZZZ");
    EXPECT_EQ(served.pauses.waits().size(), 1u);
}

TEST(StudentPages, AfterTheDeadlineTheWishesStayAndNothingIsTaken) {
    ServedRound served;
    Phone phone(served.port);
    phone.log_in(served.code_of(1));
    phone.get("/");
    phone.post("/speichern", "wunsch1=4&wunsch2=1&wunsch3=2");
    // Set to the deadline itself and not a second later: the round is over from that moment on.
    served.clock.set(kDeadline);
    phone.log_in(served.code_of(1));
    // Read after the new login, so that only the late post below could change it.
    std::string log = served.log();
    std::string text = page_text(phone.get("/").body);
    EXPECT_NE(text.find(" Die Wahl ist vorbei. Es werden keine Wünsche mehr angenommen. Deine Wünsche: "
                        "1. Wunsch: 4 – Theater 2. Wunsch: 1 – Töpfern "),
              std::string::npos)
        << text;
    phone.post("/speichern", "wunsch1=1&wunsch2=2&wunsch3=4");
    EXPECT_EQ(served.log(), log);
    // After the deadline there is no receipt page any more, only a redirect.
    EXPECT_EQ(phone.get("/quittung").status, 303);
}

TEST(StudentPages, TheResultAfterPublishing) {
    ServedRound served;
    served.round->record_end(RoundEnd::Closed, {2027, 3, 13, 8, 0, 0});
    // Student 1 gets project 12, student 2 is listed with 0, which stands for no project, and
    // student 3 is left out; the last two must see the same text. The round's own list has Töpfern
    // as number 1, so the 12 on the page can only come from these results.
    write_results(round_folder(served.root.path()), {{1, {12, cp("Töpfern"), cp("Frau Kaya")}}, {2, {0, {}, {}}}});
    // Starts the server again once the end and the results are written, so the page is built from
    // what the round folder holds.
    served.start();
    struct Case {
        int student;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {1, " Dein Projekt: 12 – Töpfern (Leitung: Frau Kaya) "},
             {2, " Du hast noch kein Projekt; bitte melde dich bei Frau Kaya im Raum 112. "},
             {3, " Du hast noch kein Projekt; bitte melde dich bei Frau Kaya im Raum 112. "},
         }) {
        Phone phone(served.port);
        phone.log_in(served.code_of(c.student));
        std::string page = phone.get("/").body;
        EXPECT_NE(page_text(page).find(c.shown), std::string::npos) << c.student << page_text(page);
        // With the results out, the form for the wishes must be gone.
        EXPECT_EQ(page.find("wunsch1"), std::string::npos);
    }
}

}  // namespace
