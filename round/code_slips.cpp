/*
 * Prints one slip per student and code, as a PDF drawn with cairo and as a plain text file of the
 * same job, and later removes them. Both forms take their words from slip_lines, so they agree. A
 * job claims its name by creating the PDF, then the text follows, then the name goes into the
 * round's list, and only then is the PDF handed to the send command. A failure while writing or
 * recording takes both files back. remove_code_slips works from the same list, so it finds only
 * jobs named there.
 */
#include "round/code_slips.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <qrencode.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>

#include "files/disk_steps.h"
#include "files/open_folder.h"
#include "printer/job_pages.h"
#include "printer/list_text.h"
#include "printer/pdf_pages.h"
#include "printer/plain_text.h"
#include "printer/printer.h"
#include "printer/send_command.h"
#include "round/codes.h"
#include "round/round_folder.h"
#include "round/round_time.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSlipsFile = "ZETTEL.TXT";
const Text kSlipsJobName = "Codezettel"_cp;
constexpr int kColumns = 2, kRows = 5;
// In points, 72 to the inch, as cairo measures a PDF page.
constexpr double kSlipWidth = PdfSheet::kWidth / kColumns, kSlipHeight = PdfSheet::kHeight / kRows;
constexpr double kPadding = 16, kQrSize = 104;

struct SlipLines {
    std::string name, class_label, code, address, deadline;
};

// Gathers the words of one slip in UTF-8, as cairo needs them; code_slips_text turns them back
// into CP437. The code gets its dashes here, while login_link takes it without them.
SlipLines slip_lines(const Snapshot& snapshot, const RoundStudent& student, const std::string& code) {
    return {cp437::to_utf8(student.name()), cp437::to_utf8(student.class_label()), shown_code(code), snapshot.site(),
            shown_deadline(snapshot.deadline)};
}

// Throws when the number is unknown, so one wrong number stops the whole job and print_code_slips
// takes its files back. The reference leads into the snapshot.
const RoundStudent& student_of(const Snapshot& snapshot, int number) {
    const RoundStudent* student = snapshot.student(number);
    if (!student) throw std::runtime_error("Schüler " + std::to_string(number) + " ist nicht in der Wahlrunde.");
    return *student;
}

// cairo calls this for each piece of the PDF; fd is the address of the descriptor, not its number.
// A short write becomes a cairo error, which write_slips_pdf asks for at the end.
extern "C" cairo_status_t write_to_fd(void* fd, const unsigned char* data, unsigned int length) {
    return disk::write_all(*static_cast<int*>(fd), std::string_view(reinterpret_cast<const char*>(data), length)) ==
                   length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

void draw_qr(cairo_t* cr, const std::string& link, double x, double y, double size) {
    // Version 0 lets libqrencode take the smallest symbol that fits, and the final 1 keeps upper
    // and lower case apart.
    std::unique_ptr<QRcode, void (*)(QRcode*)> qr(QRcode_encodeString(link.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                  QRcode_free);
    if (!qr) throw std::runtime_error("Der QR-Code ist nicht zu bilden.");
    // Two empty modules on every side set the symbol off from its surroundings. A symbol 29
    // modules wide counts as 33, so at size 104 one module is 104 / 33, about 3.15 points.
    const int quiet = 2, modules = qr->width + 2 * quiet;
    const double module = size / modules;
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Only the lowest bit of a libqrencode byte tells dark from light; the others describe the
    // module's role. All squares join one path, which a single fill paints.
    for (int row = 0; row < qr->width; ++row)
        for (int column = 0; column < qr->width; ++column)
            if (qr->data[row * qr->width + column] & 1)
                cairo_rectangle(cr, x + (column + quiet) * module, y + (row + quiet) * module, module, module);
    cairo_fill(cr);
}

// y is the baseline, not the top of the letters. cairo_show_text does not wrap, so each line of a
// slip needs its own call.
void draw_text(cairo_t* cr, double x, double y, double size, bool bold, const std::string& utf8) {
    cairo_select_font_face(cr, kListFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, utf8.c_str());
}

void draw_cut_lines(cairo_t* cr) {
    const double dashes[] = {4, 3};
    // Dashes, width and grey hold only until the restore, so the slips drawn next do not inherit
    // them.
    cairo_save(cr);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    // Counting from 1 leaves out the sheet's outer edges: 2 columns and 5 rows give one vertical
    // line and four horizontal ones.
    for (int column = 1; column < kColumns; ++column) {
        cairo_move_to(cr, column * kSlipWidth, 0);
        cairo_line_to(cr, column * kSlipWidth, PdfSheet::kHeight);
    }
    for (int row = 1; row < kRows; ++row) {
        cairo_move_to(cr, 0, row * kSlipHeight);
        cairo_line_to(cr, PdfSheet::kWidth, row * kSlipHeight);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// x and y are the slip's top left corner, and the text offsets are baselines measured from there.
// The QR code sits against the right padding, centred in the slip's height.
void draw_slip(cairo_t* cr, const Snapshot& snapshot, const SlipLines& lines, const std::string& link, double x,
               double y) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    const double left = x + kPadding;
    draw_text(cr, left, y + kPadding + 8, 7.5, false, cp437::to_utf8(snapshot.header_line).substr(0, 60));
    draw_text(cr, left, y + kPadding + 26, 11, true, lines.name);
    draw_text(cr, left, y + kPadding + 40, 9, false, "Klasse " + lines.class_label);
    draw_text(cr, left, y + kPadding + 62, 8, false, "Dein Code:");
    draw_text(cr, left, y + kPadding + 80, 15, true, lines.code);
    draw_text(cr, left, y + kPadding + 100, 7.5, false, "Wünsche abgeben unter");
    draw_text(cr, left, y + kPadding + 110, 7.5, false, lines.address);
    draw_text(cr, left, y + kPadding + 124, 7.5, false, "bis " + lines.deadline);
    draw_qr(cr, link, x + kSlipWidth - kPadding - kQrSize, y + (kSlipHeight - kQrSize) / 2, kQrSize);
}

void write_slips_pdf(int fd, const Snapshot& snapshot, const std::vector<std::pair<int, std::string>>& codes) {
    // The surface keeps the address of the parameter fd and writes through it until it is
    // finished, so that has to happen before this function returns, on the error path too.
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(write_to_fd, &fd, PdfSheet::kWidth, PdfSheet::kHeight);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Codezettel der Wahlrunde");
    cairo_t* cr = cairo_create(surface);
    try {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Ten slips fill a page. Index 13 gives place 3, which is column 1 and row 1 of the
            // second page; at index 10 the place is 0 again, so the full page is put out before
            // new cut lines are drawn.
            int place = static_cast<int>(i % (kColumns * kRows));
            if (place == 0 && i > 0) cairo_show_page(cr);
            if (place == 0) draw_cut_lines(cr);
            const auto& [number, code] = codes[i];
            draw_slip(cr, snapshot, slip_lines(snapshot, student_of(snapshot, number), code),
                      login_link(snapshot, code), (place % kColumns) * kSlipWidth, (place / kColumns) * kSlipHeight);
        }
        // Without codes the PDF still gets one page, with the cut lines alone.
        if (codes.empty()) draw_cut_lines(cr);
        cairo_show_page(cr);
    } catch (...) {
        // These are C handles that no destructor frees, so they are released before the exception
        // goes on.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    // The status is read while the context still exists. Finishing writes the end of the PDF, so
    // the surface's own status is asked after that; asked earlier, it would miss a failed last
    // write.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("Die Codezettel sind nicht zu schreiben.");
}

// A free job name in the printer folder, "JOB-…-NNN Codezettel", taken by
// creating its PDF: a counter no file of the folder has yet.
std::pair<std::string, int> new_slip_job(const OpenFolder& lpt1, Clock& clock) {
    DateTime now = clock.now();
    std::vector<std::string> names = lpt1.names();
    for (int number = 1; number < 1000; ++number) {
        const std::string stem = job_name(now, number);
        // A number is taken when a file name continues its stem with a blank or a dot, so files
        // with any extension block it.
        bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
                   (name[stem.size()] == ' ' || name[stem.size()] == '.');
        });
        if (taken) continue;
        std::string base = stem + " " + kSlipsJobName.bytes();
        // The names may be out of date by now, so the creation decides: EEXIST moves on to the
        // next number, any other error ends the search. The caller takes over the open descriptor.
        int fd = lpt1.create_new(base + ".pdf", 0600);
        if (fd >= 0) return {base, fd};
        if (errno != EEXIST) break;
    }
    throw std::runtime_error("Im Ordner LPT1 ist kein Druckauftrag anzulegen.");
}

}  // namespace

// The code goes in as given, without the dashes of shown_code. Its alphabet has only letters and
// digits, so nothing in it needs escaping.
std::string login_link(const Snapshot& snapshot, const std::string& code) {
    return snapshot.site() + "?code=" + code;
}

// A cut line goes above each slip and one more below the last: three slips give four lines, no
// codes give one.
Text code_slips_text(const Snapshot& snapshot, const std::vector<std::pair<int, std::string>>& codes) {
    JobText text(kSlipsJobName);
    const Text cut(78, '-');
    for (const auto& [number, code] : codes) {
        SlipLines lines = slip_lines(snapshot, student_of(snapshot, number), code);
        text.line(cut);
        text.line(snapshot.header_line);
        text.line("Name:        "_cp + cp437::from_utf8(lines.name));
        text.line("Klasse:      "_cp + cp437::from_utf8(lines.class_label));
        text.line("Dein Code:   "_cp + cp437::from_utf8(lines.code));
        text.line("Adresse:     "_cp + cp437::from_utf8(lines.address));
        text.line("Wahlschluss: "_cp + cp437::from_utf8(lines.deadline));
        text.line();
    }
    text.line(cut);
    return text.bytes();
}

SlipJob print_code_slips(const fs::path& root, const Snapshot& snapshot,
                         const std::vector<std::pair<int, std::string>>& codes, Clock& clock) {
    // Optional, so that the folder can be opened inside the try and still be used after it.
    std::optional<OpenFolder> lpt1;
    try {
        lpt1.emplace(root / "LPT1");
    } catch (const std::runtime_error&) {
        throw std::runtime_error("Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1).");
    }
    auto [base, pdf_fd] = new_slip_job(*lpt1, clock);
    SlipJob job{lpt1->path() / (base + ".pdf"), lpt1->path() / (base + ".txt"), {}};
    try {
        {
            disk::File pdf{pdf_fd};
            write_slips_pdf(pdf.fd(), snapshot, codes);
        }
        std::string plain = plain_text(lay_out_job(code_slips_text(snapshot, codes)));
        lpt1->write_whole(
            base + ".txt",
            [&](int fd) {
                if (disk::write_all(fd, plain) < plain.size())
                    throw std::runtime_error("Die Codezettel sind nicht zu schreiben.");
            },
            0600);
        // Recorded once both files are written, and forced to disk before anything is sent,
        // because remove_code_slips finds a job only through this line.
        OpenFolder round(round_folder(root));
        int list = round.open_to_append(kSlipsFile, 0600);
        disk::File recorded{list};
        std::string line = base + "\n";
        if (disk::write_all(list, line) < line.size() || fdatasync(list) != 0)
            throw std::runtime_error("ZETTEL.TXT ist nicht zu schreiben.");
    } catch (...) {
        // Reached by a failure in recording as well as in writing, so that no slips stay behind
        // without an entry in the list.
        lpt1->remove(base + ".pdf");
        lpt1->remove(base + ".txt");
        throw;
    }
    // Kept apart from the undo above: the slips are written and recorded by now, so a failed
    // sending is only noted in the result. An empty command sends nothing.
    try {
        std::vector<std::string> command = send_command(root);
        if (!command.empty()) send_pdf(command, *lpt1, job.pdf.filename(), *lpt1);
    } catch (const std::runtime_error& error) {
        job.send_failure = error.what();
    }
    return job;
}

int remove_code_slips(const fs::path& root) {
    OpenFolder round(round_folder(root));
    if (!round.holds(kSlipsFile)) return 0;
    std::string names = round.read(kSlipsFile);
    int removed = 0;
    std::error_code missing;
    // Without the printer folder there is nothing to remove now. The list stays, so a later call
    // can still work through it.
    if (!fs::is_directory(root / "LPT1", missing)) return 0;
    OpenFolder lpt1(root / "LPT1");
    for (std::size_t at = 0; at < names.size();) {
        std::size_t end = names.find('\n', at);
        // In a last line without a line end, end is npos; the count is then larger than the rest,
        // and substr stops at the end of the text.
        std::string base = names.substr(at, end - at);
        at = end == std::string::npos ? names.size() : end + 1;
        // Only names this round gave its jobs, so a damaged list removes nothing else.
        if (base.rfind("JOB-", 0) != 0 || base.find('/') != std::string::npos) continue;
        for (const char* extension : {".pdf", ".txt"}) {
            // A file already gone is passed over and not counted.
            if (!lpt1.holds(base + extension)) continue;
            lpt1.remove(base + extension);
            ++removed;
        }
    }
    // The list goes last: if a removal throws, it is still there for another run.
    round.remove(kSlipsFile);
    return removed;
}
