// Every job the program prints is finished when its list ends, also when
// the list is given up part-way: its PDF and text file stand beside it, and
// the PDF goes to the send command of printer.conf.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "printing/printing_frame.h"
#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/pdf_reading.h"
#include "support/screen_checks.h"

namespace fs = std::filesystem;

namespace {

// A list of the test's own through the printing frame, printed from "Setup editieren".
MenuEntries printing(std::vector<std::string> lines, bool wide = false) {
    MenuEntries entries;
    // Captured by value, because the entry runs long after this function has returned and its
    // parameters are gone.
    entries.edit_setup = [=](Selvatrix& app) {
        PrintedList list(app, Place::PrintStudentList, Paper::Continuous, "Schülerliste"_cp);
        if (wide) list.wide_lines();
        for (const std::string& line : lines) list.line(Text::from_bytes(line));
    };
    return entries;
}

// The title window's key, then the Setup menu and its first entry.
void print_from_setup(Harness& h) {
    open_menu(h, Menu::Setup);
    h.keys(Key::Enter);
}

struct ListRenderingTest : ::testing::Test {
    Harness h;
    fs::path folder() const { return h.root() / "LPT1"; }
    std::vector<fs::path> files() const {
        std::vector<fs::path> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder()))
            names.push_back(entry.path().filename());
        // A directory is read in no fixed order, so the names are sorted before they are compared
        // with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Replaces the whole configuration. The stream closes at the end of the statement, so the file
    // is complete before the program runs.
    void send_command(const std::string& line) { std::ofstream(h.root() / "printer.conf") << line << "\n"; }
};

// Date, time, a three-digit counter and the name of the list. The harness clock stands still, so
// the names can be written down here; two jobs in one run differ by the counter alone.
const fs::path kJob = "JOB-19900305-103000-001 Schülerliste.PRN";
const fs::path kPdf = "JOB-19900305-103000-001 Schülerliste.pdf";
const fs::path kText = "JOB-19900305-103000-001 Schülerliste.txt";

}  // namespace

TEST_F(ListRenderingTest, AListThatEndsLeavesJobPdfAndTextSideBySide) {
    // Only queues the keys. They are played by h.run, which also receives the list to be printed.
    print_from_setup(h);
    h.run(printing({"\x0e    Liste",
                    "\x1b"
                    "EZeile 2\x1b"
                    "F",
                    "\x0c"}));
    EXPECT_EQ(files(), (std::vector<fs::path>{kJob, kPdf, kText}));
    // The job file keeps the control bytes as sent, with a line end after every line, even after
    // the form feed. The text file below has neither.
    EXPECT_EQ(host_bytes(folder() / kJob),
              "\x0e    Liste\r\n\x1b"
              "EZeile 2\x1b"
              "F\r\n\x0c\r\n");
    EXPECT_EQ(host_bytes(folder() / kText), "    Liste\nZeile 2\n");
    // The form feed and line end that close the job must not add a blank sheet.
    EXPECT_EQ(pdf_page_count(folder() / kPdf), 1);
    EXPECT_TRUE(pdf_word(pdf_words(folder() / kPdf), "Zeile").bold);
    EXPECT_TRUE(shows(h, 12, 27, "      Setup editieren       "));  // back in its menu
}

TEST_F(ListRenderingTest, AListGivenUpPartWayIsRenderedAsFarAsItPrinted) {
    MenuEntries entries;
    entries.edit_setup = [](Selvatrix& app) {
        PrintedList list(app, Place::PrintStudentList, Paper::Continuous, "Schülerliste"_cp);
        list.line("Kopf"_cp);
        // Armed after the first line has gone out, so "Kopf" is printed and "Zeile" is the write
        // that fails.
        app.machine.faults.arm(FileOp::Print, "", dos::kDeviceFault);
        list.line("Zeile"_cp);
    };
    print_from_setup(h);
    h.keys(Key::Esc);  // the problem box: back to the menu
    h.run(entries);
    EXPECT_EQ(files(), (std::vector<fs::path>{kJob, kPdf, kText}));
    // The line that failed is missing, but what came before it is rendered like a finished list.
    EXPECT_EQ(host_bytes(folder() / kText), "Kopf\n");
    EXPECT_EQ(pdf_layout_text(folder() / kPdf, 1), "Kopf\n\f");
    // Giving up leads to a different screen than a list that ends, which returns to the Setup
    // menu.
    EXPECT_TRUE(shows(h, 11, 23, "     Eingeben von Projektdaten     "));
}

TEST_F(ListRenderingTest, AJobLeftOpenIsFinishedWhenTheFunctionReturns) {
    MenuEntries entries;
    // Writes to the printer without a PrintedList, so nothing in this function ends the job; that
    // is left to the code that called it.
    entries.edit_setup = [](Selvatrix& app) { app.machine.printer.write("Erste\r\n"_cp); };
    print_from_setup(h);
    print_from_setup(h);
    h.keys(Key::Enter);
    h.run(entries);
    // Each run of the entry is a job of its own; one no list named has no name.
    EXPECT_EQ(files(), (std::vector<fs::path>{"JOB-19900305-103000-001.PRN", "JOB-19900305-103000-001.pdf",
                                              "JOB-19900305-103000-001.txt", "JOB-19900305-103000-002.PRN",
                                              "JOB-19900305-103000-002.pdf", "JOB-19900305-103000-002.txt"}));
    EXPECT_EQ(host_bytes(folder() / "JOB-19900305-103000-001.txt"), "Erste\n");
}

TEST_F(ListRenderingTest, TheLineWidthSetForAListReachesTheRendering) {
    // At 12 per inch, 85 characters take 510 of the sheet's 576 points. The printer itself would
    // not break the line, so a break can come only from the line width.
    std::string wide = "\x1bM" + std::string(85, 'x');
    print_from_setup(h);
    h.run(printing({wide}));
    EXPECT_EQ(host_bytes(folder() / kText), std::string(80, 'x') + "\nxxxxx\n");  // broken by the system at 80

    Harness wider;
    print_from_setup(wider);
    wider.run(printing({wide}, true));
    EXPECT_EQ(host_bytes(wider.root() / "LPT1" / kText), std::string(85, 'x') + "\n");
}

TEST_F(ListRenderingTest, TheSendCommandReceivesThePdfWithoutAShell) {
    // A shell would split this name at the blanks, end the command at the semicolon and replace
    // $HOME. The copy arrives only if the name reaches cp as one unchanged argument.
    fs::path outbox = h.root() / "an den Drucker; rm -rf $HOME";
    fs::create_directory(outbox);
    // The quotes in printer.conf keep the folder name together. The path of the PDF is not given
    // here: the program adds it as the last argument.
    send_command("send = cp -t \"" + outbox.string() + "\"");
    print_from_setup(h);
    h.run(printing({"Liste"}));
    EXPECT_EQ(host_bytes(outbox / kPdf), host_bytes(folder() / kPdf));
    // The log shows the arguments joined by blanks, without the quotes of the configuration.
    EXPECT_NE(host_bytes(folder() / "send.log").find("cp -t " + outbox.string() + " " + (folder() / kPdf).string()),
              std::string::npos);
}

TEST_F(ListRenderingTest, AFailingSendIsAPrinterErrorAndKeepsJobAndPdf) {
    // The command starts but ends with code 1, unlike one that cannot be started at all.
    send_command("send = false");
    print_from_setup(h);
    h.keys(Key::Enter);  // try again: it fails again
    h.run(printing({"Liste"}));
    EXPECT_NE(h.row(12).find("Der Zugriff auf den Drucker ist gestört! (Zeile 260)"), std::string::npos) << h.dump();
    EXPECT_EQ(files(), (std::vector<fs::path>{kJob, kPdf, kText, "send.log"}));
    // The line stands there once although Enter tried again: only the sending is repeated, not the
    // printing.
    EXPECT_EQ(host_bytes(folder() / kJob), "Liste\r\n");
    EXPECT_EQ(host_bytes(folder() / kText), "Liste\n");
    std::string attempt = "false " + (folder() / kPdf).string() + "\n";
    std::string failure = "false " + (folder() / kPdf).string() + " endete mit dem Fehlercode 1\n";
    // Each attempt is logged before its outcome, so two attempts leave four lines.
    EXPECT_EQ(host_bytes(folder() / "send.log"), attempt + failure + attempt + failure);
}

TEST_F(ListRenderingTest, AfterAFailedSendEscLetsItBe) {
    // No program of this name is expected on the host, so the failure comes from the start of the
    // command and not from its exit code.
    send_command("send = selvatrix-no-such-command -x");
    print_from_setup(h);
    h.keys(Key::Esc);
    h.run(printing({"Liste"}));
    EXPECT_TRUE(shows(h, 12, 27, "      Setup editieren       "));  // the list had ended: back in its menu
    // Giving up the sending does not touch the files that were already rendered.
    EXPECT_EQ(host_bytes(folder() / kText), "Liste\n");
    EXPECT_NE(host_bytes(folder() / "send.log").find("selvatrix-no-such-command lässt sich nicht starten"),
              std::string::npos);
}

TEST_F(ListRenderingTest, AListPrintedFromTheMenusLeavesJobPdfAndText) {
    h.projects({{"Theater", "Frau Abel"}, {"Zirkus", "Herr Bohm"}, {"Chor", "Frau Cramer"}});
    // The last four numbers are three wishes and the project allotted. Müller wished for 1 and 2
    // and has 3, Schmidt-Rottluff wished for 2 and has 1, so both are listed; Adler has her first
    // wish and is not.
    h.students({{"Müller", "Hans", "10b", 1, 2, 0, 3},
                {"Adler", "Anna", "7a", 1, 2, 3, 1},
                {"Schmidt-Rottluff", "Maximilian-Jörg", "MSS 12", 2, 0, 0, 1}});
    open_menu(h, Menu::Zuteilung);
    h.keys("A", "J", "x");  // the analysis prints the students placed without a matching wish
    h.run();
    const fs::path job = "JOB-19900305-103000-001 Ohne Wunsch zugeteilte Schüler.PRN";
    const fs::path pdf = "JOB-19900305-103000-001 Ohne Wunsch zugeteilte Schüler.pdf";
    const fs::path text = "JOB-19900305-103000-001 Ohne Wunsch zugeteilte Schüler.txt";
    EXPECT_EQ(files(), (std::vector<fs::path>{job, pdf, text}));
    EXPECT_EQ(host_bytes(folder() / text),
              "                      Ohne Wunsch zugeteilte Schüler(innen)\n"
              "\n"
              "\n"
              "             1 Hans Müller                                         10b\n"
              "             2 Maximilian-Jörg Schmidt-Rottluff                 MSS 12\n");
    EXPECT_EQ(pdf_page_count(folder() / pdf), 1);
    std::vector<PdfWord> words = pdf_words(folder() / pdf);
    EXPECT_TRUE(pdf_word(words, "Ohne").bold);
    EXPECT_FALSE(pdf_word(words, "Müller").bold);
    // The 8 inches of the printer's line are scaled to the A4 width less a margin of 28.35 points
    // on each side: 538.576 / 576 * 7.2 is about 6.73 points for a column.
    const double pica = 7.2 * (595.276 - 2 * 28.35) / 576;  // a column at 10 per inch on the A4 page
    // The heading starts behind 22 characters and "Hans" behind 15, so the two words stand seven
    // columns apart, about 47.1 points.
    EXPECT_NEAR(pdf_word(words, "Ohne").x - pdf_word(words, "Hans").x, (22 - 15) * pica, 0.05);
}

TEST_F(ListRenderingTest, NoLinkInThePrinterFolderLeadsAWriteOutsideIt) {
    struct Case {
        const char* name;
        std::string link;  // in LPT1, to a file outside the drive root
        // False leaves the link dangling: a write that followed it would create the file outside.
        bool outside_exists;
        std::vector<fs::path> files;  // LPT1 after the list
    };
    // Links at the part files and the final names of PDF and text give way, and the job keeps its
    // counter. A link at the name of a job stays, and the counter moves on to 002, even if the
    // link bears the name of another list, since a counter serves one job only.
    const Case cases[] = {
        {"the PDF's part file", "JOB-19900305-103000-001 Schülerliste.pdf.part", true, {kJob, kPdf, kText}},
        {"the text's part file", "JOB-19900305-103000-001 Schülerliste.txt.part", true, {kJob, kPdf, kText}},
        {"the final PDF", "JOB-19900305-103000-001 Schülerliste.pdf", true, {kJob, kPdf, kText}},
        {"the final text", "JOB-19900305-103000-001 Schülerliste.txt", true, {kJob, kPdf, kText}},
        {"a dangling link at the job's name",
         "JOB-19900305-103000-001 Schülerliste.PRN",
         false,
         {kJob, "JOB-19900305-103000-002 Schülerliste.PRN", "JOB-19900305-103000-002 Schülerliste.pdf",
          "JOB-19900305-103000-002 Schülerliste.txt"}},
        {"a dangling link at the counter of another list's job",
         "JOB-19900305-103000-001 Projektliste.PRN",
         false,
         {"JOB-19900305-103000-001 Projektliste.PRN", "JOB-19900305-103000-002 Schülerliste.PRN",
          "JOB-19900305-103000-002 Schülerliste.pdf", "JOB-19900305-103000-002 Schülerliste.txt"}},
        {"the send log (the send goes on: the log only explains)", "send.log", true, {kJob, kPdf, kText, "send.log"}},
    };
    for (const Case& c : cases) {
        Harness h;
        TempRoot elsewhere;
        fs::path outside = elsewhere.path() / "Zeugnisse.txt";
        if (c.outside_exists) std::ofstream(outside, std::ios::binary) << "nicht anfassen";
        fs::path folder = h.root() / "LPT1";
        fs::create_symlink(outside, folder / c.link);
        // The log is written to only when there is something to send; "true" succeeds without
        // doing anything with the PDF.
        if (c.link == "send.log") std::ofstream(h.root() / "printer.conf") << "send = true\n";
        print_from_setup(h);
        h.run(printing({"Liste"}));
        // An existing file must keep its content, and behind a dangling link nothing may have come
        // into being. symlink_status looks at the path itself and does not follow a link there.
        if (c.outside_exists)
            EXPECT_EQ(host_bytes(outside), "nicht anfassen") << c.name;
        else
            EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << c.name;
        std::vector<fs::path> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.files) << c.name;
        // Where the link has the name of a job it sorts first and stays in the folder, so the job
        // really printed is the second name.
        fs::path job = c.files[0] == c.link ? c.files[1] : c.files[0];
        EXPECT_EQ(host_bytes(folder / job), "Liste\r\n") << c.name;
        // A copy, because replace_extension changes the path it is called on and not only the
        // value it returns.
        fs::path text = job;
        EXPECT_EQ(host_bytes(folder / text.replace_extension(".txt")), "Liste\n") << c.name;
    }
}

TEST_F(ListRenderingTest, PrinterConfWithAByteOrderMarkIsRead) {
    fs::path outbox = h.root() / "Ablage";
    fs::create_directory(outbox);
    // The mark stands directly before "send" and the line ends with a carriage return; neither may
    // become part of the command or its arguments.
    std::ofstream(h.root() / "printer.conf") << "\xEF\xBB\xBFsend = cp -t \"" << outbox.string() << "\"\r\n";
    print_from_setup(h);
    h.run(printing({"Liste"}));
    EXPECT_EQ(host_bytes(outbox / kPdf), host_bytes(folder() / kPdf));
    EXPECT_TRUE(shows(h, 12, 27, "      Setup editieren       "));
}

TEST_F(ListRenderingTest, ALineOfPrinterConfItCannotReadIsNamedUnderTheProblemBoxAndLogged) {
    send_command("# Drucker\ndrucker = lp");
    print_from_setup(h);
    h.keys(Key::Enter);  // again: the same
    h.run(printing({"Liste"}));
    EXPECT_NE(h.row(12).find("Der Zugriff auf den Drucker ist gestört! (Zeile 260)"), std::string::npos) << h.dump();
    const std::string reason = " printer.conf, Zeile 2, ist nicht lesbar; der Grund steht in LPT1\\send.log. ";
    EXPECT_TRUE(shows(h, 15, 3, reason)) << h.dump();
    EXPECT_EQ(files(), (std::vector<fs::path>{kJob, kPdf, kText, "send.log"}));  // rendered all the same
    EXPECT_EQ(host_bytes(folder() / kText), "Liste\n");
    const std::string logged =
        "printer.conf, Zeile 2: nur »send = BEFEHL ARGUMENTE« lässt sich einstellen, nicht »drucker = lp«\n";
    // The configuration is read again for the second attempt, so the same reason is logged twice.
    EXPECT_EQ(host_bytes(folder() / "send.log"), logged + logged);
}

TEST_F(ListRenderingTest, AProgramToldToEndAtASheetPromptFinishesTheJobFirst) {
    MenuEntries entries;
    entries.edit_setup = [](Selvatrix& app) {
        PrintedList list(app, Place::PrintStudentList, Paper::SingleSheets, "Schülerliste"_cp);
        list.line("Erste Seite"_cp);
        // Waits for a key between the two sheets; the action queued below takes the place of that
        // key.
        next_sheet_prompt(app);
        list.line("Zweite Seite"_cp);
    };
    print_from_setup(h);
    // The exception leaves the prompt and passes through the function while its list is still
    // open, so the job has to be finished on the way out.
    h.keys(Action{[] { throw EndedBySignal{SIGTERM}; }});  // at the next-sheet prompt
    // Finishing the job must not swallow the exception, which still has to reach the caller and
    // end the program.
    EXPECT_THROW(h.run(entries), EndedBySignal);
    EXPECT_EQ(files(), (std::vector<fs::path>{kJob, kPdf, kText}));
    // The second sheet was never printed, so neither its text nor a page for it may appear.
    EXPECT_EQ(host_bytes(folder() / kText), "Erste Seite\n");
    EXPECT_EQ(pdf_page_count(folder() / kPdf), 1);
}
