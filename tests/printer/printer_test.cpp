#include <gtest/gtest.h>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

struct PrinterTest : ::testing::Test {
    Harness h;
    Printer& printer = h.machine().printer;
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
    printer.end_job();
    EXPECT_EQ(job_names(), (std::vector<std::string>{"JOB-19900305-103000-001.PRN", "JOB-19900305-103000-002.PRN"}));
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"\x1b@Liste 1\r\nZeile 2\r\n", "Liste 2\r\n"}));
}

TEST_F(PrinterTest, JobNamesSortByTime) {
    auto& clock = dynamic_cast<FixedClock&>(h.machine().clock);
    clock.set(DateTime{1991, 12, 31, 23, 59, 58});
    printer.write("b"_cp);
    printer.end_job();
    clock.set(DateTime{1992, 1, 2, 8, 5, 9});
    printer.write("c"_cp);
    printer.end_job();
    EXPECT_EQ(job_names(), (std::vector<std::string>{"JOB-19911231-235958-001.PRN", "JOB-19920102-080509-001.PRN"}));
}

TEST_F(PrinterTest, ASwitchedOffPrinterFailsWith25AndARetryWritesTheSameLine) {
    printer.write("Kopf\r\n"_cp);
    fs::path folder = printer.folder();
    fs::path aside = h.root() / "LPT1-aside";
    fs::rename(folder, aside);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer.write("Zeile\r\n"_cp);
            FAIL() << "no error";
        } catch (const DosError& error) {
            EXPECT_EQ(error.number, dos::kDeviceFault);
        }
    }
    fs::rename(aside, folder);
    printer.write("Zeile\r\n"_cp);
    printer.end_job();
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"Kopf\r\nZeile\r\n"}));
}

TEST_F(PrinterTest, NoJobBeforeTheFirstByte) {
    fs::remove_all(printer.folder());
    EXPECT_THROW(printer.write("x"_cp), DosError);
    fs::create_directory(printer.folder());
    printer.write(""_cp);
    EXPECT_TRUE(job_names().empty());
    h.faults().arm(FileOp::Print, "", dos::kDeviceFault);
    EXPECT_THROW(printer.write("x"_cp), DosError);
    EXPECT_TRUE(job_names().empty());
    printer.write("x"_cp);
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"x"}));
}

TEST_F(PrinterTest, AJobWhoseFolderWasDeletedGoesOnInANewFile) {
    printer.write("Kopf\r\n"_cp);
    fs::remove_all(printer.folder());
    EXPECT_THROW(printer.write("Zeile\r\n"_cp), DosError);
    fs::create_directory(printer.folder());
    printer.write("Zeile\r\n"_cp);
    printer.write("Ende\r\n"_cp);
    EXPECT_EQ(printer.end_job().filename(), "JOB-19900305-103000-001.PRN");
    EXPECT_EQ(h.printer_jobs(), (std::vector<std::string>{"Zeile\r\nEnde\r\n"}));
}
