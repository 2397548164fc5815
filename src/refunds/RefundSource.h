#pragma once
// What the overpayment refund window takes from the window that opened it:
// the bill, the payor and the owner, as plain values.

#include <QString>

struct RefundSource {
    QString control, map, billNo, adjNo;   // a per capita bill has no map
    bool countyBill = true;   // the bill number is a BillNo ("County Bill #"), else a SCBillNo
    struct Block {
        QString name, addr1, addr2, city, state, zip, zip2;
    };
    Block payor;   // fills the payee at load
    Block owner;   // "Display Owner's Address" ("Display Account Address")
    // The largest RecNumID the receipt's refund rows already carry: a refund
    // finished after the program stopped numbers its payees on from there.
    int lastRowId = 0;
};
