/*
 * Lets the user walk through the per capita taxpayers one at a time. A search reads the PCMaster
 * rows from the typed key on into m_rows, and m_pos marks the one on screen. DisplayTaxpayer looks
 * up the current bill version of that row, fills the boxes and locks the criteria until Clear
 * Screen; DisplayPeriodAmounts then draws the amounts for the period in mPeriod. The hand-off
 * buttons pass on the control and bill numbers standing in the boxes, and each activation of the
 * form reads the shown row again, so work done in another window appears.
 */
#include "percapita/frmPCQueryIndividual.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "db/CurrentValues.h"
#include "percapita/PCAdjust.h"
#include "percapita/PCQueryHandOff.h"
#include "platform/Messages.h"
#include "platform/PrintScreen.h"
#include "shell/FormActivate.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ScanStar.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"
#include "taxbill/Installation.h"
#include "taxforms/QueryParts.h"
#include "taxforms/ReceiptWindows.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace taxforms::receiptui;

namespace {

const QString kTitle = QStringLiteral("Query Individual Taxpayers");
const QString kQueryTitle = QStringLiteral("Query Taxpayers");
constexpr int kWidth = 10485, kHeight = 8750;
constexpr int kColumnLeft[kBodyCount] = {1440, 4440, 7440};
// One top per entry of pc::kTaxColumns, in the same order. buildControls takes 600 off, so 3000
// lands at 2400 inside the property frame and 3720 at 3120.
constexpr int kRowTop[pc::kTaxColumnCount] = {3000, 3360, 3000, 3720, 3360, 3000, 3360};

// A box that only shows a value: read-only, and without focus so that neither Tab nor a click
// stops on it.
QLineEdit* shownBox(QWidget* parent, const char* name, int l, int t, int w)
{
    QLineEdit* e = formkit::edit(parent, name, l, t, w, 285);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    shell::showFromStart(e);
    return e;
}

} // namespace

// The rates are read before a window exists, since the layout depends on them. An installation
// that cannot be loaded and a database error both end in the same message and a null result, which
// the caller must test for.
frmPCQueryIndividual* frmPCQueryIndividual::create(QWidget* parent)
{
    QString missing;
    try {
        if (auto in = taxbill::Installation::load(&missing))
            return new frmPCQueryIndividual(in->countyMillfile(), in->millfile(), in->twpboro(), parent);
    } catch (const db::Error& e) {
        missing = e.message();
    }
    ui::msg(QStringLiteral("The rates of this installation could not be read (%1).").arg(missing), ui::Buttons::Ok,
            ui::Icon::Critical, kTitle);
    return nullptr;
}

// The three rows are stored first because buildControls reads the rates and BTFlag from them. The
// choice of the name search has to follow buildControls, which creates the buttons and fills
// m_types. The activation handler can run before any search, as rereadShownBill returns at once
// while no taxpayer is shown.
frmPCQueryIndividual::frmPCQueryIndividual(db::Row county, db::Row district, db::Row municipality, QWidget* parent)
    : QWidget(parent), m_countyMill(std::move(county)), m_districtMill(std::move(district)), m_municipality(std::move(municipality))
{
    setObjectName(QStringLiteral("frmPCQueryIndividual"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setOuterSize(this, kWidth, kHeight);
    formkit::paintPerCapita(this);
    buildControls();
    optName->setChecked(true);
    m_types.choose(optName);
    // Back from the window a taxpayer went to, the browser shows the bill as it now stands.
    shell::onFormActivate(this, [this] { rereadShownBill(); });
}

void frmPCQueryIndividual::buildControls()
{
    auto* st = make<QGroupBox>(this, "fraSearchType");
    st->setTitle(QStringLiteral("Search &Type"));
    place(st, 120, 120, 8535, 1455);
    // The label is the caption without its last word: "Bill # Criteria" gives "Bill #:". The box
    // takes the frame's width less 1080, so the name frame of 2955 holds a box of 1875.
    auto criteria = [st](const char* frame, const QString& caption, const char* box, const char* label, int l, int w,
                         int maxLength) {
        auto* f = make<QGroupBox>(st, frame);
        f->setTitle(caption);
        place(f, l, 300, w, 975);
        formkit::label(f, QLatin1String(label), QStringLiteral("%1:").arg(caption.section(' ', 0, -2)), 60, 480, 855, 255);
        QLineEdit* e = formkit::edit(f, box, 960, 450, w - 1080, 285, maxLength);
        return std::pair{f, e};
    };
    optName = formkit::option(st, "optName", QStringLiteral("&Name"), 240, 360, 1095, 285);
    optBill = formkit::option(st, "optBill", QStringLiteral("&Bill #"), 240, 720, 1095, 285);
    optControl = formkit::option(st, "optControl", QStringLiteral("C&ontrol #"), 240, 1080, 1215, 285);
    std::tie(fraName, txtName) = criteria("fraName", QStringLiteral("Name Criteria"), "txtName", "lblName", 1560, 2955, 50);
    std::tie(fraBill, txtBillNo) = criteria("fraBill", QStringLiteral("Bill # Criteria"), "txtBillNo", "lblBillNo", 4620, 1875, 6);
    std::tie(fraControl, txtControl) = criteria("fraControl", QStringLiteral("Control # Criteria"), "txtControl", "lblControl", 6600, 1815, 8);
    cmdSearch = button(this, "cmdSearch", QStringLiteral("&Search"), 8880, 240, 1455, 495);
    const taxforms::SearchArrows arrows = taxforms::searchArrows(this, 8880, 840, 1455);
    cmdBackward = arrows.backward;
    cmdForward = arrows.forward;

    auto* pd = make<QGroupBox>(this, "fraPropertyDescription");
    pd->setTitle(QStringLiteral("Property &Description"));
    place(pd, 120, 1680, 10215, 5535);
    // The label's name is the box's name with its first three letters replaced by "lbl", so
    // txtPName gets lblPName. The findChild calls below find labels by that rule, so a box named
    // otherwise would give them a null pointer.
    auto field = [pd](const char* name, const char* caption, int l, int t, int w) {
        formkit::label(pd, QStringLiteral("lbl") + QLatin1String(name + 3), QLatin1String(caption), l - 1215, t + 15, 1155, 255);
        return shownBox(pd, name, l, t, w);
    };
    txtPControl = field("txtPControl", "Control #:", 1440, 360, 1095);
    txtPName = field("txtPName", "Name:", 1440, 720, 4215);
    txtPBillNo = field("txtPBillNo", "CT Bill #:", 1440, 1080, 855);
    txtPSCBillNo = field("txtPSCBillNo", "SC Bill #:", 3720, 1080, 855);
    txtCPayFlag = field("txtCPayFlag", "County Pd:", 1440, 1440, 375);
    txtTPayFlag = field("txtTPayFlag", "T/B/C Pd:", 3720, 1440, 375);
    txtSPayFlag = field("txtSPayFlag", "School Pd:", 6000, 1440, 375);
    txtAdjFlag = field("txtAdjFlag", "Adjusted:", 1440, 1800, 375);
    txtCAddrFlag = field("txtCAddrFlag", "Address:", 3720, 1800, 375);

    auto* period = make<QGroupBox>(pd, "frmPayPeriod");
    // Clear of the line the style draws under the property frame's caption.
    place(period, 7200, 300, 2775, 1335);
    optDiscount = formkit::option(period, "optDiscount", QStringLiteral("Discount"), 240, 180, 1335, 285);
    optFace = formkit::option(period, "optFace", QStringLiteral("Face"), 240, 540, 1335, 285);
    optPenalty = formkit::option(period, "optPenalty", QStringLiteral("Penalty"), 240, 900, 1335, 285);
    // No period is checked at the start. cmdSearch_Click takes that as the sign that the user has
    // not chosen one yet.
    formkit::exclusiveGroup(this, {optDiscount, optFace, optPenalty});

    // The seven tax columns, shown where the installation levies them.
    const char* names[pc::kTaxColumnCount] = {"txtCPerCapita",  "txtCOccupation", "txtTPerCapita", "txtTPerCapita2",
                                              "txtTOccupation", "txtSPerCapita",  "txtSOccupation"};
    const char* captions[pc::kTaxColumnCount] = {"Per Capita:", "Occupation:", "Per Capita:", "Per Capita 2:",
                                                 "Occupation:", "Per Capita:", "Occupation:"};
    // Notes for each taxing body whether at least one of its columns is levied; the headings and
    // totals below depend on it.
    std::array<bool, kBodyCount> taxed{};
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c) {
        const pc::TaxColumn& col = pc::kTaxColumns[c];
        const int body = taxbill::bodyIndex(col.body);
        txtAmount[c] = field(names[c], captions[c], kColumnLeft[body], kRowTop[c] - 600, 1455);
        txtAmount[c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A rate of 0 means the column is not levied. County columns take their rate from the
        // county row, the others from the district row. The box is created either way, so
        // txtAmount holds no null pointer and DisplayPeriodAmounts can fill every column without a
        // test.
        const bool shown = (col.body == Body::County ? m_countyMill : m_districtMill).number(QLatin1String(col.rate)) != 0;
        txtAmount[c]->setVisible(shown);
        txtAmount[c]->setEnabled(shown);
        pd->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(names[c] + 3))->setVisible(shown);
        taxed[size_t(body)] = taxed[size_t(body)] || shown;
    }
    const QString bt = m_municipality.text("BTFlag").trimmed().toUpper();
    // Any flag other than T or B, a blank one included, is headed as a city.
    const char* headings[kBodyCount] = {"County", bt == "T" ? "Township:" : bt == "B" ? "Borough:" : "City:", "School"};
    const char* totals[kBodyCount] = {"txtCTotal", "txtTTotal", "txtSTotal"};
    const char* totalCaptions[kBodyCount] = {"Tot County:", "Tot T/B/C:", "Tot School:"};
    // Pointers to the members, so that the loop can create the three total boxes by body index: 0
    // county, 1 township, borough or city, 2 school.
    QLineEdit** totalBoxes[kBodyCount] = {&txtCTotal, &txtTTotal, &txtSTotal};
    for (int b = 0; b < kBodyCount; ++b) {
        QLabel* h = formkit::label(pd, QStringLiteral("lbl%1").arg(b == 0 ? "County" : b == 1 ? "Twp" : "School"),
                                   QLatin1String(headings[b]), kColumnLeft[b], 2100, 1455, 255, Qt::AlignCenter);
        *totalBoxes[b] = field(totals[b], totalCaptions[b], kColumnLeft[b], 3600, 1455);
        (*totalBoxes[b])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Heading, total and the total's label go together when the body levies nothing; otherwise
        // a caption would stand over an empty column.
        for (QWidget* w : {static_cast<QWidget*>(h), static_cast<QWidget*>(*totalBoxes[b]),
                           static_cast<QWidget*>(pd->findChild<QLabel*>(QStringLiteral("lbl") + QLatin1String(totals[b] + 3)))})
            w->setVisible(taxed[size_t(b)]);
    }
    txtTotal = field("txtTotal", "Grand Total:", kColumnLeft[1], 4080, 1455);
    txtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    std::tie(cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo) = taxforms::handOffButtons(this, 120, 7320, 1455, 1560, 0);
    cmdPrintScreen = button(this, "cmdPrintScreen", QStringLiteral("&Print Screen"), 120, 7800, 1455, 375);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 1680, 7800, 1455, 375);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), 8880, 7800, 1455, 375);
    cmdSearch->setDefault(true);
    txtSearching = taxforms::searchingNotice(this, 2280, 3600, 5895, 1635);

    formkit::tabOrder({optName, optBill, optControl, txtName, txtBillNo, txtControl, cmdSearch, cmdBackward, cmdForward,
                       optDiscount, optFace, optPenalty, cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo,
                       cmdPrintScreen, cmdClearScreen, cmdExit});
    // One stop of Tab and Shift+Tab alike, on the chosen search.
    formkit::exclusiveGroup(this, {optName, optBill, optControl});
    // Has to be filled before the constructor calls choose. Each entry ties an option to its frame
    // and to the box typed in.
    m_types = taxforms::SearchTypes({{optName, fraName, txtName}, {optBill, fraBill, txtBillNo}, {optControl, fraControl, txtControl}},
                              {txtName, txtBillNo, txtControl});
    taxforms::connectCriteria({optName, optBill, optControl}, [this](QRadioButton* o) { m_types.choose(o); }, {txtName, txtBillNo, txtControl},
                        cmdSearch, [this] { cmdSearch_Click(); });
    // The filter goes on line edits alone, and eventFilter relies on that when it casts the
    // watched object.
    for (QLineEdit* e : {txtBillNo, txtControl}) {
        e->installEventFilter(this);
        shell::starOpensScanner(e);
    }
    const std::pair<QRadioButton*, QChar> periods[] = {{optDiscount, 'D'}, {optFace, 'F'}, {optPenalty, 'P'}};
    for (auto [o, p] : periods)
        connect(o, &QRadioButton::toggled, this, [this, p = p](bool on) {
            // A change of period toggles two buttons, the old one off and the new one on. Only the
            // one switched on sets mPeriod.
            if (!on)
                return;
            mPeriod = p;
            if (m_current)
                DisplayPeriodAmounts();
        });
    taxforms::connectCommands(this);
    // shownBill() is called at the click, not here, so each hand-off carries the numbers then in
    // the boxes.
    connect(cmdPayment, &QPushButton::clicked, this, [this] { pc::handToPayment(shownBill()); });
    connect(cmdAdjust, &QPushButton::clicked, this, [this] { pc::handToAdjustment(shownBill()); });
    connect(cmdAddress, &QPushButton::clicked, this, [this] { pc::handToAddressChange(shownBill()); });
    connect(cmdPrintTaxBill, &QPushButton::clicked, this, [this] { pc::handToTaxBill(shownBill()); });
    // With no taxpayer there is nothing to hand on or step through; a search enables these.
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo, cmdBackward, cmdForward})
        b->setEnabled(false);
}

void frmPCQueryIndividual::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    taxforms::centreOnFirstShow(this, m_placed, kWidth, kHeight);
}

// Handles the bill and control number boxes. A key that typeInCapitals reports as handled goes no
// further, while the loss of focus is still passed on after the bill number is rewritten, as the
// box needs that event itself. A blank bill number stays blank.
bool frmPCQueryIndividual::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return formkit::typeInCapitals(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut && watched == txtBillNo && !txtBillNo->text().trimmed().isEmpty())
        txtBillNo->setText(BillNumberText(txtBillNo->text()));
    return QWidget::eventFilter(watched, event);
}

// Built from the boxes rather than from m_current, so a hand-off always matches what the user
// sees.
taxforms::QueryBill frmPCQueryIndividual::shownBill() const { return {txtPControl->text(), txtPBillNo->text(), txtPSCBillNo->text()}; }

// Reads the list, shows its first row and, on the first search, picks the period. The order
// matters: mPeriod must be set before DisplayTaxpayer, which draws the amounts with it, and the
// radio button is checked only once a search has gone through, so that a failed first search
// leaves the period open for the next one.
void frmPCQueryIndividual::cmdSearch_Click()
{
    // The first search shows the period today falls in.
    const bool periodChosen = optDiscount->isChecked() || optFace->isChecked() || optPenalty->isChecked();
    const QDate today = Clock::today();
    // Both limits are inclusive: on DiscDate itself the discount still holds, from the next day
    // through FaceDate2 it is face, and after that penalty.
    const QChar todays = today <= m_districtMill.date("DiscDate") ? 'D' : today <= m_districtMill.date("FaceDate2") ? 'F' : 'P';
    if (!periodChosen)
        mPeriod = todays;
    // Enter in the box starts the search without the focus leaving it, so the rewriting done in
    // eventFilter has to be repeated here.
    if (!txtBillNo->text().trimmed().isEmpty())
        txtBillNo->setText(BillNumberText(txtBillNo->text()));
    txtSearching->show();
    txtSearching->raise();
    // Painted at once, because the queries below hold up the event loop and a normal update would
    // come only after them.
    txtSearching->repaint();
    try {
        // The enabled frame tells which search was chosen. All three queries use >= and no upper
        // limit, so the list starts at the typed key, or at the next one on file, and runs to the
        // end of the table. Equal names follow each other by bill number, which keeps stepping
        // through them in a fixed order.
        if (fraName->isEnabled())
            m_rows = db::select(QStringLiteral("SELECT * FROM PCMaster WHERE upper(Name) >= ? ORDER BY upper(Name), BillNo"),
                                {txtName->text().toUpper()});
        else if (fraBill->isEnabled())
            m_rows = db::select(QStringLiteral("SELECT * FROM PCMaster WHERE BillNo >= ? ORDER BY BillNo"), {txtBillNo->text()});
        else
            m_rows = db::select(QStringLiteral("SELECT * FROM PCMaster WHERE Control >= ? ORDER BY Control"), {txtControl->text()});
    } catch (const db::Error& e) {
        txtSearching->hide();
        ui::error(e.message(), kTitle);
        return;
    }
    // Because of the >=, the first row may be a later bill than the one typed. Its number is
    // therefore compared with the typed one, and an empty list is passed as nullopt. If the bill
    // is not on file the rows are dropped, and no neighbouring taxpayer is shown in its place.
    if (fraBill->isEnabled()
        && taxforms::billNotOnFile(txtBillNo->text(), m_rows.empty() ? std::nullopt : std::optional(m_rows.front().text("BillNo")),
                                   kQueryTitle, txtBillNo, txtSearching)) {
        m_rows.clear();
        return;
    }
    m_searched = true;
    // An empty list starts at -1, for which DisplayTaxpayer gives the message about the beginning
    // of the file.
    m_pos = m_rows.empty() ? -1 : 0;
    DisplayTaxpayer();
    // Checking the button fires its toggled handler, which sets mPeriod to the same value and
    // draws the amounts again.
    if (!periodChosen)
        (todays == 'D' ? optDiscount : todays == 'F' ? optFace : optPenalty)->setChecked(true);
    cmdForward->setEnabled(true);
    cmdBackward->setEnabled(true);
    // The criteria went with their frame; work goes on from the taxpayer's actions.
    if (taxpayerShown() && !m_closing)
        cmdPayment->setFocus();
}

// The position may go one past the last row but no further. With three rows, index 2 moves to 3
// and gives the end message; another press stays at 3, and one step back returns to the last row.
void frmPCQueryIndividual::cmdForward_Click()
{
    if (!m_searched)
        return;
    if (m_pos < int(m_rows.size()))
        ++m_pos;
    DisplayTaxpayer();
}

// The mirror of cmdForward_Click: it stops at -1, so a single step forward brings back the first
// row.
void frmPCQueryIndividual::cmdBackward_Click()
{
    if (!m_searched)
        return;
    if (m_pos >= 0)
        --m_pos;
    DisplayTaxpayer();
}

// Shows the row at m_pos. Beyond either end, or when the read fails, it returns before touching a
// box, so the last taxpayer stays on screen along with the matching m_master and m_current.
void frmPCQueryIndividual::DisplayTaxpayer()
{
    if (m_pos < 0 || m_pos >= int(m_rows.size())) {
        txtSearching->hide();
        ui::msg(m_pos < 0 ? QStringLiteral("You have reached the beginning of the file") : QStringLiteral("You have reached the end of the file"),
                ui::Buttons::Ok, ui::Icon::Warning, kQueryTitle);
        return;
    }
    const db::Row& master = m_rows[size_t(m_pos)];
    db::CurrentRow current;
    try {
        current = db::currentBillVersion(TaxKind::PerCapita, master);
    } catch (const db::Error& e) {
        txtSearching->hide();
        ui::error(e.message(), kTitle);
        return;
    }
    if (!current.ok()) {
        txtSearching->hide();
        ui::msg(db::integrityErrorText(db::IntegrityError::IncompleteAdjustment), ui::Buttons::Ok, ui::Icon::Critical,
                db::kIntegrityErrorTitle);
        // Set before the close because cmdSearch_Click and cmdPaymentInfo_Click carry on after
        // this returns and must not go on working with a form that is going away.
        m_closing = true;
        frmTaxCollector::closeChild(this);
        return;
    }
    // A copy, so that the shown taxpayer does not depend on m_rows, which a later search replaces.
    m_master = master;
    m_current = *current.row;
    // Needs m_current, which it reads without a test, so it cannot be called before the assignment
    // above.
    DisplayPeriodAmounts();
    for (QGroupBox* f : {fraName, fraBill, fraControl})
        f->setEnabled(false);
    // Name and numbers come from the current bill version, the payment, adjustment and address
    // flags from the PCMaster row.
    const db::Row& v = *m_current;
    txtPControl->setText(v.text("Control"));
    txtPName->setText(v.text("Name"));
    txtPBillNo->setText(v.text("BillNo"));
    txtPSCBillNo->setText(v.text("SCBillNo"));
    txtCPayFlag->setText(master.text("CPayFlag"));
    txtTPayFlag->setText(master.text("TPayFlag"));
    txtSPayFlag->setText(master.text("SPayFlag"));
    txtAdjFlag->setText(master.text("AdjFlag"));
    txtCAddrFlag->setText(master.text("CAddrFlag"));
    m_types.enableOptions(false);
    cmdSearch->setEnabled(false);
    for (QPushButton* b : {cmdPayment, cmdAdjust, cmdAddress, cmdPaymentInfo})
        b->setEnabled(true);
    // Available only when a function for opening the tax bill window has been set.
    cmdPrintTaxBill->setEnabled(static_cast<bool>(pc::openTaxBill));
    txtSearching->hide();
}

// The amount's column name is the face column's name with D in front for discount, P for penalty
// and nothing for face. Any period other than D or F counts as penalty.
void frmPCQueryIndividual::DisplayPeriodAmounts()
{
    const QString prefix = mPeriod == 'D' ? QStringLiteral("D") : mPeriod == 'F' ? QString() : QStringLiteral("P");
    std::array<Money, kBodyCount> totals{};
    for (size_t c = 0; c < pc::kTaxColumnCount; ++c) {
        // Rounded before adding, so the totals agree with the amounts on screen: two amounts of
        // 4.904 show as 4.90 and total 9.80, where adding first would give 9.81.
        const Money amount = m_current->money(prefix + QLatin1String(pc::kTaxColumns[c].face)).roundedToCents();
        txtAmount[c]->setText(pc::amountText(amount));
        totals[size_t(taxbill::bodyIndex(pc::kTaxColumns[c].body))] += amount;
    }
    txtCTotal->setText(pc::amountText(totals[0]));
    txtTTotal->setText(pc::amountText(totals[1]));
    txtSTotal->setText(pc::amountText(totals[2]));
    txtTotal->setText(pc::amountText(totals[0] + totals[1] + totals[2]));
}

// Opens the criteria again for a new search. The period buttons keep their state, so the next
// search stays with the period last chosen instead of going by today's date.
void frmPCQueryIndividual::cmdClearScreen_Click()
{
    for (QPushButton* b : {cmdForward, cmdBackward, cmdPayment, cmdAdjust, cmdAddress, cmdPrintTaxBill, cmdPaymentInfo})
        b->setEnabled(false);
    cmdSearch->setEnabled(true);
    m_types.enableOptions(true);
    // Choosing the selected type again brings back its frame, which DisplayTaxpayer had disabled
    // with the others.
    m_types.choose(m_types.selected());
    for (QLineEdit* e : {txtPControl, txtPName, txtPBillNo, txtPSCBillNo, txtCTotal, txtTTotal, txtSTotal, txtTotal})
        e->clear();
    for (QLineEdit* e : txtAmount)
        e->clear();
    // This alone makes taxpayerShown() false; m_rows and m_pos keep their values but are not used
    // for stepping or rereading until the next search.
    m_searched = false;
}

// Replaces only the shown row in m_rows, so the list and the position stay as the search left
// them. If the bill is no longer found the old row stays, and DisplayTaxpayer still looks up its
// current version again. A database error leaves the screen as it was.
void frmPCQueryIndividual::rereadShownBill()
{
    if (!taxpayerShown() || !m_master)
        return;
    const db::Row& shown = *m_master;
    try {
        if (auto fresh = taxforms::queryBillRow({shown.text("Control"), shown.text("BillNo"), shown.text("SCBillNo")}, TaxKind::PerCapita))
            m_rows[size_t(m_pos)] = *fresh;
    } catch (const db::Error& e) {
        ui::error(e.message(), kTitle);
        return;
    }
    DisplayTaxpayer();
}

void frmPCQueryIndividual::cmdPaymentInfo_Click()
{
    // The flags tested below must be up to date, as a payment may have been taken since the row
    // was read. The reread can also close the form, hence the test of m_closing.
    rereadShownBill();
    if (!m_master || m_closing)
        return;
    // A mark from any one of the three bodies is enough to count as paid.
    if (txtCPayFlag->text().trimmed().isEmpty() && txtTPayFlag->text().trimmed().isEmpty() && txtSPayFlag->text().trimmed().isEmpty()) {
        ui::msg(QStringLiteral("There Has Been No Payment Made On This Account."), ui::Buttons::Ok, ui::Icon::Warning, kQueryTitle);
        return;
    }
    taxforms::showPaymentInfo(*m_master, m_municipality, false, TaxKind::PerCapita);
}

void frmPCQueryIndividual::cmdPrintScreen_Click() { printing::printScreen(this); }

void frmPCQueryIndividual::cmdExit_Click() { frmTaxCollector::closeChild(this); }
