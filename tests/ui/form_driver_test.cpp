/*
 * Runs run_form over a made-up form of three fields and checks the path it takes. run() turns a
 * case into fields and steps whose callbacks take the next scripted edit and note a letter for
 * each edit and each check. run_form comes back by itself only when the form is finished or left,
 * so a script that ends earlier throws EditsRanOut out of the edit callback. The test then
 * compares the noted letters, the result and the number of finish calls with the case.
 */
#include "ui/form_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

enum class F { A, B, C };

// How each edit is left, in turn; the text "no" is refused by its field.
struct Edit {
    FieldExit exit;
    // The default text is accepted by all three fields, so a case names a text only where it wants
    // a refusal.
    const char* text = "x";
};

struct FormCase {
    const char* what;
    std::vector<Edit> edits;
    std::string edited;            // the fields edited, in order
    // True when the form finished, false when Esc in the first field left it.
    std::optional<bool> result{};  // none: the edits ran out, the form was still open
    std::string accepted{};        // the fields whose check ran, in order
    bool esc_finishes = false;
    std::optional<F> unfilled{};  // first_unfilled's answer at the first finishing
    bool finish_refused_once = false;
};

// Thrown from inside run_form by the edit callback, the one way out of a form that is still open.
struct EditsRanOut {};

// A, B, C: Enter leads A to B to C and finishes there; Down leads on round
// the ring, Up goes back round it, except that Up in A skips to B.
struct FormRun {
    // When the edits run out, edited is one letter longer than the script: a single F1 gives "AA",
    // the second A being the edit that found nothing left.
    std::string edited, accepted;
    std::optional<bool> result;
    int finishes = 0;
};

char letter(F field) {
    return static_cast<char>('A' + static_cast<int>(field));
}

FormRun run(const FormCase& c) {
    FormRun out;
    std::size_t next = 0;
    bool unfilled_asked = false;
    // The callbacks take self by value, since they run after this call has returned; out is taken
    // by reference, so they write into the one record. The row, 10 plus the field's number, lets
    // the edit step tell whether it got the place of the right field.
    auto field = [&](F self, std::optional<F> enter, F down, F up) {
        return FormField<F>{.place = {.row = 10 + static_cast<int>(self), .column = 5, .width = 8},
                            .start = [self] { return Text(1, letter(self)); },
                            .accept =
                                [&out, self](const FieldResult& r) {
                                    // Noted before the verdict, so refused texts count too: "no"
                                    // and then "x" in A give "AA".
                                    out.accepted += letter(self);
                                    return r.text != "no"_cp;
                                },
                            .enter = enter,
                            .down = down,
                            .up = up};
    };
    // C has no field to go to on Enter, and that makes Enter finish the form there.
    const std::array<FormField<F>, 3> fields = {field(F::A, F::B, F::B, F::B), field(F::B, F::C, F::C, F::A),
                                                field(F::C, std::nullopt, F::A, F::B)};
    FormSteps<F> steps{
        .edit =
            [&](F f, const Text& start, const FieldPlace& place) {
                EXPECT_EQ(start, Text(1, letter(f)));
                EXPECT_EQ(place.row, 10 + static_cast<int>(f));
                EXPECT_EQ(place.column, 5);
                EXPECT_EQ(place.width, 8);
                // The fields set neither colours nor arrows in their places, so the driver must
                // add both: the 3 comes from the colours of the steps.
                EXPECT_EQ(place.colours.foreground, 3);
                EXPECT_TRUE(place.arrows);
                out.edited += letter(f);
                // Stands after the note, so that the field in which the form was left open is
                // still recorded.
                if (next == c.edits.size()) throw EditsRanOut{};
                const Edit& e = c.edits[next++];
                // Esc and F1 bring no text, as with the real line editor, so a check that runs
                // after Esc sees an empty field.
                return FieldResult{
                    e.exit == FieldExit::Esc || e.exit == FieldExit::Help ? Text() : cp437::from_utf8(e.text), e.exit};
            },
        .colours = {3, 4},
        .first_unfilled = [&]() -> std::optional<F> {
            // Names the unfilled field once and none from then on; a repeated answer would send
            // the form back to that field at each finishing.
            if (unfilled_asked) return std::nullopt;
            unfilled_asked = true;
            return c.unfilled;
        },
        .finish = [&] { return ++out.finishes > 1 || !c.finish_refused_once; },
        .esc_finishes = c.esc_finishes,
    };
    // The record is declared outside the try block, so what was noted before the throw is kept,
    // and the result stays empty.
    try {
        out.result = run_form<F>(fields, steps);
    } catch (const EditsRanOut&) {
        // still open, in the field edited last
    }
    return out;
}

}  // namespace

TEST(FormDriver, TheRowsLeadFromFieldToField) {
    using X = FieldExit;
    // In the case of the unfilled field, three times Enter leads through A, B and C; the finishing
    // is then turned to B, Enter leads on to C, and Enter there finishes: "ABCBC". In the case of
    // Down and Up, Down goes from A to B, Up back to A, and Up in A to B, where the script ends:
    // "ABAB".
    const FormCase cases[] = {
        {"Enter walks the fields and finishes in the last", {{X::Enter}, {X::Enter}, {X::Enter}}, "ABC", true, "ABC"},
        {"Esc in the first field leaves without a check", {{X::Esc}}, "A", false, ""},
        {"Esc in a later field edits it again", {{X::Enter}, {X::Esc}}, "ABB", std::nullopt, "A"},
        {"F1 in the first field edits it again", {{X::Help}}, "AA", std::nullopt, ""},
        {"Down and Up follow their own rows", {{X::Down}, {X::Up}, {X::Up}}, "ABAB", std::nullopt, "ABA"},
        {"Down in the last field goes round to the first",
         {{X::Enter}, {X::Enter}, {X::Down}},
         "ABCA",
         std::nullopt,
         "ABC"},
        {"a refused text edits the field again", {{X::Enter, "no"}, {X::Enter}}, "AAB", std::nullopt, "AA"},
        {"a refused text is refused with an arrow too", {{X::Down, "no"}}, "AA", std::nullopt, "A"},
        {"an unfilled field is edited before finishing",
         {{X::Enter}, {X::Enter}, {X::Enter}, {X::Enter}, {X::Enter}},
         "ABCBC",
         true,
         "ABCBC",
         false,
         F::B},
        {"a refused finish edits the last field again",
         {{X::Enter}, {X::Enter}, {X::Enter}, {X::Enter}},
         "ABCC",
         true,
         "ABCC",
         false,
         std::nullopt,
         true},
        {"with Esc finishing, Esc in a later field checks it and finishes",
         {{X::Enter}, {X::Esc}},
         "AB",
         true,
         "AB",
         true},
        {"with Esc finishing, Esc in the first field finishes too", {{X::Esc}}, "A", true, "A", true},
        {"with Esc finishing, F1 still edits the field again", {{X::Help}}, "AA", std::nullopt, "", true},
        {"with Esc finishing, Esc goes to an unfilled field first", {{X::Esc}, {X::Esc}}, "AC", true, "AC", true, F::C},
    };
    for (const FormCase& c : cases) {
        FormRun r = run(c);
        EXPECT_EQ(r.edited, c.edited) << c.what;
        EXPECT_EQ(r.accepted, c.accepted) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
        // An empty result and false both differ from true, so a form left or still open must not
        // have called finish at all. A finish refused once is called twice.
        int finishes = c.result != true ? 0 : c.finish_refused_once ? 2 : 1;
        EXPECT_EQ(r.finishes, finishes) << c.what;
    }
}
