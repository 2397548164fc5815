// What the query windows (receipts, the master grids, the taxpayer browsers,
// of either tax kind) share: the grid that shows one page of a positioned
// listing and reads on when the collector pages past it, the search types
// with their criteria frames, the two search arrows with the "Search"
// caption between them, the notice shown while a search reads, the placing
// of a window and the hand-off of the bill the collector is on.
#pragma once

#include "db/PagedListing.h"
#include "taxforms/QueryHandOff.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace taxforms {

class RowsModel;

// A column of a query grid: its caption (other windows find columns by it),
// the listed column it shows and its designed width in twips; a column of
// codes that must show whole (control and bill numbers) names its longest value.
struct GridColumn {
    const char* caption;
    const char* column;
    int width;
    const char* longest = nullptr;
};

// The page a grid shows of a listing: its rows and its current row as the
// listing holds them. The keys that would leave the page (an arrow at its
// first or last row, Page Up, Page Down) read on. A read the database
// refuses is told under the window's title and leaves the page as it was.
class PagedGrid : public QObject {
public:
    // What a cell shows for a role (the display text, its alignment). The
    // columns' widths are set once: a column of codes as wide as its longest
    // value needs, the widest column giving up what that takes, so that the
    // columns never shift between searches and the last one stays in view.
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

// The hand-off buttons of a taxpayer browser or a per capita grid, 375
// high, each `right` twips right of and `down` twips below the one before:
// Receive Payment, Adjust Amount, Address Change, Print Tax Bill, Payment Info.
using HandOffButtons = std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*>;
HandOffButtons handOffButtons(QWidget* window, int left, int top, int width, int right, int down);

// "***  SEARCHING  ***" over the window while a search reads; hidden until then.
QLabel* searchingNotice(QWidget* window, int left, int top, int width, int height);
// Shows the notice while `read` runs; what `read` answers.
bool readWhileSearching(QLabel* notice, const std::function<bool()>& read);

// The search types of a query window: each option with the frame of its
// criteria and the box the collector starts in, and every criteria box of
// the window. While the collector types criteria only the chosen type's
// frame is open; a search closes it until Clear Screen.
class SearchTypes {
public:
    struct Type {
        QRadioButton* option;
        QGroupBox* frame;
        QLineEdit* box;
    };
    SearchTypes() = default;
    SearchTypes(std::vector<Type> types, std::vector<QLineEdit*> boxes);

    // The checked option, the first when none is.
    QRadioButton* selected() const;
    // The position of an option among the types (0 for one not among them).
    int indexOf(QRadioButton* option) const;
    QGroupBox* frameOf(QRadioButton* option) const;
    QLineEdit* boxOf(QRadioButton* option) const;
    std::vector<QRadioButton*> options() const;

    // Opens only the option's frame, empties every box and puts the focus
    // in the option's box (or in `focus`).
    void choose(QRadioButton* option, QLineEdit* focus = nullptr) const;
    void enableOptions(bool on) const;
    void clearBoxes() const;
    // Clear Screen: the chosen type's frame opens again with the focus in its box; every box is emptied.
    void reopen() const;
    // The window took the focus: the chosen type's box while its frame is open, else `listing`.
    void focusIn(QWidget* listing) const;

private:
    const Type& typeOf(QRadioButton* option) const;
    std::vector<Type> m_types;
    std::vector<QLineEdit*> m_boxes;
};

// A criteria box of a master grid's: typed in capitals, and a bill number
// written as stored when its box is left (the control number box as typed).
// True when the event was taken.
bool filterBillBox(QObject* watched, QEvent* event, const QLineEdit* controlBox);

// Every command button of the window runs the window's slot of its name
// with "_Click" (cmdSearch: cmdSearch_Click()) when pressed; a button
// without such a slot is left to the window.
void connectCommands(QWidget* window);

// The installation's tbl_Twpboro row, for Payment Info; empty when it cannot
// be read (Payment Info then names the municipal part without its kind).
db::Row queryMunicipality();

// A query window in the main window is centred over it the first time it shows.
void centreOnFirstShow(QWidget* window, bool& placed, int width, int height);

// The bill the collector is on in a master grid; none while the grid lists nothing.
std::optional<QueryBill> gridBill(const PagedGrid& grid);

// A taxpayer browser's search goes to the bills at or after what its box
// holds, so a bill number typed that no bill has would show another bill.
// Such a search is told in words ("Bill Number Not On File", under the
// window's title) and the focus goes back to the box; true when it was told.
// typed: the bill number as the search compared it (a blank box browses from
// the first bill); found: the bill number of the first bill the search found.
// The window's searching notice is hidden before the words are said, so
// nothing of the search stands behind them.
bool billNotOnFile(const QString& typed, const std::optional<QString>& found, const QString& title, QLineEdit* box,
                   QWidget* searchingNotice);
// Hands the bill on when there is one.
void handOn(const std::optional<QueryBill>& bill, void (*to)(const QueryBill&));

} // namespace taxforms
