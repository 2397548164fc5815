/*
 * Fills a test database with texts as wide as their columns, prints one document per page case on
 * the caller's recording surface and returns the strings that must appear whole on it. Each case
 * runs addLongInstallation first, adds its bills, receipts or address changes next, and only then
 * loads settings and draws, because the billing code works from the stored rows. The returned
 * figures are literals worked out from the amounts and dates of the shared rows, so a change in
 * longBill or longPCBill has to be carried into them. Numbers pass through storedNumber both when
 * stored and when looked up, which keeps a broken number equal to its row.
 */
#include "pages/BillingPages.h"

#include "billing/CertificationPages.h"
#include "billing/MailingLabels.h"
#include "billing/PCBills.h"
#include "billing/REBill.h"
#include "billing/REBillPage.h"
#include "billing/SecondNoticePages.h"
#include "billing/SecondNoticeRun.h"
#include "core/Clock.h"
#include "db/Db.h"
#include "percapita/PCReceiptPage.h"
#include "realestate/ReceiptPage.h"
#include "reports/AddressChangeReports.h"
#include "support/ReceiptFixture.h"

#include <gtest/gtest.h>

namespace test::pages {

namespace {

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// The letterhead and office-hours lines of both calendars.
QString millLine(Texts t, int n)
{
    // The first text is cut by longest() to the 50 characters of the column, and Broken turns the
    // blanks of each into line ends and tabs.
    static const char* const lines[] = {"PATRICIA WORTHINGTON-MCALLISTER, TAX COLLECTOR",
                                        "12345 NORTH MUNICIPAL BUILDING COMPLEX, SUITE 200",
                                        "LOWER SOUTHAMPTON TOWNSHIP PA 19006-1234 OFFICE",
                                        "MONDAY TUESDAY WEDNESDAY THURSDAY AND FRIDAY HOURS",
                                        "9:00 AM TO 4:30 PM AND THE FIRST SATURDAY 9 TO 12",
                                        "INSTALLMENT PAYMENTS: SEE THE COUPONS ENCLOSED NOW",
                                        "ESCROWED TAXES: FORWARD THIS BILL TO YOUR SERVICER"};
    // n counts from 1: 1 to 7 pick entries 0 to 6 and 8 would wrap to the first. An n of 0 would
    // give index -1, so callers start at 1.
    return longest(t, 50, QLatin1String(lines[(n - 1) % 7]));
}

// Columns that longBill sets by name because they go beyond the fields it fills directly. The web
// texts have no blanks, so Broken changes just their first mark: "WEB-0001..." gets a tab in place
// of its first hyphen. The ZIP parts bypass longest() and stay the same in all three kinds of
// text.
db::Fields longBillColumns(Texts t)
{
    return {{"CoOwner", coOwnerName(t)},
            {"Addr2", addressLine2(t)},
            {"ZipCode", kZip},
            {"ZipCode2", kZip4},
            {"SitusDesc1", description(t)},
            {"Desc1", description(t)},
            {"WebSite", longest(t, 50, QStringLiteral("WWW.LOWERSOUTHAMPTONTOWNSHIPTAXCOLLECTOR.EXAMPLE"))},
            {"WebControl", longest(t, 20, QStringLiteral("WEB-000123456789-AB"))},
            {"WebPassword", longest(t, 20, QStringLiteral("PASSWORD-0123456789"))}};
}

} // namespace

// Overwrites the rows that addInstallation() makes, so it has to run before any code loads the
// installation. The updates reach the rows through the db functions, not through t.
void addLongInstallation(TestDatabase& t, Texts texts)
{
    t.addInstallation();
    // Collects column and value pairs first, so that the SET list and the bound values come from
    // one sequence and cannot get out of step.
    db::Fields lines;
    for (int n = 1; n <= 7; ++n) {
        lines.push_back({QStringLiteral("Line%1").arg(n), millLine(texts, n)});
        lines.push_back({QStringLiteral("LateLine%1").arg(n), millLine(texts, n)});
    }
    QStringList set;
    db::Params values;
    // Column names go into the SQL text, since a placeholder can stand for a value but not for a
    // name; the values are bound in the same order. Seven Line and seven LateLine columns give 14
    // placeholders and 14 values.
    for (const auto& [column, value] : lines) {
        set << column + QStringLiteral(" = ?");
        values.push_back(value);
    }
    // Has no WHERE clause, so every district's row gets the same wide lines, whichever one a page
    // reads.
    db::exec(QStringLiteral("UPDATE Millfile SET ") + set.join(QStringLiteral(", ")), values);
    db::exec(QStringLiteral("UPDATE tbl_Twpboro SET Twpboro = ?, SchoolName = ?"),
             {longest(texts, 30, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP")),
              longest(texts, 50, QStringLiteral("NESHAMINY-LOWER SOUTHAMPTON AREA SCHOOL DISTRICT"))});
    db::exec(QStringLiteral("UPDATE tbl_County SET County = ?"), {longest(texts, 32, QStringLiteral("NORTHUMBERLAND-SUSQUEHANNA COUNTY"))});
}

// Numbers derive from n, so several bills can share one database: n = 1 gives control 00001001 and
// school bill number 200001, n = 2 gives 00001002 and 200002. The cases below repeat these values
// as literals when they look a bill up. Broken control 00001001 is stored as "0000", a line feed,
// "001".
Bill longBill(Texts t, int n)
{
    return {.control = storedNumber(t, QStringLiteral("%1").arg(1000 + n, 8, 10, QChar('0'))),
            .billNo = storedNumber(t, test::billNo(n)),
            .scBillNo = storedNumber(t, QString::number(200000 + n)),
            .map = map(t),
            .name = ownerName(t),
            .addr1 = addressLine(t),
            .city = city(t),
            .zipCode = kZip,
            .faces = {{"County", dollars(1234, 56)}, {"Twp", dollars(456, 78)}, {"School", dollars(3456, 78)}},
            .columns = longBillColumns(t)};
}

// Controls start at 2000, so bill 1 has 00002001 and stays apart from the real-estate bill's
// 00001001. Here the second address line is a field and the first a named column, the reverse of
// longBill. Short texts follow the same rules: Broken turns "DR." into "DR" and a tab, while "K"
// has neither blank nor mark and stays as it is.
PCBill longPCBill(Texts t, int n)
{
    return {.control = storedNumber(t, QStringLiteral("%1").arg(2000 + n, 8, 10, QChar('0'))),
            .billNo = storedNumber(t, test::billNo(n)),
            .scBillNo = storedNumber(t, QString::number(200000 + n)),
            .name = ownerName(t),
            .fName = longest(t, 20, QStringLiteral("WALLACE JAMESON")),
            .lName = longest(t, 30, QStringLiteral("MCWILLIAMSON-WORTHINGTON III")),
            .addr2 = addressLine2(t),
            .city = city(t),
            .zipCode = kZip,
            .faces = {{"TPerCapita", dollars(10)}, {"SPerCapita", dollars(5)}},
            .columns = {{"Addr1", addressLine(t)}, {"ZipCode2", kZip4}, {"MName", longest(t, 1, QStringLiteral("K"))},
                        {"Prefix", longest(t, 4, QStringLiteral("DR."))}, {"Suffix", longest(t, 4, QStringLiteral("JR."))}}};
}

// Uses the bill number longBill and longPCBill give the same n, so the change belongs to that
// bill. The change date is left unset; a caller must fill aDate before adding the address if a
// report is to select it by date.
Address longAddress(Texts t, int n)
{
    return {.billNo = storedNumber(t, test::billNo(n)),
            .name = ownerName(t),
            .addr1 = addressLine(t),
            .addr2 = addressLine2(t),
            .city = city(t),
            .zipCode = kZip,
            .zipCode2 = kZip4,
            .reason = reason(t, 50)};
}

// ---------------------------------------------------------------- real-estate bill

namespace {

// The bill of one mix of bodies: the county and township bill early, the
// school late, or (school billed early) all three on the early bill.
void reBill(printing::RecordingSurface& s, Texts texts, TimeFrame frame, bool schoolEarly)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    // Moves the school tax to the early bill for every district row except '00'. It has to happen
    // before the installation is loaded below.
    if (schoolEarly)
        db::exec(QStringLiteral("UPDATE Millfile SET BillSchool = 'E' WHERE District <> '00'"));
    t.addBill(longBill(texts));
    // The tax year the notice's title prints, as the bill's own numbers, as stored.
    db::exec(QStringLiteral("UPDATE Millfile SET TaxYear = ?"), {storedNumber(texts, QStringLiteral("2024"))});
    // Loaded after the last update, so that the school's billing time and the tax year are those
    // just written.
    const auto in = billing::REBillInstallation::load();
    // An early bill is found by its bill number, a late one by the school bill number 200001 that
    // longBill gives n = 1. In the Broken run the search text is broken exactly as the stored one;
    // a plain number would not equal the row.
    const QString number = storedNumber(texts, frame == TimeFrame::Early ? test::billNo(1) : QStringLiteral("200001"));
    const billing::REBillLookup found = billing::findREBill(*in, frame, number);
    // Reports a failed lookup under its own outcome, next to whatever the page check says of the
    // drawing.
    EXPECT_EQ(found.outcome, billing::REBillOutcome::Ready);
    billing::drawREBill(s, found.bill, true);
    s.endDoc();
}

} // namespace

// The $1691.34 is county 1234.56 plus township 456.78; the school's 3456.78 is left out because it
// bills late. The $1860.48 is that total with ten percent added to each tax and rounded by itself:
// 1358.02 + 502.46. Adding ten percent to the sum would give 1860.47. The address figure begins
// after the city, so it holds for all three kinds of text.
QStringList reTaxBill(printing::RecordingSurface& s, Texts texts)
{
    reBill(s, texts, TimeFrame::Early, false);
    // The mailing block's and the coupons' city lines, a face, a total, the dates.
    return {QStringLiteral("  PA  19006 1234"), QStringLiteral("1234.56"), QStringLiteral("$1691.34"), QStringLiteral("$1860.48"),
            QStringLiteral("04/30/2024"), QStringLiteral("06/30/2024"), QStringLiteral("12/31/2024"), QStringLiteral("01/15/2025"),
            QStringLiteral("ON OR BEFORE JUNE 30, 2024")};
}

// The late bill carries the school tax alone, so its face is the one amount asked for.
QStringList reSchoolTaxBill(printing::RecordingSurface& s, Texts texts)
{
    reBill(s, texts, TimeFrame::Late, false);
    return {QStringLiteral("  PA  19006 1234"), QStringLiteral("3456.78")};
}

QStringList reCombinedTaxBill(printing::RecordingSurface& s, Texts texts)
{
    // The school's tax has no line of its own beside the county's, only its share of the totals.
    reBill(s, texts, TimeFrame::Early, true);
    // The total is 1234.56 + 456.78 + 3456.78 = 5148.12.
    return {QStringLiteral("  PA  19006 1234"), QStringLiteral("1234.56"), QStringLiteral("$5148.12")};
}

// ---------------------------------------------------------------- mailing labels

namespace {

// Shared by both label runs; the policy decides which kind of bill is read. The callers own the
// database, which lives until this has returned, so the bills are there while the labels print.
QStringList labels(printing::RecordingSurface& s, Texts texts, const billing::LabelPolicy& policy)
{
    // Starts at bill 1 so that the run covers the three bills of the callers. When broken, the
    // number has its line feed in the last blank before the 1.
    billing::runLabels(s, policy, {.startBill = storedNumber(texts, QStringLiteral("     1"))});
    s.endDoc();
    return {QStringLiteral(", PA.  19006 1234")};
}

} // namespace

QStringList reMailingLabels(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    // Three bills rather than one, so that labels have neighbours whose room a wide text could run
    // into.
    for (int n = 1; n <= 3; ++n)
        t.addBill(longBill(texts, n));
    return labels(s, texts, billing::realEstateLabels());
}

QStringList pcMailingLabels(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    for (int n = 1; n <= 3; ++n)
        t.addPCBill(longPCBill(texts, n));
    return labels(s, texts, billing::perCapitaLabels());
}

// ---------------------------------------------------------------- per capita bill

namespace {

// Runs the real billing run over a single bill; the options alone tell the tax bill from the
// mailing page.
void pcBills(printing::RecordingSurface& s, Texts texts, const billing::PCRunOptions& o)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addPCBill(longPCBill(texts));
    const auto in = billing::PCBillInstallation::load();
    billing::runPCBills(s, *in, o);
    s.endDoc();
}

} // namespace

QStringList pcTaxBill(printing::RecordingSurface& s, Texts texts)
{
    // The second notice's banner stands beside the taxpayer's lines.
    pcBills(s, texts, {.secondNotice = true, .mailers = 1});
    // The amounts come from the 10.00 township face: 9.80 is two percent less and 11.00 ten
    // percent more.
    return {QStringLiteral(" PA  19006 1234"), QStringLiteral("9.80"), QStringLiteral("11.00"), QStringLiteral("12/31/2024"),
            QStringLiteral("03/01/2024")};
}

QStringList pcMailingPage(printing::RecordingSurface& s, Texts texts)
{
    pcBills(s, texts, {.mailingPages = true, .mailers = 1});
    return {QStringLiteral(" PA  19006 1234")};
}

// ---------------------------------------------------------------- second notices

namespace {

// Takes a notice the whole way: setup, rows built, rows written, rows read back, then one page
// drawn. Reading back means the page prints what the table returns and not the values as built.
// The mailer flag picks the layout and leaves the data the same.
QStringList notices(printing::RecordingSurface& s, Texts texts, bool mailer)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addBill(longBill(texts));
    billing::NoticeOptions o;
    o.year = QStringLiteral("2024");
    o.startBill = QStringLiteral("      ");
    o.mailers = -1;
    // The window refuses a comment that does not fit every letter.
    o.comment = reason(Texts::Realistic, 50);
    const billing::NoticeSetup setup = *billing::loadNoticeSetup(o).setup;
    billing::writeNoticeRows(billing::buildNoticeRows(o, setup.bodies).rows);
    // One bill was added, so its notice is the row at index 0; at() needs the build above to have
    // produced it.
    db::Row n = billing::readNoticeRows().at(0);
    // The Intelligent Mail bar states a presort would give the row.
    n.set(QStringLiteral("IMBAlpha"), storedNumber(texts, QStringLiteral("AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA")));
    const billing::NoticePageContext c{setup, o};
    mailer ? billing::PrintMailer(s, n, c) : billing::PrintNotice(s, n, c);
    s.endDoc();
    return {QStringLiteral(" PA  19006 1234")};
}

} // namespace

QStringList secondNotice(printing::RecordingSurface& s, Texts texts)
{
    // Adds the county face to the address figure. This page prints thousands with a comma, unlike
    // the tax bill's 1234.56, and the figure must be spelled as its own page prints it.
    return notices(s, texts, false) << QStringLiteral("1,234.56");
}

QStringList secondNoticeMailer(printing::RecordingSurface& s, Texts texts) { return notices(s, texts, true); }

// ---------------------------------------------------------------- lien certification

QStringList certificationLetter(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addBill(longBill(texts));
    const billing::CertificationSetup setup = *billing::CertificationSetup::load();
    // The number is broken like the stored one, so the lookup finds the bill in all three runs.
    const billing::CertifiedBill bill = billing::lookUpCertifiedBill(storedNumber(texts, test::billNo(1)), false);
    // The calendars depend on both the bill found and the district's mill row, so the setup and
    // the lookup come first. The check text uses its full default width of 80 here, while the
    // receipts cut it to 20.
    const billing::CertificationLetter letter{setup, bill, *billing::certificationCalendars(bill.bill, setup.districtMill),
                                              longest(texts, 80, QStringLiteral("COMMONWEALTH LAND TITLE INSURANCE COMPANY OF WESTERN PENNSYLVANIA SETTLEMENTS")),
                                              QStringLiteral("12"), checkNumber(texts), dollars(25), dollars(25), QDate(2024, 3, 5)};
    billing::drawCertificationCopies(s, 1, letter);
    s.endDoc();
    return {QStringLiteral("Amount: $25.00"), QStringLiteral("Certification #: 12"), QStringLiteral("1,234.56")};
}

// ---------------------------------------------------------------- receipts

namespace {

// The payor and owner lines of either receipt at their widest.
void fillReceiptForm(taxbill::ReceiptForm& f, Texts texts)
{
    f.payor = ownerName(texts);
    f.pAddr1 = addressLine(texts);
    f.pAddr2 = addressLine2(texts);
    f.pCity = city(texts);
    f.pState = kState;
    f.pZipCode = kZip;
    f.pZipCode2 = kZip4;
    f.name = ownerName(texts);
    f.coOwner = coOwnerName(texts);
    f.addr1 = addressLine(texts);
    f.addr2 = addressLine2(texts);
    f.city = city(texts);
    f.state = kState;
    f.zipCode = kZip;
    f.zipCode2 = kZip4;
    // Width 20 matches the check number stored with the receipts; the realistic text is cut to
    // "CERTIFIED CHECK 0001".
    f.checknum = checkNumber(texts, 20);
    f.control = storedNumber(texts, QStringLiteral("00001001"));
    f.billNo = storedNumber(texts, test::billNo(1));
}

// A fixed day keeps the expected "07/15/2024" true whenever the tests run.
const QDate kPrintedOn{2024, 7, 15};

} // namespace

QStringList reReceipt(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    // The stored receipt and the form are separate inputs to the printing call, so both are filled
    // with wide texts. The numbers are those of bill 1, though no bill is added.
    const db::Row receipt = addReceipt({.recnum = storedNumber(texts, QStringLiteral("202407150001")),
                                        .control = storedNumber(texts, QStringLiteral("00001001")),
                                        .billNo = storedNumber(texts, test::billNo(1)),
                                        .scBillNo = storedNumber(texts, QStringLiteral("200001")),
                                        .name = ownerName(texts), .map = map(texts), .amounts = {{"County", dollars(1234, 56)}},
                                        .payor = ownerName(texts), .checknum = checkNumber(texts, 20)});
    re::REReceiptForm f;
    fillReceiptForm(f, texts);
    // Fields the shared filler does not set, because they belong to the real-estate form.
    f.map = map(texts);
    f.desc1 = description(texts);
    f.desc2 = description(texts);
    f.desc3 = description(texts);
    f.assLand = QStringLiteral("123456789");
    f.assImpr = QStringLiteral("987654321");
    // The receipt settings are built from the municipality's row, so it is read after
    // addLongInstallation has widened it.
    const db::Row municipality = *db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro"));
    re::printREReceiptCopies(s, 1, receipt, re::REReceiptSettings::load(municipality), f, kPrintedOn);
    return {QStringLiteral(", PA.  19006-1234"), QStringLiteral("07/15/2024"), QStringLiteral("1,234.56")};
}

QStringList pcReceipt(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    // Same receipt number as the real-estate case, but with a per capita amount and the tax kind
    // passed explicitly, since the default is not relied on here.
    const db::Row receipt = addReceipt({.recnum = storedNumber(texts, QStringLiteral("202407150001")),
                                        .control = storedNumber(texts, QStringLiteral("00002001")),
                                        .billNo = storedNumber(texts, test::billNo(1)),
                                        .scBillNo = storedNumber(texts, QStringLiteral("200001")), .name = ownerName(texts),
                                        .amounts = {{"TPerCapita", dollars(10)}}, .payor = ownerName(texts),
                                        .checknum = checkNumber(texts, 20)},
                                       TaxKind::PerCapita);
    taxbill::ReceiptForm f;
    fillReceiptForm(f, texts);
    // The shared filler always sets a co-owner; this receipt is drawn with that line empty.
    f.coOwner.clear();
    const db::Row municipality = *db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro"));
    pc::printPCReceiptCopies(s, 1, receipt, pc::PCReceiptSettings::load(municipality), f, kPrintedOn);
    return {QStringLiteral(", PA.  19006-1234"), QStringLiteral("07/15/2024"), QStringLiteral("10.00")};
}

// ---------------------------------------------------------------- address change reports

namespace {

// Lies inside the May 2024 range both reports select, and doubles as their print date. A day
// outside the range would leave the report without its change and the "Change Date" figure
// missing.
const QDate kChangedOn{2024, 5, 15};

} // namespace

QStringList reAddressChangeReport(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addBill(longBill(texts));
    // The date must be set before the address is stored, since the selection below goes by it.
    Address a = longAddress(texts);
    a.aDate = kChangedOn;
    t.addAddress(a);
    // The range is given twice: as texts for the heading and as dates for the selection. They are
    // not derived from each other, so both have to change together.
    reports::drawREChangeReport(s, {.printedOn = kChangedOn, .municipality = longest(texts, 30, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP")),
                                    .btFlag = QStringLiteral("T"), .startText = QStringLiteral("05/01/2024"), .endText = QStringLiteral("05/31/2024")},
                                reports::selectREChanges(QDate(2024, 5, 1), QDate(2024, 5, 31), reports::REChangeOrder::Control, false));
    s.endDoc();
    return {QStringLiteral(", PA.  19006-1234"), QStringLiteral("Change Date: 05/15/2024")};
}

QStringList pcAddressChangeReport(printing::RecordingSurface& s, Texts texts)
{
    TestDatabase t;
    addLongInstallation(t, texts);
    t.addPCBill(longPCBill(texts));
    Address a = longAddress(texts);
    a.aDate = kChangedOn;
    // Stored through the per capita call, so that selectPCChanges finds it; the rest runs as in
    // the real-estate report.
    t.addPCAddress(a);
    reports::drawPCChangeReport(s, {.printedOn = kChangedOn, .district = QStringLiteral("14"),
                                    .municipality = longest(texts, 30, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP")),
                                    .startText = QStringLiteral("05/01/2024"), .endText = QStringLiteral("05/31/2024")},
                                reports::selectPCChanges(QDate(2024, 5, 1), QDate(2024, 5, 31), reports::PCChangeOrder::Control, false));
    s.endDoc();
    return {QStringLiteral(", PA.  19006-1234"), QStringLiteral("Change Date: 05/15/2024")};
}

} // namespace test::pages
