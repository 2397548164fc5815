// The adjustment window on amounts it cannot work out, typed as a collector
// types them: a stored rate beyond the bound, or taxes beyond what a column
// holds, are told once when the box typed into is left, never between two
// keys; what was typed stays; and no taxes of another assessment stand
// beside the boxes while the typed ones cannot be worked out.
#include "realestate/frmREAdjustTaxBill.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "shell/ShellTestSupport.h"
#include "support/Keyboard.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "taxbill/AdjustTaxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records what Assessed Land held when each box came up.
class TimedMessages : public ScriptedMessages {
public:
    QLineEdit* watched = nullptr;
    QStringList heldThen;
    ui::Answer ask(const ui::Box& box) override
    {
        heldThen << (watched ? watched->text() : QString());
        return ScriptedMessages::ask(box);
    }
};

class AdjustUnheldTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        shared().gTaxYear = "2024";
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
        t.addCountyMillfile();
        t.addDistrictMillfile();
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
        t.addBill({.assLand = 36300, .assImpr = 0, .faces = {{"County", Money::dollars(199, 65)}, {"Twp", Money::dollars(49, 91)}}});
    }
    void TearDown() override
    {
        w.reset();
        Clock::setFixed({});
    }
    // The bill loaded for adjusting, the focus in Assessed Land.
    void open()
    {
        w.reset(frmREAdjustTaxBill::create());
        ASSERT_TRUE(w);
        w->show();
        QApplication::setActiveWindow(w.get());
        w->cboAction->setCurrentIndex(0);
        w->txtBillNo->setText(test::billNo(1));
        ASSERT_EQ(w->txtAssLand->text(), "36300");
        w->txtAssLand->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == w->txtAssLand; }));
        boxes.watched = w->txtAssLand;
    }
    // Ctrl+A in Assessed Land, the digits at 40 ms a key, then Tab.
    void typeAssessedLand(const QString& digits)
    {
        test::Keyboard keys;
        keys.press(Qt::Key_A, Qt::ControlModifier, 40);
        keys.type(digits + "\t", 40);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
    }

    test::TestDatabase t;
    TimedMessages boxes;
    std::unique_ptr<frmREAdjustTaxBill> w;
};

} // namespace

TEST_F(AdjustUnheldTyping, ARateBeyondTheBoundIsToldOnceWhenTheBoxIsLeftAndWhatWasTypedStays)
{
    db::exec("UPDATE Millfile SET TMR = 99999999 WHERE District = ?", {test::kDistrict});
    open();
    boxes.then(ui::Answer::Ok);
    typeAssessedLand("26300");

    ASSERT_EQ(boxes.texts().size(), 1) << boxes.texts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database (99999999)"))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.heldThen, QStringList{"26300"});
    EXPECT_EQ(w->txtAssLand->text(), "26300");
    EXPECT_EQ(w->txtAdjLand->text(), "-10000");
    EXPECT_EQ(w->txtAssTotal->text(), "26300");
    // No taxes stand beside an assessment they were not worked out from.
    EXPECT_EQ(w->txtTwp->text(), "");
    EXPECT_EQ(w->txtTotal->text(), "");

    // ACCEPT tells it again and stores nothing.
    w->txtReason->setText("REASSESSED");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w->cmdAccept_Click();
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("The Twp/Boro/City Real Estate Millage Rate"));
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 0);
}

TEST_F(AdjustUnheldTyping, TaxesBeyondWhatAColumnHoldsAreToldWhenTheBoxIsLeftAndNoOtherAssessmentsTaxesStay)
{
    db::exec("UPDATE Millfile SET TMR = 999.999999 WHERE District = ?", {test::kDistrict});
    open();
    boxes.then(ui::Answer::Ok);
    typeAssessedLand("2147483647");

    EXPECT_EQ(boxes.texts(), QStringList{"An amount worked out is too large for the program to hold: an amount cannot be more than "
                                         "$999,999,999.99. Nothing was stored."});
    EXPECT_EQ(boxes.heldThen, QStringList{"2147483647"});
    EXPECT_EQ(w->txtAssLand->text(), "2147483647");
    // Not the taxes of 214,748,364 (Township $214,967,163.79): none.
    for (QLineEdit* e : {w->txtCounty, w->txtTwp, w->txtCTotal, w->txtTTotal, w->txtTotal})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();

    // An assessment whose taxes can be held works them out again.
    boxes.clear();
    w->txtAssLand->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == w->txtAssLand; }));
    typeAssessedLand("1000");
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
    EXPECT_EQ(w->txtTwp->text(), "$1,000.00");
}

namespace {

// A box of the window typed into key by key: a grouped number is kept as
// typed and stored as the number it is; a comma out of its place is refused
// only when the box is left and at ACCEPT, never between two keys.
struct TypedBox {
    const char* box;
    const char* keys;
    const char* refusal;   // nullptr: a number, stored
    const char* column;    // what ACCEPT stores from it
    double stored;
    bool assessment;       // the taxes follow each key
    const char* atAccept = nullptr;   // ACCEPT's words, where they are not the box's
};

} // namespace

TEST_F(AdjustUnheldTyping, EveryNumberBoxKeepsAGroupedNumberAndRefusesAMisplacedCommaOnlyWhenLeft)
{
    const TypedBox cases[] = {
        {"txtAssLand", "26,300", nullptr, "AssLand", 26300, true},
        {"txtAssLand", "1,5", "Assessed land must be numeric", nullptr, 0, true},
        {"txtAssImpr", "1,500", nullptr, "AssImpr", 1500, true},
        {"txtAssImpr", "1,5", "Assessed improvements must be numeric", nullptr, 0, true},
        {"txtAdjLand", "1,500", nullptr, "AssLand", 37800, true},
        {"txtAdjLand", "1,5", "Adjusted land must be numeric", nullptr, 0, true},
        {"txtAdjImpr", "1,500", nullptr, "AssImpr", 1500, true},
        {"txtAdjImpr", "1,5", "Adjusted improvements must be numeric", nullptr, 0, true},
        {"txtHSExclusion", "1,500", nullptr, "HSExclusion", 1500, false},
        {"txtHSExclusion", "1,5", "Homestead Exclusion must be numeric", nullptr, 0, false},
        {"txtLateFSExclusion", "1,500", nullptr, "LateFSExclusion", 1500, false},
        {"txtLateFSExclusion", "1,5", "Farmstead Exclusion must be numeric", nullptr, 0, false},
        {"txtExcFace", "1,500", nullptr, "ExcFace", 1500, false},
        {"txtLateExcFace", "1,5", "Exclusion Amount must be numeric", nullptr, 0, false},
        {"txtCounty", "12,345.67", nullptr, "County", 12345.67, false},
        {"txtTwp", "1,5", "Amounts must be numeric", nullptr, 0, false},
        {"txtSchool", "1,500", nullptr, "School", 1500, false},
        {"txtPayment1", "1,500", nullptr, "Payment1", 1500, false},
        {"txtPayment1", "12,345.67", nullptr, "Payment1", 12345.67, false},
        {"txtPayment1", "1,5", "Payment #1 Amount must be numeric", nullptr, 0, false, "Installment Amounts must be numeric"},
        {"txtLatePayment1", "1,5", "Payment #1 Amount must be numeric", nullptr, 0, false, "Installment Amounts must be numeric"},
    };
    for (const TypedBox& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.keys + "\"");
        db::exec("DELETE FROM TCAdjust");
        db::exec("UPDATE TCMaster SET AdjFlag = ' '");
        open();
        auto* box = w->findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_TRUE(box);
        if (QLatin1String(c.box).contains(QLatin1String("Exc"))) {
            (QLatin1String(c.box).startsWith(QLatin1String("txtLate")) ? w->chkLateHFFlag : w->chkHFFlag)->setChecked(true);
        }
        // The fixture's bill carries no installments: they are split from its totals.
        w->cmdCalculate_Click();
        w->cmdCalculateLate_Click();
        if (QLatin1String(c.box).startsWith(QLatin1String("txtPayment")) && c.column) {
            // The other two installments make up the municipal total with the one typed.
            const QString p1 = QString::number(c.stored, 'f', 2);
            w->txtTwp->setText(taxbill::moneyText(*Money::fromDecimalText(p1) + Money::dollars(100)));
            w->txtPayment[1]->setText("$50.00");
            w->txtPayment[2]->setText("$50.00");
        }
        ASSERT_TRUE(box->isEnabled());
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == box; }));
        boxes.watched = box;
        boxes.clear();
        test::Keyboard keys;
        keys.press(Qt::Key_A, Qt::ControlModifier, 40);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
        const QString typed = QLatin1String(c.keys);
        for (qsizetype k = 1; k <= typed.size(); ++k) {
            keys.type(typed.mid(k - 1, 1), 40);
            ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
            const QString sofar = typed.left(k);
            // Each key goes into the box, and nothing is asked between two keys.
            EXPECT_EQ(box->text(), sofar);
            EXPECT_TRUE(boxes.texts().isEmpty()) << sofar.toStdString() << ": " << boxes.texts().join(" | ").toStdString();
            EXPECT_EQ(QApplication::focusWidget(), box);
            if (c.assessment) {
                // The taxes shown are those of the boxes shown, or none.
                const bool number = taxbill::isNumeric(sofar);
                EXPECT_EQ(w->txtCounty->text().isEmpty(), !number) << sofar.toStdString() << " " << w->txtCounty->text().toStdString();
                EXPECT_EQ(w->txtTotal->text().isEmpty(), !number) << sofar.toStdString();
            }
        }
        // Leaving the box: a misplaced comma is refused there, the text kept.
        boxes.then(ui::Answer::Ok);
        keys.type("\t", 40);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
        QTest::qWait(20);
        if (c.refusal) {
            EXPECT_EQ(boxes.texts(), QStringList{QLatin1String(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), typed);
            if (c.assessment) {
                EXPECT_EQ(w->txtCounty->text(), "");
            }
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
            EXPECT_NE(QApplication::focusWidget(), box);
        }
        if (QLatin1String(c.box) == QLatin1String("txtAssLand") && !c.refusal) {
            EXPECT_EQ(w->txtCounty->text(), "$144.65");   // 5.5 mills on 26,300
        }
        // ACCEPT stores the number, or refuses the box and stores nothing.
        w->txtReason->setText("REASSESSED");
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        w->cmdAccept_Click();
        if (c.refusal) {
            EXPECT_EQ(boxes.texts(), QStringList{QLatin1String(c.atAccept ? c.atAccept : c.refusal)});
            EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 0);
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
            const auto row = db::selectOne("SELECT * FROM TCAdjust");
            ASSERT_TRUE(row);
            EXPECT_DOUBLE_EQ(row->number(QLatin1String(c.column)), c.stored);
        }
    }
}

// What could not be worked out is never stored as $0: the taxes cleared for
// a refusal, then a body unticked, then an assessment whose taxes can be
// worked out; the unticked body keeps its amounts as the bill holds them,
// installments and their penalties included, and the ticked ones are
// worked out again.
TEST_F(AdjustUnheldTyping, AnUntickedBodyKeepsTheBillsAmountsAfterARefusalCleared)
{
    const Money county = Money::dollars(199, 65), twp = Money::dollars(49, 91), school = Money::dollars(111, 11);
    db::exec("UPDATE TCMaster SET School = ?, Payment1 = 16.64, Payment2 = 16.64, Payment3 = 16.63, PenPayment2 = 18.30, "
             "PenPayment3 = 18.29, LatePayment1 = 37.04, LatePayment2 = 37.04, LatePayment3 = 37.03, LatePenPayment2 = 38.89, "
             "LatePenPayment3 = 38.88, DExcFace = 1.5, LateDExcFace = 2.5, C1Face = 12.34, C2Face = 5.67",
             {school.toVariant()});
    db::exec("UPDATE Millfile SET TMR = 999.999999 WHERE District = ?", {test::kDistrict});
    // The county's library and debt taxes are levied: their boxes stand beside County's.
    db::exec("UPDATE Millfile SET S1MR = 0.5 WHERE District = '00'");
    t.addSpecialTax({.district = "00", .ward = "0", .mill = 0.25});
    struct Case {
        const char* body;
        std::vector<std::pair<const char*, double>> kept;   // the bill's amounts
        const char* flag;                                   // the body's change flag, left blank
    } cases[] = {
        {"chkCounty", {{"County", county.toDouble()}, {"C1Face", 12.34}, {"C2Face", 5.67}}, "CFlag"},
        {"chkTwp", {{"Twp", twp.toDouble()}, {"Payment1", 16.64}, {"Payment3", 16.63}, {"PenPayment2", 18.30}, {"DExcFace", 1.5}},
         "TFlag"},
        {"chkSchool", {{"School", school.toDouble()}, {"LatePayment1", 37.04}, {"LatePenPayment2", 38.89},
                       {"LatePenPayment3", 38.88}, {"LateDExcFace", 2.5}},
         "SFlag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        db::exec("DELETE FROM TCAdjust");
        db::exec("UPDATE TCMaster SET AdjFlag = ' '");
        open();
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        typeAssessedLand("2147483647");
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(w->txtTotal->text(), "");
        w->findChild<QCheckBox*>(QLatin1String(c.body))->setChecked(false);
        w->txtAssLand->setFocus(Qt::BacktabFocusReason);
        ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == w->txtAssLand; }));
        boxes.clear();
        typeAssessedLand("36300");
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
        // The totals belong to the boxes shown.
        EXPECT_FALSE(w->txtTotal->text().isEmpty());
        w->txtReason->setText("REASSESSED");
        boxes.then(ui::Answer::Ok);
        w->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
        const auto row = db::selectOne("SELECT * FROM TCAdjust");
        ASSERT_TRUE(row);
        for (const auto& [column, amount] : c.kept)
            EXPECT_DOUBLE_EQ(row->number(QLatin1String(column)), amount) << column;
        EXPECT_EQ(row->text(QLatin1String(c.flag)), " ");
        if (QLatin1String(c.body) != QLatin1String("chkTwp")) {
            EXPECT_DOUBLE_EQ(row->number("Twp"), 36300);   // worked out again at the rate stored
        }
    }
}
