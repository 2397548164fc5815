/*
 * Decides from a bill's rows which columns are levied, which bodies are settled and what each one
 * owes, keeping no state of its own. leviedColumns turns the county and district rate rows into a
 * Levied, which the settled, exonerated and payable tests combine with the pay flags of the master
 * row. Amounts come from the bill version instead, through fieldAmount, so callers must pass a
 * master and a version of the same bill.
 */
#include "percapita/PCAmountsDue.h"

namespace pc {

namespace {
// A flag holding only spaces counts as unpaid, just like an empty one.
bool blankFlag(const db::Row& master, Body b) { return master.text(payFlagColumn(b)).trimmed().isEmpty(); }
} // namespace

namespace {
double rateOf(const db::Row& countyMill, const db::Row& districtMill, int column)
{
    // The municipal and school columns both take their rate from the district row.
    const db::Row& row = kTaxColumns[column].body == Body::County ? countyMill : districtMill;
    // Read as the number stored: one beyond what an amount holds is still
    // levied, and the action that works with it refuses it in words.
    return row.number(QLatin1String(kTaxColumns[column].rate));
}
} // namespace

double columnRate(const taxbill::Installation& in, int column) { return rateOf(in.countyMillfile(), in.millfile(), column); }

bool Levied::taxed(Body b) const
{
    // Relies on a body's columns standing side by side in kTaxColumns.
    for (int c = firstColumn(b); c < firstColumn(b) + columnCount(b); ++c)
        if (column[c])
            return true;
    return false;
}

Levied leviedColumns(const taxbill::Installation& in) { return leviedColumns(in.countyMillfile(), in.millfile()); }

Levied leviedColumns(const db::Row& countyMill, const db::Row& districtMill)
{
    Levied l;
    for (int c = 0; c < kTaxColumnCount; ++c)
        l.column[c] = rateOf(countyMill, districtMill, c) != 0;
    return l;
}

// An untaxed body counts as settled, so its blank flag cannot keep a bill from being paid in full.
bool bodySettled(const Levied& levied, const db::Row& master, Body b) { return !levied.taxed(b) || !blankFlag(master, b); }

bool exonerated(const Levied& levied, const db::Row& master)
{
    // Untaxed bodies are skipped, so an installation that levies nothing gives true here and in
    // paidInFull. With all three bodies taxed, the flags X, X, D are paid in full but not
    // exonerated.
    for (Body b : kBodies)
        if (levied.taxed(b) && master.text(payFlagColumn(b)).trimmed() != QLatin1String("X"))
            return false;
    return true;
}

bool paidInFull(const Levied& levied, const db::Row& master)
{
    for (Body b : kBodies)
        if (!bodySettled(levied, master, b))
            return false;
    return true;
}

Money faceSum(const db::Row& version, Body b)
{
    Money sum;
    for (int c = firstColumn(b); c < firstColumn(b) + columnCount(b); ++c)
        sum += pc::fieldAmount(version, c, taxbill::Period::Face);
    return sum;
}

bool bodyPayable(const Levied& levied, const db::Row& master, const db::Row& version, Body b)
{
    return !bodySettled(levied, master, b) && !faceSum(version, b).isZero();
}

bool exoneratedBy(const db::Row& version, Body b)
{
    // Both flags must match, so an exoneration leaves open a body whose own change flag is not A.
    return version.text(QStringLiteral("ExonFlag")).trimmed().toUpper() == QLatin1String("E")
           && version.text(bodyLetter(b) + QStringLiteral("Flag")).trimmed().toUpper() == QLatin1String("A");
}

bool bodyClosed(const Levied& levied, const db::Row& master, const db::Row& version, Body b)
{
    return bodySettled(levied, master, b) || exoneratedBy(version, b);
}

Money fieldAmount(const db::Row& version, int column, taxbill::Period p)
{
    return version.money(taxbill::periodColumn(kTaxColumns[column].face, p));
}

Columns amountsDue(const db::Row& version, const std::array<taxbill::Period, kBodyCount>& periods)
{
    Columns a{};
    // The period is chosen per body, so columns of one body share it while another body may be in
    // a different one.
    for (int c = 0; c < kTaxColumnCount; ++c)
        a[c] = pc::fieldAmount(version, c, periods[taxbill::bodyIndex(kTaxColumns[c].body)]);
    return a;
}

PeriodDifferences periodDifferences(const db::Row& version, const std::array<taxbill::Period, kBodyCount>& periods)
{
    PeriodDifferences d;
    for (int c = 0; c < kTaxColumnCount; ++c) {
        const taxbill::Period p = periods[taxbill::bodyIndex(kTaxColumns[c].body)];
        const Money face = pc::fieldAmount(version, c, taxbill::Period::Face);
        // With a face of 10.00, a discount amount of 9.80 gives -0.20 and a penalty amount of
        // 11.00 gives 1.00. Face plus the two differences is thus the amount due in the period.
        if (p == taxbill::Period::Discount)
            d.discount[c] = pc::fieldAmount(version, c, p) - face;
        else if (p == taxbill::Period::Penalty)
            d.penalty[c] = pc::fieldAmount(version, c, p) - face;
    }
    return d;
}

Money paymentAmount(const db::Row& version, const db::Row& master, const std::array<taxbill::Period, kBodyCount>& periods,
                    const std::array<bool, kBodyCount>& ticked)
{
    // The totals cover all three bodies; the loop then picks. A ticked body whose flag is already
    // set adds nothing, and the levy is not consulted here.
    const taxbill::BodyTotals totals = bodyTotals(amountsDue(version, periods));
    Money amount;
    for (Body b : kBodies)
        if (ticked[taxbill::bodyIndex(b)] && blankFlag(master, b))
            amount += totals.of(b);
    return amount;
}

} // namespace pc
