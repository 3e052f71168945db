/*
 * Maps DOS paths onto folders of the host, one folder per drive letter below a root, and checks
 * what each file operation does there and which DOS error number it reports. The tests set up the
 * host side directly with std::filesystem, act through Drives, and look at the host files again,
 * so a mistake in Drives cannot hide itself. Much of it concerns boundaries: case of names,
 * dot-dot, links that leave a drive, and existing files that must not be lost. The last groups
 * check the errno table and the fault switch with which other tests provoke errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "data/data_files.h"
#include "files/data_change.h"
#include "files/root_unusable.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// One record written in one change of the folder, committed.
void write_in_change(Drives& drives, const char* folder, const Text& name, int record_length,
                     const std::string& bytes) {
    // The lock has to be held before the change is opened, and it lasts until the function
    // returns, after the commit.
    FolderLock held = drives.lock_folder(cp(folder));
    DataChange change = open_data_change(drives, held, cp(folder));
    change.records(name, record_length).write(1, bytes);
    change.commit(kTestStep);
}

// Writes past Drives, so the name keeps its exact case and bytes, and binary mode leaves line ends
// alone. The stream closes on return, so the file is complete for the next step.
void put_host_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The members are initialised in this order: drives and root are taken from h, so h must stay
// first.
struct DrivesTest : ::testing::Test {
    Harness h;
    Drives& drives = h.machine().drives;
    fs::path root = h.root();
};

}  // namespace

TEST_F(DrivesTest, AFreshRootIsProvisionedAsInstalled) {
    EXPECT_EQ(host_bytes(root / "A" / "PROFIL.DAT"),
              "A:\\DATEN\\\r\n" + std::string(kDefaultHeaderLine) + "\r\n 5 \r\n 13 \r\n");
    EXPECT_TRUE(fs::is_directory(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_empty(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_directory(root / "C"));
    EXPECT_TRUE(fs::is_directory(root / "LPT1"));

    // A root in use is left as it is.
    fs::remove(root / "A" / "PROFIL.DAT");
    drives.provision();
    EXPECT_FALSE(fs::exists(root / "A" / "PROFIL.DAT"));
}

TEST(DriveRoot, ARootThatCannotBeSetUpIsRefusedWithTheFileInTheWay) {
    TempRoot temporary;
    FaultSwitch faults;
    fs::path file = temporary.path() / "keine-diskette";
    put_host_file(file, "");
    // The root lies below a plain file, so no folder can be made there. The message must name both
    // the folder wanted and the ancestor that blocks it.
    Drives drives(file / "root", faults);
    try {
        drives.provision();
        // Reached only when provision returns without throwing, which would otherwise let the test
        // pass unnoticed.
        ADD_FAILURE() << "provisioned";
    } catch (const RootUnusable& refused) {
        EXPECT_EQ(std::string(refused.what()), "Der Ordner " + (file / "root" / "A" / "DATEN").string() +
                                                   " kann nicht angelegt werden: " + file.string() +
                                                   " ist eine Datei, kein Ordner.");
    }
}

TEST_F(DrivesTest, NamesAreFoundInAnyCaseAndNewNamesAreUpperCase) {
    put_host_file(root / "A" / "DATEN" / "Schueler.dat", "abc");
    EXPECT_EQ(drives.open_input("a:\\daten\\SCHUELER.DAT"_cp).read_line(), "abc"_cp);
    // An existing file is returned in the spelling it has on the host, not in the one asked for;
    // forward slashes separate folders too.
    EXPECT_EQ(drives.resolve("A:/Daten/schueler.DAT"_cp).host, root / "A" / "DATEN" / "Schueler.dat");

    write_in_change(drives, "a:\\daten\\", "zahlen.srt"_cp, 4, "x");
    drives.make_dir("c:\\kurs90"_cp);
    // Viewing the records of a missing file creates it, which is how the new name comes to be on
    // disk.
    drives.view_records("C:\\Kurs90\\Zähl.srt"_cp, 4);
    EXPECT_TRUE(fs::is_regular_file(root / "A" / "DATEN" / "ZAHLEN.SRT"));
    EXPECT_TRUE(fs::is_directory(root / "C" / "KURS90"));
    EXPECT_TRUE(fs::is_regular_file(root / "C" / "KURS90" / "ZäHL.SRT"));  // only ASCII letters change case
}

// Two names are broken UTF-8 and the third has a character that code page 437 lacks. If the odd
// bytes were just skipped, each would read as ANZAHL.DAT and a foreign file would be taken for the
// counters.
TEST_F(DrivesTest, AHostNameThatIsNoCp437NameIsNoDosName) {
    for (const char* host_name : {"ANZ\xff"
                                  "AHL.DAT",
                                  "ANZ\xc3"
                                  "AHL.DAT",
                                  "ANZ€AHL.DAT"}) {
        SCOPED_TRACE(host_name);
        Harness fresh;
        put_host_file(fresh.root() / "A" / "DATEN" / host_name, "fremd");
        Drives::Resolved resolved = fresh.machine().drives.resolve("A:\\DATEN\\ANZAHL.DAT"_cp);
        EXPECT_FALSE(resolved.exists);
        // The path returned is the one a new file would get, beside the foreign one.
        EXPECT_EQ(resolved.host, fresh.root() / "A" / "DATEN" / "ANZAHL.DAT");
    }
}

TEST_F(DrivesTest, DotDotNeverClimbsAboveTheDriveRoot) {
    // The first dot-dot leads from DATEN to the drive root and the other two stay there.
    EXPECT_EQ(drives.resolve("A:\\DATEN\\..\\..\\..\\PROFIL.DAT"_cp).host, root / "A" / "PROFIL.DAT");
    EXPECT_EQ(drives.resolve("A:\\.."_cp).host, root / "A");
    // From C: the other drive folders are out of reach: C:\..\A is a folder A on C:.
    EXPECT_EQ(error_of([&] { drives.open_input("C:\\..\\A\\PROFIL.DAT"_cp); }), dos::kPathNotFound);
    EXPECT_EQ(error_of([&] { drives.open_input("C:\\..\\..\\..\\etc\\passwd"_cp); }), dos::kPathNotFound);
}

TEST_F(DrivesTest, ANameIsTrimmedBeforeItIsTakenForDotOrDotDot) {
    struct Case {
        const char* dos_path;
        fs::path host;
    };
    // With the test for dot-dot made before the trimming, ".. " would pass as an ordinary name and
    // turn into a step upwards afterwards.
    for (const Case& c : {Case{"A:\\.. ", root / "A"},
                          {"A:\\..  ", root / "A"},
                          {"A:\\DATEN\\.. \\PROFIL.DAT", root / "A" / "PROFIL.DAT"},
                          {"C:\\. \\X", root / "C" / "X"},
                          {"C:\\.. \\.. \\etc", root / "C" / "ETC"}})
        EXPECT_EQ(drives.resolve(cp(c.dos_path)).host, c.host) << c.dos_path;
    EXPECT_EQ(error_of([&] { drives.open_input("C:\\.. \\A\\PROFIL.DAT"_cp); }), dos::kPathNotFound);
}

TEST_F(DrivesTest, ALinkInsideADriveMayNotLeaveIt) {
    fs::create_directories(root / "C" / "ECHT");
    put_host_file(root / "C" / "ECHT" / "DATEN.DAT", "inside");
    // The first two links stay within C:. The next three lead to another drive, to the folder
    // above the drives, and to a file beside them.
    fs::create_directory_symlink(root / "C" / "ECHT", root / "C" / "VERWEIS");
    fs::create_symlink("ECHT/DATEN.DAT", root / "C" / "KURZ.DAT");
    fs::create_directory_symlink(root / "A", root / "C" / "ZUA");
    fs::create_directory_symlink("..", root / "C" / "HOCH");
    put_host_file(root / "outside.dat", "outside");
    fs::create_symlink(root / "outside.dat", root / "C" / "AUSSEN.DAT");

    // Links that stay inside the drive are followed, also by record files.
    EXPECT_EQ(drives.open_input("C:\\VERWEIS\\DATEN.DAT"_cp).read_line(), "inside"_cp);
    EXPECT_EQ(drives.view_records("C:\\KURZ.DAT"_cp, 6).read(1), "inside");
    write_in_change(drives, "C:\\VERWEIS\\", "ZAHLEN.SRT"_cp, 2, "ok");
    EXPECT_EQ(host_bytes(root / "C" / "ECHT" / "ZAHLEN.SRT"), "ok");

    // NEU.DAT does not exist, so its refusal has to come from where the folder link leads. Viewing
    // records would otherwise create it on A:, which the last check rules out.
    for (const char* path : {"C:\\ZUA\\PROFIL.DAT", "C:\\HOCH\\A\\PROFIL.DAT", "C:\\AUSSEN.DAT", "C:\\ZUA\\NEU.DAT"}) {
        EXPECT_EQ(error_of([&] { drives.open_input(cp(path)); }), dos::kAccessError) << path;
        EXPECT_EQ(error_of([&] { drives.view_records(cp(path), 4); }), dos::kAccessError) << path;
    }
    EXPECT_EQ(error_of([&] { drives.delete_files("C:\\AUSSEN.DAT"_cp); }), dos::kAccessError);
    EXPECT_EQ(host_bytes(root / "outside.dat"), "outside");
    EXPECT_FALSE(fs::exists(root / "A" / "NEU.DAT"));
}

TEST_F(DrivesTest, TheDriveFolderItselfMayBeALink) {
    fs::path own = root / "own folder";
    fs::create_directories(own / "Kurse");
    put_host_file(own / "Kurse" / "ANZAHL.DAT", "   3");
    // fs::remove takes away a folder only when it is empty, as C is in a fresh root.
    fs::remove(root / "C");
    fs::create_directory_symlink(own, root / "C");
    // This link names its target by the real path of the drive folder, not by way of C. What
    // counts as inside must therefore be measured from where C itself leads.
    fs::create_directory_symlink(own / "Kurse", own / "K");

    EXPECT_EQ(drives.view_records("C:\\KURSE\\ANZAHL.DAT"_cp, 4).read(1), "   3");
    EXPECT_EQ(drives.view_records("C:\\K\\ANZAHL.DAT"_cp, 4).read(1), "   3");
    write_in_change(drives, "C:\\K\\", "PROJEKTE.DAT"_cp, 3, "abc");
    EXPECT_EQ(host_bytes(own / "Kurse" / "PROJEKTE.DAT"), "abc");
}

TEST_F(DrivesTest, MissingDrivesFoldersAndFilesGiveTheirDosNumbers) {
    struct Case {
        const char* path;
        int error;
    };
    fs::create_directories(root / "A" / "LEER");
    // A missing last name gives "file not found", a missing folder before it "path not found", and
    // so does a file used as a folder. Of the missing drives, B: is "not ready" while D: and F:
    // give "path not found".
    for (Case c : {Case{"B:\\PROFIL.DAT", dos::kDiskNotReady},
                   {"D:\\DATEN\\ANZAHL.DAT", dos::kPathNotFound},
                   {"F:\\", dos::kPathNotFound},
                   {"A:\\FEHLT\\ANZAHL.DAT", dos::kPathNotFound},
                   {"A:\\PROFIL.DAT\\ANZAHL.DAT", dos::kPathNotFound},
                   {"A:\\LEER\\ANZAHL.DAT", dos::kFileNotFound},
                   {"A:\\FEHLT.DAT", dos::kFileNotFound}}) {
        EXPECT_EQ(error_of([&] { drives.open_input(cp(c.path)); }), c.error) << c.path;
    }
    // A record file is created in a folder that exists, never in one that does not.
    EXPECT_EQ(error_of([&] { drives.view_records("A:\\LEER\\ANZAHL.DAT"_cp, 4); }), 0);
    EXPECT_EQ(error_of([&] { drives.view_records("A:\\FEHLT\\ANZAHL.DAT"_cp, 4); }), dos::kPathNotFound);
    EXPECT_FALSE(fs::exists(root / "A" / "FEHLT"));

    // The same split holds for drives that vanish while in use: A: becomes "not ready", C: "path
    // not found".
    fs::remove_all(root / "A");
    EXPECT_EQ(error_of([&] { drives.open_input("A:\\PROFIL.DAT"_cp); }), dos::kDiskNotReady);
    fs::remove_all(root / "C");
    EXPECT_EQ(error_of([&] { drives.view_records("C:\\DATEN\\ANZAHL.DAT"_cp, 4); }), dos::kPathNotFound);
}

TEST_F(DrivesTest, DeleteAllFilesOfAFolder) {
    fs::create_directories(root / "A" / "DATEN" / "UNTER");
    put_host_file(root / "A" / "DATEN" / "SCHUELER.DAT", "s");
    put_host_file(root / "A" / "DATEN" / "HINWEIS.TXT", "h");
    drives.delete_files("A:\\DATEN\\*.*"_cp);
    EXPECT_FALSE(fs::exists(root / "A" / "DATEN" / "SCHUELER.DAT"));
    EXPECT_FALSE(fs::exists(root / "A" / "DATEN" / "HINWEIS.TXT"));
    EXPECT_TRUE(fs::is_directory(root / "A" / "DATEN" / "UNTER"));
    EXPECT_TRUE(fs::exists(root / "A" / "PROFIL.DAT"));

    // The subfolder UNTER is still there but does not count as a match, so the second call finds
    // nothing to delete.
    EXPECT_EQ(error_of([&] { drives.delete_files("A:\\DATEN\\*.*"_cp); }), dos::kFileNotFound);
    EXPECT_EQ(error_of([&] { drives.delete_files("A:\\FEHLT\\*.*"_cp); }), dos::kPathNotFound);
}

TEST_F(DrivesTest, DeleteOneFile) {
    put_host_file(root / "A" / "DATEN" / "SCHUELER.SRT", "1");
    drives.delete_files("a:\\daten\\schueler.srt"_cp);
    EXPECT_FALSE(fs::exists(root / "A" / "DATEN" / "SCHUELER.SRT"));
    EXPECT_EQ(error_of([&] { drives.delete_files("A:\\DATEN\\SCHUELER.SRT"_cp); }), dos::kFileNotFound);
    EXPECT_EQ(error_of([&] { drives.delete_files("A:\\FEHLT\\SCHUELER.SRT"_cp); }), dos::kPathNotFound);
    // A folder named without a pattern is refused, not emptied or removed.
    EXPECT_EQ(error_of([&] { drives.delete_files("A:\\DATEN"_cp); }), dos::kAccessError);
}

TEST_F(DrivesTest, RenameNeverReplacesAnExistingFile) {
    put_host_file(root / "A" / "DATEN" / "ALT.DAT", "old");
    put_host_file(root / "A" / "DATEN" / "NEU.DAT", "new");
    // The rename of a POSIX host silently replaces its target, so Drives must look first, and
    // without regard to case: neu.dat collides with NEU.DAT.
    EXPECT_EQ(error_of([&] { drives.rename("A:\\DATEN\\ALT.DAT"_cp, "A:\\DATEN\\neu.dat"_cp); }), dos::kFileExists);
    EXPECT_EQ(host_bytes(root / "A" / "DATEN" / "ALT.DAT"), "old");
    EXPECT_EQ(host_bytes(root / "A" / "DATEN" / "NEU.DAT"), "new");

    drives.rename("A:\\DATEN\\ALT.DAT"_cp, "A:\\DATEN\\anders.dat"_cp);
    EXPECT_FALSE(fs::exists(root / "A" / "DATEN" / "ALT.DAT"));
    EXPECT_EQ(host_bytes(root / "A" / "DATEN" / "ANDERS.DAT"), "old");

    // ALT.DAT was renamed just above, so now the source is missing; in the next line it is the
    // target's folder.
    EXPECT_EQ(error_of([&] { drives.rename("A:\\DATEN\\ALT.DAT"_cp, "A:\\DATEN\\X.DAT"_cp); }), dos::kFileNotFound);
    EXPECT_EQ(error_of([&] { drives.rename("A:\\DATEN\\NEU.DAT"_cp, "A:\\FEHLT\\X.DAT"_cp); }), dos::kPathNotFound);

    drives.make_dir("A:\\KURS"_cp);
    drives.rename("A:\\KURS"_cp, "A:\\KURS2"_cp);
    EXPECT_TRUE(fs::is_directory(root / "A" / "KURS2"));
    EXPECT_EQ(error_of([&] { drives.rename("A:\\KURS2"_cp, "A:\\DATEN"_cp); }), dos::kFileExists);
    // A drive root can be neither renamed nor, as the next test shows, removed.
    EXPECT_EQ(error_of([&] { drives.rename("C:\\"_cp, "C:\\X"_cp); }), dos::kAccessError);
    EXPECT_TRUE(fs::is_directory(root / "C"));
}

TEST_F(DrivesTest, MakeAndRemoveFolders) {
    drives.make_dir("C:\\KURS"_cp);
    EXPECT_TRUE(fs::is_directory(root / "C" / "KURS"));
    // An existing folder gives an access error here, whereas rename reports an existing target as
    // kFileExists.
    EXPECT_EQ(error_of([&] { drives.make_dir("c:\\kurs"_cp); }), dos::kAccessError);
    EXPECT_EQ(error_of([&] { drives.make_dir("C:\\FEHLT\\KURS"_cp); }), dos::kPathNotFound);

    put_host_file(root / "C" / "KURS" / "ANZAHL.DAT", "");
    EXPECT_EQ(error_of([&] { drives.remove_dir("C:\\KURS"_cp); }), dos::kAccessError);
    fs::remove(root / "C" / "KURS" / "ANZAHL.DAT");
    drives.remove_dir("C:\\Kurs"_cp);
    EXPECT_FALSE(fs::exists(root / "C" / "KURS"));
    // A missing folder is "path not found", unlike a missing file in delete_files, which is "file
    // not found".
    EXPECT_EQ(error_of([&] { drives.remove_dir("C:\\KURS"_cp); }), dos::kPathNotFound);
    // An empty drive stays a drive.
    EXPECT_EQ(error_of([&] { drives.remove_dir("C:\\"_cp); }), dos::kAccessError);
    // Dot-dot at the root resolves to the root, so this is the drive folder again and must be
    // refused the same way.
    EXPECT_EQ(error_of([&] { drives.remove_dir("C:\\.."_cp); }), dos::kAccessError);
    EXPECT_TRUE(fs::is_directory(root / "C"));
}

TEST_F(DrivesTest, WholeFileRewriteGoesThroughATemporaryFile) {
    drives.write_whole_file("A:\\PROFIL.DAT"_cp, "new\r\n"_cp);
    EXPECT_EQ(host_bytes(root / "A" / "PROFIL.DAT"), "new\r\n");

    // The write that fails is the one to the temporary file, so PROFIL.DAT still has its former
    // bytes afterwards.
    h.faults().arm(FileOp::Write, "profil", dos::kDiskFull);
    EXPECT_EQ(error_of([&] { drives.write_whole_file("A:\\PROFIL.DAT"_cp, "half"_cp); }), dos::kDiskFull);
    EXPECT_EQ(host_bytes(root / "A" / "PROFIL.DAT"), "new\r\n");

    // When the rename fails, nothing but the old state is left behind.
    EXPECT_NE(error_of([&] { drives.write_whole_file("A:\\DATEN"_cp, "x"_cp); }), 0);
    EXPECT_TRUE(fs::is_directory(root / "A" / "DATEN"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root / "A")) names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, hence the sorting. The exact list also proves that
    // neither failed write left its temporary file behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DATEN", "PROFIL.DAT"}));
}

TEST(DosError, ErrnoMapsToTheDosNumbers) {
    struct Case {
        int error;
        int number;
    };
    // The expected values are plain numbers, so this table does not rest on the dos:: constants.
    // Several errno values share a number: a full disk, an exceeded quota and a file grown too
    // large all give 61.
    for (Case c : {Case{ENOENT, 53},
                   {ENOTDIR, 76},
                   {ENOSPC, 61},
                   {EDQUOT, 61},
                   {EFBIG, 61},
                   {EROFS, 70},
                   {EACCES, 75},
                   {EPERM, 75},
                   {ENOTEMPTY, 75},
                   {EISDIR, 75},
                   {ELOOP, 75},
                   {EEXIST, 58},
                   {EMFILE, 67},
                   {ENFILE, 67},
                   {EXDEV, 74},
                   {ENXIO, 68},
                   {EIO, 57}}) {
        EXPECT_EQ(dos_error_from_errno(c.error), c.number) << "errno " << c.error;
    }
}

TEST(DosError, TheFaultSwitchFailsTheNextMatchingOperations) {
    FaultSwitch faults;
    // The 2 is how many matching operations fail. The read and the write to another file do not
    // match and use up neither; the two writes to ANZAHL.DAT do, whatever the case of the path,
    // and then the switch is off.
    faults.arm(FileOp::Write, "anzahl", dos::kDiskFull, 2);
    EXPECT_NO_THROW(faults.check(FileOp::Read, "A:\\DATEN\\ANZAHL.DAT"));
    EXPECT_NO_THROW(faults.check(FileOp::Write, "A:\\DATEN\\SCHUELER.DAT"));
    EXPECT_EQ(error_of([&] { faults.check(FileOp::Write, "A:\\DATEN\\ANZAHL.DAT"); }), dos::kDiskFull);
    EXPECT_EQ(error_of([&] { faults.check(FileOp::Write, "a:\\daten\\anzahl.dat"); }), dos::kDiskFull);
    EXPECT_FALSE(faults.armed());
    EXPECT_NO_THROW(faults.check(FileOp::Write, "A:\\DATEN\\ANZAHL.DAT"));
}

TEST_F(DrivesTest, ANewFileIsMadeOnlyWhereNoEntryHasItsName) {
    put_host_file(root / "A" / "DATEN" / "DA.DAT", "alt");
    // A taken name is reported as false and not as an error, and the existing bytes stay; a
    // missing folder, further down, is an error.
    EXPECT_FALSE(drives.create_new_file("A:\\DATEN\\da.dat"_cp));
    EXPECT_EQ(host_bytes(root / "A" / "DATEN" / "DA.DAT"), "alt");
    EXPECT_TRUE(drives.create_new_file("A:\\DATEN\\NEU.DAT"_cp));
    EXPECT_EQ(host_bytes(root / "A" / "DATEN" / "NEU.DAT"), "");
    // Creating through this link would make FEHLT.DAT, the file it points at, so the link itself
    // has to count as the taken name.
    fs::create_symlink(root / "A" / "DATEN" / "FEHLT.DAT", root / "A" / "DATEN" / "LOSE.DAT");
    EXPECT_FALSE(drives.create_new_file("A:\\DATEN\\LOSE.DAT"_cp));  // a dangling link is an entry too
    EXPECT_FALSE(fs::exists(root / "A" / "DATEN" / "FEHLT.DAT"));
    EXPECT_EQ(error_of([&] { drives.create_new_file("A:\\FEHLT\\NEU.DAT"_cp); }), dos::kPathNotFound);
}

TEST_F(DrivesTest, DeletingAFolderNeverReachesThroughALink) {
    fs::create_directories(root / "C" / "ECHT");
    put_host_file(root / "C" / "ECHT" / "DATEN.DAT", "echt");
    fs::create_directory_symlink(root / "C" / "ECHT", root / "C" / "VERWEIS");
    // VERWEIS stays within C:, and reading or writing through such a link is allowed. The refusal
    // here is for deletion alone.
    EXPECT_EQ(error_of([&] { drives.delete_files("C:\\VERWEIS\\*.*"_cp); }), dos::kAccessError);
    EXPECT_EQ(error_of([&] { drives.remove_dir("C:\\VERWEIS"_cp); }), dos::kAccessError);
    EXPECT_EQ(host_bytes(root / "C" / "ECHT" / "DATEN.DAT"), "echt");

    // Links inside the folder stay, and so does what they point at.
    fs::create_directories(root / "C" / "KURS");
    put_host_file(root / "C" / "KURS" / "ANZAHL.DAT", "   1");
    fs::create_symlink(root / "C" / "ECHT" / "DATEN.DAT", root / "C" / "KURS" / "DATEN.DAT");
    drives.delete_files("C:\\KURS\\*.*"_cp);
    EXPECT_FALSE(fs::exists(root / "C" / "KURS" / "ANZAHL.DAT"));
    EXPECT_TRUE(fs::is_symlink(root / "C" / "KURS" / "DATEN.DAT"));
    EXPECT_EQ(host_bytes(root / "C" / "ECHT" / "DATEN.DAT"), "echt");
    // The link is still in the folder but is no match for the pattern, so nothing is left to
    // delete.
    EXPECT_EQ(error_of([&] { drives.delete_files("C:\\KURS\\*.*"_cp); }), dos::kFileNotFound);
}
