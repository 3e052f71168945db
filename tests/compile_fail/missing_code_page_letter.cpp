// Must not compile: a literal with a character code page 437 lacks.
#include "text/cp437.h"

const Text kDash = "Theater – Die Räuber"_cp;
