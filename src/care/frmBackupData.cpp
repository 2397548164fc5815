#include "care/frmBackupData.h"

#include "care/Connection.h"
#include "care/WindowParts.h"
#include "care/WrappedCheckBox.h"
#include "core/Settings.h"
#include "db/Db.h"
#include "platform/Messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using care::placeTwips;

namespace {
const QString kTitle = QStringLiteral("Backup Tax Collector Database");
}

frmBackupData::frmBackupData(care::ShellHooks hooks, QWidget* mainWindow)
    : QDialog(mainWindow), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmBackupData"));
    setWindowTitle(QStringLiteral("BACKUP Tax Collector Data"));
    setModal(true);

    fraCurrentDatabaseInfo = new QGroupBox(QStringLiteral("Current Database Information"), this);
    fraCurrentDatabaseInfo->setObjectName(QStringLiteral("fraCurrentDatabaseInfo"));
    placeTwips(fraCurrentDatabaseInfo, 120, 120, 6255, 1935);

    imgBackup = care::makePicture(fraCurrentDatabaseInfo);

    lblBackupMessage = new QLabel(QStringLiteral("  You are about to make a backup of your Tax Collector database.   "
                                                 "Use the RESTORE option in the UTILITIES menu to retrieve your data."),
                                  fraCurrentDatabaseInfo);
    lblBackupMessage->setObjectName(QStringLiteral("lblBackupMessage"));
    lblBackupMessage->setAlignment(Qt::AlignCenter);
    lblBackupMessage->setWordWrap(true);
    placeTwips(lblBackupMessage, 960, 360, 5055, 375);

    lblFileName = new QLabel(QStringLiteral("File Name:"), fraCurrentDatabaseInfo);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    placeTwips(lblFileName, 120, 1080, 1095, 255);
    lblFileName1 = new QLabel(fraCurrentDatabaseInfo);
    lblFileName1->setObjectName(QStringLiteral("lblFileName1"));
    placeTwips(lblFileName1, 1320, 1080, 4815, 255);
    lblLocation = new QLabel(QStringLiteral("Location:"), fraCurrentDatabaseInfo);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    placeTwips(lblLocation, 120, 1440, 1095, 255);
    lblLocation1 = new QLabel(fraCurrentDatabaseInfo);
    lblLocation1->setObjectName(QStringLiteral("lblLocation1"));
    placeTwips(lblLocation1, 1320, 1440, 4815, 255);

    // Over the frame's labels, as the wait text is meant to cover them.
    lblMessage = care::makeWaitLabel(fraCurrentDatabaseInfo);

    fraBackupDatabase = new QGroupBox(QStringLiteral("Backup Tax Collector Database"), this);
    fraBackupDatabase->setObjectName(QStringLiteral("fraBackupDatabase"));
    placeTwips(fraBackupDatabase, 120, 2160, 6255, 2175);

    Label3 = new QLabel(QStringLiteral("File Name:"), fraBackupDatabase);
    Label3->setObjectName(QStringLiteral("Label3"));
    placeTwips(Label3, 120, 360, 1035, 255);
    txtFileName = new QLineEdit(fraBackupDatabase);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    placeTwips(txtFileName, 1200, 360, 4575, 285);
    Label2 = new QLabel(QStringLiteral("Location:"), fraBackupDatabase);
    Label2->setObjectName(QStringLiteral("Label2"));
    placeTwips(Label2, 120, 720, 1035, 255);
    txtFileLocation = new QLineEdit(fraBackupDatabase);
    txtFileLocation->setObjectName(QStringLiteral("txtFileLocation"));
    placeTwips(txtFileLocation, 1200, 720, 4575, 285);

    chkDesktop = new care::WrappedCheckBox(
        QStringLiteral("   Copy the Tax Collector database backup to your desktop.             "
                       "(This is useful if you plan to make a copy of the data file on CD)"),
        fraBackupDatabase);
    chkDesktop->setObjectName(QStringLiteral("chkDesktop"));
    placeTwips(chkDesktop, 840, 1320, 4935, 435);

    cmdBackup = new QPushButton(QStringLiteral("&Backup"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    placeTwips(cmdBackup, 1560, 4680, 1335, 495);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeTwips(cmdCancel, 3720, 4680, 1335, 495);

    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupData::cmdBackup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackupData::cmdCancel_Click);

    Form_Load();
}

void frmBackupData::Form_Load()
{
    care::sizeAndCentre(this, 6625, 5800);
    try {
        care::refreshTaxYearCaption(m_hooks);
    } catch (const db::Error&) {
        // The caption keeps what it showed; the backup itself needs no tax year.
    }
    QString why;
    m_database = care::locateDatabaseFile(&why);
    if (!m_database) {
        cmdBackup->setEnabled(false);
        ui::inform(why, kTitle, ui::Icon::Warning);
        return;
    }
    lblLocation1->setText(m_database->folder);
    txtFileLocation->setText(m_database->folder);
    lblFileName1->setText(m_database->fileName);
    txtFileName->setText(m_database->backupName());
}

int frmBackupData::exec()
{
    if (!m_database)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmBackupData::cmdBackup_Click()
{
    if (!m_database)
        return;
    lblMessage->setText(QStringLiteral(" ***  Backing Up Data  *** ***  Please Wait  ***"));
    lblMessage->show();
    lblMessage->repaint();

    care::ShellHooks hooks = m_hooks;
    hooks.closeOtherWindows = [this] {
        if (m_hooks.closeOtherWindows)
            m_hooks.closeOtherWindows();
        repaint();
    };
    care::BackupRequest request;
    request.folder = txtFileLocation->text();
    request.fileName = txtFileName->text();
    request.desktopCopy = chkDesktop->isChecked();
    request.desktopFolder = settings::desktopFolder();
    const care::BackupResult result = care::backupDatabase(*m_database, request, hooks);
    txtFileLocation->setText(result.folder);

    switch (result.outcome) {
    case care::BackupResult::Outcome::BackedUp:
        if (result.desktopFailed)
            ui::warn(QStringLiteral("The backup was made, but it could not be copied to your desktop.\n%1")
                         .arg(result.desktopDetail),
                     kTitle);
        ui::inform(QStringLiteral("Your data has been backed up successfully!"), kTitle);
        if (!result.reopened)
            ui::error(care::notReopenedText(), kTitle);
        done(QDialog::Accepted);
        return;
    case care::BackupResult::Outcome::CopyFailed:
        ui::inform(QStringLiteral("Invalid File Name or File Location."), kTitle);
        break;
    case care::BackupResult::Outcome::InUse:
        ui::warn(QStringLiteral("The Tax Collector database is in use by another program and was not backed up."), kTitle);
        break;
    }
    if (!result.reopened)
        ui::error(care::notReopenedText(), kTitle);
}

void frmBackupData::cmdCancel_Click()
{
    reject();
}
