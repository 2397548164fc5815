// Receipts whose refund a stopped program left short of its payees: which
// ones start-up finds, and how it finishes them.
#include "support/Keyboard.h"
#include "core/SharedState.h"
#include "taxbill/RefundRows.h"
#include "refunds/UnfinishedRefunds.h"
#include "refunds/frmRERefund.h"
#include "support/PayFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace refunds;
using namespace taxbill;

namespace {

class UnfinishedRefunds : public PayWindowDb {
protected:
    void SetUp() override
    {
        PayWindowDb::SetUp();
        bill();
        address(1, {{"Name", "DOE JOHN"}, {"Addr1", "9 NEW RD"}, {"City", "QUARNE"}});
        db::exec("UPDATE TCMaster SET CAddrFlag = 'A'");
    }
    void payee(TaxKind kind, const QString& recnum, int id, const char* amount, bool countyBill = true)
    {
        const bool pc = kind == TaxKind::PerCapita;
        RefundRow r;
        r.control = pc ? "00009001" : "00001234";
        r.billNo = countyBill ? (pc ? "   901" : "   101") : "      ";
        r.scBillNo = countyBill ? "      " : "  5101";
        r.recnum = recnum;
        r.recnumId = id;
        r.name = "FIRST PAYEE";
        r.reason = "Overpaid";
        r.refund = *Money::fromDecimalText(amount);
        r.disbNum = "202400";
        r.recorded = QDate(2024, 4, 15);
        insertRefund(kind, r);
    }
    void pcReceipt(const QString& recnum, const char* refund)
    {
        insertRow("PCReceipt",
                  {{"Control", "00009001"}, {"BillNo", "   901"}, {"SCBillNo", "      "}, {"Recnum", recnum}, {"RDate", "2024-04-10"},
                   {"Payor", "PC PAYOR"}, {"CPayFlag", "D"}, {"TPayFlag", "D"}, {"SPayFlag", " "}},
                  {{"Refund", refund}});
    }
    // Each refund window, when it shows, pays what is left to the payor;
    // `windows` gets the window, what it had left and the bill it showed.
    static void payWhatIsLeftInEachRefundWindow(QTimer& poll, QStringList* windows = nullptr)
    {
        QObject::connect(&poll, &QTimer::timeout, [windows] {
            auto* w = qobject_cast<frmRERefund*>(test::inFront());
            if (!w || w->txtDesc1->text() == "Finished after a stop")
                return;
            if (windows)
                *windows << w->objectName() + " " + w->txtRefundLeft->text() + " " + w->txtBillNo->text();
            w->txtDesc1->setText("Finished after a stop");
            w->cmdApplyRefund_Click();
        });
        poll.start(5);
    }
    static QStringList found(TaxKind kind)
    {
        QStringList out;
        for (const UnfinishedRefund& u : unfinishedRefunds(kind))
            out << u.recnum + " " + u.left.toDecimalText() + " " + QString::number(u.source.lastRowId);
        return out;
    }
};

} // namespace

TEST_F(UnfinishedRefunds, OnlyReceiptsWhoseRowsFallShortAreFound)
{
    receipt("202404150001", {{"Refund", "25"}});       // whole
    payee(TaxKind::RealEstate, "202404150001", 1, "25");
    receipt("202404150002", {{"Refund", "10"}});       // whole as the window counts: 3.337 leaves 6.66
    payee(TaxKind::RealEstate, "202404150002", 1, "3.337");
    payee(TaxKind::RealEstate, "202404150002", 2, "6.66");
    receipt("202404150003", {{"Refund", "81.68"}, {"CPayFlag", "D"}, {"Map", "21-001-004"}});   // no payee at all
    receipt("202404150004", {{"Refund", "30.10"}});    // one payee of two, on the school number
    payee(TaxKind::RealEstate, "202404150004", 1, "10", false);
    receipt("202404150005", {{"Refund", "15"}});       // voided with its refund
    voidReceipt("202404150005");
    receipt("202404150006", {});                       // no refund
    receipt("202404150007", {{"Refund", "12"}});       // distributed in part: the rest is still owed
    payee(TaxKind::RealEstate, "202404150007", 1, "2");
    db::exec("UPDATE TCRefund SET DisbNum = '202401' WHERE RecNum = '202404150007'");
    pcReceipt("202404150008", "30.10");
    payee(TaxKind::PerCapita, "202404150008", 1, "10");
    // Taken under "School Bill #" on a receipt that paid the county too: the
    // number the payment recorded for its refund rows.
    receipt("202404150009", {{"Refund", "40"}, {"CPayFlag", "D"}, {"SPayFlag", "D"}});
    recordRefundBill(TaxKind::RealEstate, "202404150009", billNumberColumns("  5101", false));

    EXPECT_EQ(found(TaxKind::RealEstate),
              (QStringList{"202404150003 81.68 0", "202404150004 20.10 1", "202404150007 10.00 1", "202404150009 40.00 0"}));
    EXPECT_EQ(found(TaxKind::PerCapita), QStringList{"202404150008 20.10 1"});

    const auto re = unfinishedRefunds(TaxKind::RealEstate);
    // Without payees: the county number of a receipt that paid the county.
    EXPECT_EQ(re[0].source.billNo, "   101");
    EXPECT_TRUE(re[0].source.countyBill);
    EXPECT_EQ(re[0].source.control, "00001234");
    EXPECT_EQ(re[0].source.map, "21-001-004");
    EXPECT_EQ(re[0].source.adjNo, "0");
    EXPECT_EQ(re[0].source.payor.name, "DOE JOHN");
    EXPECT_EQ(re[0].source.owner.addr1, "9 NEW RD");   // the current address
    EXPECT_EQ(re[0].refund, Money::dollars(81, 68));
    // With a payee: the number its row carries.
    EXPECT_EQ(re[1].source.billNo, "  5101");
    EXPECT_FALSE(re[1].source.countyBill);
    // Recorded with the payment.
    EXPECT_EQ(re[3].source.billNo, "  5101");
    EXPECT_FALSE(re[3].source.countyBill);
    EXPECT_EQ(re[3].billNo, "   101");
    EXPECT_EQ(re[3].scBillNo, "  5101");
}

TEST_F(UnfinishedRefunds, StartUpFinishesEachOneForWhatIsLeft)
{
    receipt("202404150003", {{"Refund", "81.68"}, {"CPayFlag", "D"}});
    receipt("202404150004", {{"Refund", "30.10"}, {"CPayFlag", "D"}});
    payee(TaxKind::RealEstate, "202404150004", 1, "10");
    pcReceipt("202404150008", "30.10");
    payee(TaxKind::PerCapita, "202404150008", 1, "10");

    QStringList windows;
    QTimer poll;
    payWhatIsLeftInEachRefundWindow(poll, &windows);
    ScriptedMessages boxes;
    boxes.answerUnplannedWithDefault();
    finishUnfinishedRefunds(nullptr);
    poll.stop();

    EXPECT_EQ(windows, (QStringList{"frmRERefund $81.68    101", "frmRERefund $20.10    101", "frmPCRefund $20.10    901"}));
    const QStringList told = boxes.texts();
    ASSERT_EQ(told.size(), 6);
    EXPECT_EQ(told[0], "The program stopped before the refund of receipt # 202404150003 (Control #: 00001234   CT Bill #: 101   SC Bill #: 5101) "
                       "reached all its payees: "
                       "$81.68 of its $81.68 refund is still to be applied.\n\nThe refund window opens on it now to apply the rest.");
    EXPECT_EQ(boxes.boxes()[0].title, "Apply Refunds");
    EXPECT_EQ(boxes.boxes()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(told[2].contains("$20.10 of its $30.10 refund")) << told[2].toStdString();
    EXPECT_EQ(boxes.boxes()[4].title, "Apply Per Capita Refunds");
    EXPECT_EQ(told[5], "The total amount of the refund has been applied.");

    // Only what was left is paid, numbered on from the payees already there.
    const auto rows = db::select("SELECT RecNum, RecNumID, Refund, Name FROM TCRefund ORDER BY RecNum, RecNumID");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].money("Refund"), Money::dollars(81, 68));
    EXPECT_EQ(rows[0].text("Name"), "DOE JOHN");
    EXPECT_EQ(rows[2].integer("RecNumID"), 2);
    EXPECT_EQ(rows[2].money("Refund"), Money::dollars(20, 10));
    const auto pc = db::select("SELECT RecNumID, Refund, Name FROM PCRefund ORDER BY RecNumID");
    ASSERT_EQ(pc.size(), 2u);
    EXPECT_EQ(pc[1].integer("RecNumID"), 2);
    EXPECT_EQ(pc[1].text("Name"), "PC PAYOR");

    // A refund made whole is never offered again.
    boxes.clear();
    finishUnfinishedRefunds(nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Fault: a receipt number stored by hand with a line break split the
// start-up message over two lines.
TEST_F(UnfinishedRefunds, AReceiptNumberStoredWithALineBreakIsNamedOnOneLine)
{
    receipt("20261228\n0004", {{"Refund", "5"}, {"CPayFlag", "D"}});
    QTimer poll;
    payWhatIsLeftInEachRefundWindow(poll);
    ScriptedMessages boxes;
    boxes.answerUnplannedWithDefault();
    finishUnfinishedRefunds(nullptr);
    poll.stop();
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts().first().startsWith("The program stopped before the refund of receipt # 20261228 0004 (Control #: "))
        << boxes.texts().first().toStdString();
}
