/*
 * Finds stored receipts of one tax kind and hands the row the collector stands on to that kind's
 * reprint or void window. The checked option and its box become a criterion, and the paged grid is
 * read at the place that criterion gives. The window is in one of two states, switched by
 * setListing: choosing a criterion, or walking a listing. A successful search leads to the second
 * and Clear Screen leads back. The last criterion is kept so that Query_ReQuery can go to the same
 * place again, and a shared flag for each kind tells whether its window is open.
 */
#include "taxforms/ReceiptQueryWindow.h"

#include "core/FixedText.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "shell/FormKit.h"
#include "shell/ScanStar.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxforms/QueryParts.h"
#include "taxforms/ReceiptWindows.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QRadioButton>
#include <QTableView>

namespace taxforms {

using namespace receiptui;

namespace {

const QString kRETitle = QStringLiteral("Query Real Estate Tax Receipts");
const QString kPCTitle = QStringLiteral("Query Per Capita Tax Receipts");
// Rows on one grid page, and also the step of the two arrow commands, so one press moves by a full
// page.
constexpr int kPage = 22;

// The second entry is the column the row is read by. receiptCell picks out Total, RDate and VDate
// by these names, so renaming one here loses its formatting there.
constexpr taxforms::GridColumn kGrid[] = {
    {"Control", "Control", 788, "00000000"}, {"CT Bill", "BillNo", 651, "A00000"}, {"SC Bill", "SCBillNo", 651, "A00000"},
    {"Name", "Name", 2756},
    {"Map", "Map", 2044},          {"Receipt Number", "RecNum", 1318}, {"Payment", "Total", 1181},
    {"Date", "RDate", 954},        {"Voided", "VDate", 954},    {"C Pd", "CPayFlag", 469},   {"M Pd", "TPayFlag", 469},
    {"S Pd", "SPayFlag", 469},     {"P1", "Pay1Flag", 303},     {"P2", "Pay2Flag", 303},     {"P3", "Pay3Flag", 303},
};
// Per capita receipts have neither a map nor installments.
constexpr taxforms::GridColumn kPCGrid[] = {
    {"Control", "Control", 788, "00000000"}, {"CT Bill", "BillNo", 651, "A00000"}, {"SC Bill", "SCBillNo", 651, "A00000"},
    {"Name", "Name", 2756},
    {"Receipt Number", "RecNum", 1499}, {"Payment", "Total", 1181}, {"Date", "RDate", 954}, {"Voided", "VDate", 954},
    {"C Pd", "CPayFlag", 469},     {"M Pd", "TPayFlag", 469},   {"S Pd", "SPayFlag", 469},
};

// The width the row numbers of a full page take, measured as the grid's
// header measures them, so the numbers fit and the columns never shift.
int rowNumbersWidth(const QHeaderView* header)
{
    // The model and header exist just for this measurement: kPage rows number up to 22, so the
    // width is that of two digits in the real header's font. The model is declared first so that
    // it outlives the header reading it.
    QStandardItemModel page(kPage, 1);
    QHeaderView numbers(Qt::Vertical);
    numbers.setFont(header->font());
    numbers.setModel(&page);
    return numbers.sizeHint().width();
}

// The receipts of the last search as the grid shows them.
QVariant receiptCell(const db::Row& r, const taxforms::GridColumn& c, int role)
{
    // The column's name, not its position, decides the format, so one function serves both grids
    // although their columns differ.
    const QString name = QLatin1String(c.column);
    if (role == Qt::TextAlignmentRole)
        return name == QLatin1String("Total") ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    // An empty value for the remaining roles leaves fonts, colours and the like to the view's
    // defaults.
    if (role != Qt::DisplayRole)
        return {};
    if (name == QLatin1String("Total"))
        return FormatNumber(r.money(name), QLatin1String(mask::Dollars));
    if (name == QLatin1String("RDate") || name == QLatin1String("VDate"))
        return FormatDate(r.date(name));
    return r.text(name);
}

} // namespace

// m_kind is set before the body runs because buildControls and receiptsOpen both choose by it.
// buildControls comes before anything that touches a control, since the control pointers and
// m_types are filled there.
ReceiptQueryWindow::ReceiptQueryWindow(TaxKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const bool pc = kind == TaxKind::PerCapita;
    // findWindow in ReceiptWindows.cpp compares a form name with the object name, so the two kinds
    // need different ones to be open side by side.
    setObjectName(pc ? QStringLiteral("frmPCQueryReceipts") : QStringLiteral("frmREQueryReceipts"));
    setWindowTitle(pc ? kPCTitle : kRETitle);
    // Closing destroys the window, so a pointer to it must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 16155, 8205);
    buildControls();
    if (pc) {
        formkit::paintPerCapita(this);
        // No map search: the bill search takes its place, its option on one line as above.
        for (QWidget* w : {static_cast<QWidget*>(optMap), static_cast<QWidget*>(fraMap)})
            w->hide();
        // The option ends at 11040 + 1680 = 12720, sixty short of the bill frame at 12780, the
        // same gap the real estate layout keeps.
        place(optBill, 11040, 240, 1680, 495);
        place(fraBill, 12780, 300, 1215, 1455);
    }
    receiptsOpen() = true;
    setListing(false);
    optRecNum->setChecked(true);
    // Called directly because setChecked emits toggled but not clicked; the search types must
    // match the checked option from the start.
    m_types.choose(optRecNum);
}

// A window deleted along with its parent gets no close event, so the flag is cleared here as well.
ReceiptQueryWindow::~ReceiptQueryWindow() { receiptsOpen() = false; }

bool& ReceiptQueryWindow::receiptsOpen() const
{
    // Returns a reference into the shared state, so the same call reads the flag and sets it. It
    // depends on m_kind alone and therefore still works in the destructor.
    return m_kind == TaxKind::PerCapita ? shared().gPCQueryReceiptsOpen : shared().gREQueryReceiptsOpen;
}

void ReceiptQueryWindow::closeEvent(QCloseEvent* event)
{
    // Deletion on close is deferred to the event loop, so waiting for the destructor would leave
    // the flag saying open for a while after the window has gone.
    receiptsOpen() = false;
    QWidget::closeEvent(event);
}

// Positions inside a frame are relative to that frame, so moving a frame takes its labels and
// boxes along.
void ReceiptQueryWindow::buildControls()
{
    fraSearchType = make<QGroupBox>(this, "fraSearchType");
    fraSearchType->setTitle(QStringLiteral("Search &Type"));
    place(fraSearchType, 120, 120, 15735, 1815);
    QWidget* st = fraSearchType;

    // The frames' captions are bold, their contents are not.
    QFont plain = font();
    plain.setBold(false);
    // Makes a label and its box in one call: the box is the result, the label goes out through
    // labelOut. Both get the plain font explicitly, because a child otherwise inherits the bold
    // one of its frame.
    auto box = [plain](QWidget* parent, const char* boxName, const char* labelName, const QString& caption, int labelLeft,
                      int labelTop, int labelWidth, int left, int top, int width, int maxLength, QLabel** labelOut,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        QLabel* l = label(parent, labelName, caption, labelLeft, labelTop, labelWidth, 255, align);
        l->setFont(plain);
        QLineEdit* e = formkit::edit(parent, boxName, left, top, width, 285, maxLength);
        e->setFont(plain);
        *labelOut = l;
        return e;
    };

    optRecNum = formkit::option<shell::WrappedRadio>(st, "optRecNum", QStringLiteral("Search By &Receipt #"), 360, 240, 1935, 375);
    fraRecNum = formkit::frame(st, "fraRecNum", QStringLiteral("Receipt Number"), 240, 720, 2175, 975, true);
    // Twelve characters is a full receipt number, the same length at which watchReceiptBoxes calls
    // a number complete.
    txtRecNum = box(fraRecNum, "txtRecNum", "lblRecnum", QStringLiteral("Receipt #:"), 240, 360, 855, 240, 600, 1695, 12, &lblRecnum);
    optDate = formkit::option<shell::WrappedRadio>(st, "optDate", QStringLiteral("Search By &Date"), 2640, 240, 1575, 375);
    fraDate = formkit::frame(st, "fraDate", QStringLiteral("Date Received"), 2640, 720, 1695, 975, true);
    txtDate = box(fraDate, "txtDate", "lblDate", QStringLiteral("Date Received:"), 240, 360, 1215, 240, 600, 1215, 10, &lblDate);
    optName = formkit::option<shell::WrappedRadio>(st, "optName", QStringLiteral("Search By &Name"), 4560, 240, 1575, 375);
    fraName = formkit::frame(st, "fraName", QStringLiteral("Name Criteria"), 4560, 720, 4095, 975, true);
    txtName = box(fraName, "txtName", "lblName", QStringLiteral("Name:"), 240, 360, 495, 240, 600, 3615, 50, &lblName,
                  Qt::AlignRight | Qt::AlignVCenter);
    optControl = formkit::option<shell::WrappedRadio>(st, "optControl", QStringLiteral("Search By C&ontrol #"), 8880, 240, 1815, 495);
    fraControl = formkit::frame(st, "fraControl", QStringLiteral("Control # Criteria"), 8880, 720, 1935, 975, true);
    txtControl = box(fraControl, "txtControl", "lblControl", QStringLiteral("Control #:"), 120, 360, 735, 120, 600, 975, 8, &lblControl);
    optMap = formkit::option<shell::WrappedRadio>(st, "optMap", QStringLiteral("Search By &Map #"), 11040, 240, 1575, 495);
    fraMap = formkit::frame(st, "fraMap", QStringLiteral("Map # Criteria"), 11040, 720, 2895, 975, true);
    txtMap = box(fraMap, "txtMap", "lblMap", QStringLiteral("Map #:"), 120, 360, 615, 120, 600, 2535, 0, &lblMap);
    // The bill option reads on one line like the others, not wrapped beside
    // its frame's title: it takes the room up to the map option, and the
    // frame, no wider than its boxes need, stands further right. The frame
    // and its rows stand clear of the lines the style draws under the
    // search frame's caption and its own.
    optBill = formkit::option<shell::WrappedRadio>(st, "optBill", QStringLiteral("Search By &Bill #"), 12660, 240, 1680, 495);
    // The option ends at 12660 + 1680 = 14340, just left of this frame, and the frame ends at
    // 14400 + 1215 = 15615, inside the search frame's width of 15735.
    fraBill = formkit::frame(st, "fraBill", QStringLiteral("Bill # Criteria"), 14400, 300, 1215, 1455, true);
    txtBillno = box(fraBill, "txtBillno", "lblBill", QStringLiteral("CT Bill #:"), 180, 300, 735, 180, 540, 855, 6, &lblBill);
    txtSCBillNo = box(fraBill, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 180, 810, 735, 180, 1050, 855, 6, &lblSCBillNo);
    // cmdSearch_Click works from a single selected option, so all six belong to one group.
    formkit::exclusiveGroup(st, {optRecNum, optDate, optName, optControl, optMap, optBill});

    dtgMasterList = make<QTableView>(this, "dtgMasterList");
    dtgMasterList->setWindowTitle(QStringLiteral("Search Master File"));
    dtgMasterList->setToolTip(QStringLiteral("Search Master File"));
    place(dtgMasterList, 120, 2160, 14055, 5295);
    // The kinds differ in their columns and title; the cell function and page size are shared.
    if (m_kind == TaxKind::PerCapita)
        m_grid = new taxforms::PagedGrid(dtgMasterList, kPCGrid, receiptCell, kPage, kPCTitle);
    else
        m_grid = new taxforms::PagedGrid(dtgMasterList, kGrid, receiptCell, kPage, kRETitle);
    QHeaderView* rowNumbers = dtgMasterList->verticalHeader();
    // At 225 twips a row, the 22 rows of a page take 4950 of the grid's height of 5295 and leave
    // the rest for the column headings.
    rowNumbers->setDefaultSectionSize(twips::toPixels(225));
    // 150 twips is the least width; the measured one wins when the font needs more.
    rowNumbers->setFixedWidth(std::max(twips::toPixels(150), rowNumbersWidth(rowNumbers)));

    cmdSearch = button(this, "cmdSearch", QStringLiteral("&Search"), 14280, 2160, 1455, 375);
    const taxforms::SearchArrows arrows = taxforms::searchArrows(this, 14280, 2640, 1455);
    cmdBackward = arrows.backward;
    cmdForward = arrows.forward;
    txtSearch = arrows.caption;
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 14280, 3600, 1455, 375);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 14280, 4080, 1455, 375);
    cmdVoidReceipt = button(this, "cmdVoidReceipt", QStringLiteral("V&oid Receipt"), 14280, 5160, 1455, 375);
    cmdReprintReceipt = button(this, "cmdReprintReceipt", QStringLiteral("&Reprint Receipt"), 14280, 5640, 1455, 375);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 14280, 6960, 1455, 375);

    // Lies within the grid's area and is made after it, since a later sibling stacks above an
    // earlier one.
    txtSearching = taxforms::searchingNotice(this, 3600, 4080, 4935, 1275);

    // Each triple ties an option to the frame and box that frameOf and boxOf answer with. The bill
    // option has two boxes but names txtBillno as its own, so Clear Screen puts the focus there;
    // txtSCBillNo appears in the second list alone.
    m_types = taxforms::SearchTypes({{optRecNum, fraRecNum, txtRecNum}, {optDate, fraDate, txtDate}, {optName, fraName, txtName},
                               {optControl, fraControl, txtControl}, {optMap, fraMap, txtMap}, {optBill, fraBill, txtBillno}},
                              {txtRecNum, txtDate, txtName, txtControl, txtMap, txtBillno, txtSCBillNo});
    taxforms::connectCriteria({optRecNum, optDate, optName, optControl, optMap, optBill}, [this](QRadioButton* o) { m_types.choose(o); },
                        {txtRecNum, txtDate, txtName, txtControl, txtMap, txtBillno, txtSCBillNo}, cmdSearch,
                        [this] { cmdSearch_Click(); });
    txtControl->installEventFilter(this);
    for (QLineEdit* e : {txtRecNum, txtControl, txtBillno, txtSCBillNo})
        shell::starOpensScanner(e);
    taxforms::connectCommands(this);
}

// Turns a letter typed into the control number box into its capital: the key "a" is swallowed and
// "A" inserted in its place. insert replaces a selection and respects the maximum length as typing
// does, and it sends no key event, so the filter is not entered again.
bool ReceiptQueryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtControl && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, and keys whose text has no other capital form,
        // such as digits and Backspace, go through unchanged.
        if (!typed.isEmpty() && typed != typed.toUpper()) {
            txtControl->insert(typed.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Options and Search are enabled exactly when the four listing buttons are not. The criterion's
// frame is left to the callers: cmdSearch_Click disables it and cmdClearScreen_Click enables it.
void ReceiptQueryWindow::setListing(bool listing)
{
    m_types.enableOptions(!listing);
    cmdSearch->setEnabled(!listing);
    for (QPushButton* b : {cmdVoidReceipt, cmdReprintReceipt, cmdBackward, cmdForward})
        b->setEnabled(listing);
}

// ---------------------------------------------------------------- search

void ReceiptQueryWindow::cmdSearch_Click()
{
    QRadioButton* option = m_types.selected();
    std::optional<QDate> date;
    // The date is checked before anything is read or rewritten, so a bad one leaves the window as
    // it was. Past this block, date holds a value whenever the date option is selected.
    if (option == optDate) {
        date = ParseDate(txtDate->text());
        if (!date) {
            ui::error(QStringLiteral("Invalid Date"), QStringLiteral("Search By Date"));
            txtDate->setFocus();
            return;
        }
    }
    // Bill numbers are written back as stored: a number right-aligned in six, anything else in capitals.
    for (QLineEdit* e : {txtBillno, txtSCBillNo})
        e->setText(taxbill::typedBillNumber(e->text()));

    taxbill::FindCriterion find;
    if (option == optRecNum) {
        find = {taxbill::ReceiptSearch::RecNum, txtRecNum->text()};
    } else if (option == optDate) {
        find = {taxbill::ReceiptSearch::Date, db::dateParam(*date)};
    } else if (option == optName) {
        // The name is put in capitals here; the control number was capitalised key by key in
        // eventFilter.
        find = {taxbill::ReceiptSearch::Name, txtName->text().toUpper()};
    } else if (option == optControl) {
        find = {taxbill::ReceiptSearch::Control, txtControl->text()};
    } else if (option == optMap) {
        find = {taxbill::ReceiptSearch::Map, txtMap->text()};
    } else if (!txtBillno->text().trimmed().isEmpty() || txtSCBillNo->text().trimmed().isEmpty()) {
        // The CT number wins when it is filled in, and also when both boxes are blank. With CT
        // blank and SC 123, the search goes by SC.
        find = {taxbill::ReceiptSearch::CTBill, FixedText<6>(txtBillno->text()).text()};
    } else {
        find = {taxbill::ReceiptSearch::SCBill, FixedText<6>(txtSCBillNo->text()).text()};
    }

    bool found = false;
    // Two results come back: the call tells whether the read went through, and found carries what
    // place answered. A failed read returns before the criterion, the options or the buttons
    // change.
    if (!taxforms::readWhileSearching(txtSearching, [&] {
            return m_grid->read([&](db::PagedListing& l) { found = l.place(taxbill::receiptListing(find.search, m_kind), find.value); });
        }))
        return;
    // The read went through but there is nothing to list, so the window stays ready for another
    // criterion.
    if (!m_grid->listed()) {
        ui::warn(QStringLiteral("There are no receipts in the receipts file."), QStringLiteral("Query Receipts"));
        return;
    }
    // Kept once the listing stands, so Query_ReQuery does not repeat a search that failed.
    m_find = find;
    // found does not mean an exact match, so the row's map is compared with the typed text as a
    // whole. A map that merely begins with what was typed also brings the warning, and the listing
    // still opens there.
    if (option == optMap && found && !txtMap->text().trimmed().isEmpty() && m_grid->row(m_grid->currentRow()).text("Map") != txtMap->text())
        ui::warn(QStringLiteral("This map number is NOT an exact match of what you have entered in the map number criteria field."),
                 QStringLiteral("Query By Map Number"));
    // The criterion cannot be edited while its listing stands. setListing disables the options
    // too, so the selected one is unchanged when cmdClearScreen_Click enables this frame again.
    m_types.frameOf(option)->setEnabled(false);
    setListing(true);
    // The criterion box went with its frame; the collector goes on from the grid.
    dtgMasterList->setFocus();
}

int ReceiptQueryWindow::currentRow() const { return m_grid->currentRow(); }

int ReceiptQueryWindow::rowCount() const { return m_grid->rowCount(); }

void ReceiptQueryWindow::cmdForward_Click() { m_grid->moveBy(kPage); }
void ReceiptQueryWindow::cmdBackward_Click() { m_grid->moveBy(-kPage); }

void ReceiptQueryWindow::Query_ReQuery()
{
    // Does nothing without a listing, an earlier search or a current row.
    if (!m_grid->listed() || !m_find || currentRow() < 0)
        return;
    // Goes by the kept criterion rather than the boxes, so nothing is parsed or checked again.
    // Options and buttons stay as they are because the window remains in its listing state.
    m_grid->read([this](db::PagedListing& l) { l.place(taxbill::receiptListing(m_find->search, m_kind), m_find->value); });
}

// ---------------------------------------------------------------- hand-overs

QString ReceiptQueryWindow::currentRecnum() const
{
    const int r = currentRow();
    // An empty string means that there is no current row.
    return r < 0 ? QString() : m_grid->row(r).text("RecNum");
}

void ReceiptQueryWindow::cmdReprintReceipt_Click()
{
    // The row index counts within the page shown, not within the whole listing. Without a current
    // row the command does nothing.
    const int r = currentRow();
    if (r >= 0)
        handToReprint(m_grid->row(r));
}

void ReceiptQueryWindow::cmdVoidReceipt_Click()
{
    const int r = currentRow();
    if (r >= 0)
        handToVoid(m_grid->row(r));
}

// ---------------------------------------------------------------- other commands

void ReceiptQueryWindow::cmdClearScreen_Click()
{
    m_grid->clear();
    setListing(false);
    // The bill numbers stay as typed, for the next bill search.
    QRadioButton* option = m_types.selected();
    // The frame is enabled before its box is given the focus, because a box in a disabled frame
    // cannot take it.
    m_types.frameOf(option)->setEnabled(true);
    m_types.boxOf(option)->setFocus();
    for (QLineEdit* e : {txtRecNum, txtDate, txtName, txtControl, txtMap})
        e->clear();
}

void ReceiptQueryWindow::cmdPrintScreen_Click()
{
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void ReceiptQueryWindow::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void ReceiptQueryWindow::focusInEvent(QFocusEvent* event)
{
    // The base class handles the event first, then the focus is passed on to a control inside the
    // window.
    QWidget::focusInEvent(event);
    m_types.focusIn(dtgMasterList);
}

} // namespace taxforms
