#include "support/Keyboard.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"

#include "core/Clock.h"
#include "db/CurrentValues.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/StoredRates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace taxbill;

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }
const QDate kToday(2024, 6, 14);

class AdjustWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        shared().gTaxYear = "2024";
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        // The rates of the worked example: county 5.5 mills, municipal 1.375, school 12.3456.
        t.addCountyMillfile();
        t.addDistrictMillfile({.smr = 12.3456});
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
        db::insert("tbl_States", {{"State", "PA"}});
        db::insert("tbl_LandUse", {{"LandUse", "R1"}, {"Desc1", "RESIDENTIAL"}});
        // Yearly amounts on 90000: County 495.00, Twp 123.75, School 1111.10.
        t.addBill({.assLand = 20000, .assImpr = 70000,
                   .faces = {{"County", m("495")}, {"Twp", m("123.75")}, {"School", m("1111.10")}},
                   .columns = {{"HomesteadValue", 10000}, {"FarmsteadValue", 0}, {"LandUse", "R1"},
                               {"Payment1", "41.25"}, {"Payment2", "41.25"}, {"Payment3", "41.25"},
                               {"LatePayment1", "370.37"}, {"LatePayment2", "370.37"}, {"LatePayment3", "370.36"}}});
    }
    void TearDown() override
    {
        w.reset();
        Clock::setFixed({});
    }

    frmREAdjustTaxBill& open()
    {
        w.reset(frmREAdjustTaxBill::create());
        return *w;
    }
    // Chooses the adjust action and looks the bill up, as typing its number and leaving the box does.
    frmREAdjustTaxBill& lookUp(const QString& billNo)
    {
        frmREAdjustTaxBill& f = w ? *w : open();
        f.cboAction->setCurrentIndex(0);
        f.txtBillNo->setText(billNo);
        if (billNo.size() != 6)
            f.txtBillNo_LostFocus();
        return f;
    }
    QString text(const char* name) const { return w->findChild<QLineEdit*>(name)->text(); }
    int count(const char* table) const { return db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }
    db::Row master(const QString& billNo = test::billNo(1)) const
    {
        return *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {billNo});
    }

    test::TestDatabase t;
    ScriptedMessages boxes;
    std::unique_ptr<frmREAdjustTaxBill> w;
};

// Runs a step while a modal window is open: the first modal window that
// shows up gets the step.
void whenModal(std::function<void(QWidget*)> step)
{
    auto tries = std::make_shared<int>(0);
    // The pending timer holds the poll; the poll holds itself only weakly, so
    // it is freed once it stops.
    auto poll = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = poll;
    *poll = [step, tries, self] {
        if (QWidget* modal = test::inFront()) {
            step(modal);
            return;
        }
        if (++*tries < 200)
            if (const auto again = self.lock())
                QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

// A millage stored by hand beyond the rate bound, or a tax worked out beyond
// what an amount box holds: the window says so in words when the box typed
// into is left (never on a change of its text, which each key makes) and at
// Accept, shows neither $.00 nor the tax of the assessment before in place of
// the tax, and stores nothing; the program goes on.
TEST_F(AdjustWindowTest, ARateBeyondTheBoundOrATaxTooLargeIsToldAndNothingIsStored)
{
    const auto tryAdjusting = [&](const QString& land) {
        frmREAdjustTaxBill& f = lookUp("1");
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtAssLand->setFocus(Qt::TabFocusReason);
        boxes.clear();
        boxes.answerUnplannedWithDefault();
        f.txtAssLand->setText(land);
        EXPECT_EQ(boxes.texts(), QStringList{});
        EXPECT_EQ(f.txtTwp->text(), "");   // cleared: neither the tax as it was nor $.00
        f.txtAssImpr->setFocus(Qt::TabFocusReason);   // left onward: told
        const QStringList onChange = boxes.texts();
        f.chkInstallments->setChecked(true);
        f.chkLateInstallments->setChecked(true);
        f.txtReason->setText("APPEAL");
        boxes.clear();
        f.cmdAccept_Click();
        boxes.answerUnplannedWithDefault(false);
        EXPECT_EQ(count("TCAdjust"), 0);
        EXPECT_EQ(master().text("AdjFlag"), " ");
        return std::pair{onChange, boxes.texts()};
    };
    for (const char* mill : {"99999999", "99999999999999999999999"}) {
        SCOPED_TRACE(mill);
        db::exec(QStringLiteral("UPDATE Millfile SET TMR = %1 WHERE District = ?").arg(QLatin1String(mill)), {test::kDistrict});
        w.reset();
        const auto [onChange, onAccept] = tryAdjusting("40000");
        ASSERT_EQ(onChange.size(), 1) << onChange.join(" | ").toStdString();
        EXPECT_TRUE(onChange[0].startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database (")) << onChange[0].toStdString();
        EXPECT_TRUE(onChange[0].endsWith("Correct it in Maintain Township/Borough/City Millages first; nothing was stored."));
        EXPECT_EQ(onAccept, onChange);
    }

    // Within the bound, yet the tax on the largest assessment is more than a box holds.
    db::exec("UPDATE Millfile SET TMR = 999.999999 WHERE District = ?", {test::kDistrict});
    w.reset();
    const auto [onChange, onAccept] = tryAdjusting("2147483647");
    EXPECT_EQ(onChange, QStringList{taxbill::amountNotHeldText()});
    EXPECT_EQ(onAccept, QStringList{taxbill::amountNotHeldText()});
    // A smaller assessment works the taxes out again.
    w->txtAssLand->setText("20000");
    EXPECT_EQ(w->txtTwp->text(), "$90,000.00");   // on 90000 with the improvements
}

} // namespace

TEST_F(AdjustWindowTest, OpensClearedWithTheInstallationsColumns)
{
    frmREAdjustTaxBill& f = open();
    EXPECT_EQ(f.windowTitle(), "Adjust Tax Bill");
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
    EXPECT_TRUE(f.cboAction->isEnabled());
    EXPECT_TRUE(f.optCountyBill->isChecked()); // the school bills go out on 07/01
    EXPECT_EQ(f.lblTwp->text(), "Township:");
    EXPECT_FALSE(f.txtC1Face->isVisibleTo(&f));
    EXPECT_FALSE(f.txtSpecFace[1]->isVisibleTo(&f));
    EXPECT_TRUE(f.txtSchool->isVisibleTo(&f));
    EXPECT_FALSE(f.txtSch1Face->isVisibleTo(&f));
    for (QCheckBox* c : {f.chkCounty, f.chkTwp, f.chkSchool}) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_FALSE(f.txtBillNo->isEnabled());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    EXPECT_TRUE(f.cmdQuery->isEnabled());
    EXPECT_TRUE(f.txtPayment[0]->isEnabled());
    EXPECT_EQ(f.cboState->count(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(AdjustWindowTest, SchoolBillOptionOnceTheSchoolBillsAreOut)
{
    db::exec("UPDATE Millfile SET LateMailDate = ? WHERE District = ?", {db::dateParam(kToday), test::kDistrict});
    EXPECT_TRUE(open().optSchoolBill->isChecked());
}

// The worked figures, reached as a collector reaches them: a bill looked up,
// five months of interim typed in and Calculate pressed.
TEST_F(AdjustWindowTest, InterimCalculationGivesTheWorkedFiguresAndAcceptStoresThem)
{
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.txtBillNo->text(), "     1");
    EXPECT_FALSE(f.txtBillNo->isEnabled());
    EXPECT_TRUE(f.cmdAccept->isEnabled());
    EXPECT_EQ(f.txtAssLand->text(), "20000");
    EXPECT_EQ(f.txtCounty->text(), "$495.00");
    EXPECT_EQ(f.txtTotal->text(), "$1,729.85");
    EXPECT_EQ(f.txtAdjLand->text(), "0");
    EXPECT_EQ(f.nextAdjNo(), 1);

    f.txtCTIntDate->setText("08/01/2024");
    f.txtCTMonths->setText("5");
    f.txtCTTaxYear->setText("2024");
    f.cmdCTCalculate_Click();
    EXPECT_EQ(f.txtCounty->text(), "$206.25");
    EXPECT_EQ(f.computed().disc[FCounty], m("202.13"));
    EXPECT_EQ(f.computed().pen[FCounty], m("226.88"));
    EXPECT_EQ(f.txtTwp->text(), "$51.56");
    EXPECT_EQ(f.txtPayment[0]->text(), "$17.19");
    EXPECT_EQ(f.txtPayment[2]->text(), "$17.18");
    EXPECT_EQ(f.txtSchool->text(), "$1,111.10");
    EXPECT_EQ(f.txtLatePayment[0]->text(), "$370.37");
    EXPECT_EQ(f.txtTotal->text(), "$1,368.91");

    f.txtReason->setText("INTERIM");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    EXPECT_EQ(boxes.last()->title, "Adjust Tax Bill");
    EXPECT_EQ(master().text("AdjFlag"), "A");
    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
    EXPECT_EQ(v.integer("AdjNo"), 1);
    EXPECT_EQ(v.money("County"), m("206.25"));
    EXPECT_EQ(v.money("DCounty"), m("202.13"));
    EXPECT_EQ(v.money("PTwp"), m("56.72"));
    EXPECT_EQ(v.money("Payment2"), m("17.19"));
    EXPECT_EQ(v.money("PenPayment3"), m("18.90"));
    EXPECT_EQ(v.money("LatePenPayment2"), m("388.89"));
    EXPECT_EQ(v.date("CTIntDate"), QDate(2024, 8, 1));
    EXPECT_EQ(v.date("AdjDate"), QDate(2024, 8, 1));
    EXPECT_EQ(v.text("CTMonths"), "5 ");
    EXPECT_EQ(v.text("CFlag") + v.text("TFlag") + v.text("SFlag"), "AA ");
    EXPECT_EQ(v.text("LDesc").trimmed(), "RESIDENTIAL");
    EXPECT_EQ(v.integer("HomesteadValue"), 10000);

    // Cleared for the next bill; the body boxes keep their ticks.
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
    EXPECT_TRUE(f.txtBillNo->text().isEmpty());
    EXPECT_TRUE(f.txtCounty->text().isEmpty());
    EXPECT_EQ(f.txtPayment[0]->text(), "$.00");
    EXPECT_TRUE(f.chkCounty->isChecked());
    EXPECT_FALSE(f.cmdAccept->isEnabled());
}

// Adjusting a bill to zero, then finding its amounts as payment entry does.
TEST_F(AdjustWindowTest, AdjustToZeroIsTheNewCurrentVersion)
{
    frmREAdjustTaxBill& f = lookUp("1");
    for (int face : {FCounty, FTwp, FSchool}) {
        f.txtFace[face]->setText("0");
        f.face_LostFocus(face);
    }
    EXPECT_EQ(f.txtTotal->text(), "$.00");
    EXPECT_EQ(f.txtPayment[0]->text(), "$.00");
    EXPECT_EQ(f.txtLatePayment[2]->text(), "$.00");
    f.txtReason->setText("EXONERATED");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});

    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
    for (const char* c : {"County", "DCounty", "PCounty", "Twp", "School", "PSchool", "Payment1", "LatePayment3"})
        EXPECT_EQ(v.money(c), Money{}) << c;
    EXPECT_EQ(v.text("CFlag") + v.text("TFlag") + v.text("SFlag"), "AAA");

    // The next lookup shows the version and numbers the next one.
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    lookUp("1");
    EXPECT_EQ(boxes.texts().mid(1), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered"}));
    EXPECT_EQ(f.txtAdjNo->text(), "1");
    EXPECT_EQ(f.nextAdjNo(), 2);
    EXPECT_EQ(f.txtCounty->text(), "$.00");
}

TEST_F(AdjustWindowTest, AcceptRefusesInOrderAndWritesNothing)
{
    frmREAdjustTaxBill& f = lookUp("1");
    f.txtTwp->setText("abc");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Amounts must be numeric");
    f.txtTwp->setText("$123.75");
    f.txtPayment[1]->setText("40");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Payment Amounts must equal Total Twp Amount.");
    EXPECT_EQ(boxes.last()->title, "Enter Amounts");
    f.txtPayment[1]->setText("41.25");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Reason must be specified");
    EXPECT_EQ(count("TCAdjust"), 0);
    EXPECT_EQ(master().text("AdjFlag"), " ");

    // A failed check leaves the window reacting as before.
    f.txtAssLand->setText("10000");
    EXPECT_EQ(f.txtAdjLand->text(), "-10000");
    EXPECT_EQ(f.txtCounty->text(), "$440.00");
}

TEST_F(AdjustWindowTest, AssessedAndAdjustedValuesStayInStep)
{
    frmREAdjustTaxBill& f = lookUp("1");
    f.txtAssLand->setText("19500");
    EXPECT_EQ(f.txtAdjLand->text(), "-500");
    EXPECT_EQ(f.txtAdjTotal->text(), "-500");
    EXPECT_EQ(f.txtAssTotal->text(), "89500");
    f.txtAdjLand->setText("-");
    EXPECT_EQ(f.txtAdjLand->text(), "-");
    EXPECT_EQ(f.txtAssLand->text(), "20000");
    f.txtAdjLand->setText("-1000");
    EXPECT_EQ(f.txtAssLand->text(), "19000");
    EXPECT_EQ(f.txtCounty->text(), "$489.50");
    f.txtAssLand->setText("");
    EXPECT_EQ(f.txtAdjLand->text(), "-1000"); // clearing the assessed value changes nothing else

    // An installment is judged when its box is left, never as it changes.
    const size_t before = boxes.boxes().size();
    f.txtPayment[1]->setText("1,");
    EXPECT_EQ(boxes.boxes().size(), before);
    f.txtPayment[1]->setText("");
    EXPECT_EQ(f.txtPayment[1]->text(), "$.00");
}

// An assessment takes whole dollars: the point is refused as it is typed. An
// exclusion amount is kept in whole cents, and one the program cannot hold is
// refused at ACCEPT with nothing stored.
TEST_F(AdjustWindowTest, AssessmentsTakeWholeDollarsAndExclusionAmountsWholeCents)
{
    const QString wholeDollars = "Assessments are whole dollars. Please enter the amount without cents.";
    frmREAdjustTaxBill& f = lookUp("1");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // A fraction typed is never read as more dollars: the box holds it as
    // typed, carries it nowhere, and refuses it in words when left and at ACCEPT.
    f.txtAssLand->setFocus(Qt::TabFocusReason);
    f.txtAssLand->selectAll();
    QTest::keyClicks(f.txtAssLand, "31800.5");
    EXPECT_EQ(f.txtAssLand->text(), "31800.5");
    EXPECT_EQ(f.txtAdjLand->text(), "11800");   // the whole dollars typed before the point
    boxes.then(ui::Answer::Ok);
    f.txtAssImpr->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{wholeDollars});
    EXPECT_EQ(QApplication::focusWidget(), f.txtAssLand);

    f.chkHFFlag->setChecked(true);
    f.txtReason->setText("NEW LAND");
    f.txtAssLand->setText("20000");
    for (QLineEdit* box : {f.txtAssLand, f.txtAssImpr, f.txtAdjLand, f.txtAdjImpr, f.txtHSExclusion, f.txtFSExclusion,
                           f.txtLateHSExclusion, f.txtLateFSExclusion}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString was = box->text();
        box->setText("1000.5");
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        f.cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{wholeDollars});
        if (box->isEnabled()) {
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        EXPECT_EQ(count("TCAdjust"), 0);
        box->setText(was);
    }
    boxes.clear();
    f.chkHFFlag->setChecked(false);

    // A point with no cents after it is whole dollars.
    f.txtAssLand->selectAll();
    QTest::keyClicks(f.txtAssLand, "20000.");
    EXPECT_EQ(f.txtAssLand->text(), "20000.");
    EXPECT_EQ(f.txtAdjLand->text(), "0");

    f.chkHFFlag->setChecked(true);
    f.txtReason->setText("HOMESTEAD");
    f.txtExcFace->setText("12345678901234567890");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The amount is too large. An amount cannot be more than $999,999,999.99."});
    EXPECT_EQ(count("TCAdjust"), 0);
    EXPECT_EQ(master().text("AdjFlag"), " ");

    f.txtExcFace->setText("13.755");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
    EXPECT_EQ(v.money("ExcFace"), m("13.76"));
}

TEST_F(AdjustWindowTest, HomesteadBoxFillsTheExclusionsFromTheBillAndRecomputes)
{
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_FALSE(f.fraExclusion->isEnabled());
    f.chkHFFlag->setChecked(true);
    EXPECT_TRUE(f.fraExclusion->isEnabled());
    EXPECT_EQ(f.txtHSExclusion->text(), "10000");
    EXPECT_EQ(f.txtCounty->text(), "$440.00");      // 5.5 mills on 80000
    EXPECT_EQ(f.txtExcFace->text(), "13.75");       // 1.375 mills on 10000
    EXPECT_EQ(f.txtSchool->text(), "$1,111.10");    // the late value keeps 90000

    // An exclusion above the assessment leaves no tax to pay, and none goes negative.
    f.txtHSExclusion->setText("95000");
    f.exclusion_LostFocus(f.txtHSExclusion);
    EXPECT_EQ(f.txtHSExclusion->text(), "95000");
    EXPECT_EQ(f.txtCounty->text(), "$.00");

    f.txtFSExclusion->setText("");
    boxes.then(ui::Answer::Ok);
    f.exclusion_LostFocus(f.txtFSExclusion);
    EXPECT_EQ(boxes.last()->text, "Farmstead Exclusion must be numeric");
    EXPECT_EQ(f.txtFSExclusion->text(), "0");

    f.chkHFFlag->setChecked(false);
    EXPECT_EQ(f.txtHSExclusion->text(), "0");
    EXPECT_EQ(f.txtCounty->text(), "$495.00");
}

// Months that are no number of months, or that the bill cannot keep whole in
// its two characters, are refused in words when the box is left, at Calculate
// and at ACCEPT: nothing is stored, least of all taxes of 0 or negative
// months, or of four and a half months kept as "4."; the taxes shown are never
// worked out from them.
TEST_F(AdjustWindowTest, InterimMonthsThatAreNoNumberOfMonthsAreRefusedAndStoreNothing)
{
    const QString noMonths = QStringLiteral("Invalid School Interim Months. Months must be more than 0 and no more than 12.");
    const QString tooLong = QStringLiteral("Invalid School Interim Months. Months must fit in two characters, such as \"4\" or \".5\".");
    const std::pair<const char*, QString> cases[] = {{"1,", noMonths}, {"-1", noMonths}, {"0", noMonths}, {"13", noMonths},
                                                     {"+2", noMonths}, {"4.5", tooLong}, {"1.25", tooLong}};
    for (const auto& [months, refused] : cases) {
        SCOPED_TRACE(months);
        frmREAdjustTaxBill& f = lookUp("1");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.txtSCIntDate->setText("07/01/2024");
        f.txtSCTaxYear->setText("2024");
        f.txtSCMonths->setFocus();
        f.txtSCMonths->selectAll();
        QTest::keyClicks(f.txtSCMonths, QString::fromLatin1(months));
        boxes.clear();
        boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
        QTest::keyClick(f.txtSCMonths, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.txtSCMonths);
        f.cmdSCCalculate_Click();
        EXPECT_EQ(f.txtSchool->text(), "");
        // An assessment typed meanwhile works out no taxes from those months.
        f.txtAssLand->setText("30000");
        EXPECT_EQ(f.txtSchool->text(), "");
        EXPECT_EQ(f.txtCounty->text(), "");
        f.txtReason->setText("INTERIM");
        f.cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), (QStringList{refused, refused, refused})) << boxes.texts().join(" / ").toStdString();
        EXPECT_EQ(boxes.last()->title, "Adjust Tax Bill");
        EXPECT_EQ(QApplication::focusWidget(), f.txtSCMonths);
        EXPECT_EQ(db::scalar("SELECT count(*) FROM TCAdjust").toInt(), 0);
        EXPECT_EQ(master().text("AdjFlag"), " ");
        w.reset();
    }
}

// Months that fit are billed, stored, printed and worked out again alike: the
// bill opened again and its Calculate pressed gives the tax first billed,
// also for months typed after a blank.
TEST_F(AdjustWindowTest, InterimMonthsOfAHalfAreStoredAsBilledAndWorkedOutAgainAlike)
{
    int adjustments = 0;
    for (const int round : {0, 1, 0, 1}) {
        SCOPED_TRACE(adjustments);
        // The bill before adjustment and each adjustment are told as it opens.
        boxes.clear();
        for (int told = 0; adjustments > 0 && told <= adjustments; ++told)
            boxes.then(ui::Answer::Ok);
        frmREAdjustTaxBill& f = lookUp("1");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        if (round == 0) {
            f.txtSCIntDate->setText("07/01/2024");
            f.txtSCTaxYear->setText("2024");
            f.txtSCMonths->setFocus();
            f.txtSCMonths->selectAll();
            QTest::keyClicks(f.txtSCMonths, adjustments == 0 ? QStringLiteral(".5") : QStringLiteral(" .5"));
            QTest::keyClick(f.txtSCMonths, Qt::Key_Tab);
        }
        EXPECT_EQ(f.txtSCMonths->text().trimmed(), ".5");
        boxes.clear();
        f.cmdSCCalculate_Click();
        EXPECT_EQ(f.txtSchool->text(), "$46.30");   // 1111.104 x .5 / 12
        f.txtReason->setText("INTERIM");
        boxes.then(ui::Answer::Ok);
        f.cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
        const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
        EXPECT_EQ(v.integer("AdjNo"), ++adjustments);
        EXPECT_EQ(v.text("SCMonths"), ".5");
        EXPECT_EQ(v.money("School"), m("46.30"));
    }
}

// Fault: months refused as their box was left stood beside the taxes worked
// out from the months before (County $101.06, Twp $25.27, School $233.34
// beside "13"). Whichever frame's months are refused, no tax or total worked
// out before stays on the screen, nor comes back at Calculate.
TEST_F(AdjustWindowTest, RefusedMonthsBlankTheTaxesWorkedOutBefore)
{
    for (const bool school : {false, true})
        for (const char* refused : {"1,", "13", "0"}) {
            SCOPED_TRACE(std::string(school ? "School " : "County ") + refused);
            frmREAdjustTaxBill& f = lookUp("1");
            f.show();
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            QLineEdit* months = school ? f.txtSCMonths : f.txtCTMonths;
            (school ? f.txtSCIntDate : f.txtCTIntDate)->setText("07/01/2024");
            (school ? f.txtSCTaxYear : f.txtCTTaxYear)->setText("2024");
            months->setText("6");
            school ? f.cmdSCCalculate_Click() : f.cmdCTCalculate_Click();
            ASSERT_EQ((school ? f.txtSchool : f.txtCounty)->text(), school ? "$555.55" : "$247.50");

            months->setFocus();
            months->selectAll();
            QTest::keyClicks(months, QString::fromLatin1(refused));
            boxes.clear();
            boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
            const auto shownBlank = [&](const char* when) {
                for (QLineEdit* e : {f.txtCounty, f.txtTwp, f.txtSchool, f.txtCTotal, f.txtTTotal, f.txtSTotal, f.txtTotal})
                    EXPECT_EQ(e->text().toStdString(), "") << e->objectName().toStdString() << " " << when;
            };
            QTest::keyClick(months, Qt::Key_Tab);
            EXPECT_EQ(boxes.texts().size(), 1);
            shownBlank("left");
            school ? f.cmdSCCalculate_Click() : f.cmdCTCalculate_Click();
            EXPECT_EQ(boxes.texts().size(), 2);
            shownBlank("at Calculate");
            w.reset();
        }
}

// Fault: ACCEPT without the interim Calculate stored a year's taxes beside
// the months of a part year (School 1,111.10 with SCMonths "6"): the bill
// printed "Months: 6" beside them, and opened again and Calculated gave half.
// ACCEPT works the taxes of the months typed out as Calculate does before it
// stores them, so the bill worked out again gives what was stored.
TEST_F(AdjustWindowTest, AcceptWithoutCalculateStoresTheTaxesOfTheMonthsTyped)
{
    frmREAdjustTaxBill& f = lookUp("1");
    for (QLineEdit* e : {f.txtCTIntDate, f.txtSCIntDate})
        e->setText("07/01/2024");
    for (QLineEdit* e : {f.txtCTMonths, f.txtSCMonths})
        e->setText("6");
    for (QLineEdit* e : {f.txtCTTaxYear, f.txtSCTaxYear})
        e->setText("2024");
    f.chkInstallments->setChecked(true);
    f.chkLateInstallments->setChecked(true);
    f.txtReason->setText("INTERIM");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    ASSERT_EQ(boxes.texts(), QStringList{"Adjustment Recorded"});
    const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
    EXPECT_EQ(v.text("CTMonths"), "6 ");
    EXPECT_EQ(v.text("SCMonths"), "6 ");
    EXPECT_EQ(v.money("County"), m("247.50"));
    EXPECT_EQ(v.money("School"), m("555.55"));

    boxes.clear();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);   // the bill before adjustment, the adjustment
    lookUp("1");
    f.cmdCTCalculate_Click();
    f.cmdSCCalculate_Click();
    for (int face = 0; face < kFaceCount; ++face) {
        const QString column = QLatin1String(faceColumn(face));
        EXPECT_EQ(currencyValue(f.txtFace[face]->text()), v.money(column)) << column.toStdString();
        EXPECT_EQ(f.computed().disc[face], v.money("D" + column)) << column.toStdString();
        EXPECT_EQ(f.computed().pen[face], v.money("P" + column)) << column.toStdString();
    }
}

// What ACCEPT does not work out for months typed without Calculate: a tax the
// collector typed for other months (it is never worked over), or a body left
// unticked, which keeps the bill's taxes beside its frame's new months. It
// refuses in words and stores nothing. A tax typed for the months typed is
// the collector's and is stored as typed.
TEST_F(AdjustWindowTest, AcceptRefusesMonthsTheTaxesKeptWereNotWorkedOutFor)
{
    const QString typedOver = QStringLiteral("The School taxes shown are not those of the School Interim terms typed");
    const QString leftOut = QStringLiteral("The Municipal taxes shown are not those of the County/Municipal Interim terms typed");
    struct Case {
        const char* what;
        bool typedFirst, typedAfter, untickTwp;
        QString refused;   // empty: stored
    };
    for (const Case& c : {Case{"school tax typed, then months", true, false, false, typedOver},
                          Case{"months, then the school tax typed", false, true, false, QString()},
                          Case{"municipality not ticked", false, false, true, leftOut}}) {
        SCOPED_TRACE(c.what);
        frmREAdjustTaxBill& f = lookUp("1");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.chkInstallments->setChecked(true);
        f.chkLateInstallments->setChecked(true);
        const auto typeSchool = [&] {
            f.txtSchool->setFocus();
            f.txtSchool->selectAll();
            QTest::keyClicks(f.txtSchool, "600");
        };
        if (c.typedFirst)
            typeSchool();
        if (c.untickTwp)
            f.chkTwp->setChecked(false);
        QLineEdit* date = c.untickTwp ? f.txtCTIntDate : f.txtSCIntDate;
        date->setText("07/01/2024");
        (c.untickTwp ? f.txtCTMonths : f.txtSCMonths)->setText("6");
        (c.untickTwp ? f.txtCTTaxYear : f.txtSCTaxYear)->setText("2024");
        if (c.typedAfter)
            typeSchool();
        f.txtReason->setText("INTERIM");
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        f.cmdAccept_Click();
        ASSERT_EQ(boxes.texts().size(), 1);
        if (c.refused.isEmpty()) {
            EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
            const db::Row v = *db::currentBillVersion(TaxKind::RealEstate, master()).row;
            EXPECT_EQ(v.money("School"), m("600"));
            EXPECT_EQ(v.text("SCMonths"), "6 ");
        } else {
            EXPECT_TRUE(boxes.last()->text.startsWith(c.refused)) << boxes.last()->text.toStdString();
            EXPECT_EQ(count("TCAdjust"), 0);
        }
        w.reset();
        db::exec("DELETE FROM TCAdjust");
        db::exec("UPDATE TCMaster SET AdjFlag = ' '");
    }
}

TEST_F(AdjustWindowTest, InterimButtonChecksItsFields)
{
    frmREAdjustTaxBill& f = lookUp("1");
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    f.cmdCTCalculate_Click();
    f.txtSCMonths->setText("6");
    f.cmdSCCalculate_Click();
    f.txtSCIntDate->setText("02/30/2024");
    f.txtSCTaxYear->setText("2024");
    f.cmdSCCalculate_Click();
    EXPECT_EQ(boxes.texts(), (QStringList{"Invalid County Tax Year. Tax Year must be either 2023 and 2025.",
                                          "School Interim Date and Tax Year must all be specified in order to record an interim tax.",
                                          "Invalid School Interim Date."}));
    EXPECT_EQ(f.txtSchool->text(), "$1,111.10");
    f.txtSCIntDate->setText("07/01/2024");
    f.cmdSCCalculate_Click();
    EXPECT_EQ(f.txtSchool->text(), "$555.55");
    EXPECT_EQ(f.txtCounty->text(), "$495.00");
}

TEST_F(AdjustWindowTest, VersionsAndAddressesAreShownOneByOne)
{
    t.addAdjustment({.faces = {{"County", m("400")}}});
    t.addAdjustment({.faces = {{"County", m("300")}}});
    t.addAddress({.name = "NEW OWNER"});
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered",
                                          "Adjustment Encountered", "Address Change Encountered"}));
    EXPECT_EQ(f.txtAdjNo->text(), "2");
    EXPECT_EQ(f.nextAdjNo(), 3);
    EXPECT_EQ(f.txtCounty->text(), "$300.00");
    EXPECT_EQ(f.txtName->text(), "NEW OWNER");
}

TEST_F(AdjustWindowTest, InterruptedAdjustmentIsReportedAndTheWindowCloses)
{
    db::exec("UPDATE TCMaster SET AdjFlag = 'A'");
    frmREAdjustTaxBill& f = open();
    f.show();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    lookUp("1");
    EXPECT_EQ(boxes.texts().front(), "Original Bill Before Adjustment");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Critical);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(AdjustWindowTest, UnknownBillClearsTheScreen)
{
    boxes.then(ui::Answer::Ok);
    frmREAdjustTaxBill& f = lookUp("999");
    EXPECT_EQ(boxes.last()->text, "Bill Number Not On File");
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
    EXPECT_TRUE(f.txtBillNo->text().isEmpty());
}

TEST_F(AdjustWindowTest, AddedBillIsStoredAndCanBeFound)
{
    frmREAdjustTaxBill& f = open();
    f.cboAction->setCurrentIndex(1);
    EXPECT_EQ(f.txtCounty->text(), "$.00");
    EXPECT_EQ(f.txtAssLand->text(), "0");
    EXPECT_TRUE(f.txtName->isEnabled());
    EXPECT_FALSE(f.cmdQuery->isEnabled());
    f.txtBillNo->setText("500");
    boxes.thenCancelInput().then(ui::Answer::Ok);
    f.txtBillNo_LostFocus();
    EXPECT_EQ(boxes.texts(), (QStringList{"Enter Map # or Cancel to add manually:", "Manual Entry Selected"}));
    EXPECT_FALSE(f.chkSchool->isChecked()); // a county bill has no school amounts
    f.txtControl->setText("500");
    f.txtName->setText("NEW PARCEL");
    f.txtAssLand->setText("10000");
    EXPECT_EQ(f.txtAdjLand->text(), "10000");
    EXPECT_EQ(f.txtCounty->text(), "$55.00");
    EXPECT_EQ(f.txtSchool->text(), "$.00");
    f.txtReason->setText("NEW HOUSE");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");

    const db::Row added = master("   500");
    EXPECT_EQ(added.text("Control"), "00000500");
    EXPECT_EQ(added.money("County"), m("55"));
    EXPECT_EQ(added.money("DCounty"), m("53.90"));
    EXPECT_EQ(added.text("CoOwner"), " ");
    EXPECT_EQ(count("TCAdds"), 1);
    EXPECT_EQ(db::selectOne("SELECT CFlag || TFlag || SFlag AS F FROM TCAdds")->text("F"), "AA ");
}

// Look-ups, scans and servicer files find a bill by its control number, so
// an added bill never takes one already on file, however short it is typed.
TEST_F(AdjustWindowTest, AddedBillRefusesAControlNumberOnFile)
{
    t.addBill({.control = "00010099", .billNo = test::billNo(98)});
    frmREAdjustTaxBill& f = open();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cboAction->setCurrentIndex(1);
    boxes.thenCancelInput().then(ui::Answer::Ok);
    f.txtBillNo->setText("A00099");   // the sixth character looks it up
    f.txtName->setText("NEW PARCEL");
    f.txtAssLand->setText("10000");
    f.txtReason->setText("NEW HOUSE");
    for (const char* taken : {"00010099", "10099"}) {
        f.txtControl->setText(taken);
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        f.cmdAccept_Click();
        ASSERT_EQ(boxes.boxes().size(), 1u) << taken;
        EXPECT_EQ(boxes.last()->text, "Control Number Already Used - Choose another Control Number");
        EXPECT_EQ(boxes.last()->title, "Adjust Tax Bill");
        EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget(), f.txtControl) << taken;
        EXPECT_EQ(count("TCMaster"), 2);
        EXPECT_EQ(count("TCAdds"), 0);
    }
    f.txtControl->setText("10100");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    EXPECT_EQ(master("A00099").text("Control"), "00010100");
}

TEST_F(AdjustWindowTest, AddedBillRefusals)
{
    frmREAdjustTaxBill& f = open();
    f.cboAction->setCurrentIndex(1);
    // A number already on file is refused at once.
    f.txtBillNo->setText("1");
    boxes.then(ui::Answer::Ok);
    f.txtBillNo_LostFocus();
    EXPECT_EQ(boxes.last()->text, "Bill Number Already Used - Choose another Bill Number");
    EXPECT_TRUE(f.txtBillNo->text().isEmpty());

    // No number at all cannot be stored either.
    f.txtControl->setText("77");
    f.txtName->setText("X");
    f.txtReason->setText("R");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Bill Number must be specified");

    // A zero total asks first; No stops.
    f.txtBillNo->setText("777");
    boxes.thenCancelInput().then(ui::Answer::Ok);
    f.txtBillNo_LostFocus();
    boxes.then(ui::Answer::No).then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.texts().mid(boxes.texts().size() - 2),
              (QStringList{"Total Value is ZERO. Do you still want to add this bill with a ZERO value?.",
                           "Adding tax bill has been aborted."}));
    EXPECT_EQ(count("TCAdds"), 0);
    EXPECT_EQ(count("TCMaster"), 1);
}

TEST_F(AdjustWindowTest, CopyByMapNumberTakesTheParcelsOwnerAndProperty)
{
    frmREAdjustTaxBill& f = open();
    f.cboAction->setCurrentIndex(1);
    f.txtBillNo->setText("123");
    boxes.thenInput("14-001-001");
    f.txtBillNo_LostFocus();
    EXPECT_EQ(f.txtName->text(), "TEST OWNER");
    EXPECT_EQ(f.txtControl->text(), "00000123");
    EXPECT_EQ(f.txtAssLand->text(), "0");
    EXPECT_EQ(f.txtCounty->text(), "$.00");

    // Clearing forgets the copied parcel.
    f.cmdClearScreen_Click();
    EXPECT_TRUE(f.txtName->text().isEmpty());
    EXPECT_EQ(f.txtLatePayment[0]->text(), "$.00");
}

TEST_F(AdjustWindowTest, LoweringAPaidCountyOffersItsRefund)
{
    db::exec("UPDATE TCMaster SET CPayFlag = 'D'");
    db::exec("UPDATE TCMaster SET County = 100, DCounty = 98, PCounty = 110");
    db::insert("TCReceipt", {{"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                             {"Recnum", "000000000042"}, {"CPayFlag", "D"}, {"TPayFlag", " "}, {"SPayFlag", " "},
                             {"Payor", "PAT PAYOR"}, {"PCity", "PAYTOWN"}});
    frmREAdjustTaxBill& f = lookUp("1");
    // Not paid in full: the county box is unticked, the others stay open.
    EXPECT_FALSE(f.chkCounty->isChecked());
    EXPECT_FALSE(f.txtCounty->isEnabled());
    EXPECT_TRUE(f.txtTwp->isEnabled());

    boxes.then(ui::Answer::Yes);
    f.chkCounty->setChecked(true);
    EXPECT_EQ(boxes.last()->text,
              "The COUNTY portion of this account has already been paid in full. Do you want to continue and create a COUNTY refund?");
    EXPECT_TRUE(f.refundWanted());
    EXPECT_TRUE(f.txtCounty->isEnabled());
    f.txtCounty->setText("80");
    f.face_LostFocus(FCounty);
    f.txtReason->setText("APPEAL");

    bool refundShown = false;
    whenModal([&](QWidget* modal) {
        auto* r = qobject_cast<frmRERefundPaid*>(modal);
        ASSERT_NE(r, nullptr);
        refundShown = true;
        EXPECT_EQ(r->txtRefund->text(), "$19.60");
        EXPECT_EQ(r->txtAdjNo->text(), "0");
        EXPECT_EQ(r->txtName->text().trimmed(), "PAT PAYOR");
        r->txtDesc1->setText("BILL LOWERED");
        r->cmdApplyRefund_Click();
    });
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_TRUE(refundShown);
    EXPECT_EQ(boxes.texts().mid(1), (QStringList{"The refund has been applied.", "Adjustment Recorded"}));
    const auto row = db::selectOne("SELECT * FROM TCRefundPaid");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->money("County"), m("20"));
    EXPECT_EQ(row->money("DCounty"), m("-0.40"));
    EXPECT_EQ(row->money("Refund"), m("19.60"));
    EXPECT_EQ(row->text("RecNum"), "000000000042");
    EXPECT_EQ(row->text("DFP"), "D");
    EXPECT_EQ(count("TCAdjust"), 1);
}

// Fault: the refund row took the refund window's box, an eight-character
// one-line copy of the control number ("0001 001" for "0001", a tab and
// "0014"), so the refund named no bill.
TEST_F(AdjustWindowTest, ThePaidBillsRefundNamesItsBillByTheControlNumberAsStored)
{
    const QString control = QStringLiteral("0001\t0014");
    db::exec("UPDATE TCMaster SET Control = ?, CPayFlag = 'D', DCounty = 485.10, PCounty = 544.50", {control});
    db::insert("TCReceipt", {{"Control", control}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                             {"Recnum", "000000000042"}, {"CPayFlag", "D"}, {"TPayFlag", " "}, {"SPayFlag", " "},
                             {"Payor", "PAT PAYOR"}});
    frmREAdjustTaxBill& f = lookUp("1");
    boxes.then(ui::Answer::Yes);
    f.chkCounty->setChecked(true);
    f.txtAssLand->setText("19000");
    ASSERT_EQ(f.txtCounty->text(), "$489.50");
    f.txtReason->setText("APPEAL");
    QString shownControl;
    whenModal([&](QWidget* modal) {
        auto* r = qobject_cast<frmRERefundPaid*>(modal);
        ASSERT_NE(r, nullptr);
        shownControl = r->txtControl->text();
        r->txtDesc1->setText("LAND LOWERED");
        r->cmdApplyRefund_Click();
    });
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    f.cmdAccept_Click();
    ASSERT_EQ(boxes.texts().mid(1), (QStringList{"The refund has been applied.", "Adjustment Recorded"}));
    EXPECT_EQ(shownControl.toStdString(), "0001 0014");
    const auto row = db::selectOne("SELECT Control, Refund FROM TCRefundPaid");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("Control").toStdString(), control.toStdString());
    EXPECT_GT(row->money("Refund"), Money());
}

// The window closed while its refund window is up (its Exit typed ahead, as a
// fast typist can): it stays until ACCEPT's handler returns, and the refund
// then applied records neither the refund nor the adjustment.
TEST_F(AdjustWindowTest, ClosedUnderItsRefundWindowItRecordsNothing)
{
    db::exec("UPDATE TCMaster SET CPayFlag = 'D'");
    db::exec("UPDATE TCMaster SET County = 100, DCounty = 98, PCounty = 110");
    db::insert("TCReceipt", {{"Control", "00001001"}, {"BillNo", test::billNo(1)}, {"SCBillNo", "200001"},
                             {"Recnum", "000000000042"}, {"CPayFlag", "D"}, {"TPayFlag", " "}, {"SPayFlag", " "},
                             {"Payor", "PAT PAYOR"}, {"PCity", "PAYTOWN"}});
    frmTaxCollector main;
    main.show();
    QPointer<frmREAdjustTaxBill> f = qobject_cast<frmREAdjustTaxBill*>(
        main.openChild("frmREAdjustTaxBill", [] { return frmREAdjustTaxBill::create(); }));
    ASSERT_TRUE(f);
    f->cboAction->setCurrentIndex(0);
    f->txtBillNo->setText("1");
    f->txtBillNo_LostFocus();
    boxes.then(ui::Answer::Yes);
    f->chkCounty->setChecked(true);
    f->txtCounty->setText("80");
    f->face_LostFocus(FCounty);
    f->txtReason->setText("APPEAL");
    const std::size_t asked = boxes.boxes().size();

    bool heldUnderIt = false;
    whenModal([&](QWidget* modal) {
        auto* r = qobject_cast<frmRERefundPaid*>(modal);
        ASSERT_NE(r, nullptr);
        frmTaxCollector::closeChild(f);
        heldUnderIt = f && !f->isVisible();
        r->txtDesc1->setText("BILL LOWERED");
        r->cmdApplyRefund_Click();
    });
    // Pressed as the collector presses it: an event of the window.
    QTimer::singleShot(0, f->cmdAccept, &QPushButton::click);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f; }, 5000)) << "the window outlived its handler";
    EXPECT_TRUE(heldUnderIt);
    EXPECT_EQ(boxes.texts().mid(int(asked)), QStringList());
    EXPECT_EQ(count("TCRefundPaid"), 0);
    EXPECT_EQ(count("TCAdjust"), 0);
    EXPECT_EQ(master().money("County"), m("100"));
}

TEST_F(AdjustWindowTest, NoRefundWindowWithoutAReceipt)
{
    db::exec("UPDATE TCMaster SET CPayFlag = 'X'");
    boxes.then(ui::Answer::Ok);
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_EQ(boxes.last()->title, "Payment Information");
    boxes.then(ui::Answer::Yes);
    f.chkCounty->setChecked(true);
    f.txtCounty->setText("80");
    f.face_LostFocus(FCounty);
    f.txtReason->setText("APPEAL");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Adjustment Recorded");
    EXPECT_EQ(count("TCRefundPaid"), 0);
    EXPECT_EQ(count("TCAdjust"), 1);
}

TEST_F(AdjustWindowTest, PaidInFullAsksFirstAndNoClearsTheScreen)
{
    db::exec("UPDATE TCMaster SET CPayFlag = 'D', TPayFlag = 'D', SPayFlag = 'F'");
    boxes.then(ui::Answer::No);
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_EQ(boxes.last()->text, "This account has already been paid in full. Do you want to continue and create a refund?");
    EXPECT_EQ(f.cboAction->currentIndex(), -1);
    EXPECT_FALSE(f.refundWanted());

    boxes.then(ui::Answer::Yes);
    lookUp("1");
    EXPECT_TRUE(f.refundWanted());
    EXPECT_TRUE(f.chkCounty->isChecked());
    EXPECT_TRUE(f.txtSchool->isEnabled());
    // Clearing drops the refund choice with the bill.
    f.cmdClearScreen_Click();
    EXPECT_FALSE(f.refundWanted());
}

// Leaving a field reacts, except when a command button is pressed with the mouse.
TEST_F(AdjustWindowTest, CommandButtonPressedWithTheMouseKeepsTheFieldQuiet)
{
    frmREAdjustTaxBill& f = lookUp("1");
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    if (!f.isActiveWindow())
        GTEST_SKIP() << "no active window on this platform";
    f.txtTwp->setFocus(Qt::TabFocusReason);
    f.txtTwp->setText("abc");
    f.cmdClearScreen->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(boxes.boxes().empty());
    f.txtTwp->setFocus(Qt::MouseFocusReason);
    boxes.then(ui::Answer::Ok);
    f.txtCounty->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(boxes.texts(), QStringList{"Amounts must be numeric"});
    EXPECT_EQ(QApplication::focusWidget(), f.txtTwp);
}

// What the adjustment stores is what the payment window then works from.
TEST_F(AdjustWindowTest, PaymentWindowShowsTheAdjustedAmounts)
{
    frmREAdjustTaxBill& f = lookUp("1");
    for (int face : {FCounty, FTwp, FSchool}) {
        f.txtFace[face]->setText("0");
        f.face_LostFocus(face);
    }
    f.txtFace[FCounty]->setText("100");
    f.face_LostFocus(FCounty);
    f.txtReason->setText("LOWERED");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();

    std::unique_ptr<frmREReceivePayment> pay(frmREReceivePayment::create());
    ASSERT_TRUE(pay);
    pay->optCountyBill->setChecked(true);
    pay->txtBillNo->setText(test::billNo(1));
    EXPECT_EQ(pay->txtAdjNo->text(), "1");
    EXPECT_EQ(pay->txtCounty->text(), "$100.00"); // the county bill is in its face period on 06/14
    EXPECT_EQ(pay->txtTwp->text(), "$.00");
    EXPECT_EQ(pay->txtSchool->text(), "$.00");
}

TEST_F(AdjustWindowTest, AddedBillCanBePaid)
{
    frmREAdjustTaxBill& f = open();
    f.cboAction->setCurrentIndex(1);
    f.txtBillNo->setText("500");
    boxes.thenCancelInput().then(ui::Answer::Ok);
    f.txtBillNo_LostFocus();
    f.txtControl->setText("500");
    f.txtName->setText("NEW PARCEL");
    f.txtAssLand->setText("10000");
    f.txtReason->setText("NEW HOUSE");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    ASSERT_EQ(count("TCAdds"), 1);

    std::unique_ptr<frmREReceivePayment> pay(frmREReceivePayment::create());
    ASSERT_TRUE(pay);
    pay->optCountyBill->setChecked(true);
    pay->txtBillNo->setText("   500");
    ASSERT_TRUE(pay->billOnScreen());
    EXPECT_EQ(pay->txtCounty->text(), "$55.00");
    EXPECT_EQ(pay->txtTwp->text(), "$13.75");
    pay->txtPayor->setText("NEW PARCEL");
    pay->txtChecknum->setText("101");
    pay->txtAmount->setText(pay->txtTotal->text());
    boxes.then(ui::Answer::Yes).then(ui::Answer::Ok);
    pay->cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Payment Received");
    const auto receipt = db::selectOne("SELECT * FROM TCReceipt WHERE BillNo = '   500'");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->money("County"), m("55"));
    EXPECT_EQ(receipt->text("Control"), "00000500");
    EXPECT_EQ(master("   500").text("CPayFlag"), "F");
}

// A query window hands a bill over: clear, action, bill option and number.
TEST_F(AdjustWindowTest, QueryHandOverLooksTheBillUpByItsNumber)
{
    frmREAdjustTaxBill& f = open();
    shared().gREFromQuery = true;
    f.cmdClearScreen_Click();
    f.cboAction->setCurrentIndex(0);
    f.optCountyBill->setChecked(true);
    f.txtBillNo->setText(test::billNo(1));
    shared().gREFromQuery = false;
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.txtName->text(), "TEST OWNER");
    EXPECT_TRUE(f.cmdAccept->isEnabled());
    EXPECT_TRUE(f.cboAction->isEnabled()); // the hand-off leaves the action list as the query set it
}

// Leaving the municipal amount splits the installments again, keeping the
// ones already paid.
TEST_F(AdjustWindowTest, PaidInstallmentIsKeptWhenTheMunicipalAmountChanges)
{
    db::exec("UPDATE TCMaster SET TPayFlag = 'I', Pay1Flag = 'F'");
    boxes.answerUnplannedWithDefault(); // the payment history of the installment
    frmREAdjustTaxBill& f = lookUp("1");
    EXPECT_FALSE(f.txtPayment[0]->isEnabled());
    EXPECT_TRUE(f.txtPayment[1]->isEnabled());
    f.txtTwp->setText("100");
    f.face_LostFocus(FTwp);
    EXPECT_EQ(f.txtPayment[0]->text(), "$41.25");
    EXPECT_EQ(f.txtPayment[1]->text(), "$29.38");
    EXPECT_EQ(f.txtPayment[2]->text(), "$29.37");
    f.cmdCalculate_Click();
    EXPECT_EQ(f.txtPayment[0]->text(), "$41.25");
}
