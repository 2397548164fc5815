#pragma once
// The backup window: copies the tax database file to a backup file (and on
// request to the desktop), with every other window and connection closed.

#include "care/DatabaseFile.h"
#include "care/ShellHooks.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBackupData : public QDialog {
    Q_OBJECT
public:
    explicit frmBackupData(care::ShellHooks hooks, QWidget* mainWindow = nullptr);

    // Returns at once (Rejected) when there is no database file to back up.
    int exec() override;
    // There is a database file to work on: the window has something to do.
    bool hasDatabase() const { return m_database.has_value(); }

    QGroupBox* fraCurrentDatabaseInfo;
    QLabel* imgBackup;
    QLabel* lblBackupMessage;
    QLabel* lblMessage;
    QLabel* lblFileName;
    QLabel* lblFileName1;
    QLabel* lblLocation;
    QLabel* lblLocation1;
    QGroupBox* fraBackupDatabase;
    QLabel* Label3;
    QLineEdit* txtFileName;
    QLabel* Label2;
    QLineEdit* txtFileLocation;
    QCheckBox* chkDesktop;
    QPushButton* cmdBackup;
    QPushButton* cmdCancel;

public slots:
    void cmdBackup_Click();
    void cmdCancel_Click();

private:
    void Form_Load();

    care::ShellHooks m_hooks;
    std::optional<care::DatabaseFile> m_database;
};
