/*
 * Resolves column names to places once per query, so that reading a tax amount from a row needs no
 * search by name. It also pairs each master row of a query with its current version and address
 * rows. A place holds only for rows laid out like the columns it was looked up in. A bill whose
 * rows can't be settled ends the walk with a thrown BillStop.
 */
#include "reports/BillColumns.h"

#include "db/CurrentRowSets.h"
#include "taxbill/TaxColumns.h"

namespace reports {

TaxColumnPlaces::TaxColumnPlaces(const db::ColumnValues::Places& version)
{
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c) {
        face[c] = db::ColumnValues::placeIn(version, QLatin1String(taxbill::kTaxColumns[c].face));
        penalty[c] = db::ColumnValues::placeIn(version, taxbill::penaltyColumn(taxbill::kTaxColumns[c].face));
    }
}

// District, Name and Map may be absent from the query's columns; their place is then -1, which
// must be tested before it is used to read.
MasterPlaces::MasterPlaces(const db::ColumnValues::Places& master)
    : control(db::ColumnValues::placeIn(master, QStringLiteral("Control"))),
      billNo(db::ColumnValues::placeIn(master, QStringLiteral("BillNo"))),
      scBillNo(db::ColumnValues::placeIn(master, QStringLiteral("SCBillNo"))),
      district(int(master.value(QStringLiteral("District"), -1))), name(int(master.value(QStringLiteral("Name"), -1))),
      map(int(master.value(QStringLiteral("Map"), -1)))
{
    for (int b = 0; b < kBodyCount; ++b)
        payFlag[b] = db::ColumnValues::placeIn(master, payFlagColumn(kBodies[b]));
}

AddressPlaces::AddressPlaces(const db::ColumnValues::Places& address)
{
    const auto in = [&address](const char* column) { return db::ColumnValues::placeIn(address, QLatin1String(column)); };
    name = in("Name");
    // Without a CoOwner column the member keeps its initial value.
    if (address.contains(QStringLiteral("CoOwner")))
        coOwner = in("CoOwner");
    addr1 = in("Addr1");
    addr2 = in("Addr2");
    city = in("City");
    state = in("State");
    zipCode = in("ZipCode");
    zipCode2 = in("ZipCode2");
}

// Sums the face amounts of one body, without penalties. The body's columns must be adjacent: with
// a first column of 3 and a count of 2, columns 3 and 4 are added.
Money TaxColumnPlaces::faceSum(const db::ColumnValues& version, Body b) const
{
    Money sum;
    for (int c = taxbill::firstColumn(b); c < taxbill::firstColumn(b) + taxbill::columnCount(b); ++c)
        sum += version.money(face[c]);
    return sum;
}

std::array<Money, taxbill::kTaxColumnCount> TaxColumnPlaces::faces(const db::ColumnValues& version) const
{
    std::array<Money, taxbill::kTaxColumnCount> faces;
    for (int c = 0; c < taxbill::kTaxColumnCount; ++c)
        faces[c] = version.money(face[c]);
    return faces;
}

CurrentBills::CurrentBills(TaxKind kind, const db::CurrentRowSets::Layout& layout, const BillProgress& progress)
    : m_current(kind, layout.versionColumns, layout.addressColumns), m_layout(layout), m_progress(progress),
      m_hasMap(layout.master.contains(QStringLiteral("Map")))
{
}

CurrentBillValues CurrentBills::of(const db::ColumnValues& master) const
{
    // Progress is told before the lookup, so a bill that stops the run has already been shown.
    if (m_progress)
        m_progress(master.text(QStringLiteral("Control")), m_hasMap ? master.text(QStringLiteral("Map")) : QString(),
                   master.text(QStringLiteral("Name")));
    const db::CurrentRowSets::BillValues rows = m_current.of(master, m_layout);
    // The stop carries the bill's texts with it, so the catcher can name the bill without the row.
    if (!rows.ok())
        throw BillStop{db::integrityStopText(rows.error, master.text(m_layout.control), master.text(m_layout.billNo),
                                             master.text(m_layout.scBillNo)),
                       db::kIntegrityErrorTitle, master.text(m_layout.control),
                       m_hasMap ? master.text(QStringLiteral("Map")) : QString(), master.text(QStringLiteral("Name"))};
    return {rows.address, rows.version, rows.adjusted};
}

// A stop with a blank control number leaves the progress display as it was.
void tellStoppedBill(const BillStop& stop, const BillProgress& progress)
{
    if (progress && !stop.control.isEmpty())
        progress(stop.control, stop.map, stop.name);
}

void forEachCurrentBill(TaxKind kind, const QString& sql, const db::CurrentRowSets::Layout& layout, const BillProgress& progress,
                        const std::function<void(const db::ColumnValues& master, const CurrentBillValues& rows)>& each)
{
    const CurrentBills bills(kind, layout, progress);
    // A BillStop from the lookup comes before the callback sees that bill; earlier bills have
    // already been handed over, so the caller must deal with partial results.
    db::forEachRow(sql, {}, layout.master, [&](const db::ColumnValues& master) { each(master, bills.of(master)); });
}

} // namespace reports
