// The refund report windows as the collector works them: the number or the
// dates typed, Print pressed, the message boxes, and the pages read back from
// the built-in PDF printer.
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "platform/Printers.h"
#include "refunds/frmPrintDistributionRefunds.h"
#include "refunds/frmPrintPaidRefunds.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using ui::Answer;

namespace {

// Drives the two refund print windows against a scratch database, with message boxes answered from
// a script and output going to PDF files in a temporary folder. A test seeds rows through
// refund(), opens a window, fills its fields, queues the answers and then runs the print handler;
// the queue has to be filled first because the boxes come up while the handler runs. Afterwards it
// compares the box texts, whether the window deleted itself, and the PDFs. The script and the PDF
// folder last for a whole test, so tests that print or ask repeatedly clear them in between.
class RefundReportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is kept for TearDown, and the variable is redirected before the first
        // settings write below, so that settings kept under it land in the temporary folder and
        // not in the user's own.
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", pdfFolder());
        // An empty list means a machine without CUPS printers, whatever the host has; the nullopt
        // in TearDown lifts the override again.
        printing::setCupsPrintersForTesting(QStringList{});
        printing::resetCurrentPrinter();
        // Fixes the day a week after the default refund date of 07/15/2024, so results don't
        // depend on when the tests run.
        Clock::setFixed(QDateTime(QDate(2024, 7, 22), QTime(10, 0)));
        resetSharedState();
        shared().gTaxYear = "2024";
        t.addInstallation();
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    }
    void TearDown() override
    {
        // A window that closed itself has already turned its QPointer null, and deleting null does
        // nothing; this frees the ones a test left open.
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        resetSharedState();
        Clock::setFixed({});
        printing::setCupsPrintersForTesting(std::nullopt);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    template <class W>
    W* open(TaxKind kind)
    {
        // On the heap and without a parent, since a window may delete itself on closing. The
        // returned raw pointer dangles after that, so tests that check for closing hold a QPointer
        // of their own.
        auto* w = new W(kind);
        w->show();
        m_windows.push_back(w);
        return w;
    }
    static bool closed(const QPointer<QWidget>& w)
    {
        // No event loop runs in these tests, so a deleteLater() would stay pending; this delivers
        // the deferred deletes at once. After a true result the window must not be touched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
    QString pdfFolder() const { return m_dir.filePath("pdf"); }
    QStringList pdfs() const { return QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files); }
    // The text of the only PDF printed.
    QString printedText()
    {
        const QStringList files = pdfs();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // With no PDF the result is an empty string; with several, the first name is read and the
        // test is marked failed.
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QString() : test::runTool("pdftotext", {"-layout", QDir(pdfFolder()).filePath(files.first()), "-"});
    }
    void refund(const QString& table, const db::Fields& values)
    {
        // Defaults for a refund in distribution 1 of tax year 2024: typing 1 selects DisbNum
        // 202401. BillNo is padded with blanks to six characters.
        db::Fields f{{"Control", "00001234"}, {"BillNo", "   101"}, {"RecNum", "202407150001"}, {"RecNumID", 1}, {"Name", "DOE JOHN"},
                     {"Desc1", "Overpaid"},   {"Refund", "10"},     {"DisbNum", "202401"},     {"RDate", "2024-07-15"}};
        // Fields passed in are put over the defaults, so a test names just what differs, as with
        // {{"RecNumID", 2}}.
        for (const auto& [k, v] : values)
            db::put(f, k, v);
        db::insert(table, f);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    ScriptedMessages boxes;
    std::vector<QPointer<QWidget>> m_windows;
};

TEST_F(RefundReportWindows, ADistributionPrintsOnTheLetterPrinter)
{
    REQUIRE_TOOLS("pdftotext");
    refund("TCRefund", {});
    // DisbNum 202400 is not distribution 1. If this row were picked up, the totals would read 2
    // and $20.00 where the test expects 1 and $10.00.
    refund("TCRefund", {{"RecNumID", 2}, {"DisbNum", "202400"}, {"Name", "STILL WAITING"}});
    auto* w = open<frmPrintDistributionRefunds>(TaxKind::RealEstate);
    QPointer<QWidget> window(w);
    EXPECT_EQ(w->windowTitle(), "Print Distributed Refunds");
    EXPECT_FALSE(w->txtName->isVisibleTo(w));
    w->txtDisbNum->setText("1");
    boxes.then(Answer::Ok);
    // Goes through the button, which also covers its connection to the handler; the other tests
    // call cmdPrint_Click() directly.
    w->cmdPrint->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete"});
    EXPECT_EQ(boxes.last()->title, "Print Distributed Refunds");
    EXPECT_TRUE(closed(window));
    const QString text = printedText();
    for (const char* part : {"Distribution # 1", "Refund: $10.00", "Total Refunds Printed: 1", "Total Refund Amount: $10.00", "DOE JOHN"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("STILL WAITING"));
}

TEST_F(RefundReportWindows, NumbersThatSelectNothingPrintNothing)
{
    refund("TCRefund", {});
    // Nothing typed, no number, a quote that could end an SQL string early, and a proper number
    // whose distribution has no rows (the seeded one is 1). They all end in the same warning, and
    // the window closes, so each pass opens a new one.
    for (const char* typed : {"", "abc", "0'1", "2"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        auto* w = open<frmPrintDistributionRefunds>(TaxKind::RealEstate);
        QPointer<QWidget> window(w);
        w->txtDisbNum->setText(typed);
        boxes.then(Answer::Ok);
        w->cmdPrint_Click();
        EXPECT_EQ(boxes.texts(), QStringList{"There are no refunds to print."});
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
        EXPECT_TRUE(closed(window));
    }
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(RefundReportWindows, PrinterErrors)
{
    refund("TCRefund", {});
    refund("PCRefund", {});
    struct Case { TaxKind kind; QVariant device; bool rowThere; QString text; bool staysOpen; };
    // A null of string type: the printer row exists but its DeviceName is Null, a different case
    // from having no row at all.
    const QVariant none(QMetaType::fromType<QString>());
    // The missing row gives both kinds the same message, but the real estate window stays open for
    // another try while the per capita one closes. The device is not read where rowThere is false.
    const Case cases[] = {
        {TaxKind::RealEstate, {}, false, "There is currently no LETTER size printer assigned.", true},
        {TaxKind::RealEstate, none, true, "There is currently no report printer assigned.", true},
        {TaxKind::PerCapita, {}, false, "There is currently no LETTER size printer assigned.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Clears the row from SetUp or from the case before, so a case starts with just the row it
        // asks for.
        db::exec("DELETE FROM tbl_Printers");
        if (c.rowThere)
            db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", c.device}});
        boxes.clear();
        auto* w = open<frmPrintDistributionRefunds>(c.kind);
        QPointer<QWidget> window(w);
        w->txtDisbNum->setText("1");
        boxes.then(Answer::Ok);
        w->cmdPrint_Click();
        EXPECT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_EQ(boxes.last()->title, "Printer Error");
        EXPECT_EQ(closed(window), !c.staysOpen);
    }
    EXPECT_TRUE(pdfs().isEmpty());

    // The per capita report takes a letter printer without a device for the printer that is current.
    db::exec("DELETE FROM tbl_Printers");
    db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", none}});
    printing::setCurrentPrinter(printing::kBuiltInPdfPrinter);
    boxes.clear();
    auto* w = open<frmPrintDistributionRefunds>(TaxKind::PerCapita);
    // A leading zero makes no difference: 01 selects distribution 1 just as 1 does.
    w->txtDisbNum->setText("01");
    boxes.then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete"});
    EXPECT_EQ(pdfs().size(), 1);
}

TEST_F(RefundReportWindows, APrinterThatRefusesTheDocumentIsNotReportedAsPrinted)
{
    refund("TCRefund", {});
    // A plain file stands where the parent folder would have to be. Creating a folder below it
    // fails for any user, even one whom permissions wouldn't stop.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings::setValue("Folders/PdfFolder", m_dir.filePath("blocker/pdf"));   // no folder can be made there
    auto* w = open<frmPrintDistributionRefunds>(TaxKind::RealEstate);
    QPointer<QWidget> window(w);
    w->txtDisbNum->setText("1");
    // Two answers are queued because the number and wording of the error boxes are left open; what
    // counts is that none says the printing is complete and that the window stays.
    boxes.then(Answer::Ok).then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_FALSE(boxes.texts().contains("Printing Complete")) << boxes.texts().join('|').toStdString();
    EXPECT_FALSE(closed(window));
}

TEST_F(RefundReportWindows, AMissingSettingsRowIsNamedAndNothingPrints)
{
    refund("TCRefund", {});
    refund("TCRefundPaid", {});
    db::exec("DELETE FROM tbl_Twpboro");
    auto* w = open<frmPrintDistributionRefunds>(TaxKind::RealEstate);
    QPointer<QWidget> window(w);
    w->txtDisbNum->setText("1");
    boxes.then(Answer::Ok);
    w->cmdPrint_Click();
    // Stops the test here if no box came up, since last() is dereferenced next.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.contains("tbl_Twpboro row of district 14 ward 1")) << boxes.last()->text.toStdString();
    EXPECT_FALSE(closed(window));

    // Puts the district data back so the second half gets past the first check and reaches the
    // missing Millfile row. It leaves tbl_District with more than the one row wanted, hence the
    // delete and insert after it.
    t.addDistrict();
    // One district row again.
    db::exec("DELETE FROM tbl_District");
    db::insert("tbl_District", {{"District", test::kDistrict}, {"Ward", test::kWard}, {"IntNo", 0}});
    // District 00 is the county's row, the one the message below must name.
    db::exec("DELETE FROM Millfile WHERE District = '00'");
    auto* paid = open<frmPrintPaidRefunds>(TaxKind::RealEstate);
    paid->txtStartDate->setText("07/15/2024");
    paid->txtEndDate->setText("07/15/2024");
    boxes.clear();
    boxes.then(Answer::Ok);
    paid->cmdPrint_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.contains("county row of Millfile")) << boxes.last()->text.toStdString();
    EXPECT_TRUE(pdfs().isEmpty());
}

TEST_F(RefundReportWindows, PaidRefundsCheckTheirDatesFirst)
{
    REQUIRE_TOOLS("pdftotext");
    // Seeded before the refusals, so that for real estate an empty PDF folder shows the dates were
    // refused and not that there was nothing to print.
    refund("TCRefundPaid", {{"RDate", "2018-01-02"}, {"County", "10"}});
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        SCOPED_TRACE(kind == TaxKind::RealEstate ? "real estate" : "per capita");
        auto* w = open<frmPrintPaidRefunds>(kind);
        EXPECT_EQ(w->windowTitle(), "Print Paid Refunds");
        struct Case { const char* start; const char* end; const char* text; const char* title; };
        // The start date is checked before the end date: an empty one, a day the calendar lacks,
        // then a good start with a bad end. A refusal leaves the window open, so one window serves
        // all three.
        for (const Case& c : {Case{"", "1/2/2018", "Start Date Must Be A Valid Date", "Enter Start Date"},
                              Case{"2/30/2018", "1/2/2018", "Start Date Must Be A Valid Date", "Enter Start Date"},
                              Case{"1/2/2018", "x", "End Date Must Be A Valid Date", "Enter End Date"}}) {
            boxes.clear();
            w->txtStartDate->setText(c.start);
            w->txtEndDate->setText(c.end);
            boxes.then(Answer::Ok);
            w->cmdPrint_Click();
            EXPECT_EQ(boxes.texts(), QStringList{c.text});
            EXPECT_EQ(boxes.last()->title, c.title);
        }
        EXPECT_EQ(w->txtStartDate->text(), "01/02/2018");   // rewritten before the end date was refused
    }
    EXPECT_TRUE(pdfs().isEmpty());

    // A start after the end selects nothing.
    auto* w = open<frmPrintPaidRefunds>(TaxKind::RealEstate);
    QPointer<QWidget> window(w);
    w->txtStartDate->setText("1/3/2018");
    w->txtEndDate->setText("1/2/2018");
    boxes.clear();
    boxes.then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"There are no refunds to print."});
    EXPECT_EQ(boxes.last()->title, "Print Paid Refunds");
    EXPECT_TRUE(closed(window));

    // The day itself, typed without leading zeros.
    w = open<frmPrintPaidRefunds>(TaxKind::RealEstate);
    // Start and end are the same day and the refund of that day prints, so both ends of the range
    // are included.
    w->txtStartDate->setText("1/2/2018");
    w->txtEndDate->setText("1/2/2018");
    boxes.clear();
    boxes.then(Answer::Ok);
    w->cmdPrint_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Printing Complete"});
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Transactions From 01/02/2018 To 01/02/2018")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tax Collector Paid Real Estate Refunds"));
}

TEST_F(RefundReportWindows, PerCapitaPrintOptions)
{
    REQUIRE_TOOLS("pdftotext");
    refund("PCRefundPaid", {{"Name", "CREDIT DISALLOWED"}, {"CDA", "Y"}, {"BillNo", "     1"}});
    refund("PCRefundPaid", {{"Name", "PLAIN REFUND"}, {"CDA", "N"}, {"BillNo", "     2"}});
    // CDA is left out here. Such a row must count as a refund; were the column Null, a bare CDA <>
    // 'Y' would drop it from that list.
    refund("PCRefundPaid", {{"Name", "NEVER FLAGGED"}, {"BillNo", "     3"}});
    struct Case { const char* option; QStringList printed; QStringList notPrinted; };
    const Case cases[] = {
        {"optPrintAll", {"CREDIT DISALLOWED", "PLAIN REFUND", "NEVER FLAGGED"}, {}},
        {"optRefunds", {"PLAIN REFUND", "NEVER FLAGGED"}, {"CREDIT DISALLOWED"}},
        {"OptCDAs", {"CREDIT DISALLOWED"}, {"PLAIN REFUND", "NEVER FLAGGED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // printedText() expects exactly one PDF, so the output of the option before has to go
        // first.
        for (const QString& f : pdfs())
            QFile::remove(QDir(pdfFolder()).filePath(f));
        auto* w = open<frmPrintPaidRefunds>(TaxKind::PerCapita);
        EXPECT_TRUE(w->optPrintAll->isChecked());
        // Found by object name, which is case-sensitive: the capital O of OptCDAs matters, and a
        // name that doesn't match gives a null pointer here.
        w->findChild<QRadioButton*>(c.option)->setChecked(true);
        w->txtStartDate->setText("07/15/2024");
        w->txtEndDate->setText("07/15/2024");
        boxes.clear();
        boxes.then(Answer::Ok);
        w->cmdPrint_Click();
        const QString text = printedText();
        for (const QString& name : c.printed)
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        for (const QString& name : c.notPrinted)
            EXPECT_FALSE(text.contains(name)) << name.toStdString();
        // The total counts the rows printed under the option and not those in the date range: 3, 2
        // and 1 for the three cases.
        EXPECT_TRUE(text.contains(QString("Total Refunds Printed: %1").arg(c.printed.size())));
    }
}

} // namespace
