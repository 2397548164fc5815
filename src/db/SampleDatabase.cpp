/*
 * Fills a new schema with made-up tax bills: the settings first, then real-estate bills, then per
 * capita bills, all inside one transaction. The amounts functions turn assessed values and rates
 * into whole cents, and sampleCalendar() hangs the billing dates on one given day. SampleWriter
 * draws owners, properties and events from one seeded generator, computes the taxes and sends the
 * rows through prepared Inserters. Because that generator is shared, adding, removing or
 * reordering a draw changes the data that follow it. The tables must exist before SampleWriter is
 * constructed, and its column-name lists must be filled before the first bill is written.
 */
#include "db/SampleDatabase.h"

#include "db/Db.h"
#include "db/Schema.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace db {

// --- Amounts ------------------------------------------------------------------------

namespace amounts {

namespace {

// n / d rounded to the nearest whole number, halves away from zero (d > 0).
long long divideRounded(long long n, long long d)
{
    // Rounding works on the magnitude and puts the sign back last, so -5 / 2 gives -3 just as 5 /
    // 2 gives 3: (5 * 2 + 2) / (2 * 2) = 3. Twice the magnitude plus d has to fit in 64 bits.
    const long long q = (n < 0 ? -n : n);
    const long long r = (q * 2 + d) / (d * 2);
    return n < 0 ? -r : r;
}

// Percentages are kept to thousandths and millages to millionths, so the
// arithmetic below is exact integer arithmetic.
long long thousandths(double percent) { return std::llround(percent * 1000.0); }

// Rounds once, at the end. For 100.00 less 2 percent the raw value is 1,000,000 and the factor
// 98,000; their product divided by 10,000,000 gives 9,800 cents, or 98.00. A sign of -1 discounts
// and +1 adds a penalty.
Money adjustedByPercent(Money face, double percent, int sign)
{
    // raw is ten-thousandths of a dollar: cents = raw * (100 + sign*percent) / 100 / 100.
    const long long factor = 100000 + sign * thousandths(percent);
    return Money::fromCents(divideRounded(face.raw() * factor, 100000LL * 100));
}

} // namespace

Money discounted(Money face, double percent) { return adjustedByPercent(face, percent, -1); }
Money withPenalty(Money face, double percent) { return adjustedByPercent(face, percent, +1); }

// Everything is multiplied before the single division, so a part-year bill is not rounded twice.
// An assessment of 30,000 at 14.25 mills for 12 months is 30,000 * 14,250,000 * 12 / 120,000,000 =
// 42,750 cents, or 427.50; six months give 213.75.
Money taxOn(long long assessed, double millage, int months)
{
    // cents = assessed * millage / 1000 * 100 * months / 12
    const long long millionths = std::llround(millage * 1e6);
    return Money::fromCents(divideRounded(assessed * millionths * months, 10000000LL * 12));
}

namespace {

// One installment's parts of the columns: each column's third, to the cent,
// then one pass that moves a cent per column, in column order, until the
// parts add up to the installment. Returns whether they do.
bool splitToTarget(const std::vector<Money>& amounts, Money target, std::vector<Money>& parts)
{
    // The caller must size parts to at least the number of amounts. Every element is overwritten,
    // so one vector can be reused from call to call.
    const Money cent = Money::fromCents(1);
    Money sum;
    for (size_t c = 0; c < amounts.size(); ++c) {
        // raw() / 100 turns ten-thousandths into cents. Each third is rounded on its own, so the
        // sum can miss the target by a few cents.
        parts[c] = Money::fromCents(divideRounded(amounts[c].raw() / 100, 3));
        sum += parts[c];
    }
    // A single pass moves at most one cent per column, so a gap wider than the number of usable
    // columns makes the split fail. Two columns of 1.00 with a target of 0.67 start as 0.33 and
    // 0.33; the first becomes 0.34 and the loop stops.
    for (size_t c = 0; c < amounts.size() && sum != target; ++c) {
        // A part is not raised above its whole column, so a column with no tax stays at zero and
        // the cent goes to a later one.
        if (sum < target && parts[c] < amounts[c]) {
            parts[c] += cent;
            sum += cent;
        } else if (sum > target && !parts[c].isZero()) {
            // A part already at zero is passed over, which keeps it from turning negative.
            parts[c] -= cent;
            sum -= cent;
        }
    }
    return sum == target;
}

} // namespace

// Splits a bill into three payments and each payment into its tax columns. Both vectors run in the
// same column order and must have the same length, because the results are stored by the index of
// columnFaces. It throws when the penalty rate and the column penalties disagree by more than
// splitToTarget() can even out.
InstallmentPlan planInstallments(const std::vector<Money>& columnFaces, const std::vector<Money>& columnPenalties,
                                 double penaltyPercent)
{
    InstallmentPlan plan;
    const size_t n = columnFaces.size();
    // Sized before the early return below, so a plan for a bill without tax still has one entry
    // per column.
    plan.face.assign(n, {});
    plan.penalty.assign(n, {});
    long long total = 0;
    for (Money f : columnFaces)
        total += f.raw() / 100;
    // With nothing to pay the payments stay as the new plan has them; writeInstallmentRows() takes
    // three zero payments as the sign to write no rows.
    if (total <= 0 || n == 0)
        return plan;

    // The cents left over by the division go to the earliest payments: 1,000 cents become 334, 333
    // and 333. The payments therefore add up to the total exactly.
    std::array<long long, 3> pay{total / 3, total / 3, total / 3};
    for (int i = 0; i < 3 && pay[0] + pay[1] + pay[2] < total; ++i)
        ++pay[i];
    for (int i = 0; i < 3; ++i) {
        plan.payment[i] = Money::fromCents(pay[i]);
        // The first payment has no penalty amount, which matches the "N" that writeSettings()
        // stores in Payment1Penalty and LatePayment1Penalty.
        plan.penPayment[i] = i == 0 ? Money() : withPenalty(plan.payment[i], penaltyPercent);
    }

    std::vector<Money> parts(n), faceSoFar(n);
    // Only the first two payments are split by rounding. The third takes what is left of each
    // column, so a column's three parts add up to its face to the cent.
    for (int i = 0; i < 2; ++i) {
        if (!splitToTarget(columnFaces, plan.payment[i], parts))
            throw Error(QStringLiteral("The installments of a sample bill do not fit its tax columns."));
        for (size_t c = 0; c < n; ++c) {
            plan.face[c][i] = parts[c];
            faceSoFar[c] += parts[c];
        }
    }
    for (size_t c = 0; c < n; ++c)
        plan.face[c][2] = columnFaces[c] - faceSoFar[c];
    // Starts at 1 because the first payment has no penalty to divide. There is no remainder step
    // here: the second and third payments are each split from the full penalty columns on their
    // own.
    for (int i = 1; i < 3; ++i) {
        if (!splitToTarget(columnPenalties, plan.penPayment[i], parts))
            throw Error(QStringLiteral("The installments of a sample bill do not fit its tax columns."));
        for (size_t c = 0; c < n; ++c)
            plan.penalty[c][i] = parts[c];
    }
    return plan;
}

} // namespace amounts

// --- Calendar -----------------------------------------------------------------------

SampleCalendar sampleCalendar(const QDate& today)
{
    // The periods of a billing join without a gap: the early discount ends at -15 and face starts
    // at -14, face ends at 45 and penalty starts at 46. An offset changed on one side of such a
    // pair has to be changed on the other too.
    SampleCalendar c;
    // The tax year is the year of the given day even when an offset crosses New Year: for 10
    // January the early mailing date is 27 October of the year before.
    c.taxYear = QString::number(today.year());
    // Early billing: discount ended two weeks ago, face runs six more weeks.
    c.mailDate = today.addDays(-75);
    c.discDate = today.addDays(-15);
    c.faceDate1 = today.addDays(-14);
    c.faceDate2 = today.addDays(45);
    c.penDate = today.addDays(46);
    c.lastDate = today.addDays(165);
    c.taxDate = today.addDays(180);
    // The first installment falls due when face ends and the third on the last date, with 60 days
    // between payments: 45, 105 and 165 here, 100, 160 and 220 for the late billing.
    c.payment1Date = c.faceDate2;
    c.payment2Date = today.addDays(105);
    c.payment3Date = c.lastDate;
    // Late billing: mailed three weeks ago, discount for almost six more weeks.
    c.lateMailDate = today.addDays(-20);
    c.lateDiscDate = today.addDays(40);
    c.lateFaceDate1 = today.addDays(41);
    c.lateFaceDate2 = today.addDays(100);
    c.latePenDate = today.addDays(101);
    c.lateLastDate = today.addDays(220);
    c.lateTaxDate = today.addDays(235);
    c.latePayment1Date = c.lateFaceDate2;
    c.latePayment2Date = today.addDays(160);
    c.latePayment3Date = c.lateLastDate;
    return c;
}

// The wording is fixed and fits only the day the calendar was made for. For 1 June it names a face
// period of 05/18 to 07/16 and a discount ending 07/11.
QString SampleCalendar::describeToday() const
{
    const auto d = [](const QDate& x) { return x.toString("MM/dd/yyyy"); };
    return QStringLiteral("Today is in the face period of the county and municipal (early) bill, %1 to %2, "
                          "and in the discount period of the school (late) bill, which ends %3.")
        .arg(d(faceDate1), d(faceDate2), d(lateDiscDate));
}

// --- Writing ------------------------------------------------------------------------

namespace {

// A column named by a literal or by a text. A literal's place is looked up once.
struct Col {
    // Neither constructor is explicit, so set() accepts a literal and a QString name alike. A
    // non-null latin marks the literal case.
    Col(const char* name) : latin(name) {}
    // Keeps only the address of the string. That is enough for the length of a set() call, but a
    // Col must not be stored beyond it.
    Col(const QString& name) : text(&name) {}
    const char* latin = nullptr;
    const QString* text = nullptr;
};

// One prepared INSERT naming every column of a table; each row starts from
// the column defaults (0, one blank, six blanks or Null) and sets what it needs.
class Inserter {
public:
    // Prepares the statement at once, so the connection must be open and the table must already
    // exist. An unknown table or a failed prepare throws before any row is built.
    explicit Inserter(const char* table)
        : m_def(findTable(table)), m_query(connection()), m_sqlite(isSqlite())
    {
        if (!m_def)
            throw Error(QStringLiteral("Unknown table ") + table);
        QStringList names, marks;
        for (const ColumnDef& c : m_def->columns) {
            // The size before the push is the column's position. Names, marks, defaults and values
            // all follow this order, so one index serves the lookup and the binding.
            m_exact.insert(QString::fromLatin1(c.name), int(m_defaults.size()));
            // Where two columns differ only in case, the later one answers a spelling that matches
            // neither exactly.
            m_caseBlind.insert(QString::fromLatin1(c.name).toLower(), int(m_defaults.size()));
            m_defaults.push_back(defaultOf(c));
            names << c.name;
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_def->name, names.join(','), marks.join(','));
        if (!m_query.prepare(sql))
            throw Error(m_query.lastError().text() + " [" + sql + "]");
        m_values = m_defaults;
    }

    // Only stores the value; nothing reaches the database before insert(). Setting a column twice
    // keeps the later value, and an unknown name throws.
    Inserter& set(Col column, const QVariant& value)
    {
        m_values[indexOf(column)] = value;
        return *this;
    }
    // SQLite keeps a money value as the number its decimal text reads as, so
    // the number itself is bound there; elsewhere the exact decimal text.
    Inserter& set(Col column, Money value) { return set(column, m_sqlite ? QVariant(value.toDouble()) : value.toVariant()); }
    Inserter& set(Col column, const QDate& value) { return set(column, dateParam(value)); }
    // Needed for literals: const char* converts to both QString and QVariant, which would leave
    // the call ambiguous without an exact match.
    Inserter& set(Col column, const char* value) { return set(column, QVariant(QString::fromUtf8(value))); }
    Inserter& set(Col column, const QString& value) { return set(column, QVariant(value)); }
    Inserter& set(Col column, int value) { return set(column, QVariant(value)); }
    Inserter& set(Col column, long long value) { return set(column, QVariant(value)); }
    Inserter& set(Col column, double value) { return set(column, QVariant(value)); }

    // Writes the row and starts the next one from the defaults.
    void insert()
    {
        // Binding is by position, in the order in which the constructor wrote the question marks.
        for (int i = 0; i < int(m_values.size()); ++i)
            m_query.bindValue(i, m_values[i]);
        if (!m_query.exec())
            throw Error(m_query.lastError().text() + QStringLiteral(" [insert into ") + m_def->name + "]");
        // Bills leave out columns that do not concern them, such as the homestead or payment
        // columns. Without this reset they would carry the values of the bill before.
        m_values = m_defaults;
    }

private:
    // The cache key is the literal's address, not its text. The same text at two addresses is
    // merely looked up twice, but a buffer whose contents change must not be passed here, as its
    // first column would stick.
    int indexOf(Col column)
    {
        if (column.latin) {
            const auto known = m_byLiteral.constFind(column.latin);
            if (known != m_byLiteral.constEnd())
                return *known;
            const int i = find(QString::fromLatin1(column.latin));
            m_byLiteral.insert(column.latin, i);
            return i;
        }
        return find(*column.text);
    }
    int find(const QString& name) const
    {
        // The exact spelling is tried first; the lower-case map is the fallback for callers whose
        // case differs from the schema.
        auto it = m_exact.constFind(name);
        if (it == m_exact.constEnd())
            it = m_caseBlind.constFind(name.toLower());
        if (it == m_caseBlind.constEnd())
            throw Error(QStringLiteral("No column %1 in %2").arg(name, m_def->name));
        return *it;
    }

    // The INSERT names every column, so the database never applies a DEFAULT clause itself. The
    // defaults are therefore read from the column's SQL text and bound as ordinary values.
    static QVariant defaultOf(const ColumnDef& c)
    {
        const QString extra = c.extra;
        // A column that may be Null starts as Null, even if its text also gives a default.
        if (!extra.contains("NOT NULL"))
            return QVariant(QMetaType::fromType<QString>());
        if (extra.contains("'      '"))
            return QStringLiteral("      ");
        if (extra.contains("' '"))
            return QStringLiteral(" ");
        if (extra.contains("DEFAULT 0"))
            return 0;
        return QString();
    }

    const TableDef* m_def;
    QSqlQuery m_query;
    bool m_sqlite;
    // Both maps lead from a name to the column's position; m_exact is asked before m_caseBlind.
    QHash<QString, int> m_exact, m_caseBlind;
    QHash<const void*, int> m_byLiteral;
    // The starting values of a row, fixed after construction. m_values is the row being built and
    // always has the same length and order.
    std::vector<QVariant> m_defaults;
    std::vector<QVariant> m_values;
};

QString rightAligned(const QString& s, int width = 6) { return s.rightJustified(width, ' '); }
// Padding on the left makes text order agree with number order: 42 becomes four blanks and "42",
// which sorts before "   100". Numbers longer than six digits are left unpadded.
QString billNumber(int n) { return rightAligned(QString::number(n)); }
// Stands for the billing that a bill does not take part in, such as the school number of an added
// county bill.
const QString kNoBill = QStringLiteral("      ");

// anyOf() takes the length from the array, so names can be added here without touching other code,
// though the same seed then picks different ones.
const char* const kLastNames[] = {
    "ABERDALE", "BANNICK", "CALLOWAY", "DRESCHER", "EBBINGTON", "FALLSTROM", "GARRETY", "HOLLENBACK",
    "IVERSLEY", "JANOVITZ", "KETTERING", "LOWRANCE", "MERRIWEATHER", "NORTHCOTT", "OSTRANDER", "PELLETIER",
    "QUIMBLY", "ROSSITER", "STAVELY", "THORNBURG", "UNDERHILL", "VANTASSEL", "WEXLER", "YARBOROUGH",
    "ZELLWEGER", "ASHBROOK", "BRIMLEY", "CORWINE", "DUNKERLY", "EMBERTON", "FITZHUGH", "GALLAHER",
    "HASKELL", "KINNAMON", "LINDQUIST", "MACREADY", "NESBITT", "O'DWYER", "PRENTISS", "RAWLINGS"};
const char* const kFirstNames[] = {
    "ALAN", "BEATRICE", "CLIFFORD", "DORA", "EDWIN", "FLORENCE", "GORDON", "HAZEL", "IRVING", "JUNE",
    "KENNETH", "LORRAINE", "MARVIN", "NORMA", "OSCAR", "PEARL", "RALPH", "SYLVIA", "THEODORE", "VERA",
    "WALLACE", "WINIFRED", "ARTHUR", "MABEL", "HOWARD", "EDNA", "LLOYD", "GLADYS", "VERNON", "IRENE"};
const char* const kStreets[] = {
    "MILL", "QUARRY", "HEMLOCK", "BROOKSIDE", "OLD FURNACE", "LAUREL", "SPRING HOLLOW", "TANNERY",
    "CHESTNUT RIDGE", "FALLING WATER", "KILN", "SAWMILL", "ORCHARD", "BEECHWOOD", "COVERED BRIDGE", "GRANGE HALL"};
const char* const kSuffixes[] = {"RD", "LN", "DR", "ST", "AVE", "PIKE", "CT", "WAY"};
// City, state and ZIP code are drawn as one row, so the three agree within an address.
const char* const kOtherCities[][3] = {
    {"FERNDALE", "PA", "16988"}, {"CASTLE HILL", "NJ", "08999"}, {"LAKE WINSLOW", "NY", "14999"},
    {"BRYCE", "OH", "44999"}, {"PORT ADDISON", "MD", "21999"}, {"SUN CREST", "FL", "33999"}};
const char* const kStates[] = {
    "AA", "AE", "AK", "AL", "AP", "AR", "AS", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "FM", "GA", "GU", "HI",
    "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MH", "MI", "MN", "MO", "MP", "MS", "MT", "NC",
    "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "PR", "PW", "RI", "SC", "SD", "TN", "TX",
    "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY"};
// The order matters: writeRealEstateBill() uses index 0 for residential, 1 to 5 for the other
// taxed uses and 6 for exempt property.
const char* const kLandUses[][2] = {
    {"R", "RESIDENTIAL"}, {"C", "COMMERCIAL"}, {"I", "INDUSTRIAL"}, {"A", "AGRICULTURAL"},
    {"V", "VACANT LAND"}, {"M", "MOBILE HOME"}, {"E", "EXEMPT"}};
// Occupations with their assessed values; only the employed pay the occupation tax.
const char* const kOccupations[][2] = {
    {"EMPLOYED", "100"}, {"RETIRED", "0"}, {"STUDENT", "0"}, {"HOMEMAKER", "0"}, {"UNEMPLOYED", "0"}};
// The status code says whether a bill is taxed at all, as the program reads
// it (the late billing of added bills, the adjustment window's list).
const char* statusCode(bool taxed) { return taxed ? "TAX" : "Non"; }

const char kMyCity[] = "MILLBROOK";
const char kMyZip[] = "16999";

// The installation's rates (the district row, the county row and the special taxes).
struct Rates {
    // Millages are dollars of tax per thousand dollars assessed: 5.5 mills on 20,000 is 110.00.
    // Discounts and penalties are percentages. The settings rows and the bills both read these
    // values, which keeps them consistent.
    double countyMill = 5.5, countyLibraryMill = 0.25, countyDebtMill = 0.5;
    double countyDisc = 2, countyPen = 10;
    double twpMill = 1.375, twpDisc = 2, twpPen = 10;
    // Only the first three special taxes are in use; the zero rates make tax columns 7 and 8 come
    // out as 0.
    std::array<double, 5> specialMill{0.5, 0.25, 0.2, 0, 0};
    double schoolMill = 14.25, schoolDebtMill = 0.75, schoolDisc = 2, schoolPen = 5;
    Money twpPerCapita = Money::dollars(5), twpOccupation = Money::dollars(10), schoolPerCapita = Money::dollars(5);
    double pcCountyDisc = 2, pcCountyPen = 10, pcTwpDisc = 2, pcTwpPen = 10, pcSchoolDisc = 2, pcSchoolPen = 10;
    // In assessed dollars, not tax: at 14.25 mills the exclusion of 8,000 is worth 114.00 a year.
    long long homesteadExclusion = 8000;

    // Columns 0 to 2 belong to the county, 3 to 8 to the municipality and the rest to the school.
    // The 9 must stay equal to kFirstSchoolColumn.
    double discountOf(int column) const { return column < 3 ? countyDisc : column < 9 ? twpDisc : schoolDisc; }
    double penaltyOf(int column) const { return column < 3 ? countyPen : column < 9 ? twpPen : schoolPen; }
};

// The early time frame bills the county and the municipality (columns 0 to
// 8), the late one the school (columns 9 and 10).
constexpr int kFirstSchoolColumn = 9;
// The columns realEstateTaxColumns() and perCapitaTaxColumns() name:
// taxbill::kTaxColumnCount and taxbill::percapita::kTaxColumnCount, which stand above the
// database and are not included here.
constexpr int kTaxColumnCount = 11;
// Columns 0 and 1 are the county's, 2 to 4 the municipality's, 5 and 6 the school's. Loops index
// the column lists up to these two counts, so a list with fewer names would be read past its end.
constexpr int kPerCapitaColumnCount = 7;

// Holds everything one run shares: rates, calendar, generator, bill counters and one Inserter for
// each bill table. Use an object for a single write(), because that call appends to the name lists
// and a second one would lengthen them.
class SampleWriter {
public:
    // The seed comes from the day and the bill count, so repeating both repeats the draws. Another
    // count gives a different sample, not a longer or shorter version of the same one.
    SampleWriter(int bills, const QDate& today)
        : m_bills(bills), m_today(today), m_cal(sampleCalendar(today)),
          m_rng(quint32(today.toJulianDay() * 7919 + bills)),
          m_master("TCMaster"), m_adjust("TCAdjust"), m_adds("TCAdds"), m_address("TCAddress"),
          m_installments("TCInstallments"), m_lateAddress("TCLateBillAddress"),
          m_pcMaster("PCMaster"), m_pcAdjust("PCAdjust"), m_pcAdds("PCAdds"), m_pcAddress("PCAddress"),
          m_pcLateAddress("PCLateBillAddress")
    {
    }

    void write()
    {
        // The lists run parallel to the tax columns: index c names a column's face, its discount
        // amount ("D" in front) and its penalty amount ("P" in front).
        for (const QString& c : realEstateTaxColumns()) {
            m_reD << "D" + c;
            m_reP << "P" + c;
        }
        for (const QString& c : perCapitaTaxColumns()) {
            m_pcD << "D" + c;
            m_pcP << "P" + c;
        }
        // Columns are numbered from 1 and the lists from 0, so m_payment[0] is "Payment1".
        for (int i = 1; i <= 3; ++i) {
            m_payment << QStringLiteral("Payment%1").arg(i);
            m_penPayment << QStringLiteral("PenPayment%1").arg(i);
            m_latePayment << QStringLiteral("LatePayment%1").arg(i);
            m_latePenPayment << QStringLiteral("LatePenPayment%1").arg(i);
        }
        writeSettings();
        // Both loops draw from the same generator, so a change to the real-estate draws also
        // changes the per capita bills. The settings use no random values.
        for (int i = 0; i < m_bills; ++i)
            writeRealEstateBill(i);
        for (int i = 0; i < m_bills; ++i)
            writePerCapitaBill(i);
    }

private:
    // Gives 0 to n - 1, so n must be above zero.
    int pick(int n) { return int(m_rng.bounded(quint32(n))); }
    // Takes one draw whenever it is called. Behind a condition with && or ?: it may not be called
    // at all, and then the later draws shift.
    bool chance(int percent) { return pick(100) < percent; }
    // Taking the array by reference lets the compiler supply its length. For a table of rows, the
    // result is a reference to a whole row.
    template <typename T, size_t N> const T& anyOf(const T (&list)[N]) { return list[pick(int(N))]; }

    // Both ends count: daysAgo(1, 60) gives yesterday at the latest and 60 days back at the
    // earliest.
    QDate daysAgo(int lo, int hi) { return m_today.addDays(-(lo + pick(hi - lo + 1))); }
    // An interim date: the first of a month one to three months back, in the tax year.
    QDate interimDate()
    {
        // In June this gives May, April or March. Early in the year the result is held at January,
        // since month 0 or below would make an invalid date.
        const int month = std::max(1, m_today.month() - 1 - pick(3));
        return QDate(m_today.year(), month, 1);
    }

    void writeSettings()
    {
        const QString year = m_cal.taxYear;
        // The same columns serve two bodies: in the row for district "00" SMR, S1MR, SD and SP
        // hold the county's rates, in the sample district's row the school's. The municipal rates
        // are in the T columns of the second row.
        Inserter mill("Millfile");
        mill.set("District", "00").set("Ward", "0").set("TaxYear", year)
            .set("SMR", r.countyMill).set("S1MR", r.countyLibraryMill).set("S1TaxName", "LIBRARY").set("LMR", 0.0)
            .set("SD", r.countyDisc).set("SP", r.countyPen).set("SMO", Money()).set("SPC", Money())
            .set("PCSD", r.pcCountyDisc).set("PCSP", r.pcCountyPen);
        // Also clears the row, so the district row below does not inherit the county's values.
        mill.insert();

        // The first installment carries no penalty amount, so past its due
        // date it cannot be paid on its own.
        mill.set("District", kSampleDistrict).set("Ward", kSampleWard).set("TaxYear", year)
            .set("SMR", r.schoolMill).set("S1MR", r.schoolDebtMill).set("S1TaxName", "SCH DEBT").set("LMR", 0.0)
            .set("SD", r.schoolDisc).set("SP", r.schoolPen).set("SMO", Money()).set("SPC", r.schoolPerCapita)
            .set("PCSD", r.pcSchoolDisc).set("PCSP", r.pcSchoolPen)
            .set("TMR", r.twpMill).set("TD", r.twpDisc).set("TP", r.twpPen)
            .set("TMO", r.twpOccupation).set("TPC", r.twpPerCapita).set("TPC2", Money())
            .set("PCTD", r.pcTwpDisc).set("PCTP", r.pcTwpPen)
            .set("MailDate", m_cal.mailDate).set("DiscDate", m_cal.discDate).set("FaceDate1", m_cal.faceDate1)
            .set("FaceDate2", m_cal.faceDate2).set("PenDate", m_cal.penDate).set("LastDate", m_cal.lastDate)
            .set("TaxDate", m_cal.taxDate).set("Payment1Date", m_cal.payment1Date)
            .set("Payment2Date", m_cal.payment2Date).set("Payment3Date", m_cal.payment3Date).set("Payment1Penalty", "N")
            .set("LateMailDate", m_cal.lateMailDate).set("LateDiscDate", m_cal.lateDiscDate)
            .set("LateFaceDate1", m_cal.lateFaceDate1).set("LateFaceDate2", m_cal.lateFaceDate2)
            .set("LatePenDate", m_cal.latePenDate).set("LateLastDate", m_cal.lateLastDate)
            .set("LateTaxDate", m_cal.lateTaxDate).set("LatePayment1Date", m_cal.latePayment1Date)
            .set("LatePayment2Date", m_cal.latePayment2Date).set("LatePayment3Date", m_cal.latePayment3Date)
            .set("LatePayment1Penalty", "N")
            .set("BillCounty", "E").set("BillTwp", "E").set("BillSchool", "L")
            // The payee and office-hours lines as the bill forms have room for them.
            .set("Line1", "DANA L. FAIRWEATHER").set("Line2", "41 QUARRY ROAD").set("Line3", "MILLBROOK PA 16999")
            .set("Line4", "TUESDAY AND THURSDAY").set("Line5", "9 AM TO 4 PM").set("Line6", "").set("Line7", "")
            .set("LateLine1", "DANA L. FAIRWEATHER").set("LateLine2", "41 QUARRY ROAD").set("LateLine3", "MILLBROOK PA 16999")
            .set("LateLine4", "TUESDAY AND THURSDAY").set("LateLine5", "9 AM TO 4 PM")
            .set("LateLine6", "INSTALLMENTS: SEE COUPONS").set("LateLine7", "")
            .set("TCPhone", "(555) 010-0142").set("LateTCPhone", "(555) 010-0142")
            .set("PrintEscrow", 1).set("LatePrintEscrow", 1)
            .set("PLine1", "").set("PLine2", "").set("LatePLine1", "").set("LatePLine2", "")
            .set("SchoolFormula", "N").set("SchoolStebRatio", 0.0).set("SchoolMarketRatio", 0.0)
            .set("HSExclusion", r.homesteadExclusion).set("FSExclusion", 0)
            .set("Tolerance", Money::dollars(1)).set("CertFee", Money::dollars(25));
        mill.insert();

        Inserter spec("Spectax");
        struct Special { const char* district; const char* ward; const char* key; const char* name; const char* desc;
                         const char* shortDesc; double mill, disc, pen; const char* flag; };
        // These rates are the ones computeTaxes() applies: the first row to column 2, the other
        // three to columns 4 to 6. A tax added here needs its rate there too. Key "000001" appears
        // twice, under different districts.
        const Special specials[] = {
            {"00", "0", "000001", "CNTY DEBT", "COUNTY DEBT SERVICE", "Cnty Debt", r.countyDebtMill, r.countyDisc, r.countyPen, " "},
            {kSampleDistrict, kSampleWard, "000001", "FIRE", "FIRE PROTECTION", "Fire", r.specialMill[0], r.twpDisc, r.twpPen, " "},
            {kSampleDistrict, kSampleWard, "000002", "ST LIGHT", "STREET LIGHTS", "St Light", r.specialMill[1], r.twpDisc, r.twpPen, " "},
            {kSampleDistrict, kSampleWard, "000003", "PARKS", "PARKS AND RECREATION", "Parks", r.specialMill[2], r.twpDisc, r.twpPen, "N"},
        };
        for (const Special& s : specials) {
            spec.set("District", s.district).set("Ward", s.ward).set("TaxYear", year).set("TaxKey", s.key)
                .set("TaxName", s.name).set("Desc1", s.desc).set("ShortDesc1", s.shortDesc)
                .set("Mill", s.mill).set("Discount", s.disc).set("Penalty", s.pen).set("SpecFlag", s.flag);
            spec.insert();
        }

        // One-off rows go through the static insert() at the end of the class, which needs no
        // prepared statement kept for it.
        insert("tbl_District", {{"District", kSampleDistrict}, {"Ward", kSampleWard}, {"IntNo", 0}});
        insert("tbl_Twpboro", {{"District", kSampleDistrict}, {"Ward", kSampleWard}, {"Twpboro", "MILLBROOK"},
                               {"BTFlag", "T"}, {"SchoolName", "MILLBROOK AREA SCHOOL DISTRICT"}, {"SchoolID", 7}});
        insert("tbl_County", {{"County", "Quarne County"}, {"TCName", "Dana L. Fairweather"}});
        for (const char* s : kStates)
            insert("tbl_States", {{"State", s}});
        for (const auto& l : kLandUses)
            insert("tbl_LandUse", {{"LandUse", l[0]}, {"Desc1", l[1]}});
        // "Built-in PDF" is the program's own PDF printer, so a machine without printers still prints.
        for (const char* role : {"Letter", "Receipt", "PDF"})
            insert("tbl_Printers", {{"PrinterType", role}, {"DeviceName", "Built-in PDF"}});
        insert("tbl_ReceiptNum", {{"REReceiptNum", 1}, {"PCReceiptNum", 1}, {"ReceiptNumCombined", 1}});
    }

    // --- Real estate ---------------------------------------------------------------

    enum class Kind { Regular, Exempt, Interim, AddedCounty, AddedSchool };

    // The parts of a real-estate bill that a version may change.
    struct ReVersion {
        // Assessed values in whole dollars; setAmounts() writes market values as twice these.
        long long land = 0, impr = 0;
        long long lateExclusion = 0;   // homestead exclusion of the late (school) billing
        // Months taxed out of twelve; interim bills have fewer.
        int months = 12, schoolMonths = 12;
        // countyBill covers the whole early billing, the county's columns and the municipality's
        // alike. schoolBill covers columns 9 and 10.
        bool exempt = false, countyBill = true, schoolBill = true;
        std::array<Money, kTaxColumnCount> face{};
        bool installments = false;
        // Results of computeTaxes(), like face. They go stale when an assessment, exclusion or
        // month count changes, until it is called again.
        amounts::InstallmentPlan early, late;
    };

    // Derives the faces and installment plans from the other members, so it must run after every
    // change to them and before the version is written. Faces are cleared first; columns of a body
    // that is not billed, and all columns of an exempt property, stay zero.
    void computeTaxes(ReVersion& v)
    {
        v.face = {};
        if (v.exempt)
            return;
        const long long e = v.land + v.impr;
        // The exclusion lowers only the school's base. With 40,000 assessed and 8,000 excluded,
        // the county tax is 220.00 on the full 40,000, while the school tax is 456.00 on 32,000.
        // The exclusion must not exceed the assessment, or the base turns negative.
        const long long l = e - v.lateExclusion;
        if (v.countyBill) {
            v.face[0] = amounts::taxOn(e, r.countyMill, v.months);
            v.face[1] = amounts::taxOn(e, r.countyLibraryMill, v.months);
            v.face[2] = amounts::taxOn(e, r.countyDebtMill, v.months);
            v.face[3] = amounts::taxOn(e, r.twpMill, v.months);
            for (int s = 0; s < 5; ++s)
                v.face[4 + s] = amounts::taxOn(e, r.specialMill[s], v.months);
        }
        if (v.schoolBill) {
            v.face[9] = amounts::taxOn(l, r.schoolMill, v.schoolMonths);
            v.face[10] = amounts::taxOn(l, r.schoolDebtMill, v.schoolMonths);
        }
        // Installments are offered on the school bill only. The windows tie
        // a time frame's installments to one body (the early ones to the
        // municipality, the late ones to the school), while a payment by
        // installments settles every body of its frame; the early frame also
        // bills the county, so installments there would leave its tax unpaid.
        v.early = {};
        v.late = {};
        if (v.installments) {
            std::vector<Money> faces, penalties;
            for (int c = kFirstSchoolColumn; c < kTaxColumnCount; ++c) {
                faces.push_back(v.face[c]);
                // These are whole columns with penalty added, not the penalty alone;
                // planInstallments() takes its thirds from them.
                penalties.push_back(amounts::withPenalty(v.face[c], r.penaltyOf(c)));
            }
            // schoolPen is also what penaltyOf() returns for these columns. With different rates
            // the split could miss its target and throw.
            v.late = amounts::planInstallments(faces, penalties, r.schoolPen);
        }
    }

    // Amounts, installments and exclusions of a version into a TCMaster or TCAdjust row.
    void setAmounts(Inserter& row, const ReVersion& v)
    {
        // The list order has to match the column numbers used in computeTaxes().
        const QStringList& cols = realEstateTaxColumns();
        for (int c = 0; c < kTaxColumnCount; ++c) {
            row.set(cols[c], v.face[c])
                .set(m_reD[c], amounts::discounted(v.face[c], r.discountOf(c)))
                .set(m_reP[c], amounts::withPenalty(v.face[c], r.penaltyOf(c)));
        }
        row.set("AssLand", v.land).set("AssImpr", v.impr).set("MVLand", v.land * 2).set("MVImpr", v.impr * 2);
        // Without a school tax there is nothing to exclude, so the homestead columns keep their
        // defaults.
        if (v.lateExclusion > 0 && !v.exempt && v.schoolBill) {
            // The tax the exclusion is worth at the school millage. A full year of 8,000 gives
            // 114.00 face, 111.72 discounted and 119.70 with penalty.
            const Money exc = amounts::taxOn(v.lateExclusion, r.schoolMill, v.schoolMonths);
            row.set("LateHFFlag", "A").set("LateHomesteadFlag", "H")
                .set("LateHomesteadValue", r.homesteadExclusion).set("LateHSExclusion", v.lateExclusion)
                .set("LateExcFace", exc).set("LateDExcFace", amounts::discounted(exc, r.schoolDisc))
                .set("LatePExcFace", amounts::withPenalty(exc, r.schoolPen));
        }
        // The early plan is always empty here, so Payment1 to 3 take its amounts and only the late
        // columns receive real payments.
        if (v.installments) {
            for (int i = 0; i < 3; ++i) {
                row.set(m_payment[i], v.early.payment[i])
                    .set(m_penPayment[i], v.early.penPayment[i])
                    .set(m_latePayment[i], v.late.payment[i])
                    .set(m_latePenPayment[i], v.late.penPayment[i]);
            }
        }
    }

    // What stays the same through all versions of a bill. Assessments, taxes and installments are
    // in ReVersion, so an adjustment row repeats this part unchanged.
    struct ReBill {
        QString control, billNo, scBillNo, map, scControl;
        QString name, coOwner, addr1, city, state, zip, zip2;
        QString desc1, acreage, landUse, landUseDesc, deedBook, deedPage;
        QString situsNumber, situsStreet, situsSuffix;
        // An invalid date means that this billing covers the full year; setDescription() tests for
        // it.
        QDate ctIntDate, scIntDate;
        QString aaFlag = " ";
    };

    // The descriptive columns a version repeats from the bill.
    void setDescription(Inserter& row, const ReBill& b, const ReVersion& v)
    {
        // Used for the master and the adjustment rows alike, so any column named here must exist
        // in both tables.
        row.set("Control", b.control).set("BillNo", b.billNo).set("SCBillNo", b.scBillNo).set("Map", b.map)
            .set("SCControl", b.scControl)
            .set("Name", b.name).set("CoOwner", b.coOwner).set("Addr1", b.addr1).set("Addr2", "").set("Addr3", "")
            .set("City", b.city).set("State", b.state).set("ZipCode", b.zip).set("ZipCode2", b.zip2)
            .set("Desc1", b.desc1).set("Desc2", "").set("Desc3", "").set("Acreage", b.acreage)
            .set("LandUse", b.landUse).set("LDesc", b.landUseDesc.leftJustified(50, ' '))
            .set("DeedBook", b.deedBook).set("DeedPage", b.deedPage)
            .set("SitusStreet", b.situsStreet).set("SitusSuffix", b.situsSuffix).set("SitusDirection", "")
            .set("SitusDesc1", b.situsNumber + ' ' + b.situsStreet + ' ' + b.situsSuffix).set("SitusDesc2", "")
            .set("SitusStreetNumber", b.situsNumber).set("SitusHouseNumber", b.situsNumber)
            .set("StreetName", b.situsStreet)
            .set("TrailerCode", "").set("HouseNumber", "").set("RearCode", "").set("HalfCode", "").set("PreDirection", "")
            .set("Suffix", "").set("PostDirection", "").set("ApartmentNumber", "").set("ComplexName", "")
            .set("StreetIDNumber", "").set("CleanAndGreen", "").set("AAFlag", b.aaFlag);
        // Without an interim date the date column keeps its default, and the year and months are
        // written as four and two blanks.
        if (b.ctIntDate.isValid())
            row.set("CTIntDate", b.ctIntDate).set("CTTaxYear", m_cal.taxYear).set("CTMonths", QString::number(v.months));
        else
            row.set("CTTaxYear", "    ").set("CTMonths", "  ");
        if (b.scIntDate.isValid())
            row.set("SCIntDate", b.scIntDate).set("SCTaxYear", m_cal.taxYear).set("SCMonths", QString::number(v.schoolMonths));
        else
            row.set("SCTaxYear", "    ").set("SCMonths", "  ");
        // v must already have been through computeTaxes(), as its faces and plans are written as
        // they stand.
        setAmounts(row, v);
    }

    // Writes three rows for each plan that has payments. AdjNo 0 marks the plan of the bill as
    // issued, and higher numbers that of the adjustment with the same number.
    void writeInstallmentRows(const ReBill& b, const ReVersion& v, int adjNo)
    {
        const QStringList& cols = realEstateTaxColumns();
        for (const bool early : {true, false}) {
            const amounts::InstallmentPlan& plan = early ? v.early : v.late;
            if (plan.payment[0].isZero() && plan.payment[1].isZero() && plan.payment[2].isZero())
                continue;
            // A plan counts its columns from 0. For the school that is column 9 of the full list,
            // so plan column 1 is written to column 10.
            const int first = early ? 0 : kFirstSchoolColumn;
            for (int i = 0; i < 3; ++i) {
                // A row carries only the bill number of its own billing and leaves the other one
                // blank.
                m_installments.set("District", kSampleDistrict).set("Ward", kSampleWard).set("Control", b.control)
                    .set("Map", b.map).set("BillNo", early ? b.billNo : kNoBill).set("SCBillNo", early ? kNoBill : b.scBillNo)
                    .set("AdjNo", adjNo).set("InstallmentNumber", i + 1).set("EarlyLate", early ? "E" : "L")
                    .set("Payment", plan.payment[i]).set("PenPayment", plan.penPayment[i]);
                for (size_t c = 0; c < plan.face.size(); ++c) {
                    m_installments.set(cols[first + int(c)], plan.face[c][i]).set(m_reP[first + int(c)], plan.penalty[c][i]);
                }
                m_installments.insert();
            }
        }
    }

    // Bill 0 and bills 5 to 8 stay regular because writeRealEstateBill() gives 5 to 8 fixed
    // events: 5 is adjusted, 6 gets a new address, 7 has installments, and 8 has both installments
    // and an adjustment.
    Kind realEstateKind(int i)
    {
        // The first bills show one of each kind, so that even a small sample has them all.
        switch (i) {
        case 1: return Kind::Exempt;
        case 2: return Kind::Interim;
        case 3: return Kind::AddedCounty;
        case 4: return Kind::AddedSchool;
        default: break;
        }
        if (i < 9)
            return Kind::Regular;
        // One roll decides, so the shares are exclusive: 4 percent exempt, 2 added for the county,
        // 1 added for the school, 4 interim and 89 regular.
        const int roll = pick(100);
        return roll < 4 ? Kind::Exempt : roll < 6 ? Kind::AddedCounty : roll < 7 ? Kind::AddedSchool
             : roll < 11 ? Kind::Interim : Kind::Regular;
    }

    // Settles the kind and bill numbers first, then the owner and property, then the taxes. The
    // master row is written before the installment, added-bill, adjustment and address rows that
    // share its control and bill numbers.
    void writeRealEstateBill(int i)
    {
        const Kind kind = realEstateKind(i);
        ReBill b;
        ReVersion v;
        // Padded to eight digits, so the first bill has control number 00010000.
        b.control = QStringLiteral("%1").arg(10000 + i, 8, 10, QChar('0'));
        // Forty lots to a block: bill index 85 gives block 003, lot 006.
        b.map = QStringLiteral("%1-%2-%3").arg(kSampleDistrict).arg(1 + i / 40, 3, 10, QChar('0')).arg(1 + i % 40, 3, 10, QChar('0'));
        const bool added = kind == Kind::AddedCounty || kind == Kind::AddedSchool;
        if (kind == Kind::AddedCounty) {
            // County and school additions share one counter, so an A number is used only once
            // among real-estate bills. "A" and five digits fill the same six places as an ordinary
            // number.
            b.billNo = QStringLiteral("A%1").arg(++m_addedRe, 5, 10, QChar('0'));
            b.scBillNo = kNoBill;
            v.schoolBill = false;
        } else if (kind == Kind::AddedSchool) {
            b.billNo = kNoBill;
            b.scBillNo = QStringLiteral("A%1").arg(++m_addedRe, 5, 10, QChar('0'));
            b.scControl = b.control;
            v.countyBill = false;
        } else {
            // Added bills do not use up a number. Indexes 0 to 2 take bills 1 to 3, indexes 3 and
            // 4 are additions, and index 5 takes bill 4 with school number 200004.
            ++m_billedRe;
            b.billNo = billNumber(m_billedRe);
            b.scBillNo = QString::number(200000 + m_billedRe);
        }

        // Owner and property.
        const QString last = anyOf(kLastNames), first = anyOf(kFirstNames);
        b.name = QStringLiteral("%1 %2 %3").arg(last, first, QChar('A' + pick(26)));
        b.coOwner = chance(40) ? QStringLiteral("%1 %2").arg(last, anyOf(kFirstNames)) : QString();
        b.situsNumber = QString::number(10 + pick(1990));
        b.situsStreet = anyOf(kStreets);
        b.situsSuffix = anyOf(kSuffixes);
        // One owner in ten has mail sent out of town; for the others the mailing address is the
        // property's own.
        if (chance(10)) {
            const auto& other = anyOf(kOtherCities);
            b.addr1 = QStringLiteral("%1 %2 %3").arg(10 + pick(8990)).arg(anyOf(kStreets), anyOf(kSuffixes));
            b.city = other[0];
            b.state = other[1];
            b.zip = other[2];
        } else {
            b.addr1 = b.situsNumber + ' ' + b.situsStreet + ' ' + b.situsSuffix;
            b.city = kMyCity;
            b.state = "PA";
            b.zip = kMyZip;
        }
        b.zip2 = chance(30) ? QStringLiteral("%1").arg(pick(10000), 4, 10, QChar('0')) : QString();
        const int use = kind == Kind::Exempt ? 6 : chance(80) ? 0 : 1 + pick(5);
        b.landUse = kLandUses[use][0];
        b.landUseDesc = kLandUses[use][1];
        b.desc1 = QStringLiteral("LOT %1 %2 %3").arg(1 + i % 40).arg(b.situsStreet, b.situsSuffix);
        // Gives 0.25 to 4.99 acres.
        b.acreage = QString::number((25 + pick(475)) / 100.0, 'f', 2);
        b.deedBook = QString::number(1000 + pick(2000));
        b.deedPage = QString::number(1 + pick(999));
        b.aaFlag = chance(1) ? "A" : " ";

        // Land is assessed at 5,000 to 39,900 in steps of 100.
        v.land = 100LL * (50 + pick(350));
        // Homes run from 20,000 to 149,900 and other uses to twice that. Vacant land has no
        // improvements, and its draw is skipped.
        v.impr = b.landUse == "V" ? 0 : 100LL * (200 + pick(1300)) * (b.landUse == "R" ? 1 : 2);
        v.exempt = kind == Kind::Exempt;
        if (b.landUse == "R" && chance(60))
            v.lateExclusion = std::min(r.homesteadExclusion, v.land + v.impr);
        // Every interim bill and half of the added ones cover only part of the year.
        if (kind == Kind::Interim || (added && chance(50))) {
            b.ctIntDate = interimDate();
            b.scIntDate = b.ctIntDate;
            // The starting month counts in full: 1 March leaves 13 - 3 = 10 months.
            v.months = 13 - b.ctIntDate.month();
            v.schoolMonths = v.months;
            // An added bill has a single billing, so the date of the other one is cleared again
            // after both month counts are set.
            if (kind == Kind::AddedCounty)
                b.scIntDate = QDate();
            if (kind == Kind::AddedSchool)
                b.ctIntDate = QDate();
        }
        // Exempt and added bills have no installments, which also lets computeTaxes() return early
        // for an exempt bill without building a plan.
        v.installments = !added && !v.exempt && (i == 7 || i == 8 || (i > 8 && chance(15)));
        computeTaxes(v);

        // The master row, as billed.
        setDescription(m_master, b, v);
        // Decided before the master row is written because its AdjFlag must announce the
        // adjustment rows that follow. Exempt bills are left out: they have no tax to adjust.
        const bool adjusted = !v.exempt && (i == 5 || i == 8 || (i > 8 && chance(8)));
        const bool readdressed = i == 6 || (i > 8 && chance(6));
        m_master.set("District", kSampleDistrict).set("Ward", kSampleWard)
            .set("AdjFlag", adjusted ? "A" : " ").set("CAddrFlag", readdressed ? "A" : " ")
            .set("Exempt", v.exempt ? "E" : " ").set("TaxClaimFlag", chance(2) ? "Y" : " ")
            .set("WebSite", "www.quarne-tax.example").set("WebControl", b.control)
            .set("WebPassword", QStringLiteral("QX%1").arg(pick(10000), 4, 10, QChar('0')));
        if (!added) // an added bill leaves the late assessment Null
            m_master.set("LateAssLand", v.land).set("LateAssImpr", v.impr);
        m_master.insert();
        if (v.installments)
            writeInstallmentRows(b, v, 0);

        // An added bill gets a row in TCAdds; any other bill gets one in TCLateBillAddress.
        if (added) {
            // The date is the interim date of whichever billing has one. An added bill for the
            // full year takes a random day in the last 60.
            m_adds.set("Control", b.control).set("BillNo", b.billNo).set("SCBillNo", b.scBillNo)
                .set("AdjDate", b.ctIntDate.isValid() ? b.ctIntDate : b.scIntDate.isValid() ? b.scIntDate : daysAgo(1, 60))
                .set("Reason", "NEW CONSTRUCTION")
                .set("CFlag", v.countyBill ? "A" : " ").set("TFlag", v.countyBill ? "A" : " ")
                .set("SFlag", v.schoolBill ? "A" : " ")
                .set("CTTaxYear", m_cal.taxYear).set("CTIntDate", b.ctIntDate)
                .set("SCTaxYear", m_cal.taxYear).set("SCIntDate", b.scIntDate).set("SCControl", b.scControl);
            m_adds.insert();
        } else {
            m_lateAddress.set("Billno", b.billNo).set("Name", b.name).set("Addr1", b.addr1).set("Addr2", "")
                .set("City", b.city).set("State", b.state).set("ZipCode", b.zip);
            m_lateAddress.insert();
        }

        if (adjusted)
            writeRealEstateAdjustments(b, v);
        if (readdressed)
            writeRealEstateAddresses(b);
    }

    // Writes one or two successive versions. Each starts from the one before, not from the bill as
    // issued, so a second adjustment keeps the first one's reduction.
    void writeRealEstateAdjustments(const ReBill& b, const ReVersion& billed)
    {
        const int versions = chance(25) ? 2 : 1;
        ReVersion previous = billed;
        // The first adjustment is at least 20 days old and the second follows 1 to 10 days later,
        // so neither falls in the future.
        QDate when = daysAgo(20, 60);
        for (int n = 1; n <= versions; ++n) {
            ReVersion v = previous;
            const char* reason;
            if (n == 1) {
                reason = "ASSESSMENT APPEAL";
                // Lowers the improvements to 70 to 90 percent, then cuts to whole hundreds: 45,300
                // at 73 percent is 33,069, stored as 33,000.
                v.impr = v.impr * (70 + pick(21)) / 100 / 100 * 100;
            } else {
                reason = "CORRECTED ASSESSMENT";
                // Moves the land value by up to 2,000 either way. A draw of 20 means no change,
                // and the flags below then stay blank.
                v.land += 100LL * (pick(41) - 20);
            }
            // A lower assessment may fall below the exclusion carried over from the previous
            // version, so the limit is applied again before the taxes are computed.
            if (v.lateExclusion > v.land + v.impr)
                v.lateExclusion = v.land + v.impr;
            computeTaxes(v);
            setDescription(m_adjust, b, v);
            // Returns "A" if any column from from up to, but not including, to differs from the
            // previous version. It reads previous by reference, so it must be called before
            // previous is replaced at the end of the loop.
            const auto changed = [&](int from, int to) {
                for (int c = from; c < to; ++c)
                    if (v.face[c] != previous.face[c])
                        return "A";
                return " ";
            };
            m_adjust.set("AdjNo", n).set("AdjDate", when).set("Reason", reason).set("AdjFlag", "A")
                .set("CFlag", changed(0, 3)).set("TFlag", changed(3, 9)).set("SFlag", changed(9, kTaxColumnCount));
            m_adjust.insert();
            // The new taxes need a new plan, stored under this adjustment's number beside the one
            // of the bill as issued.
            if (v.installments)
                writeInstallmentRows(b, v, n);
            previous = v;
            when = when.addDays(1 + pick(10));
        }
    }

    void writeRealEstateAddresses(const ReBill& b)
    {
        const int versions = chance(20) ? 2 : 1;
        for (int n = 1; n <= versions; ++n) {
            const bool newOwner = chance(50);
            // A forwarding order applies only if the owner stayed the same; it is also the only
            // case here that moves the address out of town.
            const bool usps = !newOwner && chance(30);
            const auto& other = anyOf(kOtherCities);
            // With two changes the first is dated 11 to 20 days back and the second 1 to 10, so
            // AddrID order is also date order. A single change falls in the last 10 days.
            m_address.set("Control", b.control).set("BillNo", b.billNo).set("SCBillNo", b.scBillNo).set("AddrID", n)
                .set("Name", newOwner ? QStringLiteral("%1 %2 %3").arg(anyOf(kLastNames), anyOf(kFirstNames), QChar('A' + pick(26))) : b.name)
                .set("Map", b.map).set("CoOwner", newOwner ? QString() : b.coOwner)
                .set("Addr1", QStringLiteral("%1 %2 %3").arg(10 + pick(8990)).arg(anyOf(kStreets), anyOf(kSuffixes)))
                .set("Addr2", "").set("Addr3", "")
                .set("City", usps ? other[0] : kMyCity).set("State", usps ? other[1] : "PA")
                .set("ZipCode", usps ? other[2] : kMyZip).set("ZipCode2", "")
                .set("ADate", daysAgo(1 + 10 * (versions - n), 10 + 10 * (versions - n)))
                .set("Reason", newOwner ? "NEW OWNER - DEED RECORDED" : usps ? "FORWARDING ORDER USPS Address Change" : "MAILING ADDRESS CORRECTED")
                .set("Reportable", newOwner || usps ? 1 : 0).set("USPS", usps ? 1 : 0);
            m_address.insert();
        }
    }

    // --- Per capita ----------------------------------------------------------------

    struct PcAmounts {
        // Faces in perCapitaTaxColumns() order, all zero until set.
        std::array<Money, kPerCapitaColumnCount> face{};
    };

    void setPerCapitaAmounts(Inserter& row, const PcAmounts& a)
    {
        const QStringList& cols = perCapitaTaxColumns();
        for (int c = 0; c < kPerCapitaColumnCount; ++c) {
            // Per capita taxes have their own rates and column limits, so discountOf() and
            // penaltyOf(), which count real-estate columns, do not fit here.
            const double disc = c < 2 ? r.pcCountyDisc : c < 5 ? r.pcTwpDisc : r.pcSchoolDisc;
            const double pen = c < 2 ? r.pcCountyPen : c < 5 ? r.pcTwpPen : r.pcSchoolPen;
            row.set(cols[c], a.face[c]).set(m_pcD[c], amounts::discounted(a.face[c], disc))
                .set(m_pcP[c], amounts::withPenalty(a.face[c], pen));
        }
    }

    // A regular bill of an employed resident comes to 5.00 + 10.00 for the municipality and 5.00
    // for the school; without employment the 10.00 is zero. Unlike real estate, nothing is reduced
    // for part of a year.
    PcAmounts perCapitaTaxes(bool countyBill, bool schoolBill, bool employed)
    {
        PcAmounts a;
        if (countyBill) {
            // The county levies no per capita or occupation tax here (its rates are 0).
            a.face[2] = r.twpPerCapita;
            a.face[4] = employed ? r.twpOccupation : Money();
        }
        if (schoolBill)
            a.face[5] = r.schoolPerCapita;
        return a;
    }

    // Follows the plan of the real-estate bills: indexes 1 to 4 show the special kinds, 5 and 7 an
    // adjustment, 6 an address change, and later ones are drawn. The master row comes first, then
    // the rows that refer to it.
    void writePerCapitaBill(int i)
    {
        Kind kind = Kind::Regular;
        switch (i) {
        case 1: kind = Kind::Exempt; break;
        case 2: kind = Kind::Interim; break;
        case 3: kind = Kind::AddedCounty; break;
        case 4: kind = Kind::AddedSchool; break;
        default:
            if (i > 8) {
                // The shares are 3 percent exempt, 1 added for each billing, 3 interim and 92
                // regular.
                const int roll = pick(100);
                kind = roll < 3 ? Kind::Exempt : roll < 4 ? Kind::AddedCounty : roll < 5 ? Kind::AddedSchool
                     : roll < 8 ? Kind::Interim : Kind::Regular;
            }
        }
        const bool added = kind == Kind::AddedCounty || kind == Kind::AddedSchool;
        // Starting at 500000 keeps these control numbers apart from the real-estate ones, which
        // start at 10000, for samples of up to 490,000 bills.
        const QString control = QStringLiteral("%1").arg(500000 + i, 8, 10, QChar('0'));
        QString billNo, scBillNo;
        if (kind == Kind::AddedCounty) {
            billNo = QStringLiteral("A%1").arg(++m_addedPc, 5, 10, QChar('0'));
            scBillNo = kNoBill;
        } else if (kind == Kind::AddedSchool) {
            billNo = kNoBill;
            scBillNo = QStringLiteral("A%1").arg(++m_addedPc, 5, 10, QChar('0'));
        } else {
            // Per capita bills have their own counters, so both kinds of bill start again at
            // number 1.
            ++m_billedPc;
            billNo = billNumber(m_billedPc);
            scBillNo = QString::number(200000 + m_billedPc);
        }

        // Index 0 of kOccupations is the employed entry and 1 to 4 are the untaxed ones. The first
        // bill is always employed, so even the smallest sample has an occupation tax.
        const int occupation = i == 0 ? 0 : chance(55) ? 0 : 1 + pick(4);
        const bool employed = occupation == 0;
        const QString last = anyOf(kLastNames), first = anyOf(kFirstNames);
        const QString middle = QChar('A' + pick(26));
        const QString suffix = chance(5) ? "JR" : "";
        const QString streetNumber = QString::number(10 + pick(1990));
        const QString street = QStringLiteral("%1 %2").arg(anyOf(kStreets), anyOf(kSuffixes));
        // Filed last name first, as the adjustment and address change windows
        // write a name, so name-ordered reports keep the sample's rows together.
        const QString name = last + (suffix.isEmpty() ? QString() : ' ' + suffix) + QStringLiteral(", ") + first + ' ' + middle;
        const bool exempt = kind == Kind::Exempt;
        // Only an added school bill drops the early taxes, and only an added county bill drops the
        // school's.
        PcAmounts a = exempt ? PcAmounts{} : perCapitaTaxes(kind != Kind::AddedSchool, kind != Kind::AddedCounty, employed);
        QDate ctInt, scInt;
        // The two dates are drawn separately and may differ, unlike those of a real-estate bill.
        if (kind == Kind::Interim || (added && chance(50))) {
            ctInt = kind == Kind::AddedSchool ? QDate() : interimDate();
            scInt = kind == Kind::AddedCounty ? QDate() : interimDate();
        }
        const bool adjusted = !exempt && (i == 5 || i == 7 || (i > 8 && chance(5)));
        const bool readdressed = i == 6 || (i > 8 && chance(5));

        // Birth years lie 18 to 87 years back, and the day stops at 28 so that it exists in every
        // month.
        m_pcMaster.set("District", kSampleDistrict).set("Ward", kSampleWard).set("Control", control)
            .set("BillNo", billNo).set("SCBillNo", scBillNo)
            .set("Name", name).set("Prefix", "").set("FName", first).set("MName", middle).set("LName", last)
            .set("Suffix", suffix).set("Relationship", i % 3 == 0 ? "HEAD" : i % 3 == 1 ? "SPOUSE" : "RESIDENT")
            .set("Addr1", "").set("Addr2", streetNumber + ' ' + street).set("StreetNumber", streetNumber)
            .set("StreetName", street).set("StreetSuffix", "").set("AptLot", "")
            .set("City", kMyCity).set("State", "PA").set("ZipCode", kMyZip).set("ZipCode2", "")
            .set("OccuCode", statusCode(!exempt)).set("OccuDesc", kOccupations[occupation][0])
            .set("OccuValue", kOccupations[occupation][1])
            .set("Birthdate", QDate(m_today.year() - 18 - pick(70), 1 + pick(12), 1 + pick(28)))
            .set("SSN", "")
            .set("AdjFlag", adjusted ? "A" : " ").set("CAddrFlag", readdressed ? "A" : " ")
            .set("Exempt", exempt ? "E" : " ")
            .set("CTTaxYear", m_cal.taxYear).set("CTIntDate", ctInt).set("SCTaxYear", m_cal.taxYear).set("SCIntDate", scInt);
        setPerCapitaAmounts(m_pcMaster, a);
        m_pcMaster.insert();

        if (added) {
            // The flags follow the amounts, not the kind of bill. An added early bill gets TFlag
            // "A" but a blank CFlag, because the county's two columns are zero.
            const auto any = [&](int from, int to) {
                for (int c = from; c < to; ++c)
                    if (a.face[c] > Money())
                        return "A";
                return " ";
            };
            m_pcAdds.set("Control", control).set("BillNo", billNo).set("SCBillNo", scBillNo)
                .set("AdjDate", daysAgo(1, 60)).set("Reason", "NEW RESIDENT")
                .set("CFlag", any(0, 2)).set("TFlag", any(2, 5)).set("SFlag", any(5, kPerCapitaColumnCount))
                .set("CTTaxYear", m_cal.taxYear).set("CTIntDate", ctInt).set("SCTaxYear", m_cal.taxYear).set("SCIntDate", scInt);
            m_pcAdds.insert();
        } else {
            m_pcLateAddress.set("Billno", billNo).set("Name", name).set("Addr1", "").set("Addr2", streetNumber + ' ' + street)
                .set("City", kMyCity).set("State", "PA").set("ZipCode", kMyZip);
            m_pcLateAddress.insert();
        }

        if (adjusted) {
            // An exoneration takes the municipal and school taxes off; a retirement the occupation tax.
            const bool exonerate = i == 5 || (i != 7 && chance(50));
            PcAmounts n = a;
            int newOccupation = occupation;
            if (exonerate) {
                n = PcAmounts{};
            } else {
                // Index 1 of kOccupations is the retired entry, matching the reason written below;
                // column 4 is the occupation tax.
                newOccupation = 1;
                n.face[4] = Money();
            }
            // Compares with the bill as issued, which is the only earlier version, as a per capita
            // bill gets at most one adjustment.
            const auto changed = [&](int from, int to) {
                for (int c = from; c < to; ++c)
                    if (n.face[c] != a.face[c])
                        return "A";
                return " ";
            };
            m_pcAdjust.set("Control", control).set("BillNo", billNo).set("SCBillNo", scBillNo).set("AdjNo", 1)
                .set("Name", name).set("Prefix", "").set("LName", last).set("FName", first).set("MName", middle)
                .set("Suffix", suffix).set("Relationship", "HEAD").set("Addr1", "").set("Addr2", streetNumber + ' ' + street)
                .set("StreetNumber", streetNumber).set("StreetName", street)
                .set("City", kMyCity).set("State", "PA").set("ZipCode", kMyZip).set("ZipCode2", "")
                .set("OccuCode", statusCode(!exonerate)).set("OccuDesc", kOccupations[newOccupation][0])
                .set("OccuValue", kOccupations[newOccupation][1])
                .set("AdjDate", daysAgo(1, 40)).set("Reason", exonerate ? "EXONERATED - LOW INCOME" : "RETIRED")
                .set("AdjFlag", "A")
                .set("CTTaxYear", m_cal.taxYear).set("CTIntDate", ctInt).set("SCTaxYear", m_cal.taxYear).set("SCIntDate", scInt)
                .set("CFlag", changed(0, 2)).set("TFlag", changed(2, 5)).set("SFlag", changed(5, kPerCapitaColumnCount))
                .set("ExonFlag", exonerate ? "E" : " ");
            // Writes the taxes after the adjustment; the master row keeps the amounts as billed.
            setPerCapitaAmounts(m_pcAdjust, n);
            m_pcAdjust.insert();
        }
        if (readdressed) {
            const QString newNumber = QString::number(10 + pick(1990));
            const QString newStreet = QStringLiteral("%1 %2").arg(anyOf(kStreets), anyOf(kSuffixes));
            m_pcAddress.set("Control", control).set("BillNo", billNo).set("SCBillNo", scBillNo).set("AddrID", 1)
                .set("Name", name).set("Prefix", "").set("LName", last).set("FName", first).set("MName", middle)
                .set("Suffix", suffix).set("Relationship", "HEAD").set("Addr1", "")
                .set("Addr2", newNumber + ' ' + newStreet).set("StreetNumber", newNumber).set("StreetName", newStreet)
                .set("StreetSuffix", "").set("City", kMyCity).set("State", "PA").set("ZipCode", kMyZip).set("ZipCode2", "")
                .set("ADate", daysAgo(1, 30)).set("Reason", "MOVED WITHIN TOWNSHIP")
                .set("Reportable", chance(50) ? 1 : 0).set("USPS", 0);
            m_pcAddress.insert();
        }
    }

    // This member hides db::insert() inside the class, so the call below must be qualified or it
    // would look for the function here.
    static void insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        Fields fields;
        for (const auto& [k, v] : values)
            fields.emplace_back(QString::fromLatin1(k), v);
        db::insert(table, fields);
    }

    // Constant, and used for the settings and the bills alike.
    const Rates r;
    int m_bills;
    QDate m_today;
    // Members are initialized in the order declared here, whatever order the constructor lists
    // them in.
    SampleCalendar m_cal;
    QRandomGenerator m_rng;
    // The last number given out in each series; they are raised before use, so each series starts
    // at 1.
    int m_billedRe = 0, m_addedRe = 0, m_billedPc = 0, m_addedPc = 0;
    QStringList m_reD, m_reP, m_pcD, m_pcP, m_payment, m_penPayment, m_latePayment, m_latePenPayment;
    Inserter m_master, m_adjust, m_adds, m_address, m_installments, m_lateAddress;
    Inserter m_pcMaster, m_pcAdjust, m_pcAdds, m_pcAddress, m_pcLateAddress;
};

} // namespace

void writeSampleDatabase(int bills, const QDate& today)
{
    // Must come first: the Inserters look up their columns and prepare their statements as soon as
    // SampleWriter is constructed.
    createSchema();
    // The bills go in by bill number while the name, map and situs indexes
    // take them in scattered order; with SQLite's small default page cache a
    // large sample then waits on the disk for most of its rows.
    const QVariant cacheSize = isSqlite() ? scalar(QStringLiteral("PRAGMA cache_size")) : QVariant();
    // SQLite reads a negative cache size as KiB, so this allows 256 MiB. The previous value was
    // read just above so that it can be put back.
    if (isSqlite())
        exec(QStringLiteral("PRAGMA cache_size = -262144"));
    // A single transaction spares SQLite a disk sync for every row. An exception from the writer
    // skips commit().
    Transaction tx;
    {
        // The inner block ends the writer, and with it the eleven prepared statements, before the
        // transaction is committed.
        SampleWriter writer(bills, today);
        writer.write();
    }
    tx.commit();
    // The setting belongs to the connection, so without this later work on it would keep the large
    // cache.
    if (isSqlite())
        exec(QStringLiteral("PRAGMA cache_size = %1").arg(cacheSize.toLongLong()));
    measureTables();
}

} // namespace db
