#pragma once
// The readers a report's rules need besides text, money and date, for both
// shapes a bill reaches them in: a db::Row read whole (the rules' own tests,
// the look-ups bill by bill) and db::ColumnValues (a run over the duplicate
// that names its columns). Both read Null as zero or as Null alike, and the
// named columns fail loudly for a column the run did not read.

#include "core/Bodies.h"
#include "db/ColumnValues.h"
#include "db/CurrentRowSets.h"
#include "db/Db.h"
#include "platform/PageRoom.h"
#include "taxbill/TaxColumns.h"

#include <QStringBuilder>

#include <array>
#include <cmath>
#include <optional>
#include <functional>

namespace reports {

inline double numberOf(const db::Row& row, const QString& column) { return row.number(column); }
inline double numberOf(const db::ColumnValues& row, const QString& column) { return row.number(row.placeOf(column)); }

inline bool isNullOf(const db::Row& row, const QString& column) { return row.isNull(column); }
inline bool isNullOf(const db::ColumnValues& row, const QString& column) { return row.isNull(row.placeOf(column)); }

// A row holding only the given columns of a bill, for the look-ups that take a db::Row.
inline db::Row keysOf(const db::Row& row, std::initializer_list<const char*>) { return row; }
inline db::Row keysOf(const db::ColumnValues& row, std::initializer_list<const char*> columns)
{
    db::Row keys;
    for (const char* column : columns)
        keys.set(QLatin1String(column), row.value(QLatin1String(column)));
    return keys;
}

// A double that holds a whole number below 10^15, as that number: its plain
// digits are what the general formatting of the double prints, which a run
// formatting one a bill need not pay for.
inline std::optional<qint64> wholeNumber(double value)
{
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return qint64(value);
    return std::nullopt;
}

// Where the eleven tax columns (taxbill::kTaxColumns order) stand in a run's list
// of a bill version's columns: each face and its penalty-period amount.
struct TaxColumnPlaces {
    explicit TaxColumnPlaces(const db::ColumnValues::Places& version);
    std::array<int, taxbill::kTaxColumnCount> face{}, penalty{};
    // A body's faces added up.
    Money faceSum(const db::ColumnValues& version, Body b) const;
    // The eleven faces, each read once: a run that adds a bill's faces up
    // for more than one test reads them once for all.
    std::array<Money, taxbill::kTaxColumnCount> faces(const db::ColumnValues& version) const;
};

// Where a run's rules read a master's keys and pay flags in its list, and
// its District, Name and Map where the list holds them (-1 where not).
struct MasterPlaces {
    explicit MasterPlaces(const db::ColumnValues::Places& master);
    int control, billNo, scBillNo, district = -1, name = -1, map = -1;
    std::array<int, kBodyCount> payFlag{};   // kBodies order
};

// Where an entry's name and address stand in a run's list of address
// columns (CoOwner where the list holds it).
struct AddressPlaces {
    explicit AddressPlaces(const db::ColumnValues::Places& address);
    int name, coOwner = -1, addr1, addr2, city, state, zipCode, zipCode2;
    // The address lines from the first up: the co-owner and street lines that
    // are not blank, then "City, ST.  Zip Zip2", whose parts go to cityLine.
    // Returns the city line's slot.
    template <size_t N>
    size_t fill(std::array<QString, N>& lines, printing::CityLine& cityLine, const db::ColumnValues& address) const
    {
        size_t slot = 0;
        // Each line is read once; a blank one is dropped.
        for (int col : {coOwner, addr1, addr2})
            if (col >= 0)
                if (QString line = address.text(col); !QStringView(line).trimmed().isEmpty())
                    lines[slot++] = std::move(line);
        cityLine = {address.text(city).trimmed(), QLatin1String(", ") % address.text(state) % QLatin1String(".  ") % address.text(zipCode),
                    printing::zip4Part(QStringLiteral(" "), address.text(zipCode2))};
        lines[slot] = cityLine.whole();
        return slot;
    }
};

// What stops a run before anything is printed: the box's text and title,
// and the bill it stopped at (blank when the stop is no bill's).
struct BillStop {
    QString text, title;
    QString control{}, map{}, name{};
};

// Told of each selected master before its look-ups (map is blank for per capita).
using BillProgress = std::function<void(const QString& control, const QString& map, const QString& name)>;

// Tells progress of the bill a stop names, before the stop is reported: a
// walk in the table's own order (db::inIndexOrder) has told of the bills
// after it since.
void tellStoppedBill(const BillStop& stop, const BillProgress& progress);

// A master's current address and version; a master without a current row of
// its own stands for it. adjusted: the version is an adjustment row.
struct CurrentBillValues {
    db::ColumnValues address, version;
    bool adjusted = false;
};

// A run's look-ups of its masters' current address and version, from rows
// read once for the run, never a statement a bill; each is read by the
// layout's lists.
class CurrentBills {
public:
    CurrentBills(TaxKind kind, const db::CurrentRowSets::Layout& layout, const BillProgress& progress);
    // Tells progress of master (with its Map where it was read), then finds its
    // rows. An interrupted address change or adjustment throws its BillStop.
    CurrentBillValues of(const db::ColumnValues& master) const;

private:
    db::CurrentRowSets m_current;
    const db::CurrentRowSets::Layout& m_layout;
    const BillProgress& m_progress;
    bool m_hasMap;
};

// Walks the masters sql selects (the layout's master columns, in that order),
// each told to progress (with its Map where it was read) and handed with its
// current address and version from rows read once for the run, never a
// statement a bill; each is read by the layout's lists. An interrupted
// address change or adjustment throws its BillStop, as each may throw its own.
void forEachCurrentBill(TaxKind kind, const QString& sql, const db::CurrentRowSets::Layout& layout, const BillProgress& progress,
                        const std::function<void(const db::ColumnValues& master, const CurrentBillValues& rows)>& each);

} // namespace reports
