#include "setup/setup_editor.h"

#include <array>
#include <optional>

#include "data/number_field.h"
#include "shell/input.h"
#include "shell/start_up.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/form_driver.h"
#include "ui/wait_window.h"

namespace {

constexpr int kHeaderRow = 12, kLowestRow = 15, kHighestRow = 17;
constexpr int kHeaderColumn = 3, kGradeColumn = 57;
constexpr int kHeaderWidth = 76, kGradeWidth = 2;
constexpr ProfilePlaces kSetupProfilePlaces{.open = Place::SetupOpenProfile,
                                            .path = Place::SetupReadProfilePath,
                                            .header = Place::SetupReadProfileHeader,
                                            .lowest = Place::SetupReadProfileLowestGrade,
                                            .highest = Place::SetupReadProfileHighestGrade};

enum class Field { Header, Lowest, Highest };

struct SetupValues {
    Text header_line;
    int lowest_grade, highest_grade;
    bool operator==(const SetupValues&) const = default;
};

SetupValues values_of(const Selvatrix& app) {
    return {app.header_line, app.lowest_grade, app.highest_grade};
}

bool grade_in_range(long grade) {
    return grade >= 1 && grade <= 13;
}

// A grade field starts from the digits and a blank, cut to the field: "5 " or "13".
Text grade_start_text(int grade) {
    return left_number(grade, kGradeWidth);
}

void show_header(Selvatrix& app) {
    app.machine.screen.put(kHeaderRow, kHeaderColumn, pad_right(app.header_line, kHeaderWidth), app.value_attr());
}

void show_grade(Selvatrix& app, int row, int grade) {
    app.machine.screen.put(row, kGradeColumn, number_field(grade, kGradeWidth), app.value_attr());
}

// The fields in Field's order; the header line's label stands two rows above it.
const std::array<FormPlace, 3> kPlaces = {{
    {.row = kHeaderRow,
     .column = kHeaderColumn,
     .width = kHeaderWidth,
     .label = "Drucklisten-Kopfzeile (z.B. Schule und Datum der Projektwoche):"_cp,
     .label_column = 3,
     .label_row = 10},
    {.row = kLowestRow,
     .column = kGradeColumn,
     .width = kGradeWidth,
     .label = "Unterste an der Projektwoche beteiligte Klassenstufe:"_cp,
     .label_column = 3},
    {.row = kHighestRow,
     .column = kGradeColumn,
     .width = kGradeWidth,
     .label = "Oberste an der Projektwoche beteiligte Klassenstufe:"_cp,
     .label_column = 3},
}};

void draw_form(Selvatrix& app) {
    draw_labels(app.machine.screen, kPlaces, app.attr(ColourGroup::Work));
    show_header(app);
    show_grade(app, kLowestRow, app.lowest_grade);
    show_grade(app, kHighestRow, app.highest_grade);
    show_command_hint(app, 21, 14, "Mit »ESC« Editieren beenden und zurück ins Setup-Menü."_cp);
}

// Esc keeps the stored value, which must pass the same check. F1 asks for
// help, which there is none of: the driver edits the field again.
bool accept_grade(Selvatrix& app, int row, int& grade, int lowest_allowed, const FieldResult& result) {
    long value = result.exit == FieldExit::Esc ? grade : numeric_value(result.text);  // F1 reads as 0
    if (!grade_in_range(value) || value < lowest_allowed) return false;
    grade = static_cast<int>(value);
    show_grade(app, row, grade);
    return true;
}

// The ring: Enter and Down to the next field, Up to the one before.
std::array<FormField<Field>, 3> setup_fields(Selvatrix& app) {
    return {{
        {.place = kPlaces[0],
         .start = [&app] { return app.header_line; },
         .accept =
             [&app](const FieldResult& result) {
                 if (result.exit != FieldExit::Esc) app.header_line = result.text;
                 show_header(app);
                 return true;
             },
         .enter = Field::Lowest,
         .down = Field::Lowest,
         .up = Field::Highest},
        {.place = kPlaces[1],
         .start = [&app] { return grade_start_text(app.lowest_grade); },
         .accept =
             [&app](const FieldResult& result) { return accept_grade(app, kLowestRow, app.lowest_grade, 1, result); },
         .enter = Field::Highest,
         .down = Field::Highest,
         .up = Field::Header},
        {.place = kPlaces[2],
         .start = [&app] { return grade_start_text(app.highest_grade); },
         .accept =
             [&app](const FieldResult& result) {
                 return accept_grade(app, kHighestRow, app.highest_grade, app.lowest_grade, result);
             },
         .enter = Field::Header,
         .down = Field::Header,
         .up = Field::Lowest},
    }};
}

void write_profile(Selvatrix& app, const Text& data_path) {
    WaitWindow writing(app.machine, {"Bitte warten Sie einen Moment..."_cp, "... ich schreibe die Profildatei."_cp},
                       {.top = 18, .left = 22, .columns = 37});
    save_profile(app, data_path);
}

}  // namespace

void edit_setup(Selvatrix& app) {
    show_screen_title(app, "SETUP EDITIEREN"_cp);
    // The file, not the memory copy, is what is edited. Its data path is
    // written back as it stands, and the one in use stays in use: they differ
    // when the start fell back to A:\.
    const auto data_path_in_use = app.data_path;
    read_profile(app, kSetupProfilePlaces);
    const auto data_path_in_file = app.data_path;
    app.data_path = data_path_in_use;
    const SetupValues before = values_of(app);
    draw_form(app);

    FormSteps<Field> steps{
        .edit = [&](Field, const Text& start, const FieldPlace& place) { return edit_field(app, start, place); },
        .colours = app.colours[ColourGroup::Input],
        // A lowest grade above the highest would read back as 5 and 13.
        .first_unfilled =
            [&] { return app.lowest_grade <= app.highest_grade ? std::nullopt : std::optional(Field::Highest); },
        .esc_finishes = true,
    };
    run_form<Field>(setup_fields(app), steps);

    blank_span(app, 21, 2, 78);
    if (values_of(app) != before) write_profile(app, data_path_in_file);
}
