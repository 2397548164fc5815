#pragma once
// The per capita adjustment window's logic, apart from the window: the
// installation's per capita rates, the seven amount boxes with their discount
// and penalty versions and totals, the lookup of a bill with every stored
// version in order, ACCEPT's checks, and the writes of an adjustment (the
// master's AdjFlag, then the next numbered PCAdjust row) and of an added
// bill (PCMaster, then PCAdds), each action in one transaction.

#include "core/FixedText.h"
#include "db/Db.h"
#include "percapita/PCAmountsDue.h"
#include "taxbill/AdjustRecord.h"
#include "taxbill/PCTaxColumns.h"

#include <QDate>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace pc {

inline const QString kAdjustTitle = QStringLiteral("Adjust Tax Bill");

// What the window reads when it opens. The county percentages are used as
// whole numbers (half to even); the district's as stored.
struct AdjustRates {
    QString district, ward;
    QString countyTaxYear, districtTaxYear;
    std::array<double, kTaxColumnCount> yearly{}; // per tax column: the flat yearly tax (county SPC/SMO, district TPC ... SMO)
    int countyDiscPct = 0, countyPenPct = 0;
    double twpDiscPct = 0, twpPenPct = 0, schoolDiscPct = 0, schoolPenPct = 0;
    QDate lateMailDate;                  // invalid when Null
    QString btFlag;
    db::Row twpboroRow;

    double discPct(int column) const;
    double penPct(int column) const;
    bool levied(int column) const { return yearly[size_t(column)] != 0; }
    // A column's flat yearly tax as an amount; one beyond what a box holds
    // (stored so by hand) throws MoneyOverflow.
    Money yearlyAmount(int column) const;
    bool taxed(Body b) const;
    // The school bills went out (late mail date set, not 1/1/1900, not after today).
    bool schoolBillsOut(const QDate& today) const;

    // Reads the rows; nullopt with the name of the missing row.
    static std::optional<AdjustRates> load(QString* missing = nullptr);
    static AdjustRates from(const taxbill::AdjustRates& r);
    // A stored rate beyond the rate bound, in words (taxbill::AdjustRates::rateRefusal).
    std::optional<QString> rateRefusal;
};

// The amount boxes as texts, in tax-column order, and the totals.
struct Sheet {
    std::array<QString, kTaxColumnCount> face{};
    QString cTotal, tTotal, sTotal, total;
};
// The discount and penalty amounts of each column.
struct Versions {
    std::array<Money, kTaxColumnCount> disc{}, pen{};
};

// "$###,###,###.00".
QString amountText(Money m);
// Each face rounded to cents (halves away from zero) and written in the money
// format; the discount and penalty amounts of all seven columns; the totals.
// A box that holds no number is left as it stands and counts as 0 (ACCEPT
// refuses it before storing). A discount or penalty beyond what a column
// holds (kLargestTypedAmount) throws MoneyOverflow.
void ComputeDiscountPenalty(Sheet& s, Versions& v, const AdjustRates& r);
// The four totals of the face amounts (taxbill::shownTotals): blank beside a
// box that holds no number, and all four when the amounts could not be
// worked out.
void ShowTotals(Sheet& s, bool workedOut = true);

// The message of an amount box that holds no number.
QString notNumericText(int column);

// --- Lookup ------------------------------------------------------------------------------

// A bill as the adjustment and address windows find it: the master row and,
// in order, every stored version (PCAdjust by AdjNo, PCAddress by AddrID),
// read by the master's own bill numbers and control number.
struct BillHistory {
    enum class Outcome { Found, NotOnFile, IncompleteAdjustment, IncompleteAddress };
    Outcome outcome = Outcome::NotOnFile;
    db::Row master;
    bool adjusted = false, readdressed = false;
    std::vector<db::Row> adjustments, addresses;
    int nextAdjNo = 1, nextAddrId = 1;
};
// billNo as stored (six characters, right-aligned); control: a query
// window's hand-over narrows the lookup to the bill it picked.
BillHistory findBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control = std::nullopt);
// By control number through the one control-number rule.
BillHistory findBillByControl(const QString& typed);
BillHistory historyOf(db::Row master);

// --- ACCEPT ------------------------------------------------------------------------------

struct AdjustEntry {
    bool adding = false;
    bool countyBill = true;
    QString billNo, control;
    QString name, prefix, fName, mName, lName, suffix, relationship;
    QString addr1, addr2, streetNumber, streetName, city, state, zipCode, zipCode2;
    QString occuCode, occuDesc, occuValue, birthdate, reason;
    bool exoneration = false;
    std::array<bool, kBodyCount> bodies{true, true, true};   // County, Twp, School ticked
    QString ctIntDate, ctTaxYear, scIntDate, scTaxYear;
    Sheet sheet;
    Versions versions;
};

// The checks before the amounts are worked out again, in ACCEPT's order:
// reason; (adding) status code and birth date; the interim pairs; then every
// amount box must hold a number.
std::optional<taxbill::Refusal> checkAccept(const AdjustEntry& e);
// The add action's checks after it: a bill number that is not blank and not
// taken (written back as stored), a control number not taken, then the name.
std::optional<taxbill::Refusal> checkAddition(AdjustEntry& e);

// The values both actions store. A blank tax year falls back to the county
// (county/municipal) or district (school) row's, whatever the bill option.
struct AcceptValues {
    FixedText<4> ctTaxYear, scTaxYear;
    QDate ctIntDate, scIntDate;   // invalid: no interim
    QDate birthdate;              // invalid: none typed
};
AcceptValues prepareAccept(const AdjustEntry& e, const AdjustRates& r);

// The bodies that levy something on a bill (shared with the exoneration report).
using taxbill::percapita::leviedBodies;

// Change flags of an adjustment: a body whose amounts differ from the current
// version's (a Null never counts), or exonerated with its box ticked where it
// levies something on the bill (levied, kBodies order).
taxbill::ChangeFlags changeFlags(const db::Row& current, const AdjustEntry& e, const std::array<bool, kBodyCount>& levied);
// An added bill: a body with an amount above zero.
taxbill::ChangeFlags additionFlags(const AdjustEntry& e);

// The master's AdjFlag, then the next numbered version, in one transaction.
// The version carries the master's bill and control numbers as stored. A
// refund of the paid bill applied before ACCEPT wrote it goes in the same
// transaction.
int recordAdjustment(const db::Row& master, const db::Row& current, const AdjustEntry& e, const AcceptValues& v,
                     const QDate& today, const taxbill::RefundPaidRow* refund = nullptr);

// Empty boxes become one blank, an empty occupation value "0" (as stored).
void tidyAddition(AdjustEntry& e);
// An added bill's control number: blank gives "00000000", digits are padded to eight.
QString addedControl(const QString& typed);
// The new PCMaster row, then its PCAdds row, in one transaction.
void recordAddition(const AdjustEntry& e, const AcceptValues& v, const AdjustRates& r, const QDate& today);

} // namespace pc
