#pragma once
// What a scanned code says and what it finds. A bill code is twelve
// characters: "20" or "30" for real estate, "21" or "31" for per capita, the
// control number in characters 7 to 12. A receipt code is fourteen: "40"
// (real estate) or "41" (per capita) and the twelve-character receipt
// number, as the receipt's barcode carries it. Lengths count the text without
// the blanks around it; the prefix is the text's own first two characters,
// so a code behind a blank is no code.

#include "core/Bodies.h"
#include "shell/KeyOrder.h"

#include <QList>

#include <QString>

namespace intake {

// The actions of the scanner window, in the order it lists them.
enum class ScanAction { Payment, Adjust, Address, VoidReceipt, ReprintReceipt, TaxBill };
inline bool actsOnReceipt(ScanAction a) { return a == ScanAction::VoidReceipt || a == ScanAction::ReprintReceipt; }

inline const QString kScanTitle = QStringLiteral("Scan Data");
inline const QString kInvalidScanText = QStringLiteral("Invalid Scan - Please Retry");
inline const QString kScanBillNotOnFileText = QStringLiteral("Bill Number Not On File");
inline const QString kNoReceiptsText = QStringLiteral("There Are No Receipts For This Bill Number");

// The kinds of code as the scanner types them between its stars: the prefix
// and the length of each, for the one order of keys to know a code by.
QList<shell::CodeShape> codeShapes();

// A complete code: the key typed after it processes it.
bool isCompleteScan(const QString& text);

struct ScanResult {
    enum class Outcome {
        HandOver,   // found: open the action's window on billNo or recnum
        Refused,    // message says why (a critical box titled "Scan Data")
        Ignored,    // not a code of ours: nothing happens
    };
    Outcome outcome = Outcome::Ignored;
    QString message;
    TaxKind kind = TaxKind::RealEstate;
    QString billNo;   // the bill's BillNo as stored (six blanks for a school-only bill)
    QString scBillNo; // with the control number, what finds a school-only bill and no other
    QString control;
    QString recnum;   // the receipt, for void and reprint
};

// How the text came to be processed: its code closed by the scanner's "*" or
// Enter, or still open (Accept, or the key after a code typed by hand).
enum class ScanEnd { Open, Closed };

// Decodes the text and reads what the action needs; only reads. A code of
// ours holds only digits, in its whole length. A text a "*" or Enter closed
// is a code of ours or refused: nothing of it is left in the box.
// A bill code finds the bill by its control number under the one control
// number rule; void and reprint take the bill's highest receipt, voided or
// not. A receipt code finds the receipt with its bill. Receipts belong to a
// bill by its control number and its bill numbers, never by a bill number
// alone, so two school-only bills never share receipts.
ScanResult lookUpScan(const QString& text, ScanAction action, ScanEnd end = ScanEnd::Open);

} // namespace intake
