// selvatrix --help and --version, and mondoklar's, answer without a
// terminal and without touching the drive root.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;

namespace {

#if defined(SELVATRIX_PROGRAM) && defined(MONDOKLAR_PROGRAM)
TEST(ProgramInformation, HelpAndVersionNeitherTouchTheTerminalNorTheRoot) {
    TempRoot parent;
    fs::path root = parent.path() / "wurzel";
    struct Case {
        const char* program;
        const char* arguments;
        int exit_code;
        std::string output;  // the start of it
    };
    const Case cases[] = {
        {SELVATRIX_PROGRAM, "--help", 0, "Aufruf: selvatrix [--help | --version]\n\nSELVA-TRIX plant die Projektwoche"},
        {SELVATRIX_PROGRAM, "--version", 0, "selvatrix (SELVA-TRIX) " SELVATRIX_VERSION "\n"},
        {MONDOKLAR_PROGRAM, "--help", 0, "Aufruf: mondoklar [--help | --version]\n\nMONDO-KLAR, der Klasseneditor"},
        {MONDOKLAR_PROGRAM, "--version", 0, "mondoklar (SELVA-TRIX) " SELVATRIX_VERSION "\n"},
        {SELVATRIX_PROGRAM, "--farbe", 2, ""},
    };
    for (const Case& c : cases) {
        // Standard input and output are no terminal: a program that went on
        // to the terminal would refuse with exit code 1.
        CommandResult result =
            run_command("SELVATRIX_ROOT=" + quoted(root) + " " + c.program + " " + c.arguments + " </dev/null");
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.output.substr(0, c.output.size()), c.output);
        if (c.exit_code == 0 && std::string(c.arguments) == "--version") {
            EXPECT_EQ(result.output, c.output);
        }
        EXPECT_FALSE(fs::exists(root));
    }
    CommandResult refused =
        run_command("(SELVATRIX_ROOT=" + quoted(root) + " " + MONDOKLAR_PROGRAM + " --farbe </dev/null 2>&1)");
    EXPECT_EQ(refused.output,
              "mondoklar: »--farbe« ist hier nicht möglich; das Programm nimmt nur --help oder "
              "--version.\n");
}
#endif

}  // namespace
