// Every command tells the drive root and the data directory it works in,
// and none of them makes a drive root.
#include <gtest/gtest.h>

#include "tool_steps.h"

namespace fs = std::filesystem;

namespace {

// The root is handed on as it comes, existing or not, so the caller can look afterwards at what
// became of it. Both output streams are caught apart, since which of them a text goes to is part
// of what is checked.
ToolRun run_on_root(const fs::path& root, std::vector<std::string> args) {
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    FaultSwitch faults;
    std::ostringstream out, err;
    std::istringstream in;
    ToolEnvironment environment{root, clock, faults, out, err, in};
    // The program's name goes in front, as in argv, so callers give the command and its options
    // alone.
    args.insert(args.begin(), "selvatrix-tool");
    ToolRun run;
    run.code = run_tool(args, environment);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(WhereItWorks, ARootThatIsMissingOrEmptyIsRefusedAndNotMade) {
    TempRoot parent;
    fs::create_directory(parent.path() / "leer");
    // "fehlt" is never created and "leer" is created without content; both must get the same
    // refusal.
    for (const char* name : {"fehlt", "leer"}) {
        fs::path root = parent.path() / name;
        for (std::vector<std::string> args :
             {std::vector<std::string>{"export", "students"}, {"optimum"}, {"classes", "--print"}}) {
            SCOPED_TRACE(std::string(name) + " " + args.front());
            ToolRun run = run_on_root(root, args);
            EXPECT_EQ(run.code, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "selvatrix-tool: " + root.string() +
                                   ": Diese Laufwerkswurzel gibt es nicht oder sie ist leer. SELVA-TRIX legt sie "
                                   "beim ersten Start an; sonst SELVATRIX_ROOT auf die Laufwerkswurzel setzen, in "
                                   "der die Daten liegen.\n");
        }
        // Three commands have run by now: "fehlt" must still be missing, and "leer" must be there
        // with nothing in it.
        EXPECT_EQ(fs::exists(root), std::string(name) == "leer");
        if (fs::exists(root)) {
            EXPECT_TRUE(fs::is_empty(root));
        }
    }
}

TEST(WhereItWorks, TheReportNamesTheDataDirectoryAndTheRootAndASheetStaysClean) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    fs::create_directory(h.root() / "C" / "PW2026");
    ToolRun optimum = run_tool(h, {"--path", "c:\\pw2026\\", "optimum"});
    // The + 1 keeps the line feed in the compared line. Without a line feed, npos + 1 wraps to 0
    // and an empty text is compared.
    EXPECT_EQ(optimum.out.substr(0, optimum.out.find('\n') + 1), location_line(h, "c:\\pw2026\\", "C/PW2026"));

    // A sheet on standard output has the line on the error output instead.
    ToolRun sheet = run_tool(h, {"export", "projects"});
    EXPECT_EQ(sheet.code, 0);
    // The sheet starts with the UTF-8 byte order mark, so a location line printed before it would
    // show here.
    EXPECT_EQ(sheet.out.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(sheet.err, location_line(h));
    // With -o the sheet goes to a file, so standard output is free for the location line.
    ToolRun to_file = run_tool(h, {"export", "projects", "-o", (h.root() / "p.csv").string()});
    EXPECT_EQ(to_file.out, location_line(h));
    EXPECT_EQ(to_file.err, "");
}

}  // namespace
