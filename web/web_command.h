#pragma once
// selvatrix-web: serves the open wish round of the drive root on the
// address the round was opened with. Exit codes: 0 ended (SIGTERM, Ctrl+C
// or the teacher's "Wahl beenden"), 1 refused at the start (no round, the
// round in use, the address taken, unreadable TLS files), 2 a wrong command
// line.
#include <string>
#include <vector>

// `args` begins with the program name.
int run_web_command(const std::vector<std::string>& args);
