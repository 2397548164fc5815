// The per capita taxpayer browser: the rows from the typed value on, one
// taxpayer at a time, the amounts of the current version in the period of
// the day, the ends of the list, and the hand-off of the taxpayer shown.

#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCQueryIndividual.h"

#include "shell/ChildAccessKeys.h"
#include "shell/frmTaxCollector.h"
#include "support/ScriptedMessages.h"
#include "support/TopLevelForms.h"

#include "PCFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// Whether a widget was shown while it was watched.
class ShowSeen : public QObject {
public:
    explicit ShowSeen(QWidget* w) { w->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::Show;
        return false;
    }
};

class PCQueryIndividual : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();   // TEST RESIDENT: county 5, municipal 10 + 10, school 5
        t->addPCAdjustment({.faces = {{"TOccupation", m("0")}}});
        t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .name = "ADAMS, AL",
                      .faces = {{"CPerCapita", m("5")}, {"TPerCapita2", m("3")}}});
    }
    void TearDown() override
    {
        w.reset();
        test::deleteTopLevelForms();
        PCDb::TearDown();
    }
    frmPCQueryIndividual& open()
    {
        w.reset(frmPCQueryIndividual::create());
        return *w;
    }
    ScriptedMessages boxes;
    std::unique_ptr<frmPCQueryIndividual> w;
};

} // namespace

TEST_F(PCQueryIndividual, ShowsEachTaxpayersCurrentVersionInTheDaysPeriod)
{
    frmPCQueryIndividual& f = open();
    f.txtName->setText("adams");
    f.cmdSearch_Click();
    EXPECT_TRUE(f.optDiscount->isChecked());   // the clock stands before the last discount day
    EXPECT_EQ(f.txtPName->text(), "ADAMS, AL");
    EXPECT_EQ(f.txtAmount[0]->text(), "$4.90");
    // The second municipal per capita tax is not levied: its box is hidden but counts in the totals.
    EXPECT_TRUE(f.txtAmount[3]->isHidden());
    EXPECT_EQ(f.txtTTotal->text(), "$2.94");
    EXPECT_EQ(f.txtTotal->text(), "$7.84");

    f.cmdForward_Click();
    EXPECT_EQ(f.txtPName->text(), "TEST RESIDENT");
    EXPECT_EQ(f.txtAdjFlag->text(), "A");
    EXPECT_EQ(f.txtAmount[4]->text(), "$.00");     // the adjustment's occupation tax
    f.optFace->setChecked(true);
    EXPECT_EQ(f.txtTTotal->text(), "$10.00");
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    f.cmdForward_Click();
    EXPECT_EQ(boxes.last()->text, "You have reached the end of the file");
    EXPECT_EQ(f.txtPName->text(), "TEST RESIDENT");
    f.cmdForward_Click();
    EXPECT_EQ(boxes.boxes().size(), 2u);
    f.cmdBackward_Click();
    EXPECT_EQ(f.txtPName->text(), "TEST RESIDENT");

    // The taxpayer shown goes to the adjustment window, looked up once.
    boxes.clear();
    boxes.answerUnplannedWithDefault();
    f.cmdAdjust->click();
    auto* adjust = test::topLevelForm<frmPCAdjustTaxBill>("frmPCAdjustTaxBill");
    ASSERT_NE(adjust, nullptr);
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered"}));
    EXPECT_EQ(adjust->txtControl->text(), "00002001");
    EXPECT_FALSE(shared().gPCFromQuery);
}

TEST_F(PCQueryIndividual, ASearchPastEveryKeyIsTheBeginningOfTheFile)
{
    frmPCQueryIndividual& f = open();
    f.optControl->click();
    f.txtControl->setText("9");
    boxes.then(ui::Answer::Ok);
    f.cmdSearch_Click();
    EXPECT_EQ(boxes.last()->text, "You have reached the beginning of the file");
    EXPECT_TRUE(f.cmdForward->isEnabled());
    EXPECT_TRUE(f.txtPName->text().isEmpty());
}

// A search shows "***  SEARCHING  ***" while it reads, and hides it before
// any box it raises and once the taxpayer shows.
TEST_F(PCQueryIndividual, TheSearchingNoticeStandsOnlyWhileASearchReads)
{
    const struct {
        const char* option;
        const char* box;
        const char* value;
        const char* told;   // none: a taxpayer is shown
    } cases[] = {{"optBill", "txtBillNo", "99", "Bill Number Not On File"},
                 {"optName", "txtName", "ZZZ", "You have reached the beginning of the file"},
                 {"optName", "txtName", "ADAMS", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        frmPCQueryIndividual& f = open();
        f.show();
        f.findChild<QRadioButton*>(c.option)->click();
        f.findChild<QLineEdit*>(c.box)->setText(QLatin1String(c.value));
        boxes.clear();
        bool noticeBehindTheBox = true;
        if (c.told)
            boxes.then(ui::Answer::Ok).meanwhile([&] { noticeBehindTheBox = f.txtSearching->isVisible(); });
        ShowSeen shown(f.txtSearching);
        f.cmdSearch_Click();
        EXPECT_TRUE(shown.seen) << "no notice while the search read";
        EXPECT_EQ(boxes.texts(), c.told ? QStringList{QLatin1String(c.told)} : QStringList{});
        if (c.told)
            EXPECT_FALSE(noticeBehindTheBox);
        else
            EXPECT_EQ(f.txtPName->text(), "ADAMS, AL");
        EXPECT_FALSE(f.txtSearching->isVisible());
        w.reset();
    }
}

TEST_F(PCQueryIndividual, WorkGoesOnFromTheTaxpayerFoundAndAPaymentMadeSinceShows)
{
    frmTaxCollector main;
    main.show();
    auto* f = qobject_cast<frmPCQueryIndividual*>(main.openChild("frmPCQueryIndividual", [] { return frmPCQueryIndividual::create(); }));
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(&main);
    f->txtName->setText("adams");
    f->cmdSearch_Click();
    // The criteria box went with its frame: the taxpayer's first action has the keyboard.
    EXPECT_EQ(QApplication::focusWidget(), f->cmdPayment);

    // The taxpayer went to the payment window and the county part was paid there.
    db::exec("UPDATE PCMaster SET CPayFlag = 'F' WHERE Control = ?", {"00002002"});
    boxes.answerUnplannedWithDefault();
    f->cmdPaymentInfo_Click();
    EXPECT_FALSE(boxes.texts().contains("There Has Been No Payment Made On This Account."));
    EXPECT_EQ(f->txtCPayFlag->text(), "F");

    // Then the municipal part, and the collector comes back to the browser from another window.
    db::exec("UPDATE PCMaster SET TPayFlag = 'F' WHERE Control = ?", {"00002002"});
    auto* other = new QWidget;
    main.openChild("frmPCReceivePayment", [other] { return other; });
    main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    EXPECT_EQ(f->txtTPayFlag->text(), "F");
    EXPECT_EQ(f->txtPName->text(), "ADAMS, AL");
}

// The bill box padded on leaving ("     7"), clicked into again, its first
// two blanks deleted and a digit typed: the blanks the program put in give
// way, so the search goes by the number typed ("37"), never by "3   7"; a
// number no bill has is told in words, never answered with another bill.
TEST_F(PCQueryIndividual, ABillNumberTypedIntoThePaddedBoxIsSearchedAsTypedOrToldNotOnFile)
{
    t->addPCBill({.control = "00002037", .billNo = "    37", .scBillNo = "200037", .name = "NESBITT, EDNA L"});
    t->addPCBill({.control = "00002040", .billNo = "    40", .scBillNo = "200040", .name = "OTHER, ONE"});
    const struct {
        const char* deleted;   // the digit typed after Home and two Deletes
        const char* found;     // the name shown; none: told not on file
    } cases[] = {{"3", "NESBITT, EDNA L"}, {"2", nullptr}};   // no bill 27: bill 37 is never shown for it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        frmPCQueryIndividual& f = open();
        qApp->installEventFilter(new shell::ChildAccessKeys([&f] { return &f; }, &f));
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const auto key = [&f](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, k, mods);
            // An access key's button is pressed a moment later.
            if (mods & Qt::AltModifier)
                QTest::qWait(250);
        };
        key(Qt::Key_B, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), f.txtBillNo);
        QTest::keyClicks(f.txtBillNo, "7");
        key(Qt::Key_Tab);
        EXPECT_EQ(f.txtBillNo->text(), "     7");
        QTest::mouseClick(f.txtBillNo, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f.txtBillNo);
        key(Qt::Key_Home);
        key(Qt::Key_Delete);
        key(Qt::Key_Delete);
        QTest::keyClicks(f.txtBillNo, QString::fromLatin1(c.deleted));
        EXPECT_EQ(f.txtBillNo->text(), QString::fromLatin1(c.deleted) + "7");
        boxes.clear();
        if (!c.found)
            boxes.then(ui::Answer::Ok);
        key(Qt::Key_S, Qt::AltModifier);
        if (c.found) {
            EXPECT_EQ(boxes.texts(), QStringList{});
            EXPECT_EQ(f.txtPName->text(), QString::fromLatin1(c.found));
            EXPECT_EQ(f.txtPBillNo->text(), "    37");
        } else {
            ASSERT_EQ(boxes.texts(), QStringList{"Bill Number Not On File"});
            EXPECT_EQ(boxes.last()->title, "Query Taxpayers");
            EXPECT_TRUE(f.txtPName->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), f.txtBillNo);
        }
        w.reset();
    }
}

