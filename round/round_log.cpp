/*
 * Builds the log's lines, reads them back into a LogState and appends them to the file. The line
 * builders close each body with a checksum; replay_log and take_line both go through read_line, so
 * a line taken while running changes the state just as it does on a later replay. LogAppender owns
 * the descriptor and knows nothing of the state: the caller appends a line first and takes it
 * afterwards, or the state could hold what the disk does not. good_bytes links the two sides, as
 * the offset where the next line starts and the size to cut a torn file to.
 */
#include "round/round_log.h"

#include <gnutls/crypto.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "files/open_folder.h"
#include "round/round_time.h"

namespace {

constexpr std::size_t kChecksumDigits = 16;

// The first 8 bytes of SHA-256 of the line before its checksum.
std::string checksum(std::string_view body) {
    unsigned char digest[32];
    if (gnutls_hash_fast(GNUTLS_DIG_SHA256, body.data(), body.size(), digest) != 0)
        throw std::runtime_error("SHA-256 ist nicht verfügbar.");
    return hex_text(digest, kChecksumDigits / 2);
}

std::string line_of(const std::string& body) {
    return body + "\t" + checksum(body) + "\n";
}

// The whole field must be digits: an empty field, "-1", "12x" and a value too large for int all
// give none.
std::optional<int> number_of(std::string_view field) {
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < 0) return std::nullopt;
    return value;
}

// The state with the line taken, or false when the line is not one of the log.
bool read_line(LogState& state, std::string_view line) {
    // The checksum stands after the last tab and covers all before it, the kind and the time
    // included. The state is touched only once a line's fields have all been read, so a refused
    // line leaves it as it was.
    std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos || line.size() - tab - 1 != kChecksumDigits) return false;
    std::string_view body = line.substr(0, tab);
    if (checksum(body) != line.substr(tab + 1)) return false;
    std::vector<std::string_view> f = fields_of(body);
    if (f.size() < 2) return false;
    std::optional<DateTime> at = parse_moment(f[1]);
    if (!at) return false;
    if (f[0] == "wunsch" && f.size() == 6) {
        std::optional<int> student = number_of(f[2]), first = number_of(f[3]), second = number_of(f[4]),
                           third = number_of(f[5]);
        if (!student || !first || !second || !third) return false;
        LoggedWish wish{{*first, *second, *third}, *at};
        // wish_lines keeps repeated wishes, while the map keeps the one latest in the file,
        // whatever its time says.
        state.wish_lines.emplace_back(*student, wish);
        state.wishes[*student] = wish;
        return true;
    }
    if (f[0] == "code" && f.size() == 4) {
        std::optional<int> student = number_of(f[2]);
        std::optional<CodeHash> hash = hash_from_hex(f[3]);
        if (!student || !hash) return false;
        state.new_codes[*student] = *hash;
        return true;
    }
    if (f[0] == "wahlschluss" && f.size() == 3) {
        std::optional<DateTime> deadline = parse_deadline(f[2]);
        if (!deadline) return false;
        state.deadline = deadline;
        return true;
    }
    if (f[0] == "ende" && f.size() == 3 && (f[2] == "lehrer" || f[2] == "abschluss")) {
        // With "lehrer" at 18:00 and "abschluss" at 19:00, ended stays 18:00 and closed becomes
        // true.
        if (!state.ended) state.ended = at;
        if (f[2] == "abschluss") state.closed = true;
        return true;
    }
    return false;
}

}  // namespace

std::string wish_line(int student, const Wishes& wishes, const DateTime& at) {
    return line_of("wunsch\t" + moment_text(at) + "\t" + std::to_string(student) + "\t" + std::to_string(wishes.first) +
                   "\t" + std::to_string(wishes.second) + "\t" + std::to_string(wishes.third));
}

std::string new_code_line(int student, const CodeHash& hash, const DateTime& at) {
    return line_of("code\t" + moment_text(at) + "\t" + std::to_string(student) + "\t" + hex_text(hash));
}

std::string deadline_line(const DateTime& deadline, const DateTime& at) {
    return line_of("wahlschluss\t" + moment_text(at) + "\t" + deadline_text(deadline));
}

// The two words must match those read_line accepts; any other would make the line unreadable on
// replay.
std::string end_line(RoundEnd end, const DateTime& at) {
    return line_of("ende\t" + moment_text(at) + "\t" + (end == RoundEnd::Teacher ? "lehrer" : "abschluss"));
}

// Needs the line end that the builders add. It is cut off for read_line but counted in good_bytes,
// and a refused line throws before the count moves.
void take_line(LogState& state, std::string_view line) {
    if (line.empty() || line.back() != '\n' || !read_line(state, line.substr(0, line.size() - 1)))
        throw std::runtime_error("Die Zeile ist keine Zeile des Protokolls.");
    state.good_bytes += line.size();
}

LogState replay_log(std::string_view bytes) {
    LogState state;
    int line_number = 0;
    // Lines of 50 and 40 bytes followed by 30 torn bytes leave good_bytes at 90 and torn_tail set.
    while (state.good_bytes < bytes.size()) {
        std::string_view rest = bytes.substr(state.good_bytes);
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end);
        ++line_number;
        // Last means no line end follows, or the line end is the final byte. A line without its
        // end is refused even if its checksum fits, since the next append would run on in the same
        // line.
        bool last = end == std::string_view::npos || end + 1 == rest.size();
        if (end != std::string_view::npos && read_line(state, line)) {
            state.good_bytes += end + 1;
            continue;
        }
        if (!last)
            throw std::runtime_error("PROTOKOLL.TXT ist in Zeile " + std::to_string(line_number) +
                                     " beschädigt; danach folgen weitere Zeilen.");
        state.torn_tail = true;
        break;
    }
    return state;
}

LogAppender::LogAppender(const std::filesystem::path& folder)
    : fd_(OpenFolder(folder).open_to_append("PROTOKOLL.TXT", 0600)) {}

LogAppender::~LogAppender() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor now held here.
LogAppender::LogAppender(LogAppender&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LogAppender& LogAppender::operator=(LogAppender&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void LogAppender::append(std::string_view line) {
    if (fd_ < 0) throw std::runtime_error("Das Protokoll ist nicht offen.");
    // The size before writing is what a failed append is cut back to.
    off_t before = ::lseek(fd_, 0, SEEK_END);
    // A part of the line left behind would stand before the next line.
    if (disk::write_all(fd_, line) < line.size() || ::fdatasync(fd_) != 0) {
        // The exception follows even when the cut succeeds: the line is not in the file, so the
        // action must not be acknowledged.
        if (before >= 0 && ::ftruncate(fd_, before) == 0) ::fdatasync(fd_);
        throw std::runtime_error("Das Protokoll ist nicht zu schreiben (Platte voll?).");
    }
}

void LogAppender::cut_to(std::size_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 || ::fdatasync(fd_) != 0)
        throw std::runtime_error("Das Protokoll ist nicht zu kürzen.");
}
