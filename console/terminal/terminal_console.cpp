#include "console/terminal/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "console/cell_style.h"
#include "console/key_decoder.h"
#include "console/terminal/emergency_restore.h"
#include "console/terminal/window_size.h"
#include "text/cp437.h"

namespace {

// Long enough for a sequence to arrive whole, short enough that Esc answers at once.
constexpr int kEscapeDelayMs = 25;
constexpr int kSignalLookMs = 200;  // how often a wait for a key looks for an ending signal

std::string size_text(int columns, int rows) {
    return std::to_string(columns) + " x " + std::to_string(rows);
}

bool too_small(int columns, int rows) {
    return columns < kColumns || rows < kRows;
}

void refuse_if_small(int columns, int rows) {
    if (!too_small(columns, rows)) return;
    throw TerminalUnusable("braucht ein Terminal von mindestens " + size_text(kColumns, kRows) +
                           " Zeichen, dieses hat " + size_text(columns, rows) +
                           "\nBitte das Fenster vergrößern und neu starten; xterm mit »xterm -geometry " +
                           std::to_string(kColumns) + "x" + std::to_string(kRows) + "« starten.");
}

// Long enough for a window manager to follow, short enough not to keep a
// terminal that ignores the request waiting.
constexpr auto kResizePatience = std::chrono::seconds(2);

// The one line shown while the window is smaller than the PC screen.
std::wstring size_hint(int columns, int rows) {
    std::string hint =
        "Bitte das Fenster auf " + size_text(kColumns, kRows) + " vergrößern (jetzt " + size_text(columns, rows) + ").";
    std::wstring wide;
    for (char ch : cp437::from_utf8(hint))
        wide += static_cast<wchar_t>(cp437::to_unicode(static_cast<unsigned char>(ch)));
    return wide;
}

// A stream of its own on the terminal, closed when the console ends.
FILE* open_stream(int fd, const char* mode) {
    int own = dup(fd);
    FILE* stream = own < 0 ? nullptr : fdopen(own, mode);
    if (stream == nullptr) {
        if (own >= 0) close(own);
        throw TerminalUnusable("kann das Terminal nicht öffnen");
    }
    return stream;
}

std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// What endwin would send, made ready for the signal handler.
std::string reset_sequence(int rows) {
    std::string to_last_line;
    std::string cup = capability("cup");
    if (!cup.empty()) to_last_line = tiparm(cup.c_str(), rows - 1, 0);
    return capability("sgr0") + capability("op") + capability("cnorm") + capability("Se") + capability("rmkx") +
           to_last_line + capability("rmcup");
}

// The cursor shapes of the DECSCUSR family, for terminals that name it (Ss).
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

ColourDepth colour_depth() {
    if (!has_colors() || start_color() == ERR) return ColourDepth::None;
    if (COLORS >= 16 && COLOR_PAIRS >= kSixteenColourPairs) return ColourDepth::Sixteen;
    if (COLORS >= 8 && COLOR_PAIRS >= kEightColourPairs) return ColourDepth::Eight;
    return ColourDepth::None;
}

void set_up_pairs(ColourDepth depth) {
    for (int pair = first_pair(depth); pair <= last_pair(depth); ++pair) {
        PairColours colours = pair_colours(pair, depth);
        if (pair == 0)
            assume_default_colors(colours.foreground, colours.background);
        else
            init_pair(static_cast<short>(pair), static_cast<short>(colours.foreground),
                      static_cast<short>(colours.background));
    }
}

std::optional<Key> key_of_curses(int code) {
    switch (code) {
        case KEY_UP:
            return Key::Up;
        case KEY_DOWN:
            return Key::Down;
        case KEY_LEFT:
            return Key::Left;
        case KEY_RIGHT:
            return Key::Right;
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
            return Key::Home;  // VT220 terminals name ESC [1~ Find
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
            return Key::End;  // and ESC [4~ Select
        case KEY_PPAGE:
        case KEY_A3:
            return Key::PgUp;
        case KEY_NPAGE:
        case KEY_C3:
            return Key::PgDn;
        case KEY_IC:
            return Key::Ins;
        case KEY_DC:
            return Key::Del;
        case KEY_F(1):
            return Key::F1;
        case KEY_F(2):
            return Key::F2;
        case KEY_F(3):
            return Key::F3;
        case KEY_F(4):
            return Key::F4;
        case KEY_BACKSPACE:
            return Key::Backspace;
        case KEY_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

struct TerminalConsole::Session {
    SteadyFrameClock steady_clock;
    FILE* input = nullptr;
    FILE* output = nullptr;
    std::string previous_ctype;  // the character set before the console
    SCREEN* terminal = nullptr;
    ColourDepth depth = ColourDepth::None;
    bool blinks = false;
    int line_output = -1;
    std::optional<WindowSize> size_before;  // when the window was asked to grow: its size then

    Screen latest;                       // what the program showed last
    std::array<CellRow, kRows> shown{};  // what the terminal shows
    Cursor shown_cursor;
    bool all_stale = true;          // the terminal shows something else entirely
    int cursor_mode = 0;            // as last given to curs_set
    std::string set_cursor_shape;   // the terminal's Ss, if it has one
    int cursor_shape = 0;           // as last set with it; 0 the terminal's own
    bool window_too_small = false;  // only the size hint shows; keys wait
    KeyDecoder decoder;
    std::optional<FramePacer> pacer;  // once the terminal is set up

    void start(const TerminalLine& line);
    void grow_if_small();
    void give_size_back();
    void end();
    void use_utf8_locale();
    void send_frame();
    void draw_row(int row, const CellRow& cells);
    void draw_cell(int row, int column, Cell cell);
    void show_cursor(const Cursor& cursor);
    void read_input(int wait_ms);
    void take(int code);
    void redraw_after_resize();
    void show_size_hint();
};

// Glyphs are drawn as Unicode, so the character set must encode it. Only the
// character set: numbers and dates stay formatted the one way the program has.
void TerminalConsole::Session::use_utf8_locale() {
    previous_ctype = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void TerminalConsole::Session::start(const TerminalLine& line) {
    if (!isatty(line.input) || !isatty(line.output))
        throw TerminalUnusable("braucht ein Terminal, aber Eingabe oder Ausgabe ist keines");
    line_output = line.output;
    grow_if_small();

    use_utf8_locale();
    termios modes{};
    tcgetattr(line.output, &modes);
    catch_ending_signals(line.output, modes);

    const char* type = line.type.empty() ? std::getenv("TERM") : line.type.c_str();
    try {
        input = open_stream(line.input, "r");
        output = open_stream(line.output, "w");
        terminal = newterm(line.type.empty() ? nullptr : type, output, input);
        if (terminal == nullptr)
            throw TerminalUnusable("kennt den Terminaltyp »" + std::string(type ? type : "") + "« nicht (TERM)");
        set_term(terminal);
        prepare_reset_sequence(reset_sequence(LINES) + (size_before ? resize_request(*size_before) : ""));
        if (capability("cup").empty())
            throw TerminalUnusable("kann auf dem Terminaltyp »" + std::string(type ? type : "") +
                                   "« den Cursor nicht setzen (TERM)");
        refuse_if_small(COLS, LINES);
    } catch (const TerminalUnusable&) {
        end();
        throw;
    }

    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscapeDelayMs);
    curs_set(cursor_mode);
    set_cursor_shape = capability("Ss");
    depth = colour_depth();
    set_up_pairs(depth);
    blinks = (termattrs() & A_BLINK) != 0;
    erase();
    pacer.emplace(line.clock != nullptr ? *line.clock : steady_clock, [this] { send_frame(); });
}

// A window smaller than the PC screen is asked to grow to it; the size it
// had is given back when the console ends.
void TerminalConsole::Session::grow_if_small() {
    std::optional<WindowSize> size = window_size(line_output);
    if (!size || !too_small(size->columns, size->rows)) return;
    WindowSize grown =
        ask_for_size(line_output, {std::max(size->columns, kColumns), std::max(size->rows, kRows)}, kResizePatience);
    // Also a window that grows only after the wait gets its size back.
    size_before = size;
    if (!too_small(grown.columns, grown.rows)) return;
    give_size_back();
    refuse_if_small(grown.columns, grown.rows);
}

void TerminalConsole::Session::give_size_back() {
    if (size_before) ask_for_size(line_output, *size_before, std::chrono::milliseconds(0));
    size_before.reset();
}

void TerminalConsole::Session::end() {
    pacer.reset();
    if (terminal != nullptr) {
        if (cursor_shape != 0) putp(capability("Se").c_str());
        endwin();
    }
    if (output != nullptr) std::fflush(output);
    give_size_back();
    release_ending_signals();
    if (terminal != nullptr) delscreen(terminal);
    terminal = nullptr;
    for (FILE* stream : {input, output})
        if (stream != nullptr) std::fclose(stream);
    input = output = nullptr;
    std::setlocale(LC_CTYPE, previous_ctype.c_str());
}

void TerminalConsole::Session::draw_cell(int row, int column, Cell cell) {
    CellStyle style = cell_style(cell.attr, depth, blinks);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.reverse) attrs |= A_REVERSE;
    if (style.blink) attrs |= A_BLINK;
    // Every byte as its glyph: a control code must never reach the terminal.
    wchar_t glyph[2] = {style.hidden ? L' ' : static_cast<wchar_t>(cp437::to_unicode(cell.ch)), L'\0'};
    cchar_t drawn;
    setcchar(&drawn, glyph, attrs, static_cast<short>(style.pair), nullptr);
    mvadd_wch(row - 1, column - 1, &drawn);
}

void TerminalConsole::Session::show_cursor(const Cursor& cursor) {
    int mode = cursor.visible ? 1 : 0;
    if (mode != cursor_mode && curs_set(mode) != ERR) cursor_mode = mode;
    if (!cursor.visible) return;
    // The PC cursor is a block when it covers more than half the cell.
    int shape = cursor.last_scan_line - cursor.first_scan_line >= 3 ? kBlinkingBlock : kBlinkingUnderline;
    if (!set_cursor_shape.empty() && shape != cursor_shape) {
        putp(tiparm(set_cursor_shape.c_str(), shape));
        cursor_shape = shape;
    }
    move(cursor.row - 1, cursor.column - 1);
}

// Puts the latest screen on the terminal. A row unchanged since the last
// frame is skipped whole; of a changed row only the cells from its first to
// its last change are drawn, and curses sends only what changed of those.
void TerminalConsole::Session::send_frame() {
    if (window_too_small) return;
    bool changed = all_stale || latest.cursor != shown_cursor;
    for (int row = 1; row <= kRows; ++row) {
        const CellRow& cells = latest.cells(row);
        CellRow& on_terminal = shown[static_cast<std::size_t>(row - 1)];
        if (!all_stale && std::memcmp(cells.data(), on_terminal.data(), sizeof cells) == 0) continue;
        draw_row(row, cells);
        on_terminal = cells;
        changed = true;
    }
    all_stale = false;
    if (!changed) return;
    shown_cursor = latest.cursor;
    show_cursor(latest.cursor);
    refresh();
}

void TerminalConsole::Session::draw_row(int row, const CellRow& cells) {
    const CellRow& on_terminal = shown[static_cast<std::size_t>(row - 1)];
    std::size_t first = 0, last = cells.size() - 1;
    if (!all_stale) {
        while (cells[first] == on_terminal[first]) ++first;
        while (cells[last] == on_terminal[last]) --last;
    }
    for (std::size_t at = first; at <= last; ++at) draw_cell(row, static_cast<int>(at) + 1, cells[at]);
}

void TerminalConsole::Session::redraw_after_resize() {
    window_too_small = too_small(COLS, LINES);
    if (window_too_small) return show_size_hint();
    erase();
    all_stale = true;
    send_frame();
}

void TerminalConsole::Session::show_size_hint() {
    erase();
    attrset(A_NORMAL);
    std::wstring hint = size_hint(COLS, LINES);
    mvaddnwstr(0, 0, hint.c_str(), COLS);
    if (curs_set(0) != ERR) cursor_mode = 0;
    refresh();
}

void TerminalConsole::Session::take(int code) {
    if (code == KEY_RESIZE) {
        redraw_after_resize();
    } else if (code >= 0 && code <= 0xff) {
        decoder.feed(static_cast<unsigned char>(code));
    } else if (auto key = key_of_curses(code)) {
        decoder.feed(*key);
    } else {
        decoder.input_paused();  // a key the PC did not have
    }
}

// Reads what the terminal sent, waiting up to wait_ms (-1: until something
// comes), and the rest of a sequence or character begun.
// A wait without end looks for an ending signal every fifth of a second.
void TerminalConsole::Session::read_input(int wait_ms) {
    int code = ERR;
    for (;;) {
        waiting_for_key(wait_ms < 0);
        if (int signal = ending_signal_noted()) throw EndedBySignal{signal};
        timeout(wait_ms < 0 ? kSignalLookMs : wait_ms);
        code = getch();
        waiting_for_key(false);
        if (code != ERR || wait_ms >= 0) break;
        pollfd line{fileno(input), POLLIN, 0};
        if (poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
            throw TerminalUnusable("das Terminal wurde geschlossen");
    }
    if (code == ERR) return;
    take(code);
    while (decoder.pending()) {
        timeout(kEscapeDelayMs);
        code = getch();
        if (code == ERR) {
            decoder.input_paused();
            break;
        }
        take(code);
    }
}

TerminalConsole::TerminalConsole(const TerminalLine& line) : session_(std::make_unique<Session>()) {
    session_->start(line);
}

TerminalConsole::~TerminalConsole() {
    {
        auto guard = session_->pacer->lock();
        session_->pacer->send_now();
    }
    session_->end();
}

// While the window is too small, keys typed are kept for when it is large again.
Key TerminalConsole::wait_key(const Screen& screen) {
    auto guard = session_->pacer->lock();
    session_->latest = screen;
    session_->pacer->send_now();
    for (;;) {
        if (!session_->window_too_small)
            if (auto key = session_->decoder.take()) return *key;
        session_->read_input(-1);
    }
}

bool TerminalConsole::key_waiting() {
    auto guard = session_->pacer->lock();
    session_->pacer->send_now();
    if (!session_->decoder.has_key() || session_->window_too_small) session_->read_input(0);
    return session_->decoder.has_key() && !session_->window_too_small;
}

void TerminalConsole::show(const Screen& screen) {
    auto guard = session_->pacer->lock();
    session_->latest = screen;
    session_->pacer->changed();
}

void TerminalConsole::pause(const Screen& screen, int milliseconds) {
    {
        auto guard = session_->pacer->lock();
        session_->latest = screen;
        session_->pacer->send_now();
    }
    napms(milliseconds);
}
