/*
 * Checks how a printer role, such as receipt or letter, is turned into the current printer. The
 * role's row in the printer table names a device, which is looked up among the installed printers;
 * a match becomes current, and no match leaves the current one alone. The call returns false and
 * shows the caller's text when the role has no row, or when its device is null and the caller
 * refuses that. The current printer carries over from one call to the next, so the order of
 * selections within a test matters.
 */
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "support/PrinterTableDb.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using printing::NullDevice;
using printing::PrinterRole;

namespace {

class PrinterRoles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Office Laser comes first and is the default the tests expect before anything is
        // selected. The apostrophes in the last name must come through the table and the
        // comparison unchanged.
        printing::setCupsPrintersForTesting(QStringList{"Office Laser", "Receipt Printer", "O'Brien's Laser"});
    }
    void TearDown() override { printing::setCupsPrintersForTesting(std::nullopt); }

    PrinterTableDb table;
    ScriptedMessages boxes;
};

} // namespace

TEST_F(PrinterRoles, AMissingRowStopsThePrintWithTheCallersText)
{
    // The table is not empty, but its row is for another role, and that must not stand in for the
    // receipt printer.
    table.add("Letter", "Office Laser");
    boxes.then(ui::Answer::Ok);
    EXPECT_FALSE(printing::selectPrinterForRole(PrinterRole::Receipt, printing::kNoReceiptPrinter));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "There is currently no receipt printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(printing::currentPrinter(), "Office Laser"); // the system default, unchanged
}

TEST_F(PrinterRoles, AnInstalledDeviceBecomesCurrentAndAMissingOneLeavesTheCurrentPrinter)
{
    table.add("Receipt", "Receipt Printer");
    table.add("Letter", "Gone Laser");
    table.add("PDF", "O'Brien's Laser");

    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Receipt, printing::kNoReceiptPrinter));
    EXPECT_EQ(printing::currentPrinter(), "Receipt Printer");
    // Not installed: no message, and the pages go to the printer matched last.
    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Letter, printing::kNoLetterPrinter));
    EXPECT_EQ(printing::currentPrinter(), "Receipt Printer");
    // The PDF role is not tied to the built-in printer: it takes whatever device its row names.
    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Pdf, printing::kNoLetterPrinter));
    EXPECT_EQ(printing::currentPrinter(), "O'Brien's Laser");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PrinterRoles, DeviceNamesMatchCaseSensitivelyAndOnlyTheFirstRowCounts)
{
    table.add("Letter", "office laser");
    // This device is installed, so it would become current if a later row were tried after the
    // first failed to match.
    table.add("Letter", "Receipt Printer");
    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Letter, printing::kNoLetterPrinter));
    EXPECT_EQ(printing::currentPrinter(), "Office Laser");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PrinterRoles, ANullDeviceMatchesNothingUnlessTheCallerRefusesIt)
{
    table.add("Letter", QVariant());
    // Without the fourth argument a null device is treated like one that is not installed:
    // success, and no message.
    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Letter, printing::kNoLetterPrinter));
    EXPECT_TRUE(boxes.boxes().empty());

    boxes.then(ui::Answer::Ok);
    EXPECT_FALSE(printing::selectPrinterForRole(PrinterRole::Letter, printing::kNoLetterPrinter, NullDevice::Refuse));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // A refused null gives the same kind of box as a missing row, with the text the caller passed
    // in.
    EXPECT_EQ(boxes.last()->text, "There is currently no report printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
}

TEST_F(PrinterRoles, TheBuiltInPdfPrinterIsAlwaysInstalledAndIsTheDefaultWithoutCups)
{
    // The built-in printer is listed last, after those from CUPS.
    EXPECT_EQ(printing::installedPrinters(),
              (QStringList{"Office Laser", "Receipt Printer", "O'Brien's Laser", printing::kBuiltInPdfPrinter}));
    // An empty list stands for a system without printers, unlike the nullopt in TearDown, which
    // ends the override.
    printing::setCupsPrintersForTesting(QStringList{});
    EXPECT_EQ(printing::installedPrinters(), QStringList{printing::kBuiltInPdfPrinter});
    EXPECT_EQ(printing::currentPrinter(), printing::kBuiltInPdfPrinter);
    table.add("Letter", printing::kBuiltInPdfPrinter);
    EXPECT_TRUE(printing::selectPrinterForRole(PrinterRole::Letter, printing::kNoLetterPrinter));
    EXPECT_EQ(printing::currentPrinter(), printing::kBuiltInPdfPrinter);
}
