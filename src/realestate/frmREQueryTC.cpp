/*
 * Lists the real-estate master file in a paged grid and hands the current row's bill to other
 * windows. A search builds a MasterFind from the criteria boxes and has m_grid read with it; after
 * a successful read it is kept in m_find, so that Query_ReQuery can place the grid the same way
 * once data has changed. setListing switches the window between typing criteria and working on the
 * grid. shared().gREQueryTCOpen records whether the window is open.
 */
#include "realestate/frmREQueryTC.h"

#include "core/Format.h"
#include "core/Masks.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "realestate/REQueryHandOff.h"
#include "realestate/frmREDisplayAmounts.h"
#include "shell/FormGeometry.h"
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
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

using namespace taxforms::receiptui;

namespace {

const QString kTitle = QStringLiteral("Query Tax Collector Master File");
constexpr int kWidth = 17150, kHeight = 8625;   // outer size in twips
// Serves as the grid's page size and as the step of the two arrows. It is tied to the row height
// set in buildControls: 22 rows of 225 twips take 4950 of the grid's 5625 and leave 675 for the
// header and frame.
constexpr int kPage = 22;
// The search of each search type, in the order of the options.
constexpr re::MasterSearch kSearches[] = {re::MasterSearch::Name, re::MasterSearch::Situs, re::MasterSearch::CTBill,
                                          re::MasterSearch::Map, re::MasterSearch::Control};

using taxforms::GridColumn;
// Each entry gives a caption, the column it reads, a width and, for the numbers, a mask. Captions
// repeat, as with the two "P1" and the two "H/F", so a column is told apart by its field name:
// Pay1Flag or LatePay1Flag. The widths add up to 16400, against 16710 for the grid, so a much
// wider column needs room taken from another.
constexpr taxforms::GridColumn kGrid[] = {
    {"Control", "Control", 788, "00000000"}, {"CT Bill", "BillNo", 636, "A00000"}, {"SC Bill", "SCBillNo", 636, "A00000"},
    {"Name", "Name", 2559},
    {"Situs", "SitusDesc1", 2059},     {"Map", "Map", 2332},           {"Discount", "Discount", 1121}, {"Face", "Face", 1121},
    {"Penalty", "Penalty", 1121},      {"C", "CPayFlag", 227},         {"M", "TPayFlag", 227},         {"S", "SPayFlag", 227},
    {"P1", "Pay1Flag", 303},           {"P2", "Pay2Flag", 303},        {"P3", "Pay3Flag", 303},        {"P1", "LatePay1Flag", 303},
    {"P2", "LatePay2Flag", 303},       {"P3", "LatePay3Flag", 303},    {"Adj", "AdjFlag", 333},        {"Addr", "CAddrFlag", 439},
    {"H/F", "HFFlag", 378},            {"H/F", "LateHFFlag", 378},
};

} // namespace

frmREQueryTC::frmREQueryTC(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREQueryTC"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, kWidth, kHeight);
    // Creates m_grid, m_types and the buttons, which setListing and optionChosen below need.
    buildControls();
    // Read once here and used later as the municipality for the payment information.
    m_municipality = taxforms::queryMunicipality();
    shared().gREQueryTCOpen = true;
    shared().gREFromQuery = false;
    setListing(false);
    optName->setChecked(true);
    optionChosen(optName);
}

// Clears the flag here too, because a window destroyed along with its parent receives no close
// event.
frmREQueryTC::~frmREQueryTC() { shared().gREQueryTCOpen = false; }

// The name given here is also the object name set in the constructor and the one refreshOpen
// searches for, so the three have to stay equal.
frmREQueryTC* frmREQueryTC::open()
{
    return qobject_cast<frmREQueryTC*>(openWindow(QStringLiteral("frmREQueryTC"), [] { return new frmREQueryTC; }));
}

// Can be called whether or not the grid is open: qobject_cast turns a null pointer or a window of
// another class into null, and then nothing happens.
void frmREQueryTC::refreshOpen()
{
    if (auto* grid = qobject_cast<frmREQueryTC*>(findWindow(QStringLiteral("frmREQueryTC"))))
        grid->Query_ReQuery();
}

void frmREQueryTC::closeEvent(QCloseEvent* event)
{
    // Cleared at once rather than left to the destructor, since with WA_DeleteOnClose Qt deletes
    // the widget only later, from the event loop.
    shared().gREQueryTCOpen = false;
    QWidget::closeEvent(event);
}

void frmREQueryTC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::centreOnFirstShow(this, m_placed, kWidth, kHeight);
}

void frmREQueryTC::buildControls()
{
    fraSearchType = make<QGroupBox>(this, "fraSearchType");
    fraSearchType->setTitle(QStringLiteral("Search &Type"));
    place(fraSearchType, 120, 60, 15015, 1815);
    QWidget* st = fraSearchType;

    QFont plain = font();
    plain.setBold(false);
    // Hands the label back through labelOut, so that it can be kept in a member, and returns the
    // box. The box starts at 120 plus the label's width: for the name, 120 + 555 = 675, ending at
    // 3375 inside the frame's 3495.
    auto box = [plain](QWidget* parent, const char* boxName, const char* labelName, const QString& caption, int top, int labelWidth,
                       int width, int maxLength, QLabel** labelOut) {
        QLabel* l = label(parent, labelName, caption, 60, top + 15, labelWidth);
        l->setFont(plain);
        QLineEdit* e = formkit::edit(parent, boxName, 120 + labelWidth, top, width, 285, maxLength);
        e->setFont(plain);
        *labelOut = l;
        return e;
    };

    // The options stand clear of the line the style draws under the frame's caption.
    optName = formkit::option(st, "optName", QStringLiteral("&Name"), 240, 270, 1095, 285);
    fraName = formkit::frame(st, "fraName", QStringLiteral("Name Criteria"), 120, 570, 3495, 1095, true);
    txtName = box(fraName, "txtName", "lblName", QStringLiteral("Name:"), 300, 555, 2700, 50, &lblName);
    optSitus = formkit::option(st, "optSitus", QStringLiteral("&Situs"), 3855, 270, 1095, 285);
    fraSitus = formkit::frame(st, "fraSitus", QStringLiteral("Situs Criteria"), 3735, 570, 3495, 1095, true);
    txtSitusStreetNumber = box(fraSitus, "txtSitusStreetNumber", "lblSitusStreetNumber", QStringLiteral("Street #:"), 300, 795, 855,
                               50, &lblSitusStreetNumber);
    txtSitus = box(fraSitus, "txtSitus", "lblSitus", QStringLiteral("Street:"), 660, 795, 2460, 50, &lblSitus);
    optBill = formkit::option(st, "optBill", QStringLiteral("&Bill #"), 7350, 270, 1095, 285);
    fraBill = formkit::frame(st, "fraBill", QStringLiteral("Bill # Criteria"), 7230, 570, 2055, 1095, true);
    txtBillNo = box(fraBill, "txtBillNo", "lblBillNo", QStringLiteral("CT Bill #:"), 300, 855, 855, 6, &lblBillNo);
    txtSCBillNo = box(fraBill, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 660, 855, 855, 6, &lblSCBillNo);
    optMap = formkit::option(st, "optMap", QStringLiteral(" &Map #"), 9405, 270, 1095, 285);
    fraMap = formkit::frame(st, "fraMap", QStringLiteral("Map # Criteria"), 9285, 570, 3135, 1095, true);
    txtMap = box(fraMap, "txtMap", "lblMap", QStringLiteral("Map #:"), 300, 555, 2340, 0, &lblMap);
    optControl = formkit::option(st, "optControl", QStringLiteral("C&ontrol #"), 12540, 270, 1215, 285);
    fraControl = formkit::frame(st, "fraControl", QStringLiteral("Control # Criteria"), 12420, 570, 2475, 1095, true);
    txtControl = box(fraControl, "txtControl", "lblControl", QStringLiteral("Control #:"), 300, 795, 1215, 8, &lblControl);

    cmdSearch = button(this, "cmdSearch", QStringLiteral("&Search"), 15255, 120, 1575, 375);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 15255, 540, 1575, 375);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 15255, 960, 1575, 375);
    const taxforms::SearchArrows arrows = taxforms::searchArrows(this, 15255, 1380, 1575);
    cmdBackward = arrows.backward;
    cmdForward = arrows.forward;
    txtSearch = arrows.caption;

    dtgMasterList = make<QTableView>(this, "dtgMasterList");
    dtgMasterList->setWindowTitle(QStringLiteral("Search Master File"));
    dtgMasterList->setToolTip(QStringLiteral("Search Master File"));
    place(dtgMasterList, 120, 1980, 16710, 5625);
    m_grid = new taxforms::PagedGrid(dtgMasterList, kGrid, taxforms::totalsGridCell, kPage, kTitle);
    // The 22 rows of a page fit the grid's height.
    QHeaderView* rows = dtgMasterList->verticalHeader();
    // The minimum is set along with the default so that a larger minimum from the style does not
    // stand in the way of rows this low. 225 twips are 15 pixels at 96 dots to the inch. The fixed
    // mode keeps the user from dragging rows taller, which would push part of the page out of
    // view.
    rows->setMinimumSectionSize(twips::toPixels(225));
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(twips::toPixels(225));
    rows->hide();

    // Three lists in step: entry i of each gives a button's object name, caption and member. A new
    // button needs an entry at the same place in all three and a higher loop limit. The eighth
    // button starts at 120 + 7 * 1875 = 13245 and ends at 15000, just short of Exit at 15255.
    const char* names[] = {"cmdPayment", "cmdAdjust", "cmdAddress", "cmdPrintTaxBill", "cmdLienCert", "cmdPaymentInfo",
                           "cmdDisplayAmounts", "cmdComments"};
    const char* texts[] = {"&Receive Payment", "&Adjust Amount", "A&ddress Change", "Print &Tax Bill", "Print &Lien Cert",
                           "&Payment Info", "D&isplay Amounts", "&Comments"};
    QPushButton** buttons[] = {&cmdPayment, &cmdAdjust, &cmdAddress, &cmdPrintTaxBill, &cmdLienCert, &cmdPaymentInfo,
                               &cmdDisplayAmounts, &cmdComments};
    for (int i = 0; i < 8; ++i)
        *buttons[i] = button(this, names[i], QLatin1String(texts[i]), 120 + i * 1875, 7695, 1755, 375);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 15255, 7695, 1575, 375);

    txtSearching = taxforms::searchingNotice(this, 5520, 3600, 5895, 1635);

    formkit::tabOrder({optName, optSitus, optBill, optMap, optControl, txtName, txtSitusStreetNumber, txtSitus, txtBillNo, txtSCBillNo,
                       txtMap, txtControl, cmdSearch, cmdClearScreen, cmdPrintScreen, cmdBackward, cmdForward, dtgMasterList,
                       cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdLienCert, cmdPaymentInfo, cmdDisplayAmounts, cmdComments,
                       cmdExit});

    // In the order of kSearches.
    // One stop of Tab and Shift+Tab alike, on the chosen search.
    formkit::exclusiveGroup(this, {optName, optSitus, optBill, optMap, optControl});
    // The position of an entry is the index into kSearches: optBill is entry 2 and kSearches[2] is
    // CTBill. Situs and bill searches have two boxes each but name one here; the second list holds
    // all seven, the street number and the school bill number included.
    m_types = taxforms::SearchTypes({{optName, fraName, txtName}, {optSitus, fraSitus, txtSitus}, {optBill, fraBill, txtBillNo},
                               {optMap, fraMap, txtMap}, {optControl, fraControl, txtControl}},
                              {txtName, txtSitusStreetNumber, txtSitus, txtBillNo, txtSCBillNo, txtMap, txtControl});
    taxforms::connectCriteria({optName, optSitus, optBill, optMap, optControl}, [this](QRadioButton* o) { optionChosen(o); },
                        {txtName, txtSitusStreetNumber, txtSitus, txtBillNo, txtSCBillNo, txtMap, txtControl}, cmdSearch,
                        [this] { cmdSearch_Click(); });
    // Typed in capitals; the bill numbers written as stored on leaving.
    for (QLineEdit* e : {txtBillNo, txtSCBillNo, txtControl}) {
        // The filter goes on these three boxes alone; the other criteria boxes take their text as
        // typed.
        e->installEventFilter(this);
        shell::starOpensScanner(e);
    }
    // The index passed by the signal is not needed: the mouse press has already made that row
    // current, and the slot works on the current row.
    connect(dtgMasterList, &QTableView::doubleClicked, this, &frmREQueryTC::cmdPaymentInfo_Click);
    taxforms::connectCommands(this);
}

// When filterBillBox answers true, the event ends there and the box does not receive it. Otherwise
// it goes on to QWidget's filter, which lets it through to the box.
bool frmREQueryTC::eventFilter(QObject* watched, QEvent* event)
{
    return taxforms::filterBillBox(watched, event, txtControl) || QWidget::eventFilter(watched, event);
}

// Opening the window gives it the focus; the box the collector starts in, or the grid, takes it.
void frmREQueryTC::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_types.focusIn(dtgMasterList);
}

// ---------------------------------------------------------------- search types

// A situs search starts at the street number.
void frmREQueryTC::optionChosen(QRadioButton* option) { m_types.choose(option, option == optSitus ? txtSitusStreetNumber : nullptr); }

// The one switch between typing criteria and working on the grid: the options and Search are
// enabled exactly when the row commands and arrows are not. The criteria frames are not handled
// here; cmdSearch_Click closes the used one and cmdClearScreen_Click opens it again through
// reopen.
void frmREQueryTC::setListing(bool listing)
{
    m_types.enableOptions(!listing);
    cmdSearch->setEnabled(!listing);
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPaymentInfo, cmdDisplayAmounts, cmdComments, cmdBackward, cmdForward})
        b->setEnabled(listing);
    // Until their windows are part of the program, the tax bill and the lien certification stay out of reach.
    cmdPrintTaxBill->setEnabled(listing && static_cast<bool>(taxforms::openTaxBill));
    cmdLienCert->setEnabled(listing && static_cast<bool>(taxforms::openLienCert));
}

// ---------------------------------------------------------------- search, paging, refresh

void frmREQueryTC::cmdSearch_Click()
{
    // Both bill numbers are put into stored form before the search reads them, as the focus may
    // still be in one of the boxes.
    for (QLineEdit* e : {txtBillNo, txtSCBillNo})
        e->setText(taxbill::typedBillNumber(e->text()));
    QRadioButton* option = m_types.selected();
    // The texts are passed by position and are all strings, so a swapped pair would compile and
    // search the wrong column. The boxes are all passed, whatever the search type; the first
    // argument says which search is meant.
    const re::MasterFind find = re::masterFind(kSearches[m_types.indexOf(option)],
                                               {txtName->text(), txtSitusStreetNumber->text(), txtSitus->text(), txtBillNo->text(),
                                                txtSCBillNo->text(), txtMap->text(), txtControl->text()});
    // A read that does not succeed returns before anything has changed, so the criteria stay open
    // for another try and m_find keeps the last search that worked.
    if (!taxforms::readWhileSearching(txtSearching, [&] { return m_grid->read([&find](db::PagedListing& l) { re::placeMasterListing(l, find); }); }))
        return;
    m_find = find;
    m_types.frameOf(option)->setEnabled(false);
    setListing(true);
    // The criteria went with their frame; the collector goes on from the grid.
    dtgMasterList->setFocus();
}

int frmREQueryTC::currentRow() const { return m_grid->currentRow(); }
int frmREQueryTC::rowCount() const { return m_grid->rowCount(); }
const db::Row& frmREQueryTC::row(int r) const { return m_grid->row(r); }

std::optional<taxforms::QueryBill> frmREQueryTC::currentBill() const { return taxforms::gridBill(*m_grid); }

// From the row the collector is on, which may have been chosen on the page;
// a move stops on the first or the last row.
void frmREQueryTC::cmdForward_Click() { m_grid->moveBy(kPage); }
void frmREQueryTC::cmdBackward_Click() { m_grid->moveBy(-kPage); }

// Placed as the search placed it, on the last row when nothing meets it any
// more, so the grid always keeps a current row and later refreshes run.
void frmREQueryTC::Query_ReQuery()
{
    // m_find is not reset by Clear Screen, so it alone does not show that there is a listing to
    // refresh. The test of listed() keeps a refresh from filling a grid the collector has cleared.
    if (m_find && m_grid->listed())
        m_grid->read([this](db::PagedListing& l) { re::placeMasterListing(l, *m_find); });
}

// ---------------------------------------------------------------- hand-offs

void frmREQueryTC::cmdPayment_Click() { taxforms::handOn(currentBill(), re::handToPayment); }
void frmREQueryTC::cmdAdjust_Click() { taxforms::handOn(currentBill(), re::handToAdjustment); }
void frmREQueryTC::cmdAddress_Click() { taxforms::handOn(currentBill(), re::handToAddressChange); }

void frmREQueryTC::cmdPrintTaxBill_Click()
{
    // An empty currentBill() means there is no row to work on. openTaxBill is tested too, since it
    // can be unset and the slot can be called without the button.
    if (const auto bill = currentBill(); bill && taxforms::openTaxBill)
        taxforms::openTaxBill(*bill, true);
}

void frmREQueryTC::cmdLienCert_Click()
{
    if (const auto bill = currentBill(); bill && taxforms::openLienCert)
        taxforms::openLienCert(*bill);
}

void frmREQueryTC::cmdPaymentInfo_Click()
{
    const auto bill = currentBill();
    if (!bill)
        return;
    // The bill's row is read again by its numbers instead of being taken from the grid, whose copy
    // may be older than the last payment. When no row comes back, no window opens and no message
    // is shown.
    try {
        if (const auto master = taxforms::queryBillRow(*bill))
            taxforms::showPaymentInfo(*master, m_municipality, true);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
    }
}

void frmREQueryTC::cmdDisplayAmounts_Click()
{
    if (const auto bill = currentBill())
        frmREDisplayAmounts::showBill(*bill);
}

void frmREQueryTC::cmdComments_Click()
{
    // The name and map are taken from the grid row, since comments are handed on by name, control
    // and map rather than by bill number. The test of currentBill() comes before row(r), so the
    // row is not asked for when there is none.
    const int r = currentRow();
    if (!currentBill())
        return;
    const db::Row& bill = row(r);
    re::handToComments(bill.text("Name"), bill.text("Control"), bill.text("Map"));
}

// ---------------------------------------------------------------- other commands

void frmREQueryTC::cmdClearScreen_Click()
{
    // The grid is emptied before the commands are switched off, and reopen comes last, when
    // setListing has enabled the search options again.
    m_grid->clear();
    setListing(false);
    m_types.reopen();
}

void frmREQueryTC::cmdPrintScreen_Click()
{
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void frmREQueryTC::cmdExit_Click() { frmTaxCollector::closeChild(this); }
