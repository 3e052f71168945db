#pragma once
// A key as the DOS keyboard call returned it: one byte for an ordinary key,
// or NUL and the scan code for an extended key.
#include <string>
#include <string_view>

// The codes of the ordinary keys the programs name, for code that looks at
// the last character of a key.
namespace key_code {
inline constexpr char kEnter = '\r', kEsc = '\x1b', kBackspace = '\b', kTab = '\t';
}

struct Key {
    std::string bytes;

    Key() = default;
    explicit Key(std::string code) : bytes(std::move(code)) {}
    static Key character(char ch) { return Key(std::string(1, ch)); }
    static Key extended(char scan) { return Key(std::string{'\0', scan}); }

    bool is_extended() const { return bytes.size() == 2 && bytes[0] == '\0'; }
    // The last character of the key code: the character itself, or the scan code.
    char last() const { return bytes.empty() ? '\0' : bytes.back(); }
    bool operator==(const Key&) const = default;

    static const Key Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1, F2, F3, F4;
    static const Key Enter, Esc, Backspace, Tab;
};

inline const Key Key::Up = Key::extended('H');
inline const Key Key::Down = Key::extended('P');
inline const Key Key::Left = Key::extended('K');
inline const Key Key::Right = Key::extended('M');
inline const Key Key::Home = Key::extended('G');
inline const Key Key::End = Key::extended('O');
inline const Key Key::PgUp = Key::extended('I');
inline const Key Key::PgDn = Key::extended('Q');
inline const Key Key::Ins = Key::extended('R');
inline const Key Key::Del = Key::extended('S');
inline const Key Key::F1 = Key::extended(';');
inline const Key Key::F2 = Key::extended('<');
inline const Key Key::F3 = Key::extended('=');
inline const Key Key::F4 = Key::extended('>');
inline const Key Key::Enter = Key::character(key_code::kEnter);
inline const Key Key::Esc = Key::character(key_code::kEsc);
inline const Key Key::Backspace = Key::character(key_code::kBackspace);
inline const Key Key::Tab = Key::character(key_code::kTab);
