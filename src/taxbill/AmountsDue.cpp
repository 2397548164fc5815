/*
 * Turns the stored amounts of a bill version and the installation's dates into what is owed on a
 * given credited date. The dates in force decide a body's period, the period picks the stored
 * column to read, and a column set decides which columns count towards a total. Installment panels
 * are worked out apart from that, from the master's paid flags and the due dates. The prefill then
 * combines both panels with the body totals. The functions work on their arguments alone and keep
 * no state between calls.
 */
#include "taxbill/AmountsDue.h"

namespace taxbill {

// Both limits are inclusive. Face is whatever the two tests leave over; the face dates in the
// struct are not consulted.
Period periodFor(const QDate& credited, const PeriodDates& dates)
{
    if (credited <= dates.lastDiscount)
        return Period::Discount;
    if (credited >= dates.firstPenalty)
        return Period::Penalty;
    return Period::Face;
}

// An interim date of 15 March gives discount through 14 May, face from 15 May through 14 July and
// penalty from 15 July.
PeriodDates interimDates(const QDate& interimDate)
{
    // addMonths keeps the day, or takes the last day of a shorter month.
    return {interimDate.addMonths(2).addDays(-1), interimDate.addMonths(4), interimDate.addMonths(2),
            interimDate.addMonths(4).addDays(-1)};
}

std::array<PeriodDates, kBodyCount> calendarDates(const Installation& in)
{
    return {in.calendar(Body::County), in.calendar(Body::Twp), in.calendar(Body::School)};
}

std::array<PeriodDates, kBodyCount> datesInForce(const Installation& in, const db::Row& version)
{
    auto dates = calendarDates(in);
    // The two interim dates act independently: a version with only SCIntDate filled keeps the
    // calendar dates for county and municipality. A null or invalid date leaves the calendar in
    // place.
    if (!version.isNull("CTIntDate") && version.date("CTIntDate").isValid())
        dates[0] = dates[1] = interimDates(version.date("CTIntDate"));
    if (!version.isNull("SCIntDate") && version.date("SCIntDate").isValid())
        dates[2] = interimDates(version.date("SCIntDate"));
    return dates;
}

ColumnSet allColumns()
{
    ColumnSet all;
    all.fill(true);
    return all;
}

ColumnSet streetLightColumns(StreetLight choice, const QString& stLtFlag)
{
    // These are positions in kTaxColumns and must follow its order, because bodyTotal tests the
    // set by the same index it reads amounts with.
    enum { Twp = 3, S1 = 4, S2 = 5, S3 = 6, S4 = 7, S5 = 8 };
    ColumnSet cols = allColumns();
    const QString paid = stLtFlag.trimmed().toUpper();
    // The stored flag is tested before the choice, so once a part is paid the choice no longer has
    // any effect.
    if (paid == QStringLiteral("T")) {           // township part paid: the street light remains
        cols[Twp] = cols[S1] = cols[S2] = cols[S4] = cols[S5] = false;
    } else if (paid == QStringLiteral("S")) {    // street-light part paid: the township part remains
        cols[S3] = cols[S4] = cols[S5] = false;
    } else if (choice == StreetLight::TwpOnly) {
        cols[S3] = false;
    } else if (choice == StreetLight::StLtOnly) {
        cols[Twp] = cols[S1] = cols[S2] = false;
    }
    return cols;
}

Money fieldAmount(const db::Row& version, int column, Period p)
{
    return version.money(periodColumn(kTaxColumns[column].face, p));
}

// Adds the amounts as stored, without rounding; paymentPrefill rounds the total afterwards. With
// no column taken the result is zero.
Money bodyTotal(const db::Row& version, Body b, Period p, const ColumnSet& columns)
{
    Money total;
    for (int c = firstColumn(b); c < firstColumn(b) + columnCount(b); ++c)
        if (columns[c])
            total += fieldAmount(version, c, p);
    return total;
}

Money faceSum(const db::Row& version, Body b) { return bodyTotal(version, b, Period::Face); }

InstallmentPanel installmentPanel(const Installation& in, TimeFrame f, const db::Row& version,
                                  const db::Row& master, const QDate& credited)
{
    const bool late = f == TimeFrame::Late;
    auto faceCol = [&](int n) { return (late ? QStringLiteral("LatePayment%1") : QStringLiteral("Payment%1")).arg(n); };
    auto penCol = [&](int n) { return (late ? QStringLiteral("LatePenPayment%1") : QStringLiteral("PenPayment%1")).arg(n); };

    InstallmentPanel panel;
    Money faces;
    for (int n = 1; n <= 3; ++n)
        faces += version.money(faceCol(n));
    // The panel returned here also has nextDue at -1, so test hasInstallments before reading -1 as
    // "all paid".
    if (faces <= Money())
        return panel;  // no installments: amounts stay 0, nothing else shown
    panel.hasInstallments = true;

    for (int n = 1; n <= 3; ++n) {
        InstallmentLine& line = panel.lines[n - 1];
        line.paidFlag = master.text(installmentFlagColumn(f, n));
        const QString flag = line.paidFlag.trimmed().toUpper();
        // A stored P or F settles the question whatever the date. With any other flag, or none,
        // the date decides, and the due date itself still counts as face.
        const bool penalty = flag == "P" || (flag != "F" && credited > in.installmentDue(f, n));
        line.fp = penalty ? 'P' : 'F';
        line.amount = version.money(penalty ? penCol(n) : faceCol(n));
    }
    for (int i = 0; i < 3; ++i) {
        if (panel.lines[i].paid())
            continue;
        panel.nextDue = i;
        panel.dueDate = in.installmentDue(f, i + 1);
        if (credited <= panel.dueDate) {
            panel.caption = QStringLiteral("FACE");
            panel.nextColour = PanelColour::Green;
        } else if (i == 0 && !in.installment1TakesPenalty(f)) {
            // The loop above has already given this overdue line its penalty amount, so letter and
            // amount are both put back to face. This holds for installment 1 alone; a later one
            // that is overdue goes to the penalty branch.
            panel.caption = QStringLiteral("PAST DATE!");
            panel.nextColour = PanelColour::Red;
            panel.lines[0].fp = 'F';
            panel.lines[0].amount = version.money(faceCol(1));
        } else {
            panel.caption = QStringLiteral("PENALTY");
            panel.nextColour = PanelColour::Yellow;
        }
        break;
    }
    if (panel.nextDue < 0)
        panel.caption = QStringLiteral("PAID IN FULL");
    return panel;
}

std::array<Money, kTaxColumnCount> takenAmounts(const std::array<Money, kTaxColumnCount>& amounts, const ColumnSet& columns)
{
    std::array<Money, kTaxColumnCount> taken{};
    for (int c = 0; c < kTaxColumnCount; ++c)
        taken[c] = columns[c] ? amounts[c] : Money();
    return taken;
}

PaymentPrefill paymentPrefill(const std::array<InstallmentPanel, 2>& panels, const std::array<Money, kBodyCount>& bodyTotals,
                              const std::array<bool, kBodyCount>& bodyTicked, const std::array<TimeFrame, kBodyCount>& bodyFrame)
{
    PaymentPrefill p;
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
        const int fi = frameIndex(f);
        const InstallmentPanel& v = panels[fi];
        // A panel whose first installment is 0 is handled like one without installments and falls
        // through to the body totals.
        if (v.hasInstallments && v.lines[0].amount > Money()) {
            if (!v.lines[0].paid() && !v.lines[1].paid() && !v.lines[2].paid()) {
                // Each line is rounded before adding, so three amounts of 10.004 offer 30.00, not
                // the 30.01 their sum would round to. No single installment is ticked here.
                for (const InstallmentLine& l : v.lines)
                    p.amount += l.amount.roundedToCents();
            } else if (!v.lines[1].paid()) {
                p.amount += v.lines[1].amount.roundedToCents();
                p.ticked[fi] = 1;
            } else if (!v.lines[2].paid()) {
                p.amount += v.lines[2].amount.roundedToCents();
                p.ticked[fi] = 2;
            }
        } else {
            // Matching the body's own frame keeps its total from being added in both passes of the
            // outer loop.
            for (int b = 0; b < kBodyCount; ++b)
                if (bodyFrame[b] == f && bodyTicked[b])
                    p.amount += bodyTotals[b].roundedToCents();
        }
    }
    return p;
}

} // namespace taxbill
