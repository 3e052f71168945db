/*
 * Tests the parts that printed lists share by putting a small list of its own behind an entry of
 * the Projekte menu. sample_entries() hooks print_sample() in, and scripted keys reach it through
 * the real menus, so its prompts, windows and printer output run as in the program. The tests
 * compare the resulting job with a varying start and the fixed end kPageLines, or stop the keys
 * early to look at a prompt. The failure tests take the printer folder away or arm a fault between
 * two keys; the paper question and the control codes are tested directly.
 */
#include "printing/printing_frame.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_checks.h"

namespace fs = std::filesystem;

namespace printing_frame_test {

namespace {

// A list of the test's own as "Eingeben von Projektdaten": the printer
// prompt, the busy window, the header, the hint text, a line, a next-sheet
// prompt, a form feed and two page-number lines.
void print_sample(Selvatrix& app) {
    printer_prompt(app);
    open_busy_window(app);
    PrintedList list(app, Place::PrintProjectList, Paper::SingleSheets, "Projektliste"_cp);
    list.header();
    list.hint_text();
    list.line("Zeile"_cp);
    // The prompt stands between "Zeile" and the form feed, which gives the tests a fixed point: a
    // fault armed while it waits hits the form feed line and leaves the lines before it printed.
    next_sheet_prompt(app);
    list.form_feed();
    list.page_number(2);
    list.page_number(10, 96);
    // Closes the busy window opened above, which stays open under the next-sheet prompt until
    // here.
    app.machine.windows.close();
}

MenuEntries sample_entries() {
    MenuEntries entries;
    entries.enter_projects = print_sample;
    return entries;
}

// Title window, the entry, the printer prompt and the next-sheet prompt.
void print(Harness& h) {
    // The last two Enters answer the two prompts. Tests that stop at a prompt or act between the
    // keys spell out the script themselves.
    h.keys(Key::Enter, "E", Key::Enter, Key::Enter).run(sample_entries());
}

// "- 2 -" leaves 75 of 80 columns, and 37.5 goes to the even 38; "- 10 -" leaves 90 of 96, so 45.
const std::string kPageLines = "\x0c\r\n" + std::string(38, ' ') + "- 2 -\r\n" + std::string(45, ' ') + "- 10 -\r\n";

// One line of the hint file: 76 bytes without a line end. The text is converted before it is
// padded, so that an umlaut takes one byte and the next record starts in the right place.
std::string hint_record(std::string_view utf8) {
    std::string record = cp_bytes(utf8);
    record.resize(76, ' ');
    return record;
}

}  // namespace

TEST(PrintingFrame, TheListHeaderUpToFortyCharactersInDoubleWidth) {
    struct Case {
        int length;
        std::string start;  // before the header line
    };
    // Up to 40 characters the line starts with the double-width code and is centred in 40 columns,
    // from 41 on in 80 without it. Halves go to the even number, up for 37 and down for 39. An
    // empty header still prints its code and 20 blanks.
    const Case cases[] = {
        {40, "\x0e"},
        {41, std::string(20, ' ')},  // 19.5 to the even 20
        {0, "\x0e" + std::string(20, ' ')},
        {37, "\x0e" + std::string(2, ' ')},  // 1.5 to 2
        {39, "\x0e"},                        // 0.5 to 0
        {76, std::string(2, ' ')},
    };
    for (const Case& c : cases) {
        Harness h;
        std::string header(static_cast<std::size_t>(c.length), 'K');
        // In UTF-8 this letter takes two bytes, so a count of bytes would make 41 of the 40
        // characters and lose the double width.
        if (c.length > 0) header[0] = '\x8e';  // Ä counts one character
        h.header_line(cp437::to_utf8(Text::from_bytes(header)));
        print(h);
        ASSERT_EQ(h.printer_jobs().size(), 1u) << c.length;
        EXPECT_EQ(h.printer_jobs()[0], c.start + header + "\r\n\r\nZeile\r\n" + kPageLines) << c.length;
    }
}

TEST(PrintingFrame, TheHintTextBlockCentresItsLinesAndLeavesOutBlankOnes) {
    struct Case {
        const char* name;
        std::string file;
        std::string block;
    };
    // Each line is centred by itself, without its trailing blanks and one column further right
    // than the header: "  Haus" has 6 characters, so (80 - 6) / 2 + 1 = 38 blanks. An empty line
    // closes the block, and it is all that is left when no line has text.
    const Case cases[] = {
        {"no file", "", "\r\n"},
        {"three blank lines", std::string(76 * 3, ' '), "\r\n"},
        {"never written: NUL bytes", std::string(76 * 3, '\0'), "\r\n"},
        {"one line in the middle", std::string(76, '\0') + hint_record("Projektwoche 1990") + std::string(76, ' '),
         std::string(32, ' ') + "Projektwoche 1990\r\n\r\n"},  // 31.5 + 1 to the even 32
        {"NUL inside a line prints as a blank; leading blanks count",
         hint_record("  Haus") + hint_record(std::string("a\0b", 3)) + hint_record("Wörter"),
         std::string(38, ' ') + "  Haus\r\n" + std::string(40, ' ') + "a b\r\n" + std::string(38, ' ') +
             cp_bytes("Wörter") + "\r\n\r\n"},
        {"a full line", hint_record(std::string(76, 'x')), std::string(3, ' ') + std::string(76, 'x') + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Harness h;
        // A header of 41 characters prints in normal width with 20 blanks, so the start of the job
        // is the same in each case.
        h.header_line(std::string(41, 'K'));
        if (!c.file.empty()) h.hint_text(c.file);
        print(h);
        ASSERT_EQ(h.printer_jobs().size(), 1u) << c.name;
        EXPECT_EQ(h.printer_jobs()[0],
                  std::string(20, ' ') + std::string(41, 'K') + "\r\n" + c.block + "Zeile\r\n" + kPageLines)
            << c.name;
    }
}

TEST(PrintingFrame, PromptsAndTheBusyWindow) {
    Harness h;
    h.keys(Key::Enter, "E").run(sample_entries());
    EXPECT_EQ(h.text(12, 5, 3), "╔══");
    EXPECT_EQ(h.text(13, 7, 68), "Papier laden und Drucker einschalten, dann irgendeine Taste drücken.");
    EXPECT_EQ(h.text(14, 76, 1), "╝");
    EXPECT_EQ(h.attr(13, 7), 15 + 16 * 2);  // hint-window colours

    Harness s;
    // One Enter more than above answers the printer prompt, so this run stops at the next-sheet
    // prompt.
    s.keys(Key::Enter, "E", Key::Enter).run(sample_entries());
    EXPECT_EQ(s.text(12, 15, 51), "╔═════════════════════════════════════════════════╗");
    EXPECT_EQ(s.text(13, 17, 47), "Papier einlegen, dann irgendeine Taste drücken.");
    EXPECT_EQ(s.machine().windows.depth(), 2u);  // the busy window stays below the prompt
}

TEST(PrintingFrame, ThePaperQuestionTakesOnlyEOrB) {
    struct Case {
        std::vector<Key> keys;
        Paper paper;
    };
    // Capital and small letters both count. The last case shows that other keys, Enter and Esc
    // among them, neither answer the question nor close it.
    const Case cases[] = {
        {{Key::character('e')}, Paper::Continuous},
        {{Key::character('B')}, Paper::SingleSheets},
        {{Key::character('x'), Key::Enter, Key::Esc, Key::character('b')}, Paper::SingleSheets},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const Key& key : c.keys) h.keys(key);
        Selvatrix app(h.machine());
        // ask_paper() is called directly here, without a run through the menus, so the test sets
        // the colours itself.
        app.colours = selvatrix_default_colours();
        EXPECT_EQ(ask_paper(app), c.paper);
        EXPECT_EQ(h.machine().windows.depth(), 0u);
    }
    Harness h;
    Selvatrix app(h.machine());
    app.colours = selvatrix_default_colours();
    h.keys(Key::character('x'));
    // The question closes its window when it returns, so its text can only be read while it waits.
    // Running out of keys throws an exception that carries the screen of that moment; reaching
    // FAIL would mean that "x" was taken as an answer.
    try {
        ask_paper(app);
        FAIL() << "the question did not wait";
    } catch (const ScriptExhausted& stop) {
        EXPECT_EQ(cp437::to_utf8(stop.screen.text(13, 10, 61)),
                  "Möchten Sie «E»ndlospapier oder einzelne «B»lätter bedrucken?");
        EXPECT_EQ(cp437::to_utf8(stop.screen.text(12, 8, 1)), "╔");
        EXPECT_EQ(cp437::to_utf8(stop.screen.text(14, 72, 1)), "╝");
    }
}

TEST(PrintingFrame, APrinterSwitchedOffBeforeTheListAndOnAgainPrintsEveryLineOnce) {
    Harness h;
    h.header_line(std::string(41, 'K'));
    // Jobs are written to this folder, so without it the first line of the list cannot be printed.
    fs::remove_all(h.root() / "LPT1");
    h.keys(Key::Enter, "E", Key::Enter).run(sample_entries());
    // The first line fails: the problem box, 66 columns from column 8.
    EXPECT_EQ(h.text(11, 8, 1), "╔");
    EXPECT_EQ(h.text(11, 73, 1), "╗");
    EXPECT_EQ(h.text(12, 15, 52), "Der Zugriff auf den Drucker ist gestört! (Zeile 910)");

    Harness again;
    again.header_line(std::string(41, 'K'));
    fs::remove_all(again.root() / "LPT1");
    // After the printer prompt, two Enters try again while the folder is still missing. Then the
    // action creates it, the next Enter prints the line, and the last one answers the next-sheet
    // prompt.
    again
        .keys(Key::Enter, "E", Key::Enter, Key::Enter, Key::Enter,  // still off: the box again
              Action{[&] { fs::create_directory(again.root() / "LPT1"); }}, Key::Enter, Key::Enter)
        .run(sample_entries());
    ASSERT_EQ(again.printer_jobs().size(), 1u);
    EXPECT_EQ(again.printer_jobs()[0], std::string(20, ' ') + std::string(41, 'K') + "\r\n\r\nZeile\r\n" + kPageLines);
    EXPECT_TRUE(is_open(again, Menu::Projekte));
}

TEST(PrintingFrame, AListGivenUpInTheProblemBoxKeepsExactlyTheLinesPrinted) {
    Harness h;
    h.header_line(std::string(41, 'K'));
    // The fault is armed while the next-sheet prompt waits, so the form feed is the first write to
    // fail. Esc in the problem box then gives up the list, and the job ends after "Zeile".
    h.keys(Key::Enter, "E", Key::Enter, Action{[&] { h.faults().arm(FileOp::Print, "", dos::kDeviceFault); }},
           Key::Enter,  // the prompt
           Key::Esc)
        .run(sample_entries());
    EXPECT_TRUE(is_open(h, Menu::Projekte));
    EXPECT_EQ(h.printer_jobs(),
              std::vector<std::string>{std::string(20, ' ') + std::string(41, 'K') + "\r\n\r\nZeile\r\n"});
}

TEST(PrintingFrame, ARetryAfterAWriteThatFailedPartWayPrintsTheLineOnce) {
    // Returns the job's bytes and those of the .txt file beside it. Without exactly one job it
    // returns two empty strings, so that jobs[0] is not read from an empty list.
    auto job_and_text = [](Harness& h) {
        std::vector<fs::path> jobs = h.machine().printer.jobs();
        EXPECT_EQ(jobs.size(), 1u);
        if (jobs.size() != 1) return std::pair<std::string, std::string>{};
        fs::path text = jobs[0];
        return std::pair{host_bytes(jobs[0]), host_bytes(text.replace_extension(".txt"))};
    };
    Harness clean;
    clean.header_line(std::string(41, 'K'));
    print(clean);
    const std::pair<std::string, std::string> expected = job_and_text(clean);
    // The clean run is the measure for the retries below, so it is first checked against
    // spelled-out bytes.
    ASSERT_EQ(expected.first, std::string(20, ' ') + std::string(41, 'K') + "\r\n\r\nZeile\r\n" + kPageLines);
    // The form feed line "\x0c\r\n" fails after none, one or two of its bytes are on disk.
    for (std::size_t on_disk : {0u, 1u, 2u}) {
        // With one byte on disk the job already ends in "\x0c"; simply adding the whole line again
        // would give "\x0c\x0c\r\n" and one page too many.
        Harness h;
        h.header_line(std::string(41, 'K'));
        h.keys(Key::Enter, "E", Key::Enter,
               Action{[&] { h.faults().arm_part_way(FileOp::Print, "", dos::kDiskFull, on_disk); }},
               Key::Enter,  // the next-sheet prompt; then the problem box
               Key::Enter)  // retried
            .run(sample_entries());
        EXPECT_TRUE(is_open(h, Menu::Projekte)) << on_disk;
        EXPECT_EQ(job_and_text(h), expected) << on_disk;
    }
}

TEST(PrintingFrame, TheControlCodes) {
    // The literals are split because a hex escape takes in all hex digits after it: "\x1bE" would
    // be read as one number. M, P and "-" are no hex digits and can follow directly.
    EXPECT_EQ(escp::kBoldOn.bytes(),
              "\x1b"
              "E");
    EXPECT_EQ(escp::kBoldOff.bytes(),
              "\x1b"
              "F");
    EXPECT_EQ(escp::kItalicOn.bytes(),
              "\x1b"
              "4");
    EXPECT_EQ(escp::kItalicOff.bytes(),
              "\x1b"
              "5");
    EXPECT_EQ(escp::kUnderlineOn.bytes(), std::string("\x1b-\x01", 3));
    EXPECT_EQ(escp::kUnderlineOff.bytes(), std::string("\x1b-\x00", 3));
    EXPECT_EQ(escp::line_spacing(7).bytes(), std::string("\x1b"
                                                         "A\x07",
                                                         3));
    EXPECT_EQ(escp::kTwelvePerInch.bytes(), "\x1bM");
    EXPECT_EQ(escp::kTenPerInch.bytes(), "\x1bP");
    EXPECT_EQ(escp::kDoubleWidth.bytes(), "\x0e");
    EXPECT_EQ(escp::kFormFeed.bytes(), "\x0c");
}

}  // namespace printing_frame_test
