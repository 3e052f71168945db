#pragma once
#include "mondoklar/mondoklar_app.h"

// Moves every class of the student file up by one school year: a proposal
// for each label, confirmed or replaced by the user, then one rewrite.
void new_school_year(Mondoklar& app);

// The label a class carries a year later, by the first rule that applies.
Text proposed_label(const Text& old_label);
