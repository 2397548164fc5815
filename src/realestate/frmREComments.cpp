/*
 * Shows the notes kept for one property and saves new ones. Leaving the map number box, or a
 * hand-over through shared(), ends in txtMap_LostFocus, which finds the property, fills the list
 * and unlocks the comment box and Save. m_property is filled only by that lookup and gates saving,
 * while m_busy marks changes made by the code itself, so that they neither count as typing nor
 * start a second lookup. Exit relies on m_commentEdited to know whether a typed note is still
 * unsaved.
 */
#include "realestate/frmREComments.h"

#include "core/Clock.h"
#include "core/SharedState.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "realestate/CallerLog.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/LeaveRule.h"
#include "shell/ShowOnlyBox.h"
#include "taxforms/ReceiptWindows.h"
#include "taxforms/RowsModel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace formkit;
using namespace taxforms;
using namespace re;

namespace {

constexpr int kWidth = 12300, kHeight = 6990;   // outer size in twips

// Marks the window as busy for as long as the object lives. It counts instead of setting a flag
// because guarded methods call each other: txtMap_LostFocus (1) calls LoadComments (2), which
// calls fillComment (3), and only the end of the outermost brings m_busy back to 0. The destructor
// also covers early returns and exceptions.
struct Busy {
    explicit Busy(int& n) : n(n) { ++n; }
    ~Busy() { --n; }
    int& n;
};

constexpr int kColumnWidths[] = {1110, 945, 3150};   // Date, Time, Contact (twips)

const QString kCommentRefused = QStringLiteral("The comment cannot be saved in %1");

} // namespace

namespace {

// The notes of the property as the list shows them: date and time of saving, contact.
QVariant commentCell(const db::Row& r, int column, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    const QDateTime saved = commentMoment(r.text("DateCreated"));
    switch (column) {
    // The C locale keeps the format the same on every system: 5 March 2024 at 14:07 reads
    // 03/05/2024 and 2:07 PM. An invalid moment shows its stored text here and leaves the time
    // empty.
    case 0: return saved.isValid() ? QLocale::c().toString(saved.date(), QStringLiteral("MM/dd/yyyy")) : r.text("DateCreated");
    case 1: return saved.isValid() ? QLocale::c().toString(saved.time(), QStringLiteral("h:mm AP")) : QString();
    default: return r.text("Name");
    }
}

} // namespace

frmREComments::frmREComments(QWidget* parent)
    : QWidget(parent), m_model(new taxforms::RowsModel({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Contact")}, commentCell, this))
{
    setObjectName(QStringLiteral("frmREComments"));
    setWindowTitle(QStringLiteral("Comments"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    buildControls();
    setLoaded(false);
    txtMap->setFocus();   // where the work starts when the window opens
}

// InitiateComments only copies the shared values and gives up its busy guard on return, so
// txtMap_LostFocus can then look up the new map number. The result is null when openWindow gives
// no window of this type.
frmREComments* frmREComments::showHandedOver()
{
    auto* w = qobject_cast<frmREComments*>(
        taxforms::receiptui::openWindow(QStringLiteral("frmREComments"), [] { return new frmREComments; }));
    if (w) {
        w->InitiateComments();
        w->txtMap_LostFocus();
    }
    return w;
}

void frmREComments::buildControls()
{
    Busy busy(m_busy);
    lblMap = label(this, QStringLiteral("lblMap"), QStringLiteral("Map #:"), 120, 180, 960);
    txtMap = edit(this, "txtMap", 1140, 150, 2400);
    txtMap->setToolTip(QStringLiteral("Enter Bill #"));
    lblName = label(this, QStringLiteral("lblName"), QStringLiteral("Name:"), 120, 540, 960);
    txtName = edit(this, "txtName", 1140, 510, 4140, 285, 50);
    txtName->setToolTip(QStringLiteral("Enter Name"));
    lblControl = label(this, QStringLiteral("lblControl"), QStringLiteral("Control #:"), 120, 900, 960);
    txtControl = edit(this, "txtControl", 1140, 870, 1200, 285, 8);
    txtControl->setToolTip(QStringLiteral("Enter Control #"));
    for (QLineEdit* e : {txtName, txtControl}) {
        e->setReadOnly(true);
        e->setFont(designFace(true));
        e->setFocusPolicy(Qt::ClickFocus);
        shell::showFromStart(e);
    }
    lblContact = label(this, QStringLiteral("lblContact"), QStringLiteral("Contact:"), 120, 1260, 960);
    txtContact = edit(this, "txtContact", 1140, 1230, 4140, 285, 50);
    txtContact->setToolTip(QStringLiteral("Enter Name"));
    txtComment = make<QPlainTextEdit>(this, QStringLiteral("txtComment"));
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComment->setTabChangesFocus(true);
    place(txtComment, 120, 1680, 5160, 4080);

    lblCallerInformation = label(this, QStringLiteral("lblCallerInformation"), QStringLiteral("Caller Information"), 5520, 120,
                                 6480, 255, Qt::AlignCenter);
    lblCallerInformation->setFont(designFace(true));
    dtgComments = make<QTableView>(this, QStringLiteral("dtgComments"));
    place(dtgComments, 5520, 390, 6480, 5370);
    dtgComments->setModel(m_model);
    dtgComments->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgComments->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgComments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dtgComments->verticalHeader()->setDefaultSectionSize(twips::toPixels(255));
    dtgComments->verticalHeader()->setFixedWidth(twips::toPixels(150));
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
        dtgComments->setColumnWidth(c, twips::toPixels(kColumnWidths[c]));

    cmdSave = button(this, "cmdSave", QStringLiteral("&Save Comment"), 120, 5940, 1455, 375);
    cmdClearScreen = button(this, "cmdClearScreen", QStringLiteral("&Clear Screen"), 1695, 5940, 1455, 375);
    cmdExit = button(this, "cmdExit", QStringLiteral("&Exit"), 3270, 5940, 1455, 375);
    cmdPrint = button(this, "cmdPrint", QStringLiteral("Print Comments"), 4845, 5940, 1455, 375);
    cmdPrint->hide();

    setTabOrder(txtMap, txtContact);
    setTabOrder(txtContact, txtComment);
    setTabOrder(txtComment, dtgComments);
    setTabOrder(dtgComments, cmdSave);
    setTabOrder(cmdSave, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdExit);

    txtMap->installEventFilter(this);
    txtContact->installEventFilter(this);
    // textChanged also comes when code fills the box, so a change counts as typing only while
    // m_busy is 0.
    connect(txtComment, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_busy)
            m_commentEdited = true;
    });
    // setModel gives the view a new selection model, so this connection has to follow it and would
    // be lost with another setModel.
    connect(dtgComments->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { dtgComments_RowColChange(); });
    connect(cmdSave, &QPushButton::clicked, this, &frmREComments::cmdSave_Click);
    connect(cmdClearScreen, &QPushButton::clicked, this, &frmREComments::cmdClearScreen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmREComments::cmdExit_Click);
}

// Centres the window on its first showing inside an MDI frame; m_placed keeps a later show from
// moving it away from where the user put it.
void frmREComments::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, kWidth, kHeight);
    }
}

void frmREComments::closeWindow()
{
    // Set before the close, because closing can take the focus from txtMap and would then start a
    // lookup in a window that is going away.
    m_closing = true;
    closeForm(this);
}

int frmREComments::commentCount() const { return m_model->rowCount(); }
int frmREComments::currentComment() const { return dtgComments->currentIndex().isValid() ? dtgComments->currentIndex().row() : -1; }
void frmREComments::setCurrentComment(int row) { dtgComments->setCurrentIndex(m_model->index(row, 0)); }

// The map number and the comment box are open in turn. cmdSave_Click takes the map number from
// txtMap, so locking it while a property is loaded keeps it in step with m_property.
void frmREComments::setLoaded(bool loaded)
{
    txtMap->setReadOnly(loaded);
    txtComment->setReadOnly(!loaded);
    dtgComments->setEnabled(loaded);
    cmdSave->setEnabled(loaded);
    cmdPrint->setEnabled(loaded);
}

// The comment box shows a stored note: nothing typed is in it then.
void frmREComments::fillComment(const QString& text)
{
    Busy busy(m_busy);
    txtComment->setPlainText(text);
    m_commentEdited = false;
}

// Returns false after its own work so that the box still gets its normal focus-out handling.
bool frmREComments::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    if (watched == txtContact) {
        // Every departure, whatever takes the focus: Save then stores the name.
        const QString contact = re::contactShortcut(txtContact->text(), m_ownerName);
        if (contact != txtContact->text())
            txtContact->setText(contact);
        return false;
    }
    // leaveRuleRuns settles whether this departure counts. The lookup checks m_busy and m_closing
    // again because showHandedOver calls it directly.
    if (watched == txtMap && !m_closing
        && shell::leaveRuleRuns(this, static_cast<QFocusEvent*>(event), {cmdSave, cmdClearScreen, cmdExit}, m_busy > 0))
        txtMap_LostFocus();
    return false;
}

// ---------------------------------------------------------------- property

void frmREComments::InitiateComments()
{
    Busy busy(m_busy);
    const SharedState& s = shared();
    txtName->setText(s.gCommentName);
    txtControl->setText(s.gCommentControl.text());
    txtMap->setText(s.gCommentMap);
    m_ownerName = s.gCommentName;
}

void frmREComments::txtMap_LostFocus()
{
    if (m_busy || m_closing)
        return;
    // The message boxes and setFocus calls below can take the focus from txtMap; with the guard
    // held, the focus-out they cause cannot start this lookup again.
    Busy busy(m_busy);
    try {
        std::optional<db::Row> property = re::findCommentProperty(txtMap->text());
        if (!property) {
            ui::warn(QStringLiteral("Account Not On File"), QStringLiteral("Enter Account"));
            cmdClearScreen_Click();
            return;
        }
        // Set before the notes are read: if LoadComments throws, the handler clears the screen and
        // resets m_property, so no property stays loaded without its list.
        m_property = std::move(property);
        txtName->setText(m_property->text("Name"));
        txtControl->setText(m_property->text("Control"));
        LoadComments();
    } catch (const db::Error& e) {
        ui::error(e.message(), QStringLiteral("Comments"));
        cmdClearScreen_Click();
        return;
    }
    setLoaded(true);
    txtContact->setFocus();
}

void frmREComments::LoadComments()
{
    Busy busy(m_busy);
    m_model->setRows(re::callerComments(txtMap->text()));
    // With three notes, row 2 is selected and shown. The box is also filled directly, because
    // currentRowChanged comes only when the current row really changes.
    if (m_model->rowCount() > 0) {
        setCurrentComment(m_model->rowCount() - 1);
        fillComment(m_model->row(m_model->rowCount() - 1).text("Comments"));
    }
}

void frmREComments::dtgComments_RowColChange()
{
    if (const int r = currentComment(); r >= 0)
        fillComment(m_model->row(r).text("Comments"));
}

// ---------------------------------------------------------------- commands

void frmREComments::cmdSave_Click()
{
    if (!m_property || m_busy)
        return;
    if (platform::readerCopyStops(kCommentRefused, QStringLiteral("Enter Comments")))
        return;
    Busy busy(m_busy);
    // Save can be reached by its Alt key with the focus still in txtContact, so the shortcut is
    // applied here as well as on leaving the box.
    txtContact->setText(re::contactShortcut(txtContact->text(), m_ownerName));
    // A refusal gives the object name of the control to correct. The typed note and
    // m_commentEdited stay, which is how cmdExit_Click learns that nothing was saved.
    if (const auto refusal = re::checkComment(txtContact->text(), txtComment->toPlainText())) {
        ui::msg(refusal->text, ui::Buttons::Ok, refusal->icon, refusal->title);
        if (auto* field = findChild<QWidget*>(refusal->focus))
            field->setFocus();
        return;
    }
    try {
        re::saveComment(txtMap->text(), *m_property, txtContact->text(), txtComment->toPlainText(), Clock::now());
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("The comment was not saved.\n\n") + e.message(), QStringLiteral("Enter Comments"));
        return;
    }
    LoadComments();
    // LoadComments resets the flag only when it finds notes; this covers an empty list.
    m_commentEdited = false;
    txtContact->clear();
    ui::inform(QStringLiteral("Comment saved."), QStringLiteral("Enter Comments"));
    txtContact->setFocus();
}

// Also the way back after a failed lookup, so unlike cmdSave_Click it has no busy check:
// txtMap_LostFocus calls it while holding its own guard.
void frmREComments::cmdClearScreen_Click()
{
    Busy busy(m_busy);
    for (QLineEdit* e : {txtMap, txtContact, txtName, txtControl})
        e->clear();
    fillComment(QString());
    m_model->setRows({});
    m_property.reset();
    setLoaded(false);
    txtMap->setFocus();
}

void frmREComments::cmdExit_Click()
{
    // Only a note typed since the box was last filled or saved is offered;
    // one shown from the list is already stored.
    if (m_commentEdited && !txtComment->toPlainText().trimmed().isEmpty()) {
        // A copy that can only read tells why the note goes, and asks nothing.
        if (platform::readerCopyStops(kCommentRefused, QStringLiteral("Save Comment"))) {
            closeWindow();
            return;
        }
        if (ui::msg(QStringLiteral("Do you want to save this comment before exiting?"), ui::Buttons::YesNo, ui::Icon::Question,
                    QStringLiteral("Save Comment"))
            == ui::Answer::Yes) {
            // cmdSave_Click returns no result, so m_commentEdited tells the outcome: false after a
            // save, still true after a refusal or a database error.
            cmdSave_Click();
            if (m_commentEdited)
                return;   // a check refused it: the window stays
        }
    }
    closeWindow();
}
