#include <string>

#include "shell/data_folder.h"
#include "shell/selvatrix.h"
#include "text/cp437.h"
#include "ui/error_message.h"
#include "ui/message_box.h"

namespace {

bool is_one_of(Place place, std::initializer_list<Place> places) {
    for (Place p : places)
        if (p == place) return true;
    return false;
}

Text message_for(int number) {
    switch (number) {
        case dos::kPastEnd:
            return "Dateiende überschritten"_cp;
        case dos::kFileNotFound:
            return "Diese Datei ist auf der Diskette/Festplatte nicht zu finden!"_cp;
        case dos::kDeviceTimeout:
        case dos::kDeviceFault:
        case dos::kOutOfPaper:
            return "Der Zugriff auf den Drucker ist gestört!"_cp;
        case dos::kIllegalFunctionCall:
            return "Illegaler Funktionsaufruf!"_cp;
        case dos::kBadFileMode:
            return "GET/PUT nicht erlaubt."_cp;
        default:
            return error_message(number);
    }
}

// Start-up abandoned: the title window goes, the screen is left plain.
void end_start_up(Selvatrix& app) {
    // Windows are closed before the clearing, so that nothing is left to be taken off a screen
    // already blank.
    app.machine.windows.close_all();
    app.machine.screen.clear(colour_attribute(7, 0));
}

// The data path gives way to "A:\" and the program holds that folder
// instead. False, after a box, when another program holds it; a drive A:
// that cannot be locked at all is left to the retried step to report.
bool fall_back_to_drive_a(Selvatrix& app) {
    try {
        // When the lock throws, the assignment does not take place: after FolderBusy both
        // data_folder and data_path are still the old ones, and the caller can give up without
        // undoing anything.
        app.data_folder = app.machine.drives.lock_folder(kFallbackDataPath);
    } catch (const FolderBusy& busy) {
        show_folder_busy_box(app, busy);
        return false;
    } catch (const DosError&) {
        // Replaces the lock on the former folder with an empty one, because the data path leaves
        // that folder in this case too.
        app.data_folder = FolderLock();
    }
    // Set before the caller answers Retry: the open steps read app.data_path again on each
    // attempt, so the repeated step goes to drive A: and not to the folder that failed.
    app.data_path = kFallbackDataPath;
    return true;
}

// Where the program cannot go on with the data path it has.
Decision give_up_data_path(Selvatrix& app) {
    // With the status screen drawn there is a menu to return to; before that, ending the program
    // is the only way out.
    if (app.status_screen_drawn) return Decision::BackToMenu;
    end_start_up(app);
    return Decision::End;
}

// Enter retries; Esc goes back to the menu. Before the status screen stands
// there is no menu: while the counters are loaded Esc goes on from "A:\" as a
// vanished path does, and the start ends only when "A:\" itself fails.
Decision general_problem_box(Selvatrix& app, int number, Place place) {
    Text message = message_for(number);
    message += " (Zeile "_cp + decimal(static_cast<int>(place)) + ")"_cp;
    Box box = error_box(message, 62, "»ENTER« für einen neuen Versuch - Mit »ESC« ins Hauptmenü."_cp);
    if (ask_enter_or_esc(app.machine, box)) return Decision::Retry;
    if (app.status_screen_drawn) return Decision::BackToMenu;
    if (place == Place::OpenDataFile && app.data_path != kFallbackDataPath)
        return fall_back_to_drive_a(app) ? Decision::Retry : give_up_data_path(app);
    end_start_up(app);
    return Decision::End;
}

Decision drive_a_not_ready(Selvatrix& app) {
    Box box{.top = 9,
            .left = 6,
            .rows = 6,
            .columns = 70,
            .colours = app.colours[ColourGroup::Error],
            .title = " Problem "_cp,
            .lines = {{1, "Das Laufwerk A:\\ ist nicht bereit. Im Laufwerk A:\\ muß die Programm-"_cp},
                      {2, "diskette von »SELVA-TRIX« liegen, denn sie enthält die Konfigura-"_cp},
                      {3, "tionsdateien, ohne die das Programm nicht richtig starten kann."_cp},
                      {4, "»ENTER für einen neuen Versuch - Programmstart abbrechen mit »ESC«"_cp}}};
    // Any key but Esc retries, not Enter alone.
    if (show_box(app.machine, box) != Key::Esc) return Decision::Retry;
    end_start_up(app);
    return Decision::End;
}

Decision profile_missing(Selvatrix& app) {
    Box box{.top = 14,
            .left = 6,
            .rows = 4,
            .columns = 70,
            .colours = {0, 7},
            .title = " Fatales Problem "_cp,
            .lines = {{1, "Die Diskette in A:\\ ist nicht die »SELVA-TRIX«-Programmdiskette!"_cp},
                      {2, "»ENTER« für einen neuen Versuch, mit »ESC« zurück ins DOS."_cp}}};
    // Serves the opening of the profile at the start and in the setup editor; Esc answers End in
    // both cases, even with a menu to go back to.
    return show_box(app.machine, box) == Key::Esc ? Decision::End : Decision::Retry;
}

// During a file or directory test: Esc gives the test up, any other key retries.
Decision drive_not_ready(Selvatrix& app) {
    Box box{.top = 14,
            .left = 12,
            .rows = 4,
            .columns = 58,
            .colours = app.colours[ColourGroup::Error],
            .title = " Problem "_cp,
            .lines = {{1, "Das Diskettenlaufwerk ist nicht bereit."_cp},
                      {2, "»ENTER« für einen neuen Versuch, »ESC« zur Neueingabe."_cp}}};
    return show_box(app.machine, box) == Key::Esc ? Decision::GiveUpTest : Decision::Retry;
}

}  // namespace

Decision handle_error(Selvatrix& app, int number, Place place) {
    ColourPair& error_colours = app.colours[ColourGroup::Error];
    // Text in its own background colour could not be read, so such a pair becomes 15 on 0. The
    // reference makes the change last in app.colours, and it comes before the switch because the
    // boxes below take their colours from there.
    if (error_colours.foreground == error_colours.background) error_colours = {15, 0};

    switch (number) {
        case dos::kPastEnd:
            // A profile that ends too early is no reason for a box: each value that cannot be read
            // gets its default, and Skip goes on without repeating the read. The default has to be
            // stored before Skip is returned, as nothing else fills the field. The start and the
            // setup editor have separate places but share the defaults.
            if (is_one_of(place, {Place::ReadProfilePath, Place::SetupReadProfilePath})) {
                app.data_path = kDefaultDataPath;
                return Decision::Skip;
            }
            if (is_one_of(place, {Place::ReadProfileHeader, Place::SetupReadProfileHeader})) {
                app.header_line = kDefaultHeaderLine;
                return Decision::Skip;
            }
            if (is_one_of(place, {Place::ReadProfileLowestGrade, Place::SetupReadProfileLowestGrade})) {
                app.lowest_grade = kDefaultLowestGrade;
                return Decision::Skip;
            }
            if (is_one_of(place, {Place::ReadProfileHighestGrade, Place::SetupReadProfileHighestGrade})) {
                app.highest_grade = kDefaultHighestGrade;
                return Decision::Skip;
            }
            break;
        case dos::kFileNotFound:
            // What was to be deleted is already gone, so the step has reached its aim.
            if (place == Place::DeleteSortOrder || place == Place::DeletePathFiles) return Decision::Skip;
            if (is_one_of(place, {Place::OpenProfile, Place::SetupOpenProfile})) return profile_missing(app);
            // For a test, a missing file is an answer and not a failure, so no box appears.
            // LeaveTest is kept apart from GiveUpTest, which stands for the user's Esc.
            if (place == Place::FileTest) return Decision::LeaveTest;
            break;
        case dos::kDiskNotReady:
            // Only the start asks for the program disk here; the same error at SetupOpenProfile
            // falls through to the general box.
            if (place == Place::OpenProfile) return drive_a_not_ready(app);
            if (is_one_of(place, {Place::FileTest, Place::DirectoryTest})) return drive_not_ready(app);
            break;
        case dos::kPathNotFound:
            if (place == Place::DirectoryTest) return Decision::LeaveTest;
            if (place == Place::RemovePathFolder) return Decision::Skip;
            // A vanished path is changed without asking. Other errors at this place reach the
            // general box, where the user can retry with the path unchanged.
            if (place == Place::OpenDataFile)
                return fall_back_to_drive_a(app) ? Decision::Retry : give_up_data_path(app);
            break;
        default:
            break;
    }
    return general_problem_box(app, number, place);
}
