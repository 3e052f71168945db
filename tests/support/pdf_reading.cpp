/*
 * Runs the poppler command line tools on a PDF and parses what they print. The text queries go
 * through output_of, which records a test failure when a tool fails but still returns its output.
 * pdf_words joins the output of two tools, since one gives positions and the other styles. The ink
 * queries render a page to a temporary grey picture and count dark pixels, converting between
 * points and pixels.
 */
#include "support/pdf_reading.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A multiple of the 72 points of an inch, so that one point is exactly 4 pixels.
constexpr int kInkResolution = 288;  // pixels per inch of the picture pdf_ink looks at

std::string output_of(const std::string& command_line) {
    CommandResult result = run_command(command_line);
    // An EXPECT does not stop the test, so callers must cope with empty or partial output.
    EXPECT_EQ(result.exit_code, 0) << command_line;
    return result.output;
}

std::string unescape_xml(std::string text) {
    // &amp; comes last: "&amp;lt;" has to end as the text "&lt;", but decoding the ampersand first
    // would turn it into "<".
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                            {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (auto [entity, plain] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, strlen(entity), plain);
    return text;
}

}  // namespace

CommandResult run_command(const std::string& command_line) {
    // The exit code stays -1 when the shell cannot be started.
    CommandResult result{"", -1};
    FILE* pipe = popen((command_line + " 2>/dev/null").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to the end before pclose, which waits for the command. Appending by count keeps zero
    // bytes in the output.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1. A tool that is not installed
    // gives the shell's 127.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const fs::path& path) {
    // Within single quotes the shell leaves spaces and dollar signs in the path alone.
    return "'" + path.string() + "'";
}

int pdf_page_count(const fs::path& pdf) {
    std::smatch match;
    std::string info = output_of("pdfinfo " + quoted(pdf));
    // Without a page line in the output the count is -1, which no real document has.
    if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(match[1]);
}

std::string pdf_layout_text(const fs::path& pdf, int page) {
    std::string p = std::to_string(page);
    return output_of("pdftotext -layout -f " + p + " -l " + p + " " + quoted(pdf) + " -");
}

std::vector<std::string> pdf_fonts(const fs::path& pdf) {
    std::vector<std::string> fonts;
    std::istringstream lines(output_of("pdffonts " + quoted(pdf)));
    std::string line;
    for (int number = 0; std::getline(lines, line); ++number) {
        // The first two lines are the column headings and the rule below them.
        if (number < 2 || line.empty()) continue;
        std::string name = line.substr(0, line.find(' '));
        // "ABCDEF+Courier" becomes "Courier". Without a plus sign find returns npos, and npos + 1
        // wraps to 0, which keeps the whole name.
        fonts.push_back(name.substr(name.find('+') + 1));
    }
    return fonts;
}

// Positions from pdftotext's boxes, styles from pdftohtml's words, matched in order.
std::vector<PdfWord> pdf_words(const fs::path& pdf) {
    std::vector<PdfWord> words;
    std::string boxes = output_of("pdftotext -bbox " + quoted(pdf) + " -");
    std::regex page_start("<page ");
    std::regex word_box(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // Counted before the words that follow it, so the first page is 1.
        if (std::regex_search(line, page_start)) ++page;
        if (std::regex_search(line, match, word_box))
            words.push_back({page, unescape_xml(match[5]), std::stod(match[1]), std::stod(match[2]),
                             std::stod(match[3]) - std::stod(match[1]), std::stod(match[4]) - std::stod(match[2]),
                             false, false});
    }
    std::string html = output_of("pdftohtml -xml -i -stdout -q " + quoted(pdf));
    // Up to two opening tags may precede the text, so bold and italic together are seen in either
    // order.
    std::regex styled("<text [^>]*>(<[bi]>)?(<[bi]>)?([^<]*)");
    std::size_t next = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), styled); it != std::sregex_iterator(); ++it) {
        bool bold = (*it)[1] == "<b>" || (*it)[2] == "<b>";
        bool italic = (*it)[1] == "<i>" || (*it)[2] == "<i>";
        // One text element can hold several words while the boxes hold one each, so it is split at
        // white space.
        std::istringstream parts(unescape_xml((*it)[3]));
        for (std::string part; parts >> part;) {
            std::size_t at = next;
            while (at < words.size() && words[at].text != part) ++at;
            // A part without an equal box is passed over and next stays put, so the following
            // parts are still searched from the same place.
            if (at == words.size()) continue;
            words[at].bold = bold;
            words[at].italic = italic;
            // Going on behind the match gives repeated words their own styles: in "Liste A Liste"
            // the second "Liste" is searched from index 1 and found at 2.
            next = at + 1;
        }
    }
    return words;
}

PdfWord pdf_word(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& word : words)
        if (word.text == text) return word;
    ADD_FAILURE() << "no word \"" << text << "\" in the PDF";
    // The failure above does not end the test, so a placeholder on page 0 is returned.
    return {0, text, 0, 0, 0, 0, false, false};
}

namespace {

// A page as grey pixels at kInkResolution.
struct Picture {
    int width = 0, height = 0;
    std::string pixels;
    bool dark(int row, int column) const {
        // Without the cast a light pixel such as 200 would be negative where char is signed, and
        // would count as dark.
        return static_cast<unsigned char>(pixels[static_cast<std::size_t>(row * width + column)]) < 128;
    }
};

Picture page_picture(const fs::path& pdf, int page) {
    // The process number keeps test programs running side by side from overwriting each other's
    // picture.
    fs::path file = fs::temp_directory_path() / ("selvatrix-ink-" + std::to_string(getpid()));
    std::string p = std::to_string(page);
    output_of("pdftoppm -gray -r " + std::to_string(kInkResolution) + " -f " + p + " -l " + p + " -singlefile " +
              quoted(pdf) + " " + quoted(file));
    // pdftoppm adds this extension itself to the name it is given.
    file += ".pgm";
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Exactly one white space byte separates the header from the pixels; skipping more could
    // swallow pixels of the same value.
    in.get();
    picture.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(file);
    // A missing, foreign or short file gives a picture of size 0 by 0, for which both ink
    // functions report -1.
    if (magic != "P5" || picture.pixels.size() < static_cast<std::size_t>(picture.width * picture.height)) return {};
    return picture;
}

}  // namespace

double pdf_ink(const fs::path& pdf, int page, double x0, double x1, double y) {
    Picture picture = page_picture(pdf, page);
    double scale = kInkResolution / 72.0;
    int row = static_cast<int>(y * scale);
    int from = static_cast<int>(x0 * scale), to = static_cast<int>(x1 * scale);
    // A stretch that is empty or reaches off the page gives -1, which also rules out a division by
    // zero below.
    if (row < 0 || row >= picture.height || from < 0 || to > picture.width || from >= to) return -1;
    int dark = 0;
    for (int column = from; column < to; ++column)
        if (picture.dark(row, column)) ++dark;
    return static_cast<double>(dark) / (to - from);
}

InkRows pdf_ink_rows(const fs::path& pdf, int page, double x0, double x1, double y0, double y1) {
    Picture picture = page_picture(pdf, page);
    double scale = kInkResolution / 72.0;
    // Unlike pdf_ink, this cuts the rectangle to the page instead of rejecting it.
    int from = std::max(0, static_cast<int>(x0 * scale)), to = std::min(picture.width, static_cast<int>(x1 * scale));
    int first = std::max(0, static_cast<int>(y0 * scale)),
        last = std::min(picture.height, static_cast<int>(y1 * scale));
    InkRows rows{-1, -1};
    for (int row = first; row < last; ++row)
        for (int column = from; column < to; ++column)
            if (picture.dark(row, column)) {
                if (rows.top < 0) rows.top = row / scale;
                // The lower edge of the pixel row: ink in rows 400 to 403 gives a top of 100 and a
                // bottom of 101 points.
                rows.bottom = (row + 1) / scale;
                break;
            }
    return rows;
}
