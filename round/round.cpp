/*
 * Creates a wish round, loads it, answers questions about it and records what happens in it. The
 * snapshot, the key and the code hashes are written at the opening; wishes, new codes, deadlines
 * and the end follow as lines of the log. load rebuilds the state from these files, and append
 * puts a new line into the file and then into log_, so questions are answered from memory. A newer
 * code or deadline in the log goes before the one from the opening.
 */
#include "round/round.h"

#include <sys/stat.h>

#include <charconv>
#include <set>
#include <stdexcept>

#include "round/round_folder.h"
#include "round/round_time.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSnapshotFile = "RUNDE.TXT";
constexpr const char* kKeyFile = "SCHLUESSEL";
constexpr const char* kCodesFile = "CODES.TXT";
constexpr const char* kTeacherFile = "LEHRER.TXT";
constexpr const char* kLogFile = "PROTOKOLL.TXT";

// Each line holds a student's number and 64 hexadecimal digits, parted by a tab. With any other
// count of fields the hash stays empty, so the one check below covers that too.
std::map<int, CodeHash> parse_codes(std::string_view bytes) {
    std::map<int, CodeHash> codes;
    int line_number = 0;
    for (std::string_view line : lines_of(bytes)) {
        ++line_number;
        std::vector<std::string_view> f = fields_of(line);
        int student = 0;
        std::optional<CodeHash> hash = f.size() == 2 ? hash_from_hex(f[1]) : std::nullopt;
        if (!hash || std::from_chars(f[0].data(), f[0].data() + f[0].size(), student).ec != std::errc())
            throw std::runtime_error("CODES.TXT, Zeile " + std::to_string(line_number) + ": unlesbar");
        codes[student] = *hash;
    }
    return codes;
}

}  // namespace

OpenedRound create_round(const fs::path& root, const Snapshot& snapshot) {
    fs::path folder = round_folder(root);
    // mkdir tests and creates in one step, so two openings at once cannot both succeed. It stands
    // before the try because the cleanup there would otherwise delete a round that already
    // existed.
    if (::mkdir(folder.c_str(), 0700) != 0)
        throw std::runtime_error(errno == EEXIST ? "Auf diesem Laufwerk gibt es schon eine Wahlrunde."
                                                 : folder.string() + " ist nicht anzulegen.");
    try {
        RoundKey key = random_key();
        OpenedRound opened;
        std::set<std::string> taken;
        std::string codes_text;
        for (const RoundStudent& student : snapshot.students) {
            std::string code;
            // insert reports false for a code already drawn, so the loop draws again until the
            // code is new among these students.
            do code = random_code();
            while (!taken.insert(code).second);
            // The plain code leaves only through the return value, while the file gets its hash; a
            // caller who drops it cannot read it back.
            opened.codes.emplace_back(student.number, code);
            codes_text += std::to_string(student.number) + "\t" + hex_text(code_hash(key, code)) + "\n";
        }
        opened.teacher_token = random_code(kTokenLength);
        write_round_file(folder, kKeyFile, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
        write_round_file(folder, kCodesFile, codes_text);
        write_round_file(folder, kTeacherFile, hex_text(code_hash(key, opened.teacher_token)) + "\n");
        write_round_file(folder, kLogFile, "");
        // The snapshot last: a folder without it is no round yet.
        write_round_file(folder, kSnapshotFile, snapshot_file_text(snapshot));
        return opened;
    } catch (...) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        throw;
    }
}

Round Round::load(const fs::path& root, LogRepair repair) {
    Round round;
    round.folder_ = round_folder(root);
    if (!round_exists(root)) throw NoRound("Auf diesem Laufwerk gibt es keine Wahlrunde.");
    round.snapshot_ = parse_snapshot(read_round_file(round.folder_, kSnapshotFile));
    std::string key = read_round_file(round.folder_, kKeyFile);
    if (key.size() != round.key_.size()) throw std::runtime_error("SCHLUESSEL ist beschädigt.");
    std::copy(key.begin(), key.end(), round.key_.begin());
    round.codes_ = parse_codes(read_round_file(round.folder_, kCodesFile));
    // A student without a hash could never log in, so the gap is reported at loading.
    for (const RoundStudent& student : round.snapshot_.students)
        if (!round.codes_.count(student.number)) throw std::runtime_error("CODES.TXT ist unvollständig.");
    std::string teacher = read_round_file(round.folder_, kTeacherFile);
    // Without a line end find gives npos, and the whole text is taken.
    std::optional<CodeHash> teacher_hash = hash_from_hex(std::string_view(teacher).substr(0, teacher.find('\n')));
    if (!teacher_hash) throw std::runtime_error("LEHRER.TXT ist beschädigt.");
    round.teacher_ = *teacher_hash;
    round.log_ = replay_log(read_round_file(round.folder_, kLogFile));
    // Only this mode sets up the appender. It cuts an incomplete last line off first, so that the
    // next line does not join on to a fragment; in the other mode torn_tail stays as replay_log
    // set it.
    if (repair == LogRepair::CutTornTail) {
        round.appender_ = LogAppender(round.folder_);
        if (round.log_.torn_tail) round.appender_.cut_to(round.log_.good_bytes);
        round.log_.torn_tail = false;
    }
    round.results_ = read_results(round.folder_);
    return round;
}

DateTime Round::deadline() const {
    return log_.deadline ? *log_.deadline : snapshot_.deadline;
}

bool Round::accepting(const DateTime& now) const {
    // An ended round stays closed even when its deadline is still ahead.
    return !log_.ended && earlier(now, deadline());
}

std::optional<int> Round::student_for_code(std::string_view typed) const {
    std::optional<std::string> code = normalised_code(typed);
    if (!code) return std::nullopt;
    CodeHash hash = code_hash(key_, *code);
    // Every student is compared, so the time taken does not tell who matched.
    std::optional<int> found;
    for (const auto& [student, at_opening] : codes_) {
        // A replacement stands in for the code from the opening, so the old slip no longer leads
        // to the student.
        auto replaced = log_.new_codes.find(student);
        bool same = same_hash(hash, replaced == log_.new_codes.end() ? at_opening : replaced->second);
        if (same) found = student;
    }
    return found;
}

bool Round::teacher_token_matches(std::string_view typed) const {
    // Input that does not come to 16 characters of the alphabet is refused before a hash is made.
    std::optional<std::string> token = normalised_code(typed, kTokenLength);
    return token && same_hash(code_hash(key_, *token), teacher_);
}

const LoggedWish* Round::online_wish(int student) const {
    auto found = log_.wishes.find(student);
    return found == log_.wishes.end() ? nullptr : &found->second;
}

// Goes by the deadline in force now, so a changed deadline also decides over wishes already sent.
// A late wish does not displace an earlier one: with the deadline at 18:00 and wishes at 10:00 and
// 18:30, the one from 10:00 counts. Among those in time the last line wins.
std::vector<std::pair<int, LoggedWish>> Round::wishes_in_time() const {
    std::map<int, LoggedWish> last;
    for (const auto& [student, wish] : log_.wish_lines)
        if (earlier(wish.at, deadline()) && (!log_.ended || !earlier(*log_.ended, wish.at))) last[student] = wish;
    return {last.begin(), last.end()};
}

void Round::append(const std::string& line) {
    // File first, memory second: if the appender throws, log_ does not hold a line it failed to
    // write.
    appender_.append(line);
    take_line(log_, line);
}

const LoggedWish& Round::record_wish(int student, const Wishes& wishes, const DateTime& now) {
    const LoggedWish* sent = online_wish(student);
    // Sending the same wishes again adds no line and keeps the earlier time.
    if (sent && sent->wishes == wishes) return *sent;
    append(wish_line(student, wishes, now));
    // Looked up anew, since sent is null for a first wish.
    return *online_wish(student);
}

std::string Round::record_new_code(int student, const DateTime& now) {
    // Unlike any code given out before, so that no old slip leads to him.
    auto given_out = [&](const std::string& code) {
        CodeHash hash = code_hash(key_, code);
        // The opening codes are compared directly, because student_for_code passes over those that
        // have been replaced.
        for (const auto& [number, at_opening] : codes_)
            if (same_hash(hash, at_opening)) return true;
        return student_for_code(code).has_value();
    };
    std::string code;
    do code = random_code();
    while (given_out(code));
    // The log gets only the hash, so the returned string is the caller's one chance to show the
    // code.
    append(new_code_line(student, code_hash(key_, code), now));
    return code;
}

void Round::record_deadline(const DateTime& deadline, const DateTime& now) {
    append(deadline_line(deadline, now));
}

void Round::record_end(RoundEnd end, const DateTime& now) {
    append(end_line(end, now));
}

// Null both when nothing is published and when the student is not in the results.
const StudentResult* Round::result_of(int student) const {
    if (!results_) return nullptr;
    auto found = results_->find(student);
    return found == results_->end() ? nullptr : &found->second;
}
