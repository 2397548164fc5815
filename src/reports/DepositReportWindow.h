#pragma once
// What the two receipts-for-deposit windows share ("Print Receipt Report"):
// the three ranges with their option buttons, the county, school and
// void-page boxes, Print and Exit, and the progress boxes that show the row
// being printed. Each window places the controls from its own twip table,
// adds what only it has, and the Print of both runs the one deposit engine
// (reports/DepositReport) onto the pages of reports/DepositPages.

#include "core/Bodies.h"
#include "reports/DepositPages.h"
#include "reports/DepositReport.h"
#include "taxbill/TaxNames.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reports {

class DepositReportWindow : public QWidget {
    Q_OBJECT
public:
    // A control's place: left, top, width, height in twips.
    struct Place {
        int left, top, width, height;
    };
    // The places of the controls both windows have, and the window's outer size.
    struct Layout {
        int width, height;
        Place lblPrintBy;
        int line1, line2, line3, line4;   // the heights of the four rules
        Place optDateEntered, lblStatrDateEntered, txtStartDateEntered, lblEndDateEntered, txtEndDateEntered;
        Place optDateCredited, lblStartDateCredited, txtStartDateCredited, lblEndDateCredited, txtEndDateCredited;
        Place optRecNum, lblStartRecNum, txtStartRecNum, lblEndRecNum, txtEndRecNum;
        Place chkPrintVoidPage, chkPrintCounty, chkPrintSchool, cmdPrint, cmdExit;
        Place lblRecnum, txtRecnum, txtVoid, lblControl, txtControl, lblName, txtName;
    };

    QLabel* lblPrintBy;
    QFrame *Line1, *Line2, *Line3, *Line4;
    QRadioButton *optDateEntered, *optDateCredited, *optRecNum;
    QLabel *lblStatrDateEntered, *lblEndDateEntered, *lblStartDateCredited, *lblEndDateCredited, *lblStartRecNum, *lblEndRecNum;
    QLineEdit *txtStartDateEntered, *txtEndDateEntered, *txtStartDateCredited, *txtEndDateCredited, *txtStartRecNum, *txtEndRecNum;
    QCheckBox *chkPrintVoidPage, *chkPrintCounty, *chkPrintSchool;
    QPushButton *cmdPrint, *cmdExit;
    QLabel *lblRecnum, *lblControl, *lblName;
    QLineEdit *txtRecnum, *txtVoid, *txtControl, *txtName;

    // The order caption of the menu item that opened the window.
    const QString& orderCaption() const { return m_orderCaption; }

public slots:
    void cmdPrint_Click();
    void cmdExit_Click();

protected:
    DepositReportWindow(TaxKind kind, const QString& formName, const Layout& layout, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Makes a progress box (hidden, shown read-only in bold while a run prints).
    QLineEdit* progressBox(const char* name, const Place& at, int maxLength);
    QLabel* progressLabel(const char* name, const QString& caption, const Place& at);

    // What each window adds to the run and to the page heading.
    virtual void completeOptions(deposit::Options& options) const { (void)options; }
    virtual void completeHeading(deposit::Heading& heading, const taxbill::Municipality& municipality)
    {
        (void)heading;
        (void)municipality;
    }
    // The printer of the run; false when there is none (the window has said so
    // and closed itself or not, as its kind does).
    virtual bool choosePrinter() = 0;
    virtual void showProgress(const deposit::Item& item);
    // The option buttons, when one is chosen: the range boxes enabled and the
    // focus in the first box of the chosen range.
    virtual void applyOption();
    // Form_Activate.
    virtual void activated() = 0;

    // Real estate: Enter anywhere but on a button presses Print.
    void enterPressesPrint();

    deposit::PrintBy printBy() const;
    QLineEdit* startBox() const;
    void closeWindow();

    TaxKind m_kind;
    bool m_upperCaseRanges = false;   // real estate: letters typed into a range box go in as capitals

private:
    QLineEdit* boxOf(deposit::Box box) const;
    std::vector<QLineEdit*> rangeBoxes() const;

    QString m_orderCaption;
    std::vector<QWidget*> m_progress;
};

} // namespace reports
