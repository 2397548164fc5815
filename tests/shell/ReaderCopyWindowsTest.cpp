// A copy of the program that can only read the tax database, in the windows
// that store in it: the window's first step toward storing says so, naming
// the database, before it asks or checks anything.
#include "support/Keyboard.h"
#include "app/Windows.h"
#include "billing/frmRECertification.h"
#include "billing/frmRECertificationCompany.h"
#include "care/frmVerifyData.h"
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

// The bill looked up for adjusting in either kind's adjustment window.
template <class Window>
std::function<void(QWidget*)> adjustBill(const char* billNo)
{
    return [billNo](QWidget* w) {
        auto* f = qobject_cast<Window*>(w);
        f->cboAction->setCurrentIndex(0);
        f->optCountyBill->setChecked(true);
        f->txtBillNo->setText(QLatin1String(billNo));
        f->txtBillNo_LostFocus();
    };
}

} // namespace

// Fault: Adjust Tax Bill and Change Address of both kinds, the certification
// company window's Accept and the other writing windows went through their
// checks and questions and then said "The tax database file could not be
// read or written."; Distribute Receipts asked whether to distribute an empty
// body and then named a hidden temporary file. Distribute Refunds, Select
// Printers, Verify Data, the batch tools and the adjustment windows' refund
// questions each say it first too.
TEST_F(ReaderCopyWindows, EveryWindowThatStoresSaysSoFirstNamingTheDatabase)
{
    TAX_SQLITE_ONLY("a database file this user may only read");
    const QString why = ": this copy of the program can only read the tax database.";
    // A refund waiting for its distribution; a bill of each kind with its
    // municipal body paid and one paid in full, for the refund questions.
    for (const TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita})
        test::addWaitingRefund(kind);
    t.addBill({.control = "00001003", .billNo = "     3", .scBillNo = "200003",
               .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(50)}}, .tPayFlag = "F"});
    t.addBill({.control = "00001004", .billNo = "     4", .scBillNo = "200004", .faces = {{"County", Money::dollars(100)}},
               .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
    t.addPCBill({.control = "00002003", .billNo = "     3", .scBillNo = "200003",
                 .faces = {{"CPerCapita", Money::dollars(5)}, {"TPerCapita", Money::dollars(10)}}, .tPayFlag = "F"});
    t.addPCBill({.control = "00002004", .billNo = "     4", .scBillNo = "200004", .faces = {{"CPerCapita", Money::dollars(5)}},
                 .cPayFlag = "F", .tPayFlag = "F", .sPayFlag = "F"});
    // The municipality levies a per capita tax too, so a per capita bill has a paid body beside an unpaid one.
    db::exec("UPDATE Millfile SET TPC = 10 WHERE District = ?", {test::kDistrict});

    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> ready;   // the window one step from storing
        std::function<void(QWidget*)> step;    // the step: a press, a body ticked, a bill looked up
        const char* sentence;
    };
    const auto fromMenu = [this](const char* menuItem, const char* form) {
        return [this, menuItem, form]() -> QWidget* {
            main.chooseMenuItem(QLatin1String(menuItem));
            if (QWidget* w = main.childForm(QLatin1String(form)))
                return w;
            // A window of its own beside the main window.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(form) && w->isVisible())
                    return w;
            return nullptr;
        };
    };
    // A button a window enables only with a bill shown is pressed as its handler would be.
    const auto press = [](const char* button) {
        return [button](QWidget* w) {
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_TRUE(b) << button;
            b->setEnabled(true);
            b->click();
        };
    };
    const auto none = [](QWidget*) {};
    const auto tick = [](const char* box) {
        return [box](QWidget* w) { w->findChild<QCheckBox*>(QLatin1String(box))->setChecked(true); };
    };
    const Case cases[] = {
        {"RE Adjust", fromMenu("mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill"),
         [](QWidget* w) {
             adjustBill<frmREAdjustTaxBill>("1")(w);
             auto* f = qobject_cast<frmREAdjustTaxBill*>(w);
             f->chkCounty->setChecked(true);
             f->txtCounty->setText("80");
             f->face_LostFocus(taxbill::FCounty);
             f->txtReason->setText("APPEAL");
         },
         press("cmdAccept"), "The adjustment cannot be stored in %1"},
        {"PC Adjust", fromMenu("mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill"),
         [](QWidget* w) {
             adjustBill<frmPCAdjustTaxBill>("1")(w);
             auto* f = qobject_cast<frmPCAdjustTaxBill*>(w);
             f->txtCPerCapita->setText("2");
             f->amount_LostFocus(0);
             f->txtReason->setText("APPEAL");
         },
         press("cmdAccept"), "The adjustment cannot be stored in %1"},
        // A paid body ticked, and a bill paid in full looked up: the refund
        // question is not asked.
        {"RE Adjust, a paid body ticked", fromMenu("mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill"), adjustBill<frmREAdjustTaxBill>("3"), tick("chkTwp"),
         "No refund can be stored in %1"},
        {"RE Adjust, a bill paid in full", fromMenu("mnuREPaymentsAdjustTaxBill", "frmREAdjustTaxBill"), none, adjustBill<frmREAdjustTaxBill>("4"),
         "No refund can be stored in %1"},
        {"PC Adjust, a paid body ticked", fromMenu("mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill"), adjustBill<frmPCAdjustTaxBill>("3"), tick("chkTwp"),
         "No refund can be stored in %1"},
        {"PC Adjust, a bill paid in full", fromMenu("mnuPCPaymentsAdjustTaxBill", "frmPCAdjustTaxBill"), none, adjustBill<frmPCAdjustTaxBill>("4"),
         "No refund can be stored in %1"},
        {"RE Change Address", fromMenu("mnuREPaymentsChangeAddress", "frmREAddressChange"), showAddressBill<frmREAddressChange>,
         press("cmdAccept"), "The address change cannot be stored in %1"},
        {"PC Change Address", fromMenu("mnuPCPaymentsChangeAddress", "frmPCAddressChange"), showAddressBill<frmPCAddressChange>,
         press("cmdAccept"), "The address change cannot be stored in %1"},
        {"Lien Certification", fromMenu("mnuLienCertification", "frmRECertification"), none, press("cmdAddEdit"),
         "The company cannot be stored in %1"},
        {"Distribute Receipts", fromMenu("mnuREDistributionDistributeReceipts", "frmREDistributeReceipts"),
         [](QWidget* w) {
             for (QCheckBox* c : w->findChildren<QCheckBox*>())
                 c->setChecked(true);
         },
         press("cmdDistribute"), "No distribution can be stored in %1"},
        {"Reverse Distribution", fromMenu("mnuREDistributionReverseDistribution", "frmREDistributeReceiptsReversal"), none,
         press("cmdDistribute"), "No distribution can be reversed in %1"},
        {"RE Distribute Refunds", fromMenu("mnuREDistributionRefunds", "frmREDistributeRefunds"), none, press("cmDistributeRefunds"),
         "No refund distribution can be stored in %1"},
        {"PC Distribute Refunds", fromMenu("mnuPCDistributionRefunds", "frmPCDistributeRefunds"), none, press("cmDistributeRefunds"),
         "No refund distribution can be stored in %1"},
        {"County Millages", fromMenu("mnuUtilitiesMillagesCounty", "frmMaintainMillagesCounty"), none, press("cmdAccept"),
         "The millages cannot be saved in %1"},
        {"Second Notices", fromMenu("mnuREReportsPrintSecondNotices", "frmREPrintSecondNotices"), none, press("cmdPrint"),
         "No second notices can be listed in %1"},
        {"Select Printers", fromMenu("mnuPrinters", "frmSelectPrinter"), none, press("cmdOK"), "The printers cannot be saved in %1"},
        // Verify Data's menu item says it is unavailable; the window is opened only directly.
        {"Verify Data",
         [this]() -> QWidget* {
             auto* w = new frmVerifyData;
             main.addChild(w);
             w->show();
             return w;
         },
         none, press("cmdVerify"), "The tax database %1 cannot be checked and mended"},
        {"Late Billing", fromMenu("mnuUtilitiesLateBillingRoutine", "frmLateBillingRoutines"), tick("chkREUpdateAdds"),
         press("cmdRunRoutines"), "The late billing cannot be stored in %1"},
        {"Update School", fromMenu("mnuUpdateSchool", "frmUpdateSchool"), none, press("cmdUpdateFlags"),
         "The school update cannot be stored in %1"},
    };
    // A window a refused step opens anyway is named and turned away.
    QStringList opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(test::inFront())) {
            opened << d->objectName();
            d->reject();
        }
    });
    poll.start(20);
    test::ReaderCopy reader(t.file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages boxes;
        boxes.answerUnplannedWithDefault();
        main.closeOtherWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<QWidget> form = c.open();
        ASSERT_TRUE(form) << boxes.texts().join(" / ").toStdString();
        c.ready(form);
        boxes.clear();
        c.step(form);
        EXPECT_EQ(opened.join(", ").toStdString(), "");
        opened.clear();
        if (boxes.boxes().empty()) {
            ADD_FAILURE() << "nothing said";
        } else {
            EXPECT_EQ(boxes.boxes().front().text.toStdString(), (QString::fromLatin1(c.sentence).arg(t.file()) + why).toStdString())
                << boxes.texts().join(" / ").toStdString();
            EXPECT_EQ(boxes.boxes().size(), 1u) << boxes.texts().join(" / ").toStdString();
        }
        // A window of its own closes with its case.
        if (form && form->isWindow())
            delete form.data();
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
