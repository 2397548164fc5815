// What the query windows (receipts, the master grid, the taxpayer browser)
// share: the grid that shows one page of a positioned listing and reads on
// when the collector pages past it, the two search arrows with the "Search"
// caption between them, and the notice shown while a search reads.
#pragma once

#include "db/PagedListing.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace re {

class RowsModel;

// A column of a query grid: its caption (other windows find columns by it),
// the listed column it shows and its designed width in twips.
struct GridColumn {
    const char* caption;
    const char* column;
    int width;
};

// The page a grid shows of a listing: its rows and its current row as the
// listing holds them. The keys that would leave the page (an arrow at its
// first or last row, Page Up, Page Down) read on. A read the database
// refuses is told under the window's title and leaves the page as it was.
class PagedGrid : public QObject {
public:
    // What a cell shows for a role (the display text, its alignment). A
    // column is widened from its designed width where a value would be cut.
    using Cell = std::function<QVariant(const db::Row& row, const GridColumn& column, int role)>;
    PagedGrid(QTableView* view, std::span<const GridColumn> columns, Cell cell, int pageSize, QString title);

    db::PagedListing& listing() { return m_listing; }
    // Runs a read of the listing and shows its page; false when refused.
    bool read(const std::function<void(db::PagedListing&)>& step);
    // Moves the current row by a page (negative: back) from the row the
    // collector is on, stopping on the first or the last row.
    void moveBy(int rows);
    // Shows nothing; the listing stays for the next read.
    void clear();

    // Rows are shown (a search found some).
    bool listed() const;
    int currentRow() const;   // -1 when none
    int rowCount() const;
    const db::Row& row(int r) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage();

    QTableView* m_view;
    RowsModel* m_model;
    db::PagedListing m_listing;
    std::vector<GridColumn> m_columns;
    QString m_title;
};

// A master grid's cell: the Discount, Face and Penalty totals as dollars,
// right-aligned (a Null total empty); every other column as its text.
QVariant totalsGridCell(const db::Row& r, const GridColumn& column, int role);

// The arrows that page a query window, with the locked "Search" caption
// between them, in a strip of the given width (twips) and 495 high.
struct SearchArrows {
    QPushButton *backward, *forward;
    QLineEdit* caption;
};
SearchArrows searchArrows(QWidget* window, int left, int top, int width);

// The search-type options and the criteria boxes of a query window: an
// option chosen runs `chosen`; Enter in a box runs the search while Search
// (the window's default button) is enabled.
void connectCriteria(const QList<QRadioButton*>& options, const std::function<void(QRadioButton*)>& chosen,
                     const QList<QLineEdit*>& boxes, QPushButton* search, const std::function<void()>& runSearch);

// "***  SEARCHING  ***" over the window while a search reads; hidden until then.
QLabel* searchingNotice(QWidget* window, int left, int top, int width, int height);

} // namespace re
