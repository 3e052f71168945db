/*
 * Words a failed access for the user and asks whether to try it again. The answer goes back to the
 * caller; nothing is repeated or ended here.
 */
#include <string>

#include "mondoklar/mondoklar_app.h"
#include "ui/error_message.h"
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
        // Other numbers get the general text shared through error_message.
        default:
            return error_message(number);
    }
}

}  // namespace

bool retry_after_error(Mondoklar& app, int number) {
    Box box = error_box(message_for(number), 60, "»ENTER« für einen neuen Versuch, mit »ESC« Programm beenden."_cp);
    return ask_enter_or_esc(app.machine, box);
}
