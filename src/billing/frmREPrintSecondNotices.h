#pragma once
// The second-notice window: the collector types the tax year, the start bill,
// the number of mailers, the margins and the letters' comment, chooses the
// billing time frame and the school part, and presses Print. The run takes
// these values when Print is pressed; until it ends the window repaints and
// shows its progress but takes no input, so no second run starts inside the
// first and the window is not closed under it.

#include "billing/SecondNoticeRun.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmREPrintSecondNotices : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintSecondNotices(QWidget* parent = nullptr);

    QLabel *lblYear, *lblSBillNo, *lblBillMessage, *lblComment, *lblInstructions, *lblNumberOfMailers, *lblLeftMargin,
        *lblTopMargin, *lblControl, *lblName;
    QLineEdit *txtYear, *txtSBillNo, *txtNumberOfMailers, *txtLeftMargin, *txtTopMargin, *txtControl, *txtName;
    QPlainTextEdit* txtComment;
    QCheckBox *chkSaveComment, *chkPrintAddr;
    QGroupBox *fraBilling, *fraInstallments;
    QRadioButton *optBillEarly, *optBillLate, *optBillBoth, *optSchool, *optInstallments, *optAllSchool;
    QPushButton *cmdPrint, *cmdCancel;

    // What the boxes and options hold now.
    billing::NoticeEntries entries() const;
    // True while a run is going.
    bool running() const { return m_running; }

public slots:
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void formLoad();
    // The run; true when it ends with the window to close.
    bool run();
    void showProgress(const QString& control, const QString& name);
    void focusField(billing::NoticeField field);

    bool m_running = false;
};
