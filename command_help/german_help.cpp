/*
 * Gives a CLI11 command tree German help and turns a failed parse into a German sentence.
 * use_german_help walks the whole tree, whereas german_failure follows only the commands that were
 * parsed. It picks the wording by the class of the error and takes option names, values or stray
 * arguments from the parser's objects or its message. The validators at the end return an empty
 * string for a good value and a German sentence for a bad one, which german_failure puts behind
 * the option's name.
 */
#include "command_help/german_help.h"

#include <functional>
#include <sstream>

namespace {

class GermanFormatter : public CLI::Formatter {
  public:
    GermanFormatter() {
        // The first entry spells out std::pair and so fixes the element type; the others can then
        // be plain braces.
        for (auto [english, german] : {std::pair{"Usage", "Aufruf"},
                                       {"OPTIONS", "OPTIONEN"},
                                       {"SUBCOMMAND", "BEFEHL"},
                                       {"SUBCOMMANDS", "BEFEHLE"},
                                       {"Positionals", "Argumente"},
                                       {"REQUIRED", "(Pflicht)"},
                                       {"TEXT", "TEXT"},
                                       {"FLOAT", "ZAHL"},
                                       {"INT", "ZAHL"},
                                       {"UINT", "ZAHL"},
                                       {"Env", "Umgebung"},
                                       {"Needs", "braucht"},
                                       {"Excludes", "schließt aus"}})
            label(english, german);
    }

    // Neither "REQUIRED" nor the English notes on option counts.
    std::string make_description(const CLI::App* app) const override {
        std::string description = app->get_description();
        // An empty description gives no line at all, so the help does not start with a blank one.
        return description.empty() ? std::string() : description + "\n";
    }
};

// The empty filter {} makes get_subcommands return every subcommand, parsed or not; without an
// argument it returns only the parsed ones.
void each_app(CLI::App& app, const std::function<void(CLI::App&)>& visit) {
    visit(app);
    for (CLI::App* command : app.get_subcommands({})) each_app(*command, visit);
}

// The app itself is visited unchecked. A command that was not parsed cuts off everything below it.
void each_parsed_app(const CLI::App& app, const std::function<void(const CLI::App&)>& visit) {
    visit(app);
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->parsed()) each_parsed_app(*command, visit);
}

// The innermost command that was named on the command line.
const CLI::App& innermost(const CLI::App& app) {
    // Goes down through the first parsed command on each level; where none was parsed, the app
    // itself is the answer.
    for (const CLI::App* command : app.get_subcommands({}))
        if (command->parsed()) return innermost(*command);
    return app;
}

std::string command_names(const CLI::App& app) {
    std::string names;
    for (const CLI::App* command : app.get_subcommands({})) names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

// The arguments a and b become »a« »b«; an empty list gives an empty string.
std::string quoted_all(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "»" : " »") + argument + "«";
    return text;
}

std::vector<std::string> unexpected_arguments(const CLI::App& app) {
    std::vector<std::string> arguments;
    each_parsed_app(app, [&](const CLI::App& command) {
        // remaining(false) leaves out what the subcommands have left over, because the walk visits
        // them itself and would otherwise list it twice.
        for (const std::string& argument : command.remaining(false)) arguments.push_back(argument);
    });
    return arguments;
}

// The option a parser message is about: its name begins the message
// ("--format: ...") or follows its colon ("Could not convert: --x = ...").
const CLI::Option* option_named_in(const CLI::App& app, const std::string& message) {
    const CLI::Option* found = nullptr;
    each_parsed_app(app, [&](const CLI::App& command) {
        for (const CLI::Option* option : command.get_options()) {
            std::string name = option->get_name();
            // The colon or space after the name keeps --form from matching a message about
            // --format.
            bool named = message.starts_with(name + ":") || message.starts_with(name + " ") ||
                         message.find(": " + name + " ") != std::string::npos;
            // The first match stays, and an outer command is searched before its subcommands.
            if (!found && !name.empty() && named) found = option;
        }
    });
    return found;
}

std::string missing_text(const CLI::App& app) {
    const CLI::App& command = innermost(app);
    // get_subcommands() without a filter holds the parsed commands, so this is the case where a
    // command is required and none was recognised. With the commands add and list, a stray "lsit"
    // gives: Unbekannter Befehl »lsit«; möglich: add, list.
    if (command.get_require_subcommand_min() > 0 && command.get_subcommands().empty()) {
        std::vector<std::string> unknown = unexpected_arguments(app);
        std::string names = command_names(command);
        if (!unknown.empty())
            return "Unbekannter Befehl " + quoted_all({unknown.front()}) + "; möglich: " + names + ".";
        return "Es fehlt ein Befehl (" + names + ").";
    }
    std::string missing;
    each_parsed_app(app, [&](const CLI::App& parsed) {
        // Only the first required option without a value is named; later ones are passed over once
        // missing is filled.
        for (const CLI::Option* option : parsed.get_options())
            if (missing.empty() && option->get_required() && option->count() == 0) missing = option->get_name();
    });
    return missing.empty() ? "Es fehlt eine Angabe." : "Es fehlt " + missing + ".";
}

}  // namespace

void use_german_help(CLI::App& app) {
    auto formatter = std::make_shared<GermanFormatter>();
    each_app(app, [&](CLI::App& command) {
        command.formatter(formatter);
        // Set before the loop over the options, so that the loop meets the new help flag too.
        command.set_help_flag("-h,--help", "diese Hilfe zeigen");
        // Only the parser's default group names are replaced; a group with another name keeps it.
        if (command.get_group() == "Subcommands") command.group("Befehle");
        for (CLI::Option* option : command.get_options())
            if (option->get_group() == "Options") option->group("Optionen");
    });
}

std::string german_failure(const CLI::App& app, const CLI::ParseError& error) {
    std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> arguments = unexpected_arguments(app);
        return (arguments.size() > 1 ? "Diese Angaben passen hier nicht: " : "Diese Angabe passt hier nicht: ") +
               quoted_all(arguments) + ".";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) return missing_text(app);
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
        // The parser says "A excludes B".
        std::size_t at = message.find(" excludes ");
        // " excludes " is 10 characters long: in "--a excludes --b" it stands at 3, so the second
        // name begins at 13. Without it the code falls through to the general text at the end.
        if (at != std::string::npos)
            return message.substr(0, at) + " und " + message.substr(at + 10) + " gehen nicht zusammen.";
    }
    const CLI::Option* option = option_named_in(app, message);
    std::string name = option ? option->get_name() : std::string("Eine Option");
    if (dynamic_cast<const CLI::ValidationError*>(&error)) {
        // The validators of this program say what is wrong in German.
        std::size_t colon = message.find(": ");
        // Cuts at the first ": " only, which drops the option name the parser put in front; a
        // later one inside the value is kept.
        return name + ": " + (colon == std::string::npos ? message : message.substr(colon + 2));
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error)) {
        std::vector<std::string> values = option ? option->results() : std::vector<std::string>{};
        return (values.empty() ? std::string("Der Wert") : quoted_all(values)) + " passt nicht zu " + name + ".";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) return name + " braucht einen Wert.";
    return "Der Aufruf ist so nicht möglich.";
}

// Compares exactly, including upper and lower case. The lambda keeps its own copies of the values,
// as the validator outlives this call. The list in braces is the description for the help.
CLI::Validator one_of(std::vector<std::string> values) {
    std::string list;
    for (const std::string& value : values) list += (list.empty() ? "" : ",") + value;
    return CLI::Validator(
        [values, list](std::string& value) {
            for (const std::string& allowed : values)
                if (value == allowed) return std::string();
            std::string shown;
            for (const std::string& allowed : values) shown += (shown.empty() ? "" : ", ") + allowed;
            return "»" + value + "« ist nicht möglich, nur: " + shown + ".";
        },
        "{" + list + "}");
}

CLI::Validator positive_number() {
    return CLI::Validator(
        [](std::string& value) {
            std::istringstream in(value);
            double number = 0;
            // eof() demands that the number uses up the whole text: "2.5" passes, "2.5x" and "2.5
            // " do not.
            if (in >> number && in.eof() && number > 0) return std::string();
            return "»" + value + "« ist keine Zahl über 0.";
        },
        "ZAHL>0");
}

CLI::Validator whole_number_in(long lowest, long highest) {
    return CLI::Validator(
        [lowest, highest](std::string& value) {
            std::istringstream in(value);
            long number = 0;
            // Both limits are allowed. "3.5" fails because reading stops at the point, and a
            // number too large for long fails in the extraction itself.
            if (in >> number && in.eof() && number >= lowest && number <= highest) return std::string();
            return "»" + value + "« ist keine ganze Zahl von " + std::to_string(lowest) + " bis " +
                   std::to_string(highest) + ".";
        },
        "[" + std::to_string(lowest) + " - " + std::to_string(highest) + "]");
}
