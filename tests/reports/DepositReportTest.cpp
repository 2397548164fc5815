// The receipts-for-deposit report's logic without a surface: the checks of
// the window's entries, the selections and their filter, the add rule, and
// the run's page items on small fixtures of receipts and voids.
#include "core/Clock.h"
#include "core/Parse.h"
#include "reports/DepositReport.h"
#include "reports/DepositFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace reports::deposit;
using test::deposit::addReceipt;
using test::deposit::addVoid;
using test::deposit::Receipt;

namespace {

const QDate kJan2(2024, 1, 2), kJan5(2024, 1, 5), kJan6(2024, 1, 6), kJan8(2024, 1, 8);

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The items of a run in a few words each, so a test reads the run's shape.
QStringList shape(const std::vector<Item>& items)
{
    QStringList out;
    for (const Item& i : items) {
        switch (i.kind) {
        case Item::Kind::Heading: out << QStringLiteral("heading ") + i.section; break;
        case Item::Kind::Row: {
            QStringList lines;
            for (const Line& l : i.lines)
                lines << (l.isVoid ? QStringLiteral("void ") : QString()) + l.recnum;
            out << QString(i.section) + u' ' + lines.join(QStringLiteral(" + "));
            break;
        }
        case Item::Kind::NotFound: out << i.text; break;
        case Item::Kind::SectionTotals: out << QStringLiteral("totals %1 %2").arg(i.section).arg(i.totals.count); break;
        case Item::Kind::Summary: out << QStringLiteral("summary %1").arg(i.totals.count); break;
        }
    }
    return out;
}

const Item* summaryOf(const std::vector<Item>& items)
{
    return items.empty() || items.back().kind != Item::Kind::Summary ? nullptr : &items.back();
}

class Deposit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(kJan8, QTime(9, 0)));
        t.addInstallation();
    }
    void TearDown() override { Clock::setFixed({}); }

    Options enteredOn(const QDate& start, const QDate& end, TaxKind kind = TaxKind::RealEstate) const
    {
        Entries e;
        e.startEntered = FormatDate(start);
        e.endEntered = FormatDate(end);
        Options o = optionsFor(kind, e);
        o.order = "RECN";
        return o;
    }
    Options creditedOn(const QDate& start, const QDate& end, TaxKind kind = TaxKind::RealEstate) const
    {
        Entries e;
        e.by = PrintBy::DateCredited;
        e.startCredited = FormatDate(start);
        e.endCredited = FormatDate(end);
        Options o = optionsFor(kind, e);
        o.order = "RECN";
        return o;
    }
    static QStringList recnums(const std::vector<db::Row>& rows)
    {
        QStringList out;
        for (const db::Row& r : rows)
            out << r.text("Recnum");
        return out;
    }
    // A county and municipal receipt of 100.00 county and 50.00 township face.
    static Receipt paid(const QString& recnum, const QString& checknum = "1001")
    {
        return {.recnum = recnum, .amounts = {{"County", dollars(100)}, {"Twp", dollars(50)}}, .checknum = checknum,
                .cPayFlag = "F", .tPayFlag = "F"};
    }

    test::TestDatabase t;
};

} // namespace

// ---------------------------------------------------------------- checks

TEST(DepositChecks, RefuseInTheirOrderAndRewriteValidDates)
{
    struct Case {
        PrintBy by;
        QString start, end;
        bool county, school;
        QString text, title;
        Box focus;
    };
    const Case cases[] = {
        {PrintBy::DateEntered, "", "1/6/2024", true, true, "Start Date Must Be A Valid Date", "Enter Start Date", Box::StartDateEntered},
        {PrintBy::DateEntered, "1/5/2024", "13/1/2024", true, true, "End Date Must Be A Valid Date", "Enter End Date", Box::EndDateEntered},
        {PrintBy::DateCredited, "JAN 5", "1/6/2024", true, true, "Start Date Must Be A Valid Date", "Enter Start Date",
         Box::StartDateCredited},
        {PrintBy::DateCredited, "1/5/2024", "", true, true, "End Date Must Be A Valid Date", "Enter End Date", Box::EndDateCredited},
        {PrintBy::ReceiptNumber, "20240105000", "202401059999", true, true, "Start Receipt Number Must Be A Valid Receipt Number",
         "Enter Start Receipt Number", Box::StartRecNum},
        {PrintBy::ReceiptNumber, "202401050001", "20240105000A", true, true, "End Receipt Number Must Be A Valid Receipt Number",
         "Enter End Receipt Number", Box::EndRecNum},
        {PrintBy::ReceiptNumber, "202401050001", "2024010.0001", true, true, "End Receipt Number Must Be A Valid Receipt Number",
         "Enter End Receipt Number", Box::EndRecNum},
        // The boxes are checked only once the range has passed.
        {PrintBy::DateEntered, "x", "1/6/2024", false, false, "Start Date Must Be A Valid Date", "Enter Start Date",
         Box::StartDateEntered},
        {PrintBy::ReceiptNumber, " 202401050001 ", "202401059999", false, false,
         "Either Print County Amounts or Print School Amounts must be checked", "Print Receipt Report", Box::None},
    };
    for (const Case& c : cases) {
        Entries e;
        e.by = c.by;
        e.county = c.county;
        e.school = c.school;
        (c.by == PrintBy::DateEntered ? e.startEntered : c.by == PrintBy::DateCredited ? e.startCredited : e.startRecNum) = c.start;
        (c.by == PrintBy::DateEntered ? e.endEntered : c.by == PrintBy::DateCredited ? e.endCredited : e.endRecNum) = c.end;
        const std::optional<Refusal> r = checkEntries(e);
        ASSERT_TRUE(r) << c.text.toStdString();
        EXPECT_EQ(r->text, c.text);
        EXPECT_EQ(r->title, c.title);
        EXPECT_EQ(r->focus, c.focus) << c.text.toStdString();
    }

    // A start date that passes is rewritten before the end is refused; only the chosen range is read.
    Entries e;
    e.startEntered = "1/5/2024";
    e.endEntered = "2024-01-06";
    e.startCredited = "junk";
    ASSERT_TRUE(checkEntries(e));
    EXPECT_EQ(e.startEntered, "01/05/2024");
    e.endEntered = "1/6/24";
    EXPECT_FALSE(checkEntries(e));
    EXPECT_EQ(e.endEntered, "01/06/2024");
    EXPECT_EQ(e.startCredited, "junk");
}

TEST(DepositChecks, EntryDaysGiveTheReceiptNumberKeys)
{
    EXPECT_EQ(startKey(kJan5), "20240105    ");
    EXPECT_EQ(endKey(kJan6), "202401069999");
    Entries e;
    e.startEntered = "01/05/2024";
    e.endEntered = "01/06/2024";
    const Options o = optionsFor(TaxKind::PerCapita, e);
    EXPECT_EQ(o.startKey, "20240105    ");
    EXPECT_EQ(o.endKey, "202401069999");
    e.by = PrintBy::ReceiptNumber;
    e.startRecNum = " 202401050001";
    e.endRecNum = "202401050009 ";
    EXPECT_EQ(optionsFor(TaxKind::RealEstate, e).startKey, "202401050001");
    EXPECT_EQ(optionsFor(TaxKind::RealEstate, e).endKey, "202401050009");
}

// ---------------------------------------------------------------- selections

TEST_F(Deposit, ReceiptSelectionTakesBothEndsOfEachRangeInTheOrderAsked)
{
    addReceipt(TaxKind::RealEstate, {.recnum = "202401040009", .rDate = kJan5, .billNo = test::billNo(1)});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050000", .rDate = kJan6, .billNo = test::billNo(3)});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401069999", .rDate = kJan2, .billNo = test::billNo(2)});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401070001", .rDate = kJan5, .billNo = test::billNo(4)});

    Options o = enteredOn(kJan5, kJan6);
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401050000", "202401069999"}));
    o.order = "BILL";
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401069999", "202401050000"}));
    o.order = "DATE";
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401069999", "202401050000"}));

    o = creditedOn(kJan5, kJan6);
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401040009", "202401050000", "202401070001"}));
    o.order = "DATE";
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401040009", "202401070001", "202401050000"}));

    // A start after the end selects nothing.
    EXPECT_TRUE(selectReceipts(enteredOn(kJan6, kJan5)).empty());
}

// Bill order over a receipt-number range sorts the voids by bill, version and
// receipt number; over a date range the school bill comes before the version.
TEST_F(Deposit, VoidSelectionInBillOrderLeavesTheSchoolBillOutForReceiptNumbers)
{
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .scBillNo = "200009", .adjNo = 0});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050002", .scBillNo = "200001", .adjNo = 1});
    addVoid(TaxKind::RealEstate, "202401050001", kJan6, kJan5);
    addVoid(TaxKind::RealEstate, "202401050002", kJan5, kJan5);

    Entries e;
    e.by = PrintBy::ReceiptNumber;
    e.startRecNum = "202401050001";
    e.endRecNum = "202401059999";
    Options o = optionsFor(TaxKind::RealEstate, e);
    o.order = "BILL";
    EXPECT_EQ(recnums(selectVoids(o)), (QStringList{"202401050001", "202401050002"}));
    o = enteredOn(kJan5, kJan5);
    o.order = "BILL";
    EXPECT_EQ(recnums(selectVoids(o)), (QStringList{"202401050002", "202401050001"}));
    o.order = "DATE";   // by the void date typed
    EXPECT_EQ(recnums(selectVoids(o)), (QStringList{"202401050002", "202401050001"}));
    // Voids of a range of entry days are those made on those days; of credited days, those typed for them.
    EXPECT_EQ(recnums(selectVoids(enteredOn(kJan6, kJan6))), QStringList{});
    EXPECT_EQ(recnums(selectVoids(creditedOn(kJan6, kJan6))), QStringList{"202401050001"});
}

// The stored flags of a body not paid are one blank: the county and school
// filters compare them trimmed (a Null flag is not set either). A check
// number replaces those filters, compared whatever its case, apostrophe and all.
TEST_F(Deposit, RowFilterReadsTrimmedFlagsOrTheCheckNumber)
{
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .checknum = "ab'12", .cPayFlag = "D"});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050002", .checknum = "AB'12", .sPayFlag = "F"});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050003", .checknum = "AB12", .tPayFlag = "P", .sPayFlag = "P"});
    addReceipt(TaxKind::RealEstate, {.recnum = "202401050004", .checknum = "CASH"});
    db::exec("UPDATE TCReceipt SET CPayFlag = '', TPayFlag = '', SPayFlag = '' WHERE Recnum = '202401050004'");

    Options o = enteredOn(kJan5, kJan5);
    EXPECT_EQ(recnums(selectReceipts(o)).size(), 4);
    o.school = false;
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401050001", "202401050003"}));
    o.school = true;
    o.county = false;
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401050002", "202401050003"}));
    o.checknum = "Ab'12   ";
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401050001", "202401050002"}));
    o.checknum = "   ";
    EXPECT_EQ(recnums(selectReceipts(o)), (QStringList{"202401050002", "202401050003"}));
}

// ---------------------------------------------------------------- add rule

// Which amounts a row adds under the two boxes, where its overage and refund
// belong, and whether its money is cash or checks.
TEST_F(Deposit, AddRuleFollowsTheBoxesTheReceiptsFlagsAndTheTender)
{
    const std::map<QString, Money> amounts{{"County", dollars(100)}, {"DCounty", dollars(-2)}, {"C1Face", dollars(3)},
                                           {"Twp", dollars(50)},     {"PTwp", dollars(5)},     {"S5Face", dollars(7)},
                                           {"School", dollars(200)}, {"DSchool", dollars(-4)}, {"Sch1Face", dollars(9)},
                                           {"PSch1Face", dollars(1)}, {"Overage", dollars(0, 50)}, {"Refund", dollars(2)}};
    const Money countySide = dollars(163), schoolSide = dollars(206), overRefund = dollars(2, 50);
    struct Case {
        const char* what;
        QString c, s, checknum;
        bool county, school;
        Money due;
        bool overage;
        bool cash;
    };
    const Case cases[] = {
        {"all bodies, both boxes, cash", "D", "D", "CASH", true, true, countySide + schoolSide, true, true},
        {"county and school receipt, school box: no overage", "D", "D", "  cash ", false, true, schoolSide, false, true},
        {"school-only receipt, school box", " ", "F", "CASH1", false, true, schoolSide, true, false},
        {"school-only receipt, county box", " ", "F", "1001", true, false, countySide, false, false},
        {"county receipt, county box, blank check", "F", " ", "", true, false, countySide, true, false},
    };
    for (const Case& c : cases) {
        db::exec("DELETE FROM TCReceipt");
        addReceipt(TaxKind::RealEstate, {.recnum = "202401050001", .amounts = amounts, .checknum = c.checknum, .cPayFlag = c.c,
                                         .sPayFlag = c.s});
        const db::Row row = selectReceipts(enteredOn(kJan5, kJan5)).at(0);
        const Figures f = figures(TaxKind::RealEstate, row, row, c.county, c.school);
        EXPECT_EQ(f.totalDue(), c.due) << c.what;
        EXPECT_EQ(f.overage, c.overage ? dollars(0, 50) : Money()) << c.what;
        EXPECT_EQ(f.totalReceived(), c.due + (c.overage ? overRefund : Money())) << c.what;
        EXPECT_EQ(f.cash, c.cash) << c.what;

        Totals section(TaxKind::RealEstate);
        section.add(f);
        EXPECT_EQ(section.cash + section.checks, section.totalReceived()) << c.what;
        EXPECT_EQ((c.cash ? section.cash : section.checks), f.totalReceived()) << c.what;
        EXPECT_EQ(section.count, 0);
    }

    // A Null check number is a check; the void of a cash receipt lowers cash.
    db::exec("UPDATE TCReceipt SET Checknum = NULL");
    const db::Row receipt = selectReceipts(enteredOn(kJan5, kJan5)).at(0);
    EXPECT_FALSE(figures(TaxKind::RealEstate, receipt, receipt, true, true).cash);
    db::exec("UPDATE TCReceipt SET Checknum = 'cash'");
    addVoid(TaxKind::RealEstate, "202401050001", kJan5, kJan5);
    const db::Row v = selectVoids(enteredOn(kJan5, kJan5)).at(0);
    Totals totals(TaxKind::RealEstate);
    totals.add(figures(TaxKind::RealEstate, v, receipt, true, true));
    EXPECT_EQ(totals.cash, -(countySide + schoolSide + overRefund));
    EXPECT_EQ(totals.discount[0], dollars(2));
}

TEST_F(Deposit, PerCapitaAddRuleOverItsTwentyOneColumns)
{
    addReceipt(TaxKind::PerCapita, {.recnum = "202401050001",
                                    .amounts = {{"CPerCapita", dollars(5)}, {"TOccupation", dollars(10)}, {"PTPerCapita2", dollars(1)},
                                                {"SPerCapita", dollars(5)}, {"DSPerCapita", dollars(0, -10)},
                                                {"Refund", dollars(5, 10)}},
                                    .checknum = " Cash", .tPayFlag = "F", .sPayFlag = "D"});
    const db::Row row = selectReceipts(enteredOn(kJan5, kJan5, TaxKind::PerCapita)).at(0);
    ASSERT_EQ(taxColumns(TaxKind::PerCapita).size(), 7u);
    const Figures both = figures(TaxKind::PerCapita, row, row, true, true);
    EXPECT_EQ(both.totalDue(), dollars(20, 90));
    EXPECT_EQ(both.totalReceived(), dollars(26));
    EXPECT_TRUE(both.cash);
    const Figures school = figures(TaxKind::PerCapita, row, row, false, true);
    EXPECT_EQ(school.totalDue(), dollars(4, 90));
    EXPECT_EQ(school.refund, Money());
    EXPECT_EQ(school.face[4], Money());   // TOccupation, a county-side column
    EXPECT_EQ(both.face[4], dollars(10));
}

// ---------------------------------------------------------------- the run

// Fault: a receipt number stored with a line break after its day sorted
// below the start key's blanks, so a day's report left that receipt out
// without a word (two transactions where three were taken), while the
// distribution reports count it.
TEST_F(Deposit, AReceiptNumberWithALineBreakIsListedWithItsDay)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        SCOPED_TRACE(kind == TaxKind::RealEstate ? "real estate" : "per capita");
        const QString face = kind == TaxKind::RealEstate ? "County" : "CPerCapita";
        const auto receipt = [&](const QString& recnum, Money amount, const QString& checknum) {
            addReceipt(kind, {.recnum = recnum, .rDate = kJan5, .amounts = {{face, amount}}, .checknum = checknum, .cPayFlag = "F"});
        };
        receipt("202401050001", dollars(1000), "1001");
        receipt("20240105\n0002", dollars(4510, 70), "CASH");
        receipt("202401050003", dollars(2552, 11), "CASH");
        receipt("20240106\n0001", dollars(7), "CASH");   // the next day's
        RunTotals totals;
        const std::vector<Item> items = runItems(enteredOn(kJan5, kJan5, kind), &totals);
        EXPECT_EQ(shape(items).join(" | ").toStdString(),
                  "heading R | R 20240105\n0002 | R 202401050001 | R 202401050003 | totals R 3 | heading R | summary 3");
        EXPECT_EQ(totals.report.count, 3);
        EXPECT_EQ(totals.report.totalReceived(), dollars(8062, 81));
        EXPECT_EQ(totals.report.cash, dollars(7062, 81));
        EXPECT_EQ(totals.report.checks, dollars(1000));
    }
}

// A receipt voided within the range prints with its void, counts two lines
// and adds nothing; the void is not listed again.
TEST_F(Deposit, AReceiptVoidedWithinTheRangeCountsTwoAndAddsNothing)
{
    addReceipt(TaxKind::RealEstate, paid("202401050001"));
    addReceipt(TaxKind::RealEstate, paid("202401050002", "CASH"));
    addVoid(TaxKind::RealEstate, "202401050002", kJan5, kJan5);

    RunTotals totals;
    const std::vector<Item> items = runItems(enteredOn(kJan5, kJan5), &totals);
    EXPECT_EQ(shape(items), (QStringList{"heading R", "R 202401050001", "R 202401050002 + void 202401050002", "totals R 3",
                                         "heading R", "summary 3"}))
        << shape(items).join(" | ").toStdString();
    EXPECT_EQ(totals.report.totalReceived(), dollars(150));
    EXPECT_EQ(totals.report.cash, Money());
    EXPECT_EQ(totals.report.checks, dollars(150));
    // The void line shows the receipt's amounts negated.
    const Line& voidLine = items[2].lines[1];
    EXPECT_EQ(voidLine.figures.face[0], dollars(-100));
    EXPECT_EQ(voidLine.checknum, "CASH");
}

// A void of an earlier receipt prints in the void section under its own
// heading and lowers the totals; voids of a receipt that is gone are left out.
TEST_F(Deposit, AVoidOfAnEarlierReceiptLowersTheTotals)
{
    addReceipt(TaxKind::RealEstate, paid("202401050001"));
    addReceipt(TaxKind::RealEstate, paid("202401020001", "CASH"));
    addReceipt(TaxKind::RealEstate, paid("202401020002"));
    addVoid(TaxKind::RealEstate, "202401020001", kJan5, kJan5);
    addVoid(TaxKind::RealEstate, "202401020002", kJan5, kJan5);
    db::exec("DELETE FROM TCReceipt WHERE Recnum = '202401020002'");

    RunTotals totals;
    const std::vector<Item> items = runItems(enteredOn(kJan5, kJan5), &totals);
    EXPECT_EQ(shape(items), (QStringList{"heading R", "R 202401050001", "totals R 1", "heading V", "V void 202401020001",
                                         "totals V 1", "heading R", "summary 2"}))
        << shape(items).join(" | ").toStdString();
    EXPECT_EQ(items[5].totals.totalReceived(), dollars(-150));
    EXPECT_EQ(items[5].totals.cash, dollars(-150));
    EXPECT_EQ(totals.report.totalReceived(), Money());
    EXPECT_EQ(summaryOf(items)->totals.face[0], Money());
}

// Nothing in the range: the receipt section says so without totals; the void
// page prints only with its box cleared. Voids that were all printed with
// their receipts give a block of zeros only with the box cleared.
TEST_F(Deposit, EmptySectionsAndTheVoidPageBox)
{
    Options o = enteredOn(kJan5, kJan5);
    EXPECT_EQ(shape(runItems(o)), (QStringList{"heading R", kNoReceipts, "heading R", "summary 0"}));
    o.noEmptyVoidPage = false;
    EXPECT_EQ(shape(runItems(o)), (QStringList{"heading R", kNoReceipts, "heading V", kNoVoids, "heading R", "summary 0"}));

    addReceipt(TaxKind::RealEstate, paid("202401050001"));
    addVoid(TaxKind::RealEstate, "202401050001", kJan5, kJan5);
    EXPECT_EQ(shape(runItems(o)),
              (QStringList{"heading R", "R 202401050001 + void 202401050001", "totals R 2", "totals V 0", "heading R", "summary 2"}));
    o.noEmptyVoidPage = true;
    EXPECT_EQ(shape(runItems(o)),
              (QStringList{"heading R", "R 202401050001 + void 202401050001", "totals R 2", "heading R", "summary 2"}));
}

// Fault: under Date Credited a void chosen by its typed date was printed only
// when its receipt's VDate (the day the void was made) also lay in the range.
// A void typed 01/05, made 01/08, of a receipt credited 01/02 is netted.
TEST_F(Deposit, ADateCreditedVoidIsFoundByItsReceiptNumberAlone)
{
    addReceipt(TaxKind::RealEstate, paid("202401020001"));
    addVoid(TaxKind::RealEstate, "202401020001", kJan5, Clock::today());
    ASSERT_EQ(Clock::today(), kJan8);

    RunTotals totals;
    const std::vector<Item> items = runItems(creditedOn(kJan5, kJan5), &totals);
    EXPECT_EQ(shape(items),
              (QStringList{"heading R", kNoReceipts, "heading V", "V void 202401020001", "totals V 1", "heading R", "summary 1"}))
        << shape(items).join(" | ").toStdString();
    EXPECT_EQ(totals.report.totalDue(), dollars(-150));

    // The same void under Date Entered of the day it was made.
    EXPECT_EQ(runItems(enteredOn(kJan8, kJan8), &totals).size(), 7u);
    EXPECT_EQ(totals.report.totalDue(), dollars(-150));
}

// Fault: with the mortgage box ticked a voided 'M' receipt was left out but
// its void printed and subtracted, so the totals fell short by the receipt.
TEST_F(Deposit, AMortgagePostingLeftOutTakesItsVoidWithIt)
{
    addReceipt(TaxKind::RealEstate, paid("202401050001"));
    Receipt posted = paid("202401050002");
    posted.mortgageCo = "M";
    addReceipt(TaxKind::RealEstate, posted);
    addVoid(TaxKind::RealEstate, "202401050002", kJan5, kJan5);

    Options o = enteredOn(kJan5, kJan5);
    o.leaveOutMortgage = true;
    RunTotals totals;
    EXPECT_EQ(shape(runItems(o, &totals)), (QStringList{"heading R", "R 202401050001", "totals R 1", "heading R", "summary 1"}));
    EXPECT_EQ(totals.report.totalReceived(), dollars(150));

    // Not ticked, the posting and its void print as any other pair.
    o.leaveOutMortgage = false;
    EXPECT_EQ(runItems(o, &totals).size(), 6u);
    EXPECT_EQ(totals.report.count, 3);
    EXPECT_EQ(totals.report.totalReceived(), dollars(150));
}

// Fault: the line counts were 16-bit and overflowed past 32,767 lines.
TEST_F(Deposit, CountsGoPastTheOldSixteenBitLimit)
{
    // 32,800 receipts of 1.00 over four days, and one of them voided on its day.
    db::exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32799) "
             "INSERT INTO TCReceipt (Recnum, RDate, Control, County, Checknum, CPayFlag) "
             "SELECT (20240105 + i / 9000) || substr('0000' || (i % 9000), length('0000' || (i % 9000)) - 3), '2024-01-05', "
             "'00001001', 1, '1001', 'F' FROM n");
    addVoid(TaxKind::RealEstate, "202401080001", kJan8, kJan8);
    Entries e;
    e.by = PrintBy::ReceiptNumber;
    e.startRecNum = "202401050000";
    e.endRecNum = "202401089999";
    Options o = optionsFor(TaxKind::RealEstate, e);
    int rows = 0;
    const RunTotals totals = run(o, [&rows](const Item& i) { rows += i.kind == Item::Kind::Row; });
    EXPECT_EQ(rows, 32800);
    EXPECT_EQ(totals.report.count, 32801);
    EXPECT_EQ(totals.report.totalDue(), dollars(32799));
}
