/*
 * Shows the amounts of one real estate bill, for display only: discount, face and penalty frames
 * beside the installments and exclusions of early and late billing. showBill finds or builds the
 * window, loads the bill and only then brings it up inside the program. loadBill keeps the billed
 * row and, for an adjusted bill, the current version as well, and points m_onScreen at the one to
 * show. ShowAmounts fills the boxes through that pointer, so the two version buttons just move it
 * and repaint without reading the database again.
 */
#include "realestate/frmREDisplayAmounts.h"

#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/ReceiptWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace formkit;
using re::PanelLine;

namespace {

const QString kTitle = QStringLiteral("Display Amounts");
constexpr int kWidth = 15690, kHeight = 11430;   // outer size in twips

const QColor kCyan{128, 255, 255};
const QColor kLightBlue{192, 192, 255};

// The three columns of a frame (county, municipal, school), totals below.
re::PanelLayout frameLayout()
{
    // In twips. A label and its box take 2790 of the 2970 from one column to the next, which
    // leaves a gap of 180. Row 7 of column 2, for example, starts at 120 + 2 * 2970 = 6060 and 300
    // + 7 * 390 = 3030.
    constexpr int kLabel = 1455, kBox = 1335, kColumn = 2970;
    re::PanelLayout layout;
    auto at = [&layout](PanelLine l, int column, int row) {
        layout[size_t(re::lineIndex(l))] = re::PanelPlace{120 + column * kColumn, 300 + row * 390, kLabel, kBox};
    };
    at(PanelLine::County, 0, 0);
    at(PanelLine::C1Face, 0, 1);
    at(PanelLine::C2Face, 0, 2);
    at(PanelLine::Twp, 1, 0);
    // Counts on Spec1 and the four lines after it having consecutive numbers in PanelLine. They
    // take rows 1 to 5, which leaves row 6 free for the totals.
    for (int n = 0; n < 5; ++n)
        at(static_cast<PanelLine>(re::lineIndex(PanelLine::Spec1) + n), 1, 1 + n);
    at(PanelLine::School, 2, 0);
    at(PanelLine::Sch1Face, 2, 1);
    at(PanelLine::CTotal, 0, 6);
    at(PanelLine::TTotal, 1, 6);
    at(PanelLine::STotal, 2, 6);
    at(PanelLine::CTTotal, 0, 7);
    at(PanelLine::Total, 2, 7);
    return layout;
}

void setButtonColour(QPushButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
    b->setAutoFillBackground(true);
}

QLineEdit* showBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength = 0)
{
    QLineEdit* e = edit(parent, name, left, top, width, 285, maxLength);
    e->setReadOnly(true);
    e->setFont(designFace(true));
    shell::showFromStart(e);
    return e;
}

} // namespace

// The installation is moved into m_in first, because the panel lines and the lblTwpBoro caption
// are read from it. setLines needs the panels that buildControls makes. A db::Error thrown on the
// way ends the construction and is reported by showBill.
frmREDisplayAmounts::frmREDisplayAmounts(taxbill::Installation installation, QWidget* parent)
    : QWidget(parent, Qt::Window), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmREDisplayAmounts"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    buildControls();
    // Lines and captions follow the installation, once; all three frames follow the face frame's rules.
    const auto lines = re::panelLines(re::PanelRates::read(m_in), re::kAmountWindowPanel);
    for (const auto& p : m_panels)
        p->setLines(lines);
    lblTwpBoro->setText(m_in.twpboro().text("Twpboro"));
}

// An open window is used again and keeps the installation it was built with; only a new one loads
// it. Returns null when the installation, the window or the bill cannot be loaded.
frmREDisplayAmounts* frmREDisplayAmounts::showBill(const taxforms::QueryBill& bill)
{
    auto* w = qobject_cast<frmREDisplayAmounts*>(taxforms::receiptui::findWindow(QStringLiteral("frmREDisplayAmounts")));
    if (!w) {
        auto in = taxbill::Installation::loadForWindow(kTitle);
        if (!in)
            return nullptr;
        try {
            w = new frmREDisplayAmounts(std::move(*in), nullptr);
        } catch (const db::Error& e) {
            ui::error(e.message(), kTitle);
            return nullptr;
        }
    }
    // Loading comes before showing, so a bill that cannot be read does not bring up a new window.
    // On failure loadBill has already passed w to closeChild, so w must not be used any more.
    if (!w->loadBill(bill))
        return nullptr;
    // A child of the main window, as every window of the program is, so the
    // keyboard never passes to a window of its own and back.
    taxforms::receiptui::openWindow(QStringLiteral("frmREDisplayAmounts"), [w] { return w; });
    w->cmdExit->setFocus();
    return w;
}

void frmREDisplayAmounts::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight, 390);
    }
}

void frmREDisplayAmounts::buildControls()
{
    const QFont bold = designFace(true);
    fraDAmounts = frame(this, "fraDAmounts", QStringLiteral(" DISCOUNT "), 120, 120, 9615, 3495, true);
    fraAmounts = frame(this, "fraAmounts", QStringLiteral(" FACE "), 120, 3720, 9615, 3495, true);
    fraPAmounts = frame(this, "fraPAmounts", QStringLiteral(" PENALTY "), 120, 7320, 9615, 3495, true);
    const re::PanelLayout layout = frameLayout();
    // The position is the number of the period: ShowAmounts uses int(Period) as the index, so the
    // order discount, face, penalty has to match that enum.
    m_panels[0] = std::make_unique<re::AmountPanelView>(fraDAmounts, QStringLiteral("D"), layout);
    m_panels[1] = std::make_unique<re::AmountPanelView>(fraAmounts, QString(), layout);
    m_panels[2] = std::make_unique<re::AmountPanelView>(fraPAmounts, QStringLiteral("P"), layout);
    for (const auto& p : m_panels) {
        for (PanelLine l : {PanelLine::CTTotal, PanelLine::STotal})
            setBackground(p->box(l), kCyan);
        setBackground(p->box(PanelLine::Total), kLightBlue);
        for (int i = 0; i < re::kPanelLines; ++i)
            if (QLineEdit* box = p->box(static_cast<PanelLine>(i)))
                box->setFont(bold);
    }

    label(this, QStringLiteral("lblName"), QStringLiteral("Name:"), 9855, 255, 855);
    txtName = showBox(this, "txtName", 10770, 240, 4680, 50);
    label(this, QStringLiteral("lblMap"), QStringLiteral("Map #:"), 9855, 615, 855);
    txtMap = showBox(this, "txtMap", 10770, 600, 2295);
    lblTwpBoro = label(this, QStringLiteral("lblTwpBoro"), QString(), 13185, 600, 2265, 285, Qt::AlignCenter);
    lblTwpBoro->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTwpBoro->setFont(bold);
    label(this, QStringLiteral("lblControl"), QStringLiteral("Control #:"), 9855, 975, 855);
    txtControl = showBox(this, "txtControl", 10770, 960, 1095, 8);
    label(this, QStringLiteral("lblCTBillNo"), QStringLiteral("CT Bill #:"), 9855, 1335, 855);
    txtCTBillNo = showBox(this, "txtCTBillNo", 10770, 1320, 855, 6);
    label(this, QStringLiteral("lblSCBillNo"), QStringLiteral("SC Bill #:"), 9855, 1695, 855);
    txtSCBillNo = showBox(this, "txtSCBillNo", 10770, 1680, 855, 6);
    cmdExit = formkit::button(this, "cmdExit", QStringLiteral("&Exit"), 13185, 960, 2265, 375);
    cmdMaster = formkit::button(this, "cmdMaster", QStringLiteral("Display As Billed"), 13185, 1440, 2265, 375);
    cmdAdjust = formkit::button(this, "cmdAdjust", QStringLiteral("Display As Adjusted"), 13185, 1920, 2265, 375);
    cmdMaster->hide();
    cmdAdjust->hide();

    QFont heading = designFace(true);
    heading.setPointSize(12);
    // The late block repeats the early one 3600 twips lower: headings at 2520 and 6120,
    // installments at 2880 and 6480, exclusions at 4440 and 8040. Moving a part of one block means
    // moving its counterpart too.
    for (const auto& [name, caption, top] : {std::tuple{"lblEarlyBilling", "EARLY BILLING ", 2520}, std::tuple{"lblLateBilling", "LATE BILLING ", 6120}}) {
        QLabel* l = label(this, QLatin1String(name), QLatin1String(caption), 9855, top, 5595, 330, Qt::AlignCenter);
        l->setFont(heading);
    }
    // Builds a frame of three payment rows and stores the boxes in the given member array. Names
    // count from 1 and the array from 0: with the prefix LatePenPayment, n = 2 makes
    // txtLatePenPayment3 at a top of 300 + 2 * 360 = 1020.
    auto payments = [this](const char* frameName, const char* caption, int left, int top, const char* boxPrefix,
                           std::array<QLineEdit*, 3>& boxes) {
        QGroupBox* f = frame(this, frameName, QLatin1String(caption), left, top, 2715, 1455, true);
        for (int n = 0; n < 3; ++n) {
            label(f, QStringLiteral("lbl%1%2").arg(QLatin1String(boxPrefix)).arg(n + 1), QStringLiteral("Payment #%1:").arg(n + 1), 60,
                  315 + n * 360, 1035);
            boxes[size_t(n)] = showBox(f, "", 1155, 300 + n * 360, 1455);
            boxes[size_t(n)]->setObjectName(QStringLiteral("txt%1%2").arg(QLatin1String(boxPrefix)).arg(n + 1));
            boxes[size_t(n)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return f;
    };
    // Takes the addresses of the member pointers, because it creates the boxes and has to store
    // them there. A label is named after its box: txtHSExclusion loses its first three letters and
    // gives lblHSExclusion.
    auto exclusions = [this](const char* frameName, int top, std::array<const char*, 3> names, std::array<QLineEdit**, 3> boxes) {
        QGroupBox* f = frame(this, frameName, QStringLiteral("Exclusion Amounts"), 9855, top, 2715, 1455, true);
        const char* captions[] = {"Homestead:", "Farmstead:", "Amount:"};
        for (int n = 0; n < 3; ++n) {
            label(f, QStringLiteral("lbl") + QLatin1String(names[size_t(n)]).mid(3), QLatin1String(captions[n]), 60, 315 + n * 360, 1035);
            *boxes[size_t(n)] = showBox(f, names[size_t(n)], 1155, 300 + n * 360, 1455);
            (*boxes[size_t(n)])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return f;
    };
    fraInstallments = payments("fraInstallments", " INSTALLMENTS - FACE ", 9855, 2880, "Payment", txtPayment);
    fraInstallmentsPenalty = payments("fraInstallmentsPenalty", " INSTALLMENTS - PENALTY ", 12735, 2880, "PenPayment", txtPenPayment);
    fraExclusion = exclusions("fraExclusion", 4440, {"txtHSExclusion", "txtFSExclusion", "txtExcFace"},
                              {&txtHSExclusion, &txtFSExclusion, &txtExcFace});
    fraLateInstallments = payments("fraLateInstallments", " INSTALLMENTS - FACE ", 9855, 6480, "LatePayment", txtLatePayment);
    fraLateInstallmentsPenalty =
        payments("fraLateInstallmentsPenalty", " INSTALLMENTS - PENALTY ", 12735, 6480, "LatePenPayment", txtLatePenPayment);
    Frame2 = exclusions("Frame2", 8040, {"txtlateHSExclusion", "txtlateFSExclusion", "txtlateExcFace"},
                        {&txtlateHSExclusion, &txtlateFSExclusion, &txtlateExcFace});

    // Only the buttons take the focus: the boxes show values.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setFocusPolicy(Qt::NoFocus);
    tabOrder({cmdExit, cmdMaster, cmdAdjust});
    connect(cmdMaster, &QPushButton::clicked, this, &frmREDisplayAmounts::cmdMaster_Click);
    connect(cmdAdjust, &QPushButton::clicked, this, &frmREDisplayAmounts::cmdAdjust_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREDisplayAmounts::cmdExit_Click);
}

// Reads the bill and shows its current version. Each failure shows a message, closes the window
// and returns false, also when the window was already open with another bill.
bool frmREDisplayAmounts::loadBill(const taxforms::QueryBill& bill)
{
    // Declared outside the try because its own error is checked after it: database trouble comes
    // as an exception, an integrity error as a value in version.error.
    db::CurrentRow version;
    try {
        const auto master = taxforms::queryBillRow(bill);
        if (!master) {
            ui::warn(QStringLiteral("Bill Number Not On File"), kTitle);
            frmTaxCollector::closeChild(this);
            return false;
        }
        m_billed = *master;
        version = db::currentBillVersion(TaxKind::RealEstate, m_billed);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        frmTaxCollector::closeChild(this);
        return false;
    }
    if (!version.ok()) {
        ui::msg(db::integrityErrorText(version.error), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        frmTaxCollector::closeChild(this);
        return false;
    }
    const bool adjusted = m_billed.text("AdjFlag").trimmed().toUpper() == QStringLiteral("A");
    // A bill without adjustment gets an empty row here, so nothing of an earlier bill stays behind
    // in a window used again.
    m_adjusted = adjusted ? *version.row : db::Row();
    // Points at a member, so the pointer stays valid when the rows are filled anew. An adjusted
    // bill opens on its adjusted version.
    m_onScreen = adjusted ? &m_adjusted : &m_billed;
    cmdMaster->setVisible(adjusted);
    cmdAdjust->setVisible(adjusted);
    markVersion();
    ShowAmounts();
    return true;
}

// Green marks the button of the version on screen, red the other.
void frmREDisplayAmounts::markVersion()
{
    setButtonColour(cmdMaster, showingAdjusted() ? kRed : kGreen);
    setButtonColour(cmdAdjust, showingAdjusted() ? kGreen : kRed);
}

// Needs m_onScreen, which loadBill sets. It writes the same boxes for either version, so nothing
// of the one shown before remains.
void frmREDisplayAmounts::ShowAmounts()
{
    const db::Row& v = *m_onScreen;
    txtName->setText(v.text("Name"));
    txtMap->setText(v.text("Map"));
    txtControl->setText(v.text("Control"));
    txtCTBillNo->setText(v.text("BillNo"));
    txtSCBillNo->setText(v.text("SCBillNo"));
    for (taxbill::Period p : {taxbill::Period::Discount, taxbill::Period::Face, taxbill::Period::Penalty})
        m_panels[size_t(int(p))]->show(re::panelAmounts(v, p));
    for (int n = 0; n < 3; ++n) {
        // Columns are numbered from 1, the arrays from 0: n = 0 puts Payment1 into txtPayment[0].
        const QString k = QString::number(n + 1);
        txtPayment[size_t(n)]->setText(re::panelText(v.money("Payment" + k)));
        txtPenPayment[size_t(n)]->setText(re::panelText(v.money("PenPayment" + k)));
        txtLatePayment[size_t(n)]->setText(re::panelText(v.money("LatePayment" + k)));
        txtLatePenPayment[size_t(n)]->setText(re::panelText(v.money("LatePenPayment" + k)));
    }
    // Homestead and farmstead values are shown as stored, with 0 for null, while the money columns
    // go through panelText.
    auto plain = [&v](const char* column) { return v.value(column).isNull() ? QStringLiteral("0") : v.text(column); };
    txtHSExclusion->setText(plain("HomesteadValue"));
    txtFSExclusion->setText(plain("FarmsteadValue"));
    txtExcFace->setText(re::panelText(v.money("ExcFace")));
    txtlateHSExclusion->setText(plain("LateHomesteadValue"));
    txtlateFSExclusion->setText(plain("LateFarmsteadValue"));
    txtlateExcFace->setText(re::panelText(v.money("LateExcFace")));
}

// Needs no check like the one in cmdAdjust_Click, because loadBill fills m_billed whether or not
// the bill was adjusted.
void frmREDisplayAmounts::cmdMaster_Click()
{
    m_onScreen = &m_billed;
    markVersion();
    ShowAmounts();
}

void frmREDisplayAmounts::cmdAdjust_Click()
{
    // isVisibleTo looks at the button's own state, which loadBill sets, even while the window
    // itself is not on screen. Without the check m_onScreen would point at an empty m_adjusted.
    if (!cmdAdjust->isVisibleTo(this))
        return;   // the bill has no adjustment
    m_onScreen = &m_adjusted;
    markVersion();
    ShowAmounts();
}

void frmREDisplayAmounts::cmdExit_Click() { frmTaxCollector::closeChild(this); }
