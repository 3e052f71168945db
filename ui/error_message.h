#pragma once
// How both programs word a DOS error in their problem box, where they word
// it alike. Each program words the printer errors, a missing file and a few
// numbers of its own itself, and asks here for the rest.
#include "text/cp437.h"
#include "ui/message_box.h"

// The disk and device errors both word alike; any other number as
// "Der Fehler # N ist aufgetreten!".
Text error_message(int number);

// The problem box of an error: white on green, the message over what the
// keys do, at least `least_width` wide and centred as the programs centre it.
Box error_box(const Text& message, int least_width, const Text& keys);
