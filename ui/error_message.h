#pragma once
// How both programs word a DOS error in their problem box, where they word
// it alike. Each program words the printer errors, a missing file and a few
// numbers of its own itself, and asks here for the rest.
#include "text/cp437.h"

// The disk and device errors both word alike; any other number as
// "Der Fehler # N ist aufgetreten!".
Text error_message(int number);
