// The per capita tax bill window: its checks, the batch printed to the PDF
// printer, the number of mailers, the sequence of a second run, a stop for
// an interrupted adjustment, and the bill barcode read back.
#include "billing/frmPCPrintTaxBills.h"

#include "BillWindowFixture.h"
#include "app/Windows.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"

#include <QApplication>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }
const QString kTitle = QStringLiteral("Print Per Capita Tax Bills");

class PCBillWindowTest : public test::BillWindowFixture {
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        db::exec("UPDATE Millfile SET TPC = 5 WHERE District = '14'");
    }
    void addBills(int count)
    {
        for (int n = 1; n <= count; ++n)
            t.addPCBill({.control = QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0')), .billNo = test::billNo(n),
                         .scBillNo = QString::number(200000 + n), .zipCode = QString::number(16990 + n),
                         .faces = {{"TPerCapita", dollars(5)}}});
    }
    frmPCPrintTaxBills& open()
    {
        w.reset(frmPCPrintTaxBills::create());
        w->show();
        return *w;
    }
    // One run: the start bill and the number of mailers typed, OK pressed.
    frmPCPrintTaxBills& print(const QString& start, const QString& mailers)
    {
        frmPCPrintTaxBills& f = w ? *w : open();
        f.txtBillNo->setText(start);
        f.txtNumberOfMailers->setText(mailers);
        f.cmdOK_Click();
        return f;
    }
    std::unique_ptr<frmPCPrintTaxBills> w;
};

} // namespace

TEST_F(PCBillWindowTest, OpensWithBillNumberOrderAscendingAndTheFrameOfTheSeason)
{
    frmPCPrintTaxBills& f = open();
    EXPECT_EQ(f.windowTitle(), kTitle);
    EXPECT_TRUE(f.optBillNo->isChecked());
    EXPECT_TRUE(f.chkPlainPaperCopy->isChecked());
    EXPECT_TRUE(f.optBillEarly->isChecked());
    EXPECT_FALSE(f.chkSamples->isVisible());
    EXPECT_FALSE(f.txtControl->isVisible());
    // The keys right behind a "*" are the scanner's; typing goes on in the
    // box once the scanner has had its moment (here it opens nothing).
    QTest::keyClicks(f.txtBillNo, "*");
    QTest::qWait(300);
    QTest::keyClicks(f.txtBillNo, "a1");
    EXPECT_EQ(f.txtBillNo->text(), "A1");
    w.reset();
    Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    EXPECT_TRUE(open().optBillLate->isChecked());
}

TEST_F(PCBillWindowTest, ChecksBeforeARun)
{
    addBills(2);
    frmPCPrintTaxBills& f = open();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    print("", "");
    EXPECT_EQ(boxes.last()->text, "Number Of Mailers Must Be Specified");
    EXPECT_EQ(boxes.last()->title, "Select Number Of Mailers");
    print("", "many");
    EXPECT_EQ(boxes.last()->text, "Number Of Mailers Must Be Numeric");

    boxes.then(ui::Answer::Ok);
    print("9", "1");
    EXPECT_EQ(boxes.last()->text, "Start Bill Number does not exist");
    EXPECT_EQ(boxes.last()->title, "Enter Start Bill Number");
    EXPECT_EQ(f.txtBillNo->text(), "");
    EXPECT_EQ(f.focusWidget(), f.txtBillNo);

    boxes.then(ui::Answer::Ok);
    f.optBillLate->setChecked(true);
    db::exec("UPDATE Millfile SET BillSchool = ' ' WHERE District = '14'");
    w.reset();
    open().optBillLate->setChecked(true);
    print("", "1");
    EXPECT_EQ(boxes.last()->text, "There are no Late Billing municipalities for this district and tax year.");

    db::exec("DELETE FROM PCMaster");
    boxes.then(ui::Answer::Ok);
    print("", "1");
    EXPECT_TRUE(boxes.last()->text.startsWith("There are no tax bills for the selected districts and billing time frame."));

    db::exec("DELETE FROM tbl_Printers");
    boxes.then(ui::Answer::Ok);
    print("", "1");
    EXPECT_EQ(boxes.last()->text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(boxes.last()->title, "Printer Error");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(boxes.planUsed());
}

// A number of mailers rounds half to even: 2.5 prints two bills, 3.5 four.
TEST_F(PCBillWindowTest, TheNumberOfMailersIsAWholeNumberAndNoneOrFewerPrintsNothing)
{
    addBills(5);
    struct Case { const char* mailers; int bills; };
    for (const Case& c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{"0", 0}, Case{"-1", 0}}) {
        SCOPED_TRACE(c.mailers);
        boxes.then(ui::Answer::Ok);
        frmPCPrintTaxBills& f = print("", QString::fromLatin1(c.mailers));
        EXPECT_EQ(boxes.last()->text, "Printing Complete.");
        EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
        EXPECT_EQ(f.billsPrinted(), c.bills);
        const QStringList printed = newPdfs();
        ASSERT_EQ(printed.size(), c.bills ? 1 : 0);
        if (c.bills) {
            EXPECT_EQ(pageCount(printed[0]), c.bills);
        }
        EXPECT_EQ(f.txtNumberOfMailers->text(), "");
    }
}

// Each run numbers its bills from the start: the mailing page of a second
// run in the same window carries the same place as in the first.
TEST_F(PCBillWindowTest, EachRunNumbersItsMailingPagesFromTheStart)
{
    addBills(3);
    frmPCPrintTaxBills& f = open();
    f.optZipCode->setChecked(true);
    f.chkPrintAddr->setChecked(true);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        boxes.then(ui::Answer::Ok);
        print("2", "1");
        EXPECT_EQ(f.sequenceNo(), 2);   // one row passed, one bill printed
        const QStringList printed = newPdfs();
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(pageCount(printed[0]), 2);
        if (test::haveTools({"pdftotext"})) {
            EXPECT_TRUE(pdfText(printed[0]).contains(QRegularExpression("14-00002002 E PC +2 +1\\n")));
        }
    }
}

// An interrupted adjustment stops the run: the bills printed before it come
// out as one document, and the window closes.
TEST_F(PCBillWindowTest, AnInterruptedAdjustmentStopsTheRunAfterThePagesBeforeIt)
{
    addBills(3);
    db::exec("UPDATE PCMaster SET AdjFlag = 'A' WHERE BillNo = ?", {test::billNo(3)});
    boxes.then(ui::Answer::Ok);
    print("", "99999");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_TRUE(boxes.last()->text.startsWith("The system has detected an incomplete adjustment transaction."));
    // The message names the bill it stopped at, and the boxes show it, not the last one printed.
    EXPECT_TRUE(boxes.last()->text.endsWith("\n\nControl #: 00002003   CT Bill #: 3   SC Bill #: 200003"));
    EXPECT_EQ(w->txtControl->text(), "00002003");
    EXPECT_FALSE(w->isVisible());
    const QStringList printed = newPdfs();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pageCount(printed[0]), 2);
}

TEST_F(PCBillWindowTest, TheLateBillingRunSaysNothingAndCloses)
{
    addBills(2);
    t.addPCBill({.control = "00002009", .billNo = "A00001", .scBillNo = test::kNoBill, .faces = {{"TPerCapita", dollars(5)}}});
    shared().gLateBillingRun = true;
    frmPCPrintTaxBills& f = open();
    f.chkPrintAddr->setChecked(true);
    print("", "99999");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(f.isVisible());
    const QStringList printed = newPdfs();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pageCount(printed[0]), 2);   // the added bill's mailing page and its bill
}

// The bill barcode on each copy reads back as district and bill number.
TEST_F(PCBillWindowTest, TheBillBarcodeReadsBackTwiceOnTheBillsPage)
{
    addBills(1);
    frmPCPrintTaxBills& f = open();
    f.chkPrintAddr->setChecked(true);
    boxes.then(ui::Answer::Ok);
    print("1", "3");
    const QStringList printed = newPdfs();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(pageCount(printed[0]), 2);

    REQUIRE_TOOLS("pdftoppm", "zbarimg", "pdftotext");
    const QString text = pdfText(printed[0]);
    if (qEnvironmentVariableIsSet("KEEP_BILL_PDF"))
        QFile::copy(printed[0], qEnvironmentVariable("KEEP_BILL_PDF"));
    EXPECT_TRUE(text.contains("*** OFFICIAL PER CAPITA TAX BILL ***")) << text.toStdString();
    EXPECT_EQ(text.count("TOTAL TAX DUE"), 2);
    // Each copy on its own, as a scanner reads one copy at a time.
    QStringList codes;
    for (const char* top : {"0", "1650"}) {
        const QString png = m_dir.filePath(QStringLiteral("copy%1").arg(top));
        test::runTool("pdftoppm", {"-r", "300", "-png", "-f", "2", "-l", "2", "-x", "0", "-y", top, "-W", "2550", "-H", "1650",
                                   "-singlefile", printed[0], png});
        codes << test::runTool("zbarimg", {"-q", "--raw", "-Scode39.enable", png + ".png"}).trimmed();
    }
    EXPECT_EQ(codes, QStringList({"14000001", "14000001"}));
}

// By keyboard, inside the main window: Tab reaches the time frame on its
// chosen option, whatever the order options did, and an arrow key chooses.
TEST_F(PCBillWindowTest, TheKeyboardReachesBothOptionSetsOnTheirChosenOptions)
{
    Clock::setFixed(QDateTime(QDate(2024, 12, 2), QTime(9, 0)));
    frmTaxCollector main;
    registerWindows(main);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.chooseMenuItem("mnuPCReportsPrintTaxBills");
    auto* f = qobject_cast<frmPCPrintTaxBills*>(main.childForm("frmPCPrintTaxBills"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f->txtBillNo);
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    tab();
    tab();
    EXPECT_EQ(QApplication::focusWidget(), f->optBillNo);
    QTest::keyClick(f->optBillNo, Qt::Key_Down);
    EXPECT_TRUE(f->optZipCode->isChecked());
    for (int i = 0; i < 4; ++i)
        tab();
    EXPECT_EQ(QApplication::focusWidget(), f->optBillLate);
    QTest::keyClick(f->optBillLate, Qt::Key_Up);
    EXPECT_TRUE(f->optBillEarly->isChecked());
    EXPECT_TRUE(f->optZipCode->isChecked());
    test::unregisterWindows();
}
