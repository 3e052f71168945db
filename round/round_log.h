#pragma once
// The round's log, PROTOKOLL.TXT: append-only, one line per accepted action,
// each line "kind<TAB>fields…<TAB>checksum". A line is on the disk
// (fdatasync) before the action is acknowledged. A crash can leave only the
// last line torn; replaying drops it, and the one holding the round's lock
// cuts the file back to the last good byte.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/clock.h"
#include "round/codes.h"
#include "round/snapshot.h"

// Who ended the round: the teacher page's "Wahl beenden", or `round close`
// once the wishes are in the data directory.
enum class RoundEnd { Teacher, Closed };

struct LoggedWish {
    Wishes wishes;
    DateTime at;
};

struct LogState {
    std::vector<std::pair<int, LoggedWish>> wish_lines;  // (student, wish) as they came
    std::map<int, LoggedWish> wishes;                    // each student's last one
    std::map<int, CodeHash> new_codes;                   // each student's last replacement code
    std::optional<DateTime> deadline;                    // the last one set
    std::optional<DateTime> ended;                       // the first end line
    bool closed = false;                                 // an end by `round close`
    std::size_t good_bytes = 0;                          // the whole lines that read well
    bool torn_tail = false;                              // a last line that did not
};

// The lines, each with its line end.
std::string wish_line(int student, const Wishes& wishes, const DateTime& at);
std::string new_code_line(int student, const CodeHash& hash, const DateTime& at);
std::string deadline_line(const DateTime& deadline, const DateTime& at);
std::string end_line(RoundEnd end, const DateTime& at);

// A bad last line (torn, checksum wrong, not a line of the log) is dropped;
// a bad line with good ones after it means a damaged file: std::runtime_error.
LogState replay_log(std::string_view bytes);
// Takes one replayed line into the state.
void take_line(LogState& state, std::string_view line);

// The log open to append.
class LogAppender {
  public:
    LogAppender() = default;
    // Opens the file in the folder (not through a link), made when missing.
    explicit LogAppender(const std::filesystem::path& folder);
    ~LogAppender();
    LogAppender(LogAppender&& other) noexcept;
    LogAppender& operator=(LogAppender&& other) noexcept;

    // Writes the line whole and flushes it to the disk; throws std::runtime_error.
    void append(std::string_view line);
    // Cuts the file back to `size` bytes (a torn last line).
    void cut_to(std::size_t size);

  private:
    int fd_ = -1;
};
