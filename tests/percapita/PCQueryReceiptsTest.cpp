// The per capita receipt query grid: every receipt, voided ones too, placed
// by the typed value, and its hand-offs to the void and reprint windows,
// each looking the receipt up once.

#include "percapita/frmPCQueryReceipts.h"
#include "percapita/frmPCReprintReceipt.h"
#include "percapita/frmPCVoidReceipt.h"

#include "shell/WrappedCaption.h"
#include "support/ScriptedMessages.h"
#include "support/TopLevelForms.h"

#include "PCFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The parse result is dereferenced without a check, so pass only literals that read as an amount,
// such as "10" or "-0.20".
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Two receipts on the same bill, 00002001: one in force and one voided on April 3, 2024. The tests
// tell them apart by receipt number, because the control number is the same for both.
class PCQueryReceipts : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();
        // The null date leaves VDate without a day, which is what makes this receipt one that can
        // still be voided or reprinted.
        receipt("202404010001", "O'NEIL, PAT", "10", "-0.20", QDate());
        receipt("202404020001", "ADAMS, AL", "5", "0", QDate(2024, 4, 3));
        // The voided receipt is recorded twice, by the VDate on its own row and by this row, so
        // the two dates must agree.
        db::insert("PCVoidReceipt", {{"Recnum", "202404020001"}, {"Control", "00002001"}, {"VDate", db::dateParam(QDate(2024, 4, 3))}});
    }
    void TearDown() override
    {
        // The void and reprint windows outlive the grid that opened them, so they are deleted
        // here, before the base fixture is torn down.
        test::deleteTopLevelForms();
        PCDb::TearDown();
    }
    // The receipt date comes from the first eight digits of the number: "202404010001" gives April
    // 1, 2024. A number that does not start with a date would store a null one.
    static void receipt(const QString& recnum, const QString& name, const char* face, const char* disc, const QDate& voided)
    {
        db::insert("PCReceipt", {{"Recnum", recnum}, {"Control", "00002001"}, {"BillNo", "     1"}, {"SCBillNo", "200001"},
                                 {"Name", name}, {"RDate", db::dateParam(QDate::fromString(recnum.left(8), "yyyyMMdd"))},
                                 {"TPerCapita", m(face).toVariant()}, {"DTPerCapita", m(disc).toVariant()},
                                 {"TPayFlag", "D"}, {"VDate", db::dateParam(voided)}});
    }
    ScriptedMessages boxes;
};

} // namespace

TEST_F(PCQueryReceipts, EveryReceiptIsListedAndTheSearchPlacesOnTheTypedValue)
{
    frmPCQueryReceipts grid;
    EXPECT_EQ(grid.windowTitle(), "Query Per Capita Tax Receipts");
    EXPECT_TRUE(shared().gPCQueryReceiptsOpen);
    EXPECT_TRUE(grid.optMap->isHidden());
    grid.optName->click();
    // Typed in lower case and with an apostrophe, while the row holds "O'NEIL, PAT": the search
    // has to ignore case and carry the quote through to the database.
    grid.txtName->setText("o'neil");
    grid.cmdSearch_Click();
    // Both rows are there although only one matches the name: a search moves the current row and
    // does not filter the list.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.currentRecnum(), "202404010001");
    grid.cmdClearScreen_Click();
    grid.optRecNum->click();
    // Part of a number is enough. 202404010001 sorts before 20240402, so the first row at or after
    // it is 202404020001.
    grid.txtRecNum->setText("20240402");
    grid.cmdSearch_Click();
    EXPECT_EQ(grid.currentRecnum(), "202404020001");   // the voided one is listed too
    grid.cmdClearScreen_Click();
    grid.txtRecNum->setText("99");
    grid.cmdSearch_Click();
    EXPECT_EQ(grid.currentRecnum(), "202404020001");   // past every number: the last row
}

TEST_F(PCQueryReceipts, TheBillOptionReadsOnOneLineClearOfItsCriteriaFrame)
{
    frmPCQueryReceipts grid;
    grid.show();
    const QRect caption = dynamic_cast<const shell::WrappedCaption*>(grid.optBill)->captionRect();
    const QFontMetrics fm = grid.optBill->fontMetrics();
    // The caption is measured with and without word wrap in the same rectangle. The heights agree
    // only when the text fits on one line at that width.
    EXPECT_EQ(fm.boundingRect(caption, Qt::TextWordWrap | Qt::TextShowMnemonic, grid.optBill->text()).height(),
              fm.boundingRect(caption, Qt::TextShowMnemonic, grid.optBill->text()).height());
    EXPECT_FALSE(grid.optBill->geometry().intersects(grid.fraBill->geometry()));
}

TEST_F(PCQueryReceipts, TheVoidAndReprintHandOffsLookTheReceiptUpOnce)
{
    frmPCQueryReceipts grid;
    grid.txtRecNum->setText("202404020001");
    grid.cmdSearch_Click();
    boxes.answerUnplannedWithDefault();
    grid.cmdVoidReceipt_Click();
    ASSERT_NE(test::topLevelForm<frmPCVoidReceipt>("frmPCVoidReceipt"), nullptr);
    // The box is raised when the receipt is looked up, so exactly one of them shows that the
    // hand-off did not look it up a second time.
    EXPECT_EQ(boxes.texts().filter("Receipt Has Already Been Voided").size(), 1);
    EXPECT_FALSE(shared().gPCFromQuery);
    EXPECT_EQ(shared().gSelectedControl.text(), "00002001");

    boxes.clear();
    boxes.answerUnplannedWithDefault();
    grid.cmdClearScreen_Click();
    grid.txtRecNum->setText("202404010001");
    grid.cmdSearch_Click();
    int lookups = 0;
    db::setStatementWatcher([&](const QString& sql, const db::Params&) {
        // Only reads of PCReceipt by its exact number count. This receipt raises no box that could
        // be counted, so the statements themselves are.
        if (sql.contains("FROM PCReceipt") && sql.contains("Recnum = ?"))
            ++lookups;
    });
    grid.cmdReprintReceipt_Click();
    // The watcher holds a reference to the local counter and must be removed before the test ends.
    db::setStatementWatcher(nullptr);
    auto* reprint = test::topLevelForm<frmPCReprintReceipt>("frmPCReprintReceipt");
    ASSERT_NE(reprint, nullptr);
    EXPECT_EQ(reprint->txtRecnum->text(), "202404010001");
    EXPECT_EQ(lookups, 1);
    EXPECT_FALSE(shared().gPCFromQuery);

    // A receipt that can be voided opens the void window ready for Accept.
    grid.cmdVoidReceipt_Click();
    auto* voidWindow = test::topLevelForm<frmPCVoidReceipt>("frmPCVoidReceipt");
    ASSERT_NE(voidWindow, nullptr);
    ASSERT_TRUE(voidWindow->shownReceipt());
    EXPECT_EQ(voidWindow->txtRecnum->text(), "202404010001");
    EXPECT_TRUE(voidWindow->cmdAccept->isEnabled());
}
