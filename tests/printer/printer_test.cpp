/*
 * Runs a Printer through write, name_next_job and end_job and compares the files it leaves, by
 * name and by bytes, with what is expected. A job comes into being with its first written byte,
 * not with its name, and end_job closes it. The clock stands still unless a test sets it, so the
 * expected names share one time and differ by counter and list name. The later tests take the
 * printer's folder away or arm a fault between writes, to pin down what a failed write leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

struct PrinterTest : ::testing::Test {
    Harness h;
    // Bound to an object inside h, so h has to stay declared above it: members are initialised in
    // the order of their declaration.
    Printer& printer = h.machine().printer;
    // Keeps the order in which jobs() returns the paths; the comparisons below therefore check the
    // order as well as the names.
    std::vector<std::string> job_names() const {
        std::vector<std::string> names;
        for (const fs::path& job : printer.jobs()) names.push_back(job.filename());
        return names;
    }
};

}  // namespace

TEST_F(PrinterTest, EachListIsOneJobFileNamedByItsTime) {
    printer.set_width(132);
    EXPECT_TRUE(job_names().empty());  // the width call sends nothing
    printer.write("\x1b@Liste 1\r\n"_cp);
    printer.write("Zeile 2\r\n"_cp);
    printer.end_job();
    printer.write("Liste 2\r\n"_cp);
    printer.end_job();
    // Nothing was written since the last end_job, so this one must add no third file.
    printer.end_job();
    EXPECT_EQ(job_names(), (std::vector<std::string>{"JOB-19900305-103000-001.PRN", "JOB-19900305-103000-002.PRN"}));
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"\x1b@Liste 1\r\nZeile 2\r\n", "Liste 2\r\n"}));
}

// The list's name follows the time and the counter; what a file name cannot
// hold (here or on a Windows share) becomes "_", and the counter counts on
// whatever list the jobs of the same second are named after.
TEST_F(PrinterTest, AJobCarriesTheNameOfItsList) {
    struct Case {
        Text name;
        std::string file;
    };
    // The cases share one folder and run in this order, which is why the counter climbs from 001
    // to 009; a case put in between shifts the numbers after it. Forbidden characters are replaced
    // one for one, so >|"* gives four underscores, while a run of blanks shrinks to one. Blanks,
    // dots and zero bytes at the end are dropped, and a name with nothing left adds no blank
    // before .PRN.
    const std::vector<Case> cases = {
        {"Projektliste"_cp, "JOB-19900305-103000-001 Projektliste.PRN"},
        {"Wahlliste 7b"_cp, "JOB-19900305-103000-002 Wahlliste 7b.PRN"},
        {"Zuteilungsliste 3   Kunst/Werken: Ton?"_cp,
         "JOB-19900305-103000-003 Zuteilungsliste 3 Kunst_Werken_ Ton_.PRN"},
        {"Wahlliste  \\7<b>|\"*"_cp, "JOB-19900305-103000-004 Wahlliste _7_b____.PRN"},
        {Text::from_bytes(std::string_view("Wahlliste 7b\0\0", 14)), "JOB-19900305-103000-005 Wahlliste 7b.PRN"},
        {"Übersichtsliste Zuteilung"_cp, "JOB-19900305-103000-006 Übersichtsliste Zuteilung.PRN"},
        {"Wahlliste MSS 12. . "_cp, "JOB-19900305-103000-007 Wahlliste MSS 12.PRN"},
        {"  "_cp, "JOB-19900305-103000-008.PRN"},
        {Text(), "JOB-19900305-103000-009.PRN"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        printer.name_next_job(c.name);
        printer.write("Liste\r\n"_cp);
        printer.end_job();
        expected.push_back(c.file);
    }
    EXPECT_EQ(job_names(), expected);
}

// A name holds for the one job it was given for.
TEST_F(PrinterTest, AJobsNameEndsWithIt) {
    printer.name_next_job("Projektliste"_cp);
    // Uses up the name without making a file, so the next job is still 001 and has no name.
    printer.end_job();  // a list that printed nothing
    printer.write("a"_cp);
    printer.end_job();
    printer.name_next_job("Schülerliste"_cp);
    printer.write("b"_cp);
    printer.end_job();
    printer.write("c"_cp);
    printer.end_job();
    EXPECT_EQ(job_names(),
              (std::vector<std::string>{"JOB-19900305-103000-001.PRN", "JOB-19900305-103000-002 Schülerliste.PRN",
                                        "JOB-19900305-103000-003.PRN"}));
}

TEST_F(PrinterTest, JobNamesSortByTime) {
    auto& clock = dynamic_cast<FixedClock&>(h.machine().clock);
    clock.set(DateTime{1991, 12, 31, 23, 59, 58});
    printer.write("b"_cp);
    printer.end_job();
    // A new second starts the counter again: both jobs end in 001.
    clock.set(DateTime{1992, 1, 2, 8, 5, 9});
    printer.write("c"_cp);
    printer.end_job();
    EXPECT_EQ(job_names(), (std::vector<std::string>{"JOB-19911231-235958-001.PRN", "JOB-19920102-080509-001.PRN"}));
}

TEST_F(PrinterTest, ASwitchedOffPrinterFailsWith25AndARetryWritesTheSameLine) {
    printer.write("Kopf\r\n"_cp);
    fs::path folder = printer.folder();
    fs::path aside = h.root() / "LPT1-aside";
    // The begun job moves away with its folder, so the writes in the loop have nowhere to go. Two
    // attempts show that a failed retry changes nothing either.
    fs::rename(folder, aside);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer.write("Zeile\r\n"_cp);
            FAIL() << "no error";
        } catch (const DosError& error) {
            EXPECT_EQ(error.number, dos::kDeviceFault);
        }
    }
    // Brings the begun job back, and the next write must append to it: "Zeile" may stand there
    // once, not three times.
    fs::rename(aside, folder);
    printer.write("Zeile\r\n"_cp);
    printer.end_job();
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"Kopf\r\nZeile\r\n"}));
}

TEST_F(PrinterTest, NoJobBeforeTheFirstByte) {
    fs::remove_all(printer.folder());
    EXPECT_THROW(printer.write("x"_cp), DosError);
    fs::create_directory(printer.folder());
    // An empty write succeeds but must not create a file.
    printer.write(""_cp);
    EXPECT_TRUE(job_names().empty());
    // The fault strikes one write only; the same write goes through afterwards.
    h.faults().arm(FileOp::Print, "", dos::kDeviceFault);
    EXPECT_THROW(printer.write("x"_cp), DosError);
    EXPECT_TRUE(job_names().empty());
    printer.write("x"_cp);
    // Read without end_job, so the byte has to be in the file as soon as write returns.
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"x"}));
}

TEST_F(PrinterTest, AJobWhoseFolderWasDeletedGoesOnInANewFile) {
    printer.write("Kopf\r\n"_cp);
    fs::remove_all(printer.folder());
    EXPECT_THROW(printer.write("Zeile\r\n"_cp), DosError);
    fs::create_directory(printer.folder());
    // "Kopf" went with the deleted folder. The job goes on with the line that failed, and its file
    // is again number 001.
    printer.write("Zeile\r\n"_cp);
    printer.write("Ende\r\n"_cp);
    EXPECT_EQ(printer.end_job().filename(), "JOB-19900305-103000-001.PRN");
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"Zeile\r\nEnde\r\n"}));
}
