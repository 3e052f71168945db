// selvatrix-print: renders printer jobs as PDF and text, and sends them on.
#include "print_tool/print_command.h"

int main(int argc, char** argv) {
    return run_print_command(argc, argv);
}
