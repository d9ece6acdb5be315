// The document of a command-line run: what "Ok" in the print dialog would print.
#include "app/command_document.h"
#include "document/calendar_file.h"
#include "output/page_geometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A calendar file that asks for a sheet of 105 x 148.5 mm, half of A4 each way.
class CustomFormatFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / "kal-command-document-test";
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        document::CalendarDocument doc;
        doc.setSlot(document::CalendarYearTextSlot, "2027");
        doc.setSlot(document::LayoutNumberTextSlot, "1");
        doc.setSlot(document::PageFormatChoiceSlot, "eigen");
        doc.setSlot(document::CustomPageWidthSlot, "105");
        doc.setSlot(document::CustomPageHeightSlot, "148.5");
        ASSERT_EQ(document::writeCalendarFile(file(), doc, {}).outcome,
                  document::SaveOutcome::Saved);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / "halb.kal"; }

private:
    fs::path m_dir;
};

TEST_F(CustomFormatFile, OnlyThePlannerEditionPrintsTheCustomFormatOfTheFile)
{
    // A 300-dpi printer whose printable area is the whole A4 sheet.
    const output::DeviceCaps a4{210, 297, 2480, 3508};
    struct Case {
        document::Edition edition;
        const char* storedFormat;
        double scaleX;  // device units per tenth of a millimetre
    };
    const Case cases[] = {
        // The calendar edition's dialog stores the standard format before every run.
        {document::Edition::Calendar, "an", 2480.0 / 2100},
        // The planner edition's dialog offers the custom format and keeps it.
        {document::Edition::Planner, "eigen", 2480.0 / 2100 / 2},
    };
    for (const Case& c : cases) {
        app::Options options;
        options.command = app::Command::Print;
        options.file = file();
        std::ostringstream warnings;
        auto loaded = app::commandDocument(options, c.edition, warnings);
        ASSERT_TRUE(loaded) << loaded.problem().message();
        const document::CalendarDocument& doc = *loaded;
        EXPECT_EQ(doc.pageFormatChoice(), c.storedFormat);
        output::PageGeometry geometry = output::printerGeometry(a4, doc);
        output::applyCustomFormat(geometry, doc);
        EXPECT_DOUBLE_EQ(geometry.scaleX, c.scaleX) << c.storedFormat;
    }
}

}  // namespace
