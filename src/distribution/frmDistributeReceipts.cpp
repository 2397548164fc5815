/*
 * Shows the last distribution of each body, takes a date and number for the next one, and runs a
 * pass for every ticked body. showRegister fills the boxes and keeps what it read in m_last; the
 * entry checks compare against that copy, and runPass receives its number to detect a change made
 * elsewhere. Distribute checks all ticked entries before the first pass starts, then runs the
 * passes in body order, each with its own result. The first failure stops the run and reloads the
 * register, while bodies already distributed stay distributed.
 */
#include "distribution/frmDistributeReceipts.h"

#include "core/Clock.h"
#include "core/Parse.h"
#include "distribution/Run.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "shell/HandlerWait.h"
#include "shell/LeaveRule.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace taxforms::receiptui;
using namespace distribution;

namespace {

const QString kTitle = QStringLiteral("Distribute Receipts");

// Builds a text box of the one height used in this window, 285; an empty tip leaves the box
// without a tooltip.
QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, int maxLength, const QString& tip = {})
{
    auto* e = make<QLineEdit>(parent, name);
    place(e, left, top, width, 285);
    e->setMaxLength(maxLength);
    if (!tip.isEmpty())
        e->setToolTip(tip);
    return e;
}

} // namespace

QWidget* frmDistributeReceipts::create(TaxKind kind)
{
    const auto in = installationForWindow(kTitle);
    return in ? new frmDistributeReceipts(kind, *in) : nullptr;
}

// The controls must exist before formLoad runs, since it works through the pointers buildControls
// stores in m_bodies.
frmDistributeReceipts::frmDistributeReceipts(TaxKind kind, const Installation& installation, QWidget* parent)
    : FormBase(kind, QStringLiteral("frmREDistributeReceipts"), kTitle, installation, parent)
{
    setOuterSize(this, 6500, 6180);
    buildControls();
    formLoad();
}

// Lays out the three body frames in one loop and gathers each body's controls in m_bodies, which
// the rest of the class indexes. The order of names, checks and frames must match kBodies, because
// showRegister and the Distribute handler pair m_bodies[i] with kBodies[i].
void frmDistributeReceipts::buildControls()
{
    const bool pc = kind() == TaxKind::PerCapita;
    chkCounty = formkit::check<shell::WrappedCheckBox>(this, "chkCounty", QStringLiteral("Distribute County Receipts"), 240, 360, pc ? 1095 : 1215, 615);
    chkTwp = formkit::check<shell::WrappedCheckBox>(this, "chkTwp", pc ? QStringLiteral("Distribute  Twp/Boro/City Receipts") : QStringLiteral("Distribute Twp/Boro/City Receipts"),
                             240, 1800, 1455, 615);
    chkSchool = formkit::check<shell::WrappedCheckBox>(this, "chkSchool", QStringLiteral("Distribute School Receipts"), 240, 3240, 1095, 615);
    fraCounty = formkit::frame(this, "fraCounty", QStringLiteral("County Distribution"), 1800, 120, 4335, 1335, true);
    fraTwp = formkit::frame(this, "fraTwp", QStringLiteral("Twp/Boro/City Distribution"), 1800, 1560, 4335, 1335, true);
    fraSchool = formkit::frame(this, "fraSchool", QStringLiteral("School Distribution"), 1800, 3000, 4335, 1335, true);

    struct Names {
        const char *date, *number, *prevDate, *prevNumber, *lblDate, *lblNumber, *lblPrevDate, *lblPrevNumber;
    };
    const Names names[kBodyCount] = {
        {"txtCDisbDate", "txtCDisbNum", "txtCPrevDisbDate", "txtCPrevDisbNum", "lblDisbDate", "lblDisbNum", "lblPrevDisbDate", "lblPrevDisbNum"},
        {"txtTDisbDate", "txtTDisbNum", "txtTPrevDisbDate", "txtTPrevDisbNum", "Label2", "Label1", "Label4", "Label3"},
        {"txtSDisbDate", "txtSDisbNum", "txtSPrevDisbDate", "txtSPrevDisbNum", "Label6", "Label5", "Label8", "Label7"},
    };
    QCheckBox* checks[kBodyCount] = {chkCounty, chkTwp, chkSchool};
    QGroupBox* frames[kBodyCount] = {fraCounty, fraTwp, fraSchool};
    for (int i = 0; i < kBodyCount; ++i) {
        QGroupBox* f = frames[i];
        const QFont plain = plainFace(this);
        label(f, names[i].lblDate, QStringLiteral("Distribute To:"), 480, 360, 975)->setFont(plain);
        QLineEdit* date = box(f, names[i].date, 1560, 360, 975, 10);
        label(f, names[i].lblNumber, QStringLiteral("Dist. #:"), 2880, 360, 615)->setFont(plain);
        QLineEdit* number = box(f, names[i].number, 3600, 360, 375, 2, QStringLiteral("Enter District"));
        label(f, names[i].lblPrevDate, QStringLiteral("Last Distribution:"), 240, 840, 1215)->setFont(plain);
        QLineEdit* prevDate = box(f, names[i].prevDate, 1560, 840, 975, 10);
        label(f, names[i].lblPrevNumber, QStringLiteral("Dist. #:"), 2880, 840, 615)->setFont(plain);
        QLineEdit* prevNumber = box(f, names[i].prevNumber, 3600, 840, 375, 2, QStringLiteral("Enter District"));
        for (QLineEdit* e : {date, number, prevDate, prevNumber})
            e->setFont(plain);
        showOnly(prevDate);
        showOnly(prevNumber);
        // Only a first state: formLoad enables the frames of the offered bodies afterwards, and
        // from then on the toggled handler makes a frame follow its tick.
        f->setEnabled(false);
        m_bodies[i] = {checks[i], f, date, number, prevDate, prevNumber};
    }
    // These members are second names for the widgets already held in m_bodies, not further
    // controls; a change through either shows in both.
    txtCDisbDate = m_bodies[0].date, txtCDisbNum = m_bodies[0].number, txtCPrevDisbDate = m_bodies[0].prevDate, txtCPrevDisbNum = m_bodies[0].prevNumber;
    txtTDisbDate = m_bodies[1].date, txtTDisbNum = m_bodies[1].number, txtTPrevDisbDate = m_bodies[1].prevDate, txtTPrevDisbNum = m_bodies[1].prevNumber;
    txtSDisbDate = m_bodies[2].date, txtSDisbNum = m_bodies[2].number, txtSPrevDisbDate = m_bodies[2].prevDate, txtSPrevDisbNum = m_bodies[2].prevNumber;

    cmdDistribute = button(this, "cmdDistribute", QStringLiteral("&Distribute"), 2520, 4440, 1140, 390);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"), 4200, 4440, 1140, 390);
    lblRecnum = label(this, "lblRecnum", QStringLiteral("Receipt #:"), 2520, 5040, 855);
    txtRecnum = box(this, "txtRecnum", 3480, 5040, 1335, 12, QStringLiteral("Enter Payment Date"));
    txtVoid = box(this, "txtVoid", 4920, 5040, 255, 1);
    txtVoid->setFont(boldFace(this));
    showOnly(txtRecnum);
    showOnly(txtVoid);
    if (kind() == TaxKind::PerCapita)
        perCapitaColours();

    // Chains tick box, date and number of one body to those of the next. setTabOrder links just
    // two widgets at a time, so previous carries the end of the chain; after the loop it is the
    // school number box, which leads on to the buttons.
    QWidget* previous = nullptr;
    for (const BodyControls& b : m_bodies)
        for (QWidget* w : {static_cast<QWidget*>(b.check), static_cast<QWidget*>(b.date), static_cast<QWidget*>(b.number)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, cmdDistribute);
    setTabOrder(cmdDistribute, cmdCancel);

    for (const BodyControls& b : m_bodies)
        b.date->installEventFilter(this);
    // The index is captured by value, as the loop variable is gone by the time a box is toggled.
    for (int i = 0; i < kBodyCount; ++i)
        connect(m_bodies[i].check, &QCheckBox::toggled, this, [this, i](bool on) { m_bodies[i].frame->setEnabled(on); });
    connect(cmdDistribute, &QPushButton::clicked, this, &frmDistributeReceipts::cmdDistribute_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDistributeReceipts::cmdCancel_Click);
    setKeys(cmdDistribute, cmdCancel);
}

// Setting visibility and enabled state does not emit toggled, so the handler connected in
// buildControls does not interfere here.
void frmDistributeReceipts::formLoad()
{
    const std::array<bool, kBodyCount> offered = bodiesOffered(kind(), installation());
    for (int i = 0; i < kBodyCount; ++i) {
        // A body the installation does not levy cannot be ticked; a shown
        // frame starts enabled, as it always has, though its box is unticked.
        for (QWidget* w : {static_cast<QWidget*>(m_bodies[i].check), static_cast<QWidget*>(m_bodies[i].frame)}) {
            w->setVisible(offered[i]);
            w->setEnabled(offered[i]);
        }
    }
    showRegister();
}

// Reads the register anew for all three bodies and overwrites every entry: typed dates go back to
// today and numbers to the proposed ones. m_last must be refreshed together with the boxes,
// because it is the state a later pass is told the window has seen. A body with no distribution
// yet gets empty previous boxes.
void frmDistributeReceipts::showRegister()
{
    for (int i = 0; i < kBodyCount; ++i) {
        const Body body = kBodies[i];
        m_last[i] = lastDistribution(kind(), body);
        BodyControls& b = m_bodies[i];
        b.prevDate->setText(m_last[i] ? FormatDate(m_last[i]->date) : QString());
        b.prevNumber->setText(m_last[i] ? twoDigits(m_last[i]->number) : QString());
        b.number->setText(proposedNumber(m_last[i]));
        b.date->setText(FormatDate(Clock::today()));
    }
}

// Watches the date boxes, the only widgets it is installed on here. It never swallows the event:
// every path hands it to FormBase, so the focus change itself goes ahead, and a refused date
// brings the cursor back afterwards. The cast to QFocusEvent rests on the FocusOut test above it.
bool frmDistributeReceipts::eventFilter(QObject* watched, QEvent* event)
{
    // A date the run would refuse is refused as the collector leaves it;
    // Distribute checks every date again.
    if (event->type() != QEvent::FocusOut)
        return FormBase::eventFilter(watched, event);
    for (int i = 0; i < kBodyCount; ++i)
        if (watched == m_bodies[i].date
            && shell::leaving(this, m_bodies[i].date, static_cast<QFocusEvent*>(event), {cmdDistribute, cmdCancel}, false)
                   == shell::Leaving::Onward)
            // After the focus change, so that the message does not run inside it.
            shell::later(this, [this, i] { dateLeft(i); });
    return FormBase::eventFilter(watched, event);
}

// Runs after the focus has moved on, and judges the text the box holds at that moment. An accepted
// date is left as typed; it is rewritten only when Distribute checks the entries.
void frmDistributeReceipts::dateLeft(int body)
{
    QLineEdit* date = m_bodies[body].date;
    if (const auto refused = dateEntryRefusal(kBodies[body], date->text(), m_last[body])) {
        ui::warn(*refused, QStringLiteral("Enter Distribution Date"));
        date->setFocus();
    }
}

void frmDistributeReceipts::cmdCancel_Click()
{
    closeWindow();
}

// Asked from within runPass through the distributeEmpty hook, so the pass waits for the answer. On
// No the collector is told here that the body is skipped, which is why the Declined case in the
// click handler adds no message.
bool frmDistributeReceipts::distributeEmpty(Body body, const QString& dateText)
{
    const QString word = bodyCapitals(body);
    const QString question = QStringLiteral("There are no ") + word + QStringLiteral(" receipts available to be distributed up to ") + dateText +
                             QStringLiteral(". You may have already distributed these receipts in a prior distribution or there simply may not be "
                                            "any receipts to distribute. Do you want to distribute ") +
                             word + QStringLiteral(" receipts anyway?");
    if (ui::msg(question, ui::Buttons::YesNo, ui::Icon::Information, QStringLiteral("Distribute Receiepts")) == ui::Answer::Yes)
        return true;
    ui::warn(word + QStringLiteral(" receipts will NOT be distributed."), kTitle);
    return false;
}

// Works in two rounds: first every ticked entry is checked, then the passes run. With County and
// School ticked and a bad School number, County is therefore not distributed either. Once the
// passes have begun there is no such tie: each body stands or fails alone.
void frmDistributeReceipts::cmdDistribute_Click()
{
    if (platform::readerCopyStops(QStringLiteral("No distribution can be stored in %1"), kTitle))
        return;
    std::array<bool, kBodyCount> ticked{};
    // isVisibleTo asks whether the box itself is hidden within this window, whether or not the
    // window is on screen at the time.
    for (int i = 0; i < kBodyCount; ++i)
        ticked[i] = m_bodies[i].check->isVisibleTo(this) && m_bodies[i].check->isChecked();
    // The braces give an array of three false values, so this compares equal when no body is
    // ticked.
    if (ticked == std::array<bool, kBodyCount>{}) {
        ui::warn(QStringLiteral("There are no Distrtibutions selected."), kTitle);
        return;
    }

    std::array<EntryCheck, kBodyCount> entries{};
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        BodyControls& b = m_bodies[i];
        entries[i] = checkEntry(kBodies[i], b.date->text(), b.number->text(), m_last[i]);
        // Both texts go back into the boxes before the result is looked at, so on a refusal the
        // collector sees the entry as the check left it, including a date already rewritten when
        // only the number failed.
        b.date->setText(entries[i].dateText);
        b.number->setText(entries[i].numberText);
        if (!entries[i].passed()) {
            ui::warn(entries[i].failure, entries[i].title);
            (entries[i].focus == EntryCheck::Field::Date ? b.date : b.number)->setFocus();
            return;
        }
    }

    QStringList done;
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        // Closed under the question of a body before (its Exit or Ctrl+F4
        // typed under it): that answer counted as closed, and no further
        // body is distributed, nor anything said.
        if (shell::closedWhileWaiting(this))
            return;
        const Body body = kBodies[i];
        const EntryCheck& e = entries[i];
        PassHooks hooks;
        // The entry is captured by reference. That holds because entries outlives the runPass call
        // and the hooks are gone at the end of this turn of the loop.
        hooks.distributeEmpty = [this, body, &e] { return distributeEmpty(body, e.dateText); };
        hooks.progress = [this](const QString& recnum, bool isVoid) {
            txtRecnum->setText(recnum);
            if (isVoid)
                txtVoid->setText(QStringLiteral("V"));
            // repaint() draws at once. The pass keeps this handler busy, so an ordinary update
            // would wait for the event loop and the receipt numbers would not be seen to move.
            txtRecnum->repaint();
        };
        // The last argument is the body's number as this window read it, or nothing if it saw no
        // distribution. If the window read 4 and another window has since made 5, the pass finds
        // the difference and ends as RegisterChanged.
        const PassResult r = runPass(installation(), {kind(), body, e.date, e.number, m_last[i] ? std::optional<int>(m_last[i]->number) : std::nullopt},
                                     hooks);
        const QString name = distributionName(kind(), body, e.numberText);
        QString problem;
        switch (r.outcome) {
        case PassResult::Outcome::Distributed:
            done << name;
            continue;
        case PassResult::Outcome::Declined:
            // A declined body is neither an error nor added to done; the loop simply goes on to
            // the next one.
            continue;
        case PassResult::Outcome::RegisterChanged:
            problem = QStringLiteral("The %1 distributions were changed in another window since this one was opened. Nothing was "
                                     "distributed for the %1; the window now shows the distributions as they stand.")
                          .arg(bodyName(body));
            break;
        case PassResult::Outcome::FolderMissing:
            problem = QStringLiteral("The distribution folder %1 does not exist. Nothing was distributed for the %2.").arg(r.detail, bodyName(body));
            break;
        case PassResult::Outcome::Failed:
            problem = QStringLiteral("%1 could not be made: %2\nNothing was distributed for the %3.")
                          .arg(name, platform::asSentenceEnd(r.detail), bodyName(body));
            break;
        // Unlike the other failures, this one leaves the distribution standing in the database, so
        // the message points to rebuilding the file and not to distributing again.
        case PassResult::Outcome::FileNotPlaced:
            problem = QStringLiteral("%1 is recorded, but its file could not be written: %2\nRecreate Distribution File writes it.")
                          .arg(name, platform::asSentenceEnd(r.detail));
            break;
        }
        // Only failures get here, since the other outcomes continue the loop. The bodies in done
        // are committed and remain so; those after the failed one are not attempted.
        problem += done.isEmpty() ? QStringLiteral("\n\nNo other body was distributed.")
                                  : doneBefore(QStringLiteral("Distributed before it: "), done);
        ui::error(problem, kTitle);
        // m_last is out of date for the bodies just distributed. If County went from 4 to 5 and
        // the township then failed, a second click would still send 4 for County and be refused;
        // reading again makes it 5 and proposes "06".
        showRegister();
        return;
    }
    ui::msg(QStringLiteral("Distibution Complete."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    closeWindow();
}
