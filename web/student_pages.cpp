/*
 * Builds the students' pages as HTML strings, from entering the code through confirming the name
 * and choosing wishes to the receipt, the closed round and the result. Each function works only
 * from its arguments and changes nothing; the caller decides which page is due. Small helpers
 * return finished HTML pieces, which the page functions join and hand to html_page. Record texts
 * pass through html_text on the way into HTML, while a Message takes plain text.
 */
#include "web/student_pages.h"

#include <cstdio>

#include "round/round_time.h"
#include "round/wish_check.h"
#include "web/html.h"

namespace {

// The result is already escaped HTML, so callers insert it as it is; escaping it again would show
// the entities as text.
std::string student_line(const RoundStudent& student) {
    return html_text(student.name()) + ", " + html_text(student.class_label());
}

// A number that the snapshot does not know is shown bare instead of failing the page.
std::string project_name(const Snapshot& snapshot, int number) {
    const RoundProject* project = snapshot.project(number);
    if (project == nullptr) return std::to_string(number);
    return std::to_string(number) + " – " + html_text(project->topic);
}

std::string wishes_list(const Snapshot& snapshot, const Wishes& wishes) {
    std::string html = "<ol>\n";
    for (int choice = 1; choice <= 3; ++choice)
        html += "<li>" + std::to_string(choice) + ". Wunsch: " + project_name(snapshot, wishes[choice]) + "</li>\n";
    return html + "</ol>\n";
}

std::string logout_form(const std::string& token, const std::string& label) {
    return "<form method=\"post\" action=\"/abmelden\">" + token_field(token) +
           "<button type=\"submit\" class=\"second\">" + escaped(label) + "</button></form>\n";
}

std::string grades_text(const RoundProject& project) {
    if (project.lowest_grade == project.highest_grade) return "Klasse " + std::to_string(project.lowest_grade);
    return "Klassen " + std::to_string(project.lowest_grade) + " bis " + std::to_string(project.highest_grade);
}

// The heading's id, such as "p12", is what aria-labelledby points to, so a project may appear only
// once on a page.
std::string project_card(const RoundProject& project, int first_wishes) {
    return "<section class=\"card\" aria-labelledby=\"p" + std::to_string(project.number) + "\">\n<h3 id=\"p" +
           std::to_string(project.number) + "\">" + std::to_string(project.number) + " – " + html_text(project.topic) +
           "</h3>\n<p>Leitung: " + html_text(project.leader) + "</p>\n<p>" + grades_text(project) + ", " +
           std::to_string(project.minimum) + " bis " + std::to_string(project.maximum) + " Teilnehmer</p>\n<p>" +
           escaped(demand_words(first_wishes, project.maximum)) + "</p>\n</section>\n";
}

// The first option has an empty value, and together with "required" this makes the browser insist
// on a choice. It also stays chosen when `selected` matches no listed project, for example one
// this student may not choose.
std::string wish_select(const Snapshot& snapshot, const RoundStudent& student, int choice, int selected) {
    std::string name = "wunsch" + std::to_string(choice);
    std::string html = "<label for=\"" + name + "\">" + std::to_string(choice) + ". Wunsch</label>\n<select id=\"" +
                       name + "\" name=\"" + name + "\" required>\n<option value=\"\">– bitte wählen –</option>\n";
    for (const RoundProject& project : snapshot.projects) {
        if (!may_choose(student, project)) continue;
        html += "<option value=\"" + std::to_string(project.number) + "\"" +
                (project.number == selected ? " selected" : "") + ">" + std::to_string(project.number) + " – " +
                html_text(project.topic) + "</option>\n";
    }
    return html + "</select>\n";
}

}  // namespace

// The first matching line wins, and whole numbers avoid rounding at three quarters. With 20
// places, 21 first wishes are "sehr gefragt"; 15 are "gefragt", as 15 * 4 = 60 reaches 20 * 3 =
// 60; 14 give 56 and "noch Platz".
std::string demand_words(int first_wishes, int places) {
    std::string wishes = first_wishes == 0   ? "bisher keine Erstwünsche"
                         : first_wishes == 1 ? "bisher 1 Erstwunsch"
                                             : "bisher " + std::to_string(first_wishes) + " Erstwünsche";
    std::string text = wishes + " für " + std::to_string(places) + (places == 1 ? " Platz" : " Plätze");
    if (first_wishes > places) return text + " – sehr gefragt";
    if (first_wishes * 4 >= places * 3) return text + " – gefragt";
    return text + " – noch Platz";
}

// The remainders keep each part to two digits and a possible sign, so even the longest text, seven
// characters and the end mark, fits the eight bytes.
std::string clock_time(const DateTime& at) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", at.hour % 100, at.minute % 100);
    return text;
}

// The field name "code" and the target "/anmelden" must match what the receiving side reads. An
// empty message adds nothing to the page.
std::string code_page(const std::string& token, const Message& message) {
    return html_page(
        "Projektwahl",
        "<h1>Projektwahl</h1>\n" + message_html(message) + "<form method=\"post\" action=\"/anmelden\">" +
            token_field(token) +
            "\n<label for=\"code\">Dein Code vom Zettel</label>\n"
            "<input id=\"code\" name=\"code\" type=\"text\" autocomplete=\"off\" autocapitalize=\"characters\" "
            "spellcheck=\"false\" required aria-describedby=\"code-hilfe\">\n"
            "<p id=\"code-hilfe\">Acht Zeichen, etwa ABCD-EFGH. Groß- oder Kleinschreibung ist egal, "
            "der Strich auch.</p>\n<button type=\"submit\">Weiter</button>\n</form>\n");
}

// Both buttons send the same form; the browser adds "antwort" only for the one pressed, as "ja" or
// "nein".
std::string confirm_page(const RoundStudent& student, const std::string& token) {
    return html_page("Projektwahl: Bist du das?",
                     "<h1>Projektwahl</h1>\n<p>Du bist " + student_line(student) +
                         ". Stimmt das?</p>\n<form method=\"post\" action=\"/bestaetigen\">" + token_field(token) +
                         "\n<button type=\"submit\" name=\"antwort\" value=\"ja\">Ja, das bin ich</button>\n"
                         "<button type=\"submit\" name=\"antwort\" value=\"nein\" class=\"second\">Nein, das "
                         "bin ich nicht</button>\n</form>\n");
}

// `selected` fills the three lists, while `saved` yields only the status line and may be null, so
// the lists can show something other than what is stored.
std::string wish_form_page(const Snapshot& snapshot, const RoundStudent& student, const Wishes& selected,
                           const LoggedWish* saved, const std::vector<ProjectDemand>& demand, const DateTime& deadline,
                           const std::string& token, const Message& message) {
    std::string html = "<h1>Projektwahl</h1>\n<p>" + student_line(student) + "</p>\n" + message_html(message);
    // A message from the caller takes the place of this line, so the page carries one message at
    // most.
    if (saved != nullptr && message.text.empty())
        html += message_html({"Deine Wünsche sind gespeichert (um " + clock_time(saved->at) + " Uhr).", false});
    html += "<p>Du kannst deine Wünsche bis " + escaped(shown_deadline(deadline)) +
            " ändern. Früh wählen bringt keinen Vorteil: Die Plätze werden erst nach dem Wahlschluss verteilt.</p>\n"
            "<h2>Die Projekte</h2>\n";
    // Cards follow the order of `demand`, whose project pointers must not be null. The same
    // may_choose test filters the lists below, so cards and options agree.
    for (const ProjectDemand& wishes : demand)
        if (may_choose(student, *wishes.project)) html += project_card(*wishes.project, wishes.first);
    html += "<h2>Deine drei Wünsche</h2>\n<form method=\"post\" action=\"/speichern\">" + token_field(token) + "\n";
    for (int choice = 1; choice <= 3; ++choice) html += wish_select(snapshot, student, choice, selected[choice]);
    // The wish form is closed before the logout form starts, because HTML forms cannot be nested.
    html += "<button type=\"submit\">Wünsche speichern</button>\n</form>\n" + logout_form(token, "Abmelden");
    return html_page("Projektwahl: deine Wünsche", html);
}

// Shows the wishes from the saved entry itself, with its own time, rather than what the form sent.
std::string receipt_page(const Snapshot& snapshot, const RoundStudent& student, const LoggedWish& saved,
                         const DateTime& deadline, const std::string& token) {
    return html_page("Projektwahl: gespeichert",
                     "<h1>Projektwahl</h1>\n<p>" + student_line(student) + "</p>\n" +
                         message_html({"Gespeichert um " + clock_time(saved.at) + " Uhr", false}) +
                         wishes_list(snapshot, saved.wishes) + "<p>Du kannst sie bis " +
                         escaped(shown_deadline(deadline)) + " ändern.</p>\n<p><a href=\"/\">Wünsche ändern</a></p>\n" +
                         logout_form(token, "Abmelden"));
}

// Without wishes the list is left out, and the student is sent to the teacher instead.
std::string round_over_page(const Snapshot& snapshot, const RoundStudent& student, const Wishes& wishes,
                            const std::string& token) {
    std::string html = "<h1>Projektwahl</h1>\n<p>" + student_line(student) + "</p>\n" +
                       message_html({"Die Wahl ist vorbei. Es werden keine Wünsche mehr angenommen.", false});
    html += wishes.given() ? "<p>Deine Wünsche:</p>\n" + wishes_list(snapshot, wishes)
                           : "<p>Von dir sind keine Wünsche da. Bitte melde dich bei deiner Lehrkraft.</p>\n";
    return html_page("Projektwahl: vorbei", html + logout_form(token, "Abmelden"));
}

// A null `result` and a project number of 0 are treated alike: the student has no project yet. The
// hint line then names whom to ask, with the teacher as the fallback when it is empty.
std::string result_page(const Snapshot& snapshot, const RoundStudent& student, const StudentResult* result,
                        const std::string& token) {
    std::string html = "<h1>Dein Projekt</h1>\n<p>" + student_line(student) + "</p>\n";
    // Converted with cp437::to_utf8 and not html_text, since a Message holds plain text; escaped
    // HTML does not belong in it.
    if (result != nullptr && result->project > 0)
        html += message_html({"Dein Projekt: " + std::to_string(result->project) + " – " +
                                  cp437::to_utf8(result->topic) + " (Leitung: " + cp437::to_utf8(result->leader) + ")",
                              false});
    else
        html += message_html(
            {"Du hast noch kein Projekt; bitte melde dich bei " +
                 (snapshot.hint_line.empty() ? std::string("deiner Lehrkraft") : cp437::to_utf8(snapshot.hint_line)) +
                 ".",
             false});
    return html_page("Projektwahl: dein Projekt", html + logout_form(token, "Abmelden"));
}

// The title goes to html_page as plain text but is escaped for the heading, because the body is
// taken as HTML.
std::string error_page(const std::string& title, const std::string& text) {
    return html_page(title, "<h1>" + escaped(title) + "</h1>\n" + message_html({text, true}) +
                                "<p><a href=\"/\">Zur Projektwahl</a></p>\n");
}
