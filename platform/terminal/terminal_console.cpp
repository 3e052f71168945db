#include "platform/terminal/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/cell_style.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/terminal/emergency_restore.h"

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
                           " Zeichen, dieses hat " + size_text(columns, rows));
}

// The one line shown while the window is smaller than the PC screen.
std::wstring size_hint(int columns, int rows) {
    std::string hint =
        "Bitte das Fenster auf " + size_text(kColumns, kRows) + " vergrößern (jetzt " + size_text(columns, rows) + ").";
    std::wstring wide;
    for (char ch : cp437::from_utf8(hint))
        wide += static_cast<wchar_t>(cp437::to_unicode(static_cast<unsigned char>(ch)));
    return wide;
}

// Glyphs are drawn as Unicode, so the character set must encode it. Only the
// character set: numbers and dates stay formatted the one way the program has.
void use_utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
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
    SCREEN* terminal = nullptr;
    ColourDepth depth = ColourDepth::None;
    bool blinks = false;

    Screen shown;                   // what the terminal shows
    bool all_stale = true;          // the terminal shows something else entirely
    int cursor_mode = 0;            // as last given to curs_set
    std::string set_cursor_shape;   // the terminal's Ss, if it has one
    int cursor_shape = 0;           // as last set with it; 0 the terminal's own
    const Screen* last = nullptr;   // the screen last shown
    bool window_too_small = false;  // only the size hint shows; keys wait
    KeyDecoder decoder;

    void start();
    void end();
    void draw(const Screen& screen);
    void draw_cell(int row, int column, Cell cell);
    void show_cursor(const Cursor& cursor);
    void read_input(int wait_ms);
    void take(int code);
    void redraw_after_resize();
    void show_size_hint();
};

void TerminalConsole::Session::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw TerminalUnusable("braucht ein Terminal, aber Eingabe oder Ausgabe ist keines");
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col != 0) refuse_if_small(size.ws_col, size.ws_row);

    use_utf8_locale();
    termios modes{};
    tcgetattr(STDOUT_FILENO, &modes);
    catch_ending_signals(STDOUT_FILENO, modes);

    terminal = newterm(nullptr, stdout, stdin);
    if (terminal == nullptr) {
        release_ending_signals();
        const char* type = std::getenv("TERM");
        throw TerminalUnusable("kennt den Terminaltyp »" + std::string(type ? type : "") + "« nicht (TERM)");
    }
    set_term(terminal);
    prepare_reset_sequence(reset_sequence(LINES));
    try {
        if (capability("cup").empty()) {
            const char* type = std::getenv("TERM");
            throw TerminalUnusable("kann auf dem Terminaltyp »" + std::string(type ? type : "") +
                                   "« den Cursor nicht setzen (TERM)");
        }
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
}

void TerminalConsole::Session::end() {
    if (cursor_shape != 0) putp(capability("Se").c_str());
    endwin();
    release_ending_signals();
    delscreen(terminal);
    terminal = nullptr;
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

// Draws only what changed since the last draw; curses then sends only what
// changed on the terminal.
void TerminalConsole::Session::draw(const Screen& screen) {
    last = &screen;
    if (window_too_small) return;
    bool changed = all_stale || screen.cursor != shown.cursor;
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            Cell cell = screen.cell(row, column);
            if (!all_stale && cell == shown.cell(row, column)) continue;
            draw_cell(row, column, cell);
            shown.set_cell(row, column, cell);
            changed = true;
        }
    }
    all_stale = false;
    if (!changed) return;
    shown.cursor = screen.cursor;
    show_cursor(screen.cursor);
    refresh();
}

void TerminalConsole::Session::redraw_after_resize() {
    window_too_small = too_small(COLS, LINES);
    if (window_too_small) return show_size_hint();
    erase();
    all_stale = true;
    if (last != nullptr) draw(*last);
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
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 0) == 1 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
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

TerminalConsole::TerminalConsole() : session_(std::make_unique<Session>()) {
    session_->start();
}

TerminalConsole::~TerminalConsole() {
    session_->end();
}

// While the window is too small, keys typed are kept for when it is large again.
Key TerminalConsole::wait_key(const Screen& screen) {
    session_->draw(screen);
    for (;;) {
        if (!session_->window_too_small)
            if (auto key = session_->decoder.take()) return *key;
        session_->read_input(-1);
    }
}

bool TerminalConsole::key_waiting() {
    if (session_->last != nullptr) session_->draw(*session_->last);
    if (!session_->decoder.has_key() || session_->window_too_small) session_->read_input(0);
    return session_->decoder.has_key() && !session_->window_too_small;
}

void TerminalConsole::show(const Screen& screen) {
    session_->draw(screen);
}

void TerminalConsole::pause(const Screen& screen, int milliseconds) {
    session_->draw(screen);
    napms(milliseconds);
}
