#include "realestate/frmREReceivePayment.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "realestate/BillBoxes.h"
#include "refunds/frmRERefund.h"
#include "settings/MillageSheets.h"
#include "shell/FormGeometry.h"
#include "shell/ScanOpener.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PayText.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/PaymentInfo.h"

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

std::function<void()> frmREReceivePayment::s_openQuery;
std::function<void(const QString&, const QString&, const QString&)> frmREReceivePayment::s_openComments;
std::function<void(frmREReceivePayment*, const QString&)> frmREReceivePayment::s_printReceipt;
std::function<void()> frmREReceivePayment::s_refreshQuery;

namespace {

const QString kTitle = QStringLiteral("Receive Payment");
constexpr int kWidth = 14325, kHeight = 10700;   // outer size in twips
const QString kTitleA = QStringLiteral("Receive A Payment");

// Keeps leaving a field from checking it while the window itself moves the
// focus, shows a box or clears the screen.
using taxforms::paymentui::Busy;

void warnBox(const QString& text, const QString& title) { ui::msg(text, ui::Buttons::Ok, ui::Icon::Warning, title); }

QLineEdit* amountBox(QWidget* parent, const char* name, int left, int top, int width = 1020)
{
    QLineEdit* e = edit(parent, name, left, top, width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);   // shown, never typed: the keyboard passes over it
    shell::showFromStart(e);
    return e;
}

QString numberText(const db::Row& r, const char* column)
{
    if (r.isNull(QLatin1String(column)))
        return {};
    const double v = r.number(QLatin1String(column));
    return QString::number(v, 'g', 15);
}

} // namespace

frmREReceivePayment* frmREReceivePayment::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(kTitle);
    return in ? new frmREReceivePayment(std::move(*in), parent) : nullptr;
}

frmREReceivePayment::frmREReceivePayment(taxbill::Installation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmREReceivePayment"));
    setWindowTitle(QStringLiteral("Receive Payment"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    buildControls();
    m_tender = std::make_unique<taxforms::paymentui::TenderBoxes>(
        taxforms::paymentui::AddressBoxes{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2},
        taxforms::paymentui::AddressBoxes{txtName, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, txtChecknum, txtAmount,
        m_busy, false);
    formLoad();
}

// ---------------------------------------------------------------- controls

void frmREReceivePayment::buildControls()
{
    Busy busy(m_busy);
    // Header
    const taxforms::paymentui::Header header = taxforms::paymentui::buildHeader(this, QStringLiteral("Enter Bill #"));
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

    // Property description (display only)
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 540, 7200, 4920);
    QWidget* a = fraAddress;
    label(a, "lblControl", QStringLiteral("Control #:"), 60, 300, 1200, 255);
    txtControl = edit(a, "txtControl", 1320, 270, 1095, 285, 8);
    label(a, "lblMap", QStringLiteral("Map #:"), 2520, 300, 660, 255);
    txtMap = edit(a, "txtMap", 3240, 270, 2415);
    label(a, "lblName", QStringLiteral("Name:"), 60, 660, 1200, 255);
    txtName = edit(a, "txtName", 1320, 630, 5700, 285, 50);
    label(a, "lblCoOwner", QStringLiteral("Co Owner:"), 60, 1020, 1200, 255);
    txtCoOwner = edit(a, "txtCoOwner", 1320, 990, 5700, 285, 50);
    label(a, "lblAddr1", QStringLiteral("Address 1:"), 60, 1380, 1200, 255);
    txtAddr1 = edit(a, "txtAddr1", 1320, 1350, 5700, 285, 50);
    label(a, "lblAddr2", QStringLiteral("Address 2:"), 60, 1740, 1200, 255);
    txtAddr2 = edit(a, "txtAddr2", 1320, 1710, 5700, 285, 50);
    label(a, "lblCity", QStringLiteral("City:"), 60, 2100, 1200, 255);
    txtCity = edit(a, "txtCity", 1320, 2070, 2400, 285, 35);
    label(a, "lblState", QStringLiteral("State:"), 3720, 2100, 600, 255);
    cboState = make<QComboBox>(a, "cboState");
    cboState->setEditable(true);
    place(cboState, 4380, 2070, 735, 315);
    label(a, "lblZipCode", QStringLiteral("Zipcode:"), 5160, 2100, 720, 255);
    txtZipCode = edit(a, "txtZipCode", 5940, 2070, 615, 285, 5);
    label(a, "lblZipDash", QStringLiteral("-"), 6555, 2100, 90, 255, Qt::AlignCenter);
    txtZipCode2 = edit(a, "txtZipCode2", 6645, 2070, 480, 285, 4);
    label(a, "lblDesc1", QStringLiteral("Description 1:"), 60, 2460, 1200, 255);
    txtDesc1 = edit(a, "txtDesc1", 1320, 2430, 5700, 285, 50);
    label(a, "lblDesc2", QStringLiteral("Description 2:"), 60, 2820, 1200, 255);
    txtDesc2 = edit(a, "txtDesc2", 1320, 2790, 5700, 285, 50);
    label(a, "lblDesc3", QStringLiteral("Description 3:"), 60, 3180, 1200, 255);
    txtDesc3 = edit(a, "txtDesc3", 1320, 3150, 5700, 285, 50);
    label(a, "lblDeedRef", QStringLiteral("Deed Ref:"), 60, 3540, 1200, 255);
    txtDeedBook = edit(a, "txtDeedBook", 1320, 3510, 735, 285, 5);
    txtDeedPage = edit(a, "txtDeedPage", 2115, 3510, 735, 285, 5);
    label(a, "lblLandUse", QStringLiteral("Land Use:"), 2880, 3540, 960, 255);
    cboLandUse = make<QComboBox>(a, "cboLandUse");
    cboLandUse->setEditable(true);
    place(cboLandUse, 3900, 3510, 975, 315);
    label(a, "lblAcreage", QStringLiteral("Acreage:"), 4920, 3540, 900, 255);
    txtAcreage = edit(a, "txtAcreage", 5880, 3510, 1140, 285, 10);
    label(a, "lblAssLand", QStringLiteral("Assessed Land:"), 60, 3900, 1200, 255);
    txtAssLand = edit(a, "txtAssLand", 1320, 3870, 1000, 285, 10);
    label(a, "lblAssImpr", QStringLiteral("Assessed Impr.:"), 2340, 3900, 1380, 255);
    txtAssImpr = edit(a, "txtAssImpr", 3780, 3870, 1000, 285, 10);
    label(a, "lblAssTotal", QStringLiteral("Assessed Total:"), 4800, 3900, 1260, 255);
    txtAssTotal = edit(a, "txtAssTotal", 6105, 3870, 1000, 285, 12);
    label(a, "lblHSExclusion", QStringLiteral("HS Exclusion:"), 60, 4260, 1200, 255);
    txtHSExclusion = edit(a, "txtHSExclusion", 1320, 4230, 1000, 285, 12);
    label(a, "lblFSExclusion", QStringLiteral("FS Exclusion:"), 2340, 4260, 1380, 255);
    txtFSExclusion = edit(a, "txtFSExclusion", 3780, 4230, 1000, 285, 12);
    chkHFFlag = make<QCheckBox>(a, "chkHFFlag");
    chkHFFlag->setText(QStringLiteral("Homestead/Farmstead"));
    place(chkHFFlag, 5040, 4260, 2040, 255);
    fraAddress->setEnabled(false);

    // Amounts of the three bodies
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 7440, 540, 6720, 4920);
    QWidget* m = fraAmounts;
    QFont bold = designFace(true);
    auto period = [&](const char* name, int left) {
        QLabel* l = label(m, name, QString(), left, 240, 2160, 255, Qt::AlignCenter);
        l->setFont(bold);
        return l;
    };
    lblCPeriod = period("lblCPeriod", 30);
    lblTPeriod = period("lblTPeriod", 2250);
    lblSPeriod = period("lblSPeriod", 4470);
    struct Slot { const char* field; const char* label; int left; int top; };
    const Slot places[taxbill::kTaxColumns.size()] = {
        {"txtCounty", "lblCounty", 30, 600},       {"txtC1Face", "lblC1Face", 30, 960},       {"txtC2Face", "lblC2Face", 30, 1320},
        {"txtTwp", "lblTwp", 2250, 600},           {"txtSpecFace1", "lblSpecFace1", 2250, 960}, {"txtSpecFace2", "lblSpecFace2", 2250, 1320},
        {"txtSpecFace3", "lblSpecFace3", 2250, 1680}, {"txtSpecFace4", "lblSpecFace4", 2250, 2040}, {"txtSpecFace5", "lblSpecFace5", 2250, 2400},
        {"txtSchool", "lblSchool", 4470, 600},     {"txtSch1Face", "lblSch1Face", 4470, 960},
    };
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c) {
        amountLabels[c] = label(m, places[c].label, m_in.field(static_cast<taxbill::AmountField>(c)).label, places[c].left, places[c].top + 15, 1155, 255);
        amountFields[c] = amountBox(m, places[c].field, places[c].left + 1200, places[c].top, 1005);
    }
    txtCounty = amountFields[0];
    txtC1Face = amountFields[1];
    txtC2Face = amountFields[2];
    txtTwp = amountFields[3];
    for (int k = 1; k <= 5; ++k)
        txtSpecFace[k] = amountFields[3 + k];
    txtSchool = amountFields[9];
    txtSch1Face = amountFields[10];
    lblCTotal = label(m, "lblCTotal", QStringLiteral("Tot County:"), 30, 2895, 1155, 255);
    txtCTotal = amountBox(m, "txtCTotal", 1230, 2880, 1005);
    lblTTotal = label(m, "lblTTotal", QStringLiteral("Tot Twp:"), 2250, 2895, 1155, 255);
    txtTTotal = amountBox(m, "txtTTotal", 3450, 2880, 1005);
    lblSTotal = label(m, "lblSTotal", QStringLiteral("Tot School:"), 4470, 2895, 1155, 255);
    txtSTotal = amountBox(m, "txtSTotal", 5670, 2880, 1005);
    lblTotal = label(m, "lblTotal", QStringLiteral("Grand Total:"), 4470, 3375, 1155, 255);
    lblTotal->setFont(bold);
    txtTotal = amountBox(m, "txtTotal", 5670, 3360, 1005);
    txtTotal->setFont(bold);
    for (QLineEdit* t : {txtCTotal, txtTTotal, txtSTotal})
        t->setFont(bold);
    lblAdjustment = label(m, "lblAdjustment", QStringLiteral("Adjusted Tax Bill"), 120, 3375, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    lblAddressChange = label(m, "lblAddressChange", QStringLiteral("Address Changed"), 120, 3375, 2880, 285, Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {lblAdjustment, lblAddressChange}) {
        l->setFont(bold);
        l->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
        l->hide();
    }
    fraExclusion = make<QGroupBox>(m, "fraExclusion");
    fraExclusion->setTitle(QStringLiteral("Exclusion"));
    place(fraExclusion, 120, 3840, 2880, 735);
    label(fraExclusion, "lblExcFace", QStringLiteral("Exclusion:"), 60, 330, 1200, 255);
    txtExcFace = amountBox(fraExclusion, "txtExcFace", 1320, 300, 1335);
    fraExclusion->setEnabled(false);
    fraStLt = make<QGroupBox>(m, "fraStLt");
    place(fraStLt, 3360, 3840, 3240, 960);
    optAll = make<QRadioButton>(fraStLt, "optAll");
    optAll->setText(QStringLiteral("All"));
    place(optAll, 120, 120, 1320, 255);
    optTwpOnly = make<QRadioButton>(fraStLt, "optTwpOnly");
    optTwpOnly->setText(QStringLiteral("Township Only"));
    place(optTwpOnly, 120, 390, 1800, 255);
    optStLtOnly = make<QRadioButton>(fraStLt, "optStLtOnly");
    optStLtOnly->setText(QStringLiteral("St. Lt. Only"));
    place(optStLtOnly, 120, 660, 1800, 255);
    formkit::exclusiveGroup(fraStLt, {optAll, optTwpOnly, optStLtOnly});
    optAll->setChecked(true);
    fraStLt->hide();

    // Installment panels
    const char* frameNames[2] = {"fraInstallments", "fraLateInstallments"};
    const QString frameCaptions[2] = {QStringLiteral("Early Billing Installment Payments"), QStringLiteral("Late Billing Installment Payments")};
    const int frameLeft[2] = {120, 7260};
    for (int f = 0; f < 2; ++f) {
        Panel& p = panels[f];
        const QString pre = f == 0 ? QString() : QStringLiteral("Late");
        p.frame = make<QGroupBox>(this, frameNames[f]);
        p.frame->setTitle(frameCaptions[f]);
        place(p.frame, frameLeft[f], 5580, 6900, 1980);
        QWidget* pf = p.frame;
        label(pf, f == 0 ? "lblInstPay" : "lblLateInstPay", QStringLiteral("Pay"), 120, 240, 480, 255, Qt::AlignCenter);
        label(pf, f == 0 ? "lblInstAmount" : "lblLateInstAmount", QStringLiteral("Amount"), 720, 240, 1215, 255, Qt::AlignCenter);
        label(pf, f == 0 ? "lblInstDFP" : "lblLateInstDFP", QStringLiteral("F/P"), 1980, 240, 435, 255, Qt::AlignCenter);
        label(pf, f == 0 ? "lblInstPd" : "lblLateInstPd", QStringLiteral("Pd"), 2460, 240, 435, 255, Qt::AlignCenter);
        for (int i = 0; i < 3; ++i) {
            const int top = 540 + i * 360;
            p.pay[i] = make<QCheckBox>(pf, QStringLiteral("chk%1Pay%2").arg(pre).arg(i + 1).toLatin1().constData());
            p.pay[i]->setText(QString::number(i + 1));
            place(p.pay[i], 180, top, 480, 285);
            p.amount[i] = amountBox(pf, QStringLiteral("txt%1Payment%2").arg(pre).arg(i + 1).toLatin1().constData(), 720, top, 1215);
            p.dfp[i] = edit(pf, QStringLiteral("txt%1InstDFP%2").arg(pre).arg(i + 1).toLatin1().constData(), 1980, top, 435);
            p.paid[i] = edit(pf, QStringLiteral("txt%1Payment%2Pd").arg(pre).arg(i + 1).toLatin1().constData(), 2460, top, 435);
            for (QLineEdit* e : {p.dfp[i], p.paid[i]}) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                e->setAlignment(Qt::AlignCenter);
                shell::showFromStart(e);
            }
        }
        p.period = label(pf, f == 0 ? "lblInstPeriod" : "lblLateInstPeriod", QString(), 3120, 540, 3600, 285, Qt::AlignCenter);
        p.period->setFont(QFont(designFace(true).family(), 12, QFont::Bold));
        label(pf, f == 0 ? "lblPaymentDate" : "lblLatePaymentDate", QStringLiteral("Payment Due:"), 3240, 1275, 1380, 255);
        p.dueDate = edit(pf, f == 0 ? "txtPaymentDate" : "txtLatePaymentDate", 4680, 1260, 1215);
        p.dueDate->setReadOnly(true);
        p.dueDate->setFocusPolicy(Qt::NoFocus);
        shell::showFromStart(p.dueDate);
        p.frame->hide();
    }
    fraInstallments = panels[0].frame;
    fraLateInstallments = panels[1].frame;
    chkPay1 = panels[0].pay[0];
    chkPay2 = panels[0].pay[1];
    chkPay3 = panels[0].pay[2];
    chkLatePay1 = panels[1].pay[0];
    chkLatePay2 = panels[1].pay[1];
    chkLatePay3 = panels[1].pay[2];

    buildPaymentInfo(this, {.left = 120, .top = 7680, .width = 11160, .height = 2460,
                            .bodyLeft = 60, .bodyWidth = 2160,
                            .payorLabelLeft = 2220, .payorLeft = 3120, .payorWidth = 4080, .cityWidth = 2040, .stateLabelWidth = 600,
                            .tenderLeft = 7320, .checknumWidth = 2400,
                            .receivedTop = 1080, .receivedWidth = 3720,
                            .buttonsTop = 1500, .infoWidth = 1800, .prevLeft = 9240, .prevWidth = 1800,
                            .addressHints = true});

    // The side buttons
    chkPrintReceipt = make<QCheckBox>(this, "chkPrintReceipt");
    chkPrintReceipt->setText(QStringLiteral("Print A Receipt"));
    place(chkPrintReceipt, 11520, 7800, 2520, 285);
    const int sideWidth = 1260, sideHeight = 435;
    cmdAccept = button(this, "cmdAccept", QStringLiteral("&Accept"), 11520, 8220, sideWidth, sideHeight);
    cmdAccept->setFont(bold);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 12900, 8220, sideWidth, sideHeight);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 11520, 8700, sideWidth, sideHeight);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 12900, 8700, sideWidth, sideHeight);
    cmdComments = button(this, "cmdComments", QStringLiteral("&Comments"), 11520, 9180, sideWidth, sideHeight);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 12900, 9180, sideWidth, sideHeight);

    // Keyboard order: the bill, the payor block, the check and the amount,
    // then what is paid, then Accept.
    tabOrder({txtDate, txtBillNo, optCountyBill, optSchoolBill, txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode,
              txtPZipCode2, txtChecknum, txtAmount, chkCounty, chkTwp, chkSchool, chkPay1, chkPay2, chkPay3, chkLatePay1, chkLatePay2,
              chkLatePay3, optAll, optTwpOnly, optStLtOnly, chkPrintReceipt, cmdAccept, cmdClearScreen, cmdPrintScreen, cmdQuery,
              cmdComments, cmdExit, cmdDate, cmdPaymentInfo, cmdPrevPayor, cmdPrevComments});

    // Handlers
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    connect(chkCounty, &QCheckBox::toggled, this, [this] { bodyClicked(Body::County); });
    connect(chkTwp, &QCheckBox::toggled, this, [this] { bodyClicked(Body::Twp); });
    connect(chkSchool, &QCheckBox::toggled, this, [this] { bodyClicked(Body::School); });
    for (Panel& p : panels)
        for (QCheckBox* c : p.pay)
            connect(c, &QCheckBox::toggled, this, [this] { installmentClicked(); });
    connect(optAll, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::All); });
    connect(optTwpOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::TwpOnly); });
    connect(optStLtOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::StLtOnly); });
    connect(cmdAccept, &QPushButton::clicked, this, &frmREReceivePayment::cmdAccept_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREReceivePayment::cmdClearScreen_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREReceivePayment::cmdPaymentInfo_Click);
    connect(cmdPrevPayor, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrevPayor_Click);
    connect(cmdPrevComments, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrevComments_Click);
    connect(cmdDate, &QPushButton::clicked, this, &frmREReceivePayment::cmdDate_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREReceivePayment::cmdQuery_Click);
    connect(cmdComments, &QPushButton::clicked, this, &frmREReceivePayment::cmdComments_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREReceivePayment::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREReceivePayment::cmdExit_Click);

    // Leaving, entering and keys of the fields are watched here.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

void frmREReceivePayment::formLoad()
{
    Busy busy(m_busy);
    if (m_in.schoolBillsOut(Clock::today()))
        optSchoolBill->setChecked(true);
    else
        optCountyBill->setChecked(true);

    cboPState->addItems(m_in.states());
    cboPState->setCurrentIndex(-1);
    cboState->addItems(m_in.states());
    cboState->setCurrentIndex(-1);

    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
                                                      cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor,
                                                      cmdPrevComments, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    cmdComments->setEnabled(static_cast<bool>(s_openComments));

    txtDate->setText(FormatDate(Clock::today()));
    showInstallation(false);
}

void frmREReceivePayment::showInstallation(bool again)
{
    // Fields of the installation's taxes: shown, enabled and green, or hidden and white.
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c) {
        const taxbill::FieldSetup& s = m_in.field(static_cast<taxbill::AmountField>(c));
        amountLabels[c]->setText(s.label);
        amountLabels[c]->setVisible(s.shown);
        amountFields[c]->setVisible(s.shown);
        amountFields[c]->setEnabled(s.shown);
        setBackground(amountFields[c], s.shown ? kGreen : kWhite);
    }
    struct BodyWidgets { QLabel* period; QLabel* totalLabel; QLineEdit* total; QCheckBox* box; };
    const BodyWidgets bodies[kBodies.size()] = {{lblCPeriod, lblCTotal, txtCTotal, chkCounty}, {lblTPeriod, lblTTotal, txtTTotal, chkTwp},
                                                {lblSPeriod, lblSTotal, txtSTotal, chkSchool}};
    {
        const QSignalBlocker b1(chkCounty), b2(chkTwp), b3(chkSchool);
        for (size_t b = 0; b < kBodies.size(); ++b) {
            const bool taxed = m_in.taxed(kBodies[b]);
            // Read again, a body taxed before keeps the tick the collector left.
            const bool tick = taxed && (again && bodies[b].box->isVisibleTo(this) ? m_check[b] : true);
            for (QWidget* w : {static_cast<QWidget*>(bodies[b].period), static_cast<QWidget*>(bodies[b].totalLabel),
                               static_cast<QWidget*>(bodies[b].total), static_cast<QWidget*>(bodies[b].box)})
                w->setVisible(taxed);
            bodies[b].box->setChecked(tick);
            m_check[b] = tick;
        }
    }
    m_calendar = taxbill::calendarDates(m_in);
    m_inForce = m_calendar;
    SetPeriods();
    m_loadDfp = m_dfp;
    m_millfileRead = millage::savesSoFar();
}

void frmREReceivePayment::readInstallationAgain()
{
    // A millage window saved since the rows were read: the next bill is looked
    // up with the values saved, as if the window had just been opened.
    if (m_millfileRead == millage::savesSoFar())
        return;
    auto in = taxbill::Installation::load();
    if (!in)
        return;   // the rows cannot have gone: the millage windows only change them
    m_in = std::move(*in);
    showInstallation(true);
}

void frmREReceivePayment::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred across the main window, a little above its middle.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

// ---------------------------------------------------------------- focus and keys

bool frmREReceivePayment::leaveCheckSkipped(QObject* field, QEvent* event) const
{
    Q_UNUSED(field);
    if (m_busy || m_closing || shared().gREFromQuery)
        return true;
    const auto* fe = static_cast<QFocusEvent*>(event);
    // The window itself loses the focus (a box, another window): nothing is left.
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
        return true;
    QWidget* next = QApplication::focusWidget();
    if (!next || !isAncestorOf(next))
        return true;
    // A button pressed with the mouse: its own handling runs on the fields as they stand.
    return fe->reason() == Qt::MouseFocusReason && qobject_cast<QPushButton*>(next);
}

bool frmREReceivePayment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtBillNo && m_billNo->key(key))
            return true;
        // Accept is the default button: Enter presses it from any field, without leaving the field.
        if (enter && cmdAccept->isEnabled() && !key->isAutoRepeat()) {
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b != cmdAccept) {
                b->click();
                return true;
            }
            cmdAccept_Click();
            return true;
        }
        if (enter) {
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        if (leaveCheckSkipped(watched, event))
            return false;
        // At once, before any key typed ahead reaches the next field (a fast
        // typist or a scanner: "O", Tab, the check number).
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
        auto* le = qobject_cast<QLineEdit*>(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (le && (le == txtPayor || le == txtPCity || le == txtPZipCode || le == txtPZipCode2) && reason != Qt::MouseFocusReason)
            QTimer::singleShot(0, le, [le] { le->setSelection(0, le->text().trimmed().size()); });
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- field rules

void frmREReceivePayment::txtBillNo_Change()
{
    // A scanned or typed number is looked up on its sixth character.
    if (m_billNo->complete())
        txtBillNo_LostFocus();
}

void frmREReceivePayment::txtDate_LostFocus()
{
    taxforms::paymentui::dateLeft(txtDate, m_busy, m_periodsDate, [this](const QDate& date, bool changed) {
        Busy busy(m_busy);
        txtDate->setText(FormatDate(date));
        if (changed) {
            SetPeriods();
            if (m_billShown) {
                ShowAmounts();
                CalcAmountDue();
            }
        }
        m_lastDate = txtDate->text();
        txtDate->setEnabled(false);
    });
}

void frmREReceivePayment::txtAmount_LostFocus() { m_tender->amountLeft(); }

void frmREReceivePayment::txtChecknum_LostFocus() { m_tender->checknumLeft(); }

void frmREReceivePayment::txtPayor_LostFocus() { m_tender->payorLeft(); }

// ---------------------------------------------------------------- bill lookup

void frmREReceivePayment::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

void frmREReceivePayment::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    if (m_billShown)
        cmdClearScreen_Click();
    m_billNo->handOver(schoolBill, billNo);
    txtBillNo_LostFocus();
}

void frmREReceivePayment::txtBillNo_LostFocus()
{
    if (m_busy || !m_billNo->ready())
        return;
    Busy busy(m_busy);
    readInstallationAgain();
    if (!m_billNo->rewrite())
        return;

    const taxbill::FoundBill found =
        taxbill::findBill(txtBillNo->text(), m_billNo->schoolBill(), taxbill::handOverControl(shared().gREFromQuery));
    if (found.outcome == taxbill::FoundBill::Outcome::NotOnFile) {
        warnBox(QStringLiteral("Bill Number Not On File"), kTitle);
        cmdClearScreen_Click();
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
    ShowBillVersion();
    if (found.adjusted)
        lblAdjustment->show();
    else if (m_master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A"))
        lblAddressChange->show();
    if (m_master.text("CAddrFlag").trimmed().toUpper() == QStringLiteral("A"))
        ShowAddressVersion();

    shared().gPaymentInfo = taxbill::BuildREPaymentInfo(m_master, m_in.twpboro());
    if (!shared().gPaymentInfo.trimmed().isEmpty())
        lblPaymentReceived->show();

    // A fully exonerated bill is told so; one paid in full likewise.
    const bool isExonerated = taxbill::exonerated(m_in, m_master);
    if (isExonerated || paidInFull(m_in, m_master)) {
        txtAmount->clear();
        warnBox(isExonerated ? taxbill::kExoneratedText : taxbill::kPaidInFullText, kTitleA);
        cmdClearScreen_Click();
        return;
    }
    if (m_master.text("TaxClaimFlag").trimmed().toUpper() == QStringLiteral("Y"))
        warnBox(taxbill::kTaxClaimText, kTitleA);

    cmdAccept->setEnabled(true);
    cmdPaymentInfo->setEnabled(true);
    cmdQuery->setEnabled(false);
    optCountyBill->setEnabled(false);
    optSchoolBill->setEnabled(false);
    txtBillNo->setEnabled(false);

    QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        if (!boxes[b]->isVisibleTo(this))
            continue;
        // A body this bill owes nothing is unticked for this bill only; a settled one also for the bills after it.
        m_owesNothing[b] = !taxbill::bodyPayable(m_in, m_master, m_version, kBodies[b]) && !taxbill::bodySettled(m_in, m_master, kBodies[b]);
        if (taxbill::bodyPayable(m_in, m_master, m_version, kBodies[b])) {
            boxes[b]->setEnabled(true);
        } else {
            boxes[b]->setEnabled(false);
            boxes[b]->setChecked(false);
        }
    }
    for (Body b : kBodies)
        paintBodyFields(b);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2,
                                                      txtChecknum, txtAmount, cmdPrevPayor, cmdPrevComments})
        w->setEnabled(true);

    // District 39: the municipal tax can be paid in two parts.
    if (m_in.streetLightDistrict() && chkTwp->isChecked() && m_version.money("S3Face") > Money()) {
        fraStLt->show();
        const QString part = m_master.text("StLtFlag").trimmed().toUpper();
        if (part == QStringLiteral("T")) {
            optAll->setEnabled(false);
            optTwpOnly->setEnabled(false);
            optStLtOnly->setChecked(true);
        } else if (part == QStringLiteral("S")) {
            optAll->setEnabled(false);
            optStLtOnly->setEnabled(false);
            optTwpOnly->setChecked(true);
        }
    }
    txtPayor->setFocus();
}

// ---------------------------------------------------------------- periods and amounts

QDate frmREReceivePayment::creditedDate() const
{
    return ParseDate(txtDate->text()).value_or(Clock::today());
}

void frmREReceivePayment::SetPeriods()
{
    QLabel* captions[kBodies.size()] = {lblCPeriod, lblTPeriod, lblSPeriod};
    const QDate credited = m_periodsDate = creditedDate();
    for (size_t b = 0; b < kBodies.size(); ++b) {
        m_dfp[b] = taxbill::periodFor(credited, m_inForce[b]);
        captions[b]->setText(taxbill::periodCaption(m_dfp[b]));
    }
}

void frmREReceivePayment::ShowBillVersion()
{
    const db::Row& r = m_version;
    txtControl->setText(r.text("Control"));
    formkit::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, r);
    formkit::fillProperty({txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage}, r);
    txtAssLand->setText(numberText(r, "AssLand"));
    txtAssImpr->setText(numberText(r, "AssImpr"));
    txtAssTotal->setText(QString::number(r.number("AssLand") + r.number("AssImpr"), 'g', 15));
    txtHSExclusion->setText(numberText(r, "HSExclusion"));
    txtFSExclusion->setText(numberText(r, "FSExclusion"));
    txtExcFace->setText(r.text("ExcFace"));
    chkHFFlag->setChecked(r.text("HFFlag").trimmed().toUpper() == QStringLiteral("A"));
    txtAdjNo->setText(m_master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A") && r.has("AdjNo") ? r.text("AdjNo") : QString());

    m_inForce = taxbill::datesInForce(m_in, r);
    SetPeriods();
    ShowAmounts();
    CalcAmountDue();
}

void frmREReceivePayment::ShowAddressVersion()
{
    const db::Row& r = m_address;
    formkit::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, r);
}

taxbill::ColumnSet frmREReceivePayment::municipalColumns() const
{
    if (!m_in.streetLightDistrict())
        return taxbill::allColumns();
    return taxbill::streetLightColumns(fraStLt->isHidden() ? taxbill::StreetLight::All : streetLightChoice(), m_master.text("StLtFlag"));
}

taxbill::StreetLight frmREReceivePayment::streetLightChoice() const
{
    return optTwpOnly->isChecked() ? taxbill::StreetLight::TwpOnly : optStLtOnly->isChecked() ? taxbill::StreetLight::StLtOnly : taxbill::StreetLight::All;
}

void frmREReceivePayment::ShowAmounts()
{
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        m_shown[c] = taxbill::fieldAmount(m_version, c, m_dfp[taxbill::bodyIndex(taxbill::kTaxColumns[c].body)]);

    const QDate credited = creditedDate();
    for (TimeFrame f : {TimeFrame::Early, TimeFrame::Late}) {
        const int fi = taxbill::frameIndex(f);
        Panel& p = panels[fi];
        m_panels[fi] = taxbill::installmentPanel(m_in, f, m_version, m_master, credited);
        const taxbill::InstallmentPanel& v = m_panels[fi];
        if (!v.hasInstallments) {
            for (QLineEdit* e : p.amount)
                e->setText(QStringLiteral("0"));
            continue;
        }
        p.frame->show();
        for (int i = 0; i < 3; ++i) {
            p.amount[i]->setText(v.lines[i].amount.toDecimalText());
            p.dfp[i]->setText(QString(v.lines[i].fp));
            p.paid[i]->setText(v.lines[i].paidFlag);
            setBackground(p.amount[i], kWhite);
            if (v.lines[i].paid())
                p.pay[i]->setEnabled(false);
        }
        p.period->setText(v.caption);
        if (v.nextDue >= 0) {
            const QColor c = v.nextColour == taxbill::PanelColour::Green ? kGreen : v.nextColour == taxbill::PanelColour::Yellow ? kYellow
                                                                     : v.nextColour == taxbill::PanelColour::Red   ? kRed
                                                                                                          : kWhite;
            setBackground(p.amount[v.nextDue], c);
            p.dueDate->setText(FormatDate(v.dueDate));
        }
    }
    ShowTotals();
}

void frmREReceivePayment::ShowTotals()
{
    // Street-light parts of district 39 leave out the columns not chosen.
    m_shown = taxbill::takenAmounts(m_shown, municipalColumns());
    const taxbill::BodyTotals totals = taxbill::bodyTotals(m_shown);
    m_bodyTotal = {totals.county, totals.twp, totals.school};
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        amountFields[c]->setText(taxbill::dollarsNoLeadingZero(m_shown[c]));
    txtCTotal->setText(taxbill::dollarsNoLeadingZero(totals.county));
    txtTTotal->setText(taxbill::dollarsNoLeadingZero(totals.twp));
    txtSTotal->setText(taxbill::dollarsNoLeadingZero(totals.school));
    txtTotal->setText(taxbill::dollarsNoLeadingZero(totals.grand()));
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            panels[fi].amount[i]->setText(taxbill::dollarsNoLeadingZero(m_panels[fi].hasInstallments ? m_panels[fi].lines[i].amount : Money()));

    // The first pre-fill: the installments still due, or the ticked bodies in full.
    const std::array<bool, kBodies.size()> ticked{chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    const std::array<TimeFrame, kBodies.size()> frames{m_in.frame(Body::County), m_in.frame(Body::Twp), m_in.frame(Body::School)};
    const taxbill::PaymentPrefill prefill = taxbill::paymentPrefill(m_panels, m_bodyTotal, ticked, frames);
    for (int fi = 0; fi < 2; ++fi)
        if (prefill.ticked[fi] >= 0)
            panels[fi].pay[prefill.ticked[fi]]->setChecked(true);
    txtAmount->setText(taxbill::dollarsNoLeadingZero(prefill.amount));
}

taxbill::Selection frmREReceivePayment::selection() const
{
    taxbill::Selection s;
    const QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    const QLabel* captions[kBodies.size()] = {lblCPeriod, lblTPeriod, lblSPeriod};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        s.bodyTicked[b] = boxes[b]->isChecked();
        s.bodyTaxed[b] = !captions[b]->isHidden();
        s.frame[b] = m_in.frame(kBodies[b]);
    }
    for (int fi = 0; fi < 2; ++fi) {
        const Panel& p = panels[fi];
        taxbill::PanelTicks& t = s.panels[fi];
        t.hasInstallments = ParseAmount(p.amount[0]->text()).value_or(Money()) > Money();
        t.pastDate = background(p.amount[0]) == kRed;
        for (int i = 0; i < 3; ++i) {
            t.paid[i] = !p.paid[i]->text().trimmed().isEmpty();
            t.ticked[i] = p.pay[i]->isChecked();
        }
    }
    return s;
}

void frmREReceivePayment::CalcAmountDue()
{
    const QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    for (size_t b = 0; b < kBodies.size(); ++b)
        if (!m_owesNothing[b])
            m_check[b] = boxes[b]->isChecked();
    if (!m_billShown || txtName->text().trimmed().isEmpty())
        return;
    taxbill::AmountDueInputs in;
    in.bodyTotals = m_bodyTotal;
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            in.installmentAmounts[fi][i] = m_panels[fi].hasInstallments ? m_panels[fi].lines[i].amount : Money();
    txtAmount->setText(taxbill::dollars(taxbill::amountDue(selection(), in)));
}

// ---------------------------------------------------------------- selection

void frmREReceivePayment::paintBodyFields(Body b)
{
    QCheckBox* boxes[kBodies.size()] = {chkCounty, chkTwp, chkSchool};
    const bool on = boxes[taxbill::bodyIndex(b)]->isChecked();
    for (int c = taxbill::firstColumn(b); c < taxbill::firstColumn(b) + taxbill::columnCount(b); ++c) {
        amountFields[c]->setEnabled(on);
        setBackground(amountFields[c], on ? kGreen : kWhite);
    }
}

void frmREReceivePayment::applySelection(const taxbill::Selection& s)
{
    m_settling = true;
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker block(panels[fi].pay[i]);
            panels[fi].pay[i]->setChecked(s.panels[fi].ticked[i]);
        }
    m_settling = false;
}

void frmREReceivePayment::bodyClicked(Body b)
{
    if (m_settling)
        return;
    paintBodyFields(b);
    taxbill::Selection s = selection();
    taxbill::applySelectionRules(s);
    applySelection(s);
    CalcAmountDue();
}

void frmREReceivePayment::installmentClicked()
{
    if (m_settling)
        return;
    taxbill::Selection s = selection();
    taxbill::applySelectionRules(s);
    applySelection(s);
    CalcAmountDue();
}

void frmREReceivePayment::streetLightChosen(taxbill::StreetLight choice)
{
    if (!m_billShown)
        return;
    Busy busy(m_busy);
    ShowAmounts();
    CalcAmountDue();
    if (choice != taxbill::StreetLight::All || !municipalColumns()[taxbill::firstColumn(Body::Twp)])
        ShowTotals();   // the pre-fill of the part chosen stands
}

// ---------------------------------------------------------------- side buttons

void frmREReceivePayment::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    m_billShown = false;
    if (m_in.streetLightDistrict()) {
        fraStLt->hide();
        optAll->setChecked(true);
        for (QRadioButton* o : {optAll, optTwpOnly, optStLtOnly})
            o->setEnabled(true);
    }
    txtBillNo->clear();
    txtControl->clear();
    txtAdjNo->clear();   // no adjustment number stays behind without its bill
    chkHFFlag->setChecked(false);
    for (QLineEdit* e : {txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, txtZipCode, txtZipCode2, txtMap, txtDesc1, txtDesc2, txtDesc3,
                         txtDeedBook, txtDeedPage, txtAcreage, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion, txtFSExclusion, txtExcFace})
        e->clear();
    cboState->setEditText(QString());
    cboLandUse->setEditText(QString());
    for (QLineEdit* e : amountFields)
        e->clear();
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->clear();
    for (QLineEdit* e : {txtPayor, txtPAddr1, txtPAddr2, txtPCity, txtPZipCode, txtPZipCode2})
        e->clear();
    cboPState->setEditText(QString());
    txtChecknum->clear();
    txtAmount->clear();
    m_lastDate.clear();
    m_tender->forgetChecked();
    for (Panel& p : panels) {
        p.period->clear();
        for (QCheckBox* c : p.pay)
            c->setChecked(false);
        for (int i = 0; i < 3; ++i) {
            p.amount[i]->clear();
            setBackground(p.amount[i], kWhite);
            p.dfp[i]->clear();
            p.paid[i]->clear();
            p.pay[i]->setEnabled(true);
        }
        p.dueDate->clear();
        p.frame->hide();
    }
    m_panels = {};
    optCountyBill->setEnabled(true);
    optSchoolBill->setEnabled(true);
    txtBillNo->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkCounty, chkTwp, chkSchool, txtDate, txtPayor, txtPAddr1, txtPAddr2, txtPCity,
                                                      cboPState, txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPrevPayor,
                                                      cmdPrevComments, cmdAccept, cmdPaymentInfo})
        w->setEnabled(false);
    cmdQuery->setEnabled(static_cast<bool>(s_openQuery));
    // Each box raises its handler, which stores the ticks as they stand half-way.
    const std::array<bool, kBodies.size()> remembered = m_check;
    chkCounty->setChecked(remembered[0]);
    chkTwp->setChecked(remembered[1]);
    chkSchool->setChecked(remembered[2]);
    m_owesNothing = {};
    for (Body b : kBodies)
        paintBodyFields(b);
    lblAdjustment->hide();
    lblAddressChange->hide();
    lblPaymentReceived->hide();
    m_dfp = m_loadDfp;
    m_inForce = m_calendar;
    SetPeriods();
    if (!shared().gREFromQuery)
        txtBillNo->setFocus();
}

void frmREReceivePayment::cmdPaymentInfo_Click()
{
    if (!m_billShown)
        return;
    Busy busy(m_busy);
    shared().gPaymentInfo = taxbill::BuildREPaymentInfo(m_master, m_in.twpboro());
    taxforms::paymentui::showPaymentHistory(shared().gPaymentInfo);
    txtPayor->setFocus();
}

void frmREReceivePayment::cmdPrevComments_Click() { m_tender->previousChecknum(); }

void frmREReceivePayment::cmdPrevPayor_Click() { m_tender->previousPayor(); }

void frmREReceivePayment::cmdDate_Click()
{
    Busy busy(m_busy);
    txtDate->setEnabled(true);
    txtDate->setFocus();
}

void frmREReceivePayment::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

void frmREReceivePayment::cmdComments_Click()
{
    if (!s_openComments)
        return;
    shared().gCommentName = txtName->text();
    shared().gCommentControl = txtControl->text();
    shared().gCommentMap = txtMap->text();
    s_openComments(shared().gCommentName, shared().gCommentControl.text(), shared().gCommentMap);
}

void frmREReceivePayment::cmdPrintScreen_Click()
{
    Busy busy(m_busy);
    // On the printer selected last; the image carries the window's title bar.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : static_cast<QWidget*>(this);
    printing::printScreen(frame);
}

void frmREReceivePayment::closeWindow()
{
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

void frmREReceivePayment::cmdExit_Click() { closeWindow(); }

// ---------------------------------------------------------------- accept

void frmREReceivePayment::cmdAccept_Click()
{
    if (!m_billShown || m_busy)
        return;
    Busy busy(m_busy);

    if (!chkCounty->isChecked() && !chkTwp->isChecked() && !chkSchool->isChecked()) {
        warnBox(QStringLiteral("County, Twp/Boro/City and/or School Payment must be checked"), kTitle);
        return;
    }

    // The fields once more, in screen order; a text that already passed its check is not tested again.
    if ((txtDate->text().trimmed().isEmpty() || txtDate->text().trimmed() != m_lastDate.trimmed()) && !ParseDate(txtDate->text())) {
        taxforms::paymentui::refuseField(txtDate, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        return;
    }
    const std::optional<Money> tender = m_tender->acceptChecks();
    if (!tender)
        return;
    const std::optional<QDate> credited = ParseDate(txtDate->text());
    if (!credited) {
        taxforms::paymentui::refuseField(txtDate, QStringLiteral("Invalid Date Received"), QStringLiteral("Enter Date Received"));
        return;
    }

    if (!ui::confirm(QStringLiteral("Are you sure you want to receive this payment?"), kTitle)) {
        warnBox(QStringLiteral("Payment NOT received."), kTitle);
        return;
    }
    m_tender->rememberPayor();

    taxbill::PaymentEntry entry;
    entry.master = m_master;
    entry.version = m_version;
    entry.selection = selection();
    entry.periods = m_dfp;
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            entry.installmentPeriod[fi][i] = panels[fi].dfp[i]->text() == QStringLiteral("P") ? QChar('P') : QChar('F');
    entry.streetLightShown = !fraStLt->isHidden();
    entry.streetLight = streetLightChoice();

    const auto planned = taxbill::planPayment(m_in, entry);
    if (const auto* missing = std::get_if<taxbill::MissingSplit>(&planned)) {
        warnBox((missing->stale
                     ? QStringLiteral("Installment #%1 of the %2 billing was split for other amounts than the bill's current "
                                      "ones, so it cannot be paid by installment. Nothing was written.")
                     : QStringLiteral("Installment #%1 of the %2 billing has no installment split on file, so it cannot be paid by "
                                      "installment. Nothing was written."))
                    .arg(missing->installment)
                    .arg(missing->frame == TimeFrame::Early ? QStringLiteral("early") : QStringLiteral("late")),
                kTitle);
        return;
    }
    const taxbill::PaymentPlan& plan = std::get<taxbill::PaymentPlan>(planned);

    const Money tolerance = m_in.tolerance();
    Money overage, refund;
    if (!taxforms::paymentui::settleTender(taxbill::judgeTender(*tender, plan.amounts.totalDue(), tolerance), tolerance, overage, refund))
        return;

    taxbill::ReceiptHeader header = m_tender->receiptHeader();
    header.control = txtControl->text();
    header.map = txtMap->text();
    header.name = txtName->text();
    header.adjNo = txtAdjNo->text().trimmed().toInt();
    header.credited = *credited;

    const std::optional<taxbill::ReceiptNumbers> numbers =
        taxforms::paymentui::storeOrTell([&] { return taxbill::storePayment(entry, plan, header, overage, refund, Clock::today()); });
    if (!numbers)
        return;

    if (chkPrintReceipt->isChecked() && s_printReceipt)
        s_printReceipt(this, numbers->recnum);

    if (refund > Money()) {
        RefundSource source;
        source.control = txtControl->text();
        source.map = txtMap->text();
        source.billNo = txtBillNo->text();
        source.adjNo = txtAdjNo->text();
        source.countyBill = optCountyBill->isChecked();
        source.payor = m_tender->payor.block();
        source.owner = m_tender->owner.block();
        taxforms::paymentui::takeRefund(TaxKind::RealEstate, numbers->recnum, refund, source, this);
    }
    if (shared().gREQueryTCOpen && s_refreshQuery)
        s_refreshQuery();

    ui::msg(QStringLiteral("Payment Received"), ui::Buttons::Ok, ui::Icon::None, kTitle);
    cmdClearScreen_Click();
    txtBillNo->setFocus();
}
