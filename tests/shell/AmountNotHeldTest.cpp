// An amount stored by hand beyond what the program can hold, read by a window
// action that does not catch it itself: the application's event delivery
// stops it, the collector reads why in words, nothing is stored or printed,
// and the window and the program go on.
#include "app/Windows.h"
#include "billing/BillWindowFixture.h"
#include "files/ExportWindow.h"
#include "shell/frmTaxCollector.h"
#include "support/InterruptedWrites.h"
#include "support/ReceiptFixture.h"
#include "support/RegisteredWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

const QString kNotHeld = QStringLiteral("An amount worked out is too large for the program to hold: an amount cannot be "
                                        "more than $999,999,999.99. Nothing was stored.\n\n");
// What the net adds; a window that says more of its own action says its own.
const QString kNotDone = QStringLiteral("What was asked was not done.");

class AmountNotHeldTest : public test::BillWindowFixture {
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        t.addBill({.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}}});
        // Drawn before the bill after it, whose amount is the one put there by hand.
        t.addBill({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .faces = {{"County", Money::dollars(50)}}});
        t.addPCBill({.faces = {{"CPerCapita", Money::dollars(5)}}});
        test::addReceipt({.amounts = {{"County", Money::dollars(98)}}});
        test::addReceipt({.recnum = "202407150002", .control = "00001002", .billNo = "     2", .scBillNo = "200002",
                          .amounts = {{"County", Money::dollars(49)}}});
        test::addReceipt({.control = "00002001", .amounts = {{"CPerCapita", Money::dollars(5)}}}, TaxKind::PerCapita);
        boxes.answerUnplannedWithDefault();
        files::ExportWindow::s_chooseFile = [this](const files::SaveRequest&) {
            return std::optional<files::SaveChoice>(files::SaveChoice{exported(), 0});
        };
        registerWindows(main);
        main.show();
    }
    void TearDown() override
    {
        main.closeOtherWindows();
        test::unregisterWindows();
        files::ExportWindow::s_chooseFile = nullptr;
        BillWindowFixture::TearDown();
    }
    QWidget* open(const char* item, const char* form)
    {
        main.chooseMenuItem(QLatin1String(item));
        QApplication::processEvents();
        return main.childForm(QLatin1String(form));
    }
    static void click(QWidget* w, const char* button)
    {
        auto* b = w->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void pick(QWidget* w, const char* option)
    {
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(option));
        ASSERT_TRUE(b) << option;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QWidget* w, const char* box, const QString& keys)
    {
        auto* b = w->findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_TRUE(b) << box;
        b->setFocus();
        QTest::keyClicks(b, keys);
        QApplication::processEvents();
    }

    QString exported() const { return m_dir.filePath("export.csv"); }

    frmTaxCollector main;
};

// An amount put there by hand, and what the bill or receipt held before.
struct Stored {
    const char* set;
    const char* reset;
};
const Stored kBillFace{"UPDATE TCMaster SET County = 1e23 WHERE BillNo = '     2'",
                       "UPDATE TCMaster SET County = 50 WHERE BillNo = '     2'"};
const Stored kPCFace{"UPDATE PCMaster SET CPerCapita = 1e23", "UPDATE PCMaster SET CPerCapita = 5"};
const Stored kReceiptAmount{"UPDATE TCReceipt SET County = 1e23 WHERE Recnum = '202407150002'",
                            "UPDATE TCReceipt SET County = 49 WHERE Recnum = '202407150002'"};

struct Case {
    const char* name;
    const Stored& stored;
    const char* item;
    const char* form;
    std::function<void(QWidget*)> act;   // as the collector does it
    QString notDone = kNotDone;
    const char* notReady = nullptr;      // a button the half-done action must not leave ready
};

} // namespace

TEST_F(AmountNotHeldTest, AnActionMeetingAStoredAmountBeyondTheRangeSaysSoAndTheProgramGoesOn)
{
    const Case cases[] = {
        {"real-estate summary, Print", kBillFace, "mnuREReportsPrintSummaryReport", "frmREPrintSummaryReport",
         [](QWidget* w) { click(w, "cmdPrint"); }},
        {"per capita summary, Print", kPCFace, "mnuPCReportsPrintSummaryReport", "frmPCPrintSummaryReport",
         [](QWidget* w) { click(w, "cmdPrint"); }},
        {"real-estate left for collection, Print", kBillFace, "mnuREReportsPrintLeftForCollectionReportBill",
         "frmREPrintLeftForCollectionReport",
         [](QWidget* w) {
             pick(w, "optAll");
             click(w, "cmdPrint");
         }},
        {"per capita left for collection, Print", kPCFace, "mnuPCReportsPrintLeftForCollectionReportName",
         "frmPCPrintLeftForCollectionReport",
         [](QWidget* w) {
             pick(w, "chkPrintCounty");
             click(w, "cmdPrint");
         }},
        // The first receipt is drawn before the second is met: that page is not printed either.
        {"real-estate receipts for deposit, Print", kReceiptAmount, "mnuREReportsPrintReceiptsDate", "frmREPrintReceiptReport",
         [](QWidget* w) {
             pick(w, "optDateEntered");
             type(w, "txtStartDateEntered", "07/15/2024");
             type(w, "txtEndDateEntered", "07/15/2024");
             click(w, "cmdPrint");
         }},
        {"real-estate payment, the bill looked up", kBillFace, "mnuREPaymentsReceivePayments", "frmREReceivePayment",
         [](QWidget* w) { type(w, "txtBillNo", "2\t"); }, "The bill was not opened.", "cmdAccept"},
        {"real-estate receipt query, Search", kReceiptAmount, "mnuREQueryReceipts", "frmREQueryReceipts",
         [](QWidget* w) { type(w, "txtRecNum", "202407150001\r"); }},
        {"real-estate export", kBillFace, "mnuUtilitiesExportRE", "frmREExportTaxData",
         [](QWidget* w) { click(w, "cmdExport"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::exec(QLatin1String(c.stored.set));
        QWidget* w = open(c.item, c.form);
        ASSERT_TRUE(w);
        const QStringList before = test::databaseContents();
        boxes.clear();
        c.act(w);
        EXPECT_TRUE(boxes.texts().contains(kNotHeld + c.notDone)) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(test::databaseContents(), before);
        EXPECT_EQ(pdfs(), QStringList{});
        EXPECT_FALSE(QFile::exists(exported()));
        EXPECT_EQ(main.childForm(QLatin1String(c.form)), w);
        if (c.notReady)
            EXPECT_FALSE(w->findChild<QPushButton*>(QLatin1String(c.notReady))->isEnabled());
        main.closeOtherWindows();
        QApplication::processEvents();
        db::exec(QLatin1String(c.stored.reset));
    }
    // The program went on: the amounts mended, a report prints whole.
    QWidget* w = open("mnuREReportsPrintSummaryReport", "frmREPrintSummaryReport");
    ASSERT_TRUE(w);
    boxes.clear();
    click(w, "cmdPrint");
    EXPECT_EQ(boxes.texts().filter(kNotHeld), QStringList{});
    EXPECT_EQ(pdfs().size(), 1);
}
