/*
 * Shows one per capita bill with what each taxing body is owed, and turns the ticked bodies into a
 * payment ready to be written. PaymentWindow drives the flow and calls the overrides here: a bill
 * shown fills the boxes from m_version, a clicked body reworks the amount, and accepting asks
 * preparePayment for a total and a function that writes. The steps share the base's m_master,
 * m_version and m_periods, and m_levied, which showInstallation must set before a bill is judged.
 * Levied flags, amounts, labels and boxes are all indexed by tax column, so their orders must
 * agree.
 */
#include "percapita/frmPCReceivePayment.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "percapita/PCPaymentAcceptance.h"
#include "percapita/PCReceiptPage.h"
#include "platform/Messages.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/PayText.h"
#include "taxbill/PaymentInfo.h"
#include "taxbill/ReceiptPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;

// Both functions start empty. kPerCapita holds their addresses, not their values, so a function
// assigned later is still found through it.
std::function<void()> frmPCReceivePayment::s_openQuery;
std::function<void()> frmPCReceivePayment::s_refreshQuery;

namespace {

using taxforms::paymentui::Busy;
using taxforms::paymentui::kTitle;

// The settings that make the shared PaymentWindow a per capita one. The constant has static
// storage, so it outlives the windows built on it, and the state and query entries are pointers,
// read as they stand when used.
const taxforms::paymentui::PaymentKind kPerCapita{
    .kind = TaxKind::PerCapita,
    .name = "frmPCReceivePayment",
    .outerWidth = 11040,
    .outerHeight = 8950,
    .billNoHint = QStringLiteral("Enter Control #"),
    .fromQuery = &SharedState::gPCFromQuery,
    .queryOpen = &SharedState::gPCQueryTCOpen,
    .openQuery = &frmPCReceivePayment::s_openQuery,
    .refreshQuery = &frmPCReceivePayment::s_refreshQuery,
    .dateOpenFromStart = true,
    .acceptWorksOutChangedDate = true,
    .unfoundNumberStays = true,
};

// Serves the bill's own data and, through amountBox, the money boxes. It does not make the box
// read-only: the address boxes are kept from typing by their disabled frame instead.
QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0)
{
    QLineEdit* e = edit(parent, name, left, top, width, 285, maxLength);
    shell::showFromStart(e);
    return e;
}

// Read-only stops typing but not setText, so ShowAmountsDue can still fill the box. Right
// alignment keeps the cents of a column under each other.
QLineEdit* amountBox(QWidget* parent, const char* name, int left, int top)
{
    QLineEdit* e = shownBox(parent, name, left, top, 1095);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);   // shown, never typed: the keyboard passes over it
    return e;
}

} // namespace

// The constructor is private, so outside code gets its window here and must test the result for
// nullptr. The installation is loaded first because the constructor takes it as already valid.
frmPCReceivePayment* frmPCReceivePayment::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(kTitle);
    return in ? new frmPCReceivePayment(std::move(*in), parent) : nullptr;
}

// The order matters: formLoad sets texts, choices and visibility on widgets that buildControls
// creates, and their pointers hold nothing usable before that.
frmPCReceivePayment::frmPCReceivePayment(taxbill::Installation installation, QWidget* parent)
    : PaymentWindow(kPerCapita, std::move(installation), parent)
{
    buildControls();
    watchControls();
    formLoad();
}

// ---------------------------------------------------------------- controls

void frmPCReceivePayment::buildControls()
{
    // The guard lives until the method returns, so it spans the creation and first filling of
    // every control below.
    Busy busy(m_busy);
    const QFont bold = designFace(true);

    buildHeader();

    // The bill's own data, display only
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 540, 10680, 2160);
    QWidget* a = fraAddress;
    // The rows start clear of the line the style draws under the caption.
    label(a, "lblControl", QStringLiteral("Control #:"), 60, 330, 1200, 255);
    txtControl = shownBox(a, "txtControl", 1320, 300, 1095, 8);
    label(a, "lblName", QStringLiteral("Name:"), 60, 690, 1200, 255);
    txtName = shownBox(a, "txtName", 1320, 660, 4200, 50);
    label(a, "lblAddr1", QStringLiteral("Address 1:"), 60, 1050, 1200, 255);
    txtAddr1 = shownBox(a, "txtAddr1", 1320, 1020, 4200, 50);
    label(a, "lblAddr2", QStringLiteral("Address 2:"), 60, 1410, 1200, 255);
    txtAddr2 = shownBox(a, "txtAddr2", 1320, 1380, 4200, 50);
    label(a, "lblCity", QStringLiteral("City:"), 60, 1770, 1200, 255);
    txtCity = shownBox(a, "txtCity", 1320, 1740, 1980, 35);
    label(a, "lblState", QStringLiteral("State:"), 3300, 1770, 540, 255);
    // Editable because the bill's state is put in with setEditText, which needs an edit line.
    // formLoad loads the list of states into cboPState only, so this box shows just the text of
    // the bill.
    cboState = make<QComboBox>(a, "cboState");
    cboState->setEditable(true);
    place(cboState, 3900, 1740, 735, 315);
    label(a, "lblZipCode", QStringLiteral("Zipcode:"), 5700, 330, 1200, 255);
    txtZipCode = shownBox(a, "txtZipCode", 6960, 300, 615, 5);
    label(a, "lblZipDash", QStringLiteral("-"), 7575, 330, 90, 255, Qt::AlignCenter);
    txtZipCode2 = shownBox(a, "txtZipCode2", 7665, 300, 480, 4);
    label(a, "lblOccuCode", QStringLiteral("Code:"), 5700, 690, 1200, 255);
    txtOccuCode = shownBox(a, "txtOccuCode", 6960, 660, 1095, 30);
    label(a, "lblOccuDesc", QStringLiteral("Description:"), 5700, 1050, 1200, 255);
    txtOccuDesc = shownBox(a, "txtOccuDesc", 6960, 1020, 3600, 50);
    label(a, "lblOccuValue", QStringLiteral("Value:"), 5700, 1410, 1200, 255);
    txtOccuValue = shownBox(a, "txtOccuValue", 6960, 1380, 1095, 30);
    label(a, "lblBirthdate", QStringLiteral("Birthdate:"), 5700, 1770, 1200, 255);
    txtBirthdate = shownBox(a, "txtBirthdate", 6960, 1740, 1095, 10);
    // Disabling the frame disables every box inside it, so the bill's data cannot be typed over or
    // reached by Tab. Setting texts from code still works, which FillBillFields and
    // FillAddressFields depend on.
    fraAddress->setEnabled(false);

    // Amounts due of the three bodies, a column each
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 2820, 10680, 2400);
    QWidget* m = fraAmounts;
    // The captions start empty. Their lefts step by 3600 (240, 3840, 7440), the same step as the
    // three amount columns below (60, 3660, 7260), so each stays over its body.
    auto period = [&](const char* name, int left) {
        QLabel* l = label(m, name, QString(), left, 240, 2400, 255, Qt::AlignCenter);
        l->setFont(bold);
        return l;
    };
    lblCPeriod = period("lblCPeriod", 240);
    lblTPeriod = period("lblTPeriod", 3840);
    lblSPeriod = period("lblSPeriod", 7440);
    struct Slot { const char* field; const char* label; const char* caption; int left; int top; };
    // One row for each tax column, in the order of pc::kTaxColumns: two for the county, three for
    // the township, two for the school. The row index is also the index into m_levied.column and
    // the amounts due, so a row moved here alone would show a tax under the wrong caption.
    const Slot places[pc::kTaxColumns.size()] = {
        {"txtCPerCapita", "lblCPerCapita", "Per Capita:", 60, 600},      {"txtCOccupation", "lblCOccuPation", "Occupation:", 60, 960},
        {"txtTPerCapita", "lblTPerCapita", "Per Capita:", 3660, 600},    {"txtTPerCapita2", "lblTPerCapita2", "Per Capita 2::", 3660, 960},
        {"txtTOccupation", "lblTOccupation", "Occupation:", 3660, 1320}, {"txtSPerCapita", "lblSPerCapita", "Per Capita:", 7260, 600},
        {"txtSOccupation", "lblSOccupation", "Occupation:", 7260, 960},
    };
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c) {
        // The label is 255 high and the box 285, so 15 more on top centres the one on the other.
        // For c = 3 the label stands at 3660, 975 and the box at 5100, 960, the same left as
        // txtTTotal, so the column lines up with its total.
        amountLabels[c] = label(m, places[c].label, QLatin1String(places[c].caption), places[c].left, places[c].top + 15, 1380, 255);
        amountFields[c] = amountBox(m, places[c].field, places[c].left + 1440, places[c].top);
    }
    // The named pointers are second names for the array entries, not further widgets. The indexes
    // repeat the order of places and must change with it.
    txtCPerCapita = amountFields[0];
    txtCOccupation = amountFields[1];
    txtTPerCapita = amountFields[2];
    txtTPerCapita2 = amountFields[3];
    txtTOccupation = amountFields[4];
    txtSPerCapita = amountFields[5];
    txtSOccupation = amountFields[6];
    lblCPerCapita = amountLabels[0];
    lblCOccuPation = amountLabels[1];
    lblTPerCapita = amountLabels[2];
    lblTPerCapita2 = amountLabels[3];
    lblTOccupation = amountLabels[4];
    lblSPerCapita = amountLabels[5];
    lblSOccupation = amountLabels[6];
    lblCTotal = label(m, "lblCTotal", QStringLiteral("Tot County:"), 60, 1695, 1380, 255);
    txtCTotal = amountBox(m, "txtCTotal", 1500, 1680);
    lblTTotal = label(m, "lblTTotal", QStringLiteral("Tot T/B/C:"), 3660, 1695, 1380, 255);
    txtTTotal = amountBox(m, "txtTTotal", 5100, 1680);
    lblSTotal = label(m, "lblSTotal", QStringLiteral("Tot School:"), 7260, 1695, 1380, 255);
    txtSTotal = amountBox(m, "txtSTotal", 8700, 1680);
    // The grand total takes a row of its own under the school total.
    lblTotal = label(m, "lblTotal", QStringLiteral("Grand Total:"), 7260, 2055, 1380, 255);
    txtTotal = amountBox(m, "txtTotal", 8700, 2040);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTotal, txtTotal, txtCTotal, txtTTotal, txtSTotal})
        w->setFont(bold);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        t->setEnabled(false);
    // Both notices stand on the same spot, so only one can be read at a time. They start hidden,
    // and whichever applies has to be shown without the other.
    lblAdjustment = label(m, "lblAdjustment", QStringLiteral("Adjusted Tax Bill"), 240, 2055, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    lblAddressChange = label(m, "lblAddressChange", QStringLiteral("Address Changed"), 240, 2055, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {lblAdjustment, lblAddressChange}) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
        l->hide();
    }

    buildPaymentInfo(this, {.left = 120, .top = 5340, .width = 10680, .height = 2400,
                            .bodyLeft = 120, .bodyWidth = 2280,
                            .payorLabelLeft = 2400, .payorLeft = 3300, .payorWidth = 3600, .cityWidth = 1860, .stateLabelWidth = 540,
                            .tenderLeft = 7020, .checknumWidth = 2220,
                            .receivedTop = 1050, .receivedWidth = 3540,
                            .buttonsTop = 1440, .infoWidth = 1680, .prevLeft = 8820, .prevWidth = 1740,
                            .addressHints = false});

    // The buttons along the bottom
    chkPrintReceipt = make<QCheckBox>(this, "chkPrintReceipt");
    chkPrintReceipt->setText(QStringLiteral("Print A Receipt"));
    place(chkPrintReceipt, 240, 7965, 1920, 285);
    // The five buttons are 1500 wide and 1680 apart, which leaves gaps of 180. The last ends at
    // 9060 + 1500 = 10560, inside the frames' right edge of 10800.
    const int rowTop = 7890, rowWidth = 1500, rowHeight = 435;
    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 2340, rowTop, rowWidth, rowHeight);
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));
    cmdAccept->setFont(bold);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 4020, rowTop, rowWidth, rowHeight);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 5700, rowTop, rowWidth, rowHeight);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 7380, rowTop, rowWidth, rowHeight);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9060, rowTop, rowWidth, rowHeight);

    // Keyboard order: the bill number and its county or school choice, then
    // the bodies paid, then the payor block, the check and the amount, the
    // payor helpers and the receipt box, then Accept and the other buttons.
    // Work starts at the bill number; the date before it on the screen is
    // reached after the buttons, as the round of Tab comes back to the top.
    tabOrder({txtBillNo, optCountyBill, optSchoolBill, chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
              cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPaymentInfo, cmdPrevPayor, cmdPrevComments,
              chkPrintReceipt, cmdAccept, cmdClearScreen, cmdQuery, cmdPrintScreen, cmdExit, txtDate, cmdDate});
}

// Brings a new window to its waiting state. The bill number is first taken as a school one when
// school bills are out today, otherwise as a county one, and the user can switch. The date starts
// as today.
void frmPCReceivePayment::formLoad()
{
    Busy busy(m_busy);
    (m_in.schoolBillsOut(Clock::today()) ? optSchoolBill : optCountyBill)->setChecked(true);

    cboPState->addItems(m_in.states());
    // Adding items to an empty combo box selects the first one. Index -1 takes that back, so no
    // payor gets a state nobody chose.
    cboPState->setCurrentIndex(-1);

    closePaymentFields(false);   // the date stays open
    cmdQuery->setEnabled(queryAvailable());

    txtDate->setText(FormatDate(Clock::today()));
    showInstallation(false);
}

// Fits the window to the taxes this installation levies. m_levied comes first because the
// visibility below and the later tests for exonerated, paid and payable bills all rest on it. A
// body counts as taxed on its own, so the township can show while the school does not.
void frmPCReceivePayment::showInstallation(bool again)
{
    m_levied = pc::leviedColumns(m_in);
    // A tax is shown, with its label, when the installation levies it.
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c) {
        amountLabels[c]->setVisible(m_levied.column[c]);
        amountFields[c]->setVisible(m_levied.column[c]);
    }
    showBodies({m_levied.taxed(Body::County), m_levied.taxed(Body::Twp), m_levied.taxed(Body::School)}, again);
    for (Body b : kBodies)
        paintBodyFields(b);
    takeCalendar();
}

QList<const QWidget*> frmPCReceivePayment::pressButtons() const
{
    // Previous Check # is not one of them.
    return {cmdAccept, cmdClearScreen, cmdDate, cmdExit, cmdPaymentInfo, cmdPrevPayor, cmdPrintScreen, cmdQuery};
}

// ---------------------------------------------------------------- the bill looked up

QString frmPCReceivePayment::paymentHistory() const { return taxbill::BuildPCPaymentInfo(m_master, m_in.twpboro()); }

// Exoneration and full payment are judged on the master row alone. The two tests for a single body
// below also need m_version, the row whose amounts are on the screen.
bool frmPCReceivePayment::billExonerated() const { return pc::exonerated(m_levied, m_master); }

bool frmPCReceivePayment::billPaidInFull() const { return pc::paidInFull(m_levied, m_master); }

bool frmPCReceivePayment::bodyPayable(Body b) const { return pc::bodyPayable(m_levied, m_master, m_version, b); }

bool frmPCReceivePayment::bodySettled(Body b) const { return pc::bodyClosed(m_levied, m_master, m_version, b); }

// Fills the boxes from m_version, the row that the amounts are also worked out from. Text is
// trimmed so that padding stored with a column does not show.
void frmPCReceivePayment::FillBillFields()
{
    const db::Row& r = m_version;
    txtControl->setText(r.text("Control"));
    txtName->setText(r.text("Name").trimmed());
    txtAddr1->setText(r.text("Addr1").trimmed());
    txtAddr2->setText(r.text("Addr2").trimmed());
    txtCity->setText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
    txtZipCode->setText(r.text("ZipCode").trimmed());
    txtZipCode2->setText(r.text("ZipCode2").trimmed());
    txtOccuCode->setText(r.text("OccuCode").trimmed());
    txtOccuDesc->setText(r.text("OccuDesc").trimmed());
    txtOccuValue->setText(r.text("OccuValue").trimmed());
    txtBirthdate->setText(FormatDate(r.date("BirthDate")));
    // The number shows only when the master is flagged as adjusted and this row has such a column.
    // The flag is trimmed and raised first, so " a " counts as "A". In any other case the box is
    // emptied, which removes the number of the bill before.
    txtAdjNo->setText(m_master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A") && r.has("AdjNo") ? r.text("AdjNo") : QString());

    // An interim bill has its own discount and penalty dates.
    m_inForce = taxbill::datesInForce(m_in, r);
    SetPeriods();
    ShowAmountsDue();
}

// Lays the name and address of m_address over those FillBillFields took from m_version. Control
// number, occupation, birthdate and amounts are left alone, so it has to run after FillBillFields
// to have an effect.
void frmPCReceivePayment::FillAddressFields()
{
    const db::Row& r = m_address;
    txtName->setText(r.text("Name").trimmed());
    txtAddr1->setText(r.text("Addr1").trimmed());
    txtAddr2->setText(r.text("Addr2").trimmed());
    txtCity->setText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
    txtZipCode->setText(r.text("ZipCode").trimmed());
    txtZipCode2->setText(r.text("ZipCode2").trimmed());
}

// ---------------------------------------------------------------- periods and amounts

void frmPCReceivePayment::showAmountsAgain()
{
    // Due amounts and payment both depend on m_periods, so they are renewed together. Renewing one
    // alone could leave a total and a payment worked out for different periods.
    ShowAmountsDue();
    ComputePaymentAmount();
}

// Shows what the bill carries for the current periods, whatever is ticked. Unticking a body
// therefore changes txtAmount through bodyClicked but leaves these columns and the grand total as
// they are.
void frmPCReceivePayment::ShowAmountsDue()
{
    const pc::Columns due = pc::amountsDue(m_version, m_periods);
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c)
        amountFields[c]->setText(taxbill::dollarsNoLeadingZero(due[c]));
    showTotals(pc::bodyTotals(due));
}

// Proposes the amount for the ticked bodies, replacing what stood in txtAmount, a typed amount
// included. When rememberTicks returns false, the old amount stays.
void frmPCReceivePayment::ComputePaymentAmount()
{
    if (!rememberTicks())
        return;
    txtAmount->setText(taxbill::dollars(pc::paymentAmount(m_version, m_master, m_periods, ticked())));
}

void frmPCReceivePayment::paintBodyFields(Body b)
{
    // A body's boxes are one unbroken run of amountFields, so a span without copying is enough.
    // The township's run is the three boxes from index 2 to 4. Taxes of one body must therefore
    // stay adjacent in the column order.
    paintBody(b, std::span(amountFields).subspan(pc::firstColumn(b), pc::columnCount(b)));
}

void frmPCReceivePayment::bodyClicked(Body b)
{
    paintBodyFields(b);
    ComputePaymentAmount();
}

// ---------------------------------------------------------------- buttons

void frmPCReceivePayment::cmdClearScreen_Click()
{
    // Returns the window to waiting for a bill number. txtDate is not among the boxes cleared and
    // keeps its text, while m_validatedDate is emptied.
    Busy busy(m_busy);
    m_billShown = false;
    for (QLineEdit* e : {txtBillNo, txtControl, txtAdjNo, txtName, txtAddr1, txtAddr2, txtCity, txtZipCode, txtZipCode2, txtOccuCode,
                         txtOccuDesc, txtOccuValue, txtBirthdate, txtCTotal, txtTTotal, txtSTotal, txtTotal, txtPayor, txtPAddr1,
                         txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount})
        e->clear();
    // These boxes are reached through the array, so a tax column added to it is cleared without a
    // change here. The four totals are not in the array and are named in the list above.
    for (QLineEdit* e : amountFields)
        e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    m_validatedDate.clear();
    m_tender->forgetChecked();

    // The lookup controls are opened again before waitForBill, so the next number can be entered,
    // and the payment fields close until a bill is found.
    txtBillNo->setEnabled(true);
    optCountyBill->setEnabled(true);
    optSchoolBill->setEnabled(true);
    cmdQuery->setEnabled(queryAvailable());
    closePaymentFields();
    restoreTicks();
    waitForBill();
}

// Payor, owner, check number and bill number come from the window, while the control number comes
// from the master row. It must be called before the screen is cleared, or the bill and check
// numbers would be blank.
taxbill::ReceiptForm frmPCReceivePayment::receiptForm() const
{
    taxbill::ReceiptForm f = taxforms::paymentui::receiptParties(m_tender->payor, m_tender->owner, txtChecknum);
    f.control = masterRow().text("Control");
    f.billNo = txtBillNo->text();
    return f;
}

void frmPCReceivePayment::printReceipt(const QString& recnum)
{
    // A cancelled question or a count below 1 ends here, before the database is read. The payment
    // itself is not touched by that.
    const std::optional<int> copies = taxbill::askReceiptCopies();
    if (!copies || *copies < 1)
        return;
    // The amounts are printed from the stored receipt, not from the boxes. If no row has this
    // number, nothing is printed.
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM PCReceipt WHERE Recnum = ?"), {recnum});
    if (!receipt)
        return;
    pc::PrintPCReceipt(receiptForm(), *receipt, m_in.twpboro());
}

// ---------------------------------------------------------------- accept

std::optional<taxforms::paymentui::PreparedPayment> frmPCReceivePayment::preparePayment()
{
    // The total and the writing function share one entry, so what the user is asked to pay and
    // what is stored rest on the same ticks and periods. The lambda captures the entry by value
    // because it runs after this method has returned. The day is read when it runs, not when it is
    // prepared.
    const pc::PCPaymentEntry entry{m_master, m_version, ticked(), m_periods};
    return taxforms::paymentui::PreparedPayment{
        pc::receiptAmounts(entry).totalDue(), [entry](const taxbill::ReceiptHeader& header, Money overage, Money refund) {
            return pc::writePCPayment(entry, header, overage, refund, Clock::today());
        }};
}
