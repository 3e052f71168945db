// SELVA-TRIX on the terminal, its drives below the drive root.
#include "apps/selvatrix_menus.h"
#include "apps/terminal_main.h"
#include "printer/job_finishing.h"

int main() {
    return run_on_terminal("selvatrix", [](Machine& machine) {
        finish_jobs_with_pdf_and_text(machine.printer);
        run_selvatrix(machine, selvatrix_menus());
    });
}
