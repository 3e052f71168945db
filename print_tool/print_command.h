#pragma once
// selvatrix-print: renders printer jobs as PDF and text, and sends them on.
// Exit codes: 0 every job rendered (and sent), 1 a job failed, 2 wrong usage.

int run_print_command(int argc, char** argv);
