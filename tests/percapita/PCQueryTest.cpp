// The per capita master query grid: its listing (billed rows and later
// names, the totals of the latest adjustment), where a search places it, and
// the hand-offs of the current row, each looking the bill up once.

#include "percapita/PCQueryHandOff.h"
#include "percapita/PCQueryList.h"
#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCQueryTC.h"
#include "percapita/frmPCReceivePayment.h"

#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "support/TopLevelForms.h"

#include "PCFixture.h"
#include "support/Keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// For literals that parse only, since the result is dereferenced unchecked.
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Starts with no bill of its own: each test adds the bills it needs, so the row counts and
// positions below depend only on what that test inserts.
class PCQuery : public PCDb {
protected:
    void TearDown() override
    {
        // Windows opened by the hand-offs are still alive at this point and have to go before the
        // base fixture does.
        test::deleteTopLevelForms();
        PCDb::TearDown();
    }
    // Places a fresh listing and returns the rows it then holds. The index of the current row is
    // written to current only when the caller passes a pointer, and it indexes the returned rows.
    std::vector<db::Row> listing(pc::MasterSearch search, const QVariant& value, int* current = nullptr)
    {
        db::PagedListing l(50);
        pc::placeMasterListing(l, {search, value});
        if (current)
            *current = l.current();
        return l.rows();
    }
    ScriptedMessages boxes;
};

} // namespace

TEST_F(PCQuery, TheListingHasTheBilledRowsAndLaterNamesWithTheLatestTotals)
{
    addStandardBill();   // faces 5 + 10 + 10 + 5 = 30.00
    t->addPCAdjustment({.faces = {{"CPerCapita", m("1")}}, .columns = {{"ExonFlag", "E"}}});
    // The flag no longer says so, but the latest adjustment still gives the totals.
    db::exec("UPDATE PCMaster SET AdjFlag = ' '");
    // Two address changes to the same new name must add a single row to the listing, not one per
    // change.
    t->addPCAddress({.name = "ZED, NEW"});
    t->addPCAddress({.name = "ZED, NEW", .reason = "SAME NAME AGAIN"});
    t->addPCBill({.control = "00002002", .billNo = "    42", .scBillNo = "200042", .name = "ADAMS, AL",
                  .faces = {{"TPerCapita", m("10")}}});
    const auto rows = listing(pc::MasterSearch::Name, QString());
    // Two billed rows plus one for the later name, in name order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text("Name"), "ADAMS, AL");
    EXPECT_EQ(rows[0].money("Face"), m("10"));
    EXPECT_EQ(rows[0].text("ExonFlag"), " ");
    EXPECT_EQ(rows[1].text("Name"), "TEST RESIDENT");
    // The adjustment lowers the county face from 5.00 to 1.00, so 30.00 becomes 1 + 10 + 10 + 5 =
    // 26.00, even though AdjFlag has been blanked.
    EXPECT_EQ(rows[1].money("Face"), m("26"));
    // The discount total is 2 percent below the face: 26.00 x 0.98 = 25.48.
    EXPECT_EQ(rows[1].money("Discount"), m("25.48"));
    EXPECT_EQ(rows[1].text("ExonFlag"), "E");
    EXPECT_EQ(rows[2].text("Name"), "ZED, NEW");
    // The later name is another way to find the same bill, so its row carries that bill's adjusted
    // total.
    EXPECT_EQ(rows[2].money("Face"), m("26"));

    // A bill number typed as 42 is looked for as stored; a value past every key places on the last row.
    int current = -1;
    // Bill numbers are stored right-aligned in six characters, so "42" must become four blanks and
    // 42 before it can match.
    const pc::MasterFind find = pc::masterFind(pc::MasterSearch::CTBill, {.ctBill = "42"});
    EXPECT_EQ(find.value.toString(), "    42");
    auto byBill = listing(find.search, find.value, &current);
    EXPECT_EQ(byBill[size_t(current)].text("BillNo"), "    42");
    // Both control numbers sort below 99999999, so no row lies at or after the value and the last
    // one becomes current.
    byBill = listing(pc::MasterSearch::Control, "99999999", &current);
    EXPECT_EQ(current, int(byBill.size()) - 1);
    // With only the school number filled in, the bill search turns into a search by that number.
    EXPECT_EQ(pc::masterFind(pc::MasterSearch::CTBill, {.scBill = "200042"}).search, pc::MasterSearch::SCBill);
}

TEST_F(PCQuery, TheGridHandsTheCurrentBillToTheAdjustmentAndAddressWindowsOnce)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("4")}}});
    // Another bill shares the county number; the control number picked tells them apart.
    t->addPCBill({.control = "00002009", .billNo = "     1", .scBillNo = "200009", .name = "ANOTHER"});
    frmPCQueryTC grid;
    grid.optBillNo->click();
    // Both bills are stored as "     1", so this search alone may stop on either one.
    grid.txtBillNo->setText("1");
    grid.cmdSearch_Click();
    ASSERT_TRUE(grid.currentBill().has_value());
    // Steps down a row at a time until the wanted control number is current. This relies on that
    // bill standing at or below the row where the search stopped.
    while (grid.currentBill()->control != "00002001")
        grid.dtgMasterList->setCurrentIndex(grid.dtgMasterList->model()->index(grid.currentRow() + 1, 0));

    boxes.answerUnplannedWithDefault();
    grid.cmdAdjust_Click();
    auto* adjust = test::topLevelForm<frmPCAdjustTaxBill>("frmPCAdjustTaxBill");
    ASSERT_NE(adjust, nullptr);
    // The whole list is compared, so a second lookup would fail here by repeating the two boxes.
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered"}));
    // The adjusted county amount, not the 5.00 first billed.
    EXPECT_EQ(adjust->txtCPerCapita->text(), "$4.00");
    EXPECT_EQ(adjust->txtControl->text(), "00002001");
    EXPECT_FALSE(shared().gPCFromQuery);
    EXPECT_EQ(shared().gSelectedControl.text(), "00002001");

    boxes.clear();
    boxes.answerUnplannedWithDefault();
    grid.cmdAddress_Click();
    auto* address = test::topLevelForm<frmPCAddressChange>("frmPCAddressChange");
    ASSERT_NE(address, nullptr);
    // The address window opens on the same adjusted bill without raising the two boxes seen above.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(address->cmdAccept->isEnabled());
    EXPECT_EQ(address->txtControl->text(), "00002001");
    EXPECT_FALSE(shared().gPCFromQuery);
}

TEST_F(PCQuery, ReceivePaymentAndPrintScreenTakeTheFocusInTurnAndEnterPressesIt)
{
    addStandardBill();
    frmTaxCollector main;
    main.show();
    // The grid is opened after the main window exists, and the payment window is later looked for
    // among the main window's children.
    frmPCQueryTC* grid = frmPCQueryTC::open();
    ASSERT_NE(grid, nullptr);
    grid->cmdSearch_Click();
    ASSERT_TRUE(grid->currentBill().has_value());
    // Without an active window there is no focus widget, and the key presses below would have no
    // target.
    QApplication::setActiveWindow(&main);
    grid->dtgMasterList->setFocus();
    // "&Receive Payment" and "P&rint Screen" share the letter, and so does the menu's "&Real Estate".
    for (QPushButton* expected : {grid->cmdPayment, grid->cmdPrintScreen, grid->cmdPayment}) {
        // The key goes to whatever has the focus now, so each round starts from the button the
        // round before reached: payment, print screen, then payment again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    boxes.answerUnplannedWithDefault();
    QTest::keyClick(grid->cmdPayment, Qt::Key_Return);
    ASSERT_TRUE(test::pressesRun());   // Enter presses its button a moment after the key event
    auto* payment = qobject_cast<frmPCReceivePayment*>(main.childForm("frmPCReceivePayment"));
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->txtControl->text(), "00002001");
}

TEST_F(PCQuery, OnlyTheSchoolNumberGoesToTheLateBilling)
{
    std::vector<std::pair<QString, bool>> opened;
    // The hook stands in for the tax bill window and records the number and the early flag it is
    // given.
    pc::openTaxBill = [&](const QString& billNo, bool early) { opened.emplace_back(billNo, early); };
    pc::handToTaxBill({"00002001", "     1", "200001"});
    // A county number of six blanks is not an empty string, yet it has to count as none, so that
    // the school number A00002 is handed over instead.
    pc::handToTaxBill({"00002002", "      ", "A00002"});
    // The hook refers to a local vector, so it is cleared before the test returns.
    pc::openTaxBill = nullptr;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], (std::pair<QString, bool>{"     1", true}));
    EXPECT_EQ(opened[1], (std::pair<QString, bool>{"A00002", false}));
    EXPECT_FALSE(shared().gPCFromQuery);
}
