#pragma once
// What the refund report windows share: their place over the main window,
// the progress boxes that show which refund is printing, the letter printer,
// the heading rows, and the print itself on the current printer.

#include "core/Bodies.h"
#include "platform/PrinterRoles.h"
#include "refunds/RefundReports.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace refunds {

class RefundReportWindow : public QWidget {
    Q_OBJECT
public:
    TaxKind kind() const { return m_kind; }

    QPushButton *cmdPrint = nullptr, *cmdExit = nullptr;

public slots:
    void cmdExit_Click();

protected:
    RefundReportWindow(TaxKind kind, const QString& name, const QString& caption, QWidget* parent);

    // A progress label and its box, hidden until a run has rows to print.
    QLineEdit* progressBox(const char* labelName, const QString& caption, int labelLeft, int top, int labelWidth, const char* boxName,
                           int boxLeft, int boxWidth);
    // Buttons at their places; Esc presses Exit, Enter Print when it is the default button.
    void buttons(const QString& printCaption, const QString& exitCaption, int printLeft, int exitLeft, int top, bool printIsDefault);
    // The letter printer made current; false after the "Printer Error" message.
    bool letterPrinter(printing::NullDevice nullDevice);
    // The rows every heading needs; nullopt after a message naming what is missing.
    std::optional<ReportHeading> heading();
    // With no rows: "There are no refunds to print." and the window closes.
    // Otherwise shows the progress boxes, draws the report on the current
    // printer, says "Printing Complete" and closes; the window stays when the
    // printer could not take the report.
    void printRows(const std::vector<db::Row>& rows, const std::function<void(printing::PageSurface&)>& draw);
    // The progress boxes show the refund about to print.
    void showRefund(const db::Row& row);
    void closeWindow();


private:
    TaxKind m_kind;
    QList<QWidget*> m_progress;
};

} // namespace refunds
