#pragma once
// The small window a long step shows at row 12 while it runs: light grey on
// blue, single frame, its lines centred. The step waits for no key, so the
// window is shown at once. The caller closes it when the step ends.
#include <initializer_list>
#include <string>

#include "platform/cp437.h"
#include "ui/machine.h"

void open_stage_window(Machine& machine, int left, int columns, std::initializer_list<Text> lines);
// The same, centred on the screen and four columns wider than its lines.
void open_stage_window(Machine& machine, std::initializer_list<Text> lines);
