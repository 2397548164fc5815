/*
 * Builds the common part of a report window, reads its date range and carries a derived window's
 * report through one print document. The constructor makes the widgets but gives them no places;
 * the order options have to be added next and layOut called last, because everything below the
 * order frame is placed by the number of options. Print runs the derived class's cmdPrint_Click,
 * which has readDates for the range, printReport to open, draw and end the document, and
 * showChange to keep the progress boxes in step with the drawing.
 */
#include "reports/AddressReportWindow.h"

#include "core/Parse.h"
#include "platform/Messages.h"
#include "platform/Printers.h"
#include "reports/AddressChangeReports.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;

namespace reports {

AddressReportWindow::AddressReportWindow(const QString& formName, int widthTwips, int heightTwips, QWidget* parent)
    : QWidget(parent), m_width(widthTwips), m_height(heightTwips)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Print Change Of Address Report"));
    // Qt deletes the window once its close is accepted, so no pointer to it may be used after
    // closeWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(widthTwips, heightTwips));

    fraPrintOrder = make<QGroupBox>(this, QStringLiteral("fraPrintOrder"));
    fraPrintOrder->setTitle(QStringLiteral("Print Order"));
    lblStartDate = make<QLabel>(this, QStringLiteral("lblStartDate"));
    lblStartDate->setText(QStringLiteral("Start Date:"));
    txtStartDate = make<QLineEdit>(this, QStringLiteral("txtStartDate"));
    lblEndDate = make<QLabel>(this, QStringLiteral("lblEndDate"));
    lblEndDate->setText(QStringLiteral("End Date:"));
    txtEndDate = make<QLineEdit>(this, QStringLiteral("txtEndDate"));
    // The filter sends the key presses of both boxes through eventFilter, which tells them from
    // other widgets by their pointers.
    for (QLineEdit* e : {txtStartDate, txtEndDate}) {
        e->setMaxLength(10);
        e->installEventFilter(this);
    }
    chkReportable = make<QCheckBox>(this, QStringLiteral("chkReportable"));
    chkReportable->setText(QStringLiteral("Print Reportable Changes Only"));
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"));
    cmdPrint->setText(QStringLiteral("&Print"));
    cmdExit = make<QPushButton>(this, QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdPrint, cmdExit})
        b->setAutoDefault(false);

    // Makes one progress line, label and box, hidden until showLine shows it. The box is disabled
    // because it only displays; setText on a QLineEdit cuts at the maximum length, so a name of 35
    // characters shows its first 30.
    auto progress = [this](const char* labelName, const QString& caption, const char* boxName, int maxLength, QLabel** l) {
        *l = make<QLabel>(this, QLatin1String(labelName));
        (*l)->setText(caption);
        (*l)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*l)->hide();
        auto* box = make<QLineEdit>(this, QLatin1String(boxName));
        box->setMaxLength(maxLength);
        box->setEnabled(false);
        shell::showFromStart(box);
        box->hide();
        return box;
    };
    txtControl = progress("lblControl", QStringLiteral("Control #:"), "txtControl", 8, &lblControl);
    txtName = progress("lblName", QStringLiteral("Name:"), "txtName", 30, &lblName);
    txtBillNo = progress("lblBillNo", QStringLiteral("Bill #:"), "txtBillNo", 6, &lblBillNo);

    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &AddressReportWindow::cmdExit_Click);
    shell::buttonKeys(this, nullptr, cmdExit);
}

// The option is a child of the frame, so its place counts from the frame's corner and Qt lets one
// option of the group be checked at a time. m_options is both the row and the count: the third
// option gets 300 + 300 * 2 = 900 and leaves the count at 3 for layOut.
QRadioButton* AddressReportWindow::addOrderOption(const char* name, const QString& caption)
{
    auto* o = make<QRadioButton>(fraPrintOrder, QLatin1String(name));
    o->setText(caption);
    place(o, 240, 300 + 300 * m_options++, 1440, 255);
    return o;
}

// With four options frameBottom is 120 + 360 + 1200 = 1680: the frame is 1560 high, the check box
// stands at 1800, the buttons at 2220 and the first progress line at 2760. An extra line takes the
// next 360 and pushes the name down by as much; it needs both its label and its box, otherwise
// neither is placed.
void AddressReportWindow::layOut(QLabel* extraLabel, QLineEdit* extraBox)
{
    // The order frame at the top left, the dates at the top right.
    const int frameBottom = 120 + 360 + 300 * m_options;
    place(fraPrintOrder, 120, 120, 1800, frameBottom - 120);
    place(lblStartDate, 2040, 270, 975, 255);
    place(txtStartDate, 3120, 240, 1335, 285);
    place(lblEndDate, 2040, 630, 975, 255);
    place(txtEndDate, 3120, 600, 1335, 285);
    for (QLabel* l : {lblStartDate, lblEndDate})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(chkReportable, 120, frameBottom + 120, 4400, 255);
    place(cmdPrint, 1080, frameBottom + 540, 1215, 375);
    place(cmdExit, 2400, frameBottom + 540, 1215, 375);

    int top = frameBottom + 1080;
    place(lblControl, 120, top + 30, 900, 255);
    place(txtControl, 1080, top, 1095, 285);
    place(lblBillNo, 2280, top + 30, 720, 255);
    place(txtBillNo, 3060, top, 855, 285);
    if (extraLabel && extraBox) {
        top += 360;
        place(extraLabel, 120, top + 30, 900, 255);
        place(extraBox, 1080, top, 3375, 285);
    }
    top += 360;
    place(lblName, 120, top + 30, 900, 255);
    place(txtName, 1080, top, 3375, 285);
}

// The municipality comes second because its key, District and Ward, is taken from the first row. A
// row not found becomes an empty Row, so the caller needs no test before reading columns.
AddressReportWindow::Installation AddressReportWindow::installation()
{
    Installation in;
    in.district = db::selectOne(QStringLiteral("SELECT * FROM tbl_District")).value_or(db::Row());
    in.municipality = db::selectOne(QStringLiteral("SELECT * FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                                    {in.district.text("District"), in.district.text("Ward")})
                          .value_or(db::Row());
    return in;
}

void AddressReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred on the first show inside an MDI subwindow only; m_placed keeps a later show from
    // moving a window the user has put elsewhere.
    if (!m_placed && qobject_cast<QMdiSubWindow*>(parentWidget())) {
        m_placed = true;
        shell::centreOverMain(this, m_width, m_height);
    }
}

bool AddressReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Letters typed into a date box are written in capitals.
    if (event->type() == QEvent::KeyPress && (watched == txtStartDate || watched == txtEndDate)) {
        return typeInCapitals(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Stops at the first box without a date, so on false the start date may already be stored and
// rewritten while the end date is not. The two results belong together only when this returns
// true.
bool AddressReportWindow::readDates(QDate* start, QDate* end)
{
    struct Box {
        QLineEdit* box;
        QDate* date;
        const char* text;
        const char* title;
    };
    for (const Box& b : {Box{txtStartDate, start, "Start Date Must Be A Valid Date", "Enter Start Date"},
                         Box{txtEndDate, end, "End Date Must Be A Valid Date", "Enter End Date"}}) {
        const std::optional<QDate> date = ParseDate(b.box->text());
        if (!date) {
            ui::warn(QLatin1String(b.text), QLatin1String(b.title));
            b.box->setFocus();
            return false;
        }
        *b.date = *date;
        b.box->setText(FormatDate(*date));
    }
    return true;
}

void AddressReportWindow::showLine(QLabel* label, QLineEdit* box)
{
    label->show();
    box->show();
}

void AddressReportWindow::showChange(const db::Row& change)
{
    txtControl->setText(change.text("Control"));
    txtName->setText(change.text("Name"));
    txtBillNo->setText(change.text("BillNo"));
    // Drawing holds the event loop, so an ordinary update would not be painted until the report is
    // over; repaint draws the boxes at once.
    for (QLineEdit* e : {txtControl, txtName, txtBillNo})
        e->repaint();
}

void AddressReportWindow::printReport(const QString& documentTitle, const std::function<void(printing::PageSurface&)>& draw)
{
    auto surface = printing::openCurrentPrinter(documentTitle);
    draw(*surface);
    // The surface tells of a refused document (and has said so) until the document ends.
    const bool failed = surface->failed();
    surface->endDoc();
    if (!failed)
        ui::msg(QStringLiteral("Printing complete."), ui::Buttons::Ok, ui::Icon::None, kAddressReportTitle);
}

void AddressReportWindow::closeWindow() { closeForm(this); }

void AddressReportWindow::cmdExit_Click() { closeWindow(); }

} // namespace reports
