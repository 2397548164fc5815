#pragma once
// The payment history text of a bill: for each taxing body (and, for real
// estate, each special tax and installment) whether it was exonerated or
// paid, by whom, on which receipt and check, when and for how much, then the
// total paid. Empty when there is nothing to report. Lines end in LF CR.

#include "db/Db.h"

#include <QString>

namespace taxbill {

// bill: the TCMaster row (Control, BillNo, SCBillNo, pay flags);
// municipality: the installation's tbl_Twpboro row (District, Ward, BTFlag).
QString BuildREPaymentInfo(const db::Row& bill, const db::Row& municipality);
// bill: the PCMaster row; municipality: the tbl_Twpboro row (BTFlag).
QString BuildPCPaymentInfo(const db::Row& bill, const db::Row& municipality);

} // namespace taxbill
