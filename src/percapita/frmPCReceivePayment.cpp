#include "percapita/frmPCReceivePayment.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "percapita/PCPaymentAcceptance.h"
#include "percapita/PCReceiptPage.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "refunds/frmPCRefund.h"
#include "settings/MillageSheets.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/AmountsDue.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PayText.h"
#include "taxbill/PaymentInfo.h"
#include "taxbill/ReceiptPrint.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace formkit;
using taxbill::Period;

std::function<void()> frmPCReceivePayment::s_openQuery;
std::function<void()> frmPCReceivePayment::s_refreshQuery;

namespace {

using taxforms::paymentui::Busy;
using taxforms::paymentui::kTitle;
const QString kTitleA = QStringLiteral("Receive A Payment");
constexpr int kWidth = 11040, kHeight = 8950;   // outer size in twips

void warnBox(const QString& text, const QString& title) { ui::msg(text, ui::Buttons::Ok, ui::Icon::Warning, title); }

QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0)
{
    QLineEdit* e = edit(parent, name, left, top, width, 285, maxLength);
    shell::showFromStart(e);
    return e;
}

QLineEdit* amountBox(QWidget* parent, const char* name, int left, int top)
{
    QLineEdit* e = shownBox(parent, name, left, top, 1095);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);   // shown, never typed: the keyboard passes over it
    return e;
}

} // namespace

frmPCReceivePayment* frmPCReceivePayment::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(kTitle);
    return in ? new frmPCReceivePayment(std::move(*in), parent) : nullptr;
}

frmPCReceivePayment::frmPCReceivePayment(taxbill::Installation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmPCReceivePayment"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    buildControls();
    m_tender = std::make_unique<taxforms::paymentui::TenderBoxes>(
        taxforms::paymentui::AddressBoxes{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2},
        taxforms::paymentui::AddressBoxes{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, txtChecknum, txtAmount,
        m_busy, true);
    formLoad();
}

// ---------------------------------------------------------------- controls

void frmPCReceivePayment::buildControls()
{
    Busy busy(m_busy);
    const QFont bold = designFace(true);

    // Header
    const taxforms::paymentui::Header header = taxforms::paymentui::buildHeader(this, QStringLiteral("Enter Control #"));
    lblDate = header.lblDate;
    lblBillNo = header.lblBillNo;
    lblAdjNo = header.lblAdjNo;
    txtDate = header.txtDate;
    txtBillNo = header.txtBillNo;
    txtAdjNo = header.txtAdjNo;
    cmdDate = header.cmdDate;
    optCountyBill = header.optCountyBill;
    optSchoolBill = header.optSchoolBill;
    m_billNo = std::make_unique<taxforms::paymentui::BillNumberBox>(header);

    // The bill's own data, display only
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 540, 10680, 2160);
    QWidget* a = fraAddress;
    label(a, "lblControl", QStringLiteral("Control #:"), 60, 300, 1200, 255);
    txtControl = shownBox(a, "txtControl", 1320, 270, 1095, 8);
    label(a, "lblName", QStringLiteral("Name:"), 60, 660, 1200, 255);
    txtName = shownBox(a, "txtName", 1320, 630, 4200, 50);
    label(a, "lblAddr1", QStringLiteral("Address 1:"), 60, 1020, 1200, 255);
    txtAddr1 = shownBox(a, "txtAddr1", 1320, 990, 4200, 50);
    label(a, "lblAddr2", QStringLiteral("Address 2:"), 60, 1380, 1200, 255);
    txtAddr2 = shownBox(a, "txtAddr2", 1320, 1350, 4200, 50);
    label(a, "lblCity", QStringLiteral("City:"), 60, 1740, 1200, 255);
    txtCity = shownBox(a, "txtCity", 1320, 1710, 1980, 35);
    label(a, "lblState", QStringLiteral("State:"), 3300, 1740, 540, 255);
    cboState = make<QComboBox>(a, "cboState");
    cboState->setEditable(true);
    place(cboState, 3900, 1710, 735, 315);
    label(a, "lblZipCode", QStringLiteral("Zipcode:"), 5700, 300, 1200, 255);
    txtZipCode = shownBox(a, "txtZipCode", 6960, 270, 615, 5);
    label(a, "lblZipDash", QStringLiteral("-"), 7575, 300, 90, 255, Qt::AlignCenter);
    txtZipCode2 = shownBox(a, "txtZipCode2", 7665, 270, 480, 4);
    label(a, "lblOccuCode", QStringLiteral("Code:"), 5700, 660, 1200, 255);
    txtOccuCode = shownBox(a, "txtOccuCode", 6960, 630, 1095, 30);
    label(a, "lblOccuDesc", QStringLiteral("Description:"), 5700, 1020, 1200, 255);
    txtOccuDesc = shownBox(a, "txtOccuDesc", 6960, 990, 3600, 50);
    label(a, "lblOccuValue", QStringLiteral("Value:"), 5700, 1380, 1200, 255);
    txtOccuValue = shownBox(a, "txtOccuValue", 6960, 1350, 1095, 30);
    label(a, "lblBirthdate", QStringLiteral("Birthdate:"), 5700, 1740, 1200, 255);
    txtBirthdate = shownBox(a, "txtBirthdate", 6960, 1710, 1095, 10);
    fraAddress->setEnabled(false);

    // Amounts due of the three bodies, a column each
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 2820, 10680, 2280);
    QWidget* m = fraAmounts;
    auto period = [&](const char* name, int left) {
        QLabel* l = label(m, name, QString(), left, 240, 2400, 255, Qt::AlignCenter);
        l->setFont(bold);
        return l;
    };
    lblCPeriod = period("lblCPeriod", 240);
    lblTPeriod = period("lblTPeriod", 3840);
    lblSPeriod = period("lblSPeriod", 7440);
    struct Slot { const char* field; const char* label; const char* caption; int left; int top; };
    const Slot places[pc::kTaxColumns.size()] = {
        {"txtCPerCapita", "lblCPerCapita", "Per Capita:", 60, 600},      {"txtCOccupation", "lblCOccuPation", "Occupation:", 60, 960},
        {"txtTPerCapita", "lblTPerCapita", "Per Capita:", 3660, 600},    {"txtTPerCapita2", "lblTPerCapita2", "Per Capita 2::", 3660, 960},
        {"txtTOccupation", "lblTOccupation", "Occupation:", 3660, 1320}, {"txtSPerCapita", "lblSPerCapita", "Per Capita:", 7260, 600},
        {"txtSOccupation", "lblSOccupation", "Occupation:", 7260, 960},
    };
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c) {
        amountLabels[c] = label(m, places[c].label, QLatin1String(places[c].caption), places[c].left, places[c].top + 15, 1380, 255);
        amountFields[c] = amountBox(m, places[c].field, places[c].left + 1440, places[c].top);
    }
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
    lblTotal = label(m, "lblTotal", QStringLiteral("Grand Total:"), 7260, 1935, 1380, 255);
    txtTotal = amountBox(m, "txtTotal", 8700, 1920);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTotal, txtTotal, txtCTotal, txtTTotal, txtSTotal})
        w->setFont(bold);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        t->setEnabled(false);
    lblAdjustment = label(m, "lblAdjustment", QStringLiteral("Adjusted Tax Bill"), 240, 1935, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    lblAddressChange = label(m, "lblAddressChange", QStringLiteral("Address Changed"), 240, 1935, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {lblAdjustment, lblAddressChange}) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
        l->hide();
    }

    buildPaymentInfo(this, {.left = 120, .top = 5220, .width = 10680, .height = 2400,
                            .bodyLeft = 120, .bodyWidth = 2280,
                            .payorLabelLeft = 2400, .payorLeft = 3300, .payorWidth = 3600, .cityWidth = 1860, .stateLabelWidth = 540,
                            .tenderLeft = 7020, .checknumWidth = 2220,
                            .receivedTop = 1050, .receivedWidth = 3540,
                            .buttonsTop = 1440, .infoWidth = 1680, .prevLeft = 8820, .prevWidth = 1740,
                            .addressHints = false});

    // The buttons along the bottom
    chkPrintReceipt = make<QCheckBox>(this, "chkPrintReceipt");
    chkPrintReceipt->setText(QStringLiteral("Print A Receipt"));
    place(chkPrintReceipt, 240, 7845, 1920, 285);
    const int rowTop = 7770, rowWidth = 1500, rowHeight = 435;
    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 2340, rowTop, rowWidth, rowHeight);
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));
    cmdAccept->setFont(bold);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 4020, rowTop, rowWidth, rowHeight);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 5700, rowTop, rowWidth, rowHeight);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 7380, rowTop, rowWidth, rowHeight);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 9060, rowTop, rowWidth, rowHeight);

    // Keyboard order: the bill, the payor block, the check and the amount,
    // then the bodies paid, then Accept.
    tabOrder({txtBillNo, optCountyBill, optSchoolBill, txtDate, txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode,
              txtPZipCode2, txtChecknum, txtAmount, chkCounty, chkTwp, chkSchool, chkPrintReceipt, cmdAccept, cmdClearScreen, cmdQuery,
              cmdPrintScreen, cmdExit, cmdDate, cmdPaymentInfo, cmdPrevPayor, cmdPrevComments});

    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    connect(chkCounty, &QCheckBox::toggled, this, [this] { bodyClicked(Body::County); });
    connect(chkTwp, &QCheckBox::toggled, this, [this] { bodyClicked(Body::Twp); });
    connect(chkSchool, &QCheckBox::toggled, this, [this] { bodyClicked(Body::School); });
    connect(cmdAccept, &QPushButton::clicked, this, &frmPCReceivePayment::cmdAccept_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCReceivePayment::cmdClearScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmPCReceivePayment::cmdPaymentInfo_Click);
    connect(cmdPrevPayor, &QPushButton::clicked, this, &frmPCReceivePayment::cmdPrevPayor_Click);
    connect(cmdPrevComments, &QPushButton::clicked, this, &frmPCReceivePayment::cmdPrevComments_Click);
    connect(cmdDate, &QPushButton::clicked, this, &frmPCReceivePayment::cmdDate_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmPCReceivePayment::cmdQuery_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmPCReceivePayment::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCReceivePayment::cmdExit_Click);

    // Leaving, entering and keys of the fields are watched here.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

void frmPCReceivePayment::formLoad()
{
    Busy busy(m_busy);
    (m_in.schoolBillsOut(Clock::today()) ? optSchoolBill : optCountyBill)->setChecked(true);

    cboPState->addItems(m_in.states());
    cboPState->setCurrentIndex(-1);

    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
                                                      cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor,
                                                      cmdPrevComments, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));

    txtDate->setText(FormatDate(Clock::today()));
    showInstallation(false);
}

void frmPCReceivePayment::showInstallation(bool again)
{
    m_levied = pc::leviedColumns(m_in);
    // A tax is shown, with its label, when the installation levies it.
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c) {
        amountLabels[c]->setVisible(m_levied.column[c]);
        amountFields[c]->setVisible(m_levied.column[c]);
    }
    struct BodyWidgets { QLabel* period; QLabel* totalLabel; QLineEdit* total; QCheckBox* box; };
    const BodyWidgets bodies[kBodies.size()] = {{lblCPeriod, lblCTotal, txtCTotal, chkCounty}, {lblTPeriod, lblTTotal, txtTTotal, chkTwp},
                                                {lblSPeriod, lblSTotal, txtSTotal, chkSchool}};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        const bool taxed = m_levied.taxed(kBodies[b]);
        // Read again, a body levied before keeps the tick the collector left.
        const bool tick = taxed && (again && bodies[b].box->isVisibleTo(this) ? m_selected[b] : true);
        for (QWidget* w : {static_cast<QWidget*>(bodies[b].period), static_cast<QWidget*>(bodies[b].totalLabel),
                           static_cast<QWidget*>(bodies[b].total), static_cast<QWidget*>(bodies[b].box)})
            w->setVisible(taxed);
        const QSignalBlocker block(bodies[b].box);
        bodies[b].box->setChecked(tick);
        m_selected[b] = tick;
        paintBodyFields(kBodies[b]);
    }
    m_calendar = taxbill::calendarDates(m_in);
    m_inForce = m_calendar;
    SetPeriods();
    m_loadPeriods = m_periods;
    m_millfileRead = millage::savesSoFar();
}

void frmPCReceivePayment::readInstallationAgain()
{
    // A millage window saved since the rows were read: the next bill is looked
    // up with the rates and calendar saved, as if the window had just been opened.
    if (m_millfileRead == millage::savesSoFar())
        return;
    if (auto in = taxbill::Installation::load()) {
        m_in = std::move(*in);
        showInstallation(true);
    }
}

void frmPCReceivePayment::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred across the main window, a little above its middle.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

// ---------------------------------------------------------------- focus and keys

bool frmPCReceivePayment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtBillNo)
            return m_billNo->key(key);
        // Accept is the default button: Enter presses it from any field, without leaving the field.
        if (enter && !key->isAutoRepeat()) {
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
            if (cmdAccept->isEnabled()) {
                cmdAccept_Click();
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a field by a press on one of the window's buttons runs no
        // check: the button acts on the fields as they stand. Previous Check #
        // is not one of them. Decided from this focus change alone, so that a
        // press released off its button leaves nothing behind.
        const QList<const QWidget*> pressButtons{cmdAccept, cmdClearScreen, cmdDate, cmdExit, cmdPaymentInfo, cmdPrevPayor,
                                                 cmdPrintScreen, cmdQuery};
        if (!taxforms::receiptui::leaveRuleRuns(this, static_cast<QFocusEvent*>(event), pressButtons,
                                          m_busy > 0 || m_closing || shared().gPCFromQuery))
            return false;
        // At once, before any key typed ahead reaches the next field.
        if (watched == txtBillNo)
            txtBillNo_LostFocus();
        else if (watched == txtDate && txtDate->isEnabled())
            txtDate_LostFocus();
        else if (watched == txtAmount && txtAmount->isEnabled())
            txtAmount_LostFocus();
        else if (watched == txtChecknum && txtChecknum->isEnabled())
            txtChecknum_LostFocus();
        else if (watched == txtPayor && txtPayor->isEnabled())
            txtPayor_LostFocus();
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // The date box is open from the start and on the Tab path, and a
        // line edit entered by Tab selects its whole text: a stray key (a
        // space) would then replace the date credited. It is entered with the
        // caret after the date instead, as Change Date leaves it, so a key
        // typed into the full box is refused by its length.
        if (watched == txtDate) {
            watched->event(event);
            txtDate->deselect();
            return true;
        }
        // Entering a payor box selects its text, so what is typed replaces it.
        auto* le = qobject_cast<QLineEdit*>(watched);
        if (le && (le == txtPayor || le == txtPCity || le == txtPZipCode || le == txtPZipCode2) &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
            QTimer::singleShot(0, le, [le] { le->setSelection(0, le->text().trimmed().size()); });
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- field rules

void frmPCReceivePayment::txtBillNo_Change()
{
    // A scanned or typed number is looked up on its sixth character.
    if (m_billNo->complete())
        txtBillNo_LostFocus();
}

void frmPCReceivePayment::applyDate(const QDate& date, bool changed)
{
    Busy busy(m_busy);
    txtDate->setText(FormatDate(date));
    if (changed) {
        SetPeriods();
        if (m_billShown) {
            ShowAmountsDue();
            ComputePaymentAmount();
        }
    }
    m_validatedDate = txtDate->text();
    txtDate->setEnabled(false);
}

void frmPCReceivePayment::txtDate_LostFocus()
{
    taxforms::paymentui::dateLeft(txtDate, m_busy, m_periodsDate, [this](const QDate& date, bool changed) { applyDate(date, changed); });
}

void frmPCReceivePayment::txtAmount_LostFocus() { m_tender->amountLeft(); }

void frmPCReceivePayment::txtChecknum_LostFocus() { m_tender->checknumLeft(); }

void frmPCReceivePayment::txtPayor_LostFocus() { m_tender->payorLeft(); }

// ---------------------------------------------------------------- bill lookup

void frmPCReceivePayment::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

void frmPCReceivePayment::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    if (m_billShown)
        cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

void frmPCReceivePayment::txtBillNo_LostFocus()
{
    if (m_busy || !m_billNo->ready())
        return;
    Busy busy(m_busy);
    readInstallationAgain();
    if (!m_billNo->rewrite())
        return;

    const taxbill::FoundBill found = taxbill::findBill(txtBillNo->text(), m_billNo->schoolBill(),
                                             taxbill::handOverControl(shared().gPCFromQuery),
                                             TaxKind::PerCapita);
    if (found.outcome == taxbill::FoundBill::Outcome::NotOnFile) {
        warnBox(QStringLiteral("Bill Number Not On File"), kTitle);
        // The number stays in the open box for another try.
        txtBillNo->setFocus();
        txtBillNo->selectAll();
        return;
    }
    if (found.outcome == taxbill::FoundBill::Outcome::IntegrityError) {
        ui::msg(db::integrityErrorText(found.integrity), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        closeWindow();
        return;
    }
    m_master = found.master;
    m_version = found.version;
    m_address = found.address;
    m_billShown = true;
    FillBillFields();
    const bool addressChanged = m_master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A");
    if (found.adjusted)
        lblAdjustment->show();
    else if (addressChanged)
        lblAddressChange->show();
    if (addressChanged)
        FillAddressFields();

    shared().gPaymentInfo = taxbill::BuildPCPaymentInfo(m_master, m_in.twpboro());
    if (!shared().gPaymentInfo.trimmed().isEmpty())
        lblPaymentReceived->show();

    const bool isExonerated = pc::exonerated(m_levied, m_master);
    if (isExonerated || pc::paidInFull(m_levied, m_master)) {
        warnBox(isExonerated ? taxbill::kExoneratedText : taxbill::kPaidInFullText, kTitleA);
        cmdClearScreen_Click();
        return;
    }

    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    optCountyBill->setEnabled(false);
    optSchoolBill->setEnabled(false);
    txtBillNo->setEnabled(false);

    QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        if (!m_levied.taxed(kBodies[b]))
            continue;
        const bool payable = pc::bodyPayable(m_levied, m_master, m_version, kBodies[b]);
        // A body this bill owes nothing is unticked for this bill only; a paid one also for the bills after it.
        m_owesNothing[b] = !payable && !pc::bodySettled(m_levied, m_master, kBodies[b]);
        boxes[b]->setEnabled(payable);
        if (!payable)
            boxes[b]->setChecked(false);
    }
    for (Body b : kBodies)
        paintBodyFields(b);
    ComputePaymentAmount();
    for (QWidget* w : std::initializer_list<QWidget*>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                      txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments})
        w->setEnabled(true);
    txtPayor->setFocus();
}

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
    txtAdjNo->setText(m_master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A") && r.has("AdjNo") ? r.text("AdjNo") : QString());

    // An interim bill has its own discount and penalty dates.
    m_inForce = taxbill::datesInForce(m_in, r);
    SetPeriods();
    ShowAmountsDue();
}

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

QDate frmPCReceivePayment::creditedDate() const { return ParseDate(txtDate->text()).value_or(Clock::today()); }

std::array<bool, kBodies.size()> frmPCReceivePayment::ticked() const
{
    return {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
}

void frmPCReceivePayment::SetPeriods()
{
    QLabel* captions[kBodies.size()] = {lblCPeriod, lblTPeriod, lblSPeriod};
    m_periodsDate = creditedDate();
    for (size_t b = 0; b < kBodies.size(); ++b) {
        m_periods[b] = taxbill::periodFor(m_periodsDate, m_inForce[b]);
        captions[b]->setText(taxbill::periodCaption(m_periods[b]));
    }
}

void frmPCReceivePayment::ShowAmountsDue()
{
    const pc::Columns due = pc::amountsDue(m_version, m_periods);
    for (size_t c = 0; c < pc::kTaxColumns.size(); ++c)
        amountFields[c]->setText(taxbill::dollarsNoLeadingZero(due[c]));
    const taxbill::BodyTotals totals = pc::bodyTotals(due);
    txtCTotal->setText(taxbill::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(taxbill::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(taxbill::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(taxbill::dollarsNoLeadingZero(totals.grand()));
}

void frmPCReceivePayment::ComputePaymentAmount()
{
    const std::array<bool, kBodies.size()> now = ticked();
    for (size_t b = 0; b < kBodies.size(); ++b)
        if (!m_owesNothing[b])
            m_selected[b] = now[b];
    if (!m_billShown || txtName->text().trimmed().isEmpty())
        return;
    txtAmount->setText(taxbill::dollars(pc::paymentAmount(m_version, m_master, m_periods, now)));
}

void frmPCReceivePayment::paintBodyFields(Body b)
{
    const bool on = ticked()[taxbill::bodyIndex(b)];
    for (int c = pc::firstColumn(b); c < pc::firstColumn(b) + pc::columnCount(b); ++c) {
        amountFields[c]->setEnabled(on);
        setBackground(amountFields[c], on ? kGreen : kWhite);
    }
}

void frmPCReceivePayment::bodyClicked(Body b)
{
    paintBodyFields(b);
    ComputePaymentAmount();
}

// ---------------------------------------------------------------- buttons

void frmPCReceivePayment::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    m_billShown = false;
    for (QLineEdit* e : {txtBillNo, txtControl, txtAdjNo, txtName, txtAddr1, txtAddr2, txtCity, txtZipCode, txtZipCode2, txtOccuCode,
                         txtOccuDesc, txtOccuValue, txtBirthdate, txtCTotal, txtTTotal, txtSTotal, txtTotal, txtPayor, txtPAddr1,
                         txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount})
        e->clear();
    for (QLineEdit* e : amountFields)
        e->clear();
    cboState->setEditText(QString());
    cboPState->setEditText(QString());
    m_validatedDate.clear();
    m_tender->forgetChecked();

    txtBillNo->setEnabled(true);
    optCountyBill->setEnabled(true);
    optSchoolBill->setEnabled(true);
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
                                                      cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor,
                                                      cmdPrevComments, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);

    // The ticks remembered from the last bill come back.
    const std::array<bool, kBodies.size()> remembered = m_selected;
    m_owesNothing = {};
    chkCounty->setChecked(remembered[0]);
    chkTwp->setChecked(remembered[1]);
    chkSchool->setChecked(remembered[2]);
    for (Body b : kBodies)
        paintBodyFields(b);

    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    m_periods = m_loadPeriods;
    m_inForce = m_calendar;
    SetPeriods();
    if (!shared().gPCFromQuery)
        txtBillNo->setFocus();
}

void frmPCReceivePayment::cmdPaymentInfo_Click()
{
    if (!m_billShown)
        return;
    Busy busy(m_busy);
    shared().gPaymentInfo = taxbill::BuildPCPaymentInfo(m_master, m_in.twpboro());
    taxforms::paymentui::showPaymentHistory(shared().gPaymentInfo);
    txtPayor->setFocus();
}

void frmPCReceivePayment::cmdPrevComments_Click() { m_tender->previousChecknum(); }

void frmPCReceivePayment::cmdPrevPayor_Click() { m_tender->previousPayor(); }

void frmPCReceivePayment::cmdDate_Click()
{
    Busy busy(m_busy);
    txtDate->setEnabled(true);
    txtDate->setFocus();
}

void frmPCReceivePayment::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

void frmPCReceivePayment::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    // On the printer selected last; the image carries the window's title bar.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : static_cast<QWidget*>(this);
    printing::printScreen(frame);
}

void frmPCReceivePayment::closeWindow()
{
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

void frmPCReceivePayment::cmdExit_Click() { closeWindow(); }

taxbill::ReceiptForm frmPCReceivePayment::receiptForm() const
{
    taxbill::ReceiptForm f = taxforms::paymentui::receiptParties(m_tender->payor, m_tender->owner, txtChecknum);
    f.control = txtControl->text();
    f.billNo = txtBillNo->text();
    return f;
}

void frmPCReceivePayment::printReceipt(const QString& recnum)
{
    const std::optional<int> copies = taxbill::askReceiptCopies();
    if (!copies || *copies < 1)
        return;
    const auto receipt = db::selectOne(QStringLiteral("SELECT * FROM PCReceipt WHERE Recnum = ?"), {recnum});
    if (!receipt)
        return;
    pc::PrintPCReceipt(receiptForm(), *receipt, m_in.twpboro());
}

// ---------------------------------------------------------------- accept

void frmPCReceivePayment::cmdAccept_Click()
{
    if (!m_billShown || m_busy)
        return;
    Busy busy(m_busy);

    if (!chkCounty->isChecked() && !chkTwp->isChecked() && !chkSchool->isChecked()) {
        warnBox(QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), kTitle);
        return;
    }

    // The fields once more, in screen order; a text that already passed its check is not tested again.
    if (txtDate->text().trimmed().isEmpty() || txtDate->text().trimmed() != m_validatedDate.trimmed()) {
        const std::optional<QDate> date = ParseDate(txtDate->text());
        if (!date) {
            taxforms::paymentui::refuseField(txtDate, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
            return;
        }
        // A date changed and not yet left: its periods and amounts are worked
        // out and shown, and the collector accepts again on what is shown.
        if (*date != m_periodsDate) {
            applyDate(*date);
            txtAmount->setFocus();
            return;
        }
        m_validatedDate = txtDate->text();
    }
    const std::optional<Money> tender = m_tender->acceptChecks();
    if (!tender)
        return;

    if (!ui::confirm(QStringLiteral("Are you sure you want to receive this payment?"), kTitle)) {
        warnBox(QStringLiteral("Payment NOT received."), kTitle);
        return;
    }
    m_tender->rememberPayor();

    const pc::PCPaymentEntry entry{m_master, m_version, ticked(), m_periods};
    const Money tolerance = m_in.tolerance();
    Money overage, refund;
    if (!taxforms::paymentui::settleTender(taxbill::judgeTender(*tender, pc::receiptAmounts(entry).totalDue(), tolerance), tolerance, overage,
                                     refund))
        return;

    taxbill::ReceiptHeader header = m_tender->receiptHeader();
    header.control = txtControl->text();
    header.name = txtName->text();
    header.adjNo = txtAdjNo->text().trimmed().toInt();
    header.credited = m_periodsDate;

    const std::optional<taxbill::ReceiptNumbers> numbers =
        taxforms::paymentui::storeOrTell([&] { return pc::storePCPayment(entry, header, overage, refund, Clock::today()); });
    if (!numbers)
        return;

    if (chkPrintReceipt->isChecked())
        printReceipt(numbers->recnum);

    if (refund > Money()) {
        RefundSource source;
        source.control = txtControl->text();
        source.billNo = txtBillNo->text();
        source.adjNo = txtAdjNo->text();
        source.countyBill = optCountyBill->isChecked();
        source.payor = m_tender->payor.block();
        source.owner = m_tender->owner.block();
        taxforms::paymentui::takeRefund(TaxKind::PerCapita, numbers->recnum, refund, source, this);
    }
    if (shared().gPCQueryTCOpen && s_refreshQuery)
        s_refreshQuery();

    ui::msg(QStringLiteral("Payment Received"), ui::Buttons::Ok, ui::Icon::None, kTitle);
    cmdClearScreen_Click();
    txtBillNo->setFocus();
}
