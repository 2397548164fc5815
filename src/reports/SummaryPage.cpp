/*
 * Turns the collected totals of one tax column into a list of printable lines, then draws such
 * pages as fixed-width text. buildPage works from top to bottom, and its PageBuilder adds each set
 * to the page's running totals while appending that set's line. The net and balance lines read
 * those totals where they stand, so the order of the calls decides the figures as well as the
 * layout. Drawing takes the finished models, turns each line into text with Line::text and repeats
 * the heading on every sheet.
 */
#include "reports/SummaryPage.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "platform/PageSurface.h"
#include "reports/ReportPages.h"

#include <cmath>

namespace summary {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString rule() { return QString(132, QLatin1Char('-')); }
// A label with its second word at column 41 ("Receipts Taken", "Face").
QString twoPartLabel(const QString& first, const QString& second) { return first.leftJustified(40) + second; }

enum class Period { Face, Discount, Penalty };

// A school line folds the body's set with the three installment sets of the
// same kind and period: their counts and (where a set has rows) their sums.
Totals folded(const Totals& set, const std::array<Totals, 3>& installments)
{
    Totals all;
    for (const Totals* t : {&set, &installments[0], &installments[1], &installments[2]}) {
        // An empty set is passed over whole, so a leftover sum in it cannot reach the line. With
        // counts 10, 2, 0 and 3 the folded count is 15.
        if (t->count <= 0)
            continue;
        all.count += t->count;
        // Sums are joined by column name: a column found in only one set is carried over, because
        // operator[] starts it at zero.
        for (auto it = t->sums.cbegin(); it != t->sums.cend(); ++it)
            all.sums[it.key()] += it.value();
    }
    return all;
}

class PageBuilder {
public:
    // Keeps references, not copies, so the style, the inputs and the page must outlive the
    // builder.
    PageBuilder(const PageStyle& style, const PageInputs& in, PageModel& page) : m_style(style), m_in(in), m_page(page) {}

    void add(Line l) { m_page.lines.push_back(std::move(l)); }
    void add(Line::Kind kind)
    {
        Line l;
        l.kind = kind;
        add(std::move(l));
    }
    void blank(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            add(Line::Kind::Blank);
    }
    void rule() { add(Line::Kind::Rule); }

    // An argument left out prints nothing in its column, while a zero passed in is printed as a
    // figure.
    Line values(const QString& label, std::optional<qint64> count, std::optional<Money> face = {}, std::optional<Money> discount = {},
                std::optional<Money> penalty = {})
    {
        Line l;
        l.label = label;
        l.count = count;
        l.face = face;
        l.discount = discount;
        l.penalty = penalty;
        return l;
    }

    // A line read from one set: its figures when it has rows, else its zero
    // form (a discount line then has no discount column). The sums of a set
    // without rows are never read.
    void setLine(const QString& label, const Totals& t, Period p, bool isVoid, int& bills, Money& face, Money* discount,
                 Money* penalty)
    {
        const QString& col = m_in.column;
        if (t.count <= 0) {
            // Returns without touching the running totals. Zero is passed as the penalty on a
            // penalty line, and text() then bridges the missing discount column.
            add(values(label, 0, Money(), std::nullopt, p == Period::Penalty ? std::optional<Money>(Money()) : std::nullopt));
            return;
        }
        // The style changes only the printed count. A void set of 3 shows as -3 on real estate and
        // 3 on per capita, yet both take 3 off bills below.
        const qint64 shown = isVoid && m_style.voidCountsNegated ? -qint64(t.count) : qint64(t.count);
        Line l = values(label, shown, t.face(col));
        bills += isVoid ? -t.count : t.count;
        // Unlike the count, the amount is added with the sign it is stored with, for voids too, so
        // the net lines depend on void sums being stored as negatives.
        face += t.face(col);
        // Each pointer is used only in the branch for its own period, which lets callers pass null
        // for the others.
        if (p == Period::Discount) {
            l.discount = t.discount(col);
            *discount += t.discount(col);
        } else if (p == Period::Penalty) {
            l.penalty = t.penalty(col);
            *penalty += t.penalty(col);
        }
        add(std::move(l));
    }

    // The face, discount and penalty lines under one heading; on the School
    // page the face and penalty lines fold in the installment sets.
    void group(const QString& heading, const Totals& f, const Totals& d, const Totals& p, const std::array<Totals, 3>* installmentsF,
               const std::array<Totals, 3>* installmentsP, bool isVoid, int& bills, Money& face, Money& discount, Money& penalty)
    {
        setLine(twoPartLabel(heading, QStringLiteral("Face")), installmentsF ? folded(f, *installmentsF) : f, Period::Face, isVoid, bills,
                face, nullptr, nullptr);
        // Discounts have no installment sets, so this line takes the body's set alone.
        setLine(blanks(40) + QStringLiteral("Discount"), d, Period::Discount, isVoid, bills, face, &discount, nullptr);
        setLine(blanks(40) + QStringLiteral("Penalty"), installmentsP ? folded(p, *installmentsP) : p, Period::Penalty, isVoid, bills,
                face, nullptr, &penalty);
    }

private:
    const PageStyle& m_style;
    const PageInputs& m_in;
    PageModel& m_page;
};

} // namespace

PageStyle realEstateStyle()
{
    return PageStyle{QStringLiteral("      Tax Collector Real Estate Balance Summary Report For "), blanks(23) + QStringLiteral("Page: "),
                     QString(), true, false};
}

PageStyle perCapitaStyle(const QString& headingWord)
{
    return PageStyle{QStringLiteral("       Tax Collector Per Capita Balance Summary Report For "), blanks(23) + QStringLiteral("Page: "),
                     headingWord, false, true};
}

PageStyle perCapita2Style()
{
    // The added "2" and its blank make the title two characters longer; one blank less here and
    // one less before "Page: " win them back.
    PageStyle s = perCapitaStyle(QStringLiteral("Per Capita 2"));
    s.titleText = QStringLiteral("      Tax Collector Per Capita 2 Balance Summary Report For ");
    s.pageText = blanks(22) + QStringLiteral("Page: ");
    return s;
}

QString Line::text() const
{
    switch (kind) {
    case Kind::Blank:
        return {};
    case Kind::Rule:
        return rule();
    case Kind::ShortRule:
        // Seven dashes in columns 66 to 72, right under the counts.
        return blanks(65) + QStringLiteral("-------");
    case Kind::Values:
        break;
    }
    // Pads but does not cut: a label longer than labelWidth would push the figures out of their
    // columns.
    QString t = label.leftJustified(labelWidth);
    if (count)
        t += FormatRight(*count, QLatin1String(countInParens ? mask::CountInParens : mask::Count));
    // The gap of 5 belongs after a count. A line without one must bring it in its label width, as
    // the adjustments line does with 77, which is 72 plus 5.
    if (face)
        t += (count ? blanks(5) : QString()) + FormatRight(*face, QLatin1String(mask::Dollars));
    if (discount)
        t += blanks(5) + FormatRight(*discount, QLatin1String(mask::Dollars));
    // Without a discount the gap covers its whole column: 5 blanks, 15 for the amount and 5 more
    // make 25.
    if (penalty)
        t += blanks(discount ? 5 : 25) + FormatRight(*penalty, QLatin1String(mask::Dollars));
    return t;
}

// in.bills, in.body and in.pass must be set, as they are dereferenced unchecked; in.school may be
// null and switches the School lines on.
PageModel buildPage(const QString& title, const PageStyle& style, const PageInputs& in)
{
    PageModel page;
    page.title = title.leftJustified(10, QLatin1Char(' '), true);
    page.style = style;
    RunningTotals& r = page.totals;
    PageBuilder b(style, in, page);
    const BillSets& bills = *in.bills;
    const BodySets& body = *in.body;
    const PassResults& pass = *in.pass;
    const SchoolInstallments* school = in.school;
    const int i = in.index;

    // The duplicate.
    b.setLine(QStringLiteral("Tax Duplicate As Originally Billed - Taxable"), bills.taxable, Period::Face, false, r.dupBills,
              r.dupAmount, nullptr, nullptr);
    // Added without setLine, so these bills are shown but stay out of dupBills.
    Line nonTaxable = b.values(QStringLiteral("Tax Duplicate As Originally Billed - Non Taxable"),
                               bills.nonTaxable.count > 0 ? bills.nonTaxable.count : 0);
    // Two columns narrower than usual, to leave room for the parentheses.
    nonTaxable.labelWidth = 63;
    nonTaxable.countInParens = true;
    b.add(nonTaxable);
    b.setLine(QStringLiteral("New Bills Added To Tax Duplicate"), bills.added, Period::Face, false, r.dupBills, r.dupAmount, nullptr,
              nullptr);
    Money adjusted;
    // adjNet already holds the fall to zero of each exonerated bill, so the exonerated amount is
    // added back here and taken off on its own line below. With one bill going from 100 to 80 and
    // another from 50 to 0, adjNet is -70 and exonAmount 50: this line shows -20, the next -50,
    // and the duplicate drops by 70. adjCount covers the whole pass, not this column.
    if (pass.adjCount != 0) {
        adjusted = pass.adjNet[i] + pass.exonAmount[i];
        r.dupAmount += adjusted;
    }
    Line adjustments = b.values(QStringLiteral("Adjustments Made To Tax Duplicate"), std::nullopt, adjusted);
    adjustments.labelWidth = 77;
    b.add(adjustments);
    if (pass.exonCount[i] > 0) {
        b.add(b.values(QStringLiteral("Bills Exonerated From Tax Duplicate"), -qint64(pass.exonCount[i]), -pass.exonAmount[i]));
        r.dupBills -= pass.exonCount[i];
        r.dupAmount -= pass.exonAmount[i];
    } else {
        b.add(b.values(QStringLiteral("Bills Exonerated From Tax Duplicate"), 0, Money()));
    }
    b.rule();
    b.add(b.values(QStringLiteral("Current Net Duplicate Total To Be Collected"), r.dupBills, r.dupAmount));
    b.blank(5);

    // Receipts taken less voids; the School page folds its installments in.
    using Sets = const std::array<Totals, 3> SchoolInstallments::*;
    // Picks one installment array by member pointer, or gives null off the School page, which
    // makes group skip the folding.
    auto inst = [&](Sets sets) { return school ? &(school->*sets) : nullptr; };
    b.group(QStringLiteral("Receipts Taken"), body.receiptsFace, body.receiptsDiscount, body.receiptsPenalty,
            inst(&SchoolInstallments::receiptF), inst(&SchoolInstallments::receiptP), false, r.rcptBills, r.rcptFace, r.rcptDiscount,
            r.rcptPenalty);
    // Uses the same running totals as the receipts above, which leaves them net for the line after
    // the rule.
    b.group(QStringLiteral("Voided Receipts"), body.voidsFace, body.voidsDiscount, body.voidsPenalty, inst(&SchoolInstallments::voidF),
            inst(&SchoolInstallments::voidP), true, r.rcptBills, r.rcptFace, r.rcptDiscount, r.rcptPenalty);
    b.rule();
    b.add(b.values(school ? QStringLiteral("Current Net Receipts Taken (Including Installments)") : QStringLiteral("Current Net Receipts Taken"),
                   r.rcptBills, r.rcptFace, r.rcptDiscount, r.rcptPenalty));
    b.blank(school ? 1 : 2);

    // The zero-value payments and the balance.
    const int zeroNet = body.zeroReceipts - body.zeroVoids;
    b.add(b.values(QStringLiteral("Exonerated Bills Marked As Paid (Zero Value)"), zeroNet));
    b.blank();
    // With 100 bills, 60 net receipts and 5 net zero-value payments, per capita gets 45 and real
    // estate 40. The School page replaces this count below.
    qint64 balanceBills = qint64(r.dupBills) - r.rcptBills + (style.balanceAddsZeroNet ? zeroNet : 0);
    if (school) {
        // Payments in full net of their voids, and the bills whose three
        // installments are all paid: a bill counts once however it was paid.
        page.paidInFull = body.receiptsFace.count + body.receiptsDiscount.count + body.receiptsPenalty.count - body.voidsFace.count -
                          body.voidsDiscount.count - body.voidsPenalty.count + school->allPaid;
        b.add(b.values(QStringLiteral("Current Net Bills Paid In Full"), page.paidInFull));
        b.add(b.values(QStringLiteral("Installment Bills With Zero Value"), school->zeroUnpaid));
        b.add(Line::Kind::ShortRule);
        // rcptBills would count a bill once per installment here, so bills paid in full are used
        // instead: 100 bills, 60 paid in full and 2 unpaid with zero value leave 38.
        balanceBills = qint64(r.dupBills) - page.paidInFull - school->zeroUnpaid;
    }
    // Only face amounts reduce the balance; discounts and penalties do not. On the School page
    // rcptFace includes installments, so a part-paid bill lowers the amount while still counting
    // as open.
    b.add(b.values(QStringLiteral("Current Duplicate Balance Yet To Be Collected"), balanceBills, r.dupAmount - r.rcptFace));
    b.blank(5);

    // Reported as distributed, less distributed voids.
    b.group(QStringLiteral("Receipts Reported As Distributed"), body.distributedFace, body.distributedDiscount, body.distributedPenalty,
            inst(&SchoolInstallments::distF), inst(&SchoolInstallments::distP), false, r.disbBills, r.disbFace, r.disbDiscount,
            r.disbPenalty);
    b.group(QStringLiteral("Voided Receipts Reported As Distributed"), body.voidDistributedFace, body.voidDistributedDiscount,
            body.voidDistributedPenalty, inst(&SchoolInstallments::voidDistF), inst(&SchoolInstallments::voidDistP), true, r.disbBills,
            r.disbFace, r.disbDiscount, r.disbPenalty);
    b.rule();
    b.add(b.values(QStringLiteral("Current Net Receipts Disbursed"), r.disbBills, r.disbFace, r.disbDiscount, r.disbPenalty));
    b.blank(4);
    b.add(b.values(QStringLiteral("Receipts Yet To Be Disbursed"), qint64(r.rcptBills) - r.disbBills, r.rcptFace - r.disbFace));
    return page;
}

QStringList headingLines(const SummaryHeading& h, const PageModel& page, int pageNumber)
{
    const PageStyle& st = page.style;
    // The gaps match the columns of Line::text. The date's 10 characters, 56 blanks and "Number"
    // end at 72; "Taxes", "Discounts" and "Penalties" end at 92, 112 and 132.
    return {
        h.district + blanks(2) + h.municipality.leftJustified(30, QLatin1Char(' '), true) + st.titleText + page.title + st.pageText +
            QString::number(pageNumber),
        rule(),
        h.today.toString(QStringLiteral("MM/dd/yyyy")) + blanks(56) + QStringLiteral("Number") + blanks(15) + QStringLiteral("Taxes") +
            blanks(11) + QStringLiteral("Discounts") + blanks(11) + QStringLiteral("Penalties"),
        st.headingWord.leftJustified(64) + QStringLiteral("Of Bills") + blanks(13) + QStringLiteral("At Face") + blanks(13) +
            QStringLiteral("Allowed") + blanks(11) + QStringLiteral("Collected"),
        rule(),
        QString(),
    };
}

void setUpSummaryPage(printing::PageSurface& s)
{
    s.setOrientation(printing::Orientation::Landscape);
    s.setPaperSize(printing::PaperSize::Letter);
    s.setOrigin(0, 0);
    s.setCurrentX(0);
    s.setPlainFont();
    // The columns are made of blanks, so they line up only in a fixed-pitch font.
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(9);
    s.setFontBold(true);
}

void drawSummaryPages(printing::PageSurface& s, const SummaryHeading& heading, const std::vector<PageModel>& pages)
{
    const double runSize = s.fontSize();
    for (const PageModel& page : pages) {
        // A surface too narrow for the widest line (the title line with a
        // long page number) gets a smaller font, so nothing runs past the edge.
        s.setFontSize(runSize);
        // Measured with a five-digit page number, so the chosen size still fits when the real
        // number grows.
        const QString widest = printing::oneLine(headingLines(heading, page, 99999).first());
        for (double size = runSize; size > 1 && s.textWidth(widest) > s.scaleWidth();) {
            // Steps down to the next quarter point, 9 to 8.75 to 8.5, and an odd size such as 8.9
            // lands on 8.5. The size > 1 test ends the loop even when no size fits.
            size = std::floor((size - 0.25) * 4) / 4;
            s.setFontSize(size);
        }
        s.newPage();
        // The heading is built again for each sheet from the surface's own page number, so
        // continuation sheets are numbered correctly.
        reports::ReportPages sheets(s, 0, [&](printing::PageSurface& surface) {
            for (const QString& line : headingLines(heading, page, surface.page()))
                printing::printOneLine(surface, line);
        });
        sheets.start();
        for (const Line& line : page.lines) {
            // Asks for room for one line before printing it, in the height of the font size chosen
            // above.
            sheets.beforeClosingLines(s.textHeight());
            s.printLine(line.text());
        }
    }
    // Gives the caller back the font size it came with, whatever the last page needed.
    s.setFontSize(runSize);
}

} // namespace summary
