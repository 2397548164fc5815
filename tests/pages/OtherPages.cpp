// The servicer error report, the Act 169 report, the balance summaries and
// the integrity check's log, each drawn through its real layout on the
// installation of the longest names and bills of the longest texts.
#include "pages/OtherPages.h"

#include "pages/BillingPages.h"

#include "care/IntegrityChecks.h"
#include "db/Db.h"
#include "intake/MortgageReportPage.h"
#include "intake/MortgageSetup.h"
#include "reports/PCSummary.h"
#include "reports/RESummary.h"
#include "reports/SummaryPage.h"
#include "reports/act169/Act169Report.h"
#include "support/TestDatabase.h"
#include "taxbill/Installation.h"

#include <gtest/gtest.h>

namespace test::pages {

using printing::RecordingSurface;

namespace {

// A fixed date, so that the expected "06/28/2024" does not depend on the day of the run.
const QDate kToday(2024, 6, 28);

Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

} // namespace

// ---------------------------------------------------------------- servicer error report

QStringList mortgageErrorReport(RecordingSurface& s, Texts t)
{
    // The database serves only the heading that loadMortgageSetup() reads; the rejected lines are
    // made in memory, without an intake run.
    TestDatabase db;
    addLongInstallation(db, t);
    const intake::MortgageSetup setup = intake::loadMortgageSetup();
    intake::MortgageOutcome out;
    // A line of each reason: the bill's map and name, or the record's
    // control number and its payor of the long layout.
    for (const QString& reason : intake::allReasons())
        out.rejected.push_back({map(t), storedNumber(t, QStringLiteral("123456")), dollars(12345, 67), ownerName(t), reason});
    // A line whose first column holds a control number in place of a map, so that column is tried
    // with both kinds of content.
    out.rejected.push_back({storedNumber(t, QStringLiteral("00001001")), storedNumber(t, QStringLiteral("123456")), dollars(1, 23),
                            ownerName(t), intake::kNoSuchBillReason});
    // Written out, not summed: 98,766.59 is eight times 12,345.67 (98,765.36) plus the 1.23 above.
    // A change to an amount or to the number of lines does not carry over by itself.
    out.errorTotal = dollars(98766, 59);
    out.firstRecnum = storedNumber(t, QStringLiteral("202406280001"));
    out.lastRecnum = storedNumber(t, QStringLiteral("202406280009"));
    intake::drawMortgageErrorReport(s, setup.heading, out, kToday);
    // The receipt numbers are asked for through printedNumber: the Broken run stores them with a
    // line feed inside, yet the page must show them on one line, together with their label.
    return {QStringLiteral("Date: 06/28/2024"), QStringLiteral("$12,345.67"), QStringLiteral("$98,766.59"),
            "First Receipt # " + printedNumber(t, "202406280001"), "Last Receipt # " + printedNumber(t, "202406280009")};
}

// ---------------------------------------------------------------- Act 169 report

namespace {

// The names at the widths the report's window cuts them to.
act169::Names act169Names(Texts t)
{
    // The realistic texts are already cut to their widths, some in the middle of a word. The blank
    // that ends "Libraries " counts: Broken turns it into a line feed at the very end of the name.
    // "Recreation" has no blank or mark, so it is the same in Broken as in Realistic.
    act169::Names n;
    n.municipality = longest(t, 30, QStringLiteral("LOWER SOUTHAMPTON TOWNSHIP"));
    n.municipalityKind = QStringLiteral("Township");
    n.school = longest(t, 30, QStringLiteral("NESHAMINY-LOWER SOUTHAMPTON AR"));
    n.countyTax1 = longest(t, 10, QStringLiteral("Libraries "));
    n.specialTaxes = {longest(t, 10, QStringLiteral("Debt Servi")), longest(t, 10, QStringLiteral("Street Lig")),
                      longest(t, 10, QStringLiteral("Fire Prote")), longest(t, 10, QStringLiteral("Hydrant Re")),
                      longest(t, 10, QStringLiteral("Ambulance ")), longest(t, 10, QStringLiteral("Recreation"))};
    return n;
}

// Every column with figures in the millions, and more distributions than
// page 2 holds, so the addendum prints too.
act169::Totals act169Totals()
{
    act169::Totals totals;
    // One filler for every measure, so that no column is left narrow and neighbouring columns are
    // tried at their widest together.
    auto fill = [](act169::Measures& m) {
        m.billed = dollars(12345678, 90);
        m.added = dollars(1234567, 89);
        m.adjusted = dollars(-123456, 78);
        m.exonerated = dollars(-12345, 67);
        m.face = dollars(9876543, 21);
        m.penalty = dollars(123456, 78);
        m.discount = dollars(-198765, 43);
    };
    for (act169::Measures& m : totals.re)
        fill(m);
    for (act169::Measures& m : totals.pc)
        fill(m);
    // Twelve distributions for each body and tax kind, dated September 1 to 12, 2024, which fits
    // the month the report is drawn for. The figure "09/12/2024" is the last of them, so a list
    // that stops early is noticed.
    for (auto& body : totals.bodies)
        for (int i = 1; i <= 12; ++i) {
            body.re.push_back({i, QDate(2024, 9, i), dollars(1234567, 89)});
            body.pc.push_back({i, QDate(2024, 9, i), dollars(123456, 78)});
        }
    return totals;
}

// Needs no database, as names and totals are passed in. Face amounts are filled as positive
// 9,876,543.21, but the page prints them with the sign turned, hence "-$9,876,543.21" among the
// figures.
QStringList act169(RecordingSurface& s, Texts t, act169::ReportKind kind)
{
    // The month stands here as a date window and as a word; both must name the same month as the
    // distributions, or the title and the lines would disagree.
    const act169::ReportChoice choice{kind, act169::monthWindow(9, 2024), QStringLiteral("September"),
                                      reports::AccountSelection::Interim};
    act169::drawReport(s, choice, act169Names(t), act169Totals(), act169::kPaperWidths, s.scaleHeight());
    s.endDoc();
    return {QStringLiteral("$12,345,678.90"), QStringLiteral("-$9,876,543.21"), QStringLiteral("$1,234,567.89"),
            QStringLiteral("09/12/2024"), QStringLiteral("For The Month Of September, 2024")};
}

} // namespace

// The two cases differ only in the kind of report; names, totals and expected figures are shared.
QStringList act169Municipal(RecordingSurface& s, Texts t) { return act169(s, t, act169::ReportKind::TwpRE); }
QStringList act169School(RecordingSurface& s, Texts t) { return act169(s, t, act169::ReportKind::School); }

// ---------------------------------------------------------------- balance summaries

QStringList reSummary(RecordingSurface& s, Texts t)
{
    TestDatabase db;
    addLongInstallation(db, t);
    db.addBill(longBill(t));
    // Loaded after the bill and the wide names are stored. The same installation then supplies the
    // heading and the balances.
    const auto in = taxbill::Installation::load();
    // Prepares the page and has to come before the drawing call.
    summary::setUpSummaryPage(s);
    summary::drawSummaryPages(s, {in->district(), in->twpboro().text(QStringLiteral("Twpboro")), kToday},
                              summary::gatherRealEstate(*in));
    s.endDoc();
    // The amount is the county face of the single bill longBill adds, so it appears as the balance
    // without any summing.
    return {QStringLiteral("06/28/2024"), QStringLiteral("1,234.56")};
}

QStringList pcSummary(RecordingSurface& s, Texts t)
{
    TestDatabase db;
    addLongInstallation(db, t);
    db.addPCBill(longPCBill(t));
    // Reads the municipality's row directly instead of loading an installation: it supplies the
    // district and name of the heading, and its BTFlag decides the municipal kind the balances are
    // gathered for.
    const db::Row twpboro = *db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro"));
    summary::setUpSummaryPage(s);
    summary::drawSummaryPages(s, {twpboro.text(QStringLiteral("District")), twpboro.text(QStringLiteral("Twpboro")), kToday},
                              summary::gatherPerCapita(summary::municipalKind(twpboro.text(QStringLiteral("BTFlag")))));
    s.endDoc();
    // 10.00 is the TPerCapita face that longPCBill sets.
    return {QStringLiteral("06/28/2024"), QStringLiteral("10.00")};
}

// ---------------------------------------------------------------- integrity check log

QStringList integrityLog(RecordingSurface& s, Texts t)
{
    // The log prints bill numbers among its own words: the widest six characters.
    const QString billNo = t == Texts::Widest ? longest(t, 6, QString()) : storedNumber(t, QStringLiteral("123456"));
    // Entries are handed over directly, so no database or check run is needed. The Broken bill
    // number is "123", a line feed, "56".
    care::setUpLogPage(s);
    care::printLogEntries(s, {{QStringLiteral("Real Estate Bill # "), billNo, QStringLiteral("township receipt")},
                              {QStringLiteral("Per Capita Bill # "), billNo, QStringLiteral("address change")}});
    s.endDoc();
    // Label and number are asked for as one text, so the number may not slip to a line of its own.
    // Line breaks are taken out because the page prints the number on one line.
    return {QStringLiteral("Real Estate Bill # ") + withoutLineBreaks(billNo)};
}

} // namespace test::pages
