/*
 * Walks a PagedListing of TCMaster one bill at a time and adds the two positions beyond its ends.
 * search must come first: it sets the order, the first bill and the empty flag on which the other
 * methods rely. Until it finds something, the moves do nothing and bill() must not be called.
 */
#include "realestate/TaxpayerBrowse.h"

namespace re {

namespace {

// The further keys settle ties, so bills with the same name still have a fixed order and sameRow
// can tell them apart.
QStringList keysOf(BrowseSearch s)
{
    switch (s) {
    case BrowseSearch::Name: return {"Name", "BillNo", "SCBillNo", "Control"};
    case BrowseSearch::Bill: return {"BillNo", "SCBillNo", "Control"};
    case BrowseSearch::Control: return {"Control", "BillNo", "SCBillNo"};
    case BrowseSearch::Map: return {"Map", "BillNo", "SCBillNo", "Control"};
    }
    return {"BillNo", "SCBillNo", "Control"};
}

} // namespace

void TaxpayerBrowse::search(BrowseSearch search, const QString& value)
{
    m_order = {QStringLiteral("SELECT * FROM TCMaster"), keysOf(search)};
    m_searched = true;
    m_empty = !m_listing.place(m_order, search == BrowseSearch::Name ? value.toUpper() : value);
    m_position = m_empty ? Position::BeforeFirst : Position::OnBill;
    // Kept as the lower bound of the selection for backward().
    m_first = m_empty ? db::Row() : bill();
}

const db::Row& TaxpayerBrowse::bill() const { return m_listing.rows()[size_t(m_listing.current())]; }

bool TaxpayerBrowse::sameRow(const db::Row& a, const db::Row& b) const
{
    for (const QString& key : m_order.keys)
        if (a.value(key) != b.value(key))
            return false;
    return true;
}

// At either end the listing keeps the bill the cursor stepped off, so coming
// back onto it is setting the position.
void TaxpayerBrowse::forward()
{
    if (m_empty || m_position == Position::AfterLast)
        return;
    if (m_position == Position::BeforeFirst) {
        m_position = Position::OnBill;
        return;
    }
    // A copy is needed, because bill() returns a reference into the listing that move changes.
    const db::Row was = bill();
    m_listing.move(1);
    // An unchanged row after the move means there was no further bill.
    if (sameRow(bill(), was))
        m_position = Position::AfterLast;
}

void TaxpayerBrowse::backward()
{
    if (m_empty || m_position == Position::BeforeFirst)
        return;
    if (m_position == Position::AfterLast) {
        m_position = Position::OnBill;
        return;
    }
    // Tested before moving: the table may hold bills below the searched value, and the listing
    // would step onto them.
    if (sameRow(bill(), m_first))
        m_position = Position::BeforeFirst;
    else
        m_listing.move(-1);
}

void TaxpayerBrowse::reread()
{
    if (m_position != Position::OnBill)
        return;
    const db::Row shown = bill();
    m_listing.placeOn(m_order, QStringLiteral("Control = ? AND BillNo = ? AND SCBillNo = ?"),
                      {shown.value("Control"), shown.value("BillNo"), shown.value("SCBillNo")});
}

// Acts only from the position before the first bill; from any bill it changes nothing.
void TaxpayerBrowse::toFirst()
{
    if (!m_empty && m_position == Position::BeforeFirst)
        m_position = Position::OnBill;
}

void TaxpayerBrowse::toLast()
{
    if (!m_empty && m_position == Position::AfterLast)
        m_position = Position::OnBill;
}

} // namespace re
