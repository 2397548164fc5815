/*
 * Decides which lines an amount panel shows and under which captions, and works out the amounts
 * those lines carry. Rates pass from PanelRates::read through panelLines to visibility and
 * captions; a bill row passes through panelAmounts to PanelAmounts::of, and the two paths meet
 * only in the PanelLine index. The tables here are positional, so the enum, both string tables and
 * kColumnLines have to change together.
 */
#include "realestate/AmountPanel.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Procedures.h"
#include "taxbill/Installation.h"
#include "taxbill/TaxColumns.h"

namespace re {

namespace {

// Entry n is the line for tax column n, so the order must match kTaxColumns. The five total lines
// are absent because they are computed, not read from a column.
constexpr PanelLine kColumnLines[taxbill::kTaxColumnCount] = {
    PanelLine::County, PanelLine::C1Face, PanelLine::C2Face, PanelLine::Twp,    PanelLine::Spec1,   PanelLine::Spec2,
    PanelLine::Spec3,  PanelLine::Spec4,  PanelLine::Spec5,  PanelLine::School, PanelLine::Sch1Face};

} // namespace

// The column is used as an index without a check: it must lie between 0 and kTaxColumnCount - 1.
PanelLine lineOfColumn(int column) { return kColumnLines[column]; }

QString lineName(PanelLine l)
{
    // The special lines are spelled SpecFace1 to SpecFace5 here, unlike Spec1 to Spec5 in the
    // enum; AmountPanelView builds its controls' object names from these texts.
    static const char* names[kPanelLines] = {"County", "C1Face", "C2Face", "CTotal", "Twp", "SpecFace1", "SpecFace2", "SpecFace3",
                                             "SpecFace4", "SpecFace5", "TTotal", "School", "Sch1Face", "STotal", "CTTotal", "Total"};
    return QLatin1String(names[lineIndex(l)]);
}

QString laidOutCaption(PanelLine l)
{
    static const char* captions[kPanelLines] = {"County:", "Library:", "County Debt:", "Tot County:", "Twp/Boro:", "Special 1:",
                                                "Special 2:", "Special 3:", "Special 4:", "Special 5:", "Tot Twp:", "School:",
                                                "School Debt:", "Tot School:", "County/Twp Total:", "Grand Total:"};
    return QLatin1String(captions[lineIndex(l)]);
}

PanelRates PanelRates::read(const taxbill::Installation& in)
{
    PanelRates r;
    r.countySmr = in.countyMillfile().number("SMR");
    r.countyS1mr = in.countyMillfile().number("S1MR");
    r.countyS1TaxName = in.countyMillfile().text("S1TaxName");
    // Without such a row the millage stays 0, and panelLines then hides the C2Face line.
    if (const auto debt = db::selectOne(QStringLiteral("SELECT * FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"))) {
        r.countyDebtMill = debt->number("Mill");
        r.countyDebtName = debt->text("ShortDesc1");
    }
    r.tmr = in.millfile().number("TMR");
    r.smr = in.millfile().number("SMR");
    r.schoolS1TaxName = in.millfile().text("S1TaxName");
    // Trimmed because panelLines compares the flag with the exact texts "T", "B" and "C".
    r.btFlag = in.twpboro().text("BTFlag").trimmed();
    r.twpboro = in.twpboro().text("Twpboro");
    // The position in this list picks the line: the first row goes to Spec1, the second to Spec2,
    // so the sort order matters.
    for (const db::Row& s : db::select(QStringLiteral("SELECT * FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                                       {in.twpboro().text("District"), in.twpboro().text("Ward")}))
        r.specials.push_back({s.text("ShortDesc1"), s.number("Mill")});
    return r;
}

// The order of the set calls matters at the end: CTTotal reads the shown flags of CTotal and
// TTotal, so both must be decided before it.
std::array<PanelLineSetup, kPanelLines> panelLines(const PanelRates& r, const PanelRules& rules)
{
    std::array<PanelLineSetup, kPanelLines> lines;
    for (int i = 0; i < kPanelLines; ++i)
        lines[size_t(i)].caption = laidOutCaption(static_cast<PanelLine>(i));
    auto named = [&rules](const QString& name) { return (rules.properCaseNames ? ProperCase(name) : name).trimmed() + u':'; };
    // A hidden line, or one set without a caption, keeps the caption it already has.
    auto set = [&lines](PanelLine l, bool shown, const QString& caption = {}) {
        PanelLineSetup& s = lines[size_t(lineIndex(l))];
        s.shown = shown;
        if (shown && !caption.isEmpty())
            s.caption = caption;
    };

    set(PanelLine::County, r.countySmr != 0);
    set(PanelLine::C1Face, r.countyS1mr != 0, named(r.countyS1TaxName));
    // The name is cut before the colon is added, so a width of 10 leaves ten characters of name
    // and then the colon.
    const QString debtName = rules.countyDebtNameWidth > 0 ? r.countyDebtName.left(rules.countyDebtNameWidth) : r.countyDebtName;
    set(PanelLine::C2Face, r.countyDebtMill != 0, named(debtName));
    set(PanelLine::CTotal, r.countySmr != 0 || r.countyS1mr != 0 || r.countyDebtMill != 0);

    // The municipal caption names its kind whether the line shows or not.
    const QString other = rules.cityForAnyOtherKind ? QStringLiteral("City:") : laidOutCaption(PanelLine::Twp);
    // Written straight into the line because set would drop the caption of a hidden line; the set
    // call that follows passes none and leaves this one. A flag of "X" gives "City:" under
    // kBrowserPanel but "Twp/Boro:" under kAmountWindowPanel.
    lines[size_t(lineIndex(PanelLine::Twp))].caption = r.btFlag == QStringLiteral("T")   ? QStringLiteral("Township:")
                                                     : r.btFlag == QStringLiteral("B") ? QStringLiteral("Borough:")
                                                     : r.btFlag == QStringLiteral("C") ? QStringLiteral("City:")
                                                                                       : other;
    set(PanelLine::Twp, r.tmr != 0);
    bool anySpecial = false;
    // There are five special lines, so a sixth row gets none. Adding n relies on Spec1 to Spec5
    // being neighbours in the enum. A row with millage 0 is hidden under kBrowserPanel, but under
    // kAmountWindowPanel it shows and brings up TTotal too.
    for (int n = 0; n < 5 && n < int(r.specials.size()); ++n) {
        const bool shown = !rules.specialShownByMillage || r.specials[size_t(n)].mill != 0;
        set(static_cast<PanelLine>(lineIndex(PanelLine::Spec1) + n), shown, named(r.specials[size_t(n)].name));
        anySpecial = anySpecial || shown;
    }
    set(PanelLine::TTotal, r.tmr != 0 || anySpecial);

    // The school debt line depends on its tax having a name, not on a rate as the county lines do.
    const bool schoolDebt = !r.schoolS1TaxName.trimmed().isEmpty();
    set(PanelLine::School, r.smr != 0);
    set(PanelLine::Sch1Face, schoolDebt, named(r.schoolS1TaxName));
    set(PanelLine::STotal, r.smr != 0 || schoolDebt);
    set(PanelLine::CTTotal, rules.countyTwpTotal && (lines[size_t(lineIndex(PanelLine::CTotal))].shown
                                                     || lines[size_t(lineIndex(PanelLine::TTotal))].shown));
    set(PanelLine::Total, true);
    return lines;
}

PanelAmounts panelAmounts(const db::Row& version, taxbill::Period period)
{
    PanelAmounts a;
    // Each column is rounded before the totals are formed, so the total agrees with the lines
    // above it: 1.004 and 1.004 count as 1.00 + 1.00 = 2.00, not 2.008 shown as 2.01.
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
        a.columns[size_t(c)] = version.money(taxbill::periodColumn(taxbill::kTaxColumns[size_t(c)].face, period)).roundedToCents();
    const taxbill::BodyTotals t = taxbill::bodyTotals(a.columns);
    a.county = t.county;
    a.twp = t.twp;
    a.school = t.school;
    a.countyTwp = t.county + t.twp;
    a.grand = t.grand();
    return a;
}

Money PanelAmounts::of(PanelLine l) const
{
    switch (l) {
    case PanelLine::CTotal: return county;
    case PanelLine::TTotal: return twp;
    case PanelLine::STotal: return school;
    case PanelLine::CTTotal: return countyTwp;
    case PanelLine::Total: return grand;
    default: break;
    }
    // Searches the column table backwards, from line to column: School is found at index 9 and
    // gives columns[9].
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
        if (kColumnLines[c] == l)
            return columns[size_t(c)];
    // The five totals and eleven columns cover all sixteen lines, so this zero is reached only by
    // a line added to the enum but not to the table or the switch.
    return {};
}

QString panelText(Money m) { return FormatNumber(m, QLatin1String(mask::RefundDollars)); }

} // namespace re
