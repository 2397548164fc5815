/*
 * Supplies the working parts that query windows are assembled from. A step given to
 * PagedGrid::read moves the listing, then the page goes to the model and the view's current row is
 * set from the listing; before a paging step the row travels the other way, from view to listing.
 * SearchTypes keeps no state of its own beyond its widget lists: whether criteria can be typed is
 * read from the frames' enabled flags, which choose and reopen set and focusIn tests.
 */
#include "taxforms/QueryParts.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "platform/Messages.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "taxbill/BillLookup.h"
#include "taxforms/ReceiptWindows.h"
#include "taxforms/RowsModel.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <cmath>

namespace taxforms {


// The grid is a child of its view and is destroyed with it. The columns are copied out of the
// span, but their captions and names stay pointers, so those texts must outlive the grid.
PagedGrid::PagedGrid(QTableView* view, std::span<const GridColumn> columns, Cell cell, int pageSize, QString title)
    : QObject(view), m_view(view), m_listing(pageSize), m_columns(columns.begin(), columns.end()), m_title(std::move(title))
{
    QStringList captions;
    for (const GridColumn& c : m_columns)
        captions << QLatin1String(c.caption);
    m_model = new RowsModel(captions, [this, cell](const db::Row& row, int column, int role) {
        return cell(row, m_columns[size_t(column)], role);
    }, this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A cell's text stands inside a margin on either side and left of the grid line.
    const QFontMetricsF fm(m_view->font());
    const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + (m_view->showGrid() ? 1 : 0);
    std::vector<int> widths;
    size_t widest = 0;
    int gained = 0;
    // If a column designed 60 pixels wide needs 75 for its longest value, it gets 75 and gained
    // becomes 15; a widest column of 200 then ends at 185, and the sum stays as designed. The
    // widest is judged by designed twips, the first among equals.
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const int designed = twips::toPixels(m_columns[c].width);
        const int needed = m_columns[c].longest ? int(std::ceil(fm.horizontalAdvance(QLatin1String(m_columns[c].longest)))) + margins : 0;
        widths.push_back(std::max(designed, needed));
        gained += widths.back() - designed;
        if (m_columns[c].width > m_columns[widest].width)
            widest = c;
    }
    widths[widest] -= gained;
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_view->setColumnWidth(int(c), widths[c]);
    m_view->installEventFilter(this);
}

// After a db::Error showPage is not reached, so the model still holds the rows shown before. Other
// exceptions pass through to the caller.
bool PagedGrid::read(const std::function<void(db::PagedListing&)>& step)
{
    try {
        step(m_listing);
    } catch (const db::Error& e) {
        ui::error(e.message(), m_title);
        return false;
    }
    showPage();
    return true;
}

void PagedGrid::showPage()
{
    m_model->setRows(m_listing.rows());
    const int current = m_listing.current();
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
    // Clicks and arrow moves inside the page change only the view's row, so the listing is told of
    // it before it counts from there.
    m_listing.setCurrent(currentRow());
    read([rows](db::PagedListing& l) { l.move(rows); });
}

void PagedGrid::clear()
{
    m_model->setRows({});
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
    // Arrows on the keypad carry KeypadModifier and are accepted; with Shift, Ctrl or Alt the key
    // is left to the view.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int page = m_view->model()->rowCount();
    auto scroll = [this](int rows) {
        m_listing.setCurrent(currentRow());
        read([rows](db::PagedListing& l) { l.scroll(rows); });
    };
    // On a page of 20 rows, Down is taken over only on row 19 and Up only on row 0; elsewhere the
    // view moves its own row. Returning true keeps the view from acting on the same key as well.
    switch (key->key()) {
    case Qt::Key_Down:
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

// For a width of 3000 twips the caption starts 375 from the left and is 2250 wide, and the forward
// arrow starts at 2625.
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
    // Between the arrows, edge to edge with them.
    receiptui::place(a.caption, left + 375, top + 120, width - 750, 285);
    a.forward = button(window, "cmdForward", QString(), left + width - 375, top, 375, 495);
    a.forward->setIcon(window->style()->standardIcon(QStyle::SP_ArrowRight));
    a.forward->setToolTip(QStringLiteral("Search Forward"));
    return a;
}

void connectCriteria(const QList<QRadioButton*>& options, const std::function<void(QRadioButton*)>& chosen,
                     const QList<QLineEdit*>& boxes, QPushButton* search, const std::function<void()>& runSearch)
{
    // The signal toggled also fires for the option being switched off; without the test one change
    // of choice would run chosen twice.
    for (QRadioButton* o : options)
        QObject::connect(o, &QRadioButton::toggled, o, [o, chosen](bool on) {
            if (on)
                chosen(o);
        });
    for (QLineEdit* e : boxes)
        QObject::connect(e, &QLineEdit::returnPressed, e, [search, runSearch] {
            if (search->isEnabled())
                runSearch();
        });
}

HandOffButtons handOffButtons(QWidget* window, int left, int top, int width, int right, int down)
{
    // Names, captions and the returned tuple share one order, so a button moved in one must move
    // in all. The names are also what connectCommands matches to slots.
    const char* names[] = {"cmdPayment", "cmdAdjust", "cmdAddress", "cmdPrintTaxBill", "cmdPaymentInfo"};
    const char* captions[] = {"&Receive Payment", "&Adjust Amount", "A&ddress Change", "Print &Tax Bill", "Payment &Info"};
    QPushButton* made[5];
    for (int i = 0; i < 5; ++i)
        made[i] = receiptui::button(window, names[i], QLatin1String(captions[i]), left + i * right, top + i * down, width, 375);
    return {made[0], made[1], made[2], made[3], made[4]};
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

bool readWhileSearching(QLabel* notice, const std::function<bool()>& read)
{
    // The notice is painted at once because read holds up the event loop; a queued paint would
    // come only after the notice is hidden again.
    notice->show();
    notice->raise();
    notice->repaint();
    const bool answer = read();
    notice->hide();
    return answer;
}

SearchTypes::SearchTypes(std::vector<Type> types, std::vector<QLineEdit*> boxes) : m_types(std::move(types)), m_boxes(std::move(boxes)) {}

// At least one type is required, since front() on an empty list is undefined; a
// default-constructed SearchTypes must be assigned before it is asked.
QRadioButton* SearchTypes::selected() const
{
    for (const Type& t : m_types)
        if (t.option->isChecked())
            return t.option;
    return m_types.front().option;
}

int SearchTypes::indexOf(QRadioButton* option) const
{
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i].option == option)
            return int(i);
    return 0;
}

const SearchTypes::Type& SearchTypes::typeOf(QRadioButton* option) const { return m_types[size_t(indexOf(option))]; }

QGroupBox* SearchTypes::frameOf(QRadioButton* option) const { return typeOf(option).frame; }

QLineEdit* SearchTypes::boxOf(QRadioButton* option) const { return typeOf(option).box; }

std::vector<QRadioButton*> SearchTypes::options() const
{
    std::vector<QRadioButton*> all;
    for (const Type& t : m_types)
        all.push_back(t.option);
    return all;
}

// The frames are switched before the focus is set, because a box inside a disabled frame cannot
// take it.
void SearchTypes::choose(QRadioButton* option, QLineEdit* focus) const
{
    for (const Type& t : m_types)
        t.frame->setEnabled(t.option == option);
    clearBoxes();
    (focus ? focus : boxOf(option))->setFocus();
}

void SearchTypes::enableOptions(bool on) const
{
    for (const Type& t : m_types)
        t.option->setEnabled(on);
}

void SearchTypes::clearBoxes() const
{
    for (QLineEdit* e : m_boxes)
        e->clear();
}

void SearchTypes::reopen() const
{
    QRadioButton* option = selected();
    frameOf(option)->setEnabled(true);
    boxOf(option)->setFocus();
    clearBoxes();
}

void SearchTypes::focusIn(QWidget* listing) const
{
    QRadioButton* option = selected();
    if (frameOf(option)->isEnabled())
        boxOf(option)->setFocus();
    else
        listing->setFocus();
}

// The casts are unchecked, so the filter belongs on line edits only. Leaving a box is not
// consumed, and the box still does its own handling. The text is rewritten only when it differs,
// as setText also drops the undo history.
bool filterBillBox(QObject* watched, QEvent* event, const QLineEdit* controlBox)
{
    if (event->type() == QEvent::KeyPress)
        return formkit::typeInCapitals(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && watched != controlBox) {
        auto* box = static_cast<QLineEdit*>(watched);
        const QString stored = taxbill::typedBillNumber(box->text());
        if (stored != box->text())
            box->setText(stored);
    }
    return false;
}

// The slot is looked up in the window's meta-object, so it must be declared as a slot and take no
// parameters. Call this once, after the buttons are made: later buttons are missed, and a second
// call would run each slot twice per press.
void connectCommands(QWidget* window)
{
    const QMetaObject* meta = window->metaObject();
    const QMetaMethod clicked = QMetaMethod::fromSignal(&QPushButton::clicked);
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        const QByteArray slot = b->objectName().toLatin1() + "_Click()";
        const int index = meta->indexOfSlot(slot.constData());
        if (!b->objectName().isEmpty() && index >= 0)
            QObject::connect(b, clicked, window, meta->method(index));
    }
}

// District and Ward must both match a tbl_District row. No match and a refused read give the same
// empty row, without a message.
db::Row queryMunicipality()
{
    try {
        return db::selectOne(QStringLiteral("SELECT t.* FROM tbl_Twpboro t JOIN tbl_District d ON d.District = t.District "
                                            "AND d.Ward = t.Ward"))
            .value_or(db::Row());
    } catch (const db::Error&) {
        return {};
    }
}

// The caller keeps placed between showings. It is set only when the window sits in an MDI
// sub-window, so a showing before that leaves the centring to a later one.
void centreOnFirstShow(QWidget* window, bool& placed, int width, int height)
{
    if (!placed && qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        placed = true;
        shell::centreOverMain(window, width, height, 390);
    }
}

// A grid can list rows while none is current, when currentRow gives -1, so both are tested before
// the row is fetched.
std::optional<QueryBill> gridBill(const PagedGrid& grid)
{
    const int r = grid.currentRow();
    if (!grid.listed() || r < 0)
        return std::nullopt;
    const db::Row& bill = grid.row(r);
    return QueryBill{bill.text("Control"), bill.text("BillNo"), bill.text("SCBillNo")};
}

void handOn(const std::optional<QueryBill>& bill, void (*to)(const QueryBill&))
{
    if (bill)
        to(*bill);
}

// Amounts are recognised by the listed column's name, not its caption. Roles other than text and
// alignment get an invalid QVariant, which leaves them to the view's defaults.
QVariant totalsGridCell(const db::Row& r, const GridColumn& column, int role)
{
    const QString name = QLatin1String(column.column);
    const bool amount = name == QLatin1String("Discount") || name == QLatin1String("Face") || name == QLatin1String("Penalty");
    if (role == Qt::TextAlignmentRole)
        return amount ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (amount)
        return r.value(name).isNull() ? QString() : FormatNumber(r.money(name), QLatin1String(mask::Dollars));
    return r.text(name);
}

// An empty found never equals typed, so a search without any result is told too. Typed "100" and
// found "100" passes; found "101" is told. The comparison is exact, so typed must already be in
// the stored form.
bool billNotOnFile(const QString& typed, const std::optional<QString>& found, const QString& title, QLineEdit* box,
                   QWidget* searchingNotice)
{
    if (typed.trimmed().isEmpty() || found == typed)
        return false;
    searchingNotice->hide();
    ui::msg(QStringLiteral("Bill Number Not On File"), ui::Buttons::Ok, ui::Icon::Warning, title);
    box->setFocus();
    return true;
}

} // namespace taxforms
