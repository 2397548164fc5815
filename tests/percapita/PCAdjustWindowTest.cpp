// The per capita adjustment window as a collector works it: lookups with
// their messages, the body boxes, the amount checks at ACCEPT, an added
// bill, and the refund of a paid bill.

#include "percapita/frmPCAdjustTaxBill.h"

#include "refunds/frmRERefundPaid.h"
#include "support/Keyboard.h"
#include "support/ScriptedMessages.h"

#include "PCFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

class PCAdjustWindow : public PCDb {
protected:
    void TearDown() override
    {
        w.reset();
        PCDb::TearDown();
    }
    frmPCAdjustTaxBill& open()
    {
        w.reset(frmPCAdjustTaxBill::create());
        return *w;
    }
    frmPCAdjustTaxBill& lookUp(const QString& billNo)
    {
        frmPCAdjustTaxBill& f = w ? *w : open();
        f.cboAction->setCurrentIndex(0);
        f.txtBillNo->setText(billNo);
        if (billNo.size() != 6)
            f.txtBillNo_LostFocus();
        return f;
    }
    // The standard bill looked up in the window shown with the keyboard.
    frmPCAdjustTaxBill& standardBillShown()
    {
        addStandardBill();
        boxes.answerUnplannedWithDefault();
        frmPCAdjustTaxBill& f = lookUp("1");
        f.show();
        f.activateWindow();
        return f;
    }
    // A receipt of the standard bill.
    static void receipt(const QString& recnum, const QString& c, const QString& t, const QString& s, const QString& payor)
    {
        db::insert("PCReceipt", {{"Recnum", recnum}, {"Control", "00002001"}, {"BillNo", "     1"}, {"SCBillNo", "200001"},
                                 {"RDate", db::dateParam(QDate(2024, 4, 1))}, {"CPayFlag", c}, {"TPayFlag", t},
                                 {"SPayFlag", s}, {"Payor", payor}});
    }

    ScriptedMessages boxes;
    std::unique_ptr<frmPCAdjustTaxBill> w;
};

} // namespace

TEST_F(PCAdjustWindow, OpensEmptyWithTheLeviedColumns)
{
    frmPCAdjustTaxBill& f = open();
    EXPECT_EQ(f.windowTitle(), "Adjust Tax Bill");
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
    EXPECT_TRUE(f.optCountyBill->isChecked());
    EXPECT_EQ(f.findChild<QLabel*>("lblTwp")->text(), "Township:");
    EXPECT_TRUE(f.txtCPerCapita->isVisibleTo(&f));
    EXPECT_FALSE(f.txtCOccupation->isVisibleTo(&f));
    EXPECT_FALSE(f.txtTPerCapita2->isVisibleTo(&f));
    EXPECT_FALSE(f.txtBillNo->isEnabled());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(PCAdjustWindow, AMissingInstallationRowIsNamedAndNoWindowOpens)
{
    db::exec("DELETE FROM tbl_Twpboro");
    boxes.then(ui::Answer::Ok);
    EXPECT_EQ(frmPCAdjustTaxBill::create(), nullptr);
    EXPECT_TRUE(boxes.last()->text.contains("tbl_Twpboro"));
}

TEST_F(PCAdjustWindow, AdjustedTwiceAndReaddressedOnceShowsEveryVersionInOrder)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("4")}}});
    t->addPCAdjustment({.faces = {{"CPerCapita", m("3")}}});
    t->addPCAddress({.name = "NEW, NAME", .columns = {{"LName", "NEW"}, {"FName", "NAME"}, {"StreetNumber", "12"},
                                                       {"StreetName", "MAIN"}}});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    EXPECT_EQ(f.txtBillNo->text(), "     1");   // "1" looked up as five blanks and 1
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered",
                                          "Adjustment Encountered", "Address Change Encountered"}));
    EXPECT_EQ(f.txtAdjNo->text(), "2");
    EXPECT_EQ(f.nextAdjNo(), 3);
    EXPECT_EQ(f.txtCPerCapita->text(), "$3.00");
    EXPECT_EQ(f.txtName->text(), "NEW, NAME");
    EXPECT_EQ(f.txtAddr2->text(), "12 MAIN");
    EXPECT_EQ(f.txtPrintName->text(), "NAME NEW");
    EXPECT_TRUE(f.cmdAccept->isEnabled());

    // ACCEPT stores the next version, AdjNo 3, with the master's keys.
    f.txtReason->setText("THIRD");
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust WHERE AdjNo = 3 AND Control = '00002001' AND Name = 'NEW, NAME'"), 1);
}

TEST_F(PCAdjustWindow, ABillFromAnotherLookupDoesNotCarryItsVersionBoxesOver)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("4")}}, .columns = {{"ExonFlag", "E"}}});
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002"});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    EXPECT_EQ(f.txtAdjNo->text(), "1");
    EXPECT_TRUE(f.chkExoneration->isChecked());
    f.takeScannedBill(std::nullopt, "     2");   // the scanner's way in: no Clear Screen first
    EXPECT_EQ(f.txtControl->text(), "00002002");
    EXPECT_EQ(f.txtAdjNo->text(), "");
    EXPECT_FALSE(f.chkExoneration->isChecked());
}

TEST_F(PCAdjustWindow, AmountBoxesRecomputeAndAcceptRefusesOneWithoutANumber)
{
    addStandardBill();
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    f.txtCPerCapita->setText("10.125");
    f.amount_LostFocus(0);
    EXPECT_EQ(f.txtCPerCapita->text(), "$10.13");
    EXPECT_EQ(f.txtCTotal->text(), "$10.13");
    EXPECT_EQ(f.versions().disc[0], m("9.93"));
    // A box whose own check was skipped (a mouse press on ACCEPT) still holds no number.
    f.txtTOccupation->setText("abc");
    f.txtReason->setText("LOWER");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Township/Borough/City Occupation Amounts must be numeric"});
    EXPECT_EQ(QApplication::focusWidget() == f.txtTOccupation || !f.isVisible(), true);
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 0);
    EXPECT_EQ(bill().text("AdjFlag"), " ");
}

// An amount the program cannot hold is refused in the box and at ACCEPT with
// the one too-large message; it never shows as $.00 nor is stored as 0.
TEST_F(PCAdjustWindow, AnAmountTooLargeToHoldIsRefusedAndNothingIsStored)
{
    const QString tooLarge = QStringLiteral("The amount is too large. An amount cannot be more than $999,999,999.99.");
    addStandardBill();
    frmPCAdjustTaxBill& f = lookUp("1");
    const Money before = bill().money("TPerCapita");
    ASSERT_FALSE(before.isZero());
    f.txtTPerCapita->setText("12345678901234567890");
    boxes.then(ui::Answer::Ok);
    f.amount_LostFocus(2);
    ASSERT_EQ(boxes.texts(), QStringList{tooLarge});
    EXPECT_EQ(boxes.last()->title, "Adjust Tax Bill");
    EXPECT_EQ(f.txtTPerCapita->text(), "12345678901234567890");
    f.txtReason->setText("LOWER");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, tooLarge);
    EXPECT_EQ(f.txtTPerCapita->text(), "12345678901234567890");
    EXPECT_TRUE(boxes.planUsed());
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 0);
    EXPECT_EQ(bill().text("AdjFlag"), " ");
    EXPECT_EQ(bill().money("TPerCapita"), before);
}

TEST_F(PCAdjustWindow, InterimCalculateTakesTaxYearsAroundThisYearOnly)
{
    addStandardBill();
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    f.txtCPerCapita->setText("1");
    for (const auto& [year, passes] : {std::pair{"2022", false}, std::pair{"2023", true}, std::pair{"2024", true},
                                       std::pair{"2025", true}, std::pair{"2026", false}}) {
        boxes.clear();
        f.txtCTIntDate->setText("05/01/2024");
        f.txtCTTaxYear->setText(year);
        f.cmdCTCalculate_Click();
        EXPECT_EQ(boxes.boxes().empty(), passes) << year;
        if (!passes) {
            EXPECT_EQ(boxes.last()->text, "Invalid County Tax Year. Tax Year must be either 2023 and 2025.");
        }
        EXPECT_EQ(f.txtCPerCapita->text(), passes ? "$5.00" : "1") << year;
        f.txtCPerCapita->setText("1");
    }
}

// "County Payment" asks about a refund only while a bill is loaded for
// adjusting: not for a new bill after the screen was cleared.
TEST_F(PCAdjustWindow, AddingAfterAPaidBillAsksNothingAndKeepsTheCountyAmounts)
{
    t->addPCBill({.cPayFlag = "D"});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    EXPECT_FALSE(f.chkCounty->isChecked());   // the paid county starts unticked
    f.cmdClearScreen_Click();
    f.cboAction->setCurrentIndex(1);
    boxes.clear();
    f.chkCounty->setChecked(true);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(f.paidRefund());
    EXPECT_EQ(f.txtCPerCapita->text(), "$5.00");
    f.chkCounty->setChecked(false);
    EXPECT_EQ(f.txtCPerCapita->text(), "$0.00");
}

// Look-ups, scans and servicer files find a bill by its control number, so
// an added bill never takes one already on file, however short it is typed.
TEST_F(PCAdjustWindow, AnAddedBillRefusesAControlNumberOnFile)
{
    t->addPCBill({.control = "00010099", .billNo = test::billNo(98)});
    frmPCAdjustTaxBill& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cboAction->setCurrentIndex(1);
    f.txtFName->setText("PAT");
    f.txtLName->setText("NEWCOMER");
    f.cboOccuCode->setEditText("TAX");
    f.txtReason->setText("NEW");
    {
        QSignalBlocker quiet(f.txtBillNo);
        f.txtBillNo->setText("A00099");
    }
    for (const char* taken : {"00010099", "10099"}) {
        f.txtControl->setText(taken);
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        f.cmdAccept_Click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << taken;
        EXPECT_EQ(boxes.last()->text, "Control Number Already Used - Choose another Control Number");
        EXPECT_EQ(boxes.last()->title, "Adjust Tax Bill");
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), f.txtControl) << taken;
        EXPECT_EQ(count("SELECT count(*) FROM PCMaster"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM PCAdds"), 0);
    }
    f.txtControl->setText("10100");
    boxes.clear();
    boxes.answerUnplannedWithDefault();
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    EXPECT_EQ(row("SELECT Control FROM PCMaster WHERE BillNo = 'A00099'").text("Control"), "00010100");
}

// ACCEPT straight after typing the number: the lookup never ran, so ACCEPT
// right-aligns the number and refuses a blank or taken one.
TEST_F(PCAdjustWindow, AnAddedBillsNumberIsCheckedAtAccept)
{
    addStandardBill();
    frmPCAdjustTaxBill& f = open();
    f.cboAction->setCurrentIndex(1);
    f.txtFName->setText("PAT");
    f.txtLName->setText("O'BRIEN");
    EXPECT_EQ(f.txtName->text(), "O'BRIEN, PAT");
    f.cboOccuCode->setEditText("TAX");
    f.txtReason->setText("NEW");
    f.txtControl->setText("123");
    f.txtBirthdate->setText("3/7/1960");
    {
        QSignalBlocker quiet(f.txtBillNo);
        f.txtBillNo->setText("1");
    }
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Bill Number Already Used - Choose another Bill Number");
    {
        QSignalBlocker quiet(f.txtBillNo);
        f.txtBillNo->setText("12");
    }
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    const db::Row added = row("SELECT * FROM PCMaster WHERE BillNo = '    12'");
    EXPECT_EQ(added.text("Control"), "00000123");
    EXPECT_EQ(added.text("LName"), "O'BRIEN");
    EXPECT_EQ(added.money("CPerCapita"), m("5"));
    EXPECT_EQ(count("SELECT count(*) FROM PCAdds WHERE BillNo = '    12' AND SCBillNo = '      '"), 1);
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
}

TEST_F(PCAdjustWindow, LoweringAPaidBillOpensTheRefundWindowBeforeTheConfirmation)
{
    t->addPCBill({.faces = {{"CPerCapita", m("10")}, {"TPerCapita", m("10")}, {"SPerCapita", m("5")}},
                  .cPayFlag = "D", .tPayFlag = "F", .sPayFlag = "D"});
    receipt("202404010001", "D", "F", " ", "FIRST PAYOR");
    receipt("202404010002", " ", " ", "D", "SECOND PAYOR");
    // A control number stored by hand with a line break: the refund row
    // still names the bill by it, never by the box's one-line copy.
    const QString control = QStringLiteral("0000\n2001");
    for (const char* table : {"PCMaster", "PCReceipt"})
        db::exec(QStringLiteral("UPDATE %1 SET Control = ?").arg(table), {control});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    EXPECT_TRUE(boxes.texts().contains("This account has already been paid in full. Do you want to continue and create a refund?"));
    EXPECT_TRUE(f.paidRefund());
    f.txtCPerCapita->setText("5");
    f.amount_LostFocus(0);
    f.txtReason->setText("LOWERED");
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<frmPCRefundPaid*>(test::inFront());
        ASSERT_TRUE(r);
        shown = true;
        EXPECT_EQ(r->txtRefund->text(), "$4.90");
        EXPECT_EQ(r->txtName->text(), "SECOND PAYOR");
        r->txtDesc1->setText("LOWERED");
        r->cmdApplyRefund_Click();
    });
    boxes.clear();
    boxes.answerUnplannedWithDefault();
    f.cmdAccept_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(boxes.texts(), (QStringList{"The refund has been applied.", "Adjustment Recorded"}));
    const db::Row refund = row("SELECT * FROM PCRefundPaid");
    EXPECT_EQ(refund.text("RecNum"), "202404010002");
    EXPECT_EQ(refund.text("DFP"), " ");
    EXPECT_EQ(refund.integer("AdjNo"), 0);
    EXPECT_EQ(refund.text("Control").toStdString(), control.toStdString());
}

// Pay flags without a receipt that stands: no refund window, the adjustment stays.
TEST_F(PCAdjustWindow, NoRefundWindowWithoutAReceipt)
{
    t->addPCBill({.faces = {{"CPerCapita", m("10")}}, .cPayFlag = "D", .tPayFlag = "D", .sPayFlag = "D"});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = lookUp("1");
    f.txtCPerCapita->setText("5");
    f.amount_LostFocus(0);
    f.txtReason->setText("LOWERED");
    bool opened = false;
    // The watch ends with the test: left pending, it would fire in a later one.
    QObject watch;
    QTimer::singleShot(0, &watch, [&] {
        if (QWidget* modal = test::inFront()) {
            opened = true;
            modal->close();
        }
    });
    boxes.clear();
    boxes.answerUnplannedWithDefault();
    f.cmdAccept_Click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
    EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM PCRefundPaid"), 0);
}

// A query window's hand-off looks the bill up once: its messages come once.
TEST_F(PCAdjustWindow, AHandOffLooksTheBillUpOnce)
{
    addStandardBill();
    t->addPCAdjustment({.faces = {{"CPerCapita", m("4")}}});
    boxes.answerUnplannedWithDefault();
    frmPCAdjustTaxBill& f = open();
    shared().gPCFromQuery = true;
    shared().gSelectedControl = "00002001";
    f.handOverBill(false, "     1");
    shared().gPCFromQuery = false;
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered"}));
    EXPECT_EQ(f.cboAction->currentIndex(), 0);
    EXPECT_TRUE(f.cmdAccept->isEnabled());
}

// A rate stored by hand beyond the rate bound, a flat tax stored beyond what a
// box holds, or a penalty worked out beyond it: each is told in words where
// the amounts would be worked out and at ACCEPT, no box shows $.00 in its
// place, nothing is stored, and the window goes on.
TEST_F(PCAdjustWindow, AnUnheldStoredRateFlatTaxOrWorkedOutTaxIsToldAndNothingIsStored)
{
    addStandardBill();
    const auto accept = [&](frmPCAdjustTaxBill& f) {
        f.txtReason->setText("LOWER");
        boxes.clear();
        f.cmdAccept_Click();
        EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM PCMaster"), 1);
        EXPECT_EQ(bill().text("AdjFlag"), " ");
        return boxes.texts();
    };
    boxes.answerUnplannedWithDefault();

    db::exec("UPDATE Millfile SET PCTD = 99999999 WHERE District = '14'");
    {
        frmPCAdjustTaxBill& f = lookUp("1");
        boxes.clear();
        f.txtTPerCapita->setText("12");
        f.amount_LostFocus(2);
        const QStringList told = boxes.texts();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].startsWith("The Twp/Boro/City Per Capita Discount Rate stored in the tax database (99999999) is "
                                       "not a rate the program can work with"))
            << told[0].toStdString();
        EXPECT_EQ(accept(f), told);
    }

    db::exec("UPDATE Millfile SET PCTD = 2, TPC = 99999999999999999999999 WHERE District = '14'");
    w.reset();
    {
        frmPCAdjustTaxBill& f = open();
        boxes.clear();
        f.cboAction->setCurrentIndex(1);   // a new bill: the ticked bodies take their flat taxes
        f.chkTwp->setChecked(true);
        const QStringList told = boxes.texts();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].startsWith("The Twp/Boro/City Per Capita Rate stored in the tax database (1e+23) is not an amount "
                                       "the program can work with: it is at least $0.00 and at most $999,999,999.99."))
            << told[0].toStdString();
        // No tax shown in place of the one not held.
        EXPECT_FALSE(f.txtTPerCapita->text().startsWith("$")) << f.txtTPerCapita->text().toStdString();
    }

    // Within the bounds, yet the penalty on the largest amount a box takes is more than a box holds.
    db::exec("UPDATE Millfile SET TPC = 10 WHERE District = '14'");
    w.reset();
    {
        frmPCAdjustTaxBill& f = lookUp("1");
        boxes.clear();
        f.txtTPerCapita->setText("999999999.99");
        f.amount_LostFocus(2);
        const QStringList tooLarge{"An amount worked out is too large for the program to hold: an amount cannot be more than "
                                   "$999,999,999.99. Nothing was stored."};
        EXPECT_EQ(boxes.texts(), tooLarge);
        // No totals of the amounts before stand beside it.
        for (QLineEdit* e : {f.txtTTotal, f.txtTotal})
            EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        EXPECT_EQ(accept(f), tooLarge);
        EXPECT_EQ(bill().money("TPerCapita"), m("10"));
    }
}

// A Twp/Boro/City amount typed key by key as a collector types it, then
// another that holds no number: once that box is left and refused, no total
// of the amount before stands beside it (the body's total and the grand
// total are blank), and ACCEPT stores nothing.
TEST_F(PCAdjustWindow, TotalsNeverShowAnAmountNoLongerInItsBox)
{
    frmPCAdjustTaxBill& f = standardBillShown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::Keyboard keys(&f);
    const auto typeInto = [&](const QString& text) {
        f.txtTPerCapita->setFocus();
        f.txtTPerCapita->selectAll();
        boxes.clear();
        keys.type(text, 40);
        keys.press(Qt::Key_Tab, Qt::NoModifier, 40);
        EXPECT_TRUE(QTest::qWaitFor([&] { return keys.done(); }, 3000));
        QApplication::processEvents();
    };
    struct Case {
        QString first;
        QString firstTotal;   // Tot T/B/C after the first amount (with the occupation tax of $10.00)
    } cases[] = {{"12,345.67", "$12,355.67"}, {"1,500", "$1,510.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        typeInto(c.first);
        EXPECT_EQ(boxes.texts(), QStringList()) << "a grouped amount is taken as typed";
        EXPECT_EQ(f.txtTTotal->text(), c.firstTotal);
        typeInto("1,5");
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains("must be numeric")) << boxes.texts()[0].toStdString();
        EXPECT_EQ(f.txtTPerCapita->text(), "1,5");
        EXPECT_EQ(f.txtTTotal->text(), "") << "a total of an amount no longer in its box";
        EXPECT_EQ(f.txtTotal->text(), "");
        EXPECT_EQ(f.txtCTotal->text(), "$5.00");
        f.txtReason->setText("LOWER");
        boxes.clear();
        f.cmdAccept_Click();
        EXPECT_FALSE(boxes.texts().contains("Adjustment Recorded")) << boxes.texts().join(" / ").toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM PCAdjust"), 0);
        EXPECT_EQ(bill().money("TPerCapita"), m("10"));
    }
}

// An unticked body keeps its amount as the bill holds it, with no change
// flag, whatever works the amounts out again before ACCEPT: a Twp/Boro/City
// amount whose penalty no box holds refused and typed again, or the interim
// Calculate (which puts the yearly taxes into the ticked bodies only); the
// ticked municipality takes what was typed or worked out.
TEST_F(PCAdjustWindow, AnUntickedBodyKeepsTheBillsAmountsWhateverWorksTheAmountsOutAgain)
{
    test::PCBill b = standardBill();
    // Beside the yearly taxes (county 5, municipality 10), so Calculate shows.
    b.faces = {{"CPerCapita", Money::dollars(7)}, {"TPerCapita", Money::dollars(8)}, {"TOccupation", Money::dollars(10)},
               {"SPerCapita", Money::dollars(5)}};
    t->addPCBill(b);
    struct Case {
        const char* what;
        std::function<void(frmPCAdjustTaxBill&)> work;   // the county unticked on the way
        const char* twp;                                   // the municipality's amount stored
    } cases[] = {
        {"a refusal, the amount typed again",
         [this](frmPCAdjustTaxBill& f) {
             f.txtTPerCapita->setText("999999999.99");
             f.amount_LostFocus(2);
             ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(" | ").toStdString();
             f.chkCounty->setChecked(false);
             f.txtTPerCapita->setText("12");
             boxes.clear();
             f.amount_LostFocus(2);
         },
         "12.00"},
        {"the interim Calculate",
         [](frmPCAdjustTaxBill& f) {
             f.chkCounty->setChecked(false);
             f.txtCTIntDate->setText("05/01/2024");
             f.txtCTTaxYear->setText("2024");
             f.cmdCTCalculate_Click();
         },
         "10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::exec("DELETE FROM PCAdjust");
        db::exec("UPDATE PCMaster SET AdjFlag = ' '");
        boxes.clear();
        boxes.answerUnplannedWithDefault();
        w.reset();
        frmPCAdjustTaxBill& f = lookUp("1");
        ASSERT_EQ(f.txtCPerCapita->text(), "$7.00");
        ASSERT_TRUE(f.chkCounty->isChecked());
        c.work(f);
        EXPECT_EQ(boxes.texts().join(" | ").toStdString(), "");
        EXPECT_EQ(f.txtCPerCapita->text().toStdString(), "$7.00");
        f.txtReason->setText("LOWER");
        f.cmdAccept_Click();
        EXPECT_EQ(boxes.texts().join(" | ").toStdString(), "Adjustment Recorded");
        const db::Row v = row("SELECT * FROM PCAdjust");
        EXPECT_EQ(v.money("CPerCapita").toDecimalText().toStdString(), "7.00");
        EXPECT_EQ(v.text("CFlag").toStdString(), " ");
        EXPECT_EQ(v.money("TPerCapita").toDecimalText().toStdString(), c.twp);
        EXPECT_EQ(v.text("TFlag").toStdString(), "A");
    }
}

// An amount emptied with Backspace and ACCEPT pressed by its access key,
// the box never left: ACCEPT counts it as none, as leaving it does, and the
// box shows the $.00 that is stored.
TEST_F(PCAdjustWindow, AnAmountEmptiedAndNeverLeftShowsTheNoneAcceptStores)
{
    frmPCAdjustTaxBill& f = standardBillShown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtReason->setText("LOWER");
    QStringList shown;
    QObject::connect(f.txtTPerCapita, &QLineEdit::textChanged, [&](const QString& t) { shown << t; });
    test::Keyboard keys(&f);
    f.txtTPerCapita->setFocus();
    f.txtTPerCapita->selectAll();
    keys.press(Qt::Key_Backspace, Qt::NoModifier, 40);
    keys.press(Qt::Key_A, Qt::AltModifier, 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.done() && !boxes.texts().isEmpty(); }, 3000));
    EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
    EXPECT_EQ(shown.mid(0, 2), (QStringList{"", "$.00"})) << "emptied, then shown as the amount stored";
    EXPECT_EQ(db::scalar("SELECT TPerCapita FROM PCAdjust").toString(), "0");
}
