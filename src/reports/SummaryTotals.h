#pragma once
// The totals the balance summaries of both tax kinds read: for each group of
// page lines, the rows in it and the sums of the tax columns, by alias. A
// group without rows gives a count of 0; the pages then print their zero
// forms and read no sum.

#include "core/Money.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace summary {

// One group: its rows and their sums by alias ("TCounty",
// "TDCounty", "TPCounty"; "TSchool" and "TPSchool" for the installment sets).
struct Totals {
    int count = 0;
    QHash<QString, Money> sums;

    // Aliases compare case-blind.
    Money sum(const QString& alias) const { return sums.value(alias.toLower()); }
    Money face(const QString& column) const { return sum(QLatin1Char('T') + column); }
    Money discount(const QString& column) const { return sum(QStringLiteral("TD") + column); }
    Money penalty(const QString& column) const { return sum(QStringLiteral("TP") + column); }
};

// A set gathered row by row: its rows and the sums of its columns, each
// under its alias and read from a place of the row's money values. A set
// without rows gives a count of 0 and every sum 0, as an aggregate row does.
class Gathering {
public:
    void sum(const QString& alias, int place);
    // "T" and each column, read from `first` on in the order of the columns.
    void sumFaces(const QStringList& columns, int first = 0);
    void add(const std::vector<Money>& row);
    Totals done() const;

private:
    std::vector<std::pair<QString, int>> m_sums;
    int m_count = 0;
    std::vector<Money> m_totals;
};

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

// The four receipt-like tables of a tax kind: receipts, voids, distributions
// and distributed voids.
using ReceiptTables = std::array<QString, 4>;

// What a body's sets read of a row: the body's pay flag, the columns the sets
// sum and the body's own face columns.
struct BodySource {
    QString payFlag;
    QStringList columns;
    QStringList bodyColumns;
    // Rows paid by installments ('I') of a body billed in the early frame:
    // those whose penalty twins of the body add up to 0 join the face sets,
    // the others the penalty sets.
    bool installmentsInSets = false;
};

// The rows of a table whose flag column holds one letter, and the columns
// the set sums, each under its alias.
struct FlagSet {
    QString flag;
    QString letter;
    std::vector<std::pair<QString, QString>> sums;   // alias, column
};

struct KindSets {
    std::vector<BodySets> bodies;                  // in the order of their sources
    std::array<std::vector<Totals>, 4> flagSets;   // by table, in the order of the flag sets
};
// Every body's sets and the flag sets, from one pass over each table.
// Throws db::Error.
KindSets readKindSets(const ReceiptTables& tables, const std::vector<BodySource>& bodies, const std::vector<FlagSet>& flagSets = {});

} // namespace summary
