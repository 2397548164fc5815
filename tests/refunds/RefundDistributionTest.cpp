// Refund distribution: the next refund distribution key, and the walk through
// the waiting refunds as the collector answers it.
#include "support/TestEngine.h"
#include "core/SharedState.h"
#include "taxbill/RefundRows.h"
#include "refunds/frmDistributeRefunds.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace taxbill;
using ui::Answer;

namespace {

// Scripted boxes that also note what the window shows when it asks.
class Watching : public ScriptedMessages {
public:
    // Runs while a question is being asked and before its answer is taken, so a test can read the
    // fields of the refund in question.
    std::function<void()> onQuestion;
    Answer ask(const ui::Box& box) override
    {
        // The walk's result messages have other buttons and skip the hook, so it runs once for
        // each refund asked about. The second test is needed because calling an empty
        // std::function throws.
        if (box.buttons == ui::Buttons::YesNoCancel && onQuestion)
            onQuestion();
        return ScriptedMessages::ask(box);
    }
};

// A key is the tax year and two digits: 202500 marks a refund that still waits, 202503 one stamped
// in distribution 03. Answers must be queued in boxes before the call that asks, because the boxes
// are answered during that call.
class RefundDistribution : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        // Has to agree with the 2025 keys the tests write, since create() is given only the tax
        // kind and no year.
        shared().gTaxYear = "2025";
    }
    void TearDown() override
    {
        // A window that has closed itself has already cleared the QPointer, and deleting null does
        // nothing. A window still open goes here, before the fixture's boxes and database are
        // destroyed.
        delete w.data();
        // The tests run no event loop, so an object released with deleteLater() stays alive until
        // these events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void refund(TaxKind kind, const QString& key, const QString& recnum, int id, const QString& billNo = "   101",
                const QString& scBillNo = "      ", Money amount = Money::dollars(12, 50))
    {
        RefundRow r;
        r.control = "00001234";
        r.billNo = billNo;
        r.scBillNo = scBillNo;
        r.recnum = recnum;
        r.recnumId = id;
        // Makes the rows tell apart: receipt 202503030009 with id 2 becomes "PAYEE 09-2".
        r.name = "PAYEE " + recnum.right(2) + "-" + QString::number(id);
        r.reason = "Overpaid";
        r.refund = amount;
        r.disbNum = key;
        r.recorded = QDate(2025, 3, 3);
        insertRefund(kind, r);
    }
    // Turns an empty result into "none", so that running out of numbers can be compared like a
    // key.
    QString next(TaxKind kind = TaxKind::RealEstate) { return nextDistributionKey(kind, "2025").value_or("none"); }
    // Lists the keys by receipt and id, not in the order of insertion; the expected lists in the
    // tests follow the same order.
    QStringList keys(TaxKind kind = TaxKind::RealEstate)
    {
        QStringList out;
        for (const db::Row& r : db::select(QStringLiteral("SELECT DisbNum FROM %1 ORDER BY RecNum, RecNumID").arg(refundTable(kind))))
            out << r.text("DisbNum");
        return out;
    }
    // Opens the window and presses DISTRIBUTE REFUNDS.
    void walk(TaxKind kind = TaxKind::RealEstate)
    {
        w = frmDistributeRefunds::create(kind);
        // A failed ASSERT leaves only this helper; the test that called it goes on with its own
        // checks.
        ASSERT_TRUE(w);
        w->show();
        // The whole walk, with its questions and messages, happens inside this click, so the
        // script must already hold an answer for every box.
        w->cmDistributeRefunds->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "the window closes after the walk";
    }

    test::TestDatabase t;
    Watching boxes;
    // Does not own the window. It turns null when the window is destroyed, which is how walk() can
    // tell that the window closed.
    QPointer<frmDistributeRefunds> w;
};

TEST_F(RefundDistribution, TheNextKeyCountsTheTaxYearsKeysOnly)
{
    EXPECT_EQ(next(), "202501");                       // empty table
    refund(TaxKind::RealEstate, "202500", "202503030001", 1);
    EXPECT_EQ(next(), "202501");                       // only waiting refunds
    refund(TaxKind::RealEstate, "202501", "202503030002", 1);
    refund(TaxKind::RealEstate, "202502", "202503030003", 1);
    EXPECT_EQ(next(), "202503");
    // Leaves a gap at 03. The next key is one above the year's highest, 04 + 1 = 05, and the gap
    // is not filled.
    refund(TaxKind::RealEstate, "202504", "202503030004", 1);
    EXPECT_EQ(next(), "202505");
    EXPECT_EQ(next(TaxKind::PerCapita), "202501");     // each table counts on its own

    // Keys of an earlier year only: this year's numbering starts at 01.
    db::exec("DELETE FROM TCRefund");
    refund(TaxKind::RealEstate, "202407", "202412300001", 1);
    refund(TaxKind::RealEstate, "202400", "202412300002", 1);
    EXPECT_EQ(next(), "202501");
    // A later year's keys do not count either.
    refund(TaxKind::RealEstate, "202603", "202603030001", 1);
    EXPECT_EQ(next(), "202501");

    // 99 used: no number is left this year.
    refund(TaxKind::RealEstate, "202599", "202503030005", 1);
    // Counting on from 202599 would give 202600, a key of the next year, so the result is empty
    // instead.
    EXPECT_EQ(next(), "none");
}

TEST_F(RefundDistribution, NoNumberLeftIsToldAndNothingIsWritten)
{
    refund(TaxKind::RealEstate, "202599", "202503030001", 1);
    refund(TaxKind::RealEstate, "202500", "202503030002", 1);
    boxes.then(Answer::Ok);
    // The message comes from create() itself, which returns null, so a caller must check the
    // pointer before showing the window.
    EXPECT_EQ(frmDistributeRefunds::create(TaxKind::RealEstate), nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{"All refund distribution numbers of this tax year have been used."});
    EXPECT_EQ(boxes.last()->title, "Distribute Refunds");
    EXPECT_EQ(keys(), QStringList({"202599", "202500"}));
}

TEST_F(RefundDistribution, YesNoYesStampsTheFirstAndThirdRefund)
{
    refund(TaxKind::RealEstate, "202500", "202503030001", 1);
    refund(TaxKind::RealEstate, "202500", "202503030001", 2);
    refund(TaxKind::RealEstate, "202500", "202503030002", 1);
    refund(TaxKind::RealEstate, "202501", "202502010001", 1);
    refund(TaxKind::RealEstate, "202502", "202502010002", 1);
    // Each refund takes two answers, one for the question and one for the message after it; the
    // last Ok closes the end message. Three refunds need 3 * 2 + 1 = 7.
    boxes.then(Answer::Yes).then(Answer::Ok).then(Answer::No).then(Answer::Ok).then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    walk();
    const QString done = "Refund Distributed in Refund Distribution # 03.";
    EXPECT_EQ(boxes.texts(), QStringList({"Do you want to distribute this refund?", done, "Do you want to distribute this refund?",
                                          "Refund NOT Distributed!", "Do you want to distribute this refund?", done,
                                          "There are no more refunds to distribute."}));
    EXPECT_EQ(boxes.boxes()[3].icon, ui::Icon::Warning);
    EXPECT_EQ(boxes.boxes()[0].buttons, ui::Buttons::YesNoCancel);
    // The February receipts sort first and keep 01 and 02. The highest key is 02, so this run
    // stamps 03 on the first and third waiting refunds, and the second stays at 202500.
    EXPECT_EQ(keys(), QStringList({"202501", "202502", "202503", "202500", "202503"}));

    // After a run in which every refund was answered No, the same number is offered again.
    boxes.clear();
    // Only the refund refused in the first run still waits, so there is a single question.
    boxes.then(Answer::No).then(Answer::Ok).then(Answer::Ok);
    walk();
    EXPECT_EQ(next(), "202504");
    boxes.clear();
    // Puts the two stamped refunds back to waiting, which leaves 02 as the highest key. Three
    // refusals stamp nothing, so 03 is still the next number: a number is used up by a stamp, not
    // by opening the window.
    db::exec("UPDATE TCRefund SET DisbNum = '202500' WHERE DisbNum = '202503'");
    boxes.then(Answer::No).then(Answer::Ok).then(Answer::No).then(Answer::Ok).then(Answer::No).then(Answer::Ok).then(Answer::Ok);
    walk();
    EXPECT_EQ(next(), "202503");
}

TEST_F(RefundDistribution, CancelStopsTheWalkAndKeepsWhatWasStamped)
{
    for (int id = 1; id <= 3; ++id)
        refund(TaxKind::RealEstate, "202500", "202503030001", id);
    boxes.then(Answer::Yes).then(Answer::Ok).then(Answer::Cancel).then(Answer::Ok);
    walk();
    EXPECT_EQ(boxes.texts().last(), "Refund Distribution CANCELLED!");
    // Question, confirmation, question, cancel message: the third refund is never asked about, and
    // the usual end message does not appear.
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_EQ(keys(), QStringList({"202501", "202500", "202500"}));
}

TEST_F(RefundDistribution, RefundsComeByReceiptAndPayeeAndShowTheirBillNumber)
{
    // Written out of order; a school bill's refund has its number in SCBillNo.
    refund(TaxKind::RealEstate, "202500", "202503030009", 2);
    refund(TaxKind::RealEstate, "202500", "202503030002", 2);
    refund(TaxKind::RealEstate, "202500", "202503030009", 1, "      ", "  5101");
    refund(TaxKind::RealEstate, "202500", "202503030002", 1);
    QStringList seen;
    // Captures by reference: w is still null here and is set by walk() before the first question.
    // The list must live until the walk is over.
    boxes.onQuestion = [&] { seen << w->txtRecnum->text() + "/" + w->txtRecNumID->text() + " " + w->txtBillNo->text() + " " + w->txtRefund->text(); };
    for (int i = 0; i < 4; ++i)
        boxes.then(Answer::No).then(Answer::Ok);
    boxes.then(Answer::Ok);
    walk();
    // The bill numbers keep their padding: one separating space and "   101" make four spaces,
    // while "  5101" makes three.
    EXPECT_EQ(seen, QStringList({"202503030002/1    101 $12.50", "202503030002/2    101 $12.50", "202503030009/1   5101 $12.50",
                                 "202503030009/2    101 $12.50"}));
}

// Fault: the amount showed as a bare number, "3", "2" and "5.1" for $3.00,
// $2.00 and $5.10, where every other refund window shows money.
TEST_F(RefundDistribution, TheRefundAmountShowsAsMoney)
{
    const struct {
        Money amount;
        const char* shown;
    } cases[] = {{Money::dollars(3), "$3.00"}, {Money::dollars(2), "$2.00"}, {Money::dollars(5, 10), "$5.10"},
                 {Money::dollars(0, 5), "$0.05"}, {Money::dollars(1234, 56), "$1,234.56"}};
    // The hook is set anew for each kind because it refers to the list of its own pass. Each pass
    // uses up its 5 * 2 + 1 = 11 answers, so none is left over for the next.
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        int id = 0;
        // One receipt with rising ids, so the walk meets the amounts in the order of the cases.
        for (const auto& c : cases)
            refund(kind, "202500", "202503030001", ++id, "   101", "      ", c.amount);
        QStringList seen;
        boxes.onQuestion = [&] { seen << w->txtRefund->text(); };
        for (size_t i = 0; i < std::size(cases); ++i)
            boxes.then(Answer::No).then(Answer::Ok);
        boxes.then(Answer::Ok);
        walk(kind);
        QStringList expected;
        for (const auto& c : cases)
            expected << c.shown;
        EXPECT_EQ(seen.join(" | ").toStdString(), expected.join(" | ").toStdString());
    }
}

TEST_F(RefundDistribution, ARefundRecordedWhileTheWindowIsOpenGetsThisYearsKey)
{
    // Only last year's refunds so far.
    refund(TaxKind::RealEstate, "202407", "202412300001", 1);
    // The steps of walk() are done by hand here, because a refund has to arrive between opening
    // the window and the click. The walk must find it although nothing was waiting when the window
    // opened.
    w = frmDistributeRefunds::create(TaxKind::RealEstate);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtDisbNum->text(), "01");
    refund(TaxKind::RealEstate, "202500", "202503030001", 1);   // a payment made meanwhile
    w->show();
    boxes.then(Answer::Yes).then(Answer::Ok).then(Answer::Ok);
    w->cmDistributeRefunds->click();
    EXPECT_EQ(keys(), QStringList({"202407", "202501"}));
}

TEST_F(RefundDistribution, AStampTheDatabaseRefusesStopsTheWalk)
{
    for (int id = 1; id <= 3; ++id)
        refund(TaxKind::RealEstate, "202500", "202503030001", id);
    // RAISE(ABORT) undoes only the statement that failed, so the stamp already written to the
    // first refund stays. The trigger fires on updates, not on inserts.
    test::createRefusingTrigger("CREATE TRIGGER refuse_second BEFORE UPDATE ON TCRefund WHEN NEW.RecNumID = 2 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    boxes.then(Answer::Yes).then(Answer::Ok).then(Answer::Yes).then(Answer::Ok);
    walk();
    // The refusal takes the place of the second confirmation and ends the walk, so the third
    // refund is not asked about and keeps 202500.
    EXPECT_EQ(boxes.texts().size(), 4);
    EXPECT_TRUE(boxes.last()->text.startsWith("The tax database refused to distribute this refund")) << boxes.last()->text.toStdString();
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_EQ(keys(), QStringList({"202501", "202500", "202500"}));
}

TEST_F(RefundDistribution, PerCapitaHasItsOwnNumbersAndNoMap)
{
    refund(TaxKind::RealEstate, "202504", "202503030001", 1);
    refund(TaxKind::PerCapita, "202500", "202503030002", 1);
    w = frmDistributeRefunds::create(TaxKind::PerCapita);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmPCDistributeRefunds");
    EXPECT_EQ(w->windowTitle(), "Distribute Refunds");
    // The per capita window has no map field, so code shared by both kinds must check this pointer
    // before using it.
    EXPECT_EQ(w->txtMap, nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_EQ(w->txtDisbNum->text(), "01");
    // walk() assigns a new window to w, and this one would then be out of TearDown's reach.
    delete w.data();

    // Nothing waiting: said at once, nothing written.
    db::exec("DELETE FROM PCRefund");
    boxes.then(Answer::Ok);
    walk(TaxKind::PerCapita);
    EXPECT_EQ(boxes.texts(), QStringList{"There are no more refunds to distribute."});
}

} // namespace
