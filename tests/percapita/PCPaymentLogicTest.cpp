// The per capita counter's rules without a window: which bill a number
// finds, the periods of an interim bill, what each body owes, and the store
// of a payment with its flags, counters and 45-column receipt in one
// transaction.
#include "percapita/PCAmountsDue.h"
#include "percapita/PCFixture.h"
#include "percapita/PCPaymentAcceptance.h"
#include "support/InterruptedWrites.h"
#include "support/TestEngine.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"

#include <QSqlRecord>

using taxbill::Period;

namespace {

// Cents may be negative on their own: d(0, -10) is minus ten cents, the form in which the tests
// below expect a discount difference.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Each test gets a new fixture object and its own SetUp, so bills, flags and counters never carry
// over from one test to the next. No bill exists until the test adds one.
class PCLogic : public PCDb {
protected:
    taxbill::Installation installation() { return *taxbill::Installation::load(); }

    // Both arrays run county, municipality, school. The bill is looked up at the moment of the
    // call, so it must already be in the database, and its flags are those of that moment. A
    // failed lookup is reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns one.
    pc::PCPaymentEntry entry(std::array<bool, 3> ticked, std::array<Period, 3> periods = {Period::Discount, Period::Discount,
                                                                                         Period::Discount})
    {
        const taxbill::FoundBill found = taxbill::findBill("200001", true, std::nullopt, TaxKind::PerCapita);
        EXPECT_EQ(found.outcome, taxbill::FoundBill::Outcome::Found);
        return {found.master, found.version, ticked, periods};
    }
    // The apostrophe in the payor is deliberate: a store that pasted the name into its SQL text
    // would break on it. The credited date is fixed here, apart from the date each test hands to
    // the store.
    static taxbill::ReceiptHeader header()
    {
        taxbill::ReceiptHeader h;
        h.control = "00002001";
        h.name = "TEST RESIDENT";
        h.credited = QDate(2024, 4, 15);
        h.payor = "O'NEIL PAT";
        h.checknum = "1234";
        return h;
    }
    // The parameters stand in another order than the columns: re comes last but is bound first.
    // The update has no WHERE and relies on the counter row that SetUp adds. The default 7 differs
    // from the values set for the other two counters, so a store that wrote to the wrong one would
    // show.
    static void counters(int pc, int combined, int re = 7)
    {
        db::exec("UPDATE tbl_ReceiptNum SET REReceiptNum = ?, PCReceiptNum = ?, ReceiptNumCombined = ?", {re, pc, combined});
    }
};

} // namespace

// The cases stand on both sides of each boundary. With interim date 03/15, face begins two months
// later on 05/15 and penalty four months later on 07/15. Month ends are clamped: two months after
// 12/31/2022 is 02/28/2023, already face, while 02/28/2024 is still discount because that February
// has 29 days.
TEST_F(PCLogic, AnInterimBillHasItsOwnPeriods)
{
    const taxbill::Installation in = installation();
    struct Case { QDate interim, credited; Period county; };
    const Case cases[] = {
        {QDate(2024, 3, 15), QDate(2024, 5, 14), Period::Discount}, {QDate(2024, 3, 15), QDate(2024, 5, 15), Period::Face},
        {QDate(2024, 3, 15), QDate(2024, 7, 14), Period::Face},     {QDate(2024, 3, 15), QDate(2024, 7, 15), Period::Penalty},
        {QDate(2022, 12, 31), QDate(2023, 2, 27), Period::Discount}, {QDate(2022, 12, 31), QDate(2023, 2, 28), Period::Face},
        {QDate(2023, 12, 31), QDate(2024, 2, 28), Period::Discount}, {QDate(2023, 12, 31), QDate(2024, 4, 30), Period::Penalty},
    };
    int n = 0;
    for (const Case& c : cases) {
        test::PCBill b = standardBill();
        // Both numbers must end in the same digit, so n is advanced only in the second statement:
        // the first bill is 00003000 with school number 300000. One digit keeps the control at
        // eight characters, which holds for up to ten cases.
        b.control = QString("0000300%1").arg(n);
        b.scBillNo = QString("30000%1").arg(n++);
        b.ctIntDate = c.interim;
        t->addPCBill(b);
        const taxbill::FoundBill found = taxbill::findBill(b.scBillNo, true, std::nullopt, TaxKind::PerCapita);
        // The dates come from the version of the bill as well as the installation, since the
        // interim date belongs to the bill. Index 0 is the county, 1 the municipality, 2 the
        // school.
        const auto dates = taxbill::datesInForce(in, found.version);
        EXPECT_EQ(taxbill::periodFor(c.credited, dates[0]), c.county) << c.credited.toString().toStdString();
        EXPECT_EQ(taxbill::periodFor(c.credited, dates[1]), c.county);
        // The school keeps its calendar: discount to 08/31.
        EXPECT_EQ(dates[2].lastDiscount, QDate(2024, 8, 31));
    }
}

// The second argument of findBill chooses the column: true searches the school number, false the
// county number. The optional control then picks one bill among those that share a number.
TEST_F(PCLogic, TheNumberIsLookedUpInTheColumnOfTheOptionAndTheControlOfAHandOver)
{
    addStandardBill();
    // Another bill with the same county number.
    t->addPCBill({.control = "00002002", .scBillNo = "200002", .name = "SECOND RESIDENT"});
    t->addPCAdjustment({.billNo = "     1", .faces = {{"TOccupation", Money()}}});
    using O = taxbill::FoundBill::Outcome;
    // Each number is tried in the other's column, where it must not be found even though the bill
    // exists.
    EXPECT_EQ(taxbill::findBill("     1", true, std::nullopt, TaxKind::PerCapita).outcome, O::NotOnFile);
    EXPECT_EQ(taxbill::findBill("200001", false, std::nullopt, TaxKind::PerCapita).outcome, O::NotOnFile);
    const taxbill::FoundBill second = taxbill::findBill("     1", false, QString("00002002"), TaxKind::PerCapita);
    ASSERT_EQ(second.outcome, O::Found);
    EXPECT_EQ(second.master.text("Name"), "SECOND RESIDENT");
    // A control that matches no bill gives NotOnFile; the lookup must not fall back to a bill that
    // merely has the number.
    EXPECT_EQ(taxbill::findBill("     1", false, QString("00009999"), TaxKind::PerCapita).outcome, O::NotOnFile);

    // The adjusted bill shows its last version; a flag without rows is an integrity error.
    const taxbill::FoundBill first = taxbill::findBill("200001", true, std::nullopt, TaxKind::PerCapita);
    EXPECT_TRUE(first.adjusted);
    EXPECT_EQ(first.version.integer("AdjNo"), 1);
    EXPECT_EQ(first.version.money("TOccupation"), Money());
    // Only the flag is set and no address row is added, so the lookup has to report the mismatch
    // instead of showing the bill.
    db::exec("UPDATE PCMaster SET CAddrFlag = 'A' WHERE Control = '00002002'");
    const taxbill::FoundBill broken = taxbill::findBill("200002", true, std::nullopt, TaxKind::PerCapita);
    EXPECT_EQ(broken.outcome, O::IntegrityError);
    EXPECT_EQ(broken.integrity, db::IntegrityError::IncompleteAddress);
}

TEST_F(PCLogic, LeviedBodiesDecideWhetherABillCanTakeAPayment)
{
    const taxbill::Installation in = installation();
    const pc::Levied levied = pc::leviedColumns(in);
    // The seven places are county per capita and occupation, municipality per capita, second per
    // capita and occupation, then school per capita and occupation. Places 0, 2, 4 and 5 are true
    // because only those have a rate in the fixture.
    EXPECT_EQ(levied.column, (std::array<bool, pc::kTaxColumnCount>{true, false, true, false, true, true, false}));
    EXPECT_DOUBLE_EQ(pc::columnRate(in, 4), 10);

    // Builds a row in memory with just the three flags, so these rules are tested without a stored
    // bill.
    auto master = [](QString c, QString t, QString s) {
        QSqlRecord r;
        db::Row row(r);
        row.set("CPayFlag", c);
        row.set("TPayFlag", t);
        row.set("SPayFlag", s);
        return row;
    };
    struct Case { const char* what; db::Row bill; bool exonerated, paid; };
    // A bill is exonerated only if each levied body has X, and paid in full once no levied body is
    // blank. X therefore counts as settled too, which is why the fully exonerated bill is true for
    // both.
    const Case cases[] = {
        {"all unpaid", master(" ", " ", " "), false, false},
        {"all exonerated", master("X", "X", "X"), true, true},
        {"exonerated and paid", master("X", "D", "X"), false, true},
        {"one body still open", master("D", " ", "F"), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::exonerated(levied, c.bill), c.exonerated) << c.what;
        EXPECT_EQ(pc::paidInFull(levied, c.bill), c.paid) << c.what;
    }
    // A body the installation does not levy does not hold a bill open.
    pc::Levied schoolOnly;
    // Place 5 is the school per capita. The blank county and municipality flags below must then
    // make no difference.
    schoolOnly.column[5] = true;
    EXPECT_TRUE(pc::paidInFull(schoolOnly, master(" ", " ", "P")));
    EXPECT_TRUE(pc::exonerated(schoolOnly, master(" ", " ", "X")));

    // A levied, unpaid body with nothing billed cannot be paid.
    addStandardBill();
    t->addPCBill({.control = "00002002", .billNo = "     2", .scBillNo = "200002", .faces = {{"SPerCapita", d(5)}}});
    const db::Row bill2 = bill("00002002");
    // This bill has no adjustment, so the same row serves as both the version with the amounts and
    // the master with the flags.
    EXPECT_FALSE(pc::bodyPayable(levied, bill2, bill2, Body::Twp));
    EXPECT_TRUE(pc::bodyPayable(levied, bill2, bill2, Body::School));
}

TEST_F(PCLogic, AmountsDueFollowEachBodysPeriod)
{
    addStandardBill();
    const db::Row b = bill();
    const std::array<Period, 3> periods{Period::Discount, Period::Face, Period::Penalty};
    // County in discount: 5.00 less 2% is 4.90. Municipality at face: 10.00 twice. School in
    // penalty: 5.00 plus 10% is 5.50. Together 30.40.
    EXPECT_EQ(pc::amountsDue(b, periods), (pc::Columns{d(4, 90), Money(), d(10), Money(), d(10), d(5, 50), Money()}));
    const taxbill::BodyTotals totals = pc::bodyTotals(pc::amountsDue(b, periods));
    EXPECT_EQ(totals.county, d(4, 90));
    EXPECT_EQ(totals.twp, d(20));
    EXPECT_EQ(totals.grand(), d(30, 40));
    const pc::PeriodDifferences diff = pc::periodDifferences(b, periods);
    // Discounts are negative and penalties positive, so face plus both differences gives the
    // amount due. A body at face has neither.
    EXPECT_EQ(diff.discount, (pc::Columns{d(0, -10), Money(), Money(), Money(), Money(), Money(), Money()}));
    EXPECT_EQ(diff.penalty, (pc::Columns{Money(), Money(), Money(), Money(), Money(), d(0, 50), Money()}));

    // The amount offered leaves out unticked bodies and bodies already paid.
    EXPECT_EQ(pc::paymentAmount(b, b, periods, {true, true, true}), d(30, 40));
    // Without the municipality's 20.00, 30.40 falls to 10.40.
    EXPECT_EQ(pc::paymentAmount(b, b, periods, {true, false, true}), d(10, 40));
    // Only the second row is changed: amounts come from the first, flags from the second. The paid
    // school takes its 5.50 away and leaves 24.90, although it is still ticked.
    db::Row paid = b;
    paid.set("SPayFlag", "D");
    EXPECT_EQ(pc::paymentAmount(b, paid, periods, {true, true, true}), d(24, 90));
}

TEST_F(PCLogic, ASchoolOnlyPaymentFlagsTheSchoolOfThatBillAndNoOther)
{
    addStandardBill();
    // An added bill that shares the school number under another control number.
    t->addPCBill({.control = "00002999", .billNo = "     9", .scBillNo = "200001", .faces = {{"SPerCapita", d(5)}}});

    const pc::PCPaymentEntry e = entry({false, false, true});
    // An unticked body yields a single space, not an empty string, the same value an unpaid flag
    // has in the master.
    EXPECT_EQ(pc::payFlags(e), (std::array<QString, 3>{" ", " ", "D"}));
    // The store date is a day after the credited date and the fixed clock, which shows that the
    // receipt number takes its date from this argument. RDate keeps the credited 04/15.
    const taxbill::ReceiptNumbers n = pc::storePCPayment(e, header(), Money(), Money(), QDate(2024, 4, 16));
    EXPECT_EQ(n.recnum, "202404160001");

    EXPECT_EQ(bill().text("SPayFlag"), "D");
    EXPECT_EQ(bill().text("CPayFlag"), " ");
    EXPECT_EQ(bill().text("TPayFlag"), " ");
    EXPECT_EQ(bill("00002999").text("SPayFlag"), " ");

    const db::Row r = row("SELECT * FROM PCReceipt");
    EXPECT_EQ(r.text("CPayFlag"), " ");
    EXPECT_EQ(r.text("TPayFlag"), " ");
    EXPECT_EQ(r.text("SPayFlag"), "D");
    // Absolute values are summed so that a negative discount cannot cancel a positive amount and
    // hide a wrongly filled column.
    Money countyAndMunicipal;
    for (const char* c : {"CPerCapita", "DCPerCapita", "PCPerCapita", "COccupation", "DCOccupation", "PCOccupation", "TPerCapita",
                          "DTPerCapita", "PTPerCapita", "TPerCapita2", "DTPerCapita2", "PTPerCapita2", "TOccupation",
                          "DTOccupation", "PTOccupation"})
        countyAndMunicipal += r.money(c) < Money() ? -r.money(c) : r.money(c);
    EXPECT_EQ(countyAndMunicipal, Money());
    EXPECT_EQ(r.money("SPerCapita"), d(5));
    // The receipt keeps the full face of 5.00 and the discount separately as -0.10; the 4.90 paid
    // is their sum.
    EXPECT_EQ(r.money("DSPerCapita"), d(0, -10));
    EXPECT_EQ(r.money("PSPerCapita"), Money());
    EXPECT_EQ(r.text("Payor"), "O'NEIL PAT");
    EXPECT_EQ(r.text("BillNo"), "     1");
    EXPECT_EQ(r.text("SCBillNo"), "200001");
    EXPECT_EQ(r.text("SDisbNum"), "      ");
    EXPECT_TRUE(r.text("VDate").isEmpty());
    // The date credited is stored as a date.
    EXPECT_EQ(db::scalar("SELECT RDate FROM PCReceipt").toString(), "2024-04-15");
}

TEST_F(PCLogic, TheReceiptRowHasItsFortyFiveColumnsInOrder)
{
    addStandardBill();
    const pc::PCPaymentEntry e = entry({true, true, false}, {Period::Discount, Period::Penalty, Period::Face});
    // The receipt numbers are supplied by hand, so the row is built without a store and no counter
    // moves.
    const db::Fields f = pc::pcReceiptFields(e, header(), {"202404150001", "2024041500000001", 2, 2}, d(0, 25), Money());
    // ASSERT stops the test here on a short row, because the fixed positions read further down
    // would otherwise run past its end.
    ASSERT_EQ(f.size(), 45u);
    QStringList names;
    for (const auto& [n, v] : f)
        names << n;
    // Seven leading columns are followed by seven taxes with three columns each, face, discount
    // and penalty, at positions 7 to 27. The remaining 17 start at 28, which makes 45.
    EXPECT_EQ(names.mid(0, 7), QStringList({"Control", "BillNo", "SCBillNo", "AdjNo", "Recnum", "Name", "RDate"}));
    EXPECT_EQ(names.mid(7, 3), QStringList({"CPerCapita", "DCPerCapita", "PCPerCapita"}));
    EXPECT_EQ(names.mid(25, 3), QStringList({"SOccupation", "DSOccupation", "PSOccupation"}));
    EXPECT_EQ(names.mid(28), QStringList({"Overage", "Refund", "Payor", "PAddr1", "PAddr2", "PCity", "PState", "PZipCode",
                                          "PZipCode2", "Checknum", "CPayFlag", "TPayFlag", "SPayFlag", "CDisbNum", "TDisbNum",
                                          "SDisbNum", "RecnumCombined"}));
    // Penalty for the municipality: face, no discount, the penalty difference.
    EXPECT_EQ(Money::fromVariant(f[13].second), d(10));
    // Position 13 is 7 + 3 * 2, the face of the municipality's per capita; 14 is its discount and
    // 15 its penalty.
    EXPECT_EQ(Money::fromVariant(f[14].second), Money());
    EXPECT_EQ(Money::fromVariant(f[15].second), d(1));
    // County 4.90 in discount plus municipality 11.00 twice in penalty is 26.90. The unticked
    // school adds nothing, nor does the 0.25 passed above.
    EXPECT_EQ(pc::receiptAmounts(e).totalDue(), d(26, 90));
}

TEST_F(PCLogic, ReceiptNumbersComeFromThePerCapitaAndCombinedCounters)
{
    addStandardBill();
    struct Case { int pc, combined; QString recnum, combinedNumber; int nextPc, nextCombined; };
    // The receipt number is the date plus four digits, so the counter goes from 9999 back to 0,
    // and 0 is itself a valid number printed as 0000. The combined number has eight digits after
    // the date and must pass 32767 without wrapping.
    const Case cases[] = {
        {9999, 41, "202404159999", "2024041500000041", 0, 42},
        {0, 32767, "202404150000", "2024041500032767", 1, 32768},
    };
    for (const Case& c : cases) {
        // The previous pass paid the school, so its flag is cleared before entry() reads the bill
        // again.
        db::exec("UPDATE PCMaster SET SPayFlag = ' '");
        counters(c.pc, c.combined);
        const taxbill::ReceiptNumbers n = pc::storePCPayment(entry({false, false, true}), header(), Money(), Money(), QDate(2024, 4, 15));
        EXPECT_EQ(n.recnum, c.recnum);
        // Receipts of earlier passes remain in the table, so the row is selected by its number.
        const db::Row stored = row("SELECT * FROM PCReceipt WHERE Recnum = ?", {c.recnum});
        EXPECT_EQ(stored.text("RecnumCombined"), c.combinedNumber);
        const db::Row next = row("SELECT * FROM tbl_ReceiptNum");
        EXPECT_EQ(next.integer("PCReceiptNum"), c.nextPc);
        EXPECT_EQ(next.integer("ReceiptNumCombined"), c.nextCombined);
        EXPECT_EQ(next.integer("REReceiptNum"), 7);   // the real-estate counter is not touched
    }
}

TEST_F(PCLogic, AFailedStoreWritesNothing)
{
    addStandardBill();
    // One entry serves all three attempts. It stays valid because each attempt must leave the bill
    // unpaid, and it is built before the duplicate row is added.
    const pc::PCPaymentEntry e = entry({true, true, true});
    auto untouched = [&](const char* what) {
        EXPECT_EQ(bill().text("CPayFlag"), " ") << what;
        EXPECT_EQ(bill().text("SPayFlag"), " ") << what;
        EXPECT_EQ(count("SELECT count(*) FROM PCReceipt"), 0) << what;
    };

    // The combined counter at its limit: no number, no flag.
    counters(5, int(taxbill::kCombinedCounterLimit));
    // The limit value itself is already refused. The per capita counter must still read 5
    // afterwards, although it had a number to give.
    EXPECT_THROW(pc::storePCPayment(e, header(), Money(), Money(), QDate(2024, 4, 15)), taxbill::CounterLimitError);
    untouched("counter at its limit");
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("PCReceiptNum"), 5);

    // The receipt cannot be written after the flags and counters were: all of it goes back.
    counters(5, 10);
    // The trigger makes SQLite abort the insert of the receipt alone, so the earlier writes
    // succeed first and only a rollback can explain the old flags and the combined counter at 10.
    test::createRefusingTrigger("CREATE TRIGGER refuse BEFORE INSERT ON PCReceipt BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(pc::storePCPayment(e, header(), Money(), Money(), QDate(2024, 4, 15)), db::Error);
    untouched("receipt refused");
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("ReceiptNumCombined"), 10);
    // Dropped here so that the next failure can come only from the duplicate bill.
    test::dropRefusingTrigger("refuse");

    // A second row with the same control and bill numbers: the bill is not found exactly once.
    db::insert("PCMaster", {{"District", test::kDistrict}, {"Ward", test::kWard}, {"Control", "00002001"},
                            {"BillNo", "     1"}, {"SCBillNo", "200001"}});
    EXPECT_THROW(pc::storePCPayment(e, header(), Money(), Money(), QDate(2024, 4, 15)), db::Error);
    untouched("bill twice");
    // bill() returns one row, so this count covers both rows with the control number.
    EXPECT_EQ(count("SELECT count(*) FROM PCMaster WHERE CPayFlag <> ' '"), 0);
}

TEST_F(PCLogic, InterruptedAtAnyWriteWritesNothing)
{
    addStandardBill();
    counters(5, 10);
    // Looked up outside the lambda, so that the store is the only database work inside it.
    const pc::PCPaymentEntry e = entry({true, true, true});
    test::everyWriteFailing([&] {
        pc::storePCPayment(e, header(), Money(), Money(), QDate(2024, 4, 15));
        return QStringList{};
    });
}
