// Posting a servicer's records: the amounts due per pay code, the checks and
// their reasons, the receipt a posting writes with the bill's flags and the
// counters, and the run as one transaction.
#include "core/Clock.h"
#include "intake/MortgageRun.h"
#include "support/InterruptedWrites.h"
#include "support/TestDatabase.h"
#include "support/TestEngine.h"
#include "taxbill/PaymentAcceptance.h"

#include <gtest/gtest.h>

using intake::MortgageBody;
using intake::MortgageRunInput;
using intake::ServicerRecord;

namespace {

// The parse result is dereferenced without a check, so the text has to be a valid decimal literal
// such as "159.74" or "-0.16".
Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

// The two dates differ on purpose, so a test can tell which one a field takes: RDate on the
// receipt is the 15th, while both receipt numbers begin with 20240416, the posting date.
const QDate kReceived(2024, 4, 15);   // the day the window opened
const QDate kPosted(2024, 4, 16);     // the run went past midnight

// Faces of every column; the twins follow the fixture's rates: county and
// municipality 2% discount and 10% penalty, school 2% and 5%.
const test::Faces kFaces{{"County", m("100")}, {"C1Face", m("10")}, {"C2Face", m("5")},   {"Twp", m("25")},
                         {"S1Face", m("2")},   {"S2Face", m("3")},  {"S3Face", m("4")},   {"S4Face", m("6")},
                         {"S5Face", m("8")},   {"School", m("200")}, {"Sch1Face", m("20")}};

// Fixture for the posting tests. Each test gets its own database holding one unpaid bill, number
// 1, whose township faces add up to 163.00 and school faces to 220.00. Tests build records with
// record(), post them through run(), then read the master row, the receipts and the counters back
// from the database. Because bill 1 and control 00001001 are taken, tests that need more bills
// start at number 2 and control 00001002.
class MortgagePosting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Half past midnight on the posting day. run() takes its posting date from this clock, so
        // it has to be set before any posting; otherwise the expected receipt numbers would depend
        // on the day the tests run.
        Clock::setFixed(QDateTime(kPosted, QTime(0, 30)));
        t.addInstallation();
        t.addBill({.control = "00001001", .billNo = "     1", .scBillNo = "200001", .map = "14-001-001", .faces = kFaces});
    }
    // The fixed time lives outside the fixture and would outlast it, so it is replaced with an
    // empty date-time after each test.
    void TearDown() override { Clock::setFixed({}); }

    // Builds one servicer line. The defaults fit the fixture's bill at the discount code, so a
    // test only spells out what it varies. Bill numbers are passed as the master stores them,
    // right-aligned in six characters for the county number.
    static ServicerRecord record(const QString& billNo, const char* amount, QChar code = 'D', const QString& control = "00001001")
    {
        ServicerRecord r;
        r.control = control;
        r.billNo = billNo;
        r.amount = m(amount);
        r.payCode = code;
        // Padded to fifty characters like a fixed-width field. The receipt is expected to hold the
        // name without the padding, whereas the reject list keeps it when the bill is not on file.
        r.payor = QString("O'NEIL MORTGAGE CO").leftJustified(50, ' ');
        return r;
    }
    // Posts all the records in a single call, so they share one check number, one received date
    // and one transaction. Records are handled in the order given, which matters when two of them
    // name the same bill.
    static intake::MortgageOutcome run(std::vector<ServicerRecord> records, MortgageBody body = MortgageBody::Township,
                                       const QString& checknum = "CK 5521")
    {
        MortgageRunInput in;
        in.records = std::move(records);
        in.body = body;
        in.checknum = checknum;
        in.received = kReceived;
        in.postingDate = Clock::today();
        return intake::runMortgagePayments(in);
    }
    // Reads the master row fresh from the database, so flags written by a run are visible. The
    // lookup uses the bill number alone and dereferences the result: the bill must exist, and
    // where two districts share a number the query has to name the district instead.
    static db::Row bill(const QString& billNo = "     1")
    {
        return *db::selectOne("SELECT * FROM TCMaster WHERE BillNo = ?", {billNo});
    }
    static int count(const char* sql) { return db::scalar(QLatin1String(sql)).toInt(); }

    // A member, so it is built anew with the fixture object for each test; bills, receipts and
    // counters never carry over from one test to the next.
    test::TestDatabase t;
};

} // namespace

TEST_F(MortgagePosting, AmountsDueCountEveryColumnOfTheBodyAtThePayCodesColumn)
{
    const db::Row b = bill();
    // The expected total stands beside two single columns, so an error in one special tax is
    // visible directly and not just as a wrong sum. An empty Money stands for zero: a discount
    // leaves no penalty, a penalty leaves no discount, and code F leaves neither.
    struct Case {
        MortgageBody body;
        QChar code;
        Money total, s4Due, s5Discount, s5Penalty;
    } cases[] = {
        // County 98 + 9.80 + 4.90; municipality 24.50 + 1.96 + 2.94 + 3.92 + 5.88 + 7.84.
        {MortgageBody::Township, 'D', m("159.74"), m("5.88"), m("-0.16"), {}},
        {MortgageBody::Township, 'P', m("179.30"), m("6.60"), {}, m("0.80")},
        {MortgageBody::Township, 'F', m("163.00"), m("6"), {}, {}},
        {MortgageBody::School, 'P', m("231.00"), {}, {}, {}},
        {MortgageBody::School, 'D', m("215.60"), {}, {}, {}},
    };
    for (const Case& c : cases) {
        const intake::MortgageAmounts a = intake::mortgageAmountsDue(b, c.body, c.code);
        EXPECT_EQ(a.total, c.total) << c.code.toLatin1();
        // Index 7 is S4Face and index 8 is S5Face, counting from zero in the order County, C1, C2,
        // Twp, S1 to S5. At D, S4 is 6 less 2% = 5.88 and the S5 discount is 8 x 2% = 0.16, held
        // as a negative. For the school body these township columns must stay at zero.
        EXPECT_EQ(a.due[7], c.s4Due) << c.code.toLatin1();
        EXPECT_EQ(a.discount[8], c.s5Discount) << c.code.toLatin1();
        EXPECT_EQ(a.penalty[8], c.s5Penalty) << c.code.toLatin1();
    }
}

TEST_F(MortgagePosting, ATownshipDiscountPaysCountyAndMunicipalityAndWritesTheReceipt)
{
    // The exact amount due: township faces of 163.00 less 2%, or 3.26, make 159.74.
    const auto out = run({record("     1", "159.74")});
    ASSERT_EQ(out.posted, 1);
    EXPECT_TRUE(out.rejected.empty());
    // A receipt number is the posting date followed by the counter in four digits. With a single
    // posting, the first and last numbers are the same.
    EXPECT_EQ(out.firstRecnum, "202404160001");
    EXPECT_EQ(out.lastRecnum, "202404160001");

    const db::Row master = bill();
    // One township payment settles two flags, county and municipality. The school flag must stay a
    // single blank, since the school share is collected separately.
    EXPECT_EQ(master.text("TPayFlag"), "D");
    EXPECT_EQ(master.text("CPayFlag"), "D");
    EXPECT_EQ(master.text("SPayFlag"), " ");

    const db::Row r = *db::selectOne("SELECT * FROM TCReceipt");
    EXPECT_EQ(r.text("Recnum"), "202404160001");
    // The combined number carries the same date, but its own counter in eight digits.
    EXPECT_EQ(r.text("RecnumCombined"), "2024041600000001");
    // The date the money was received, not the date of posting that heads the receipt number.
    EXPECT_EQ(r.value("RDate").toString(), "2024-04-15");
    EXPECT_EQ(r.text("Control"), "00001001");
    EXPECT_EQ(r.text("BillNo"), "     1");
    EXPECT_EQ(r.text("SCBillNo"), "200001");
    EXPECT_EQ(r.integer("AdjNo"), 0);
    EXPECT_EQ(r.text("Map"), "14-001-001");
    EXPECT_EQ(r.text("Name"), "TEST OWNER");
    // Each amount has up to three columns: the face under its own name, the discount with a
    // leading D as a negative, and the penalty with a leading P. The face is stored in full and
    // the discount beside it, so County is 100 and DCounty -2, not 98. The school columns read
    // zero because this payment does not cover them.
    const std::pair<const char*, const char*> amounts[] = {
        {"County", "100"}, {"DCounty", "-2"},  {"C1Face", "10"}, {"DC1Face", "-0.20"}, {"C2Face", "5"}, {"DC2Face", "-0.10"},
        {"Twp", "25"},     {"DTwp", "-0.50"},  {"S1Face", "2"},  {"DS1Face", "-0.04"}, {"S2Face", "3"}, {"DS2Face", "-0.06"},
        {"S3Face", "4"},   {"DS3Face", "-0.08"}, {"S4Face", "6"}, {"DS4Face", "-0.12"}, {"S5Face", "8"}, {"DS5Face", "-0.16"},
        {"School", "0"},   {"DSchool", "0"},   {"Sch1Face", "0"}, {"PSch1Face", "0"},  {"PCounty", "0"}, {"PS5Face", "0"},
        {"Overage", "0"},  {"Refund", "0"},    {"Payment1", "0"}, {"LatePenPayment3", "0"}};
    for (const auto& [column, amount] : amounts)
        EXPECT_EQ(r.money(column), m(amount)) << column;
    // Adds the nine faces and their nine discounts: 163.00 - 3.26 = 159.74. This catches a receipt
    // whose columns each look plausible but do not add up to the check.
    Money paid;
    for (const char* c : {"County", "DCounty", "C1Face", "DC1Face", "C2Face", "DC2Face", "Twp", "DTwp", "S1Face", "DS1Face",
                          "S2Face", "DS2Face", "S3Face", "DS3Face", "S4Face", "DS4Face", "S5Face", "DS5Face"})
        paid += r.money(c);
    EXPECT_EQ(paid, m("159.74"));   // the receipt records the money sent, no more
    EXPECT_EQ(r.text("CPayFlag"), "D");
    EXPECT_EQ(r.text("TPayFlag"), "D");
    EXPECT_EQ(r.text("SPayFlag"), " ");
    EXPECT_EQ(r.text("MortgageCo"), "M");
    // Six blanks, not an empty string, mark a receipt that has not been disbursed.
    for (const char* key : {"CDisbNum", "TDisbNum", "SDisbNum"})
        EXPECT_EQ(r.text(key), "      ") << key;
    for (const char* flag : {"Pay1Flag", "Pay3Flag", "LatePay1Flag", "LatePay3Flag"})
        EXPECT_EQ(r.text(flag), " ") << flag;
    EXPECT_EQ(r.text("Payor"), "O'NEIL MORTGAGE CO");
    // The servicer's record brings no address, so these fields are filled with blanks to their
    // full width, while PZipCode2 is an empty string. The payor name, in contrast, loses its
    // padding.
    EXPECT_EQ(r.text("PAddr1"), QString(50, ' '));
    EXPECT_EQ(r.text("PCity"), QString(25, ' '));
    EXPECT_EQ(r.text("PZipCode"), QString(5, ' '));
    EXPECT_EQ(r.text("PZipCode2"), "");
    EXPECT_EQ(r.text("Checknum"), "CK 5521");
    EXPECT_TRUE(r.isNull("VDate"));
}

// The counter's boxes hold the master's name and map on one line; a posting
// stores them the same way, so no receipt list prints a name on three lines.
// The control number is the key that ties the receipt to its bill and is
// stored as the bill holds it, as the counter stores it. (The record names
// the bill by its number in eight digits, as the control check takes.)
TEST_F(MortgagePosting, TheReceiptHoldsTheMastersNameMapAndPayorOnOneLineAndItsControlAsStored)
{
    // The line breaks and tabs stand inside the stored values. Control must come through
    // unchanged, while map and name are flattened for the receipt.
    t.addBill({.control = "0000\n1002", .billNo = "     2", .scBillNo = "200002", .map = "14-001\t002",
               .name = "DOE\nJOHN\r\nJR\tX", .faces = kFaces});
    ServicerRecord r = record("     2", "159.74", 'D', "00000002");
    r.payor = QString("O'NEIL\tMORTGAGE\vCO").leftJustified(50, ' ');
    ASSERT_EQ(run({r}).posted, 1);
    const db::Row receipt = *db::selectOne("SELECT * FROM TCReceipt");
    EXPECT_EQ(receipt.text("Control"), "0000\n1002");
    // Each control character turns into one blank and runs are not collapsed: the CR LF pair
    // between JOHN and JR leaves two blanks, the single line feed after DOE leaves one.
    EXPECT_EQ(receipt.text("Name"), "DOE JOHN  JR X");
    EXPECT_EQ(receipt.text("Map"), "14-001 002");
    EXPECT_EQ(receipt.text("Payor"), "O'NEIL MORTGAGE CO");
}

TEST_F(MortgagePosting, ASchoolPenaltyPaysTheSchoolColumnsOnly)
{
    // For the school body the record names the bill by its school number, 200001, not by the
    // county number. The amount is 220.00 plus 5%: 200 + 10 for School and 20 + 1 for Sch1Face.
    const auto out = run({record("200001", "231.00", 'P')}, MortgageBody::School);
    ASSERT_EQ(out.posted, 1);
    const db::Row master = bill();
    EXPECT_EQ(master.text("SPayFlag"), "P");
    EXPECT_EQ(master.text("TPayFlag"), " ");
    EXPECT_EQ(master.text("CPayFlag"), " ");
    const db::Row r = *db::selectOne("SELECT * FROM TCReceipt");
    for (const auto& [column, amount] : std::initializer_list<std::pair<const char*, const char*>>{
             {"School", "200"}, {"PSchool", "10"}, {"DSchool", "0"}, {"Sch1Face", "20"}, {"PSch1Face", "1"},
             {"County", "0"}, {"Twp", "0"}, {"S4Face", "0"}, {"S5Face", "0"}})
        EXPECT_EQ(r.money(column), m(amount)) << column;
    EXPECT_EQ(r.text("CPayFlag"), " ");
    EXPECT_EQ(r.text("TPayFlag"), " ");
    EXPECT_EQ(r.text("SPayFlag"), "P");
}

TEST_F(MortgagePosting, ReceiptCountersWrapAndTheCombinedCounterAdvances)
{
    // The counters hold the next number to hand out. Starting from 9999, the first receipt takes
    // 9999, the second takes 0000, and 1 is left in the table. The combined counter has more
    // digits and simply goes 41, 42, 43.
    db::exec("UPDATE tbl_ReceiptNum SET REReceiptNum = 9999, ReceiptNumCombined = 41");
    t.addBill({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .faces = {{"County", m("10")}}});
    const auto out = run({record("     1", "159.74"), record("     2", "9.80", 'D', "00001002")}, MortgageBody::Township, "   ");
    ASSERT_EQ(out.posted, 2);
    EXPECT_EQ(out.firstRecnum, "202404169999");
    EXPECT_EQ(out.lastRecnum, "202404160000");
    // Sorted by the combined number because the short one has wrapped: by Recnum, 0000 would come
    // before 9999 although it was issued second.
    const auto receipts = db::select("SELECT Recnum, RecnumCombined, Checknum FROM TCReceipt ORDER BY RecnumCombined");
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0].text("RecnumCombined"), "2024041600000041");
    EXPECT_EQ(receipts[1].text("RecnumCombined"), "2024041600000042");
    // A check number of blanks only is written as the servicer's.
    EXPECT_EQ(receipts[0].text("Checknum"), "Mort Co");
    // The outcome reports the check number actually written, not the blanks passed in.
    EXPECT_EQ(out.checknum, "Mort Co");
    const db::Row counters = *db::selectOne("SELECT * FROM tbl_ReceiptNum");
    EXPECT_EQ(counters.integer("REReceiptNum"), 1);
    EXPECT_EQ(counters.integer("ReceiptNumCombined"), 43);
}

TEST_F(MortgagePosting, TheCurrentVersionGivesAmountsAndAdjustmentNumber)
{
    // Three adjustments to the same bill, each with its own county face. Only the latest may
    // count, and its number, 3, goes on the receipt as AdjNo.
    for (const char* county : {"90", "80", "70"})
        t.addAdjustment({.billNo = "     1", .faces = {{"County", m(county)}}});
    // The other township columns still count at the bill's own faces, 61.74 at discount, and 61.74
    // + 68.60 = 130.34. The unadjusted 159.74 would no longer match.
    const auto out = run({record("     1", "130.34")});   // 159.74 with the county at 70 (68.60 at discount)
    // The message looks at the first reject only if there is one, so a run that neither posts nor
    // rejects still reports a plain failure.
    ASSERT_EQ(out.posted, 1) << (out.rejected.empty() ? "" : out.rejected[0].reason.toStdString());
    const db::Row r = *db::selectOne("SELECT * FROM TCReceipt");
    EXPECT_EQ(r.integer("AdjNo"), 3);
    EXPECT_EQ(r.money("County"), m("70"));
    EXPECT_EQ(r.money("DCounty"), m("-1.40"));
}

TEST_F(MortgagePosting, RecordsThatFailACheckAreListedWithTheirReason)
{
    // Only the county part is marked paid here. One paid part is enough to refuse a township
    // payment, because the check covers both parts in one amount.
    t.addBill({.control = "00001002", .billNo = "     2", .scBillNo = "200002", .faces = {{"County", m("10")}}, .cPayFlag = "D"});
    t.addBill({.control = "00001003", .billNo = "     3", .scBillNo = "200003", .faces = {{"County", m("10")}}, .tPayFlag = "I"});
    t.addBill({.control = "00001004", .billNo = "     4", .scBillNo = "200004", .faces = {{"County", m("10")}}, .tPayFlag = "X"});
    // The bill carries the adjustment flag, but no adjustment is added for it; this contradiction
    // is what the integrity reason reports.
    t.addBill({.control = "00001005", .billNo = "     5", .scBillNo = "200005", .name = "FLAGGED OWNER", .adjFlag = "A"});
    t.addBill({.control = "77777777", .billNo = "     6", .scBillNo = "200006", .faces = {{"County", m("10")}}});
    // An empty reason marks a record that must post. The order of the cases matters: the rejected
    // tries on bill 1 must leave it unpaid so that the exact amount can post later, and the repeat
    // must follow that posting to be refused as already paid. Bill 9 has a wrong control as well,
    // but is reported as missing.
    struct Case {
        ServicerRecord record;
        QString reason;
    } cases[] = {
        {record("     1", "159.73"), intake::kAmountsDifferReason},              // a cent off
        {record("     1", "146.02"), intake::kAmountsDifferReason},              // without specials 4 and 5
        {record("     1", "159.74", 'D', "00009999"), intake::kInvalidControlReason},
        {record("     9", "10.00", 'D', "00009999"), intake::kNoSuchBillReason},
        {record("     2", "9.80", 'D', "00001002"), intake::kAlreadyPaidReason},   // the county was paid at the counter
        {record("     3", "9.80", 'D', "00001003"), intake::kInstallmentsReason},
        {record("     4", "9.80", 'D', "00001004"), intake::kExoneratedReason},
        {record("     5", "0", 'D', "00001005"), intake::kIntegrityReason},
        {record("     1", "159.74"), ""},                                         // posted
        {record("     1", "159.74"), intake::kAlreadyPaidReason},                 // the same line again
        {record("     6", "9.80", 'D', "00000006"), ""},                          // the bill number in eight digits
    };
    std::vector<ServicerRecord> records;
    for (const Case& c : cases)
        records.push_back(c.record);
    const auto out = run(records);
    EXPECT_EQ(out.posted, 2);
    // Expected reasons and total are taken from the case table, in record order. A refused record
    // adds the amount the servicer sent, not the amount due on the bill.
    std::vector<QString> reasons;
    Money listed;
    for (const Case& c : cases)
        if (!c.reason.isEmpty()) {
            reasons.push_back(c.reason);
            listed += c.record.amount;
        }
    // An assertion that stops the test, since the loop and the checks below index into the
    // rejected list.
    ASSERT_EQ(out.rejected.size(), reasons.size());
    for (std::size_t i = 0; i < reasons.size(); ++i)
        EXPECT_EQ(out.rejected[i].reason, reasons[i]) << i;
    EXPECT_EQ(out.errorTotal, listed);
    // A found bill is listed with its own map and name; one not on file with the record's.
    EXPECT_EQ(out.rejected[3].mapOrControl, "00009999");
    EXPECT_EQ(out.rejected[3].nameOrPayor, QString("O'NEIL MORTGAGE CO").leftJustified(50, ' '));
    // The padding of the six-character bill number is dropped for the listing.
    EXPECT_EQ(out.rejected[3].billNo, "9");
    // The first eight cases are all rejected, so up to index 7 the positions in the rejected list
    // equal those in the case table; this one is bill 5.
    EXPECT_EQ(out.rejected[7].nameOrPayor, "FLAGGED OWNER");
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 2);
}

TEST_F(MortgagePosting, OnlyTheBillFoundIsFlagged)
{
    // Another district's row with the same county bill number.
    t.addBill({.district = "15", .control = "00009999", .billNo = "     1", .scBillNo = "900001", .faces = kFaces});
    // If the flags were written by bill number alone, the row in district 15 would be marked paid
    // too. Both rows are therefore read by district.
    ASSERT_EQ(run({record("     1", "159.74")}).posted, 1);
    EXPECT_EQ(db::selectOne("SELECT TPayFlag FROM TCMaster WHERE District = '15'")->text("TPayFlag"), " ");
    EXPECT_EQ(db::selectOne("SELECT TPayFlag FROM TCMaster WHERE District = '14'")->text("TPayFlag"), "D");
}

TEST_F(MortgagePosting, AFailureAtTheThirdRecordLeavesEverythingAsItWas)
{
    for (int n = 2; n <= 3; ++n)
        t.addBill({.control = QString("0000100%1").arg(n), .billNo = test::billNo(n), .scBillNo = QString("20000%1").arg(n),
                   .faces = {{"County", m("10")}}});
    // The trigger lets two receipts in and aborts the third insert. By then two bills have been
    // flagged and two receipt numbers used, so there is real work to undo.
    test::createRefusingTrigger("CREATE TRIGGER forced BEFORE INSERT ON TCReceipt WHEN (SELECT count(*) FROM TCReceipt) >= 2 "
             "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    EXPECT_THROW(run({record("     1", "159.74"), record("     2", "9.80", 'D', "00001002"), record("     3", "9.80", 'D', "00001003")}),
                 db::Error);
    // Receipts, flags and counters have to return together. A counter left at 3 would skip
    // numbers, and a flag left at D would refuse the bill as already paid when the run is
    // repeated.
    EXPECT_EQ(count("SELECT count(*) FROM TCReceipt"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM TCMaster WHERE TPayFlag <> ' ' OR CPayFlag <> ' '"), 0);
    const db::Row counters = *db::selectOne("SELECT * FROM tbl_ReceiptNum");
    EXPECT_EQ(counters.integer("REReceiptNum"), 1);
    EXPECT_EQ(counters.integer("ReceiptNumCombined"), 1);
}

TEST_F(MortgagePosting, InterruptedAtAnyWriteLeavesEverythingAsItWas)
{
    for (int n = 2; n <= 3; ++n)
        t.addBill({.control = QString("0000100%1").arg(n), .billNo = test::billNo(n), .scBillNo = QString("20000%1").arg(n),
                   .faces = {{"County", m("10")}}});
    // The same three records as in the forced failure above, but the failure is no longer tied to
    // the receipt insert: flag and counter updates are writes as well.
    test::everyWriteFailing([&] {
        run({record("     1", "159.74"), record("     2", "9.80", 'D', "00001002"), record("     3", "9.80", 'D', "00001003")});
        return QStringList{};
    });
}
