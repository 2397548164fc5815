// The Update School window opened directly: its layout, its source
// connection and its buttons.

#include "batch/frmUpdateSchool.h"
#include "batch/SchoolFixture.h"
#include "core/Settings.h"
#include "core/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace test;

namespace {

// Opens the real window on the fixture's database and source file, then checks its layout, its
// button jobs and where the focus goes after a message. SetUp points the settings to a temporary
// folder and stores the source path there, because the window reads that path when it opens. The
// source connection is shared by the windows and stays open after they are gone, so TearDown
// closes it before the next test brings its own file. A test that needs a missing source changes
// the setting before it constructs its window.
class UpdateSchoolWindowTest : public SchoolFixture {
protected:
    void SetUp() override
    {
        SchoolFixture::SetUp();
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The variable has to change before setValue below, or the path would be written to the
        // user's own settings.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        settings::setValue("SchoolBilling/File", source.file());
    }
    void TearDown() override
    {
        batch::closeSchoolBilling();
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }
    QTemporaryDir m_config;
    QByteArray m_oldConfig;
};

TEST_F(UpdateSchoolWindowTest, OpensWithItsControlsAndTouchesNoRow)
{
    t.addBill({});
    const auto before = db::scalar("SELECT count(*) FROM TCMaster WHERE LatePayment1 = 0").toLongLong();
    QWidget main;
    main.setGeometry(100, 100, 900, 700);
    frmUpdateSchool w(&main);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Update School");
    // The form has a parent but must still be a window of its own, not a child drawn inside the
    // main window.
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.size(), QSize(twips::toPixels(4800), twips::toPixels(4920)));
    EXPECT_EQ(w.geometry().center().x(), main.geometry().center().x());
    for (QLineEdit* c : {w.txtCount, w.txtCount1, w.txtCount2, w.txtCount3, w.txtCount4}) {
        EXPECT_EQ(c->text(), "0");
        EXPECT_TRUE(c->isReadOnly());
    }
    // Buttons are looked up by object name, and the end-to-end test reads the same kind of names
    // from buttons.txt, so a name must stay as spelled here, odd ones included.
    const std::pair<const char*, const char*> captions[] = {
        {"cmdUpdate", "Update"}, {"cmdInstallmentsEarly", "Installments-Early SchoolBillRE"},
        {"cmdInstallmentsLate", "Installments-Late SchoolBillRE"}, {"cmdInstallmentsEarlyMaster", "Installments-Early TCMaster"},
        {"cmdInstallmentsLateMaster", "Installments-Late TCMaster"}, {"cmdUpdateVoidedReceipts", "Update Voided Receipts"},
        {"cmdFixHalvik", "Fix Halvik Pay1"}, {"cmdFixScxhoolPayments", "Fix SC Payments"}, {"Command1", "CoreLogic"},
        {"cmdUpdateFlags", "Update Flags Only"}};
    for (auto [name, caption] : captions) {
        auto* b = w.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), caption);
    }
    EXPECT_EQ(w.cmdUpdateVoidedReceipts->palette().color(QPalette::Button), QColor(192, 255, 192));
    EXPECT_EQ(w.cmdFixHalvik->geometry(), twips::rect(2880, 120, 1455, 255));
    EXPECT_TRUE(batch::schoolBilling().isOpen());
    // A second window reuses the open connection.
    frmUpdateSchool second;
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCMaster WHERE LatePayment1 = 0").toLongLong(), before);
}

TEST_F(UpdateSchoolWindowTest, ButtonsRunTheirJobsAndShowTheCounters)
{
    t.addBill({.billNo = billNo(1), .scBillNo = "  1234"});
    source.addSchool(sourceBill(kDistrict, "1234", m("10.00"), m("10.00"), m("10.00")));
    // Its amounts are all zero, yet the early installments job still counts this bill as 1.
    source.addReal(sourceBill(kDistrict, "1", m("0"), m("0"), m("0")));
    frmUpdateSchool w;
    w.cmdUpdate->click();
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    EXPECT_EQ(w.txtCount->text(), "1");
    // The button must be usable again once its job has ended.
    EXPECT_TRUE(w.cmdUpdate->isEnabled());
    EXPECT_EQ(Money::fromVariant(db::scalar("SELECT LatePayment1 FROM TCMaster")), m("10.00"));
    messages.clear();
    w.cmdInstallmentsEarly->click();
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
    EXPECT_EQ(w.txtCount->text(), "1");
    messages.clear();
    w.Command1->click();
    EXPECT_EQ(messages.texts(), QStringList{"finished"});
    // The servicer list is empty, so the box goes from the 1 of the previous job back to 0 and
    // does not keep the old figure.
    EXPECT_EQ(w.txtCount->text(), "0");
}

TEST_F(UpdateSchoolWindowTest, SourceThatDoesNotOpenIsNamedAndOnlyItsButtonsRefuse)
{
    // The file is never created, so opening the source fails while the window itself still comes
    // up.
    settings::setValue("SchoolBilling/File", m_config.filePath("missing.db"));
    frmUpdateSchool w;
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains("SchoolBilling/File"));
    // These three read the source, so each click tries it and names the setting again. The flags
    // job below works on the tax database alone and runs as usual.
    for (QPushButton* b : {w.cmdUpdate, w.cmdInstallmentsEarly, w.cmdInstallmentsLate}) {
        messages.clear();
        b->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().front().contains("SchoolBilling/File"));
    }
    messages.clear();
    w.cmdUpdateFlags->click();
    EXPECT_EQ(messages.texts(), QStringList{"Finished"});
}

// The boxes as they behave on a desktop: closing one hands the activation to
// the main window they belong to.
class BoxesOverMain : public ui::MessageService {
public:
    // The object installs itself as the message service and its destructor puts the inner one
    // back. It keeps references to both arguments, so it must be destroyed before them.
    BoxesOverMain(ScriptedMessages& inner, QWidget& main) : m_inner(inner), m_main(main) { ui::setMessageService(this); }
    ~BoxesOverMain() override { ui::setMessageService(&m_inner); }

    ui::Answer ask(const ui::Box& box) override { return closed(m_inner.ask(box)); }
    std::optional<QString> input(const ui::Box& box) override { return closed(m_inner.input(box)); }
    int custom(const ui::Box& box, int defaultButton, bool showDontAsk, bool* dontAsk) override
    {
        return closed(m_inner.custom(box, defaultButton, showDontAsk, dontAsk));
    }

private:
    template <class T>
    T closed(T answer)
    {
        // The box has been answered by now, and the main window comes to the front as it would on
        // a desktop. Activation arrives through the event loop, so the wait makes sure it has
        // happened before the job goes on; the answer passes through unchanged.
        m_main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_main));
        return answer;
    }
    ScriptedMessages& m_inner;
    QWidget& m_main;
};

TEST_F(UpdateSchoolWindowTest, AfterItsMessagesTheWindowIsInFrontWithTheFocusOnTheButtonThatRan)
{
    t.addBill({.billNo = billNo(1), .scBillNo = "  1234"});
    source.addSchool(sourceBill(kDistrict, "1234", m("10.00"), m("10.00"), m("10.00")));
    // Run with the source open, every button ends its job with a message; with
    // it missing, the buttons that read it refuse.
    for (const bool sourceMissing : {false, true}) {
        SCOPED_TRACE(sourceMissing ? "source missing" : "source open");
        if (sourceMissing) {
            // An open connection would be reused by the next window, and the missing path would
            // never be tried.
            batch::closeSchoolBilling();
            settings::setValue("SchoolBilling/File", m_config.filePath("missing.db"));
        }
        QWidget main;
        main.setGeometry(100, 100, 900, 700);
        main.show();
        // This stands before the window because a missing source already raises a box in the
        // constructor, and that box has to go through here too.
        BoxesOverMain boxes(messages, main);
        frmUpdateSchool w(&main);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The buttons are taken from the window itself, so a newly added one is covered without a
        // change here.
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            SCOPED_TRACE(b->objectName().toStdString());
            messages.clear();
            b->click();
            // Without a box the activation would never have moved, and the two checks below would
            // prove nothing.
            EXPECT_FALSE(messages.texts().isEmpty());
            // Activation and focus changes may still be queued after the click, so they are
            // delivered before the state is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &w);
            EXPECT_EQ(QApplication::focusWidget(), b);
        }
    }
}

} // namespace
