#pragma once
// The control codes of the lists' printer (ESC/P): the lists write them into
// their jobs, and laying a job out on sheets reads them back.
#include "text/cp437.h"

namespace escp {

// Control bytes.
inline constexpr char kEscape = '\x1b';
inline constexpr char kBackSpace = '\b';
inline constexpr char kTab = '\t';
inline constexpr char kLineFeed = '\n';
inline constexpr char kFormFeedCode = '\x0c';
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kShiftOut = '\x0e';        // double width for the rest of the line
inline constexpr char kShiftIn = '\x0f';         // condensed
inline constexpr char kDeviceControl2 = '\x12';  // condensed off
inline constexpr char kDeviceControl4 = '\x14';  // double width off

// What follows ESC.
inline constexpr char kBoldCommand = 'E';
inline constexpr char kBoldOffCommand = 'F';
inline constexpr char kItalicCommand = '4';
inline constexpr char kItalicOffCommand = '5';
inline constexpr char kTwelvePerInchCommand = 'M';
inline constexpr char kTenPerInchCommand = 'P';
inline constexpr char kUnderlineCommand = '-';        // then 1 (on) or 0 (off)
inline constexpr char kLineSpacingCommand = 'A';      // then n: n/72 inch
inline constexpr char kFineLineSpacingCommand = '3';  // then n: n/216 inch
inline constexpr char kEighthInchCommand = '0';
inline constexpr char kSixthInchCommand = '2';
inline constexpr char kResetCommand = '@';

// The sequences the lists send.
inline const Text kBoldOn{kEscape, kBoldCommand};
inline const Text kBoldOff{kEscape, kBoldOffCommand};
inline const Text kItalicOn{kEscape, kItalicCommand};
inline const Text kItalicOff{kEscape, kItalicOffCommand};
inline const Text kUnderlineOn{kEscape, kUnderlineCommand, '\x01'};
inline const Text kUnderlineOff{kEscape, kUnderlineCommand, '\x00'};
inline const Text kTwelvePerInch{kEscape, kTwelvePerInchCommand};
inline const Text kTenPerInch{kEscape, kTenPerInchCommand};
inline const Text kDoubleWidth{kShiftOut};
inline const Text kCondensedOn{kShiftIn};
inline const Text kCondensedOff{kDeviceControl2};
inline const Text kFormFeed{kFormFeedCode};
inline const Text kLineEnd{kCarriageReturn, kLineFeed};

// Line spacing of n/72 inch.
inline Text line_spacing(int n) {
    return Text{kEscape, kLineSpacingCommand, static_cast<char>(n)};
}

}  // namespace escp
