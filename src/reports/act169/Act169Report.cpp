/*
 * Turns a month's computed totals into one report by choosing, for each report kind, the titles,
 * the columns and the distribution rows that the shared page layouts draw. It does no database
 * work and keeps no state. drawReport() runs the sequence: firstPages() builds page 1 and any
 * continuation page, then remittance() builds the one list that both page 2 and the addendum draw
 * from. The totals must have been computed for the same kind, because computeTotals() matches
 * real-estate bills by school bill number for the school report and by BillNo otherwise.
 */
#include "reports/act169/Act169Report.h"

#include "core/Format.h"
#include "core/Masks.h"

namespace act169 {

using reports::AccountSelection;

// Testing the figures as well as the names keeps an unnamed tax with money in it on paper.
// Totals::cash() counts all six municipal columns, so leaving such a tax out would make the
// printed columns fall short of the total remitted.
bool hasContinuationPage(const Names& names, const Totals& totals)
{
    return !names.specialTaxes[4].trimmed().isEmpty() || !names.specialTaxes[5].trimmed().isEmpty() ||
           !totals.reColumn("S4Face").allZero() || !totals.reColumn("S5Face").allZero();
}

namespace {

QString accountsText(AccountSelection a)
{
    return a == AccountSelection::All       ? QStringLiteral("All Receipts")
           : a == AccountSelection::Regular ? QStringLiteral("Regular Receipts")
                                            : QStringLiteral("Interim Receipts");
}

TitleBlock titles(const ReportChoice& choice, const Names& names, const QString& title)
{
    TitleBlock t;
    t.title = title;
    // The option is named on every kind's page, the per capita one included,
    // though the per capita figures cover every account whatever it is.
    t.accounts = accountsText(choice.accounts);
    // The year is the calendar year from monthWindow(), not the tax year: January of tax year 2024
    // reads "January, 2025".
    t.month = QStringLiteral("For The Month Of %1, %2").arg(choice.monthName.trimmed()).arg(choice.month.year);
    t.district = names.municipality.trimmed() + QStringLiteral(" Taxing District");
    return t;
}

// The face is looked up by its text at run time, and a name missing from the column table throws
// std::out_of_range.
Page1Column re(const Totals& t, const QString& heading, const char* face) { return {heading.trimmed(), t.reColumn(face)}; }
Page1Column pc(const Totals& t, const QString& heading, const char* face) { return {heading, t.pcColumn(face)}; }

} // namespace

std::vector<Page1> firstPages(const ReportChoice& choice, const Names& names, const Totals& t)
{
    const QString kind = names.municipalityKind.trimmed();
    const QString realEstate = QStringLiteral("Real Estate");
    std::vector<Page1> pages(1);
    Page1& p = pages.front();
    // A new kind needs a case here, in remittance() and in Totals::cash(), or its page stays
    // blank.
    switch (choice.kind) {
    case ReportKind::CountyRE:
        p.titles = titles(choice, names, QStringLiteral("County RE Report"));
        // A column with a blank heading is still drawn with its figures; only std::nullopt leaves
        // the cell empty.
        p.columns = {re(t, realEstate, "County"), re(t, names.specialTaxes[0], "C2Face"), re(t, names.countyTax1, "C1Face"),
                     std::nullopt};
        break;
    case ReportKind::TwpRE:
        p.titles = titles(choice, names, kind + QStringLiteral(" RE Report"));
        p.columns = {re(t, realEstate, "Twp"), re(t, names.specialTaxes[1], "S1Face"), re(t, names.specialTaxes[2], "S2Face"),
                     re(t, names.specialTaxes[3], "S3Face")};
        if (hasContinuationPage(names, t)) {
            Page1 more;
            more.titles = p.titles;
            more.columns = {re(t, names.specialTaxes[4], "S4Face"), re(t, names.specialTaxes[5], "S5Face"), std::nullopt,
                            std::nullopt};
            // This may reallocate the vector and leave p dangling, so p must not be used after it.
            pages.push_back(more);
        }
        break;
    case ReportKind::TwpPC:
        p.titles = titles(choice, names, kind + QStringLiteral(" PC Report"));
        p.columns = {pc(t, QStringLiteral("Per Capita"), "TPerCapita"), pc(t, QStringLiteral("Occupation"), "TOccupation"),
                     pc(t, QStringLiteral("Per Capita 2"), "TPerCapita2"), std::nullopt};
        break;
    case ReportKind::School:
        p.titles = titles(choice, names, QStringLiteral("School Report"));
        p.titles.school = names.school.trimmed();
        p.columns = {re(t, realEstate, "School"), re(t, QStringLiteral("Other"), "Sch1Face"),
                     pc(t, QStringLiteral("Per Capita"), "SPerCapita"), pc(t, QStringLiteral("Occupation"), "SOccupation")};
        break;
    }
    return pages;
}

Remittance remittance(ReportKind kind, const Totals& totals)
{
    Remittance r;
    // The total comes from the tax columns, not from adding up the rows below; both were
    // accumulated from the same distribution sums.
    r.total = totals.cash(kind);
    auto add = [&](const std::vector<Distribution>& list, const QString& prefix) {
        for (const Distribution& d : list)
            r.rows.push_back({prefix + FormatNumber(d.number, QString::fromLatin1(mask::TwoDigits)), d.date, d.amount});
    };
    const QString reLabel = QStringLiteral("RE - "), pcLabel = QStringLiteral("PC - ");
    switch (kind) {
    case ReportKind::CountyRE:
        add(totals.of(Body::County).re, reLabel);
        break;
    case ReportKind::TwpRE:
        add(totals.of(Body::Twp).re, reLabel);
        break;
    case ReportKind::TwpPC:
        add(totals.of(Body::Twp).pc, pcLabel);
        break;
    case ReportKind::School:
        add(totals.of(Body::School).re, reLabel);
        // Per capita rows follow all real-estate rows, whatever their dates. Both count towards
        // the addendum: 5 RE and 4 PC rows make 9 and move there, while 8 stay on page 2.
        add(totals.of(Body::School).pc, pcLabel);
        break;
    }
    return r;
}

void drawReport(printing::PageSurface& s, const ReportChoice& choice, const Names& names, const Totals& totals,
                const LineWidths& widths, double printableHeight)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    for (const Page1& p : firstPages(choice, names, totals))
        drawPage1(s, p, widths);
    const Remittance r = remittance(choice.kind, totals);
    drawPage2(s, r, widths);
    drawAddendum(s, r, widths, printableHeight);
}

} // namespace act169
