#pragma once
// The scanner window: a bill or receipt code typed by a keyboard-wedge
// scanner (or by hand) opens the window of the action chosen on the bill or
// receipt it finds. It is modal, reads only, and closes itself on a code it
// can hand over; the hand-over itself happens once it has closed
// (intake/ScanHandOver.h). It is shown inside the main window
// (shell/InsideMain.h), so the keyboard never leaves the main window while
// a scan is taken.

#include "intake/ScanCodes.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmScanData : public QDialog {
    Q_OBJECT
public:
    explicit frmScanData(QWidget* parent = nullptr);

    QGroupBox* fraAction;
    QRadioButton *optPayment, *optAdjust, *optAddress, *optVoidReceipt, *optReprintReceipt, *optTaxBill;
    QGroupBox* fraScannedData;
    QLabel* imgScanner;
    QLineEdit* txtScanData;
    QPushButton *cmdClear, *cmdAccept, *cmdExit;
    QLabel* Label1;

    intake::ScanAction chosenAction() const;
    // The action chosen is the one the window chose as it opened.
    bool actionAsOpened() const { return chosenAction() == m_openedWith; }
    // What the scan found, once the window has closed on it.
    const std::optional<intake::ScanResult>& found() const { return m_found; }

public slots:
    void cmdAccept_Click();
    void cmdClear_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void ProcessScan(intake::ScanEnd end);
    QRadioButton* option(intake::ScanAction a) const;

    std::optional<intake::ScanResult> m_found;
    bool m_activated = false;
    // A "*" opened the code now in the box: only the next "*" or Enter ends it.
    bool m_inCode = false;
    intake::ScanAction m_openedWith = intake::ScanAction::Payment;
};
