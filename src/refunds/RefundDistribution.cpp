#include "refunds/RefundDistribution.h"

#include "refunds/RefundRows.h"

namespace refunds {

std::vector<db::Row> waitingRefunds(TaxKind kind, const QString& taxYear)
{
    return db::select(QStringLiteral("SELECT * FROM %1 WHERE DisbNum = ? ORDER BY RecNum, RecNumID").arg(refundTable(kind)),
                      {undistributedKey(taxYear)});
}

bool distributeRefund(TaxKind kind, const QString& recnum, int recnumId, const QString& taxYear, const QString& key)
{
    db::Transaction tx;
    const int changed = db::exec(QStringLiteral("UPDATE %1 SET DisbNum = ? WHERE RecNum = ? AND RecNumID = ? AND DisbNum = ?")
                                     .arg(refundTable(kind)),
                                 {key, recnum, recnumId, undistributedKey(taxYear)});
    if (changed != 1)
        return false;
    tx.commit();
    return true;
}

} // namespace refunds
