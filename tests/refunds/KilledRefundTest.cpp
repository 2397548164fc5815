// A refund the program is killed in the middle of is whole once the program
// has started again, and stored as it would have been without the kill: the
// overpayment of a payment, killed right after its receipt's commit or after
// the first of two payees, is offered at the next start for what is left and
// finished there; the refund of a paid bill stands with its adjustment, or
// neither does.
//
// The program is this test binary started again as a child process
// (KilledRefundChild.Run, which does nothing unless TAX_KILL_REFUND names its
// work). It starts as the program does (the main window's start-up on the
// database the settings name), opens the window from the menu and works as a
// collector would:
//   re-pay, pc-pay   a payment 30.10 over what is due, taken under "County
//                    Bill #" or "School Bill #" (county, school) on a bill
//                    that has both numbers, refunded to two payees (10.00,
//                    then the rest);
//   re-adjust, pc-adjust   a paid bill lowered, its refund applied to the payor.
// It is killed by itself:
//   committed:K      right after its K-th commit (the receipt's, or the
//                    adjustment's);
//   commit:K         as its K-th commit is about to happen;
//   payee            when the first payee has been applied;
//   none             only once the work is done (the uninterrupted run).
// The program is then started again in this process and checked.
#include "support/Keyboard.h"
#include "../bench/PaymentEntries.h"
#include "app/Windows.h"
#include "core/Clock.h"
#include "core/Parse.h"
#include "db/SampleDatabase.h"
#include "db/TaxDatabase.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "refunds/frmRERefund.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/ShellState.h"
#include "shell/frmTaxCollector.h"
#include "support/KilledProgram.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/PayText.h"
#include "taxbill/RefundRows.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTimer>
#include <csignal>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace {

const Money kOver = Money::dollars(30, 10);

// Applies the refund window's payees as the work goes: the overpayment to two
// payees (10.00 to the payor first, the rest to the owner), the paid bill's
// refund to its payor.
std::unique_ptr<QTimer> workTheRefundWindow(const QString& moment)
{
    auto poll = std::make_unique<QTimer>();
    QObject::connect(poll.get(), &QTimer::timeout, [moment] {
        QWidget* modal = test::inFront();
        if (auto* w = qobject_cast<frmRERefund*>(modal)) {
            if (w->txtDesc1->text() == "Overpaid")
                return;
            // The first payee is the payor the window offers; the second the owner.
            const bool first = w->txtRefundLeft->text() == taxbill::dollars(kOver);
            if (!first)
                w->cmdDisplayOwnersAddress_Click();
            w->txtRefund->setText(first ? "10" : w->txtRefundLeft->text());
            w->txtDesc1->setText(first ? "Overpaid, payor's share" : "Overpaid");
            w->cmdApplyRefund_Click();
            if (first && moment == "payee")
                ::raise(SIGKILL);
        } else if (auto* p = qobject_cast<frmRERefundPaid*>(modal)) {
            p->txtDesc1->setText("Bill lowered");
            p->cmdApplyRefund_Click();
        }
    });
    poll->start(5);
    return poll;
}

void pay(QWidget* window, QLineEdit* billNo, QRadioButton* option, bool school, taxforms::paymentui::PaymentInfoBoxes& boxes,
         const std::function<bool()>& shown, const std::function<void()>& accept, TaxKind kind)
{
    option->setChecked(true);
    // The first bill with both numbers the window takes a payment on, typed by the option's number.
    const QString master = kind == TaxKind::PerCapita ? "PCMaster" : "TCMaster";
    const QString typed = school ? "SCBillNo" : "BillNo";
    for (const db::Row& b : db::select("SELECT BillNo, SCBillNo FROM " + master + " WHERE trim(BillNo) <> '' AND trim(SCBillNo) <> '' ORDER BY " + typed)) {
        billNo->setText(b.text(typed));
        if (shown() && boxes.txtAmount->isEnabled() && ParseAmount(boxes.txtAmount->text()).value_or(Money()) > Money())
            break;
        QMetaObject::invokeMethod(window, "cmdClearScreen_Click");
    }
    ASSERT_TRUE(shown());
    boxes.txtPayor->setText("PAT PAYOR");
    boxes.txtPAddr1->setText("1 ELM ST");
    boxes.txtPCity->setText("QUARNE");
    boxes.cboPState->setEditText("PA");
    boxes.txtPZipCode->setText("17000");
    boxes.txtPZipCode2->setText("0042");
    boxes.txtChecknum->setText("1001");
    boxes.txtAmount->setText(taxbill::dollars(*ParseAmount(boxes.txtAmount->text()) + kOver));
    accept();
}

} // namespace

TEST(KilledRefundChild, Run)
{
    // "WORK MOMENT [county|school|BILL]"
    const QStringList work = qEnvironmentVariable("TAX_KILL_REFUND").split(u' ', Qt::SkipEmptyParts);
    if (work.size() < 2)
        GTEST_SKIP() << "the program the killed-refund tests start and kill";
    ScriptedMessages msgs;
    msgs.answerUnplannedWithDefault();
    frmTaxCollector main;
    registerWindows(main);
    ASSERT_TRUE(main.MDIForm_Load());
    const QStringList how = work[1].split(u':');
    if (how[0] == "commit" || how[0] == "committed") {
        ASSERT_TRUE(test::killAtCommit(how.value(1).toInt(), how[0] == "committed"));
    }
    const auto refundWindow = workTheRefundWindow(work[1]);
    if (work[0] == "re-pay") {
        main.chooseMenuItem("mnuREPaymentsReceivePayments");
        auto* w = qobject_cast<frmREReceivePayment*>(main.childForm("frmREReceivePayment"));
        ASSERT_TRUE(w);
        const bool school = work.value(2) == "school";
        pay(w, w->txtBillNo, school ? w->optSchoolBill : w->optCountyBill, school, *w, [w] { return w->billOnScreen(); },
            [w] { w->cmdAccept_Click(); }, TaxKind::RealEstate);
    } else if (work[0] == "pc-pay") {
        main.chooseMenuItem("mnuPCPaymentsReceivePayments");
        auto* w = qobject_cast<frmPCReceivePayment*>(main.childForm("frmPCReceivePayment"));
        ASSERT_TRUE(w);
        const bool school = work.value(2) == "school";
        pay(w, w->txtBillNo, school ? w->optSchoolBill : w->optCountyBill, school, *w, [w] { return w->billOnScreen(); },
            [w] { w->cmdAccept_Click(); }, TaxKind::PerCapita);
    } else if (work[0] == "pc-adjust") {
        main.chooseMenuItem("mnuPCPaymentsAdjustTaxBill");
        auto* f = qobject_cast<frmPCAdjustTaxBill*>(main.childForm("frmPCAdjustTaxBill"));
        ASSERT_TRUE(f);
        f->cboAction->setCurrentIndex(0);
        f->optCountyBill->setChecked(true);
        f->txtBillNo->setText(work.value(2).rightJustified(6));   // paid in full: Yes to its refund
        ASSERT_TRUE(f->paidRefund());
        f->txtTPerCapita->setText(taxbill::dollars(*ParseAmount(f->txtTPerCapita->text()) - Money::dollars(1)));
        f->amount_LostFocus(2);
        f->txtReason->setText("APPEAL");
        f->cmdAccept_Click();
    } else {
        main.chooseMenuItem("mnuREPaymentsAdjustTaxBill");
        auto* f = qobject_cast<frmREAdjustTaxBill*>(main.childForm("frmREAdjustTaxBill"));
        ASSERT_TRUE(f);
        f->cboAction->setCurrentIndex(0);
        f->optCountyBill->setChecked(true);
        f->txtBillNo->setText(work.value(2).rightJustified(6));   // paid in full: Yes to its refund
        ASSERT_TRUE(f->refundWanted());
        f->txtCounty->setText(taxbill::dollars(*ParseAmount(f->txtCounty->text()) - Money::dollars(20)));
        f->face_LostFocus(taxbill::FCounty);
        // The sample's bills leave their installments empty; the adjustment wants them to add up.
        for (const auto& [payments, total] : {std::pair{f->txtPayment, f->txtTTotal}, std::pair{f->txtLatePayment, f->txtSTotal}}) {
            payments[0]->setText(total->text());
            payments[1]->setText("0");
            payments[2]->setText("0");
        }
        f->txtReason->setText("APPEAL");
        f->cmdAccept_Click();
    }
    for (const QString& text : msgs.texts())
        std::printf("@@ box %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    std::printf("@@ done\n");
    std::fflush(stdout);
    ::raise(SIGKILL);   // the work is done; the start after it is the proof's
}

namespace {

class KilledRefund : public test::KilledProgram {
protected:
    void SetUp() override
    {
        KilledProgram::SetUp();
        if (!IsSkipped())
            makeBase();
    }

    // A small sample, with one bill paid in full for the paid-bill refund.
    void makeBase()
    {
        test::openNewDatabaseFile(base());
        const QDate today = Clock::today();
        db::writeSampleDatabase(60, today);
        QString problem;
        const auto facts = db::readCountyFacts(&problem);
        ASSERT_TRUE(facts) << problem.toStdString();
        shell::setTaxYear(facts->taxYear);
        const auto in = taxbill::Installation::load();
        ASSERT_TRUE(in);
        for (const db::Row& b : db::select("SELECT BillNo FROM TCMaster WHERE trim(BillNo) <> '' ORDER BY BillNo")) {
            const taxbill::FoundBill bill = taxbill::findBill(b.text("BillNo"), false);
            if (bill.outcome != taxbill::FoundBill::Outcome::Found || taxbill::paidInFull(*in, bill.master))
                continue;
            taxbill::PaymentEntry entry = bench::entryFor(*in, bill, today);
            // Every body the bill levies, so that the lookup finds it paid in full.
            if (entry.selection.bodyTicked != std::array<bool, 3>{true, true, true} || bill.master.money("County") < Money::dollars(50))
                continue;
            const auto planned = taxbill::planPayment(*in, entry);
            if (const auto* plan = std::get_if<taxbill::PaymentPlan>(&planned)) {
                taxbill::storePayment(entry, *plan, bench::headerFor(bill, today), Money(), Money(), today);
                m_paidBill = b.text("BillNo").trimmed();
                break;
            }
        }
        ASSERT_FALSE(m_paidBill.isEmpty());
        // A per capita bill paid in full by a receipt of its own.
        const auto pcBill = db::selectOne("SELECT Control, BillNo, SCBillNo FROM PCMaster WHERE trim(BillNo) <> '' AND TPerCapita > 1 "
                                          "ORDER BY BillNo");
        ASSERT_TRUE(pcBill);
        db::exec("UPDATE PCMaster SET CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F' WHERE BillNo = ?", {pcBill->text("BillNo")});
        db::insert("PCReceipt", {{"Control", pcBill->text("Control")}, {"BillNo", pcBill->text("BillNo")}, {"SCBillNo", pcBill->text("SCBillNo")},
                                 {"Recnum", "202600000001"}, {"RDate", db::dateParam(today)}, {"CPayFlag", "F"}, {"TPayFlag", "F"},
                                 {"SPayFlag", "F"}, {"Payor", "PC PAYOR"}});
        m_pcPaidBill = pcBill->text("BillNo").trimmed();
        db::close();
    }

    // Starts the program for the work, which kills itself at the moment named
    // (or, at "none", once the work is done). The third word of the work is
    // the bill option of a payment; an adjustment takes the paid bill.
    void runProgram(const QString& work, const QString& moment, const QString& option = {})
    {
        freshLive();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString third = work.endsWith("-pay") ? option : work == "pc-adjust" ? m_pcPaidBill : m_paidBill;
        env.insert("TAX_KILL_REFUND", work + " " + moment + " " + third);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledRefundChild.Run"});
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(p.waitForFinished(120000));
        const QByteArray said = p.readAllStandardOutput();
        EXPECT_EQ(said.contains("@@ done"), moment == "none") << "the program was killed at the wrong moment:\n" << said.right(3000).toStdString();
    }

    // Starts the program again, finishing every refund window start-up opens.
    QStringList restartFinishing()
    {
        const auto refundWindow = workTheRefundWindow("none");
        return restart();
    }

    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }

    // Every column of every refund row of the kind, a line a row.
    static QStringList refundRows(TaxKind kind)
    {
        QStringList rows;
        for (const db::Row& r : db::select("SELECT * FROM " + taxbill::refundTable(kind) + " ORDER BY RecNum, RecNumID")) {
            QStringList values;
            for (int i = 0; i < r.record().count(); ++i)
                values << r.record().fieldName(i) + "=" + r.record().value(i).toString();
            rows << values.join(" | ");
        }
        return rows;
    }

    QString m_paidBill, m_pcPaidBill;
};

} // namespace

TEST_F(KilledRefund, AnOverpaymentIsRefundedWholeAfterTheRestartAsWithoutTheKill)
{
    struct Case {
        QString work, option, moment;
        Money told;   // what start-up says is still to be applied: the payee applied before the kill stays
    };
    const Money rest = kOver - Money::dollars(10);
    std::vector<Case> cases;
    for (const QString work : {"re-pay", "pc-pay"})
        for (const QString option : {"county", "school"})
            for (const auto& [moment, told] : {std::pair{QString("committed:1"), kOver}, std::pair{QString("payee"), rest}})
                cases.push_back({work, option, moment, told});

    std::map<QString, QStringList> uninterrupted;   // by work and option
    for (const Case& c : cases) {
        SCOPED_TRACE((c.work + " under " + c.option + " killed at " + c.moment).toStdString());
        const TaxKind kind = c.work == "pc-pay" ? TaxKind::PerCapita : TaxKind::RealEstate;
        const QString receipts = kind == TaxKind::PerCapita ? "PCReceipt" : "TCReceipt";
        QStringList& expected = uninterrupted[c.work + c.option];
        if (expected.isEmpty()) {
            runProgram(c.work, "none", c.option);
            EXPECT_TRUE(restartFinishing().filter("The program stopped").isEmpty());
            expected = refundRows(kind);
            // The rows carry the number typed, in the column of the option.
            const auto receipt = db::selectOne("SELECT BillNo, SCBillNo FROM " + receipts + " WHERE Refund > 0");
            ASSERT_TRUE(receipt);
            const bool school = c.option == "school";
            for (const db::Row& r : db::select("SELECT BillNo, SCBillNo FROM " + taxbill::refundTable(kind))) {
                EXPECT_EQ(r.text("BillNo"), school ? "      " : receipt->text("BillNo"));
                EXPECT_EQ(r.text("SCBillNo"), school ? receipt->text("SCBillNo") : "      ");
            }
            ASSERT_EQ(expected.size(), 2) << expected.join("\n").toStdString();
            db::close();
        }

        runProgram(c.work, c.moment, c.option);
        const QStringList told = restartFinishing();

        // The refund's rows after the restart are those written without the kill, column by column.
        EXPECT_EQ(refundRows(kind).join("\n").toStdString(), expected.join("\n").toStdString());
        // The collector was told which receipt start-up finished, its bill by both numbers, and what was left.
        const auto receipt = db::selectOne("SELECT Recnum, Control, BillNo, SCBillNo, Refund FROM " + receipts + " WHERE Refund > 0");
        ASSERT_TRUE(receipt);
        EXPECT_EQ(receipt->money("Refund"), kOver);
        const QStringList stopped = told.filter("The program stopped before the refund of receipt # " + receipt->text("Recnum"));
        ASSERT_EQ(stopped.size(), 1) << told.join(" / ").toStdString();
        EXPECT_TRUE(stopped[0].contains(QString("(Control #: %1   CT Bill #: %2   SC Bill #: %3)")
                                            .arg(receipt->text("Control").trimmed(), receipt->text("BillNo").trimmed(),
                                                 receipt->text("SCBillNo").trimmed())))
            << stopped[0].toStdString();
        EXPECT_TRUE(stopped[0].contains(taxbill::dollars(c.told) + " of its " + taxbill::dollars(kOver) + " refund")) << stopped[0].toStdString();
        EXPECT_TRUE(told.contains("The total amount of the refund has been applied."));
        db::close();

        // Whole now: the next start offers nothing.
        EXPECT_TRUE(restartFinishing().filter("The program stopped").isEmpty());
        db::close();
    }
}

TEST_F(KilledRefund, APaidBillsRefundStandsWithItsAdjustmentOrNeitherDoes)
{
    struct Case {
        QString work, moment;
        int stands;   // adjustments of the bill and refunds of paid bills after the restart
    };
    for (const Case& c : {Case{"re-adjust", "commit:1", 0}, Case{"re-adjust", "committed:1", 1}, Case{"pc-adjust", "commit:1", 0},
                          Case{"pc-adjust", "committed:1", 1}}) {
        SCOPED_TRACE((c.work + " killed at " + c.moment).toStdString());
        const bool pc = c.work == "pc-adjust";
        runProgram(c.work, c.moment);
        EXPECT_TRUE(restartFinishing().filter("The program stopped").isEmpty());
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE trim(BillNo) = ?").arg(pc ? "PCAdjust" : "TCAdjust"), {pc ? m_pcPaidBill : m_paidBill}),
                  c.stands);
        const QString refunds = pc ? "PCRefundPaid" : "TCRefundPaid";
        EXPECT_EQ(count("SELECT count(*) FROM " + refunds), c.stands);
        if (c.stands) {
            EXPECT_GT(db::selectOne("SELECT Refund FROM " + refunds)->money("Refund"), Money());
        }
        db::close();
    }
}
