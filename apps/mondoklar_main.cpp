// MONDO-KLAR on the terminal, on the same drive root as SELVA-TRIX.
#include "apps/information_request.h"
#include "apps/terminal_main.h"
#include "mondoklar/mondoklar.h"

namespace {

// SELVATRIX_VERSION has to be a string literal, because the compiler joins it to the text before
// it. The help goes out through fputs, so a percent sign in it needs no doubling.
constexpr ProgramInformation kMondoklar{
    "mondoklar",
    "Aufruf: mondoklar [--help | --version]\n"
    "\n"
    "MONDO-KLAR, der Klasseneditor zu SELVA-TRIX, setzt zu Beginn eines Schuljahres\n"
    "die Klassen der Schülerdatei eine Stufe hoch und lässt Schüler löschen, ihre\n"
    "Klasse ändern oder Tippfehler in Namen berichtigen. Das Programm läuft im\n"
    "Vollbild auf einem Textterminal von mindestens 80 × 25 Zeichen.\n"
    "\n"
    "Es arbeitet im Datenverzeichnis, das SELVA-TRIX gerade benutzt, in der\n"
    "Laufwerkswurzel $SELVATRIX_ROOT (sonst ${XDG_DATA_HOME:-~/.local/share}/selvatrix).\n"
    "Mehr dazu: man mondoklar\n",
    "mondoklar (SELVA-TRIX) " SELVATRIX_VERSION};

}  // namespace

int main(int argc, char** argv) {
    // Holds 0 for an answered request and 2 for a refused one; only a call without arguments goes
    // on to the root lock.
    if (std::optional<int> answered = answer_information_request(argc, argv, kMondoklar)) return *answered;
    return run_on_terminal("mondoklar", [](Machine& machine) { run_mondoklar(machine); });
}
