// The address change of a real-estate bill without its window: the lookups
// with their versions and next number, the five field checks and the writer.
#include "core/Clock.h"
#include "core/FixedText.h"
#include "support/InterruptedWrites.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"
#include "taxbill/AddressChange.h"

#include <functional>
#include <gtest/gtest.h>

using namespace taxbill;

namespace {

const QDate kToday(2024, 6, 14);

// Each case starts with one bill, control 00001001, that can be found by two numbers: billNo(123)
// in BillNo and 200123 in SCBillNo. It has no row in TCAddress yet.
class AddressChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed so that the date a change is stored with can be compared with a constant.
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        t.addInstallation();
        t.addBill({.control = "00001001", .billNo = test::billNo(123), .scBillNo = "200123", .name = "O'BRIEN PAT"});
    }
    void TearDown() override { Clock::setFixed({}); }

    static int count(const QString& sql) { return db::scalar(sql).toInt(); }
    // Reads the row afresh at each call, so a case sees what was really stored. The result is
    // dereferenced unchecked: the fixture's bill must still exist.
    static db::Row master() { return *db::selectOne("SELECT * FROM TCMaster WHERE Control = '00001001'"); }

    test::TestDatabase t;
};

} // namespace

// The order of the forms counts, as whole lists are compared. 123 is filled with zeros to six,
// then to eight; 1234567 is too long for six, so it is tried as typed and then with eight; eight
// digits leave a single form. An entry with a letter is not given zeros: A12 is set to the right
// of six places with blanks. Blank input gives nothing to try.
TEST(ControlNumberRule, SixDigitsThenEightAndLongerEntriesAsTyped)
{
    struct Case {
        QString typed;
        QStringList tried;
    } cases[] = {
        {"123", {"000123", "00000123"}},
        {"000123  ", {"000123", "00000123"}},
        {"1234567", {"1234567", "01234567"}},
        {"00001001", {"00001001"}},
        {"A12", {"   A12"}},
        {"AB123456", {"AB123456"}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlNumberTexts(c.typed), c.tried) << c.typed.toStdString();
}

TEST_F(AddressChange, FindsTheBillByEitherNumberAndTheFirstChangeTakesNumberOne)
{
    const AddressBill county = findAddressBill(test::billNo(123), false);
    // Stops the case here if the bill is missing, since the checks below read from what was found.
    ASSERT_EQ(county.outcome, AddressBill::Outcome::Found);
    EXPECT_FALSE(county.changed);
    EXPECT_TRUE(county.versions.empty());
    EXPECT_EQ(county.nextAddrId, 1);
    // The second argument picks the column: 200123 is an SCBillNo, so the same text is found with
    // true and not on file with false.
    EXPECT_EQ(findAddressBill("200123", true).master.text("Control"), "00001001");
    EXPECT_EQ(findAddressBill("200123", false).outcome, AddressBill::Outcome::NotOnFile);
    // Filled to eight digits, 1001 becomes the stored 00001001. No filling of 99 gives a control
    // number on file.
    EXPECT_EQ(findAddressBillByControl("1001").master.text("BillNo"), test::billNo(123));
    EXPECT_EQ(findAddressBillByControl("99").outcome, AddressBill::Outcome::NotOnFile);
}

TEST_F(AddressChange, TwoVersionsAreReadInOrderAndTheNextIsThree)
{
    t.addAddress({.billNo = test::billNo(123), .name = "FIRST NEW", .reason = "ONE"});
    t.addAddress({.billNo = test::billNo(123), .name = "SECOND NEW", .reason = "TWO"});
    // Another bill's change with the same control number is not this bill's.
    db::insert("TCAddress", {{"Control", "00001001"}, {"BillNo", test::billNo(999)}, {"SCBillNo", "      "}, {"AddrID", 7},
                             {"Name", "OTHER"}});
    // Looked up by SCBillNo, though the foreign row's is blank. Were versions gathered by Control
    // alone, that row would make a third one and the next number would not be 3.
    const AddressBill bill = findAddressBill("200123", true);
    ASSERT_TRUE(bill.changed);
    // Must hold before the versions are indexed below.
    ASSERT_EQ(bill.versions.size(), 2u);
    EXPECT_EQ(bill.versions[0].text("Name"), "FIRST NEW");
    EXPECT_EQ(bill.versions[1].text("Name"), "SECOND NEW");
    EXPECT_EQ(bill.nextAddrId, 3);
    EXPECT_FALSE(bill.incomplete());
}

TEST_F(AddressChange, AFlagWithoutVersionsIsAnInterruptedChange)
{
    // Sets the flag with no TCAddress row behind it. The UPDATE needs no WHERE, as the fixture's
    // bill is the only one.
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A'");
    const AddressBill bill = findAddressBill(test::billNo(123), false);
    EXPECT_TRUE(bill.incomplete());
}

// While a query window hands a bill over, its control number comes padded to
// eight; a shorter stored control number still matches.
TEST_F(AddressChange, HandedOverControlNumberMatchesWithoutItsPadding)
{
    // Both bills carry the same bill number, so only the control number can tell them apart.
    // Finding 200125 shows that the second was chosen by its control and not the first by chance.
    t.addBill({.control = "4711", .billNo = test::billNo(124), .scBillNo = "200124"});
    t.addBill({.control = "4712", .billNo = test::billNo(124), .scBillNo = "200125"});
    const FixedText<8> selected(QStringLiteral("4712"));
    const AddressBill bill = findAddressBill(test::billNo(124), false, selected.text());
    ASSERT_EQ(bill.outcome, AddressBill::Outcome::Found);
    EXPECT_EQ(bill.master.text("SCBillNo"), "200125");
}

TEST(AddressChecks, TheFiveFieldsInScreenOrderThenTheReason)
{
    const QStringList states{"PA", "NJ"};
    // Flattens a refusal to "text / title / focus", the last being the field to return to; an
    // accepted entry gives an empty string.
    auto refused = [&](AddressEntry e) {
        const auto r = checkAddressEntry(e, states);
        return r ? r->text + " / " + r->title + " / " + r->focus : QString();
    };
    // Valid in every field, so a refusal in the table below is owed to the change its row makes.
    const AddressEntry good{.name = "NEW OWNER", .city = "TESTVILLE", .state = "PA", .zipCode = "16999", .reason = "SOLD"};
    EXPECT_EQ(refused(good), "");

    // Some rows mark the edges of the rules. The state may be empty, but a filled one must match
    // the list exactly, so pa is refused. -1234 has five characters and is refused as invalid, not
    // as non-numeric like 12A45. The extension may be empty, but a filled one needs four digits.
    struct Case {
        std::function<void(AddressEntry&)> change;
        QString refusal;
    } cases[] = {
        {[](AddressEntry& e) { e.name = "  "; }, "Name Must Be Specified / Enter Name / txtNewName"},
        {[](AddressEntry& e) { e.city = ""; }, "City Must Be Specified / Enter City / txtNewCity"},
        {[](AddressEntry& e) { e.state = "XX"; }, "Invalid State / Enter State / cboNewState"},
        {[](AddressEntry& e) { e.state = "pa"; }, "Invalid State / Enter State / cboNewState"},
        {[](AddressEntry& e) { e.state = ""; }, ""},
        {[](AddressEntry& e) { e.zipCode = ""; }, "Zip Code Must Be Specified / Enter Zip Code / txtNewZipCode"},
        {[](AddressEntry& e) { e.zipCode = "12A45"; }, "Zip Code Must Be Numeric / Enter Zip Code / txtNewZipCode"},
        {[](AddressEntry& e) { e.zipCode = "1234"; }, "Invalid Zip Code / Enter Zip Code / txtNewZipCode"},
        {[](AddressEntry& e) { e.zipCode = "-1234"; }, "Invalid Zip Code / Enter Zip Code / txtNewZipCode"},
        {[](AddressEntry& e) { e.zipCode2 = "12"; },
         "Invalid Zip Code Extension / Enter Zip Code Extension / txtNewZipCode2"},
        {[](AddressEntry& e) { e.zipCode2 = "12B4"; },
         "Zip Code Extension Must Be Numeric / Enter Zip Code Extension / txtNewZipCode2"},
        {[](AddressEntry& e) { e.zipCode2 = "1234"; }, ""},
        {[](AddressEntry& e) { e.reason = " "; }, "Reason must be specified / Enter Reason / txtReason"},
        // The first failure in screen order is the one told.
        {[](AddressEntry& e) { e.zipCode = "1"; e.city = ""; }, "City Must Be Specified / Enter City / txtNewCity"},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that one row's change does not carry over into the next.
        AddressEntry e = good;
        c.change(e);
        EXPECT_EQ(refused(e), c.refusal) << c.refusal.toStdString();
    }
}

TEST(AddressChecks, UspsMarkIsAppendedToTheTrimmedReasonWithinFiftyCharacters)
{
    // Blanks at both ends go before the mark is added, and an empty reason leaves no blank in
    // front of it. Forty characters plus a blank and the 19 of the mark would make 60, so the mark
    // is cut after "USPS Addr" to end at 50.
    EXPECT_EQ(uspsReason("  MOVED  "), "MOVED USPS Address Change");
    EXPECT_EQ(uspsReason(""), "USPS Address Change");
    EXPECT_EQ(uspsReason(QString(40, 'R')), QString(40, 'R') + " USPS Addr");
}

TEST_F(AddressChange, AcceptWritesTheFlagAndTheRowWithTodaysDate)
{
    // The name holds both kinds of quotes, to show that they are stored unchanged. CoOwner is
    // empty and Addr3 is not set at all; both must still be stored as text and not as null.
    AddressEntry e{.name = "D'ANGELO \"DEE\"", .coOwner = "", .addr1 = "9 ELM ST", .addr2 = "", .city = "HARRISBURG",
                   .state = "PA", .zipCode = "17101", .zipCode2 = "1234", .reason = "DEED", .reportable = true, .usps = true};
    recordAddressChange(findAddressBill(test::billNo(123), false).master, 1, e, Clock::today());
    EXPECT_EQ(master().text("CAddrFlag"), "A");
    const db::Row row = *db::selectOne("SELECT * FROM TCAddress");
    EXPECT_EQ(row.text("Control"), "00001001");
    EXPECT_EQ(row.text("BillNo"), test::billNo(123));
    EXPECT_EQ(row.text("SCBillNo"), "200123");
    EXPECT_EQ(row.integer("AddrID"), 1);
    EXPECT_EQ(row.text("Name"), "D'ANGELO \"DEE\"");
    // Not among the values of the entry above, so it has to come from the bill.
    EXPECT_EQ(row.text("Map"), "14-001-001");
    EXPECT_EQ(row.text("ZipCode2"), "1234");
    EXPECT_FALSE(row.isNull("CoOwner"));
    EXPECT_FALSE(row.isNull("Addr3"));
    // A date, compared and sorted as one.
    EXPECT_EQ(row.value("ADate").toString(), "2024-06-14");
    EXPECT_EQ(count("SELECT count(*) FROM TCAddress WHERE ADate >= '2024-06-01' AND ADate <= '2024-06-30'"), 1);
    EXPECT_EQ(row.integer("Reportable"), 1);
    EXPECT_EQ(row.integer("USPS"), 1);
}

// The row that fails after the flag was set takes the flag with it: the bill
// is never left with CAddrFlag 'A' and no row.
TEST_F(AddressChange, AFailedRowLeavesTheBillAsItWas)
{
    // Only the insert into TCAddress is refused; setting the flag in TCMaster would succeed by
    // itself. The blank flag afterwards therefore shows that both writes are undone together, and
    // the error still reaches the caller.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON TCAddress BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const AddressEntry e{.name = "NEW", .city = "X", .zipCode = "12345", .reason = "R"};
    EXPECT_THROW(recordAddressChange(findAddressBill(test::billNo(123), false).master, 1, e, Clock::today()), db::Error);
    EXPECT_EQ(master().text("CAddrFlag"), " ");
    EXPECT_EQ(count("SELECT count(*) FROM TCAddress"), 0);
}

TEST_F(AddressChange, InterruptedAtAnyWriteLeavesTheBillAsItWas)
{
    const AddressEntry e{.name = "NEW", .city = "X", .zipCode = "12345", .reason = "R"};
    // The lookup stands inside the function, so a run works from the bill as it is stored at that
    // moment. The case above fails one chosen write; here the helper decides which one fails.
    test::everyWriteFailing([&] {
        recordAddressChange(findAddressBill(test::billNo(123), false).master, 1, e, Clock::today());
        return QStringList{};
    });
}
