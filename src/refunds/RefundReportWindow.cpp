/*
 * Builds the common frame of the refund report windows and runs a print from the row list to the
 * closing message. A derived window places its boxes and buttons, then obtains the printer, the
 * heading and the rows, and hands printRows() a function that draws the report. printRows() opens
 * whichever printer is current, so letterPrinter() belongs before it. While drawing, showRefund()
 * can be called for the refund at hand; it finds the boxes by object name, so the names given to
 * progressBox() matter.
 */
#include "refunds/RefundReportWindow.h"

#include "core/Clock.h"
#include "platform/Messages.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/frmTaxCollector.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>

namespace refunds {

namespace {
constexpr int kWidth = 4800, kHeight = 3600;
} // namespace

RefundReportWindow::RefundReportWindow(TaxKind kind, const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), m_kind(kind)
{
    setObjectName(name);
    setWindowTitle(caption);
    // An accepted close deletes the window, which is why closeWindow() is the last thing done on
    // the paths that call it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(formkit::designFace());
    setFixedSize(shell::clientSizeForOuter(kWidth, kHeight));
    shell::centreOverMainWhenShown(this, kWidth, kHeight, 390);
    if (kind == TaxKind::PerCapita)
        formkit::paintPerCapita(this);
}

QLineEdit* RefundReportWindow::progressBox(const char* labelName, const QString& caption, int labelLeft, int top, int labelWidth,
                                           const char* boxName, int boxLeft, int boxWidth)
{
    QLabel* l = labelName ? formkit::label(this, labelName, caption, labelLeft, top, labelWidth, 255) : nullptr;
    QLineEdit* e = formkit::edit(this, boxName, boxLeft, top, boxWidth);
    shell::showOnly(e);
    e->setFont(formkit::designFace(true));
    // The label is null when no labelName was given; the box is then hidden and remembered alone.
    // printRows() later shows what this list holds.
    for (QWidget* w : {static_cast<QWidget*>(l), static_cast<QWidget*>(e)})
        if (w) {
            w->hide();
            m_progress << w;
        }
    return e;
}

void RefundReportWindow::buttons(const QString& printCaption, const QString& exitCaption, int printLeft, int exitLeft, int top,
                                 bool printIsDefault)
{
    cmdPrint = formkit::make<QPushButton>(this, "cmdPrint");
    cmdPrint->setText(printCaption);
    formkit::place(cmdPrint, printLeft, top, 1140, 390);
    cmdExit = formkit::make<QPushButton>(this, "cmdExit");
    cmdExit->setText(exitCaption);
    formkit::place(cmdExit, exitLeft, top, 1140, 390);
    shell::buttonKeys(this, printIsDefault ? cmdPrint : nullptr, cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, &RefundReportWindow::cmdExit_Click);
}

void RefundReportWindow::cmdExit_Click() { closeWindow(); }

bool RefundReportWindow::letterPrinter(printing::NullDevice nullDevice)
{
    try {
        return printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterPrinter, nullDevice);
    } catch (const db::Error& e) {
        ui::error(e.message(), printing::kPrinterErrorTitle);
        return false;
    }
}

std::optional<ReportHeading> RefundReportWindow::heading()
{
    QString missing;
    std::optional<ReportHeading> h;
    try {
        h = readReportHeading(Clock::today(), &missing);
    } catch (const db::Error& e) {
        // The database's message takes the place of the missing row's name, so the one error box
        // below serves both a failed query and an absent row.
        missing = e.message();
    }
    if (!h)
        ui::error(QStringLiteral("Nothing was printed: the %1 could not be read from the tax database.").arg(missing), windowTitle());
    return h;
}

void RefundReportWindow::showRefund(const db::Row& row)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"txtRecnum", "RecNum"}, {"txtRecNumID", "RecNumID"}, {"txtControl", "Control"}, {"txtMap", "Map"}, {"txtName", "Name"}};
    // A window without one of these boxes skips it, so a report needs to create just the boxes it
    // wants filled.
    for (const auto& [box, column] : boxes)
        if (auto* e = findChild<QLineEdit*>(QLatin1String(box))) {
            e->setText(row.text(QLatin1String(column)));
            // setText() merely schedules a paint, and the drawing loop does not return to the
            // event loop between refunds. Painting at once keeps the box in step with the page.
            e->repaint();
        }
}

void RefundReportWindow::printRows(const std::vector<db::Row>& rows, const std::function<void(printing::PageSurface&)>& draw)
{
    if (rows.empty()) {
        ui::warn(QStringLiteral("There are no refunds to print."), windowTitle());
        closeWindow();
        return;
    }
    for (QWidget* w : m_progress)
        w->show();
    repaint();
    auto surface = printing::openCurrentPrinter(windowTitle());
    draw(*surface);
    // Ending the document forgets a refusal, so it is read first.
    const bool failed = surface->failed();
    surface->endDoc();
    // A refused report leaves the window open with its progress boxes showing, and the completion
    // message is not given.
    if (failed)
        return;
    ui::msg(QStringLiteral("Printing Complete"), ui::Buttons::Ok, ui::Icon::None, windowTitle());
    closeWindow();
}

void RefundReportWindow::closeWindow() { frmTaxCollector::closeChild(this); }

} // namespace refunds
