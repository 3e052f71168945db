#include <algorithm>
#include <string>

#include "mondoklar/mondoklar_app.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

Text message_for(int number) {
    switch (number) {
        case dos::kDeviceTimeout:
        case dos::kDeviceFault:
        case dos::kOutOfPaper:
            return "Der Zugriff auf den Drucker ist gestört! (OFFLINE? Kein Papier?)"_cp;
        case dos::kFileNotFound:
            return "Die bezeichnete Datei ist auf der Diskette/Festplatte nicht zu finden!"_cp;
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
        default:
            return "Der Fehler # "_cp + Text(decimal(number)) + " ist aufgetreten!"_cp;
    }
}

}  // namespace

bool retry_after_error(Mondoklar& app, int number) {
    Text message = message_for(number);
    int width = std::max(static_cast<int>(message.size()), 60);
    Box box{.top = 11,
            .left = rounded_centre_column(76, width),
            .rows = 4,
            .columns = width + 4,
            .colours = {15, 2},
            .title = " Problem "_cp,
            .lines = {{1, message}, {2, "»ENTER« für einen neuen Versuch, mit »ESC« Programm beenden."_cp}}};
    return ask_enter_or_esc(app.machine, box);
}
