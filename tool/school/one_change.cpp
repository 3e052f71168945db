/*
 * Adds to an error's text the assurance that nothing was written.
 */
#include "tool/school/one_change.h"

std::string nothing_written_text(const DosError& error) {
    return dos_error_text(error) + " Es wurde nichts geschrieben; die Daten sind wie vorher.";
}
