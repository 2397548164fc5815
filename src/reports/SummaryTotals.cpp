/*
 * Reads each receipt-like table once and sorts every row into the sets of all bodies and all flag
 * sets in the same pass. readKindSets first registers the columns the sets need and keeps their
 * places, then builds one SELECT from them and hands each row to the Gathering objects, which add
 * up by place. Registration must be finished before the statement is built, because the row
 * buffers take their sizes from the column lists. After the last row, done() turns each Gathering
 * into the Totals the caller gets.
 */
#include "reports/SummaryTotals.h"

#include "db/ColumnValues.h"

#include <algorithm>

namespace summary {

namespace {

// The columns of one statement, each named once, by place.
class ColumnList {
public:
    // A column asked for again gives its first place, so the SELECT names it once however many
    // sets sum it. Names compare by exact case.
    int place(const QString& column)
    {
        const auto at = m_places.constFind(column);
        if (at != m_places.constEnd())
            return *at;
        m_names << column;
        return m_places[column] = int(m_names.size() - 1);
    }
    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
    QHash<QString, int> m_places;
};

// One body's part of a pass over a table.
struct BodyPass {
    int flag = 0;                   // text place of the pay flag
    std::vector<int> own, twins;    // money places of the body's columns and their penalty twins
    bool installments = false;
    Gathering periods[3];           // face, discount, penalty
    int zero = 0;
};

struct FlagPass {
    int flag = 0;
    QString letter;
    Gathering set;
};

Money sumOf(const std::vector<Money>& row, const std::vector<int>& places)
{
    Money total;
    for (int p : places)
        total += row[size_t(p)];
    return total;
}

// trim() of SQL takes off blanks only.
bool allBlanks(const QString& text)
{
    // An empty text passes as well, so a row with an empty flag counts as blank.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// The period a row joins in a body's sets (0 face, 1 discount, 2 penalty), or -1.
int periodOf(const BodyPass& b, const QString& flag, const std::vector<Money>& row)
{
    // Flags compare by exact case, so "f" gives -1. For an 'I' row of an installment body only the
    // sum of the twins decides: 0.00 gives 0, 3.50 gives 2, and 5.00 with -5.00 gives 0 again.
    if (flag == QLatin1String("F"))
        return 0;
    if (flag == QLatin1String("D"))
        return 1;
    if (flag == QLatin1String("P"))
        return 2;
    if (b.installments && flag == QLatin1String("I"))
        return sumOf(row, b.twins).isZero() ? 0 : 2;
    return -1;
}

using PeriodFields = std::array<Totals BodySets::*, 3>;
// The outer index is the table's place in ReceiptTables, the inner one the period from periodOf.
// Both orders must stay in step, or totals land in another set's field.
const std::array<PeriodFields, 4> kPeriodFields{{
    {&BodySets::receiptsFace, &BodySets::receiptsDiscount, &BodySets::receiptsPenalty},
    {&BodySets::voidsFace, &BodySets::voidsDiscount, &BodySets::voidsPenalty},
    {&BodySets::distributedFace, &BodySets::distributedDiscount, &BodySets::distributedPenalty},
    {&BodySets::voidDistributedFace, &BodySets::voidDistributedDiscount, &BodySets::voidDistributedPenalty},
}};
// Zero-value rows are counted among receipts and voids only.
const std::array<int BodySets::*, 4> kZeroFields{&BodySets::zeroReceipts, &BodySets::zeroVoids, nullptr, nullptr};

} // namespace

void Gathering::sum(const QString& alias, int place)
{
    // The alias is stored in lower case because Totals::sum looks it up that way. Both vectors
    // grow together, so index i means the same sum in each; a sum registered after the first add()
    // would miss the earlier rows.
    m_sums.push_back({alias.toLower(), place});
    m_totals.emplace_back();
}

void Gathering::sumFaces(const QStringList& columns, int first)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        sum(QLatin1Char('T') + columns[i], first + int(i));
}

void Gathering::add(const std::vector<Money>& row)
{
    ++m_count;
    for (size_t i = 0; i < m_sums.size(); ++i)
        m_totals[i] += row[size_t(m_sums[i].second)];
}

Totals Gathering::done() const
{
    Totals t;
    t.count = m_count;
    for (size_t i = 0; i < m_sums.size(); ++i)
        t.sums.insert(m_sums[i].first, m_totals[i]);
    return t;
}

KindSets readKindSets(const ReceiptTables& tables, const std::vector<BodySource>& bodies, const std::vector<FlagSet>& flagSets)
{
    // Every set of every body reads the same rows: one pass over a table
    // sorts each row into its sets, where a statement a set read the whole
    // table some seventy times at a year's end.
    KindSets out;
    out.bodies.resize(bodies.size());
    for (size_t t = 0; t < tables.size(); ++t) {
        ColumnList texts, money;
        std::vector<BodyPass> passes(bodies.size());
        for (size_t b = 0; b < bodies.size(); ++b) {
            const BodySource& src = bodies[b];
            BodyPass& pass = passes[b];
            pass.flag = texts.place(src.payFlag);
            pass.installments = src.installmentsInSets;
            // With body column School and columns County and School, the money places become
            // School 0, PSchool 1, County 2, DCounty 3, PCounty 4, DSchool 5; the sums of School
            // and PSchool reuse 0 and 1.
            for (const QString& c : src.bodyColumns) {
                pass.own.push_back(money.place(c));
                pass.twins.push_back(money.place(QLatin1Char('P') + c));
            }
            for (const QString& c : src.columns) {
                for (Gathering& g : pass.periods)
                    g.sum(QLatin1Char('T') + c, money.place(c));
                pass.periods[1].sum(QStringLiteral("TD") + c, money.place(QLatin1Char('D') + c));
                pass.periods[2].sum(QStringLiteral("TP") + c, money.place(QLatin1Char('P') + c));
            }
        }
        std::vector<FlagPass> flags(flagSets.size());
        for (size_t f = 0; f < flagSets.size(); ++f) {
            flags[f].flag = texts.place(flagSets[f].flag);
            flags[f].letter = flagSets[f].letter;
            for (const auto& [alias, column] : flagSets[f].sums)
                flags[f].set.sum(alias, money.place(column));
        }

        const int firstMoney = int(texts.names().size());
        // Texts come first in the SELECT, so money place p is result column firstMoney + p. Names
        // enter the statement as they stand and must be valid SQL.
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg((texts.names() + money.names()).join(QLatin1String(", ")), tables[t]);
        std::vector<QString> flagValues(texts.names().size());
        std::vector<Money> row(money.names().size());
        db::forEachRow(sql, {}, {}, [&](const db::ColumnValues& values) {
            for (size_t i = 0; i < flagValues.size(); ++i)
                flagValues[i] = values.text(int(i));
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = values.money(firstMoney + int(i));
            for (BodyPass& b : passes) {
                const QString& flag = flagValues[size_t(b.flag)];
                if (const int period = periodOf(b, flag, row); period >= 0)
                    b.periods[period].add(row);
                // Counted apart from the period: a row whose flag fits no period still counts
                // here, and so do amounts that cancel out.
                if (!allBlanks(flag) && sumOf(row, b.own).isZero())
                    ++b.zero;
            }
            for (FlagPass& f : flags)
                if (flagValues[size_t(f.flag)] == f.letter)
                    f.set.add(row);
        });

        for (size_t b = 0; b < bodies.size(); ++b) {
            for (int p = 0; p < 3; ++p)
                out.bodies[b].*kPeriodFields[t][size_t(p)] = passes[b].periods[p].done();
            if (kZeroFields[t])
                out.bodies[b].*kZeroFields[t] = passes[b].zero;
        }
        for (const FlagPass& f : flags)
            out.flagSets[t].push_back(f.set.done());
    }
    return out;
}

} // namespace summary
