// The integrity check's run and its window: what stops it before anything is
// done, a stop part way (the log ended with what was committed, nothing after
// it run), a Null fill taken back, a compaction or reopening that fails, and
// the whole run end to end on a sample database with faults planted in it.
#include "support/TestEngine.h"
#include "IntegrityFixture.h"

#include "app/Windows.h"
#include "care/frmVerifyData.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "db/SampleDatabase.h"
#include "platform/Printers.h"
#include "platform/RecordingSurface.h"
#include "shell/HandlerWait.h"
#include "shell/Version.h"
#include "shell/frmTaxCollector.h"
#include "support/ReadBackTools.h"
#include "support/RegisteredWindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using care::IntegrityOutcome;
using test::dollars;

namespace {

// The settings point at the test's database file, as start-up finds it, so
// that the run can open it again after compacting it.
class IntegrityRun : public test::IntegrityTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because t.file() and the insert below need its database.
        test::IntegrityTest::SetUp();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The variable is changed before the first setValue(), so that the settings go into the
        // temporary folder and not into those of the user who runs the tests.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        settings::setValue("Database/DataSource", "IntegrityTestNoSuchSource");
        settings::setValue("Database/File", t.file());
        // A run needs a printer of type Letter. Without this row it ends with NoPrinter before any
        // step.
        db::insert("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
        setup.shell.closeOtherWindows = [this] { ++closed; };
        setup.shell.refreshTaxYearCaption = [this](const care::TaxYearInfo& info) { captions << info.taxYear; };
        // The fixture owns the recording surface and hands out only its address, so a test can
        // still read the texts and the document count after the run.
        setup.openLog = [this] { return &log; };
    }
    void TearDown() override
    {
        printing::resetCurrentPrinter();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    // The run reads setup as it stands at this call, so a test puts its seams in place first.
    IntegrityOutcome run() { return care::runIntegrityCheck(setup, progress); }
    // The text, title and icon of every box, one a line.
    QStringList boxes() const
    {
        QStringList b;
        // The icon is written as its number, so a finished run gives "Verify Data Integrity | 1 |
        // ..." while a fill taken back gives 3 in the middle.
        for (const ui::Box& box : msgs.boxes())
            b << QString("%1 | %2 | %3").arg(box.title).arg(int(box.icon)).arg(box.text);
        return b;
    }

    care::IntegritySetup setup;
    printing::RecordingSurface log;
    int closed = 0;
    QStringList captions;

private:
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};

TEST_F(IntegrityRun, NoLetterPrinterDoesNothingButSaySo)
{
    db::exec("DELETE FROM tbl_Printers WHERE PrinterType = 'Letter'");
    // A printer of another type is present, so the refusal depends on the Letter type and not on
    // an empty table.
    db::insert("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", printing::kBuiltInPdfPrinter}});
    // A flag A without an adjustment row is a fault that a run would repair. That it still reads A
    // afterwards shows that no step touched the data.
    t.addBill({.adjFlag = "A"});
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(run(), IntegrityOutcome::NoPrinter);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "There is currently no LETTER size printer assigned.");
    EXPECT_EQ(msgs.last()->title, "Printer Error");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(progress.total(), 0);
    EXPECT_EQ(flag("TCMaster", "AdjFlag"), "A");
    EXPECT_EQ(log.documentCount(), 0);
    EXPECT_EQ(closed, 0);
}

TEST_F(IntegrityRun, AStopPartWayEndsTheLogWithWhatWasCommittedAndRunsNothingAfter)
{
    // Each row serves one stage. Bill 1 is flagged without an adjustment and is repaired first;
    // bill 2 has an adjustment under a blank flag, which the cross-reference step tries to delete;
    // the receipt and the Null name wait for later steps that must not run.
    t.addBill({.control = "00001001", .billNo = "     1", .adjFlag = "A"});
    t.addBill({.control = "00001002", .billNo = "     2"});
    t.addAdjustment({.billNo = "     2", .flagMaster = false});
    test::addReceipt({.recnum = "202407150001", .flags = {{"CPayFlag", "F"}}, .cDisbNum = "202401"});
    db::exec("UPDATE TCMaster SET CPayFlag = 'F', Name = NULL WHERE BillNo = '     1'");
    // The refused delete is what stops the run, in the middle of the cross-reference step and
    // after the repair of bill 1 was committed.
    test::createRefusingTrigger("CREATE TRIGGER keep BEFORE DELETE ON TCAdjust BEGIN SELECT RAISE(ABORT, 'kept'); END");
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(run(), IntegrityOutcome::Stopped);

    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.last()->text.startsWith("The Data Integrity Check stopped during the adjustment cross-reference check (real estate): "))
        << msgs.last()->text.toStdString();
    EXPECT_TRUE(msgs.last()->text.endsWith("The repairs of that step were undone. Nothing after it was done."));
    EXPECT_EQ(msgs.last()->title, "Verify Data Integrity");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Critical);
    // The log came out, with the repairs committed before the stop and nothing else.
    EXPECT_EQ(log.documentCount(), 1);
    // Bill numbers are padded to six characters, so "     1" after "Bill # " gives the wide gap.
    // All three lines belong to bill 1, and bill 2 leaves no trace in the log.
    EXPECT_EQ(log.texts(), (QStringList{"Bill #      1 has an incomplete ADJUSTMENT.", "Status: REPAIRED",
                                        "Action required by user: Re-enter the adjustment."}));
    EXPECT_EQ(flag("TCMaster", "AdjFlag", "     1"), " ");
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust"), 1);
    // Neither the distribution check nor the Null fill ran.
    EXPECT_EQ(progress(TaxKind::RealEstate, care::Counter::Distributions), 0);
    EXPECT_TRUE(db::scalar("SELECT Name FROM TCMaster WHERE BillNo = '     1'").isNull());
    EXPECT_EQ(closed, 0);
}

// The window closed under one of the run's boxes (Ctrl+F4 or its close box
// while the box stands): the run ends there, without a word. The step under
// way is undone, nothing after it runs, and nothing more is asked.
TEST_F(IntegrityRun, AWindowClosedUnderAFindingBoxEndsTheRunThere)
{
    resetSharedState();
    frmTaxCollector main;
    main.show();
    // First in the pass an adjustment under a blank flag, which the pass
    // removes; then one of a bill not on the duplicate, which it says.
    t.addBill({.control = "00001001", .billNo = "     1"});
    // The order matters: this row is removed without a box, and then the row of bill 99 raises
    // one. The removal is therefore still uncommitted when the window closes, and the test can see
    // it undone.
    t.addAdjustment({.billNo = "     1", .flagMaster = false});
    db::insert("TCAdjust", {{"BillNo", "    99"}, {"Control", "00009999"}, {"AdjNo", 1}});
    db::exec("UPDATE TCMaster SET Name = NULL");
    const QString orphan = "Adjustment # 1 is for Bill #     99, Control # 00009999, which is not on the duplicate. Call Support.";

    // The pointer turns null when the window is deleted, which lets the test tell a window that is
    // closed from one that is gone.
    QPointer<frmVerifyData> w = new frmVerifyData(setup.shell);
    main.addChild(w);
    msgs.holdAskingWindows();
    // The window is closed while the box is still standing, and the answer reaches the run only
    // afterwards. One answer is planned, as no second box may follow.
    msgs.then(ui::Answer::Ok).meanwhile([w] { frmTaxCollector::closeChild(w); });
    {
        const shell::HandlerOf as(w);
        w->cmdVerify->click();
    }
    EXPECT_EQ(msgs.texts(), QStringList{orphan});
    EXPECT_EQ(count("SELECT count(*) FROM TCAdjust"), 2);   // the removal undone
    // After closing, the window object still exists, since the run is returning through its
    // handler. It goes only when the deferred deletes are sent below, which the test does by hand
    // because no event loop is running.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(db::scalar("SELECT Name FROM TCMaster").isNull());
    EXPECT_EQ(closed, 0);   // no compaction
    EXPECT_TRUE(captions.isEmpty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(IntegrityRun, AFillTakenBackIsSaidAndNothingIsCompacted)
{
    t.addBill({});
    db::exec("UPDATE TCMaster SET Name = NULL");
    db::exec("CREATE TABLE Locked (A TEXT)");
    db::exec("INSERT INTO Locked DEFAULT VALUES");
    // The trigger refuses updates of Locked alone. TCMaster could be filled, so its Name being
    // Null at the end shows that the fill is undone across tables.
    test::createRefusingTrigger("CREATE TRIGGER locked BEFORE UPDATE ON Locked BEGIN SELECT RAISE(ABORT, 'locked'); END");
    bool copied = false;
    // The seam changes nothing and only notes that a copy was made, so the flag staying false
    // shows that compaction was not reached.
    setup.compaction.copyMade = [&](const QString&) { copied = true; };
    msgs.then(ui::Answer::Ok);
    QLoggingCategory::setFilterRules("quarne.db.warning=false");
    EXPECT_EQ(run(), IntegrityOutcome::FillFailed);
    QLoggingCategory::setFilterRules({});
    EXPECT_EQ(boxes(), QStringList{"Verify Data Integrity | 3 | Data Integrity Check DID NOT Complete Succesfully!"});
    EXPECT_TRUE(db::scalar("SELECT Name FROM TCMaster").isNull());
    EXPECT_FALSE(copied);
    EXPECT_EQ(closed, 0);
}

TEST_F(IntegrityRun, ACompactionThatFailsKeepsTheFileAndSaysSoInsteadOfSuccess)
{
    TAX_SQLITE_ONLY("compacts the SQLite file");
    t.addBill({});
    db::exec("UPDATE TCMaster SET Name = NULL");
    // The copy is really made, and only its move into place is refused. This tests the path on
    // which a finished copy has to be thrown away.
    setup.compaction.publish = [](const QString&, const QString&) {
        return platform::CopyResult{platform::CopyFailure::BadTarget, "refused"};
    };
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(run(), IntegrityOutcome::NotCompacted);
    EXPECT_EQ(boxes(), QStringList{"Verify Data Integrity | 2 | The data was checked, but the database file was not compacted: "
                                   "its compacted copy could not take its place. It is kept as it was."});
    EXPECT_TRUE(db::isOpen());
    EXPECT_EQ(db::scalar("SELECT Name FROM TCMaster").toString(), "");   // the fill was kept
    // completeBaseName() drops the last suffix, so for a file tax.db the path checked is tax.tmp
    // in the same folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(t.file()).path() + "/" + QFileInfo(t.file()).completeBaseName() + ".tmp"));
    // The other windows are closed before the outcome is known, so the count is one even though
    // the compaction failed. The caption is refreshed as well, because the database was opened
    // again.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(captions, QStringList{test::kTaxYear});
}

TEST_F(IntegrityRun, AConnectionThatDoesNotOpenAgainIsToldAsTheBackupTellsIt)
{
    TAX_SQLITE_ONLY("reopens the SQLite file after compacting it");
    t.addBill({});
    const QString gone = t.file() + ".gone";
    // The file goes away while the connection is closed, so it cannot open again.
    setup.compaction.publish = [gone](const QString&, const QString& database) {
        QFile::rename(database, gone);
        return platform::CopyResult{};
    };
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(run(), IntegrityOutcome::NotReopened);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.last()->text, "The Tax Collector database could not be opened again. Close the program and start it again.");
    EXPECT_EQ(msgs.last()->icon, ui::Icon::Critical);
    QFile::rename(gone, t.file());
}

TEST_F(IntegrityRun, ACompleteRunCountsRepairsFillsCompactsAndSaysSo)
{
    TAX_SQLITE_ONLY("compacts the SQLite file");
    // Both flags say P, yet the bill has no receipt for either. It is counted once under Receipts
    // and gives two corrections, one for the county and one for the township, each with three
    // lines in the log.
    t.addBill({.cPayFlag = "P", .tPayFlag = "P"});
    db::exec("UPDATE TCMaster SET Name = NULL");
    msgs.then(ui::Answer::Ok);
    EXPECT_EQ(run(), IntegrityOutcome::Completed);
    EXPECT_EQ(boxes(), QStringList{"Verify Data Integrity | 1 | Data Integrity Check Completed Succesfully!"});
    EXPECT_EQ(progress(TaxKind::RealEstate, care::Counter::Receipts), 1);
    EXPECT_EQ(progress(TaxKind::RealEstate, care::Counter::RecCorrected), 2);
    EXPECT_EQ(log.texts(), (QStringList{"Real Estate Bill #      1 has an incomplete COUNTY RECEIPT.", "Status: REPAIRED",
                                        "Action required by user: Re-enter the county receipt.",
                                        "Real Estate Bill #      1 has an incomplete TOWNSHIP RECEIPT.", "Status: REPAIRED",
                                        "Action required by user: Re-enter the township receipt."}));
    EXPECT_EQ(log.documentCount(), 1);
    EXPECT_EQ(progress.fillsStarted, 1);
    EXPECT_EQ(db::scalar("SELECT Name FROM TCMaster").toString(), "");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(captions, QStringList{test::kTaxYear});
}

// ------------------------------------------------------------------ the window

TEST_F(IntegrityRun, TheWindowItsCountersAndNoMenuItemOpensIt)
{
    resetSharedState();
    frmTaxCollector main;
    registerWindows(main);
    msgs.then(ui::Answer::Ok);
    // The menu item answers with a box and creates no window, so the rest of the test makes the
    // window directly.
    main.chooseMenuItem("mnuUtilitiesVerifyData");
    EXPECT_EQ(msgs.last()->text, "VERIFY DATA IS UNAVAILABLE AT THIS TIME");
    EXPECT_EQ(main.childForm("frmVerifyData"), nullptr);
    test::unregisterWindows();

    QPointer<frmVerifyData> w = new frmVerifyData(setup.shell);
    EXPECT_EQ(w->windowTitle(), "Verify Data Integrity");
    EXPECT_EQ(w->size(), QSize(twips::toPixels(8600 - 120), twips::toPixels(6330 - 450)));
    EXPECT_EQ(w->cmdVerify->text(), "&Verify Data");
    EXPECT_EQ(w->cmdVerify->geometry(), twips::rect(5400, 360, 1935, 495));
    EXPECT_EQ(w->lblWarning->text(), "IT IS HIGHLY RECOMMENDED THAT YOU BACK UP YOUR DATABASE BEFORE RUNNING THIS UTILITY.  "
                                     "To backup, Select \"BACKUP DATABASE\" from the \"UTILITIES\" menu.");
    EXPECT_EQ(w->Label1->text(), "Adjudtments Cross Ref:");
    // The rows of counters start at 1800 twips and are 360 apart, so the seventh stands at 1800 +
    // 6 * 360 = 3960.
    EXPECT_EQ(w->txtPCDisbCorrected->geometry(), twips::rect(7440, 1800 + 6 * 360, 735, 285));
    // QRect::right() is the left edge plus the width minus one, so one is added to get the outer
    // edge, which has to lie 1815 twips from the left.
    EXPECT_EQ(w->lblREDistributions->geometry().right() + 1, twips::rect(0, 0, 1815, 1).width());
    const auto boxes = w->findChildren<QLineEdit*>();
    EXPECT_EQ(boxes.size(), 28);
    for (QLineEdit* b : boxes) {
        EXPECT_EQ(b->text(), "0") << b->objectName().toStdString();
        EXPECT_TRUE(b->isReadOnly()) << b->objectName().toStdString();
    }

    // Without a letter printer nothing moves and the window stays, ready again.
    db::exec("DELETE FROM tbl_Printers");
    // This bill would move the adjustment counters if the run began, so the zeros checked below
    // mean that it did not.
    t.addBill({.adjFlag = "A"});
    msgs.clear();
    msgs.then(ui::Answer::Ok);
    w->cmdVerify->click();
    EXPECT_EQ(msgs.last()->text, "There is currently no LETTER size printer assigned.");
    for (QLineEdit* b : boxes)
        EXPECT_EQ(b->text(), "0") << b->objectName().toStdString();
    EXPECT_TRUE(w->cmdVerify->isEnabled());
    // A window that had been closed would be deleted here. It is still there, so the refusal left
    // it open, and the test has to delete it itself.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    delete w.data();
}

// A box that, while the run waits on it, presses the window's button again.
class PressAgain : public ScriptedMessages {
public:
    ui::Answer ask(const ui::Box& box) override
    {
        if (window && !pressed) {
            // The mark is set before the second press, so a box raised by that press would not
            // press the button once more and recurse.
            pressed = true;
            enabledDuringRun = window->cmdVerify->isEnabled();
            // The handler is called directly because a disabled button ignores click(). This tests
            // the handler's own guard against a second run and not just the button's state.
            window->cmdVerify_Click();
        }
        return ScriptedMessages::ask(box);
    }
    frmVerifyData* window = nullptr;
    // enabledDuringRun starts as true, so the test can pass only if a box really came up and found
    // the button disabled.
    bool pressed = false, enabledDuringRun = true;
};

TEST_F(IntegrityRun, ASecondPressDuringTheRunStartsNothing)
{
    PressAgain boxes;
    boxes.answerUnplannedWithDefault();
    t.addBill({});
    // The receipt carries a distribution number but has no distribution row. That finding raises a
    // box in mid-run, which is the moment PressAgain needs.
    test::addReceipt({.recnum = "202407150001", .flags = {{"CPayFlag", "F"}}, .cDisbNum = "202401"});
    db::exec("UPDATE TCMaster SET CPayFlag = 'F'");
    QPointer<frmVerifyData> w = new frmVerifyData(setup.shell);
    boxes.window = w;
    w->cmdVerify->click();
    EXPECT_TRUE(boxes.pressed);
    EXPECT_FALSE(boxes.enabledDuringRun);
    ASSERT_FALSE(w.isNull());
    // A second run would have counted the same bill and receipt again or shown a second completion
    // box, so the ones here and below stand for a single run.
    EXPECT_EQ(w->txtREBills->text(), "1");   // counted by one run only
    EXPECT_EQ(w->txtREDistributions->text(), "1");
    EXPECT_EQ(boxes.texts().count("Data Integrity Check Completed Succesfully!"), 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// ------------------------------------------------------------------ end to end

// On a sample database with planted faults, through the window inside the main
// window, the log on the built-in PDF printer. With TAX_E2E_DIR set it works on
// tax.db there (made from the sample when missing) and leaves the database, the
// log PDF and messages.txt (title, icon and text of each box) in that folder.
TEST(IntegrityEndToEnd, PlantedFaultsOnASampleDatabase)
{
    REQUIRE_TOOLS("pdftotext");
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariableIsSet("TAX_E2E_DIR") ? qEnvironmentVariable("TAX_E2E_DIR") : temp.path();
    QDir().mkpath(folder);
    const QString file = folder + "/tax.db";
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (folder + "/config").toLocal8Bit());
    settings::setValue("Database/DataSource", "IntegrityEndToEndNoSuchSource");
    settings::setValue("Database/File", file);
    settings::setValue("Folders/ProgramFolder", folder);
    settings::setValue("Folders/PdfFolder", folder);
    // Logs of an earlier run in a kept folder are removed first, because the test later expects
    // exactly one PDF there.
    for (const QString& old : QDir(folder).entryList({"*.pdf", "messages.txt"}))
        QFile::remove(folder + "/" + old);
    // An existing tax.db is used as it is. A new one is closed again after filling, so that the
    // main window opens it through the settings as at start-up.
    if (!QFileInfo::exists(file)) {
        test::openNewDatabaseFile(file);
        db::writeSampleDatabase(300, QDate::currentDate());
        db::close();
    }
    resetSharedState();
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    frmTaxCollector main;
    ASSERT_TRUE(main.MDIForm_Load());
    // The true caption is kept here and overwritten further down. Finding it again at the end
    // shows that the run refreshed it.
    const QString caption = main.windowTitle();

    // The faults: a flag without rows on each duplicate, adjustment rows under
    // a blank flag, a receipt distributed to the county without its row, Nulls,
    // and room for the compaction to give back.
    const auto first = [](const QString& sql) { return *db::selectOne(sql); };
    // The bill is neither flagged nor has any adjustment rows, so setting its flag to A creates
    // exactly one incomplete adjustment.
    const db::Row flagged = first("SELECT BillNo, Control FROM TCMaster m WHERE AdjFlag <> 'A' AND trim(BillNo) <> '' AND NOT EXISTS "
                                  "(SELECT 1 FROM TCAdjust a WHERE a.BillNo = m.BillNo AND a.Control = m.Control) ORDER BY BillNo");
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ? AND Control = ?", {flagged.value("BillNo"), flagged.value("Control")});
    const db::Row pc = first("SELECT BillNo, Control FROM PCMaster WHERE trim(BillNo) <> '' ORDER BY BillNo");
    db::exec("UPDATE PCMaster SET CPayFlag = 'P', Addr1 = NULL WHERE BillNo = ? AND Control = ?", {pc.value("BillNo"), pc.value("Control")});
    // The number of rows is kept with the bill, because each adjustment row removed counts as one
    // correction and gives one status line in the log.
    const db::Row adjusted = first("SELECT BillNo, Control, count(*) AS Rows FROM TCAdjust GROUP BY BillNo, Control ORDER BY BillNo");
    db::exec("UPDATE TCMaster SET AdjFlag = ' ' WHERE BillNo = ? AND Control = ?", {adjusted.value("BillNo"), adjusted.value("Control")});
    // The descending order takes the bill from the other end of the duplicate, away from the two
    // picked in ascending order above. The one just flagged is ruled out by its A.
    const db::Row paid = first("SELECT BillNo, Control FROM TCMaster WHERE AdjFlag <> 'A' ORDER BY BillNo DESC");
    db::exec("UPDATE TCMaster SET CPayFlag = 'F', Name = NULL WHERE BillNo = ? AND Control = ?", {paid.value("BillNo"), paid.value("Control")});
    test::addReceipt({.recnum = "202401150001", .control = paid.text("Control"), .billNo = paid.text("BillNo"),
                      .amounts = {{"County", dollars(10)}}, .flags = {{"CPayFlag", "F"}}, .cDisbNum = "202401"});
    db::exec("CREATE TABLE Scratch (Filler TEXT)");
    // 100 rows of 4000 characters take about 400000 bytes. Dropping the table frees their pages
    // but leaves the file as long as it was, which gives the size comparison its margin.
    for (int i = 0; i < 100; ++i)
        db::exec("INSERT INTO Scratch VALUES (?)", {QString(4000, QChar('x'))});
    db::exec("DROP TABLE Scratch");
    const qint64 sizeBefore = QFileInfo(file).size();
    const int tcBills = db::scalar("SELECT count(*) FROM TCMaster").toInt();
    main.setWindowTitle("a caption to be rewritten");

    QPointer<frmVerifyData> w = new frmVerifyData;
    main.addChild(w);
    w->cmdVerify->click();
    // The run has closed the window, but its deletion is still pending, so the counters have to be
    // read before the deferred deletes are sent.
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->txtREBills->text(), QString::number(tcBills));
    EXPECT_EQ(w->txtREAdjCorrected->text(), "1");
    EXPECT_EQ(w->txtPCRecCorrected->text(), "1");
    EXPECT_EQ(w->txtRERecCorrected->text(), adjusted.text("Rows"));
    EXPECT_EQ(w->txtREDistributions->text(), "1");
    EXPECT_NE(w->txtNullCount->text(), "0");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());   // the run closed it

    // Boxes: the receipt's missing distribution row, then the completion.
    const QString missing = "Real Estate Distribution Record for Receipt # 202401150001 can not be found in the Distribution File. Call Support.";
    // The boxes are written out before their number is asserted, so the kept folder has them even
    // when that check fails.
    if (qEnvironmentVariableIsSet("TAX_E2E_DIR")) {
        QFile out(folder + "/messages.txt");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&out);
        for (const ui::Box& b : msgs.boxes())
            s << b.title << " | " << int(b.icon) << " | " << b.text << " | OK\n";
    }
    ASSERT_EQ(msgs.boxes().size(), 2u) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(msgs.boxes()[0].text, missing);
    EXPECT_EQ(msgs.boxes()[0].title, "Verify Data");
    EXPECT_EQ(msgs.last()->text, "Data Integrity Check Completed Succesfully!");
    EXPECT_EQ(msgs.last()->title, "Verify Data Integrity");
    EXPECT_EQ(main.windowTitle(), caption);

    // Rows.
    const auto value = [](const QString& sql, const db::Row& key) { return db::scalar(sql, {key.value("BillNo"), key.value("Control")}); };
    EXPECT_EQ(value("SELECT AdjFlag FROM TCMaster WHERE BillNo = ? AND Control = ?", flagged).toString(), " ");
    EXPECT_EQ(value("SELECT CPayFlag FROM PCMaster WHERE BillNo = ? AND Control = ?", pc).toString(), " ");
    EXPECT_EQ(value("SELECT count(*) FROM TCAdjust WHERE BillNo = ? AND Control = ?", adjusted).toInt(), 0);
    // The missing distribution row is reported and not repaired, so the flag stays F, while the
    // Null name in the same row is filled.
    EXPECT_EQ(value("SELECT CPayFlag FROM TCMaster WHERE BillNo = ? AND Control = ?", paid).toString(), "F");
    EXPECT_EQ(value("SELECT Name FROM TCMaster WHERE BillNo = ? AND Control = ?", paid), QVariant(QString("")));
    EXPECT_EQ(value("SELECT Addr1 FROM PCMaster WHERE BillNo = ? AND Control = ?", pc), QVariant(QString("")));
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCMaster WHERE Name IS NULL").toInt(), 0);

    // The compacted file: smaller, whole, no copy beside it.
    EXPECT_LT(QFileInfo(file).size(), sizeBefore);
    EXPECT_EQ(db::scalar("PRAGMA integrity_check").toString(), "ok");
    // No free pages are left, so the space of the dropped table really was given back.
    EXPECT_EQ(db::scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder + "/tax.tmp"));

    // The log, read back from its PDF.
    const QStringList pdfs = QDir(folder).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(", ").toStdString();
    // The last argument sends the text to standard output, where runTool() picks it up. The
    // -layout option keeps the spacing, which the padded bill numbers in the searched lines depend
    // on.
    const QString text = test::runTool("pdftotext", {"-layout", folder + "/" + pdfs.first(), "-"});
    for (const QString& line : QStringList{"Bill # " + flagged.text("BillNo") + " has an incomplete ADJUSTMENT.",
                                "Per Capita Bill # " + pc.text("BillNo") + " has an incomplete COUNTY RECEIPT.",
                                "Action required by user: Re-enter the county receipt.",
                                "Real Estate Bill # " + adjusted.text("BillNo") + " has an incomplete ADJUSTMENT."})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // One status line belongs to the flagged bill, one to the per capita bill, and one to each
    // adjustment row removed, so three such rows would give five.
    EXPECT_EQ(text.count("Status: REPAIRED"), 2 + adjusted.text("Rows").toInt());

    // The connection is closed and the configuration folder, printer and shared state are put
    // back, so that later tests in the same process do not inherit them.
    db::close();
    qputenv("XDG_CONFIG_HOME", oldConfig);
    printing::resetCurrentPrinter();
    resetSharedState();
}

}  // namespace
