// The selvatrix-print command, run as a user runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/harness.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh root with an empty LPT1 folder and runs the real command on it.
// SELVATRIX_ROOT is set for that one call, so the command works on this root without a --root
// option.
struct SelvatrixPrintTest : ::testing::Test {
    TempRoot root;
    fs::path folder() const { return root.path() / "LPT1"; }
    SelvatrixPrintTest() { fs::create_directory(folder()); }
    void job(const std::string& name, const std::string& bytes) {
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    // The arguments go into a shell command line as they stand, so a path must pass through
    // quoted() first. The output holds what is printed to stdout, without the error messages.
    CommandResult run(const std::string& arguments) {
        return run_command("SELVATRIX_ROOT=" + quoted(root.path()) + " " + SELVATRIX_PRINT + " " + arguments);
    }
    // With what it says on stderr after what it prints.
    CommandResult run_telling(const std::string& arguments) {
        // The parentheses put the whole call into a subshell, whose stderr is then joined to
        // stdout.
        return run_command("(SELVATRIX_ROOT=" + quoted(root.path()) + " " + SELVATRIX_PRINT + " " + arguments +
                           " 2>&1)");
    }
};

}  // namespace

TEST_F(SelvatrixPrintTest, WithoutAJobItCompletesEveryJobThatLacksItsPdfOrText) {
    job("JOB-19900305-103000-001.PRN", "alt\r\n");
    // These bytes are no PDF, so finding them unchanged afterwards proves that the file was not
    // rendered again.
    job("JOB-19900305-103000-001.pdf", "schon da");
    job("JOB-19900305-103000-002.PRN", "zwei\r\n");
    job("JOB-19900305-103000-002.txt", "schon da");
    job("JOB-19900305-103000-002.txt.part", "abgebrochen");
    // The literal is split because E and F are hex digits: written in one piece, "\x1bE" would be
    // read as a single, too large escape.
    job("JOB-19900306-080000-001.PRN",
        "\x1b"
        "ENeu\x1b"
        "F\r\n\x0c\r\n");
    CommandResult result = run("");
    EXPECT_EQ(result.exit_code, 0);
    // The jobs come in the order of their names, and a line names both files even where only one
    // of them was missing.
    EXPECT_EQ(result.output, (folder() / "JOB-19900305-103000-001.PRN").string() +
                                 " -> JOB-19900305-103000-001.pdf, JOB-19900305-103000-001.txt\n" +
                                 (folder() / "JOB-19900305-103000-002.PRN").string() +
                                 " -> JOB-19900305-103000-002.pdf, JOB-19900305-103000-002.txt\n" +
                                 (folder() / "JOB-19900306-080000-001.PRN").string() +
                                 " -> JOB-19900306-080000-001.pdf, JOB-19900306-080000-001.txt\n");
    // What was there stays; what was missing is written; the leftover part is gone.
    EXPECT_EQ(host_bytes(folder() / "JOB-19900305-103000-001.pdf"), "schon da");
    EXPECT_EQ(host_bytes(folder() / "JOB-19900305-103000-001.txt"), "alt\n");
    EXPECT_EQ(host_bytes(folder() / "JOB-19900305-103000-002.txt"), "schon da");
    EXPECT_EQ(pdf_page_count(folder() / "JOB-19900305-103000-002.pdf"), 1);
    EXPECT_FALSE(fs::exists(folder() / "JOB-19900305-103000-002.txt.part"));
    EXPECT_EQ(host_bytes(folder() / "JOB-19900306-080000-001.txt"), "Neu\n");
    EXPECT_TRUE(pdf_word(pdf_words(folder() / "JOB-19900306-080000-001.pdf"), "Neu").bold);

    // Now the folder is complete, so a second run renders nothing and says so, still with exit
    // status 0.
    result = run("");
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output, "Jeder Auftrag in " + folder().string() + " hat schon sein PDF und seinen Text.\n");
}

// Jobs named after their lists beside old ones without a name, the one
// found in the folder and the other given, and both sent.
TEST_F(SelvatrixPrintTest, JobsNamedAfterTheirListsAndOldOnesWithoutANameAreRenderedAndSent) {
    fs::path outbox = root.path() / "Ablage";
    fs::create_directory(outbox);
    // cp -t takes the target folder first, which leaves the end of the line free for the PDF's
    // path. A copy in the outbox thus proves that the job was sent.
    std::ofstream(root.path() / "printer.conf") << "send = cp -t " << quoted(outbox) << "\n";
    job("JOB-19900305-103000-001.PRN", "alt\r\n");
    job("JOB-19900305-103000-002 Wahlliste 7b.PRN", "7b\r\n");
    // Blanks, & and brackets mean something to a shell; the PDF still has to reach cp as one
    // argument with its name unchanged.
    job("JOB-19900305-103000-003 Zuteilungsliste 3 Kunst & Ton (Keller).PRN", "Ton\r\n");
    CommandResult result = run("--send");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    for (auto [stem, text] :
         {std::pair{"JOB-19900305-103000-001", "alt\n"}, std::pair{"JOB-19900305-103000-002 Wahlliste 7b", "7b\n"},
          std::pair{"JOB-19900305-103000-003 Zuteilungsliste 3 Kunst & Ton (Keller)", "Ton\n"}}) {
        EXPECT_EQ(host_bytes(folder() / (std::string(stem) + ".txt")), text) << stem;
        EXPECT_EQ(pdf_page_count(outbox / (std::string(stem) + ".pdf")), 1) << stem;
        EXPECT_NE(result.output.find(std::string(stem) + ".pdf gesendet"), std::string::npos) << stem;
    }

    // With the text gone and the PDF still there, the job given by its path must get its text
    // back.
    fs::remove(folder() / "JOB-19900305-103000-002 Wahlliste 7b.txt");
    result = run(quoted(folder() / "JOB-19900305-103000-002 Wahlliste 7b.PRN"));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.output,
              (folder() / "JOB-19900305-103000-002 Wahlliste 7b.PRN").string() +
                  " -> JOB-19900305-103000-002 Wahlliste 7b.pdf, JOB-19900305-103000-002 Wahlliste 7b.txt\n");
    EXPECT_EQ(host_bytes(folder() / "JOB-19900305-103000-002 Wahlliste 7b.txt"), "7b\n");
}

TEST_F(SelvatrixPrintTest, NamedJobsAreRenderedAtTheWidthAsked) {
    // 85 characters lie between the two widths: at 132 they stay on one line, at 80 they break
    // into 80 and 5. The break counts characters, for at 12 to the inch 80 of them fill less than
    // 7 inches.
    job("breit.PRN", "\x1bM" + std::string(85, 'x') + "\r\n");
    EXPECT_EQ(run(quoted(folder() / "breit.PRN")).exit_code, 0);
    EXPECT_EQ(host_bytes(folder() / "breit.txt"), std::string(85, 'x') + "\n");  // 132 unless told
    // Both files exist from the run before, yet a job named on the command line is rendered again.
    // A run without a job would have passed over it.
    EXPECT_EQ(run("--width 80 " + quoted(folder() / "breit.PRN")).exit_code, 0);
    EXPECT_EQ(host_bytes(folder() / "breit.txt"), std::string(80, 'x') + "\nxxxxx\n");
    EXPECT_EQ(host_bytes(folder() / "breit.PRN"), "\x1bM" + std::string(85, 'x') + "\r\n");
}

TEST_F(SelvatrixPrintTest, SendGivesEveryPdfToTheCommandOfPrinterConf) {
    fs::path outbox = root.path() / "Ablage";
    fs::create_directory(outbox);
    std::ofstream(root.path() / "printer.conf") << "send = cp -t " << quoted(outbox) << "\n";
    job("JOB-1.PRN", "eins\r\n");
    CommandResult result = run("--send");
    EXPECT_EQ(result.exit_code, 0);
    // The command must get the finished PDF, byte for byte the one that stays in the folder.
    EXPECT_EQ(host_bytes(outbox / "JOB-1.pdf"), host_bytes(folder() / "JOB-1.pdf"));
}

TEST_F(SelvatrixPrintTest, HelpAndErrorsTellWhatHappened) {
    struct Case {
        std::string arguments;
        int exit_code;
        std::string output;
    };
    job("gut.PRN", "gut\r\n");
    // Status 2 stands for a wrong call, where nothing is rendered, and 1 for a run in which
    // something failed. Error messages go to stderr, hence the empty outputs. The order matters:
    // --send works on all jobs and prints the line for gut.PRN only because no earlier case has
    // rendered it.
    const Case cases[] = {
        {"--help", 0, "Aufruf: selvatrix-print [OPTIONEN] [AUFTRAG...]\n"},
        {"--width 0 x.PRN", 2, ""},
        {"--width", 2, ""},
        {"--farbe", 2, ""},
        {"--send", 1, (folder() / "gut.PRN").string() + " -> gut.pdf, gut.txt\n"},  // no printer.conf: not sent
        {quoted(folder() / "fehlt.PRN") + " " + quoted(folder() / "gut.PRN"), 1,
         (folder() / "gut.PRN").string() + " -> gut.pdf, gut.txt\n"},
        {"--root " + quoted(root.path() / "leer"), 1, ""},
    };
    for (const Case& c : cases) {
        CommandResult result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.arguments;
        // Compares just the beginning, so that the help case needs only its first line. An empty
        // expectation fits any output here, which is why failing calls are compared in full below.
        EXPECT_EQ(result.output.substr(0, c.output.size()), c.output) << c.arguments;
        if (c.exit_code != 0) {
            EXPECT_EQ(result.output, c.output) << c.arguments;
        }
    }
    EXPECT_EQ(host_bytes(folder() / "gut.txt"), "gut\n");  // a missing job does not stop the others
}

TEST_F(SelvatrixPrintTest, AJobFileThatIsALinkIsRefusedByItsName) {
    TempRoot elsewhere;
    // The target is an ordinary job that could be rendered, so the refusal can only come from the
    // link.
    std::ofstream(elsewhere.path() / "geheim.PRN", std::ios::binary) << "geheim\r\n";
    fs::create_symlink(elsewhere.path() / "geheim.PRN", folder() / "JOB-1.PRN");
    // Once the command finds the link in the folder itself, once it is given the path. The
    // explicit std::string() gives both list elements the same type, which the loop over a braced
    // list needs.
    for (const std::string& arguments : {std::string(), quoted(folder() / "JOB-1.PRN")}) {
        CommandResult result = run_telling(arguments);
        EXPECT_EQ(result.exit_code, 1) << arguments;
        EXPECT_NE(result.output.find((folder() / "JOB-1.PRN").string() + " ist ein Verweis"), std::string::npos)
            << result.output;
        // Neither file may appear, or the content of the target would have found its way into the
        // folder.
        EXPECT_FALSE(fs::exists(folder() / "JOB-1.pdf")) << arguments;
        EXPECT_FALSE(fs::exists(folder() / "JOB-1.txt")) << arguments;
    }
}

TEST_F(SelvatrixPrintTest, APrinterConfItCannotReadIsLoggedAndTheJobsAreRenderedAllTheSame) {
    std::ofstream(root.path() / "printer.conf") << "# Drucker\ndrucker = lp\n";
    job("JOB-1.PRN", "eins\r\n");
    CommandResult result = run_telling("--send");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("printer.conf, Zeile 2: nur »send = BEFEHL ARGUMENTE« lässt sich einstellen"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(host_bytes(folder() / "JOB-1.txt"), "eins\n");
    // The log lies beside the jobs and holds this one message and nothing else, as no command was
    // run.
    EXPECT_EQ(host_bytes(folder() / "send.log"),
              "printer.conf, Zeile 2: nur »send = BEFEHL ARGUMENTE« lässt sich einstellen, nicht »drucker = lp«\n");
}

TEST_F(SelvatrixPrintTest, ItsHelpAndErrorsAreGerman) {
    struct Case {
        std::string arguments;
        std::string said;
    };
    // Compared in full, stderr included. A wrong call ends with the pointer to --help; a missing
    // job file does not, since the call itself was right.
    const Case cases[] = {
        {"--farbe", "selvatrix-print: unbekannte Option --farbe\nMehr dazu: selvatrix-print --help\n"},
        {"--width 0",
         "selvatrix-print: --width braucht eine Zahl von 1 bis 255, nicht »0«\n"
         "Mehr dazu: selvatrix-print --help\n"},
        {"--root", "selvatrix-print: --root braucht einen Wert\nMehr dazu: selvatrix-print --help\n"},
        {quoted(folder() / "fehlt.PRN"),
         "selvatrix-print: Es gibt keine Auftragsdatei " + (folder() / "fehlt.PRN").string() + "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(run_telling(c.arguments).output, c.said) << c.arguments;
    std::string help = run("--help").output;
    for (const char* line : {"Optionen:\n", "  -h, --help    dieser Text\n", "Exit-Status: 0 jeder Auftrag"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    // Guards against single English headings left among the German text.
    for (const char* english : {"Usage", "Options", "this text", "Exit codes"})
        EXPECT_EQ(help.find(english), std::string::npos) << english;
}
