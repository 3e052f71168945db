#pragma once
// Every failing file, drive or printer operation throws DosError with the
// error number the programs expect (53 file not found, 61 disk full, ...).
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct DosError : std::runtime_error {
    DosError(int error_number, std::string_view what, std::string reason_in = {})
        : std::runtime_error(std::string(what)), number(error_number), reason(std::move(reason_in)) {}
    int number;
    // What happened, in German, where the number alone does not say it.
    std::string reason;
};

namespace dos {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kWriteProtected = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kAccessError = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kDeviceIoError = 57;
}  // namespace dos

// The DOS error number for a failed host call's errno.
int dos_error_from_errno(int error);
[[noreturn]] void throw_errno(int error, std::string_view what);

enum class FileOp { Open, Read, Write, Delete, Rename, MakeDir, RemoveDir, Print };

// A simulated power loss: thrown at the first disk write after the power
// went out. No std::exception, so that no handler of a program takes it for
// an error it can answer; every later disk write is dropped.
struct PowerLoss {};

// Lets tests make the next matching operations fail with a chosen number,
// or cut the power after a number of disk writes and flushes.
class FaultSwitch {
  public:
    // The next `times` operations of this kind whose DOS path contains
    // `path_part` (case-insensitive; empty matches all) fail with `error`.
    void arm(FileOp op, std::string path_part, int error, int times = 1);
    void check(FileOp op, std::string_view dos_path);
    bool armed() const { return !faults_.empty(); }

    // The next write of this kind puts only its first `bytes` bytes down,
    // then fails with `error`: a disk that fills up in the middle of a write.
    void arm_part_way(FileOp op, std::string path_part, int error, std::size_t bytes);
    struct PartWay {
        std::size_t bytes;
        int error;
    };
    // The part-way fault armed for this write, taken off the switch.
    std::optional<PartWay> part_way(FileOp op, std::string_view dos_path);

    // Every write, flush, truncation or removal that changes a disk counts one
    // step; after `steps` of them the power is out.
    void cut_power_after(long steps) { steps_left_ = steps; }
    // Called before each such step: false when the power is out (the step is
    // then dropped); the first dropped step throws PowerLoss.
    bool reaches_disk();

  private:
    static constexpr std::size_t kWholeOperation = std::string::npos;
    long steps_left_ = -1;  // -1: the power stays on
    bool power_lost_ = false;
    struct Fault {
        FileOp op;
        std::string path_part;
        int error;
        int remaining;
        std::size_t part_way_bytes = kWholeOperation;
    };
    std::vector<Fault> faults_;
};
