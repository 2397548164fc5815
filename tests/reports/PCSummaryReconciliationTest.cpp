// The per capita balance summary against the rows written by the program's
// own payment, refund, void and distribution logic: per page the net
// duplicate is the column over the bills' current versions, the net receipts
// the column over the receipts and voids of the page's body, the disbursed
// receipts the column over the body's distribution rows, and what is yet to
// be disbursed the column over the receipts and voids not yet distributed.
#include "support/Keyboard.h"
#include "db/Schema.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCReceivePayment.h"
#include "refunds/frmPCRefund.h"
#include "reports/PCSummary.h"
#include "reports/SummaryReconciliation.h"
#include "support/ScriptedMessages.h"
#include "taxbill/VoidReceipt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

using test::summary::sum;
using ui::Answer;
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class PCSummaryReconciliation : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        m_folder = std::make_unique<test::summary::DistributionFolder>();
    }
    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PCDb::TearDown();
        m_folder.reset();
    }

    void addBill(int n, const QString& billNo, const QString& scBillNo)
    {
        test::PCBill b = standardBill();
        b.control = QStringLiteral("0000300%1").arg(n);
        b.billNo = billNo;
        b.scBillNo = scBillNo;
        t->addPCBill(b);
    }
    void pay(int n, const QString& date, Money extra = {})
    {
        // Taken on a later day than the latest date credited, which may not
        // lie after the day it is typed on.
        Clock::setFixed(QDateTime(QDate(2024, 7, 16), QTime(10, 0)));
        w->txtBillNo->setText(test::billNo(n));
        ASSERT_TRUE(w->billOnScreen()) << n;
        w->cmdDate_Click();
        w->txtDate->setText(date);
        w->txtDate_LostFocus();
        const Money due = *Money::fromDecimalText(w->txtAmount->text().remove('$').remove(','));
        w->txtPayor->setText("PAYOR");
        w->txtChecknum->setText("100");
        w->txtAmount->setText("$" + (due + extra).toDecimalText());
        w->cmdAccept_Click();
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
    }
    // A column over the current versions of the taxable and added bills, each
    // known by its county number or, without one, by its school number.
    Money currentDuplicate(const QString& column)
    {
        Money total;
        for (const db::Row& m : db::select("SELECT * FROM PCMaster")) {
            const QString number = m.text("BillNo").trimmed().isEmpty() ? m.text("SCBillNo") : m.text("BillNo");
            if (number.startsWith('X'))
                continue;
            const auto last = db::selectOne(QStringLiteral("SELECT %1 FROM PCAdjust WHERE BillNo = ? AND SCBillNo = ? ORDER BY AdjNo DESC")
                                                .arg(column),
                                            {m.text("BillNo"), m.text("SCBillNo")});
            total += last ? last->money(column) : m.money(column);
        }
        return total;
    }

    ScriptedMessages boxes;
    QPointer<frmPCReceivePayment> w;
    std::unique_ptr<test::summary::DistributionFolder> m_folder;
};

} // namespace

TEST_F(PCSummaryReconciliation, EveryPageAgreesWithTheRows)
{
    for (int n = 1; n <= 4; ++n)
        addBill(n, test::billNo(n), test::billNo(200000 + n));
    addBill(7, test::billNo(7), test::billNo(200007));
    addBill(8, test::billNo(8), test::billNo(200008));
    addBill(5, "A00005", "A00005");              // an added bill
    addBill(6, test::kNoBill, "A00006");         // a school-only added bill

    w = frmPCReceivePayment::create();
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(1, "04/15/2024");                        // discount
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(2, "05/15/2024");                        // county and municipality at face
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(3, "07/15/2024");                        // penalty
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmPCRefund*>(test::inFront());
        ASSERT_TRUE(refund);
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    pay(4, "05/15/2024", d(5));                  // an overpayment refunded
    ASSERT_EQ(count("SELECT count(*) FROM PCReceipt"), 4);
    ASSERT_EQ(count("SELECT count(*) FROM PCRefund"), 1);

    test::summary::distribute(TaxKind::PerCapita, Body::Twp, 1, QDate(2024, 7, 20));
    const QString voided = row("SELECT Recnum FROM PCReceipt WHERE BillNo = ?", {test::billNo(2)}).text("Recnum");
    ASSERT_EQ(taxbill::voidReceipt(voided, "WRONG BILL", QDate(2024, 7, 25), "2024", TaxKind::PerCapita).outcome,
              taxbill::VoidResult::Outcome::Voided);
    test::summary::distribute(TaxKind::PerCapita, Body::Twp, 2, QDate(2024, 7, 30));
    ASSERT_EQ(count("SELECT count(*) FROM PCVoidDistribution"), 1);

    t->addPCAdjustment({.billNo = test::billNo(7), .faces = {{"TPerCapita", d(8)}}});
    t->addPCAdjustment({.billNo = test::billNo(8), .faces = {{"CPerCapita", d(0)}, {"TPerCapita", d(0)}, {"TOccupation", d(0)},
                                                             {"SPerCapita", d(0)}}, .adjFlag = "X"});
    t->addPCAdjustment({.billNo = test::kNoBill, .scBillNo = "A00006", .faces = {{"SPerCapita", d(0)}}});
    t->addPCAdjustment({.billNo = test::billNo(1), .faces = {{"TOccupation", d(5)}}});
    db::insert("PCRefund", {{"Control", "00003001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", test::billNo(200001)},
                            {"RecNum", row("SELECT Recnum FROM PCReceipt WHERE BillNo = ?", {test::billNo(1)}).text("Recnum")},
                            {"RecNumID", 2}, {"Refund", d(4, 90).toVariant()}, {"DisbNum", "202400"}});

    const std::vector<summary::PageModel> pages = summary::gatherPerCapita("TOWNSHIP");
    const QStringList columns = db::perCapitaTaxColumns();
    const int pageColumns[] = {0, 2, 4, 5};
    const char* flags[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};
    const char* keys[3] = {"CDisbNum", "TDisbNum", "SDisbNum"};
    const char* cts[3] = {"C", "T", "S"};
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const int c = pageColumns[p];
        const QString col = columns.at(c);
        SCOPED_TRACE(col.toStdString());
        const int b = c < 2 ? 0 : c < 5 ? 1 : 2;
        const QString paid = QStringLiteral("trim(%1) <> ''").arg(flags[b]);
        const QString undistributed = paid + QStringLiteral(" AND trim(%1) = ''").arg(keys[b]);
        const QString ofBody = QStringLiteral("CTS = '%1'").arg(cts[b]);
        const summary::RunningTotals& r = pages[p].totals;
        EXPECT_EQ(r.dupAmount, currentDuplicate(col));
        EXPECT_EQ(r.rcptFace, sum(col, "PCReceipt", paid) + sum(col, "PCVoidReceipt", paid));
        EXPECT_EQ(r.disbFace, sum(col, "PCDistribution", ofBody) + sum(col, "PCVoidDistribution", ofBody));
        EXPECT_EQ(r.rcptFace - r.disbFace, sum(col, "PCReceipt", undistributed) + sum(col, "PCVoidReceipt", undistributed));
    }
    // The figures that prove the events reached the pages.
    EXPECT_EQ(pages[1].totals.rcptFace, d(10 * 4 - 10));          // four receipts, one voided
    EXPECT_EQ(pages[1].totals.disbFace, d(10 * 4 - 10));          // all distributed, the void too
    EXPECT_EQ(pages[1].totals.dupAmount, d(10 * 8 - 2 - 10));     // eight bills with the tax, one lowered, one exonerated
    EXPECT_EQ(pages[3].totals.dupAmount, d(5 * 8 - 5 - 5));       // one exonerated, the school-only bill adjusted to zero
}
