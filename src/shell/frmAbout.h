#pragma once
// The About box: the program's title and version, and a button that starts
// the desktop's system-information program where one is installed.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The system-information program this desktop offers (program and
    // arguments), empty when none is installed.
    static QStringList systemInfoCommand();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QFrame* Line1_1 = nullptr;
    QFrame* Line1_0 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

private:
    void Form_Load();
};
