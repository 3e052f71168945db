/*
 * Lays out printer jobs given as bytes and checks the resulting pages, as plain text or character
 * by character. A table covers control codes, escape sequences and line breaks with one small job
 * each. The other tests cut a job at every byte, compare positions and styles, and follow the ways
 * a new sheet begins. Each test goes through lay_out_job; where only the wording counts,
 * plain_text turns the pages into UTF-8.
 */
#include "printer/job_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "printer/plain_text.h"

using namespace std::string_literals;

namespace {

struct LayoutCase {
    const char* name;
    std::string bytes;
    // The column at which the system breaks a line, apart from the printer's own limit of 8
    // inches; whichever is reached first counts.
    int line_width;
    std::string text;  // UTF-8, as the text file holds it
    std::size_t pages;
};

std::string repeated(char ch, int count) {
    return std::string(static_cast<std::size_t>(count), ch);
}

}  // namespace

TEST(JobPages, ControlBytesAndUnknownSequencesLeaveOnlyTheText) {
    // Many literals are split because a hex escape takes in every hex digit that follows: "\x1b"
    // directly before "8c" would be read as one number. The suffix s keeps jobs with zero bytes
    // whole, which would otherwise end at the first zero.
    const LayoutCase cases[] = {
        {"unknown escapes with a parameter",
         "a\x1bW\x01"
         "b\x1b!\x30"
         "c\x1bx\x01"
         "d\r\n",
         80, "abcd\n", 1},
        {"reset and unknown plain escape",
         "a\x1b@b\x1b"
         "8c\r\n",
         80, "abc\n", 1},
        {"bit image with its data", "a\x1bK\x03\x00xyzb\r\n"s, 80, "ab\n", 1},
        {"graphics with density", "a\x1b*\x21\x02\x00uvwxyzb\r\n"s, 80, "ab\n", 1},
        {"control bytes and DEL",
         "\x00\x01"
         "a\x07\x7f"
         "b\x1b"
         "5\r\n"s,
         80, "ab\n", 1},
        {"code page 437 glyphs", "\x8e\x99\x9a\xe1 \xcd\xba\xc4\xb3\xc9\xbb \xb0\xb1\xb2\xfe\r\n", 80,
         "ÄÖÜß ═║─│╔╗ ░▒▓■\n", 1},
        {"tab stops every eight columns", "ab\tc\r\n", 80, "ab      c\n", 1},
        {"carriage return prints over the line", "ab  \r  cd\r\n", 80, "abcd\n", 1},
        {"blank sheet between two form feeds",
         "a\x0c\x0c"
         "b",
         80, "a\n\f\fb\n", 3},
        {"the closing form feed and line end leave no sheet", "a\r\n\x0c\r\n", 80, "a\n", 1},
        {"empty lines inside a page stay", "a\r\n\r\n\r\nb\r\n\r\n", 80, "a\n\n\nb\n", 1},
        {"the system breaks a line at 80", repeated('x', 85) + "\r\n", 80, repeated('x', 80) + "\nxxxxx\n", 1},
        {"also at 12 per inch", "\x1bM" + repeated('x', 85) + "\r\n", 80, repeated('x', 80) + "\nxxxxx\n", 1},
        {"a line width of 132 breaks nothing shorter", "\x1bM" + repeated('x', 85) + "\r\n", 132,
         repeated('x', 85) + "\n", 1},
        {"the system breaks at 132", "\x0f" + repeated('y', 132) + "z\r\n", 132, repeated('y', 132) + "\nz\n", 1},
        {"the printer breaks at 8 inches", repeated('p', 85) + "\r\n", 132, repeated('p', 80) + "\nppppp\n", 1},
        {"12 per inch: 96 columns fit", "\x1bM" + repeated('e', 96) + "f\r\n", 132, repeated('e', 96) + "\nf\n", 1},
        {"condensed: 137 columns fit", "\x0f" + repeated('c', 137) + "d\r\n", 255, repeated('c', 137) + "\nd\n", 1},
        {"double width: 40 columns fit", "\x0e" + repeated('w', 40) + "v\r\n", 80, repeated('w', 40) + "\nv\n", 1},
        {"no bytes: one blank sheet", "", 80, "", 1},
    };
    for (const LayoutCase& c : cases) {
        PaperLayout paper;
        // The sheet holds 576 points across: 80 characters of 7.2, 96 of 6, 137 of 4.2 (576 / 4.2
        // = 137.1) or 40 of 14.4. A wide setting here leaves that limit to decide.
        paper.line_width = c.line_width;
        std::vector<PrintedPage> pages = lay_out_job(c.bytes, paper);
        EXPECT_EQ(plain_text(pages), c.text) << c.name;
        // Counted separately, because an empty job and its blank sheet leave no trace in the text.
        EXPECT_EQ(pages.size(), c.pages) << c.name;
    }
}

TEST(JobPages, AJobCutAnywhereRendersWhatItHolds) {
    const std::string job =
        "\x0e    Kopfzeile\r\n\x1b"
        "A\x07\x1b"
        "E Fett\x1b"
        "F\r\n\x1b-\x01"
        "Linie\x1b-\x00:\r\n\x1b"
        "4kursiv\x1b"
        "5 "
        "\x1bM"
        "elite\x1bP\x0f"
        "schmal\x12\r\n\xcd\xcd\x0c\r\n"
        "Seite 2\r\n\x0c\r\n"s;
    std::string whole = plain_text(lay_out_job(job));
    ASSERT_EQ(whole, "    Kopfzeile\n Fett\nLinie:\nkursiv eliteschmal\n══\n\f\nSeite 2\n");
    // Runs from the empty job up to and including the whole one.
    for (std::size_t cut = 0; cut <= job.size(); ++cut) {
        // A cut line is closed with a line end that the whole job has only later. After 7 bytes
        // the part is "    Ko" and a line end; without the line end it is a beginning of the whole
        // text.
        std::string part = plain_text(lay_out_job(job.substr(0, cut)));
        while (!part.empty() && part.back() == '\n') part.pop_back();
        EXPECT_EQ(whole.compare(0, part.size(), part), 0) << "cut after " << cut << " bytes: " << part;
    }
    // Cut right inside each escape sequence: what came before is all there.
    EXPECT_EQ(plain_text(lay_out_job("Text\r\n\x1b")), "Text\n");
    // The sequence lacks its parameter byte and must be dropped without printing the "A".
    EXPECT_EQ(plain_text(lay_out_job("Text\r\n\x1b"
                                     "A")),
              "Text\n");
    EXPECT_EQ(plain_text(lay_out_job("Text\x1b-")), "Text\n");
    // Only the first of the two length bytes is there.
    EXPECT_EQ(plain_text(lay_out_job("Bild\x1bK\x05")), "Bild\n");
    // The image announces 5 bytes and brings 2; these are image data and must not appear as text.
    EXPECT_EQ(plain_text(lay_out_job("Bild\x1bK\x05\x00"
                                     "ab"s)),
              "Bild\n");
}

TEST(JobPages, PitchesSpacingAndStylesPlaceEveryCharacter) {
    std::vector<PrintedPage> pages = lay_out_job(
        "ab\x1bM"
        "cd\x0f"
        "e\x1bP"
        "f\x12\x0e"
        "g\r\n\x1b"
        "A\x07"
        "h\r\n\x1b"
        "E\x1b"
        "4\x1b-\x01"
        "i\r\n");
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<PrintedCharacter>& c = pages[0].characters;
    // The loop below indexes three arrays of nine values, so the test stops here if the count
    // differs.
    ASSERT_EQ(c.size(), 9u);
    const double x[] = {0, 7.2, 14.4, 20.4, 26.4, 30, 34.2, 0, 0};
    // The pitch changes in mid-line: 7.2 for "a" and "b", 6 at 12 per inch, 3.6 when that is
    // condensed, 4.2 condensed at 10 per inch, and 14.4 for the double width "g". Each x is the
    // sum of the advances before it.
    const double advance[] = {7.2, 7.2, 6, 6, 3.6, 4.2, 14.4, 7.2, 7.2};
    // The first line feed moves 12 points. ESC A with 7 then sets the spacing, so the next one
    // ends at 12 + 7 = 19.
    const double y[] = {0, 0, 0, 0, 0, 0, 0, 12, 19};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_NEAR(c[i].x, x[i], 1e-9) << c[i].code;
        EXPECT_NEAR(c[i].advance, advance[i], 1e-9) << c[i].code;
        EXPECT_NEAR(c[i].y, y[i], 1e-9) << c[i].code;
    }
    EXPECT_TRUE(c[6].double_width);
    EXPECT_FALSE(c[7].double_width);  // double width ends with the line
    EXPECT_TRUE(c[8].bold && c[8].italic && c[8].underline);
    EXPECT_FALSE(c[7].bold || c[7].italic || c[7].underline);
}

TEST(JobPages, ALongListGoesOnToTheNextSheet) {
    std::string job;
    for (int line = 1; line <= 71; ++line) job += "Zeile " + std::to_string(line) + "\r\n";
    std::vector<PrintedPage> pages = lay_out_job(job);
    ASSERT_EQ(pages.size(), 2u);  // 70 lines of 1/6 inch fit on a sheet
    EXPECT_EQ(pages[1].characters.front().y, 0);
    EXPECT_EQ(plain_text({pages[1]}), "Zeile 71\n");
}

TEST(JobPages, ASheetPutInStartsAPageUnlessAFormFeedJustStartedOne) {
    const std::string job = "A\r\n\x0c\r\nB\r\nC\r\n";
    // Sheets put in after the form feed's line and before "C".
    std::vector<PrintedPage> pages = lay_out_job(job, {}, {job.find('B'), job.find('C')});
    // The form feed and the sheet put in at "B" give one new page together, even with a line end
    // between them; the sheet at "C" gives another.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].characters.at(0).code, 'B');
    EXPECT_EQ(pages[2].characters.at(0).code, 'C');
    EXPECT_EQ(pages[2].characters.at(0).y, 0);  // at the top of its sheet
    EXPECT_EQ(pages[2].characters.at(0).line, 0);
}
