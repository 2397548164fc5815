/*
 * Moves refunds from the tax year's undistributed key to a distribution key held in DisbNum, one
 * row and one transaction at a time.
 */
#include "refunds/RefundDistribution.h"

#include "taxbill/RefundRows.h"

namespace refunds {

std::vector<db::Row> waitingRefunds(TaxKind kind, const QString& taxYear)
{
    return db::select(QStringLiteral("SELECT * FROM %1 WHERE DisbNum = ? ORDER BY RecNum, RecNumID").arg(taxbill::refundTable(kind)),
                      {taxbill::undistributedKey(taxYear)});
}

bool distributeRefund(TaxKind kind, const QString& recnum, int recnumId, const QString& taxYear, const QString& key)
{
    db::Transaction tx;
    // The undistributed key in the condition makes this a claim: a row stamped since it was listed
    // matches nothing and keeps its first key.
    const int changed = db::exec(QStringLiteral("UPDATE %1 SET DisbNum = ? WHERE RecNum = ? AND RecNumID = ? AND DisbNum = ?")
                                     .arg(taxbill::refundTable(kind)),
                                 {key, recnum, recnumId, taxbill::undistributedKey(taxYear)});
    if (changed != 1)
        return false;
    tx.commit();
    return true;
}

} // namespace refunds
