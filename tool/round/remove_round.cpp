/*
 * Deletes the printed code slips and then the round's folder, holding the root lock throughout and
 * the round lock during the deletion.
 */
#include "files/root_lock.h"
#include "round/code_slips.h"
#include "round/round_folder.h"
#include "tool/round/round_commands.h"
#include "tool/school/refusal.h"

int remove_round(RoundRun& run) {
    RootLock lock(run.root);
    {
        RoundLock round_lock(run.root);
        // If this throws, the round folder has not been touched yet.
        remove_code_slips(run.root);
        std::error_code error;
        std::filesystem::remove_all(round_folder(run.root), error);
        if (error) throw Refusal(round_folder(run.root).string() + " ist nicht zu löschen: " + error.message());
    }
    run.out << "Die Wahlrunde ist gelöscht; alle Codes sind ab jetzt ungültig.\n";
    return 0;
}
