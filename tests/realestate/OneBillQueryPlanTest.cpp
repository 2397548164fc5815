// The statements that find one bill or one receipt are planned on that row's
// own keys, however large the duplicate: the windows are worked on a sample
// installation, every statement they run is caught, and its query plan is
// read back. A scan of a bill or receipt table, or an index led by the
// district (which every bill of the installation shares), fails.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"
#include "db/Schema.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREReprintReceipt.h"
#include "realestate/frmREVoidReceipt.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Statement {
    QString sql;
    db::Params params;
};

class OneBillQueryPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        test::openNewDatabaseFile(m_dir.filePath("sample.db"));
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        db::writeSampleDatabase(1500, Clock::today());
        resetSharedState();
        shared().gTaxYear = QStringLiteral("2024");
        m_boxes.answerUnplannedWithDefault();
        db::setStatementWatcher([this](const QString& sql, const db::Params& params) {
            if (m_watching)
                m_ran.push_back({sql, params});
        });
    }
    void TearDown() override
    {
        db::setStatementWatcher({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::close();
        resetSharedState();
        Clock::setFixed({});
    }

    // Pays a bill in full, or its installments when it pays by them, as the
    // payment window offers it; returns the receipt number stored.
    enum class By { CountyNumber, SchoolNumber, FirstInstallment };
    QString pay(frmREReceivePayment& w, const QString& billNo, By by = By::CountyNumber)
    {
        (by == By::SchoolNumber ? w.optSchoolBill : w.optCountyBill)->setChecked(true);
        w.txtBillNo->setText(billNo);
        EXPECT_TRUE(w.billOnScreen()) << billNo.toStdString();
        if (by == By::FirstInstallment) {
            w.chkLatePay1->setChecked(true);
            EXPECT_TRUE(w.chkLatePay1->isChecked()) << billNo.toStdString();
        }
        w.txtPayor->setText("PLAN TEST");
        w.txtChecknum->setText("CASH");
        const int before = ask("SELECT count(*) FROM TCReceipt").toInt();
        w.cmdAccept_Click();
        EXPECT_EQ(ask("SELECT count(*) FROM TCReceipt").toInt(), before + 1) << billNo.toStdString();
        return ask("SELECT max(Recnum) FROM TCReceipt").toString();
    }
    // The test's own questions are not among the statements judged.
    QVariant ask(const QString& sql)
    {
        m_watching = false;
        const QVariant answer = db::scalar(sql);
        m_watching = true;
        return answer;
    }

    // A statement that reads, changes or removes rows of a bill or receipt table.
    static bool findsBillRows(const Statement& s)
    {
        static const QRegularExpression billTables(
            QStringLiteral("\\b(TCMaster|TCAdjust|TCAddress|TCInstallments|TCReceipt|TCVoidReceipt|TCRefund|TCRefundPaid)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression reads(QStringLiteral("^\\s*(SELECT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption);
        return reads.match(s.sql).hasMatch() && billTables.match(s.sql).hasMatch();
    }
    // The plan lines of such a statement that fall on its table the wrong way.
    static QStringList badPlanLines(const Statement& s)
    {
        QStringList bad;
        for (const db::Row& line : db::select(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params)) {
            const QString detail = line.text("detail");
            if (detail.startsWith(QStringLiteral("SCAN")) || detail.contains(QStringLiteral("_District"), Qt::CaseInsensitive))
                bad << detail;
        }
        return bad;
    }

    QTemporaryDir m_dir;
    ScriptedMessages m_boxes;
    std::vector<Statement> m_ran;
    bool m_watching = true;
};

TEST_F(OneBillQueryPlan, PaymentVoidReprintAndAdjustmentFindTheirRowByItsOwnKeys)
{
    // Bills 4 and 7 of the sample are adjusted, 5 has a new address, 6 and 7 pay their school tax by installments.
    std::unique_ptr<frmREReceivePayment> payment(frmREReceivePayment::create());
    payment->chkPrintReceipt->setChecked(false);
    const QString plain = pay(*payment, "     1");
    const QString installment = pay(*payment, "     6", By::FirstInstallment);
    pay(*payment, "     7", By::FirstInstallment);
    pay(*payment, "200005", By::SchoolNumber);
    payment->optCountyBill->setChecked(true);
    payment->txtBillNo->setText("     7");
    payment->cmdPaymentInfo_Click();
    payment.reset();

    std::unique_ptr<frmREVoidReceipt> voiding(new frmREVoidReceipt);
    voiding->txtRecnum->setText(installment);
    voiding->txtReason->setText("PLAN TEST");
    voiding->cmdAccept_Click();
    EXPECT_EQ(ask("SELECT count(*) FROM TCVoidReceipt").toInt(), 1);
    voiding.reset();

    std::unique_ptr<frmREReprintReceipt> reprint(new frmREReprintReceipt);
    reprint->txtRecnum->setText(plain);
    reprint->txtRecnum_LostFocus();
    reprint.reset();

    const int lastAdjNo = ask("SELECT max(AdjNo) FROM TCAdjust WHERE BillNo = '     4'").toInt();
    std::unique_ptr<frmREAdjustTaxBill> adjust(frmREAdjustTaxBill::create());
    adjust->cboAction->setCurrentIndex(0);
    adjust->optCountyBill->setChecked(true);
    adjust->txtBillNo->setText("     4");
    adjust->txtReason->setText("PLAN TEST");
    adjust->chkInstallments->setChecked(true);       // the bill pays no installments
    adjust->chkLateInstallments->setChecked(true);
    adjust->cmdAccept_Click();
    EXPECT_EQ(ask("SELECT max(AdjNo) FROM TCAdjust WHERE BillNo = '     4'").toInt(), lastAdjNo + 1);
    adjust.reset();

    db::setStatementWatcher({});
    int checked = 0;
    for (const Statement& s : m_ran) {
        if (!findsBillRows(s))
            continue;
        ++checked;
        const QStringList bad = badPlanLines(s);
        EXPECT_TRUE(bad.isEmpty()) << s.sql.toStdString() << "\n  planned as: " << bad.join(" / ").toStdString();
    }
    EXPECT_GT(checked, 20);
}

TEST_F(OneBillQueryPlan, StartUpMeasuresADatabaseThatWasNeverMeasured)
{
    // A sample is measured as it is written.
    EXPECT_GT(db::scalar("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'TCMaster'").toInt(), 0);
    // Billing data loaded from outside comes without statistics.
    db::exec("DROP TABLE sqlite_stat1");
    db::keepTablesMeasured();
    EXPECT_GT(db::scalar("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'TCMaster'").toInt(), 0);
    // Measured once, start-up only refreshes; it never fails.
    db::keepTablesMeasured();
    EXPECT_GT(db::scalar("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'TCInstallments'").toInt(), 0);
}

TEST_F(OneBillQueryPlan, StartUpAddsTheIndexesAFileOfAnEarlierVersionLacks)
{
    const auto indexes = [] { return db::scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%'").toInt(); };
    const int all = indexes();
    db::exec("DROP INDEX ix_TCDistribution_CDisbNum");
    db::exec("DROP INDEX ix_TCMaster_Control_BillNo_CTIntDate");
    ASSERT_EQ(indexes(), all - 2);
    db::keepTablesMeasured();
    EXPECT_EQ(indexes(), all);
    EXPECT_GT(db::scalar("SELECT count(*) FROM sqlite_stat1 WHERE idx = 'ix_TCMaster_Control_BillNo_CTIntDate'").toInt(), 0);
}

} // namespace
