#pragma once
// Overpayment refund rows (TCRefund, PCRefund) and their keys. A row is
// written with the undistributed refund key (tax year + "00") and later
// stamped once with a refund distribution key (tax year + two digits).

#include "core/Bodies.h"
#include "core/Money.h"
#include "db/Db.h"

#include <optional>

namespace taxbill {

QString refundTable(TaxKind kind);

// The tax year followed by "00".
QString undistributedKey(const QString& taxYear);

// The next refund distribution key of a table: the largest key of the tax
// year (its undistributed key included) plus one, or the tax year followed by
// "01" when the table holds no key of that year. Keys of other years do not
// count: a key that does not begin with the tax year could never be printed.
// nullopt when the year's numbers are used up (past 99 the key would read as
// the next year's undistributed key).
std::optional<QString> nextDistributionKey(TaxKind kind, const QString& taxYear);

// The bill number in the column of its kind, six characters: BillNo for a
// county bill, SCBillNo for a school bill; the other column six blanks.
struct BillNumberColumns {
    QString billNo, scBillNo;
};
BillNumberColumns billNumberColumns(const QString& billNo, bool countyBill);

// An overpayment refund typed against what is left to refund: no more than
// is left, and more than zero (tested in that order).
enum class RefundAmountCheck { Ok, MoreThanLeft, NotPositive };
RefundAmountCheck checkRefundAmount(Money amount, Money left);
// What is left to refund after an amount is paid out, to the cent.
Money refundLeftAfter(Money left, Money amount);

struct RefundRow {
    QString control, billNo, scBillNo;
    int adjNo = 0;
    QString recnum;
    int recnumId = 1;
    QString map;                  // real estate only
    QString name, addr1, addr2, city, state, zip, zip2;
    QString reason;               // Desc1
    Money refund;
    QString disbNum;              // the undistributed key when written
    QDate recorded;               // RDate: the day the row was written
};

// Writes one refund row. Throws db::Error.
void insertRefund(TaxKind kind, const RefundRow& row);
// Writes one payee's refund row in a transaction of its own, as the refund
// window applies it. Throws db::Error (nothing written).
void storeRefund(TaxKind kind, const RefundRow& row);

// Which of the bill's numbers a receipt's refund rows carry (TCRefundBill,
// PCRefundBill): the payment that owes the refund records them inside its own
// transaction, since the receipt row holds both numbers and not the one the
// payment was taken under. Throws db::Error.
QString refundBillTable(TaxKind kind);
void recordRefundBill(TaxKind kind, const QString& recnum, const BillNumberColumns& bill);

// Whether one of a receipt's refund rows has been distributed: its key is
// not the undistributed key of the tax year. A void decides for all of them.
bool anyDistributed(const std::vector<db::Row>& refunds, const QString& taxYear);
// The refund rows of a receipt, in RecNumID order.
std::vector<db::Row> refundsOfReceipt(TaxKind kind, const QString& recnum);
// A void removes the refunds of its receipt only while none of them has
// been distributed; returns whether they were removed.
bool removeUndistributedRefunds(TaxKind kind, const QString& recnum, const QString& taxYear);

} // namespace taxbill
