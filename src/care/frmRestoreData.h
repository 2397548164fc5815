#pragma once
// The restore window: replaces the tax database file with a backup, keeping a
// safety copy of the file it replaces and taking it back when the backup is
// not a tax database.

#include "care/DatabaseFile.h"
#include "care/ShellHooks.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRestoreData : public QDialog {
    Q_OBJECT
public:
    explicit frmRestoreData(care::ShellHooks hooks, QWidget* mainWindow = nullptr);

    // Returns at once (Rejected) when there is no database file to restore.
    int exec() override;
    // There is a database file to work on: the window has something to do.
    bool hasDatabase() const { return m_database.has_value(); }

    QGroupBox* fraCurrentDatabaseInfo;
    QLabel* imgBackup;
    QLabel* lblRestoreMessage;
    QLabel* lblMessage;
    QLabel* lblFileName;
    QLabel* lblFileName1;
    QLabel* lblLocation;
    QLabel* lblLocation1;
    QGroupBox* fraRestoreDatabase;
    QLabel* Label3;
    QLineEdit* txtFileName;
    QLabel* Label2;
    QLineEdit* txtFileLocation;
    QCheckBox* chkDesktop;
    QPushButton* cmdRestore;
    QPushButton* cmdCancel;

public slots:
    void chkDesktop_Click();
    void cmdRestore_Click();
    void cmdCancel_Click();

private:
    void Form_Load();

    care::ShellHooks m_hooks;
    std::optional<care::DatabaseFile> m_database;
};
