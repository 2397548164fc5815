// The Update School window on a whole sample database and a school billing
// source file. With TAX_E2E_DIR set it works on tax.db and schoolbilling.db
// there instead, presses the buttons named in buttons.txt (one object name a
// line) and leaves each box's text in messages.txt.

#include "batch/frmUpdateSchool.h"
#include "core/Clock.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"
#include "support/SchoolBillingSource.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/AdjustTaxes.h"
#include "taxbill/Installation.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/TaxColumns.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace taxbill;

// Runs the Update School window's buttons from start to finish and then plans a payment against
// the schedule they built. Without TAX_E2E_DIR the test writes its own sample database, source
// file and buttons.txt into a temporary folder; with it, those files are taken as given and the
// checks at the end are skipped. Both ways then share the middle part: store the source path, open
// the window, click the named buttons, write messages.txt. The clock, the shared state and
// XDG_CONFIG_HOME are process-wide, so they are set before anything reads them, and the clock and
// the variable are put back at the end.
TEST(SchoolEndToEndTest, RebuiltScheduleIsWhatAPaymentSplitsBy)
{
    const QString given = qEnvironmentVariable("TAX_E2E_DIR");
    QTemporaryDir temp, config;
    const QString dir = given.isEmpty() ? temp.path() : given;
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Settings are written further down, so the configuration folder is moved to a temporary one
    // first; otherwise the run would change the settings of whoever starts it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QDate today(2024, 5, 15);
    Clock::setFixed(QDateTime(today, QTime(10, 0)));
    resetSharedState();
    shared().gTaxYear = "2024";

    std::unique_ptr<test::SchoolBillingSource> source;
    QString bill;
    if (given.isEmpty()) {
        test::openNewDatabaseFile(dir + "/tax.db");
        db::writeSampleDatabase(60, today);
        source = std::make_unique<test::SchoolBillingSource>();
        for (const db::Row& r : db::select("SELECT * FROM TCMaster WHERE District = ? AND trim(SCBillNo) <> ''", {QString(db::kSampleDistrict)})) {
            // BillNo and SCBillNo both carry the trimmed school number. Assland and HSExclusion
            // are constants, so the 5000 can be looked for in the bills after the update.
            test::SourceRow row{{"District", r.text("District")}, {"Ward", r.text("Ward")}, {"BillNo", r.text("SCBillNo").trimmed()},
                                {"SCBillNo", r.text("SCBillNo").trimmed()}, {"Assland", 12345}, {"HSExclusion", 5000}};
            for (int i = 1; i <= 3; ++i) {
                // The payments are the bill's own late amounts, so the update writes back the same
                // figures and the exclusion is what shows that it ran.
                row[QString("Payment%1").arg(i)] = r.money(QString("LatePayment%1").arg(i)).toVariant();
                row[QString("PenPayment%1").arg(i)] = r.money(QString("LatePenPayment%1").arg(i)).toVariant();
            }
            source->addSchool(row);
        }
        // The helper lets go of its file before it is copied, so that schoolbilling.db is taken
        // from a finished file.
        source->release();
        QFile::copy(source->file(), dir + "/schoolbilling.db");
        // An unadjusted bill becomes an early installment bill without its
        // rows (the sample offers late installments only); its first
        // installment may be paid in the penalty period.
        const auto pick = db::selectOne("SELECT * FROM TCMaster WHERE District = ? AND AdjFlag = ' ' AND trim(BillNo) <> '' "
                                        "AND County + Twp > 0 ORDER BY BillNo", {QString(db::kSampleDistrict)});
        ASSERT_TRUE(pick);
        bill = pick->text("BillNo");
        Money face, penalty;
        // Face and penalty are totalled over nine tax columns and split separately, so the three
        // penalty payments add up to the penalty total instead of being worked out from the
        // rounded face thirds.
        for (int c = 0; c < 9; ++c) {
            face += pick->money(kTaxColumns[c].face);
            penalty += pick->money(penaltyColumn(kTaxColumns[c].face));
        }
        const auto pay = splitInstallments(face, {}, {}, true), pen = splitInstallments(penalty, {}, {}, true);
        db::exec("UPDATE TCMaster SET Payment1 = ?, Payment2 = ?, Payment3 = ?, PenPayment1 = ?, PenPayment2 = ?, PenPayment3 = ? "
                 "WHERE BillNo = ?", {pay[0].toVariant(), pay[1].toVariant(), pay[2].toVariant(), pen[0].toVariant(),
                                      pen[1].toVariant(), pen[2].toVariant(), bill});
        // Removing the early rows means that the three counted after the run must have been built
        // by cmdInstallmentsEarlyMaster.
        db::exec("DELETE FROM TCInstallments WHERE BillNo = ? AND EarlyLate = 'E'", {bill});
        // Without this setting the first installment could not be paid in the penalty period, and
        // the payment planned at the end does exactly that.
        db::exec("UPDATE Millfile SET Payment1Penalty = 'Y' WHERE District = ?", {QString(db::kSampleDistrict)});
        QFile f(dir + "/buttons.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The names are clicked in file order. Each job ends with one box, which gives the two
        // "Finished" expected below.
        f.write("cmdInstallmentsEarlyMaster\ncmdUpdate\n");
    } else {
        db::close();
        ASSERT_TRUE(db::openSqliteFile(dir + "/tax.db"));
    }
    // The window opens the source while it is being constructed, so the path must be stored before
    // that.
    settings::setValue("SchoolBilling/File", dir + "/schoolbilling.db");

    ScriptedMessages messages;
    messages.answerUnplannedWithDefault();
    {
        frmUpdateSchool w;
        QFile f(dir + "/buttons.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Empty parts are skipped and names trimmed, so a final newline or Windows line ends in a
        // given buttons.txt do no harm.
        for (const QString& name : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            auto* b = w.findChild<QPushButton*>(name.trimmed());
            ASSERT_NE(b, nullptr) << name.toStdString();
            b->click();
        }
    }
    {
        QFile out(dir + "/messages.txt");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QTextStream s(&out);
        for (const QString& t : messages.texts())
            s << t << "\n";
    }
    // The source connection is shared and outlives the window, so it is closed here, after the
    // window's block has ended.
    batch::closeSchoolBilling();

    if (given.isEmpty()) {
        EXPECT_EQ(messages.texts(), (QStringList{"Finished", "Finished"}));
        EXPECT_EQ(db::scalar("SELECT count(*) FROM TCInstallments WHERE BillNo = ? AND EarlyLate = 'E'", {bill}).toInt(), 3);
        // "Update" loaded the late values of every school bill.
        EXPECT_EQ(db::scalar("SELECT count(*) FROM TCMaster WHERE District = ? AND trim(SCBillNo) <> '' AND LateHSExclusion <> 5000",
                             {QString(db::kSampleDistrict)}).toInt(), 0);

        // Receive Payment of installment 1 in the penalty period: row 1's parts, none negative.
        const auto in = Installation::load();
        ASSERT_TRUE(in);
        PaymentEntry e;
        e.master = *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {bill});
        e.version = e.master;
        for (Body b : kBodies) {
            // Each body's time frame comes from the billing column in Millfile, and just the
            // bodies billed early are ticked, since it is an early installment that is being paid.
            e.selection.frame[bodyIndex(b)] = timeFrameFromCode(in->millfile().text(billingFrameColumn(b)));
            e.selection.bodyTicked[bodyIndex(b)] = e.selection.frame[bodyIndex(b)] == TimeFrame::Early;
            e.periods[bodyIndex(b)] = Period::Penalty;
        }
        e.selection.panel(TimeFrame::Early).hasInstallments = true;
        e.selection.panel(TimeFrame::Early).ticked[0] = true;
        // Index 0 is installment 1, and 'P' puts it in the penalty period, in line with the period
        // set for the bodies above.
        e.installmentPeriod[0][0] = 'P';
        const auto plan = planPayment(*in, e);
        ASSERT_TRUE(std::holds_alternative<PaymentPlan>(plan));
        const auto& a = std::get<PaymentPlan>(plan).amounts;
        const db::Row first = *db::selectOne("SELECT * FROM TCInstallments WHERE BillNo = ? AND EarlyLate = 'E' AND InstallmentNumber = 1", {bill});
        for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
            // The face of every tax column must equal the stored installment row, not a fresh
            // split of the bill, which could differ by a cent in single columns.
            EXPECT_EQ(a.face[c], first.money(kTaxColumns[c].face)) << c;
            EXPECT_GE(a.penalty[c], Money{}) << c;
        }
        // The rounding of the single columns must still add up to the PenPayment1 stored on the
        // bill, to the cent.
        EXPECT_EQ(a.totalDue(), e.master.money("PenPayment1"));
    }
    db::close();
    Clock::setFixed({});
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
