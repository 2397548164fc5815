// A copy of the program that can only read the tax database, in the windows
// that store in it: the window's first step toward storing says so, naming
// the database, before it asks or checks anything.
#include "app/Windows.h"
#include "billing/frmRECertification.h"
#include "billing/frmRECertificationCompany.h"
#include "percapita/frmPCAddressChange.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "platform/Messages.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREComments.h"
#include "shell/frmTaxCollector.h"
#include "support/MenuWindows.h"
#include "support/ReaderCopy.h"
#include "support/ScriptedMessages.h"
#include "support/TestEngine.h"
#include "taxbill/TaxColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ReaderCopyWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::addBothKindsWithReceipts(t);
        registerWindows(main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override { test::endMenuWindowCase(main); }

    test::TestDatabase t;
    frmTaxCollector main;
};

template <class Window>
void showAddressBill(QWidget* w)
{
    auto* f = qobject_cast<Window*>(w);
    f->handOverBill(false, "     1");
    f->txtReason->setText("MOVED");
}

} // namespace

// Fault: Adjust Tax Bill and Change Address of both kinds, the certification
// company window's Accept and the other writing windows went through their
// checks and questions and then said "The tax database file could not be
// read or written."; Distribute Receipts asked whether to distribute an empty
// body and then named a hidden temporary file.
TEST_F(ReaderCopyWindows, EveryWindowThatStoresSaysSoFirstNamingTheDatabase)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    const QString why = ": this copy of the program can only read the tax database.";
    struct Case {
        const char* menuItem;
        const char* form;
        std::function<void(QWidget*)> ready;   // the window one press from storing
        const char* button;
        const char* sentence;
    };
    const auto press = [](QWidget* w, const char* button) { w->findChild<QPushButton*>(QLatin1String(button))->click(); };
    const Case cases[] = {
        {"mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill",
         [](QWidget* w) {
             auto* f = qobject_cast<frmREAdjustTaxBill*>(w);
             f->cboAction->setCurrentIndex(0);
             f->optCountyBill->setChecked(true);
             f->txtBillNo->setText("1");
             f->txtBillNo_LostFocus();
             f->chkCounty->setChecked(true);
             f->txtCounty->setText("80");
             f->face_LostFocus(taxbill::FCounty);
             f->txtReason->setText("APPEAL");
         },
         "cmdAccept", "The adjustment cannot be stored in %1"},
        {"mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill",
         [](QWidget* w) {
             auto* f = qobject_cast<frmPCAdjustTaxBill*>(w);
             f->cboAction->setCurrentIndex(0);
             f->optCountyBill->setChecked(true);
             f->txtBillNo->setText("1");
             f->txtBillNo_LostFocus();
             f->txtCPerCapita->setText("2");
             f->amount_LostFocus(0);
             f->txtReason->setText("APPEAL");
         },
         "cmdAccept", "The adjustment cannot be stored in %1"},
        {"mnuREPaymentsChangeAddress", "frmREAddressChange", showAddressBill<frmREAddressChange>, "cmdAccept",
         "The address change cannot be stored in %1"},
        {"mnuPCPaymentsChangeAddress", "frmPCAddressChange", showAddressBill<frmPCAddressChange>, "cmdAccept",
         "The address change cannot be stored in %1"},
        {"mnuLienCertification", "frmRECertification", [](QWidget*) {}, "cmdAddEdit", "The company cannot be stored in %1"},
        {"mnuREDistributionDistributeReceipts", "frmREDistributeReceipts",
         [](QWidget* w) {
             for (QCheckBox* c : w->findChildren<QCheckBox*>())
                 c->setChecked(true);
         },
         "cmdDistribute", "No distribution can be stored in %1"},
        {"mnuREDistributionReverseDistribution", "frmREDistributeReceiptsReversal", [](QWidget*) {}, "cmdDistribute",
         "No distribution can be reversed in %1"},
        {"mnuUtilitiesMillagesCounty", "frmMaintainMillagesCounty", [](QWidget*) {}, "cmdAccept",
         "The millages cannot be saved in %1"},
        {"mnuREReportsPrintSecondNotices", "frmREPrintSecondNotices", [](QWidget*) {}, "cmdPrint",
         "No second notices can be listed in %1"},
    };
    // A window a refused step opens anyway is named and turned away.
    QStringList opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << d->objectName();
            d->reject();
        }
    });
    poll.start(20);
    test::ReaderCopy reader(t.file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        ScriptedMessages boxes;
        boxes.answerUnplannedWithDefault();
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.chooseMenuItem(QLatin1String(c.menuItem));
        QPointer<QWidget> form = main.childForm(QLatin1String(c.form));
        ASSERT_TRUE(form) << boxes.texts().join(" / ").toStdString();
        c.ready(form);
        boxes.clear();
        // A button a window enables only with a bill shown is pressed as its handler would be.
        auto* button = form->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button);
        button->setEnabled(true);
        press(form, c.button);
        EXPECT_EQ(opened.join(", ").toStdString(), "");
        opened.clear();
        if (boxes.boxes().empty()) {
            ADD_FAILURE() << "nothing said";
            continue;
        }
        EXPECT_EQ(boxes.boxes().front().text.toStdString(), (QString::fromLatin1(c.sentence).arg(t.file()) + why).toStdString())
            << boxes.texts().join(" / ").toStdString();
        EXPECT_EQ(boxes.boxes().size(), 1u) << boxes.texts().join(" / ").toStdString();
    }

    // The company window's own Accept, and the caller's notes: a note typed
    // in Comments goes with Exit, told why, and no question is asked.
    {
        ScriptedMessages boxes;
        boxes.answerUnplannedWithDefault();
        frmRECertificationCompany company("ABBEY TITLE");
        company.show();
        company.cmdAccept->click();
        EXPECT_EQ(boxes.texts().join(" / ").toStdString(),
                  (QStringLiteral("The company cannot be stored in %1").arg(t.file()) + why).toStdString());
    }
    {
        ScriptedMessages boxes;
        boxes.answerUnplannedWithDefault();
        main.closeOtherWindows();
        main.chooseMenuItem(QStringLiteral("mnuREQueryComments"));
        QPointer<QWidget> form = main.childForm(QStringLiteral("frmREComments"));
        ASSERT_TRUE(form);
        auto* f = qobject_cast<frmREComments*>(form.data());
        f->txtMap->setText(db::scalar("SELECT Map FROM TCMaster").toString());
        f->txtMap_LostFocus();
        boxes.clear();
        f->txtComment->setPlainText("CALLED ABOUT THE BILL");
        f->cmdExit_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxes.texts().join(" / ").toStdString(),
                  (QStringLiteral("The comment cannot be saved in %1").arg(t.file()) + why).toStdString());
        EXPECT_FALSE(main.childForm(QStringLiteral("frmREComments")));
    }
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCCompany").toInt(), 0);
}
