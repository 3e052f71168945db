#include "paths/path_rules.h"

#include <gtest/gtest.h>

#include "support/harness.h"

TEST(PathRules, NormalisationCompletesDriveAndBackslashes) {
    struct Case {
        const char* typed;
        const char* normalised;
    };
    // The first letter counts as the drive even without a colon: "DATEN" becomes drive D and
    // folder ATEN. F is kept as a drive, while G is replaced by A.
    for (Case c : {Case{"a", "A:\\"},
                   {"c:\\daten", "C:\\DATEN\\"},
                   {"b:/x/y", "B:\\X\\Y\\"},
                   {"b:/", "B:\\"},
                   {"g:\\x", "A:\\X\\"},
                   {"f:\\x", "F:\\X\\"},
                   {"C:DATEN", "C:\\DATEN\\"},
                   {"DATEN", "D:\\ATEN\\"},
                   {"c:\\kurs90\\", "C:\\KURS90\\"},
                   {"", "A:\\"},
                   {"\\X", "A:\\X\\"}}) {
        EXPECT_EQ(normalise_path(cp(c.typed)), cp(c.normalised)) << c.typed;
    }
}

TEST(PathRules, EntriesOutsideTheDrivesOrWithDotFoldersAreRefused) {
    struct Case {
        const char* typed;
        bool refused;
    };
    // A folder name of dots or blanks, or an empty one between two backslashes, is refused. A dot
    // inside a name, as in KURS.90, is allowed.
    for (Case c : {Case{"", true},
                   {"1:\\DATEN", true},
                   {"G:\\DATEN", true},
                   {"z", true},
                   {"\\DATEN", true},
                   {" C:\\DATEN", true},
                   {"C:\\..", true},
                   {"C:\\DATEN\\..\\..\\X", true},
                   {"C:\\.\\DATEN", true},
                   {"C:\\DATEN\\. \\", true},
                   {"C:\\\\DATEN", true},
                   {"C:\\ \\", true},
                   {"c:\\daten", false},
                   {"f", false},
                   {"A:\\", false},
                   {"DATEN", false},
                   {"C:\\KURS.90\\", false}}) {
        EXPECT_EQ(refused_path_entry(cp(c.typed)), c.refused) << c.typed;
    }
}
