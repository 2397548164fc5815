// The per capita address change window: the lookups by bill and control
// number, the versions shown in order, the checks of the new address, and
// the store by the bill's own numbers.

#include "percapita/frmPCAddressChange.h"

#include "support/ScriptedMessages.h"

#include "PCFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Holds the window so that each test decides when it opens: rows added before open() are on file
// for the first lookup, and the window never outlives the database fixture.
class PCAddressWindow : public PCDb {
protected:
    void TearDown() override
    {
        // Member destruction would come only after PCDb::TearDown has run, so the window is
        // dropped by hand while the base fixture still stands.
        w.reset();
        PCDb::TearDown();
    }
    frmPCAddressChange& open()
    {
        w = std::make_unique<frmPCAddressChange>();
        return *w;
    }
    ScriptedMessages boxes;
    std::unique_ptr<frmPCAddressChange> w;
};

} // namespace

// Control numbers the system writes have eight digits: typed in full they
// are found as typed; a short number as six digits, then eight.
TEST_F(PCAddressWindow, ControlNumbersAreFoundByTheOneRule)
{
    // One number is stored with eight digits, one with six. "500008" already has six digits and
    // matches nothing that way, so it is found as 00500008; "1234" is found at the first step, as
    // 001234.
    t->addPCBill({.control = "00500008", .billNo = "     8", .scBillNo = "200008"});
    t->addPCBill({.control = "001234", .billNo = "     9", .scBillNo = "200009"});
    frmPCAddressChange& f = open();
    f.optControl_Click();
    for (const auto& [typed, billNo] : {std::pair{"00500008", "     8"}, std::pair{"500008", "     8"},
                                        std::pair{"1234", "     9"}}) {
        // The first two entries expect the same bill, so without clearing, the number left from
        // the pass before would satisfy the check even if the lookup failed.
        f.cmdClearScreen_Click();
        f.optControl_Click();
        f.txtControl->setText(typed);
        f.txtControl_LostFocus();
        EXPECT_EQ(f.txtBillNo->text(), billNo) << typed;
        EXPECT_TRUE(f.cmdAccept->isEnabled()) << typed;
    }
    f.cmdClearScreen_Click();
    f.optControl_Click();
    f.txtControl->setText("777");
    boxes.then(ui::Answer::Ok);
    f.txtControl_LostFocus();
    EXPECT_EQ(boxes.last()->text, "Control Number Not On File");
}

TEST_F(PCAddressWindow, TheVersionsShowInOrderAndAcceptStoresTheNextOne)
{
    addStandardBill();
    t->addPCAddress({.name = "FIRST", .reason = "ONE"});
    t->addPCAddress({.name = "SECOND", .reason = "TWO", .columns = {{"LName", "SECOND"}, {"StreetNumber", "12"},
                                                                      {"StreetName", "MAIN"}, {"StreetSuffix", "ST"}}});
    // Another bill shares the school number: neither its versions nor its flag are touched.
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200001", .name = "OTHER"});
    boxes.answerUnplannedWithDefault();
    frmPCAddressChange& f = open();
    // A number shorter than six characters is looked up when the box is left; the six-character
    // number in the tests below is looked up by the text change alone.
    f.txtBillNo->setText("1");
    f.txtBillNo_LostFocus();
    // One box for the bill as first stored, then one for each of its two address rows.
    EXPECT_EQ(boxes.texts(), (QStringList{"Original Bill Before Address Change", "Address Change Encountered",
                                          "Address Change Encountered"}));
    EXPECT_EQ(f.txtOldReason->text(), "TWO");
    EXPECT_EQ(f.lastAddrId(), 2);
    EXPECT_EQ(f.oldAddress.addr2->text(), "12 MAIN ST");
    EXPECT_EQ(f.newAddress.lName->text(), "SECOND");
    EXPECT_EQ(f.newAddress.name->text(), "SECOND");

    // Only the first name changes. The stored name is composed again from its parts, giving
    // "SECOND, PAT", while the street fields carried over from the second version still give "12
    // MAIN ST".
    f.newAddress.fName->setText("PAT");
    f.txtReason->setText("MOVED");
    f.chkUSPS->setChecked(true);
    EXPECT_EQ(f.txtReason->text(), "MOVED USPS Address Change");
    EXPECT_TRUE(f.chkReportable->isChecked());
    EXPECT_FALSE(f.chkReportable->isEnabled());
    boxes.clear();
    boxes.answerUnplannedWithDefault();
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Address Changed."});
    const db::Row a = row("SELECT * FROM PCAddress WHERE AddrID = 3");
    EXPECT_EQ(a.text("Control"), "00002001");
    EXPECT_EQ(a.text("Name"), "SECOND, PAT");
    EXPECT_EQ(a.text("Addr2"), "12 MAIN ST");
    EXPECT_EQ(a.integer("Reportable"), 1);
    EXPECT_EQ(a.integer("USPS"), 1);
    EXPECT_EQ(bill("00002002").text("CAddrFlag"), " ");
    EXPECT_TRUE(f.txtBillNo->text().isEmpty());
}

TEST_F(PCAddressWindow, ANewAddressIsCheckedFieldByFieldAndAtAccept)
{
    addStandardBill();
    frmPCAddressChange& f = open();
    f.txtBillNo->setText("     1");
    ASSERT_TRUE(f.cmdAccept->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM PCAddress"), 0);
    // With both name parts empty there is nothing to compose a name from; the reason is filled in
    // so that only the name can be refused.
    f.newAddress.lName->setText("");
    f.newAddress.fName->setText("");
    f.txtReason->setText("R");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Name Must Be Specified");
    f.newAddress.lName->setText("O'NEIL");
    // A single blank counts as no reason.
    f.txtReason->setText(" ");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_EQ(boxes.last()->text, "Reason must be specified");
    EXPECT_EQ(count("SELECT count(*) FROM PCAddress"), 0);
    EXPECT_EQ(bill().text("CAddrFlag"), " ");
    // The apostrophes must reach the row unchanged and must not break the statement that stores
    // them.
    f.txtReason->setText("O'NEIL'S MOVE");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    const db::Row a = row("SELECT * FROM PCAddress");
    EXPECT_EQ(a.integer("AddrID"), 1);
    EXPECT_EQ(a.text("Reason"), "O'NEIL'S MOVE");
    EXPECT_EQ(bill().text("CAddrFlag"), "A");
}

TEST_F(PCAddressWindow, AFlagWithoutRowsIsReportedAndNothingIsWritten)
{
    // The flag promises at least one PCAddress row, and this bill has none.
    t->addPCBill({.cAddrFlag = "A"});
    frmPCAddressChange& f = open();
    boxes.then(ui::Answer::Ok).then(ui::Answer::Ok);
    f.txtBillNo->setText("     1");
    EXPECT_EQ(boxes.last()->title, "Database Integrity Error");
    EXPECT_FALSE(f.cmdAccept->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM PCAddress"), 0);
}

// A store the database refuses leaves the flag as it was and the screen for another try.
TEST_F(PCAddressWindow, ARefusedStoreLeavesNothing)
{
    addStandardBill();
    frmPCAddressChange& f = open();
    f.txtBillNo->setText("     1");
    f.txtReason->setText("MOVED");
    // The table goes only after the lookup has filled the screen, so the failure falls on the
    // store at ACCEPT.
    db::exec("DROP TABLE PCAddress");
    boxes.then(ui::Answer::Ok);
    f.cmdAccept_Click();
    EXPECT_TRUE(boxes.last()->text.startsWith("The address change could not be stored"));
    // PCMaster still exists and could have taken the flag, so a blank here shows that flag and
    // address row are written together or not at all.
    EXPECT_EQ(bill().text("CAddrFlag"), " ");
    EXPECT_EQ(f.txtReason->text(), "MOVED");
}
