/*
 * Lets the user assign an installed printer to each of three roles and stores the choice as one
 * row per role. Form_Load reads the rows, fills the three lists and locks them; cmdOK_Click checks
 * that each role has a device and replaces the whole table in one transaction. The lists signal
 * before they act: opening one unlocks it through the form's handler, and typing in one locks it
 * again before the key is judged. A list's text() is the value to save, since it also covers a
 * device that has no entry.
 */
#include "shell/frmSelectPrinter.h"

#include "core/Twips.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/Printers.h"
#include "shell/frmMessage.h"
#include "shell/frmTaxCollector.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyleOptionComboBox>

PrinterCombo::PrinterCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
}

// With no entry chosen, the stored name stands in, so a caller reads currentText() at the risk of
// missing it.
QString PrinterCombo::text() const { return currentIndex() >= 0 ? currentText() : m_missing; }

// Call this after the entries are added, as it looks the device up among them. A stored "Front
// Desk" that is not in the list sets the index to -1, and text() then answers from m_missing. The
// match is exact, so "front desk" would not find "Front Desk".
void PrinterCombo::setText(const QString& device)
{
    m_missing = device;
    setCurrentIndex(findText(device, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Going from one missing device to another leaves the index at -1, which by itself gives the
    // box no reason to repaint.
    update();
}

// Paints the missing device's name where the box would otherwise be blank. The base call fills in
// the option first and would overwrite a text set before it.
void PrinterCombo::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (currentIndex() < 0)
        option->currentText = m_missing;
}

void PrinterCombo::showPopup()
{
    // Emitted first, so that the form has unlocked the list by the time it opens.
    emit dropDown();
    QComboBox::showPopup();
}

void PrinterCombo::keyPressEvent(QKeyEvent* e)
{
    // Emitted before the lock is tested: the form's handler locks the list during this call. A
    // letter typed into an unlocked list therefore locks it and is swallowed below. Arrow keys
    // carry no text, so they still move the choice in an unlocked list.
    if (!e->text().isEmpty())
        emit keyPress();
    // A locked list keeps its choice: typing and the arrow keys change
    // nothing; F4 and Alt+Down still open it.
    if (isLocked()) {
        const bool opens = e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier));
        // Space is printable and counts here too, while Enter, Tab and Esc carry control
        // characters and go on to the base class.
        bool changes = !e->text().isEmpty() && e->text().at(0).isPrint();
        switch (e->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        case Qt::Key_Home: case Qt::Key_End:
            changes = true;
            break;
        default:
            break;
        }
        // Alt+Down is marked as changing by the switch, since its key is Down, and is let through
        // by the second test. A swallowed key is accepted so that it does not travel on to the
        // parent.
        if (changes && !opens) {
            e->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(e);
}

void PrinterCombo::wheelEvent(QWheelEvent* e)
{
    if (isLocked()) {
        // Ignored rather than accepted, so that the parent can still use the wheel.
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

namespace {

// A position and size in twips, converted to pixels by the make functions below, whose widgets
// belong to the parent given.
struct Place { int left, top, width, height; };

constexpr int kWidth = 5850;
constexpr int kHeight = 3100;

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, Place p)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(twips::rect(p.left, p.top, p.width, p.height));
    return l;
}

PrinterCombo* makeCombo(QWidget* parent, const char* name, Place p)
{
    auto* c = new PrinterCombo(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twips::rect(p.left, p.top, p.width, p.height));
    return c;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, Place p)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips::rect(p.left, p.top, p.width, p.height));
    return b;
}

} // namespace

frmSelectPrinter::frmSelectPrinter(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectPrinter"));
    setWindowTitle(QStringLiteral("Select Printer"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblLetter = makeLabel(this, "lblLetter", "Letter Size Printer:", {240, 360, 1335, 255});
    cboLetter = makeCombo(this, "cboLetter", {1800, 360, 3615, 315});
    lblReceipt = makeLabel(this, "lblReceipt", "Receipt Printer:", {240, 840, 1335, 255});
    cboReceipt = makeCombo(this, "cboReceipt", {1800, 840, 3615, 315});
    lblPDF = makeLabel(this, "lblPDF", "PDF Printer:", {240, 1320, 1335, 255});
    cboPDF = makeCombo(this, "cboPDF", {1800, 1320, 3615, 315});
    cmdOK = makeButton(this, "cmdOK", "&OK", {1920, 1920, 975, 435});
    cmdCancel = makeButton(this, "cmdCancel", "&Cancel", {3360, 1920, 975, 435});

    // The lists rely on these being direct calls: the lock has to change before showPopup or
    // keyPressEvent goes on.
    connect(cboLetter, &PrinterCombo::dropDown, this, &frmSelectPrinter::cboLetter_DropDown);
    connect(cboReceipt, &PrinterCombo::dropDown, this, &frmSelectPrinter::cboReceipt_DropDown);
    connect(cboPDF, &PrinterCombo::dropDown, this, &frmSelectPrinter::cboPDF_DropDown);
    connect(cboLetter, &PrinterCombo::keyPress, this, &frmSelectPrinter::cboLetter_KeyPress);
    connect(cboReceipt, &PrinterCombo::keyPress, this, &frmSelectPrinter::cboReceipt_KeyPress);
    connect(cboPDF, &PrinterCombo::keyPress, this, &frmSelectPrinter::cboPDF_KeyPress);
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectPrinter::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectPrinter::cmdCancel_Click);

    Form_Load();
}

void frmSelectPrinter::Form_Load()
{
    resize(twips::toPixels(kWidth), twips::toPixels(kHeight));

    // A device that is no longer installed still shows as the choice (and is
    // saved again unchanged); a later row of the same role wins.
    QString letter, receipt, pdf;
    // Role names are compared with case, and a row of another type is passed over. A null device
    // does not clear one found earlier for the same role.
    for (const db::Row& row : db::select(QStringLiteral("SELECT PrinterType, DeviceName FROM tbl_Printers"))) {
        if (row.isNull(QStringLiteral("DeviceName")))
            continue;
        const QString type = row.text(QStringLiteral("PrinterType"));
        const QString device = row.text(QStringLiteral("DeviceName"));
        if (type == QLatin1String("Letter"))
            letter = device;
        else if (type == QLatin1String("Receipt"))
            receipt = device;
        else if (type == QLatin1String("PDF"))
            pdf = device;
    }

    const QStringList printers = printing::installedPrinters();
    const std::pair<PrinterCombo*, QString> lists[] = {{cboLetter, letter}, {cboReceipt, receipt}, {cboPDF, pdf}};
    for (const auto& [box, text] : lists) {
        box->clear();
        box->addItems(printers);
        // Adding entries to an empty list selects the first one. This puts the stored device in
        // its place, or no entry at all for a role with no row, so that an unset role does not
        // pass for a chosen printer.
        box->setText(text);
        box->setLocked(true);
    }
}

// Placed on the first showing, because the constructor runs before the form is put into its frame.
// Later showings keep the position the user gave it.
void frmSelectPrinter::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_placed) {
        m_placed = true;
        placeWindow();
    }
}

void frmSelectPrinter::placeWindow()
{
    // Centred over the main window's working area.
    QWidget* frame = this;
    QWidget* area = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame = sub;
        area = sub->mdiArea() ? sub->mdiArea()->viewport() : sub->parentWidget();
        // The difference between frame and form is the border and title bar, and the wanted inner
        // size is added to it. A form 300 wide in a frame 308 wide has 8 to spare, so at 96 dots
        // per inch the frame becomes 390 + 8 = 398 wide.
        sub->resize(sub->size() - size() + QSize(twips::toPixels(kWidth), twips::toPixels(kHeight)));
    } else {
        area = parentWidget();
    }
    if (area)
        frame->move((area->width() - frame->width()) / 2, (area->height() - frame->height()) / 2);
}

void frmSelectPrinter::cboLetter_DropDown() { cboLetter->setLocked(false); }
void frmSelectPrinter::cboReceipt_DropDown() { cboReceipt->setLocked(false); }
void frmSelectPrinter::cboPDF_DropDown() { cboPDF->setLocked(false); }
void frmSelectPrinter::cboLetter_KeyPress() { cboLetter->setLocked(true); }
void frmSelectPrinter::cboReceipt_KeyPress() { cboReceipt->setLocked(true); }
void frmSelectPrinter::cboPDF_KeyPress() { cboPDF->setLocked(true); }

void frmSelectPrinter::cmdOK_Click()
{
    if (platform::readerCopyStops(QStringLiteral("The printers cannot be saved in %1"), QStringLiteral("Select Printers")))
        return;
    frmMessage::Scope wait(frmMessage::kSavingData);

    const struct { PrinterCombo* box; const char* message; } checks[] = {
        {cboLetter, "Letter Printer Must Be Specified"},
        {cboReceipt, "Receipt Printer Must Be Specified"},
        {cboPDF, "PDF Printer Must Be Specified"},
    };
    // Tested in screen order, stopping at the first empty role. A device no longer installed
    // passes, because text() still returns its name.
    for (const auto& check : checks) {
        if (check.box->text().isEmpty()) {
            // The wait notice is taken down before the message, which waits for an answer.
            frmMessage::closeWait();
            ui::warn(QString::fromLatin1(check.message), QStringLiteral("Select Printers"));
            check.box->setFocus();
            return;
        }
    }

    // The old delete and three inserts ran one by one, so a failure after the
    // delete left the table short of rows; they are one change here.
    try {
        db::Transaction transaction;
        // Clears the table whole, so duplicate rows of a role go too and exactly three rows are
        // left after the commit.
        db::exec(QStringLiteral("DELETE FROM tbl_Printers"));
        db::insert(QStringLiteral("tbl_Printers"), {{QStringLiteral("PrinterType"), QStringLiteral("Letter")},
                                                    {QStringLiteral("DeviceName"), cboLetter->text()}});
        db::insert(QStringLiteral("tbl_Printers"), {{QStringLiteral("PrinterType"), QStringLiteral("Receipt")},
                                                    {QStringLiteral("DeviceName"), cboReceipt->text()}});
        db::insert(QStringLiteral("tbl_Printers"), {{QStringLiteral("PrinterType"), QStringLiteral("PDF")},
                                                    {QStringLiteral("DeviceName"), cboPDF->text()}});
        transaction.commit();
    } catch (const db::Error& e) {
        // The window stays open with its choices, so that saving can be tried again.
        frmMessage::closeWait();
        ui::error(QStringLiteral("The printers could not be saved.\n\n") + e.message(), QStringLiteral("Select Printers"));
        return;
    }

    frmMessage::closeWait();
    closeWindow();
}

void frmSelectPrinter::cmdCancel_Click()
{
    closeWindow();
}

void frmSelectPrinter::closeWindow()
{
    frmTaxCollector::closeChild(this);
}
