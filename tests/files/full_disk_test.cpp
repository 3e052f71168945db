#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "data/data_files.h"
#include "files/data_change.h"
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
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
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

TEST(FullDisk, AChangeThatDoesNotFitLeavesTheFilesAndNoJournalAndARetryWritesItWhole) {
    Harness h;
    FolderLock held = h.machine().drives.lock_folder("A:\\DATEN\\"_cp);
    DataChange change = open_data_change(h.machine().drives, held, "A:\\DATEN\\"_cp);
    RecordFile file = change.records("SCHUELER.DAT"_cp, 63);
    for (long record = 1; record <= 10; ++record) file.write(record, std::string(63, '1'));
    change.commit(kTestStep);
    file.write(11, std::string(63, '2'));
    for (rlim_t size : {100, 300}) {  // the journal does not fit; the journal fits, the file does not
        FileSizeLimit limit(size);
        EXPECT_EQ(error_of([&] { change.commit(kTestStep); }), dos::kDiskFull) << size;
        EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT"), std::string(630, '1')) << size;
        EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL")) << size;
    }
    change.commit(kTestStep);
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT"), std::string(630, '1') + std::string(63, '2'));
    EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL"));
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
    EXPECT_EQ(names, (std::vector<std::string>{"DATEN", "PROFIL.DAT"}));
}
