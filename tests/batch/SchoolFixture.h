#pragma once
// What the school update tests share: the tax side with the installation,
// the source file, the scripted boxes and the counters a job shows.

#include "batch/SchoolUpdate.h"
#include "support/SchoolBillingSource.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <map>

namespace test {

class SchoolFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.addInstallation();
        messages.answerUnplannedWithDefault();
    }

    batch::CounterSink sink()
    {
        return [this](batch::Counter c, int v) { counters[c] = v; };
    }
    int counter(batch::Counter c) const { auto it = counters.find(c); return it == counters.end() ? -1 : it->second; }

    static long long rows(const QString& table, const QString& where = "1 = 1", const db::Params& p = {})
    {
        return db::scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where), p).toLongLong();
    }
    // One TCInstallments row as "County/PCounty/..." figures.
    static db::Row installment(const QString& keyColumn, const QString& key, int n)
    {
        return *db::selectOne(QStringLiteral("SELECT * FROM TCInstallments WHERE %1 = ? AND InstallmentNumber = ?").arg(keyColumn), {key, n});
    }

    TestDatabase t;
    SchoolBillingSource source;
    ScriptedMessages messages;
    std::map<batch::Counter, int> counters;
};

inline Money m(const char* text) { return *Money::fromDecimalText(QString::fromLatin1(text)); }

} // namespace test
