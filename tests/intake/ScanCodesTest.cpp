// Scanned codes: which texts are codes, what a bill or receipt code finds for
// each action, and the refusals the scanner window shows.
#include "intake/ScanCodes.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using intake::ScanAction;
using intake::ScanResult;

namespace {

// GoogleTest builds this fixture anew for each test, so bills and receipts one test adds don't
// reach the next. Every test on it starts with a single real-estate bill and no receipt of its
// own.
class ScanCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.addInstallation();
        // A scan carries the last six digits of the control: code 202024123456 ends in 123456 and
        // has to find 00123456. The bill number is blank-padded on the left to six characters, and
        // the tests compare it with its blanks.
        t.addBill({.control = "00123456", .billNo = "    12", .scBillNo = "200012"});
    }
    // Adds the receipt as a plain PCReceipt row with adjustment number 0. It does not check that
    // the bill exists, so the caller adds a bill with the same control and numbers.
    static void addPCReceipt(const QString& recnum, const QString& control, const QString& billNo, const QString& scBillNo)
    {
        db::insert("PCReceipt", {{"Recnum", recnum}, {"Control", control}, {"BillNo", billNo}, {"SCBillNo", scBillNo},
                                 {"AdjNo", 0}, {"Name", "TEST RESIDENT"}});
    }
    test::TestDatabase t;
};

} // namespace

// Needs no database, as only the text's shape is judged. Prefixes 20, 30, 21 and 31 take twelve
// characters, 40 and 41 fourteen. A trailing blank is dropped before counting, but a leading one
// stays and spoils the code. The letters in 20AAAA123456 pass here; the look-up is what refuses
// letters.
TEST(ScanCodeShape, CompleteCodesByTrimmedLengthAndPrefix)
{
    struct Case {
        QString text;
        bool complete;
    } cases[] = {
        {"20AAAA123456", true},        {"30AAAA123456 ", true},  {"21AAAA123456", true}, {"31AAAA123456", true},
        {" 20AAAA123456", false},      {"20AAAA12345", false},   {"20AAAA1234567", false},
        {"40202407150001", true},      {"41202407150001", true}, {"4020240715000", false},
        {"99AAAA123456", false},       {"(40202407150001", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intake::isCompleteScan(c.text), c.complete) << c.text.toStdString();
}

TEST_F(ScanCodes, ABillCodeFindsItsBillAndTheRefusalsNameTheirCause)
{
    // The message is the one expected from a look-up that isn't told the scan has ended; it is
    // empty for both HandOver and Ignored.
    struct Case {
        QString text;
        ScanResult::Outcome outcome;
        QString message;
    } cases[] = {
        // Six scanned characters find the eight-digit control number the system writes.
        {"202024123456", ScanResult::Outcome::HandOver, ""},
        {"302024123456 ", ScanResult::Outcome::HandOver, ""},
        {" 202024123456", ScanResult::Outcome::Ignored, ""},
        {"2020241234567", ScanResult::Outcome::Refused, "Invalid Scan - Please Retry"},
        {"2", ScanResult::Outcome::Refused, "Invalid Scan - Please Retry"},
        {"   ", ScanResult::Outcome::Refused, "Invalid Scan - Please Retry"},
        {"99XXXX123456", ScanResult::Outcome::Ignored, ""},
        {"202024999999", ScanResult::Outcome::Refused, "Bill Number Not On File"},
        // A code of ours holds only digits: an apostrophe or a letter is a misread label.
        {"20202412'456", ScanResult::Outcome::Refused, "Invalid Scan - Please Retry"},
        {"2020AB123456", ScanResult::Outcome::Refused, "Invalid Scan - Please Retry"},
        {"212024123456", ScanResult::Outcome::Refused, "Bill Number Not On File"},   // no per capita bill
    };
    for (const Case& c : cases) {
        const ScanResult r = intake::lookUpScan(c.text, ScanAction::Payment);
        EXPECT_EQ(r.outcome, c.outcome) << c.text.toStdString();
        EXPECT_EQ(r.message, c.message) << c.text.toStdString();
        // Only the rows with prefixes 20 and 30 get here, and both must lead to the same
        // real-estate bill.
        if (r.outcome == ScanResult::Outcome::HandOver) {
            EXPECT_EQ(r.kind, TaxKind::RealEstate);
            EXPECT_EQ(r.billNo, "    12");
        }
        // Closed by the scanner's "*" or Enter, a text is a code of ours or
        // refused: none stays to join the next scan.
        const ScanResult closed = intake::lookUpScan(c.text, ScanAction::Payment, intake::ScanEnd::Closed);
        // An ignored row has an empty message in the table, so the refusal expected once the scan
        // is closed is given here. Every other row must give the same message either way.
        if (c.outcome == ScanResult::Outcome::Ignored)
            EXPECT_EQ(closed.message, "Invalid Scan - Please Retry") << c.text.toStdString();
        else
            EXPECT_EQ(closed.message, c.message) << c.text.toStdString();
    }
}

TEST_F(ScanCodes, VoidAndReprintTakeTheBillsHighestReceiptVoidedOrNot)
{
    // Has to run before the receipts below are added, because the same code finds one afterwards.
    for (ScanAction a : {ScanAction::VoidReceipt, ScanAction::ReprintReceipt})
        EXPECT_EQ(intake::lookUpScan("202024123456", a).message, "There Are No Receipts For This Bill Number");

    test::addReceipt({.recnum = "202407150007", .control = "00123456", .billNo = "    12", .scBillNo = "200012"});
    // The highest number is added between the two others and is the voided one. Taking the first
    // or last row added would give 202407150007 or 202407150008, and skipping voided receipts
    // would give 202407150008.
    test::addReceipt({.recnum = "202407160009", .control = "00123456", .billNo = "    12", .scBillNo = "200012",
                      .vDate = QDate(2024, 7, 17)});
    test::addReceipt({.recnum = "202407150008", .control = "00123456", .billNo = "    12", .scBillNo = "200012"});
    for (ScanAction a : {ScanAction::VoidReceipt, ScanAction::ReprintReceipt}) {
        const ScanResult r = intake::lookUpScan("202024123456", a);
        ASSERT_EQ(r.outcome, ScanResult::Outcome::HandOver);
        EXPECT_EQ(r.recnum, "202407160009");
    }
}

TEST_F(ScanCodes, TwoSchoolOnlyBillsEachFindTheirOwnReceipts)
{
    // Both bills have six blanks for a county bill number; the later receipt is the other taxpayer's.
    t.addBill({.control = "000501", .billNo = test::kNoBill, .scBillNo = "300501"});
    // These controls are stored with six digits, not eight, and the six scanned digits must find
    // them too.
    t.addBill({.control = "000502", .billNo = test::kNoBill, .scBillNo = "300502"});
    test::addReceipt({.recnum = "202407150001", .control = "000501", .billNo = test::kNoBill, .scBillNo = "300501"});
    test::addReceipt({.recnum = "202407150002", .control = "000502", .billNo = test::kNoBill, .scBillNo = "300502"});

    // Matching on the blank county number alone would find both receipts, and the highest,
    // 202407150002, belongs to the other bill.
    const ScanResult first = intake::lookUpScan("202024000501", ScanAction::VoidReceipt);
    ASSERT_EQ(first.outcome, ScanResult::Outcome::HandOver);
    EXPECT_EQ(first.recnum, "202407150001");
    EXPECT_EQ(first.billNo, test::kNoBill);
    EXPECT_EQ(intake::lookUpScan("202024000502", ScanAction::ReprintReceipt).recnum, "202407150002");

    // The same for per capita.
    t.addPCBill({.control = "000601", .billNo = test::kNoBill, .scBillNo = "400601"});
    t.addPCBill({.control = "000602", .billNo = test::kNoBill, .scBillNo = "400602"});
    // The receipt numbers repeat the real-estate ones above, so the kind has to be checked along
    // with the number.
    addPCReceipt("202407150001", "000601", test::kNoBill, "400601");
    addPCReceipt("202407150002", "000602", test::kNoBill, "400602");
    const ScanResult pc = intake::lookUpScan("212024000601", ScanAction::VoidReceipt);
    EXPECT_EQ(pc.kind, TaxKind::PerCapita);
    EXPECT_EQ(pc.recnum, "202407150001");
}

TEST_F(ScanCodes, AReceiptCodeFindsTheReceiptWithItsOwnBill)
{
    // Matching the receipt's bill by control alone could return this one, with bill number 77, in
    // place of the school-only bill the receipt was written for.
    t.addBill({.control = "00000501", .billNo = "    77", .scBillNo = "300577"});   // same control, another bill
    t.addBill({.control = "00000501", .billNo = test::kNoBill, .scBillNo = "300501"});
    test::addReceipt({.recnum = "202407150001", .control = "00000501", .billNo = test::kNoBill, .scBillNo = "300501"});
    // No bill has control 00099999, so this receipt is on file without its bill.
    test::addReceipt({.recnum = "202407150002", .control = "00099999", .billNo = "    99", .scBillNo = "200099"});

    // The receipt number is what follows the 40: 40202407150001 gives 202407150001. A payment scan
    // gets it as well as a void.
    for (ScanAction a : {ScanAction::Payment, ScanAction::VoidReceipt}) {
        const ScanResult r = intake::lookUpScan("40202407150001", a);
        ASSERT_EQ(r.outcome, ScanResult::Outcome::HandOver);
        EXPECT_EQ(r.recnum, "202407150001");
        EXPECT_EQ(r.billNo, test::kNoBill);
    }
    // A receipt without its bill, or a number not on file: the bill's message.
    EXPECT_EQ(intake::lookUpScan("40202407150002", ScanAction::Payment).message, "Bill Number Not On File");
    EXPECT_EQ(intake::lookUpScan("40202407159999", ScanAction::ReprintReceipt).message, "Bill Number Not On File");
    // Length and prefix are right here, but the apostrophe makes it an invalid scan rather than a
    // number not on file.
    EXPECT_EQ(intake::lookUpScan("4020240715000'", ScanAction::ReprintReceipt).message, "Invalid Scan - Please Retry");
}
