#pragma once
// --help and --version of the two terminal programs, answered before the
// drive root or the terminal is touched.
#include <cstdio>
#include <optional>
#include <string>

struct ProgramInformation {
    const char* name;     // as called
    const char* help;     // ends in a newline
    const char* version;  // one line, without its newline
};

// The exit code when the command line asks for information or is wrong;
// none when the program is to start.
inline std::optional<int> answer_information_request(int argc, char** argv, const ProgramInformation& program) {
    if (argc < 2) return std::nullopt;
    std::string argument = argv[1];
    bool known = argument == "--help" || argument == "-h" || argument == "--version";
    if (argc == 2 && known) {
        if (argument == "--version")
            std::printf("%s\n", program.version);
        else
            std::fputs(program.help, stdout);
        return 0;
    }
    std::fprintf(stderr, "%s: »%s« ist hier nicht möglich; das Programm nimmt nur --help oder --version.\n",
                 program.name, known ? argv[2] : argv[1]);
    return 2;
}
