/*
 * Keeps a table view in step with one page of a database listing, and builds the small controls
 * that query windows set around it. The grid's own moves go through PagedGrid::read, which runs a
 * step on the listing and then shows its rows and current row in the view. Between reads the
 * user's selection lives in the view alone, so moveBy and the key filter hand it back to the
 * listing before they move. The free functions keep no state of their own.
 */
#include "realestate/QueryParts.h"

#include "core/Format.h"
#include "core/Masks.h"

#include "platform/Messages.h"
#include "realestate/ReceiptWindows.h"
#include "realestate/RowsModel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace re {

// The view is the parent of the grid and the grid is the parent of the model, so Qt deletes both
// along with the view.
PagedGrid::PagedGrid(QTableView* view, std::span<const GridColumn> columns, Cell cell, int pageSize, QString title)
    : QObject(view), m_view(view), m_listing(pageSize), m_columns(columns.begin(), columns.end()), m_title(std::move(title))
{
    QStringList captions;
    for (const GridColumn& c : m_columns)
        captions << QLatin1String(c.caption);
    // The model calls this long after the constructor returns, so it looks the column up in
    // m_columns, the grid's own copy, and not in the span, whose array may be gone by then.
    m_model = new RowsModel(captions, [this, cell](const db::Row& row, int column, int role) {
        return cell(row, m_columns[size_t(column)], role);
    }, this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths can be set only after setModel, because the header has no columns before it.
    for (int c = 0; c < int(m_columns.size()); ++c)
        m_view->setColumnWidth(c, twips::toPixels(m_columns[size_t(c)].width));
    m_view->installEventFilter(this);
}

bool PagedGrid::read(const std::function<void(db::PagedListing&)>& step)
{
    try {
        step(m_listing);
    } catch (const db::Error& e) {
        // Only db::Error becomes a message; anything else the step throws goes on to the caller.
        ui::error(e.message(), m_title);
        return false;
    }
    showPage();
    return true;
}

// The designed widths, widened where a value would otherwise be cut.
void PagedGrid::showPage()
{
    m_model->setRows(m_listing.rows());
    for (int c = 0; c < int(m_columns.size()); ++c) {
        // Fitting to the contents may also shrink the column, so the designed width is put back as
        // the minimum: designed 60 pixels with contents of 85 gives 85, with contents of 40 gives
        // 60.
        m_view->resizeColumnToContents(c);
        m_view->setColumnWidth(c, std::max(twips::toPixels(m_columns[size_t(c)].width), m_view->columnWidth(c)));
    }
    const int current = m_listing.current();
    // A negative current row means there is nothing to select or scroll to.
    if (current < 0)
        return;
    const QModelIndex index = m_model->index(current, 0);
    m_view->setCurrentIndex(index);
    m_view->selectRow(current);
    m_view->scrollTo(index);
}

void PagedGrid::moveBy(int rows)
{
    if (!listed())
        return;
    // Arrow keys and clicks within the page move only the view's selection. Without this line the
    // listing would move from the row it last knew, not from the one the user is on.
    m_listing.setCurrent(currentRow());
    read([rows](db::PagedListing& l) { l.move(rows); });
}

void PagedGrid::clear()
{
    m_model->setRows({});
    // Paints at once instead of waiting for the event loop, so the old rows are gone from the
    // screen even if a long read follows in the same call.
    m_view->repaint();
}

bool PagedGrid::listed() const { return m_model->rowCount() > 0; }

int PagedGrid::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int PagedGrid::rowCount() const { return m_model->rowCount(); }

const db::Row& PagedGrid::row(int r) const { return m_model->row(r); }

bool PagedGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress || !listed())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Shift, Ctrl or Alt stay with the view. The keypad flag is let through because it
    // marks where a key sits, not a combination.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int page = m_view->model()->rowCount();
    auto scroll = [this](int rows) {
        m_listing.setCurrent(currentRow());
        read([rows](db::PagedListing& l) { l.scroll(rows); });
    };
    switch (key->key()) {
    case Qt::Key_Down:
        // Inside the page the view moves the selection itself. With 20 rows shown, Down on row 18
        // is left to it, while Down on row 19 scrolls the listing by 1 and is consumed.
        if (currentRow() != page - 1)
            return false;
        scroll(1);
        return true;
    case Qt::Key_Up:
        if (currentRow() != 0)
            return false;
        scroll(-1);
        return true;
    case Qt::Key_PageDown:
        moveBy(m_listing.pageSize());
        return true;
    case Qt::Key_PageUp:
        moveBy(-m_listing.pageSize());
        return true;
    default:
        return false;
    }
}

SearchArrows searchArrows(QWidget* window, int left, int top, int width)
{
    using receiptui::button;
    SearchArrows a;
    a.backward = button(window, "cmdBackward", QString(), left, top, 375, 495);
    a.backward->setIcon(window->style()->standardIcon(QStyle::SP_ArrowLeft));
    a.backward->setToolTip(QStringLiteral("Search Backward"));
    a.caption = receiptui::make<QLineEdit>(window, "txtSearch");
    a.caption->setText(QStringLiteral("Search"));
    a.caption->setReadOnly(true);
    a.caption->setFocusPolicy(Qt::NoFocus);
    a.caption->setAlignment(Qt::AlignCenter);
    // The caption reaches 15 twips under each arrow, leaving no gap: with left 0 and width 3000 it
    // spans 360 to 2640, and the arrows span 0 to 375 and 2625 to 3000.
    receiptui::place(a.caption, left + 360, top + 120, width - 720, 285);
    a.forward = button(window, "cmdForward", QString(), left + width - 375, top, 375, 495);
    a.forward->setIcon(window->style()->standardIcon(QStyle::SP_ArrowRight));
    a.forward->setToolTip(QStringLiteral("Search Forward"));
    return a;
}

void connectCriteria(const QList<QRadioButton*>& options, const std::function<void(QRadioButton*)>& chosen,
                     const QList<QLineEdit*>& boxes, QPushButton* search, const std::function<void()>& runSearch)
{
    for (QRadioButton* o : options)
        QObject::connect(o, &QRadioButton::toggled, o, [o, chosen](bool on) {
            // Choosing an option toggles two buttons, the old one off and the new one on; only the
            // latter may run the callback.
            if (on)
                chosen(o);
        });
    for (QLineEdit* e : boxes)
        QObject::connect(e, &QLineEdit::returnPressed, e, [search, runSearch] {
            // Enter in a box is signalled whatever the state of the button, so the check is made
            // here.
            if (search->isEnabled())
                runSearch();
        });
}

QLabel* searchingNotice(QWidget* window, int left, int top, int width, int height)
{
    auto* notice = receiptui::make<QLabel>(window, "txtSearching");
    notice->setText(QStringLiteral("***  SEARCHING  ***\nPlease Wait"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setAutoFillBackground(true);
    QFont big = window->font();
    big.setPointSize(24);
    notice->setFont(big);
    receiptui::place(notice, left, top, width, height);
    notice->hide();
    return notice;
}

QVariant totalsGridCell(const db::Row& r, const GridColumn& column, int role)
{
    const QString name = QLatin1String(column.column);
    const bool amount = name == QLatin1String("Discount") || name == QLatin1String("Face") || name == QLatin1String("Penalty");
    if (role == Qt::TextAlignmentRole)
        return amount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // A Null total stays blank, which keeps it apart from a real zero, shown as $0.00.
    if (amount)
        return r.value(name).isNull() ? QString() : FormatNumber(r.money(name), QLatin1String(mask::Dollars));
    return r.text(name);
}

} // namespace re
