// SELVA-TRIX on the terminal, its drives below the drive root.
#include "apps/information_request.h"
#include "apps/selvatrix_menus.h"
#include "apps/terminal_main.h"
#include "printer/job_finishing.h"

namespace {

constexpr ProgramInformation kSelvatrix{
    "selvatrix",
    "Aufruf: selvatrix [--help | --version]\n"
    "\n"
    "SELVA-TRIX plant die Projektwoche einer Schule: Projekte und Schüler eingeben,\n"
    "Wünsche erfassen, die Plätze zuteilen und die Listen drucken. Das Programm\n"
    "läuft im Vollbild auf einem Textterminal von mindestens 80 × 25 Zeichen und\n"
    "wird ganz mit der Tastatur bedient.\n"
    "\n"
    "Die Daten liegen in der Laufwerkswurzel $SELVATRIX_ROOT (sonst\n"
    "${XDG_DATA_HOME:-~/.local/share}/selvatrix); der erste Start legt sie an.\n"
    "Mehr dazu: man selvatrix\n",
    "selvatrix (SELVA-TRIX) " SELVATRIX_VERSION};

}  // namespace

int main(int argc, char** argv) {
    // Any argument ends the program here, so asking for the version works even while another
    // program holds the drive root.
    if (std::optional<int> answered = answer_information_request(argc, argv, kSelvatrix)) return *answered;
    return run_on_terminal("selvatrix", [](Machine& machine) {
        // Set up before run_selvatrix, so the lists printed from the menus already go through this
        // finishing. By now run_on_terminal holds the lock and has provisioned the drives; a
        // std::exception from here becomes one line on stderr and exit code 1.
        finish_jobs_with_pdf_and_text(machine.printer);
        run_selvatrix(machine, selvatrix_menus());
    });
}
