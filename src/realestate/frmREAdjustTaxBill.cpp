/*
 * Builds and runs the window in which a clerk adjusts an existing real estate tax bill or adds a
 * new one, from bill lookup to the stored result. A lookup keeps the stored bill in mrsMaster and
 * its latest version in mrsCurrent and fills the boxes from them. Figures are worked out on
 * copies: sheet() reads the boxes into an AdjustSheet, taxbill procedures change that sheet, and
 * putSheet() writes it back. Because writing a box can set off its own reaction, such writes run
 * with mSuppressEvents raised. ACCEPT repeats the checks in a fixed order, takes entry() as the
 * data to store, and clears the window only after the write succeeded.
 */
#include "realestate/frmREAdjustTaxBill.h"

#include "taxbill/StoredRates.h"

#include "billing/frmREPrintTaxBills.h"

#include "core/Clock.h"
#include "core/FixedText.h"
#include "core/Format.h"
#include "core/Masks.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "core/Twips.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "refunds/frmRERefundPaid.h"
#include "settings/MillageSheets.h"
#include "shell/FormGeometry.h"
#include "shell/HandlerWait.h"
#include "shell/LeaveRule.h"
#include "shell/SelectOnEntry.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/StateBox.h"
#include "shell/TypingLimit.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentInfo.h"
#include "taxforms/AdjustWindowKit.h"
#include "taxforms/BillBoxes.h"


#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


namespace {

// Outer size of the window, frame included. Form_Load turns it into a fixed client size and
// showEvent hands it on when the window is first placed, so both must use the same pair.
constexpr int kWidth = 16100;
constexpr int kHeight = 10000;

// These two texts fill the action list in this order, and the code goes by position: index 0
// adjusts, index 1 adds. adding() and handOverBill() rely on it, so swapping them would swap the
// two modes.
const QString kAdjustAction = QStringLiteral("Adjust An Existing Tax Bill");
const QString kAddAction = QStringLiteral("Add A New Tax Bill To The Duplicate");

using formkit::button;
using formkit::check;
using formkit::edit;
using formkit::label;
using formkit::make;
using formkit::place;

// The default size serves frame captions and amounts; ACCEPT asks for 9.75 points to stand out.
QFont boldFace(double points = 8.25)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

using taxforms::adjustkit::blank;
using taxforms::adjustkit::enable;

} // namespace

// Both hooks are static, so one setting serves every window of this class. They may be empty, and
// the callers test them before calling.
std::function<void()> frmREAdjustTaxBill::s_openQuery;
std::function<void()> frmREAdjustTaxBill::s_refreshQuery;

// Scope guard over mSuppressEvents: while one is alive, the reactions that test the flag return
// without acting. Some slots do not test it, among them body_Click and the installment
// calculations, and these run even under a guard.
struct frmREAdjustTaxBill::Suppress : taxforms::adjustkit::Quiet {
    explicit Suppress(frmREAdjustTaxBill* w) : Quiet(w->mSuppressEvents) {}
};

// The constructor takes rates that have already been read, so the window is made through a helper
// that is told which rates type to use and which title its messages carry.
frmREAdjustTaxBill* frmREAdjustTaxBill::create(QWidget* parent)
{
    return taxforms::adjustkit::makeWithRates<frmREAdjustTaxBill, taxbill::AdjustRates>(parent, taxbill::kAdjustTitle);
}

frmREAdjustTaxBill::frmREAdjustTaxBill(taxbill::AdjustRates rates, QWidget* parent)
    : QWidget(parent), m_rates(std::move(rates))
{
    setObjectName(QStringLiteral("frmREAdjustTaxBill"));
    setWindowTitle(QStringLiteral("Adjust Tax Bill"));
    // The order matters: connectReactions needs the widgets to exist, and Form_Load sets first
    // values with the reactions already connected, which is why it raises a Suppress around its
    // enabling.
    buildControls();
    connectReactions();
    Form_Load();
}

// --- Controls ------------------------------------------------------------------------------

void frmREAdjustTaxBill::buildControls()
{
    fraAdjustCTS = make<QGroupBox>(this, "fraAdjustCTS");
    fraAdjustCTS->setTitle(QStringLiteral("Adjust Tax Amounts For: "));
    place(fraAdjustCTS, 600, 120, 2535, 1215);
    chkCounty = check(fraAdjustCTS, "chkCounty", "County Payment", 240, 300, 2200);
    chkTwp = check(fraAdjustCTS, "chkTwp", "Twp/Boro/City Payment", 240, 600, 2200);
    chkSchool = check(fraAdjustCTS, "chkSchool", "School Payment", 240, 900, 2200);
    // Ticked here, before any signal is connected, so body_Click does not run for these first
    // ticks.
    for (QCheckBox* c : {chkCounty, chkTwp, chkSchool})
        c->setChecked(true);

    cboAction = taxforms::adjustkit::actionList(this, {kAdjustAction, kAddAction}, 3840, 240, 3855, [this] { cboAction_Click(); });
    cboAction->setToolTip(QStringLiteral("Select An Action"));
    optCountyBill = make<QRadioButton>(this, "optCountyBill");
    optCountyBill->setText(QStringLiteral("County Bill #"));
    place(optCountyBill, 3600, 840, 1500, 255);
    optSchoolBill = make<QRadioButton>(this, "optSchoolBill");
    optSchoolBill->setText(QStringLiteral("School Bill #"));
    place(optSchoolBill, 3600, 1080, 1500, 255);
    lblBill = label(this, "lblBill", "Bill #:", 5160, 960, 560);
    txtBillNo = edit(this, "txtBillNo", 5760, 960, 900, 285, 6, "Enter Bill #");
    lblAdjNo = label(this, "lblAdjNo", "Adj #:", 6720, 960, 440);
    txtAdjNo = edit(this, "txtAdjNo", 7200, 960, 420, 285, 2, "Adjustment #");
    // The adjustment number is never typed: FillBillFields writes it when the row shown is an
    // adjustment, and Clear Screen blanks it.
    txtAdjNo->setEnabled(false);
    shell::showFromStart(txtAdjNo);

    cmdQuery = button(this, "cmdQuery", "&Query", 8160, 360);
    cmdPaymentInfo = button(this, "cmdPaymentInfo", "Payment Info", 8160, 1080);
    cmdPaymentInfo->setToolTip(QStringLiteral("Payment Info"));
    cmdClearScreen = button(this, "cmdClearScreen", "Clea&r Screen", 9600, 360);
    cmdClearScreen->setToolTip(QStringLiteral("Clear Screen"));
    cmdPrintScreen = button(this, "cmdPrintScreen", "&Print Screen", 9600, 1080);
    cmdExit = button(this, "cmdExit", "E&xit", 11280, 360);
    cmdExit->setToolTip(QStringLiteral("Exit"));
    cmdAccept = button(this, "cmdAccept", "&ACCEPT", 11280, 1080);
    cmdAccept->setToolTip(QStringLiteral("Accept Data"));
    cmdAccept->setFont(boldFace(9.75));

    // Owner, address, property and assessment.
    fraAddress = make<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Property Description"));
    place(fraAddress, 120, 1440, 9375, 4575);
    QWidget* a = fraAddress;
    const int L = 120, LW = 1140, B = 1320;
    lblControl = label(a, "lblControl", "Control #:", L, 300, LW);
    txtControl = edit(a, "txtControl", B, 300, 1200, 285, 8, "Enter Control #");
    lblName = label(a, "lblName", "Name:", L, 600, LW);
    txtName = edit(a, "txtName", B, 600, 3300, 285, 50, "Enter Name");
    lblCoOwner = label(a, "lblCoOwner", "Co Owner:", L, 900, LW);
    txtCoOwner = edit(a, "txtCoOwner", B, 900, 3300, 285, 50, "Enter Co Owner");
    lblAddr1 = label(a, "lblAddr1", "Address 1:", L, 1200, LW);
    txtAddr1 = edit(a, "txtAddr1", B, 1200, 3300, 285, 50, "Enter Address Line 1");
    lblAddr2 = label(a, "lblAddr2", "Address 2:", L, 1500, LW);
    txtAddr2 = edit(a, "txtAddr2", B, 1500, 3300, 285, 50, "Enter Address Line 2");
    lblCity = label(a, "lblCity", "City:", L, 1800, LW);
    txtCity = edit(a, "txtCity", B, 1800, 2400, 285, 35, "Enter City");
    lblState = label(a, "lblState", "State:", L, 2100, LW);
    cboState = make<QComboBox>(a, "cboState");
    shell::stateBox(cboState);
    cboState->setToolTip(QStringLiteral("Enter State"));
    place(cboState, B, 2080, 760, 315);
    lblZipCode = label(a, "lblZipCode", "Zipcode:", 2100, 2100, 780);
    txtZipCode = edit(a, "txtZipCode", 2940, 2100, 700, 285, 5, "Enter Zip Code");
    lblZipDash = label(a, "lblZipDash", "-", 3660, 2100, 120, 255, Qt::AlignCenter);
    txtZipCode2 = edit(a, "txtZipCode2", 3800, 2100, 560, 285, 4, "Enter Zip Code Extension");
    lblMap = label(a, "lblMap", "Map #:", L, 2400, LW);
    txtMap = edit(a, "txtMap", B, 2400, 2400);
    lblDesc1 = label(a, "lblDesc1", "Description 1:", L, 2700, LW);
    txtDesc1 = edit(a, "txtDesc1", B, 2700, 3300, 285, 50, "Enter Description Line 1");
    lblDesc2 = label(a, "lblDesc2", "Description 2:", L, 3000, LW);
    txtDesc2 = edit(a, "txtDesc2", B, 3000, 3300, 285, 50, "Enter Description Line 2");
    lblDesc3 = label(a, "lblDesc3", "Description 3:", L, 3300, LW);
    txtDesc3 = edit(a, "txtDesc3", B, 3300, 3300, 285, 50, "Enter Description Line 3");
    lblSitusDesc1 = label(a, "lblSitusDesc1", "Situs Desc.:", L, 3600, LW);
    txtSitusDesc1 = edit(a, "txtSitusDesc1", B, 3600, 3300, 285, 50);
    lblReason = label(a, "lblReason", "Reason:", L, 3900, LW);
    txtReason = edit(a, "txtReason", B, 3900, 2700, 285, 30);
    chkReportable = check(a, "chkReportable", "Reportable to Assessment", B, 4230, 2300);
    chkUSPS = check(a, "chkUSPS", "USPS Address Change", 3720, 4230, 2100);

    const int RL = 4800, RLW = 1380, RB = 6240;
    lblDeedRef = label(a, "lblDeedRef", "Deed Ref:", RL, 300, RLW);
    txtDeedBook = edit(a, "txtDeedBook", RB, 300, 800, 285, 5, "Enter Deed Book");
    lblDeedSlash = label(a, "lblDeedSlash", "/", RB + 810, 300, 160, 255, Qt::AlignCenter);
    txtDeedPage = edit(a, "txtDeedPage", RB + 980, 300, 800, 285, 5, "Enter Deed Page");
    lblLandUse = label(a, "lblLandUse", "Land Use:", RL, 600, RLW);
    cboLandUse = make<QComboBox>(a, "cboLandUse");
    // Free text is allowed because a bill may hold a land use the list lacks; NoInsert keeps such
    // an entry from being added to the list when Enter is pressed.
    cboLandUse->setEditable(true);
    cboLandUse->setInsertPolicy(QComboBox::NoInsert);
    cboLandUse->setToolTip(QStringLiteral("Enter Land Use Code"));
    place(cboLandUse, RB, 580, 1500, 315);
    lblAcreage = label(a, "lblAcreage", "Acreage:", RL, 900, RLW);
    txtAcreage = edit(a, "txtAcreage", RB, 900, 1200, 285, 10, "Enter Acreage");
    lblAdjLand = label(a, "lblAdjLand", "Adjusted Land:", RL, 1320, RLW);
    txtAdjLand = edit(a, "txtAdjLand", RB, 1320, 1400, 285, 10, "Enter Adjusted Value of Land");
    lblAdjImpr = label(a, "lblAdjImpr", "Adjusted Impr.:", RL, 1620, RLW);
    txtAdjImpr = edit(a, "txtAdjImpr", RB, 1620, 1400, 285, 10, "Enter Adjusted Value of Improvements");
    lblAdjTotal = label(a, "lblAdjTotal", "Adjusted Total:", RL, 1920, RLW);
    txtAdjTotal = edit(a, "txtAdjTotal", RB, 1920, 1400, 285, 12);
    lblAssland = label(a, "lblAssland", "Assessed Land:", RL, 2340, RLW);
    txtAssLand = edit(a, "txtAssLand", RB, 2340, 1400, 285, 10, "Enter Assessed Value of Land");
    lblAssImpr = label(a, "lblAssImpr", "Assessed Impr.:", RL, 2640, RLW);
    txtAssImpr = edit(a, "txtAssImpr", RB, 2640, 1400, 285, 10, "Enter Assessed Value of Improvements");
    lblAssTotal = label(a, "lblAssTotal", "Assessed Total:", RL, 2940, RLW);
    txtAssTotal = edit(a, "txtAssTotal", RB, 2940, 1400, 285, 12);
    // The two assessment totals are results only. They follow from the land and improvement boxes,
    // so they stay disabled and no mode enables them.
    for (QLineEdit* e : {txtAdjTotal, txtAssTotal}) {
        e->setEnabled(false);
        e->setFocusPolicy(Qt::ClickFocus);
        shell::showFromStart(e);
    }
    for (QLineEdit* e : {txtAdjLand, txtAdjImpr, txtAdjTotal, txtAssLand, txtAssImpr, txtAssTotal})
        e->setAlignment(Qt::AlignRight);
    chkPrintBill = check(a, "chkPrintBill", "Print A New Tax Bill", RB, 3360, 2400);
    chkAAFlag = check(a, "chkAAFlag", "AA", RB, 3660, 700);
    chkAAFlag->setLayoutDirection(Qt::RightToLeft);

    // Interim terms.
    auto interim = [this](const char* frame, const char* caption, int left, const char* prefix, QLabel** ld,
                          QLineEdit** d, QLabel** lm, QLineEdit** m, QLabel** ly, QLineEdit** y, QPushButton** calc) {
        // Builds one interim frame and hands its widgets back through the pointer arguments. The
        // prefix forms the object names, so "CT" gives txtCTIntDate, txtCTMonths, txtCTTaxYear and
        // cmdCTCalculate.
        auto* f = make<QGroupBox>(this, frame);
        f->setTitle(QString::fromLatin1(caption));
        place(f, left, 1560, 3015, 1455);
        const QString p = QString::fromLatin1(prefix);
        *ld = label(f, "lbl" + p + "IntDate", "Interim Date:", 120, 300, 1000);
        *d = edit(f, "txt" + p + "IntDate", 1180, 300, 1200, 285, 12, "Enter Interim Date");
        *lm = label(f, "lbl" + p + "Months", "Months:", 120, 660, 1000);
        *m = edit(f, "txt" + p + "Months", 1180, 660, 600, 285, 0, "Enter Interim Months");
        *ly = label(f, "lbl" + p + "TaxYear", "Tax Year:", 120, 1020, 1000);
        *y = edit(f, "txt" + p + "TaxYear", 1180, 1020, 600, 285, 0, "Enter Interim Year");
        *calc = button(f, "cmd" + p + "Calculate", "Calculate", 1920, 680, 960, 600);
        return f;
    };
    // County and municipality share one set of interim terms, while the school has its own. That
    // pairing returns in the calculations as TimeFrame::Early and TimeFrame::Late.
    fraCountyInterim = interim("fraCountyInterim", "County/Municipal Interim", 9600, "CT", &lblCTIntDate, &txtCTIntDate,
                               &lblCTMonths, &txtCTMonths, &lblCTTaxYear, &txtCTTaxYear, &cmdCTCalculate);
    fraSchoolInterim = interim("fraSchoolInterim", "School Interim", 12720, "SC", &lblSCIntDate, &txtSCIntDate,
                               &lblSCMonths, &txtSCMonths, &lblSCTaxYear, &txtSCTaxYear, &cmdSCCalculate);

    // Exclusions.
    auto exclusions = [this](const char* box, const char* frame, const char* caption, int boxLeft, int frameLeft,
                             const char* prefix, QCheckBox** chk, QLabel** lhs, QLineEdit** hs, QLabel** lfs,
                             QLineEdit** fs, QLabel** lexc, QLineEdit** exc) {
        *chk = check(this, box, "Homestead/Farmstead", boxLeft, 4200, 2000);
        (*chk)->setLayoutDirection(Qt::RightToLeft);
        auto* f = make<QGroupBox>(this, frame);
        f->setTitle(QString::fromLatin1(caption));
        place(f, frameLeft, 4440, 3015, 1575);
        // The early frame passes an empty prefix and the late one "Late", so the same code names
        // txtHSExclusion and txtLateHSExclusion.
        const QString p = QString::fromLatin1(prefix);
        *lhs = label(f, "lbl" + p + "HSExclusion", "HS Exclusion:", 120, 360, 1260);
        *hs = edit(f, "txt" + p + "HSExclusion", 1440, 360, 1400, 285, 10, "Enter Homestead Assessed Exclusion");
        *lfs = label(f, "lbl" + p + "FSExclusion", "FS Exclusion:", 120, 720, 1260);
        *fs = edit(f, "txt" + p + "FSExclusion", 1440, 720, 1400, 285, 10, "Enter Farmstead Assessed Exclusion");
        *lexc = label(f, "lbl" + p + "ExcFace", "Exc. Amount:", 120, 1080, 1260);
        *exc = edit(f, "txt" + p + "ExcFace", 1440, 1080, 1400, 285, 10, "Total Assessed Exclusion");
        for (QLineEdit* e : {*hs, *fs, *exc})
            e->setAlignment(Qt::AlignRight);
        return f;
    };
    fraExclusion = exclusions("chkHFFlag", "fraExclusion", "Early Exclusion", 10080, 9600, "", &chkHFFlag,
                              &lblHSExclusion, &txtHSExclusion, &lblFSExclusion, &txtFSExclusion, &lblExcFace, &txtExcFace);
    fraLateExclusion = exclusions("chkLateHFFlag", "fraLateExclusion", "Late Exclusion", 13080, 12720, "Late",
                                  &chkLateHFFlag, &lblLateHSExclusion, &txtLateHSExclusion, &lblLateFSExclusion,
                                  &txtLateFSExclusion, &lblLateExcFace, &txtLateExcFace);

    // Amounts, totals and installments.
    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 6000, 15735, 3405);
    // One row for each face amount: object names, caption and position. Label and box of a row
    // share the same top.
    struct FaceDef {
        const char* box;
        const char* label;
        const char* caption;
        int labelLeft, boxLeft, top;
    };
    // The row order is the face index of the taxbill code: row 0 must be FCounty, the five special
    // taxes must follow each other from FSpec1, and so on. A row moved here without its index
    // would show one tax under the caption of another.
    const FaceDef faces[taxbill::kFaceCount] = {
        {"txtCounty", "lblCounty", "County:", 120, 1380, 300},
        {"txtC1Face", "lblC1Face", "Library:", 120, 1380, 660},
        {"txtC2Face", "lblC2Face", "County Debt:", 120, 1380, 1020},
        {"txtTwp", "lblTwp", "Twp/Boro:", 3060, 4320, 300},
        {"txtSpecFace1", "lblSpecFace1", "Special 1:", 3060, 4320, 660},
        {"txtSpecFace2", "lblSpecFace2", "Special 2:", 3060, 4320, 1020},
        {"txtSpecFace3", "lblSpecFace3", "Special 3:", 3060, 4320, 1380},
        {"txtSpecFace4", "lblSpecFace4", "Special 4:", 3060, 4320, 1740},
        {"txtSpecFace5", "lblSpecFace5", "Special 5:", 3060, 4320, 2100},
        {"txtSchool", "lblSchool", "School:", 6000, 7260, 300},
        {"txtSch1Face", "lblSch1Face", "School Debt:", 6000, 7260, 660},
    };
    for (int f = 0; f < taxbill::kFaceCount; ++f) {
        lblFace[f] = label(fraAmounts, faces[f].label, faces[f].caption, faces[f].labelLeft, faces[f].top, 1200);
        txtFace[f] = edit(fraAmounts, faces[f].box, faces[f].boxLeft, faces[f].top, 1575);
        // A face amount is selected whole when entered, so typing replaces it.
        shell::selectOnEntry(txtFace[f]);
    }
    // The named members are second pointers to the widgets in txtFace and lblFace, not widgets of
    // their own. Loops go through the arrays; code that means one tax uses the name.
    txtCounty = txtFace[taxbill::FCounty];
    txtC1Face = txtFace[taxbill::FC1Face];
    txtC2Face = txtFace[taxbill::FC2Face];
    txtTwp = txtFace[taxbill::FTwp];
    txtSchool = txtFace[taxbill::FSchool];
    txtSch1Face = txtFace[taxbill::FSch1Face];
    lblCounty = lblFace[taxbill::FCounty];
    lblC1Face = lblFace[taxbill::FC1Face];
    lblC2Face = lblFace[taxbill::FC2Face];
    lblTwp = lblFace[taxbill::FTwp];
    lblSchool = lblFace[taxbill::FSchool];
    lblSch1Face = lblFace[taxbill::FSch1Face];
    // The special taxes count from 1, as their captions do: i = 1 takes index FSpec1 and i = 5
    // takes FSpec1 + 4. Element 0 of these two arrays is not filled here, so loops over them must
    // start at 1.
    for (int i = 1; i <= 5; ++i) {
        txtSpecFace[i] = txtFace[taxbill::FSpec1 + i - 1];
        lblSpecFace[i] = lblFace[taxbill::FSpec1 + i - 1];
    }
    lblCTotal = label(fraAmounts, "lblCTotal", "Tot County:", 120, 2520, 1200);
    txtCTotal = edit(fraAmounts, "txtCTotal", 1380, 2520, 1575);
    lblTTotal = label(fraAmounts, "lblTTotal", "Tot Twp:", 3060, 2520, 1200);
    txtTTotal = edit(fraAmounts, "txtTTotal", 4320, 2520, 1575);
    lblSTotal = label(fraAmounts, "lblSTotal", "Tot School:", 6000, 2520, 1200);
    txtSTotal = edit(fraAmounts, "txtSTotal", 7260, 2520, 1575);
    lblTotal = label(fraAmounts, "lblTotal", "Grand Total:", 3060, 2940, 1200);
    txtTotal = edit(fraAmounts, "txtTotal", 4320, 2940, 1575);
    // Read-only rather than disabled, so the totals can still be clicked and copied; ClickFocus
    // keeps Tab from stopping on them.
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        shell::showFromStart(e);
    }
    // Hidden until showRates finds that the installation levies these taxes. The boxes exist
    // either way, so sheet() can read all of them without asking which are shown.
    for (QWidget* w : {static_cast<QWidget*>(lblC1Face), static_cast<QWidget*>(txtC1Face), static_cast<QWidget*>(lblC2Face),
                       static_cast<QWidget*>(txtC2Face), static_cast<QWidget*>(lblSch1Face), static_cast<QWidget*>(txtSch1Face)})
        w->hide();
    for (int i = 1; i <= 5; ++i) {
        txtSpecFace[i]->hide();
        lblSpecFace[i]->hide();
    }

    // Builds the tick box, the frame with three payment boxes and the Calculate button of one half
    // of the year. The boxes are numbered from 1 on screen and from 0 in the array: payments[0] is
    // "Payment #1:".
    auto installments = [this](const char* box, const char* frame, const char* caption, int left, const char* prefix,
                               std::array<QLineEdit*, 3>& payments, const char* calc, QCheckBox** chk, QGroupBox** fra,
                               QPushButton** cmd) {
        *chk = check(fraAmounts, box, "Installment payments not applicable", left, 180, 3150);
        *fra = make<QGroupBox>(fraAmounts, frame);
        (*fra)->setTitle(QString::fromLatin1(caption));
        place(*fra, left, 480, 3150, 1800);
        for (int i = 0; i < 3; ++i) {
            label(*fra, QStringLiteral("lbl%1Payment%2").arg(prefix).arg(i + 1), QStringLiteral("Payment #%1:").arg(i + 1),
                  120, 360 + i * 420, 1080);
            payments[i] = edit(*fra, QStringLiteral("txt%1Payment%2").arg(prefix).arg(i + 1), 1320, 360 + i * 420, 1575);
        }
        *cmd = button(fraAmounts, calc, "&Calculate Payment Amounts", left, 2400, 3150, 420);
    };
    installments("chkInstallments", "fraInstallments", "Early Installment Payments", 9000, "", txtPayment, "cmdCalculate",
                 &chkInstallments, &fraInstallments, &cmdCalculate);
    installments("chkLateInstallments", "fraLateInstallments", "Late Installment Payments", 12420, "Late", txtLatePayment,
                 "cmdCalculateLate", &chkLateInstallments, &fraLateInstallments, &cmdCalculateLate);
    // ACCEPT stands at the top right, yet takes every box of the window: Tab
    // reaches it after the last of them.
    formkit::tabOrder({cmdCalculateLate, cmdAccept});

    // Only the captions of the two large frames, and the amounts, are bold.
    fraAddress->setFont(boldFace());
    fraAmounts->setFont(boldFace());
    for (QGroupBox* f : {fraAddress, fraAmounts}) {
        for (QWidget* w : f->findChildren<QWidget*>()) {
            QFont plain = QApplication::font(w);
            plain.setBold(false); // stated, so that the frame's bold is not inherited
            w->setFont(plain);
        }
    }
    // Has to come after the loop above, which set every child of the two frames to a plain font;
    // only the amounts get their bold back.
    for (QLineEdit* e : txtFace)
        e->setFont(boldFace());
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->setFont(boldFace());
    for (auto* group : {&txtPayment, &txtLatePayment})
        for (QLineEdit* e : *group)
            e->setFont(boldFace());
    // findChildren searches all levels, so the payment boxes inside the two installment frames are
    // right-aligned as well.
    for (QLineEdit* e : fraAmounts->findChildren<QLineEdit*>())
        e->setAlignment(Qt::AlignRight);

    for (QLineEdit* e : txtFace)
        shell::typeAmountsOnly(e);
    for (auto* group : {&txtPayment, &txtLatePayment})
        for (QLineEdit* e : *group)
            shell::typeAmountsOnly(e);
    for (QLineEdit* e : {txtExcFace, txtLateExcFace})
        shell::typeAmountsOnly(e);
    // Only an adjustment of the assessment may lower it: every other amount takes no sign.
    for (QLineEdit* e : wholeDollarBoxes())
        shell::typeWholeDollarsOnly(e, e == txtAdjLand || e == txtAdjImpr ? shell::AmountSign::Either : shell::AmountSign::NoSign);
}

// Connects the widgets to their reactions. textChanged also fires when the program writes a box,
// so those reactions have to consult mSuppressEvents. textEdited fires only for the user's own
// typing, and that difference is what lets m_taxesShown tell a tax typed by hand from one the
// program worked out.
void frmREAdjustTaxBill::connectReactions()
{
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    // Land and improvements share one handler; the argument is true for land.
    connect(txtAssLand, &QLineEdit::textChanged, this, [this] { assessed_Change(true); });
    connect(txtAssImpr, &QLineEdit::textChanged, this, [this] { assessed_Change(false); });
    connect(txtAdjLand, &QLineEdit::textChanged, this, [this] { adjusted_Change(true); });
    connect(txtAdjImpr, &QLineEdit::textChanged, this, [this] { adjusted_Change(false); });
    for (int i = 0; i < 3; ++i) {
        connect(txtPayment[i], &QLineEdit::textChanged, this, [this, i] { payment_Change(txtPayment[i]); });
        connect(txtLatePayment[i], &QLineEdit::textChanged, this, [this, i] { payment_Change(txtLatePayment[i]); });
    }
    // The totals follow each key typed into a face amount: they belong to the
    // boxes shown, or are blank while one holds no number.
    for (QLineEdit* e : txtFace)
        connect(e, &QLineEdit::textChanged, this, [this] {
            // putSheet writes the face boxes one after another. Without this test each write would
            // start showTotals on a half-written screen, and showTotals itself calls putSheet.
            if (!mSuppressEvents)
                showTotals();
        });
    // A tax typed by hand stands for the terms typed when it was typed.
    for (int k = 0; k < kTaxBoxCount; ++k)
        connect(taxBoxes()[k], &QLineEdit::textEdited, this,
                [this, k] { m_taxesShown[k] = {taxbill::interimFactor(sheet(), taxBoxBody(k)), true}; });
    connect(chkHFFlag, &QCheckBox::toggled, this, [this] { hfFlag_Click(false); });
    connect(chkLateHFFlag, &QCheckBox::toggled, this, [this] { hfFlag_Click(true); });
    connect(chkCounty, &QCheckBox::toggled, this, [this] { body_Click(Body::County); });
    connect(chkTwp, &QCheckBox::toggled, this, [this] { body_Click(Body::Twp); });
    connect(chkSchool, &QCheckBox::toggled, this, [this] { body_Click(Body::School); });
    // Ticking or unticking runs the same slot as the Calculate button: sheet() carries the tick as
    // noInstallments and the procedure decides what the payments become.
    connect(chkInstallments, &QCheckBox::toggled, this, &frmREAdjustTaxBill::cmdCalculate_Click);
    connect(chkLateInstallments, &QCheckBox::toggled, this, &frmREAdjustTaxBill::cmdCalculateLate_Click);

    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdClearScreen_Click);
    connect(cmdAccept, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdAccept_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdQuery_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdPaymentInfo_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdPrintScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdExit_Click);
    connect(cmdCalculate, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdCalculate_Click);
    connect(cmdCalculateLate, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdCalculateLate_Click);
    connect(cmdCTCalculate, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdCTCalculate_Click);
    connect(cmdSCCalculate, &QPushButton::clicked, this, &frmREAdjustTaxBill::cmdSCCalculate_Click);

    // Leaving a field, and the keys some fields change.
    QList<QWidget*> watched{txtBillNo, txtControl, cboAction, txtCTIntDate, txtSCIntDate, txtCTMonths, txtSCMonths};
    for (QLineEdit* e : wholeDollarBoxes())
        watched << e;
    for (QLineEdit* e : txtFace)
        watched << e;
    for (QLineEdit* e : {txtExcFace, txtLateExcFace})
        watched << e;
    for (auto* group : {&txtPayment, &txtLatePayment})
        for (QLineEdit* e : *group)
            watched << e;
    // The event filter is what delivers the leave reactions and the change to capitals, so a box
    // that needs either must be on this list. A face box missing here would keep a blank or
    // unreadable entry until ACCEPT.
    for (QWidget* w : watched)
        w->installEventFilter(this);
    shell::starInOpensScanner(cboAction, txtBillNo);
}

// --- Opening -------------------------------------------------------------------------------

void frmREAdjustTaxBill::Form_Load()
{
    // Sets the first state of the window: fixed size, the columns the rates call for, the bill
    // option, the two lists, and then everything disabled except the action list and Query. The
    // rest opens once an action is chosen or a bill is found.
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    showRates();
    // The late mailing date picks the bill option. An invalid date, 1 January 1900 or a day still
    // ahead gives the county bill; a date of today or earlier gives the school bill.
    const taxbill::AdjustRates& r = m_rates;
    // The bill option: school bills once they have been mailed.
    if (r.lateMailDate.isValid() && r.lateMailDate != QDate(1900, 1, 1) && r.lateMailDate <= Clock::today())
        optSchoolBill->setChecked(true);
    else
        optCountyBill->setChecked(true);

    // Both lists are read in one try block, so a failure on the states also leaves the land uses
    // empty.
    try {
        for (const db::Row& row : db::select(QStringLiteral("SELECT State FROM tbl_States")))
            cboState->addItem(row.text("State"));
        for (const db::Row& row : db::select(QStringLiteral("SELECT LandUse FROM tbl_LandUse")))
            cboLandUse->addItem(row.text("LandUse"));
    } catch (const db::Error&) {
        // The lists only help typing; both boxes take any text.
    }
    // Filling an empty combo box selects its first entry; resetting to -1 keeps that entry from
    // passing for data of a bill.
    cboState->setCurrentIndex(-1);
    cboLandUse->setCurrentIndex(-1);

    {
        Suppress quiet(this);
        enable({chkCounty, chkTwp, chkSchool}, false);
        cboAction->setEnabled(true);
        enable({optCountyBill, optSchoolBill, txtBillNo, txtControl, chkHFFlag, chkLateHFFlag, txtName, txtCoOwner,
                txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2, txtMap, txtDesc1, txtDesc2, txtDesc3,
                txtSitusDesc1, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage, txtAdjLand, txtAdjImpr, txtAssLand,
                txtAssImpr, txtHSExclusion, txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion, txtExcFace,
                txtLateExcFace, txtReason, chkReportable, chkUSPS, chkPrintBill, fraExclusion, fraLateExclusion,
                cmdCalculate, cmdCalculateLate, cmdAccept, cmdPaymentInfo},
               false);
        // showRates has just enabled the boxes of the taxes in use. This closes them again until a
        // bill or an addition needs them, so it must come after that call.
        for (QLineEdit* e : txtFace)
            e->setEnabled(false);
        cmdQuery->setEnabled(true);
        enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate, txtSCIntDate, txtSCMonths, txtSCTaxYear,
                cmdSCCalculate},
               false);
    }
    mAcceptPressed = false;
}

// The tax columns the installation uses, with their captions.
void frmREAdjustTaxBill::showRates()
{
    // Runs when the window opens and again when a lookup finds the rates out of date. It therefore
    // sets both the shown and the hidden case for each column, so that a tax dropped from the
    // rates disappears and a new one appears.
    const taxbill::AdjustRates& r = m_rates;

    // County columns.
    const bool countyShown = r.countyMill != 0;
    lblCounty->setVisible(countyShown);
    txtCounty->setVisible(countyShown);
    txtCounty->setEnabled(countyShown);
    // The caption is replaced only while the tax is levied. A zero millage leaves the old text,
    // which does no harm because the label is then hidden.
    if (r.libraryMill != 0)
        lblC1Face->setText(r.countyS1TaxName.trimmed() + ':');
    lblC1Face->setVisible(r.libraryMill != 0);
    txtC1Face->setVisible(r.libraryMill != 0);
    txtC1Face->setEnabled(r.libraryMill != 0);
    if (r.specTaxMill[0] != 0)
        lblC2Face->setText(r.specTaxName[0].trimmed() + ':');
    lblC2Face->setVisible(r.specTaxMill[0] != 0);
    txtC2Face->setVisible(r.specTaxMill[0] != 0);
    txtC2Face->setEnabled(r.specTaxMill[0] != 0);
    // One levied county tax is enough to show the county total and its tick box. With all three at
    // zero the county has no part in the window, and loops that ask shown(chkCounty) skip it.
    const bool county = r.countyMill != 0 || r.libraryMill != 0 || r.specTaxMill[0] != 0;
    for (QWidget* w : {static_cast<QWidget*>(lblCTotal), static_cast<QWidget*>(txtCTotal), static_cast<QWidget*>(chkCounty)})
        w->setVisible(county);

    // Case and surrounding blanks do not count: "t " gives Township and "B" gives Borough. Any
    // other value, a blank included, gives City.
    const QString bt = r.btFlag.trimmed().toUpper();
    lblTwp->setText(bt == "T" ? QStringLiteral("Township:") : bt == "B" ? QStringLiteral("Borough:") : QStringLiteral("City:"));
    lblTwp->setVisible(r.tmr != 0);
    txtTwp->setVisible(r.tmr != 0);
    txtTwp->setEnabled(r.tmr != 0);
    bool specialMillage = false;
    // Names 1 to 5 belong to the special taxes; entry 0 of the same arrays is the second county
    // column handled above. A special tax is shown when it has a name, even at zero millage, but
    // only a millage counts towards showing the municipal total.
    for (int i = 1; i <= 5; ++i) {
        const bool named = !r.specTaxName[i].trimmed().isEmpty();
        if (named)
            lblSpecFace[i]->setText(r.specTaxName[i].trimmed() + ':');
        lblSpecFace[i]->setVisible(named);
        txtSpecFace[i]->setVisible(named);
        txtSpecFace[i]->setEnabled(named);
        specialMillage = specialMillage || r.specTaxMill[i] != 0;
    }
    const bool twp = r.tmr != 0 || specialMillage;
    for (QWidget* w : {static_cast<QWidget*>(lblTTotal), static_cast<QWidget*>(txtTTotal), static_cast<QWidget*>(chkTwp)})
        w->setVisible(twp);

    lblSchool->setVisible(r.smr != 0);
    txtSchool->setVisible(r.smr != 0);
    txtSchool->setEnabled(r.smr != 0);
    // This column goes by its name, not by a rate: a district tax with a name is shown whatever
    // its millage.
    const bool schoolDebt = !r.districtS1TaxName.trimmed().isEmpty();
    if (schoolDebt)
        lblSch1Face->setText(r.districtS1TaxName.trimmed() + ':');
    lblSch1Face->setVisible(schoolDebt);
    txtSch1Face->setVisible(schoolDebt);
    txtSch1Face->setEnabled(schoolDebt);
    for (QWidget* w : {static_cast<QWidget*>(lblSTotal), static_cast<QWidget*>(txtSTotal), static_cast<QWidget*>(chkSchool)})
        w->setVisible(schoolDebt || r.smr != 0);

    // Remembers how many millage saves these rates include. txtBillNo_LostFocus compares the count
    // and reads the rates again when it has moved on.
    m_millfileRead = millage::savesSoFar();
}

// Qt sends a show event each time the window is shown again; m_placed confines the placing to the
// first one, so a window the user moved stays where it is.
void frmREAdjustTaxBill::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::adjustkit::placeOnFirstShow(this, m_placed, kWidth, kHeight);
}

// Both the Exit button and a failed integrity check close the window this way, through the main
// window, rather than by calling close() themselves.
void frmREAdjustTaxBill::closeWindow()
{
    frmTaxCollector::closeChild(this);
}

// --- Small helpers -----------------------------------------------------------------------------

bool frmREAdjustTaxBill::adding() const { return cboAction->currentIndex() == 1; }

// isVisibleTo asks whether the widget would be seen once this window is on screen. Plain isVisible
// would report every box as hidden while the window itself is not showing, and the bodies would
// then be skipped.
bool frmREAdjustTaxBill::shown(QWidget* w) const { return w->isVisibleTo(const_cast<frmREAdjustTaxBill*>(this)); }

// Use this instead of the box's own setText wherever the box may be the one being typed into:
// QLineEdit::setText also moves the cursor to the end, even for the same text.
void frmREAdjustTaxBill::setText(QLineEdit* box, const QString& text)
{
    // Writing the text a box already holds changes nothing and raises no reaction.
    if (box->text() != text)
        box->setText(text);
}

void frmREAdjustTaxBill::showRefusal(const taxbill::Refusal& r) { taxforms::adjustkit::showRefusal(this, r); }

// --- Reactions and keys -----------------------------------------------------------------------------

bool frmREAdjustTaxBill::eventFilter(QObject* watched, QEvent* event)
{
    // Watches focus and keys for the boxes registered in connectReactions. Focus events return
    // false so that Qt still handles them; a key returns true only when it has been dealt with
    // here.
    if (event->type() == QEvent::FocusIn) {
        m_focus = watched;
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // A null result means that the focus did not move to another widget that counts as leaving
        // the box, so no reaction runs.
        QWidget* to = taxforms::adjustkit::leavingTo(this, watched, event, m_focus);
        if (!to)
            return false;
        // A command button pressed with the mouse or its access key keeps the
        // field being left from reacting (ACCEPT lets the reactions it needs
        // through); left backwards, a box refuses nothing: ACCEPT checks it again.
        const shell::Leaving how = shell::leaving(this, static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event),
                                                  {cmdAccept, cmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit, cmdPaymentInfo}, false);
        const bool byButton = how == shell::Leaving::Unchecked;
        const bool backward = how == shell::Leaving::Backward;
        // The two flags are raised for this one leave only and put back at the end of the branch.
        // Without the saved values, a reaction suppressed by one button press would stay
        // suppressed.
        const bool oldSuppress = mSuppressEvents, oldAccept = mAcceptPressed;
        if (byButton) {
            mSuppressEvents = true;
            // With both flags up, exclusion_LostFocus still runs while the reactions that test
            // mSuppressEvents alone return. The pair therefore means "leaving for ACCEPT" and not
            // merely "quiet".
            mAcceptPressed = mAcceptPressed || to == cmdAccept;
        }
        // The first matching branch wins, and its conditions are part of the match. An assessment
        // box left backwards fails its own branch, falls through to the last one, matches no face
        // box there and so does nothing.
        if (watched == txtBillNo)
            txtBillNo_LostFocus();
        else if (watched == txtHSExclusion || watched == txtFSExclusion || watched == txtLateHSExclusion
                 || watched == txtLateFSExclusion)
            exclusion_LostFocus(static_cast<QLineEdit*>(watched), backward);
        else if ((watched == txtAssLand || watched == txtAssImpr || watched == txtAdjLand || watched == txtAdjImpr)
                 && !mSuppressEvents && !backward) {
            // What the keys typed could not read or work out is told now, once.
            if (numberHeld(static_cast<QLineEdit*>(watched)) && wholeDollarsHeld(static_cast<QLineEdit*>(watched)))
                taxforms::adjustkit::tellUnheld(m_amountsUnheld, taxbill::kAdjustTitle);
        }
        else if (isAmountBox(watched) && !mSuppressEvents && !backward && !shared().gREFromQuery)
            numberHeld(static_cast<QLineEdit*>(watched));
        else if ((watched == txtCTIntDate || watched == txtSCIntDate) && !mSuppressEvents && !backward)
            taxforms::adjustkit::interimDateLeft(static_cast<QLineEdit*>(watched),
                                                 watched == txtSCIntDate ? QStringLiteral("School") : QStringLiteral("County"));
        else if ((watched == txtCTMonths || watched == txtSCMonths) && !mSuppressEvents && !backward)
            numberHeld(static_cast<QLineEdit*>(watched));
        else
            for (int f = 0; f < taxbill::kFaceCount; ++f)
                if (watched == txtFace[f])
                    face_LostFocus(f, backward);
        // Restored to the values found on entry, not to false, because a leave can happen inside
        // code that had already raised them.
        mSuppressEvents = oldSuppress;
        mAcceptPressed = oldAccept;
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The bill number box has its own key rule, since a scan can start there.
        if (watched == txtBillNo)
            return txtBillNo_KeyPress(key);
        if (watched == cboAction)
            return shell::startsScan(txtBillNo, key);
        // The control number is always typed in capitals.
        auto* le = qobject_cast<QLineEdit*>(watched);
        const QString t = key->text();
        // Applies to each watched line edit. A typed "a" is inserted as "A" and the key is
        // swallowed, so the small letter never arrives; digits equal their own upper case and pass
        // on untouched. Ctrl and Alt combinations are left to Qt so that shortcuts keep working.
        if (le && t.size() == 1 && t != t.toUpper() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            le->insert(t.toUpper());
            return true;
        }
    }
    return false;
}

// Returns true when the key is used up. The scanner is asked first, so a key that starts a scan
// does not also end up as text in the box.
bool frmREAdjustTaxBill::txtBillNo_KeyPress(QKeyEvent* key)
{
    if (shell::startsScan(txtBillNo, key))
        return true;
    const QString t = key->text();
    if (t.size() == 1 && t != t.toUpper() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        txtBillNo->insert(t.toUpper());
        return true;
    }
    return false;
}

// Opens the window for the action chosen. Adding opens all entry boxes at once, with zero amounts;
// adjusting opens just the bill number and leaves the rest to lookupForAdjusting, which knows what
// has been paid.
void frmREAdjustTaxBill::cboAction_Click()
{
    // The list also changes when the program sets it, as in Clear Screen, and then nothing must
    // open or move the focus.
    if (shared().gREFromQuery || mSuppressEvents || mAcceptPressed)
        return;
    if (!taxforms::adjustkit::actionChosen(cboAction))
        return;
    const int index = cboAction->currentIndex();
    if (index == 1) {
        {
            // All amounts are written under one guard and worked out once at the end. Otherwise
            // the assessment boxes would each start a calculation while others still hold old
            // figures.
            Suppress quiet(this);
            for (QLineEdit* e : {txtAdjLand, txtAdjImpr, txtAdjTotal, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion,
                                 txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion, txtExcFace, txtLateExcFace})
                setText(e, QStringLiteral("0"));
            for (QLineEdit* e : txtFace)
                setText(e, QStringLiteral("0"));
            for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
                setText(e, QStringLiteral("0"));
            for (auto* group : {&txtPayment, &txtLatePayment})
                for (QLineEdit* e : *group)
                    setText(e, QStringLiteral("0"));
            RecalculateTaxes();
        }
        // The action stays fixed until Clear Screen, because adding() is asked again at each step
        // and a change halfway would mix the two modes.
        cboAction->setEnabled(false);
        enable({optCountyBill, optSchoolBill, txtBillNo, txtControl, chkHFFlag, chkLateHFFlag, txtName, txtCoOwner,
                txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2, txtMap, txtDesc1, txtDesc2, txtDesc3,
                txtSitusDesc1, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage, txtAdjLand, txtAdjImpr, txtAssLand,
                txtAssImpr, txtReason, chkReportable, chkUSPS, chkPrintBill, cmdCalculate, cmdCalculateLate, cmdAccept},
               true);
        // A bill that is not stored yet has no payments to show, and a query would bring in
        // another bill.
        enable({cmdPaymentInfo, cmdQuery}, false);
        // A body whose columns are hidden keeps its tick box disabled, so only bodies with a place
        // in the rates can be chosen.
        for (QCheckBox* c : {chkCounty, chkTwp, chkSchool})
            if (shown(c))
                c->setEnabled(true);
        // From here on the boxes open according to the ticks: county faces with the county,
        // special taxes and early exclusions with the municipality, late exclusions with the
        // school.
        enable({txtCounty, txtC1Face, txtC2Face}, chkCounty->isChecked());
        for (QWidget* w : {static_cast<QWidget*>(txtTwp), static_cast<QWidget*>(txtExcFace),
                           static_cast<QWidget*>(txtHSExclusion), static_cast<QWidget*>(txtFSExclusion)})
            w->setEnabled(chkTwp->isChecked());
        for (int i = 1; i <= 5; ++i)
            txtSpecFace[i]->setEnabled(chkTwp->isChecked());
        enable({txtSchool, txtSch1Face, txtLateExcFace, txtLateHSExclusion, txtLateFSExclusion}, chkSchool->isChecked());
        // The shared frame is needed as soon as either of its two bodies is being worked on.
        enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate}, chkCounty->isChecked() || chkTwp->isChecked());
        enable({txtSCIntDate, txtSCMonths, txtSCTaxYear, cmdSCCalculate}, chkSchool->isChecked());
        txtBillNo->setFocus();
        return;
    }
    cboAction->setEnabled(false);
    enable({optCountyBill, optSchoolBill, txtBillNo}, true);
    txtBillNo->setFocus();
    // A number already in the box is looked up now; otherwise nothing would happen until the box
    // was left or changed.
    if (!blank(txtBillNo->text()))
        txtBillNo_LostFocus();
}

// Starts the lookup as soon as the number is complete, without waiting for Tab. The handler also
// runs when the program writes the box, but txtBillNo_LostFocus returns while mSuppressEvents is
// up, so rewriting the number during a lookup starts no second one.
void frmREAdjustTaxBill::txtBillNo_Change()
{
    // A lone star is removed. Clearing the box calls this handler again with an empty text, which
    // ends at the length test below.
    if (txtBillNo->text().trimmed() == QStringLiteral("*")) {
        txtBillNo->setText(QString());
        return;
    }
    // Six characters is the full length the box accepts; a shorter number is looked up when the
    // box is left.
    if (txtBillNo->text().size() != 6)
        return;
    // When adding, moving to the control number makes the bill number lose the focus, and that
    // leave starts the lookup. The direct call is for a control box that cannot take the focus.
    if (adding()) {
        if (txtControl->isEnabled())
            txtControl->setFocus();
        else
            txtBillNo_LostFocus();
        return;
    }
    txtBillNo_LostFocus();
}

// Returns the window to its opening state and forgets the bill. Besides the button, it serves a
// bill not on file, a declined refund, a bill handed over from outside and a finished ACCEPT.
void frmREAdjustTaxBill::cmdClearScreen_Click()
{
    Suppress quiet(this);
    m_amountsUnheld = {};
    m_computed = {};
    // Clearing after ACCEPT runs no field reaction either: every field ends
    // blank whatever a reaction would work out on the way.
    const bool accepting = mAcceptPressed;
    // Lowered for the length of the clearing because assessed_Change and adjusted_Change let
    // themselves through while it is set, even under a Suppress. The old value goes back near the
    // end, so a running ACCEPT finds it unchanged.
    mAcceptPressed = false;
    txtBillNo->setText(QString());
    txtAdjNo->setText(QString());
    enable({chkCounty, chkTwp, chkSchool}, false);
    txtControl->setText(QString());
    // Unticking an installment box still runs its calculation, since that slot does not test
    // mSuppressEvents. The payment boxes are written further down, after it, and that write
    // settles what they hold.
    for (QCheckBox* c : {chkAAFlag, chkHFFlag, chkLateHFFlag, chkInstallments, chkLateInstallments})
        c->setChecked(false);
    // The exclusions of the last bill no longer count.
    enable({fraExclusion, fraLateExclusion}, false);
    for (QLineEdit* e : {txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity})
        e->setText(QString());
    cboState->setEditText(QString());
    for (QLineEdit* e : {txtZipCode, txtZipCode2, txtMap, txtDesc1, txtDesc2, txtDesc3, txtSitusDesc1, txtDeedBook, txtDeedPage})
        e->setText(QString());
    cboLandUse->setEditText(QString());
    for (QLineEdit* e : {txtAcreage, txtAdjLand, txtAdjImpr, txtAdjTotal, txtAssLand, txtAssImpr, txtAssTotal, txtHSExclusion,
                         txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion, txtExcFace, txtLateExcFace, txtReason})
        e->setText(QString());
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill})
        c->setChecked(false);
    for (QLineEdit* e : txtFace)
        e->setText(QString());
    for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->setText(QString());
    // The installments of no bill read as none, as they always have.
    for (auto* group : {&txtPayment, &txtLatePayment})
        for (QLineEdit* e : *group)
            e->setText(QStringLiteral("$.00"));
    for (QLineEdit* e : {txtCTIntDate, txtCTMonths, txtCTTaxYear, txtSCIntDate, txtSCMonths, txtSCTaxYear})
        e->setText(QString());

    cboAction->setEnabled(true);
    enable({optCountyBill, optSchoolBill, txtBillNo, txtControl, chkHFFlag, chkLateHFFlag, txtName, txtCoOwner, txtAddr1,
            txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2, txtMap, txtDesc1, txtDesc2, txtDesc3, txtSitusDesc1,
            txtDeedBook, txtDeedPage, cboLandUse, txtAcreage, txtAdjLand, txtAdjImpr, txtAssLand, txtAssImpr,
            txtHSExclusion, txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion, txtExcFace, txtLateExcFace,
            txtReason, chkReportable, chkUSPS, chkPrintBill},
           false);
    for (QLineEdit* e : txtFace)
        e->setEnabled(false);
    for (auto* group : {&txtPayment, &txtLatePayment})
        for (QLineEdit* e : *group)
            e->setEnabled(false);
    enable({cmdCalculate, cmdCalculateLate, cmdAccept, cmdPaymentInfo}, false);
    cmdQuery->setEnabled(true);
    enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate, txtSCIntDate, txtSCMonths, txtSCTaxYear,
            cmdSCCalculate},
           false);
    // With no entry selected adding() is false and a new action can be chosen.
    cboAction->setCurrentIndex(-1);

    // What belonged to the last bill goes with it: its rows, a copied
    // parcel and the refund choices.
    mrsMaster.reset();
    // Both rows go together: code such as storedAssessment and restoreCleared takes figures from
    // mrsCurrent and would otherwise work from the bill just cleared.
    mrsCurrent.reset();
    mCurrentIsAdjustment = false;
    mCopiedMap.clear();
    mRefundWanted = mCountyRefund = mTwpRefund = mSchoolRefund = false;
    mNextAdjNo = 1;

    // Runs after the interim boxes are blank, so the terms remembered for each tax box are those
    // of the empty window.
    noteBillShown();
    mAcceptPressed = accepting;
    // While the query is handing over a bill the focus is not pulled into this window.
    if (!shared().gREFromQuery)
        cboAction->setFocus();
}

void frmREAdjustTaxBill::cmdExit_Click() { closeWindow(); }

void frmREAdjustTaxBill::cmdPrintScreen_Click()
{
    printing::printScreen(this);
}

// The query opens through a hook, so without one the button does nothing.
void frmREAdjustTaxBill::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

// Entry point for a bill chosen elsewhere. The steps must keep their order: clearing would wipe
// the number, and the number comes last because a full one starts the lookup, which reads the
// action and the bill option.
void frmREAdjustTaxBill::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    cmdClearScreen_Click();
    cboAction->setCurrentIndex(0);
    taxforms::adjustkit::setBillOption(optCountyBill, optSchoolBill, schoolBill);
    txtBillNo->setText(billNo);
}

// Shows the payments of the stored bill. It reads mrsMaster and not the version on screen, so
// figures being typed do not affect it; without a bill it does nothing.
void frmREAdjustTaxBill::cmdPaymentInfo_Click()
{
    if (!mrsMaster)
        return;
    SharedState& s = shared();
    s.gPaymentInfo = taxbill::BuildREPaymentInfo(*mrsMaster, m_rates.twpboroRow);
    if (!blank(s.gPaymentInfo))
        ui::msg(s.gPaymentInfo, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Payment Information"));
    else
        ui::msg(QStringLiteral("There have been no payments made on this account"), ui::Buttons::Ok,
                ui::Icon::Information, QStringLiteral("Receive Payments"));
    txtReason->setFocus();
}

// --- Bill lookup ---------------------------------------------------------------------------------

bool frmREAdjustTaxBill::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

// Takes a number from the scanner. The callback is the ordinary leave reaction, so a scanned bill
// goes through the same lookup as a typed one.
void frmREAdjustTaxBill::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    taxforms::adjustkit::scannedForAdjusting(mSuppressEvents, cboAction, optCountyBill, optSchoolBill, schoolBill, txtBillNo, billNo,
                                   [this] { txtBillNo_LostFocus(); });
}

// The lookup itself, reached by leaving the box, by typing a full number, by choosing an action or
// by a scan. It formats the number, refreshes the rates if needed, drops what the last bill left
// behind, fetches the bill and passes on to the mode chosen.
void frmREAdjustTaxBill::txtBillNo_LostFocus()
{
    if (mSuppressEvents)
        return;
    if (blank(txtBillNo->text()))
        return;
    {
        // Quiet, because a formatted number can be six characters long and would start this lookup
        // again from txtBillNo_Change.
        Suppress quiet(this);
        txtBillNo->setText(BillNumberText(txtBillNo->text()));
    }
    // A millage window saved since the rates were read: this bill is worked with the rates saved.
    if (m_millfileRead != millage::savesSoFar()) {
        try {
            // An empty result or an error keeps the old rates and also the old m_millfileRead, so
            // the next lookup tries again. Success goes through showRates, which brings both the
            // columns and the count up to date.
            if (auto rates = taxbill::AdjustRates::load()) {
                m_rates = std::move(*rates);
                showRates();
            }
        } catch (const db::Error&) {
            // The rates read before stay.
        }
    }
    // The number for a first adjustment. lookupForAdjusting raises it past the versions it finds.
    mNextAdjNo = 1;
    // Each lookup starts a bill afresh: nothing of an earlier one is kept.
    m_amountsUnheld = {};
    m_computed = {};
    mCopiedMap.clear();
    mRefundWanted = mCountyRefund = mTwpRefund = mSchoolRefund = false;
    mrsCurrent.reset();
    mCurrentIsAdjustment = false;
    try {
        // The bill option decides which of the two numbers is searched. The result may be empty,
        // and the two modes read that in opposite ways: adding needs an unused number, adjusting a
        // stored one.
        mrsMaster = taxbill::masterByBillNumber(txtBillNo->text(), optSchoolBill->isChecked(), taxbill::ScannedBillMark::control());
        if (adding())
            lookupForAdding();
        else
            lookupForAdjusting();
    } catch (const db::Error& e) {
        ui::error(e.message(), taxbill::kAdjustTitle);
    }
}

// Prepares a new bill under an unused number. The user may name a map number to copy the parcel's
// description from; otherwise everything is entered by hand.
void frmREAdjustTaxBill::lookupForAdding()
{
    // A hit means that the number is taken. The row is dropped at once so that nothing later
    // treats the other bill as the one being worked on.
    if (mrsMaster) {
        mrsMaster.reset();
        ui::msg(QStringLiteral("Bill Number Already Used - Choose another Bill Number"), ui::Buttons::Ok,
                ui::Icon::Warning, taxbill::kAdjustTitle);
        txtBillNo->setText(QString());
        txtBillNo->setFocus();
        return;
    }
    // A county number covers county and municipality, a school number the school alone, so the
    // bodies that cannot be on this bill are unticked and locked. mrsMaster is empty at this
    // point, so body_Click asks no refund question.
    if (optCountyBill->isChecked()) {
        chkSchool->setChecked(false);
        chkSchool->setEnabled(false);
    } else {
        chkCounty->setChecked(false);
        chkCounty->setEnabled(false);
        chkTwp->setChecked(false);
        chkTwp->setEnabled(false);
    }
    // Cancel gives no value and OK on an empty box gives an empty one; both become an empty string
    // and mean manual entry.
    const QString answer = ui::inputBox(QStringLiteral("Enter Map # or Cancel to add manually:"),
                                        QStringLiteral("Enter Map Number")).value_or(QString());
    if (answer.isEmpty()) {
        ui::msg(QStringLiteral("Manual Entry Selected"), ui::Buttons::Ok, ui::Icon::None, taxbill::kAddTitle);
        return;
    }
    // From here mrsMaster is the parcel copied from, not a bill with the number typed. Code that
    // needs a real stored bill therefore tests adding() as well.
    mrsMaster = db::selectOne(QStringLiteral("SELECT * FROM TCMaster WHERE Map = ?"), {answer});
    if (!mrsMaster) {
        ui::msg(QStringLiteral("Map # Does Not Exist. Manual Entry Selected"), ui::Buttons::Ok, ui::Icon::None, taxbill::kAddTitle);
        return;
    }
    // A non-empty mCopiedMap later tells cmdAccept_Click to pass the copied row on to
    // recordAddition. It is set only after the map was found, so a mistyped map leaves a purely
    // manual entry.
    mCopiedMap = answer;
    mrsCurrent = mrsMaster;
    FillBillFields();
    // FillBillFields has just written the control number of the copied parcel. The new bill gets
    // one made from its own number instead, so this line must stay after that call.
    txtControl->setText(FormatRight(txtBillNo->text().trimmed(), QString::fromLatin1(mask::EightDigits)).trimmed());
}

// Shows a stored bill in the order it came about: the original, each adjustment, then each address
// change, with a message after each so that the user can look. Afterwards it settles refunds and
// opens the boxes of the bodies that may still be changed.
void frmREAdjustTaxBill::lookupForAdjusting()
{
    if (!mrsMaster) {
        ui::msg(QStringLiteral("Bill Number Not On File"), ui::Buttons::Ok, ui::Icon::Warning, taxbill::kAdjustTitle);
        cmdClearScreen_Click();
        return;
    }
    const db::Row master = *mrsMaster;
    mrsCurrent = master;
    FillBillFields();
    // "A" in either flag says that further rows exist in TCAdjust or TCAddress. Both may be set,
    // and then the message speaks of the adjustment.
    const bool adjusted = master.text("AdjFlag") == QStringLiteral("A");
    const bool readdressed = master.text("CAddrFlag") == QStringLiteral("A");
    if (adjusted || readdressed)
        ui::msg(adjusted ? QStringLiteral("Original Bill Before Adjustment") : QStringLiteral("Original Bill Before Address Change"),
                ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);

    // The bill's versions and address changes, found as the current-values
    // rule finds them.
    const db::BillRows rows = db::rowsOfBill(master);
    // A bill marked as changed whose rows are not found cannot be shown as it stands, so the
    // window closes. The callers must return straight after it and touch nothing more.
    auto integrityFailure = [this](db::IntegrityError error) {
        ui::msg(db::integrityErrorText(error), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        closeWindow();
    };
    if (adjusted) {
        // The order by AdjNo matters: the loop below leaves the last row in mrsCurrent, and that
        // has to be the newest version. The values of the condition are bound as parameters and
        // not written into the text.
        const auto versions = db::select(QStringLiteral("SELECT * FROM TCAdjust WHERE %1 ORDER BY AdjNo").arg(rows.where), rows.params);
        if (versions.empty()) {
            integrityFailure(db::IntegrityError::IncompleteAdjustment);
            return;
        }
        for (const db::Row& v : versions) {
            mrsCurrent = v;
            mCurrentIsAdjustment = true;
            FillBillFields();
            // The loop ends one above the highest number found: versions 1 and 2 leave 3.
            mNextAdjNo = int(v.integer("AdjNo")) + 1;
            ui::msg(QStringLiteral("Adjustment Encountered"), ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
        }
    }
    // Done after the versions, because each of those also fills the owner boxes; the latest
    // address must be written last. mrsCurrent stays the newest version, since an address row
    // carries no part of the assessment kept there.
    if (readdressed) {
        const auto addresses = db::select(QStringLiteral("SELECT * FROM TCAddress WHERE %1 ORDER BY AddrID").arg(rows.where), rows.params);
        if (addresses.empty()) {
            integrityFailure(db::IntegrityError::IncompleteAddress);
            return;
        }
        for (const db::Row& a : addresses) {
            FillAddressFields(a);
            ui::msg(QStringLiteral("Address Change Encountered"), ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
        }
    }

    SharedState& s = shared();
    s.gPaymentInfo = taxbill::BuildREPaymentInfo(master, m_rates.twpboroRow);
    if (!blank(s.gPaymentInfo))
        ui::msg(s.gPaymentInfo, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Payment Information"));

    // The refund flags start at false so that a bill not fully paid goes on as a plain adjustment.
    // goOnToRefund receives them to set and is asked only for a fully paid bill; a negative answer
    // there leaves an empty window.
    mRefundWanted = mCountyRefund = mTwpRefund = mSchoolRefund = false;
    if (paidInFull() && !taxforms::adjustkit::goOnToRefund(master, mRefundWanted, mCountyRefund, mTwpRefund, mSchoolRefund)) {
        cmdClearScreen_Click();
        return;
    }

    Suppress quiet(this);
    enable({optCountyBill, optSchoolBill, txtBillNo}, false);
    enable({txtAdjLand, txtAdjImpr, txtAssLand, txtAssImpr, txtReason, chkPrintBill, chkHFFlag, chkLateHFFlag}, true);
    const std::pair<QCheckBox*, Body> boxes[] = {{chkCounty, Body::County}, {chkTwp, Body::Twp}, {chkSchool, Body::School}};
    for (const auto& [box, body] : boxes) {
        if (!shown(box))
            continue;
        // What counts as paid differs by body. A non-blank flag settles the county, while the
        // municipality is judged with its early installments and the school with its late ones.
        const bool flagBlank = blank(master.text(payFlagColumn(body)));
        // The county has no installments of its own: any letter is paid.
        const bool paid = body == Body::County ? !flagBlank
                                               : !db::isBodyUnpaid(master, body, body == Body::School ? TimeFrame::Late : TimeFrame::Early);
        // Without a refund the paid bodies are unticked, so that only open taxes are changed; with
        // a refund it is the bodies without a payment that have nothing to give back. Unticking a
        // paid body runs body_Click, which drops that body's refund flag and returns before it
        // touches any box.
        if ((!mRefundWanted && paid) || (mRefundWanted && flagBlank))
            box->setChecked(false);
        box->setEnabled(true);
    }
    if (chkCounty->isChecked())
        enable({txtCounty, txtC1Face, txtC2Face}, true);
    if (chkTwp->isChecked()) {
        txtTwp->setEnabled(true);
        for (int i = 1; i <= 5; ++i)
            txtSpecFace[i]->setEnabled(true);
        // An installment already paid keeps its amount: if only the first has a flag, box 1 stays
        // closed and boxes 2 and 3 open.
        for (int i = 0; i < 3; ++i)
            txtPayment[i]->setEnabled(blank(master.text(installmentFlagColumn(TimeFrame::Early, i + 1))));
        enable({txtHSExclusion, txtFSExclusion, txtExcFace}, true);
    }
    if (chkSchool->isChecked()) {
        enable({txtSchool, txtSch1Face}, true);
        for (int i = 0; i < 3; ++i)
            txtLatePayment[i]->setEnabled(blank(master.text(installmentFlagColumn(TimeFrame::Late, i + 1))));
        enable({txtLateHSExclusion, txtLateFSExclusion, txtLateExcFace}, true);
    }
    enable({cmdCalculate, cmdCalculateLate, cmdAccept, cmdPaymentInfo}, true);
    cmdQuery->setEnabled(false);
    // Interim terms can be changed only where a ticked body uses them. A disabled months box is
    // also exempt from numberRefusal, so terms of a body left alone cannot stop ACCEPT.
    enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate}, chkCounty->isChecked() || chkTwp->isChecked());
    enable({txtSCIntDate, txtSCMonths, txtSCTaxYear, cmdSCCalculate}, chkSchool->isChecked());
    txtAssLand->setFocus();
}

// True when no shown body has anything left to pay. Requires mrsMaster to hold a row; its caller
// has checked that. Hidden bodies are skipped.
bool frmREAdjustTaxBill::paidInFull() const
{
    const db::Row& m = *mrsMaster;
    const std::pair<QCheckBox*, Body> boxes[] = {{chkCounty, Body::County}, {chkTwp, Body::Twp}, {chkSchool, Body::School}};
    for (const auto& [box, body] : boxes) {
        if (!shown(box))
            continue;
        // A blank flag means nothing was paid. "I" stands for payment by installments here and is
        // not enough alone: the body counts as paid only when isBodyUnpaid finds none open.
        const QString flag = m.text(payFlagColumn(body)).trimmed();
        if (flag.isEmpty())
            return false;
        // The county has no installments of its own; the municipality pays
        // by the early ones and the school by the late ones.
        if (body != Body::County && flag == QStringLiteral("I")
            && db::isBodyUnpaid(m, body, body == Body::School ? TimeFrame::Late : TimeFrame::Early))
            return false;
    }
    return true;
}

// --- Screen fill ---------------------------------------------------------------------------------

void frmREAdjustTaxBill::FillBillFields()
{
    // Writes mrsCurrent into the boxes; the caller must have set it. It runs once for the original
    // bill and once for each version, so the boxes end up with the row shown last. The guard keeps
    // the stored figures from being worked out afresh while they are filled in.
    Suppress quiet(this);
    const db::Row& r = *mrsCurrent;
    txtControl->setText(r.text("Control"));
    taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, r);
    taxforms::fillProperty({txtMap, txtDesc1, txtDesc2, txtDesc3, txtDeedBook, txtDeedPage, cboLandUse, txtAcreage}, r);
    txtSitusDesc1->setText(r.text("SitusDesc1").trimmed());
    // The assessment on screen is the stored one, so the adjustment against it starts at zero.
    for (QLineEdit* e : {txtAdjLand, txtAdjImpr, txtAdjTotal})
        e->setText(QStringLiteral("0"));
    // An addition takes over who owns the parcel and what it is, but neither assessment nor taxes,
    // so the rest of the row is left unread.
    if (adding()) {
        for (QLineEdit* e : {txtAssLand, txtAssImpr, txtAssTotal})
            e->setText(QStringLiteral("0"));
        return;
    }
    txtAssLand->setText(QString::number(r.integer("AssLand")));
    txtAssImpr->setText(QString::number(r.integer("AssImpr")));
    txtAssTotal->setText(QString::number(r.integer("AssLand") + r.integer("AssImpr")));
    txtExcFace->setText(taxbill::plainNumber(r.money("ExcFace")));
    txtLateExcFace->setText(taxbill::plainNumber(r.money("LateExcFace")));
    if (mCurrentIsAdjustment)
        txtAdjNo->setText(QString::number(r.integer("AdjNo")));
    if (!r.isNull("CTIntDate")) {
        txtCTIntDate->setText(FormatDate(r.date("CTIntDate")));
        txtCTMonths->setText(r.text("CTMonths"));
        txtCTTaxYear->setText(r.text("CTTaxYear"));
    }
    if (!r.isNull("SCIntDate")) {
        txtSCIntDate->setText(FormatDate(r.date("SCIntDate")));
        txtSCMonths->setText(r.text("SCMonths"));
        txtSCTaxYear->setText(r.text("SCTaxYear"));
    }
    // Comes after the exclusion amounts and the interim terms, because it starts from sheet(),
    // which reads those boxes.
    ShowAmounts();
    chkAAFlag->setChecked(r.text("AAFlag") == QStringLiteral("A"));
    // Ticking the box under the guard makes hfFlag_Click return, so the frame has to be enabled
    // here by hand. The exclusion values count only with the flag: without "A" the boxes show 0
    // whatever the row holds.
    const bool hf = r.text("HFFlag") == QStringLiteral("A");
    chkHFFlag->setChecked(hf);
    fraExclusion->setEnabled(hf);
    txtHSExclusion->setText(hf ? QString::number(r.integer("HomesteadValue")) : QStringLiteral("0"));
    txtFSExclusion->setText(hf ? QString::number(r.integer("FarmsteadValue")) : QStringLiteral("0"));
    const bool lateHf = r.text("LateHFFlag") == QStringLiteral("A");
    chkLateHFFlag->setChecked(lateHf);
    fraLateExclusion->setEnabled(lateHf);
    txtLateHSExclusion->setText(lateHf ? QString::number(r.integer("LateHomesteadValue")) : QStringLiteral("0"));
    txtLateFSExclusion->setText(lateHf ? QString::number(r.integer("LateFarmsteadValue")) : QStringLiteral("0"));
    // Last, because it remembers the interim terms now in the boxes as the ones the stored taxes
    // belong to.
    noteBillShown();
}

// Replaces owner and address only. The amounts and mrsCurrent stay those of the newest version.
void frmREAdjustTaxBill::FillAddressFields(const db::Row& a)
{
    Suppress quiet(this);
    taxforms::fillOwner({txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2}, a);
}

void frmREAdjustTaxBill::ShowAmounts()
{
    // The bill's amounts with their discount and penalty amounts: what a body
    // left unticked stores as the bill holds it.
    taxbill::AdjustSheet s = sheet();
    // restoreCleared fills what is blank, so the amounts are emptied first; otherwise figures of
    // the row shown before would remain.
    taxbill::blankAmounts(s);
    // Emptied along with the boxes, so that the discounts and penalties restored next come from
    // the same row as the face amounts.
    m_computed = {};
    taxbill::restoreCleared(s, m_computed, &*mrsCurrent);
    putSheet(s);
}

// --- Calculations ------------------------------------------------------------------------------

taxbill::AdjustSheet frmREAdjustTaxBill::sheet() const
{
    // Takes a picture of everything the calculations read, as the text typed and not as numbers,
    // so that unreadable entries reach the checks unchanged. Changing the returned copy does not
    // change the window.
    taxbill::AdjustSheet s;
    s.adding = adding();
    s.county = chkCounty->isChecked();
    s.twp = chkTwp->isChecked();
    s.school = chkSchool->isChecked();
    s.hfFlag = chkHFFlag->isChecked();
    s.lateHFFlag = chkLateHFFlag->isChecked();
    // isEnabledTo looks at the frame's own state below this window. Plain isEnabled would turn
    // false if the whole window were disabled, and the exclusions would silently drop out of the
    // taxes.
    s.exclusionOn = fraExclusion->isEnabledTo(const_cast<frmREAdjustTaxBill*>(this));
    s.lateExclusionOn = fraLateExclusion->isEnabledTo(const_cast<frmREAdjustTaxBill*>(this));
    s.noInstallments = chkInstallments->isChecked();
    s.noLateInstallments = chkLateInstallments->isChecked();
    s.assLand = txtAssLand->text();
    s.assImpr = txtAssImpr->text();
    s.assTotal = txtAssTotal->text();
    s.hsExclusion = txtHSExclusion->text();
    s.fsExclusion = txtFSExclusion->text();
    s.lateHSExclusion = txtLateHSExclusion->text();
    s.lateFSExclusion = txtLateFSExclusion->text();
    s.excFace = txtExcFace->text();
    s.lateExcFace = txtLateExcFace->text();
    s.ctIntDate = txtCTIntDate->text();
    s.ctMonths = txtCTMonths->text();
    s.ctTaxYear = txtCTTaxYear->text();
    s.scIntDate = txtSCIntDate->text();
    s.scMonths = txtSCMonths->text();
    s.scTaxYear = txtSCTaxYear->text();
    for (int f = 0; f < taxbill::kFaceCount; ++f)
        s.face[f] = txtFace[f]->text();
    s.cTotal = txtCTotal->text();
    s.tTotal = txtTTotal->text();
    s.sTotal = txtSTotal->text();
    s.total = txtTotal->text();
    for (int i = 0; i < 3; ++i) {
        s.payment[i] = txtPayment[i]->text();
        s.latePayment[i] = txtLatePayment[i]->text();
    }
    return s;
}

// Writes a worked-out sheet back. Ticks and interim terms are inputs and are not written. The
// callers hold a Suppress, because many of these boxes react to being written; setText leaves
// boxes with unchanged text alone.
void frmREAdjustTaxBill::putSheet(const taxbill::AdjustSheet& s)
{
    setText(txtAssLand, s.assLand);
    setText(txtAssImpr, s.assImpr);
    setText(txtAssTotal, s.assTotal);
    setText(txtHSExclusion, s.hsExclusion);
    setText(txtFSExclusion, s.fsExclusion);
    setText(txtLateHSExclusion, s.lateHSExclusion);
    setText(txtLateFSExclusion, s.lateFSExclusion);
    setText(txtExcFace, s.excFace);
    setText(txtLateExcFace, s.lateExcFace);
    for (int f = 0; f < taxbill::kFaceCount; ++f)
        setText(txtFace[f], s.face[f]);
    setText(txtCTotal, s.cTotal);
    setText(txtTTotal, s.tTotal);
    setText(txtSTotal, s.sTotal);
    setText(txtTotal, s.total);
    for (int i = 0; i < 3; ++i) {
        setText(txtPayment[i], s.payment[i]);
        setText(txtLatePayment[i], s.latePayment[i]);
    }
}

// Tells the calculations which installments are settled, from the bill and its newest version. An
// addition has none, even when a parcel was copied and both rows are filled, hence the test of
// adding() first.
taxbill::PaidInstallments frmREAdjustTaxBill::paidInstallments() const
{
    if (adding() || !mrsMaster || !mrsCurrent)
        return {};
    return taxbill::PaidInstallments::from(*mrsMaster, *mrsCurrent);
}

// Common frame of the calculations. The procedure works on copies of the sheet and of m_computed;
// put then decides which boxes receive the result. A refused calculation writes none of its
// figures, so the screen never holds half of one. Returns whether the figures could be worked out.
bool frmREAdjustTaxBill::workOut(const std::function<void(taxbill::AdjustSheet&, taxbill::AdjustComputed&)>& procedure,
                                 const std::function<void(const taxbill::AdjustSheet&)>& put, bool fromAssessment,
                                 bool whileTyping)
{
    Suppress quiet(this);
    taxbill::AdjustSheet s = sheet();
    taxbill::AdjustComputed c = m_computed;
    // The outcome is kept in m_amountsUnheld so that it can be told later: with whileTyping set,
    // the leave reaction in eventFilter tells it, and ACCEPT asks for it again.
    if (!taxforms::adjustkit::amountsWorkedOut(m_amountsUnheld, m_rates.rateRefusal(), [&] { procedure(s, c); },
                                                taxbill::kAdjustTitle, fromAssessment, whileTyping)) {
        if (fromAssessment) {
            // Read anew from the boxes because the procedure may already have changed s before it
            // was refused. The taxes are then blanked, since the old ones no longer belong to the
            // assessment shown.
            taxbill::AdjustSheet cleared = sheet();
            taxbill::clearTaxes(cleared);
            putSheet(cleared);
            noteBlanked();
        }
        return false;
    }
    if (fromAssessment) {
        // What a refusal cleared and this work-out did not write (an unticked
        // body's boxes) is the bill's again.
        taxbill::restoreCleared(s, c, adding() || !mrsCurrent ? nullptr : &*mrsCurrent);
    }
    // Discounts and penalties are kept in the same step as the boxes are written. entry() sends
    // both on together, so they have to come from the same calculation.
    m_computed = c;
    put(s);
    return true;
}

// Works out the taxes of the ticked bodies from assessment, exclusions and interim terms, and
// overwrites the face boxes. This is the route for a changed assessment; a changed tax goes
// through RecalculateFromFaceAmounts, which keeps what was typed.
bool frmREAdjustTaxBill::RecalculateTaxes(bool whileTyping)
{
    // Months that are no number of months ("1,", "-1", "13") work out no
    // taxes: they stand blank, never as those of 0 months or the bill's,
    // until the months box, refused in words, holds a number of months.
    if (taxbill::interimMonthsUnreadable(sheet())) {
        // With no box named, only the taxes are blanked; the assessment and its adjustment stay.
        clearWorkedOut(nullptr);
        return false;
    }
    if (!workOut([this](auto& s, auto& c) { taxbill::RecalculateTaxes(s, c, m_rates, paidInstallments()); },
                 [this](const auto& s) { putSheet(s); }, true, whileTyping))
        return false;
    // Reached only after a successful work-out, so a refusal never marks old taxes as belonging to
    // the terms now typed.
    noteWorkedOut();
    return true;
}

// Starts from the face amounts as they stand and works out what depends on them. It does not call
// noteWorkedOut: the taxes themselves were not derived from the terms, so what is remembered about
// them must stay.
bool frmREAdjustTaxBill::RecalculateFromFaceAmounts()
{
    return workOut([this](auto& s, auto& c) { taxbill::RecalculateFromFaceAmounts(s, c, m_rates); },
                   [this](const auto& s) { putSheet(s); });
}

// Runs for the button, for the tick box and after a municipal face amount is left. Only the three
// early payments are written back, so the taxes on screen stay as they are.
void frmREAdjustTaxBill::cmdCalculate_Click()
{
    workOut([this](auto& s, auto& c) { taxbill::CalculateInstallments(s, c, m_rates, TimeFrame::Early, paidInstallments()); },
            [this](const auto& s) {
                for (int i = 0; i < 3; ++i)
                    setText(txtPayment[i], s.payment[i]);
            });
}

// The same for the school's payments, which are the late ones.
void frmREAdjustTaxBill::cmdCalculateLate_Click()
{
    workOut([this](auto& s, auto& c) { taxbill::CalculateInstallments(s, c, m_rates, TimeFrame::Late, paidInstallments()); },
            [this](const auto& s) {
                for (int i = 0; i < 3; ++i)
                    setText(txtLatePayment[i], s.latePayment[i]);
            });
}

// Refused terms end here: the second call does not run, so no taxes are worked out from them.
bool frmREAdjustTaxBill::interimCalculate(TimeFrame frame) { return interimTermsHeld(frame) && RecalculateTaxes(); }

// Checks the three boxes of one interim frame and tells the first refusal. Late stands for the
// school frame, any other value for the shared county and municipal one. It changes no tax unless
// the months themselves are refused.
bool frmREAdjustTaxBill::interimTermsHeld(TimeFrame frame)
{
    const bool school = frame == TimeFrame::Late;
    QLineEdit* months = school ? txtSCMonths : txtCTMonths;
    const auto refusal = taxbill::checkInterim(frame, (school ? txtSCIntDate : txtCTIntDate)->text(), months->text(),
                                      (school ? txtSCTaxYear : txtCTTaxYear)->text(), Clock::today());
    if (refusal) {
        // Refused months leave no taxes of other months on the screen.
        if (numberRefusal(months))
            clearWorkedOut(nullptr);
        ui::msg(refusal->text, ui::Buttons::Ok, ui::Icon::Warning, refusal->title);
        return false;
    }
    return true;
}

void frmREAdjustTaxBill::cmdCTCalculate_Click() { interimCalculate(TimeFrame::Early); }
void frmREAdjustTaxBill::cmdSCCalculate_Click() { interimCalculate(TimeFrame::Late); }

// Lists the boxes that hold a tax or an exclusion amount: the faces by their index, then the early
// exclusion at kFaceCount and the late one right after it. m_taxesShown uses the same numbering,
// so the two must change together.
std::array<QLineEdit*, frmREAdjustTaxBill::kTaxBoxCount> frmREAdjustTaxBill::taxBoxes() const
{
    std::array<QLineEdit*, kTaxBoxCount> boxes{};
    std::ranges::copy(txtFace, boxes.begin());
    boxes[taxbill::kFaceCount] = txtExcFace;
    boxes[taxbill::kFaceCount + 1] = txtLateExcFace;
    return boxes;
}

Body frmREAdjustTaxBill::taxBoxBody(int box) const
{
    // The exclusion amounts are taken off the municipal and the school taxes.
    if (box < taxbill::kFaceCount)
        return taxbill::faceBody(box);
    return box == taxbill::kFaceCount ? Body::Twp : Body::School;
}

// Remembers, for the bill just shown, the interim factor of each body and marks all tax boxes as
// belonging to it and not typed. ACCEPT compares these factors with the terms it finds at the end.
void frmREAdjustTaxBill::noteBillShown()
{
    const taxbill::AdjustSheet s = sheet();
    for (Body b : kBodies)
        m_billShare[int(b)] = taxbill::interimFactor(s, b);
    for (int k = 0; k < kTaxBoxCount; ++k)
        m_taxesShown[k] = {m_billShare[int(taxBoxBody(k))], false};
}

// After a calculation the ticked bodies' taxes belong to the terms now typed. An unticked body was
// not worked out, so its mark stays, unless the box had been blanked and got the bill's amount
// back.
void frmREAdjustTaxBill::noteWorkedOut()
{
    const taxbill::AdjustSheet s = sheet();
    const std::array<bool, kBodyCount> ticked{s.county, s.twp, s.school};
    for (int k = 0; k < kTaxBoxCount; ++k) {
        const Body b = taxBoxBody(k);
        if (ticked[int(b)])
            m_taxesShown[k] = {taxbill::interimFactor(s, b), false};
        else if (!m_taxesShown[k].share)
            // A blank box of a body no longer ticked took the bill's amount back.
            m_taxesShown[k] = {m_billShare[int(b)], false};
    }
}

// An empty mark says that the box shows no tax at all. noteWorkedOut recognises by it a box that
// was blanked while its body was ticked and refilled from the bill after the tick was removed.
void frmREAdjustTaxBill::noteBlanked()
{
    const std::array<bool, kBodyCount> ticked{chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    for (int k = 0; k < kTaxBoxCount; ++k)
        if (ticked[int(taxBoxBody(k))])
            m_taxesShown[k] = {};
}

// Last guard against storing taxes that belong to other interim terms. If the marks agree with the
// terms typed, it returns true. Otherwise it refuses for a body not ticked or for taxes typed by
// hand, and in the remaining case it works the taxes out again, so a call can change the screen.
bool frmREAdjustTaxBill::taxesOfTheTermsTyped()
{
    const taxbill::AdjustSheet s = sheet();
    const std::array<bool, kBodyCount> ticked{s.county, s.twp, s.school};
    const auto bodyName = [](Body b) {
        return b == Body::County ? QStringLiteral("County") : b == Body::Twp ? QStringLiteral("Municipal") : QStringLiteral("School");
    };
    const auto frameName = [](Body b) {
        return b == Body::School ? QStringLiteral("School Interim") : QStringLiteral("County/Municipal Interim");
    };
    const std::array<QLineEdit*, kTaxBoxCount> boxes = taxBoxes();
    std::array<bool, kBodyCount> stale{};
    bool typed = false;
    for (int k = 0; k < kTaxBoxCount; ++k) {
        const Body b = taxBoxBody(k);
        // Noted before the box is compared, so one hand-typed tax in any ticked body is enough.
        // Working out again rewrites the taxes of all ticked bodies and would overwrite that entry
        // even if its own terms agree.
        typed = typed || (ticked[int(b)] && m_taxesShown[k].typed);
        // A tax of nothing is the tax of any months.
        const QString text = boxes[k]->text();
        // A box holding 0.00 passes whatever the terms; a blank one does not, since it stands for
        // a tax that was not worked out.
        const bool zero = !blank(text) && taxbill::isNumeric(text) && taxbill::currencyValue(text).isZero();
        if (m_taxesShown[k].share == taxbill::interimFactor(s, b) || zero)
            continue;
        // Taxes of an unticked body are never recalculated, so a difference there can be settled
        // only by the user.
        if (!ticked[int(b)]) {
            showRefusal({QStringLiteral("The %1 taxes shown are not those of the %2 terms typed, and the %1 taxes are not "
                                        "being adjusted: they stay as the bill holds them. Tick the %1 box so that its "
                                        "taxes are worked out for these terms, or type the terms the bill holds. Nothing "
                                        "was stored.")
                             .arg(bodyName(b), frameName(b)),
                         taxbill::kAdjustTitle, ui::Icon::Warning, QString()});
            return false;
        }
        stale[int(b)] = true;
    }
    if (!stale[0] && !stale[1] && !stale[2])
        return true;
    if (typed) {
        // Several bodies may be out of step; the message names the first in the order county,
        // municipality, school.
        const Body b = stale[0] ? Body::County : stale[1] ? Body::Twp : Body::School;
        showRefusal({QStringLiteral("The %1 taxes shown are not those of the %2 terms typed, and they are not worked out "
                                    "again here over taxes typed by hand. Press Calculate in the %2 frame, or type the "
                                    "%1 taxes for these terms. Nothing was stored.")
                         .arg(bodyName(b), frameName(b)),
                     taxbill::kAdjustTitle, ui::Icon::Warning, QString()});
        return false;
    }
    // Worked out as the frame's Calculate works them out: its terms checked
    // first (a frame made whole-year again has none to check), then every
    // ticked body's taxes from the assessment.
    const bool wholeYear[] = {blank(s.ctIntDate) && blank(s.ctMonths) && blank(s.ctTaxYear),
                              blank(s.scIntDate) && blank(s.scMonths) && blank(s.scTaxYear)};
    // County and municipality share one check because they share one frame. Three blank boxes mean
    // a whole-year bill and skip the check, which would otherwise ask for terms that are not
    // meant.
    if ((stale[int(Body::County)] || stale[int(Body::Twp)]) && !wholeYear[0] && !interimTermsHeld(TimeFrame::Early))
        return false;
    if (stale[int(Body::School)] && !wholeYear[1] && !interimTermsHeld(TimeFrame::Late))
        return false;
    // If this is refused as well, false goes back and ACCEPT stops before it stores anything.
    return RecalculateTaxes();
}

// Runs on each key in an assessed box. It brings the matching adjustment and its total into line
// and then recalculates, so the two views of the assessment always describe the same figure.
void frmREAdjustTaxBill::assessed_Change(bool land)
{
    // Quiet writes are ignored, except during ACCEPT: there a blank assessment is set to 0 and the
    // taxes have to follow.
    if ((shared().gREFromQuery || mSuppressEvents) && !mAcceptPressed)
        return;
    QLineEdit* assessed = land ? txtAssLand : txtAssImpr;
    QLineEdit* adjusted = land ? txtAdjLand : txtAdjImpr;
    // An emptied box is left alone while typing; ACCEPT turns a blank into 0.
    if (blank(assessed->text()))
        return;
    // "26," on the way to "26,300" is no number yet: it is told when the box
    // is left, never between two keys, and nothing is worked out from it.
    if (numberRefusal(assessed)) {
        clearWorkedOut(assessed);
        return;
    }
    // A fraction of a dollar is carried nowhere: leaving the box refuses it.
    if (taxbill::holdsCents(assessed->text()))
        return;
    {
        // The other box follows quietly: its own reaction would write this
        // box back without the grouping typed ("26,300" as "26300").
        Suppress quiet(this);
        // When adding there is nothing stored to compare with, so both boxes hold the same text:
        // 26300 typed as assessment gives 26300 as adjustment. When adjusting, the figure is set
        // against the stored assessment.
        setText(adjusted, adding() ? assessed->text() : taxbill::adjustmentOf(assessed->text(), storedAssessment(land)));
        setText(txtAdjTotal, taxbill::adjustedTotal(txtAdjLand->text(), txtAdjImpr->text()));
    }
    // Marked as typing, so that a figure that cannot be worked out is told when the box is left
    // and not after each key.
    RecalculateTaxes(true);
}

// Counterpart of assessed_Change, working from the adjustment to the assessment. It has one case
// more: an empty box or a lone minus sign is on the way to a number and counts as an adjustment of
// 0 meanwhile.
void frmREAdjustTaxBill::adjusted_Change(bool land)
{
    if (m_rewritingAdjusted)
        return; // the handler rewriting its own box
    if ((shared().gREFromQuery || mSuppressEvents) && !mAcceptPressed)
        return;
    QLineEdit* assessed = land ? txtAssLand : txtAssImpr;
    QLineEdit* adjusted = land ? txtAdjLand : txtAdjImpr;
    const QString typed = adjusted->text().trimmed();
    const bool wasEmpty = typed.isEmpty();
    const bool wasSign = typed == QStringLiteral("-");
    if (wasEmpty || wasSign) {
        Suppress quiet(this);
        // Suppress does not stop this handler while ACCEPT is running, so the rewriting of its own
        // box needs a flag of its own to avoid calling itself.
        m_rewritingAdjusted = true;
        adjusted->setText(QStringLiteral("0"));
        m_rewritingAdjusted = false;
    }
    if (numberRefusal(adjusted)) {
        clearWorkedOut(adjusted);
        return;
    }
    const long long stored = storedAssessment(land);
    if (taxbill::holdsCents(adjusted->text()))
        return;
    {
        Suppress quiet(this);
        setText(assessed, adding() ? adjusted->text() : taxbill::assessedOf(adjusted->text(), stored));
        setText(txtAdjTotal, taxbill::adjustedTotal(txtAdjLand->text(), txtAdjImpr->text()));
    }
    RecalculateTaxes(true);
    // Puts back what the user typed. For "-" on the way to "-500", the box briefly held "0", the
    // assessment became the stored one and the taxes followed; now the sign returns with the
    // cursor behind it, ready for the digits.
    if (wasEmpty || wasSign) {
        Suppress quiet(this);
        m_rewritingAdjusted = true;
        adjusted->setText(wasSign ? QStringLiteral("-") : QString());
        m_rewritingAdjusted = false;
        adjusted->setCursorPosition(int(adjusted->text().size()));
    }
}

void frmREAdjustTaxBill::payment_Change(QLineEdit* box)
{
    // A box the program cleared stays blank: it stands for an installment
    // that could not be worked out, never for $.00. What is typed is judged
    // when the box is left ("1," on the way to "1,500" is no number yet).
    if (shared().gREFromQuery || mSuppressEvents)
        return;
    // Only an empty box is changed. The write calls this handler once more with "$.00", which is
    // not blank, so it ends there.
    if (blank(box->text()))
        box->setText(QStringLiteral("$.00"));
}

// Leaving a face box fills a blank, refuses what is no amount and then works out what depends on
// the tax. The blank is filled before the flags are tested, so it becomes $.00 even when the box
// is left for a button.
void frmREAdjustTaxBill::face_LostFocus(int face, bool backward)
{
    QLineEdit* box = txtFace[face];
    if (blank(box->text()))
        box->setText(QStringLiteral("$.00"));
    if (shared().gREFromQuery || mSuppressEvents)
        return;
    // Left backwards, a wrong amount passes without a message so that the user can go back to an
    // earlier box; nothing is worked out from it, and ACCEPT checks the amounts again.
    if (const auto refused = AmountEntryRefusal(box->text(), QStringLiteral("Amounts must be numeric"))) {
        if (backward)
            return;
        ui::msg(*refused, ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
        box->setFocus();
        return;
    }
    // The order counts: the payments divide the taxes just brought up to date. The county has no
    // installments of its own, so its faces need nothing more.
    RecalculateFromFaceAmounts();
    if (taxbill::faceBody(face) == Body::Twp)
        cmdCalculate_Click();
    else if (taxbill::faceBody(face) == Body::School)
        cmdCalculateLate_Click();
}

// Leaving an exclusion box recalculates the taxes, since exclusions lower the municipal and school
// amounts. Unlike other leave reactions it also runs on the way to ACCEPT, so the taxes stored
// include the exclusion typed last.
void frmREAdjustTaxBill::exclusion_LostFocus(QLineEdit* box, bool backward)
{
    if (shared().gREFromQuery || (mSuppressEvents && !mAcceptPressed))
        return;
    // Going backwards over an unreadable or fractional value neither complains nor calculates; a
    // good value still falls through to the recalculation.
    if (backward && (!taxbill::isNumeric(box->text()) || taxbill::holdsCents(box->text())))
        return;
    if (!taxbill::isNumeric(box->text())) {
        const bool homestead = box == txtHSExclusion || box == txtLateHSExclusion;
        ui::msg(homestead ? QStringLiteral("Homestead Exclusion must be numeric") : QStringLiteral("Farmstead Exclusion must be numeric"),
                ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
        box->setFocus();
        // The taxes shown are never those of an exclusion that holds no
        // number ("1,5"); a blank one counts as none.
        if (!blank(box->text())) {
            clearWorkedOut(box);
            return;
        }
    } else if (!wholeDollarsHeld(box)) {
        return;
    }
    // Also reached with a blank box: the message has been shown and the focus is back, but the
    // taxes are still worked out as if there were no exclusion.
    RecalculateTaxes();
}

// The one list of boxes without cents. Typing limits, the leave watch and ACCEPT all use it, so a
// box added here gets all three.
std::vector<QLineEdit*> frmREAdjustTaxBill::wholeDollarBoxes() const
{
    return {txtAssLand, txtAssImpr, txtAdjLand, txtAdjImpr, txtHSExclusion, txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion};
}

// Returns true when the box may be left. Otherwise it tells why and puts the cursor back, so
// callers should stop at once.
bool frmREAdjustTaxBill::wholeDollarsHeld(QLineEdit* box)
{
    if (!taxbill::holdsCents(box->text()))
        return true;
    ui::msg(taxbill::kWholeDollarsText, ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
    box->setFocus();
    return false;
}

// Covers exclusion amounts and installments only. Face amounts have their own leave reaction and
// must not match here, or face_LostFocus would never be reached.
bool frmREAdjustTaxBill::isAmountBox(const QObject* box) const
{
    return box == txtExcFace || box == txtLateExcFace || std::ranges::find(txtPayment, box) != txtPayment.end() ||
           std::ranges::find(txtLatePayment, box) != txtLatePayment.end();
}

// The base that adjustments are counted from. It is the newest version's figure, so a second
// adjustment builds on the first; for an addition it is 0, even when a parcel was copied.
long long frmREAdjustTaxBill::storedAssessment(bool land) const
{
    return !adding() && mrsCurrent ? mrsCurrent->integer(land ? "AssLand" : "AssImpr") : 0;
}

// Says in words why a box cannot be used, or gives nothing when it can. It only judges and neither
// shows a message nor moves the focus, so the change reactions may ask it after each key;
// numberHeld adds the telling. Boxes it has no rule for are accepted.
std::optional<QString> frmREAdjustTaxBill::numberRefusal(QLineEdit* box) const
{
    const QString text = box->text();
    const auto pick = [](bool land, const char* a, const char* b) { return QString::fromLatin1(land ? a : b); };
    if (box == txtAssLand || box == txtAssImpr) {
        // A blank assessment counts as none.
        const bool land = box == txtAssLand;
        if (blank(text))
            return std::nullopt;
        if (!taxbill::isNumeric(text))
            return pick(land, "Assessed land must be numeric", "Assessed improvements must be numeric");
        if (!taxbill::assessmentStorable(text))
            return taxbill::kAssessmentTooLargeText;
        return std::nullopt;
    }
    if (box == txtAdjLand || box == txtAdjImpr) {
        // A blank adjustment, or its sign alone, is none.
        const bool land = box == txtAdjLand;
        if (blank(text) || text.trimmed() == QStringLiteral("-"))
            return std::nullopt;
        if (!taxbill::isNumeric(text))
            return pick(land, "Adjusted land must be numeric", "Adjusted improvements must be numeric");
        // An adjustment is judged together with the stored assessment, because what has to fit is
        // the result and not the difference typed.
        if (!taxbill::assessmentStorable(text, storedAssessment(land)))
            return taxbill::kAssessmentTooLargeText;
        return std::nullopt;
    }
    // The months of an interim frame the ticked bodies are worked out in; a
    // frame standing disabled keeps what the bill holds.
    if (box == txtCTMonths || box == txtSCMonths)
        return box->isEnabled() ? taxbill::interimMonthsRefusal(text, box == txtSCMonths ? QStringLiteral("School") : QStringLiteral("County"))
                                : std::nullopt;
    // An exclusion amount or an installment left empty (none typed, or one the
    // program cleared) lets the focus go: ACCEPT refuses the blank in words.
    if (isAmountBox(box) && blank(text))
        return std::nullopt;
    if (box == txtExcFace || box == txtLateExcFace)
        return AmountEntryRefusal(text, taxbill::kExclusionAmountNotNumericText);
    // The index gives the number in the message: the second box of either half says "Payment #2".
    for (int i = 0; i < 3; ++i)
        if (box == txtPayment[i] || box == txtLatePayment[i])
            return AmountEntryRefusal(text, QStringLiteral("Payment #%1 Amount must be numeric").arg(i + 1));
    return std::nullopt;
}

// numberRefusal with consequences: it tells the reason and returns the focus. False means that the
// caller must not go on.
bool frmREAdjustTaxBill::numberHeld(QLineEdit* box)
{
    const std::optional<QString> refused = numberRefusal(box);
    if (!refused)
        return true;
    // The taxes shown were worked out from other months than those refused.
    if (box == txtCTMonths || box == txtSCMonths)
        clearWorkedOut(nullptr);
    ui::msg(*refused, ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);
    box->setFocus();
    return false;
}

// Blanks what can no longer be right while an entry is unreadable, but never the box being typed
// in. With "26," in the assessed land box, the adjusted land, the taxes and both assessment totals
// go blank. A null argument blanks the taxes alone.
void frmREAdjustTaxBill::clearWorkedOut(QLineEdit* typed)
{
    Suppress quiet(this);
    // The other box of the pair and the totals of the assessment are not
    // worked out from a box that holds no number either.
    if (typed == txtAssLand || typed == txtAdjLand)
        setText(typed == txtAssLand ? txtAdjLand : txtAssLand, QString());
    if (typed == txtAssImpr || typed == txtAdjImpr)
        setText(typed == txtAssImpr ? txtAdjImpr : txtAssImpr, QString());
    // Read after the partner box was blanked: putSheet writes the assessed boxes too, and an
    // earlier copy would put the old figure back.
    taxbill::AdjustSheet s = sheet();
    taxbill::clearTaxes(s);
    putSheet(s);
    noteBlanked();
    // Has to follow putSheet, which writes the assessed total from its copy.
    if (typed == txtAssLand || typed == txtAssImpr || typed == txtAdjLand || typed == txtAdjImpr) {
        setText(txtAdjTotal, QString());
        setText(txtAssTotal, QString());
    }
}

// Refreshes the totals while a tax is being typed. Only sums are worked out here; discounts,
// penalties and installments wait until the box is left. The second argument tells whether the
// last calculation held.
void frmREAdjustTaxBill::showTotals()
{
    Suppress quiet(this);
    taxbill::AdjustSheet s = sheet();
    taxbill::showTotals(s, !m_amountsUnheld);
    putSheet(s);
}

// Ticking opens the exclusion frame and offers the values of the current row; unticking closes it
// and sets both values to 0. Either way the taxes are worked out once at the end.
void frmREAdjustTaxBill::hfFlag_Click(bool late)
{
    if (mSuppressEvents)
        return;
    QCheckBox* box = late ? chkLateHFFlag : chkHFFlag;
    QGroupBox* frame = late ? fraLateExclusion : fraExclusion;
    QLineEdit* hs = late ? txtLateHSExclusion : txtHSExclusion;
    QLineEdit* fs = late ? txtLateFSExclusion : txtFSExclusion;
    {
        // Ends before the recalculation: both boxes are first written quietly, and
        // RecalculateTaxes then sees the frame and the values in their final state.
        Suppress quiet(this);
        if (box->isChecked()) {
            frame->setEnabled(true);
            // The parcel's own homestead and farmstead values; none without a bill.
            hs->setText(mrsCurrent ? QString::number(mrsCurrent->integer(late ? "LateHomesteadValue" : "HomesteadValue"))
                                   : QStringLiteral("0"));
            fs->setText(mrsCurrent ? QString::number(mrsCurrent->integer(late ? "LateFarmsteadValue" : "FarmsteadValue"))
                                   : QStringLiteral("0"));
        } else {
            frame->setEnabled(false);
            hs->setText(QStringLiteral("0"));
            fs->setText(QStringLiteral("0"));
        }
    }
    RecalculateTaxes();
}

// Runs when a body is ticked or unticked, by the user or by the program. It settles the refund
// question for a paid body first and then opens or closes the boxes that belong to the body.
void frmREAdjustTaxBill::body_Click(Body body)
{
    QCheckBox* box = body == Body::County ? chkCounty : body == Body::Twp ? chkTwp : chkSchool;
    bool& own = body == Body::County ? mCountyRefund : body == Body::Twp ? mTwpRefund : mSchoolRefund;
    // The body's refund is withdrawn first, and mRefundWanted falls with the last one. Ticking a
    // paid body again must therefore ask again and cannot rely on an earlier yes.
    own = false;
    if (!mCountyRefund && !mTwpRefund && !mSchoolRefund)
        mRefundWanted = false;

    // Only a bill being adjusted has paid portions to refund.
    if (mrsMaster && !adding() && !blank(mrsMaster->text(payFlagColumn(body)))) {
        // A paid body being unticked needs no question, and its boxes keep the state they have.
        if (!box->isChecked())
            return;
        static const char* const questions[] = {
            "The COUNTY portion of this account has already been paid in full. Do you want to continue and create a COUNTY refund?",
            "The MUNICIPAL portion of this account has already been paid in full. Do you want to continue and create a MUNICIPAL refund?",
            "The SCHOOL portion of this account has already been paid in full. Do you want to continue and create a SCHOOL refund?",
        };
        const int k = body == Body::County ? 0 : body == Body::Twp ? 1 : 2;
        // The test for a reader copy comes first and skips the question when it stops the refund.
        if (taxforms::adjustkit::readerCopyStopsRefund()
            || ui::msg(QString::fromLatin1(questions[k]), ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Adjust A Tax Bill"))
            != ui::Answer::Yes) {
            // Unticking calls this method again from inside; that inner call finds the box
            // unticked and returns, so the question does not come twice.
            box->setChecked(false);
            return;
        }
        mRefundWanted = true;
        own = true;
    }

    const bool county = chkCounty->isChecked(), twp = chkTwp->isChecked(), school = chkSchool->isChecked();
    switch (body) {
    case Body::County:
    case Body::Twp:
        if (body == Body::County) {
            enable({txtCounty, txtC1Face, txtC2Face}, county);
        } else {
            txtTwp->setEnabled(twp);
            for (int i = 1; i <= 5; ++i)
                txtSpecFace[i]->setEnabled(twp);
        }
        // Unticking the county must not close the shared terms while the municipality still needs
        // them, and the other way round.
        enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate}, county || twp);
        break;
    case Body::School:
        if (twp) {
            txtTwp->setEnabled(true);
            for (int i = 1; i <= 5; ++i)
                txtSpecFace[i]->setEnabled(true);
            for (QLineEdit* e : txtPayment)
                e->setEnabled(true);
            enable({txtHSExclusion, txtFSExclusion, txtExcFace}, true);
        } else {
            txtTwp->setEnabled(false);
            for (int i = 1; i <= 5; ++i)
                txtSpecFace[i]->setEnabled(false);
            for (QLineEdit* e : txtPayment)
                e->setEnabled(false);
            txtExcFace->setEnabled(false);
        }
        enable({txtCTIntDate, txtCTMonths, txtCTTaxYear, cmdCTCalculate}, twp);
        if (school) {
            enable({txtSchool, txtSch1Face, txtLateHSExclusion, txtLateFSExclusion, txtLateExcFace}, true);
            for (QLineEdit* e : txtLatePayment)
                e->setEnabled(true);
        } else {
            enable({txtSchool, txtSch1Face, txtLateExcFace}, false);
            for (QLineEdit* e : txtLatePayment)
                e->setEnabled(false);
        }
        enable({txtSCIntDate, txtSCMonths, txtSCTaxYear, cmdSCCalculate}, school);
        break;
    }
}

// --- ACCEPT -------------------------------------------------------------------------------------------

taxbill::AdjustEntry frmREAdjustTaxBill::entry() const
{
    // Collects everything the recording needs: the typed texts, the sheet and the figures without
    // a box of their own.
    taxbill::AdjustEntry e;
    e.countyBill = optCountyBill->isChecked();
    e.billNo = txtBillNo->text();
    e.control = txtControl->text();
    e.map = txtMap->text();
    e.name = txtName->text();
    e.coOwner = txtCoOwner->text();
    e.addr1 = txtAddr1->text();
    e.addr2 = txtAddr2->text();
    e.city = txtCity->text();
    e.state = cboState->currentText();
    e.zipCode = txtZipCode->text();
    e.zipCode2 = txtZipCode2->text();
    e.desc1 = txtDesc1->text();
    e.desc2 = txtDesc2->text();
    e.desc3 = txtDesc3->text();
    e.situsDesc1 = txtSitusDesc1->text();
    e.deedBook = txtDeedBook->text();
    e.deedPage = txtDeedPage->text();
    e.landUse = cboLandUse->currentText();
    e.acreage = txtAcreage->text();
    e.reason = txtReason->text();
    e.aaFlag = chkAAFlag->isChecked();
    e.sheet = sheet();
    // Discounts and penalties come from the last calculation, not from the screen. Call this
    // method only after a calculation that matches the boxes, as ACCEPT does.
    e.computed = m_computed;
    return e;
}

// Checks everything, then stores. The checks run from single boxes to sums: readable numbers,
// whole dollars, taxes that match the terms, amounts, installment totals, reason. Each returns at
// its first refusal with nothing stored. Recalculations sit between them, so moving a check can
// make it judge figures that are not final.
void frmREAdjustTaxBill::cmdAccept_Click()
{
    // ACCEPT runs as the mouse press leaves it: field reactions stand still
    // except those ACCEPT relies on.
    const taxforms::adjustkit::AcceptRunning pressed(mSuppressEvents, mAcceptPressed);

    if (taxforms::adjustkit::readerCopyStopsAccept(adding()))
        return;
    if (taxbill::isNumeric(txtControl->text().trimmed()))
        txtControl->setText(taxbill::normalisedControl(txtControl->text()));
    // A box typed into that holds no number is refused before anything is
    // worked out from it: the adjustments first, whose assessment a blank
    // would otherwise read as none.
    for (QLineEdit* e : {txtAdjLand, txtAdjImpr, txtAssLand, txtAssImpr, txtCTMonths, txtSCMonths})
        if (!numberHeld(e))
            return;
    for (QLineEdit* e : {txtHSExclusion, txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion})
        if (!blank(e->text()) && !taxbill::isNumeric(e->text())) {
            exclusion_LostFocus(e);
            return;
        }
    // After the readability tests, so a blank is the only case left to fill. Writing an assessment
    // box lets assessed_Change run even now, and the taxes follow the 0; the exclusion boxes have
    // no such reaction.
    for (QLineEdit* e : {txtAssLand, txtAssImpr, txtHSExclusion, txtFSExclusion, txtLateHSExclusion, txtLateFSExclusion})
        if (blank(e->text()))
            e->setText(QStringLiteral("0"));
    for (QLineEdit* e : wholeDollarBoxes())
        if (!wholeDollarsHeld(e))
            return;
    // Taxes that could not be worked out are cleared from their boxes: that
    // is told, not that the boxes are blank.
    if (!taxforms::adjustkit::amountsHeld(m_amountsUnheld, m_rates.rateRefusal(), taxbill::kAdjustTitle))
        return;
    // May rewrite the taxes, so it has to come before the amounts are checked.
    if (!taxesOfTheTermsTyped())
        return;
    if (auto r = taxbill::checkAmounts(sheet())) {
        showRefusal(*r);
        return;
    }
    // Brings totals, discounts and penalties into line with the face amounts as they finally
    // stand, a tax typed by hand included. The installment check that follows compares against
    // these totals.
    if (!RecalculateFromFaceAmounts())
        return;
    if (auto r = taxbill::checkInstallmentTotals(sheet())) {
        showRefusal(*r);
        return;
    }

    // Taken after the last recalculation. From here on the values stored come from this copy and
    // not from the boxes.
    taxbill::AdjustEntry e = entry();
    taxbill::AcceptValues v;
    try {
        v = taxbill::prepareAccept(e, m_rates);
    } catch (const db::Error& err) {
        ui::error(err.message(), taxbill::kAdjustTitle);
        return;
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(taxbill::kAdjustTitle);
        return;
    }
    if (auto r = taxbill::checkReason(e.reason)) {
        showRefusal(*r);
        return;
    }

    const bool add = adding();
    // Stays empty unless the user goes through a refund, and then also decides on the closing
    // message about it.
    std::optional<taxbill::RefundPaidRow> refund;
    try {
        if (add) {
            if (auto r = taxbill::checkAddition(e)) {
                showRefusal(*r);
                return;
            }
            setText(txtBillNo, e.billNo);
            // A new bill with a total of zero is possible but unusual, so it needs a yes; any
            // other answer leaves the entries on screen for correction.
            if (taxbill::currencyValue(txtTotal->text()).isZero()
                && ui::msg(taxbill::kZeroTotalQuestion, ui::Buttons::YesNo, ui::Icon::Question, taxbill::kAddTitle) != ui::Answer::Yes) {
                ui::msg(taxbill::kAdditionAborted, ui::Buttons::Ok, ui::Icon::Critical, taxbill::kAddTitle);
                txtReason->setFocus();
                return;
            }
            // The tidied texts are written back to the window before recording, so the user sees
            // what is stored and the print request below uses the same bill number.
            taxbill::tidyAddition(e);
            for (auto [box, text] : {std::pair{txtMap, e.map}, std::pair{txtCoOwner, e.coOwner}, std::pair{txtAddr1, e.addr1},
                                     std::pair{txtAddr2, e.addr2}, std::pair{txtCity, e.city}, std::pair{txtZipCode, e.zipCode},
                                     std::pair{txtZipCode2, e.zipCode2}, std::pair{txtDesc1, e.desc1},
                                     std::pair{txtDesc2, e.desc2}, std::pair{txtDesc3, e.desc3},
                                     std::pair{txtSitusDesc1, e.situsDesc1}, std::pair{txtDeedBook, e.deedBook},
                                     std::pair{txtDeedPage, e.deedPage}, std::pair{txtAcreage, e.acreage}})
                setText(box, text);
            cboState->setEditText(e.state);
            cboLandUse->setEditText(e.landUse);
            // mrsCurrent is passed on only when a parcel was copied in this lookup; a manual entry
            // hands over nothing.
            const std::optional<db::Row> copied = mCopiedMap.isEmpty() ? std::nullopt : mrsCurrent;
            taxbill::recordAddition(e, v, m_rates, copied, Clock::today());
        } else {
            if (!mrsMaster || !mrsCurrent)
                return;
            // The payee of a refund is chosen first: the adjustment and its
            // refund are written together.
            if (mRefundWanted)
                refund = refundPaidPortions();
            // Closed under its refund window: the adjustment is not recorded.
            if (shell::closedWhileWaiting(this))
                return;
            // The refund goes in by pointer, and null means none, so one call covers both cases.
            // The bill's own row and the newest version are both needed, since the adjustment
            // follows on from the latter.
            taxbill::recordAdjustment(*mrsMaster, *mrsCurrent, e, v, Clock::today(), refund ? &*refund : nullptr);
        }
    } catch (const db::Error& err) {
        // The action's rows are written together or not at all.
        ui::error(QStringLiteral("The adjustment could not be recorded; nothing was stored.\n\n") + err.message(), taxbill::kAdjustTitle);
        return;
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(taxbill::kAdjustTitle);
        return;
    }
    // Announced only after the write came back without an error; each failure above has already
    // returned.
    emit adjustmentRecorded();

    if (refund)
        frmRERefundPaid::tellApplied();

    if (shared().gREQueryTCOpen && s_refreshQuery)
        s_refreshQuery();

    ui::msg(QStringLiteral("Adjustment Recorded"), ui::Buttons::Ok, ui::Icon::None, taxbill::kAdjustTitle);

    // The new bill waits in the tax-bill window for the collector to print it.
    mPrintNewBill = false;
    // QPointer turns null if the print window is destroyed in the meantime, which can happen while
    // the messages below wait. The pointer is tested again before its last use for that reason.
    QPointer<frmREPrintTaxBills> bills;
    if (chkPrintBill->isChecked()) {
        bills = frmREPrintTaxBills::open();
        if (bills) {
            // Taken over while the box still holds the number; Clear Screen empties it a few lines
            // further down.
            bills->setBill(txtBillNo->text(), optCountyBill->isChecked() ? TimeFrame::Early : TimeFrame::Late);
            mPrintNewBill = true;
        }
    }

    cmdClearScreen_Click();
    cboAction->setFocus();
    // Last of all, because both Clear Screen and the line above put the focus in this window.
    if (mPrintNewBill && bills)
        bills->focusPrint();
}

// Lets the user settle the refund for the ticked bodies. The new taxes come from the screen, their
// discounts and penalties from m_computed, so ACCEPT must have recalculated before. An empty
// result means that no refund goes with the adjustment.
std::optional<taxbill::RefundPaidRow> frmREAdjustTaxBill::refundPaidPortions()
{
    taxbill::NewAmounts adjusted;
    for (int f = 0; f < taxbill::kFaceCount; ++f) {
        adjusted.face[f] = taxbill::currencyValue(txtFace[f]->text());
        adjusted.disc[f] = m_computed.disc[f];
        adjusted.pen[f] = m_computed.pen[f];
    }
    return taxforms::adjustkit::offerPaidRefund(this, *mrsMaster, *mrsCurrent, {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()},
                                      adjusted, [this] { return refundBill(); }, TaxKind::RealEstate);
}

// Describes the bill for the refund. The control number comes from the stored bill, while name,
// address and map are taken as shown, changes included.
taxbill::RefundPaidBill frmREAdjustTaxBill::refundBill() const
{
    taxbill::RefundPaidBill b = taxforms::adjustkit::refundBill(
        TaxKind::RealEstate, {mrsMaster->text("Control"), txtBillNo->text(), txtAdjNo->text(), optCountyBill->isChecked(), txtName->text(),
                              txtAddr1->text(), txtAddr2->text(), txtCity->text(), cboState->currentText(), txtZipCode->text(),
                              txtZipCode2->text()});
    b.map = txtMap->text();
    // The position in this table is the column number in the refund: 0 to 2 county, 3 the
    // municipality, 4 to 8 the special taxes, 9 and 10 the school, 11 to 13 the three totals. The
    // order must stay as it is.
    const std::pair<QLabel*, QLineEdit*> columns[14] = {
        {lblCounty, txtCounty}, {lblC1Face, txtC1Face}, {lblC2Face, txtC2Face}, {lblTwp, txtTwp},
        {lblSpecFace[1], txtSpecFace[1]}, {lblSpecFace[2], txtSpecFace[2]}, {lblSpecFace[3], txtSpecFace[3]},
        {lblSpecFace[4], txtSpecFace[4]}, {lblSpecFace[5], txtSpecFace[5]}, {lblSchool, txtSchool},
        {lblSch1Face, txtSch1Face}, {lblCTotal, txtCTotal}, {lblTTotal, txtTTotal}, {lblSTotal, txtSTotal}};
    // Caption and box visibility are handed over separately, so the refund can follow the columns
    // and names that showRates set for this installation.
    for (int k = 0; k < 14; ++k) {
        b.columns[k].labelShown = shown(columns[k].first);
        b.columns[k].caption = columns[k].first->text();
        b.columns[k].boxShown = shown(columns[k].second);
    }
    return b;
}
