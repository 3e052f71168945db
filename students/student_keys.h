#pragma once
// One-key answers: the key in upper case; an extended key answers nothing.
#include "platform/cp437.h"
#include "platform/key.h"

inline char key_letter(const Key& key) { return key.is_extended() ? '\0' : upper_ascii(key.last()); }
