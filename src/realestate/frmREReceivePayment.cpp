/*
 * Runs the payment window for a real-estate bill: it builds the controls, shows the bill's
 * property and tax figures, keeps the installment ticks and the amount due in step, and prepares
 * the payment for writing. A bill comes on screen through ShowBillVersion, where ShowAmounts loads
 * m_shown and m_panels, ShowTotals sums them into m_bodyTotal and CalcAmountDue turns the ticks
 * and those sums into txtAmount, so these steps must keep their order. The widgets are part of the
 * state: selection() reads ticks, paid marks and even a box colour back from them. m_billShown and
 * m_settling hold the click handlers back while code itself moves the buttons. preparePayment
 * returns a function that does the writing, so nothing is stored until that function is called.
 */
#include "realestate/frmREReceivePayment.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PayText.h"
#include "taxbill/PaymentAcceptance.h"
#include "taxbill/PaymentInfo.h"
#include "taxforms/BillBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;

// These hooks are empty until code outside this window assigns them. Calling an empty
// std::function throws std::bad_function_call, so cmdComments_Click and printReceipt test theirs
// before the call.
std::function<void()> frmREReceivePayment::s_openQuery;
std::function<void(const QString&, const QString&, const QString&)> frmREReceivePayment::s_openComments;
std::function<void(frmREReceivePayment*, const QString&)> frmREReceivePayment::s_printReceipt;
std::function<void()> frmREReceivePayment::s_refreshQuery;

namespace {

using taxforms::paymentui::Busy;
using taxforms::paymentui::kTitle;
using taxforms::paymentui::kTitleA;

// The two query hooks are given by address, not by value, so a hook assigned after this constant
// is built is still found through it.
const taxforms::paymentui::PaymentKind kRealEstate{
    .kind = TaxKind::RealEstate,
    .name = "frmREReceivePayment",
    .outerWidth = 14325,
    .outerHeight = 10700,
    .billNoHint = QStringLiteral("Enter Bill #"),
    .fromQuery = &SharedState::gREFromQuery,
    .queryOpen = &SharedState::gREQueryTCOpen,
    .openQuery = &frmREReceivePayment::s_openQuery,
    .refreshQuery = &frmREReceivePayment::s_refreshQuery,
};

// Because the user cannot edit such a box, an installment amount that selection() reads back from
// its text is what ShowAmounts or ShowTotals last put there.
QLineEdit* amountBox(QWidget* parent, const char* name, int left, int top, int width = 1020)
{
    QLineEdit* e = edit(parent, name, left, top, width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);   // shown, never typed: the keyboard passes over it
    shell::showFromStart(e);
    return e;
}

// A null column gives an empty text, which keeps "no value on file" apart from a stored zero.
// Otherwise up to 15 significant digits are shown without trailing zeros: 125000 gives "125000"
// and 0.50 gives "0.5". From 1e15 upwards the 'g' format changes to exponent notation.
QString numberText(const db::Row& r, const char* column)
{
    if (r.isNull(QLatin1String(column)))
        return {};
    const double v = r.number(QLatin1String(column));
    return QString::number(v, 'g', 15);
}

} // namespace

// Returns nullptr when the installation cannot be loaded, so the caller must test the result. The
// constructor is thereby not reached without an installation, which buildControls needs at once
// for the captions of the amount fields.
frmREReceivePayment* frmREReceivePayment::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(kTitle);
    return in ? new frmREReceivePayment(std::move(*in), parent) : nullptr;
}

frmREReceivePayment::frmREReceivePayment(taxbill::Installation installation, QWidget* parent)
    : PaymentWindow(kRealEstate, std::move(installation), parent)
{
    // The controls must exist before the other two steps: formLoad sets radio buttons, fills the
    // state lists and colours amount fields through pointers that are not yet set before this
    // call.
    buildControls();
    watchControls();
    formLoad();
}

// ---------------------------------------------------------------- controls

void frmREReceivePayment::buildControls()
{
    Busy busy(m_busy);
    // Must come before the tab order at the end of this method, which names header controls such
    // as txtBillNo that are not made here. The same holds for buildPaymentInfo and the payor
    // controls.
    buildHeader();

    // Property description (display only)
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 540, 7200, 4920);
    QWidget* a = fraAddress;
    // The rows start clear of the line the style draws under the caption.
    label(a, "lblControl", QStringLiteral("Control #:"), 60, 330, 1200, 255);
    // The rows of this frame step by 360 units, from 300 to 4260, and a label stands 30 units
    // lower than its box: the name box is at 660 and its label at 690. A row added or moved should
    // keep both distances.
    txtControl = edit(a, "txtControl", 1320, 300, 1095, 285, 8);
    label(a, "lblMap", QStringLiteral("Map #:"), 2520, 330, 660, 255);
    txtMap = edit(a, "txtMap", 3240, 300, 2415);
    label(a, "lblName", QStringLiteral("Name:"), 60, 690, 1200, 255);
    txtName = edit(a, "txtName", 1320, 660, 5700, 285, 50);
    label(a, "lblCoOwner", QStringLiteral("Co Owner:"), 60, 1050, 1200, 255);
    txtCoOwner = edit(a, "txtCoOwner", 1320, 1020, 5700, 285, 50);
    label(a, "lblAddr1", QStringLiteral("Address 1:"), 60, 1410, 1200, 255);
    txtAddr1 = edit(a, "txtAddr1", 1320, 1380, 5700, 285, 50);
    label(a, "lblAddr2", QStringLiteral("Address 2:"), 60, 1770, 1200, 255);
    txtAddr2 = edit(a, "txtAddr2", 1320, 1740, 5700, 285, 50);
    label(a, "lblCity", QStringLiteral("City:"), 60, 2130, 1200, 255);
    txtCity = edit(a, "txtCity", 1320, 2100, 2400, 285, 35);
    label(a, "lblState", QStringLiteral("State:"), 3720, 2130, 600, 255);
    cboState = make<QComboBox>(a, "cboState");
    cboState->setEditable(true);
    place(cboState, 4380, 2100, 735, 315);
    label(a, "lblZipCode", QStringLiteral("Zipcode:"), 5160, 2130, 720, 255);
    txtZipCode = edit(a, "txtZipCode", 5940, 2100, 615, 285, 5);
    label(a, "lblZipDash", QStringLiteral("-"), 6555, 2130, 90, 255, Qt::AlignCenter);
    txtZipCode2 = edit(a, "txtZipCode2", 6645, 2100, 480, 285, 4);
    label(a, "lblDesc1", QStringLiteral("Description 1:"), 60, 2490, 1200, 255);
    txtDesc1 = edit(a, "txtDesc1", 1320, 2460, 5700, 285, 50);
    label(a, "lblDesc2", QStringLiteral("Description 2:"), 60, 2850, 1200, 255);
    txtDesc2 = edit(a, "txtDesc2", 1320, 2820, 5700, 285, 50);
    label(a, "lblDesc3", QStringLiteral("Description 3:"), 60, 3210, 1200, 255);
    txtDesc3 = edit(a, "txtDesc3", 1320, 3180, 5700, 285, 50);
    label(a, "lblDeedRef", QStringLiteral("Deed Ref:"), 60, 3570, 1200, 255);
    txtDeedBook = edit(a, "txtDeedBook", 1320, 3540, 735, 285, 5);
    txtDeedPage = edit(a, "txtDeedPage", 2115, 3540, 735, 285, 5);
    label(a, "lblLandUse", QStringLiteral("Land Use:"), 2880, 3570, 960, 255);
    cboLandUse = make<QComboBox>(a, "cboLandUse");
    cboLandUse->setEditable(true);
    place(cboLandUse, 3900, 3540, 975, 315);
    label(a, "lblAcreage", QStringLiteral("Acreage:"), 4920, 3570, 900, 255);
    txtAcreage = edit(a, "txtAcreage", 5880, 3540, 1140, 285, 10);
    label(a, "lblAssLand", QStringLiteral("Assessed Land:"), 60, 3930, 1200, 255);
    txtAssLand = edit(a, "txtAssLand", 1320, 3900, 1000, 285, 10);
    label(a, "lblAssImpr", QStringLiteral("Assessed Impr.:"), 2340, 3930, 1380, 255);
    txtAssImpr = edit(a, "txtAssImpr", 3780, 3900, 1000, 285, 10);
    label(a, "lblAssTotal", QStringLiteral("Assessed Total:"), 4800, 3930, 1260, 255);
    txtAssTotal = edit(a, "txtAssTotal", 6105, 3900, 1000, 285, 12);
    label(a, "lblHSExclusion", QStringLiteral("HS Exclusion:"), 60, 4290, 1200, 255);
    txtHSExclusion = edit(a, "txtHSExclusion", 1320, 4260, 1000, 285, 12);
    label(a, "lblFSExclusion", QStringLiteral("FS Exclusion:"), 2340, 4290, 1380, 255);
    txtFSExclusion = edit(a, "txtFSExclusion", 3780, 4260, 1000, 285, 12);
    chkHFFlag = make<QCheckBox>(a, "chkHFFlag");
    chkHFFlag->setText(QStringLiteral("Homestead/Farmstead"));
    place(chkHFFlag, 5040, 4290, 2040, 255);
    // Disabling a group box disables its children too, so these fields need no read-only setting
    // of their own. It also makes Tab pass over chkHFFlag, although the tab order lists it.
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
    // The entries must stand in the order of taxbill::kTaxColumns, because the position in this
    // table is also the AmountField and the index into amountFields, m_shown and the municipal
    // column set. Should kTaxColumns grow, the missing entries would be filled with null names
    // without a compile error; should it shrink, the extra entries would not compile.
    const Slot places[taxbill::kTaxColumns.size()] = {
        {"txtCounty", "lblCounty", 30, 600},       {"txtC1Face", "lblC1Face", 30, 960},       {"txtC2Face", "lblC2Face", 30, 1320},
        {"txtTwp", "lblTwp", 2250, 600},           {"txtSpecFace1", "lblSpecFace1", 2250, 960}, {"txtSpecFace2", "lblSpecFace2", 2250, 1320},
        {"txtSpecFace3", "lblSpecFace3", 2250, 1680}, {"txtSpecFace4", "lblSpecFace4", 2250, 2040}, {"txtSpecFace5", "lblSpecFace5", 2250, 2400},
        {"txtSchool", "lblSchool", 4470, 600},     {"txtSch1Face", "lblSch1Face", 4470, 960},
    };
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c) {
        // The caption comes from the installation's field setup, and showInstallation sets it
        // again. The box starts 1200 units right of its label, so the middle column at 2250 has
        // its boxes at 3450, in line with txtTTotal below.
        amountLabels[c] = label(m, places[c].label, m_in.field(static_cast<taxbill::AmountField>(c)).label, places[c].left, places[c].top + 15, 1155, 255);
        amountFields[c] = amountBox(m, places[c].field, places[c].left + 1200, places[c].top, 1005);
    }
    txtCounty = amountFields[0];
    txtC1Face = amountFields[1];
    txtC2Face = amountFields[2];
    txtTwp = amountFields[3];
    // txtSpecFace is used from index 1 to match the control names: k = 1 takes amountFields[4] and
    // k = 5 takes amountFields[8]. Element 0 gets no box here.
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
    // This label and lblAddressChange fill the same rectangle, so showing both at once would draw
    // one over the other. Both start hidden.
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
    // Done before the toggled handlers are connected further down, so this first choice does not
    // run streetLightChosen.
    optAll->setChecked(true);
    fraStLt->hide();

    // Installment panels
    const char* frameNames[2] = {"fraInstallments", "fraLateInstallments"};
    const QString frameCaptions[2] = {QStringLiteral("Early Billing Installment Payments"), QStringLiteral("Late Billing Installment Payments")};
    const int frameLeft[2] = {120, 7260};
    for (int f = 0; f < 2; ++f) {
        // panels[0] is the early billing and panels[1] the late one. ShowAmounts finds a panel
        // through taxbill::frameIndex while other methods loop over 0 and 1, so both numberings
        // and the order of the names and captions here must agree.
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
            // The object names are put together from the billing and the row: f = 0, i = 0 gives
            // chkPay1, and f = 1, i = 2 gives chkLatePay3. The bytes behind constData() live only
            // to the end of the statement, so the pointer must not be kept.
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
        // A panel stays hidden until ShowAmounts finds installments for its billing;
        // cmdClearScreen_Click hides it again.
        p.frame->hide();
    }
    fraInstallments = panels[0].frame;
    fraLateInstallments = panels[1].frame;
    // These names are second pointers to the check boxes already held in panels, not further
    // widgets, so a change made through either name shows in both.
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

    // Keyboard order: the bill number and its county or school choice, then
    // what is paid (homestead, the installments, the street light choice, the
    // bodies), then the payor block, the check and the amount, the payor
    // helpers and the receipt box, then Accept and the other buttons.
    // Work starts at the bill number; the date before it on the screen is
    // reached after the buttons, as the round of Tab comes back to the top.
    tabOrder({txtBillNo, optCountyBill, optSchoolBill, chkHFFlag, chkPay1, chkPay2, chkPay3, chkLatePay1, chkLatePay2, chkLatePay3,
              optAll, optTwpOnly, optStLtOnly, chkCounty, chkTwp, chkSchool, txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState,
              txtPZipCode, txtPZipCode2, txtChecknum, txtAmount, cmdPaymentInfo, cmdPrevPayor, cmdPrevComments, chkPrintReceipt,
              cmdAccept, cmdClearScreen, cmdPrintScreen, cmdQuery, cmdComments, cmdExit, txtDate, cmdDate});

    // The handlers of the real-estate controls; those both kinds have are PaymentWindow's.
    for (Panel& p : panels)
        for (QCheckBox* c : p.pay)
            connect(c, &QCheckBox::toggled, this, [this] { installmentClicked(); });
    // A change of choice makes two buttons emit toggled, the one switched off and the one switched
    // on. The test of "on" lets only the newly chosen button start the recalculation.
    connect(optAll, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::All); });
    connect(optTwpOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::TwpOnly); });
    connect(optStLtOnly, &QRadioButton::toggled, this, [this](bool on) { if (on) streetLightChosen(taxbill::StreetLight::StLtOnly); });
    connect(cmdComments, &QPushButton::clicked, this, &frmREReceivePayment::cmdComments_Click);
}

void frmREReceivePayment::formLoad()
{
    Busy busy(m_busy);
    // Sets the kind of bill the window starts with from today's date; the user can still change it
    // before looking up a bill.
    if (m_in.schoolBillsOut(Clock::today()))
        optSchoolBill->setChecked(true);
    else
        optCountyBill->setChecked(true);

    cboPState->addItems(m_in.states());
    // Adding items to an empty combo box makes the first item current. Index -1 takes that back,
    // so no state appears chosen before a bill or a payor supplies one.
    cboPState->setCurrentIndex(-1);
    cboState->addItems(m_in.states());
    cboState->setCurrentIndex(-1);

    closePaymentFields();
    cmdQuery->setEnabled(queryAvailable());
    // Decided here when the window loads. cmdClearScreen_Click looks at the query button again but
    // not at this one, so the comments hook has to be assigned before the window is created.
    cmdComments->setEnabled(static_cast<bool>(s_openComments));

    txtDate->setText(FormatDate(Clock::today()));
    showInstallation(false);
}

void frmREReceivePayment::showInstallation(bool again)
{
    // Fields of the installation's taxes: shown, enabled and green, or hidden and white.
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c) {
        const taxbill::FieldSetup& s = m_in.field(static_cast<taxbill::AmountField>(c));
        // The caption is read from m_in once more, so running this method after m_in has changed
        // brings the captions up to date along with the visibility and the colours.
        amountLabels[c]->setText(s.label);
        amountLabels[c]->setVisible(s.shown);
        // Hiding a field affects the display alone. ShowAmounts still loads its column into
        // m_shown, and ShowTotals still writes its text and includes it in what it sums.
        amountFields[c]->setVisible(s.shown);
        amountFields[c]->setEnabled(s.shown);
        setBackground(amountFields[c], s.shown ? kGreen : kWhite);
    }
    showBodies({m_in.taxed(Body::County), m_in.taxed(Body::Twp), m_in.taxed(Body::School)}, again);
    takeCalendar();
}

QList<const QWidget*> frmREReceivePayment::pressButtons() const
{
    // Any of the window's buttons.
    return {cmdAccept, cmdClearScreen, cmdDate, cmdExit, cmdPaymentInfo, cmdPrevPayor, cmdPrevComments, cmdPrintScreen, cmdQuery, cmdComments};
}

// ---------------------------------------------------------------- the bill looked up

QString frmREReceivePayment::paymentHistory() const { return taxbill::BuildREPaymentInfo(m_master, m_in.twpboro()); }

bool frmREReceivePayment::billExonerated() const { return taxbill::exonerated(m_in, m_master); }

bool frmREReceivePayment::billPaidInFull() const { return paidInFull(m_in, m_master); }

// The flag is compared after trimming and upper-casing, so " y" counts as "Y". This is a notice
// and nothing more: it returns no result by which a caller could stop the payment.
void frmREReceivePayment::noticeBill()
{
    if (m_master.text("TaxClaimFlag").trimmed().toUpper() == QStringLiteral("Y"))
        ui::warn(taxbill::kTaxClaimText, kTitleA);
}

// The taxbill:: prefix is required here and in bodySettled. Without it the name would resolve to
// this member, which takes a single argument, and the call would not compile.
bool frmREReceivePayment::bodyPayable(Body b) const { return taxbill::bodyPayable(m_in, m_master, m_version, b); }

bool frmREReceivePayment::bodySettled(Body b) const { return taxbill::bodySettled(m_in, m_master, b); }

void frmREReceivePayment::billOpened()
{
    // District 39: the municipal tax can be paid in two parts.
    if (m_in.streetLightDistrict() && chkTwp->isChecked() && m_version.money("S3Face") > Money()) {
        // Shown before a part is chosen, because municipalColumns takes a hidden frame to mean
        // that no part was chosen. If setChecked below starts streetLightChosen, the recalculation
        // must already see the frame as shown.
        fraStLt->show();
        const QString part = m_master.text("StLtFlag").trimmed().toUpper();
        // The flag settles which part can still be chosen: "T" leaves the street light alone and
        // "S" leaves the township alone, with the other two buttons disabled. Any other value,
        // blank included, leaves the three choices open. cmdClearScreen_Click enables the buttons
        // again for the next bill.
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
}

// ---------------------------------------------------------------- periods and amounts

void frmREReceivePayment::ShowBillVersion()
{
    const db::Row& r = m_version;
    txtControl->setText(r.text("Control"));
    taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, r);
    taxforms::fillProperty({txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage}, r);
    txtAssLand->setText(numberText(r, "AssLand"));
    txtAssImpr->setText(numberText(r, "AssImpr"));
    // The total is worked out from the two parts rather than read from a column of its own: land
    // of 20000 and improvements of 85000 show 105000.
    txtAssTotal->setText(QString::number(r.number("AssLand") + r.number("AssImpr"), 'g', 15));
    txtHSExclusion->setText(numberText(r, "HSExclusion"));
    txtFSExclusion->setText(numberText(r, "FSExclusion"));
    txtExcFace->setText(r.text("ExcFace"));
    chkHFFlag->setChecked(r.text("HFFlag").trimmed().toUpper() == QStringLiteral("A"));
    // The flag stands on the master row but the number on the version row, so the column is tested
    // with has() before it is read. In the other cases the box is emptied, which keeps the number
    // of an earlier bill from staying beside this one.
    txtAdjNo->setText(m_master.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A") && r.has("AdjNo") ? r.text("AdjNo") : QString());

    // The order of these four steps matters. ShowAmounts picks each column's amount by m_periods,
    // and CalcAmountDue needs the m_bodyTotal and m_panels that ShowAmounts leaves behind.
    m_inForce = taxbill::datesInForce(m_in, r);
    SetPeriods();
    ShowAmounts();
    CalcAmountDue();
}

// Replaces the owner block alone; the property description and the amounts stay those of
// m_version. ShowBillVersion fills the same owner boxes, so whichever of the two runs last is the
// one seen.
void frmREReceivePayment::ShowAddressVersion()
{
    const db::Row& r = m_address;
    taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, r);
}

taxbill::ColumnSet frmREReceivePayment::municipalColumns() const
{
    if (!m_in.streetLightDistrict())
        return taxbill::allColumns();
    // With the frame hidden the radio buttons are ignored and the choice counts as All. isHidden()
    // is the right question here, because isVisible() would also be false while the window itself
    // is not yet on screen.
    return taxbill::streetLightColumns(fraStLt->isHidden() ? taxbill::StreetLight::All : streetLightChoice(), m_master.text("StLtFlag"));
}

taxbill::StreetLight frmREReceivePayment::streetLightChoice() const
{
    // With neither of the partial choices checked the answer is All, so a state in which no button
    // is checked also means the whole tax.
    return optTwpOnly->isChecked() ? taxbill::StreetLight::TwpOnly : optStLtOnly->isChecked() ? taxbill::StreetLight::StLtOnly : taxbill::StreetLight::All;
}

// Works the figures out again from the bill and periods already in hand, without filling the
// property fields or setting the periods again as ShowBillVersion does.
void frmREReceivePayment::showAmountsAgain()
{
    ShowAmounts();
    CalcAmountDue();
}

void frmREReceivePayment::ShowAmounts()
{
    // Each column is taken at the period of its own body, so county, township and school amounts
    // can stand at different periods on one bill. Columns left out by a street-light choice are
    // loaded too; ShowTotals removes them afterwards.
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        m_shown[c] = taxbill::fieldAmount(m_version, c, m_periods[taxbill::bodyIndex(taxbill::kTaxColumns[c].body)]);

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
            // This text is provisional: ShowTotals, called at the end, writes the amounts again in
            // the dollar format. The F/P mark and the paid flag are not written again, and
            // selection() and preparePayment read them from these boxes.
            p.amount[i]->setText(v.lines[i].amount.toDecimalText());
            p.dfp[i]->setText(QString(v.lines[i].fp));
            p.paid[i]->setText(v.lines[i].paidFlag);
            // The colour has to be reset on each pass, because selection() takes a red first box
            // to mean that the date has passed. A red left from an earlier pass would be read as
            // the present state.
            setBackground(p.amount[i], kWhite);
            // A paid installment can no longer be ticked or unticked. Nothing in this method
            // enables the box again; that happens in cmdClearScreen_Click.
            if (v.lines[i].paid())
                p.pay[i]->setEnabled(false);
        }
        p.period->setText(v.caption);
        // A negative nextDue means there is no line to mark, so the boxes stay white. Otherwise it
        // is the index of the one line that gets the colour: nextDue = 1 with Red paints the
        // second box, and the first stays white.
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

// Narrows m_shown in place, so the amounts of columns not taken are gone afterwards. Going back to
// a wider choice needs ShowAmounts first, which loads the columns from m_version again.
void frmREReceivePayment::ShowTotals()
{
    // Street-light parts of district 39 leave out the columns not chosen.
    m_shown = taxbill::takenAmounts(m_shown, municipalColumns());
    const taxbill::BodyTotals totals = taxbill::bodyTotals(m_shown);
    // The totals are stored as county, township, school. m_bodyTotal is indexed by body, so this
    // order has to match that of the frames handed to the pre-fill below.
    m_bodyTotal = {totals.county, totals.twp, totals.school};
    for (size_t c = 0; c < taxbill::kTaxColumns.size(); ++c)
        amountFields[c]->setText(taxbill::dollarsNoLeadingZero(m_shown[c]));
    // showTotals with a small s is another function, not a recursive call of this method.
    showTotals(totals);
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            panels[fi].amount[i]->setText(taxbill::dollarsNoLeadingZero(m_panels[fi].hasInstallments ? m_panels[fi].lines[i].amount : Money()));

    // The first pre-fill: the installments still due, or the ticked bodies in full.
    const std::array<TimeFrame, kBodies.size()> frames{m_in.frame(Body::County), m_in.frame(Body::Twp), m_in.frame(Body::School)};
    // An entry of prefill.ticked is the index of an installment to tick in that panel, or negative
    // when the panel gets no tick.
    const taxbill::PaymentPrefill prefill = taxbill::paymentPrefill(m_panels, m_bodyTotal, ticked(), frames);
    for (int fi = 0; fi < 2; ++fi)
        if (prefill.ticked[fi] >= 0)
            panels[fi].pay[prefill.ticked[fi]]->setChecked(true);
    // Written after the ticks on purpose of order: setChecked above can run installmentClicked,
    // which may put its own figure in txtAmount, and this line then has the last word.
    // ShowBillVersion and showAmountsAgain call CalcAmountDue next, which can replace the pre-fill
    // again.
    txtAmount->setText(taxbill::dollarsNoLeadingZero(prefill.amount));
}

// Gathers the state from the widgets rather than from a stored copy, so it reflects the boxes as
// they stand at the call. The rules, the amount due and the payment plan all start from this one
// reading.
taxbill::Selection frmREReceivePayment::selection() const
{
    taxbill::Selection s;
    const std::array<bool, kBodies.size()> ticks = ticked();
    const QLabel* captions[kBodies.size()] = {lblCPeriod, lblTPeriod, lblSPeriod};
    for (size_t b = 0; b < kBodies.size(); ++b) {
        s.bodyTicked[b] = ticks[b];
        // A body counts as taxed when its period caption is not hidden, so hiding a caption
        // changes the calculation and not just the look.
        s.bodyTaxed[b] = !captions[b]->isHidden();
        s.frame[b] = m_in.frame(kBodies[b]);
    }
    for (int fi = 0; fi < 2; ++fi) {
        const Panel& p = panels[fi];
        taxbill::PanelTicks& t = s.panels[fi];
        // Judged by the first amount alone: a zero, blank or unreadable text counts as no
        // installments. That is the state of a panel without installments and of a cleared screen.
        t.hasInstallments = ParseAmount(p.amount[0]->text()).value_or(Money()) > Money();
        // Here the box colour carries data. Changing the red in ShowAmounts, or painting this box
        // red for some other reason, would change what the selection rules and the amount due work
        // with.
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
    // When rememberTicks() returns false, the amount in the box is left as it is.
    if (!rememberTicks())
        return;
    taxbill::AmountDueInputs in;
    in.bodyTotals = m_bodyTotal;
    // A panel without installments contributes zeros, so its lines in m_panels are not read at
    // all.
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            in.installmentAmounts[fi][i] = m_panels[fi].hasInstallments ? m_panels[fi].lines[i].amount : Money();
    txtAmount->setText(taxbill::dollars(taxbill::amountDue(selection(), in)));
}

// ---------------------------------------------------------------- selection

void frmREReceivePayment::paintBodyFields(Body b)
{
    // This slice relies on the columns of a body standing next to each other in kTaxColumns. In
    // the layout made by buildControls, txtTwp and the five txtSpecFace boxes are entries 3 to 8.
    paintBody(b, std::span(amountFields).subspan(taxbill::firstColumn(b), taxbill::columnCount(b)));
}

// Writes back the installment ticks only. The body ticks in the selection are read by the rules,
// but their check boxes are not changed here.
void frmREReceivePayment::applySelection(const taxbill::Selection& s)
{
    m_settling = true;
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i) {
            // Keeps setChecked from emitting toggled, so this write does not come back as a click.
            // The box still takes its new state on screen, since blocking signals stops only the
            // emission.
            const QSignalBlocker block(panels[fi].pay[i]);
            panels[fi].pay[i]->setChecked(s.panels[fi].ticked[i]);
        }
    m_settling = false;
}

void frmREReceivePayment::bodyClicked(Body b)
{
    if (m_settling)
        return;
    // The fields are repainted before the rules run, as the colours depend on the tick just
    // changed. The rules then go over the whole selection, because a change to one body can affect
    // the ticks of an installment panel.
    paintBodyFields(b);
    taxbill::Selection s = selection();
    taxbill::applySelectionRules(s);
    applySelection(s);
    CalcAmountDue();
}

void frmREReceivePayment::installmentClicked()
{
    // Stops the handler while applySelection is setting ticks; without such a guard a correction
    // made by the rules could start another round of the same rules.
    if (m_settling)
        return;
    taxbill::Selection s = selection();
    taxbill::applySelectionRules(s);
    applySelection(s);
    CalcAmountDue();
}

void frmREReceivePayment::streetLightChosen(taxbill::StreetLight choice)
{
    // Without a bill there is nothing to calculate. This is also what keeps the reset to All in
    // cmdClearScreen_Click from working the old bill's figures out again.
    if (!m_billShown)
        return;
    Busy busy(m_busy);
    // Must be the full ShowAmounts and not just ShowTotals: the earlier choice has already removed
    // columns from m_shown, and they have to be loaded again before the new choice is applied.
    ShowAmounts();
    CalcAmountDue();
    // Decides which figure stays in txtAmount. For All with the first township column taken, it is
    // the one from CalcAmountDue. For a partial choice such as Township Only, or when that column
    // is left out, ShowTotals runs again and its pre-fill is written last.
    if (choice != taxbill::StreetLight::All || !municipalColumns()[taxbill::firstColumn(Body::Twp)])
        ShowTotals();   // the pre-fill of the part chosen stands
}

// ---------------------------------------------------------------- side buttons

void frmREReceivePayment::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    // Set before the street-light choice is reset below; otherwise optAll->setChecked would make
    // streetLightChosen recalculate the bill that is being cleared.
    m_billShown = false;
    if (m_in.streetLightDistrict()) {
        fraStLt->hide();
        optAll->setChecked(true);
        // Takes back the disabling that billOpened does for a bill with one part settled, so the
        // next bill starts with the three choices open.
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
    m_validatedDate.clear();
    m_tender->forgetChecked();
    for (Panel& p : panels) {
        p.period->clear();
        for (QCheckBox* c : p.pay)
            c->setChecked(false);
        for (int i = 0; i < 3; ++i) {
            p.amount[i]->clear();
            // White again, so that selection() does not find the red of the old bill and treat the
            // next one as past its date.
            setBackground(p.amount[i], kWhite);
            p.dfp[i]->clear();
            p.paid[i]->clear();
            // Lines that ShowAmounts disabled as paid become available again; ShowAmounts itself
            // never enables them.
            p.pay[i]->setEnabled(true);
        }
        p.dueDate->clear();
        p.frame->hide();
    }
    m_panels = {};
    optCountyBill->setEnabled(true);
    optSchoolBill->setEnabled(true);
    txtBillNo->setEnabled(true);
    closePaymentFields();
    cmdQuery->setEnabled(queryAvailable());
    restoreTicks();
    waitForBill();
}

void frmREReceivePayment::cmdComments_Click()
{
    if (!s_openComments)
        return;
    // The name, control and map go into the shared state first and are then passed from there, so
    // the hook's arguments and the shared values agree. The control is read back through text(),
    // the other two directly. No bill is required: after a clear the three are blank.
    shared().gCommentName = txtName->text();
    shared().gCommentControl = txtControl->text();
    shared().gCommentMap = txtMap->text();
    s_openComments(shared().gCommentName, shared().gCommentControl.text(), shared().gCommentMap);
}

// ---------------------------------------------------------------- accept

std::optional<taxforms::paymentui::PreparedPayment> frmREReceivePayment::preparePayment()
{
    taxbill::PaymentEntry entry;
    entry.master = m_master;
    entry.version = m_version;
    entry.selection = selection();
    entry.periods = m_periods;
    // Exactly "P" gives P; any other text, an empty box included, is taken as F.
    for (int fi = 0; fi < 2; ++fi)
        for (int i = 0; i < 3; ++i)
            entry.installmentPeriod[fi][i] = panels[fi].dfp[i]->text() == QStringLiteral("P") ? QChar('P') : QChar('F');
    entry.streetLightShown = !fraStLt->isHidden();
    entry.streetLight = streetLightChoice();

    const auto planned = taxbill::planPayment(m_in, entry);
    // planPayment answers with a plan or with the installment that cannot be paid. The stale flag
    // only selects the wording, between a split made for other amounts and no split at all; both
    // cases end with an empty result and no payment.
    if (const auto* missing = std::get_if<taxbill::MissingSplit>(&planned)) {
        ui::warn((missing->stale
                     ? QStringLiteral("Installment #%1 of the %2 billing was split for other amounts than the bill's current "
                                      "ones, so it cannot be paid by installment. Nothing was written.")
                     : QStringLiteral("Installment #%1 of the %2 billing has no installment split on file, so it cannot be paid by "
                                      "installment. Nothing was written."))
                    .arg(missing->installment)
                    .arg(missing->frame == TimeFrame::Early ? QStringLiteral("early") : QStringLiteral("late")),
                kTitle);
        return std::nullopt;
    }
    // std::get throws std::bad_variant_access if the variant holds anything but a plan, so a
    // further outcome added to planPayment would have to be handled above this line.
    const taxbill::PaymentPlan plan = std::get<taxbill::PaymentPlan>(planned);
    // The function captures entry and plan by value and does not capture the window, so it writes
    // the bill, ticks and amounts as they were prepared, even if the screen changes before it is
    // called. The header, overage and refund come from the caller, and today's date is read at the
    // moment of writing.
    return taxforms::paymentui::PreparedPayment{
        plan.amounts.totalDue(), [entry, plan](const taxbill::ReceiptHeader& header, Money overage, Money refund) {
            return taxbill::writePayment(entry, plan, header, overage, refund, Clock::today());
        }};
}

QString frmREReceivePayment::billMap() const { return txtMap->text(); }

void frmREReceivePayment::printReceipt(const QString& recnum)
{
    // With no hook assigned the request ends here without a message.
    if (s_printReceipt)
        s_printReceipt(this, recnum);
}
