/*
 * Builds and draws the two school-tax lists in two stages: a selection that reads the database and
 * returns either a finished list or an LfcStop, and a drawing step that works from that list. The
 * late-payer selection tests each installment bill with lateMarks, whose limits come from the
 * Act1Settings read beforehand. The zero-amount selection needs no settings; only its drawing
 * does. Both drawings share one heading routine and put two ReportPages on the same surface, one
 * for the rows and one for the closing figures.
 */
#include "reports/Act1Lists.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "db/CurrentValues.h"
#include "reports/CollectionPages.h"
#include "reports/ReportPages.h"
#include "taxbill/Installation.h"

namespace reports {

using namespace collection;
using printing::PageSurface;

QString Act1Settings::dueDateColumn(int n) const
{
    // Installment 2 gives LatePayment2Date in the late frame and Payment2Date in any other.
    return (schoolFrame == TimeFrame::Late ? QStringLiteral("LatePayment%1Date") : QStringLiteral("Payment%1Date")).arg(n);
}

std::optional<Act1Settings> readAct1Settings(QString* missing)
{
    const auto in = taxbill::Installation::load(missing);
    if (!in)
        return std::nullopt;
    return Act1Settings{in->twpboro(), in->millfile(), in->frame(Body::School)};
}

static bool blank(const db::Row& row, const QString& column) { return row.text(column).trimmed().isEmpty(); }

// ---------------------------------------------------------------- ineligible list

std::array<QDate, 3> lateLimits(const Act1Settings& settings)
{
    // The array counts from 0 and the columns from 1, so installment n is kept at n - 1. A due
    // date of August 31 gives September 10. An invalid date stays invalid after addDays, and
    // lateMarks then counts no receipt against it.
    std::array<QDate, 3> limits;
    for (int n = 1; n <= 3; ++n)
        limits[n - 1] = settings.millfile.date(settings.dueDateColumn(n)).addDays(10);
    return limits;
}

// Two independent tests can mark an installment: a blank flag on the bill itself, or a receipt
// with P in the same column credited after the limit. A mark once set is not cleared, so the order
// of the receipts does not matter. With a limit of September 10, a P receipt credited on the 10th
// is on time and one credited on the 11th is late.
std::array<bool, 3> lateMarks(const Act1Settings& settings, const db::Row& master, const std::vector<db::Row>& receipts)
{
    const std::array<QDate, 3> limit = lateLimits(settings);
    std::array<bool, 3> late{};
    for (int n = 1; n <= 3; ++n) {
        // An installment still unpaid counts against the privilege whatever the
        // day; a Null flag is no unpaid one.
        const QString flag = installmentFlagColumn(TimeFrame::Early, n);
        if (!master.isNull(flag) && blank(master, flag))
            late[n - 1] = true;
        const QDate last = limit[n - 1];
        for (const db::Row& r : receipts) {
            const QDate credited = r.date("RDate");
            // Both dates must be valid before they are compared: an invalid QDate sorts before
            // every valid one, so without the test a missing due date would make each dated P
            // receipt late.
            if (r.text(flag).trimmed().toUpper() == QStringLiteral("P") && credited.isValid() && last.isValid() && credited > last)
                late[n - 1] = true;
        }
    }
    return late;
}

// Filters the installment bills in steps: at least two late marks, then current rows without an
// integrity error, then installment amounts above zero. The late marks rest on the billed master
// row, while the name and the amounts come from the current rows. A stop gives up the whole list,
// not just the one bill.
std::variant<LatePayerList, LfcStop> ineligibleAct1(const Act1Settings& settings, const RowProgress& progress)
{
    LatePayerList list;
    for (const db::Row& master : db::select(QStringLiteral("SELECT * FROM TCMaster WHERE SPayFlag = 'I' ORDER BY BillNo"))) {
        // The bill's live receipts that paid school tax.
        const db::BillRows rows = db::rowsOfBill(master);
        // The clause in rows.where goes into the text and its values travel in rows.params, so the
        // two must come from the same rowsOfBill result.
        const auto receipts = db::select(QStringLiteral("SELECT * FROM TCReceipt WHERE %1 AND trim(coalesce(SPayFlag, '')) <> '' "
                                                        "AND VDate IS NULL ORDER BY Recnum")
                                             .arg(rows.where),
                                         rows.params);
        const auto late = lateMarks(settings, master, receipts);
        // Each mark counts as 0 or 1: late, on time, late gives 2 and the bill goes on. A bill
        // dropped here is not shown as progress, and its current rows are not looked up, so they
        // cannot stop the run.
        if (int(late[0]) + int(late[1]) + int(late[2]) < 2)
            continue;
        if (progress)
            progress(master);
        const auto current = currentRows(TaxKind::RealEstate, master);
        if (const auto* stop = std::get_if<LfcStop>(&current))
            return *stop;
        const auto& [address, version] = std::get<CurrentRows>(current);
        Money installments;
        for (int n = 1; n <= 3; ++n)
            installments += version.money(QStringLiteral("Payment%1").arg(n));
        // A bill whose current version has no installment amounts left is not listed, even with
        // two late marks.
        if (installments > Money())
            list.lines.push_back({master.text("BillNo"), master.text("Control"), address.text("Name")});
    }
    // A count without GROUP BY returns one row even from an empty table, so the result is used
    // without a test. Both counts cover all of TCMaster, not just the listed bills.
    list.eligible = int(db::selectOne(QStringLiteral("SELECT count(*) AS n FROM TCMaster WHERE HFFlag = 'A'"))->integer("n"));
    list.payers = int(db::selectOne(QStringLiteral("SELECT count(*) AS n FROM TCMaster WHERE SPayFlag = 'I'"))->integer("n"));
    return list;
}

QString act1Percentage(long long numerator, long long denominator)
{
    // The operands are converted before the division, as whole-number division would turn any
    // ratio below 1 into 0. 3 of 24 gives 0.125, shown as 12.50%.
    const double ratio = denominator == 0 ? 0.0 : double(numerator) / double(denominator);
    return FormatNumber(ratio, QString::fromLatin1(mask::Percent2));
}

// The page heading of both lists: a title in the middle of the district line,
// a second text in the middle of the municipality line.
static void printAct1Heading(PageSurface& s, const Act1Settings& settings, const QString& title, const QString& subtitle)
{
    s.printLine();
    printAt(s, 500, QStringLiteral("District ") + settings.twpboro.text("District"), false);
    printCentred(s, title, false);
    printRightTo(s, 11000, QStringLiteral("Page: ") + QString::number(s.page()));
    // The municipality ends before the centred text beside it, or the fiscal year.
    const QString fiscal = fiscalYear(settings.millfile.text("TaxYear"));
    // The left end of whatever stands to the right on this line: the subtitle, or without one the
    // fiscal year, which is right-aligned at 11000.
    const double next = subtitle.isEmpty() ? 11000 - billing::wholeTwips(s.textWidth(fiscal)) : printing::centredLinesStart(s, 500, 10500, {subtitle});
    printing::printInRoom(s, 500, next - printing::kRoomGap, settings.twpboro.text("Twpboro"), false);
    if (!subtitle.isEmpty())
        printCentred(s, subtitle, false);
    printRightTo(s, 11000, fiscal);
}

// A text ending where a column heading at x ends (the heading's width not rounded).
static double underLeft(const PageSurface& s, double x, const QString& heading, const QString& text)
{
    // With a heading 600 wide at 500 and a text 250 wide, the text starts at 850 and both end at
    // 1100. A text wider than its heading starts left of x.
    return x + s.textWidth(heading) - billing::wholeTwips(s.textWidth(text));
}
static void printUnder(PageSurface& s, double x, const QString& heading, const QString& text, bool endLine = false)
{
    printAt(s, underLeft(s, x, heading, text), text, endLine);
}

void drawIneligibleAct1(PageSurface& s, const Act1Settings& settings, const LatePayerList& list)
{
    setUpLetter(s, 10);
    auto heading = [&](PageSurface& p) {
        printAct1Heading(p, settings, QStringLiteral("School Installment Late Payer Report"),
                         QStringLiteral("(Denial Of Priveleges For Next Year)"));
        p.printLine();
        p.printLine();
        printRule(p);
        printAt(p, 500, QStringLiteral("Bill #"), false);
        printAt(p, 3500, QStringLiteral("Control #"), false);
        printAt(p, 6500, QStringLiteral("Name"));
        printRule(p);
        p.printLine();
    };
    // Two page keepers watch one surface with the same heading and differ only in their room,
    // because the statistics box needs more space below it than a row does. Only the first is
    // started, as both write to the same pages.
    ReportPages lines(s, roomForSheetLess(s, 3000), heading);
    ReportPages closing(s, roomForSheetLess(s, 5500), heading);
    lines.start();
    for (const LatePayer& l : list.lines) {
        lines.beforeBlock(s.textHeight());
        printUnder(s, 500, QStringLiteral("Bill #"), l.billNo);
        printBefore(s, 3500, 6500, l.control);
        // The name stops at the report's right edge, where its rules end.
        printing::printInRoom(s, 6500, 11000, l.name);
    }
    // The statistics box: 1000 below the last line, 2500 high.
    closing.beforeBlock(3500 + s.dotTwips() * 3);
    // The position is read after beforeBlock, which may have moved to a new page. The 3500 asked
    // for there is the gap of 1000 plus the box of 2500, with three dots for the box's line.
    const double top = billing::wholeTwips(s.currentY() + 1000);
    s.setDrawWidth(3);
    s.box(500, top, 11050, top + 2500);
    s.setCurrentY(top + 250);
    s.setFontSize(12);
    s.setFontBold(true);
    printCentred(s, QStringLiteral("District ") + settings.twpboro.text("District") + QStringLiteral(" Act 1 Installment Payment Statistics"));
    s.setFontBold(false);
    s.printLine();
    // Bold is still on after an item, so each one resets it for its label. Without endLine the
    // next item goes beside this one on the same line.
    auto item = [&](double x, const QString& label, const QString& value, bool endLine) {
        s.setFontBold(false);
        printAt(s, x, label, false);
        s.setFontBold(true);
        endLine ? s.printLine(value) : s.print(value);
    };
    const int listed = int(list.lines.size());
    auto count = [](int n) { return QLatin1Char(' ') + QString::number(n); };
    item(600, QStringLiteral("Total Eligible Act 1 H/F Properties: "), count(list.eligible), false);
    item(5775, QStringLiteral("Number Paying By Installment: "), count(list.payers), true);
    s.printLine();
    // The two percentages have different bases: payers against eligible bills, late payers against
    // payers. With 200 eligible, 50 payers and 5 late they read 25.00% and 10.00%.
    item(600, QStringLiteral("% Using Installments: "), act1Percentage(list.payers, list.eligible), true);
    s.printLine();
    item(600, QStringLiteral("Total Late Payers: "), count(listed), false);
    item(5775, QStringLiteral("% Late Payers: "), act1Percentage(listed, list.payers), true);
}

// ---------------------------------------------------------------- zero-amount list

std::variant<ZeroAmountList, LfcStop> act1ZeroAmounts(const RowProgress& progress)
{
    // A bill has to pass twice: billed with zero school tax in the master row, and still at zero
    // with flag A in its current version. The address is looked up only after that, so a faulty
    // address on a skipped bill does not stop the run.
    ZeroAmountList list;
    // BillNo is compared as text: 1042 sorts before the letter and is taken, A17 is not.
    for (const db::Row& master :
         db::select(QStringLiteral("SELECT * FROM TCMaster WHERE School = 0 AND BillNo < 'A' ORDER BY BillNo"))) {
        if (progress)
            progress(master);
        const db::CurrentRow version = db::currentBillVersion(TaxKind::RealEstate, master);
        if (!version.ok())
            return LfcStop{db::integrityStopText(version.error, master), db::kIntegrityErrorTitle};
        if (!version.row->money("School").isZero() || version.row->text("HFFlag").trimmed().toUpper() != QStringLiteral("A"))
            continue;
        const db::CurrentRow address = db::currentAddress(TaxKind::RealEstate, master);
        if (!address.ok())
            return LfcStop{db::integrityStopText(address.error, master), db::kIntegrityErrorTitle};
        // The bill as billed: its assessment and the school tax before the exclusion.
        ZeroAmountLine line{master.text("BillNo"), master.text("Control"), address.row->text("Name"),
                            master.integer("AssLand") + master.integer("AssImpr"), master.money("School") + master.money("ExcFace")};
        // The query fixes the billed School at zero, so a line's tax equals its ExcFace: 0.00 +
        // 431.25 gives 431.25.
        list.assessment += line.assessment;
        list.prevTax += line.prevTax;
        list.lines.push_back(line);
    }
    return list;
}

void drawAct1ZeroAmounts(PageSurface& s, const Act1Settings& settings, const ZeroAmountList& list)
{
    setUpLetter(s, 10);
    // The headings are kept in variables because the figures below are aligned to their widths; a
    // new wording moves both together.
    const QString billHead = QStringLiteral("Bill #"), assessmentHead = QStringLiteral("Prev Assessment"),
                  taxHead = QStringLiteral("Prev Tax");
    auto heading = [&](PageSurface& p) {
        printAct1Heading(p, settings, QStringLiteral("Act 1 Zero Amount Properties As Billed"), {});
        p.printLine();
        printRule(p);
        printAt(p, 500, billHead, false);
        printAt(p, 1500, QStringLiteral("Control #"), false);
        printAt(p, 3500, QStringLiteral("Name"), false);
        printAt(p, 7500, assessmentHead, false);
        printAt(p, 11000 - p.textWidth(taxHead), taxHead);
        printRule(p);
        p.printLine();
    };
    const QString dollars = QString::fromLatin1(mask::RefundDollars);
    ReportPages lines(s, roomForSheetLess(s, 3000), heading);
    ReportPages closing(s, roomForSheetLess(s, 5500), heading);
    lines.start();
    for (const ZeroAmountLine& l : list.lines) {
        lines.beforeBlock(s.textHeight());
        printUnder(s, 500, billHead, l.billNo);
        const QString assessment = QString::number(l.assessment);
        printBefore(s, 1500, 3500, l.control);
        // The name's room ends at the assessment column, or where a wider assessment starts.
        printBefore(s, 3500, std::min(7500.0, underLeft(s, 7500, assessmentHead, assessment)), l.name);
        printUnder(s, 7500, assessmentHead, assessment);
        printRightTo(s, 11000, FormatNumber(l.prevTax, dollars));
    }
    // Room for three text lines keeps the blank line, the rule and the totals together. They are
    // printed for an empty list too, with 0 parcels.
    closing.beforeBlock(3 * s.textHeight());
    s.printLine();
    printRule(s);
    printAt(s, 500, QStringLiteral("Total Parcels:  ") + QString::number(list.lines.size()), false);
    printUnder(s, 7500, assessmentHead, QString::number(list.assessment));
    printRightTo(s, 11000, FormatNumber(list.prevTax, dollars));
}

} // namespace reports
