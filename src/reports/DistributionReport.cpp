/*
 * Supplies the rows, sums and text lines of six tax collector distribution reports, county,
 * township and school for real estate and per capita, and leaves the drawing to its callers. A
 * ReportSpec from spec() names the tables, columns and options of one report, and nearly
 * everything here is steered by it. The typed number is checked, its period and the installation's
 * names are read, selectSection() fetches the receipts or the voided receipts, and Totals::add()
 * takes in their rows one by one. The summaries are then built from the report totals:
 * summaryBlocks() for the proportional reports, schoolColumns() for the fixed-pitch real estate
 * school report.
 */
#include "reports/DistributionReport.h"

#include "core/FixedText.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/Procedures.h"
#include "core/Rounding.h"
#include "distribution/Distribution.h"
#include "platform/PageRoom.h"

#include <cmath>

namespace reports::distrep {

namespace {

const QString kAmount = QString::fromLatin1(mask::Amount12);
const QString kAmount13 = QString::fromLatin1(mask::Amount13);
const QString kCount = QString::fromLatin1(mask::Count);
// The title starts end in a blank because title() joins the next word on directly.
const QString kRE = QStringLiteral("Tax Collector Real Estate ");
const QString kPC = QStringLiteral("Tax Collector Per Capita/Occupation ");

// Takes the face columns alone; disc() and pen() of a TaxColumn name the two amounts that go with
// it.
std::vector<TaxColumn> columns(std::initializer_list<const char*> faces)
{
    std::vector<TaxColumn> v;
    for (const char* f : faces)
        v.push_back({QLatin1String(f)});
    return v;
}

// The entries must stand in the order of the Report values, because spec() uses the value as an
// index. The order of the tax columns counts as well: totals are stored by position and shapeOf()
// attaches its labels by position, so for PCTwp 0 is TPerCapita, 1 is TOccupation and 2 is
// TPerCapita2. The two master columns are filled just for RETwp and RESchool, the reports that can
// be split into regular and interim accounts.
std::vector<ReportSpec> makeSpecs()
{
    std::vector<ReportSpec> v;
    v.push_back({Report::RECounty, TaxKind::RealEstate, Body::County, "frmREPrintDistributionCounty", "mnuREDistributionPrintCounty",
                 "Print County Distribution Report", "TCDistribution", "TCVoidDistribution", "CDisbNum", "CPayFlag", "BillNo", false,
                 false, {}, {}, columns({"County", "C1Face", "C2Face"}), false, true, true, kRE});
    v.push_back({Report::RETwp, TaxKind::RealEstate, Body::Twp, "frmREPrintDistributionTwp", "mnuREDistributionPrintTwp",
                 "Print Twp/Boro Distribution Report", "TCDistribution", "TCVoidDistribution", "TDisbNum", "TPayFlag", "BillNo", false,
                 true, "BillNo", "CTIntDate", columns({"Twp", "S1Face", "S2Face", "S3Face", "S4Face", "S5Face"}), false, true, true,
                 kRE});
    v.push_back({Report::RESchool, TaxKind::RealEstate, Body::School, "frmREPrintDistributionSchool", "mnuREDistributionPrintSchool",
                 "Print School Distribution Report", "TCDistribution", "TCVoidDistribution", "SDisbNum", "SPayFlag", "SCBillNo",
                 false, true, "SCBillNo", "SCIntDate", columns({"School", "Sch1Face"}), true, false, false, kRE});
    v.push_back({Report::PCCounty, TaxKind::PerCapita, Body::County, "frmPCPrintDistributionCounty", "mnuPCDistributionPrintCounty",
                 "Print County Distribution Report", "PCDistribution", "PCVoidDistribution", "CDisbNum", "CPayFlag", "BillNo", true,
                 false, {}, {}, columns({"CPerCapita", "COccupation"}), false, false, false, kPC});
    v.push_back({Report::PCTwp, TaxKind::PerCapita, Body::Twp, "frmPCPrintDistributionTwp", "mnuPCDistributionPrintTwp",
                 "Print Twp/Boro/City Distribution Report", "PCDistribution", "PCVoidDistribution", "TDisbNum", "TPayFlag", "BillNo",
                 true, false, {}, {}, columns({"TPerCapita", "TOccupation", "TPerCapita2"}), false, false, false, kPC});
    v.push_back({Report::PCSchool, TaxKind::PerCapita, Body::School, "frmPCPrintDistributionSchool", "mnuPCDistributionPrintSchool",
                 "Print School Distribution Report", "PCDistribution", "PCVoidDistribution", "SDisbNum", "SPayFlag", "SCBillNo", true,
                 false, {}, {}, columns({"SPerCapita", "SOccupation"}), false, false, false, kPC});
    return v;
}

// Right-aligned to the width of the mask, so the text after a count starts in the same column for
// 7 as for 700.
QString count(long long n) { return FormatRight(std::int64_t(n), kCount); }
QString a13(Money v) { return FormatRight(v, kAmount13); }
QString dashes(int n, QChar c = u'-') { return QString(n, c); }
QString blanks(int n) { return QString(n, u' '); }

} // namespace

const ReportSpec& spec(Report report)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays good. The index is not checked.
    static const std::vector<ReportSpec> specs = makeSpecs();
    return specs[size_t(report)];
}

// --- The number and its period ------------------------------------------------------

NumberCheck checkNumber(const ReportSpec& s, const QString& typed)
{
    // The result starts as refused and gets ok at the very end, so an early return needs to set
    // just its message. numeric tells text that is no number from a number that is not acceptable.
    NumberCheck c;
    const std::optional<double> value = ParseNumber(typed);
    if (!value) {
        c.message = QStringLiteral("Distribution Number Must Be Numeric");
        return c;
    }
    c.numeric = true;
    // Far outside any register the whole-number conversion is not tried.
    const std::int64_t whole = std::fabs(*value) < 1e6 ? ToWholeNumber(*value) : -1;
    c.number = int(whole);
    c.twoDigits = FormatNumber(whole, QString::fromLatin1(mask::TwoDigits));
    if (s.kind == TaxKind::RealEstate) {
        // Real estate asks the register about this one number. The test for a negative value
        // stands first, so registerHolds() is not asked about one.
        if (whole < 0 || !distribution::registerHolds(s.kind, s.body, c.number)) {
            c.message = QStringLiteral("Distribution #") + c.twoDigits + QStringLiteral(" has not yet been created.");
            return c;
        }
    } else {
        const auto last = distribution::lastDistribution(s.kind, s.body);
        // Per capita accepts the unbroken range from 1 to the last distribution: with 7 as the
        // last, 1 and 7 pass, 0 and 8 do not. Without any distribution the last number is 0 and no
        // entry can pass.
        const int lastNumber = last ? last->number : 0;
        if (whole < 1 || whole > lastNumber) {
            c.message = QStringLiteral("Distribution Number Must Be A Valid Distribution Number between 1 and ") + QString::number(lastNumber);
            return c;
        }
    }
    c.ok = true;
    return c;
}

std::optional<Period> readPeriod(const ReportSpec& s, int number, const QString& taxYear)
{
    // The end of the period is the date of the distribution itself, so without that date there is
    // no period and the caller gets nullopt.
    const auto own = distribution::distributionDate(s.kind, s.body, number);
    if (!own)
        return std::nullopt;
    Period p;
    p.to = FormatDate(*own);
    // The period starts at the date of the distribution before. Number 1 has none, and a missing
    // earlier date is treated alike: both start at March 1 of the tax year, so for 2024 from is
    // 03/01/2024.
    const auto previous = number > 1 ? distribution::distributionDate(s.kind, s.body, number - 1) : std::nullopt;
    p.from = previous ? FormatDate(*previous) : QStringLiteral("03/01/") + taxYear;
    return p;
}

std::optional<LastDistribution> lastDistribution(const ReportSpec& s)
{
    const auto last = distribution::lastDistribution(s.kind, s.body);
    if (!last)
        return std::nullopt;
    return LastDistribution{last->number, last->date};
}

// --- The installation's rows ----------------------------------------------------------

QString centredInTen(const QString& name)
{
    const QString n = name.trimmed();
    // Half of the free room goes in front: a name of 4 characters gets 3 blanks before it and 3
    // after. For a name longer than ten the difference is negative, so the lead is held at 0.
    const std::int64_t lead = std::max<std::int64_t>(0, ToWholeNumber((10 - n.size()) / 2.0));
    // The last argument makes leftJustified() cut as well as pad, so the result has exactly ten
    // characters, also for a long or an empty name.
    return (blanks(int(lead)) + n).leftJustified(10, u' ', true);
}

std::optional<Installation> readInstallation(const ReportSpec& s, QString* missing)
{
    // Ends the reading at the first row that is missing and describes it to the caller; missing
    // may be null when the caller does not want the text.
    const auto fail = [missing](const QString& why) -> std::optional<Installation> {
        if (missing)
            *missing = why;
        return std::nullopt;
    };
    const auto district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District"));
    if (!district)
        return fail(QStringLiteral("the installation's row of tbl_District"));
    Installation in;
    in.district = district->text("District");
    in.ward = district->text("Ward");
    const QString where = QStringLiteral("district %1, ward %2").arg(in.district, in.ward);
    // Three cases: IntNo 0 is a regular installation, a number such as 3 is an interim one with
    // that number, and a null is interim without a number. The null has to be tested first,
    // because it counts as interim while 0 does not.
    if (district->isNull("IntNo")) {
        in.interim = true;
    } else if (district->integer("IntNo") != 0) {
        in.interim = true;
        in.intNo = QString::number(district->integer("IntNo"));
    }
    const auto mill = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {in.district, in.ward});
    if (!mill)
        return fail(QStringLiteral("the Millfile row of ") + where);
    // Trimmed before the test, so a year of blanks counts as missing. readPeriod() puts this text
    // straight behind "03/01/".
    in.taxYear = mill->text("TaxYear").trimmed();
    if (in.taxYear.isEmpty())
        return fail(QStringLiteral("the tax year (TaxYear) of the Millfile row of ") + where);
    const auto twpboro = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"), {in.district, in.ward});
    if (!twpboro)
        return fail(QStringLiteral("the tbl_Twpboro row of ") + where);
    // Both texts are brought to a fixed width because lines are built around them: the name fills
    // 30 characters of the school heading, the kind 8 characters of a summary label. Where the
    // kind stands in running text, as in title(), it is trimmed again.
    in.municipalityName = FixedText<30>(twpboro->text("Twpboro")).text();
    const QString flag = twpboro->text("BTFlag");
    in.municipalityKind = FixedText<8>(flag == u"T" ? QStringLiteral("Township") : flag == u"B" ? QStringLiteral("Borough") : QStringLiteral("City")).text();

    // left() comes first because rightJustified() pads but does not cut: a name of 14 characters
    // would otherwise push the amounts behind it to the right.
    const auto right10 = [](const QString& t) { return t.left(10).rightJustified(10); };
    // Special taxes are numbered from 1, so that the index is also their place among the report's
    // tax columns, where 0 is the main tax. The heading is for the column, the label for the
    // summary, and a blank label makes shapeOf() leave that line out.
    if (s.report == Report::RECounty) {
        const auto county = db::selectOne(QStringLiteral("SELECT * FROM Millfile WHERE District = '00' AND Ward = '0'"));
        if (!county)
            return fail(QStringLiteral("the county row of Millfile (district 00, ward 0)"));
        const QString name1 = county->text("S1TaxName").trimmed();
        in.specialHeading[1] = name1.isEmpty() ? QStringLiteral("Spec. 1") : name1.left(10);
        in.specialLabel[1] = name1.isEmpty() ? blanks(10) : right10(name1);
        const auto spec2 = db::selectOne(QStringLiteral("SELECT ShortDesc1 FROM Spectax WHERE District = '00' AND Ward = '0' ORDER BY TaxKey"));
        const QString name2 = spec2 ? spec2->text("ShortDesc1").trimmed() : QString();
        // A Spectax row decides the heading even when its description is empty; "Spec. 2" stands
        // in just when there is no row. The label is blank in both of those cases.
        in.specialHeading[2] = spec2 ? name2.left(10) : QStringLiteral("Spec. 2");
        in.specialLabel[2] = right10(name2);
    } else if (s.report == Report::RETwp) {
        // Defaults for the five columns first, then the names that exist are written over them.
        // With two Spectax rows, 1 and 2 carry names while 3 to 5 keep "Spec. 3" to "Spec. 5" and
        // blank labels.
        for (int i = 1; i <= 5; ++i) {
            in.specialHeading[size_t(i)] = QStringLiteral("Spec. ") + QString::number(i);
            in.specialLabel[size_t(i)] = blanks(10);
        }
        const auto rows =
            db::select(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"), {in.district, in.ward});
        // Stops at five because the report has five special columns, S1Face to S5Face; further
        // rows are ignored.
        for (size_t n = 0; n < rows.size() && n < 5; ++n) {
            const QString name = ProperCase(rows[n].text("Desc1")).left(10);
            in.specialHeading[n + 1] = name;
            in.specialLabel[n + 1] = right10(name.trimmed());
        }
    } else if (s.report == Report::RESchool) {
        in.schoolHeading = centredInTen(mill->text("S1TaxName"));
        in.schoolLabel = right10(mill->text("S1TaxName").trimmed());
        // A rate other than zero means the special school tax is levied. This switches on its
        // column heads and its summary lines, and with them the row numbers in schoolColumns().
        in.schoolSpecialLevied = mill->number("S1MR") != 0;
    }
    return in;
}

// --- Sections ---------------------------------------------------------------------------

Section selectSection(const ReportSpec& s, const QString& key, AccountSelection accounts, bool voids)
{
    // The two tables swap roles: the section lists one of them and looks for partners in the
    // other. A partner has the same CTS, receipt number and distribution number. A receipt voided
    // within distribution 5 is therefore absent from both sections of 5, while one paid in 5 and
    // voided in 6 appears in the receipts of 5 and the voids of 6.
    const QString table = voids ? s.voids : s.receipts;
    const QString other = voids ? s.receipts : s.voids;
    QString sql = QStringLiteral("SELECT t.*, CASE WHEN EXISTS (SELECT 1 FROM %1 o WHERE o.CTS = t.CTS AND o.Recnum = t.Recnum AND o.%2 = t.%2) "
                                 "THEN 1 ELSE 0 END AS Paired FROM %3 t WHERE t.CTS = ? AND t.%2 = ?")
                      .arg(other, s.keyColumn, table);
    // Regular keeps the bills without a master row that has the interim date filled, Interim keeps
    // those with one. Any other selection adds no condition and lists both kinds.
    if (s.accountChoice && (accounts == AccountSelection::Regular || accounts == AccountSelection::Interim)) {
        // An existence test, so a bill with two master rows lists its rows once.
        sql += accounts == AccountSelection::Regular ? QStringLiteral(" AND NOT EXISTS") : QStringLiteral(" AND EXISTS");
        sql += QStringLiteral(" (SELECT 1 FROM TCMaster m WHERE m.%1 = t.%2 AND m.%3 IS NOT NULL)").arg(s.masterBill, s.billColumn, s.masterIntDate);
    }
    sql += QStringLiteral(" ORDER BY ");
    if (s.byName)
        sql += QStringLiteral("t.Name, ");
    // The adjustment and receipt numbers settle the order of rows with the same bill number, so an
    // adjusted bill follows its original.
    sql += QStringLiteral("t.%1, t.AdjNo, t.Recnum").arg(s.billColumn);
    Section section;
    // The bound values follow the question marks: first CTS, then the distribution number.
    db::forEach(sql, {QString(bodyLetter(s.body)), key}, [&](const db::Row& row) {
        // Set before the pairing test, so a caller can tell a query that found nothing from one
        // whose rows all cancelled out; rows is empty in both cases.
        section.queryHadRows = true;
        if (row.integer("Paired") == 0)
            section.rows.push_back(row);
    });
    return section;
}

// --- Totals -------------------------------------------------------------------------------

Totals::Totals(const ReportSpec& spec) : m_spec(spec)
{
    // The clearing functions also size the vectors to the spec's taxes, so they must run before
    // the first add().
    clearSection();
    clearReport();
}

// Holds three sums per tax in the order face, discount, penalty, at 3 * tax + part: the penalty of
// tax 2 is at 3 * 2 + 2 = 8. Clearing between sections leaves the report sums running.
void Totals::clearSection()
{
    sectionCount = 0;
    section.assign(3 * m_spec.taxes.size(), Money());
}

// Resets what covers the whole report: its sums, the three payment periods and the installments.
// The section sums are not touched.
void Totals::clearReport()
{
    reportCount = 0;
    report.assign(3 * m_spec.taxes.size(), Money());
    periodCount = {};
    for (auto& f : periodFace)
        f.assign(m_spec.taxes.size(), Money());
    instFaceCount = instPenCount = 0;
    instFaceSum = instPenFaceSum = instPenSum = Money();
    instCount = {};
    instFace = {};
    instPen = {};
}

// Adds up faces, discounts and penalties of the taxes together. Since the parts are added, a
// discount lowers the result only if its stored amount is negative.
Money Totals::all(const std::vector<Money>& v)
{
    Money sum;
    for (Money m : v)
        sum += m;
    return sum;
}

// One call enters a row in the section and in the report. Amounts go in with the sign they have in
// the table, and the row is counted once whichever section it comes from; nothing here knows
// whether it is a void.
void Totals::add(const db::Row& row)
{
    ++sectionCount;
    ++reportCount;
    for (size_t t = 0; t < m_spec.taxes.size(); ++t) {
        const TaxColumn& c = m_spec.taxes[t];
        const Money values[3] = {row.money(c.face), row.money(c.disc()), row.money(c.pen())};
        for (size_t k = 0; k < 3; ++k) {
            section[3 * t + k] += values[k];
            report[3 * t + k] += values[k];
        }
    }
    const QString flag = row.text(m_spec.payFlag);
    static const QString letters[3] = {QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("P")};
    // Sorts the row by its pay flag: index 0 is face, 1 discount, 2 penalty, the numbering the
    // summaries use. Just the face is kept by period; discounts and penalties are taken from the
    // report sums. A row with another flag stays in the totals but belongs to no period.
    for (size_t p = 0; p < 3; ++p)
        if (flag == letters[p]) {
            ++periodCount[p];
            for (size_t t = 0; t < m_spec.taxes.size(); ++t)
                periodFace[p][t] += row.money(m_spec.taxes[t].face);
        }
    // Installment columns are read for the fixed-pitch school report alone; the other specs stop
    // here.
    if (!m_spec.courier)
        return;
    for (int n = 1; n <= 3; ++n) {
        const QString instFlag = row.text(QStringLiteral("LatePay%1Flag").arg(n));
        const Money face = row.money(QStringLiteral("LatePayment%1").arg(n));
        const Money pen = row.money(QStringLiteral("LatePenPayment%1").arg(n));
        const size_t i = size_t(n - 1);
        // An installment is counted by its own flag, so one row can enter several. With F and
        // 100.00 for the first, P with 100.00 and a penalty of 10.00 for the second, instFaceSum
        // grows by 100.00, instPenFaceSum by 100.00, instPenSum by 10.00, and instCount gains one
        // in its first two places. An unflagged installment is skipped.
        if (instFlag == u"F") {
            ++instFaceCount;
            instFaceSum += face;
            ++instCount[i];
            instFace[i] += face;
        } else if (instFlag == u"P") {
            ++instPenCount;
            instPenFaceSum += face;
            instPenSum += pen;
            ++instCount[i];
            instFace[i] += face;
            instPen[i] += pen;
        }
    }
}

// Adds the same amounts that Totals::add() takes from the row, so the row totals of a section add
// up to Totals::all(section).
Money rowTotal(const ReportSpec& s, const db::Row& row)
{
    Money sum;
    for (const TaxColumn& c : s.taxes)
        sum += row.money(c.face) + row.money(c.disc()) + row.money(c.pen());
    return sum;
}

// --- Texts ------------------------------------------------------------------------------------

QString amountText(Money value) { return FormatNumber(value, kAmount); }
// Padded on the left to the mask's width, unlike amountText(), which makes it fit for the fixed
// columns of the summaries and the school lines.
QString summaryAmount(Money value) { return FormatRight(value, kAmount); }

QString billText(const QString& billNo, long long adjNo)
{
    // An adjustment number of 0 or less leaves the bill number bare; a positive one is added after
    // a dash.
    if (adjNo > 0)
        return billNo + QLatin1Char('-') + FormatRight(std::int64_t(adjNo), QString::fromLatin1(mask::TwoDigits));
    return billNo;
}

QString title(const ReportSpec& s, const Installation& in, bool voids, bool grandTotals)
{
    QString body = s.body == Body::County ? QStringLiteral("County") : s.body == Body::School ? QStringLiteral("School") : in.municipalityKind.trimmed();
    // A voided county section of real estate gives "Tax Collector Real Estate Voided Distribution
    // Report - County". schoolHeadingLines() searches this text for "Grand Totals" and "Voided" to
    // place it, so a change of those words has to be made there too.
    QString t = s.titleStart + (voids ? QStringLiteral("Voided ") : QString()) + QStringLiteral("Distribution Report") +
                (grandTotals ? QStringLiteral(" Grand Totals") : QString()) + QStringLiteral(" - ") + body;
    // The school's fixed-pitch title field has no room for the interim number.
    if (in.interim && !s.courier)
        t += QStringLiteral(" Interim #") + in.intNo;
    return t;
}

QString distributionLine(const QString& twoDigits, const Period& period)
{
    return QStringLiteral("Distribution #") + twoDigits + QStringLiteral(" from ") + period.from + QStringLiteral(" To ") + period.to;
}

QString pageText(int page) { return QStringLiteral("Page: ") + FormatRight(page, QString::fromLatin1(mask::PageNumber)); }

// --- Summary block of the Arial reports -------------------------------------------------------

namespace {

// Describes how the summary of one report differs from the others. The values given here fit the
// per capita reports; the real estate ones set their own spacing.
struct SummaryShape {
    int startEmpties = 3, betweenEmpties = 5;
    bool emptyAfterHead = true;
    std::vector<std::pair<QString, size_t>> lines;   // label, tax index, in the block's order
    // These are positions in lines, not tax indexes. If special tax 1 has no name and 2 has one,
    // lines[1] carries tax 2, and faceOrder still says 1.
    std::vector<size_t> faceOrder;                   // the face table's order of those lines
    QString totalLabel;
};

// The labels come to 18 characters so that the amounts line up: 8 blanks, the kind in 8 and ": ",
// or 6 blanks, a name in 10 and ": ". For the total it is 2 blanks, 14 characters and ": ", and
// "Total Township" just fills the 14.
SummaryShape shapeOf(const ReportSpec& s, const Installation& in)
{
    SummaryShape sh;
    const QString kindTotal = QStringLiteral("  ") + (QStringLiteral("Total ") + in.municipalityKind.trimmed()).leftJustified(14) + QStringLiteral(": ");
    switch (s.report) {
    case Report::RECounty:
        sh.betweenEmpties = 3;
        sh.lines.push_back({QStringLiteral("          County: "), 0});
        for (size_t i = 1; i <= 2; ++i)
            if (!in.specialLabel[i].trimmed().isEmpty())
                sh.lines.push_back({blanks(6) + in.specialLabel[i] + QStringLiteral(": "), i});
        sh.totalLabel = QStringLiteral("    Total County: ");
        break;
    case Report::RETwp:
        sh.startEmpties = 1;
        sh.betweenEmpties = 2;
        sh.emptyAfterHead = false;
        sh.lines.push_back({blanks(8) + in.municipalityKind + QStringLiteral(": "), 0});
        // A special tax without a name gets no line of its own. summaryBlocks() still sums over
        // the whole tax list, so any amount under it is contained in the total line.
        for (size_t i = 1; i <= 5; ++i)
            if (!in.specialLabel[i].trimmed().isEmpty())
                sh.lines.push_back({blanks(6) + in.specialLabel[i] + QStringLiteral(": "), i});
        sh.totalLabel = kindTotal;
        break;
    case Report::PCTwp:
        sh.lines = {{QStringLiteral("      Per Capita: "), 0}, {QStringLiteral("      Occupation: "), 1}, {QStringLiteral("    Per Capita 2: "), 2}};
        // The face table lists Per Capita 2 before Occupation, while the other three tables keep
        // the order of lines.
        sh.faceOrder = {0, 2, 1};
        sh.totalLabel = kindTotal;
        break;
    default:   // per capita county and school
        sh.lines = {{QStringLiteral("       PerCapita: "), 0}, {QStringLiteral("      Occupation: "), 1}};
        sh.totalLabel = s.body == Body::County ? QStringLiteral("    Total County: ") : QStringLiteral("    Total School: ");
        break;
    }
    // A report that set no order of its own gets its lines in their normal order.
    if (sh.faceOrder.empty())
        for (size_t i = 0; i < sh.lines.size(); ++i)
            sh.faceOrder.push_back(i);
    return sh;
}

} // namespace

// Returns four blocks in printing order: the totals, then the face, discount and penalty payments.
// Its sums are those of the whole report, so rows of the voided section are included if they were
// added to the same Totals.
std::vector<QStringList> summaryBlocks(const ReportSpec& s, const Installation& in, const Totals& t)
{
    const SummaryShape sh = shapeOf(s, in);
    const auto& r = t.report;
    const size_t n = s.taxes.size();
    Money sumD, sumF, sumP;
    std::array<Money, 3> periodSum{};
    for (size_t k = 0; k < n; ++k) {
        sumD += Totals::disc(r, k);
        sumF += Totals::face(r, k);
        sumP += Totals::pen(r, k);
        for (size_t p = 0; p < 3; ++p)
            periodSum[p] += t.periodFace[p][k];
    }
    const auto A = [](Money v) { return summaryAmount(v); };
    const auto empties = [](QStringList& b, int k) {
        for (int i = 0; i < k; ++i)
            b << QString();
    };
    // The count line, followed by an empty line except where the shape asks for closer lines, as
    // it does for RETwp.
    const auto head = [&](QStringList& b, const QString& label, int c) {
        b << label + count(c) + QStringLiteral(" Transactions");
        if (sh.emptyAfterHead)
            b << QString();
    };

    std::vector<QStringList> blocks;
    QStringList b;
    empties(b, sh.startEmpties);
    b << QStringLiteral("  Summary Totals:      ") + count(t.reportCount) + QStringLiteral(" Transactions") << QString()
      << QStringLiteral("                      Discount         Face      Penalty        Total")
      << QStringLiteral("                      ========         ====      =======        =====");
    for (const auto& [label, k] : sh.lines)
        b << label + A(Totals::disc(r, k)) + u' ' + A(Totals::face(r, k)) + u' ' + A(Totals::pen(r, k)) + u' ' +
                 A(Totals::disc(r, k) + Totals::face(r, k) + Totals::pen(r, k));
    b << QStringLiteral("                  ------------ ------------ ------------ ------------");
    // The last figure sums the whole vector, which gives the same as the three column totals
    // before it added together.
    b << sh.totalLabel + A(sumD) + u' ' + A(sumF) + u' ' + A(sumP) + u' ' + A(Totals::all(r));
    blocks.push_back(b);

    b = {};
    empties(b, sh.betweenEmpties);
    head(b, QStringLiteral("       Face Only:      "), t.periodCount[0]);
    b << QStringLiteral("                          Face") << QStringLiteral("                          ====");
    // Two steps: the position leads to a line, and the line leads to its tax, whose face is then
    // taken from period 0.
    for (size_t i : sh.faceOrder)
        b << sh.lines[i].first + A(t.periodFace[0][sh.lines[i].second]);
    b << QStringLiteral("                  ------------") << QStringLiteral("      Total Face: ") + A(periodSum[0]);
    blocks.push_back(b);

    // Serves discount and penalty alike; part picks which of the two is read. The face comes from
    // the rows flagged for period p, the other amount from the report as a whole. They are added,
    // so a face of 1000.00 with a discount stored as -20.00 gives a total of 980.00.
    const auto periodBlock = [&](size_t p, const QString& headLabel, const QString& heads, const QString& rules, const QString& totalLabel,
                                 Money (*part)(const std::vector<Money>&, size_t), Money partSum) {
        QStringList pb;
        empties(pb, sh.betweenEmpties);
        head(pb, headLabel, t.periodCount[p]);
        pb << heads << rules;
        for (const auto& [label, k] : sh.lines)
            pb << label + A(t.periodFace[p][k]) + u' ' + A(part(r, k)) + u' ' + A(t.periodFace[p][k] + part(r, k));
        pb << QStringLiteral("                  ------------ ------------ ------------");
        pb << totalLabel + A(periodSum[p]) + u' ' + A(partSum) + u' ' + A(periodSum[p] + partSum);
        blocks.push_back(pb);
    };
    periodBlock(1, QStringLiteral("   Discount Only:      "), QStringLiteral("                          Face     Discount        Total"),
                QStringLiteral("                          ====     ========        ====="), QStringLiteral("  Total Discount: "), &Totals::disc,
                sumD);
    periodBlock(2, QStringLiteral("    Penalty Only:      "), QStringLiteral("                          Face      Penalty        Total"),
                QStringLiteral("                          ====      =======        ====="), QStringLiteral("   Total Penalty: "), &Totals::pen,
                sumP);
    return blocks;
}

// --- RE School fixed-pitch lines --------------------------------------------------------------

QStringList schoolHeadingLines(const Installation& in, const QString& titleText, const QDate& today, int page, const QString& twoDigits,
                               const Period& period)
{
    // The title stands where the old layout centred it in its 129-character field.
    const int start = titleText.contains(QStringLiteral("Grand Totals")) ? 42 : titleText.contains(QStringLiteral("Voided")) ? 44 : 48;
    // "Date: " and a ten-character date take 16 columns, so start - 17 blanks put the title at
    // column start: for 48, 31 blanks end at column 47. The field of 123 then brings "Page: " to
    // column 140. leftJustified() does not cut here, so a title too long for the field would push
    // the page number to the right.
    const QString field = (blanks(start - 17) + titleText).leftJustified(123) + QStringLiteral("Page: ");
    QStringList l;
    l << QStringLiteral("Date: ") + FormatDate(today) + field + FormatRight(page, QString::fromLatin1(mask::PageNumber));
    l << in.district + u' ' + in.municipalityName + blanks(19) + distributionLine(twoDigits, period);
    l << dashes(149);
    // Only the heads depend on the special tax; schoolLine() prints its fields in the same places
    // either way.
    if (in.schoolSpecialLevied) {
        l << QStringLiteral("Bill        Control      Map           Receipt                                             School        Disc/       School        Disc/        Total");
        l << QStringLiteral("Number      Number      Number          Number                  Name                        Face          Pen      ") +
                 in.schoolHeading + QStringLiteral("       Pen          Due");
    } else {
        l << QStringLiteral("Bill        Control      Map           Receipt                                             School        Disc/                                  Total");
        l << QStringLiteral("Number      Number      Number          Number                  Name                        Face          Pen                                    Due");
    }
    l << dashes(149) << QString();
    return l;
}

// The fields up to the name take 85 characters with their gaps: 11+1+8+1+14+2+12+3+30+3. Five
// amounts of 12 with four blanks between them add 64, which makes 149, the length of the dash
// lines. A change to one field width therefore has to be made up in the heads and in
// schoolTotalsLines().
QString schoolLine(const db::Row& row)
{
    const auto A = [](Money v) { return summaryAmount(v); };
    const Money school = row.money("School"), sch1 = row.money("Sch1Face");
    // Discount and penalty of a tax share one column, so each pair is added before printing.
    const Money d = row.money("DSchool") + row.money("PSchool"), d1 = row.money("DSch1Face") + row.money("PSch1Face");
    // Control and receipt number in fields of their own, so a control number
    // of six characters leaves every amount under its head; a number stored
    // with a break is cut before its digits, never inside them.
    using printing::fieldOfChars;
    return fieldOfChars(billText(row.text("SCBillNo"), row.integer("AdjNo")), 11) + u' ' + fieldOfChars(row.text("Control"), 8) + u' ' +
           fieldOfChars(row.text("Map"), 14) + blanks(2) + fieldOfChars(row.text("Recnum"), 12) + blanks(3) + fieldOfChars(row.text("Name"), 30) +
           blanks(3) + A(school) + u' ' + A(d) + u' ' + A(sch1) + u' ' + A(d1) + u' ' + A(school + d + sch1 + d1);
}

namespace {

QStringList schoolTotalsLines(const QString& label, int n, const std::vector<Money>& v)
{
    const Money total = Totals::all(v);
    QStringList l;
    l << QString() << dashes(149) << QString();
    l << label + blanks(6) + QStringLiteral("Number Of Receipts") + blanks(9) + count(n) + blanks(13) + a13(Totals::face(v, 0)) + blanks(14) +
             summaryAmount(Totals::face(v, 1)) + blanks(13) + a13(total);
    l << blanks(97) + a13(Totals::disc(v, 0) + Totals::pen(v, 0)) + blanks(14) + summaryAmount(Totals::disc(v, 1) + Totals::pen(v, 1));
    l << QString() << dashes(149);
    return l;
}

} // namespace

QStringList schoolSectionTotals(const Totals& t)
{
    return schoolTotalsLines(blanks(15) + QStringLiteral("***  Totals  ***"), t.sectionCount, t.section);
}

// The label is 9 blanks and 22 characters, the section label 15 blanks and 16 characters. Both
// give 31, which keeps the figures behind them in the same columns.
QStringList schoolGrandTotals(const Totals& t)
{
    return schoolTotalsLines(blanks(9) + QStringLiteral("***  Grand Totals  ***"), t.reportCount, t.report);
}

// Builds the last page as two columns of rows that share their row numbers: the payments on the
// left, the installments on the right. The left column grows by appending and the right one is
// filled by fixed row numbers, so a line added to or taken from the left means moving the numbers
// on the right by hand.
SchoolColumns schoolColumns(const Installation& in, const Totals& t)
{
    const bool levied = in.schoolSpecialLevied;
    const auto& r = t.report;
    const QString special = blanks(6) + in.schoolLabel + QStringLiteral(": ");
    const QString school = QStringLiteral("          School: ");
    const auto three = [](Money a, Money b, Money c) { return a13(a) + blanks(2) + a13(b) + blanks(2) + a13(c); };
    // Amounts of 13 with two blanks between them, matching the groups of 13 dashes in the rules.
    const auto four = [](Money a, Money b, Money c, Money d) { return a13(a) + blanks(2) + a13(b) + blanks(2) + a13(c) + blanks(2) + a13(d); };
    const Money fS = t.periodFace[0][0], fS1 = t.periodFace[0][1];
    const Money dS = t.periodFace[1][0], dS1 = t.periodFace[1][1];
    const Money pS = t.periodFace[2][0], pS1 = t.periodFace[2][1];
    // The penalty of installments paid late stands in the right column.
    const Money pSchool = Totals::pen(r, 0) - t.instPenSum;

    SchoolColumns c;
    auto& L = c.left;
    L = {QString(), QString(), QStringLiteral("  Summary Totals:      ") + count(t.reportCount) + QStringLiteral(" Receipts"), QString(),
         QStringLiteral("                       Discount           Face        Penalty          Total"),
         QStringLiteral("                       ========           ====        =======          =====")};
    L.push_back(school + four(Totals::disc(r, 0), Totals::face(r, 0), Totals::pen(r, 0), Totals::disc(r, 0) + Totals::face(r, 0) + Totals::pen(r, 0)));
    if (levied)
        L.push_back(special + four(Totals::disc(r, 1), Totals::face(r, 1), Totals::pen(r, 1), Totals::disc(r, 1) + Totals::face(r, 1) + Totals::pen(r, 1)));
    L.push_back(QStringLiteral("                  -------------  -------------  -------------  -------------"));
    L.push_back(QStringLiteral("    Total School: ") + four(Totals::disc(r, 0) + Totals::disc(r, 1), Totals::face(r, 0) + Totals::face(r, 1),
                                                          Totals::pen(r, 0) + Totals::pen(r, 1), Totals::all(r)));
    L.push_back(QString());
    // Taken before the dash line is appended, so it is that line's own row: 10 without the special
    // tax, 11 with it.
    const int fullDashRow = int(L.size());
    L.push_back(dashes(149));
    L.push_back(QString());
    L.push_back(QString());
    L.push_back(QStringLiteral("       Face Only:      ") + count(t.periodCount[0]) + QStringLiteral(" Payments"));
    L.push_back(QString());
    L.push_back(QStringLiteral("                           Face"));
    L.push_back(QStringLiteral("                           ===="));
    L.push_back(school + a13(fS));
    if (levied)
        L.push_back(special + a13(fS1));
    L.push_back(QStringLiteral("                  ------------"));
    L.push_back(QStringLiteral("      Total Face: ") + a13(fS + fS1));
    for (int i = 0; i < 4; ++i)
        L.push_back(QString());
    L.push_back(QStringLiteral("   Discount Only:      ") + count(t.periodCount[1]) + QStringLiteral(" Payments"));
    L.push_back(QString());
    L.push_back(QStringLiteral("                           Face       Discount          Total"));
    L.push_back(QStringLiteral("                           ====       ========          ====="));
    L.push_back(school + three(dS, Totals::disc(r, 0), dS + Totals::disc(r, 0)));
    if (levied)
        L.push_back(special + three(dS1, Totals::disc(r, 1), dS1 + Totals::disc(r, 1)));
    L.push_back(QStringLiteral("                  -------------  -------------  -------------"));
    L.push_back(QStringLiteral("  Total Discount: ") +
                three(dS + dS1, Totals::disc(r, 0) + Totals::disc(r, 1), dS + dS1 + Totals::disc(r, 0) + Totals::disc(r, 1)));
    for (int i = 0; i < 4; ++i)
        L.push_back(QString());
    L.push_back(QStringLiteral("    Penalty Only:      ") + count(t.periodCount[2]) + QStringLiteral(" Payments"));
    L.push_back(QString());
    L.push_back(QStringLiteral("                           Face        Penalty          Total"));
    L.push_back(QStringLiteral("                           ====        =======          ====="));
    L.push_back(school + three(pS, pSchool, pS + pSchool));
    if (levied)
        L.push_back(special + three(pS1, Totals::pen(r, 1), pS1 + Totals::pen(r, 1)));
    L.push_back(QStringLiteral("                  -------------  -------------  -------------"));
    L.push_back(QStringLiteral("   Total Penalty: ") + three(pS + pS1, pSchool + Totals::pen(r, 1), pS + pS1 + pSchool + Totals::pen(r, 1)));

    // The rule runs beside the left column and one row below it, broken on
    // the row under the full-width dash line; the closing line follows. On
    // the dash line's own row the line carries the rule: a "-" there would
    // print over it.
    c.closingRow = int(L.size()) + 4;   // 46 / 50
    c.rule.assign(size_t(c.closingRow), true);
    // The two rows left open are 10 and 11 without the special tax, 11 and 12 with it.
    c.rule[size_t(fullDashRow)] = false;
    c.rule[size_t(fullDashRow + 1)] = false;

    std::vector<QString>& R = c.right;
    R.assign(size_t(c.closingRow), QString());
    // Two row numbers for one text, because the special tax adds lines on the left: one in the
    // summary, a second in the face block, a third in the discount block, a fourth in the penalty
    // block. The gap grows accordingly, from 14 and 15 through 19 and 21 and 36 and 39 to 41 and
    // 45. Rows must stay below closingRow, the size of the column.
    const auto at = [&](int plain, int withSpecial, const QString& text) { R[size_t(levied ? withSpecial : plain)] = text; };
    // What was distributed for an installment is its face and penalty together, over payments
    // flagged F or P. The three lines use every second row: 4, 6 and 8, or 5, 7 and 9.
    for (int n = 0; n < 3; ++n)
        at(4 + 2 * n, 5 + 2 * n,
           QStringLiteral("Payment #%1 Distributed ").arg(n + 1) + summaryAmount(t.instFace[size_t(n)] + t.instPen[size_t(n)]) + blanks(5) +
               count(t.instCount[size_t(n)]) + QStringLiteral(" Payments"));
    at(14, 15, QStringLiteral(" Inst. Face Only:      ") + count(t.instFaceCount) + QStringLiteral(" Payments"));
    at(16, 17, QStringLiteral("                          Face"));
    at(17, 18, QStringLiteral("                          ===="));
    // Installments are not split by tax, so the school line and the total under it show the same
    // sum.
    at(18, 19, school + summaryAmount(t.instFaceSum));
    at(19, 21, QStringLiteral("                  ------------"));
    at(20, 22, QStringLiteral("Inst. Total Face: ") + summaryAmount(t.instFaceSum));
    // Made once and used for both the school line and the total, which are equal for the same
    // reason.
    const QString penLine = summaryAmount(t.instPenFaceSum) + u' ' + summaryAmount(t.instPenSum) + u' ' + summaryAmount(t.instPenFaceSum + t.instPenSum);
    at(36, 39, QStringLiteral(" Inst. Pen. Only:      ") + count(t.instPenCount) + QStringLiteral(" Payments"));
    at(38, 41, QStringLiteral("                          Face      Penalty        Total"));
    at(39, 42, QStringLiteral("                          ====      =======        ====="));
    at(40, 43, school + penLine);
    at(41, 45, QStringLiteral("                  ------------ ------------ ------------"));
    at(42, 46, QStringLiteral("   Total Penalty: ") + penLine);
    return c;
}

} // namespace reports::distrep
