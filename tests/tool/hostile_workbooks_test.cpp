// Workbooks that ask more than any class or project list needs, each built
// just past the import's bound: refused by what is too large, nothing written.
#include <gtest/gtest.h>

#include "tool_steps.h"
#include "workbook_files.h"

namespace {

TEST(HostileWorkbooks, EachIsRefusedByWhatIsTooLarge) {
    // The size handed to entries is the one that must be refused; each shape also brings the
    // options and the refusal that go with it.
    for (const HostileWorkbook& shape : hostile_workbooks()) {
        SCOPED_TRACE(shape.what);
        Harness h;
        // Taken before the import, so that the last check can prove the refusal left the data
        // files as they were.
        std::string before = data_files(h);
        std::string file = write_zip(h.root() / shape.file_name, shape.entries(shape.refused_size));
        std::vector<std::string> args = {"import", "students", file};
        args.insert(args.end(), shape.options.begin(), shape.options.end());
        ToolRun run = run_tool(h, args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, location_line(h));
        EXPECT_EQ(run.err, with_file(shape.refusal, file));
        EXPECT_EQ(data_files(h), before);
    }
}

// One short of each bound that counts, the workbook is read.
TEST(HostileWorkbooks, JustWithinTheBoundsAWorkbookIsRead) {
    using workbook_parts::rows;
    // The texts stand in the cells themselves, so no shared string table is needed. Row and cells
    // carry no reference, so their place follows from their order alone.
    const std::string student =
        "<row><c t=\"inlineStr\"><is><t>Neu</t></is></c><c t=\"inlineStr\"><is><t>Nina</t>"
        "</is></c><c t=\"inlineStr\"><is><t>8a</t></is></c></row>";
    struct Case {
        const char* what;
        ZipEntries entries;
    };
    // The 98 nested elements reach 100 with worksheet and sheetData around them. An umlaut takes
    // two bytes in UTF-8, so the sheet name has 255 characters but 510 bytes. The 1000 sheets
    // share one relationship, yet the student may be taken only once.
    for (const Case& c : {
             Case{"nested 100 deep", xlsx_entries({.sheet_data = rows("<x>", 98) + rows("</x>", 98) + student})},
             Case{"1000 sheets",
                  xlsx_entries({.sheet_data = student, .sheets = rows(workbook_parts::sheet("7c", "rId1"), 1000)})},
             Case{"a sheet name of 255 umlauts",
                  xlsx_entries({.sheet_data = student, .sheets = workbook_parts::sheet(rows("ü", 255), "rId1")})},
             Case{"empty rows and a student after the last row of a small sheet",
                  xlsx_entries({.sheet_data = "<row r=\"1048576\"/>" + student})},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        std::string file = write_zip(h.root() / "klasse.xlsx", c.entries);
        ToolRun run = run_tool(h, {"import", "students", file});
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, location_line(h) + "1 Schüler übernommen (XLSX).\n");
        // The harness is new for each case, so this one record is the whole file.
        EXPECT_EQ(h.file(kStudentsFile), student_bytes("Neu", "Nina", "8a"));
    }
}

}  // namespace
