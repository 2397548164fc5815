#pragma once
// The rates, calendars and settings of Millfile as the three millage windows
// show, check and save them, apart from the windows.
//
// A window's boxes travel as a sheet: the text of each box under the box's
// name (txtTMR, txtMailDate, ...), a check box as "1" or "0" under its name,
// and an option pair as "E", "L" or "" (neither chosen) under the column it
// saves (BillTwp, BillCounty, BillSchool). The fill makes a sheet from the
// rows, the checks read it (and write "0" into blank number boxes, as the
// screen shows them), and the save writes it. The window copies its boxes
// into a sheet and back.

#include "db/Db.h"

#include <QHash>
#include <QString>
#include <optional>
#include <span>

namespace millage {

using Sheet = QHash<QString, QString>;

inline const QString kMillagesTitle = QStringLiteral("Maintain Millages");

// A refused Accept: the message, its title, and the box that takes the focus
// (empty: the focus stays where it is).
struct Refusal {
    QString box;
    QString text;
    QString title;
    bool operator==(const Refusal&) const = default;
};

// A box and the message it gives when it fails its check.
struct Check {
    const char* box;
    const char* text;
};

// A group of date boxes is checked only when one of them holds more than
// blanks; then each, in order, must hold a date.
std::optional<Refusal> checkDateGroup(const Sheet& sheet, std::span<const Check> group, const QString& title);
// Blank number boxes become "0", all of them before any is tested.
void blanksToZero(Sheet& sheet, std::span<const Check> boxes);
std::optional<Refusal> checkNumbers(const Sheet& sheet, std::span<const Check> boxes, const QString& title);
// The boxes that hold money (the flat per capita and occupation amounts, the
// tolerance and the certification fee) rather than a rate. None of them, and
// no exclusion, takes a sign: none is ever negative.
bool holdsMoney(const QString& box);
// The rate boxes (millages, percentages, ratios), which take only what
// ParseRate reads, and the exclusion boxes, which take whole dollars.
bool holdsRate(const QString& box);
bool holdsWholeDollars(const QString& box);

// The row a window read: its key, kept for the save. The tax year stays Null
// when the row's was, and then no save can match it.
struct RowKey {
    QString district, ward;
    QVariant taxYear;
};

// The rows a window works on, or what is missing.
struct Loaded {
    QString missing;     // e.g. "tbl_District row"; empty when everything was read
    RowKey key;
    db::Row row;         // the row the window saves (county row or district row)
    db::Row county;      // the county row (the municipal window shows it)
    QString caption;     // the municipality's or the school district's name
};
Loaded loadCounty();
Loaded loadMunicipal();
Loaded loadSchool();
// The county's name beside the county window's rates ("" without a row).
QString countyName();

// What the fill shows.
Sheet countySheet(const db::Row& countyRow);
Sheet municipalSheet(const db::Row& districtRow, const db::Row& countyRow);
Sheet schoolSheet(const db::Row& districtRow);

// The checks of each window in its order; the first failure is returned.
// Blank number boxes of the sheet are set to "0" on the way.
std::optional<Refusal> checkCounty(Sheet& sheet);
std::optional<Refusal> checkMunicipal(Sheet& sheet);
std::optional<Refusal> checkSchool(Sheet& sheet);

// A save changes exactly the row read, or nothing.
struct SaveResult {
    int rowsMatched = 0;
    bool saved() const { return rowsMatched == 1; }
};
// One UPDATE of the window's own columns keyed by the row read, in one
// transaction, committed only when it changed exactly one row. Throws
// db::Error when the database refuses it. The sheet must have passed its checks.
SaveResult saveCounty(const RowKey& key, const Sheet& sheet);
SaveResult saveMunicipal(const RowKey& key, const Sheet& sheet);
SaveResult saveSchool(const RowKey& key, const Sheet& sheet);

// What the window says when a save matched no row or more than one.
QString notSavedText(const RowKey& key, const SaveResult& result);

// Every committed save counts here, so that a window holding Millfile values
// from its opening can tell that it has to read them again.
int savesSoFar();

} // namespace millage
