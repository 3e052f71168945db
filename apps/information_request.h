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
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        std::fputs(program.help, stdout);
        return 0;
    }
    if (argc == 2 && argument == "--version") {
        std::printf("%s\n", program.version);
        return 0;
    }
    std::fprintf(stderr, "%s: »%s« ist hier nicht möglich; das Programm nimmt nur --help oder --version.\n",
                 program.name, argument.c_str());
    return 2;
}
