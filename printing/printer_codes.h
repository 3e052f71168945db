#pragma once
// The control codes of the lists' printer (ESC/P).
#include "platform/cp437.h"

namespace printer_code {
inline const Text kBoldOn = Text(1, '\x1b') + 'E';
inline const Text kBoldOff = Text(1, '\x1b') + 'F';
inline const Text kItalicOn = Text(1, '\x1b') + '4';
inline const Text kItalicOff = Text(1, '\x1b') + '5';
inline const Text kUnderlineOn = Text(1, '\x1b') + '-' + '\x01';
inline const Text kUnderlineOff = Text(1, '\x1b') + '-' + '\x00';
inline const Text kTwelvePerInch = Text(1, '\x1b') + 'M';
inline const Text kTenPerInch = Text(1, '\x1b') + 'P';
inline const Text kDoubleWidth = Text(1, '\x0e');  // for the rest of the line
inline const Text kCondensedOn = Text(1, '\x0f');
inline const Text kCondensedOff = Text(1, '\x12');
inline const Text kFormFeed = Text(1, '\x0c');
inline const Text kLineEnd = Text(1, '\r') + '\n';

// Line spacing of n/72 inch.
inline Text line_spacing(int n) {
    return Text(1, '\x1b') + 'A' + static_cast<char>(n);
}
}  // namespace printer_code
