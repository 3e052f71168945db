// selvatrix-web: the online wish round on the school network.
#include "web/web_command.h"

int main(int argc, char** argv) {
    return run_web_command(std::vector<std::string>(argv, argv + argc));
}
