#pragma once
// The taxpayer browser's selection and cursor: the real-estate bills at or
// after a typed value in the order of a search key, stepped through one bill
// at a time. Only the bill under the cursor is read, through the index of the
// order, so a step costs the same on any size of duplicate.

#include "db/PagedListing.h"

#include <QString>

namespace re {

enum class BrowseSearch { Name, Bill, Control, Map };

class TaxpayerBrowse {
public:
    // Where the cursor stands: before the first bill of the selection, on a
    // bill, or after the last (an empty selection stands at both ends).
    enum class Position { BeforeFirst, OnBill, AfterLast };

    // Selects the bills at or after the value: the name compared case-blind,
    // the bill number (six characters, right-aligned), control and map as
    // typed. The cursor goes to the first of them.
    void search(BrowseSearch search, const QString& value);
    bool searched() const { return m_searched; }
    bool empty() const { return m_empty; }
    Position position() const { return m_position; }
    // The TCMaster row under the cursor (valid on a bill).
    const db::Row& bill() const;

    // One bill on; from the last bill the cursor goes past it. Nothing when
    // it already stands after the last.
    void forward();
    // One bill back; from the first bill the cursor goes before it.
    void backward();
    // Reads the bill under the cursor again (a payment or an adjustment made
    // since changed its row); the cursor stays on it.
    void reread();
    // Back onto the first or the last bill of the selection (none when empty).
    void toFirst();
    void toLast();

private:
    bool sameRow(const db::Row& a, const db::Row& b) const;

    db::PagedListing m_listing{1};
    db::ListingOrder m_order;
    db::Row m_first;
    bool m_searched = false;
    bool m_empty = true;
    Position m_position = Position::BeforeFirst;
};

} // namespace re
