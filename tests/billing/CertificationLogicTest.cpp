// Lien certification logic: the installation's rows, the lookup and its
// receipt sums, the next number, the field checks, the calendars, the tax
// table's lines, the records and the companies.
#include "billing/Certification.h"
#include "support/ReceiptFixture.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace billing;

namespace {

// Exercises the billing certification functions directly, without a window and without drawing a
// page. Tests that need rows run on a fixture holding one installation in a test database and add
// bills, addresses and receipts to it; the field checks, the interim dates and the line texts are
// plain functions tested without one. The longer tests follow one path: a bill is looked up, its
// calendars come from its row and the district's millfile, and the tax table is built from bill,
// setup and calendars. Expected amounts are written as whole dollars and cents, the cents carrying
// their own sign where there are no dollars.
Money d(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// GoogleTest builds a new fixture object for each test, so SetUp's rows are inserted again each
// time and a test may delete rows or drop a table at its end.
class CertificationLogic : public ::testing::Test {
protected:
    // The order of the inserts counts: the foreign row must precede the installation's own, or a
    // load that simply took the first row would pass unnoticed.
    void SetUp() override
    {
        // Another municipality's row stands first in tbl_Twpboro.
        db::insert("tbl_Twpboro", {{"District", "99"}, {"Ward", "9"}, {"Twpboro", "OTHER CITY"}, {"BTFlag", "C"}});
        t.addCountyMillfile({.s1mr = 0.25, .s1TaxName = "LIBRARY"});
        t.addDistrictMillfile({.s1TaxName = "SCH DEBT"});
        t.addDistrict({.twpboro = "HILLSIDE TOWNSHIP", .btFlag = "T"});
        // The county's own special tax is entered under district 00 and ward 0, the two below
        // under tax keys 000001 and 000002. The setup is expected to list their names in just this
        // sequence, at indexes 0, 1 and 2.
        t.addSpecialTax({.district = "00", .ward = "0", .desc1 = "COUNTY DEBT SERVICE"});
        t.addSpecialTax({.taxKey = "000001", .desc1 = "FIRE PROTECTION"});
        t.addSpecialTax({.taxKey = "000002", .desc1 = "STREET LIGHTS"});
    }
    // Dereferences the result unchecked, so it may be called only while the installation's rows
    // are complete. A test of a failing load calls CertificationSetup::load itself.
    static CertificationSetup setup() { return *CertificationSetup::load(); }
    // A bill that cannot be used is reported in outcome or integrity of the returned value, so a
    // test looks at those before it relies on the bill's fields.
    static CertifiedBill found(const QString& billNo = test::billNo(1)) { return lookUpCertifiedBill(billNo, false); }
    // Loads the setup anew on each call, so changes a test made to Millfile count. The bill must
    // have all its dates, since the result is dereferenced without a check.
    static CertificationCalendars calendars(const CertifiedBill& b) { return *certificationCalendars(b.bill, setup().districtMill); }

    test::TestDatabase t;
};

// A payment of zero gives an empty check number, any other gives check 1001; the amount due is
// $25.00 either way. The apostrophes in the owner and the company also show that such texts pass
// into the database whole.
CertificationRecord record(qint32 number, Money paid)
{
    return {"14", "1", "00001001", "     1", "200001", "14-001-001", "O'HARA PAT", number, paid.isZero() ? "" : "1001",
            d(25), paid, "Abbey's Title", QDate(2024, 3, 5)};
}

} // namespace

// The names are entered in capitals and expected in mixed case: COUNTY DEBT SERVICE becomes County
// Debt Service.
TEST_F(CertificationLogic, TheInstallationsMunicipalityAndTheNamesOfItsTaxes)
{
    const CertificationSetup s = setup();
    EXPECT_EQ(s.twpboro.text("Twpboro"), "HILLSIDE TOWNSHIP");
    EXPECT_EQ(s.countySpecialName, "Library");
    EXPECT_EQ(s.specialTaxNames[0], "County Debt Service");
    EXPECT_EQ(s.specialTaxNames[1], "Fire Protection");
    EXPECT_EQ(s.specialTaxNames[2], "Street Lights");
    // Only three special taxes are entered, so the fourth place holds an empty name.
    EXPECT_EQ(s.specialTaxNames[3], "");
    // Without the district's millfile row there is no setup: the load comes back empty and the
    // string passed in tells what is lacking.
    db::exec("DELETE FROM Millfile WHERE District = ?", {test::kDistrict});
    QString missing;
    EXPECT_FALSE(CertificationSetup::load(&missing));
    EXPECT_FALSE(missing.isEmpty());
}

// The number is taken from the largest on file and not from the count of rows, so gaps stay open:
// after 7 and 12 comes 13. On an empty table it starts at 1.
TEST_F(CertificationLogic, NextNumberIsTheLargestPlusOneBeyondSixteenBits)
{
    EXPECT_EQ(nextCertificationNumber(), 1);
    recordCertification(record(7, {}));
    recordCertification(record(12, {}));
    EXPECT_EQ(nextCertificationNumber(), 13);
    // 32767 is the largest signed 16-bit value; the next number has to go on to 32768 instead of
    // wrapping round.
    recordCertification(record(32767, {}));
    EXPECT_EQ(nextCertificationNumber(), 32768);
    // 2147483647 is the largest signed 32-bit value, and one more would overflow. The function
    // then returns no number, which a caller must be ready for.
    recordCertification(record(2147483647, {}));
    EXPECT_EQ(nextCertificationNumber(), std::nullopt);
}

TEST_F(CertificationLogic, LookupSumsTheReceiptsThatAreNotVoided)
{
    t.addBill({.faces = {{"County", d(100)}, {"Twp", d(50)}}, .cPayFlag = "D"});
    // The adjustment's county face of $90.00 takes the place of the bill's $100.00 in the row that
    // the lookup returns.
    t.addAdjustment({.faces = {{"County", d(90)}}});
    t.addAddress({.name = "NEW OWNER"});
    test::addReceipt({.recnum = "202404010001", .amounts = {{"County", d(0, 10)}, {"DCounty", d(0, -2)}}});
    test::addReceipt({.recnum = "202404010002", .amounts = {{"County", d(0, 20)}, {"LatePayment2", d(5)}}});
    test::addReceipt({.recnum = "202404010003", .amounts = {{"County", d(1000)}}});
    // A void date marks the third receipt as voided. If it were still summed, TCounty would be
    // $1,000.30 and not the $0.30 of the first two.
    db::exec("UPDATE TCReceipt SET VDate = ? WHERE Recnum = '202404010003'", {db::dateParam(QDate(2024, 4, 2))});

    const CertifiedBill b = found();
    ASSERT_EQ(b.outcome, CertifiedBill::Outcome::Found);
    EXPECT_EQ(b.bill.money("County"), d(90));
    EXPECT_EQ(b.owner.text("Name"), "NEW OWNER");
    EXPECT_EQ(b.paid["TCounty"], d(0, 30));    // exactly, not 0.30000000000000004
    EXPECT_EQ(b.paid["TDCounty"], d(0, -2));
    EXPECT_EQ(b.paid["TLatePayment2"], d(5));
    // A column for which the receipts hold no amount sums to zero, so it can be read without
    // asking first whether it is there.
    EXPECT_EQ(b.paid["TSch1Face"], Money());

    EXPECT_EQ(found(test::billNo(2)).outcome, CertifiedBill::Outcome::NotOnFile);
    // Bill 1 is on file, but the third argument narrows the search; when it does not match, the
    // answer is the same as for an unknown bill.
    EXPECT_EQ(lookUpCertifiedBill(test::billNo(1), false, QStringLiteral("00009999")).outcome, CertifiedBill::Outcome::NotOnFile);
    // The flag now claims an address of the bill's own while TCAddress holds none. That
    // contradiction is reported as an integrity error and not passed over by falling back on
    // another name.
    db::exec("UPDATE TCMaster SET CAddrFlag = 'A'");
    db::exec("DELETE FROM TCAddress");
    EXPECT_EQ(found().integrity, db::IntegrityError::IncompleteAddress);
}

// Each case gives the typed entries, the refusal with its title, and the texts the two amount
// boxes hold afterwards. Typed texts stay as they are while the date or one of the amounts is
// refused as unreadable or too large. Once both amounts are read, both are rewritten as money,
// even if a later check refuses: -1 becomes -$1.00 and the empty payment beside it $0.00.
TEST(CertificationChecks, InTheirOrderRewritingTheAmounts)
{
    struct Case {
        CertificationEntries typed;
        const char* refusal;    // "" when accepted
        const char* title;
        const char* dueText;
        const char* paidText;
    };
    // Two pairs are easy to misread. Half a cent rounds up, so 25.005 becomes $25.01 while 25.004
    // becomes $25.00. A payment of -5 is refused for its missing check number first, and for its
    // sign only when a number is given.
    const Case cases[] = {
        {{"13/1/2024", "25", "", "", "A", ""}, "Certification date must be specified", "Enter Certification Date", "25", ""},
        {{"3/5/2024", "", "", "", "A", ""}, "Amount due must be specified", "Enter Amount Due", "", ""},
        {{"3/5/2024", "   ", "", "", "A", ""}, "Amount due must be numeric", "Enter Amount Due", "   ", ""},
        {{"3/5/2024", "-1", "", "", "A", ""}, "Amount due cannot be less than zero", "Enter Amount Due", "-$1.00", "$0.00"},
        {{"3/5/2024", "12345678901234567890", "", "", "A", ""}, "The amount is too large. An amount cannot be more than $999,999,999.99.",
         "Enter Amount Due", "12345678901234567890", ""},
        {{"3/5/2024", "25", "x", "", "A", ""}, "Amount paid must be numeric", "Enter Amount Paid", "25", "x"},
        {{"3/5/2024", "25.005", "25.004", "Cash", "", ""}, "Requested by (Company) must be specified", "Enter Requested By", "$25.01", "$25.00"},
        {{"3/5/2024", "25", "25", "", "A", ""}, "Check # or Cash must be specified", "Enter Check Number", "$25.00", "$25.00"},
        {{"3/5/2024", "25", " ", "1001", "A", ""}, "Amount Paid must be greater than zero", "Enter Check Number", "$25.00", "$0.00"},
        {{"3/5/2024", "25", "-5", "1001", "A", ""}, "Amount Paid must be greater than zero", "Enter Check Number", "$25.00", "-$5.00"},
        {{"3/5/2024", "25", "-5", "", "A", ""}, "Check # or Cash must be specified", "Enter Check Number", "$25.00", "-$5.00"},
        {{"3/5/2024", "25", "25", "Cash", "", ""}, "Requested by (Company) must be specified", "Enter Requested By", "$25.00", "$25.00"},
        {{"3/5/2024", "$1,234.50", "", "", " ", ""}, "", "", "$1,234.50", "$0.00"},
        {{"3/5/2024", "$25.00", "$25.00", "1001", "A", ""}, "", "", "$25.00", "$25.00"},   // Print again after a refusal
    };
    for (const Case& c : cases) {
        const CertificationCheck check = checkCertificationEntries(c.typed);
        EXPECT_EQ(check.refusal.value_or(QString()), c.refusal) << c.typed.amountDue.toStdString() << "/" << c.typed.amountPaid.toStdString();
        EXPECT_EQ(check.title, c.title);
        EXPECT_EQ(check.amountDueText, c.dueText);
        EXPECT_EQ(check.amountPaidText, c.paidText);
        // Among these cases only a missing company is marked critical; the other refusals must
        // leave the mark off.
        EXPECT_EQ(check.critical, QString(c.title) == "Enter Requested By");
    }
    // The parsed values are rounded too, not just the texts: 25.004 typed as the payment gives
    // exactly $25.00.
    const CertificationCheck ok = checkCertificationEntries({"3/5/2024", "25", "25.004", "1001", "Abbey's Title", ""});
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.certDate, QDate(2024, 3, 5));
    EXPECT_EQ(ok.amountDue, d(25));
    EXPECT_EQ(ok.amountPaid, d(25));
}

// The discount period ends two months after the interim date less a day, the face period four
// months after less a day. January 15 gives March 14 and May 14.
TEST(CertificationCalendar, InterimBillsCountMonthsFromTheirInterimDate)
{
    const QDate last(2024, 12, 31);
    struct Case { QDate interim, discount, face; };
    // The months are added before the day is taken off, and a day the target month lacks falls
    // back to its last. December 31, 2024 plus two months is February 28, less a day February 27;
    // plus four it is April 30, less a day April 29. In the leap year 2024 the first step reaches
    // February 29, so the discount ends on the 28th.
    for (const Case& c : {Case{QDate(2024, 1, 15), QDate(2024, 3, 14), QDate(2024, 5, 14)},
                          Case{QDate(2024, 12, 31), QDate(2025, 2, 27), QDate(2025, 4, 29)},
                          Case{QDate(2023, 12, 31), QDate(2024, 2, 28), QDate(2024, 4, 29)}}) {
        const BillDates dates = interimDates(c.interim, last);
        EXPECT_EQ(dates.discount, c.discount) << c.interim.toString().toStdString();
        EXPECT_EQ(dates.face, c.face);
        EXPECT_EQ(dates.last, last);
    }
}

TEST_F(CertificationLogic, EachCalendarFollowsItsOwnInterimDateAndNeedsItsDates)
{
    // Only the school part has an interim date. The county keeps the discount and face days of the
    // millfile, while the school's are counted from January 15.
    t.addBill({.scIntDate = QDate(2024, 1, 15)});
    const CertificationCalendars c = calendars(found());
    EXPECT_EQ(c.county.discount, QDate(2024, 4, 30));
    EXPECT_EQ(c.county.face, QDate(2024, 6, 30));
    EXPECT_EQ(c.county.last, QDate(2024, 12, 31));
    EXPECT_EQ(c.school.discount, QDate(2024, 3, 14));
    EXPECT_EQ(c.school.face, QDate(2024, 5, 14));
    EXPECT_EQ(c.school.last, QDate(2024, 12, 31));   // LateLastDate

    // Clears one date of each billing. An interim date replaces the school's discount and face
    // days but not its last day, so LateLastDate is still needed, and one message has to name both
    // gaps.
    db::exec("UPDATE Millfile SET FaceDate2 = NULL, LateLastDate = NULL WHERE District = ?", {test::kDistrict});
    QString missing;
    EXPECT_FALSE(certificationCalendars(found().bill, setup().districtMill, &missing));
    EXPECT_TRUE(missing.contains("the early billing's last face day")) << missing.toStdString();
    EXPECT_TRUE(missing.contains("the late billing's last day"));
}

TEST(CertificationTaxLine, PaidAmountsByPeriodAndTheMask)
{
    // After year and label come the three amounts due, at discount, face and penalty, then the
    // three amounts paid in the same order. The flag at the end picks the paid one to print.
    CertTaxLine l{"2024", "County RE", d(98), d(100), d(110), d(98), d(100), d(110), "D"};
    CertTaxLineTexts t = certTaxLineTexts(l, true);
    EXPECT_EQ(t.yearAndLabel, "2024 County RE");
    EXPECT_EQ(t.discount, "$98.00");
    EXPECT_EQ(t.face, "$100.00");
    EXPECT_EQ(t.penalty, "$110.00");
    EXPECT_EQ(t.paidAt, "Discount");
    EXPECT_EQ(t.amount, "$98.00");
    l.payFlag = "P";
    EXPECT_EQ(certTaxLineTexts(l, true).paidAt, "Penalty");
    EXPECT_EQ(certTaxLineTexts(l, true).amount, "$110.00");
    l.payFlag = "F";
    // The money mask prints no zero before the point: five cents is $.05.
    l.paidAtFace = d(0, 5);
    EXPECT_EQ(certTaxLineTexts(l, true).amount, "$.05");
    for (const char* unpaid : {" ", "I", "X", ""}) {
        l.payFlag = unpaid;
        EXPECT_EQ(certTaxLineTexts(l, true).paidAt, "") << unpaid;
        EXPECT_EQ(certTaxLineTexts(l, true).amount, "Unpaid") << unpaid;
    }
    // A body's line prints at zero, with no state; a special tax's does not.
    l.faceDue = l.discountDue.emplace(Money());
    // All three amounts due are now zero. The flag is still the empty one left by the loop, yet
    // the amount is blank instead of Unpaid, because nothing is owed.
    l.penaltyDue = Money();
    t = certTaxLineTexts(l, true);
    EXPECT_TRUE(t.shown);
    EXPECT_EQ(t.discount, "$.00");
    EXPECT_EQ(t.amount, "");
    // Nothing but the label changes, so it is the label that decides whether a line at zero is
    // printed.
    l.label = "Fire Protection";
    EXPECT_FALSE(certTaxLineTexts(l, true).shown);

    // Installments: no discount column; the first without a penalty unless it carries one.
    const CertTaxLine first{"2024", "Twp Payment 1", std::nullopt, d(50), d(55), std::nullopt, d(50), d(55), "F"};
    EXPECT_EQ(certTaxLineTexts(first, false).discount, "");
    // The line carries a penalty of $55.00, but with false as the second argument its text stays
    // empty.
    EXPECT_EQ(certTaxLineTexts(first, false).penalty, "");
    EXPECT_EQ(certTaxLineTexts(first, true).penalty, "$55.00");
    EXPECT_EQ(certTaxLineTexts(first, false).amount, "$50.00");
}

// Of the bill's taxes only three bodies have a face amount, so the special taxes drop out of the
// items and are counted as trailing blank lines. This keeps the height of the table constant.
TEST_F(CertificationLogic, ZeroSpecialTaxesComeBackAsBlankLinesAtTheEnd)
{
    t.addBill({.faces = {{"County", d(100)}, {"Twp", d(50)}, {"School", d(300)}}});
    const CertifiedBill b = found();
    const CertificationTable table = certificationTable(b, setup(), calendars(b));
    QStringList labels;
    for (const CertTableItem& i : table.items)
        if (i.kind == CertTableItem::Kind::TaxLine)
            labels << i.line.label;
    EXPECT_EQ(labels, (QStringList{"County RE", "Township RE", "School RE"}));
    EXPECT_EQ(table.trailingBlankLines, 9);   // eight lines left out, and the last blank line
    ASSERT_EQ(table.items.front().kind, CertTableItem::Kind::HeadLine);
    EXPECT_EQ(dateHead(table.items.front().discountHead), "by 4/30/24");
    // A head without a date still prints its word, so the column is not left empty.
    EXPECT_EQ(dateHead(std::nullopt), "by ");
}

// The Payment columns hold the township's installments, the LatePayment columns the school's. The
// tax year is given for the school only, so the township's lines show four spaces in its place.
TEST_F(CertificationLogic, InstallmentsReplaceTheTaxLinesOfTheirPart)
{
    t.addBill({.faces = {{"County", d(100)}, {"School", d(300)}}, .cPayFlag = "I", .tPayFlag = "I", .sPayFlag = "I",
               .columns = {{"Payment1", d(50).toVariant()}, {"Payment2", d(50).toVariant()}, {"Payment3", "0"},
                           {"PenPayment1", d(55).toVariant()}, {"LatePayment1", d(100).toVariant()},
                           {"LatePayment2", d(100).toVariant()}, {"LatePayment3", d(100).toVariant()},
                           {"Pay1Flag", "F"}, {"SCTaxYear", "2025"}}});
    // Turns off the penalty for the first township installment, although PenPayment1 holds $55.00:
    // its head must come out as -F- and not as -FP.
    db::exec("UPDATE Millfile SET Payment1Penalty = 'N' WHERE District = ?", {test::kDistrict});
    const CertifiedBill b = found();
    const CertificationTable table = certificationTable(b, setup(), calendars(b));
    // Flattens the table into one word or phrase per item, so that order and kinds can be compared
    // at once. In a head line a letter stands for each of discount, face and penalty that has a
    // head, a dash for one that has none.
    QStringList shape;
    for (const CertTableItem& i : table.items) {
        switch (i.kind) {
        case CertTableItem::Kind::HeadLine:
            shape << QStringLiteral("heads %1%2%3").arg(i.discountHead ? "D" : "-", i.faceHead ? "F" : "-", i.penaltyHead ? "P" : "-");
            break;
        case CertTableItem::Kind::HeadsEnd: shape << "end"; break;
        case CertTableItem::Kind::BlankLine: shape << "blank"; break;
        case CertTableItem::Kind::TaxLine: shape << i.line.year + " " + i.line.label + " " + i.line.payFlag; break;
        }
    }
    EXPECT_EQ(shape, (QStringList{"heads -F-", "end", "     Twp Payment 1 F", "blank", "heads -FP", "end", "     Twp Payment 2  ",
                                  "blank", "heads -FP", "end",                 // the third, at zero, is left out
                                  "blank",
                                  "heads -F-", "end", "2025 Sch Payment 1  ", "blank", "heads -FP", "end", "2025 Sch Payment 2  ",
                                  "blank", "heads -FP", "end", "2025 Sch Payment 3  "}))
        << shape.join(" | ").toStdString();
    EXPECT_EQ(table.trailingBlankLines, 1);   // one left out, one less after the school's installments
}

// Both letters leave a certification row, but only the one with a payment adds a check row, which
// starts out as not deposited.
TEST_F(CertificationLogic, ALetterIsRecordedWithItsFeeInOneTransaction)
{
    recordCertification(record(1, d(25)));
    recordCertification(record(2, {}));
    const auto certs = db::select("SELECT * FROM TCCertification ORDER BY CertNo");
    ASSERT_EQ(certs.size(), 2u);
    EXPECT_EQ(certs[0].text("Name"), "O'HARA PAT");
    EXPECT_EQ(certs[0].money("AmountPaid"), d(25));
    EXPECT_EQ(certs[0].date("CertDate"), QDate(2024, 3, 5));
    EXPECT_EQ(certs[1].text("CheckNo"), "");
    const auto checks = db::select("SELECT * FROM TCTaxCertChecks");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].integer("CertNo"), 1);
    EXPECT_EQ(checks[0].text("Company"), "Abbey's Title");
    EXPECT_EQ(checks[0].text("Deposited"), "N");

    // A check row that cannot be written takes the certification with it.
    db::exec("DROP TABLE TCTaxCertChecks");
    // The certification must be rolled back when its check row fails. Without the transaction a
    // third certification would remain, with a fee recorded nowhere.
    EXPECT_THROW(recordCertification(record(3, d(25))), db::Error);
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCCertification").toInt(), 2);
}

TEST_F(CertificationLogic, CompaniesAreKnownByNameCaseBlindWithTheirApostrophes)
{
    saveCompany({"Abbey's Title", "1 Main St", "", "Hillside", "PA", "16999", "555-0100", "", "a@b.example"});
    saveCompany({"zeta abstract", "", "", "", "", "", "", "", ""});
    // Matches the first company despite the capitals and overwrites its row, so the count stays at
    // two. Fields not given here become empty, which is why the phone number is gone below.
    saveCompany({"ABBEY'S TITLE", "2 Oak St"});
    EXPECT_EQ(db::scalar("SELECT count(*) FROM TCCompany").toInt(), 2);
    const auto abbey = findCompany("abbey's title");
    ASSERT_TRUE(abbey);
    EXPECT_EQ(abbey->name, "Abbey's Title");   // the name is never changed
    EXPECT_EQ(abbey->addr1, "2 Oak St");
    EXPECT_EQ(abbey->phone, "");
    // A field left empty is stored as an empty text, not as NULL.
    EXPECT_FALSE(db::selectOne("SELECT * FROM TCCompany")->isNull("Fax"));
    // The search ignores case but not spaces: a leading blank makes it another name.
    EXPECT_FALSE(findCompany(" Abbey's Title"));
    // Saved last but expected second, which shows that the list is sorted by name and not by order
    // of entry.
    saveCompany({"Beta Land"});
    EXPECT_EQ(companyNames(), (QStringList{"Abbey's Title", "Beta Land", "zeta abstract"}));
}
