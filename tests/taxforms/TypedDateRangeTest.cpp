// Every box where the collector types a date that is stored takes only a
// date of its range: a date credited from the first day of the tax year to
// today, a void date from the receipt's date credited to today, a birth date
// up to today. Anything else is refused in words, and nothing is stored.
#include "percapita/PCFixture.h"
#include "percapita/frmPCAdjustTaxBill.h"
#include "percapita/frmPCReceivePayment.h"
#include "percapita/frmPCVoidReceipt.h"
#include "realestate/frmREReceivePayment.h"
#include "realestate/frmREVoidReceipt.h"
#include "support/InterruptedWrites.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "taxbill/DateRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

using taxbill::dateCreditedRefusal;
using taxbill::voidDateRefusal;

QDate day(int y, int m, int d) { return QDate(y, m, d); }

const QString kCredited = QStringLiteral("Date Received Must Be Between 01/01/2024 and 04/15/2024");
const QString kVoided = QStringLiteral("Date Voided Must Be Between 04/10/2024 and 04/15/2024");
const QString kBorn = QStringLiteral("Birthdate cannot be after today");

// The clock at 04/15/2024 (tax year 2024); a real-estate and a per capita
// bill, and a receipt of each credited on 04/10/2024.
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
        if (!boxes.boxes().empty())
            EXPECT_EQ(boxes.last()->title.toStdString(), c.title);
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
}
