#include "printer/render_job.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/harness.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// The sheet as the PDF draws it: 10 mm margins, 8 inches of line scaled to
// the 190 mm between them.
constexpr double kMargin = 28.35;
constexpr double kScale = (595.276 - 2 * kMargin) / 576;
constexpr double kPica = 7.2 * kScale;  // one column at 10 characters per inch
constexpr double kLine = 12 * kScale;   // one line of 1/6 inch
constexpr double kNear = 0.05;

// Every control code the lists send, one line each, and a second sheet.
const std::string kEveryCode =
    "\x1b"
    "EFett\x1b"
    "F normal\r\n"
    "\x1b"
    "4Kursiv\x1b"
    "5 gerade\r\n"
    "\x1b-\x01Unterstrichen\x1b-\x00:\r\n"
    "\x0e"
    "Breit\r\n"
    "Normal\r\n"
    "\x1bMElite zwoelf\r\n"
    "\x1bPPica\r\n"
    "\x0fSchmalschrift\x12 wieder\r\n"
    "\x1b"
    "A\x07"
    "Eng1\r\n"
    "Eng2\r\n"
    "\x1b"
    "A\x0c\x8e\x99\x9a\x84\x94\x81\xe1 \xcd\xcd\xba\xc4\xc4\r\n"
    "\x0c\r\n"
    "Seite 2\r\n"
    "\x0c\r\n"s;

const char* const kEveryCodeText =
    "Fett normal\n"
    "Kursiv gerade\n"
    "Unterstrichen:\n"
    "Breit\n"
    "Normal\n"
    "Elite zwoelf\n"
    "Pica\n"
    "Schmalschrift wieder\n"
    "Eng1\n"
    "Eng2\n"
    "ÄÖÜäöüß ══║──\n"
    "\f\n"
    "Seite 2\n";

struct RenderJobTest : ::testing::Test {
    TempRoot folder;
    fs::path job(const std::string& name, const std::string& bytes) {
        fs::path path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

}  // namespace

TEST_F(RenderJobTest, EveryControlCodeIsDrawnAsOnPaper) {
    fs::path prn = job("JOB-19900305-103000-001.PRN", kEveryCode);
    RenderedJob files = render_job(prn, 80);
    EXPECT_EQ(files.pdf, folder.path() / "JOB-19900305-103000-001.pdf");
    EXPECT_EQ(files.text, folder.path() / "JOB-19900305-103000-001.txt");
    EXPECT_EQ(host_bytes(prn), kEveryCode);  // the job stays as it was
    EXPECT_EQ(host_bytes(files.text), kEveryCodeText);

    ASSERT_EQ(pdf_page_count(files.pdf), 2);
    std::vector<std::string> fonts = pdf_fonts(files.pdf);
    for (const char* font : {"DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSansMono-Oblique"})
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), font), fonts.end()) << font;

    std::vector<PdfWord> words = pdf_words(files.pdf);
    PdfWord fett = pdf_word(words, "Fett");
    EXPECT_NEAR(fett.x, kMargin, kNear);
    EXPECT_TRUE(fett.bold);
    EXPECT_FALSE(pdf_word(words, "normal").bold);
    EXPECT_NEAR(pdf_word(words, "normal").x - fett.x, 5 * kPica, kNear);
    EXPECT_TRUE(pdf_word(words, "Kursiv").italic);
    EXPECT_FALSE(pdf_word(words, "gerade").italic);

    // Widths and places of the pitches: double width to the end of its line,
    // 12 per inch, condensed (17.14 per inch) and back.
    EXPECT_NEAR(pdf_word(words, "Breit").width, 5 * 2 * kPica, kNear);
    EXPECT_NEAR(pdf_word(words, "Normal").width, 6 * kPica, kNear);
    EXPECT_NEAR(pdf_word(words, "Elite").width, 5 * 6 * kScale, kNear);
    EXPECT_NEAR(pdf_word(words, "zwoelf").x - kMargin, 6 * 6 * kScale, kNear);
    EXPECT_NEAR(pdf_word(words, "Pica").width, 4 * kPica, kNear);
    EXPECT_NEAR(pdf_word(words, "Schmalschrift").width, 13 * 4.2 * kScale, kNear);
    EXPECT_NEAR(pdf_word(words, "wieder").x - kMargin, (13 * 4.2 + 7.2) * kScale, kNear);

    // Lines 1/6 inch apart, 7/72 inch after the spacing code.
    EXPECT_NEAR(pdf_word(words, "Normal").y - pdf_word(words, "Breit").y, kLine, kNear);
    EXPECT_NEAR(pdf_word(words, "Eng1").y - fett.y, 8 * kLine, kNear);
    EXPECT_NEAR(pdf_word(words, "Eng2").y - pdf_word(words, "Eng1").y, 7 * kScale, kNear);
    EXPECT_NEAR(pdf_word(words, "ÄÖÜäöüß").y - pdf_word(words, "Eng2").y, 7 * kScale, kNear);
    EXPECT_EQ(pdf_word(words, "══║──").page, 1);

    // The second sheet begins with the line end after the form feed.
    PdfWord seite = pdf_word(words, "Seite");
    EXPECT_EQ(seite.page, 2);
    EXPECT_NEAR(seite.y - fett.y, kLine, kNear);
    EXPECT_EQ(pdf_layout_text(files.pdf, 2), "Seite 2\n\f");
    std::string page1 = pdf_layout_text(files.pdf, 1);
    for (const char* line : {"Fett normal", "Kursiv gerade", "Unterstrichen:", "ÄÖÜäöüß ══║──"})
        EXPECT_NE(page1.find(line), std::string::npos) << line << " in\n" << page1;

    // The underline runs under the underlined word only, 1.6 points below
    // the baseline of its line (the third, 8 points below the line's top).
    double underline_y = kMargin + (2 * 12 + 8 + 1.6) * kScale;
    EXPECT_GT(pdf_ink(files.pdf, 1, kMargin + 1, kMargin + 13 * kPica - 1, underline_y), 0.95);
    EXPECT_LT(pdf_ink(files.pdf, 1, kMargin + 13 * kPica + 1, kMargin + 14 * kPica - 1, underline_y), 0.05);
    double under_fett = kMargin + (8 + 1.6) * kScale;
    EXPECT_LT(pdf_ink(files.pdf, 1, kMargin + 1, kMargin + 4 * kPica - 1, under_fett), 0.3);
}

TEST_F(RenderJobTest, EveryGlyphOfCodePage437ComesBackFromThePdf) {
    std::string glyphs;
    for (int code = 128; code <= 254; ++code) glyphs += static_cast<char>(code);
    fs::path prn =
        job("JOB-GLYPHS.PRN", "\x0f" + glyphs + "\r\n" + "!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}~\r\n");
    RenderedJob files = render_job(prn, 132);
    std::string expected =
        cp437::to_utf8(Text::from_bytes(glyphs)) + "\n" + "!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}~\n";
    EXPECT_EQ(host_bytes(files.text), expected);
    std::string text = pdf_layout_text(files.pdf, 1);
    EXPECT_NE(text.find(cp437::to_utf8(Text::from_bytes(glyphs.substr(0, 127)))), std::string::npos) << text;
    for (const std::string& font : pdf_fonts(files.pdf)) EXPECT_EQ(font.rfind("DejaVuSansMono", 0), 0u) << font;
}

TEST_F(RenderJobTest, AJobCutInsideAnEscapeSequenceRendersWhatItHolds) {
    for (const std::string& cut : {"Kopf\r\nZeile\x1b"s,
                                   "Kopf\r\nZeile\x1b"
                                   "A"s,
                                   "Kopf\r\nZeile\x1b-"s}) {
        RenderedJob files = render_job(job("JOB-CUT.PRN", cut), 80);
        EXPECT_EQ(host_bytes(files.text), "Kopf\nZeile\n");
        ASSERT_EQ(pdf_page_count(files.pdf), 1);
        EXPECT_EQ(pdf_layout_text(files.pdf, 1), "Kopf\nZeile\n\f");
    }
}

TEST_F(RenderJobTest, AnEmptyJobIsOneBlankSheet) {
    RenderedJob files = render_job(job("JOB-EMPTY.PRN", ""), 80);
    EXPECT_EQ(host_bytes(files.text), "");
    EXPECT_EQ(pdf_page_count(files.pdf), 1);
    EXPECT_TRUE(pdf_words(files.pdf).empty());
}

TEST_F(RenderJobTest, AFileThatCannotBeWrittenFailsAndLeavesTheEarlierOne) {
    fs::path prn = job("JOB-A.PRN", "erste Fassung\r\n");
    RenderedJob files = render_job(prn, 80);
    std::string first_pdf = host_bytes(files.pdf);
    fs::create_directory(folder.path() / "JOB-A.txt.part");  // the text cannot be written beside it
    job("JOB-A.PRN", "zweite Fassung\r\n");
    EXPECT_THROW(render_job(prn, 80), std::runtime_error);
    EXPECT_EQ(host_bytes(files.text), "erste Fassung\n");
    EXPECT_THROW(render_job(folder.path() / "JOB-MISSING.PRN", 80), std::runtime_error);
    EXPECT_THROW(render_job(files.pdf, 80), std::runtime_error);  // never over itself
    EXPECT_FALSE(host_bytes(files.pdf).empty());
}

TEST_F(RenderJobTest, LinesOverlapNoMoreThanThePrintersOwnCharacters) {
    // A 9-pin printer's capital stands 7 dots of 1/72 inch above its base line,
    // its descenders reach 2 dots below; half a dot of leeway for the font's
    // descenders and the picture's pixels.
    constexpr double kCapital = 7 * kScale, kDescender = 2 * kScale, kLeeway = 0.5 * kScale;
    struct Case {
        std::string spacing;
        double line;  // points on the sheet from line to line
    };
    const Case cases[] = {{"\x1b"
                           "A\x07",
                           7 * kScale},
                          {"\x1b"
                           "2",
                           kLine}};
    for (const Case& c : cases) {
        // Each line in columns of its own, so that the ink of one line is not taken for the next one's.
        RenderedJob files = render_job(job("JOB-LINES.PRN", c.spacing + "HHHH\r\n    gggg\r\n        HHHH\r\n"), 80);
        std::vector<PdfWord> words = pdf_words(files.pdf);
        ASSERT_EQ(words.size(), 3u);
        auto ink = [&](const PdfWord& word) {
            return pdf_ink_rows(files.pdf, 1, word.x, word.x + word.width, word.y - c.line, word.y + word.height);
        };
        InkRows first = ink(words[0]), descenders = ink(words[1]), capitals = ink(words[2]);
        EXPECT_NEAR(first.bottom - first.top, kCapital, kLeeway) << c.line;
        EXPECT_NEAR(capitals.top - first.top, 2 * c.line, 0.3) << c.line;
        // The descenders of a line reach into the next line's capitals as far as on paper, not further.
        double overlap = descenders.bottom - capitals.top;
        EXPECT_LE(overlap, kDescender - (c.line - kCapital) + kLeeway) << c.line;
    }
}
