#pragma once
// The control codes of the lists' printer (ESC/P).
#include "platform/cp437.h"

namespace printer_code {
inline const Text kBoldOn{'\x1b', 'E'};
inline const Text kBoldOff{'\x1b', 'F'};
inline const Text kItalicOn{'\x1b', '4'};
inline const Text kItalicOff{'\x1b', '5'};
inline const Text kUnderlineOn{'\x1b', '-', '\x01'};
inline const Text kUnderlineOff{'\x1b', '-', '\x00'};
inline const Text kTwelvePerInch{'\x1b', 'M'};
inline const Text kTenPerInch{'\x1b', 'P'};
inline const Text kDoubleWidth{'\x0e'};  // for the rest of the line
inline const Text kCondensedOn{'\x0f'};
inline const Text kCondensedOff{'\x12'};
inline const Text kFormFeed{'\x0c'};
inline const Text kLineEnd{'\r', '\n'};

// Line spacing of n/72 inch.
inline Text line_spacing(int n) {
    return Text{'\x1b', 'A', static_cast<char>(n)};
}
}  // namespace printer_code
