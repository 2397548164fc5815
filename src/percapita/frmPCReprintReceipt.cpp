#include "percapita/frmPCReprintReceipt.h"

#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "percapita/PCAmountsDue.h"
#include "percapita/PCReceiptPage.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "realestate/Installation.h"
#include "realestate/PayText.h"
#include "realestate/PaymentForm.h"
#include "realestate/ReceiptWindows.h"
#include "settings/MillageSheets.h"
#include "shell/frmTaxCollector.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace re::receiptui;
using re::paymentui::Busy;

std::function<void()> frmPCReprintReceipt::s_openQuery;

namespace {

// The reprint's refusal of a number says "Void Receipt", as the collectors know it.
const QString kLookupTitle = QStringLiteral("Void Receipt");

} // namespace

// The receipt boxes' watch calls into this window; it stops before the
// window's own parts are gone.
frmPCReprintReceipt::~frmPCReprintReceipt() { stopWatchingReceiptBoxes(this); }

frmPCReprintReceipt::frmPCReprintReceipt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPCReprintReceipt"));
    setWindowTitle(QStringLiteral("Reprint A Receipt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, 11300, 9030);
    buildControls();
    formLoad();
}

void frmPCReprintReceipt::buildControls()
{
    Busy busy(m_busy);
    // Top row, and the buttons down the right.
    txtRecnum = labelledBox(this, "txtRecnum", "lblRecnum", QStringLiteral("Receipt #:"), 120, 1080, 240, 1335, 12);
    txtBillNo = labelledBox(this, "txtBillNo", "lblBillNo", QStringLiteral("Bill #:"), 2475, 3180, 240, 735, 6);
    txtCPayFlag = labelledBox(this, "txtCPayFlag", "lblCPayFlag", QStringLiteral("County Pd:"), 3975, 4935, 240, 300);
    txtTPayFlag = labelledBox(this, "txtTPayFlag", "lblTPayFlag", QStringLiteral("T/B/C Pd:"), 5295, 6255, 240, 300);
    txtSPayFlag = labelledBox(this, "txtSPayFlag", "lblSPayFlag", QStringLiteral("School Pd:"), 6615, 7575, 240, 300);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("&PRINT"), 9840, 720, 1215);
    cmdPrint->setFont(boldFace(this));
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("Pr&int Screen"), 9840, 1200, 1215);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 9840, 1680, 1215);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 9840, 2160, 1215);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9840, 2640, 1215);

    // Account information
    fraAccountInfo = make<QGroupBox>(this, "fraAccountInfo");
    fraAccountInfo->setTitle(QStringLiteral("Account Information"));
    place(fraAccountInfo, 120, 720, 9600, 1080);
    QWidget* f = fraAccountInfo;
    txtControl = labelledBox(f, "txtControl", "lblControl", QStringLiteral("Control #:"), 60, 1080, 240, 975, 8);
    lblTwpBoro = make<QLabel>(f, "lblTwpBoro");
    lblTwpBoro->setFont(boldFace(this));
    place(lblTwpBoro, 2280, 240, 3000, 285);
    txtCTBillNo = labelledBox(f, "txtCTBillNo", "lblCTBillNo", QStringLiteral("CT Bill #:"), 5400, 6360, 240, 735, 6);
    txtSCBillNo = labelledBox(f, "txtSCBillNo", "lblSCBillNo", QStringLiteral("SC Bill #:"), 5400, 6360, 600, 735, 6);

    // The taxpayer
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 1920, 9600, 1920);
    f = fraAddress;
    buildAddressBlock(f, false, 240, {txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2});
    txtOccuCode = labelledBox(f, "txtOccuCode", "lblOccuCode", QStringLiteral("Code:"), 4500, 5760, 240, 1095);
    txtOccuDesc = labelledBox(f, "txtOccuDesc", "lblOccuDesc", QStringLiteral("Description:"), 4500, 5760, 555, 3735);
    txtOccuValue = labelledBox(f, "txtOccuValue", "lblOccuValue", QStringLiteral("Value:"), 4500, 5760, 870, 1095);

    // Payment information
    fraPaymentInfo = make<QGroupBox>(this, "fraPaymentInfo");
    fraPaymentInfo->setTitle(QStringLiteral("Payment &Information"));
    place(fraPaymentInfo, 120, 3960, 9600, 1920);
    f = fraPaymentInfo;
    buildAddressBlock(f, true, 240, {txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2});
    txtCDisbnum = labelledBox(f, "txtCDisbnum", "lblCDisbNum", QStringLiteral("County Dist. #:"), 4500, 6840, 240, 735, 6);
    txtTDisbnum = labelledBox(f, "txtTDisbnum", "lblTDisbNum", QStringLiteral("Township Distribution #:"), 4500, 6840, 555, 735, 6,
                              &lblTDisbNum);
    txtSDisbnum = labelledBox(f, "txtSDisbnum", "lblSDisbNum", QStringLiteral("School Dist. #:"), 4500, 6840, 870, 735, 6);
    txtChecknum = labelledBox(f, "txtChecknum", "lblCheckCash", QStringLiteral("Check #/ Cash:"), 4500, 6840, 1185, 1335);
    txtAmount = labelledBox(f, "txtAmount", "lblAmount", QStringLiteral("PAYMENT AMOUNT:"), 4500, 6840, 1500, 1575);

    // Amounts, a column a body
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 6000, 9600, 2460);
    f = fraAmounts;
    label(f, "lblCounty", QStringLiteral("County"), 1200, 180, 1575, Qt::AlignCenter);
    lblTwp = label(f, "lblTwp", QStringLiteral("Twp / Borough / City"), 4500, 180, 1575, Qt::AlignCenter);
    label(f, "lblSchool", QStringLiteral("School"), 7500, 180, 1575, Qt::AlignCenter);
    txtCPerCapita = labelledBox(f, "txtCPerCapita", "lblCPerCapita", QStringLiteral("Per Capita:"), 60, 1200, 540, 1575, 0, &lblCPerCapita);
    txtCOccupation = labelledBox(f, "txtCOccupation", "lblCOccuPation", QStringLiteral("Occupation:"), 60, 1200, 900, 1575, 0,
                                 &lblCOccuPation);
    txtCTotal = labelledBox(f, "txtCTotal", "lblCTotal", QStringLiteral("Tot County:"), 60, 1200, 1620, 1575);
    txtTPerCapita = labelledBox(f, "txtTPerCapita", "lblTPerCapita", QStringLiteral("Per Capita:"), 2835, 4500, 540, 1575, 0,
                                &lblTPerCapita);
    txtTPerCapita2 = labelledBox(f, "txtTPerCapita2", "lblTPerCapita2", QStringLiteral("Per Capita 2:"), 2835, 4500, 900, 1575, 0,
                                 &lblTPerCapita2);
    txtTOccupation = labelledBox(f, "txtTOccupation", "lblTOccupation", QStringLiteral("Occupation:"), 2835, 4500, 1260, 1575, 0,
                                 &lblTOccupation);
    txtTTotal = labelledBox(f, "txtTTotal", "lblTTotal", QStringLiteral("Tot T/B/C:"), 2835, 4500, 1620, 1575);
    txtTotal = labelledBox(f, "txtTotal", "lblTotal", QStringLiteral("Grand Total:"), 2835, 4500, 2040, 1575);
    txtSPerCapita = labelledBox(f, "txtSPerCapita", "lblSPerCapita", QStringLiteral("Per Capita:"), 6135, 7500, 540, 1575, 0,
                                &lblSPerCapita);
    txtSOccupation = labelledBox(f, "txtSOccupation", "lblSOccupation", QStringLiteral("Occupation:"), 6135, 7500, 900, 1575, 0,
                                 &lblSOccupation);
    txtSTotal = labelledBox(f, "txtSTotal", "lblSTotal", QStringLiteral("Tot School:"), 6135, 7500, 1620, 1575);

    // Everything but the receipt box only shows.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e == txtRecnum)
            continue;
        showOnly(e);
        if (e->parentWidget() == fraAmounts || e == txtAmount)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    setTabOrder(txtRecnum, cmdPrint);
    setTabOrder(cmdPrint, cmdPrintScreen);
    setTabOrder(cmdPrintScreen, cmdQuery);
    setTabOrder(cmdQuery, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdExit);

    enterPressesButtons(this);
    // A press on a button acts on the screen as it stands; decided from the
    // focus change alone, so nothing stays set.
    watchReceiptBoxes({this, txtRecnum, nullptr, {cmdClearScreen, cmdExit, cmdPrint, cmdPrintScreen, cmdQuery},
                       [this] { return m_busy > 0; }, [this] { return m_shownRecnum; }, [this] { txtRecnum_LostFocus(); },
                       [this] { txtRecnum_Complete(); }, {}});
    connect(cmdQuery, &QPushButton::clicked, this, &frmPCReprintReceipt::cmdQuery_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPCReprintReceipt::cmdPrint_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmPCReprintReceipt::cmdPrintScreen_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCReprintReceipt::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCReprintReceipt::cmdExit_Click);
}

void frmPCReprintReceipt::formLoad()
{
    // The installation's own municipality, kept for every look-up and print.
    m_municipality = re::installationMunicipality();
    const pc::Levied levied = pc::leviedColumns(re::countyMillfileRow(), re::districtMillfileRow(m_municipality));
    const std::array<std::pair<QLabel*, QLineEdit*>, 7> pairs{{{lblCPerCapita, txtCPerCapita}, {lblCOccuPation, txtCOccupation},
                                                               {lblTPerCapita, txtTPerCapita}, {lblTPerCapita2, txtTPerCapita2},
                                                               {lblTOccupation, txtTOccupation}, {lblSPerCapita, txtSPerCapita},
                                                               {lblSOccupation, txtSOccupation}}};
    for (int c = 0; c < 7; ++c) {
        pairs[c].first->setVisible(levied.column[c]);
        pairs[c].second->setVisible(levied.column[c]);
    }
    const QString word = re::municipalityWord(m_municipality.text("BTFlag"));
    lblTDisbNum->setText((word.isEmpty() ? QStringLiteral("City") : word) + QStringLiteral(" Distribution #:"));
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    cmdPrint->setEnabled(false);
    m_millfileRead = millage::savesSoFar();
}

// ---------------------------------------------------------------- receipt box

void frmPCReprintReceipt::txtRecnum_Complete()
{
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
    // Moving on to PRINT leaves the box, which looks the number up.
    if (txtRecnum->hasFocus())
        cmdPrint->setFocus();
}

void frmPCReprintReceipt::takeScannedReceipt(const QString& recnum)
{
    {
        // Twelve characters would start the box's own rule; the look-up runs once, below.
        Busy busy(m_busy);
        txtRecnum->setText(recnum);
    }
    txtRecnum_LostFocus();
}

void frmPCReprintReceipt::txtRecnum_LostFocus()
{
    if (m_busy || txtRecnum->text().trimmed().isEmpty())
        return;
    Busy busy(m_busy);
    if (m_millfileRead != millage::savesSoFar())
        formLoad();   // the boxes shown by the rates a millage window saved
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM PCReceipt WHERE Recnum = ?"), {txtRecnum->text()});
    if (!receipt) {
        ui::warn(QStringLiteral("Receipt Number Not On File"), kLookupTitle);
        cmdClearScreen_Click();
        return;
    }
    const db::Row& r = *receipt;

    // The bill as billed, and its current name and address.
    const bool byCounty = !r.text("BillNo").trimmed().isEmpty();
    const auto master = db::selectOne(QStringLiteral("SELECT * FROM PCMaster WHERE Control = ? AND %1 = ?")
                                          .arg(byCounty ? QStringLiteral("BillNo") : QStringLiteral("SCBillNo")),
                                      {r.text("Control"), byCounty ? r.text("BillNo") : r.text("SCBillNo")});
    db::Row address;
    if (master) {
        const db::CurrentRow current = db::currentAddress(TaxKind::PerCapita, *master);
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

    lblTwpBoro->setText(m_municipality.text("Twpboro"));
    const QString bt = m_municipality.text("BTFlag");
    lblTwp->setText(bt == QLatin1String("T") ? QStringLiteral("Twp:") : bt == QLatin1String("C") ? QStringLiteral("City:")
                                                                                                : QStringLiteral("Boro:"));
    txtCPayFlag->setText(r.text("CPayFlag"));
    txtTPayFlag->setText(r.text("TPayFlag"));
    txtSPayFlag->setText(r.text("SPayFlag"));
    txtControl->setText(r.text("Control"));
    txtBillNo->setText(pc::receiptBillNumber(r));
    txtCTBillNo->setText(r.text("BillNo"));
    txtSCBillNo->setText(r.text("SCBillNo"));

    const re::paymentui::AddressBoxes owner{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2};
    const re::paymentui::AddressBoxes payor{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2};
    owner.fill(re::paymentui::addressOf(address));
    txtOccuCode->setText(m_master.text("OccuCode"));
    txtOccuDesc->setText(m_master.text("OccuDesc"));
    txtOccuValue->setText(m_master.text("OccuValue"));
    payor.fill(re::paymentui::payorOf(r));
    txtChecknum->setText(r.text("Checknum"));
    txtCDisbnum->setText(r.text("CDisbNum"));
    txtTDisbnum->setText(r.text("TDisbNum"));
    txtSDisbnum->setText(r.text("SDisbNum"));

    const pc::Columns paid = pc::receiptColumnAmounts(r);
    const std::array<QLineEdit*, 7> boxes{txtCPerCapita, txtCOccupation, txtTPerCapita, txtTPerCapita2,
                                          txtTOccupation, txtSPerCapita, txtSOccupation};
    for (int c = 0; c < 7; ++c)
        boxes[c]->setText(re::dollarsNoLeadingZero(paid[c]));
    const re::BodyTotals totals = pc::bodyTotals(paid);
    txtCTotal->setText(re::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(re::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(re::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(re::dollarsNoLeadingZero(totals.grand()));
    txtAmount->setText(txtTotal->text());

    m_shownRecnum = r.text("Recnum");
    cmdQuery->setEnabled(false);
    cmdPrint->setEnabled(true);
}

re::ReceiptForm frmPCReprintReceipt::receiptForm() const
{
    re::ReceiptForm f = re::paymentui::receiptParties(
        re::paymentui::AddressBoxes{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2},
        re::paymentui::AddressBoxes{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, txtChecknum);
    f.control = txtControl->text();
    f.billNo = txtBillNo->text();
    f.duplicate = true;
    return f;
}

// ---------------------------------------------------------------- commands

void frmPCReprintReceipt::cmdPrint_Click()
{
    // Print acts on the receipt of the number shown: one typed and not yet
    // looked up is looked up first.
    if (txtRecnum->text() != m_shownRecnum)
        txtRecnum_LostFocus();
    if (m_shownRecnum.isEmpty() || txtRecnum->text() != m_shownRecnum)
        return;
    Busy busy(m_busy);
    // Cancelled: the receipt stays on the screen.
    if (reprint([this] { return pc::PrintPCReceipt(receiptForm(), m_receipt, m_municipality); }))
        cmdClearScreen_Click();
}

void frmPCReprintReceipt::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    lblTwpBoro->clear();
    m_shownRecnum.clear();
    m_receipt = m_master = db::Row();
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    cmdPrint->setEnabled(false);
    txtRecnum->setFocus();
}

void frmPCReprintReceipt::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    printing::printScreen(this, printing::PrinterRole::Letter, printing::kNoLetterPrinter);
}

void frmPCReprintReceipt::cmdQuery_Click()
{
    Busy busy(m_busy);
    if (s_openQuery)
        s_openQuery();
}

void frmPCReprintReceipt::cmdExit_Click() { frmTaxCollector::closeChild(this); }

// Opening the window gives it the focus; the box the collector starts in takes it.
void frmPCReprintReceipt::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    txtRecnum->setFocus();
}
