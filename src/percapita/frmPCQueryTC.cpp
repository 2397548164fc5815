/*
 * Lists the per capita billing file in a paged grid, searched by name, street, bill number or
 * control number. cmdSearch_Click turns the boxes into a pc::MasterFind, which places the listing
 * that m_grid reads, and keeps it in m_find so that Query_ReQuery can repeat the search after a
 * change elsewhere. setListing switches the form between its two states, criteria open or list
 * shown, and the hand-off buttons work on the grid's current row. The shared flag gPCQueryTCOpen
 * tells the rest of the program whether the window is open.
 */
#include "percapita/frmPCQueryTC.h"

#include "core/SharedState.h"
#include "percapita/PCQueryHandOff.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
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
#include <QTableView>

using namespace taxforms::receiptui;

namespace {

const QString kTitle = QStringLiteral("Query Per Capita Tax Billing File");
constexpr int kWidth = 14430, kHeight = 8990;
// The rows of one page fit the grid's height; the arrows move 250 rows.
constexpr int kPage = 20;
constexpr int kJump = 250;
// The search of each search type, in the order of the options.
constexpr pc::MasterSearch kSearches[] = {pc::MasterSearch::Name, pc::MasterSearch::Street, pc::MasterSearch::CTBill,
                                          pc::MasterSearch::Control};

using taxforms::GridColumn;
// Each entry holds the heading, the PCMaster or computed field, the width and, for the number
// columns, a pattern. The widths add up to 13392 of the grid's 13935, so about 540 is left for
// whatever the table draws beside the columns; widening one means narrowing another.
constexpr GridColumn kGrid[] = {
    {"Control", "Control", 787, "00000000"}, {"CT Bill", "BillNo", 635, "A00000"}, {"SC Bill", "SCBillNo", 635, "A00000"},
    {"Name", "Name", 3057},
    {"Street", "Addr2", 2194},     {"Discount", "Discount", 1120}, {"Face", "Face", 1120},       {"Penalty", "Penalty", 1120},
    {"C Pd", "CPayFlag", 469},     {"T Pd", "TPayFlag", 469},      {"S Pd", "SPayFlag", 469},    {"Adj", "AdjFlag", 439},
    {"Addr", "CAddrFlag", 439},    {"Exon", "ExonFlag", 439},
};

} // namespace

// buildControls comes first, since setListing and the choice of the name search use the buttons,
// m_types and the grid made there. The form starts with the criteria open and no list.
frmPCQueryTC::frmPCQueryTC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPCQueryTC"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, kWidth, kHeight);
    formkit::paintPerCapita(this);
    buildControls();
    m_municipality = taxforms::queryMunicipality();
    shared().gPCQueryTCOpen = true;
    shared().gPCFromQuery = false;
    setListing(false);
    optName->setChecked(true);
    m_types.choose(optName);
}

// Cleared here as well as in closeEvent, because a window destroyed along with its parent gets no
// close event.
frmPCQueryTC::~frmPCQueryTC() { shared().gPCQueryTCOpen = false; }

frmPCQueryTC* frmPCQueryTC::open()
{
    return qobject_cast<frmPCQueryTC*>(openWindow(QStringLiteral("frmPCQueryTC"), [] { return new frmPCQueryTC; }));
}

// Can be called at any time: without an open query window the cast gives null and nothing happens.
void frmPCQueryTC::refreshOpen()
{
    if (auto* grid = qobject_cast<frmPCQueryTC*>(findWindow(QStringLiteral("frmPCQueryTC"))))
        grid->Query_ReQuery();
}

void frmPCQueryTC::closeEvent(QCloseEvent* event)
{
    // Cleared at the close itself, as WA_DeleteOnClose puts off the destructor until control is
    // back in the event loop.
    shared().gPCQueryTCOpen = false;
    QWidget::closeEvent(event);
}

void frmPCQueryTC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::centreOnFirstShow(this, m_placed, kWidth, kHeight);
    // A duplicate without per capita bills has nothing to search.
    try {
        // Runs at every show, not just the first, so a file found empty later is reported too.
        if (db::scalar(QStringLiteral("SELECT count(*) FROM PCMaster")).toInt() == 0) {
            ui::msg(QStringLiteral("There are no Per Capita records loaded in your system."), ui::Buttons::Ok, ui::Icon::Warning,
                    QStringLiteral("Search Per Capita"));
            // Queued, so the window closes only after this show event has finished; closing it
            // from inside the event would take it away while it is still being shown.
            QMetaObject::invokeMethod(this, [this] { frmTaxCollector::closeChild(this); }, Qt::QueuedConnection);
        }
    } catch (const db::Error&) {
        // The search reports what it cannot read.
    }
}

void frmPCQueryTC::buildControls()
{
    fraSearchType = make<QGroupBox>(this, "fraSearchType");
    fraSearchType->setTitle(QStringLiteral("Search &Type"));
    place(fraSearchType, 120, 120, 9495, 2535);
    QWidget* st = fraSearchType;
    // The label is named after its box with the first three letters replaced: txtSCBillNo gets
    // lblSCBillNo.
    auto box = [](QWidget* parent, const char* name, const char* caption, int top, int width, int maxLength, const char* tip) {
        formkit::label(parent, QStringLiteral("lbl") + QLatin1String(name + 3), QLatin1String(caption), 60, top + 15, 975, 255);
        QLineEdit* e = formkit::edit(parent, name, 1080, top, width, 285, maxLength);
        e->setToolTip(QLatin1String(tip));
        return e;
    };
    optName = formkit::option(st, "optName", QStringLiteral("Search By &Name"), 240, 360, 1575, 495);
    optStreetName = formkit::option(st, "optStreetName", QStringLiteral("Search By &Street"), 240, 840, 1575, 495);
    optBillNo = formkit::option(st, "optBillNo", QStringLiteral("Search By Bill #"), 240, 1320, 1455, 495);
    optControl = formkit::option(st, "optControl", QStringLiteral("Search By C&ontrol #"), 240, 1800, 1815, 495);
    fraName = formkit::frame(st, "fraName", QStringLiteral("Name Criteria"), 2160, 360, 4335, 855);
    txtName = box(fraName, "txtName", "Name:", 360, 3135, 50, "Enter Name");
    fraStreetName = formkit::frame(st, "fraStreetName", QStringLiteral("Street Criteria"), 2160, 1440, 4335, 855);
    txtStreetName = box(fraStreetName, "txtStreetName", "Street:", 360, 3135, 50, "Enter Street");
    fraBill = formkit::frame(st, "fraBill", QStringLiteral("Bill # Criteria"), 6720, 360, 2535, 1095);
    txtBillNo = box(fraBill, "txtBillNo", "CT Bill #:", 300, 855, 6, "Enter Bill #");
    txtSCBillNo = box(fraBill, "txtSCBillNo", "SC Bill #:", 660, 855, 6, "Enter Bill #");
    fraControl = formkit::frame(st, "fraControl", QStringLiteral("Control # Criteria"), 6720, 1560, 2172, 855);
    txtControl = box(fraControl, "txtControl", "Control #:", 360, 975, 8, "Enter Control #");

    cmdSearch = button(this, "cmdSearch", QStringLiteral("&Search"), 9840, 240, 1455, 495);
    QFont bold = cmdSearch->font();
    bold.setBold(true);
    cmdSearch->setFont(bold);
    cmdSearch->setDefault(true);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 9840, 1560, 1455, 375);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("P&rint Screen"), 9840, 2160, 1455, 375);
    const taxforms::SearchArrows arrows = taxforms::searchArrows(this, 11520, 240, 1455);
    cmdBackward = arrows.backward;
    cmdForward = arrows.forward;
    txtSearch = arrows.caption;

    dtgMasterList = make<QTableView>(this, "dtgMasterList");
    dtgMasterList->setToolTip(QStringLiteral("Search Master File"));
    place(dtgMasterList, 120, 2760, 13935, 4935);
    m_grid = new taxforms::PagedGrid(dtgMasterList, kGrid, taxforms::totalsGridCell, kPage, kTitle);
    QHeaderView* rows = dtgMasterList->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Twenty rows of 225 take 4500 of the grid's height of 4935 and leave 435 for the header. The
    // fixed height keeps one page of kPage rows in view, so a change here has to go with kPage.
    rows->setDefaultSectionSize(twips::toPixels(225));
    rows->hide();

    std::tie(cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo) = taxforms::handOffButtons(this, 120, 7920, 1455, 1680, 0);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9480, 7920, 1455, 375);
    txtSearching = taxforms::searchingNotice(this, 4200, 4920, 4935, 1275);

    formkit::tabOrder({optName, optStreetName, optBillNo, optControl, txtName, txtStreetName, txtBillNo, txtSCBillNo, txtControl,
                       cmdSearch, cmdClearScreen, cmdPrintScreen, cmdBackward, cmdForward, dtgMasterList, cmdPayment, cmdAdjust,
                       cmdAddress, cmdPrintTaxBill, cmdPaymentInfo, cmdExit});
    // In the order of kSearches.
    // One stop of Tab and Shift+Tab alike, on the chosen search.
    formkit::exclusiveGroup(this, {optName, optStreetName, optBillNo, optControl});
    // cmdSearch_Click uses an option's place in this list as the index into kSearches: optBillNo
    // stands at 2 and gives CTBill. Reordering one without the other would search the wrong
    // column. The two bill boxes share one frame and one option.
    m_types = taxforms::SearchTypes({{optName, fraName, txtName}, {optStreetName, fraStreetName, txtStreetName},
                               {optBillNo, fraBill, txtBillNo}, {optControl, fraControl, txtControl}},
                              {txtName, txtStreetName, txtBillNo, txtSCBillNo, txtControl});
    taxforms::connectCriteria({optName, optStreetName, optBillNo, optControl}, [this](QRadioButton* o) { m_types.choose(o); },
                        {txtName, txtStreetName, txtBillNo, txtSCBillNo, txtControl}, cmdSearch, [this] { cmdSearch_Click(); });
    for (QLineEdit* e : {txtBillNo, txtSCBillNo, txtControl}) {
        e->installEventFilter(this);
        shell::starOpensScanner(e);
    }
    connect(dtgMasterList, &QTableView::doubleClicked, this, &frmPCQueryTC::cmdPaymentInfo_Click);
    taxforms::connectCommands(this);
}

// When filterBillBox returns true the event ends here; anything else takes the normal path.
bool frmPCQueryTC::eventFilter(QObject* watched, QEvent* event)
{
    return taxforms::filterBillBox(watched, event, txtControl) || QWidget::eventFilter(watched, event);
}

void frmPCQueryTC::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_types.focusIn(dtgMasterList);
}

// The two states exclude each other: Search and its options work only without a list, the arrows
// and hand-offs only with one. That way a search cannot start over a list still shown. Printing a
// tax bill also needs pc::openTaxBill to be set.
void frmPCQueryTC::setListing(bool listing)
{
    m_types.enableOptions(!listing);
    cmdSearch->setEnabled(!listing);
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPaymentInfo, cmdBackward, cmdForward})
        b->setEnabled(listing);
    cmdPrintTaxBill->setEnabled(listing && static_cast<bool>(pc::openTaxBill));
}

void frmPCQueryTC::cmdSearch_Click()
{
    // Done before the find is built, because that reads the text back from the boxes.
    for (QLineEdit* e : {txtBillNo, txtSCBillNo})
        e->setText(taxbill::typedBillNumber(e->text()));
    QRadioButton* option = m_types.selected();
    // All five boxes are passed whatever the search type; the first argument says which search
    // they serve.
    const pc::MasterFind find = pc::masterFind(kSearches[m_types.indexOf(option)],
                                               {txtName->text(), txtStreetName->text(), txtBillNo->text(), txtSCBillNo->text(),
                                                txtControl->text()});
    // When the read fails the criteria stay open as typed, so the user can correct them and search
    // again.
    if (!taxforms::readWhileSearching(txtSearching, [&] { return m_grid->read([&find](db::PagedListing& l) { pc::placeMasterListing(l, find); }); }))
        return;
    // Stored only after a successful read, so a requery does not repeat a search that failed.
    m_find = find;
    // setListing turns off the options and the Search button but not the frame, so the frame in
    // use is closed separately.
    m_types.frameOf(option)->setEnabled(false);
    setListing(true);
    dtgMasterList->setFocus();
}

int frmPCQueryTC::currentRow() const { return m_grid->currentRow(); }
int frmPCQueryTC::rowCount() const { return m_grid->rowCount(); }
const db::Row& frmPCQueryTC::row(int r) const { return m_grid->row(r); }
// Empty when the grid gives no bill, so whoever uses it must test before reading it.
std::optional<taxforms::QueryBill> frmPCQueryTC::currentBill() const { return taxforms::gridBill(*m_grid); }

// A jump of 250 rows is twelve and a half pages of 20.
void frmPCQueryTC::cmdForward_Click() { m_grid->moveBy(kJump); }
void frmPCQueryTC::cmdBackward_Click() { m_grid->moveBy(-kJump); }

// Reads the same search again in place. Both tests are needed: m_find is empty before the first
// search, but Clear Screen leaves it set, and then only listed() tells that no list is on screen.
void frmPCQueryTC::Query_ReQuery()
{
    if (m_find && m_grid->listed())
        m_grid->read([this](db::PagedListing& l) { pc::placeMasterListing(l, *m_find); });
}

// These four pass the optional bill through handOn along with the target function, instead of
// reading a bill that may not be there.
void frmPCQueryTC::cmdPayment_Click() { taxforms::handOn(currentBill(), pc::handToPayment); }
void frmPCQueryTC::cmdAdjust_Click() { taxforms::handOn(currentBill(), pc::handToAdjustment); }
void frmPCQueryTC::cmdAddress_Click() { taxforms::handOn(currentBill(), pc::handToAddressChange); }
void frmPCQueryTC::cmdPrintTaxBill_Click() { taxforms::handOn(currentBill(), pc::handToTaxBill); }

void frmPCQueryTC::cmdPaymentInfo_Click()
{
    const auto bill = currentBill();
    if (!bill)
        return;
    try {
        // The row is read from the database again rather than taken from the grid, whose copy may
        // be older than the last payment. A bill no longer on file ends the command without a
        // message.
        if (const auto master = taxforms::queryBillRow(*bill, TaxKind::PerCapita)) {
            SharedState& s = shared();
            taxforms::showPaymentInfo(*master, m_municipality, false, TaxKind::PerCapita);
            // Looked at only after showPaymentInfo has run. s is a reference, so it sees the text
            // as that call left it; blank means there were no payments to show.
            if (s.gPaymentInfo.trimmed().isEmpty())
                ui::inform(QStringLiteral("There have been no payments made on this account"), QStringLiteral("Receive Payments"));
        }
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
    }
}

// Takes back what cmdSearch_Click did: the list goes, setListing(false) frees the options and
// Search, and m_types opens the criteria again.
void frmPCQueryTC::cmdClearScreen_Click()
{
    m_grid->clear();
    setListing(false);
    m_types.reopen();
}

void frmPCQueryTC::cmdPrintScreen_Click()
{
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void frmPCQueryTC::cmdExit_Click() { frmTaxCollector::closeChild(this); }
