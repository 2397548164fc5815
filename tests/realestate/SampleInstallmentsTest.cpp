// The sample's installment bills follow the one installment rule of the
// windows: the adjustment window accepts them unchanged and stores the same
// split, and the payment window asks for what the installment rows pay.
#include "realestate/frmREAdjustTaxBill.h"
#include "taxbill/AdjustTaxes.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/PaymentAcceptance.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "db/Db.h"
#include "db/SampleDatabase.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace taxbill;

namespace {

// The same day goes to the fixed clock and to the sample writer, so the windows and the bills they
// show agree on what today is.
const QDate kToday(2024, 5, 15);

// Each test gets a freshly written sample database in its own temporary directory, so the
// adjustment one test stores is not seen by the next.
class SampleInstallmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        shared().gTaxYear = "2024";
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        const QString file = dir.filePath("sample.db");
        QFile(file).open(QIODevice::WriteOnly);
        // A failed open ends SetUp here; googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(db::openSqliteFile(file));
        db::writeSampleDatabase(60, kToday);
    }
    void TearDown() override
    {
        // The database is closed here because the directory holding its file is removed later,
        // when the fixture is destroyed.
        db::close();
        Clock::setFixed({});
    }

    // Every bill version: the master rows and their adjustment rows.
    static std::vector<db::Row> versions()
    {
        auto rows = db::select("SELECT * FROM TCMaster");
        for (const db::Row& a : db::select("SELECT * FROM TCAdjust"))
            rows.push_back(a);
        return rows;
    }

    // Removes itself and sample.db on destruction, which comes after TearDown.
    QTemporaryDir dir;
};

Money sum(const db::Row& r, std::initializer_list<const char*> columns)
{
    Money s;
    for (const char* c : columns)
        s += r.money(c);
    return s;
}

} // namespace

// Each time frame's installments are either absent or the split of its
// body's total that the adjustment window works out.
TEST_F(SampleInstallmentsTest, EveryVersionSplitsAsTheAdjustmentWindowDoes)
{
    const db::Row mill = *db::selectOne("SELECT * FROM Millfile WHERE District = ?", {QString(db::kSampleDistrict)});
    int withInstallments = 0;
    for (const db::Row& v : versions()) {
        // Rows without an AdjNo column, the master rows, are labelled version 0.
        SCOPED_TRACE(v.text("Control").toStdString() + " version " + std::to_string(v.has("AdjNo") ? v.integer("AdjNo") : 0));
        for (const TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
            const bool late = f == TimeFrame::Late;
            // The placeholder takes i + 1, so index 1 of the early frame reads Payment2 and
            // PenPayment2.
            const QString p = late ? "LatePayment%1" : "Payment%1", q = late ? "LatePenPayment%1" : "PenPayment%1";
            std::array<Money, 3> stored{}, storedPen{};
            for (int i = 0; i < 3; ++i) {
                stored[i] = v.money(p.arg(i + 1));
                storedPen[i] = v.money(q.arg(i + 1));
            }
            // A time frame counts as absent only when both its face and its penalty installments
            // add up to zero; penalty amounts without face amounts would still be checked.
            if ((stored[0] + stored[1] + stored[2]).isZero() && (storedPen[0] + storedPen[1] + storedPen[2]).isZero())
                continue;
            ++withInstallments;
            // The county columns are in neither total: early installments split the township
            // amounts and late ones the school amounts.
            const Money total = late ? sum(v, {"School", "Sch1Face"})
                                     : sum(v, {"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"});
            const double pct = mill.number(late ? "SP" : "TP");
            const auto split = splitInstallments(total, {}, {}, false);
            EXPECT_EQ(stored, split) << (late ? "late" : "early");
            // The first installment has no penalty amount, so its stored value is zero and not its
            // face.
            EXPECT_EQ(storedPen, (std::array<Money, 3>{Money(), withPenalty(split[1], pct), withPenalty(split[2], pct)}));
        }
    }
    // Absent installments are skipped, so without this count a sample with no installments at all
    // would pass.
    EXPECT_GE(withInstallments, 2);
}

// Adjusting an installment bill without changing it is accepted and stores
// the installments the bill had.
TEST_F(SampleInstallmentsTest, AnUnchangedInstallmentBillIsAcceptedAsItStands)
{
    // The blank AdjFlag picks a bill not yet adjusted, which is why the version stored below must
    // be number 1. Ordering by Control makes the choice repeatable.
    const db::Row bill = *db::selectOne("SELECT * FROM TCMaster WHERE LatePayment1 > 0 AND AdjFlag = ' ' "
                                        "AND CAddrFlag = ' ' ORDER BY Control");
    ScriptedMessages boxes;
    std::unique_ptr<frmREAdjustTaxBill> f(frmREAdjustTaxBill::create());
    ASSERT_TRUE(f);
    f->cboAction->setCurrentIndex(0);
    // The number typed has to match the bill option the window opens with.
    f->txtBillNo->setText(bill.text(f->optSchoolBill->isChecked() ? "SCBillNo" : "BillNo"));
    ASSERT_EQ(f->txtLatePayment[0]->text(), moneyText(bill.money("LatePayment1")));
    f->chkInstallments->setChecked(true);   // the county and municipal bill has none
    f->txtReason->setText("REVIEWED");
    // The answer is queued first because the box comes up during the click.
    boxes.then(ui::Answer::Ok);
    f->cmdAccept_Click();
    // Comparing the whole list also proves that no other box, such as a refusal, was shown.
    ASSERT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});

    const db::Row master = *db::selectOne("SELECT * FROM TCMaster WHERE Control = ?", {bill.text("Control")});
    // The master row is read again after the adjustment, so the current version is looked up from
    // what is stored now.
    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master).row;
    ASSERT_EQ(v.integer("AdjNo"), 1);
    for (const char* c : {"Payment1", "Payment2", "Payment3", "PenPayment1", "PenPayment2", "PenPayment3", "LatePayment1",
                          "LatePayment2", "LatePayment3", "LatePenPayment1", "LatePenPayment2", "LatePenPayment3"})
        EXPECT_EQ(v.money(c), bill.money(c)) << c;
}

// What the payment window asks for an installment is what its installment
// row pays, at face and with penalty.
TEST_F(SampleInstallmentsTest, ThePaymentWindowAsksWhatTheInstallmentRowsPay)
{
    const auto in = Installation::load();
    ASSERT_TRUE(in);
    // Adds one installment row over all bodies. With penalty it reads the columns prefixed with P,
    // so County becomes PCounty.
    const auto rowSum = [](const db::Row& r, bool penalty) {
        Money s;
        for (const QString c : {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face",
                                 "School", "Sch1Face"})
            s += r.money(penalty ? "P" + c : c);
        return s;
    };
    int checked = 0;
    for (const db::Row& master : db::select("SELECT * FROM TCMaster")) {
        const db::Row version = *db::currentBillVersion(TaxKind::RealEstate, master).row;
        for (const TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
            // On the first due date nothing is late yet; the day after the third, all three
            // installments are.
            const QDate early = in->installmentDue(f, 1), late = in->installmentDue(f, 3).addDays(1);
            const InstallmentPanel atFace = installmentPanel(*in, f, version, master, early);
            if (!atFace.hasInstallments)
                continue;
            const InstallmentPanel afterDue = installmentPanel(*in, f, version, master, late);
            EXPECT_TRUE(afterDue.pastDate()) << "the first installment takes no penalty";
            for (int n = 1; n <= 3; ++n) {
                const auto split = installmentSplit(master, f, n);
                ASSERT_TRUE(split) << master.text("Control").toStdString() << " installment " << n;
                EXPECT_EQ(atFace.lines[n - 1].amount, rowSum(*split, false));
                // Even when everything is overdue, installment 1 is compared at face; only 2 and 3
                // are compared with the penalty columns.
                EXPECT_EQ(afterDue.lines[n - 1].amount, rowSum(*split, n > 1));
                ++checked;
            }
        }
    }
    // Six is two time frames of three installments each, so the loop cannot pass by skipping
    // everything.
    EXPECT_GE(checked, 6);
}
