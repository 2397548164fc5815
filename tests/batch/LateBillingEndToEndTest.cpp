// The late billing run on a whole sample database (the school bills late
// there), every box ticked, through the hidden menu item with the real
// report and bill windows printing to the built-in PDF printer.
#include "app/Windows.h"
#include "batch/frmLateBillingRoutines.h"
#include "core/Clock.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "db/SampleDatabase.h"
#include "platform/Printers.h"
#include "shell/frmTaxCollector.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Settings, clock, printers, shared state and the open database are process-wide. The test sets
// them all before a window exists and puts them back at the end, after the windows are gone.
TEST(LateBillingEndToEndTest, TheRunOnTheSampleDatabase)
{
    QTemporaryDir dir;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Comes before the first settings call, so that the PDF folder is written to the temporary
    // directory and not to the user's own configuration.
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    settings::setValue("Folders/PdfFolder", dir.filePath("pdf"));
    // An empty list means no system printers, which leaves the built-in PDF printer.
    printing::setCupsPrintersForTesting(QStringList{});
    const QDate today(2024, 6, 14);
    // The sample data and the run must share one date, as the new versions are checked against it
    // below.
    Clock::setFixed(QDateTime(today, QTime(10, 0)));
    resetSharedState();
    test::openNewDatabaseFile(dir.filePath("tax.db"));
    db::writeSampleDatabase(200, today);

    // What the run is to do, read before it.
    const db::Row mill = *db::selectOne("SELECT * FROM Millfile WHERE District = ? AND Ward = ?",
                                        {QString(db::kSampleDistrict), QString(db::kSampleWard)});
    // The expectations below hold only where the school bills late, so a changed sample stops the
    // test here.
    ASSERT_EQ(mill.text("BillSchool"), "L");
    const db::Row added = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = 'A00001'");
    const double assessment = added.number("AssLand") + added.number("AssImpr");
    // Rates are per thousand of assessment: 50,000 at a rate of 20 gives 1,000.00. The result is
    // rounded to cents before discount and penalty are taken from it.
    const double school = RoundNumber(assessment * mill.number("SMR") / 1000, 2);
    const double schoolSpecial = RoundNumber(assessment * mill.number("S1MR") / 1000, 2);
    const Money twpBefore = added.money("Twp");
    const int versionsBefore = db::scalar("SELECT count(*) FROM PCAdjust").toInt();
    ScriptedMessages boxes;
    // The run raises boxes that are not scripted one by one; each gets its default answer.
    boxes.answerUnplannedWithDefault();
    {
        frmTaxCollector main;
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_FALSE(main.menuItem("mnuUtilitiesLateBillingRoutine")->isVisible());
        main.chooseMenuItem("mnuUtilitiesLateBillingRoutine");
        auto* w = qobject_cast<frmLateBillingRoutines*>(main.childForm("frmLateBillingRoutines"));
        ASSERT_NE(w, nullptr);
        for (QCheckBox* b : w->findChildren<QCheckBox*>())
            b->setChecked(true);
        w->cmdRunRoutines_Click();
        main.closeOtherWindows();
        // No event loop runs here, so windows waiting for deferred deletion would linger. This
        // destroys them while the main window and the database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::unregisterWindows();
    }
    EXPECT_FALSE(shared().gLateBillingRun);

    const db::Row after = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = 'A00001'");
    EXPECT_DOUBLE_EQ(after.money("School").toDouble(), school);
    // SD and SP are percentages of the rounded school tax: with 1,000.00, an SD of 2 gives 980.00
    // and an SP of 10 gives 1,100.00.
    EXPECT_DOUBLE_EQ(after.money("DSchool").toDouble(), RoundNumber(school - school * mill.number("SD") / 100, 2));
    EXPECT_DOUBLE_EQ(after.money("PSchool").toDouble(), RoundNumber(school + school * mill.number("SP") / 100, 2));
    EXPECT_DOUBLE_EQ(after.money("Sch1Face").toDouble(), schoolSpecial);
    EXPECT_DOUBLE_EQ(after.money("PSch1Face").toDouble(), RoundNumber(schoolSpecial + schoolSpecial * mill.number("SP") / 100, 2));
    EXPECT_EQ(after.money("Twp"), twpBefore);   // the municipality bills early

    // One new version per adjusted bill whose version before it had no county
    // amounts and a positive school amount (added bills took theirs in step 5).
    int addedVersions = 0;
    for (const db::Row& m : db::select("SELECT * FROM PCMaster WHERE AdjFlag = 'A' ORDER BY BillNo")) {
        SCOPED_TRACE(m.text("Control").toStdString());
        const db::BillRows own = db::rowsOfBill(m);
        const auto rows = db::select("SELECT * FROM PCAdjust WHERE " + own.where + " ORDER BY AdjNo", own.params);
        ASSERT_FALSE(rows.empty());
        // The reason on the newest version tells whether this run wrote it. If so, the version
        // below it is the state the run found; otherwise the newest one is.
        const bool late = rows.back().text("Reason") == "UPDATED FROM LATE BILLING ROUTINE";
        const db::Row& before = late ? rows[rows.size() - 2] : rows.back();
        const bool qualifies = before.money("CPerCapita") + before.money("COccupation") == Money() &&
                               before.money("SPerCapita") + before.money("SOccupation") > Money();
        // Compares both ways: a qualifying bill without a new version fails, and so does a new
        // version on a bill that does not qualify.
        EXPECT_EQ(late, qualifies);
        if (!late)
            continue;
        ++addedVersions;
        const db::Row& v = rows.back();
        EXPECT_EQ(v.integer("AdjNo"), before.integer("AdjNo") + 1);
        EXPECT_EQ(v.date("AdjDate"), today);
        EXPECT_EQ(v.text("SCBillNo"), before.text("SCBillNo"));
        // The new version clears the school amounts, discount and penalty columns included, and
        // carries the others over, as TPerCapita shows.
        for (const char* col : {"SPerCapita", "DSPerCapita", "PSPerCapita", "SOccupation", "DSOccupation", "PSOccupation"})
            EXPECT_EQ(v.money(col), Money()) << col;
        EXPECT_EQ(v.money("TPerCapita"), before.money("TPerCapita"));
        // The lookup of the current bill must now settle on the new version.
        EXPECT_EQ(db::currentBillVersion(TaxKind::PerCapita, m).row->integer("AdjNo"), v.integer("AdjNo"));
    }
    // Without this, a sample in which no bill qualifies would pass the loop with nothing tested.
    EXPECT_GT(addedVersions, 0);
    // The table may grow only by the versions counted above, which rules out rows for bills the
    // loop did not visit.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCAdjust").toInt(), versionsBefore + addedVersions);
    // The reports and bills came out; the bill window found no bill in its box.
    EXPECT_FALSE(QDir(dir.filePath("pdf")).entryList({"*.pdf"}, QDir::Files).isEmpty());
    EXPECT_TRUE(boxes.texts().contains("Bill number not found in the file."));
    EXPECT_TRUE(boxes.last()->text.contains("Print Real Estate Tax Bills With Address Changes"));

    // Closes the database before the temporary directory, which holds its file, is removed at the
    // end of the test.
    db::close();
    Clock::setFixed({});
    printing::setCupsPrintersForTesting(std::nullopt);
    printing::resetCurrentPrinter();
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
