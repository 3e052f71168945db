/*
 * Covers the entry of a student's three wishes, reached by class or by search term from a small
 * menu of its own. wishes() queues the keys up to the chosen mode; the form then takes one
 * selected student after another, and a box with a question or a message closes the selection. A
 * wish must be the number of an existing project, and a project outside the student's grade needs
 * a confirmation. Tests compare the screen with the wishes stored in the student record and with
 * the counters file, whose four numbers are projects, students, students with wishes and students
 * with a place. Lambdas called fixture give several harnesses the same data.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace {

// Black on light grey, the colour of an open input field. The class field turns to 0x0F once it is
// taken; wish fields keep this colour.
constexpr std::uint8_t kInput = 0x70;

// Title window, "Schüler", entry 6 and then the wishes menu's key.
Harness& wishes(Harness& h, const char* mode) {
    // `mode` is "K" for the selection by class or "S" for the one by search term.
    return h.keys(Key::Enter, Key::Right, "W", mode);
}

// Twelve projects make 12 the highest valid wish. They are given no grades, and the classes used
// with them get no confirmation box.
std::vector<ProjectRow> twelve_projects() {
    std::vector<ProjectRow> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back({"Projekt " + std::to_string(i), "Leitung"});
    return rows;
}

std::string wishes_of(const Harness& h, int student) {
    // Name, first name and class take 30 + 15 + 6 = 51 characters, so the three wishes start at
    // offset 51. The allocated project follows at 60 and is left out.
    return h.student_record(student).substr(51, 9);
}

bool wishes_menu_open(const Harness& h) {
    return h.text(11, 26, 29) == "   Eingabe nach Klasse/Kurs  ";
}

}  // namespace

TEST(EditWishes, TheWishesMenu) {
    Harness h;
    h.projects(twelve_projects());
    h.students({{"Meier", "Max", "7c"}});
    h.keys(Key::Enter, Key::Right, "W").run();
    // 33 columns from column 24, the title centred in the top frame.
    EXPECT_EQ(h.text(9, 24, 33),
              "╓──────"
              " WÜNSCHE EDITIEREN "
              "──────╖");
    EXPECT_EQ(h.text(13, 26, 29), "   Eingabe über Suchbegriff  ");
    EXPECT_EQ(h.text(15, 26, 29), " Zurück ins Schülerdatenmenü ");
    EXPECT_EQ(h.attr(13, 27), 0x17);
    EXPECT_TRUE(wishes_menu_open(h));

    // The arrows left and right do nothing here; Z and Esc go back to "Schüler".
    for (const Key& back : {Key::character('z'), Key::Esc}) {
        Harness b;
        b.projects(twelve_projects());
        b.students({{"Meier", "Max", "7c"}});
        b.keys(Key::Enter, Key::Right, "W", Key::Left, Key::Right, back).run();
        // Rows 9 and 19 hold the first and sixth entry of the pull-down, so the whole "Schüler"
        // menu is back and not the wishes menu.
        EXPECT_EQ(b.text(9, 25, 32), "   Eingeben von Schülerdaten    ");
        EXPECT_EQ(b.text(19, 25, 32), "       Wünsche editieren        ");
    }
}

TEST(EditWishes, ByClassRunsTheFormForEverySelectedStudent) {
    Harness h;
    h.projects(twelve_projects());
    h.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}, {"Chor", "Carl", "7b", 4, 5, 6}});
    wishes(h, "K").run();
    EXPECT_EQ(h.text(7, 32, 17), "WÜNSCHE EDITIEREN");
    EXPECT_EQ(h.text(9, 10, 12), "Klasse/Kurs:");
    EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!");
    EXPECT_EQ(h.attr(9, 23), kInput);
    EXPECT_TRUE(cursor_at(h, 9, 23));

    Harness form;
    form.projects(twelve_projects());
    form.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}, {"Chor", "Carl", "7b", 4, 5, 6}});
    // "7" is a part of the label and selects both 7a and 7b; the student in 8a stands between them
    // to show that he is passed over.
    wishes(form, "K").keys("7", Key::Enter).run();
    EXPECT_EQ(form.text(9, 23, 6), "7     ");
    EXPECT_EQ(form.attr(9, 23), 0x0F);
    // The name is shown without its padding, the first name keeps its 15 characters, and a blank
    // and the 6 wide class follow. For "Anna" the gap is 11 + 1 + 4 = 16 blanks.
    EXPECT_EQ(form.text(12, 10, 27), "Alt, Anna" + std::string(16, ' ') + "7a");
    EXPECT_EQ(form.attr(12, 10), 0x0F);
    EXPECT_EQ(form.text(15, 10, 10), "Wunsch #1:");
    EXPECT_EQ(form.text(15, 34, 10), "Wunsch #2:");
    EXPECT_EQ(form.text(15, 57, 10), "Wunsch #3:");
    // A student without wishes starts with 0 in the fields, which is itself no valid wish.
    EXPECT_EQ(form.text(15, 21, 3), "0  ");
    EXPECT_EQ(form.text(15, 45, 3), "0  ");
    EXPECT_EQ(form.attr(15, 45), kInput);
    EXPECT_EQ(
        form.text(21, 2, 78),
        std::string(8, ' ') + "»ESC« drücken, um für diesen Schüler keine Wünsche einzugeben." + std::string(8, ' '));
    EXPECT_TRUE(cursor_at(form, 15, 21));

    // 7a and 7b one after the other, with no question in between.
    Harness all;
    all.projects(twelve_projects());
    all.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}, {"Chor", "Carl", "7b", 4, 5, 6}});
    wishes(all, "K").keys("7", Key::Enter, "1", Key::Enter, "2", Key::Enter, "3", Key::Enter).run();
    EXPECT_EQ(all.text(12, 10, 28), "Chor, Carl" + std::string(16, ' ') + "7b");
    // Carl's stored wishes are the starting values of his form.
    EXPECT_EQ(all.text(15, 21, 3), "4  ");
    EXPECT_EQ(all.text(15, 68, 3), "6  ");
    EXPECT_EQ(wishes_of(all, 1), "  1  2  3");
    // The wishes counter is written at once.
    EXPECT_EQ(all.file(kCountersFile), "  12   3   2   0");
    EXPECT_EQ(all.text(25, 53, 4), "   2");

    Harness end;
    end.projects(twelve_projects());
    end.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}, {"Chor", "Carl", "7b", 4, 5, 6}});
    // The last Esc falls on Carl's first wish and passes him over. As nobody else matches, the
    // question box opens.
    wishes(end, "K").keys("7", Key::Enter, "1", Key::Enter, "2", Key::Enter, "3", Key::Enter, Key::Esc).run();
    EXPECT_EQ(end.text(12, 2, 78), std::string(78, ' '));
    // The box starts at column 7, so what was cleared in this row can be seen up to column 6.
    EXPECT_EQ(end.text(15, 2, 5), std::string(5, ' '));
    EXPECT_EQ(end.text(14, 7, 1), "╔");
    EXPECT_EQ(end.text(15, 9, 63), "Es sind keine (weiteren) Schüler dieser Klasse gefunden worden.");
    EXPECT_EQ(end.text(16, 18, 45), "Wollen Sie eine andere Klasse bearbeiten j/n?");
    EXPECT_EQ(end.attr(15, 9), 0x2F);
    // Esc in wish 1 left Carl as he was.
    EXPECT_EQ(wishes_of(end, 3), "  4  5  6");

    // A class nobody is in: the Esc hint is gone from row 21.
    Harness none;
    none.projects(twelve_projects());
    none.students({{"Alt", "Anna", "7a"}});
    wishes(none, "K").keys("8", Key::Enter).run();
    EXPECT_EQ(none.text(15, 9, 63), "Es sind keine (weiteren) Schüler dieser Klasse gefunden worden.");
    EXPECT_EQ(none.text(21, 2, 78), std::string(78, ' '));
    EXPECT_EQ(none.attr(21, 28), 0x07);

    // Any key but N asks for another class; N shows the wishes menu again.
    Harness other;
    other.projects(twelve_projects());
    other.students({{"Alt", "Anna", "7a"}});
    // Esc counts as such a key here; it doesn't leave the mode as it does in the class field.
    wishes(other, "K").keys("8", Key::Enter, Key::Esc).run();
    EXPECT_TRUE(cursor_at(other, 9, 23));
    EXPECT_EQ(other.text(9, 10, 12), "Klasse/Kurs:");

    Harness back;
    back.projects(twelve_projects());
    back.students({{"Alt", "Anna", "7a"}});
    wishes(back, "K").keys("8", Key::Enter, "n").run();
    EXPECT_TRUE(wishes_menu_open(back));
    // The form is wiped before the menu comes back: these columns lie to the left of the menu
    // frame at column 24, which can't hide them.
    EXPECT_EQ(back.text(9, 10, 12), std::string(12, ' '));
}

TEST(EditWishes, AnEmptyClassSelectsEveryStudent) {
    Harness h;
    h.projects(twelve_projects());
    h.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}});
    wishes(h, "K").keys(Key::Enter, Key::Esc).run();
    // Esc passes over Anna, and Berta in another grade comes next. "Berta" is one letter longer
    // than "Anna", hence 15 blanks.
    EXPECT_EQ(h.text(12, 10, 27), "Bär, Berta" + std::string(15, ' ') + "8a");
}

TEST(EditWishes, AWishMustBeAProjectNumber) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    // With twelve projects the cases sit on both sides of the limits: 0 and 13 are refused, 1 and
    // 12 are taken.
    const Case cases[] = {{"0", false}, {"13", false}, {"x", false}, {"12", true}, {"1", true}};
    for (const Case& c : cases) {
        Harness h;
        h.projects(twelve_projects());
        h.students({{"Alt", "Anna", "7a"}});
        wishes(h, "K").keys(Key::Enter, c.typed, Key::Enter).run();
        if (c.accepted) {
            EXPECT_TRUE(cursor_at(h, 15, 45)) << c.typed;
            EXPECT_EQ(h.text(15, 21, 3), std::string(c.typed) + std::string(3 - std::string(c.typed).size(), ' '));
            EXPECT_EQ(h.attr(15, 21), kInput);
            // The Esc hint belongs to the first wish and is gone in the second, where Esc no
            // longer passes over the student.
            EXPECT_EQ(h.text(21, 5, 74), std::string(74, ' ')) << c.typed;
        } else {
            EXPECT_TRUE(cursor_at(h, 15, 21)) << c.typed;
            // Refused silently: the first wish again, with its hint.
            EXPECT_EQ(h.text(21, 10, 20), "»ESC« drücken, um fü") << c.typed;
        }
    }
}

TEST(EditWishes, EmptyOrEscapedWishesAreEditedAgain) {
    Harness h;
    h.projects(twelve_projects());
    h.students({{"Alt", "Anna", "7a"}});
    // An emptied first wish is edited again; so are Esc and an emptied field in wish 2 and 3.
    wishes(h, "K").keys(Key::Enter, Key::Del, Key::Enter).run();
    // Del removes the 0 the field starts with, so Enter meets an empty field.
    EXPECT_TRUE(cursor_at(h, 15, 21));

    Harness later;
    later.projects(twelve_projects());
    later.students({{"Alt", "Anna", "7a"}});
    // Wish 1 takes 3. In wish 2 Esc changes nothing, Del empties the field and Enter on it is
    // refused, after which 12 is taken. Wish 3 goes the same way and ends with 5.
    wishes(later, "K")
        .keys(Key::Enter, "3", Key::Enter, Key::Esc, Key::Del, Key::Enter, "12", Key::Enter, Key::Esc, Key::Del,
              Key::Enter, "5", Key::Enter)
        .run();
    EXPECT_EQ(wishes_of(later, 1), "  3 12  5");
    EXPECT_EQ(later.file(kCountersFile), "  12   1   1   0");
}

TEST(EditWishes, AProjectOutsideTheGradesAsksForConfirmation) {
    auto fixture = [](Harness& h) {
        std::vector<ProjectRow> rows = twelve_projects();
        // Project 1 admits grades 8 to 10, while the student is in 7c, one grade too low.
        rows[0] = {"Klettern", "Frau K", 8, 10};
        h.projects(rows);
        h.students({{"Alt", "Anna", "7c"}});
    };
    Harness h;
    fixture(h);
    wishes(h, "K").keys(Key::Enter, "1", Key::Enter).run();
    EXPECT_EQ(h.text(17, 8, 1), "╔");
    EXPECT_EQ(h.text(17, 32, 17), " Kontrollabfrage ");
    EXPECT_EQ(h.text(18, 10, 61), "Der Schüler/die Schülerin dürfte nach den angegebenen Alters-");
    EXPECT_EQ(h.text(19, 10, 61), "grenzen diesem Projekt eigentlich nicht zugeteilt werden.    ");
    EXPECT_EQ(h.text(20, 14, 52), "Ist die Eingabe trotzdem richtig bzw. gewollt (j/n)?");
    EXPECT_EQ(h.attr(18, 10), 0x2F);

    Harness no;
    fixture(no);
    wishes(no, "K").keys(Key::Enter, "1", Key::Enter, "n").run();
    // "n" returns to the same wish and takes the box off the screen.
    EXPECT_TRUE(cursor_at(no, 15, 21));
    EXPECT_EQ(no.text(18, 10, 20), std::string(20, ' '));

    Harness yes;
    fixture(yes);
    wishes(yes, "K").keys(Key::Enter, "1", Key::Enter, "j").run();
    EXPECT_TRUE(cursor_at(yes, 15, 45));
    EXPECT_EQ(yes.text(15, 21, 3), "1  ");

    Harness written;
    fixture(written);
    // The question belongs to the single wish: project 2 is taken without it, and project 1 asks
    // again as third wish although it was confirmed as the first. "J" and "j" both confirm.
    wishes(written, "K").keys(Key::Enter, "1", Key::Enter, "J", "2", Key::Enter, "1", Key::Enter, "j").run();
    EXPECT_EQ(wishes_of(written, 1), "  1  2  1");
}

TEST(EditWishes, TheGradeComesFromTheClassLabel) {
    struct Case {
        int lowest, highest;  // the profile's grades
        const char* label;
        int grade;
        const char* stored;  // three wishes for the project of exactly that grade
    };
    // The grade is the number in the label, or ten more for "Abi1" to "Abi3", and is then held
    // within the profile's limits. "4b" gives 4 and is raised to 5 or 6; "14a" gives 14 and is
    // lowered to 13 or 12.
    const Case cases[] = {
        {5, 13, "MSS 12", 12, " 12 12 12"},
        {5, 13, "Abi3", 13, " 13 13 13"},
        {5, 13, "Abi4", 5, "  5  5  5"},  // 0 is raised to the lowest grade
        {5, 13, "4b", 5, "  5  5  5"},
        {5, 13, "14a", 13, " 13 13 13"},
        {5, 13, "7c", 7, "  7  7  7"},
        {5, 13, "MSS 11", 11, " 11 11 11"},
        // Other profile grades bound the grade instead.
        {6, 12, "4b", 6, "  6  6  6"},
        {6, 12, "14a", 12, " 12 12 12"},
        {6, 12, "Abi3", 12, " 12 12 12"},
        {6, 12, "Abi4", 6, "  6  6  6"},
        {6, 12, "Abi1", 11, " 11 11 11"},
    };
    // Project g admits grade g only.
    std::vector<ProjectRow> rows;
    // Project numbers equal grades here, so the number typed as a wish names the grade under test.
    for (int g = 1; g <= 13; ++g) rows.push_back({"Stufe " + std::to_string(g), "Leitung", g, g});
    auto fixture = [&](Harness& h, const Case& c) {
        h.write_file("A:\\PROFIL.DAT", "A:\\DATEN\\\r\nListe\r\n" + std::to_string(c.lowest) + "\r\n" +
                                           std::to_string(c.highest) + "\r\n");
        h.projects(rows);
        h.students({{"Alt", "Anna", c.label}});
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(c.label) + " in " + std::to_string(c.lowest) + "-" + std::to_string(c.highest);
        Harness h;
        fixture(h, c);
        const std::string project = std::to_string(c.grade);
        // The project of exactly that grade needs no confirmation.
        wishes(h, "K").keys(Key::Enter, project, Key::Enter, project, Key::Enter, project, Key::Enter).run();
        // A confirmation would have taken keys meant for the next wish, so the three stored
        // numbers show that none came up.
        EXPECT_EQ(wishes_of(h, 1), c.stored) << name;

        // Its neighbour does.
        Harness n;
        fixture(n, c);
        // At the upper limit the project below is used. For grade 13 there is no project 14, and
        // its number would be refused without a question.
        const int neighbour = c.grade == c.highest ? c.grade - 1 : c.grade + 1;
        wishes(n, "K").keys(Key::Enter, std::to_string(neighbour), Key::Enter).run();
        EXPECT_EQ(n.text(17, 32, 17), " Kontrollabfrage ") << name;
    }
}

TEST(EditWishes, ChangedWishesKeepTheCounterAndTheAllocation) {
    Harness h;
    h.projects(twelve_projects());
    h.students({{"Alt", "Anna", "7a", 3, 12, 5, 4}, {"Bär", "Berta", "8a"}});
    // "7a" selects Anna alone. The second wish holds 12, so Del removes what is left of it after
    // the 1. The final "n" answers the question for another class.
    wishes(h, "K").keys("7a", Key::Enter, "1", Key::Enter, "1", Key::Del, Key::Enter, "1", Key::Enter, "n").run();
    // New wishes leave the place in project 4 alone, and a student who had wishes before isn't
    // counted a second time.
    EXPECT_EQ(h.student_record(1).substr(51), "  1  1  1  4");
    EXPECT_EQ(h.file(kCountersFile), "  12   2   1   1");
    EXPECT_TRUE(wishes_menu_open(h));
}

TEST(EditWishes, BySearchTermAsksForEveryMatch) {
    auto fixture = [](Harness& h) {
        h.projects(twelve_projects());
        h.students({{"Müller", "Anna", "7c"}, {"MÜLLER", "Bernd", "8a"}, {"Schmüller", "Carl", "9b"}});
    };
    Harness h;
    fixture(h);
    wishes(h, "S").keys("üll", Key::Enter).run();
    EXPECT_EQ(h.text(9, 10, 12), "Suchbegriff:");
    EXPECT_EQ(h.text(9, 23, 30), "üll" + std::string(27, ' '));
    EXPECT_EQ(h.attr(9, 23), 0x0F);
    // Line of 30 characters: a window 34 wide from column (76 - 30) / 2 + 1.
    EXPECT_EQ(h.text(14, 24, 1), "╔");
    // 24 + 34 - 1 = 57.
    EXPECT_EQ(h.text(14, 57, 1), "╗");
    EXPECT_EQ(h.text(15, 26, 30), "Müller, Anna                7c");
    EXPECT_EQ(h.text(16, 34, 15), "Bearbeiten j/n?");
    EXPECT_EQ(h.attr(15, 26), 0x2F);

    // Other keys are ignored; N goes on. A line of 33 gives 22.5, rounded to 22.
    Harness next;
    fixture(next);
    // Esc is among the ignored keys: a match has to be answered with "j" or "n".
    wishes(next, "S").keys("üll", Key::Enter, "x", Key::Esc, "n").run();
    EXPECT_EQ(next.text(14, 22, 1), "╔");
    // "Schmüller, Carl" has 15 characters; with the gap of 16 and the class that makes 33.
    EXPECT_EQ(next.text(15, 24, 33), "Schmüller, Carl                9b");

    Harness end;
    fixture(end);
    // "n" passes over Müller and "j" opens the form for Schmüller. The bearer of the name in
    // capitals doesn't match, and the same project may be entered three times.
    wishes(end, "S").keys("üll", Key::Enter, "n", "j", "4", Key::Enter, "4", Key::Enter, "4", Key::Enter).run();
    EXPECT_EQ(wishes_of(end, 3), "  4  4  4");
    EXPECT_EQ(end.text(15, 6, 1), "╔");
    EXPECT_EQ(end.text(16, 8, 66), "Das Suchargument trifft auf keine (weiteren) Schülerdatensätze zu.");
    EXPECT_EQ(end.text(17, 15, 52), "Wollen Sie einen anderen Suchbegriff bearbeiten j/n?");

    // A term nobody matches: the Esc hint is gone from row 21.
    Harness none;
    fixture(none);
    wishes(none, "S").keys("xyz", Key::Enter).run();
    EXPECT_EQ(none.text(16, 8, 66), "Das Suchargument trifft auf keine (weiteren) Schülerdatensätze zu.");
    EXPECT_EQ(none.text(21, 10, 60), std::string(60, ' '));
    EXPECT_EQ(none.attr(21, 28), 0x07);

    Harness menu;
    fixture(menu);
    // The first two keys decline the two matches, and the third declines another search term.
    wishes(menu, "S").keys("üll", Key::Enter, "n", "n", "N").run();
    EXPECT_TRUE(wishes_menu_open(menu));
}

TEST(EditWishes, AnEmptySearchTermGoesThroughEveryStudent) {
    auto fixture = [](Harness& h) {
        h.projects(twelve_projects());
        h.students({{"Alt", "Anna", "7a"}, {"Bär", "Berta", "8a"}});
    };
    Harness h;
    fixture(h);
    wishes(h, "S").keys(Key::Enter).run();
    // An empty term is valid here, unlike in the form for editing students, and the field says so
    // in words.
    EXPECT_EQ(h.text(9, 23, 30), "Alle eingegebenen Schüler.    ");
    EXPECT_EQ(h.attr(9, 23), 0x0F);

    Harness end;
    fixture(end);
    // After the last student there is a plain message and no question about another term, since
    // nobody is left to search for.
    wishes(end, "S").keys(Key::Enter, "n", "n").run();
    EXPECT_EQ(end.text(12, 17, 1), "╔");
    EXPECT_EQ(end.text(14, 19, 44), "Sie haben alle Schülerdatensätze bearbeitet.");
    EXPECT_EQ(end.text(16, 27, 27), " Irgendeine Taste drücken. ");

    Harness menu;
    fixture(menu);
    wishes(menu, "S").keys(Key::Enter, "n", "n", "x").run();
    EXPECT_TRUE(wishes_menu_open(menu));

    // Esc at the term ends the mode.
    Harness esc;
    fixture(esc);
    wishes(esc, "S").keys(Key::Esc).run();
    EXPECT_TRUE(wishes_menu_open(esc));
}
