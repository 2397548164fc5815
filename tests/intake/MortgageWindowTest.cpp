// The mortgage window: its set-up from the installation, Accept's refusals
// (which write nothing and leave the window as it was), and a run from a file
// through the posting to the printed report and the window's close.
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "intake/frmMortgageCompanies.h"
#include "platform/Printers.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using intake::loadMortgageSetup;

namespace {

// Parses a decimal literal into Money. The result is dereferenced unchecked, so the text must be a
// valid amount, as the constants in this fixture are.
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Builds one fixed-width servicer record without its line ending. Control (8), bill (6), amount
// (12), code (1) and a blank make 28 characters; the blank, name and trailing fields of 20, 50 and
// 146 bring it to 244. The amount is in cents without a point: "12250" becomes "000000012250",
// which is 122.50. Control and bill are not padded, so callers must pass their full widths.
QByteArray longRecord(const char* control, const char* bill, const char* amount, char code)
{
    // The sum runs left to right from a QByteArray, so the code and the blank are appended as
    // characters. Grouped by themselves, the two chars would be added as integers.
    QByteArray r = QByteArray(control) + QByteArray(bill) + QByteArray(amount).rightJustified(12, '0') + code + ' '
                   + QByteArray(20, ' ') + QByteArray("FIRST MORTGAGE SERVICING").leftJustified(50, ' ') + QByteArray(146, ' ');
    EXPECT_EQ(r.size(), 244);
    return r;
}

// Each test gets its own folder, database and main window, while the menu registration, printers
// and clock are shared by the process and have to be put back in TearDown.
class MortgageWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The configuration folder is redirected before the PDF folder setting is written, so that
        // the setting belongs to the temporary folder.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        settings::setValue("Folders/PdfFolder", m_dir.filePath("pdf"));
        printing::setCupsPrintersForTesting(QStringList{});
        printing::resetCurrentPrinter();
        // The fixed time gives the tests their constants: 04/15/2024 in the date box, 2024-04-15
        // on the receipt and 20240415 at the front of the receipt number.
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        resetSharedState();
        t.addInstallation();
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        // At two percent off, the faces of 100 and 25 come to 122.50, exactly the amount "12250"
        // in the records below. Changing a face here means changing those records too.
        t.addBill({.control = "00001001", .billNo = "     1", .scBillNo = "200001",
                   .faces = {{"County", m("100")}, {"Twp", m("25")}}});   // 98 + 24.50 at discount
        frmTaxCollector::setMenuWindow("mnuREPaymentsMortgageCompanies", "frmMortgageCompanies",
                                       [] { return new frmMortgageCompanies; });
        main.show();
    }
    void TearDown() override
    {
        // The watcher goes first, because a test's lambda refers to locals that no longer exist by
        // now and closing the windows might still run statements.
        db::setStatementWatcher(nullptr);
        main.closeOtherWindows();
        // Windows that delete themselves later are only queued for deletion, so the queue is
        // emptied here, while the database is still there.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmTaxCollector::clearMenuAction("mnuREPaymentsMortgageCompanies");
        printing::setCupsPrintersForTesting(std::nullopt);
        printing::resetCurrentPrinter();
        Clock::setFixed({});
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // Returns null if no such window is open or it has another type, so callers assert the result
    // before using it.
    frmMortgageCompanies* open()
    {
        main.chooseMenuItem("mnuREPaymentsMortgageCompanies");
        return qobject_cast<frmMortgageCompanies*>(main.childForm("frmMortgageCompanies"));
    }
    // Sets the texts directly, which also works for the file name box although the user cannot
    // type into it: setText ignores the disabled state.
    static void fillIn(frmMortgageCompanies* w, const QString& check, const QString& payor, const QString& file)
    {
        w->txtChecknum->setText(check);
        w->txtPayor->setText(payor);
        w->txtFileName->setText(file);
    }
    // The window has closed itself and is gone.
    bool windowGone()
    {
        // Ordinary events run first, then the deferred deletions, which processEvents leaves
        // alone. After a true result, earlier pointers to the window are dangling.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !main.childForm("frmMortgageCompanies");
    }
    // Every call writes the same path and replaces what was there, so a test has one servicer file
    // at a time. The file is flushed and closed when f goes out of scope, before the caller uses
    // the path.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath("servicer.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Reads the single value of any query as an integer, so it serves for a stored number such as
    // REReceiptNum as well as for count(*).
    static int count(const char* sql) { return db::scalar(QLatin1String(sql)).toInt(); }
    // A folder that was never created gives an empty list, so this also works when nothing has
    // been printed.
    QStringList pdfs() const { return QDir(m_dir.filePath("pdf")).entryList({"*.pdf"}, QDir::Files); }

    // Members are destroyed in reverse order: the main window goes before the database, and the
    // temporary folder after both.
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
    test::TestDatabase t;
    frmTaxCollector main;
};

} // namespace

TEST_F(MortgageWindow, TheSetUpTakesCaptionsAndTheMunicipalityFromTheInstallation)
{
    auto s = loadMortgageSetup();
    EXPECT_EQ(s.heading.municipality, QString("TESTVILLE").leftJustified(30, ' '));
    EXPECT_EQ(s.heading.kind, "Township");
    EXPECT_EQ(s.twpCaption, "Twp:");
    EXPECT_TRUE(s.c1Caption.isEmpty());
    EXPECT_TRUE(s.c2Caption.isEmpty());
    EXPECT_TRUE(s.specialCaptions.isEmpty());

    db::exec("UPDATE Millfile SET S1MR = 0.25, S1TaxName = ' LIBRARY ' WHERE District = '00'");
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'C'");
    db::exec("UPDATE tbl_District SET IntNo = 2");
    t.addSpecialTax({.district = "00", .ward = "0", .desc1 = "COUNTY DEBT"});
    // Six special taxes are added but five captions are expected: the sixth is left out. The blank
    // after each name must be trimmed before the colon is added.
    for (int n = 1; n <= 6; ++n)
        t.addSpecialTax({.taxKey = QString("00000%1").arg(n), .desc1 = QString("SPECIAL %1 ").arg(n)});
    s = loadMortgageSetup();
    EXPECT_EQ(s.c1Caption, "LIBRARY:");
    EXPECT_EQ(s.c2Caption, "COUNTY DEBT:");
    EXPECT_EQ(s.heading.kind, "Borough");   // a city reports as a borough
    EXPECT_EQ(s.twpCaption, "Boro:");
    EXPECT_EQ(s.heading.intNo, 2);
    EXPECT_EQ(s.specialCaptions, QStringList({"SPECIAL 1:", "SPECIAL 2:", "SPECIAL 3:", "SPECIAL 4:", "SPECIAL 5:"}));

    // Opened only after the rows are changed, so that the window shows the second set-up.
    frmMortgageCompanies* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Payment Update From Mortgage Companies");
    // isVisibleTo asks whether the box would show if the window did, so the result does not depend
    // on the window's own visibility.
    EXPECT_TRUE(w->txtC1Face->isVisibleTo(w));
    // The window's arrays count from 1 here: element 5 carries the fifth caption, which is at
    // index 4 in specialCaptions.
    EXPECT_EQ(w->lblSpecFace[5]->text(), "SPECIAL 5:");
    EXPECT_TRUE(w->txtSpecFace[5]->isVisibleTo(w));
    EXPECT_FALSE(w->txtSch1Face->isVisibleTo(w));
    EXPECT_EQ(w->txtDate->text(), "04/15/2024");
    EXPECT_TRUE(w->optTwp->isChecked());
    for (QWidget* hidden : std::initializer_list<QWidget*>{w->optSchool, w->chkCorelogic, w->chkLereta, w->chkFARETS, w->chkWellsFargo})
        EXPECT_FALSE(hidden->isVisibleTo(w)) << hidden->objectName().toStdString();
    EXPECT_FALSE(w->txtBillNo->isEnabled());
    EXPECT_FALSE(w->txtFileName->isEnabled());
}

TEST_F(MortgageWindow, AcceptRefusesAndWritesNothing)
{
    const QString good = writeFile(longRecord("00001001", "000001", "12250", 'D') + "\r\n");
    // Each case spoils one thing and leaves the rest valid, so its message can have only that
    // cause. The last one names a folder, which exists but is not a file to read.
    struct Case {
        QString check, payor, file;
        bool letterPrinter;
        QString text, title;
        ui::Icon icon;
    } cases[] = {
        {"", "FIRST MORTGAGE", good, true, "Check Number Must Be Specified", "Enter Check Number", ui::Icon::Warning},
        {"1234", "", good, true, "Payor Must Be Specified", "Enter Payor", ui::Icon::Warning},
        {"1234", "FIRST MORTGAGE", good, false, "There is currently no LETTER size printer assigned.", "Printer Error", ui::Icon::Critical},
        {"1234", "FIRST MORTGAGE", m_dir.filePath("none.txt"), true, "File " + m_dir.filePath("none.txt") + " is not available",
         "Import Data", ui::Icon::Critical},
        {"1234", "FIRST MORTGAGE", m_dir.path(), true, "File " + m_dir.path() + " is not available", "Import Data", ui::Icon::Critical},
    };
    frmMortgageCompanies* w = open();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        // The printer row is rebuilt for each case, since the case without a Letter printer would
        // otherwise affect those after it.
        db::exec("DELETE FROM tbl_Printers");
        if (c.letterPrinter)
            db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        fillIn(w, c.check, c.payor, c.file);
        ScriptedMessages boxes;
        boxes.then(ui::Answer::Ok);
        w->cmdAccept->click();
        // Stops the test here if there was no box, because last() is dereferenced next.
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.text.toStdString();
        EXPECT_EQ(boxes.last()->text, c.text);
        EXPECT_EQ(boxes.last()->title, c.title);
        EXPECT_EQ(boxes.last()->icon, c.icon);
        // Nothing written, nothing printed, the window as it was.
        EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
        // The receipt counter must stay at 1 too: a refusal may not use up a number.
        EXPECT_EQ(count("SELECT REReceiptNum FROM tbl_ReceiptNum"), 1);
        const auto bill = db::selectOne("SELECT TPayFlag FROM TCMaster");
        ASSERT_TRUE(bill);
        EXPECT_EQ(bill->text("TPayFlag"), " ");
        EXPECT_TRUE(pdfs().isEmpty());
        EXPECT_EQ(main.childForm("frmMortgageCompanies"), w);
        EXPECT_TRUE(w->cmdAccept->isEnabled());
        EXPECT_EQ(w->txtPayor->text(), c.payor);
    }
    // A real-estate millage stored beyond the bound stops the file before
    // anything is posted; a per capita amount beyond the range is no rate a
    // real-estate payment uses, and stops nothing.
    {
        db::exec("UPDATE Millfile SET TMR = 99999999 WHERE District = ?", {test::kDistrict});
        fillIn(w, "1234", "FIRST MORTGAGE", good);
        ScriptedMessages boxes;
        boxes.then(ui::Answer::Ok);
        w->cmdAccept->click();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.last()->text.startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database (99999999)"))
            << boxes.last()->text.toStdString();
        EXPECT_TRUE(boxes.last()->text.endsWith("Nothing from this file was posted."));
        EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
        // Puts the millage back and spoils the per capita amount in the same row, so the
        // successful posting below shows that the latter is ignored.
        db::exec("UPDATE Millfile SET TMR = 1.375, TPC = 1e23 WHERE District = ?", {test::kDistrict});
    }
    // A check number of blanks only passes.
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    // Only an empty check number is refused. Blanks get through, and the receipt then carries
    // "Mort Co" in their place.
    fillIn(w, "   ", "FIRST MORTGAGE", good);
    w->cmdAccept->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Check Printer For Error Report"});
    const auto receipt = db::selectOne("SELECT Checknum FROM TCReceipt");
    ASSERT_TRUE(receipt) << "nothing was posted";
    EXPECT_EQ(receipt->text("Checknum"), "Mort Co");
}

TEST_F(MortgageWindow, AFileThatCannotBeReadClosesTheWindowAndTheNextOpeningStartsEmpty)
{
    // The first record is good and would post by itself. With the second unreadable, no receipt
    // may remain, so the file is taken whole or not at all.
    const QString unreadable = writeFile(longRecord("00001001", "000001", "12250", 'D') + "\r\n"
                                         + longRecord("00001001", "A00012", "12250", 'D') + "\r\n");
    frmMortgageCompanies* w = open();
    ASSERT_TRUE(w);
    fillIn(w, "CHK777", "FIRST MORTGAGE", unreadable);
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdAccept->click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Disk File From Mortgage Company Cannot Be Read\n\nLine 2: the bill number \"A00012\" is not a number.");
    EXPECT_EQ(boxes.last()->title, "Update From Mortgage Companies");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    EXPECT_TRUE(windowGone());
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
    EXPECT_TRUE(pdfs().isEmpty());

    // Opened again from the menu: nothing of the last opening is left to type after.
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtChecknum->text(), "");
    EXPECT_EQ(w->txtPayor->text(), "");
    EXPECT_EQ(w->txtFileName->text(), "");
    // Real key events add to whatever the box holds, so leftover text would show in the result.
    QTest::keyClicks(w->txtChecknum, "CHK777");
    EXPECT_EQ(w->txtChecknum->text(), "CHK777");
}

TEST_F(MortgageWindow, ARunPostsPrintsTheReportAndClosesTheWindow)
{
    REQUIRE_TOOLS("pdftotext");
    // The repeated 122.50 and the unknown bill's 50.00 make the 172.50 expected in the report; all
    // three records together would be 295.00. The empty last line must not count as a record.
    const QString file = writeFile(longRecord("00001001", "000001", "12250", 'D') + "\r\n"     // posted
                                   + longRecord("00001001", "000001", "12250", 'D') + "\r\n"   // the same line again
                                   + longRecord("00009999", "000077", "5000", 'D') + "\r\n"    // not on file
                                   + "\r\n");
    frmMortgageCompanies* w = open();
    ASSERT_TRUE(w);
    fillIn(w, "CK 88", "FIRST MORTGAGE", file);
    bool acceptOffDuringRun = false;
    // The click does not return until the run is over, so the button's state during posting is
    // read from inside the receipt's INSERT.
    db::setStatementWatcher([&](const QString& sql, const db::Params&) {
        if (sql.startsWith("INSERT INTO TCReceipt"))
            acceptOffDuringRun = !w->cmdAccept->isEnabled();
    });
    ScriptedMessages boxes;
    boxes.then(ui::Answer::Ok);
    w->cmdAccept->click();
    // Removed before the window is deleted, because the lambda holds a pointer to it.
    db::setStatementWatcher(nullptr);
    // The flag starts false, so this also fails if no receipt was inserted at all.
    EXPECT_TRUE(acceptOffDuringRun);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.last()->text, "Check Printer For Error Report");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_TRUE(windowGone());

    ASSERT_EQ(count("SELECT count(*) FROM TCReceipt"), 1);
    EXPECT_EQ(db::selectOne("SELECT RDate FROM TCReceipt")->value("RDate").toString(), "2024-04-15");
    ASSERT_EQ(pdfs().size(), 1);
    // The "-" sends the text to standard output, and -layout keeps the words of a printed line
    // together.
    const QString text = test::runTool("pdftotext", {"-layout", QDir(m_dir.filePath("pdf")).filePath(pdfs().first()), "-"});
    EXPECT_TRUE(text.contains("Account already paid"));
    EXPECT_TRUE(text.contains("No such bill #"));
    EXPECT_TRUE(text.contains("$172.50"));   // 122.50 + 50.00 listed
    // One receipt was posted, so first and last are the same number: the date 20240415 followed by
    // 0001.
    EXPECT_TRUE(text.contains("First Receipt # 202404150001"));
    EXPECT_TRUE(text.contains("Last Receipt # 202404150001"));
}
