/*
 * Words a DOS error number in German and lays out the problem box around such a message. The two
 * functions are independent: error_box takes any text and only describes the box, leaving its
 * display to the caller.
 */
#include "ui/error_message.h"

#include <algorithm>

#include "files/dos_error.h"
#include "ui/geometry.h"

Text error_message(int number) {
    switch (number) {
        case dos::kDeviceIoError:
        case dos::kDeviceUnavailable:
            return "Der Zugriff auf das Peripheriegerät ist unmöglich!"_cp;
        case dos::kDiskFull:
            return "Die verwendete Diskette/Festplatte ist voll!"_cp;
        case dos::kTooManyFiles:
            return "Das Hauptverzeichnis der Diskette/Festplatte ist voll!"_cp;
        case dos::kWriteProtected:
            return "Die verwendete Diskette ist schreibgeschützt!"_cp;
        case dos::kDiskNotReady:
            return "Das Diskettenlaufwerk ist nicht bereit!"_cp;
        case dos::kDiskMediaError:
            return "Die verwendete Diskette/Festplatte ist physisch defekt!"_cp;
        case dos::kAccessError:
            return "Die angesprochenen Dateien sind zugriffsgeschützt!"_cp;
        case dos::kPathNotFound:
            return "Der eingestellte Suchweg existiert nicht!"_cp;
        // Keeps the number visible, so that an error without wording of its own can still be told
        // apart.
        default:
            return "Der Fehler # "_cp + decimal(number) + " ist aufgetreten!"_cp;
    }
}

Box error_box(const Text& message, int least_width, const Text& keys) {
    // Only the message is measured, not `keys`; `least_width` must therefore be enough for the key
    // line. A message of 30 characters with a least width of 40 gives 40, and a box of 44 columns.
    int width = std::max(static_cast<int>(message.size()), least_width);
    return {.top = 11,
            .left = rounded_centre_column(76, width),
            .rows = 4,
            .columns = width + 4,
            .colours = {15, 2},
            .title = " Problem "_cp,
            .lines = {{1, message}, {2, keys}}};
}
