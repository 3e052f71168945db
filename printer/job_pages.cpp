/*
 * Walks a print job's bytes once from front to back, keeping the printer's state (place on the
 * sheet, pitch, style, line spacing) and recording each character with the place and style it has
 * at that moment. JobPrinter::print hands bytes to take, which changes the state, passes ESC on to
 * escape or places a character; parameters and image data are read or jumped over through the
 * shared position_. Form feeds, a full sheet and sheets put in by hand close a page into pages_.
 * One JobPrinter serves one job, since print does not set its state back.
 */
#include "printer/job_pages.h"

#include <algorithm>
#include <cstddef>

#include "printer/escp.h"

namespace {

constexpr double kDefaultLineSpacing = 12;  // 1/6 inch
constexpr double kCharacterHeight = 10;     // what a line needs below its top
constexpr int kTabWidth = 8;

// The escape sequences the lists never send that take one or two parameter
// bytes, so that they are skipped whole.
int parameter_count(unsigned char command) {
    if (std::string_view("!-3ACJNQRSUWafjklpqrstwx+/ Ii").find(static_cast<char>(command)) != std::string_view::npos)
        return 1;
    if (command == '$' || command == '\\') return 2;
    return 0;
}

// An underlined blank counts as ink, since its line shows on the paper.
bool inked(const PrintedPage& page) {
    return std::any_of(page.characters.begin(), page.characters.end(),
                       [](const PrintedCharacter& c) { return c.code != ' ' || c.underline; });
}

class JobPrinter {
  public:
    explicit JobPrinter(const PaperLayout& paper) : paper_(paper) {}

    std::vector<PrintedPage> print(std::string_view bytes, const std::vector<std::size_t>& sheet_starts) {
        bytes_ = bytes;
        auto sheet = sheet_starts.begin();
        while (position_ < bytes_.size()) {
            // The offsets must ascend. One that lies inside a sequence already read is below
            // position_ by now and is passed over without a new sheet.
            for (; sheet != sheet_starts.end() && *sheet <= position_; ++sheet)
                if (*sheet == position_) new_sheet();
            take(next());
        }
        // The line ends and form feed that close a list leave a sheet with nothing on it.
        if (inked(page_) || pages_.empty()) pages_.push_back(std::move(page_));
        return std::move(pages_);
    }

  private:
    // position_ must not pass the end, or the unsigned subtraction would wrap; the skips below are
    // therefore cut off at bytes_.size().
    bool more(std::size_t count = 1) const { return bytes_.size() - position_ >= count; }
    unsigned char next() { return static_cast<unsigned char>(bytes_[position_++]); }

    void take(unsigned char byte) {
        switch (byte) {
            case escp::kEscape:
                escape();
                return;
            case escp::kCarriageReturn:
                carriage_return();
                return;
            case escp::kLineFeed:
                line_feed();
                return;
            case escp::kFormFeedCode:
                form_feed();
                return;
            case escp::kShiftOut:
                double_width_ = true;
                return;
            case escp::kDeviceControl4:
                double_width_ = false;
                return;
            case escp::kShiftIn:
                condensed_ = true;
                return;
            case escp::kDeviceControl2:
                condensed_ = false;
                return;
            case escp::kTab:
                tab();
                return;
            case escp::kBackSpace:
                back_space();
                return;
            default:
                if (byte >= 32 && byte != 127) character(byte);
        }
    }

    void escape() {
        if (!more()) return;
        unsigned char command = next();
        switch (command) {
            case escp::kBoldCommand:
                bold_ = true;
                return;
            case escp::kBoldOffCommand:
                bold_ = false;
                return;
            case escp::kItalicCommand:
                italic_ = true;
                return;
            case escp::kItalicOffCommand:
                italic_ = false;
                return;
            case escp::kTwelvePerInchCommand:
                elite_ = true;
                return;
            case escp::kTenPerInchCommand:
                elite_ = false;
                return;
            case escp::kEighthInchCommand:
                line_spacing_ = 9;
                return;
            case escp::kSixthInchCommand:
                line_spacing_ = kDefaultLineSpacing;
                return;
            case escp::kResetCommand:
                reset();
                return;
            case escp::kShiftOut:
                double_width_ = true;
                return;
            case escp::kShiftIn:
                condensed_ = true;
                return;
            case escp::kUnderlineCommand:
                // The lowest bit decides: 1 and the digit '1' (49) switch on, 0 and '0' (48)
                // switch off.
                if (more()) underline_ = (next() & 1) != 0;
                return;
            case escp::kLineSpacingCommand:
                if (more()) line_spacing_ = next();
                return;
            case escp::kFineLineSpacingCommand:
                // The parameter counts thirds of a point, 1/216 inch: 36 gives 12 points.
                if (more()) line_spacing_ = next() / 3.0;
                return;
            case 'K':
            case 'L':
            case 'Y':
            case 'Z':
                skip_image(1);
                return;
            case '*':
                if (more()) {
                    unsigned char density = next();
                    // Bytes per column follow from the density: with 33 and 320 columns, 3 * 320 =
                    // 960 bytes are skipped.
                    skip_image(density >= 64 ? 6 : density >= 32 ? 3 : 1);
                }
                return;
            case 'B':
            case 'D':
                skip_to_nul();
                return;
            default:
                position_ = std::min(bytes_.size(), position_ + static_cast<std::size_t>(parameter_count(command)));
        }
    }

    void skip_image(std::size_t bytes_per_column) {
        if (!more(2)) {
            position_ = bytes_.size();
            return;
        }
        // Low byte first: 64 and 1 make 64 + 256 = 320. Two statements, because two next() calls
        // in one expression have no fixed order.
        std::size_t columns = next();
        columns += 256u * next();
        position_ = std::min(bytes_.size(), position_ + columns * bytes_per_column);
    }

    void skip_to_nul() {
        while (more() && next() != 0) {
        }
    }

    void reset() {
        bold_ = italic_ = underline_ = elite_ = condensed_ = double_width_ = false;
        line_spacing_ = kDefaultLineSpacing;
    }

    // In points: 7.2 at 10 per inch, 6 at 12, 4.2 condensed, 3.6 with both; double width doubles
    // each.
    double advance() const {
        double cpi = elite_ ? (condensed_ ? 20 : 12) : (condensed_ ? 120.0 / 7 : 10);
        return (double_width_ ? 2 : 1) * 72 / cpi;
    }

    void character(unsigned char code) {
        // The system counts characters, the margin below measures width: at the default layout the
        // 41st character of 14.4 points wraps at 576, long before 80 are counted. Both come before
        // the character is placed, since a break also ends double width and so changes advance().
        if (since_line_end_ == paper_.line_width) system_line_break();
        if (x_ + advance() > paper_.printable_width + 0.01) {  // the printer's own right margin
            carriage_return();
            line_feed();
        }
        if (y_ + kCharacterHeight > paper_.page_length) {  // past the sheet's end: the paper goes on
            pages_.push_back(std::move(page_));
            page_ = {};
            y_ = 0;
            line_ = 0;
        }
        page_.characters.push_back(
            {code, x_, y_, advance(), bold_, italic_, underline_, double_width_, line_, column_});
        x_ += advance();
        ++column_;
        ++since_line_end_;
    }

    void system_line_break() {
        carriage_return();
        line_feed();
    }

    void carriage_return() {
        x_ = 0;
        column_ = 0;
        since_line_end_ = 0;
    }

    // The column stays, since the carriage return is a byte of its own; double width lasts only to
    // the end of its line.
    void line_feed() {
        y_ += line_spacing_;
        ++line_;
        double_width_ = false;
    }

    // A sheet put in by hand: the printing goes on at the top of a fresh sheet,
    // unless nothing stands on this one yet (a form feed has just ejected it).
    void new_sheet() {
        if (page_.characters.empty()) return;
        form_feed();
    }

    // Keeps a blank sheet too, unlike the end of print; pitch, bold and line spacing carry over.
    void form_feed() {
        pages_.push_back(std::move(page_));
        page_ = {};
        x_ = y_ = 0;
        line_ = column_ = since_line_end_ = 0;
        double_width_ = false;
    }

    void tab() {
        // From column 10 the stop is (10 / 8 + 1) * 8 = 16; from column 8 it is 16 too, so a tab
        // moves at least one column.
        int stop = (column_ / kTabWidth + 1) * kTabWidth;
        x_ += (stop - column_) * advance();
        since_line_end_ += stop - column_;
        column_ = stop;
    }

    void back_space() {
        if (column_ == 0) return;
        x_ = std::max(0.0, x_ - advance());
        --column_;
    }

    const PaperLayout& paper_;
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::vector<PrintedPage> pages_;
    PrintedPage page_;
    double x_ = 0, y_ = 0;
    int line_ = 0, column_ = 0, since_line_end_ = 0;
    double line_spacing_ = kDefaultLineSpacing;
    bool bold_ = false, italic_ = false, underline_ = false, elite_ = false, condensed_ = false, double_width_ = false;
};

}  // namespace

std::vector<PrintedPage> lay_out_job(std::string_view bytes, const PaperLayout& paper,
                                     const std::vector<std::size_t>& sheet_starts) {
    return JobPrinter(paper).print(bytes, sheet_starts);
}
