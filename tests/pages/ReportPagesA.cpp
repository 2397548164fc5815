// The receipts-for-deposit, distribution, refund and adjustment reports of
// both kinds, each drawn through its real layout on a database whose rows
// carry the longest names, maps, check numbers, payees and reasons their
// boxes take, with voids beside the receipts so the voided sections print too.
#include "pages/ReportPagesA.h"

#include "distribution/Distribution.h"
#include "refunds/RefundReports.h"
#include "reports/AdjustmentReports.h"
#include "reports/DepositFixture.h"
#include "reports/DepositPages.h"
#include "reports/DistributionReportPages.h"

namespace test::pages {

using printing::RecordingSurface;

namespace {

// The sign can come from either part: dollars(-6, 96) is expected on the page as -6.96, because
// the minus of the whole part covers the cents. A whole part of zero carries no sign, so ten cents
// below zero must be written dollars(0, -10), which prints as -.10.
Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// ------------------------------------------------------------ deposit

// A receipt listed alone, a receipt voided the same day (printed with its
// void) and a void of an earlier receipt (the voids section), all of the
// longest texts; amounts on both print rows of a real-estate line.
QStringList deposit(RecordingSurface& s, Texts texts, TaxKind kind)
{
    // The case object must outlive the drawing, although nothing below names it. It fixes the
    // clock at January 8, which is the 01/08/2024 expected at the end, and it holds the database
    // that every insert and query here works on.
    ReportCase c(QDate(2024, 1, 8), texts);
    using test::deposit::Receipt;
    const bool re = kind == TaxKind::RealEstate;
    // The keys are column names and differ by kind, so a real-estate map would not fit a per
    // capita receipt. The real-estate amounts all differ, so a figure found on the page points to
    // one column. The negative discount of -6.96 also tests the sign.
    const std::map<QString, Money> amounts =
        re ? std::map<QString, Money>{{"County", dollars(348, 15)}, {"DCounty", dollars(-6, 96)}, {"C1Face", dollars(62, 80)},
                                      {"Twp", dollars(345, 40)},    {"School", dollars(1234, 56)}}
           : std::map<QString, Money>{{"CPerCapita", dollars(5)}, {"DCPerCapita", dollars(0, -10)}, {"TPerCapita", dollars(5)},
                                      {"SPerCapita", dollars(5)}};
    // The receipt date is cut from the plain number before storedNumber changes it: 202401050001
    // gives 20240105, January 5. Taking it from the stored form could lose the date when the long
    // texts alter the number. The bill, school bill and control numbers start from the fixture's
    // defaults and are stored in the same way.
    auto receipt = [&](const QString& recnum, const QString& checknum) {
        Receipt r{.recnum = storedNumber(texts, recnum), .rDate = QDate::fromString(recnum.left(8), "yyyyMMdd")};
        r.billNo = storedNumber(texts, r.billNo);
        r.scBillNo = storedNumber(texts, r.scBillNo);
        r.control = storedNumber(texts, r.control);
        r.name = ownerName(texts);
        r.map = map(texts);
        r.checknum = checknum;
        r.amounts = amounts;
        r.cPayFlag = r.tPayFlag = r.sPayFlag = "F";
        test::deposit::addReceipt(kind, r);
    };
    receipt("202401050001", checkNumber(texts));
    receipt("202401050002", checkNumber(texts));
    // This receipt is dated January 2 and its void January 5, so only the void falls on the
    // credited day asked for below. The receipt before it has both on January 5. If the two dates
    // are brought together, the case of a void without its receipt is lost.
    receipt("202401020001", "CASH");
    test::deposit::addVoid(kind, storedNumber(texts, "202401050002"), QDate(2024, 1, 5), QDate(2024, 1, 5));
    test::deposit::addVoid(kind, storedNumber(texts, "202401020001"), QDate(2024, 1, 5), QDate(2024, 1, 5));

    // By the date credited: a receipt number broken by its row is no longer
    // among the numbers of the days entered.
    reports::deposit::Entries e;
    e.by = reports::deposit::PrintBy::DateCredited;
    e.startCredited = "01/05/2024";
    e.endCredited = "01/05/2024";
    // The options are derived from the entries, so by and both credited dates must be set before
    // this call. The order and the empty void page setting are then changed on the result.
    reports::deposit::Options o = reports::deposit::optionsFor(kind, e);
    o.order = "BILL";
    o.noEmptyVoidPage = false;
    reports::deposit::Heading heading = test::deposit::heading(kind, "Township");
    // The fixture's heading is given a municipality name read back from the database, so the page
    // carries the name that the long installation stored. This relies on the installation row that
    // the case object inserted.
    heading.municipalityName = db::selectOne("SELECT Twpboro FROM tbl_Twpboro")->text("Twpboro");
    reports::deposit::Pages pages(s, heading);
    reports::deposit::run(o, [&](const reports::deposit::Item& i) { pages.draw(i); });
    s.endDoc();
    // The returned texts are those the page must show. The number of the January 2 receipt is left
    // out, and the run date is included to show that the heading follows the fixed clock.
    const QStringList numbers{printedNumber(texts, "202401050001"), printedNumber(texts, "202401050002"), "01/08/2024"};
    if (re)
        return QStringList{"348.15", "-6.96", "62.80", "345.40", "1,234.56"} + numbers;
    return QStringList{"5.00", "-.10"} + numbers;
}

// ------------------------------------------------------------ distribution

// A receipt and a void of distribution 1 of the report's body, the first tax
// at 348.15 (real estate) or 5.00 (per capita) less a discount of .10.
QStringList distribution(RecordingSurface& s, Texts texts, reports::distrep::Report report)
{
    using namespace reports::distrep;
    ReportCase c(QDate(2024, 7, 22), texts);
    const ReportSpec& spec = reports::distrep::spec(report);
    const bool re = spec.kind == TaxKind::RealEstate;
    // The key is built by the same call, with the same year and number 1, that addDistributed uses
    // for the key column. If either side changes alone, the sections select no rows.
    const QString key = distribution::distributionKey("2024", 1);
    const Money face = re ? dollars(348, 15) : dollars(5);
    addDistributed(report, texts, 1, "202407150001", face, false);
    addDistributed(report, texts, 1, "202407150002", face, true);
    QString missing;
    // When the installation cannot be read, the case returns a text naming what was missing. That
    // text is not on the page, so the case fails with its reason showing.
    const auto in = readInstallation(spec, &missing);
    if (!in)
        return {"no installation: " + missing};
    const CopyInput input{spec, *in, "01", {"03/01/2024", "07/31/2024"}, QDate(2024, 7, 22)};
    printCopy(s, input, selectSection(spec, key, reports::AccountSelection::All, false),
              selectSection(spec, key, reports::AccountSelection::All, true));
    s.endDoc();
    // The net is the face less the discount: 348.15 - .10 = 348.05, or 5.00 - .10 = 4.90. The void
    // carries both amounts with their signs turned, so its net is the same figure with a minus in
    // front, -348.05 or -4.90.
    const QString total = re ? "348.05" : "4.90";
    return {re ? "348.15" : "5.00", "-.10", total, "-" + total, printedNumber(texts, "202407150001"),
            printedNumber(texts, "202407150002"), "07/22/2024"};
}

// ------------------------------------------------------------ refunds

// A refund row of the payee texts the refund windows take: real estate 50
// characters a line, per capita 30; the city 25; the reason as long as the payee.
void addRefund(const QString& table, Texts texts, bool perCapita, const db::Fields& more)
{
    const int width = perCapita ? 30 : 50;
    // Several values here are tied to the callers. DisbNum 202507 is the number the distributed
    // report asks for, RDate lies inside the March range of the paid report, and the refund of
    // 50.00 is the total that the split by body must reach.
    db::Fields f{{"Control", storedNumber(texts, "00001234")},
                 {"BillNo", storedNumber(texts, "  1234")},
                 {"SCBillNo", storedNumber(texts, "201234")},
                 {"AdjNo", 1},
                 {"RecNum", storedNumber(texts, "202503030001")},
                 {"RecNumID", 1},
                 {"Name", ownerName(texts).left(width)},
                 {"Addr1", addressLine(texts).left(width)},
                 {"Addr2", addressLine2(texts).left(width)},
                 {"City", city(texts).left(25)},
                 {"State", kState},
                 {"ZipCode", kZip},
                 {"ZipCode2", kZip4},
                 {"Desc1", reason(texts, width)},
                 {"Refund", "50.00"},
                 {"DisbNum", "202507"},
                 {"RDate", "2025-03-03"}};
    // The caller's columns come last. The paid tables get their amounts by body this way, while
    // the distributed refunds pass an empty list and keep only the common columns.
    for (const auto& [k, v] : more)
        db::put(f, k, v);
    db::insert(table, f);
}

const QDate kRefundDay(2025, 3, 14);

// The heading is read from the current database, so a ReportCase must already exist. If the
// reading fails, an empty heading is used and the report is still drawn.
refunds::ReportHeading refundHeading()
{
    QString missing;
    return refunds::readReportHeading(kRefundDay, &missing).value_or(refunds::ReportHeading{});
}

QStringList distributedRefunds(RecordingSurface& s, Texts texts, TaxKind kind)
{
    ReportCase c(kRefundDay, texts);
    const bool pc = kind == TaxKind::PerCapita;
    addRefund(pc ? "PCRefund" : "TCRefund", texts, pc, {});
    // The qualified call selects the rows by distribution number; the unqualified name would mean
    // this function. The addRefund call above must come first, as the selection is made while the
    // arguments are evaluated.
    refunds::printDistributedRefunds(s, kind, refundHeading(), "7", refunds::distributedRefunds(kind, "202507"));
    s.endDoc();
    return {"$50.00", printedNumber(texts, "202503030001"), "03/03/2025", kState, kZip};
}

QStringList paidRefunds(RecordingSurface& s, Texts texts, TaxKind kind)
{
    ReportCase c(kRefundDay, texts);
    const bool pc = kind == TaxKind::PerCapita;
    // The three shares add up to the refund: 20.00 + 23.25 + 6.75 = 50.00. Each share differs, so
    // a share printed in the wrong column or dropped can be told from the figures.
    const db::Fields amounts = pc ? db::Fields{{"CPerCapita", "20.00"}, {"TPerCapita", "23.25"}, {"SPerCapita", "6.75"}}
                                  : db::Fields{{"County", "20.00"}, {"Twp", "23.25"}, {"School", "6.75"}};
    addRefund(pc ? "PCRefundPaid" : "TCRefundPaid", texts, pc, amounts);
    const auto rows = refunds::paidRefunds(kind, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // The two kinds have separate layouts. Only the real-estate one takes the special tax titles,
    // which fall back to empty titles when they cannot be read.
    if (pc) {
        refunds::printPaidRefundsPC(s, refundHeading(), "03/01/2025", "03/31/2025", rows);
    } else {
        QString missing;
        refunds::printPaidRefundsRE(s, refundHeading(), refunds::readSpecialTitles(&missing).value_or(refunds::SpecialTitles{}),
                                    "03/01/2025", "03/31/2025", rows);
    }
    s.endDoc();
    return {"$50.00", "$20.00", "$23.25", "$6.75", printedNumber(texts, "202503030001"), "03/03/2025", kState, kZip};
}

// ------------------------------------------------------------ adjustments

const QDate kMay15(2024, 5, 15);

} // namespace

// This stands outside the unnamed namespace because the support copies use it too. The report's
// spec supplies the table, key column, pay flag and tax columns, so one body of code serves all
// six reports. The row inserted stands alone: no bill is added for its control number.
void addDistributed(reports::distrep::Report report, Texts texts, int number, const QString& recnum, Money face, bool isVoid)
{
    using namespace reports::distrep;
    const ReportSpec& spec = reports::distrep::spec(report);
    const bool re = spec.kind == TaxKind::RealEstate;
    db::Fields f{{"CTS", QString(bodyLetter(spec.body))},
                 {"Recnum", storedNumber(texts, recnum)},
                 {"Control", storedNumber(texts, re ? "00001001" : "00002001")},
                 {"BillNo", storedNumber(texts, test::billNo(1))},
                 {"SCBillNo", storedNumber(texts, "200001")},
                 {"AdjNo", 1},
                 {"Name", ownerName(texts)},
                 {spec.keyColumn, distribution::distributionKey("2024", number)},
                 {spec.payFlag, "D"}};
    // Only the real-estate rows get a map; the per capita rows are inserted without that column.
    if (re)
        f.emplace_back("Map", map(texts));
    // The first tax of the spec takes the whole amount, so the spec must list at least one. The
    // face is passed as a positive sum even for a void, and the sign is turned here: a void of
    // 22.40 is stored as -22.40 with a discount of +.10, a net of -22.30.
    const TaxColumn& first = spec.taxes.front();
    f.emplace_back(first.face, (isVoid ? -face : face).toVariant());
    f.emplace_back(first.disc(), (isVoid ? dollars(0, 10) : dollars(0, -10)).toVariant());
    db::insert(isVoid ? spec.voids : spec.receipts, f);
}

void addREAdjustments(TestDatabase& t, Texts texts)
{
    // The faces add up to 348.15 + 345.40 + 1,234.56 = 1,928.11. Lowering the county face to
    // 300.00 on bill 1 gives 1,879.96, a change of -48.15, and these are the totals the report is
    // checked for.
    const Faces faces{{"County", dollars(348, 15)}, {"Twp", dollars(345, 40)}, {"School", dollars(1234, 56)}};
    for (int n : {1, 2, 3})
        t.addBill({.control = storedNumber(texts, QString("0000100%1").arg(n)), .billNo = storedNumber(texts, test::billNo(n)),
                   .scBillNo = storedNumber(texts, QString("20000%1").arg(n)),
                   .map = map(texts), .name = ownerName(texts), .faces = faces});
    // Only the county face is named; the expected total of 1,879.96 counts the other two at their
    // billed amounts. The bills must be in place first, since the adjustment refers to its bill by
    // number alone.
    t.addAdjustment({.billNo = storedNumber(texts, test::billNo(1)), .faces = {{"County", dollars(300)}}, .reason = reason(texts, 30),
                     .adjDate = kMay15});
    // An exoneration is an adjustment with every face at zero and the flag X. The flag sets it
    // apart from an ordinary adjustment such as the one on bill 1.
    t.addAdjustment({.billNo = storedNumber(texts, test::billNo(2)), .faces = {{"County", dollars(0)}, {"Twp", dollars(0)}, {"School", dollars(0)}},
                     .reason = reason(texts, 30), .adjDate = kMay15, .adjFlag = "X"});
    // An addition is a row of its own beside the bill. Its control, bill and school bill numbers
    // repeat those the loop gave to bill 3 and must change with them.
    db::insert("TCAdds", {{"Control", storedNumber(texts, "00001003")}, {"BillNo", storedNumber(texts, test::billNo(3))},
                          {"SCBillNo", storedNumber(texts, "200003")},
                          {"AdjDate", db::dateParam(kMay15)}, {"Reason", reason(texts, 30)}});
}

void addPCAdjustments(TestDatabase& t, Texts texts)
{
    // Each bill comes to 5.00 + 10.00 = 15.00. Zeroing the county tax on bill 1 leaves 10.00, a
    // change of -5.00. The controls start at 00002001, apart from the real-estate ones, so both
    // sets can be loaded into one database, as the support copies do.
    for (int n : {1, 2, 3})
        t.addPCBill({.control = storedNumber(texts, QString("0000200%1").arg(n)), .billNo = storedNumber(texts, test::billNo(n)),
                     .scBillNo = storedNumber(texts, QString("20000%1").arg(n)),
                     .name = ownerName(texts), .addr2 = addressLine(texts), .city = city(texts), .zipCode = kZip,
                     .faces = {{"CPerCapita", dollars(5)}, {"SPerCapita", dollars(10)}}});
    t.addPCAdjustment({.billNo = storedNumber(texts, test::billNo(1)), .faces = {{"CPerCapita", dollars(0)}}, .reason = reason(texts, 30),
                       .adjDate = kMay15});
    t.addPCAdjustment({.billNo = storedNumber(texts, test::billNo(2)), .faces = {{"CPerCapita", dollars(0)}, {"SPerCapita", dollars(0)}},
                       .reason = reason(texts, 30), .adjDate = kMay15, .adjFlag = "X"});
    db::insert("PCAdds", {{"Control", storedNumber(texts, "00002003")}, {"BillNo", storedNumber(texts, test::billNo(3))},
                          {"SCBillNo", storedNumber(texts, "200003")},
                          {"AdjDate", db::dateParam(kMay15)}, {"Reason", reason(texts, 30)}});
}

QStringList depositRE(RecordingSurface& s, Texts t) { return deposit(s, t, TaxKind::RealEstate); }
QStringList depositPC(RecordingSurface& s, Texts t) { return deposit(s, t, TaxKind::PerCapita); }

// The Report value is the only difference between these six cases: the kind, the tables and the
// expected net follow from its spec.
QStringList distributionRECounty(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::RECounty); }
QStringList distributionRETwp(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::RETwp); }
QStringList distributionRESchool(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::RESchool); }
QStringList distributionPCCounty(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::PCCounty); }
QStringList distributionPCTwp(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::PCTwp); }
QStringList distributionPCSchool(RecordingSurface& s, Texts t) { return distribution(s, t, reports::distrep::Report::PCSchool); }

QStringList distributedRefundsRE(RecordingSurface& s, Texts t) { return distributedRefunds(s, t, TaxKind::RealEstate); }
QStringList distributedRefundsPC(RecordingSurface& s, Texts t) { return distributedRefunds(s, t, TaxKind::PerCapita); }
QStringList paidRefundsRE(RecordingSurface& s, Texts t) { return paidRefunds(s, t, TaxKind::RealEstate); }
QStringList paidRefundsPC(RecordingSurface& s, Texts t) { return paidRefunds(s, t, TaxKind::PerCapita); }

// An added bill, an adjusted one and an exonerated one, each of the longest
// name, map and reason (the reason box takes 30).
QStringList adjustmentRE(RecordingSurface& s, Texts texts)
{
    using namespace reports;
    ReportCase c(QDate(2024, 6, 14), texts);
    c.t.addDistrict();
    addREAdjustments(c.t, texts);
    QString missing;
    const auto in = readREInstallation(&missing);
    if (!in)
        return {"no installation: " + missing};
    // The sections are drawn from this list, one for each kind of change. The May range takes in
    // the adjustments of May 15, while the fixed day, June 14, appears only as the print date.
    std::vector<RESection> sections;
    for (RESectionKind k : {RESectionKind::Added, RESectionKind::Adjusted, RESectionKind::Exonerated})
        sections.push_back(selectRESection(k, QDate(2024, 5, 1), QDate(2024, 5, 31), REAdjOrder::Control));
    drawREAdjustmentReport(s, REHeading{QDate(2024, 6, 14), "05/01/2024", "05/31/2024"}, *in, sections);
    s.endDoc();
    return {"10,000", "40,000", "$1,928.11", "$1,879.96", "-$48.15", "$348.15", "$300.00", "05/15/2024", "06/14/2024"};
}

QStringList adjustmentPC(RecordingSurface& s, Texts texts)
{
    using namespace reports;
    ReportCase c(QDate(2024, 6, 14), texts);
    c.t.addDistrict();
    addPCAdjustments(c.t, texts);
    QString missing;
    auto heading = readPCHeading(&missing);
    if (!heading)
        return {"no heading: " + missing};
    // The print date and the range texts are set by hand after the heading is read. The texts are
    // separate from the start and end dates that select the rows, so both must be changed
    // together.
    heading->printedOn = QDate(2024, 6, 14);
    heading->startText = "05/01/2024";
    heading->endText = "05/31/2024";
    const QDate start(2024, 5, 1), end(2024, 5, 31);
    drawPCAdjustmentReport(s, *heading,
                           {selectPCAdded(start, end, PCAdjOrder::Name), selectPCAdjusted(start, end, PCAdjOrder::Name, false),
                            selectPCExonerated(start, end, PCAdjOrder::Name)});
    s.endDoc();
    return {"$15.00", "$10.00", "-$5.00", "05/15/2024", "06/14/2024", kState, kZip};
}

} // namespace test::pages
