// "check": every finding before the allocation run, with what to do, and
// the exit code that tells whether the run can place everyone.
#include <gtest/gtest.h>

#include "tool_steps.h"

namespace {

TEST(ToolCheck, EveryFindingWithWhatToDo) {
    Harness h;
    // Each row gives topic, leader, lowest and highest grade, minimum and maximum. The maximums
    // add up to 3 + 2 + 0 = 5 seats for six students, so one is short. Grade 7 may enter only
    // Theater and Chor, which makes 3 + 0 = 3 seats for its four students. A minimum of 5 above a
    // maximum of 2 is an error, while a maximum of 0 is only a warning.
    h.projects({{"Theater", "Frau Abel", 5, 10, 1, 3},
                {"Chemie", "Herr Bohm", 8, 10, 5, 2},
                {"Chor", "Frau Dorn", 5, 10, 1, 0}});
    // The second row repeats the first without wishes, so it causes both the missing-wishes
    // warning and the repeated-name warning. The first row's wish 2 is for a project that starts
    // at grade 8, and the "MSS 13" row counts as grade 13, above Theater's limit, with all three
    // wishes: 1 + 3 = 4 wishes outside the grades. The last row's project 9 does not exist and is
    // reported apart from those four.
    h.students({{"Adler", "Ada", "7a", 1, 2, 3},
                {"Adler", "Ada", "7a"},
                {"Ay?e", "Mia", "7a", 1, 1, 1},
                {"Kurz", "Lu", "7b", 1, 1, 1},
                {"Berg", "Bo", "MSS 13", 1, 1, 1},
                {"Zorn", "Zoe", "8a", 2, 9, 2}});
    std::string before = data_files(h);
    ToolRun run = run_tool(h, {"check"});
    // One error is enough for exit code 1. The findings are still the normal output of the
    // command, so the error stream stays empty.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              location_line(h) +
                  "3 Projekte, 6 Schülerinnen und Schüler.\n"
                  "\n"
                  "Fehler: Alle Projekte zusammen bieten 5 Plätze für 6 Schülerinnen und Schüler.\n"
                  "  → Höchstzahlen erhöhen oder Projekte hinzufügen: es fehlt 1 Platz.\n"
                  "\n"
                  "Fehler: Klassenstufe 7: 3 Plätze in den Projekten, die sie zulassen, für 4 Schülerinnen und "
                  "Schüler.\n"
                  "  → Dort Höchstzahlen erhöhen oder weitere Projekte für Stufe 7 öffnen.\n"
                  "\n"
                  "Fehler: Klassenstufe 13 (1 Schülerin oder Schüler): kein Projekt lässt sie zu.\n"
                  "  → Bei passenden Projekten die Klassenstufen (von/bis) erweitern (Menü »Projekte«, "
                  "»Ändern/Löschen von Projektdaten«).\n"
                  "\n"
                  "Fehler: Projekt 2 »Chemie«: das Minimum 5 liegt über dem Maximum 2.\n"
                  "  → Minimum oder Maximum berichtigen (Menü »Projekte«, »Ändern/Löschen von Projektdaten«).\n"
                  "\n"
                  "Warnung: Projekt 3 »Chor«: das Maximum ist 0, das Projekt nimmt niemanden auf.\n"
                  "  → So lassen, wenn es geschlossen ist; sonst ein Maximum eintragen.\n"
                  "\n"
                  "Warnung: 1 Schülerin oder Schüler ohne Wünsche:\n"
                  "    Adler, Ada (7a)\n"
                  "  → Wünsche eingeben (Menü »Schüler«, »Wünsche editieren«, oder selvatrix-tool import wishes); "
                  "sonst verteilt die Zuteilung sie auf freie Plätze.\n"
                  "\n"
                  "Warnung: 4 Wünsche für Projekte, die die Klassenstufe nicht zulassen:\n"
                  "    Adler, Ada (7a): Wunsch 2, Projekt 2 »Chemie« für die Stufen 8 bis 10\n"
                  "    Berg, Bo (MSS 13): Wunsch 1, Projekt 1 »Theater« für die Stufen 5 bis 10\n"
                  "    Berg, Bo (MSS 13): Wunsch 2, Projekt 1 »Theater« für die Stufen 5 bis 10\n"
                  "    Berg, Bo (MSS 13): Wunsch 3, Projekt 1 »Theater« für die Stufen 5 bis 10\n"
                  "  → Prüfen, ob die Wünsche gewollt sind; die Zuteilung hält sich an sie.\n"
                  "\n"
                  "Warnung: 1 Wunsch nennt ein Projekt, das es nicht gibt:\n"
                  "    Zorn, Zoe (8a): Wunsch 2, Projekt 9\n"
                  "  → Die Wünsche dieser Schüler neu eingeben.\n"
                  "\n"
                  "Warnung: Gleicher Name zweimal in einer Klasse:\n"
                  "    Adler, Ada (7a)\n"
                  "  → Prüfen, ob es zwei Schüler sind oder einer doppelt eingelesen wurde; auf Listen sind sie "
                  "nur an der Nummer zu unterscheiden.\n"
                  "\n"
                  "Warnung: Namen mit Fragezeichen:\n"
                  "    Ay?e, Mia (7a)\n"
                  "  → Die Tabelle hat hier wohl einen Buchstaben verloren; die Namen berichtigen (MONDO-KLAR oder "
                  "Menü »Schüler«).\n"
                  "\n"
                  "4 Fehler, 6 Warnungen. So kann die Zuteilung nicht jeden unterbringen.\n");
    // The check only reads: the data files must hold the same bytes after the run as before it.
    EXPECT_EQ(data_files(h), before);
}

TEST(ToolCheck, WarningsAloneKeepExitZeroAndALongListIsCut) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 999}});
    std::vector<StudentRow> rows;
    // The first 779 students have a wish and the last 801 - 779 = 22 have none. Counting the names
    // from 1000 keeps them at four digits, S1000 to S1800, so the first student without a wish is
    // S1779.
    for (int s = 0; s < 801; ++s) rows.push_back({"S" + std::to_string(1000 + s), "Vorname", "7a", s < 779 ? 1 : 0});
    h.students(rows);
    ToolRun run = run_tool(h, {"check"});
    EXPECT_EQ(run.code, 0);
    std::string report = run.out.substr(location_line(h).size());
    // Cutting at the first listed name leaves the size of the school and the heading, which must
    // count all 22 although the list below it is shortened.
    EXPECT_EQ(report.substr(0, report.find("    S1779")),
              "1 Projekt, 801 Schülerinnen und Schüler.\n"
              "\n"
              "Warnung: 22 Schülerinnen und Schüler ohne Wünsche:\n");
    // Twenty names are written out, S1779 to S1798; S1799 and S1800 appear only as the number 2 in
    // the closing line.
    EXPECT_NE(report.find("    S1798, Vorname (7a)\n    … und 2 weitere\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Warnung: Es sind 801 Schülerinnen und Schüler; »Schülerdaten sortieren« sortiert höchstens "
                          "800.\n  → Mit selvatrix-tool sort sortieren.\n"),
              std::string::npos)
        << report;
    // The last blank line separates the tally from the findings, so this holds the end of the
    // report and nothing else.
    EXPECT_EQ(report.substr(report.rfind("\n\n") + 2), "0 Fehler, 2 Warnungen.\n");
}

TEST(ToolCheck, ASchoolWithoutFindings) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}});
    h.students({{"Adler", "Ada", "7a", 1, 1, 1}});
    ToolRun run = run_tool(h, {"check"});
    EXPECT_EQ(run.code, 0);
    // With no findings the tally follows the school's size directly, and both nouns of the size
    // line stand in the singular form.
    EXPECT_EQ(run.out, location_line(h) + "1 Projekt, 1 Schülerin oder Schüler.\n\n0 Fehler, 0 Warnungen.\n");
}

}  // namespace
