#pragma once
// The adjustment and exoneration pass of the balance summaries: how far the
// adjustments moved the duplicate in each tax column, and which bills stand at
// zero in a column they were billed in. A bill's current version is its last
// adjustment row, whatever its flag; the rows flagged 'X' (exonerations that
// come with the billing data) are measured like any other but not counted as
// adjustments. Rows without a bill number of the pass's kind take no part.

#include "core/Money.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace summary {

struct PassSource {
    QString adjustTable;    // TCAdjust, PCAdjust
    QString masterTable;    // TCMaster, PCMaster
    // The columns that name a bill together: {"BillNo"} or {"SCBillNo"} for
    // real estate, {"BillNo", "SCBillNo"} for per capita.
    QStringList keyColumns;
    QStringList columns;    // the tax columns, in index order
};

struct PassResults {
    int adjCount = 0;                // adjustment rows not flagged 'X'
    std::vector<Money> adjNet;       // per column: current version less as billed, over the adjusted bills
    std::vector<int> exonCount;      // per column: bills billed there and now at zero
    std::vector<Money> exonAmount;   // per column: those bills as billed
};

// An adjustment row whose bill has no master row.
class MissingMaster : public std::runtime_error {
public:
    MissingMaster(const QString& billNo, const QString& masterTable)
        : std::runtime_error("adjusted bill without a master row"), m_billNo(billNo), m_table(masterTable) {}
    QString billNo() const { return m_billNo; }
    QString masterTable() const { return m_table; }
private:
    QString m_billNo, m_table;
};

// Throws MissingMaster, or db::Error when a statement fails.
PassResults runPass(const PassSource& source);

} // namespace summary
