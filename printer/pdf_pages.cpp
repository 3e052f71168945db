/*
 * Draws laid-out sheets as PDF pages and streams them to an open file. write_pdf sets up the cairo
 * surface and the fonts, then draw_page cuts each sheet's characters into runs of one style for
 * draw_run and adds the underlines last. Cairo keeps errors as a status on its objects, so drawing
 * goes on unchecked and check() turns a failure into an exception at the end.
 */
#include "printer/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "files/disk_steps.h"
#include "files/open_folder.h"
#include "text/cp437.h"

namespace {

// A 9-pin printer's characters: a capital 7 dots of 1/72 inch high at every
// pitch, standing on the base line, descenders below it.
constexpr double kCapitalHeight = 7;
constexpr double kBaseline = 8;  // below the top of its line
constexpr double kUnderlineBelowBaseline = 1.6;
constexpr double kUnderlineThickness = 0.6;

struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("Das PDF lässt sich nicht schreiben: ") + cairo_status_to_string(status));
}

// An exception must not pass through cairo's C code, so a short write is reported as a status.
extern "C" cairo_status_t write_to_file(void* fd, const unsigned char* data, unsigned int length) {
    return disk::write_all(*static_cast<int*>(fd), std::string_view(reinterpret_cast<const char*>(data), length)) ==
                   length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// The face of a character, with the width and the capital's height at one
// unit of font size, so that its advance can be set to the character's width
// at any pitch and its capital to the printer's height.
class Fonts {
  public:
    explicit Fonts(cairo_t* cr) {
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of the index is bold, bit 1 is oblique; select() counts the same way.
            faces_[i] =
                cairo_toy_font_face_create(kListFont, i & 2 ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                           i & 1 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        cairo_set_font_face(cr, faces_[0]);
        cairo_set_font_size(cr, 1);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        unit_advance_ = extents.max_x_advance > 0 ? extents.max_x_advance : 0.6;
        cairo_text_extents_t capital;
        cairo_text_extents(cr, "H", &capital);
        // In cairo y grows downwards, so the top of the H has a negative bearing.
        unit_capital_ = -capital.y_bearing > 0.1 ? -capital.y_bearing : 0.73;
    }
    ~Fonts() {
        for (cairo_font_face_t* face : faces_) cairo_font_face_destroy(face);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    void select(cairo_t* cr, const PrintedCharacter& c) const {
        cairo_set_font_face(cr, faces_[(c.bold ? 1 : 0) + (c.italic ? 2 : 0)]);
        cairo_matrix_t matrix;
        // Width and height are scaled apart: with a unit advance of 0.6, 10 per inch gives 7.2 /
        // 0.6 = 12 across, while the height stays the same at every pitch.
        cairo_matrix_init(&matrix, c.advance / unit_advance_, 0, 0, kCapitalHeight / unit_capital_, 0, 0);
        cairo_set_font_matrix(cr, &matrix);
    }

  private:
    cairo_font_face_t* faces_[4];
    double unit_advance_;
    double unit_capital_;  // the height of a capital at a font size of one
};

// x is a running sum, hence the tolerance. Underline is not compared, as it is drawn apart;
// overprinted text jumps back in x and so starts a new run.
bool same_run(const PrintedCharacter& a, const PrintedCharacter& b) {
    return a.y == b.y && a.bold == b.bold && a.italic == b.italic && a.advance == b.advance &&
           b.x - (a.x + a.advance) < 0.01 && b.x - (a.x + a.advance) > -0.01;
}

// Characters of one style side by side on one line, drawn at their cells.
void draw_run(cairo_t* cr, const Fonts& fonts, const PrintedCharacter* first, std::size_t count) {
    std::string utf8;
    for (std::size_t i = 0; i < count; ++i)
        if (first[i].code != ' ') utf8 += cp437::encode_utf8(cp437::to_unicode(first[i].code));
    if (utf8.empty()) return;
    fonts.select(cr, *first);
    // Must follow select(), whose face and matrix make up this font. It belongs to the context and
    // is not freed here.
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int cluster_count = 0;
    cairo_text_cluster_flags_t flags;
    if (cairo_scaled_font_text_to_glyphs(font, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &glyph_count,
                                         &clusters, &cluster_count, &flags) != CAIRO_STATUS_SUCCESS)
        return;
    // One glyph per character: place each on its own cell, skipping the blanks.
    int glyph = 0;
    // The blanks are missing from utf8 too, so glyph counts only the rest: in "A B" glyph 1 goes
    // to the cell of character 2.
    for (std::size_t i = 0; i < count && glyph < glyph_count; ++i) {
        if (first[i].code == ' ') continue;
        glyphs[glyph].x = first[i].x;
        glyphs[glyph].y = first[i].y + kBaseline;
        ++glyph;
    }
    // The clusters tie the glyphs to their UTF-8 bytes, so that the PDF's text can be searched and
    // copied.
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyph_count, clusters, cluster_count,
                           flags);
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

void draw_underlines(cairo_t* cr, const PrintedPage& page) {
    cairo_set_line_width(cr, kUnderlineThickness);
    for (const PrintedCharacter& c : page.characters) {
        if (!c.underline) continue;
        // 9.6 below the top of the line; with a thickness of 0.6 the stroke ends at 9.9.
        double y = c.y + kBaseline + kUnderlineBelowBaseline;
        cairo_move_to(cr, c.x, y);
        cairo_line_to(cr, c.x + c.advance, y);
    }
    cairo_stroke(cr);
}

void draw_page(cairo_t* cr, const Fonts& fonts, const PrintedPage& page) {
    cairo_save(cr);
    // The margin is moved in before scaling, so it stays in PDF points; the 576 points of a line
    // then shrink by about 0.935 to fit between the margins.
    cairo_translate(cr, PdfSheet::kMargin, PdfSheet::kMargin);
    cairo_scale(cr, PdfSheet::kScale, PdfSheet::kScale);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const std::vector<PrintedCharacter>& all = page.characters;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = start + 1;
        while (end < all.size() && same_run(all[end - 1], all[end])) ++end;
        draw_run(cr, fonts, &all[start], end - start);
        start = end;
    }
    draw_underlines(cr, page);
    cairo_restore(cr);
    cairo_show_page(cr);
}

}  // namespace

void write_pdf(const std::vector<PrintedPage>& pages, int fd, std::string_view title) {
    // Cairo keeps the address of fd and writes through it until the surface is finished, so fd
    // must outlive pdf.
    Surface pdf{cairo_pdf_surface_create_for_stream(write_to_file, &fd, PdfSheet::kWidth, PdfSheet::kHeight), nullptr};
    pdf.cr = cairo_create(pdf.surface);
    check(cairo_surface_status(pdf.surface));
    // A string_view need not end in NUL, which the C call relies on.
    std::string title_text(title);
    cairo_pdf_surface_set_metadata(pdf.surface, CAIRO_PDF_METADATA_TITLE, title_text.c_str());
    {
        Fonts fonts(pdf.cr);
        for (const PrintedPage& page : pages) draw_page(pdf.cr, fonts, page);
    }
    check(cairo_status(pdf.cr));
    // Finishing still writes the rest of the PDF, so a full disk may show only now and the status
    // is checked once more.
    cairo_surface_finish(pdf.surface);
    check(cairo_surface_status(pdf.surface));
}
