// Choosing the printer behind "the default printer", and the system printer when no
// print service answers (the tests run with CUPS_SERVER on a socket that does not exist).
#include "output/print_problem.h"
#include "output/qt/pdf_folder_printer.h"
#include "output/qt/printer_choice.h"
#include "output/qt/system_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using output::qt::PrinterChoice;

// Checks the path from a setting's text to a concrete printer object in three stages: text to
// choice, environment variable to choice, and choice to printer. The first stage runs from a table
// of rows, each giving a test name, an input and the expected choice. The later stages tell
// printers apart by their runtime type, and those that rely on a missing print service share a
// fixture that skips them when one answers.
struct ChoiceCase {
    const char* name;
    const char* text;
    // Holds nullopt when the text must be refused, which is distinct from Automatic: "" gives
    // Automatic, "drucker" gives nullopt.
    std::optional<PrinterChoice> choice;
};

// Names the row in test output.
void PrintTo(const ChoiceCase& row, std::ostream* out)
{
    *out << row.name;
}

class PrinterChoiceTextTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrinterChoiceTextTest, TextToChoice)
{
    EXPECT_EQ(output::qt::printerChoiceFromText(GetParam().text), GetParam().choice);
}

// The lambda turns each row's name into part of the test's name, so names must be unique and free
// of blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrinterChoiceTextTest,
    ::testing::Values(ChoiceCase{"System", "system", PrinterChoice::System},
                      ChoiceCase{"Pdf", "pdf", PrinterChoice::Pdf},
                      ChoiceCase{"Auto", "auto", PrinterChoice::Automatic},
                      // typed by hand: case and surrounding blanks do not matter
                      ChoiceCase{"MixedCaseAndBlanks", "  PDF ", PrinterChoice::Pdf},
                      // set but empty means no choice
                      ChoiceCase{"Empty", "", PrinterChoice::Automatic},
                      ChoiceCase{"Unknown", "drucker", std::nullopt},
                      ChoiceCase{"Prefix", "sys", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

class PrinterChoiceEnvironmentTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests. TearDown also runs after a failed ASSERT; it removes the variable and does not
    // restore an earlier value.
    void TearDown() override { ::unsetenv(output::qt::PrinterChoiceVariable); }
};

TEST_F(PrinterChoiceEnvironmentTest, VariableSetsTheChoice)
{
    ::unsetenv(output::qt::PrinterChoiceVariable);
    EXPECT_EQ(output::qt::printerChoiceFromEnvironment().value(), PrinterChoice::Automatic);
    ::setenv(output::qt::PrinterChoiceVariable, "system", 1);
    EXPECT_EQ(output::qt::printerChoiceFromEnvironment().value(), PrinterChoice::System);
    ::setenv(output::qt::PrinterChoiceVariable, "Laserdrucker", 1);
    const auto unknown = output::qt::printerChoiceFromEnvironment();
    // ASSERT rather than EXPECT, because the lines below read the problem, which exists only when
    // no choice came back.
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.problem().is(output::PrintProblem::UnknownPrinterChoice));
    // The message quotes the value as it was set, and says what is allowed.
    const std::string& message = unknown.problem().message();
    EXPECT_NE(message.find("Laserdrucker"), std::string::npos);
    EXPECT_NE(message.find("system"), std::string::npos);
}

class WithoutPrintServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test here opens a real printer.
        if (output::qt::SystemPrinter::defaultPrinterAvailable())
            GTEST_SKIP() << "a print service answers here; run through ctest, which points "
                            "CUPS_SERVER at a socket that does not exist";
    }
};

TEST_F(WithoutPrintServiceTest, SystemPrinterFailsInGermanAndDeliversNothing)
{
    output::qt::SystemPrinter printer;
    const output::OpenedDevice opened = printer.openPrinter();
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_NE(opened.outcome.message().find("kein Standarddrucker"), std::string::npos)
        << opened.outcome.message();
}

TEST_F(WithoutPrintServiceTest, AutomaticFallsBackToThePdfFolder)
{
    auto printer = output::qt::makeDefaultPrinter(PrinterChoice::Automatic, "/tmp/kal-ausgabe");
    auto* pdf = dynamic_cast<output::qt::PdfFolderPrinter*>(printer.get());
    // The cast gives null for any other printer type, so the test must stop here before the folder
    // is read.
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->folder(), "/tmp/kal-ausgabe");
}

// An explicit choice of the system printer must not turn into PDF files unnoticed.
TEST_F(WithoutPrintServiceTest, ExplicitSystemChoiceFailsInsteadOfFallingBack)
{
    auto printer = output::qt::makeDefaultPrinter(PrinterChoice::System, "/tmp/kal-ausgabe");
    // The type is checked before opening, so the failure below is known to come from the system
    // printer itself.
    ASSERT_NE(dynamic_cast<output::qt::SystemPrinter*>(printer.get()), nullptr);
    const output::OpenedDevice opened = printer->openPrinter();
    EXPECT_EQ(opened.device, nullptr);
    EXPECT_FALSE(opened.outcome.ok());
}

TEST(PdfChoice, PdfFolderIsRelativeToTheCurrentDirectoryByDefault)
{
    auto printer = output::qt::makeDefaultPrinter(PrinterChoice::Pdf);
    auto* pdf = dynamic_cast<output::qt::PdfFolderPrinter*>(printer.get());
    ASSERT_NE(pdf, nullptr);
    // The expected path is built from the working directory at run time, so the test holds
    // wherever it is started.
    EXPECT_EQ(pdf->folder(), std::filesystem::current_path() / "Druckausgabe");
}

}  // namespace
