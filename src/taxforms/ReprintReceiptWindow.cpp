#include "taxforms/ReprintReceiptWindow.h"

#include "taxbill/StoredRates.h"

#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "platform/PageRoom.h"
#include "platform/PrintScreen.h"
#include "settings/MillageSheets.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/Installation.h"
#include "taxbill/VoidReceipt.h"
#include "taxforms/PaymentForm.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace taxforms::receiptui {

using taxforms::paymentui::AddressBoxes;
using taxforms::paymentui::Busy;

ReprintReceiptWindow::ReprintReceiptWindow(const Traits& traits, QWidget* parent) : QWidget(parent), m_traits(traits)
{
    setObjectName(QLatin1String(traits.objectName));
    setWindowTitle(QStringLiteral("Reprint A Receipt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 11300, traits.outerHeight);
}

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
ReprintReceiptWindow::~ReprintReceiptWindow() { stopWatchingReceiptBoxes(this); }

void ReprintReceiptWindow::setUp()
{
    buildControls();
    formLoad();
}

void ReprintReceiptWindow::buildControls()
{
    Busy busy(m_busy);
    // Top row, and the buttons down the right.
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1080, 240, 1335, 12);
    txtBillNo = labelledBox(this, "txtBillNo", "lblBillNo", QStringLiteral("Bill #:"), 2475, 3180, 240, 735, 6);
    txtCPayFlag = labelledBox(this, "txtCPayFlag", "lblCPayFlag", QStringLiteral("County Pd:"), 3975, 4935, 240, 300);
    txtTPayFlag = labelledBox(this, "txtTPayFlag", "lblTPayFlag", QStringLiteral("T/B/C Pd:"), 5295, 6255, 240, 300);
    txtSPayFlag = labelledBox(this, "txtSPayFlag", "lblSPayFlag", QStringLiteral("School Pd:"), 6615, 7575, 240, 300);
    const int queryTop = m_traits.queryFirst ? 720 : 1680;
    const int printTop = m_traits.queryFirst ? 1200 : 720;
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 9840, queryTop, 1215);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&PRINT"), 9840, printTop, 1215);
    cmdPrint->setFont(boldFace(this));
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("Pr&int Screen"), 9840, printTop + 480, 1215);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 9840, 2160, 1215);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9840, 2640, 1215);

    // Account information. The frames' rows start clear of the line the
    // style draws under each frame's caption.
    fraAccountInfo = make<QGroupBox>(this, "fraAccountInfo");
    fraAccountInfo->setTitle(QStringLiteral("Account Information"));
    place(fraAccountInfo, 120, 720, 9600, 1080);
    QWidget* f = fraAccountInfo;
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 300, 975, 8);
    lblTwpBoro = make<QLabel>(f, "lblTwpBoro");
    lblTwpBoro->setFont(boldFace(this));
    place(lblTwpBoro, 2280, 300, 3000, 285);
    if (m_traits.mapBox)
        txtMap = labelledBox(f, "txtMap", "lblMap", QStringLiteral("Map #:"), 60, 1080, 660, 2535);
    txtCTBillNo = labelledBox(f, "txtCTBillNo", "lblCTBillNo", QStringLiteral("CT Bill #:"), 5400, 6360, 300, 735, 6);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 5400, 6360, 660, 735, 6);

    // The owner and what the bill shows beside the address
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 1920, 9600, m_traits.addressHeight);
    buildAddressBlock(fraAddress, false, 300, {txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2},
                      m_traits.coOwner ? &txtCoOwner : nullptr);
    buildAddressExtras(fraAddress);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment &Information"));
    place(fraPaymentInfo, 120, m_traits.paymentTop, 9600, 1920);
    f = fraPaymentInfo;
    buildAddressBlock(f, true, 300, {txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2});
    const int left = m_traits.paymentBoxLeft;
    txtCDisbnum = labelledBox(f, "txtCDisbnum", m_traits.disbLabels[0], QStringLiteral("County Dist. #:"), 4500, left, 300, 735, 6);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", m_traits.disbLabels[1], QLatin1String(m_traits.tDisbCaption), 4500, left, 615, 735, 6,
                              &lblTDisbNum);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", m_traits.disbLabels[2], QStringLiteral("School Dist. #:"), 4500, left, 930, 735, 6);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 4500, left, 1245, 1335);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("PAYMENT AMOUNT:"), 4500, left, 1560, 1575);

    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, m_traits.amountsTop, 9600, m_traits.amountsHeight);
    buildAmounts(fraAmounts);

    // Everything but the receipt box only shows.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == txtRecnum)
            continue;
        showOnly(e);
        if (e->parentWidget() == fraAmounts || e == txtAmount)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QList<QWidget*> order{txtRecnum, cmdPrint, cmdPrintScreen, cmdQuery, cmdClearScreen, cmdExit};
    if (m_traits.queryFirst)
        order.move(3, 1);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // A press on a button acts on the screen as it stands; decided from the
    // focus change alone, so nothing stays set.
    watchReceiptBoxes({this, txtRecnum, nullptr, {cmdClearScreen, cmdExit, cmdPrint, cmdPrintScreen, cmdQuery},
                       [this] { return m_busy > 0; }, [this] { return m_shownRecnum; }, [this] { txtRecnum_LostFocus(); },
                       [this] { txtRecnum_Complete(); }, {}});
    connect(cmdQuery, &QPushButton::clicked, this, &ReprintReceiptWindow::cmdQuery_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &ReprintReceiptWindow::cmdPrint_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &ReprintReceiptWindow::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &ReprintReceiptWindow::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ReprintReceiptWindow::cmdExit_Click);
}

void ReprintReceiptWindow::formLoad()
{
    // The installation's own municipality, kept for every look-up and print.
    m_municipality = taxbill::installationMunicipality();
    captionAmounts();
    cmdQuery->setEnabled(hasQuery());
    cmdPrint->setEnabled(false);
    m_millfileRead = millage::savesSoFar();
}

// ---------------------------------------------------------------- receipt box

void ReprintReceiptWindow::txtRecnum_Complete()
{
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
    // Moving on to PRINT leaves the box, which looks the number up.
    if (txtRecnum->hasFocus())
        cmdPrint->setFocus();
}

void ReprintReceiptWindow::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
    // A scanned number is a full one: work goes on at PRINT, also when the
    // window system has not yet given the main window the keyboard back (the
    // focus goes there once it does).
    if (!m_shownRecnum.isEmpty() && m_shownRecnum == txtRecnum->text())
        cmdPrint->setFocus(Qt::TabFocusReason);
}

void ReprintReceiptWindow::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        formLoad();   // the captions and boxes as a millage window saved them
    // The receipt shown goes before the look-up of another number says
    // anything: behind its boxes stands that number alone.
    if (m_shownRecnum != txtRecnum->text())
        clearShownReceipt();
    const auto receipt =
        db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Recnum = ?").arg(taxbill::receiptTable(m_traits.kind)), {txtRecnum->text()});
    if (!receipt) {
        m_receipt = db::Row();
        ui::warn(QStringLiteral("Receipt Number Not On File"), QLatin1String(m_traits.lookupTitle));
        cmdClearScreen_Click();
        return;
    }
    const db::Row& r = *receipt;

    // The bill as billed, and its current name and address.
    const bool byCounty = !r.text("BillNo").trimmed().isEmpty();
    const auto master = db::selectOne(QStringLiteral("SELECT * FROM %1 WHERE Control = ? AND %2 = ?")
                                          .arg(db::masterTable(m_traits.kind),
                                               byCounty ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo")),
                                      {r.text("Control"), byCounty ? r.text("BillNo") : r.text("SCBillNo")});
    db::Row address;
    if (master) {
        const db::CurrentRow current = db::currentAddress(m_traits.kind, *master);
        if (current.error != db::IntegrityError::None) {
            ui::error(db::integrityErrorText(current.error), db::kIntegrityErrorTitle);
            cmdClearScreen_Click();
            return;
        }
        address = *current.row;
    } else {
        ui::warn(QStringLiteral("The bill of this receipt is not on file; the receipt shows and prints without the owner's "
                                "name and address."),
                 QStringLiteral("Reprint Receipt"));
    }
    m_receipt = r;
    m_master = master.value_or(db::Row());

    captionForReceipt();
    lblTwpBoro->setText(m_municipality.text("Twpboro"));
    txtCPayFlag->setText(r.text("CPayFlag"));
    txtTPayFlag->setText(r.text("TPayFlag"));
    txtSPayFlag->setText(r.text("SPayFlag"));
    // The numbers print from their boxes: one stored with a break longer
    // than its box keeps its first part whole rather than part of the next.
    const auto number = [](QLineEdit* box, const QString& stored) { box->setText(printing::textInChars(stored, box->maxLength())); };
    number(txtControl, r.text("Control"));
    number(txtBillNo, billNumber(r));
    number(txtCTBillNo, r.text("BillNo"));
    number(txtSCBillNo, r.text("SCBillNo"));
    if (txtMap)
        number(txtMap, r.text("Map"));

    const AddressBoxes owner{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2};
    const AddressBoxes payor{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2};
    owner.fill(taxforms::paymentui::addressOf(address));
    if (txtCoOwner)
        txtCoOwner->setText(address.text("CoOwner"));
    showBill(m_master);
    payor.fill(taxforms::paymentui::payorOf(r));
    txtChecknum->setText(r.text("Checknum"));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));

    showAmounts(r);
    txtAmount->setText(totalBox()->text());

    m_shownRecnum = r.text("Recnum");
    cmdPrint->setEnabled(true);
    cmdQuery->setEnabled(false);
    // The box was left for the buttons while PRINT still waited for the
    // receipt; the focus goes on to PRINT, as a full number's does, so Enter
    // prints the receipt rather than the button Tab passed to.
    if (QWidget* at = QApplication::focusWidget(); at && at != txtRecnum && isAncestorOf(at))
        cmdPrint->setFocus(Qt::TabFocusReason);
}

void ReprintReceiptWindow::fillReceiptForm(taxbill::ReceiptForm& f) const
{
    static_cast<taxbill::ReceiptForm&>(f) = taxforms::paymentui::receiptParties(
        AddressBoxes{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2},
        AddressBoxes{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, txtChecknum);
    if (txtCoOwner)
        f.coOwner = txtCoOwner->text();
    f.control = txtControl->text();
    f.billNo = txtBillNo->text();
    f.duplicate = true;
}

// ---------------------------------------------------------------- commands

void ReprintReceiptWindow::cmdPrint_Click()
{
    // Print acts on the receipt of the number shown: one typed and not yet
    // looked up is looked up first.
    if (txtRecnum->text() != m_shownRecnum)
        txtRecnum_LostFocus();
    if (m_shownRecnum.isEmpty() || txtRecnum->text() != m_shownRecnum)
        return;
    Busy busy(m_busy);
    // The receipt prints the rates.
    if (taxbill::storedRatesStop(QStringLiteral("Reprint Receipt"), QStringLiteral("\n\nReceipt NOT printed."),
                                 taxbill::ratesOfReceipt(m_traits.kind)))
        return;
    // Cancelled: the receipt stays on the screen.
    if (reprint([this] { return printReceipt(); }))
        cmdClearScreen_Click();
}

void ReprintReceiptWindow::clearShownReceipt()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != txtRecnum)
            e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    lblTwpBoro->clear();
    m_shownRecnum.clear();
    m_receipt = m_master = db::Row();
    cmdPrint->setEnabled(false);
}

void ReprintReceiptWindow::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    clearShownReceipt();
    txtRecnum->clear();
    cmdQuery->setEnabled(hasQuery());
    txtRecnum->setFocus();
}

void ReprintReceiptWindow::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void ReprintReceiptWindow::cmdQuery_Click()
{
    Busy busy(m_busy);
    if (hasQuery())
        openQuery();
}

void ReprintReceiptWindow::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void ReprintReceiptWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}

} // namespace taxforms::receiptui
