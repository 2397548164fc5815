#pragma once
// The totals the balance summaries of both tax kinds read: one aggregate row
// per group of page lines (a count and the sums of the tax columns, by alias),
// worked out by the database. A table without matching rows gives a count of
// 0; the pages then print their zero forms and read no sum.

#include "core/Money.h"
#include "db/Db.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

namespace summary {

// One aggregate row: the rows selected and their sums by alias ("TCounty",
// "TDCounty", "TPCounty"; "TSchool" and "TPSchool" for the installment sets).
struct Totals {
    int count = 0;
    QHash<QString, Money> sums;

    // Aliases compare case-blind, as the databases give them back.
    Money sum(const QString& alias) const { return sums.value(alias.toLower()); }
    Money face(const QString& column) const { return sum(QLatin1Char('T') + column); }
    Money discount(const QString& column) const { return sum(QStringLiteral("TD") + column); }
    Money penalty(const QString& column) const { return sum(QStringLiteral("TP") + column); }
    // Adds the rows and sums of another group of the same list.
    void add(const Totals& other);
};

enum class SumKind { Face, Discount, Penalty };

// "count(*) AS TBills" and the sum of every column under its alias (the face
// sums, then for a discount or penalty list the sums of the D or P twins).
QString selectList(const QStringList& columns, SumKind kind);
// Runs "SELECT <list> FROM <source>" with its values bound and reads the one
// row. Throws db::Error.
Totals readTotals(const QString& list, const QString& source, const db::Params& params = {});
// The totals of an aggregate row whose list starts at column `from`.
Totals totalsOf(const db::Row& row, int from = 0);
// "SELECT count(*) FROM <source>". Throws db::Error.
int readCount(const QString& source, const db::Params& params = {});

// The duplicate as billed, non-taxable and added.
struct BillSets {
    Totals taxable, nonTaxable, added;
};

// The fourteen sets of one taxing body: receipts, voids, zero-value counts,
// distributions and distributed voids, by period.
struct BodySets {
    Totals receiptsFace, receiptsDiscount, receiptsPenalty;
    Totals voidsFace, voidsDiscount, voidsPenalty;
    int zeroReceipts = 0, zeroVoids = 0;
    Totals distributedFace, distributedDiscount, distributedPenalty;
    Totals voidDistributedFace, voidDistributedDiscount, voidDistributedPenalty;
};

// Where a body's sets come from: the four receipt-like tables of the tax
// kind (receipts, voids, distributions, distributed voids), the body's pay
// flag, the columns the sets sum and the body's own face columns.
struct BodySource {
    std::array<QString, 4> tables;
    QString payFlag;
    QStringList columns;
    QStringList bodyColumns;
    // Rows paid by installments ('I') of a body billed in the early frame:
    // those whose penalty twins of the body add up to 0 join the face sets,
    // the others the penalty sets.
    bool installmentsInSets = false;
};
BodySets readBodySets(const BodySource& source);

} // namespace summary
