#pragma once
// The school bill update window: one button per job of the school update
// tool and the counters the jobs show. Never reachable from the menu bar
// (its item stays hidden); opened directly.

#include "batch/SchoolUpdate.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

class frmUpdateSchool : public QWidget {
    Q_OBJECT
public:
    // Free-standing, centred over the main window when one is given.
    explicit frmUpdateSchool(QWidget* mainWindow = nullptr);

    QPushButton* cmdUpdate;
    QLineEdit* txtCount;
    QPushButton* cmdInstallmentsEarly;
    QPushButton* cmdInstallmentsLate;
    QPushButton* cmdInstallmentsEarlyMaster;
    QPushButton* cmdInstallmentsLateMaster;
    QPushButton* cmdUpdateVoidedReceipts;
    QPushButton* cmdFixHalvik;
    QPushButton* cmdFixScxhoolPayments;
    QPushButton* Command1;
    QLineEdit* txtCount1;
    QLineEdit* txtCount2;
    QLineEdit* txtCount3;
    QLineEdit* txtCount4;
    QPushButton* cmdUpdateFlags;

    // Shows the window (the hidden menu item's action).
    static void open(QWidget* mainWindow);

public slots:
    void cmdUpdate_Click();
    void cmdUpdateFlags_Click();
    void cmdInstallmentsEarly_Click();
    void cmdInstallmentsLate_Click();
    void cmdInstallmentsEarlyMaster_Click();
    void cmdInstallmentsLateMaster_Click();
    void cmdFixHalvik_Click();
    void cmdFixScxhoolPayments_Click();
    void cmdUpdateVoidedReceipts_Click();
    void Command1_Click();

private:
    void Form_Load(QWidget* mainWindow);
    // A refusal, like the end of a job, leaves the window in front with the
    // focus on the button that ran.
    bool sourceOpen(QPushButton* ran);
    // Runs a job with the buttons disabled and no other input taken: the
    // counters repaint, nothing else runs until the job's transaction ends.
    void runJob(QPushButton* ran, const std::function<void(const batch::CounterSink&)>& job);
    void backToFront(QPushButton* ran);
    QLineEdit* counterBox(batch::Counter c) const;

    QString m_sourceProblem;
};
