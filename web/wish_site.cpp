#include "web/wish_site.h"

#include <stdexcept>

#include "printer/job_finishing.h"
#include "printer/printer.h"
#include "round/code_slips.h"
#include "round/codes.h"
#include "round/not_yet_chosen.h"
#include "round/progress.h"
#include "round/round_time.h"
#include "round/wish_check.h"
#include "text/cp437.h"
#include "web/teacher_page.h"

namespace {

constexpr const char* kSessionCookie = "sitzung";

int number_field(const std::map<std::string, std::string>& form, const std::string& name) {
    auto found = form.find(name);
    return found == form.end() ? 0 : static_cast<int>(numeric_value(found->second));
}

std::string form_field(const std::map<std::string, std::string>& form, const std::string& name) {
    auto found = form.find(name);
    return found == form.end() ? "" : found->second;
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    year -= month <= 2;
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    std::int64_t year_of_era = year - era * 400;
    std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

const char* kWrongCode = "Diesen Code gibt es nicht. Bitte genau abtippen – es gibt kein I, O, 0 oder 1.";

}  // namespace

std::int64_t seconds_of(const DateTime& at) {
    return days_from_civil(at.year, at.month, at.day) * 86400 + at.hour * 3600 + at.minute * 60 + at.second;
}

struct WishSite::Visit {
    const HttpRequest& request;
    DateTime now;
    std::int64_t second;
    std::string session_id;
    Session* session = nullptr;
    std::vector<std::pair<std::string, std::string>> set_cookie;
    bool is_post() const { return request.method == "POST"; }
    bool student_confirmed() const { return session && session->student && session->confirmed; }
};

WishSite::WishSite(Round& round, const SiteSettings& settings, Clock& clock, FaultSwitch& faults,
                   const ConnectionCounts& connections)
    : round_(round), settings_(settings), clock_(clock), faults_(faults), connections_(connections) {}

HttpReply WishSite::answer(const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    Visit visit{request, clock_.now(), 0, "", nullptr, {}};
    visit.second = seconds_of(visit.now);
    if (auto cookie = request.cookies.find(kSessionCookie); cookie != request.cookies.end()) {
        visit.session = sessions_.find(cookie->second, visit.second);
        if (visit.session) visit.session_id = cookie->second;
    }
    bool teacher = request.path == "/lehrer" || request.path.rfind("/lehrer/", 0) == 0;
    if (visit.is_post()) {
        // Another site's page cannot post here: its Origin differs, and it
        // does not know the session's form token.
        std::string origin = (request.tls ? "https://" : "http://") + request.host;
        if (request.origin && *request.origin != origin)
            return page_reply(visit,
                              error_page("Abgelehnt",
                                         "Diese Anfrage kam nicht von dieser Seite. Bitte die "
                                         "Projektwahl direkt öffnen."),
                              403);
        if (!visit.session || form_field(request.form, "token") != visit.session->token) {
            // A session of its own stays as it was: a forged post ends nobody's.
            if (visit.session)
                return page_reply(visit, error_page("Abgelaufen", "Die Seite war abgelaufen. Bitte neu laden."), 403);
            if (teacher && !teacher_allowed(request.client)) return teacher_answer(visit);
            open_session(visit, {});
            Message expired{"Die Seite war abgelaufen. Bitte noch einmal versuchen.", true};
            return teacher ? teacher_view(visit, expired, 403)
                           : page_reply(visit, code_page(visit.session->token, expired), 403);
        }
    }
    return teacher ? teacher_answer(visit) : student_answer(visit);
}

bool WishSite::teacher_allowed(const ClientAddress& client) const {
    return is_loopback(client) || (settings_.teachers_from && settings_.teachers_from->holds(client));
}

void WishSite::open_session(Visit& visit, const Session& session) {
    if (!visit.session_id.empty()) sessions_.close(visit.session_id);
    visit.session_id = sessions_.open(session, visit.second);
    visit.session = sessions_.find(visit.session_id, visit.second);
    std::string cookie = std::string(kSessionCookie) + "=" + visit.session_id + "; Path=/; HttpOnly; SameSite=Strict";
    if (visit.request.tls) cookie += "; Secure";
    visit.set_cookie = {{"Set-Cookie", cookie}};
}

HttpReply WishSite::redirect(Visit& visit, const std::string& to) {
    HttpReply reply = page_reply(visit, "", 303);
    reply.headers.emplace_back("Location", to);
    return reply;
}

HttpReply WishSite::page_reply(Visit& visit, std::string body, int status) {
    HttpReply reply{.status = status,
                    .body = std::move(body),
                    .content_type = "text/html; charset=utf-8",
                    .headers = visit.set_cookie,
                    .delay = {}};
    return reply;
}

HttpReply WishSite::student_answer(Visit& visit) {
    const HttpRequest& request = visit.request;
    bool get = request.method == "GET" || request.method == "HEAD";
    if (get && request.path == "/") {
        // The slip's link logs in, then sends the browser on so the code
        // leaves the address bar.
        if (auto code = request.query.find("code"); code != request.query.end()) return log_in(visit, code->second);
        return student_page(visit, {});
    }
    if (get && request.path == "/quittung") return receipt(visit);
    if (visit.is_post()) {
        if (request.path == "/anmelden") return log_in(visit, form_field(request.form, "code"));
        if (request.path == "/bestaetigen") return confirm(visit);
        if (request.path == "/speichern") return save_wishes(visit);
        if (request.path == "/abmelden") return log_out(visit);
    }
    if (get) return page_reply(visit, error_page("Nicht gefunden", "Diese Seite gibt es nicht."), 404);
    return page_reply(visit, error_page("Nicht erlaubt", "Diese Anfrage nimmt die Projektwahl nicht an."), 405);
}

HttpReply WishSite::log_in(Visit& visit, const std::string& typed) {
    std::optional<int> student = round_.student_for_code(typed);
    if (!student || round_.snapshot().student(*student) == nullptr) {
        if (!visit.session) open_session(visit, {});
        HttpReply reply = page_reply(visit, code_page(visit.session->token, {kWrongCode, true}));
        reply.delay = wrong_codes_.failed(visit.request.client, visit.second);
        return reply;
    }
    Session logged_in;
    logged_in.student = *student;
    open_session(visit, logged_in);
    return redirect(visit, "/");
}

HttpReply WishSite::confirm(Visit& visit) {
    if (!visit.session->student) return redirect(visit, "/");
    if (form_field(visit.request.form, "antwort") == "ja") {
        visit.session->confirmed = true;
        return redirect(visit, "/");
    }
    open_session(visit, {});
    return page_reply(visit, code_page(visit.session->token,
                                       {"Dann gehört dir dieser Zettel nicht. Bitte gib ihn deiner Lehrkraft und "
                                        "tippe den Code von deinem eigenen Zettel ein.",
                                        false}));
}

Wishes WishSite::current_wishes(const RoundStudent& student) const {
    const LoggedWish* online = round_.online_wish(student.number);
    return online ? online->wishes : student.at_opening;
}

HttpReply WishSite::student_page(Visit& visit, const Message& message) {
    if (!visit.session || visit.session->teacher) open_session(visit, {});
    Session& session = *visit.session;
    if (!session.student) return page_reply(visit, code_page(session.token, message));
    const RoundStudent& student = *round_.snapshot().student(*session.student);
    if (!session.confirmed) return page_reply(visit, confirm_page(student, session.token));
    if (round_.closed() && round_.results())
        return page_reply(visit,
                          result_page(round_.snapshot(), student, round_.result_of(student.number), session.token));
    if (!round_.accepting(visit.now))
        return page_reply(visit, round_over_page(round_.snapshot(), student, current_wishes(student), session.token));
    return page_reply(
        visit, wish_form_page(round_.snapshot(), student, current_wishes(student), round_.online_wish(student.number),
                              project_demand(round_), round_.deadline(), session.token, message));
}

HttpReply WishSite::save_wishes(Visit& visit) {
    if (!visit.student_confirmed()) return redirect(visit, "/");
    const RoundStudent& student = *round_.snapshot().student(*visit.session->student);
    if (!round_.accepting(visit.now)) return student_page(visit, {});
    const std::map<std::string, std::string>& form = visit.request.form;
    Wishes wishes{number_field(form, "wunsch1"), number_field(form, "wunsch2"), number_field(form, "wunsch3")};
    WishCheck check = check_wishes(round_.snapshot(), student, wishes);
    if (!check.ok())
        return page_reply(visit,
                          wish_form_page(round_.snapshot(), student, wishes, round_.online_wish(student.number),
                                         project_demand(round_), round_.deadline(), visit.session->token,
                                         {wish_problem_text(check), true}),
                          422);
    try {
        round_.record_wish(student.number, wishes, visit.now);
    } catch (const std::runtime_error&) {
        return page_reply(visit,
                          error_page("Nicht gespeichert",
                                     "Deine Wünsche konnten nicht gespeichert werden. Bitte "
                                     "gleich noch einmal versuchen."),
                          503);
    }
    return redirect(visit, "/quittung");
}

HttpReply WishSite::receipt(Visit& visit) {
    if (!visit.student_confirmed()) return redirect(visit, "/");
    const RoundStudent& student = *round_.snapshot().student(*visit.session->student);
    const LoggedWish* saved = round_.online_wish(student.number);
    if (saved == nullptr || !round_.accepting(visit.now)) return redirect(visit, "/");
    return page_reply(visit, receipt_page(round_.snapshot(), student, *saved, round_.deadline(), visit.session->token));
}

HttpReply WishSite::log_out(Visit& visit) {
    bool teacher = visit.session->teacher;
    open_session(visit, {});
    if (teacher) return redirect(visit, "/lehrer");
    return page_reply(visit, code_page(visit.session->token, {"Du bist abgemeldet.", false}));
}

HttpReply WishSite::teacher_answer(Visit& visit) {
    const HttpRequest& request = visit.request;
    // The teacher page stays on the server's own computer unless the
    // teacher named a network for it.
    if (!teacher_allowed(request.client))
        return page_reply(visit,
                          error_page("Lehrerseite",
                                     "Die Lehrerseite gibt es nur auf dem Rechner, auf dem "
                                     "selvatrix-web läuft."),
                          403);
    bool get = request.method == "GET" || request.method == "HEAD";
    if (get && request.path == "/lehrer") return teacher_view(visit, {});
    if (visit.is_post() && request.path == "/lehrer/anmelden") return teacher_log_in(visit);
    if (!visit.session || !visit.session->teacher) return redirect(visit, "/lehrer");
    if (visit.is_post()) {
        if (request.path == "/lehrer/neuer-code") return new_code(visit);
        if (request.path == "/lehrer/wahlschluss") return extend_deadline(visit);
        if (request.path == "/lehrer/drucken") return print_missing(visit);
        if (request.path == "/lehrer/zettel") return print_slip(visit);
        if (request.path == "/lehrer/beenden") return end_round(visit);
    }
    if (get) return page_reply(visit, error_page("Nicht gefunden", "Diese Seite gibt es nicht."), 404);
    return page_reply(visit, error_page("Nicht erlaubt", "Diese Anfrage nimmt die Lehrerseite nicht an."), 405);
}

HttpReply WishSite::teacher_view(Visit& visit, const Message& message, int status) {
    if (!visit.session) open_session(visit, {});
    Session& session = *visit.session;
    if (!session.teacher) return page_reply(visit, teacher_login_page(session.token, message), status);
    TeacherFigures figures{wrong_codes_.in_last_hour(visit.second), connections_.refused_in_last_hour(visit.second),
                           wrong_codes_.round_limit_passed(visit.second)};
    std::string new_code_line = std::move(session.new_code_line);
    session.new_code_line.clear();  // shown this once
    return page_reply(visit, teacher_page(round_, visit.now, figures, session.token, message, new_code_line), status);
}

HttpReply WishSite::teacher_log_in(Visit& visit) {
    if (!round_.teacher_token_matches(form_field(visit.request.form, "schluessel"))) {
        HttpReply reply = page_reply(
            visit,
            teacher_login_page(visit.session->token, {"Dieser Lehrer-Code stimmt nicht. Er steht in der Ausgabe von "
                                                      "»selvatrix-tool round open«.",
                                                      true}));
        reply.delay = wrong_codes_.failed(visit.request.client, visit.second);
        return reply;
    }
    Session teacher;
    teacher.teacher = true;
    open_session(visit, teacher);
    return redirect(visit, "/lehrer");
}

HttpReply WishSite::new_code(Visit& visit) {
    const RoundStudent* student = round_.snapshot().student(number_field(visit.request.form, "schueler"));
    if (student == nullptr) return teacher_view(visit, {"Bitte einen Schüler wählen.", true}, 422);
    std::string code;
    try {
        code = round_.record_new_code(student->number, visit.now);
    } catch (const std::runtime_error& error) {
        return teacher_view(visit, {std::string("Kein neuer Code: ") + error.what(), true}, 503);
    }
    // Whoever is logged in with the old code is logged out with it.
    sessions_.close_student(student->number);
    visit.session->new_code_line = "Neuer Code für " + cp437::to_utf8(student->name()) + ", " +
                                   cp437::to_utf8(student->class_label()) + ": " + shown_code(code);
    visit.session->slip = {student->number, code};
    return redirect(visit, "/lehrer");
}

HttpReply WishSite::extend_deadline(Visit& visit) {
    if (!round_.accepting(visit.now))
        return teacher_view(visit, {"Die Wahl ist schon vorbei; der Wahlschluss lässt sich nicht mehr ändern.", true},
                            409);
    std::string typed = form_field(visit.request.form, "wahlschluss");
    if (typed.size() > 10 && typed[10] == 'T') typed[10] = ' ';
    std::optional<DateTime> deadline = parse_deadline(typed);
    if (!deadline) return teacher_view(visit, {"Bitte Datum und Uhrzeit angeben, etwa 2027-03-12 18:00.", true}, 422);
    if (!earlier(round_.deadline(), *deadline))
        return teacher_view(
            visit,
            {"Der neue Wahlschluss muss nach dem bisherigen liegen (" + shown_deadline(round_.deadline()) + ").", true},
            422);
    try {
        round_.record_deadline(*deadline, visit.now);
    } catch (const std::runtime_error& error) {
        return teacher_view(visit, {std::string("Nicht geändert: ") + error.what(), true}, 503);
    }
    return teacher_view(visit, {"Der Wahlschluss ist jetzt " + shown_deadline(*deadline) + ".", false});
}

HttpReply WishSite::print_missing(Visit& visit) {
    std::vector<std::filesystem::path> jobs;
    try {
        Printer printer(settings_.root, clock_, faults_);
        finish_jobs_with_pdf_and_text(printer);
        jobs = print_not_yet_chosen(round_, printer, visit.now);
    } catch (const DosError& error) {
        std::string why = error.number == dos::kDeviceFault
                              ? "Es gibt keinen Druckerordner LPT1 im Laufwerksordner."
                              : "Fehler " + std::to_string(error.number) + " beim Schreiben in den Druckerordner LPT1.";
        return teacher_view(visit, {"Nicht gedruckt: " + why, true}, 503);
    } catch (const std::runtime_error& error) {
        return teacher_view(visit, {std::string("Nicht gedruckt: ") + error.what(), true}, 503);
    }
    if (jobs.empty()) return teacher_view(visit, {"Alle haben gewählt; es gibt nichts zu drucken.", false});
    return teacher_view(visit, {"Die Liste »noch nicht gewählt« ist gedruckt: " + std::to_string(jobs.size()) +
                                    (jobs.size() == 1 ? " Klasse" : " Klassen") + " im Druckerordner LPT1.",
                                false});
}

HttpReply WishSite::print_slip(Visit& visit) {
    if (!visit.session->slip) return teacher_view(visit, {"Es gibt keinen neuen Code zum Drucken.", true}, 409);
    auto slip = *visit.session->slip;
    visit.session->slip.reset();  // one slip, then the code is gone from here too
    try {
        SlipJob job = print_code_slips(settings_.root, round_.snapshot(), {slip}, clock_);
        if (!job.send_failure.empty())
            return teacher_view(
                visit, {"Der Zettel liegt als " + job.pdf.filename().string() +
                            " im Druckerordner LPT1; das Senden an den Drucker ging nicht: " + job.send_failure,
                        true});
        return teacher_view(visit,
                            {"Der Zettel liegt als " + job.pdf.filename().string() + " im Druckerordner LPT1.", false});
    } catch (const std::runtime_error& error) {
        return teacher_view(visit, {std::string("Nicht gedruckt: ") + error.what(), true}, 503);
    }
}

HttpReply WishSite::end_round(Visit& visit) {
    if (!round_.accepting(visit.now)) return teacher_view(visit, {"Die Wahl ist schon vorbei.", true}, 409);
    if (form_field(visit.request.form, "sicher") != "ja")
        return teacher_view(visit, {"Bitte bestätigen: Ja, die Wahl jetzt beenden.", true}, 422);
    try {
        round_.record_end(RoundEnd::Teacher, visit.now);
    } catch (const std::runtime_error& error) {
        return teacher_view(visit, {std::string("Nicht beendet: ") + error.what(), true}, 503);
    }
    ended_ = true;
    return page_reply(visit, html_page("Projektwahl: beendet",
                                       "<h1>Lehrerseite</h1>\n" +
                                           message_html({"Die Wahl ist beendet. selvatrix-web endet jetzt.", false})));
}
