/*
 * Walks through real-estate bills one at a time. A search places m_browse on a bill,
 * ShowCurrentBill reads that bill's current version into m_version, and the amounts panel is drawn
 * from m_version for the period held in m_period. A filled m_version also means that a bill is on
 * screen, and the hand-offs and the re-read on activation depend on it. Forward, backward and
 * re-read share moveAndShow, which ends in ShowCurrentBill. Once a bill is shown the search
 * criteria stay locked until Clear Screen.
 */
#include "realestate/frmREQueryIndividual.h"

#include "core/Clock.h"
#include "core/FixedText.h"
#include "db/CurrentValues.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "realestate/REQueryHandOff.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxforms/QueryHandOff.h"
#include "taxforms/QueryParts.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;
using re::PanelLine;

namespace {

const QString kTitle = QStringLiteral("Query Individual Taxpayers");
const QString kMessageTitle = QStringLiteral("Query Taxpayers");
constexpr int kWidth = 10485, kHeight = 9725;   // outer size in twips
// The search of each search type, in the order of the options.
constexpr re::BrowseSearch kSearches[] = {re::BrowseSearch::Name, re::BrowseSearch::Bill, re::BrowseSearch::Control,
                                          re::BrowseSearch::Map};

// One column of lines, the totals among them.
re::PanelLayout panelLayout()
{
    // row advances only for lines that receive a place, so the skipped total leaves no gap in the
    // column: the tops run 270, 720, 1170 and so on, whatever the line's own index i is.
    re::PanelLayout layout;
    int row = 0;
    for (int i = 0; i < re::kPanelLines; ++i) {
        if (static_cast<PanelLine>(i) == PanelLine::CTTotal)
            continue;   // the browser has no County/Twp Total
        layout[size_t(i)] = re::PanelPlace{60, 270 + row++ * 450, 1575, 1695};
    }
    return layout;
}

// The label takes its object name from the box: the first three letters are swapped, so "txtPName"
// gets the label "lblPName". The name therefore has to start with a three-letter prefix. The box
// is made show-only here, so callers need not do it.
QLineEdit* identityBox(QWidget* parent, const char* name, const QString& caption, int top, int width, int maxLength = 0,
                       Qt::Alignment align = Qt::AlignLeft)
{
    label(parent, QStringLiteral("lbl") + QLatin1String(name).mid(3), caption, 120, top + 15, 975);
    QLineEdit* e = edit(parent, name, 1155, top, width, 285, maxLength);
    e->setAlignment(align | Qt::AlignVCenter);
    taxforms::receiptui::showOnly(e);
    return e;
}

} // namespace

// The installation is loaded before the window exists because the constructor needs it. A
// db::Error thrown during construction is reported here, and C++ then destroys the half-built
// widget and frees its memory, so nothing stays behind under the parent. Callers have to expect
// nullptr.
frmREQueryIndividual* frmREQueryIndividual::create(QWidget* parent)
{
    auto in = taxbill::Installation::loadForWindow(kTitle);
    if (!in)
        return nullptr;
    try {
        return new frmREQueryIndividual(std::move(*in), parent);
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return nullptr;
    }
}

frmREQueryIndividual::frmREQueryIndividual(taxbill::Installation installation, QWidget* parent)
    : QWidget(parent), m_in(std::move(installation))
{
    setObjectName(QStringLiteral("frmREQueryIndividual"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    // Has to come before the rest of the constructor: it creates m_panel, the buttons and m_types,
    // which the lines below use.
    buildControls();
    // The lines and their captions follow the installation, once.
    m_panel->setLines(re::panelLines(re::PanelRates::read(m_in), re::kBrowserPanel));
    // No bill is on screen yet, so whatever works on one starts disabled. ShowCurrentBill turns
    // the bill's buttons on, and cmdSearch_Click the two arrows.
    setBillButtons(false);
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
    // The window opens with the name search chosen.
    optName->setChecked(true);
    m_types.choose(optName);
    // Back from the window a bill went to, the browser shows the bill as it now stands.
    shell::onFormActivate(this, [this] { rereadShownBill(); });
}

// A widget can be shown more than once in its life; m_placed is passed along so that a later show
// does not move a window the user has placed.
void frmREQueryIndividual::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::centreOnFirstShow(this, m_placed, kWidth, kHeight);
}

void frmREQueryIndividual::buildControls()
{
    using formkit::button;
    fraSearchType = make<QGroupBox>(this, QStringLiteral("fraSearchType"));
    fraSearchType->setTitle(QStringLiteral("Search &Type"));
    place(fraSearchType, 120, 60, 10125, 1455);
    QWidget* st = fraSearchType;
    // Puts a caption and its box side by side in a criteria frame. The box starts 120 twips plus
    // the label's width from the left: for the name, 120 + 615 = 735, and with a width of 2160 it
    // ends at 2895, inside the frame's 3015.
    auto box = [](QGroupBox* f, const char* name, const QString& caption, int labelWidth, int width, int maxLength) {
        QLabel* l = label(f, QStringLiteral("lbl") + QLatin1String(name).mid(3), caption, 60, 345, labelWidth);
        l->setFont(designFace());
        QLineEdit* e = edit(f, name, 120 + labelWidth, 330, width, 285, maxLength);
        e->setFont(designFace());
        return e;
    };
    // The options stand clear of the line the style draws under the frame's caption.
    optName = option(st, "optName", QStringLiteral("&Name"), 240, 270, 1095, 285);
    fraName = frame(st, "fraName", QStringLiteral("Name Criteria"), 120, 540, 3015, 795, true);
    txtName = box(fraName, "txtName", QStringLiteral("Name:"), 615, 2160, 50);
    optBill = option(st, "optBill", QStringLiteral("&Bill #"), 3315, 270, 1095, 285);
    fraBill = frame(st, "fraBill", QStringLiteral("Bill # Criteria"), 3195, 540, 1935, 795, true);
    txtBillNo = box(fraBill, "txtBillNo", QStringLiteral("Bill #:"), 675, 855, 6);
    optControl = option(st, "optControl", QStringLiteral("C&ontrol #"), 5310, 270, 1215, 285);
    fraControl = frame(st, "fraControl", QStringLiteral("Control # Criteria"), 5190, 540, 2175, 795, true);
    txtControl = box(fraControl, "txtControl", QStringLiteral("Control #:"), 855, 1095, 8);
    optMap = option(st, "optMap", QStringLiteral(" &Map #"), 7545, 270, 1095, 285);
    fraMap = frame(st, "fraMap", QStringLiteral("Map # Criteria"), 7425, 540, 2580, 795, true);
    txtMap = box(fraMap, "txtMap", QStringLiteral("Map #:"), 615, 1725, 0);

    cmdSearch = button(this, "cmdSearch", QStringLiteral("&Search"), 8640, 1680, 1605, 375);
    const taxforms::SearchArrows arrows = taxforms::searchArrows(this, 8640, 2160, 1605);
    cmdBackward = arrows.backward;
    cmdForward = arrows.forward;
    txtSearch = arrows.caption;
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 8640, 2760, 1605, 375);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 8640, 3240, 1605, 375);
    // The five buttons come back together and share one type, so the order in std::tie has to
    // match the order handOffButtons returns them in. A swap would still compile and would put a
    // member on the wrong button.
    std::tie(cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo) = taxforms::handOffButtons(this, 8640, 4080, 1605, 0, 480);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 8640, 8760, 1605, 375);

    // Needed before the tab order and the period connections below, which use the check box and
    // the period buttons made there.
    buildBillDisplay();

    txtSearching = taxforms::searchingNotice(this, 1440, 3600, 5895, 1635);

    // The bill's frame, then the column of buttons beside it.
    tabOrder({optName, optBill, optControl, optMap, txtName, txtBillNo, txtControl, txtMap, chkHFFlag, optDiscount, optFace,
              optPenalty, cmdSearch, cmdBackward, cmdForward, cmdClearScreen, cmdPrintScreen, cmdPayment, cmdAdjust, cmdAddress,
              cmdPrintTaxBill, cmdPaymentInfo, cmdExit});

    // In the order of kSearches.
    // One stop of Tab and Shift+Tab alike, on the chosen search.
    formkit::exclusiveGroup(this, {optName, optBill, optControl, optMap});
    // The position of an entry selects the search, since cmdSearch_Click uses indexOf as the index
    // into kSearches: optControl is entry 2 and kSearches[2] is Control. An option added or moved
    // here needs the same change there. The second list names the criteria boxes once more, on
    // their own.
    m_types = taxforms::SearchTypes({{optName, fraName, txtName}, {optBill, fraBill, txtBillNo}, {optControl, fraControl, txtControl},
                               {optMap, fraMap, txtMap}},
                              {txtName, txtBillNo, txtControl, txtMap});
    taxforms::connectCriteria({optName, optBill, optControl, optMap}, [this](QRadioButton* o) { m_types.choose(o); },
                        {txtName, txtBillNo, txtControl, txtMap}, cmdSearch, [this] { cmdSearch_Click(); });
    // The period buttons start unchecked. cmdSearch_Click takes that to mean that the user has not
    // chosen a period and picks one by date.
    const std::pair<QRadioButton*, taxbill::Period> periods[] = {
        {optDiscount, taxbill::Period::Discount}, {optFace, taxbill::Period::Face}, {optPenalty, taxbill::Period::Penalty}};
    // Changing the period makes two buttons emit toggled, the one going off and the one coming on.
    // Only the latter may set m_period, or the old period could win. The signal also comes when
    // code calls setChecked, so the choice made by cmdSearch_Click arrives here as well. The
    // capture p = p makes a copy of its own, because a structured binding cannot be captured
    // plainly before C++20.
    for (const auto& [o, p] : periods)
        connect(o, &QRadioButton::toggled, this, [this, p = p](bool on) {
            if (on)
                periodChosen(p);
        });
    // eventFilter casts the watched object of a key press to QLineEdit without checking, so this
    // filter may be installed on line edits only.
    txtBillNo->installEventFilter(this);
    txtControl->installEventFilter(this);
    for (QLineEdit* e : {txtBillNo, txtControl})
        shell::starOpensScanner(e);
    taxforms::connectCommands(this);
}

// The boxes made here are show-only and the check box is disabled. The period buttons stay live:
// choosing one redraws the panel from the version already held in m_version, without moving the
// browse.
void frmREQueryIndividual::buildBillDisplay()
{
    fraPropertyDescription = make<QGroupBox>(this, QStringLiteral("fraPropertyDescription"));
    fraPropertyDescription->setTitle(QStringLiteral("Property &Description"));
    place(fraPropertyDescription, 120, 1620, 8400, 7515);
    QWidget* pd = fraPropertyDescription;

    txtPControl = identityBox(pd, "txtPControl", QStringLiteral("Control #:"), 360, 1095, 8);
    txtPName = identityBox(pd, "txtPName", QStringLiteral("Name:"), 720, 3375, 50);
    txtPMap = identityBox(pd, "txtPMap", QStringLiteral("Map #:"), 1080, 2415);
    txtPBillNo = identityBox(pd, "txtPBillNo", QStringLiteral("CT Bill #:"), 1440, 855, 6);
    txtPSCBillNo = identityBox(pd, "txtPSCBillNo", QStringLiteral("SC Bill #:"), 1800, 855, 6);
    chkHFFlag = make<QCheckBox>(pd, QStringLiteral("chkHFFlag"));
    chkHFFlag->setText(QStringLiteral("Homestead/Farmstead"));
    chkHFFlag->setEnabled(false);
    place(chkHFFlag, 1155, 2160, 2415, 255);
    txtCPayFlag = identityBox(pd, "txtCPayFlag", QStringLiteral("County Pd:"), 2580, 375, 0, Qt::AlignHCenter);
    txtTPayFlag = identityBox(pd, "txtTPayFlag", QStringLiteral("T/B/C Pd:"), 2940, 375, 0, Qt::AlignHCenter);
    txtSPayFlag = identityBox(pd, "txtSPayFlag", QStringLiteral("School Pd:"), 3300, 375, 0, Qt::AlignHCenter);
    fraPayments = make<QGroupBox>(pd, QStringLiteral("fraPayments"));
    place(fraPayments, 120, 3720, 2295, 1335);
    // Pointers to the three members, so that one loop can create the boxes and still fill
    // txtPayment1 to txtPayment3. The box of index n stands at 240 + n * 360, that is at 240, 600
    // and 960, within the frame's height of 1335.
    QLineEdit** payments[] = {&txtPayment1, &txtPayment2, &txtPayment3};
    for (int n = 0; n < 3; ++n) {
        label(fraPayments, QStringLiteral("lblPayment%1").arg(n + 1), QStringLiteral("Payment %1  ").arg(n + 1), 60, 255 + n * 360, 975);
        QLineEdit* e = edit(fraPayments, "", 1095, 240 + n * 360, 375);
        // The name is composed at run time, so the box is created with an empty one and named
        // afterwards.
        e->setObjectName(QStringLiteral("txtPayment%1").arg(n + 1));
        e->setAlignment(Qt::AlignCenter);
        taxforms::receiptui::showOnly(e);
        *payments[n] = e;
    }
    txtAdjFlag = identityBox(pd, "txtAdjFlag", QStringLiteral("Adjusted:"), 5220, 375, 0, Qt::AlignHCenter);
    txtCAddrFlag = identityBox(pd, "txtCAddrFlag", QStringLiteral("Address:"), 5580, 375, 0, Qt::AlignHCenter);

    frmPayPeriod = make<QGroupBox>(pd, QStringLiteral("frmPayPeriod"));
    place(frmPayPeriod, 120, 6060, 4440, 555);
    auto period = [this](const char* name, const QString& caption, int left) {
        auto* o = make<QRadioButton>(frmPayPeriod, QLatin1String(name));
        o->setText(caption);
        place(o, left, 165, 1335, 255);
        return o;
    };
    optDiscount = period("optDiscount", QStringLiteral("Discount"), 120);
    optFace = period("optFace", QStringLiteral("Face"), 1560);
    optPenalty = period("optPenalty", QStringLiteral("Penalty"), 3000);

    fraAmounts = make<QGroupBox>(pd, QStringLiteral("fraAmounts"));
    // Clear of the line the style draws under the property frame's caption.
    place(fraAmounts, 4680, 300, 3600, 7155);
    // The panel has places but no lines yet; the constructor sets those from the installation's
    // rates once the controls exist.
    m_panel = std::make_unique<re::AmountPanelView>(fraAmounts, QString(), panelLayout());
}

// For a key press, the answer of typeInCapitals decides whether the box still receives the key.
// Leaving the bill box rewrites its number, except while the window is closing, when the loss of
// focus is just part of the closing. The focus event itself is passed on, so the box also does its
// own handling.
bool frmREQueryIndividual::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return typeInCapitals(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && watched == txtBillNo && !m_closing)
        txtBillNo_LostFocus();
    return QWidget::eventFilter(watched, event);
}

// m_closing is set before the close begins, because closing can take the focus from the bill box
// and so reach eventFilter. Code that may have ended here through ShowCurrentBill tests the flag
// before it goes on using the controls.
void frmREQueryIndividual::closeWindow()
{
    m_closing = true;
    frmTaxCollector::closeChild(this);
}

// ---------------------------------------------------------------- criteria

// A number loses its leading zeros and stands right-aligned in six, as
// stored ("012" gives "    12"); an empty box becomes six blanks.
void frmREQueryIndividual::txtBillNo_LostFocus()
{
    const QString stored = txtBillNo->text().trimmed().isEmpty() ? FixedText<6>().text() : BillNumberText(txtBillNo->text());
    // Rewritten only when the text differs, because setText moves the cursor to the end and drops
    // the selection and the undo history.
    if (stored != txtBillNo->text())
        txtBillNo->setText(stored);
}

// ---------------------------------------------------------------- search and browsing

taxbill::Period frmREQueryIndividual::defaultPeriod() const
{
    // Both limits are inclusive: on the day of DiscDate the discount still applies, and the next
    // day counts as Face up to and including FaceDate2. The order of the tests matters, since a
    // day within the discount period normally lies before FaceDate2 too.
    const QDate today = Clock::today();
    if (today <= m_in.millfile().date("DiscDate"))
        return taxbill::Period::Discount;
    if (today <= m_in.millfile().date("FaceDate2"))
        return taxbill::Period::Face;
    return taxbill::Period::Penalty;
}

// Without a chosen period, m_period is set by today's date before the bill is drawn, and the
// matching button is checked afterwards. From then on a button is checked, so later searches keep
// that period even when Clear Screen comes between.
void frmREQueryIndividual::cmdSearch_Click()
{
    const bool periodChosenBefore = optDiscount->isChecked() || optFace->isChecked() || optPenalty->isChecked();
    if (!periodChosenBefore)
        m_period = defaultPeriod();
    // The number is put into stored form here as well, since a search can be started while the
    // bill box still has the focus. This runs for the other search types too and leaves an empty
    // bill box with six blanks.
    txtBillNo_LostFocus();
    txtSearching->show();
    txtSearching->raise();
    // Painted at once: the search below keeps the event loop from running, so an ordinary update
    // would appear only after the search had finished. The ways out of ShowCurrentBill, and the
    // catch below, hide the notice again.
    txtSearching->repaint();
    QRadioButton* option = m_types.selected();
    try {
        m_browse.search(kSearches[m_types.indexOf(option)], m_types.boxOf(option)->text());
    } catch (const db::Error& e) {
        txtSearching->hide();
        ui::error(e.message(), kMessageTitle);
        return;
    }
    // The search lands on the first bill at or after the number typed, so the number found has to
    // be compared: asking for 12 when the next bill on file is 15 lands on 15, which is not the
    // bill wanted. The browse is asked for its bill only when it stands on one; otherwise
    // std::nullopt says that nothing was found.
    if (option == optBill) {
        const bool onBill = m_browse.position() == re::TaxpayerBrowse::Position::OnBill;
        if (taxforms::billNotOnFile(txtBillNo->text(), onBill ? std::optional(m_browse.bill().text("BillNo")) : std::nullopt,
                                    kMessageTitle, txtBillNo, txtSearching))
            return;
    }
    ShowCurrentBill();
    // ShowCurrentBill closes the window when the bill's versions do not agree; the controls are
    // left alone after that.
    if (m_closing)
        return;
    // Checking the button emits toggled, so periodChosen runs, stores the same period again and
    // redraws the panel.
    if (!periodChosenBefore)
        (m_period == taxbill::Period::Discount ? optDiscount : m_period == taxbill::Period::Face ? optFace : optPenalty)->setChecked(true);
    // Enabled even when the search ran past the last bill and nothing is shown, so that the user
    // can still step back through the file.
    cmdForward->setEnabled(true);
    cmdBackward->setEnabled(true);
    // The criteria went with their frame; work goes on from the bill's actions.
    if (billShown())
        cmdPayment->setFocus();
}

void frmREQueryIndividual::cmdForward_Click()
{
    if (!m_browse.searched())
        return;
    moveAndShow(&re::TaxpayerBrowse::forward);
}

void frmREQueryIndividual::cmdBackward_Click()
{
    if (!m_browse.searched())
        return;
    moveAndShow(&re::TaxpayerBrowse::backward);
}

// Forward, backward and reread differ only in the browse method passed in, so one handler serves
// them all. After a db::Error ShowCurrentBill is skipped, and the bill on screen and m_version
// stay as they were.
void frmREQueryIndividual::moveAndShow(void (re::TaxpayerBrowse::*move)())
{
    try {
        (m_browse.*move)();
    } catch (const db::Error& e) {
        ui::error(e.message(), kMessageTitle);
        return;
    }
    ShowCurrentBill();
}

void frmREQueryIndividual::ShowCurrentBill()
{
    using Position = re::TaxpayerBrowse::Position;
    // Off either end, the user is told and the browse is set back onto the nearest bill, while the
    // screen is left alone. Forward from the last bill therefore ends with that bill still showing
    // and the browse standing on it again.
    if (m_browse.position() != Position::OnBill) {
        txtSearching->hide();
        if (m_browse.position() == Position::BeforeFirst) {
            ui::msg(QStringLiteral("You have reached the beginning of the file"), ui::Buttons::Ok, ui::Icon::Warning, kMessageTitle);
            m_browse.toFirst();
        } else {
            ui::msg(QStringLiteral("You have reached the end of the file"), ui::Buttons::Ok, ui::Icon::Warning, kMessageTitle);
            m_browse.toLast();
        }
        return;
    }
    const db::Row& bill = m_browse.bill();
    // The current version by the bill's own numbers, so a bill without a county number never shows another's.
    db::CurrentRow version;
    try {
        version = db::currentBillVersion(TaxKind::RealEstate, bill);
    } catch (const db::Error& e) {
        txtSearching->hide();
        ui::error(e.message(), kMessageTitle);
        return;
    }
    // Without one agreed current version there are no amounts to show, so the window closes after
    // the message. This test has to come before version.row is used.
    if (!version.ok()) {
        txtSearching->hide();
        ui::msg(db::integrityErrorText(version.error), ui::Buttons::Ok, ui::Icon::Critical, db::kIntegrityErrorTitle);
        closeWindow();
        return;
    }
    // From here on billShown() is true. The earlier exits leave m_version untouched, so a failed
    // read keeps the previous bill. It has to be set before ShowPeriodAmounts, which draws from
    // it.
    m_version = *version.row;
    ShowPeriodAmounts();
    // Locks the criteria of the search that was used. Stopping at the first enabled frame relies
    // on m_types keeping just the chosen search's frame open; when stepping on to further bills no
    // frame is enabled and the loop changes nothing.
    for (QGroupBox* f : {fraName, fraBill, fraControl, fraMap}) {
        if (f->isEnabled()) {
            f->setEnabled(false);
            break;
        }
    }
    const db::Row& v = *m_version;
    txtPControl->setText(v.text("Control"));
    // Only the value "A" ticks the box; a blank or any other value leaves it clear.
    chkHFFlag->setChecked(v.text("HFFlag") == QStringLiteral("A"));
    txtPName->setText(v.text("Name"));
    txtPMap->setText(v.text("Map"));
    txtPBillNo->setText(v.text("BillNo"));
    txtPSCBillNo->setText(v.text("SCBillNo"));
    // The flags are read from the browsed bill's own row, whereas the name and numbers above come
    // from its current version. Keep the two sources apart when adding a box.
    const std::pair<QLineEdit*, const char*> flags[] = {{txtCPayFlag, "CPayFlag"}, {txtTPayFlag, "TPayFlag"}, {txtSPayFlag, "SPayFlag"},
                                                        {txtPayment1, "Pay1Flag"}, {txtPayment2, "Pay2Flag"}, {txtPayment3, "Pay3Flag"},
                                                        {txtAdjFlag, "AdjFlag"},   {txtCAddrFlag, "CAddrFlag"}};
    for (const auto& [box, column] : flags)
        box->setText(bill.text(column));
    m_types.enableOptions(false);
    setBillButtons(true);
    cmdSearch->setEnabled(false);
    txtSearching->hide();
}

void frmREQueryIndividual::rereadShownBill()
{
    // The window's activation calls this even before a search has been made, so it has to do
    // nothing without a bill. The position is tested as well, because reading again makes sense
    // only while the browse stands on a bill.
    if (!billShown() || m_browse.position() != re::TaxpayerBrowse::Position::OnBill)
        return;
    moveAndShow(&re::TaxpayerBrowse::reread);
}

// The period is stored even when no bill is shown, so one chosen before the first search is the
// one that search's bill is drawn in.
void frmREQueryIndividual::periodChosen(taxbill::Period period)
{
    m_period = period;
    ShowPeriodAmounts();
}

// Before any bill is shown there is nothing to draw: the panel stays empty.
void frmREQueryIndividual::ShowPeriodAmounts()
{
    if (m_version)
        m_panel->show(re::panelAmounts(*m_version, m_period));
}

void frmREQueryIndividual::setBillButtons(bool on)
{
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPaymentInfo})
        b->setEnabled(on);
    // Until the tax-bill window is part of the program, its button stays out of reach.
    cmdPrintTaxBill->setEnabled(on && static_cast<bool>(taxforms::openTaxBill));
}

// ---------------------------------------------------------------- hand-offs

namespace {
// Takes the numbers from the boxes, so a hand-off gets the bill the user sees, even if the browse
// has moved to a bill whose version could not be read.
std::optional<taxforms::QueryBill> shownBill(const frmREQueryIndividual* w)
{
    if (!w->billShown())
        return std::nullopt;
    return taxforms::QueryBill{w->txtPControl->text(), w->txtPBillNo->text(), w->txtPSCBillNo->text()};
}
} // namespace

void frmREQueryIndividual::cmdPayment_Click() { taxforms::handOn(shownBill(this), re::handToPayment); }
void frmREQueryIndividual::cmdAdjust_Click() { taxforms::handOn(shownBill(this), re::handToAdjustment); }
void frmREQueryIndividual::cmdAddress_Click() { taxforms::handOn(shownBill(this), re::handToAddressChange); }

void frmREQueryIndividual::cmdPrintTaxBill_Click()
{
    // Tested again although the button is disabled without openTaxBill, since the slot is public
    // and can be called directly.
    if (const auto bill = shownBill(this); bill && taxforms::openTaxBill)
        taxforms::openTaxBill(*bill, false);
}

void frmREQueryIndividual::cmdPaymentInfo_Click()
{
    // Read again first, so that the flags tested below include a payment made since the bill was
    // shown. That read can close the window, hence the test of m_closing.
    rereadShownBill();
    if (!billShown() || m_closing)
        return;
    // One flag is enough to go on: with the county and township boxes blank, a school payment
    // alone still opens the payment information.
    if (txtCPayFlag->text().trimmed().isEmpty() && txtTPayFlag->text().trimmed().isEmpty() && txtSPayFlag->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("There Has Been No Payment Made On This Account."), kMessageTitle);
        return;
    }
    try {
        taxforms::showPaymentInfo(m_browse.bill(), m_in.twpboro(), false);
    } catch (const db::Error& e) {
        ui::error(e.message(), kMessageTitle);
    }
}

// ---------------------------------------------------------------- other commands

void frmREQueryIndividual::cmdClearScreen_Click()
{
    // Returns the window to the state for typing criteria. The period buttons and m_period are
    // left as they are, so the next search uses the same period. The browse keeps its place too,
    // but the disabled arrows keep the user from stepping it.
    cmdForward->setEnabled(false);
    cmdBackward->setEnabled(false);
    setBillButtons(false);
    cmdSearch->setEnabled(true);
    m_types.enableOptions(true);
    m_types.reopen();
    for (QLineEdit* e : {txtPControl, txtPName, txtPMap, txtPBillNo, txtPSCBillNo, txtCPayFlag, txtTPayFlag, txtSPayFlag, txtPayment1,
                         txtPayment2, txtPayment3, txtAdjFlag, txtCAddrFlag})
        e->clear();
    m_panel->clear();
    chkHFFlag->setChecked(false);
    // Makes billShown() false, so activating the window no longer reads the old bill back onto the
    // cleared screen.
    m_version.reset();
}

void frmREQueryIndividual::cmdPrintScreen_Click() { printing::printScreen(this); }

void frmREQueryIndividual::cmdExit_Click() { closeWindow(); }
