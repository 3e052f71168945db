// The tool's help and its command-line errors are German, whatever the
// parser library would have said.
#include <gtest/gtest.h>

#include "tool_steps.h"

namespace {

// The listed command paths are run with --help one after another on the same harness, and each
// output is checked both for the German parts it must have and for English words it must not have.
TEST(GermanCommandLine, EveryHelpIsGerman) {
    Harness h;
    // The empty list stands for the tool itself: its arguments come down to --help alone.
    for (std::vector<std::string> command : std::vector<std::vector<std::string>>{{},
                                                                                  {"import"},
                                                                                  {"import", "students"},
                                                                                  {"import", "projects"},
                                                                                  {"import", "wishes"},
                                                                                  {"export"},
                                                                                  {"classes"},
                                                                                  {"optimum"},
                                                                                  {"check"},
                                                                                  {"sort"},
                                                                                  {"round"},
                                                                                  {"round", "open"},
                                                                                  {"round", "close"}}) {
        std::vector<std::string> args = command;
        args.push_back("--help");
        ToolRun help = run_tool(h, args);
        SCOPED_TRACE(help.out);
        EXPECT_EQ(help.code, 0);
        // The usage text is expected behind the first line break. Without any break, npos + 1
        // wraps to 0, so the check below would compare the start of the output instead of
        // throwing. Its 22 characters are the 8 of »Aufruf: « and the 14 of the tool's name.
        std::size_t second_line = help.out.find('\n') + 1;
        EXPECT_EQ(help.out.substr(second_line, 22), "Aufruf: selvatrix-tool");
        EXPECT_NE(help.out.find("\nOptionen:\n"), std::string::npos);
        EXPECT_NE(help.out.find("-h,--help                   diese Hilfe zeigen\n"), std::string::npos);
        // The search minds upper and lower case, so Options and OPTIONS both have to stand here.
        // »Optionen« and »[OPTIONEN]« contain neither of them.
        for (const char* english : {"Usage", "Options", "OPTIONS", "Subcommands", "SUBCOMMAND", "Positionals",
                                    "REQUIRED", "Print this", "FLOAT"})
            EXPECT_EQ(help.out.find(english), std::string::npos) << english;
    }
    ToolRun top = run_tool(h, {"--help"});
    EXPECT_NE(top.out.find("Aufruf: selvatrix-tool [OPTIONEN] BEFEHL\n"), std::string::npos);
    EXPECT_NE(top.out.find("\nBefehle:\n  import "), std::string::npos);
    EXPECT_NE(run_tool(h, {"import", "students", "--help"}).out.find("\nArgumente:\n  DATEI TEXT (Pflicht) "),
              std::string::npos);
}

// A command line that cannot be used must end with code 2, while an import that refuses its file
// ends with 1.
TEST(GermanCommandLine, EveryKindOfParseErrorIsToldInGerman) {
    Harness h;
    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    // The sentences are compared to the letter, so a new command has to be added to both command
    // lists here, at its place in the order. One leftover argument gets the singular sentence, two
    // get the plural. A time limit of 0 is the first value outside the range, and 0,1 has two
    // numbers where three or four are needed.
    const Case cases[] = {
        {{},
         "Es fehlt ein Befehl (import, export, classes, optimum, backup, restore, history, undo, round, check, sort)."},
        {{"zuteilen"},
         "Unbekannter Befehl »zuteilen«; möglich: import, export, classes, optimum, backup, restore, history, undo, "
         "round, check, sort."},
        {{"import"}, "Es fehlt ein Befehl (students, projects, wishes)."},
        {{"import", "students"}, "Es fehlt DATEI."},
        {{"export"}, "Es fehlt WAS."},
        {{"export", "students", "x.csv"}, "Diese Angabe passt hier nicht: »x.csv«."},
        {{"--farbe", "rot", "classes"}, "Diese Angaben passen hier nicht: »--farbe« »rot«."},
        {{"export", "teachers"}, "WAS: »teachers« ist nicht möglich, nur: students, projects, allocation."},
        {{"export", "students", "--format", "pdf"}, "--format: »pdf« ist nicht möglich, nur: csv, xlsx."},
        {{"--path"}, "--path braucht einen Wert."},
        {{"optimum", "--time-limit", "0"}, "--time-limit: »0« ist keine Zahl über 0."},
        {{"optimum", "--costs", "0,1"},
         "--costs: drei oder vier ganze Zahlen ab 0, durch Kommas getrennt, z.B. 0,1,3,5"},
        {{"export", "students", "--format", "xlsx"}, "--format: xlsx braucht eine Zieldatei (-o)"},
        {{"optimum", "--free-all", "--only-unplaced"}, "--free-all und --only-unplaced gehen nicht zusammen."},
    };
    for (const Case& c : cases) {
        ToolRun run = run_tool(h, c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run.code, 2);
        // first_line is just the part that differs; the prefix and the pointer to --help are the
        // same for each case.
        EXPECT_EQ(run.err, "selvatrix-tool: " + c.first_line + "\nMehr dazu: selvatrix-tool --help\n");
        // Not even the location line that an import prints is expected here.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
