#pragma once
// A real-estate tax bill as the bill window prints it: what the window reads
// when it loads (the installation's rows, the county's rates and the special
// taxes of the tax year), and what it finds for one bill (the bill as billed,
// its current version and address, the bodies that bill in the chosen time
// frame and the seven dates the bill prints). Every amount printed comes from
// the current version, the one payment entry charges from.

#include "billing/BillCommon.h"
#include "db/CurrentValues.h"

#include <array>
#include <optional>

namespace billing {

// A special tax of the bill: the county's (slot 0) or one of the district's.
struct SpecialTax {
    QString name;       // Desc1 in proper case; "" where there is no tax
    QString taxKey;
    double mill = 0, discount = 0, penalty = 0;
    bool named() const { return !name.trimmed().isEmpty(); }
};

struct REBillInstallation {
    db::Row district, municipality, millage, countyMillage;
    double countyMill = 0, countyS1Mill = 0;
    QString countyS1TaxName;
    // The county's discount and penalty percentages as stored: 2.5 stays 2.5.
    double countyDiscount = 0, countyPenalty = 0;
    // [0] the county's special tax, [1] to [6] the district's in TaxKey order
    // (the bill has columns for five; a seventh and later rows are not read).
    std::array<SpecialTax, 7> specials{};

    // Reads the rows once; nullopt (with what is missing) when a row is not there.
    static std::optional<REBillInstallation> load(QString* missing = nullptr);

    QString twpboroName() const;   // cut to 30 characters, trailing blanks gone
    QString schoolName() const { return municipality.text("SchoolName"); }
};

struct REBill {
    REBillInstallation in;
    TimeFrame frame = TimeFrame::Early;
    BodiesBilled bodies;
    db::Row master, version, address;
    std::optional<db::Row> adds;   // the added-bill row, when there is one
    QString countyName;
    PrintedDates dates;

    // The number the bill is known by in its frame: BillNo when the county or
    // the municipality bills, else SCBillNo.
    QString billNo() const;
    QString control() const;       // Control when the county bills, else the school's control number
    // SCControl, or Control where the bill has no school control number of its own.
    QString schoolControl() const;
    bool interim() const;
};

// The seven dates: an interim bill's own (its CTIntDate, else its SCIntDate,
// whatever the frame) with the early LastDate and TaxDate; else the early
// calendar when the county bills, else the late one. An interim bill whose
// penalty period would begin after LastDate keeps the penalty period and the
// wait for Tax Claim that every other bill has: the two dates move on by as
// many days as its penalty start lies beyond PenDate.
PrintedDates reBillDates(const db::Row& millage, const db::Row& version, bool countyBilled);

enum class REBillOutcome { Ready, NotFound, NoBodies, Integrity };
struct REBillLookup {
    REBillOutcome outcome = REBillOutcome::NotFound;
    db::IntegrityError error = db::IntegrityError::None;
    REBill bill;
};

// Finds the bill whose BillNo (early frame) or SCBillNo (late frame) is the
// number as the window looks it up, and everything it prints. A blank number
// finds nothing.
REBillLookup findREBill(const REBillInstallation& in, TimeFrame frame, const QString& billNo);

} // namespace billing
