/*
 * Drives the window that adjusts a per capita tax bill or adds a new one, from the choice of
 * action to the stored record. Choosing an action opens the bill number box, whose lookup either
 * fills the screen from the bill and its later versions or checks that a new number is free. The
 * boxes hold the amounts: they are read into a pc::Sheet, worked on by the pc functions and
 * written back. Because setting a box raises the same signals as typing, mSuppress holds back
 * lookups, totals and refusals while code writes. ACCEPT checks the screen, works the amounts out
 * again, and only then records.
 */
#include "percapita/frmPCAdjustTaxBill.h"

#include "taxbill/StoredRates.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "percapita/PCNames.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "refunds/frmRERefundPaid.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/HandlerWait.h"
#include "shell/LeaveRule.h"
#include "shell/SelectOnEntry.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/WrappedCaption.h"
#include "shell/StateBox.h"
#include "shell/TypingLimit.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/BillLookup.h"
#include "taxbill/PaymentInfo.h"
#include "taxforms/AdjustWindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;
using pc::kAdjustTitle;
using pc::kTaxColumns;

// These start empty and do nothing until set from outside; the query hooks are tested before they
// are called.
std::function<void()> frmPCAdjustTaxBill::s_openQuery;
std::function<void()> frmPCAdjustTaxBill::s_refreshQuery;
std::function<void(const QString&, bool)> frmPCAdjustTaxBill::s_printNewBill;

namespace {

// This is the outer size, window frame included, so Form_Load converts it to a client size. The
// layout has to stay within it: the right-hand buttons end at 11520 + 1335 = 12855 and the interim
// frames at 8520 + 855 = 9375.
constexpr int kWidth = 13000;
constexpr int kHeight = 9860;

using taxforms::adjustkit::blank;
using taxforms::adjustkit::combo;
using taxforms::adjustkit::enable;

// A box for values the window works out or looks up. It is never enabled afterwards, so the user
// cannot type in it, while setText from code still works.
QLineEdit* shownBox(QWidget* parent, const char* name, int l, int t, int w)
{
    QLineEdit* e = edit(parent, name, l, t, w, 285);
    e->setEnabled(false);
    shell::showFromStart(e);
    return e;
}

// The amount rows: box, label, caption, column of the frame, row top.
struct AmountRow {
    const char* box;
    const char* label;
    const char* caption;
    // column is an index into kColumnLeft (0 to 2), not a tax column number; top is measured
    // inside fraAmounts.
    int column, top;
};
// The position in this table is the tax column number used for txtAmount, lblAmount, the rates and
// pc::kTaxColumns, so the order must match theirs. It is not the order on screen: entry 3 (Per
// Capita 2) stands at 1200, below entry 4 (Occupation) at 840.
constexpr AmountRow kAmountRows[pc::kTaxColumnCount] = {
    {"txtCPerCapita", "lblCPerCapita", "Per Capita:", 0, 480},   {"txtCOccupation", "lblCOccuPation", "Occupation:", 0, 840},
    {"txtTPerCapita", "lblTPerCapita", "Per Capita:", 1, 480},   {"txtTPerCapita2", "lblTPerCapita2", "Per Capita 2:", 1, 1200},
    {"txtTOccupation", "lblTOccupation", "Occupation:", 1, 840}, {"txtSPerCapita", "lblSPerCapita", "Per Capita:", 2, 480},
    {"txtSOccupation", "lblSOccupation", "Occupation:", 2, 840},
};
constexpr int kColumnLeft[kBodyCount] = {1440, 5160, 8880};

// Indexed by taxbill::bodyIndex, so the order is county, municipal, school. body_Click asks the
// question when the box of a paid body is ticked.
const char* const kBodyQuestions[kBodyCount] = {
    "The COUNTY portion of this account has already been paid in full. Do you want to continue and create a COUNTY refund?",
    "The MUNICIPAL portion of this account has already been paid in full. Do you want to continue and create a MUNICIPAL refund?",
    "The SCHOOL portion of this account has already been paid in full. Do you want to continue and create a SCHOOL refund?",
};

} // namespace

// Scope guard on mSuppress. The lookup, the action list, the running totals and the refusal of a
// bad amount test that flag and hold back. ComposeNames, ComposePrintAddr and body_Click do not
// test it, so they still run when code changes a name part, a street part or a body tick.
struct frmPCAdjustTaxBill::Suppress : taxforms::adjustkit::Quiet {
    explicit Suppress(frmPCAdjustTaxBill* w) : Quiet(w->mSuppress) {}
};

// The constructor needs the rates in hand, so windows are made through here and the helper
// supplies them. No method of the window replaces the rates later.
frmPCAdjustTaxBill* frmPCAdjustTaxBill::create(QWidget* parent)
{
    return taxforms::adjustkit::makeWithRates<frmPCAdjustTaxBill, pc::AdjustRates>(parent, kAdjustTitle);
}

frmPCAdjustTaxBill::frmPCAdjustTaxBill(pc::AdjustRates rates, QWidget* parent) : QWidget(parent), m_rates(std::move(rates))
{
    setObjectName(QStringLiteral("frmPCAdjustTaxBill"));
    setWindowTitle(kAdjustTitle);
    // The order matters: connectReactions searches for the controls buildControls made, and
    // Form_Load then sets values with the reactions already connected.
    buildControls();
    connectReactions();
    Form_Load();
}

// --- Controls ------------------------------------------------------------------------------

void frmPCAdjustTaxBill::buildControls()
{
    paintPerCapita(this);
    // The position of each entry is its meaning: adding() tests for index 1 and handOverBill
    // selects index 0. A new entry must not shift these two.
    cboAction = taxforms::adjustkit::actionList(this, {QStringLiteral("Adjust An Existing Tax Bill"),
                                             QStringLiteral("Add A New Tax Bill To The Duplicate")},
                                      120, 120, 3615, [this] { cboAction_Click(); });
    optCountyBill = make<QRadioButton>(this, "optCountyBill");
    optCountyBill->setText(QStringLiteral("County Bill #"));
    place(optCountyBill, 3960, 120, 1455, 315);
    optSchoolBill = make<QRadioButton>(this, "optSchoolBill");
    optSchoolBill->setText(QStringLiteral("School Bill #"));
    place(optSchoolBill, 5520, 120, 1455, 315);
    // Only one of the two can be ticked and Form_Load ticks one, so the methods read whichever box
    // is handy and take the other as its opposite.
    exclusiveGroup(this, {optCountyBill, optSchoolBill});
    lblBill = label(this, "lblBill", "Bill #:", 7080, 150, 615);
    // The limit of six characters goes with txtBillNo_Change, which starts the lookup at the
    // sixth. Changing one means changing the other.
    txtBillNo = edit(this, "txtBillNo", 7740, 120, 855, 285, 6);
    lblAdjNo = label(this, "lblAdjNo", "Adj #:", 8700, 150, 615);
    txtAdjNo = shownBox(this, "txtAdjNo", 9360, 120, 495);
    txtAdjNo->setMaxLength(2);

    fraAddress = make<QGroupBox>(this, "fraAddress");
    // Titled without its access key: Alt+R belongs to Clear Screen.
    fraAddress->setTitle(QStringLiteral("Address"));
    place(fraAddress, 120, 600, 11280, 4215);
    QWidget* f = fraAddress;
    const int l1 = 120, b1 = 1380, l2 = 5400, b2 = 6660;
    label(f, "lblControl", "Control #:", l1, 300, 1215);
    txtControl = edit(f, "txtControl", b1, 300, 1095, 285, 8);
    label(f, "lblPrefix", "Prefix:", l1, 660, 1215);
    txtPrefix = edit(f, "txtPrefix", b1, 660, 1215, 285, 30);
    label(f, "lblFName", "First Name:", l1, 1020, 1215);
    txtFName = edit(f, "txtFName", b1, 1020, 2655, 285, 50);
    label(f, "lblMName", "Middle Name:", l1, 1380, 1215);
    txtMName = edit(f, "txtMName", b1, 1380, 2655, 285, 50);
    label(f, "lblLName", "Last Name:", l1, 1740, 1215);
    txtLName = edit(f, "txtLName", b1, 1740, 2655, 285, 50);
    label(f, "lblSuffix", "Suffix:", l1, 2100, 1215);
    txtSuffix = edit(f, "txtSuffix", b1, 2100, 1215, 285, 30);
    label(f, "lblRelationship", "Relationship:", l1, 2460, 1215);
    txtRelationship = edit(f, "txtRelationship", b1, 2460, 2655, 285, 50);
    label(f, "lblName", "Name:", l1, 2820, 1215);
    txtName = shownBox(f, "txtName", b1, 2820, 3855);
    label(f, "lblPrintName", "Print Name:", l1, 3180, 1215);
    txtPrintName = shownBox(f, "txtPrintName", b1, 3180, 3855);
    label(f, "lblAddr1", "Care Of:", l1, 3540, 1215);
    txtAddr1 = edit(f, "txtAddr1", b1, 3540, 3855, 285, 50);

    label(f, "lblStreetNumber", "Street #:", l2, 300, 1215);
    txtStreetNumber = edit(f, "txtStreetNumber", b2, 300, 1095, 285, 10);
    label(f, "lblStreetName", "Street Name:", l2, 660, 1215);
    txtStreetName = edit(f, "txtStreetName", b2, 660, 3255, 285, 50);
    label(f, "lblAddr2", "Print Addr:", l2, 1020, 1215);
    txtAddr2 = shownBox(f, "txtAddr2", b2, 1020, 3255);
    label(f, "lblCity", "City:", l2, 1380, 1215);
    cboCity = combo(f, "cboCity", b2, 1380, 2415);
    label(f, "lblState", "State:", l2, 1740, 1215);
    cboState = combo(f, "cboState", b2, 1740, 735);
    shell::stateBox(cboState);
    label(f, "lblZipCode", "Zipcode:", 7440, 1740, 855);
    txtZipCode = edit(f, "txtZipCode", 8340, 1740, 735, 285, 5);
    label(f, "lblZipDash", "-", 9075, 1740, 135, 255, Qt::AlignCenter);
    txtZipCode2 = edit(f, "txtZipCode2", 9240, 1740, 615, 285, 4);
    label(f, "lblOccuCode", "Status Code:", l2, 2100, 1215);
    cboOccuCode = combo(f, "cboOccuCode", b2, 2100, 1095);
    cboOccuCode->addItems({QStringLiteral("TAX"), QStringLiteral("Non")});
    label(f, "lblOccuDesc", "Description:", l2, 2460, 1215);
    txtOccuDesc = edit(f, "txtOccuDesc", b2, 2460, 3255, 285, 50);
    label(f, "lblOccuValue", "Value:", l2, 2820, 1215);
    txtOccuValue = edit(f, "txtOccuValue", b2, 2820, 1095);
    label(f, "lblBirthdate", "Birthdate:", l2, 3180, 1215);
    txtBirthdate = edit(f, "txtBirthdate", b2, 3180, 1215, 285, 10);
    label(f, "lblReason", "Reason:", l2, 3540, 1215);
    txtReason = edit(f, "txtReason", b2, 3540, 3255, 285, 30);
    chkReportable = check(f, "chkReportable", QStringLiteral("Reportable to Assessment"), l1, 3900, 2655);
    chkUSPS = check(f, "chkUSPS", QStringLiteral("USPS Address Change"), 2880, 3900, 2415);
    chkPrintBill = check(f, "chkPrintBill", QStringLiteral("Print A New Tax Bill"), l2, 3900, 2415);

    fraExonerations = make<QGroupBox>(this, "fraExonerations");
    fraExonerations->setTitle(QStringLiteral("Exonerations"));
    place(fraExonerations, 120, 4920, 5175, 1095);
    chkExoneration = new shell::WrappedCheckBox(fraExonerations);
    chkExoneration->setObjectName(QStringLiteral("chkExoneration"));
    chkExoneration->setText(QStringLiteral("Check here to mark this bill as an exoneration. If this box is checked, this "
                                           "account will not print on the Left For Collection report."));
    place(chkExoneration, 120, 240, 4935, 735);

    fraAdjustCTS = make<QGroupBox>(this, "fraAdjustCTS");
    fraAdjustCTS->setTitle(QStringLiteral("Adjust Tax Amounts For: "));
    place(fraAdjustCTS, 5400, 4920, 6000, 1095);
    chkCounty = check(fraAdjustCTS, "chkCounty", QStringLiteral("County Payment"), 120, 480, 1695);
    chkTwp = check(fraAdjustCTS, "chkTwp", QStringLiteral("Twp/Boro/City Payment"), 1920, 480, 2295);
    chkSchool = check(fraAdjustCTS, "chkSchool", QStringLiteral("School Payment"), 4320, 480, 1575);

    fraAmounts = make<QGroupBox>(this, "fraAmounts");
    place(fraAmounts, 120, 6120, 11280, 2295);
    QWidget* a = fraAmounts;
    lblCounty = label(a, "lblCounty", "County", kColumnLeft[0], 180, 1575, 255, Qt::AlignCenter);
    lblTwp = label(a, "lblTwp", "Township:", kColumnLeft[1], 180, 1575, 255, Qt::AlignCenter);
    lblSchool = label(a, "lblSchool", "School", kColumnLeft[2], 180, 1575, 255, Qt::AlignCenter);
    for (int c = 0; c < pc::kTaxColumnCount; ++c) {
        const AmountRow& r = kAmountRows[c];
        // The caption starts 1275 to the left of its box and is 1215 wide, which leaves a gap of
        // 60. For the county column that is 1440 - 1275 = 165, ending at 1380.
        lblAmount[size_t(c)] = label(a, r.label, r.caption, kColumnLeft[r.column] - 1275, r.top, 1215);
        txtAmount[size_t(c)] = edit(a, r.box, kColumnLeft[r.column], r.top, 1575);
        txtAmount[size_t(c)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shell::typeAmountsOnly(txtAmount[size_t(c)]);
        // An amount is selected when entered, so typing replaces it.
        shell::selectOnEntry(txtAmount[size_t(c)]);
    }
    // The named pointers are second names for the array's boxes, not boxes of their own. They must
    // follow the order of kAmountRows: index 3 is txtTPerCapita2 because entry 3 of the table is.
    txtCPerCapita = txtAmount[0];
    txtCOccupation = txtAmount[1];
    txtTPerCapita = txtAmount[2];
    txtTPerCapita2 = txtAmount[3];
    txtTOccupation = txtAmount[4];
    txtSPerCapita = txtAmount[5];
    txtSOccupation = txtAmount[6];
    // Makes a total's caption and box together: the caption comes back through the reference l,
    // the box as the result.
    auto total = [a](const char* lbl, const char* caption, const char* name, int column, int top, QLabel*& l) {
        l = label(a, lbl, caption, kColumnLeft[column] - 1275, top, 1215);
        QLineEdit* e = shownBox(a, name, kColumnLeft[column], top, 1575);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    txtCTotal = total("lblCTotal", "Tot County:", "txtCTotal", 0, 1560, lblCTotal);
    txtTTotal = total("lblTTotal", "Tot T/B/C:", "txtTTotal", 1, 1560, lblTTotal);
    txtSTotal = total("lblSTotal", "Tot School:", "txtSTotal", 2, 1560, lblSTotal);
    // The grand total borrows the middle column, one row below the body totals (1920 against
    // 1560). It belongs to no single body, so Form_Load does not hide it when the municipal tax is
    // not levied.
    txtTotal = total("lblTotal", "Grand Total:", "txtTotal", 1, 1920, lblTotal);

    // Builds one interim frame and hands its date box, year box and button back through the last
    // three references. The names passed for the boxes must begin with a prefix of three letters,
    // which the captions' names replace.
    auto interim = [this](const char* frame, const QString& title, int left, const char* date, const char* year,
                          const char* calc, QLineEdit*& d, QLineEdit*& y, QPushButton*& b) {
        auto* g = make<QGroupBox>(this, QLatin1String(frame));
        g->setTitle(title);
        place(g, left, 8520, 5640, 855);
        // Skips the first three letters and puts "lbl" in front: "txtCTIntDate" becomes
        // "lblCTIntDate". The temporary byte array lives until the end of the statement, so the
        // pointer holds for the call.
        label(g, (QByteArray("lbl") + (date + 3)).constData(), "Interim Date:", 120, 420, 1095);
        d = edit(g, date, 1260, 390, 1215, 285, 12);
        label(g, (QByteArray("lbl") + (year + 3)).constData(), "Tax Year:", 2580, 420, 855);
        y = edit(g, year, 3480, 390, 735);
        b = button(g, calc, QStringLiteral("Calculate"), 4380, 345, 1095);
        return g;
    };
    fraCountyInterim = interim("fraCountyInterim", QStringLiteral("County/Municipal Interim"), 120, "txtCTIntDate",
                               "txtCTTaxYear", "cmdCTCalculate", txtCTIntDate, txtCTTaxYear, cmdCTCalculate);
    fraSchoolInterim = interim("fraSchoolInterim", QStringLiteral("School Interim"), 5760, "txtSCIntDate", "txtSCTaxYear",
                               "cmdSCCalculate", txtSCIntDate, txtSCTaxYear, cmdSCCalculate);

    cmdAccept = button(this, "cmdAccept", QStringLiteral("&ACCEPT"), 11520, 600, 1335, 495);
    QFont bold = cmdAccept->font();
    bold.setBold(true);
    cmdAccept->setFont(bold);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("Clea&r Screen"), 11520, 1200, 1335);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 11520, 1680, 1335);
    cmdQuery = button(this, "cmdQuery", QStringLiteral("&Query"), 11520, 2160, 1335);
    cmdPaymentInfo = button(this, "cmdPaymentInfo", QStringLiteral("Payment Info"), 11520, 2640, 1335);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 11520, 3120, 1335);

    // Follows the rows as the eye meets them, not the tax column numbers: txtTOccupation at 840
    // comes before txtTPerCapita2 at 1200.
    tabOrder({cboAction, optCountyBill, optSchoolBill, txtBillNo, txtControl, txtPrefix, txtFName, txtMName, txtLName,
              txtSuffix, txtRelationship, txtAddr1, txtStreetNumber, txtStreetName, cboCity, cboState, txtZipCode,
              txtZipCode2, cboOccuCode, txtOccuDesc, txtOccuValue, txtBirthdate, txtReason, chkReportable, chkUSPS,
              chkPrintBill, chkExoneration, chkCounty, chkTwp, chkSchool, txtCPerCapita, txtCOccupation, txtTPerCapita,
              txtTOccupation, txtTPerCapita2, txtSPerCapita, txtSOccupation, txtCTIntDate, txtCTTaxYear, cmdCTCalculate,
              txtSCIntDate, txtSCTaxYear, cmdSCCalculate, cmdAccept, cmdClearScreen, cmdPrintScreen, cmdQuery,
              cmdPaymentInfo, cmdExit});
}

void frmPCAdjustTaxBill::connectReactions()
{
    // findChildren also reaches boxes inside the group frames, but only those that exist by now. A
    // text or combo box created after this loop would get no reaction on focus or keys.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    shell::starInOpensScanner(cboAction, txtBillNo);
    // textChanged is raised for text set by code too. The repeated call is stopped in
    // txtBillNo_LostFocus, which tests mSuppress.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    // The totals follow each key typed into an amount box: they belong to the
    // boxes shown, or are blank while one holds no number ("1," on the way to "1,500").
    for (QLineEdit* e : txtAmount)
        connect(e, &QLineEdit::textChanged, this, [this] {
            // putSheet writes these same boxes. Without this test its writes would call ShowTotals
            // again, which ends in putSheet.
            if (!mSuppress)
                ShowTotals();
        });
    for (QLineEdit* e : {txtPrefix, txtFName, txtMName, txtLName, txtSuffix})
        connect(e, &QLineEdit::textChanged, this, [this] { ComposeNames(); });
    for (QLineEdit* e : {txtStreetNumber, txtStreetName})
        connect(e, &QLineEdit::textChanged, this, [this] { ComposePrintAddr(); });
    // toggled is raised whenever the tick changes, by the user or by setChecked, and not when the
    // value stays the same. Form_Load, dropOtherKind and lookupForAdjusting therefore run
    // body_Click through their ticks.
    connect(chkCounty, &QCheckBox::toggled, this, [this] { body_Click(Body::County); });
    connect(chkTwp, &QCheckBox::toggled, this, [this] { body_Click(Body::Twp); });
    connect(chkSchool, &QCheckBox::toggled, this, [this] { body_Click(Body::School); });
    connect(cmdAccept, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdAccept_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdClearScreen_Click);
    connect(cmdPrintScreen, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdPrintScreen_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdQuery_Click);
    connect(cmdPaymentInfo, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdPaymentInfo_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdExit_Click);
    connect(cmdCTCalculate, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdCTCalculate_Click);
    connect(cmdSCCalculate, &QPushButton::clicked, this, &frmPCAdjustTaxBill::cmdSCCalculate_Click);
}

void frmPCAdjustTaxBill::Form_Load()
{
    Suppress quiet(this);
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    // A column whose tax is zero has no box, for the window's life.
    for (int c = 0; c < pc::kTaxColumnCount; ++c) {
        lblAmount[size_t(c)]->setVisible(m_rates.levied(c));
        txtAmount[size_t(c)]->setVisible(m_rates.levied(c));
    }
    const std::tuple<Body, QLabel*, QLabel*, QLineEdit*> groups[] = {
        {Body::County, lblCounty, lblCTotal, txtCTotal}, {Body::Twp, lblTwp, lblTTotal, txtTTotal},
        {Body::School, lblSchool, lblSTotal, txtSTotal}};
    for (const auto& [body, heading, totalLabel, totalBox] : groups) {
        // The tick box is hidden with the heading and total, so shown(bodyBox(b)) serves the other
        // methods as the test for whether a body levies a tax.
        const bool taxed = m_rates.taxed(body);
        for (QWidget* w : {static_cast<QWidget*>(heading), static_cast<QWidget*>(totalLabel), static_cast<QWidget*>(totalBox),
                           static_cast<QWidget*>(bodyBox(body))})
            w->setVisible(taxed);
    }
    (m_rates.schoolBillsOut(Clock::today()) ? optSchoolBill : optCountyBill)->setChecked(true);
    // Spaces and case are ignored: "t " gives Township, "B" gives Borough, and anything else, a
    // blank flag included, gives City.
    const QString bt = m_rates.btFlag.trimmed().toUpper();
    lblTwp->setText(bt == QStringLiteral("T") ? QStringLiteral("Township:") : bt == QStringLiteral("B") ? QStringLiteral("Borough:")
                                                                                                        : QStringLiteral("City:"));
    try {
        for (const db::Row& r : db::select(QStringLiteral("SELECT State FROM tbl_States")))
            cboState->addItem(r.text("State"));
    } catch (const db::Error&) {
        // The list only helps typing; the box takes any text.
    }
    // Qt selects the first entry added to an empty combo box. Setting -1 takes that back, so both
    // boxes start with nothing chosen.
    cboState->setCurrentIndex(-1);
    cboOccuCode->setCurrentIndex(-1);
    // Ticking runs body_Click, which enables the amount boxes and interim fields. The disabling
    // below has to come after it, or those fields would be open before an action is chosen.
    for (QCheckBox* c : {chkCounty, chkTwp, chkSchool})
        c->setChecked(true);
    cboAction->setCurrentIndex(-1);
    // Until an action is chosen only the action list and Query are opened for use; cboAction_Click
    // and the lookups enable the rest step by step.
    enable({chkCounty, chkTwp, chkSchool, optCountyBill, optSchoolBill, txtBillNo, txtControl, txtPrefix, txtFName, txtMName,
            txtLName, txtSuffix, txtRelationship, txtAddr1, txtStreetNumber, txtStreetName, cboCity, cboState, txtZipCode,
            txtZipCode2, cboOccuCode, txtOccuDesc, txtOccuValue, txtBirthdate, txtReason, chkReportable, chkUSPS,
            chkPrintBill, cmdAccept, cmdPaymentInfo, txtCTIntDate, txtCTTaxYear, txtSCIntDate, txtSCTaxYear,
            cmdCTCalculate, cmdSCCalculate},
           false);
    for (QLineEdit* e : txtAmount)
        e->setEnabled(false);
    enable({cboAction, cmdQuery}, true);
    mAccepting = false;
}

void frmPCAdjustTaxBill::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::adjustkit::placeOnFirstShow(this, m_placed, kWidth, kHeight, cboAction);
}

void frmPCAdjustTaxBill::closeWindow() { frmTaxCollector::closeChild(this); }

// --- Small helpers --------------------------------------------------------------------------

bool frmPCAdjustTaxBill::adding() const { return cboAction->currentIndex() == 1; }

// isVisibleTo asks whether the control would show if the window did. Plain isVisible is false for
// everything before the window is first shown, so columns that levy a tax would count as hidden.
bool frmPCAdjustTaxBill::shown(QWidget* w) const { return w->isVisibleTo(const_cast<frmPCAdjustTaxBill*>(this)); }

QCheckBox* frmPCAdjustTaxBill::bodyBox(Body b) const
{
    return b == Body::County ? chkCounty : b == Body::Twp ? chkTwp : chkSchool;
}

void frmPCAdjustTaxBill::showRefusal(const taxbill::Refusal& r) { taxforms::adjustkit::showRefusal(this, r); }

void frmPCAdjustTaxBill::enableBody(Body b, bool on)
{
    // The columns of one body lie side by side, so a first column and a count describe them.
    // Hidden boxes are switched too, which has no effect on screen.
    for (int c = pc::firstColumn(b); c < pc::firstColumn(b) + pc::columnCount(b); ++c)
        txtAmount[size_t(c)]->setEnabled(on);
}

void frmPCAdjustTaxBill::enableInterim()
{
    // County and municipality share one interim frame, so either tick opens it; the school frame
    // depends on the school tick alone.
    const bool ct = chkCounty->isChecked() || chkTwp->isChecked();
    enable({txtCTIntDate, txtCTTaxYear, cmdCTCalculate}, ct);
    enable({txtSCIntDate, txtSCTaxYear, cmdSCCalculate}, chkSchool->isChecked());
}

// --- Reactions and keys ---------------------------------------------------------------------

bool frmPCAdjustTaxBill::eventFilter(QObject* watched, QEvent* event)
{
    // The last control to gain focus is remembered, because the helper that works out where the
    // focus is going needs it when a control is left.
    if (event->type() == QEvent::FocusIn) {
        m_focus = watched;
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        QWidget* to = taxforms::adjustkit::leavingTo(this, watched, event, m_focus);
        if (!to)
            return false;
        // A command button pressed with the mouse or its access key keeps the
        // field being left from reacting; left backwards, a box refuses
        // nothing: ACCEPT checks it again.
        const shell::Leaving how = shell::leaving(this, static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event),
                                                  {cmdAccept, cmdQuery, cmdClearScreen, cmdPrintScreen, cmdExit, cmdPaymentInfo}, false);
        // With mSuppress set, a bill number is not looked up and an interim date is not checked. A
        // valid amount is still worked out, but a bad one is not complained about, so the pressed
        // button acts without a message in its way.
        const bool byButton = how == shell::Leaving::Unchecked;
        const bool backward = how == shell::Leaving::Backward;
        // The old value is put back at the end rather than false, because focus can also move
        // while a Suppress is alive or ACCEPT is running, and their hold must not end here.
        const bool oldSuppress = mSuppress;
        if (byButton)
            mSuppress = true;
        if (watched == txtBillNo)
            txtBillNo_LostFocus();
        else if ((watched == txtCTIntDate || watched == txtSCIntDate) && !mSuppress && !backward)
            taxforms::adjustkit::interimDateLeft(static_cast<QLineEdit*>(watched),
                                                 watched == txtSCIntDate ? QStringLiteral("School") : QStringLiteral("County"));
        else
            for (int c = 0; c < pc::kTaxColumnCount; ++c)
                if (watched == txtAmount[size_t(c)])
                    amount_LostFocus(c, backward);
        mSuppress = oldSuppress;
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key that starts a scan is consumed here, so it does not also end up as text in the
        // box.
        if ((watched == txtBillNo || watched == cboAction) && shell::startsScan(txtBillNo, key))
            return true;
        if (watched == txtBillNo)
            return typeInCapitals(txtBillNo, key);
    }
    return false;
}

void frmPCAdjustTaxBill::cboAction_Click()
{
    // A bill handed over from the query sets the action by code and runs its own lookup, so this
    // reaction must not do its share as well. The same goes for changes made under Suppress or
    // during ACCEPT.
    if (shared().gPCFromQuery || mSuppress || mAccepting)
        return;
    if (!taxforms::adjustkit::actionChosen(cboAction))
        return;
    const int index = cboAction->currentIndex();
    // The action stays locked until Clear Screen, so a screen half filled for one action cannot
    // turn into the other.
    cboAction->setEnabled(false);
    enable({optCountyBill, optSchoolBill, txtBillNo}, true);
    if (index == 1) {
        {
            // Zeros go into all the boxes first because fillYearly writes only the visible ones. A
            // hidden column keeps its "0", and the sheet reads a number there too. Suppress spares
            // a new total for each box written.
            Suppress quiet(this);
            for (QLineEdit* e : txtAmount)
                e->setText(QStringLiteral("0"));
            for (QLineEdit* e : {txtCTotal, txtTTotal, txtSTotal, txtTotal})
                e->setText(QStringLiteral("0"));
        }
        enable({txtControl, txtPrefix, txtFName, txtMName, txtLName, txtSuffix, txtRelationship, txtAddr1, txtStreetNumber,
                txtStreetName, cboCity, cboState, txtZipCode, txtZipCode2, cboOccuCode, txtOccuDesc, txtOccuValue,
                txtBirthdate, txtReason, chkReportable, chkUSPS, chkPrintBill, cmdAccept},
               true);
        enable({cmdPaymentInfo, cmdQuery}, false);
        for (Body b : kBodies) {
            if (shown(bodyBox(b)))
                bodyBox(b)->setEnabled(true);
            enableBody(b, bodyBox(b)->isChecked());
            fillYearly(b);
        }
        // Needed once after the loop: fillYearly writes under Suppress, so the totals have not
        // followed the amounts yet.
        ShowTotals();
        enableInterim();
        txtBillNo->setFocus();
        return;
    }
    txtBillNo->setFocus();
    // When adjusting, a number already standing in the box is looked up at once, without waiting
    // for the box to be left.
    if (!blank(txtBillNo->text()))
        txtBillNo_LostFocus();
}

// Add mode: a ticked body's visible boxes take its yearly taxes, an unticked one's "$0.00".
void frmPCAdjustTaxBill::fillYearly(Body b)
{
    if (!bodyBox(b)->isChecked()) {
        Suppress quiet(this);
        for (int c = pc::firstColumn(b); c < pc::firstColumn(b) + pc::columnCount(b); ++c)
            if (shown(txtAmount[size_t(c)]))
                txtAmount[size_t(c)]->setText(QStringLiteral("$0.00"));
        return;
    }
    putYearly(b, true);
}

// A flat tax stored beyond what a box holds (or a rate beyond the bound) is
// told and fills no box; it works nothing afresh, so an earlier refusal stands.
bool frmPCAdjustTaxBill::putYearly(Body b, bool onlyShown)
{
    // The texts are worked out into this array before a box is touched. If the third amount is
    // refused, the first two have not been written, and the boxes keep what they had.
    std::array<QString, pc::kTaxColumnCount> texts;
    const int first = pc::firstColumn(b), end = first + pc::columnCount(b);
    if (!taxforms::adjustkit::amountsWorkedOut(
            m_amountsUnheld, m_rates.rateRefusal,
            [&] {
                for (int c = first; c < end; ++c)
                    texts[size_t(c)] = pc::amountText(m_rates.yearlyAmount(c));
            },
            kAdjustTitle, false))
        return false;
    // The totals do not follow these writes. A caller has to run ShowTotals or
    // ComputeDiscountPenalty afterwards, as the present ones do.
    Suppress quiet(this);
    for (int c = first; c < end; ++c)
        if (!onlyShown || shown(txtAmount[size_t(c)]))
            txtAmount[size_t(c)]->setText(texts[size_t(c)]);
    return true;
}

void frmPCAdjustTaxBill::txtBillNo_Change()
{
    // A lone star is no bill number. Emptying the box raises this signal once more with an empty
    // text, which passes both tests and does nothing.
    if (txtBillNo->text().trimmed() == QStringLiteral("*")) {
        txtBillNo->setText(QString());
        return;
    }
    // "12345" waits until the box is left; "123456" is looked up with its last key.
    if (txtBillNo->text().size() == 6)
        txtBillNo_LostFocus();
}

void frmPCAdjustTaxBill::cmdClearScreen_Click()
{
    // Forgets an earlier refusal of amounts. While it stands, ShowTotals is told to show no
    // totals, and that must not carry over to the next bill.
    m_amountsUnheld = {};
    Suppress quiet(this);
    txtBillNo->setText(QString());
    txtAdjNo->setText(QString());
    enable({chkCounty, chkTwp, chkSchool}, false);
    // txtPrintName is not in this list: emptying the name parts runs ComposeNames, which writes
    // it.
    for (QLineEdit* e : {txtControl, txtName, txtPrefix, txtFName, txtMName, txtLName, txtSuffix, txtRelationship, txtAddr1,
                         txtAddr2, txtStreetNumber, txtStreetName, txtZipCode, txtZipCode2, txtOccuDesc, txtOccuValue,
                         txtBirthdate, txtReason, txtCTotal, txtTTotal, txtSTotal, txtTotal, txtCTIntDate, txtCTTaxYear,
                         txtSCIntDate, txtSCTaxYear})
        e->setText(QString());
    for (QComboBox* c : {cboCity, cboState, cboOccuCode})
        c->setEditText(QString());
    for (QLineEdit* e : txtAmount)
        e->setText(QString());
    for (QCheckBox* c : {chkReportable, chkUSPS, chkPrintBill, chkExoneration})
        c->setChecked(false);
    cboAction->setEnabled(true);
    enable({optCountyBill, optSchoolBill, txtBillNo, txtControl, txtPrefix, txtFName, txtMName, txtLName, txtSuffix,
            txtRelationship, txtAddr1, txtStreetNumber, txtStreetName, cboCity, cboState, txtZipCode, txtZipCode2,
            cboOccuCode, txtOccuDesc, txtOccuValue, txtBirthdate, txtReason, chkReportable, chkUSPS, chkPrintBill,
            cmdAccept, cmdPaymentInfo, txtCTIntDate, txtCTTaxYear, txtSCIntDate, txtSCTaxYear, cmdCTCalculate,
            cmdSCCalculate},
           false);
    for (QLineEdit* e : txtAmount)
        e->setEnabled(false);
    cmdQuery->setEnabled(true);
    // Suppress is still alive here, so going back to no action does not run cboAction_Click.
    cboAction->setCurrentIndex(-1);
    // The bill on screen goes with its refund choices.
    m_master.reset();
    m_current = db::Row();
    mNextAdjNo = 1;
    mPaidRefund = mCountyRefund = mTwpRefund = mSchoolRefund = false;
    // In a handover the lookup follows at once, so the focus is not sent to the action list.
    if (!shared().gPCFromQuery)
        cboAction->setFocus();
}

void frmPCAdjustTaxBill::cmdExit_Click() { closeWindow(); }

void frmPCAdjustTaxBill::cmdPrintScreen_Click() { printing::printScreen(this); }

void frmPCAdjustTaxBill::cmdQuery_Click()
{
    if (s_openQuery)
        s_openQuery();
}

void frmPCAdjustTaxBill::cmdPaymentInfo_Click()
{
    // Only lookupForAdjusting sets m_master, near its end, so nothing happens here while no bill
    // is loaded or a new one is being added.
    if (!m_master)
        return;
    SharedState& s = shared();
    s.gPaymentInfo = taxbill::BuildPCPaymentInfo(*m_master, m_rates.twpboroRow);
    if (!blank(s.gPaymentInfo))
        ui::msg(s.gPaymentInfo, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Payment Information"));
    else
        ui::msg(QStringLiteral("There have been no payments made on this account"), ui::Buttons::Ok, ui::Icon::Information,
                QStringLiteral("Receive Payments"));
    txtReason->setFocus();
}

void frmPCAdjustTaxBill::handOverBill(std::optional<bool> schoolBill, const QString& billNo)
{
    // The steps depend on this order. Clearing resets the action, so the action is chosen after
    // it; the bill option must stand before the lookup, which reads it. gPCFromQuery has to be set
    // beforehand, or choosing the action would run cboAction_Click as well.
    cmdClearScreen_Click();
    cboAction->setCurrentIndex(0);
    taxforms::adjustkit::setBillOption(optCountyBill, optSchoolBill, schoolBill);
    // mSuppress is handed over because placing a number of six characters would start a lookup
    // through txtBillNo_Change, and the lookup passed here would be a second one.
    taxforms::adjustkit::lookUpOnce(mSuppress, txtBillNo, billNo, [this] { txtBillNo_LostFocus(); });
}

bool frmPCAdjustTaxBill::showsSchoolNumber() const { return optSchoolBill->isChecked(); }

void frmPCAdjustTaxBill::takeScannedBill(std::optional<bool> schoolBill, const QString& billNo)
{
    taxforms::adjustkit::scannedForAdjusting(mSuppress, cboAction, optCountyBill, optSchoolBill, schoolBill, txtBillNo, billNo,
                                   [this] { txtBillNo_LostFocus(); });
}

// --- Bill lookup ------------------------------------------------------------------------------

void frmPCAdjustTaxBill::txtBillNo_LostFocus()
{
    // Reached on leaving the box, on the sixth character and from handovers. An empty box is
    // passed over, so the user can leave it without a message.
    if (mSuppress || blank(txtBillNo->text()))
        return;
    {
        // If the rewritten number has six characters, txtBillNo_Change would start this lookup
        // again from inside itself; Suppress stops that.
        Suppress quiet(this);
        txtBillNo->setText(BillNumberText(txtBillNo->text()));
    }
    mNextAdjNo = 1;
    try {
        if (adding())
            lookupForAdding();
        else
            lookupForAdjusting();
    } catch (const db::Error& e) {
        // When adjusting, a database error leaves m_master empty, since it is cleared first and
        // set only after the reading is done. ACCEPT then returns without recording.
        ui::error(e.message(), kAdjustTitle);
    }
}

void frmPCAdjustTaxBill::lookupForAdding()
{
    const bool school = optSchoolBill->isChecked();
    if (taxbill::masterByBillNumber(txtBillNo->text(), school, std::nullopt, TaxKind::PerCapita)) {
        ui::msg(QStringLiteral("Bill Number Already Used - Choose another Bill Number"), ui::Buttons::Ok, ui::Icon::Warning,
                kAdjustTitle);
        {
            // Emptied quietly, and the focus goes back so that another number can be typed.
            Suppress quiet(this);
            txtBillNo->setText(QString());
        }
        txtBillNo->setFocus();
    }
    dropOtherKind();
}

// The other kind's bodies have no part in a new bill: unticked, their amounts go to nothing.
void frmPCAdjustTaxBill::dropOtherKind()
{
    const bool school = optSchoolBill->isChecked();
    for (Body b : kBodies) {
        // Skips the bodies that belong to the bill's kind. For a school bill, School gives true ==
        // true and is kept, while County gives false == true and is dropped; for a county bill it
        // is the reverse.
        if ((b == Body::School) == school)
            continue;
        // Unticking runs body_Click, which in add mode writes "$0.00" into the body's visible
        // boxes and renews the totals. A box already unticked raises no signal and keeps its
        // amounts.
        bodyBox(b)->setChecked(false);
        bodyBox(b)->setEnabled(false);
    }
}

void frmPCAdjustTaxBill::lookupForAdjusting()
{
    // Nothing of a bill shown before carries over to this one.
    {
        // FillFromBillRow writes these fields only when a row has them, so values of the previous
        // bill would otherwise stay on screen beside the new one.
        Suppress quiet(this);
        for (QLineEdit* e : {txtAdjNo, txtCTIntDate, txtCTTaxYear, txtSCIntDate, txtSCTaxYear})
            e->setText(QString());
        chkExoneration->setChecked(false);
    }
    m_master.reset();
    mPaidRefund = mCountyRefund = mTwpRefund = mSchoolRefund = false;
    const pc::BillHistory h = pc::findBill(txtBillNo->text(), optSchoolBill->isChecked(),
                                           taxbill::handOverControl(shared().gPCFromQuery));
    if (h.outcome == pc::BillHistory::Outcome::NotOnFile) {
        ui::msg(QStringLiteral("Bill Number Not On File"), ui::Buttons::Ok, ui::Icon::Warning, kAdjustTitle);
        cmdClearScreen_Click();
        return;
    }
    // m_current is the version the next adjustment builds on: the original bill at first, then
    // each adjustment in turn.
    m_current = h.master;
    FillFromBillRow(h.master, false);
    // One message only, and an adjustment takes precedence when the bill also has address changes.
    if (h.adjusted || h.readdressed)
        ui::msg(h.adjusted ? QStringLiteral("Original Bill Before Adjustment") : QStringLiteral("Original Bill Before Address Change"),
                ui::Buttons::Ok, ui::Icon::None, kAdjustTitle);
    // Reports a broken chain of records and closes the window. The caller must return at once
    // after it, so that no more is done with the bill.
    auto integrityFailure = [this](db::IntegrityError error) {
        ui::msg(db::integrityErrorText(error), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        closeWindow();
    };
    // Tested before the loop, so no adjustment is shown from a broken set. The same test for
    // addresses comes after the loop, when the adjustments have already been stepped through.
    if (h.outcome == pc::BillHistory::Outcome::IncompleteAdjustment) {
        integrityFailure(db::IntegrityError::IncompleteAdjustment);
        return;
    }
    // Each version is laid over the one before, so the last in the list stays on screen and in
    // m_current. If its AdjNo is 2, mNextAdjNo ends as 3.
    for (const db::Row& v : h.adjustments) {
        m_current = v;
        FillFromBillRow(v, true);
        mNextAdjNo = int(v.integer("AdjNo")) + 1;
        ui::msg(QStringLiteral("Adjustment Encountered"), ui::Buttons::Ok, ui::Icon::None, kAdjustTitle);
    }
    if (h.outcome == pc::BillHistory::Outcome::IncompleteAddress) {
        integrityFailure(db::IntegrityError::IncompleteAddress);
        return;
    }
    // An address change replaces only name and address. m_current stays with the last adjustment,
    // or with the original bill if there is none.
    for (const db::Row& a : h.addresses) {
        FillFromAddressRow(a);
        ui::msg(QStringLiteral("Address Change Encountered"), ui::Buttons::Ok, ui::Icon::None, kAdjustTitle);
    }

    const db::Row& master = h.master;
    SharedState& s = shared();
    s.gPaymentInfo = taxbill::BuildPCPaymentInfo(master, m_rates.twpboroRow);
    if (!blank(s.gPaymentInfo))
        ui::msg(s.gPaymentInfo, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Payment Information"));

    // Paid in full: every body shown carries a pay flag (a body levying nothing counts as paid).
    bool paidInFull = true;
    for (Body b : kBodies)
        if (shown(bodyBox(b)) && blank(master.text(payFlagColumn(b))))
            paidInFull = false;
    // The refund question comes up only for a bill paid in full. The helper sets the four refund
    // flags through its references; when it returns false the bill is dropped and the screen
    // cleared.
    if (paidInFull && !taxforms::adjustkit::goOnToRefund(master, mPaidRefund, mCountyRefund, mTwpRefund, mSchoolRefund)) {
        cmdClearScreen_Click();
        return;
    }
    // Set only after every early return, so a loaded m_master means the lookup went through. It
    // must also be set before the ticks below, because body_Click reads it.
    m_master = master;

    Suppress quiet(this);
    // The number is locked with the loaded bill, so the screen cannot show one bill under the
    // number of another. Clear Screen releases it by way of the action list.
    enable({optCountyBill, optSchoolBill, txtBillNo}, false);
    enable({txtReason, chkPrintBill}, true);
    const bool* refund[kBodyCount] = {&mCountyRefund, &mTwpRefund, &mSchoolRefund};
    for (Body b : kBodies) {
        QCheckBox* c = bodyBox(b);
        if (!shown(c))
            continue;
        const bool flagBlank = blank(master.text(payFlagColumn(b)));
        // Copied before the tick changes, because setChecked runs body_Click, which sets the
        // body's refund flag to false.
        const bool wanted = *refund[taxbill::bodyIndex(b)];
        // A tick stays only on an unpaid body with no refund or a paid body with one. With the
        // county paid, the school unpaid and no refund chosen, County is unticked and School keeps
        // its tick.
        if ((!flagBlank && !wanted) || (wanted && flagBlank))
            c->setChecked(false);
        c->setEnabled(true);
    }
    // A tick that did not change raises no signal, so body_Click cannot be relied on here and the
    // amount boxes are set for all bodies.
    for (Body b : kBodies)
        enableBody(b, bodyBox(b)->isChecked());
    enable({cmdAccept, cmdPaymentInfo}, true);
    cmdQuery->setEnabled(false);
    enableInterim();
    txtReason->setFocus();
}

void frmPCAdjustTaxBill::FillFromBillRow(const db::Row& r, bool adjustment)
{
    Suppress quiet(this);
    txtControl->setText(r.text("Control"));
    fillNameAndAddress(r);
    cboOccuCode->setEditText(r.text("OccuCode").trimmed());
    txtOccuDesc->setText(r.text("OccuDesc").trimmed());
    txtOccuValue->setText(r.text("OccuValue").trimmed());
    txtBirthdate->setText(r.isNull("Birthdate") ? QString() : FormatDate(r.date("Birthdate")));
    FillAmounts(r);
    // The adjustment number and exoneration flag are read only from adjustment rows; for the
    // original bill both fields stay as lookupForAdjusting cleared them.
    if (adjustment) {
        txtAdjNo->setText(QString::number(r.integer("AdjNo")));
        chkExoneration->setChecked(r.text("ExonFlag").trimmed().toUpper() == QStringLiteral("E"));
    }
    // A row without an interim date leaves the fields alone, so a date from an earlier version
    // stays visible under later ones that have none.
    if (!r.isNull("CTIntDate")) {
        txtCTIntDate->setText(FormatDate(r.date("CTIntDate")));
        txtCTTaxYear->setText(r.text("CTTaxYear"));
    }
    if (!r.isNull("SCIntDate")) {
        txtSCIntDate->setText(FormatDate(r.date("SCIntDate")));
        txtSCTaxYear->setText(r.text("SCTaxYear"));
    }
}

void frmPCAdjustTaxBill::FillFromAddressRow(const db::Row& r)
{
    Suppress quiet(this);
    fillNameAndAddress(r);
    // Composed here outright, because the signal that normally does it is raised only when a name
    // part changes, and an address change may keep the same name.
    txtPrintName->setText(pc::printName({txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(), txtSuffix->text()}));
}

// The stored name first; the parts written after it compose it again when they change.
void frmPCAdjustTaxBill::fillNameAndAddress(const db::Row& r)
{
    txtName->setText(r.text("Name").trimmed());
    // Addr2 is written before the street number and street name for the same reason as the name:
    // if either changes, ComposePrintAddr replaces the stored text. When the parts equal those on
    // screen, the stored text stands.
    for (auto [e, col] : {std::pair{txtPrefix, "Prefix"}, std::pair{txtLName, "LName"}, std::pair{txtFName, "FName"},
                          std::pair{txtMName, "MName"}, std::pair{txtSuffix, "Suffix"}, std::pair{txtRelationship, "Relationship"},
                          std::pair{txtAddr1, "Addr1"}, std::pair{txtAddr2, "Addr2"}, std::pair{txtStreetNumber, "StreetNumber"},
                          std::pair{txtStreetName, "StreetName"}})
        e->setText(r.text(QLatin1String(col)).trimmed());
    cboCity->setEditText(r.text("City").trimmed());
    cboState->setEditText(r.text("State").trimmed());
    txtZipCode->setText(r.text("ZipCode").trimmed());
    txtZipCode2->setText(r.text("ZipCode2").trimmed());
}

void frmPCAdjustTaxBill::FillAmounts(const db::Row& r)
{
    Suppress quiet(this);
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c)
        txtAmount[c]->setText(pc::amountText(r.money(QLatin1String(kTaxColumns[c].face))));
    // The boxes were filled under Suppress, so the totals are brought up to date once, when all
    // amounts are in place.
    ShowTotals();
}

void frmPCAdjustTaxBill::ComposeNames()
{
    const pc::NameParts p{txtPrefix->text(), txtFName->text(), txtMName->text(), txtLName->text(), txtSuffix->text()};
    txtName->setText(pc::composedName(p));
    txtPrintName->setText(pc::printName(p));
}

void frmPCAdjustTaxBill::ComposePrintAddr() { txtAddr2->setText(pc::printAddress({txtStreetNumber->text(), txtStreetName->text()})); }

// --- Amounts ---------------------------------------------------------------------------------

pc::Sheet frmPCAdjustTaxBill::sheet() const
{
    // The boxes themselves are the store of the amounts, as text. Whatever is typed goes along as
    // it is, so a sheet may hold something that is not a number.
    pc::Sheet s;
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c)
        s.face[c] = txtAmount[c]->text();
    s.cTotal = txtCTotal->text();
    s.tTotal = txtTTotal->text();
    s.sTotal = txtSTotal->text();
    s.total = txtTotal->text();
    return s;
}

void frmPCAdjustTaxBill::putSheet(const pc::Sheet& s)
{
    Suppress quiet(this);
    // Only boxes whose text differs are written. setText moves the cursor to the end and drops the
    // selection, and this runs on each key typed into an amount, so an unconditional write would
    // disturb the typing.
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c)
        if (txtAmount[c]->text() != s.face[c])
            txtAmount[c]->setText(s.face[c]);
    txtCTotal->setText(s.cTotal);
    txtTTotal->setText(s.tTotal);
    txtSTotal->setText(s.sTotal);
    txtTotal->setText(s.total);
}

bool frmPCAdjustTaxBill::ComputeDiscountPenalty()
{
    // The work is done on copies of the sheet and the versions. Both are put in place only on
    // success, so a refusal halfway leaves amounts, discounts and penalties as they were.
    pc::Sheet s = sheet();
    pc::Versions v = m_versions;
    if (!taxforms::adjustkit::amountsWorkedOut(m_amountsUnheld, m_rates.rateRefusal,
                                                [&] { pc::ComputeDiscountPenalty(s, v, m_rates); }, kAdjustTitle)) {
        // No totals of other amounts stand beside the amounts shown.
        pc::Sheet shown = sheet();
        pc::ShowTotals(shown, false);
        putSheet(shown);
        return false;
    }
    m_versions = v;
    putSheet(s);
    return true;
}

void frmPCAdjustTaxBill::ShowTotals()
{
    pc::Sheet s = sheet();
    // While a refusal of amounts stands, the totals are withheld even if the boxes hold valid
    // numbers.
    pc::ShowTotals(s, !m_amountsUnheld);
    putSheet(s);
}

void frmPCAdjustTaxBill::showBlankAsNone(QLineEdit* amount)
{
    if (!blank(amount->text()))
        return;
    // Written quietly, so the totals are not renewed here; the callers go on to work the amounts
    // out.
    Suppress quiet(this);
    amount->setText(QStringLiteral("$.00"));
}

void frmPCAdjustTaxBill::amount_LostFocus(int column, bool backward)
{
    QLineEdit* e = txtAmount[size_t(column)];
    showBlankAsNone(e);
    const std::optional<QString> refused = AmountEntryRefusal(e->text(), pc::notNumericText(column));
    if (!refused) {
        // A valid amount brings discounts, penalties and totals up to date; the running totals
        // during typing leave the first two alone.
        ComputeDiscountPenalty();
        return;
    }
    // The bad text stays in the box without a message in these cases, and nothing is worked out
    // from it.
    if (shared().gPCFromQuery || mSuppress || backward)
        return;
    ui::msg(*refused, ui::Buttons::Ok, ui::Icon::None, kAdjustTitle);
    e->setFocus();
}

void frmPCAdjustTaxBill::body_Click(Body b)
{
    QCheckBox* c = bodyBox(b);
    bool* flags[kBodyCount] = {&mCountyRefund, &mTwpRefund, &mSchoolRefund};
    bool& own = *flags[taxbill::bodyIndex(b)];
    // Each change of the tick withdraws the body's refund, which has to be agreed to again below.
    // mPaidRefund stays true only while some body still has one: unticking the sole refund body
    // clears both flags.
    own = false;
    if (!mCountyRefund && !mTwpRefund && !mSchoolRefund)
        mPaidRefund = false;
    // Only a bill loaded for adjusting has paid bodies to refund.
    if (m_master && !adding() && (!blank(m_master->text(payFlagColumn(b))) || !shown(c))) {
        if (!c->isChecked())
            return;
        // The reader copy test comes first, so the question is not asked when the refund cannot go
        // on.
        if (taxforms::adjustkit::readerCopyStopsRefund()
            || ui::msg(QString::fromLatin1(kBodyQuestions[taxbill::bodyIndex(b)]), ui::Buttons::YesNo, ui::Icon::Question,
                       QStringLiteral("Adjust A Tax Bill"))
                   != ui::Answer::Yes) {
            // This runs body_Click a second time, now unticked. That call returns at the test
            // above, having left the refund flag false.
            c->setChecked(false);
            return;
        }
        mPaidRefund = true;
        own = true;
    }
    enableBody(b, c->isChecked());
    if (adding()) {
        // Adding writes the body's yearly taxes or "$0.00" as the tick says; when adjusting, the
        // amounts already on screen are kept.
        fillYearly(b);
        ShowTotals();
    }
    enableInterim();
}

void frmPCAdjustTaxBill::interimCalculate(bool school)
{
    QLineEdit* date = school ? txtSCIntDate : txtCTIntDate;
    QLineEdit* year = school ? txtSCTaxYear : txtCTTaxYear;
    // checkInterim hands back a refusal or nothing. On a refusal no amount has been touched yet.
    if (auto r = taxbill::checkInterim(school ? TimeFrame::Late : TimeFrame::Early, date->text(), QString(), year->text(), Clock::today())) {
        ui::msg(r->text, ui::Buttons::Ok, ui::Icon::Warning, r->title);
        return;
    }
    // Works on the ticked bodies of the chosen kind, hidden columns included (onlyShown is false),
    // and stops at the first one whose amounts are refused.
    for (Body b : kBodies)
        if ((b == Body::School) == school && bodyBox(b)->isChecked() && !putYearly(b, false))
            return;
    ComputeDiscountPenalty();
}

void frmPCAdjustTaxBill::cmdCTCalculate_Click() { interimCalculate(false); }
void frmPCAdjustTaxBill::cmdSCCalculate_Click() { interimCalculate(true); }

// --- ACCEPT ------------------------------------------------------------------------------------

pc::AdjustEntry frmPCAdjustTaxBill::entry() const
{
    // A snapshot of the screen as text. It does not follow later changes, so ACCEPT takes a new
    // one after working the amounts out.
    pc::AdjustEntry e;
    e.adding = adding();
    e.countyBill = optCountyBill->isChecked();
    e.billNo = txtBillNo->text();
    e.control = txtControl->text();
    e.name = txtName->text();
    e.prefix = txtPrefix->text();
    e.fName = txtFName->text();
    e.mName = txtMName->text();
    e.lName = txtLName->text();
    e.suffix = txtSuffix->text();
    e.relationship = txtRelationship->text();
    e.addr1 = txtAddr1->text();
    e.addr2 = txtAddr2->text();
    e.streetNumber = txtStreetNumber->text();
    e.streetName = txtStreetName->text();
    e.city = cboCity->currentText();
    e.state = cboState->currentText();
    e.zipCode = txtZipCode->text();
    e.zipCode2 = txtZipCode2->text();
    e.occuCode = cboOccuCode->currentText();
    e.occuDesc = txtOccuDesc->text();
    e.occuValue = txtOccuValue->text();
    e.birthdate = txtBirthdate->text();
    e.reason = txtReason->text();
    e.exoneration = chkExoneration->isChecked();
    // The order is that of kBodies as used with taxbill::bodyIndex: county, municipal, school.
    e.bodies = {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()};
    e.ctIntDate = txtCTIntDate->text();
    e.ctTaxYear = txtCTTaxYear->text();
    e.scIntDate = txtSCIntDate->text();
    e.scTaxYear = txtSCTaxYear->text();
    e.sheet = sheet();
    e.versions = m_versions;
    return e;
}

void frmPCAdjustTaxBill::cmdAccept_Click()
{
    // Holds both flags during ACCEPT, whose messages and focus changes would otherwise set off the
    // reactions of the boxes.
    const taxforms::adjustkit::AcceptRunning pressed(mSuppress, mAccepting);

    const bool add = adding();
    if (taxforms::adjustkit::readerCopyStopsAccept(add))
        return;
    if (!add && !m_master)
        return;
    // An amount box emptied and never left (ACCEPT by its access key) counts
    // as none, as leaving it would: the screen shows the $.00 that is stored.
    for (QLineEdit* e : txtAmount)
        showBlankAsNone(e);
    // ACCEPT straight after typing the number: the lookup that drops them never ran.
    if (add)
        dropOtherKind();
    if (auto r = pc::checkAccept(entry())) {
        showRefusal(*r);
        return;
    }
    // Worked out once more because the last amount typed may never have been left, and its
    // discount and penalty would then belong to an older figure. A refusal ends ACCEPT before
    // anything is stored.
    if (!taxforms::adjustkit::amountsHeld(m_amountsUnheld, m_rates.rateRefusal, kAdjustTitle) || !ComputeDiscountPenalty())
        return;
    // Read again, since the calculation may have rewritten the amounts, the totals and the
    // versions that the first entry held.
    pc::AdjustEntry e = entry();
    if (add) {
        // The number goes in as it is stored, and only while it is free.
        if (auto r = pc::checkAddition(e)) {
            showRefusal(*r);
            return;
        }
        // Put back on screen so that the box, which the printing step below is given, shows the
        // number under which the bill is stored.
        txtBillNo->setText(e.billNo);
        txtControl->setText(pc::addedControl(e.control));
        // A total of zero is allowed, but only after a yes; any other answer leaves the screen
        // filled for correction.
        if (taxbill::currencyValue(txtTotal->text()).isZero()
            && ui::msg(taxbill::kZeroTotalQuestion, ui::Buttons::YesNo, ui::Icon::Question, taxbill::kAddTitle) != ui::Answer::Yes) {
            ui::msg(QStringLiteral("Adding tax bill has been aborted!"), ui::Buttons::Ok, ui::Icon::Critical, taxbill::kAddTitle);
            txtReason->setFocus();
            return;
        }
        pc::tidyAddition(e);
    }
    pc::AcceptValues v;
    try {
        // The values are prepared before the first write, so an amount too large to hold ends here
        // with nothing recorded.
        v = pc::prepareAccept(e, m_rates);
    } catch (const MoneyOverflow&) {
        taxbill::tellAmountNotHeld(kAdjustTitle);
        return;
    }
    std::optional<taxbill::RefundPaidRow> refund;
    try {
        if (add) {
            pc::recordAddition(e, v, m_rates, Clock::today());
        } else {
            // The payee of a refund is chosen first: the adjustment and its
            // refund are written together.
            if (mPaidRefund)
                refund = refundPaidPortions();
            // Closed under its refund window: the adjustment is not recorded.
            if (shell::closedWhileWaiting(this))
                return;
            // Takes the original bill, the version last in force and the new entry. The refund
            // pointer is null when no refund was asked for or none came back from the refund
            // window.
            pc::recordAdjustment(*m_master, m_current, e, v, Clock::today(), refund ? &*refund : nullptr);
        }
    } catch (const db::Error& err) {
        // The action's rows are written together or not at all; the screen stays.
        ui::error(QStringLiteral("The adjustment could not be recorded; nothing was stored.\n\n") + err.message(), kAdjustTitle);
        return;
    }
    // Sent only after the record is stored, so a listener that reads the data again finds the new
    // version.
    emit adjustmentRecorded();

    if (refund)
        frmPCRefundPaid::tellApplied();
    if (shared().gPCQueryTCOpen && s_refreshQuery)
        s_refreshQuery();
    ui::msg(QStringLiteral("Adjustment Recorded"), ui::Buttons::Ok, ui::Icon::None, kAdjustTitle);

    // Made before the screen is cleared, because clearing empties the bill number and the print
    // tick it is given. The printing itself runs last, on a window ready for the next bill.
    const taxforms::adjustkit::NewBillPrint printBill(s_printNewBill, chkPrintBill, txtBillNo, optCountyBill);
    cmdClearScreen_Click();
    cboAction->setFocus();
    printBill();
}

std::optional<taxbill::RefundPaidRow> frmPCAdjustTaxBill::refundPaidPortions()
{
    // Relies on ComputeDiscountPenalty having just succeeded: the face amounts come from the
    // boxes, the discounts and penalties from m_versions, and they must belong together. m_master
    // has to be set, which ACCEPT checks for an adjustment.
    taxbill::NewAmounts adjusted;
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c) {
        adjusted.face[c] = taxbill::currencyValue(txtAmount[c]->text());
        adjusted.disc[c] = m_versions.disc[c];
        adjusted.pen[c] = m_versions.pen[c];
    }
    // refundBill is passed as a function, so the bill's details are gathered when the helper asks
    // for them.
    return taxforms::adjustkit::offerPaidRefund(this, *m_master, m_current, {chkCounty->isChecked(), chkTwp->isChecked(), chkSchool->isChecked()},
                                      adjusted, [this] { return refundBill(); }, TaxKind::PerCapita);
}

taxbill::RefundPaidBill frmPCAdjustTaxBill::refundBill() const
{
    // The values are told apart by position alone, so their order must not change. The control
    // number comes from the original bill row, not from the box.
    taxbill::RefundPaidBill b = taxforms::adjustkit::refundBill(
        TaxKind::PerCapita, {m_master->text("Control"), txtBillNo->text(), txtAdjNo->text(), optCountyBill->isChecked(), txtName->text(),
                             txtAddr1->text(), txtAddr2->text(), cboCity->currentText(), cboState->currentText(),
                             txtZipCode->text(), txtZipCode2->text()});
    // The refund window's slots: the seven columns, the three headings, the totals.
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c) {
        b.columns[c].labelShown = shown(lblAmount[c]);
        b.columns[c].boxShown = shown(txtAmount[c]);
    }
    // Slot 7 + k takes entry k. Entries 0 to 2 fill slots 7 to 9 with headings that have no box,
    // entry 3 keeps slot 10 empty, and entries 4 to 6 fill slots 11 to 13 with the body totals.
    const std::pair<QLabel*, QLineEdit*> rest[] = {{lblCounty, nullptr}, {lblTwp, nullptr}, {lblSchool, nullptr},
                                                   {nullptr, nullptr},   {lblCTotal, txtCTotal}, {lblTTotal, txtTTotal},
                                                   {lblSTotal, txtSTotal}};
    for (size_t k = 0; k < 7; ++k) {
        // The pointer is tested first because shown() would follow a null one.
        b.columns[7 + k].labelShown = rest[k].first && shown(rest[k].first);
        b.columns[7 + k].boxShown = rest[k].second && shown(rest[k].second);
    }
    return b;
}
