// The real-estate tax bill window: the bill box, the messages of a print
// run, what it prints to the PDF printer, the late-billing run and the
// adjustment window's hand-over.
#include "billing/frmREPrintTaxBills.h"

#include "BillWindowFixture.h"
#include "app/Windows.h"
#include "billing/frmPCPrintTaxBills.h"
#include "intake/ScanHandOver.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }
const QString kTitle = QStringLiteral("Print Real Estate Tax Bills");

class REBillWindowTest : public test::BillWindowFixture {
protected:
    frmREPrintTaxBills& open()
    {
        w.reset(frmREPrintTaxBills::create());
        w->show();
        return *w;
    }
    frmREPrintTaxBills& print(const QString& billNo)
    {
        frmREPrintTaxBills& f = w ? *w : open();
        f.txtBillNo->setText(billNo);
        f.cmdOK_Click();
        return f;
    }
    std::unique_ptr<frmREPrintTaxBills> w;
};

} // namespace

TEST_F(REBillWindowTest, OpensOnTheBillBoxWithTheFrameOfTheSeason)
{
    frmREPrintTaxBills& f = open();
    EXPECT_EQ(f.windowTitle(), kTitle);
    EXPECT_TRUE(f.optBillEarly->isChecked());   // April
    EXPECT_FALSE(f.txtControl->isVisible());
    EXPECT_FALSE(f.txtNumberOfMailers->isVisible());
    EXPECT_EQ(f.txtNumberOfMailers->text(), "1");
    EXPECT_FALSE(f.chkPrintHomestead->isChecked());
    w.reset();
    Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    EXPECT_TRUE(open().optBillLate->isChecked());
}

TEST_F(REBillWindowTest, TheBillBoxTakesCapitalsAndNeverKeepsALoneStar)
{
    frmREPrintTaxBills& f = open();
    QTest::keyClicks(f.txtBillNo, "*");
    EXPECT_EQ(f.txtBillNo->text(), "");
    // The keys right behind the "*" are the scanner's; typing goes on in the
    // box once the scanner has had its moment (here it opens nothing).
    QTest::qWait(300);
    QTest::keyClicks(f.txtBillNo, "a00012");
    EXPECT_EQ(f.txtBillNo->text(), "A00012");
    f.txtBillNo->setText(" * ");
    EXPECT_EQ(f.txtBillNo->text(), "");
    QTest::keyClicks(f.txtBillNo, "1*");
    EXPECT_EQ(f.txtBillNo->text(), "1*");
}

TEST_F(REBillWindowTest, ANumberIsLookedUpRightAlignedAndTheBillPrints)
{
    t.addBill({.billNo = test::billNo(12), .faces = {{"County", dollars(100)}}});
    boxes.then(ui::Answer::Ok);
    frmREPrintTaxBills& f = print("12");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Printing Complete.");
    EXPECT_EQ(boxes.last()->title, kTitle);
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    const QStringList first = newPdfs();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(pageCount(first[0]), 1);
    EXPECT_TRUE(f.txtControl->isVisible());
    EXPECT_EQ(f.txtBillNo->text(), "");
    EXPECT_EQ(f.txtName->text(), "");
    EXPECT_EQ(f.focusWidget(), f.txtBillNo);

    // "A00012" stays as typed and is not found; the box keeps it.
    boxes.then(ui::Answer::Ok);
    print("A00012");
    EXPECT_EQ(boxes.last()->text, "Bill number not found in the file.");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    EXPECT_EQ(f.txtBillNo->text(), "A00012");

    // With coupons: a second page.
    f.chkPrintHomestead->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("12");
    const QStringList second = newPdfs();
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(pageCount(second[0]), 2);
}

TEST_F(REBillWindowTest, WhatStopsARunBeforeAnythingPrints)
{
    t.addBill({.faces = {{"County", dollars(100)}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .adjFlag = "A"});
    frmREPrintTaxBills& f = open();

    // An empty box is a bill that is not there.
    boxes.then(ui::Answer::Ok);
    print("");
    EXPECT_EQ(boxes.last()->text, "Bill number not found in the file.");

    // No printer of the role.
    db::exec("DELETE FROM tbl_Printers WHERE PrinterType = 'PDF'");
    f.chkPDF->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("1");
    EXPECT_EQ(boxes.last()->text, "There is currently no Laser size printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(f.txtBillNo->text(), "     1");
    f.chkPDF->setChecked(false);

    // No body billing in the frame.
    db::exec("UPDATE Millfile SET BillSchool = ' ' WHERE District = '14'");
    w.reset();
    open().optBillLate->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("200001");
    EXPECT_EQ(boxes.last()->text, "There are no Late Billing municipalities for this district and tax year.");

    // An interrupted adjustment: the message, and the window closes.
    w->optBillEarly->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("2");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_TRUE(boxes.last()->text.startsWith("The system has detected an incomplete adjustment transaction."));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(boxes.planUsed());
}

// Under the late-billing run the window prints an added bill or a bill whose
// address changed under the same name, says nothing at the end and closes.
TEST_F(REBillWindowTest, TheLateBillingRunPrintsOnlyWhatChangedAndCloses)
{
    t.addBill({.billNo = "A00001", .faces = {{"County", dollars(100)}}});
    t.addBill({.control = "00001002", .billNo = test::billNo(2), .scBillNo = "200002", .faces = {{"County", dollars(100)}}});
    shared().gLateBillingRun = true;

    frmREPrintTaxBills& added = open();
    added.chkPrintAddr->setChecked(true);
    print("A00001");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_FALSE(added.isVisible());

    open();
    print("2");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_FALSE(w->isVisible());

    // A number not found is told even then, and the window stays.
    open();
    boxes.then(ui::Answer::Ok);
    print("");
    EXPECT_EQ(boxes.last()->text, "Bill number not found in the file.");
    EXPECT_TRUE(w->isVisible());
}

struct LateCase {
    const char* what;
    db::Fields lateRow;     // the TCLateBillAddress row, over the bill's own address
    bool prints;
};

// The bill's current address is NEW OWNER, 2 NEW ST, TESTVILLE PA 16999.
TEST_F(REBillWindowTest, TheLateBillingFilterComparesTheAddressUnderTheSameName)
{
    t.addBill({});
    t.addAddress({.name = "NEW OWNER", .addr1 = "2 NEW ST", .zipCode2 = "1234"});
    const db::Row master = *db::selectOne("SELECT * FROM TCMaster");
    const db::Row address = *db::selectOne("SELECT * FROM TCAddress");
    const LateCase cases[] = {
        {"only ZipCode2 differs", {}, false},
        {"blanks at the ends differ", {{"Addr1", "  2 NEW ST  "}, {"City", "TESTVILLE "}}, false},
        {"Name differs", {{"Name", "OLD OWNER"}, {"City", "ELSEWHERE"}}, false},
        {"City differs", {{"City", "ELSEWHERE"}}, true},
        {"a Null column is no difference", {{"Addr1", QVariant()}}, false},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        db::exec("DELETE FROM TCLateBillAddress");
        db::Fields row{{"Billno", test::billNo(1)}, {"Name", "NEW OWNER"}, {"Addr1", "2 NEW ST"}, {"Addr2", ""},
                       {"City", "TESTVILLE"}, {"State", "PA"}, {"ZipCode", "16999"}};
        for (const auto& [column, value] : c.lateRow)
            db::put(row, column, value);
        db::insert("TCLateBillAddress", row);
        EXPECT_EQ(billing::lateBillingPrints(TaxKind::RealEstate, master, master.text("BillNo"), address), c.prints);
    }
    // An added bill prints whatever its address; an unchanged address never.
    EXPECT_TRUE(billing::lateBillingPrints(TaxKind::RealEstate, master, "A00007", address));
    db::Row unchanged = master;
    unchanged.set("CAddrFlag", " ");
    EXPECT_FALSE(billing::lateBillingPrints(TaxKind::RealEstate, unchanged, unchanged.text("BillNo"), address));
    // A changed address without a late-billing row prints.
    db::exec("DELETE FROM TCLateBillAddress");
    EXPECT_TRUE(billing::lateBillingPrints(TaxKind::RealEstate, master, master.text("BillNo"), address));
}

// The adjustment window hands the new bill over: the bill window shows its
// number, its frame and one mailer, with Print taking the focus.
TEST_F(REBillWindowTest, AnAcceptedAdjustmentLeavesTheBillWaitingInTheBillWindow)
{
    db::insert("tbl_States", {{"State", "PA"}});
    t.addBill({.assLand = 20000, .assImpr = 70000,
               .faces = {{"County", dollars(495)}, {"Twp", dollars(123, 75)}, {"School", dollars(1111, 10)}},
               .columns = {{"Payment1", "41.25"}, {"Payment2", "41.25"}, {"Payment3", "41.25"},
                           {"LatePayment1", "370.37"}, {"LatePayment2", "370.37"}, {"LatePayment3", "370.36"}}});
    std::unique_ptr<frmREAdjustTaxBill> adjust(frmREAdjustTaxBill::create());
    adjust->show();
    adjust->cboAction->setCurrentIndex(0);
    adjust->optSchoolBill->setChecked(true);
    adjust->txtBillNo->setText("200001");
    adjust->txtReason->setText("APPEAL");
    adjust->chkPrintBill->setChecked(true);
    boxes.answerUnplannedWithDefault();
    adjust->cmdAccept_Click();
    ASSERT_TRUE(boxes.texts().contains("Adjustment Recorded")) << boxes.texts().join(" | ").toStdString();

    auto* bills = qobject_cast<frmREPrintTaxBills*>(taxforms::receiptui::findWindow("frmREPrintTaxBills"));
    ASSERT_NE(bills, nullptr);
    std::unique_ptr<frmREPrintTaxBills> owned(bills);
    EXPECT_EQ(bills->txtBillNo->text(), "200001");
    EXPECT_TRUE(bills->optBillLate->isChecked());
    EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
    EXPECT_EQ(bills->focusWidget(), bills->cmdOK);
    EXPECT_TRUE(pdfs().isEmpty());
}

// Read back from the PDF printer: an adjusted bill paying by installments,
// printed with its coupons.
TEST_F(REBillWindowTest, TheBillAndItsCouponsReadBackFromThePdf)
{
    t.addBill({.faces = {{"County", dollars(300)}, {"Twp", dollars(75)}},
               .columns = {{"Payment1", "125.00"}, {"Payment2", "125.00"}, {"Payment3", "125.00"}}});
    t.addAdjustment({.faces = {{"County", dollars(240)}, {"Twp", dollars(60)}},
                     .columns = {{"Payment1", "100.00"}, {"Payment2", "100.00"}, {"Payment3", "100.00"},
                                 {"PenPayment2", "110.00"}, {"PenPayment3", "110.00"}}});
    frmREPrintTaxBills& f = open();
    f.chkPrintHomestead->setChecked(true);
    f.chkPDF->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("1");
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_EQ(pageCount(pdfs()[0]), 2);

    REQUIRE_TOOLS("pdftotext");
    const QString text = pdfText(pdfs()[0]);
    if (qEnvironmentVariableIsSet("KEEP_BILL_PDF"))
        QFile::copy(pdfs()[0], qEnvironmentVariable("KEEP_BILL_PDF"));
    EXPECT_EQ(text.count(QRegularExpression("TAX NOTICE +2024")), 3);
    EXPECT_EQ(text.count("$300.00"), 3) << text.toStdString();   // face total of the adjusted bill
    EXPECT_EQ(text.count("$294.00"), 3);                          // discount total
    EXPECT_EQ(text.count("$330.00"), 3);                          // penalty total
    EXPECT_FALSE(text.contains("$375.00"));
    EXPECT_EQ(text.count("PAY $100.00"), 3);
    EXPECT_EQ(text.count("PAY $110.00"), 2);
    EXPECT_EQ(text.count("AT 10% PENALTY"), 2);
    EXPECT_FALSE(text.contains("$125.00"));
}

// The address-change window hands its new bill over the same way, through
// the hook the program plugs in when it registers its windows.
TEST_F(REBillWindowTest, AnAddressChangeHandsItsNewBillOverToo)
{
    frmTaxCollector main;
    registerWindows(main);
    ASSERT_TRUE(frmREAddressChange::s_printNewBill);
    frmREAddressChange::s_printNewBill(test::billNo(7), true);
    auto* bills = qobject_cast<frmREPrintTaxBills*>(main.childForm("frmREPrintTaxBills"));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->txtBillNo->text(), test::billNo(7));
    EXPECT_TRUE(bills->optBillEarly->isChecked());
    EXPECT_EQ(bills->focusWidget(), bills->cmdOK);
    test::unregisterWindows();
}

// The scanner's "Print Tax Bill": the scanned bill waits in the bill window
// of its kind, in the frame chosen there when it has a number in it (else in
// the frame of the number it has), Print focused.
TEST_F(REBillWindowTest, AScannedBillWaitsInTheBillWindowOfItsKind)
{
    t.addBill({.billNo = test::billNo(12), .scBillNo = "200012"});
    t.addBill({.control = "00001002", .billNo = "A00001", .scBillNo = test::kNoBill});
    t.addBill({.control = "00001003", .billNo = test::kNoBill, .scBillNo = "200003"});
    t.addPCBill({.billNo = test::billNo(7), .scBillNo = "200007"});
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    const auto scan = [](const QString& code) {
        const intake::ScanResult found = intake::lookUpScan(code, intake::ScanAction::TaxBill);
        EXPECT_EQ(found.outcome, intake::ScanResult::Outcome::HandOver) << code.toStdString();
        intake::handOver(found, intake::ScanAction::TaxBill);
    };
    ASSERT_TRUE(intake::canHandOver(TaxKind::RealEstate, intake::ScanAction::TaxBill));
    scan("202024001001");
    auto* bills = qobject_cast<frmREPrintTaxBills*>(main.childForm("frmREPrintTaxBills"));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->txtBillNo->text(), test::billNo(12));
    EXPECT_TRUE(bills->optBillEarly->isChecked());
    EXPECT_EQ(bills->focusWidget(), bills->cmdOK);
    // A bill with only a school number goes to the school frame.
    scan("202024001003");
    EXPECT_EQ(bills->txtBillNo->text(), "200003");
    EXPECT_TRUE(bills->optBillLate->isChecked());

    // On the school frame the bill is shown by its school number; one without is shown early.
    scan("202024001001");
    EXPECT_EQ(bills->txtBillNo->text(), "200012");
    EXPECT_TRUE(bills->optBillLate->isChecked());
    scan("202024001002");
    EXPECT_EQ(bills->txtBillNo->text(), "A00001");
    EXPECT_TRUE(bills->optBillEarly->isChecked());

    scan("212024002001");
    auto* pc = qobject_cast<frmPCPrintTaxBills*>(main.childForm("frmPCPrintTaxBills"));
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->txtBillNo->text(), test::billNo(7));
    EXPECT_EQ(pc->txtNumberOfMailers->text(), "1");
    EXPECT_EQ(pc->focusWidget(), pc->cmdOK);
    EXPECT_TRUE(pdfs().isEmpty());
    test::unregisterWindows();
}

// The query windows' Print Tax Bill: the grid asks which bill, the browser
// takes the number the bill-number rule gives; one mailer, Print focused.
TEST_F(REBillWindowTest, AQueryWindowHandsItsBillOver)
{
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    ASSERT_TRUE(taxforms::openTaxBill);
    const taxforms::QueryBill both{"00001001", test::billNo(12), "200012"};

    boxes.thenButton(2);   // SCHOOL
    taxforms::openTaxBill(both, true);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Do you want to print a MUNICIPAL tax bill or a SCHOOL tax bill?");
    EXPECT_EQ(boxes.last()->captions, QStringList({"MUNICIPAL", "SCHOOL", "Cancel"}));
    auto* bills = qobject_cast<frmREPrintTaxBills*>(main.childForm("frmREPrintTaxBills"));
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->txtBillNo->text(), "200012");
    EXPECT_TRUE(bills->optBillLate->isChecked());
    EXPECT_EQ(bills->txtNumberOfMailers->text(), "1");
    EXPECT_EQ(bills->focusWidget(), bills->cmdOK);

    boxes.thenButton(3);   // Cancel: nothing changes
    taxforms::openTaxBill({"00001001", test::billNo(12), "200012"}, true);
    EXPECT_EQ(bills->txtBillNo->text(), "200012");

    // The browser: a bill with only its county number goes in under the county option.
    taxforms::openTaxBill({"00001002", test::billNo(13), test::kNoBill}, false);
    EXPECT_EQ(bills->txtBillNo->text(), test::billNo(13));
    EXPECT_TRUE(bills->optBillEarly->isChecked());
    EXPECT_TRUE(boxes.planUsed());
    test::unregisterWindows();
}
