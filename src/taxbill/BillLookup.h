#pragma once
// Finding a bill of either tax kind for payment: the master row by bill number
// (and control number when a query window or the scanner hands the bill over),
// its current bill version and current address, and whether it can take a
// payment at all.

#include "db/CurrentValues.h"
#include "taxbill/Installation.h"

#include <optional>

namespace taxbill {

struct FoundBill {
    enum class Outcome { Found, NotOnFile, IntegrityError };
    Outcome outcome = Outcome::NotOnFile;
    db::IntegrityError integrity = db::IntegrityError::None;
    db::Row master;     // as billed, with the pay flags
    db::Row version;    // the current bill version (master or last adjustment row)
    db::Row address;    // the current name and address (master or last address row)
    bool adjusted = false;        // the version is an adjustment row
};

// While the scanner hands a bill over, the look-up of the window it opens
// finds that bill and no other of the same number: the scanned bill's
// control number narrows it, as a query window's pick does. The mark ends
// with the hand-over on every path.
class ScannedBillMark {
public:
    explicit ScannedBillMark(const QString& control);
    ~ScannedBillMark();
    ScannedBillMark(const ScannedBillMark&) = delete;
    ScannedBillMark& operator=(const ScannedBillMark&) = delete;
    // The scanned bill's control number while a hand-over runs.
    static std::optional<QString> control();
};

// The control number a hand-over narrows a window's look-up to: a query
// window's pick while fromQuery (gREFromQuery or gPCFromQuery) is set, else
// the scanned bill's while the scanner hands it over; none otherwise.
std::optional<QString> handOverControl(bool fromQuery);

// The master row by its bill number as stored (six characters,
// right-aligned), the county/municipal or the school number. While a query
// window or the scanner hands a bill over, control is its control number,
// matched without the blanks that pad it to eight, as are the stored numbers.
// kind: the real-estate (TCMaster) or the per capita (PCMaster) bills.
std::optional<db::Row> masterByBillNumber(const QString& billNo, bool schoolBill, const std::optional<QString>& control,
                                          TaxKind kind = TaxKind::RealEstate);

// billNo as the box holds it after normalising (six characters, right-aligned).
// schoolBill: look it up as SCBillNo. control: set while a query window or the scanner hands a bill over.
FoundBill findBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control = std::nullopt,
                   TaxKind kind = TaxKind::RealEstate);

// A body is settled when the installation does not tax it, or by the shared
// unpaid test on its own billing time frame. A municipal part payment of
// district 39 (StLtFlag 'T' or 'S') leaves the other part due.
bool bodySettled(const Installation& in, const db::Row& master, Body b);
bool paidInFull(const Installation& in, const db::Row& master);
bool exonerated(const Installation& in, const db::Row& master);
// A body can take a payment: taxed, not settled, and its face amounts in the
// current version do not add up to zero.
bool bodyPayable(const Installation& in, const db::Row& master, const db::Row& version, Body b);

inline const QString kPaidInFullText = QStringLiteral("This Account has already been paid in full. You cannot receive a payment on this account.");
inline const QString kExoneratedText = QStringLiteral("This tax bill has been exonerated. You cannot receive a payment on this account.");
inline const QString kTaxClaimText = QStringLiteral("There may be outstanding delinquent taxes due on this account. Please contact the Tax Claim Bureau");

// A bill number typed into a query window's criteria, as the listing stores
// it: a number right-aligned in six ("45" gives "    45"), anything else in
// capitals; an empty box stays as it is.
QString typedBillNumber(const QString& typed);

} // namespace taxbill
