#pragma once
// Keys and checks shared by the tests of the data-path manager.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/menu_checks.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

// From the title window into the entry of "Datenpfad" with this hot letter.
inline void datenpfad(Harness& h, const char* letter) {
    open_menu(h, Menu::Datenpfad);
    h.keys(letter);
}

// Del at the start of a field: a start text of `length` characters is gone.
inline void clear_field(Harness& h, int length) {
    for (int i = 0; i < length; ++i) h.keys(Key::Del);
}

// The "Datenpfad" pull-down is open again, its title bright.
inline void write_host_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// PROFIL.DAT as the program writes it with the default header line.
inline std::string profile_with_path(std::string_view path) {
    return std::string(path) + "\r\n" + std::string(kDefaultHeaderLine) + "\r\n 5 \r\n 13 \r\n";
}

inline constexpr const char* kRetryOrNewEntry = "»ENTER« für einen neuen Versuch - »ESC« zur Neueingabe";
