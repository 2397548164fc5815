// Every box where the collector types a date that is stored takes only a
// date of its range: a date credited from the first day of the tax year to
// today, a void date from the receipt's date credited to today, a birth date
// up to today, an interim date within last year, this year and next year, a
// distribution date from the body's last one to today, a certification date
// from the first day of the year before the tax year to today. Anything else
// is refused in words, and nothing is stored.
#include "billing/frmRECertification.h"
#include "distribution/frmDistributeReceipts.h"
#include "percapita/PCFixture.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCVoidReceipt.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREVoidReceipt.h"
#include "support/InterruptedWrites.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "taxbill/DateRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using taxbill::certificationDateRefusal;
using taxbill::dateCreditedRefusal;
using taxbill::distributionDateRefusal;
using taxbill::interimDateRefusal;
using taxbill::voidDateRefusal;

QDate day(int y, int m, int d) { return QDate(y, m, d); }

const QString kCredited = QStringLiteral("Date Received Must Be Between 01/01/2024 and 04/15/2024");
const QString kVoided = QStringLiteral("Date Voided Must Be Between 04/10/2024 and 04/15/2024");
const QString kBorn = QStringLiteral("Birthdate cannot be after today");
const QString kCountyInterim = QStringLiteral("County Interim Date Must Be Between 01/01/2023 and 12/31/2025");
const QString kSchoolInterim = QStringLiteral("School Interim Date Must Be Between 01/01/2023 and 12/31/2025");
const QString kDistributed = QStringLiteral("County Distribution Date Must Be Between 04/01/2024 and 04/15/2024");
const QString kCertified = QStringLiteral("Certification Date Must Be Between 01/01/2023 and 04/15/2024");

// The clock at 04/15/2024 (tax year 2024); a real-estate and a per capita
// bill, and a receipt of each credited on 04/10/2024; the county's last
// real-estate distribution made on 04/01/2024.
class TypedDateRange : public PCDb {
protected:
    void SetUp() override
    {
        PCDb::SetUp();
        addStandardBill();
        t->addBill({.faces = {{"County", Money::dollars(100)}}});
        test::addReceipt({.recnum = "202404100001", .rDate = day(2024, 4, 10), .amounts = {{"County", Money::dollars(98)}}},
                         TaxKind::RealEstate);
        test::addReceipt({.recnum = "202404100001", .control = "00002001", .name = "TEST RESIDENT", .rDate = day(2024, 4, 10),
                          .amounts = {{"TPerCapita", Money::dollars(10)}}},
                         TaxKind::PerCapita);
        db::insert("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", db::dateParam(day(2024, 4, 1))}, {"CTS", "C"}, {"DisbType", "RE"}});
        boxes.answerUnplannedWithDefault();
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PCDb::TearDown();
    }

    // A payment window with the bill looked up, the date credited typed and
    // left, the amount due tendered and Accept pressed.
    template <class Window> void pay(const QString& date)
    {
        auto* w = Window::create();
        window.reset(w);
        w->txtBillNo->setText("     1");
        w->cmdDate_Click();
        w->txtDate->setText(date);
        w->txtDate_LostFocus();
        w->txtPayor->setText("TEST PAYOR");
        w->txtChecknum->setText("100");
        w->txtAmount->setText(w->txtTotal->text());
        w->cmdAccept_Click();
    }
    // A void window with the receipt looked up, a reason and the void date.
    template <class Window> void voidIt(const QString& date)
    {
        auto* w = new Window;
        window.reset(w);
        w->txtRecnum->setText("202404100001");
        w->txtReason->setText("CHECK RETURNED");
        w->txtVDate->setText(date);
        w->txtVDate_LostFocus();
        w->cmdAccept_Click();
    }
    // The per capita adjustment window: action 0 adjusts bill 1, action 1 adds bill 12.
    void birth(int action, const QString& date)
    {
        auto* w = frmPCAdjustTaxBill::create();
        window.reset(w);
        w->cboAction->setCurrentIndex(action);
        if (action == 0) {
            w->txtBillNo->setText("1");
            w->txtBillNo_LostFocus();
        } else {
            w->txtBillNo->setText("12");
            w->txtFName->setText("PAT");
            w->txtLName->setText("KEANE");
            w->cboOccuCode->setEditText("TAX");
            w->txtCPerCapita->setText("$5.00");
        }
        w->txtBirthdate->setText(date);
        w->txtReason->setText("BIRTH DATE");
        w->cmdAccept_Click();
    }

    // The window shown and active, `box` given the focus and left with Tab
    // for `next`, as the collector does; the rules of leaving have run.
    static void tabOut(QWidget* w, QWidget* box, QWidget* next)
    {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        box->setFocus(Qt::TabFocusReason);
        next->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // An interim date typed, left, and the adjustment accepted, with the tax
    // year beside it given. school: the school frame, else the county/municipal one.
    template <class Window> void interim(bool school, const QString& date)
    {
        auto* w = Window::create();
        window.reset(w);
        w->cboAction->setCurrentIndex(0);
        w->txtBillNo->setText("1");
        w->txtBillNo_LostFocus();
        QLineEdit* box = school ? w->txtSCIntDate : w->txtCTIntDate;
        (school ? w->txtSCTaxYear : w->txtCTTaxYear)->setText("2024");
        box->setText(date);
        tabOut(w, box, school ? w->txtSCTaxYear : w->txtCTTaxYear);
        w->txtReason->setText("INTERIM");
        w->cmdAccept_Click();
    }
    // The county's distribution date typed, left, and Distribute pressed.
    void distribute(const QString& date)
    {
        auto* w = static_cast<frmDistributeReceipts*>(frmDistributeReceipts::create(TaxKind::RealEstate));
        window.reset(w);
        w->chkCounty->setChecked(true);
        w->txtCDisbDate->setText(date);
        tabOut(w, w->txtCDisbDate, w->txtCDisbNum);
        w->cmdDistribute_Click();
    }
    // The certification of bill 1 with its date typed and left, then Print.
    void certify(const QString& date)
    {
        auto* w = frmRECertification::create();
        window.reset(w);
        w->txtBillNo->setText("     1");
        w->txtCertDate->setText(date);
        tabOut(w, w->txtCertDate, w->txtAmountPaid);
        w->cmdPrint_Click();
    }

    ScriptedMessages boxes;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST(DateRules, ADateCreditedFromTheTaxYearsFirstDayToTodayAndAVoidDateFromTheCreditedDayToToday)
{
    const QDate today = day(2024, 4, 15);
    struct Case {
        QDate date;
        bool taken;
    };
    for (const Case& c : {Case{day(2024, 1, 1), true}, Case{today, true}, Case{day(2023, 12, 31), false},
                          Case{day(2024, 4, 16), false}, Case{day(1899, 12, 31), false}, Case{day(9999, 12, 31), false}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(!dateCreditedRefusal(c.date, "2024", today).has_value(), c.taken);
    }
    EXPECT_EQ(dateCreditedRefusal(day(2024, 4, 16), "2024", today), kCredited);
    // A tax year that is not a year bounds nothing from below.
    EXPECT_FALSE(dateCreditedRefusal(day(1950, 1, 1), "", today));
    EXPECT_EQ(dateCreditedRefusal(day(2024, 4, 16), "", today), QStringLiteral("Date Received Cannot Be After 04/15/2024"));

    const QDate credited = day(2024, 4, 10);
    for (const Case& c : {Case{credited, true}, Case{today, true}, Case{day(2024, 4, 9), false}, Case{day(2024, 4, 16), false},
                          Case{day(1899, 12, 31), false}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(!voidDateRefusal(c.date, credited, today).has_value(), c.taken);
    }
    EXPECT_EQ(voidDateRefusal(day(1899, 12, 31), credited, today), kVoided);
    // A receipt credited today is voided today.
    EXPECT_EQ(voidDateRefusal(day(2024, 4, 14), today, today), QStringLiteral("Date Voided Must Be 04/15/2024"));
}

TEST(DateRules, AnInterimADistributionAndACertificationDateLieInTheirRanges)
{
    const QDate today = day(2024, 4, 15);
    const QDate last = day(2024, 4, 1);
    struct Case {
        const char* rule;
        QDate date;
        std::optional<QString> refusal;
    };
    const auto interim = [&](const QDate& d) { return interimDateRefusal(d, "County", today); };
    const auto distributed = [&](const QDate& d) { return distributionDateRefusal(d, "County", last, today); };
    const auto certified = [&](const QDate& d) { return certificationDateRefusal(d, "2024", today); };
    const std::function<std::optional<QString>(const QDate&)> rules[] = {interim, distributed, certified};
    const Case cases[] = {
        {"interim", day(2023, 1, 1), std::nullopt},
        {"interim", day(2025, 12, 31), std::nullopt},
        {"interim", day(2022, 12, 31), kCountyInterim},
        {"interim", day(2026, 1, 1), kCountyInterim},
        {"interim", day(9999, 12, 31), kCountyInterim},
        {"distribution", last, std::nullopt},
        {"distribution", today, std::nullopt},
        {"distribution", day(2024, 4, 16), kDistributed},
        {"distribution", day(9999, 12, 31), kDistributed},
        {"distribution", day(2024, 3, 31), kDistributed},
        {"certification", day(2023, 1, 1), std::nullopt},
        {"certification", today, std::nullopt},
        {"certification", day(2022, 12, 31), kCertified},
        {"certification", day(9999, 12, 31), kCertified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + c.date.toString(Qt::ISODate).toStdString());
        const int rule = QByteArray(c.rule) == "interim" ? 0 : QByteArray(c.rule) == "distribution" ? 1 : 2;
        EXPECT_EQ(rules[rule](c.date), c.refusal);
    }
    // The interim range follows today's year, as the interim tax year beside it does.
    EXPECT_EQ(interimDateRefusal(day(2026, 1, 1), "School", day(2025, 1, 2)), std::nullopt);
    // A body without a distribution, or a tax year that is not a year, bounds nothing from below.
    EXPECT_EQ(distributionDateRefusal(day(1900, 1, 1), "School", QDate(), today), std::nullopt);
    EXPECT_EQ(distributionDateRefusal(day(2024, 4, 16), "School", QDate(), today),
              QStringLiteral("School Distribution Date Cannot Be After 04/15/2024"));
    EXPECT_EQ(certificationDateRefusal(day(1900, 1, 1), "", today), std::nullopt);
}

TEST_F(TypedDateRange, EveryStoredDateBoxRefusesADateOutsideItsRangeAndStoresNothing)
{
    struct Case {
        const char* box;
        const char* typed;
        QString text;
        const char* title;
        std::function<void(const QString&)> act;
        int times;   // the message on leaving the box, and again on Accept
    };
    auto rePay = [this](const QString& d) { pay<frmREReceivePayment>(d); };
    auto pcPay = [this](const QString& d) { pay<frmPCReceivePayment>(d); };
    auto reVoid = [this](const QString& d) { voidIt<frmREVoidReceipt>(d); };
    auto pcVoid = [this](const QString& d) { voidIt<frmPCVoidReceipt>(d); };
    auto adjusted = [this](const QString& d) { birth(0, d); };
    auto added = [this](const QString& d) { birth(1, d); };
    auto reCountyInterim = [this](const QString& d) { interim<frmREAdjustTaxBill>(false, d); };
    auto reSchoolInterim = [this](const QString& d) { interim<frmREAdjustTaxBill>(true, d); };
    auto pcCountyInterim = [this](const QString& d) { interim<frmPCAdjustTaxBill>(false, d); };
    auto pcSchoolInterim = [this](const QString& d) { interim<frmPCAdjustTaxBill>(true, d); };
    auto distributed = [this](const QString& d) { distribute(d); };
    auto certified = [this](const QString& d) { certify(d); };
    const Case cases[] = {
        {"real-estate date credited", "12/31/9999", kCredited, "Enter Date Received", rePay, 2},
        {"real-estate date credited", "12/31/2023", kCredited, "Enter Date Received", rePay, 2},
        {"real-estate date credited", "04/16/2024", kCredited, "Enter Date Received", rePay, 2},
        {"per capita date credited", "12/31/1899", kCredited, "Enter Date Received", pcPay, 2},
        {"per capita date credited", "12/31/9999", kCredited, "Enter Date Received", pcPay, 2},
        {"real-estate void date", "12/31/1899", kVoided, "Void Receipt", reVoid, 2},
        {"real-estate void date", "04/16/2024", kVoided, "Void Receipt", reVoid, 2},
        {"per capita void date", "04/09/2024", kVoided, "Void Receipt", pcVoid, 2},
        {"per capita void date", "12/31/9999", kVoided, "Void Receipt", pcVoid, 2},
        {"birth date of an adjusted bill", "04/16/2024", kBorn, "Enter Birthdate", adjusted, 1},
        {"birth date of a new bill", "12/31/9999", kBorn, "Enter Birthdate", added, 1},
        {"real-estate county interim date", "12/31/9999", kCountyInterim, "Adjust Tax Bill", reCountyInterim, 2},
        {"real-estate school interim date", "12/31/2022", kSchoolInterim, "Adjust Tax Bill", reSchoolInterim, 2},
        {"per capita county interim date", "01/01/2026", kCountyInterim, "Adjust Tax Bill", pcCountyInterim, 2},
        {"per capita school interim date", "12/31/9999", kSchoolInterim, "Adjust Tax Bill", pcSchoolInterim, 2},
        {"county distribution date", "12/31/9999", kDistributed, "Enter Distribution Date", distributed, 2},
        {"county distribution date", "04/16/2024", kDistributed, "Enter Distribution Date", distributed, 2},
        {"certification date", "12/31/9999", kCertified, "Enter Certification Date", certified, 2},
        {"certification date", "12/31/2022", kCertified, "Enter Certification Date", certified, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        const QStringList before = test::databaseContents();
        boxes.clear();
        c.act(QString::fromLatin1(c.typed));
        QStringList expected;
        for (int i = 0; i < c.times; ++i)
            expected << c.text;
        EXPECT_EQ(boxes.texts().join(" / ").toStdString(), expected.join(" / ").toStdString());
        if (!boxes.boxes().empty()) {
            EXPECT_EQ(boxes.last()->title.toStdString(), c.title);
        }
        EXPECT_EQ(test::databaseContents(), before);
        window.reset();
    }
}

TEST_F(TypedDateRange, DatesAtTheEdgesOfTheirRangesAreStored)
{
    pay<frmREReceivePayment>("01/01/2024");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCReceipt").toInt(), 2);
    voidIt<frmPCVoidReceipt>("04/10/2024");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCVoidReceipt").toInt(), 1);
    birth(1, "04/15/2024");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCMaster WHERE Birthdate IS NOT NULL").toInt(), 1);
    interim<frmPCAdjustTaxBill>(true, "12/31/2025");
    EXPECT_EQ(db::scalar("SELECT count(*) FROM PCAdjust WHERE SCIntDate = ?", {db::dateParam(day(2025, 12, 31))}).toInt(), 1);
}

// A box holding what its check refuses lets the focus go when the collector
// leaves it backwards (Shift+Tab), and still refuses when it is left onward.
TEST_F(TypedDateRange, ABoxLeftBackwardsSaysNothingAndOnwardStillRefuses)
{
    using Opened = std::pair<QWidget*, QLineEdit*>;
    struct Case {
        const char* what;
        std::function<Opened()> open;
        QString typed, refusal;
    };
    const auto adjust = [this]<class Window>(Window* w) {
        window.reset(w);
        w->cboAction->setCurrentIndex(0);
        w->txtBillNo->setText("1");
        w->txtBillNo_LostFocus();
        w->txtCTTaxYear->setText("2024");
        w->txtSCTaxYear->setText("2024");
        return w;
    };
    const Case cases[] = {
        {"real-estate county interim date", [&] { auto* w = adjust(frmREAdjustTaxBill::create()); return Opened{w, w->txtCTIntDate}; },
         "12/31/9999", kCountyInterim},
        {"per capita school interim date", [&] { auto* w = adjust(frmPCAdjustTaxBill::create()); return Opened{w, w->txtSCIntDate}; },
         "12/31/9999", kSchoolInterim},
        {"real-estate assessed land", [&] { auto* w = adjust(frmREAdjustTaxBill::create()); return Opened{w, w->txtAssLand}; },
         "31800.5", "Assessments are whole dollars. Please enter the amount without cents."},
        {"county distribution date",
         [this] {
             auto* w = static_cast<frmDistributeReceipts*>(frmDistributeReceipts::create(TaxKind::RealEstate));
             window.reset(w);
             w->chkCounty->setChecked(true);
             return Opened{w, w->txtCDisbDate};
         },
         "12/31/9999", kDistributed},
        {"certification date",
         [this] {
             auto* w = frmRECertification::create();
             window.reset(w);
             w->txtBillNo->setText("     1");
             return Opened{w, w->txtCertDate};
         },
         "12/31/9999", kCertified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [w, box] = c.open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        box->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->setText(c.typed);
        boxes.clear();
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{});
        EXPECT_NE(QApplication::focusWidget(), box);

        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{c.refusal});
        EXPECT_EQ(QApplication::focusWidget(), box);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
