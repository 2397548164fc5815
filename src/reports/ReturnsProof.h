#pragma once
// The returns proofs, real estate and per capita: the unpaid bills the
// collector returns for collection, with their face amounts, closed by the
// report totals (and, for real estate, a summary by taxing body).
//
// Everything the pages print is worked out here before the first page: the
// selection, both look-ups of every selected bill (so a broken address or
// adjustment flag stops the run with nothing printed), the listing rule and
// the counts and totals. A body counts on a bill only when that bill returns
// it: its flag is blank (for the school, or 'I' with an open late
// installment) and its amounts add up to more than 0. The same rule gives the
// line's amounts, its bill numbers and the totals, so the lines add up to the
// totals. Flags come from the master row, amounts from the current version;
// the proof prints the master's name and order.

#include "core/Money.h"
#include "db/Db.h"
#include "reports/BillColumns.h"
#include "taxbill/TaxColumns.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace reports::proof {

inline const QString kPrintedTitle = QStringLiteral("Print Receipt Report");
inline const QString kPrinted = QStringLiteral("Printing Complete.");

// One listed bill.
struct Line {
    QString billNumbers;   // "CT-123   SC-4567", "CT-123" or "SC-4567"
    QString control, map, name;
    std::vector<Money> amounts;   // real estate: the eleven tax columns; per capita: the six
    Money total() const;
};

// What both proofs print above their lines.
struct Heading {
    QString municipalityName;   // Twpboro, at most 30 characters
    QString municipalityKind;   // "Township", "Borough" or "City"
};

// Real estate.
struct RETotals {
    int returns = 0, county = 0, twp = 0, schoolWhole = 0, schoolInstallments = 0;
    std::array<Money, taxbill::kTaxColumnCount> face{}, penalty{};   // per tax column (taxbill::kTaxColumns order)
    Money schoolWholeFace, schoolWholePenalty;            // School of the bills owing the school whole
    std::array<Money, 3> installmentFace{}, installmentPenalty{};
};
struct REProof {
    Heading heading;
    std::array<QString, 5> specialTitles;   // proper-cased Desc1, right-aligned in 10; blank without a row
    QString s1TaxName;                      // the school special tax, trimmed
    std::vector<Line> lines;
    RETotals totals;
    QString problem, problemTitle;          // an integrity stop or a missing row: nothing is printed
    bool ok() const { return problem.isEmpty(); }
};

// Per capita: six columns, county, municipal and school per capita and occupation.
struct PCTotals {
    int returns = 0;
    std::array<Money, 6> face{}, penalty{};
};
struct PCProof {
    Heading heading;
    std::vector<Line> lines;
    PCTotals totals;
    QString problem, problemTitle;
    bool ok() const { return problem.isEmpty(); }
};

using Progress = BillProgress;

// Run the selection, both look-ups and the rules; throws db::Error.
REProof buildREProof(const Progress& progress = {});
PCProof buildPCProof(const Progress& progress = {});

// The rules on one bill, for the builders and their tests: nullopt when the
// bill is not listed.
std::optional<Line> reLine(const db::Row& master, const db::Row& version, RETotals* totals);
std::optional<Line> pcLine(const db::Row& master, const db::Row& version, PCTotals* totals);

} // namespace reports::proof
