#pragma once
// The command line in German: a help formatter with German labels and one
// German text for each kind of error the parser reports, so that no English
// line of the parser library reaches a teacher.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

// The formatter for `app` and every subcommand it has when called; also
// renames the parser's default groups and its help flag.
void use_german_help(CLI::App& app);

// The text of a failed parse, to print after "PROGRAM: ".
std::string german_failure(const CLI::App& app, const CLI::ParseError& error);

// A validator for a value from a fixed list, with a German message.
CLI::Validator one_of(std::vector<std::string> values);
// A validator for a number above 0, with a German message.
CLI::Validator positive_number();
// A validator for a whole number from `lowest` to `highest`, with a German message.
CLI::Validator whole_number_in(long lowest, long highest);
