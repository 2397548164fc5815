/*
 * Runs an action again and again, a later write failing each time, and compares text snapshots of
 * the whole database. One snapshot from the start serves every run, because each failing run must
 * leave the tables as they were. The run that meets no fault ends the loop and leaves its changes
 * in place.
 */
#include "support/InterruptedWrites.h"

#include "db/Db.h"
#include "db/WriteFault.h"
#include "db/Schema.h"

#include <gtest/gtest.h>

namespace test {

QStringList databaseContents()
{
    QStringList all;
    for (const db::TableDef& t : db::tables()) {
        QStringList rows;
        db::forEach(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t.name)), {}, [&](const db::Row& r) {
            QStringList fields;
            for (int i = 0; i < r.record().count(); ++i) {
                const QVariant v = r.record().value(i);
                // Null gets a text of its own, so a field that went from null to an empty string
                // still shows as changed.
                fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << fields.join(QLatin1Char('|'));
        });
        // A SELECT without ORDER BY promises no order, so the rows are sorted to compare.
        rows.sort();
        for (const QString& row : rows)
            all << QLatin1String(t.name) + QLatin1Char(':') + row;
    }
    return all;
}

int everyWriteFailing(const std::function<QStringList()>& action)
{
    const QStringList before = databaseContents();
    for (int n = 1; n < 10000; ++n) {
        db::failNthWrite(n);
        QStringList told;
        try {
            told = action();
        } catch (const db::Error& e) {
            told << e.message();
        }
        // For an action of three writes, runs 1 to 3 fault; run 4 counts only three, so 3 is
        // returned.
        const bool faulted = db::writesSinceFault() >= n;
        db::failNthWrite(0);
        if (!faulted) {
            EXPECT_NE(databaseContents(), before) << "the action wrote nothing when no write failed";
            return n - 1;
        }
        const QStringList after = databaseContents();
        if (after != before) {
            QStringList added, lost;
            for (const QString& r : after)
                if (!before.contains(r))
                    added << r;
            for (const QString& r : before)
                if (!after.contains(r))
                    lost << r;
            ADD_FAILURE() << "with write " << n << " failing, the action left the database changed:\n  now: "
                          << added.join("\n  now: ").toStdString() << "\n  was: " << lost.join("\n  was: ").toStdString();
            // A further run would start from changed tables, so the first difference ends the
            // search.
            return n;
        }
        EXPECT_TRUE(told.join('\n').contains(kFullDisk))
            << "with write " << n << " failing, the collector was told: " << told.join(" / ").toStdString();
    }
    ADD_FAILURE() << "the action never finished";
    return 0;
}

} // namespace test
