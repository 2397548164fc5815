#pragma once
// A school billing source for the school update tests: a SQLite file with
// RealBillRE and SchoolBillRE in the layout the update tool reads, opened on
// a connection of its own. Rows state only the figures a test cares about;
// every other column is 0 or blank. The settings point SchoolBilling/File at
// it when a test opens the tool the way the program does.

#include "core/Money.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <map>

namespace test {

// One source bill: column name to value (Null where a test says so).
using SourceRow = std::map<QString, QVariant>;

class SchoolBillingSource {
public:
    SchoolBillingSource();
    ~SchoolBillingSource();

    QString file() const { return m_file; }
    QSqlDatabase connection() const;

    void addReal(const SourceRow& row) { add(QStringLiteral("RealBillRE"), row); }
    void addSchool(const SourceRow& row) { add(QStringLiteral("SchoolBillRE"), row); }
    void dropTable(const QString& table);

    // Closes the fixture's own connection (the file stays until the end).
    void release();

private:
    void add(const QString& table, const SourceRow& row);
    QTemporaryDir m_dir;
    QString m_file;
    QString m_name;
};

// A source row: district, bill number, installments and face/penalty amounts.
SourceRow sourceBill(const QString& district, const QString& billNo, Money payment1, Money payment2, Money payment3,
                     const std::map<QString, Money>& amounts = {});

} // namespace test
