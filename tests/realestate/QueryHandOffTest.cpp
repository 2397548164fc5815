// A bill picked in a query window reaches the payment, adjustment and address
// windows already loaded: the number the bill-number rule gives, the control
// number picked matched whatever its padding, one look-up, and the hand-off
// mark gone afterwards on every path.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "realestate/REQueryHandOff.h"
#include "realestate/frmREAddressChange.h"
#include "realestate/frmREAdjustTaxBill.h"
#include "realestate/frmREReceivePayment.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TopLevelForms.h"
#include "taxforms/QueryHandOff.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class QueryHandOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        Clock::setFixed(QDateTime(QDate(2024, 4, 15), QTime(10, 0)));
        t.addInstallation();
        db::insert("tbl_States", {{"State", "PA"}});
        // Two bills share the county number; the control number tells them apart.
        t.addBill({.control = "4711", .billNo = test::billNo(12), .scBillNo = "200012", .name = "SHORT CONTROL",
                   .faces = {{"County", Money::dollars(100)}, {"Twp", Money::dollars(25)}}});
        t.addBill({.control = "00009999", .billNo = test::billNo(12), .scBillNo = "200099", .name = "OTHER PARCEL",
                   .faces = {{"County", Money::dollars(50)}}});
    }
    void TearDown() override
    {
        test::deleteTopLevelForms();
        resetSharedState();
        Clock::setFixed({});
    }
    template <class W>
    W* window(const char* name)
    {
        return test::topLevelForm<W>(name);
    }

    test::TestDatabase t;
    ScriptedMessages boxes;
};

} // namespace

TEST(BillNumberRule, TheNumberAndOptionAWindowIsGiven)
{
    struct Case {
        const char *ct, *sc;
        bool windowOnSchool;
        std::optional<bool> chosen;
        const char* number;
    };
    const Case cases[] = {
        {"    12", "      ", true, false, "    12"},     // only the county number: the county option
        {"      ", "200012", false, true, "200012"},    // only the school number: the school option
        {"    12", "200012", false, std::nullopt, "    12"},   // both: the window's own choice decides
        {"    12", "200012", true, std::nullopt, "200012"},
        {"      ", "      ", false, true, "      "},    // neither: the school option and a blank number
    };
    for (const Case& c : cases) {
        const taxforms::BillChoice choice = taxforms::billNumberRule(c.ct, c.sc, c.windowOnSchool);
        EXPECT_EQ(choice.schoolBill, c.chosen) << c.ct << "/" << c.sc;
        EXPECT_EQ(choice.billNo, c.number) << c.ct << "/" << c.sc;
    }
}

TEST_F(QueryHandOff, ThePaymentWindowLoadsTheBillOfAShortControlNumber)
{
    // Padded to eight in gSelectedControl, the control number still matches the stored "4711".
    re::handToPayment({"4711", test::billNo(12), "200012"});
    auto* w = window<frmREReceivePayment>("frmREReceivePayment");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_TRUE(w->billOnScreen());
    EXPECT_EQ(w->txtName->text(), "SHORT CONTROL");
    EXPECT_EQ(w->txtBillNo->text(), test::billNo(12));
    EXPECT_FALSE(shared().gREFromQuery);
    EXPECT_EQ(shared().gSelectedControl.text(), "4711    ");
}

TEST_F(QueryHandOff, TheAdjustmentAndAddressWindowsLoadTheBillOnce)
{
    t.addAdjustment({.billNo = test::billNo(12), .faces = {{"County", Money::dollars(90)}}});
    t.addAddress({.billNo = test::billNo(12), .name = "NEW OWNER"});
    db::exec("UPDATE TCMaster SET BillNo = '    13' WHERE Control = '00009999'");

    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok).then(ui::Answer::Ok);
    re::handToAdjustment({"4711", test::billNo(12), "200012"});
    auto* adjust = window<frmREAdjustTaxBill>("frmREAdjustTaxBill");
    ASSERT_NE(adjust, nullptr);
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Adjustment", "Adjustment Encountered", "Address Change Encountered"}));
    EXPECT_EQ(adjust->cboAction->currentIndex(), 0);
    EXPECT_EQ(adjust->txtCounty->text(), "$90.00");
    EXPECT_FALSE(shared().gREFromQuery);

    boxes.clear();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    re::handToAddressChange({"4711", test::billNo(12), "200012"});
    auto* address = window<frmREAddressChange>("frmREAddressChange");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Address Change", "Address Change Encountered"}));
    EXPECT_TRUE(address->billOnScreen());
    EXPECT_EQ(address->txtNewName->text(), "NEW OWNER");
    EXPECT_FALSE(shared().gREFromQuery);
}

TEST_F(QueryHandOff, TheMarkEndsWhenTheWindowCannotOpenOrRefusesTheBill)
{
    db::exec("CREATE TABLE KeptTwpboro AS SELECT * FROM tbl_Twpboro");
    db::exec("DELETE FROM tbl_Twpboro");
    boxes.then(ui::Answer::Ok);
    re::handToPayment({"4711", test::billNo(12), "200012"});
    EXPECT_EQ(window<frmREReceivePayment>("frmREReceivePayment"), nullptr);
    EXPECT_FALSE(shared().gREFromQuery);

    db::exec("INSERT INTO tbl_Twpboro SELECT * FROM KeptTwpboro");   // the window opens again, but the bill is gone
    db::exec("DELETE FROM TCMaster WHERE Control = '4711'");
    boxes.clear();
    boxes.then(ui::Answer::Ok);
    re::handToPayment({"4711", test::billNo(12), "200012"});
    EXPECT_EQ(boxes.texts(), QStringList{"Bill Number Not On File"});
    EXPECT_FALSE(shared().gREFromQuery);
}
