// The real-estate balance summary against the rows written by the program's
// own payment, refund, void and distribution logic: on every page the net
// duplicate is the column over the bills' current versions, the net receipts
// the column over the receipts and voids of the page's body, the disbursed
// receipts the column over the body's distribution rows, and what is yet to
// be disbursed the column over the receipts and voids not yet distributed.
#include "support/Keyboard.h"
#include "db/Schema.h"
#include "realestate/PaymentWindowFixture.h"
#include "refunds/frmRERefund.h"
#include "reports/RESummary.h"
#include "reports/SummaryReconciliation.h"
#include "taxbill/Installation.h"
#include "taxbill/VoidReceipt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace {

using test::summary::sum;
using ui::Answer;
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

class SummaryReconciliation : public ReceivePaymentWindow {
protected:
    void SetUp() override
    {
        ReceivePaymentWindow::SetUp();
        m_folder = std::make_unique<test::summary::DistributionFolder>();
    }
    void TearDown() override
    {
        ReceivePaymentWindow::TearDown();
        m_folder.reset();
    }

    void billNumbered(int n, const Values& more = {})
    {
        Values v{{"Control", QStringLiteral("0000%1").arg(n)}, {"BillNo", test::billNo(n)}, {"SCBillNo", test::billNo(5000 + n)}};
        for (const auto& [k, val] : more)
            v[k] = val;
        bill(v);
    }
    // Pays what the window proposes (plus an extra), credited on a date, with
    // the school ticked or not and whatever installments the caller ticks.
    void pay(int n, const QString& date, bool school, const std::function<void()>& ticks = {}, Money extra = {})
    {
        type(test::billNo(n));
        ASSERT_TRUE(w->billOnScreen()) << n;
        if (!date.isEmpty()) {
            // Typed on a later day than the latest date credited, which may
            // not lie after the day it is typed on; the rest are taken today.
            Clock::setFixed(QDateTime(QDate(2024, 7, 16), QTime(10, 0)));
            w->cmdDate_Click();
            w->txtDate->setText(date);
            w->txtDate_LostFocus();
        }
        w->chkSchool->setChecked(school);
        if (ticks)
            ticks();
        const Money due = *Money::fromDecimalText(w->txtAmount->text().remove('$').remove(','));
        payor("ME", "1", "$" + (due + extra).toDecimalText());
        w->cmdAccept_Click();
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
    }
    QString recnumOf(int n) { return row("SELECT Recnum FROM TCReceipt WHERE BillNo = ?", {test::billNo(n)}).text("Recnum"); }
    // A column over the current versions of the numbered taxable and added bills.
    Money currentDuplicate(const QString& column, const QString& key)
    {
        Money total;
        for (const db::Row& m : db::select(QStringLiteral("SELECT * FROM TCMaster WHERE trim(%1) <> '' AND substr(%1, 1, 1) <> 'X'").arg(key))) {
            const auto last = db::selectOne(QStringLiteral("SELECT %1 FROM TCAdjust WHERE %2 = ? ORDER BY AdjNo DESC").arg(column, key),
                                            {m.text(key)});
            total += last ? last->money(column) : m.money(column);
        }
        return total;
    }

    std::unique_ptr<test::summary::DistributionFolder> m_folder;
};

} // namespace

TEST_F(SummaryReconciliation, EveryPageAgreesWithTheRows)
{
    for (int n = 101; n <= 104; ++n)
        billNumbered(n);
    // Early installments of the county and the municipality on bill 105.
    billNumbered(105, {{"Payment1", "62"}, {"Payment2", "62"}, {"Payment3", "61"}, {"PenPayment1", "68.20"}, {"PenPayment2", "68.20"},
                       {"PenPayment3", "67.30"}});
    for (int i = 1; i <= 3; ++i)
        split("E", i, 0, {{"BillNo", test::billNo(105)}, {"County", "35"}, {"PCounty", "38.50"}, {"C1Face", "5"}, {"PC1Face", "5.50"},
                          {"C2Face", i == 3 ? "1" : "2"}, {"PC2Face", i == 3 ? "1.10" : "2.20"}, {"Twp", "20"}, {"PTwp", "22"},
                          {"Payment", i == 3 ? "61" : "62"}, {"PenPayment", i == 3 ? "67.30" : "68.20"}});
    // Late school installments on bill 106.
    billNumbered(106, {{"LatePayment1", "140"}, {"LatePayment2", "130"}, {"LatePayment3", "130"}, {"LatePenPayment1", "147"},
                       {"LatePenPayment2", "136.50"}, {"LatePenPayment3", "136.50"}});
    for (int i = 1; i <= 3; ++i)
        split("L", i, 0, {{"SCBillNo", test::billNo(5106)}, {"School", i == 1 ? "140" : "130"}, {"PSchool", i == 1 ? "147" : "136.50"},
                          {"Payment", i == 1 ? "140" : "130"}, {"PenPayment", i == 1 ? "147" : "136.50"}});
    billNumbered(107);
    billNumbered(108);
    billNumbered(109, {{"BillNo", "A00109"}, {"SCBillNo", "A05109"}});
    db::insert("TCAdds", {{"Control", "00000109"}, {"BillNo", "A00109"}, {"SCBillNo", "A05109"}, {"Reason", "NEW HOUSE"}});

    open();
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(101, "", true);                              // discount, all three bodies
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(102, "05/15/2024", false);                   // face
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(103, "07/15/2024", false);                   // penalty
    QTimer::singleShot(0, [] {
        auto* refund = qobject_cast<frmRERefund*>(test::inFront());
        ASSERT_TRUE(refund);
        refund->txtDesc1->setText("Overpaid");
        refund->cmdApplyRefund_Click();
    });
    boxes.then(Answer::Yes).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    pay(104, "04/15/2024", false, {}, d(30));        // an overpayment refunded
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(105, "", false, [&] { w->chkPay1->setChecked(true); });
    boxes.then(Answer::Yes).then(Answer::Ok);
    pay(106, "", true, [&] {
        w->chkCounty->setChecked(false);
        w->chkTwp->setChecked(false);
        w->chkLatePay1->setChecked(true);
    });
    ASSERT_EQ(count("SELECT count(*) FROM TCReceipt"), 6);
    EXPECT_EQ(row("SELECT CPayFlag FROM TCReceipt WHERE BillNo = ?", {test::billNo(105)}).text("CPayFlag"), "I");
    EXPECT_EQ(row("SELECT SPayFlag FROM TCReceipt WHERE SCBillNo = ?", {test::billNo(5106)}).text("SPayFlag"), "I");
    EXPECT_EQ(count("SELECT count(*) FROM TCRefund"), 1);

    // A distribution, a void of a distributed receipt, and its distribution.
    test::summary::distribute(TaxKind::RealEstate, Body::County, 1, QDate(2024, 7, 20));
    test::summary::distribute(TaxKind::RealEstate, Body::School, 1, QDate(2024, 7, 20));
    ASSERT_EQ(taxbill::voidReceipt(recnumOf(102), "WRONG BILL", QDate(2024, 7, 25), "2024").outcome, taxbill::VoidResult::Outcome::Voided);
    test::summary::distribute(TaxKind::RealEstate, Body::County, 2, QDate(2024, 7, 30));
    ASSERT_EQ(count("SELECT count(*) FROM TCVoidDistribution"), 1);

    // An adjustment, an 'X' exoneration, and the bill paid at discount lowered with its refund.
    adjustment(1, {{"Control", "0000107"}, {"BillNo", test::billNo(107)}, {"SCBillNo", test::billNo(5107)}, {"County", "80"},
                   {"Twp", "40"}, {"School", "350"}});
    adjustment(1, {{"Control", "0000108"}, {"BillNo", test::billNo(108)}, {"SCBillNo", test::billNo(5108)}, {"AdjFlag", "X"},
                   {"County", "0"}, {"C1Face", "0"}, {"C2Face", "0"}, {"Twp", "0"}, {"S1Face", "0"}, {"School", "0"}});
    adjustment(1, {{"Control", "0000101"}, {"BillNo", test::billNo(101)}, {"SCBillNo", test::billNo(5101)}, {"County", "90"}});
    db::insert("TCRefund", {{"Control", "0000101"}, {"BillNo", test::billNo(101)}, {"SCBillNo", test::billNo(5101)},
                            {"RecNum", recnumOf(101)}, {"RecNumID", 2}, {"Refund", d(9, 80).toVariant()}, {"DisbNum", "202400"}});
    db::exec("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo IN (?, ?, ?)", {test::billNo(101), test::billNo(107), test::billNo(108)});

    const auto in = taxbill::Installation::load();
    ASSERT_TRUE(in);
    const std::vector<summary::PageModel> pages = summary::gatherRealEstate(*in);
    const QStringList columns = db::realEstateTaxColumns();
    const char* flags[3] = {"CPayFlag", "TPayFlag", "SPayFlag"};
    const char* keys[3] = {"CDisbNum", "TDisbNum", "SDisbNum"};
    const char* cts[3] = {"C", "T", "S"};
    Money schoolReceipts, schoolDisbursed;
    const QStringList titles = {"COUNTY", "Library", "County Deb", "TOWNSHIP", "FIRE PROTE", "SCHOOL"};
    ASSERT_EQ(pages.size(), std::size_t(titles.size()));
    const int pageColumns[] = {0, 1, 2, 3, 4, 9};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const summary::PageModel& page = pages[p];
        const int c = pageColumns[p];
        const QString col = columns.at(c);
        SCOPED_TRACE(col.toStdString());
        EXPECT_EQ(page.title.trimmed(), titles.at(int(p)));
        const int b = c < 3 ? 0 : c < 9 ? 1 : 2;
        const QString key = b == 2 ? "SCBillNo" : "BillNo";
        const QString paid = QStringLiteral("trim(%1) <> ''").arg(flags[b]);
        const QString undistributed = paid + QStringLiteral(" AND trim(%1) = ''").arg(keys[b]);
        const QString ofBody = QStringLiteral("CTS = '%1'").arg(cts[b]);
        const summary::RunningTotals& r = page.totals;
        EXPECT_EQ(r.dupAmount, currentDuplicate(col, key));
        if (b == 2) {
            // The school installments are whole installments: the School and Sch1Face pages together.
            schoolReceipts = sum("School + Sch1Face", "TCReceipt", paid) + sum("School + Sch1Face", "TCVoidReceipt", paid);
            schoolDisbursed = sum("School + Sch1Face", "TCDistribution", ofBody) + sum("School + Sch1Face", "TCVoidDistribution", ofBody);
            EXPECT_EQ(r.rcptFace, schoolReceipts);
            EXPECT_EQ(r.disbFace, schoolDisbursed);
            EXPECT_EQ(r.rcptFace - r.disbFace, sum("School + Sch1Face", "TCReceipt", undistributed) +
                                                   sum("School + Sch1Face", "TCVoidReceipt", undistributed));
            continue;
        }
        EXPECT_EQ(r.rcptFace, sum(col, "TCReceipt", paid) + sum(col, "TCVoidReceipt", paid));
        EXPECT_EQ(r.disbFace, sum(col, "TCDistribution", ofBody) + sum(col, "TCVoidDistribution", ofBody));
        EXPECT_EQ(r.rcptFace - r.disbFace, sum(col, "TCReceipt", undistributed) + sum(col, "TCVoidReceipt", undistributed));
    }
    // The figures that prove the events reached the pages.
    EXPECT_EQ(pages[0].totals.rcptFace, d(100 + 100 + 100 + 35 + 100 - 100));   // 101 to 104, the installment, the void
    EXPECT_EQ(pages[0].totals.dupAmount, d(100 * 9 - 10 - 20 - 100));
    EXPECT_EQ(pages[5].totals.rcptFace, d(400 + 140));
}
