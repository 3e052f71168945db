/*
 * Runs the tool's backup and restore commands against temporary drive roots and compares what lies
 * on the disk before and after. The helpers at the top build a filled root, list a folder tree as
 * a map from path to bytes, and write archives that a regular backup would not produce. A typical
 * test takes such a map, backs up, restores into another folder and expects the same map, or
 * expects a refusal with its message and an unchanged map. Dates in file names come from the test
 * clock, so the names can be spelt out in full.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <map>

#include "files/journal.h"
#include "files/root_lock.h"
#include "support/menu_keys.h"
#include "tool_steps.h"

namespace fs = std::filesystem;

namespace {

// Every folder and file below the root, links followed, with its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
    // Paths are relative to the root and links are walked through under their own name, so a
    // linked drive D and a restored plain folder D give equal maps. Permissions and the links
    // themselves are not recorded; a test that cares about them must check them separately.
    std::map<std::string, std::string> all;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it)
        all[it->path().lexically_relative(root).string()] = it->is_directory() ? "<folder>" : host_bytes(it->path());
    return all;
}

// What the folder holds beside the root: nothing left over by a restore.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives the names in no fixed order; sorted, they can be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// A school of two data directories, one of them in a drive folder that is a
// link, a round folder, printer.conf and a printed list.
void school_with_everything(Harness& h, const fs::path& linked_drive) {
    h.students({{"Krause", "Noah", "5a", 1, 2, 0, 1}, {"Çelik", "Elif", "7b", 2, 1, 0, 2}});
    h.projects({{"Theater", "Frau Abel"}, {"Chemie", "Herr Bohm"}});
    fs::create_directories(linked_drive / "PW2026");
    // The link has to stand before the D: files are written, since they pass through it into
    // linked_drive.
    fs::create_symlink(linked_drive, h.root() / "D");
    h.write_file("D:\\PW2026\\SCHUELER.DAT", student_bytes("Großmann", "Jan", "9c"));
    // Four counters, each four characters wide; the second is the number of students. Its 1
    // matches the single record above and, with the two from h.students, makes the 3 students that
    // the backup reports.
    h.write_file("D:\\PW2026\\ANZAHL.DAT", "   0   1   0   0");
    fs::create_directories(h.root() / "RUNDE-2027");
    write_host_file(h, "RUNDE-2027/abgaben.log", "1;abc;3,1,2\n");
    fs::permissions(write_host_file(h, "RUNDE-2027/schluessel", "geheim"),
                    fs::perms::owner_read | fs::perms::owner_write);
    write_host_file(h, "printer.conf", "send = lp -d Lehrerzimmer\n");
    write_host_file(h, "LPT1/JOB-19900305-103000-001.PRN", "Liste\r\n\f");
}

// One archive entry to be written. A hard link has no type of its own here: it is a regular file
// with `link` set, whereas AE_IFLNK takes `link` as its symbolic target.
struct Member {
    std::string name = {};
    mode_t type = AE_IFREG;
    std::string bytes = {};
    std::string link = {};  // for a link, what it points to
};

// A .tar.gz of the members as given.
std::string archive_of(const fs::path& file, const std::vector<Member>& members) {
    // Names go into the archive as given, which is what lets a case carry "/tmp/evil" or
    // "A/../../evil".
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_pax_restricted(out);
    archive_write_open_filename(out, file.c_str());
    for (const Member& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_filetype(entry, member.type);
        archive_entry_set_perm(entry, 0644);
        // The size is part of the header, so it must be set before archive_write_header; the data
        // then follows in that length.
        archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
        if (member.type == AE_IFLNK) archive_entry_set_symlink(entry, member.link.c_str());
        if (member.type == AE_IFREG && !member.link.empty()) archive_entry_set_hardlink(entry, member.link.c_str());
        if (member.type == AE_IFCHR) archive_entry_set_rdev(entry, makedev(1, 3));
        archive_write_header(out, entry);
        if (!member.bytes.empty()) archive_write_data(out, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(out);
    archive_write_free(out);
    return file.string();
}

// A tar header by hand, gzipped, for a size no library writes without its bytes.
std::string archive_claiming(const fs::path& file, const std::string& name, const char* octal_size) {
    // The fields are put in by position, and each replacement is as long as what it replaces;
    // another length would shift all the fields behind it. So `octal_size` must have eleven
    // digits, and `name` may not run past the 100 bytes before the next field.
    std::string header(512, '\0');
    header.replace(0, name.size(), name);
    header.replace(100, 7, "0000644");
    header.replace(108, 7, "0000000");
    header.replace(116, 7, "0000000");
    header.replace(124, 11, octal_size);
    header.replace(136, 11, "00000000000");
    header[156] = '0';
    // The length is given because a plain literal would end at its NUL and put five bytes in place
    // of six.
    header.replace(257, 6, std::string("ustar\0", 6));
    header.replace(263, 2, "00");
    // A tar checksum is taken with its own field counted as eight blanks, so these go in before
    // the summing. Afterwards six octal digits and a NUL overwrite seven of them, and the last
    // blank stays.
    header.replace(148, 8, "        ");
    unsigned sum = 0;
    for (unsigned char ch : header) sum += ch;
    char checksum[8];
    // 512 bytes of at most 255 sum to no more than 130560, octal 377000, so six digits hold it.
    std::snprintf(checksum, sizeof checksum, "%06o", sum);
    header.replace(148, 7, std::string(checksum, 6) + '\0');
    std::string body = header + std::string(4096, 'x');
    archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    // The raw format adds no header of its own, so the hand-made one is the first thing inside the
    // gzip stream.
    archive_write_set_format_raw(out);
    archive_write_open_filename(out, file.c_str());
    archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_write_header(out, entry);
    archive_write_data(out, body.data(), body.size());
    archive_entry_free(entry);
    archive_write_close(out);
    archive_write_free(out);
    return file.string();
}

std::string bytes_in(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

// An archive without A/PROFIL.DAT is refused as no backup at all, so the cases below that are
// about another member carry it too and are turned down for that member.
const Member kProfile{.name = "A/PROFIL.DAT", .bytes = "A:\\DATEN\\\r\nKopf\r\n 5 \r\n 13 \r\n"};

}  // namespace

TEST(Backup, RestoresTheWholeRootByteForByteWithLinkedDriveAndRoundFolder) {
    Harness h;
    TempRoot elsewhere;
    school_with_everything(h, elsewhere.path() / "eigener-ordner");
    std::map<std::string, std::string> before = tree(h.root());
    fs::path file = elsewhere.path() / "sicherung.tar.gz";

    ToolRun backup = run_tool(h, {"backup", file.string()});
    ASSERT_EQ(backup.code, 0) << backup.err;
    // The message is compared up to " in "; what follows names the archive. The counts must be the
    // same as in the restore's message below.
    EXPECT_EQ(
        backup.out.substr(0, backup.out.find(" in ")),
        "Laufwerkswurzel " + h.root().string() + "\nGesichert: 2 Datenverzeichnisse, 3 Schüler, 9 Dateien, 539 Bytes");
    EXPECT_EQ(tree(h.root()), before) << "a backup changes nothing";

    fs::path restored = elsewhere.path() / "neu";
    ToolRun restore = run_tool(h, {"restore", file.string(), "--root", restored.string()});
    ASSERT_EQ(restore.code, 0) << restore.err;
    EXPECT_EQ(restore.out, "Wiederhergestellt in " + restored.string() +
                               ": 2 Datenverzeichnisse, 3 Schüler, 9 Dateien, 539 Bytes.\n");
    std::map<std::string, std::string> expected = before;
    // By default the printed job alone is missing. The "LPT1" entry stays in the expected map, so
    // the folder has to come back empty.
    expected.erase("LPT1/JOB-19900305-103000-001.PRN");
    EXPECT_EQ(tree(restored), expected);
    EXPECT_FALSE(fs::is_symlink(restored / "D")) << "a restored drive folder is a plain folder";
    // What only its owner may read stays so, and so is the archive itself.
    EXPECT_EQ(fs::status(restored / "RUNDE-2027/schluessel").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(names_in(elsewhere.path()), (std::vector<std::string>{"eigener-ordner", "neu", "sicherung.tar.gz"}));
}

TEST(Backup, TakesThePrintedListsOnlyWhenAsked) {
    Harness h;
    TempRoot elsewhere;
    write_host_file(h, "LPT1/JOB-19900305-103000-001.PRN", "Liste\r\n");
    for (bool with_lists : {false, true}) {
        fs::path file = elsewhere.path() / (with_lists ? "mit.tar.gz" : "ohne.tar.gz");
        std::vector<std::string> args{"backup", file.string()};
        if (with_lists) args.push_back("--with-lists");
        ASSERT_EQ(run_tool(h, args).code, 0);
        fs::path restored = elsewhere.path() / (with_lists ? "mit" : "ohne");
        ASSERT_EQ(run_tool(h, {"restore", file.string(), "--root", restored.string()}).code, 0);
        EXPECT_TRUE(fs::is_directory(restored / "LPT1")) << "the printer stays switched on";
        EXPECT_EQ(fs::exists(restored / "LPT1/JOB-19900305-103000-001.PRN"), with_lists);
    }
}

TEST(Backup, NamesItsArchiveAfterTheDayInTheCurrentFolder) {
    Harness h;
    TempRoot elsewhere;
    fs::path was = fs::current_path();
    fs::current_path(elsewhere.path());
    ToolRun run = run_tool(h, {"backup"});
    // The current folder belongs to the whole process. It is put back before the ASSERT, which on
    // failure leaves the test at once and would strand later tests in this temporary folder.
    fs::current_path(was);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(elsewhere.path() / "selvatrix-sicherung-1990-03-05.tar.gz"));
    EXPECT_NE(run.out.find(" in selvatrix-sicherung-1990-03-05.tar.gz ("), std::string::npos) << run.out;
}

TEST(Backup, RefusesToPutItsArchiveInsideTheRootItSaves) {
    Harness h;
    TempRoot elsewhere;
    fs::create_symlink(elsewhere.path(), h.root() / "D");
    // The last path looks as if it were outside, but D links to that very folder, so the archive
    // would lie inside the root by way of the link. Comparing path names alone would let it
    // through.
    for (const fs::path& file : {h.root() / "sicherung.tar.gz", h.root() / "A" / "DATEN" / "s.tar.gz",
                                 h.root() / "D" / "s.tar.gz", elsewhere.path() / "s.tar.gz"}) {
        ToolRun run = run_tool(h, {"backup", file.string()});
        EXPECT_EQ(run.code, 1) << file;
        EXPECT_EQ(run.err, "selvatrix-tool: " + file.string() +
                               ": Die Sicherung kann nicht im Laufwerksordner liegen, den sie sichert; bitte einen "
                               "Ordner außerhalb nennen.\n");
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(Backup, FinishesAnInterruptedStepBeforeItReads) {
    Harness h;
    TempRoot elsewhere;
    h.counters(0, 0, 0, 0);
    // A step left unfinished on disk: put "   7" at offset 4 of the 16-byte ANZAHL.DAT, and drop
    // SCHUELER.SRT. Applied to four zero counters, it turns the second into 7, hence "   0   7   0
    // 0" after the restore.
    std::string journal = journal::encode({{"ANZAHL.DAT", false, 16, {{4, "   7"}}}, {"SCHUELER.SRT", true, 0, {}}});
    write_host_file(h, "A/DATEN/CHANGE.JNL", journal);
    write_host_file(h, "A/DATEN/SCHUELER.SRT", "   1");
    fs::path file = elsewhere.path() / "s.tar.gz";
    ToolRun run = run_tool(h, {"backup", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(" 7 Schüler,"), std::string::npos) << run.out;
    ASSERT_EQ(run_tool(h, {"restore", file.string(), "--root", (elsewhere.path() / "r").string()}).code, 0);
    EXPECT_EQ(host_bytes(elsewhere.path() / "r/A/DATEN/ANZAHL.DAT"), "   0   7   0   0");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "r/A/DATEN/CHANGE.JNL"));
    EXPECT_FALSE(fs::exists(elsewhere.path() / "r/A/DATEN/SCHUELER.SRT"));
}

TEST(Backup, PassesOverALinkInsideADriveAndSaysSo) {
    Harness h;
    TempRoot elsewhere;
    // A drive folder may itself be a link and is followed, as D is in the first test. A link
    // deeper down is left out with a message, and the exit code stays 0.
    fs::create_symlink("/etc", h.root() / "C" / "ETC");
    fs::path file = elsewhere.path() / "s.tar.gz";
    ToolRun run = run_tool(h, {"backup", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "selvatrix-tool: C/ETC ist nicht gesichert: eine Verknüpfung oder keine gewöhnliche Datei.\n");
    ASSERT_EQ(run_tool(h, {"restore", file.string(), "--root", (elsewhere.path() / "r").string()}).code, 0);
    // symlink_status looks at the name itself; fs::exists on the path would follow the link and
    // miss a dangling one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere.path() / "r/C/ETC")));
}

TEST(Backup, IsRefusedWhileAnotherProgramHoldsTheRootOrADirectory) {
    Harness h;
    TempRoot elsewhere;
    fs::create_directories(h.root() / "C" / "PW2026");
    fs::path file = elsewhere.path() / "s.tar.gz";
    {
        // The lock lasts until the closing brace, so the second refusal below comes from the
        // directory's lock and not from this one.
        RootLock other(h.root());
        ToolRun run = run_tool(h, {"backup", file.string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("läuft schon"), std::string::npos) << run.err;
    }
    {
        OtherProgramLock other(h.root() / "C" / "PW2026");
        ToolRun run = run_tool(h, {"backup", file.string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("Mit C:\\PW2026\\ arbeitet schon"), std::string::npos) << run.err;
    }
    EXPECT_EQ(names_in(elsewhere.path()), std::vector<std::string>{});
}

TEST(Restore, KeepsTheOldRootBesideItUnderADatedName) {
    Harness h;
    TempRoot elsewhere;
    h.students({{"Krause", "Noah", "5a"}});
    fs::path file = elsewhere.path() / "s.tar.gz";
    ASSERT_EQ(run_tool(h, {"backup", file.string()}).code, 0);
    // A second student is added after the backup, so the saved state with one and the present
    // state with two can be told apart.
    h.students({{"Krause", "Noah", "5a"}, {"Falsch", "Import", "5a"}});
    std::map<std::string, std::string> changed = tree(h.root());

    ToolRun dry = run_tool(h, {"restore", file.string(), "--root", h.root().string(), "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out,
              "Probelauf: Die Sicherung ist in Ordnung: 1 Datenverzeichnis, 1 Schüler, 3 Dateien, 147 Bytes. "
              "Sie käme nach " +
                  h.root().string() + "; der bisherige Laufwerksordner bliebe unter " + h.root().string() +
                  "-alt-1990-03-05 erhalten. Es wurde nichts geschrieben.\n");
    EXPECT_EQ(tree(h.root()), changed);

    // The first pass sets aside the changed root with two students. The second finds that name
    // taken and sets aside the root just restored, under "-2". The full stop in the expected
    // message keeps the first name from matching the second.
    for (const char* kept : {"-alt-1990-03-05", "-alt-1990-03-05-2"}) {
        ToolRun run = run_tool(h, {"restore", file.string(), "--root", h.root().string()});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("Der bisherige Laufwerksordner liegt jetzt unter " + h.root().string() + kept + "."),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(h.counter(2), 1);
    }
    EXPECT_EQ(tree(h.root().string() + "-alt-1990-03-05"), changed);
    // These folders lie beside the harness's root, not in it, so the test removes them itself.
    fs::remove_all(h.root().string() + "-alt-1990-03-05");
    fs::remove_all(h.root().string() + "-alt-1990-03-05-2");
}

TEST(Restore, RefusesAHostileOrDamagedArchiveAndLeavesTheTargetUntouched) {
    Harness h;
    TempRoot elsewhere;
    h.students({{"Krause", "Noah", "5a"}});
    fs::path good = elsewhere.path() / "gut.tar.gz";
    ASSERT_EQ(run_tool(h, {"backup", good.string()}).code, 0);
    std::string good_bytes = host_bytes(good);
    // The target in a folder of its own, so that nothing else appears beside it.
    TempRoot beside_target;
    fs::path target = beside_target.path() / "schule";
    // A good restore first makes the target a valid root, so that a refusal below stems from the
    // archive and not from the target.
    ASSERT_EQ(run_tool(h, {"restore", good.string(), "--root", target.string()}).code, 0);
    std::map<std::string, std::string> before = tree(target);

    auto file = [&](const char* name) { return elsewhere.path() / name; };
    struct Case {
        const char* what;
        std::string archive;
        std::string refusal;
    };
    // The archives are written while this list is built. 63 * 9999 + 1 = 629938 is one byte more
    // than 9,999 records of 63 bytes, about 615 KB. "77777777777" is octal for 8,589,934,591
    // bytes, yet 4096 follow, so that refusal has to rest on the size the header claims. "C/X"
    // comes first as a file, and "C/X/Y" would then need it as a folder.
    std::vector<Case> cases = {
        {"an absolute path", archive_of(file("abs.tar.gz"), {kProfile, {.name = "/tmp/evil", .bytes = "x"}}),
         "Das Archiv enthält einen absoluten Pfad: /tmp/evil."},
        {"a climb out", archive_of(file("up.tar.gz"), {kProfile, {.name = "A/../../evil", .bytes = "x"}}),
         "Das Archiv enthält einen Pfad mit \"..\": A/../../evil."},
        {"a link", archive_of(file("link.tar.gz"), {kProfile, {.name = "C/ETC", .type = AE_IFLNK, .link = "/etc"}}),
         "Das Archiv enthält eine Verknüpfung: C/ETC."},
        {"a hard link", archive_of(file("hard.tar.gz"), {kProfile, {.name = "C/PW", .link = "A/PROFIL.DAT"}}),
         "Das Archiv enthält eine Verknüpfung: C/PW."},
        {"a device", archive_of(file("dev.tar.gz"), {kProfile, {.name = "C/NULL", .type = AE_IFCHR}}),
         "Das Archiv enthält ein Gerät oder eine andere besondere Datei: C/NULL."},
        {"a student file over 9,999 records",
         archive_of(file("big.tar.gz"),
                    {kProfile, {.name = "A/DATEN/SCHUELER.DAT", .bytes = std::string(63 * 9999 + 1, ' ')}}),
         "A/DATEN/SCHUELER.DAT ist größer, als die Datei sein kann (615 KB)."},
        {"a member far over any file's size", archive_claiming(file("huge.tar.gz"), "C/GROSS.PDF", "77777777777"),
         "C/GROSS.PDF ist größer, als die Datei sein kann (64 MB)."},
        {"a name twice, as file and folder",
         archive_of(file("twice.tar.gz"), {kProfile, {.name = "C/X", .bytes = "a"}, {.name = "C/X/Y", .bytes = "b"}}),
         "C/X/Y steht zweimal im Archiv, als Datei und als Ordner oder doppelt."},
        {"no profile", archive_of(file("none.tar.gz"), {{.name = "C/X", .bytes = "a"}}),
         "Die Datei ist keine Sicherung eines Laufwerksordners: A/PROFIL.DAT fehlt."},
        {"a truncated archive", bytes_in(file("cut.tar.gz"), good_bytes.substr(0, good_bytes.size() / 2)),
         "Das Archiv ist beschädigt, unvollständig oder keine Sicherung"},
        {"no archive at all", bytes_in(file("list.csv"), "Neu;Nina;8a\n"),
         "Das Archiv ist beschädigt, unvollständig oder keine Sicherung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun run = run_tool(h, {"restore", c.archive, "--root", target.string()});
        EXPECT_EQ(run.code, 1);
        // rfind at position 0 tests for a prefix. The message goes on after the refusal, at least
        // with the sentence checked next.
        EXPECT_EQ(run.err.rfind("selvatrix-tool: " + c.archive + ": " + c.refusal, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Es wurde nichts wiederhergestellt."), std::string::npos) << run.err;
        EXPECT_EQ(tree(target), before);
        EXPECT_EQ(names_in(beside_target.path()), std::vector<std::string>{"schule"});
    }
}

TEST(Restore, IsRefusedWhileSelvatrixHoldsADirectory) {
    Harness h;
    TempRoot elsewhere;
    h.students({{"Krause", "Noah", "5a"}});
    fs::path file = elsewhere.path() / "s.tar.gz";
    ASSERT_EQ(run_tool(h, {"backup", file.string()}).code, 0);
    std::map<std::string, std::string> before, after;
    ToolRun refused;
    // The Action runs among the key presses, while the program is open and holds A:\DATEN\. Both
    // snapshots are taken inside it, so they frame the restore alone; the results are checked
    // after Esc has ended the run.
    h.keys(Action{[&] {
               before = tree(h.root());
               refused = run_tool(h, {"restore", file.string(), "--root", h.root().string()});
               after = tree(h.root());
           }},
           Key::Esc);
    h.run();
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("SELVA-TRIX"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Mit A:\\DATEN\\ arbeitet schon"), std::string::npos) << refused.err;
    EXPECT_EQ(after, before);
    EXPECT_FALSE(fs::exists(h.root().string() + "-alt-1990-03-05"));
}

TEST(Backup, ReadsTheRoundFolderWhileTheServerHoldsItButARestoreWaits) {
    Harness h;
    TempRoot elsewhere;
    fs::create_directories(h.root() / "RUNDE-2027");
    write_host_file(h, "RUNDE-2027/abgaben.log", "1;abc;3,1,2\n");
    fs::path file = elsewhere.path() / "s.tar.gz";
    // Held for the rest of the test. The backup, which reads the round folder, gets through under
    // this lock; the restore is stopped, as it would set the whole root aside.
    OtherProgramLock server(h.root() / "RUNDE-2027");
    ToolRun backup = run_tool(h, {"backup", file.string()});
    ASSERT_EQ(backup.code, 0) << backup.err;
    std::map<std::string, std::string> before = tree(h.root());
    ToolRun restore = run_tool(h, {"restore", file.string(), "--root", h.root().string()});
    EXPECT_EQ(restore.code, 1);
    EXPECT_EQ(restore.err,
              "selvatrix-tool: Im Ordner RUNDE-2027 läuft eine Wunschrunde; bitte erst selvatrix-web beenden.\n");
    EXPECT_EQ(tree(h.root()), before);
    EXPECT_FALSE(fs::exists(h.root().string() + "-alt-1990-03-05"));
}

TEST(Restore, OntoAPcWhoseRootIsGoneAndNeverIntoAFolderThatIsNoRoot) {
    Harness h;
    TempRoot elsewhere;
    h.students({{"Krause", "Noah", "5a"}});
    fs::path file = elsewhere.path() / "s.tar.gz";
    ASSERT_EQ(run_tool(h, {"backup", file.string()}).code, 0);
    std::map<std::string, std::string> saved = tree(h.root());

    // A PC that was reset: neither the default root nor the one named is there.
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    FaultSwitch faults;
    std::ostringstream out, err;
    std::istringstream in;
    // The first field is the default root, a folder "weg" that does not exist. Both restores below
    // share this environment, the first naming another root.
    ToolEnvironment reset{elsewhere.path() / "weg", clock, faults, out, err, in};
    fs::path fresh = elsewhere.path() / "neu";
    EXPECT_EQ(run_tool({"selvatrix-tool", "restore", file.string(), "--root", fresh.string()}, reset), 0) << err.str();
    EXPECT_EQ(tree(fresh), saved);
    // Without --root the restore goes to the default root and creates it.
    EXPECT_EQ(run_tool({"selvatrix-tool", "restore", file.string()}, reset), 0) << err.str();
    EXPECT_EQ(tree(elsewhere.path() / "weg"), saved);

    // A folder of other files is not set aside for a drive root.
    fs::path home = elsewhere.path() / "home";
    fs::create_directories(home / "docs");
    std::ofstream(home / "docs" / "letter.txt") << "Liebe Eltern";
    // An existing folder is set aside for a restore when it is a drive root, recognised by
    // A/PROFIL.DAT. This one lacks that file, so it is neither filled nor renamed.
    ToolRun refused = run_tool(h, {"restore", file.string(), "--root", home.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("ist keine Laufwerkswurzel (es fehlt A/PROFIL.DAT)"), std::string::npos) << refused.err;
    EXPECT_EQ(host_bytes(home / "docs" / "letter.txt"), "Liebe Eltern");
    EXPECT_FALSE(fs::exists(elsewhere.path() / "home-alt-1990-03-05"));
}
