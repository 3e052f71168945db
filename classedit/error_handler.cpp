/*
 * Shows a numbered error as a German sentence in a box and lets the user choose between another
 * try and ending the program. The number picks the sentence, the sentence sets the width of the
 * box, and the answer to the box goes back to the caller as a bool.
 */
#include <algorithm>
#include <string>

#include "classedit/mondoklar.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

// Numbers with a sentence of their own don't appear in it; any other number is named in the
// general one.
Text message_for(int number) {
    switch (number) {
        case 24:
        case 25:
        case 27:
            return "Der Zugriff auf den Drucker ist gestört! (OFFLINE? Kein Papier?)"_cp;
        case 53:
            return "Die bezeichnete Datei ist auf der Diskette/Festplatte nicht zu finden!"_cp;
        case 57:
        case 68:
            return "Der Zugriff auf das Peripheriegerät ist unmöglich!"_cp;
        case 61:
            return "Die verwendete Diskette/Festplatte ist voll!"_cp;
        case 67:
            return "Das Hauptverzeichnis der Diskette/Festplatte ist voll!"_cp;
        case 70:
            return "Die verwendete Diskette ist schreibgeschützt!"_cp;
        case 71:
            return "Das Diskettenlaufwerk ist nicht bereit!"_cp;
        case 72:
            return "Die verwendete Diskette/Festplatte ist physisch defekt!"_cp;
        case 75:
            return "Die angesprochenen Dateien sind zugriffsgeschützt!"_cp;
        case 76:
            return "Der eingestellte Suchweg existiert nicht!"_cp;
        default:
            return "Der Fehler # "_cp + Text(decimal(number)) + " ist aufgetreten!"_cp;
    }
}

}  // namespace

bool retry_after_error(Mondoklar& app, int number) {
    Text message = message_for(number);
    // 60 is the length of the fixed second line, so neither line outgrows the box: error 53 has 70
    // characters and gives 74 with the margin, error 71 stays at 64.
    int width = std::max(static_cast<int>(message.size()), 60);
    Box box{11,
            rounded_centre_column(76, width),
            4,
            width + 4,
            {15, 2},
            " Problem "_cp,
            {{1, message}, {2, "»ENTER« für einen neuen Versuch, mit »ESC« Programm beenden."_cp}},
            Text()};
    return ask_enter_or_esc(app.machine, box);
}
