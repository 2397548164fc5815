#pragma once
// A whole-schema tax database for the integrity check's tests, with a
// counting progress sink and builders for the rows the checks read that the
// shared builders do not make: void copies, per capita receipts and
// distribution rows of both tax kinds.

#include "care/IntegrityChecks.h"
#include "support/ReceiptFixture.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

namespace test {

inline Money dollars(int whole, int cents = 0) { return Money::dollars(whole, cents); }

// Counts every counter raised, and keeps what the Null fill showed.
class CountingProgress : public care::CheckProgress {
public:
    void raise(TaxKind kind, care::Counter counter) override { ++m_counts[{kind, counter}]; }
    void startNullFill() override
    {
        ++fillsStarted;
        tables.clear();
        columns.clear();
    }
    void nullFillTable(const QString& table) override { tables << table; }
    void nullFillColumn(const QString& column) override { columns << column; }
    int operator()(TaxKind kind, care::Counter counter) const
    {
        const auto found = m_counts.find({kind, counter});
        return found == m_counts.end() ? 0 : found->second;
    }
    int total() const
    {
        int n = 0;
        for (const auto& [key, count] : m_counts)
            n += count;
        return n;
    }
    int fillsStarted = 0;
    QStringList tables, columns;

private:
    std::map<std::pair<TaxKind, care::Counter>, int> m_counts;
};

// The void copy that marks a receipt voided (TCVoidReceipt or PCVoidReceipt).
inline void addVoidCopy(const QString& table, const QString& recnum, const QString& billNo, const QString& control)
{
    db::insert(table, {{"Recnum", recnum}, {"BillNo", billNo}, {"Control", control}});
}

// A per capita receipt with the stated figures.
struct PCReceipt {
    QString recnum = "202407150001";
    QString billNo = "     1";
    QString control = "00002001";
    std::map<QString, Money> amounts{};
    std::map<QString, QString> flags{};   // CPayFlag, ..., CDisbNum, ...
};
inline void addPCReceipt(const PCReceipt& r)
{
    db::Fields f{{"Recnum", r.recnum}, {"BillNo", r.billNo}, {"Control", r.control}};
    for (const auto& [c, v] : r.amounts)
        f.emplace_back(c, v.toVariant());
    for (const auto& [c, v] : r.flags)
        f.emplace_back(c, v);
    db::insert("PCReceipt", f);
}

// One distribution row of a receipt for one body (TCDistribution or PCDistribution).
struct DistributionRow {
    QString recnum;
    QString billNo = "     1";
    QString cts;
    std::map<QString, Money> amounts{};
    std::map<QString, QString> flags{};
};
inline void addDistributionRow(const QString& table, const DistributionRow& d)
{
    db::Fields f{{"Recnum", d.recnum}, {"BillNo", d.billNo}, {"CTS", d.cts}};
    for (const auto& [c, v] : d.amounts)
        f.emplace_back(c, v.toVariant());
    for (const auto& [c, v] : d.flags)
        f.emplace_back(c, v);
    db::insert(table, f);
}

class IntegrityTest : public ::testing::Test {
protected:
    void SetUp() override { t.addInstallation(); }
    static QString flag(const QString& table, const QString& column, const QString& billNo = "     1")
    {
        return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE BillNo = ?").arg(column, table), {billNo}).toString();
    }
    static int count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toInt(); }

    TestDatabase t;
    ScriptedMessages msgs;
    CountingProgress progress;
};

} // namespace test
