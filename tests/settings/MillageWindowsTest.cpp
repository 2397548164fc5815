// The three millage windows as the collector works them: filled when they
// become the active child window, Accept with its refusals and its one save,
// and the fill that puts every box back as stored.
#include "app/Windows.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "settings/frmMaintainMillagesCounty.h"
#include "settings/frmMaintainMillagesSchool.h"
#include "settings/frmMaintainMillagesTownship.h"
#include "shell/frmTaxCollector.h"
#include "shell/ShellTestSupport.h"
#include "support/Keyboard.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "taxbill/PaymentAcceptance.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own database and its
// own list of scripted messages. The tests drive a window directly through its handlers and then
// read Millfile again to see what was really stored.
class MillageWindows : public ::testing::Test {
protected:
    // The members are constructed before SetUp runs, so the database object is already there when
    // the installation is added to it.
    void SetUp() override
    {
        resetSharedState();
        t.addInstallation();
    }
    // Reads the row afresh on each call, so a call after Accept shows what is in the table, not
    // what the window holds. The result is dereferenced at once, so the row must exist; a test
    // that deletes it has to count rows instead.
    db::Row district() { return *db::selectOne("SELECT * FROM Millfile WHERE District = ?", {test::kDistrict}); }
    // The county's figures are in the same table, in the row whose District is '00'. Its rate
    // columns start with S, as the school's do: the county box txtCMR is stored in SMR of this
    // row.
    db::Row county() { return *db::selectOne("SELECT * FROM Millfile WHERE District = '00'"); }
    test::TestDatabase t;
    // An answer has to be queued with then() before the action that opens the box, because the box
    // is answered while that action is still running. The texts add up until clear(), so a test
    // that compares the whole list clears it between steps.
    ScriptedMessages boxes;
};

// Goes once round the whole path: stored row, fill, typing, Accept, stored row. Line1 is never
// successfully edited, so it must come back at its full width of 60.
TEST_F(MillageWindows, FillShowsStoredValuesAndAcceptSavesThem)
{
    // Sixty characters are ten more than the box takes by typing, which sets up the case of a
    // stored text wider than the limit.
    db::exec("UPDATE Millfile SET TMR = 7.25, Line1 = ?, TCPhone = '(555) 010-01423' WHERE District = ?",
             {QString(60, 'L'), test::kDistrict});
    frmMaintainMillagesTownship w;
    // The fill runs from Form_Activate, so calling the handler fills the window without it being
    // shown.
    w.Form_Activate();
    EXPECT_EQ(w.lblTwpBoro->text(), "TESTVILLE");
    EXPECT_EQ(w.txtTMR->text(), "7.25");
    EXPECT_EQ(w.billing[0].lines[0]->text(), QString(60, 'L'));   // a stored line wider than typing allows stays whole
    EXPECT_EQ(w.billing[0].phone->text(), "(555) 010-01423");
    EXPECT_EQ(w.billing[0].dates[0]->text(), "03/01/2024");
    EXPECT_EQ(w.txtTolerance->text(), "1.00");
    EXPECT_TRUE(w.optBillSchoolLate->isChecked());
    // The township window shows the school's time frame but does not let it be changed here.
    EXPECT_FALSE(w.optBillSchoolLate->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit*>("txtCMR")->text(), "5.5");

    // Typing is held to the limit, what was there is not cut.
    w.billing[0].lines[1]->clear();
    w.billing[0].lines[1]->setFocus();
    // Of the 55 keys the first 50 are kept and the last five are dropped.
    QTest::keyClicks(w.billing[0].lines[1], QString(55, 'x'));
    EXPECT_EQ(w.billing[0].lines[1]->text(), QString(50, 'x'));
    // The box already holds 60 characters, so the key must neither be added nor cause the text to
    // be cut back to 50.
    QTest::keyClicks(w.billing[0].lines[0], "y");
    EXPECT_EQ(w.billing[0].lines[0]->text().size(), 60);

    // A blank tolerance counts as zero: Accept writes "0" into the box and saves a zero amount.
    w.txtTolerance->setText("");
    boxes.then(ui::Answer::Ok);
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Record Changed"});
    EXPECT_EQ(boxes.last()->title, "Maintain Millages");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::None);
    EXPECT_EQ(w.txtTolerance->text(), "0");
    const db::Row r = district();
    EXPECT_EQ(r.text("Line1"), QString(60, 'L'));
    EXPECT_EQ(r.text("TCPhone"), "(555) 010-01423");
    EXPECT_EQ(r.text("Line2"), QString(50, 'x'));
    EXPECT_EQ(r.money("Tolerance"), Money());
    EXPECT_EQ(r.number("TMR"), 7.25);
}

// The boxes and options must be set in both directions. A fill that only ticks what is stored as
// on would leave an unsaved tick standing, and the next Accept would save it.
TEST_F(MillageWindows, TheFillSetsEveryBoxAndOptionFromTheStoredValue)
{
    // Stored: no escrow, and a time-frame code that is neither E nor L.
    db::exec("UPDATE Millfile SET PrintEscrow = 0, LatePrintEscrow = 7, BillTwp = 'X', BillSchool = 'X', "
             "SchoolFormula = 'N', Payment1Penalty = 'N', LatePayment1Penalty = 'N' WHERE District = ?",
             {test::kDistrict});
    frmMaintainMillagesTownship twp;
    twp.Form_Activate();
    // The code X matches neither option, so neither may be chosen; the fill does not fall back on
    // a default.
    EXPECT_FALSE(twp.optBillTwpEarly->isChecked());
    EXPECT_FALSE(twp.optBillTwpLate->isChecked());
    // Unsaved edits: a tick and a time frame.
    twp.billing[0].escrow->setChecked(true);
    twp.billing[1].escrow->setChecked(true);
    twp.optBillTwpEarly->setChecked(true);
    // Reset runs the fill again over the edits. Choosing only the option that matches the stored
    // code would not be enough, since with X nothing matches and Early would stay chosen.
    twp.cmdReset_Click();
    EXPECT_FALSE(twp.billing[0].escrow->isChecked());
    EXPECT_FALSE(twp.billing[1].escrow->isChecked());   // only 1 ticks it
    EXPECT_FALSE(twp.optBillTwpEarly->isChecked());
    EXPECT_FALSE(twp.optBillTwpLate->isChecked());
    // So the next Accept cannot store what was not stored.
    boxes.then(ui::Answer::Ok);
    // With Early left over from the edit, this Accept would have found a time frame and replaced
    // the stored X. With both options clear it stops at the missing choice.
    twp.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Twp/Boro/City Billing Time Frame must be selected."});
    EXPECT_EQ(district().text("BillTwp"), "X");

    frmMaintainMillagesSchool school;
    school.Form_Activate();
    // The school window gets the same treatment. Its formula and first penalty are stored as N, so
    // ticks set by hand must be gone after Reset.
    school.optBillSchoolEarly->setChecked(true);
    school.chkFormula->setChecked(true);
    school.chkPayment1Penalty->setChecked(true);
    school.cmdReset_Click();
    EXPECT_FALSE(school.optBillSchoolEarly->isChecked());
    EXPECT_FALSE(school.optBillSchoolLate->isChecked());
    EXPECT_FALSE(school.chkFormula->isChecked());
    EXPECT_FALSE(school.chkPayment1Penalty->isChecked());
    EXPECT_EQ(school.txtMailDate->text(), "07/01/2024");   // any code but E shows the late calendar
}

// The save is tied to the row as it was read at the fill. If that row has changed its tax year or
// has gone by the time of Accept, the user is told that nothing was saved and never sees the
// success message.
TEST_F(MillageWindows, SuccessIsToldOnlyWhenTheRowReadWasChanged)
{
    frmMaintainMillagesCounty c;
    c.Form_Activate();
    c.txtCMR->setText("6");
    // The row read has another tax year by now.
    db::exec("UPDATE Millfile SET TaxYear = '2025' WHERE District = '00'");
    boxes.then(ui::Answer::Ok);
    c.cmdAccept_Click();
    // ASSERT stops the test if the count is wrong, since the lines below read the last box.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.last()->text, "Record Changed");
    EXPECT_TRUE(boxes.last()->text.startsWith("Nothing was saved")) << boxes.last()->text.toStdString();
    // The typed 6 did not reach the row: SMR still has the 5.5 that the window was filled with.
    EXPECT_EQ(county().number("SMR"), 5.5);
    EXPECT_EQ(c.txtCMR->text(), "6");   // what was typed stays for another try

    // A school row that is gone.
    frmMaintainMillagesSchool s;
    // The fill has to come before the delete, so that the window holds a row which no longer
    // exists when Accept runs.
    s.Form_Activate();
    db::exec("DELETE FROM Millfile WHERE District = ?", {test::kDistrict});
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    s.cmdAccept_Click();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.last()->text, "Record Updated");
    // One row left means the county row alone: Accept did not put the deleted school row back. The
    // district() helper cannot be used here, as it needs the row to exist.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM Millfile").toInt(), 1);
}

// Accept tests everything before it saves anything, so one bad box keeps the good ones from being
// stored too. The typed text stays in the window for correction.
TEST_F(MillageWindows, ARefusedAcceptKeepsWhatWasTyped)
{
    frmMaintainMillagesCounty c;
    c.Form_Activate();
    EXPECT_EQ(c.lblCountyName->text(), "Test County");
    // Two boxes hold text that is not a number, yet just one message comes. Accept stops at the
    // first failure, and the library rate is tested before the discount rate.
    c.txtLMR->setText("abc");
    c.txtCD->setText("x");
    c.txtCP->setText("");
    c.txtC1TaxName->setText("NEW NAME");
    boxes.then(ui::Answer::Ok);
    c.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"County Library Millage Rate must be numeric."});
    EXPECT_EQ(boxes.last()->title, "Enter Millage Rates");
    EXPECT_EQ(boxes.last()->icon, ui::Icon::Warning);
    EXPECT_EQ(c.txtCP->text(), "0");           // blanks became 0 before the numbers were tested
    EXPECT_EQ(c.txtC1TaxName->text(), "NEW NAME");
    // The new name was valid but is not in the row, which shows that the refusal applies to the
    // whole window and not only to the bad box.
    EXPECT_EQ(county().text("S1TaxName"), "");

    // Clearing does not treat all boxes alike: the real estate millage becomes empty while the
    // library millage becomes 0.
    c.cmdClearScreen_Click();
    EXPECT_EQ(c.txtCMR->text(), "");
    EXPECT_EQ(c.txtLMR->text(), "0");

    // The municipal window with only the mail date filled.
    frmMaintainMillagesTownship w;
    w.Form_Activate();
    for (QLineEdit* e : w.billing[0].dates)
        e->clear();
    // With the mail date valid and the other early dates empty, the first date to be refused is
    // the discount date, and that is the one the message names.
    w.billing[0].dates[0]->setText("3/1/2025");
    w.txtTMR->setText("9");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Early Billing Discount Date Must Be A Valid Date"});
    EXPECT_EQ(w.txtTMR->text(), "9");
    // The 9 typed for the rate was a good number, but the refused date kept it from being stored.
    EXPECT_EQ(district().number("TMR"), 1.375);
}

// The money boxes of the three windows keep whole cents (a rate keeps its
// decimals), and one the program cannot hold is refused with nothing saved.
TEST_F(MillageWindows, AmountsAreSavedInWholeCentsAndOneTooLargeIsRefused)
{
    const QString tooLarge = QStringLiteral("The amount is too large. An amount cannot be more than $999,999,999.99.");
    // The windows are built once and used for several cases. Form_Activate at the start of each
    // case refills them from the row, which drops what the case before had typed.
    frmMaintainMillagesTownship twp;
    frmMaintainMillagesCounty cty;
    frmMaintainMillagesSchool sch;
    // The common base pointer lets one loop drive all three windows. The column is given apart
    // from the box because the county's names differ, as with txtCPC and SPC.
    struct Case {
        millage::MillageWindow* window;
        const char* box;
        bool countyRow;
        const char* column;
        const char* typed;
        const char* stored;
    };
    // Half a cent goes up and less than half is dropped: 5.005 becomes 5.01 and 0.004 becomes 0.
    // The value 1.005 is a telling one, because as a double it lies just under the half cent and
    // rounding it that way would give 1.00, not 1.01.
    const Case cases[] = {
        {&twp, "txtTPC", false, "TPC", "5.005", "5.01"},
        {&twp, "txtTMO", false, "TMO", "10.125", "10.13"},
        {&twp, "txtTolerance", false, "Tolerance", "1.005", "1.01"},
        {&twp, "txtCertFee", false, "CertFee", "25.005", "25.01"},
        {&cty, "txtCPC", true, "SPC", "5.005", "5.01"},
        {&cty, "txtCMO", true, "SMO", "2.345", "2.35"},
        {&sch, "txtSPC", false, "SPC", "5.005", "5.01"},
        {&sch, "txtSMO", false, "SMO", "0.004", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        c.window->Form_Activate();
        auto* box = c.window->findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_TRUE(box);
        // Queries again at each use, so the checks after Accept see the table and not an earlier
        // copy.
        const auto row = [&] { return c.countyRow ? county() : district(); };
        // Taken anew for each case, as earlier cases have already changed the rows.
        const Money before = row().money(QLatin1String(c.column));

        // A box whose own length limit is shorter never holds such an amount.
        box->setText("12345678901234567890");
        // QLineEdit cuts a text set from code to its maximum length. Twenty characters therefore
        // mean that the whole amount got in and Accept has to refuse it; with fewer, this half of
        // the case does not apply.
        if (box->text().size() == 20) {
            boxes.clear();
            boxes.then(ui::Answer::Ok);
            c.window->cmdAccept_Click();
            EXPECT_EQ(boxes.texts(), QStringList{tooLarge});
            EXPECT_EQ(boxes.last()->title, "Enter Millage Rates");
            EXPECT_EQ(box->text(), "12345678901234567890");
            EXPECT_EQ(row().money(QLatin1String(c.column)), before);
        }

        box->setText(QLatin1String(c.typed));
        boxes.clear();
        // The success text differs between the windows, so no particular box is planned. The count
        // of one and the stored amount below show that the save took place.
        boxes.answerUnplannedWithDefault();
        c.window->cmdAccept_Click();
        // Switched back at once, so that later boxes again need a planned answer.
        boxes.answerUnplannedWithDefault(false);
        EXPECT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(row().money(QLatin1String(c.column)), *Money::fromDecimalText(QLatin1String(c.stored)));
    }

    // The tolerance shown as $1.01 is the one the payment windows apply:
    // a tender exactly $1.01 under the due is taken.
    const Money due = Money::dollars(20);
    // The tender is 18.99 against 20.00 due, a shortage of 1.01 with a tolerance of 1.01, so the
    // limit itself is still accepted. The tolerance is the one saved by the third case; the later
    // township case refilled it from the row and saved it unchanged.
    EXPECT_EQ(taxbill::judgeTender(due - Money::dollars(1, 1), due, district().money("Tolerance")).kind,
              taxbill::TenderCase::Underage);
    // A millage rate keeps its decimals.
    twp.Form_Activate();
    // Four decimals must survive. Treated like an amount, 1.3755 would have been saved as 1.38.
    twp.txtTMR->setText("1.3755");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    twp.cmdAccept_Click();
    EXPECT_EQ(district().number("TMR"), 1.3755);
}

// The box shows the rounded amount, and Accept stores just what the box showed. The user therefore
// never saves a figure that differs from the one on the screen.
TEST_F(MillageWindows, AnAmountStoredWithMoreThanTwoDecimalsIsShownAsItIsSavedAndKeepsTheTypingRule)
{
    // 5.0055 lies above the half cent and rounds to 5.01; 10.1234 lies below it and rounds to
    // 10.12.
    db::exec("UPDATE Millfile SET TPC = 5.0055, TMO = 10.1234 WHERE District = ?", {test::kDistrict});
    frmMaintainMillagesTownship w;
    w.Form_Activate();
    EXPECT_EQ(w.txtTPC->text(), "5.01");
    EXPECT_EQ(w.txtTMO->text(), "10.12");
    w.txtTPC->setFocus();
    // Moves the cursor to the end without selecting, so the 7 would be added to the text and not
    // replace it. It would make 5.017, which has a third decimal, so the key is dropped.
    w.txtTPC->end(false);
    QTest::keyClicks(w.txtTPC, "7");
    EXPECT_EQ(w.txtTPC->text(), "5.01");

    boxes.then(ui::Answer::Ok);
    // Nothing was edited, yet the save replaces the longer stored decimals with whole cents.
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Record Changed"});
    EXPECT_EQ(district().money("TPC"), Money::dollars(5, 1));
    EXPECT_EQ(district().money("TMO"), Money::dollars(10, 12));
    // A second round of fill gives the same texts, so the rounding does not move the amount again.
    w.Form_Activate();
    EXPECT_EQ(w.txtTPC->text(), "5.01");
    EXPECT_EQ(w.txtTMO->text(), "10.12");
}

TEST_F(MillageWindows, ToleranceAndFeeTakeNoSignAndANegativeOneIsNeverSavedOrApplied)
{
    frmMaintainMillagesTownship w;
    w.Form_Activate();
    // Only the sign is dropped; the keys after it are still taken, so "-1.5" leaves 1.5 and not an
    // empty box.
    for (QLineEdit* box : {w.txtTolerance, w.txtCertFee}) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "-1.5");
        EXPECT_EQ(box->text(), "1.5");
        box->clear();
        QTest::keyClicks(box, "+5");
        EXPECT_EQ(box->text(), "5");
    }

    // A negative tolerance stored by an older program is refused, not saved again.
    db::exec("UPDATE Millfile SET Tolerance = -1.5 WHERE District = ?", {test::kDistrict});
    w.Form_Activate();
    // The typing rule holds for keys, not for the fill. A negative amount already stored is
    // therefore shown with its sign, and it is left to Accept to refuse it.
    EXPECT_EQ(w.txtTolerance->text(), "-1.50");
    boxes.then(ui::Answer::Ok);
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Overage/Underage Tolerance cannot be less than zero"});
    EXPECT_EQ(boxes.last()->title, "Enter Millage Rates");
    // The refusal leaves the old figure in the row, so code that reads the tolerance still has to
    // cope with a negative one, as the checks below show.
    EXPECT_EQ(district().money("Tolerance"), -Money::dollars(1, 50));

    // The payment windows apply it as no tolerance: an exact tender is exact,
    // one a dollar short is refused, one a dollar over is a refund of that dollar.
    const Money due = Money::dollars(20), tolerance = district().money("Tolerance");
    // The tenders of 20.00, 19.00 and 21.00 are each judged against the -1.50 just read from the
    // row.
    EXPECT_EQ(taxbill::judgeTender(due, due, tolerance).kind, taxbill::TenderCase::Exact);
    EXPECT_EQ(taxbill::judgeTender(due - Money::dollars(1), due, tolerance).kind, taxbill::TenderCase::Refused);
    const taxbill::TenderOutcome over = taxbill::judgeTender(due + Money::dollars(1), due, tolerance);
    EXPECT_EQ(over.kind, taxbill::TenderCase::Refund);
    // The difference is the full dollar over the amount due; the negative tolerance does not add
    // to it or take from it.
    EXPECT_EQ(over.difference, Money::dollars(1));
}

// "1,5" typed stays as typed and is refused at Accept, in every kind of box,
// never stored as 15; a per capita or occupation amount and an exclusion take
// no sign, and one stored negative is refused, not saved again.
TEST_F(MillageWindows, ACommaOutOfItsPlaceOrASignIsRefusedAtAcceptAndNothingIsStored)
{
    frmMaintainMillagesTownship twp;
    frmMaintainMillagesCounty cty;
    frmMaintainMillagesSchool sch;
    // Each row gives both refusals a box can meet: one for text that is not a number and one for a
    // stored negative amount.
    struct Case {
        millage::MillageWindow* window;
        const char* box;
        bool countyRow;
        const char* column;
        const char* notNumeric;
        const char* negative;   // nullptr: a rate, whose sign the rate bound refuses
    };
    const Case cases[] = {
        {&twp, "txtTolerance", false, "Tolerance", "Overage/Underage Tolerance must be numeric",
         "Overage/Underage Tolerance cannot be less than zero"},
        {&twp, "txtCertFee", false, "CertFee", "Certification Fee must be numeric", "Certification Fee cannot be less than zero"},
        {&twp, "txtTPC", false, "TPC", "Twp/Boro/City Per Capita Rate must be numeric", "Twp/Boro/City Per Capita Rate cannot be less than zero"},
        {&twp, "txtTMO", false, "TMO", "Twp/Boro/City Occupation Rate must be numeric.", "Twp/Boro/City Occupation Rate cannot be less than zero"},
        {&twp, "txtTMR", false, "TMR", "Twp/Boro/City Real Estate Millage Rate must be numeric.", nullptr},
        {&cty, "txtCPC", true, "SPC", "County Per Capita Rate must be numeric", "County Per Capita Rate cannot be less than zero"},
        {&cty, "txtCMO", true, "SMO", "County Occupation Rate must be numeric.", "County Occupation Rate cannot be less than zero"},
        {&cty, "txtCD", true, "SD", "County Real Estate Discount Rate must be numeric.", nullptr},
        {&sch, "txtSPC", false, "SPC", "School Per Capita Rate must be numeric", "School Per Capita Rate cannot be less than zero"},
        {&sch, "txtSMO", false, "SMO", "School Occupation Rate must be numeric.", "School Occupation Rate cannot be less than zero"},
        {&sch, "txtStebRatio", false, "SchoolStebRatio", "Steb Ratio must be numeric", nullptr},
        {&sch, "txtHSExclusion", false, "HSExclusion", "Homestead Exclusion must be numeric", "Homestead Exclusion cannot be less than zero"},
        {&sch, "txtFSExclusion", false, "FSExclusion", "Farmstead Exclusion must be numeric", "Farmstead Exclusion cannot be less than zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Chosen by the case, since the county window saves into another row than the other two.
        const auto row = [&] { return c.countyRow ? county() : district(); };
        const QString column = QLatin1String(c.column);
        // Writes past the window, straight into the row. The column name goes into the SQL text
        // because a placeholder can stand for a value only, while value and district are bound.
        const auto store = [&](int value) {
            db::exec(QStringLiteral("UPDATE Millfile SET %1 = ? WHERE District = ?").arg(column),
                     {value, c.countyRow ? QStringLiteral("00") : test::kDistrict});
        };
        // Two is valid in every column used here, so the fill and the other checks of Accept
        // cannot be what fails. It also serves as the mark that must still be there after the
        // refusal.
        store(2);
        c.window->Form_Activate();
        auto* box = c.window->findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_TRUE(box);
        box->clear();
        box->setFocus();
        // The comma is let through by the box. Dropping it would turn "1,5" into 15 without a
        // word, so the text is kept and judged at Accept.
        QTest::keyClicks(box, "1,5");
        EXPECT_EQ(box->text(), "1,5");
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        c.window->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{QLatin1String(c.notNumeric)});
        EXPECT_EQ(row().number(column), 2);
        EXPECT_EQ(box->text(), "1,5");

        box->clear();
        // Unlike the comma, the minus is dropped as it is typed, in amounts and rates alike.
        QTest::keyClicks(box, "-1.5");
        EXPECT_EQ(box->text(), "1.5");
        if (!c.negative)
            continue;
        // A negative figure cannot be typed, so the only way to get one into the box is to store
        // it and fill the window again.
        store(-1);
        c.window->Form_Activate();
        EXPECT_TRUE(box->text().startsWith(u'-')) << box->text().toStdString();
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        c.window->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{QLatin1String(c.negative)});
        EXPECT_EQ(row().number(column), -1);
        // Without this the -1 would stay in the row, and the next case in the same window could be
        // refused for this column and not for its own.
        store(2);
    }
}

// Typed key by key, as the collector types: a grouped number ("1,500") in a
// box for money or whole dollars is kept as typed and stored as its number; a
// comma out of its place ("1,5") stays in the box, is refused in words at
// Accept and never stored. No key is lost and nothing is asked between two
// keys or when the box is left. A rate takes three whole digits at most, so
// "1,500" is held at "1,50", which is no rate either.
TEST_F(MillageWindows, EveryNumberBoxTypedKeyByKeyStoresAGroupedNumberAndRefusesAMisplacedComma)
{
    frmMaintainMillagesTownship twp;
    frmMaintainMillagesCounty cty;
    frmMaintainMillagesSchool sch;
    // A refusal decides which half of the checks applies. The defaults for the last two members
    // let a row leave out what it does not need.
    struct Case {
        millage::MillageWindow* window;
        const char* box;
        const char* column;
        const char* keys;
        const char* refusal;      // nullptr: stored as the number below
        double stored = 0;
        // Must be the beginning of the keys, since the expected text after each key is cut from
        // the keys themselves.
        const char* held = nullptr;   // where the box stops taking keys, if it does
    };
    const Case cases[] = {
        // Money and whole dollars: the grouped form is a number.
        {&twp, "txtTolerance", "Tolerance", "1,500", nullptr, 1500},
        {&twp, "txtTolerance", "Tolerance", "1,5", "Overage/Underage Tolerance must be numeric"},
        {&twp, "txtCertFee", "CertFee", "1,000", nullptr, 1000},
        {&twp, "txtTPC", "TPC", "12,345.67", nullptr, 12345.67},
        {&twp, "txtTPC", "TPC", "1,5", "Twp/Boro/City Per Capita Rate must be numeric"},
        {&twp, "txtTMO", "TMO", "1,500", nullptr, 1500},
        {&cty, "txtCPC", "SPC", "1,500", nullptr, 1500},
        {&cty, "txtCMO", "SMO", "12,345.67", nullptr, 12345.67},
        {&cty, "txtCMO", "SMO", "12,34", "County Occupation Rate must be numeric."},
        {&sch, "txtSPC", "SPC", "1,000.50", nullptr, 1000.5},
        {&sch, "txtSMO", "SMO", "1,500", nullptr, 1500},
        {&sch, "txtHSExclusion", "HSExclusion", "26,300", nullptr, 26300},
        {&sch, "txtHSExclusion", "HSExclusion", "1,5", "Homestead Exclusion must be numeric"},
        {&sch, "txtFSExclusion", "FSExclusion", "1,500", nullptr, 1500},
        {&sch, "txtFSExclusion", "FSExclusion", "26,30", "Farmstead Exclusion must be numeric"},
        // Millages, percentages and ratios: never a grouped number.
        {&twp, "txtTMR", "TMR", "1,500", "Twp/Boro/City Real Estate Millage Rate must be numeric.", 0, "1,50"},
        {&twp, "txtTMR", "TMR", "1,5", "Twp/Boro/City Real Estate Millage Rate must be numeric."},
        {&twp, "txtTD", "TD", "1,5", "Twp/Boro/City Real Estate Discount Rate must be numeric."},
        {&twp, "txtTP", "TP", "1,5", "Twp/Boro/City Real Estate Penalty Rate must be numeric."},
        {&twp, "txtPCTD", "PCTD", "1,5", "Twp/Boro/City Per Capita Discount Rate must be numeric"},
        {&twp, "txtPCTP", "PCTP", "1,5", "Twp/Boro/City Per Capita Penalty Rate must be numeric"},
        {&cty, "txtCMR", "SMR", "1,5", "County Real Estate Millage Rate must be numeric."},
        {&cty, "txtCD", "SD", "1,5", "County Real Estate Discount Rate must be numeric."},
        {&cty, "txtCP", "SP", "1,5", "County Real Estate Penalty Rate must be numeric."},
        {&cty, "txtC1MR", "S1MR", "1,5", "County Special Millage Rate must be numeric."},
        {&cty, "txtLMR", "LMR", "1,5", "County Library Millage Rate must be numeric."},
        {&cty, "txtPCCD", "PCSD", "1,5", "County Per Capita Discount Rate must be numeric"},
        {&cty, "txtPCCP", "PCSP", "1,5", "County Per Capita Penalty Rate must be numeric"},
        {&sch, "txtSMR", "SMR", "1,5", "School Real Estate Millage Rate must be numeric."},
        {&sch, "txtSD", "SD", "1,5", "School Real Estate Discount Rate must be numeric."},
        {&sch, "txtSP", "SP", "1,5", "School Real Estate Penalty Rate must be numeric."},
        {&sch, "txtS1MR", "S1MR", "1,5", "School Special Millage Rate must be numeric."},
        {&sch, "txtPCSD", "PCSD", "1,5", "School Per Capita Discount Rate must be numeric"},
        {&sch, "txtPCSP", "PCSP", "1,5", "School Per Capita Penalty Rate must be numeric"},
        {&sch, "txtStebRatio", "SchoolStebRatio", "1,5", "Steb Ratio must be numeric"},
        {&sch, "txtMarketRatio", "SchoolMarketRatio", "1,5", "Market Ratio must be numeric"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.keys + "\"");
        const bool countyRow = c.window == &cty;
        const QString column = QLatin1String(c.column);
        // Reads the row again at each call, so it gives the value after Accept and not the one set
        // up below.
        const auto storedNow = [&] { return (countyRow ? county() : district()).number(column); };
        // Every case starts from 2, which none of the cases expects as its stored number. A
        // leftover 2 therefore shows that nothing was written.
        db::exec(QStringLiteral("UPDATE Millfile SET %1 = 2 WHERE District = ?").arg(column),
                 {countyRow ? QStringLiteral("00") : test::kDistrict});
        // Hiding the other two leaves the window under test as the only one of the three that can
        // take the activation and the keys. The casts give the list one element type.
        for (millage::MillageWindow* other : {static_cast<millage::MillageWindow*>(&twp), static_cast<millage::MillageWindow*>(&cty),
                                              static_cast<millage::MillageWindow*>(&sch)})
            if (other != c.window)
                other->hide();
        c.window->show();
        QApplication::setActiveWindow(c.window);
        // Keys go to the focused widget of the active window, so the case cannot go on before the
        // activation has arrived.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        c.window->Form_Activate();
        auto* box = c.window->findChild<QLineEdit*>(QLatin1String(c.box));
        ASSERT_TRUE(box);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(shelltest::waitFor([&] { return QApplication::focusWidget() == box; }));

        // A box shown between two keys is counted, not answered, so the keys go on.
        boxes.clear();
        boxes.answerUnplannedWithDefault();
        test::Keyboard keys;
        // Selects the 2 that the fill put there, so the first key typed replaces it.
        keys.press(Qt::Key_A, Qt::ControlModifier, 40);
        // The keys are delivered while events are being processed, so the box may be read only
        // after they are done.
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
        const QString typed = QLatin1String(c.keys);
        const QString held = c.held ? QLatin1String(c.held) : typed;
        // Here k counts the keys sent so far, and the text is checked after each one, not just at
        // the end.
        for (qsizetype k = 1; k <= typed.size(); ++k) {
            keys.type(typed.mid(k - 1, 1), 40);
            ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
            // Once the box stops taking keys the expected text stops growing. For "1,500" held at
            // "1,50" the fifth key gives min(5, 4) = 4 characters, the same text as after the
            // fourth.
            const QString sofar = typed.left(std::min(k, held.size()));
            EXPECT_EQ(box->text(), sofar);
            EXPECT_TRUE(boxes.texts().isEmpty()) << sofar.toStdString() << ": " << boxes.texts().join(" | ").toStdString();
            // A key that moved the focus would send the following keys somewhere else.
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        // Leaving the box says nothing and keeps what was typed.
        keys.type("\t", 40);
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done(); }));
        // Gives a message that comes late, after the focus has moved, the time to appear before
        // the check for none.
        QTest::qWait(20);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(" | ").toStdString();
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), held);
        // From here on the one expected box is planned, so the default answers are turned off
        // first.
        boxes.answerUnplannedWithDefault(false);

        // Accept stores the number, or refuses the box in words and stores nothing.
        boxes.then(ui::Answer::Ok);
        // Alt+A presses Accept as a click the button shows, a moment later.
        keys.press(Qt::Key_A, Qt::AltModifier, 40);
        // Both conditions are needed: the key can be done before the click it causes has opened
        // the message.
        ASSERT_TRUE(shelltest::waitFor([&] { return keys.done() && !boxes.boxes().empty(); }));
        // A second box or a late change of focus would show up in this time.
        QTest::qWait(20);
        if (c.refusal) {
            EXPECT_EQ(boxes.texts().join(" | ").toStdString(), c.refusal);
            EXPECT_EQ(box->text(), held);
            // Tab had moved the focus away, so Accept itself must have brought it back to the
            // refused box.
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(storedNow(), 2);
        } else {
            EXPECT_EQ(boxes.texts().join(" | ").toStdString(), c.window == &sch ? "Record Updated" : "Record Changed");
            // Compares with a small allowance for floating point, as a number like 12345.67 has no
            // exact double.
            EXPECT_DOUBLE_EQ(storedNow(), c.stored);
        }
        EXPECT_EQ(keys.lost(), 0);
    }
}

// Each button fills in the dates that follow from its own mail date and leaves the other calendar
// alone. Without a valid mail date it changes nothing.
TEST_F(MillageWindows, FigureDatesOnMailDateFillsOneCalendar)
{
    frmMaintainMillagesTownship w;
    w.Form_Activate();
    w.billing[1].dates[0]->setText("");
    boxes.then(ui::Answer::Ok);
    // Pressed through the button, so the test also covers the link between the button and its
    // handler.
    w.cmdCalcDatesLate->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Late Billing Mail Date Must Be A Valid Date"});
    EXPECT_EQ(boxes.last()->title, "Enter Millage Dates");
    EXPECT_EQ(w.billing[1].dates[1]->text(), "08/31/2024");   // nothing else changed

    // The last day of December tests both the change of year and the short month that follows two
    // months later.
    w.billing[0].dates[0]->setText("12/31/2024");
    w.cmdCalcDatesEarly->click();
    QStringList early;
    for (QLineEdit* e : w.billing[0].dates)
        early << e->text();
    // Two months after 12/31/2024 is 2/28/2025, as February has no 31st. The next two months are
    // counted from there and give 4/28, not 4/30. The dates 2/27 and 4/27 are the days before, and
    // the last pair is the end of the mailing year and the day after it.
    EXPECT_EQ(early, QStringList({"12/31/2024", "2/27/2025", "2/28/2025", "4/27/2025", "4/28/2025", "12/31/2024", "1/1/2025"}));

    frmMaintainMillagesSchool s;
    s.Form_Activate();
    s.txtMailDate->setText("03/01/2025");
    // An installment date typed by hand, on a day the calculation would have no reason to leave
    // alone by chance.
    s.txtPayment1Date->setText("4/30/2025");
    s.cmdCalcDates->click();
    // The mail date is written back without leading zeros, in the same form as the calculated
    // dates.
    EXPECT_EQ(s.txtMailDate->text(), "3/1/2025");
    // Four months after the mail date: March 1 gives July 1.
    EXPECT_EQ(s.txtPenDate->text(), "7/1/2025");
    // The installment date is not part of this calculation, so the typed value stays.
    EXPECT_EQ(s.txtPayment1Date->text(), "4/30/2025");
}

// Runs the real main window, because the rule is about which activations count. Switching between
// child windows refills; the whole program losing and regaining the activation does not.
TEST_F(MillageWindows, TheFillRunsOnComingBackFromAnotherChildWindowOnly)
{
    frmTaxCollector main;
    registerWindows(main);
    // A failed ASSERT returns from the test at once, and the guard still removes the registration
    // then. Being declared after the main window, it runs before that window is destroyed.
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    main.chooseMenuItem("mnuUtilitiesMillagesCounty");
    // Lets the event loop deliver the activation that causes the fill.
    QTest::qWait(20);
    // Within this test the pointer hides the fixture's county() helper.
    auto* county = qobject_cast<frmMaintainMillagesCounty*>(main.childForm("frmMaintainMillagesCounty"));
    ASSERT_TRUE(county);
    EXPECT_EQ(county->txtCMR->text(), "5.5");
    EXPECT_EQ(QApplication::focusWidget(), county->txtCMR);

    // Another program, or a box of the window's own, takes the activation and gives it back.
    county->txtCMR->setText("typed");
    // A separate top-level window takes the activation away from the main window, as another
    // program would.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // A fill at this point would throw away the user's typing merely because he had looked at
    // something else.
    EXPECT_EQ(county->txtCMR->text(), "typed");

    // Another child window, and back: the stored values replace the typing.
    main.chooseMenuItem("mnuUtilitiesMillagesSchool");
    QTest::qWait(20);
    ASSERT_TRUE(main.childForm("frmMaintainMillagesSchool"));
    // The refill happens on coming back, not on leaving, so the typing is still there while the
    // school window is active.
    EXPECT_EQ(county->txtCMR->text(), "typed");
    main.chooseMenuItem("mnuUtilitiesMillagesCounty");
    QTest::qWait(20);
    EXPECT_EQ(county->txtCMR->text(), "5.5");
    main.closeOtherWindows();
    // The typed text was replaced and the windows were closed without a question or a warning.
    EXPECT_TRUE(boxes.boxes().empty());
}

// When the fill cannot find a row it needs, the window says which one and remembers that it was
// not filled. A later Accept then has nothing it may save.
TEST_F(MillageWindows, AMissingRowIsNamedAndNothingIsSaved)
{
    // The Millfile rows stay, so the window fails for a missing companion row while the row it
    // would save into exists.
    db::exec("DELETE FROM tbl_Twpboro");
    frmMaintainMillagesSchool s;
    boxes.then(ui::Answer::Ok);
    s.Form_Activate();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.last()->text.contains("tbl_Twpboro row of district 14 ward 1")) << boxes.last()->text.toStdString();
    // Early is chosen so that a time frame is there and differs from the stored L. A save that
    // went through would show in BillSchool.
    s.optBillSchoolEarly->setChecked(true);
    // The list was not cleared after the first box, so last() is used below to get the message
    // from Accept.
    boxes.then(ui::Answer::Ok);
    s.cmdAccept_Click();
    EXPECT_TRUE(boxes.last()->text.startsWith("Nothing was saved"));
    EXPECT_EQ(district().text("BillSchool"), "L");
}

} // namespace

namespace {

// Adds no members: the tests get their own suite name and share the setup and the helpers.
class MillageBounds : public MillageWindows {};

// The same keys go into every rate box of the three windows, so a box without the common typing
// rule fails under its own name.
TEST_F(MillageBounds, EveryRateBoxTakesOnlyWhatARateCanBe)
{
    frmMaintainMillagesTownship twp;
    frmMaintainMillagesCounty cty;
    frmMaintainMillagesSchool sch;
    struct Window {
        millage::MillageWindow* window;
        QStringList boxes;
    };
    const Window windows[] = {
        {&cty, {"txtCMR", "txtCD", "txtCP", "txtC1MR", "txtLMR", "txtPCCD", "txtPCCP"}},
        {&twp, {"txtTMR", "txtTD", "txtTP", "txtPCTD", "txtPCTP"}},
        {&sch, {"txtSMR", "txtSD", "txtSP", "txtS1MR", "txtPCSD", "txtPCSP", "txtStebRatio", "txtMarketRatio"}},
    };
    // Pairs what is typed with what the box must then hold.
    struct Keys {
        const char* typed;
        const char* held;
    };
    const Keys keys[] = {
        {"99999999", "999"},          // three whole digits at most
        {"12.12345678", "12.123456"}, // six decimals at most
        {"-5", "5"},                  // no sign
        {"+1.5", "1.5"},
        {"$1,5x", "1,5"},             // digits and one point only; a comma stays, for Accept to refuse
        {"999.999999", "999.999999"}, // the largest rate
        {".5", ".5"},
    };
    for (const Window& win : windows) {
        win.window->Form_Activate();
        for (const QString& name : win.boxes) {
            auto* box = win.window->findChild<QLineEdit*>(name);
            ASSERT_TRUE(box) << name.toStdString();
            for (const Keys& k : keys) {
                SCOPED_TRACE(name.toStdString() + " " + k.typed);
                // Each entry starts from an empty box, so it is judged without the text of the one
                // before.
                box->clear();
                box->setFocus();
                QTest::keyClicks(box, QLatin1String(k.typed));
                EXPECT_EQ(box->text(), QLatin1String(k.held));
            }
        }
    }

    // TMR 99999999 typed is 999; what is typed is what is saved.
    twp.Form_Activate();
    twp.txtTMR->clear();
    twp.txtTMR->setFocus();
    QTest::keyClicks(twp.txtTMR, "99999999");
    boxes.then(ui::Answer::Ok);
    twp.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Record Changed"});
    // The five digits past the third never entered the box, so the saved rate is 999, within the
    // bound.
    EXPECT_EQ(district().number("TMR"), 999.0);
}

// A box loaded with a rate beyond the bound keeps the typing rule: it takes
// keys that remove characters, or an edit that makes a rate it can hold, and
// shows what is stored until then.
TEST_F(MillageBounds, ABoxLoadedBeyondTheBoundTakesOnlyRemovalsOrARate)
{
    frmMaintainMillagesTownship twp;
    frmMaintainMillagesCounty cty;
    frmMaintainMillagesSchool sch;
    // Gives the column beside the box, because the bad value has to be stored before the window
    // can load it.
    struct Box {
        const char* name;
        const char* column;
    };
    struct Window {
        millage::MillageWindow* window;
        QString district;
        std::vector<Box> boxes;
    };
    const Window windows[] = {
        {&cty, "00", {{"txtCMR", "SMR"}, {"txtCD", "SD"}, {"txtCP", "SP"}, {"txtC1MR", "S1MR"}, {"txtLMR", "LMR"},
                      {"txtPCCD", "PCSD"}, {"txtPCCP", "PCSP"}}},
        {&twp, test::kDistrict, {{"txtTMR", "TMR"}, {"txtTD", "TD"}, {"txtTP", "TP"}, {"txtPCTD", "PCTD"}, {"txtPCTP", "PCTP"}}},
        {&sch, test::kDistrict, {{"txtSMR", "SMR"}, {"txtSD", "SD"}, {"txtSP", "SP"}, {"txtS1MR", "S1MR"}, {"txtPCSD", "PCSD"},
                                 {"txtPCSP", "PCSP"}, {"txtStebRatio", "SchoolStebRatio"}, {"txtMarketRatio", "SchoolMarketRatio"}}},
    };
    // Sends to whatever has the focus and not to the box by name, so a box that loses the focus
    // makes the checks on its text fail.
    auto key = [](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods); };
    // One value far above the bound, one below zero, and one so large that its usual short form
    // has an exponent.
    for (const char* stored : {"99999999", "-1.5", "1e23"}) {
        for (const Window& win : windows) {
            // All columns of the window are set first, so one fill loads all of its boxes with the
            // bad value.
            for (const Box& b : win.boxes)
                db::exec(QStringLiteral("UPDATE Millfile SET %1 = ? WHERE District = ?").arg(QLatin1String(b.column)),
                         {QString(QLatin1String(stored)).toDouble(), win.district});
            win.window->Form_Activate();
            win.window->show();
            QApplication::setActiveWindow(win.window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(win.window));
            for (const Box& b : win.boxes) {
                SCOPED_TRACE(std::string(b.name) + " " + stored);
                auto* box = win.window->findChild<QLineEdit*>(QLatin1String(b.name));
                ASSERT_TRUE(box);
                const QString shown = box->text();
                // The case has a meaning only if the shown text is no valid rate. Otherwise the
                // box would be under the ordinary rule.
                ASSERT_FALSE(ParseRate(shown)) << shown.toStdString();
                box->setFocus(Qt::OtherFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), box);
                // Tried at both ends because a key can give a different result at each. A point
                // typed before 99999999 would make .99999999, which has eight decimals and is
                // still no rate.
                for (int at : {Qt::Key_Home, Qt::Key_End}) {
                    key(at);
                    QTest::keyClicks(QApplication::focusWidget(), "pa9.5 ");
                    EXPECT_EQ(box->text(), shown);
                }
                // Pasting must not be a way round the rule for keys.
                QGuiApplication::clipboard()->setText("pa");
                key(Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(box->text(), shown);
                // The refused keys left the cursor at the end, so this removes the last character.
                // 99999999 becomes 9999999, still no rate, but a removal is taken.
                key(Qt::Key_Backspace);
                EXPECT_EQ(box->text(), shown.chopped(1));
                // Typing the removed character again would add to a text that is no rate, so it is
                // refused although the box held that very text a moment ago.
                QTest::keyClicks(QApplication::focusWidget(), QString(shown.back()));   // not back to what it was
                EXPECT_EQ(box->text(), shown.chopped(1));
                key(Qt::Key_Home);
                key(Qt::Key_Delete);
                // First and last characters are gone now: "-1.5" has become "1.".
                EXPECT_EQ(box->text(), shown.mid(1, shown.size() - 2));
                key(Qt::Key_A, Qt::ControlModifier);
                // With everything selected the first key replaces the whole text by "1", which is
                // a rate, so this edit is taken and the following keys build on it.
                QTest::keyClicks(QApplication::focusWidget(), "12.5");
                EXPECT_EQ(box->text(), "12.5");
                QTest::keyClicks(QApplication::focusWidget(), "x1234567");   // the rule of any rate again
                // The x is dropped, 12345 fills the decimals up to six, and 6 and 7 no longer fit.
                EXPECT_EQ(box->text(), "12.512345");
            }
            // Hidden so that the next window can become the active one.
            win.window->hide();
        }
    }

    // Reset shows the stored rate again, typing still goes nowhere, and
    // Accept refuses it in words, saving nothing.
    db::exec("UPDATE Millfile SET TMR = 99999999 WHERE District = ?", {test::kDistrict});
    // The value was put into the row after the last fill, so Reset is what brings it into the box.
    twp.cmdReset_Click();
    twp.show();
    QApplication::setActiveWindow(&twp);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&twp));
    EXPECT_EQ(twp.txtTMR->text(), "99999999");
    twp.txtTMR->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "pa");
    EXPECT_EQ(twp.txtTMR->text(), "99999999");
    boxes.then(ui::Answer::Ok);
    twp.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The rate cannot be held. A millage, percentage or ratio is at least 0 and at most "
                                         "999.999999 (three whole digits and six decimals)."});
    // The row keeps the value it had: it is neither saved again nor cut to the nearest allowed
    // rate.
    EXPECT_EQ(district().number("TMR"), 99999999.0);
}

TEST_F(MillageBounds, AStoredRateBeyondTheBoundIsRefusedInWordsAndNeverSavedAgain)
{
    // Asking the program for the text keeps this test to the question of when it is shown; the
    // test above spells out the wording.
    const QString refused = RateOutOfRangeText();
    struct Case {
        const char* column;
        const char* value;
        bool countyRow;
    };
    // Covers each side of the range in all three windows. 1000 is the first whole number above the
    // largest rate, 999.999999.
    const Case cases[] = {
        {"TMR", "99999999", false},
        {"TMR", "1e23", false},
        {"TP", "-1", false},
        {"SMR", "1000", true},
        {"SchoolStebRatio", "12345.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The county key is written into the SQL, while the other district is a placeholder. The
        // parameter lists below must follow the same choice, empty for the county and with one
        // value otherwise.
        const QString table = c.countyRow ? QStringLiteral("'00'") : QStringLiteral("?");
        // The value is part of the SQL text, so the database itself reads 1e23 as a number.
        db::exec(QStringLiteral("UPDATE Millfile SET %1 = %2 WHERE District = %3").arg(QLatin1String(c.column), QLatin1String(c.value), table),
                 c.countyRow ? db::Params{} : db::Params{test::kDistrict});
        // A new window for each case, so no typing or chosen option is carried over.
        std::unique_ptr<millage::MillageWindow> w;
        if (c.countyRow)
            w = std::make_unique<frmMaintainMillagesCounty>();
        else if (QLatin1String(c.column) == QLatin1String("SchoolStebRatio"))
            w = std::make_unique<frmMaintainMillagesSchool>();
        else
            w = std::make_unique<frmMaintainMillagesTownship>();
        w->Form_Activate();
        // findChild gives null in a window without this option, and a disabled one is left alone.
        // Where it can be chosen, it makes sure that a missing time frame is not the reason for
        // the refusal.
        if (auto* early = w->findChild<QRadioButton*>("optBillSchoolEarly"); early && early->isEnabled())
            early->setChecked(true);
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        w->cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{refused});
        EXPECT_EQ(boxes.last()->title, "Enter Millage Rates");
        const db::Row row = c.countyRow ? county() : district();
        // The stored number is compared with the same text read as a double, so an unchanged value
        // matches exactly.
        EXPECT_EQ(row.number(QLatin1String(c.column)), QString(QLatin1String(c.value)).toDouble());
        // Puts a valid rate back. TMR and TP are in the same row, and a bad TMR left there would
        // be refused in the TP case as well.
        db::exec(QStringLiteral("UPDATE Millfile SET %1 = 1 WHERE District = %2").arg(QLatin1String(c.column), table),
                 c.countyRow ? db::Params{} : db::Params{test::kDistrict});
    }
}

// An exclusion may be typed with a decimal point, but only zero cents are accepted. A figure with
// cents is refused and not rounded, since rounding would save something the user did not enter.
TEST_F(MillageBounds, AnExclusionIsWholeDollarsInTheSchoolWindow)
{
    frmMaintainMillagesSchool w;
    w.Form_Activate();
    w.optBillSchoolEarly->setChecked(true);
    const long long before = district().integer("HSExclusion");
    // If the box dropped the point, these would read 80005 and 800005. Keeping it lets Accept see
    // the cents and say so.
    for (const char* typed : {"8000.5", "8000.05"}) {
        SCOPED_TRACE(typed);
        w.txtHSExclusion->clear();
        w.txtHSExclusion->setFocus();
        QTest::keyClicks(w.txtHSExclusion, QLatin1String(typed));
        EXPECT_EQ(w.txtHSExclusion->text(), QLatin1String(typed));   // never another number
        boxes.clear();
        boxes.then(ui::Answer::Ok);
        w.cmdAccept_Click();
        EXPECT_EQ(boxes.texts(), QStringList{"Assessments are whole dollars. Please enter the amount without cents."});
        EXPECT_EQ(district().integer("HSExclusion"), before);
    }
    // Ten digits, beyond the stated limit. The homestead figure is made valid in the next step, so
    // the refusal can come from the farmstead one alone.
    w.txtFSExclusion->setText("9999999999");
    // Cents of zero are allowed: 8000.00 is a whole amount and is saved below as 8000.
    w.txtHSExclusion->setText("8000.00");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The assessed value is too large. An assessed value cannot be more than 2,147,483,647."});
    w.txtFSExclusion->setText("500");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    w.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Record Updated"});
    EXPECT_EQ(district().value("HSExclusion"), QVariant(8000LL));
    EXPECT_EQ(district().value("FSExclusion"), QVariant(500LL));
}

} // namespace
