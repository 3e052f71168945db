/*
 * Checks how the drives behave when the host takes no more bytes, once for a record file and once
 * for a file written whole. A limit on the file size, tied to a block, plays the full disk; after
 * the block the test looks at what is on the disk or writes again.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// Files of this process cannot grow beyond the given size while it lives:
// a write that reaches the limit stops part way, the next one fails, as on a
// disk that fills up.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error
        // instead.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }

  private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

}  // namespace

TEST(FullDisk, ARecordThatDoesNotFitIsDiskFullAndARetryWritesItWhole) {
    Harness h;
    RecordFile file = h.machine().drives.open_record("A:\\DATEN\\SCHUELER.DAT"_cp, 63);
    file.write(1, std::string(63, '1'));
    {
        // Record 1 takes 63 of the 100 bytes, so record 2 stops after 37.
        FileSizeLimit limit(100);
        EXPECT_EQ(error_of([&] { file.write(2, std::string(63, '2')); }), dos::kDiskFull);
    }
    file.write(2, std::string(63, '2'));
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT"), std::string(63, '1') + std::string(63, '2'));
}

TEST(FullDisk, AProfileThatDoesNotFitLeavesTheOldFileAndNoTemporaryFile) {
    Harness h;
    const std::string old = h.file("A:\\PROFIL.DAT");
    {
        FileSizeLimit limit(40);
        EXPECT_EQ(error_of([&] { h.machine().drives.write_whole_file("A:\\PROFIL.DAT"_cp, std::string(100, 'x')); }),
                  dos::kDiskFull);
    }
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), old);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(h.root() / "A")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    // A temporary file left behind would be a third name.
    EXPECT_EQ(names, (std::vector<std::string>{"DATEN", "PROFIL.DAT"}));
}
