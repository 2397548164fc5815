// The window actions that work with the stored rates and amounts, on a rate
// stored by hand beyond the rate bound and on an amount beyond what the
// program holds: each says so in words, stores nothing, prints no page and
// writes no file, and the program goes on.
#include "BillWindowFixture.h"
#include "batch/LateBilling.h"
#include "batch/SchoolUpdate.h"
#include "batch/frmLateBillingRoutines.h"
#include "billing/frmPCPrintTaxBills.h"
#include "billing/frmREPrintTaxBills.h"
#include "intake/frmMortgageCompanies.h"
#include "support/InterruptedWrites.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

const QString kTooLarge = QStringLiteral("An amount worked out is too large for the program to hold: an amount cannot be more "
                                         "than $999,999,999.99. Nothing was stored.");

class UnheldRatesTest : public test::BillWindowFixture {
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        t.addBill({.faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}}});
        t.addPCBill({.faces = {{"CPerCapita", Money::dollars(5)}}});
        boxes.answerUnplannedWithDefault();
    }

    struct Action {
        const char* name;
        std::function<void()> run;
    };
    // Each action as the collector starts it; the window is kept until the
    // next, so that it is seen to go on.
    std::vector<Action> actions()
    {
        return {
            {"real-estate bill", [this] {
                 auto* w = frmREPrintTaxBills::create();
                 ASSERT_TRUE(w);
                 keep(w);
                 w->txtBillNo->setText("1");
                 w->cmdOK_Click();
             }},
            {"per capita bills", [this] {
                 auto* w = frmPCPrintTaxBills::create();
                 ASSERT_TRUE(w);
                 keep(w);
                 w->optBillNo->setChecked(true);
                 w->txtNumberOfMailers->setText("1");
                 w->cmdOK_Click();
             }},
            {"late billing", [this] {
                 auto* w = frmLateBillingRoutines::create();
                 if (w) {
                     keep(w);
                     w->chkREUpdateAdds->setChecked(true);
                     w->chkPCUpdateAdds->setChecked(true);
                     w->cmdRunRoutines_Click();
                 }
             }},
            {"servicer posting", [this] {
                 const QString file = m_dir.filePath("servicer.txt");
                 QFile f(file);
                 EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                 f.write(QByteArray("00001001     1") + QByteArray("12250").rightJustified(12, '0') + "D " + QByteArray(20, ' ') +
                         QByteArray("FIRST MORTGAGE SERVICING").leftJustified(50, ' ') + QByteArray(146, ' ') + "\r\n");
                 f.close();
                 auto* w = new frmMortgageCompanies;
                 keep(w);
                 w->txtChecknum->setText("123");
                 w->txtPayor->setText("FIRST MORTGAGE");
                 w->optTwp->setChecked(true);
                 w->txtFileName->setText(file);
                 w->cmdAccept_Click();
             }},
        };
    }
    // Runs one action: what it said, with the database and the PDF folder
    // checked unchanged and the window it ran in still open.
    QStringList run(const Action& a)
    {
        const QStringList before = test::databaseContents();
        boxes.clear();
        forget();
        a.run();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(test::databaseContents(), before) << a.name;
        EXPECT_EQ(pdfs(), QStringList{}) << a.name;
        if (m_opened) {
            EXPECT_TRUE(kept && !m_closed) << a.name << ": the window did not stay open";
        }
        return boxes.texts();
    }
    void TearDown() override
    {
        forget();
        BillWindowFixture::TearDown();
    }
    // The window an action runs in, kept until the next; a close of it is seen.
    void keep(QWidget* w)
    {
        forget();
        kept = w;
        m_opened = true;
        w->installEventFilter(&m_closes);
    }
    void forget()
    {
        delete kept.data();
        m_opened = m_closed = false;
    }
    struct CloseWatch : QObject {
        bool* closed;
        explicit CloseWatch(bool* c) : closed(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                *closed = true;
            return false;
        }
    };

    QPointer<QWidget> kept;
    bool m_opened = false, m_closed = false;
    CloseWatch m_closes{&m_closed};
};

} // namespace

TEST_F(UnheldRatesTest, ARateStoredBeyondTheBoundStopsEveryActionInWords)
{
    for (const char* mill : {"99999999", "99999999999999999999999"}) {
        db::exec(QStringLiteral("UPDATE Millfile SET TMR = %1 WHERE District = '14'").arg(QLatin1String(mill)));
        for (const Action& a : actions()) {
            SCOPED_TRACE(std::string(a.name) + " on " + mill);
            const QStringList told = run(a);
            ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
            EXPECT_TRUE(told[0].startsWith("The Twp/Boro/City Real Estate Millage Rate stored in the tax database ("))
                << told[0].toStdString();
            EXPECT_TRUE(told[0].contains("Correct it in Maintain Township/Borough/City Millages first; nothing was stored."));
        }
        forget();
    }
    // A flat per capita tax is held to what its box takes, too, by every
    // action that works with it: servicer posting pays real-estate bills
    // only, and posts (MortgageWindow tests it).
    db::exec("UPDATE Millfile SET TMR = 1.375, TPC = 99999999999999999999999 WHERE District = '14'");
    for (const Action& a : actions()) {
        if (std::string(a.name) == "servicer posting")
            continue;
        SCOPED_TRACE(a.name);
        const QStringList told = run(a);
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].startsWith("The Twp/Boro/City Per Capita Rate stored in the tax database (1e+23) is not an amount"))
            << told[0].toStdString();
    }
}

// An amount stored by hand beyond what Money holds, or a tax worked out beyond
// what a column holds: the bill is not printed (not half of it either), the
// late billing step and the school job roll back, each told in words.
TEST_F(UnheldRatesTest, AnAmountBeyondWhatTheProgramHoldsStopsTheActionInWords)
{
    const auto once = [&](const char* name, const std::function<void()>& action) {
        SCOPED_TRACE(name);
        const QStringList told = run({name, action});
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].contains(kTooLarge)) << told[0].toStdString();
    };
    t.addAdjustment({.faces = {{"Twp", Money::dollars(30)}}});
    db::exec("UPDATE TCMaster SET Twp = 99999999999999999999999");
    db::exec("UPDATE TCAdjust SET Twp = 99999999999999999999999");
    db::exec("UPDATE PCMaster SET CPerCapita = 99999999999999999999999");
    once("real-estate bill", actions()[0].run);
    once("per capita bills", actions()[1].run);
    once("school job", [] { batch::splitAdjustmentInstallments({}, ui::messages()); });

    // An added bill whose assessment taxes beyond what a column holds.
    db::exec("UPDATE Millfile SET BillTwp = 'L', TMR = 999.999999 WHERE District = '14'");
    t.addBill({.control = "00001002", .billNo = "A00001", .scBillNo = "200002", .assLand = 2000000000});
    auto settings = batch::LateBillingSettings::load();
    ASSERT_TRUE(settings);
    EXPECT_THROW(batch::CalculateREAddedBillTaxes(*settings), MoneyOverflow);
    once("late billing", [this] {
        auto* w = frmLateBillingRoutines::create();
        ASSERT_TRUE(w);
        keep(w);
        w->chkREUpdateAdds->setChecked(true);
        w->cmdRunRoutines_Click();
    });
}
