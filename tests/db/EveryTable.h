#pragma once
// Every table of the schema at once, on whichever database is open: a row
// in each empty table, and all rows read back in a form both engines give
// alike, to show that a database moved from one engine to the other holds
// what it held.

#include "db/Db.h"
#include "db/Schema.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace dbtest {

// A value of each kind in every column of a table that has no rows yet, so
// every table comes over with something in it: amounts with four decimals,
// a negative one, text with an apostrophe, trailing blanks and an accent.
inline void fillEmptyTables()
{
    for (const db::TableDef& t : db::tables()) {
        if (db::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.name)).toLongLong() > 0)
            continue;
        db::Fields f;
        int amounts = 0;
        for (const db::ColumnDef& c : t.columns) {
            const QString type = c.type;
            QVariant v = QStringLiteral("O'Brien Zo\u00eb  ");
            if (type == "NUMERIC")
                v = ++amounts % 2 ? QStringLiteral("123456789.1234") : QStringLiteral("-0.0001");
            else if (type == "DATE")
                v = QStringLiteral("2024-02-29");
            else if (type == "INTEGER")
                v = 70000;
            else if (type == "REAL")
                v = 0.1;
            f.emplace_back(c.name, v);
        }
        db::insert(t.name, f);
    }
}

// Every row of every table on the open connection, each value in a form both
// engines give alike, the rows of a table sorted, a line a row.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot everyRow()
{
    Snapshot all;
    for (const db::TableDef& t : db::tables()) {
        QStringList rows;
        db::forEach(QStringLiteral("SELECT * FROM %1").arg(t.name), {}, [&](const db::Row& r) {
            QStringList values;
            for (const db::ColumnDef& c : t.columns) {
                const QString type = c.type, name = c.name;
                if (r.isNull(name))
                    values << "null";
                else if (type == "NUMERIC")
                    values << r.money(name).toDecimalText();
                else if (type == "DATE")
                    values << r.date(name).toString(Qt::ISODate);
                else if (type == "INTEGER")
                    values << QString::number(r.integer(name));
                else if (type == "REAL")
                    values << QString::number(r.number(name), 'g', 17);
                else
                    values << r.text(name);
            }
            rows << values.join(" | ");
        });
        rows.sort();
        all[t.name] = rows.join("\n").toStdString();
    }
    return all;
}

inline void expectSameRows(const Snapshot& expected, const Snapshot& found)
{
    for (const auto& [table, rows] : expected)
        EXPECT_EQ(found.at(table), rows) << table;
}

} // namespace dbtest
