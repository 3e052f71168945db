#include "web/teacher_page.h"

#include <cstdio>

#include "round/progress.h"
#include "round/round_time.h"
#include "web/html.h"

namespace {

std::string action_form(const std::string& action, const std::string& token, const std::string& fields,
                        const std::string& button) {
    return "<form method=\"post\" action=\"/lehrer/" + action + "\">" + token_field(token) + "\n" + fields +
           "<button type=\"submit\">" + escaped(button) + "</button>\n</form>\n";
}

std::string classes_section(const Round& round) {
    std::string html = "<h2>Wer hat gewählt?</h2>\n";
    for (const ClassProgress& progress : class_progress(round)) {
        int percent = progress.students == 0 ? 0 : progress.chosen * 100 / progress.students;
        html +=
            "<section class=\"card\">\n<h3>" + html_text(progress.class_label) + ": " +
            std::to_string(progress.chosen) + " von " + std::to_string(progress.students) +
            " gewählt</h3>\n<div class=\"bar\" aria-hidden=\"true\"><span style=\"width:" + std::to_string(percent) +
            "%\"></span></div>\n";
        if (!progress.missing.empty()) {
            html += "<p>Es fehlen: ";
            for (std::size_t i = 0; i < progress.missing.size(); ++i)
                html += (i ? ", " : "") + html_text(progress.missing[i]->name());
            html += "</p>\n";
        }
        html += "</section>\n";
    }
    return html;
}

std::string demand_section(const Round& round) {
    std::string html =
        "<h2>Nachfrage je Projekt</h2>\n<table>\n<caption>Erst-, Zweit- und Drittwünsche gegen Minimum und "
        "Maximum</caption>\n<thead><tr><th scope=\"col\">Projekt</th><th scope=\"col\">1.</th><th "
        "scope=\"col\">2.</th><th scope=\"col\">3.</th><th scope=\"col\">Min.</th><th "
        "scope=\"col\">Max.</th></tr></thead>\n<tbody>\n";
    for (const ProjectDemand& wishes : project_demand(round)) {
        const RoundProject& project = *wishes.project;
        std::string note = wishes.first < project.minimum   ? "<br>Erstwünsche unter dem Minimum"
                           : wishes.first > project.maximum ? "<br>mehr Erstwünsche als Plätze"
                                                            : "";
        html += "<tr><th scope=\"row\">" + std::to_string(project.number) + " – " + html_text(project.topic) + note +
                "</th><td>" + std::to_string(wishes.first) + "</td><td>" + std::to_string(wishes.second) + "</td><td>" +
                std::to_string(wishes.third) + "</td><td>" + std::to_string(project.minimum) + "</td><td>" +
                std::to_string(project.maximum) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::string deadline_input_value(const DateTime& at) {
    std::string text = deadline_text(at);  // "2027-01-20 18:00"
    text[10] = 'T';
    return text;
}

std::string actions_section(const Round& round, const DateTime& now, const std::string& token) {
    std::string html = "<h2>Neuen Code für …</h2>\n";
    std::string select =
        "<label for=\"schueler\">Schüler, dessen Zettel verloren ist</label>\n<select id=\"schueler\" "
        "name=\"schueler\" required>\n<option value=\"\">– bitte wählen –</option>\n";
    for (const RoundStudent& student : round.snapshot().students)
        select += "<option value=\"" + std::to_string(student.number) + "\">" + html_text(student.class_label()) +
                  ": " + html_text(student.name()) + "</option>\n";
    select += "</select>\n<p>Der alte Code gilt sofort nicht mehr.</p>\n";
    html += action_form("neuer-code", token, select, "Neuen Code erzeugen");
    if (round.accepting(now)) {
        html += "<h2>Wahlschluss verlängern</h2>\n" +
                action_form("wahlschluss", token,
                            "<label for=\"wahlschluss\">Neuer Wahlschluss</label>\n<input id=\"wahlschluss\" "
                            "name=\"wahlschluss\" type=\"datetime-local\" required value=\"" +
                                deadline_input_value(round.deadline()) + "\">\n",
                            "Wahlschluss verlängern");
    }
    html +=
        "<h2>Liste »noch nicht gewählt« drucken</h2>\n" +
        action_form("drucken", token, "<p>Eine Liste je Klasse geht in den Druckerordner LPT1.</p>\n", "Liste drucken");
    if (round.accepting(now)) {
        html += "<h2>Wahl beenden</h2>\n" +
                action_form("beenden", token,
                            "<p>Danach werden keine Wünsche mehr angenommen, und selvatrix-web endet.</p>\n"
                            "<label for=\"sicher\"><input id=\"sicher\" name=\"sicher\" type=\"checkbox\" "
                            "value=\"ja\" required> Ja, die Wahl jetzt beenden</label>\n",
                            "Wahl beenden");
    }
    return html;
}

}  // namespace

std::string teacher_login_page(const std::string& token, const Message& message) {
    return html_page("Projektwahl: Lehrerseite",
                     "<h1>Lehrerseite</h1>\n" + message_html(message) +
                         "<form method=\"post\" action=\"/lehrer/anmelden\">" + token_field(token) +
                         "\n<label for=\"schluessel\">Lehrer-Code (von »selvatrix-tool round open« "
                         "ausgegeben)</label>\n<input id=\"schluessel\" name=\"schluessel\" type=\"password\" "
                         "autocomplete=\"off\" required>\n<button type=\"submit\">Anmelden</button>\n</form>\n");
}

std::string teacher_page(const Round& round, const DateTime& now, const TeacherFigures& figures,
                         const std::string& token, const Message& message, const std::string& new_code_line) {
    std::string html = "<h1>Lehrerseite</h1>\n" + message_html(message);
    if (!new_code_line.empty())
        html += "<p class=\"status\" role=\"status\">" + escaped(new_code_line) +
                "</p>\n<p>Der Code wird nur dieses eine Mal gezeigt.</p>\n" +
                action_form("zettel", token, "", "Als Zettel drucken");
    std::string state = round.closed()          ? "Die Wahl ist abgeschlossen."
                        : !round.accepting(now) ? "Die Wahl ist vorbei; es werden keine Wünsche mehr angenommen."
                                                : "Die Wahl läuft.";
    html += "<p>Wahlschluss: " + escaped(shown_deadline(round.deadline())) + ". " + escaped(state) + "</p>\n";
    html += "<p>Falsche Codes in der letzten Stunde: " + std::to_string(figures.wrong_codes) +
            ". Abgewiesene Verbindungen in der letzten Stunde: " + std::to_string(figures.refused_connections) +
            ".</p>\n";
    if (figures.round_limit_passed)
        html +=
            message_html({"Mehr als 100 falsche Codes in einer Minute: Da probiert jemand Codes durch. Jeder "
                          "falsche Code wartet jetzt 2 Sekunden.",
                          true});
    html += classes_section(round) + demand_section(round) + actions_section(round, now, token);
    html += "<form method=\"post\" action=\"/abmelden\">" + token_field(token) +
            "<button type=\"submit\" class=\"second\">Abmelden</button></form>\n";
    return html_page("Projektwahl: Lehrerseite", html);
}
