#pragma once
// The checks in front of the menu entries: each refuses its entry with a box
// while the data it needs are missing, or shows a notice and lets it run.
#include "shell/selvatrix.h"

enum class GuardResult { Refused, Go, GoWithoutClearing };

using Guard = GuardResult (*)(Selvatrix&);

GuardResult needs_projects(Selvatrix& app);
GuardResult needs_students(Selvatrix& app);
GuardResult needs_wishes(Selvatrix& app);
GuardResult needs_allocation(Selvatrix& app);
// Refused while every student has a project.
GuardResult needs_unallocated_students(Selvatrix& app);

// Wishes entered but not yet allocated: new projects may mean editing them.
// The function starts on the screen as it stands.
GuardResult notice_wishes_entered(Selvatrix& app);
// An allocation made: new students need a new one.
GuardResult notice_allocation_done(Selvatrix& app);
