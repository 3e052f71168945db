/*
 * Checks the export of students, projects and allocation as CSV and as a workbook, and what
 * happens to the place it is written to. The first tests compare contents, including the way back
 * through the import. The later ones point -o at links, a FIFO, a device node, /dev/stdout and a
 * folder, and check that the export writes through them or refuses without harming what is there.
 * They share one small school and the expected student table, and each builds its own Harness so
 * that files left by one cannot affect another.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <regex>
#include <thread>

#include "tool_steps.h"

namespace fs = std::filesystem;

namespace {

// Two projects, three students: one in his second choice, one in a project
// that is none of his wishes, one not allocated.
void write_export_school(Harness& h) {
    // The seventh value is the number of students already allocated, exported as "Zugeteilt". The
    // semicolon and the quotation marks in the second project are there to force quoting: such a
    // cell is put in quotes and each quote inside it is doubled.
    h.projects({{"Theater", "Frau Abel", 5, 13, 2, 20, 1}, {"Chemie; Physik", "Herr \"Bo\" Bohm", 8, 10, 1, 0, 1}});
    // The last value is the allocated project. The first student has wishes 1, 2, 1 and sits in
    // project 2, so the "Wunsch" column shows 2. The second wished only for project 2 but sits in
    // 1, which gives "keiner". The third has zeros throughout, which become empty cells.
    h.students({{"Müller", "Anna", "7c", 1, 2, 1, 2},
                {"Groß", "Jörg", "MSS 11", 2, 2, 2, 1},
                {"Adler", "Ada", "5a", 0, 0, 0, 0}});
}

// The UTF-8 byte order mark, by which spreadsheet programs recognize the encoding, so that umlauts
// come out right.
const std::string kBom = "\xEF\xBB\xBF";

TEST(Export, WritesEachTableAsUtf8CsvWithAHeaderRow) {
    struct Case {
        const char* what;
        std::string csv;
    };
    for (const Case& c : {
             Case{"students", kBom + "Nr;Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\r\n"
                                     "1;Müller;Anna;7c;1;2;1\r\n"
                                     "2;Groß;Jörg;MSS 11;2;2;2\r\n"
                                     "3;Adler;Ada;5a;;;\r\n"},
             Case{"projects", kBom + "Nr;Thema;Projektleiter;von Klasse;bis Klasse;Minimum;Maximum;Zugeteilt\r\n"
                                     "1;Theater;Frau Abel;5;13;2;20;1\r\n"
                                     "2;\"Chemie; Physik\";\"Herr \"\"Bo\"\" Bohm\";8;10;1;0;1\r\n"},
             Case{"allocation", kBom + "Nr;Nachname;Vorname;Klasse;Projekt;Thema;Wunsch\r\n"
                                       "1;Müller;Anna;7c;2;\"Chemie; Physik\";2\r\n"
                                       "2;Groß;Jörg;MSS 11;1;Theater;keiner\r\n"
                                       "3;Adler;Ada;5a;;;\r\n"},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        write_export_school(h);
        std::string before = data_files(h);
        ToolRun on_screen = run_tool(h, {"export", c.what});
        EXPECT_EQ(on_screen.code, 0) << on_screen.err;
        // The output has to match from its first byte, so nothing but the table may go to standard
        // output; the same bytes are then expected in the file.
        EXPECT_EQ(on_screen.out, c.csv);
        std::string file = (h.root() / "out.csv").string();
        EXPECT_EQ(run_tool(h, {"export", c.what, "-o", file}).code, 0);
        EXPECT_EQ(host_bytes(file), c.csv);
        EXPECT_EQ(data_files(h), before);
    }
}

TEST(Export, AnExportedClassListImportsAgainToTheSameRecords) {
    Harness h;
    write_export_school(h);
    std::string records = h.file(kStudentsFile);
    std::string file = (h.root() / "students.csv").string();
    ASSERT_EQ(run_tool(h, {"export", "students", "-o", file}).code, 0);
    // Emptying the list makes sure that the records compared at the end can only come from the
    // import.
    h.students({});
    // Two wishes lie outside their project's grades, as the wish form lets
    // the user confirm; the import takes them when told so.
    EXPECT_EQ(run_tool(h, {"import", "students", file}).code, 1);
    ToolRun run = run_tool(h, {"import", "students", file, "--accept-grades"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The allocation is not part of a class list.
    std::string expected = records;
    // A student record is 63 bytes long and its last three hold the allocated project, so the
    // second record's field starts at 63 + 60 = 123. Three bytes are replaced by three blanks,
    // which keeps the offsets of the later records valid.
    for (int s = 0; s < 3; ++s) expected.replace(63 * s + 60, 3, "   ");
    EXPECT_EQ(h.file(kStudentsFile), expected);
}

TEST(Export, TextThatLooksLikeAFormulaIsWrittenBehindAnApostropheAndReadBackWithout) {
    Harness h;
    h.projects({{"=SUMME(A1)", "-Herr Bohm", 5, 13, 1, 20}});
    ToolRun run = run_tool(h, {"export", "projects"});
    // The line breaks on both sides tie the match to one whole row. The apostrophe is put before a
    // leading "=" as well as a leading "-", since spreadsheet programs read both as the start of a
    // formula.
    EXPECT_NE(run.out.find("\r\n1;'=SUMME(A1);'-Herr Bohm;5;13;1;20;0\r\n"), std::string::npos) << run.out;
    // The record has to be fetched before the projects are emptied, as it is the standard the
    // imported one is measured by.
    std::string record = h.project_record(1);
    std::string file = write_host_file(h, "projects.csv", run.out);
    h.projects({});
    ASSERT_EQ(run_tool(h, {"import", "projects", file}).code, 0);
    EXPECT_EQ(h.project_record(1).substr(0, 100), record.substr(0, 100));
}

// The cells of the first sheet of a workbook, by reference ("B2"), read
// from the sheet's XML with unzip.
std::map<std::string, std::string> sheet_cells(const std::string& workbook, std::string* xml_out = nullptr) {
    std::string command = "unzip -p '" + workbook + "' xl/worksheets/sheet1.xml";
    std::string xml;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // If the pipe could not be opened the loop ends at once, and the empty result makes the
    // comparison in the calling test fail.
    for (std::size_t got; pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, got);
    if (pipe) pclose(pipe);
    if (xml_out) *xml_out = xml;
    std::map<std::string, std::string> cells;
    // Group 1 is the cell reference, group 2 the text of an inline string and group 3 a plain
    // number. A cell without content does not match, so it is missing from the map instead of
    // being there as an empty string.
    std::regex cell(R"re(<c r="([A-Z]+[0-9]+)"[^>]*>(?:<is><t[^>]*>([^<]*)</t></is>|<v>([^<]*)</v>)</c>)re");
    for (std::sregex_iterator it(xml.begin(), xml.end(), cell), end; it != end; ++it)
        cells[(*it)[1]] = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
    return cells;
}

TEST(Export, TheWorkbookHoldsTheSameCellsWithAFrozenHeaderRow) {
    Harness h;
    write_export_school(h);
    std::string file = (h.root() / "allocation.xlsx").string();
    ToolRun run = run_tool(h, {"export", "allocation", "-o", file});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string xml;
    std::map<std::string, std::string> cells = sheet_cells(file, &xml);
    // Row 4 ends at D4 because the third student has no allocation: the cells for project, topic
    // and wish hold nothing and so do not appear among the cells read.
    std::map<std::string, std::string> expected = {{"A1", "Nr"},
                                                   {"B1", "Nachname"},
                                                   {"C1", "Vorname"},
                                                   {"D1", "Klasse"},
                                                   {"E1", "Projekt"},
                                                   {"F1", "Thema"},
                                                   {"G1", "Wunsch"},
                                                   {"A2", "1"},
                                                   {"B2", "Müller"},
                                                   {"C2", "Anna"},
                                                   {"D2", "7c"},
                                                   {"E2", "2"},
                                                   {"F2", "Chemie; Physik"},
                                                   {"G2", "2"},
                                                   {"A3", "2"},
                                                   {"B3", "Groß"},
                                                   {"C3", "Jörg"},
                                                   {"D3", "MSS 11"},
                                                   {"E3", "1"},
                                                   {"F3", "Theater"},
                                                   {"G3", "keiner"},
                                                   {"A4", "3"},
                                                   {"B4", "Adler"},
                                                   {"C4", "Ada"},
                                                   {"D4", "5a"}};
    EXPECT_EQ(cells, expected);
    EXPECT_NE(xml.find(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"),
              std::string::npos);
    // Column F is as wide as "Chemie; Physik" and a little more.
    EXPECT_NE(xml.find(R"(<col min="6" max="6" width="16.7109375" customWidth="1"/>)"), std::string::npos) << xml;
}

TEST(Export, AFileThatCannotBeWrittenIsNamedAndLeftAlone) {
    Harness h;
    write_export_school(h);
    // The folder does not exist, so the file cannot be created in it. The message has to contain
    // the path as the user gave it.
    std::string file = (h.root() / "missing-folder" / "out.xlsx").string();
    ToolRun run = run_tool(h, {"export", "students", "-o", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
}

}  // namespace

namespace {

// It must stay below kBom, since strings at namespace scope in one source file are initialized in
// the order of their definitions.
const std::string kStudentsCsv = kBom +
                                 "Nr;Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\r\n"
                                 "1;Müller;Anna;7c;1;2;1\r\n"
                                 "2;Groß;Jörg;MSS 11;2;2;2\r\n"
                                 "3;Adler;Ada;5a;;;\r\n";

// lstat describes the node itself and does not follow a link, so a FIFO or device that was
// replaced by something else shows up. If the call fails, the failure is recorded and the zeroed
// status passes for neither kind of node. The word struct is needed because a function is also
// called stat.
struct stat node_status(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

}  // namespace

TEST(Export, ALinkLeadsToTheFileItNamesAndStaysALink) {
    Harness h;
    write_export_school(h);
    fs::create_directory(h.root() / "geteilt");
    std::ofstream(h.root() / "geteilt" / "Zuteilung.csv") << "alt";
    struct Case {
        const char* what;
        // A relative target counts from the folder of the link, here the harness root, and not
        // from the working directory of the test.
        fs::path target;  // as the link names it
        fs::path file;    // the file the export reaches
    };
    for (const Case& c : {Case{"to a file", "geteilt/Zuteilung.csv", h.root() / "geteilt" / "Zuteilung.csv"},
                          Case{"to a file not there yet", "geteilt/Neu.csv", h.root() / "geteilt" / "Neu.csv"},
                          Case{"to a link to a file", "link-1.csv", h.root() / "geteilt" / "Zuteilung.csv"}}) {
        SCOPED_TRACE(c.what);
        fs::path link = h.root() / "link-2.csv";
        // This removes the link left by the previous case and not the file it leads to. In the
        // first case there is nothing to remove, which is not an error.
        fs::remove(link);
        if (!fs::exists(h.root() / "link-1.csv")) fs::create_symlink("geteilt/Zuteilung.csv", h.root() / "link-1.csv");
        fs::create_symlink(c.target, link);
        ToolRun run = run_tool(h, {"export", "students", "-o", link.string()});
        EXPECT_EQ(run.code, 0) << run.err;
        // If the export had put a new file in place of the link, read_symlink would throw here.
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(host_bytes(c.file), kStudentsCsv);
    }
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(h.root() / "geteilt"), fs::directory_iterator()), 2);
}

TEST(Export, AFifoIsWrittenThroughAndStaysAFifo) {
    Harness h;
    write_export_school(h);
    fs::path fifo = h.root() / "ausgabe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string read_back;
    // The reader has to run beside the tool: opening a FIFO for writing blocks until someone opens
    // it for reading. Its read ends when the writing side is closed.
    std::thread reader([&] { read_back = host_bytes(fifo); });
    ToolRun run = run_tool(h, {"export", "students", "-o", fifo.string()});
    // Only after the join is read_back complete and free to be read by this thread.
    reader.join();
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(read_back, kStudentsCsv);
    EXPECT_TRUE(S_ISFIFO(node_status(fifo).st_mode));
    // A workbook needs no seeking on it either.
    std::thread workbook_reader([&] { read_back = host_bytes(fifo); });
    // The name has no extension that could tell the format, so it is given explicitly. The new
    // content replaces what read_back held from the first run.
    run = run_tool(h, {"export", "students", "--format", "xlsx", "-o", fifo.string()});
    workbook_reader.join();
    EXPECT_EQ(run.code, 0) << run.err;
    // These four bytes open every ZIP file that has entries, and a workbook is a ZIP file.
    EXPECT_EQ(read_back.substr(0, 4), "PK\x03\x04");
    EXPECT_TRUE(S_ISFIFO(node_status(fifo).st_mode));
}

TEST(Export, ADeviceNodeIsWrittenThroughAndStaysTheDevice) {
    Harness h;
    write_export_school(h);
    fs::path device = h.root() / "null";
    // On Linux, character device 1, 3 is the null device. The test makes a node of its own in the
    // harness folder, so the system's /dev/null is not at stake. What is written there vanishes,
    // so only the node's type and numbers can be checked afterwards.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "making a device node needs root";
    ToolRun run = run_tool(h, {"export", "students", "-o", device.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    struct stat status = node_status(device);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(status.st_rdev, makedev(1, 3));
}

TEST(Export, DevStdoutIsTheProgramsOwnOutputAsRedirected) {
    Harness h;
    write_export_school(h);
    fs::path redirected = h.root() / "umgeleitet.csv";
    std::ofstream(redirected) << "schon da\n";
    // Output still waiting in the buffer has to leave before descriptor 1 is switched, or it would
    // end up in the redirected file.
    std::fflush(stdout);
    int saved = dup(1);
    // Without O_TRUNC the existing line stays, and O_APPEND sends every write to the end of the
    // file. An export that replaced or truncated the file would lose that line.
    int file = open(redirected.c_str(), O_WRONLY | O_APPEND);  // as ">>" leaves it
    ASSERT_GE(file, 0);
    dup2(file, 1);
    close(file);
    ToolRun run = run_tool(h, {"export", "students", "-o", "/dev/stdout"});
    // Standard output is restored before the expectations, so that their messages reach the
    // terminal and not the file under test.
    dup2(saved, 1);
    close(saved);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(host_bytes(redirected), "schon da\n" + kStudentsCsv);
    // The line naming the data directory goes where it goes when the sheet is on the screen.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, location_line(h));
}

TEST(Export, ALinkWhoseFileCannotBeReplacedWholeIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    Harness h;
    write_export_school(h);
    fs::path shared = h.root() / "geteilt";
    fs::create_directory(shared);
    std::ofstream(shared / "Zuteilung.csv") << "alt";
    // Without write permission on the folder no file can be created beside the target, although
    // the target itself could still be opened and overwritten. That is the case the export has to
    // refuse.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_symlink(shared / "Zuteilung.csv", h.root() / "link.csv");
    ToolRun run = run_tool(h, {"export", "students", "-o", (h.root() / "link.csv").string()});
    // The permissions are given back before anything is checked, so that the folder can be cleared
    // away whatever the outcome.
    fs::permissions(shared, fs::perms::owner_all);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "selvatrix-tool: " + (h.root() / "link.csv").string() +
                           ": Die Datei ist eine Verknüpfung auf »" + (shared / "Zuteilung.csv").string() +
                           "«, neben der sich keine Zwischendatei anlegen lässt (Permission denied); so ließe sie "
                           "sich nur stückweise überschreiben. Nichts geschrieben.\n");
    // The old content shows that the refusal came before the first byte was written.
    EXPECT_EQ(host_bytes(shared / "Zuteilung.csv"), "alt");
}

TEST(Export, AFolderIsNoOutputFile) {
    Harness h;
    write_export_school(h);
    // The harness root is used as the output path because it is certain to exist as a folder.
    ToolRun run = run_tool(h, {"export", "students", "-o", h.root().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "selvatrix-tool: " + h.root().string() + ": Das ist ein Ordner, keine Datei.\n");
}
