/*
 * Tests the path of a payment from an entry to the stored receipt. An entry holds the bill, the
 * ticked bodies and installments and their periods; planPayment turns it into flags and amounts,
 * or into a MissingSplit when a ticked installment has no usable split on file. storePayment then
 * writes the flags to TCMaster, advances the two counters in tbl_ReceiptNum and inserts a
 * TCReceipt row, all or nothing. judgeTender and formReceiptNumbers are tested without the
 * fixture. Amounts are indexed by tax column (0 County, 3 Twp, 6 S3Face, 9 School), installments
 * by time frame (0 early, 1 late) and then by position.
 */
#include "support/InterruptedWrites.h"
#include "support/PayFixture.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentAcceptance.h"

using namespace taxbill;

namespace {

class AcceptanceTest : public PayDb {
protected:
    // An entry for the standard bill with the given bodies ticked in the given periods.
    PaymentEntry entry(std::array<bool, 3> ticked, std::array<Period, 3> periods = {Period::Face, Period::Face, Period::Face})
    {
        const Installation in = *Installation::load();
        PaymentEntry e;
        e.master = master();
        // Master and version start as the same row; the test that needs a bill adjusted since its
        // split changes the version alone.
        e.version = e.master;
        e.selection.bodyTaxed = {true, true, true};
        e.selection.bodyTicked = ticked;
        // The frame comes from the installation. In these tests county and municipality fall in
        // the early frame and the school in the late one, which is why E splits carry County and
        // Twp and L splits carry School.
        e.selection.frame = {in.frame(Body::County), in.frame(Body::Twp), in.frame(Body::School)};
        e.periods = periods;
        return e;
    }
    PaymentPlan plan(const PaymentEntry& e)
    {
        auto p = planPayment(*Installation::load(), e);
        // A function that returns a value cannot use ASSERT_TRUE, so a wrong alternative is
        // recorded as a failure and an empty plan is returned instead of letting std::get throw.
        EXPECT_TRUE(std::holds_alternative<PaymentPlan>(p));
        return std::holds_alternative<PaymentPlan>(p) ? std::get<PaymentPlan>(p) : PaymentPlan{};
    }
    ReceiptHeader header()
    {
        ReceiptHeader h;
        h.control = "00001234";
        h.map = "21-001-004";
        h.name = "DOE JOHN";
        // The storing test fixes its clock at 2 January 2024, so this earlier date shows that
        // RDate is taken from the header and the receipt number from the storing day.
        h.credited = QDate(2023, 12, 31);
        h.payor = "O'NEIL PAT";
        h.addr1 = "1 ELM ST";
        h.city = "QUARNE";
        h.state = "PA";
        h.zip = "17000";
        h.checknum = "CASH";
        return h;
    }
};

TEST_F(AcceptanceTest, BodiesInFullTakeTheirPeriodDifferences)
{
    bill();
    const PaymentPlan p = plan(entry({true, true, true}, {Period::Discount, Period::Face, Period::Penalty}));
    EXPECT_EQ(p.flags.body, (std::array<QString, 3>{"D", "F", "P"}));
    EXPECT_EQ(p.amounts.face[0], Money::dollars(100));
    // Discount and penalty are planned as differences from face, not as the reduced or raised
    // amount: 98.00 on a face of 100.00 becomes -2.
    EXPECT_EQ(p.amounts.discount[0], Money::dollars(-2));
    EXPECT_EQ(p.amounts.discount[1], Money::fromCents(-20));    // C1Face 9.80 - 10
    EXPECT_EQ(p.amounts.penalty[0], Money());
    EXPECT_EQ(p.amounts.face[3], Money::dollars(50));
    EXPECT_EQ(p.amounts.discount[3], Money());
    EXPECT_EQ(p.amounts.penalty[9], Money::dollars(40));
    // County with its two specials is 115.00 less 2.30, giving 112.70; the municipality is 50 + 20
    // at face; the school is 400 + 40 penalty. Together that is 622.70.
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(112, 70) + Money::dollars(70) + Money::dollars(440));
    EXPECT_EQ(p.flags.streetLight, " ");
}

TEST_F(AcceptanceTest, InstallmentsTakeTheirStoredSplit)
{
    // The bill's own installment amounts must agree with the splits below, since a split whose
    // Payment differs is reported as stale.
    bill({{"Payment1", "40"}, {"Payment2", "40"}, {"Payment3", "40"}, {"PenPayment1", "44"}, {"PenPayment2", "44"}, {"PenPayment3", "44"}});
    split("E", 1, 0, {{"County", 99}, {"Payment", 99}});   // superseded by the split of adjustment 1
    split("E", 1, 1, {{"County", "30"}, {"PCounty", "33"}, {"Twp", "10"}, {"PTwp", "11"}, {"Payment", "40"}, {"PenPayment", "44"}});
    split("E", 2, 0, {{"County", "30"}, {"PCounty", "33"}, {"Twp", "10"}, {"PTwp", "11"}, {"Payment", "40"}, {"PenPayment", "44"}});

    PaymentEntry e = entry({true, true, false});
    e.selection.panel(TimeFrame::Early).hasInstallments = true;
    e.selection.panel(TimeFrame::Early).ticked = {true, true, false};
    e.installmentPeriod[0] = {'P', 'F', 'F'};
    const PaymentPlan p = plan(e);
    EXPECT_EQ(p.flags.body[0], "I");
    EXPECT_EQ(p.flags.body[1], "I");
    EXPECT_EQ(p.flags.body[2], " ");
    EXPECT_EQ(p.flags.installment[0], (std::array<QString, 3>{"P", "F", " "}));
    EXPECT_EQ(p.amounts.face[0], Money::dollars(60));
    EXPECT_EQ(p.amounts.penalty[0], Money::dollars(3));      // installment 1's penalty part only
    EXPECT_EQ(p.amounts.face[3], Money::dollars(20));
    EXPECT_EQ(p.amounts.payment[0][0], Money::dollars(40));
    EXPECT_EQ(p.amounts.penPayment[0][0], Money::dollars(4));
    EXPECT_EQ(p.amounts.payment[0][1], Money::dollars(40));
    EXPECT_EQ(p.amounts.penPayment[0][1], Money());
    // The column parts and the installment amounts are two views of the same money: 60 + 3 + 20 +
    // 1 equals 40 + 4 + 40, so the total counts it once.
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(84));

    // A ticked installment without a split: reported, nothing planned.
    e.selection.panel(TimeFrame::Early).ticked = {true, true, true};
    const auto missing = planPayment(*Installation::load(), e);
    ASSERT_TRUE(std::holds_alternative<MissingSplit>(missing));
    EXPECT_EQ(std::get<MissingSplit>(missing).installment, 3);
    EXPECT_FALSE(std::get<MissingSplit>(missing).stale);

    // The bill's current installment differs from the split on file (adjusted since): refused.
    e.selection.panel(TimeFrame::Early).ticked = {false, true, false};
    // The version now says 35 while the split's Payment is still 40; using that split would credit
    // the columns with more than the installment.
    e.version.set("Payment2", QStringLiteral("35"));
    const auto stale = planPayment(*Installation::load(), e);
    ASSERT_TRUE(std::holds_alternative<MissingSplit>(stale));
    EXPECT_TRUE(std::get<MissingSplit>(stale).stale);
    EXPECT_EQ(std::get<MissingSplit>(stale).installment, 2);
}

TEST_F(AcceptanceTest, FramesDecideIndependently)
{
    bill({{"LatePayment1", "200"}, {"LatePayment2", "200"}, {"LatePenPayment1", "220"}, {"LatePenPayment2", "220"}});
    split("L", 1, 0, {{"School", "200"}, {"PSchool", "220"}, {"Payment", "200"}, {"PenPayment", "220"}});
    PaymentEntry e = entry({true, false, true}, {Period::Discount, Period::Face, Period::Face});
    e.selection.panel(TimeFrame::Late).hasInstallments = true;
    e.selection.panel(TimeFrame::Late).ticked = {true, false, false};
    const PaymentPlan p = plan(e);
    EXPECT_EQ(p.flags.body[0], "D");
    EXPECT_EQ(p.flags.body[2], "I");
    // The entry sets no installment period in this test, so F is the default.
    EXPECT_EQ(p.flags.installment[1][0], "F");
    EXPECT_EQ(p.amounts.face[0], Money::dollars(100));
    EXPECT_EQ(p.amounts.face[9], Money::dollars(200));
    EXPECT_EQ(p.amounts.payment[1][0], Money::dollars(200));
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(112, 70) + Money::dollars(200));

    // A frame with a paid installment and none ticked: its body flag is "I" and it adds nothing.
    PaymentEntry paidBefore = entry({false, false, true});
    paidBefore.selection.panel(TimeFrame::Late).hasInstallments = true;
    paidBefore.selection.panel(TimeFrame::Late).paid = {true, false, false};
    const PaymentPlan q = plan(paidBefore);
    EXPECT_EQ(q.flags.body[2], "I");
    EXPECT_EQ(q.amounts.totalDue(), Money());
}

TEST_F(AcceptanceTest, StreetLightPartsGatherOnlyTheirColumns)
{
    db::exec("UPDATE tbl_District SET District = '39'");
    db::exec("UPDATE Millfile SET District = '39' WHERE District = '21'");
    db::exec("UPDATE tbl_Twpboro SET District = '39'");
    bill({{"District", "39"}, {"S3Face", "7"}, {"DS3Face", "6.86"}, {"PS3Face", "7.70"}});

    PaymentEntry e = entry({false, true, false});
    e.streetLightShown = true;
    e.streetLight = StreetLight::TwpOnly;
    PaymentPlan p = plan(e);
    EXPECT_EQ(p.amounts.face[3], Money::dollars(50));
    EXPECT_EQ(p.amounts.face[6], Money());
    // The total of 70 is 50 for Twp and 20 for S1Face; the 7.00 street light stays open, and T
    // records that the township part is paid.
    EXPECT_EQ(p.flags.streetLight, "T");
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(70));

    // The street light that remains after the township part: only S3Face, and the mark is cleared.
    db::exec("UPDATE TCMaster SET TPayFlag = 'F', StLtFlag = 'T'");
    // The entry is rebuilt after each UPDATE because it holds copies of the master row; the old
    // one would still show the previous flags.
    e = entry({false, true, false});
    e.streetLightShown = true;
    e.streetLight = StreetLight::StLtOnly;
    p = plan(e);
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(7));
    EXPECT_EQ(p.amounts.face[3], Money());
    EXPECT_EQ(p.flags.streetLight, " ");

    db::exec("UPDATE TCMaster SET TPayFlag = ' ', StLtFlag = ' '");
    e = entry({false, true, false});
    e.streetLightShown = true;
    e.streetLight = StreetLight::StLtOnly;
    p = plan(e);
    // Paid first, the street light leaves the township part open, so the mark is S rather than
    // cleared.
    EXPECT_EQ(p.flags.streetLight, "S");
    EXPECT_EQ(p.amounts.totalDue(), Money::dollars(7));
}

TEST(TenderTest, ToleranceOutcomes)
{
    const Money due = Money::dollars(100), t = Money::dollars(1);
    struct Case { Money tender; Money tolerance; TenderCase kind; Money difference; };
    // The tolerance limit itself is included on both sides: 101.00 is an overage and 99.00 an
    // underage. One cent further the case changes, and the difference is the whole distance from
    // the amount due (1.01), not the part beyond the tolerance. With a zero tolerance a single
    // cent over is a refund and a single cent short is refused.
    const Case cases[] = {
        {Money::dollars(100), t, TenderCase::Exact, Money()},
        {Money::dollars(101), t, TenderCase::Overage, Money::dollars(1)},
        {Money::dollars(101, 1), t, TenderCase::Refund, Money::fromCents(101)},
        {Money::dollars(99), t, TenderCase::Underage, Money::dollars(-1)},
        {Money::dollars(98, 99), t, TenderCase::Refused, Money::fromCents(-101)},
        {Money::dollars(100, 1), Money(), TenderCase::Refund, Money::fromCents(1)},
        {Money::dollars(99, 99), Money(), TenderCase::Refused, Money::fromCents(-1)},
    };
    for (const Case& c : cases) {
        const TenderOutcome o = judgeTender(c.tender, due, c.tolerance);
        EXPECT_EQ(o.kind, c.kind) << c.tender.toDecimalText().toStdString();
        EXPECT_EQ(o.difference, c.difference) << c.tender.toDecimalText().toStdString();
    }
}

TEST(ReceiptNumberTest, CountersWrapAndStopAtTheirLimits)
{
    // Both numbers begin with the date as yyyyMMdd, followed by the counter padded to four digits
    // (0042) or, for the combined number, to eight (00000057). The counters passed in are the ones
    // used; the following ones are returned for storing.
    auto n = formReceiptNumbers(42, 57, QDate(2025, 1, 2));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->recnum, "202501020042");
    EXPECT_EQ(n->recnumCombined, "2025010200000057");
    EXPECT_EQ(n->nextReceiptCounter, 43);
    EXPECT_EQ(n->nextCombinedCounter, 58);

    n = formReceiptNumbers(9999, 32767, QDate(2025, 1, 2));
    EXPECT_EQ(n->recnum, "202501029999");
    // The four-digit counter wraps to 0 after 9999, while the combined one runs on and yields no
    // numbers once it reaches its limit.
    EXPECT_EQ(n->nextReceiptCounter, 0);
    EXPECT_EQ(n->nextCombinedCounter, 32768);     // past the old 16-bit limit
    EXPECT_EQ(formReceiptNumbers(0, 32768, QDate(2025, 1, 3))->recnum, "202501030000");

    EXPECT_FALSE(formReceiptNumbers(1, kCombinedCounterLimit, QDate(2025, 1, 2)));
}

TEST_F(AcceptanceTest, StoringWritesFlagsCountersAndTheReceiptColumnByColumn)
{
    bill();
    setCounters(42, 57);
    Clock::setFixed(QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    PaymentEntry e = entry({true, false, true}, {Period::Discount, Period::Face, Period::Penalty});
    const PaymentPlan p = plan(e);
    ReceiptHeader h = header();
    h.adjNo = 3;
    const ReceiptNumbers n = storePayment(e, p, h, Money::fromCents(-50), Money(), Clock::today());
    EXPECT_EQ(n.recnum, "202401020042");

    const db::Row m = master();
    EXPECT_EQ(m.text("CPayFlag"), "D");
    EXPECT_EQ(m.text("TPayFlag"), " ");
    EXPECT_EQ(m.text("SPayFlag"), "P");
    EXPECT_EQ(m.text("StLtFlag"), " ");
    const db::Row c = row("SELECT * FROM tbl_ReceiptNum");
    EXPECT_EQ(c.integer("REReceiptNum"), 43);
    EXPECT_EQ(c.integer("ReceiptNumCombined"), 58);

    const db::Row r = row("SELECT * FROM TCReceipt");
    // Values are compared as text, which lets numbers and strings share one map; RDate is checked
    // separately as a date. Flags of what was not paid are one blank and the disbursement numbers
    // six blanks, not empty text.
    const std::map<QString, QVariant> expected{
        {"Control", "00001234"}, {"BillNo", "   101"}, {"SCBillNo", "  5101"}, {"AdjNo", 3}, {"Recnum", "202401020042"},
        {"Name", "DOE JOHN"}, {"Map", "21-001-004"}, {"Payor", "O'NEIL PAT"}, {"PAddr1", "1 ELM ST"}, {"PAddr2", ""},
        {"PCity", "QUARNE"}, {"PState", "PA"}, {"PZipCode", "17000"}, {"PZipCode2", ""}, {"Checknum", "CASH"},
        {"CPayFlag", "D"}, {"TPayFlag", " "}, {"SPayFlag", "P"}, {"CDisbNum", "      "}, {"TDisbNum", "      "}, {"SDisbNum", "      "},
        {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "}, {"LatePay1Flag", " "}, {"LatePay2Flag", " "}, {"LatePay3Flag", " "},
        {"RecnumCombined", "2024010200000057"}, {"MortgageCo", " "}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(r.value(column).toString(), value.toString()) << column.toStdString();
    EXPECT_EQ(r.date("RDate"), QDate(2023, 12, 31));   // the date credited, stored as a date
    // Every money column: the ones paid, all others 0.
    const std::map<QString, Money> money{
        {"County", Money::dollars(100)}, {"DCounty", Money::dollars(-2)}, {"C1Face", Money::dollars(10)}, {"DC1Face", Money::fromCents(-20)},
        {"C2Face", Money::dollars(5)}, {"DC2Face", Money::fromCents(-10)}, {"School", Money::dollars(400)}, {"PSchool", Money::dollars(40)},
        {"Overage", Money::fromCents(-50)}};
    QStringList moneyColumns{"Overage", "Refund"};
    for (const char* f : {"County", "C1Face", "C2Face", "Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face", "School", "Sch1Face"})
        moneyColumns << f << QStringLiteral("D") + f << QStringLiteral("P") + f;
    for (const char* pre : {"", "Late"})
        for (int n = 1; n <= 3; ++n)
            moneyColumns << QString("%1Payment%2").arg(pre).arg(n) << QString("%1PenPayment%2").arg(pre).arg(n);
    // 2 single columns, 11 taxes times 3, and 2 frames times 3 installments times 2 make 47. The
    // count guards the generated list, since a column missing from it would go unchecked.
    ASSERT_EQ(moneyColumns.size(), 47);
    for (const QString& column : moneyColumns) {
        const auto it = money.find(column);
        EXPECT_EQ(r.money(column), it == money.end() ? Money() : it->second) << column.toStdString();
    }
    // Those are the 77 columns the payment writes, each once: every one of them has its value pinned above.
    QStringList pinned = moneyColumns;
    pinned << "RDate";
    for (const auto& [column, value] : expected)
        pinned << column;
    QStringList written;
    // The two amounts are passed as zero because just the column names are collected. Comparing
    // sorted lists rather than sets also catches a column written twice.
    for (const auto& [column, value] : receiptFields(e, p, h, n, Money(), Money()))
        written << column;
    EXPECT_EQ(written.size(), 77);
    pinned.sort();
    written.sort();
    EXPECT_EQ(written, pinned);
    EXPECT_TRUE(r.isNull("VDate"));
}

TEST_F(AcceptanceTest, TheCounterRunsOnAcrossDaysAndWraps)
{
    bill();
    bill({{"BillNo", "   102"}, {"Control", "00000102"}});
    bill({{"BillNo", "   103"}, {"Control", "00000103"}});
    setCounters(9998, 32766);
    PaymentEntry e = entry({true, false, false});
    std::vector<QString> recnums;
    // The store date is passed in, so the day can change without touching the clock. The receipt
    // of 16 April gets 0000 because the counter wraps after 9999, not because a new day begins.
    const QDate days[3] = {QDate(2024, 4, 15), QDate(2024, 4, 15), QDate(2024, 4, 16)};
    const char* bills[3] = {"   101", "   102", "   103"};
    for (int i = 0; i < 3; ++i) {
        e.master = e.version = master(bills[i]);
        recnums.push_back(storePayment(e, plan(e), header(), Money(), Money(), days[i]).recnum);
    }
    EXPECT_EQ(recnums, (std::vector<QString>{"202404159998", "202404159999", "202404160000"}));
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("REReceiptNum"), 1);
    // The combined counter passes the old 16-bit limit.
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("ReceiptNumCombined"), 32769);
    EXPECT_EQ(row("SELECT RecnumCombined FROM TCReceipt WHERE Recnum = '202404160000'").text("RecnumCombined"), "2024041600032768");
}

TEST_F(AcceptanceTest, AFailedWriteLeavesTheBillAndCountersAsTheyWere)
{
    bill();
    setCounters(7, 8);
    PaymentEntry e = entry({true, true, true});
    const PaymentPlan p = plan(e);
    // With TCReceipt gone the insert fails, and any flag or counter already written in the same
    // call has to be rolled back.
    db::exec("DROP TABLE TCReceipt");
    EXPECT_THROW(storePayment(e, p, header(), Money(), Money(), Clock::today()), db::Error);
    EXPECT_EQ(master().text("CPayFlag"), " ");
    EXPECT_EQ(row("SELECT * FROM tbl_ReceiptNum").integer("REReceiptNum"), 7);

    // The combined counter at its limit: refused before anything is written.
    setCounters(7, kCombinedCounterLimit);
    // The table is still missing, so getting CounterLimitError instead of db::Error shows that the
    // limit is checked before the receipt is inserted.
    EXPECT_THROW(storePayment(e, p, header(), Money(), Money(), Clock::today()), CounterLimitError);
    EXPECT_EQ(master().text("CPayFlag"), " ");
}

TEST_F(AcceptanceTest, InstallmentPaymentRowCarriesItsFlagsAndSplit)
{
    bill({{"Payment1", "40"}, {"Payment2", "40"}, {"Payment3", "40"}, {"PenPayment1", "44"}, {"PenPayment2", "44"}, {"PenPayment3", "44"}});
    split("E", 2, 0, {{"County", "30"}, {"PCounty", "33"}, {"Twp", "10"}, {"PTwp", "11"}, {"Payment", "40"}, {"PenPayment", "44"}});
    db::exec("UPDATE TCMaster SET CPayFlag = 'I', TPayFlag = 'I', Pay1Flag = 'F'");
    PaymentEntry e = entry({true, true, false});
    // The values are positional: the third group marks installment 1 as already paid and the
    // fourth ticks installment 2. A split is needed for the ticked one alone, so none is on file
    // for installment 1.
    e.selection.panel(TimeFrame::Early) = {true, false, {true, false, false}, {false, true, false}};
    e.installmentPeriod[0] = {'F', 'P', 'F'};
    const PaymentPlan p = plan(e);
    storePayment(e, p, header(), Money(), Money(), Clock::today());
    const db::Row m = master();
    EXPECT_EQ(m.text("Pay1Flag"), "F");
    EXPECT_EQ(m.text("Pay2Flag"), "P");
    EXPECT_EQ(m.text("Pay3Flag"), " ");
    EXPECT_EQ(m.text("CPayFlag"), "I");
    const db::Row r = row("SELECT * FROM TCReceipt");
    EXPECT_EQ(r.text("Pay2Flag"), "P");
    // The receipt carries just the installment it paid, whereas the bill accumulates: Pay1Flag
    // stays F there from the earlier payment.
    EXPECT_EQ(r.text("Pay1Flag"), " ");
    EXPECT_EQ(r.money("Payment2"), Money::dollars(40));
    EXPECT_EQ(r.money("PenPayment2"), Money::dollars(4));
    EXPECT_EQ(r.money("Payment1"), Money());
    EXPECT_EQ(r.money("County"), Money::dollars(30));
    EXPECT_EQ(r.money("PCounty"), Money::dollars(3));
}

} // namespace

TEST_F(AcceptanceTest, InterruptedAtAnyWriteLeavesTheBillAndCountersAsTheyWere)
{
    bill();
    setCounters(7, 8);
    const PaymentEntry e = entry({true, true, true});
    const PaymentPlan p = plan(e);
    // Entry and plan are made outside the callback, so the writes put to the test are those of
    // storePayment alone.
    test::everyWriteFailing([&] {
        storePayment(e, p, header(), Money(), Money::dollars(3), Clock::today());
        return QStringList{};
    });
}
