#include "reports/PCLeftForCollection.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "db/CurrentValues.h"
#include "reports/CollectionPages.h"
#include "reports/ReportPages.h"

#include <algorithm>
#include <tuple>

namespace reports {

using namespace collection;
using printing::PageSurface;

static const QString kEnterInterimDate = QStringLiteral("Enter Interim Date");

std::optional<LfcStop> validatePCLfc(PCLfcInput& in)
{
    if (in.printCounty == in.printSchool)
        return LfcStop{QStringLiteral("Either Print County/Municipal or Print School must be checked"), kLeftForCollectionTitle};
    struct Pair {
        QString *date, *year;
        const char *bothText, *invalidText;
    };
    const Pair pairs[] = {
        {&in.ctIntDate, &in.ctTaxYear, "County Interim Date and Tax Year must both be specified", "Invalid County Interim Date."},
        {&in.scIntDate, &in.scTaxYear,
         "School Interim Date and Tax Year must both be specified in order to record an interim tax.", "Invalid School Interim Date."},
    };
    for (const Pair& p : pairs) {
        const bool date = !p.date->trimmed().isEmpty(), year = !p.year->trimmed().isEmpty();
        if (!date && !year)
            continue;
        if (!date || !year)
            return LfcStop{QLatin1String(p.bothText), kEnterInterimDate};
        if (!ParseDate(*p.date))
            return LfcStop{QLatin1String(p.invalidText), kEnterInterimDate};
    }
    for (const Pair& p : pairs)
        if (!p.date->trimmed().isEmpty())
            *p.date = FormatDate(*ParseDate(*p.date));
    return std::nullopt;
}

static int firstPCColumn(Body b) { return b == Body::County ? 0 : b == Body::Twp ? 2 : 4; }

static Money pcFace(const db::Row& version, Body b)
{
    const int c = firstPCColumn(b);
    return version.money(QLatin1String(kPCLfcColumns[c])) + version.money(QLatin1String(kPCLfcColumns[c + 1]));
}

bool pcBodyDue(const db::Row& master, const db::Row& version, Body b)
{
    if (!master.text(payFlagColumn(b)).trimmed().isEmpty() || !(pcFace(version, b) > Money()))
        return false;
    // The last adjustment exonerated this body: nothing of it is due.
    const bool exonerated = version.has(QStringLiteral("ExonFlag")) && version.text("ExonFlag").trimmed().toUpper() == QStringLiteral("E") &&
                            version.text(QString(bodyLetter(b)) + QStringLiteral("Flag")).trimmed().toUpper() == QStringLiteral("A");
    return !exonerated;
}

int PCLfcEntry::rows() const
{
    const int taxLines = int(lines.size());
    int rows = 3;
    if (!address[1].trimmed().isEmpty() || taxLines >= 4)
        rows = 4;
    if (!address[2].trimmed().isEmpty() || taxLines >= 5)
        rows = 5;
    return std::max(rows, taxLines) + 1;
}

static QString municipalWord(const QString& btFlag)
{
    return btFlag == QStringLiteral("C") ? QStringLiteral("City") : btFlag == QStringLiteral("B") ? QStringLiteral("Boro") : QStringLiteral("Twp");
}

static QString columnLabel(const QString& btFlag, int c)
{
    const QString body = c < 2 ? QStringLiteral("County") : c < 4 ? municipalWord(btFlag) : QStringLiteral("School");
    return body + (c % 2 == 0 ? QStringLiteral(" P/C") : QStringLiteral(" Occ"));
}

static Body bodyOfColumn(int c) { return c < 2 ? Body::County : c < 4 ? Body::Twp : Body::School; }

PCLfcEntry pcLfcEntry(bool printCounty, bool printSchool, const QString& btFlag, const db::Row& master, const db::Row& version,
                      const db::Row& address)
{
    PCLfcEntry e;
    std::array<bool, 3> due{};
    for (Body b : kBodies)
        due[LfcTotals::bodyIndex(b)] = pcBodyDue(master, version, b);
    if (printCounty && (due[0] || due[1]))
        e.billText = QStringLiteral("CT - ") + master.text("BillNo").trimmed() + QStringLiteral("  ");
    if (printSchool && due[2])
        e.billText += QStringLiteral("SC - ") + master.text("SCBillNo").trimmed();
    e.districtControl = master.text("District") + QLatin1Char('-') + master.text("Control");
    e.name = address.text("Name");
    int slot = 0;
    for (const char* col : {"Addr1", "Addr2"})
        if (!address.text(col).trimmed().isEmpty())
            e.address[slot++] = address.text(col);
    e.address[slot] = address.text("City").trimmed() + QStringLiteral(", ") + address.text("State") + QStringLiteral(".  ") +
                      address.text("ZipCode") + QLatin1Char(' ') + address.text("ZipCode2");
    e.occupationValue = FormatNumber(version.number("OccuValue"), QString::fromLatin1(mask::Whole11));
    for (int c = 0; c < 6; ++c) {
        const Body b = bodyOfColumn(c);
        const Money face = version.money(QLatin1String(kPCLfcColumns[c]));
        if (!(b == Body::School ? printSchool : printCounty) || !due[LfcTotals::bodyIndex(b)] || !(face > Money()))
            continue;
        e.lines.push_back({columnLabel(btFlag, c), face,
                           version.money(QStringLiteral("P") + QLatin1String(kPCLfcColumns[c])) - face});
    }
    return e;
}

Money PCLfcTotals::bodyFace(Body b) const { return face[firstPCColumn(b)] + face[firstPCColumn(b) + 1]; }
Money PCLfcTotals::bodyAddOn(Body b) const { return addOn[firstPCColumn(b)] + addOn[firstPCColumn(b) + 1]; }

// Skipped by the typed interim cut-off of the side: an interim bill dated on
// or after the typed date, or of the typed tax year or a later one.
static bool cutOff(const db::Row& version, const QString& typedDate, const QString& typedYear, bool school)
{
    if (typedDate.trimmed().isEmpty())
        return false;
    const QString dateCol = school ? QStringLiteral("SCIntDate") : QStringLiteral("CTIntDate");
    if (version.isNull(dateCol) || version.text(dateCol).trimmed().isEmpty())
        return false;
    const QDate interim = version.date(dateCol);
    return (interim.isValid() && interim >= *ParseDate(typedDate)) ||
           version.text(school ? "SCTaxYear" : "CTTaxYear") >= typedYear;
}

std::variant<PCLfcReport, LfcStop> pcLeftForCollection(const PCLfcInput& in, const PCLfcSettings& settings,
                                                        const RowProgress& progress)
{
    const bool school = in.printSchool;
    auto current = [](const char* col) { return QStringLiteral("coalesce(a.%1, m.%1)").arg(QLatin1String(col)); };
    auto bodySum = [&](Body b) {
        const int c = firstPCColumn(b);
        return QStringLiteral("%1 + %2 > 0").arg(current(kPCLfcColumns[c]), current(kPCLfcColumns[c + 1]));
    };
    const QString flags = school ? QStringLiteral("trim(coalesce(m.SPayFlag, '')) = ''")
                                 : QStringLiteral("(trim(coalesce(m.CPayFlag, '')) = '' OR trim(coalesce(m.TPayFlag, '')) = '')");
    const QString amounts = school ? bodySum(Body::School) : QStringLiteral("(%1 OR %2)").arg(bodySum(Body::County), bodySum(Body::Twp));
    const QString billNo = school ? QStringLiteral("SCBillNo") : QStringLiteral("BillNo");
    const QString sql = QStringLiteral("SELECT m.* FROM PCMaster m %1 WHERE %2 AND trim(coalesce(m.%3, '')) <> '' AND %4 ORDER BY m.%3")
                            .arg(db::currentVersionJoin(TaxKind::PerCapita, QStringLiteral("m"), QStringLiteral("a")), flags,
                                 billNo, amounts);
    struct Listed {
        QString sortName, control;
        PCLfcEntry entry;
    };
    std::vector<Listed> listed;
    PCLfcReport report;
    const QString btFlag = settings.twpboro.text("BTFlag");
    for (const db::Row& master : db::select(sql)) {
        if (progress)
            progress(master);
        const auto rows = currentRows(TaxKind::PerCapita, master);
        if (const auto* stop = std::get_if<LfcStop>(&rows))
            return *stop;
        const db::Row& v = std::get<CurrentRows>(rows).version;
        const db::Row& address = std::get<CurrentRows>(rows).address;
        const bool listedForSide = school ? pcBodyDue(master, v, Body::School)
                                          : pcBodyDue(master, v, Body::County) || pcBodyDue(master, v, Body::Twp);
        if (!listedForSide)
            continue;
        if (school ? cutOff(v, in.scIntDate, in.scTaxYear, true) : cutOff(v, in.ctIntDate, in.ctTaxYear, false))
            continue;
        listed.push_back({address.text("Name").toUpper(), master.text("Control"),
                          pcLfcEntry(in.printCounty, in.printSchool, btFlag, master, v, address)});
        ++report.totals.bills;
        for (int c = 0; c < 6; ++c) {
            if (!pcBodyDue(master, v, bodyOfColumn(c)))
                continue;
            const Money face = v.money(QLatin1String(kPCLfcColumns[c]));
            report.totals.face[c] += face;
            report.totals.addOn[c] += v.money(QStringLiteral("P") + QLatin1String(kPCLfcColumns[c])) - face;
        }
    }
    // Name order: each bill by its own current name, then its control number.
    if (in.order != QStringLiteral("BILL"))
        std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
            return std::tie(a.sortName, a.control) < std::tie(b.sortName, b.control);
        });
    for (Listed& l : listed)
        report.entries.push_back(std::move(l.entry));
    return report;
}

// ---------------------------------------------------------------- pages

PCLfcPages pcLfcPages(const PCLfcInput& in, const PCLfcSettings& settings, const QDate& today)
{
    PCLfcPages p;
    p.district = settings.twpboro.text("District");
    p.twpboro = settings.twpboro.text("Twpboro");
    p.btFlag = settings.twpboro.text("BTFlag");
    p.line1 = settings.millfile.text("Line1");
    p.taxYear = settings.millfile.text("TaxYear");
    p.county = settings.county.text("County");
    p.order = in.order;
    p.today = today;
    p.printCounty = in.printCounty;
    p.printSchool = in.printSchool;
    return p;
}

void printPCLfcHeading(PageSurface& s, const PCLfcPages& p)
{
    printHeadingTop(s, p.district + QLatin1Char(' ') + p.twpboro, p.line1, p.today,
                    {p.county.toUpper(), QStringLiteral("PER CAPITA"), QStringLiteral("LEFT FOR COLLECTION REPORT FOR TAX YEAR ") + p.taxYear});
    s.setFontSize(8);
    s.printLine();
    printOrderLine(s, p.order);
    s.setFontSize(8);
    printRule(s);
    printAt(s, 500, QStringLiteral("Bill Number"), false);
    printAt(s, 6500, QStringLiteral("P/C"), false);
    printRightTo(s, 9000, QStringLiteral("Unpaid"), false);
    printRightTo(s, 10000, QStringLiteral("Unpaid"));
    printAt(s, 500, QStringLiteral("Name and Address"), false);
    printAt(s, 3500, QStringLiteral("Control Number"), false);
    printAt(s, 6500, QStringLiteral("Tax"), false);
    printRightTo(s, 9000, QStringLiteral("Face"), false);
    printRightTo(s, 10000, QStringLiteral("Penalty"), false);
    printRightTo(s, 11000, QStringLiteral("Total"));
    printRule(s);
}

void printPCLfcEntry(PageSurface& s, const PCLfcEntry& e)
{
    const int rows = e.rows() - 1;
    for (int row = 1; row <= rows; ++row) {
        if (row == 1) {
            printAt(s, 500, e.billText, false);
            printAt(s, 3500, e.districtControl, false);
        } else if (row == 2) {
            printAt(s, 500, e.name, false);
        } else if (row <= 5) {
            printAt(s, 500, e.address[row - 3], false);
        }
        const bool hasLine = row <= int(e.lines.size());
        if (row == 1 || hasLine) {
            printAt(s, 6250, hasLine ? e.lines[row - 1].label : QString(), false);
            printRightTo(s, 8000, e.occupationValue, !hasLine);
            if (hasLine)
                printAmounts(s, e.lines[row - 1].face, e.lines[row - 1].addOn);
        } else {
            s.printLine();
        }
    }
    s.printLine();
}

static bool sideTicked(const PCLfcPages& p, Body b) { return b == Body::School ? p.printSchool : p.printCounty; }

void printPCLfcDistrictTotals(PageSurface& s, const PCLfcPages& p, const PCLfcTotals& t)
{
    s.printLine();
    printAt(s, 500, QStringLiteral("District Totals: ") + QString::number(t.bills), false);
    for (int c = 0; c < 6; ++c) {
        if (!(t.face[c] > Money()) || !sideTicked(p, bodyOfColumn(c)))
            continue;
        printAt(s, 6250, columnLabel(p.btFlag, c), false);
        printAmounts(s, t.face[c], t.addOn[c]);
    }
}

void printPCLfcPageTotals(PageSurface& s, const PCLfcPages& p, const PCLfcTotals& t)
{
    s.moveTo(500, 14000);
    printRule(s);
    s.printLine();
    printAt(s, 500, QStringLiteral("Page Totals: ") + QString::number(t.bills), false);
    for (Body b : kBodies) {
        if (!(t.bodyFace(b) > Money()) || !sideTicked(p, b))
            continue;
        printAt(s, 6250, columnLabel(p.btFlag, firstPCColumn(b)), false);
        printAmounts(s, t.bodyFace(b), t.bodyAddOn(b));
    }
}

void drawPCLeftForCollection(PageSurface& s, const PCLfcPages& p, const PCLfcReport& report)
{
    setUpLetter(s, 8);
    const double sheet = p.sheetHeight.value_or(s.pageHeight()), printable = p.printableHeight.value_or(s.scaleHeight());
    auto heading = [&](PageSurface& surface) { printPCLfcHeading(surface, p); };
    ReportPages pages(s, printable - (sheet - 3000), heading);
    pages.setPrintableHeight(printable);
    pages.start();
    for (const PCLfcEntry& e : report.entries) {
        pages.beforeBlock(e.rows() * s.textHeight());
        printPCLfcEntry(s, e);
    }
    s.newPage();
    heading(s);
    printPCLfcDistrictTotals(s, p, report.totals);
}

} // namespace reports
