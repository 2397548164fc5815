/*
 * Shows the backup window, takes the file name, folder and desktop choice from it, and hands them
 * to care::backupDatabase. The constructor builds the widgets and then calls Form_Load, which
 * looks for the database file; without one the button is disabled and exec returns without showing
 * the window. A click on Backup checks the request, puts up the wait text, runs the backup in the
 * same call and reports its outcome. Success closes the window, and the other outcomes leave it
 * open for another try.
 */
#include "care/frmBackupData.h"

#include "care/Connection.h"
#include "care/WindowParts.h"
#include "core/Settings.h"
#include "db/Db.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"
#include "shell/WrappedCaption.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formkit::place;

namespace {
const QString kTitle = QStringLiteral("Backup Tax Collector Database");
}

frmBackupData::frmBackupData(care::ShellHooks hooks, QWidget* mainWindow)
    : QDialog(mainWindow), m_hooks(std::move(hooks))
{
    // No button of this box answers Esc: it closes only by a button or its close box.
    shell::buttonKeys(this, nullptr, nullptr);
    setObjectName(QStringLiteral("frmBackupData"));
    setWindowTitle(QStringLiteral("BACKUP Tax Collector Data"));
    setModal(true);

    const care::CurrentDatabaseInfo info = care::makeCurrentDatabaseInfo(
        this, "lblBackupMessage",
        QStringLiteral("  You are about to make a backup of your Tax Collector database.   "
                       "Use the RESTORE option in the UTILITIES menu to retrieve your data."));
    fraCurrentDatabaseInfo = info.frame;
    imgBackup = info.picture;
    lblBackupMessage = info.message;
    lblFileName = info.fileName;
    lblFileName1 = info.fileName1;
    lblLocation = info.location;
    lblLocation1 = info.location1;
    lblMessage = info.wait;

    fraBackupDatabase = new QGroupBox(QStringLiteral("Backup Tax Collector Database"), this);
    fraBackupDatabase->setObjectName(QStringLiteral("fraBackupDatabase"));
    place(fraBackupDatabase, 120, 2160, 6255, 2175);

    const care::FileFields files = care::makeFileFields(fraBackupDatabase);
    Label3 = files.fileNameLabel;
    txtFileName = files.fileName;
    Label2 = files.locationLabel;
    txtFileLocation = files.location;

    chkDesktop = new shell::WrappedCheckBox(
        QStringLiteral("   Copy the Tax Collector database backup to your desktop.             "
                       "(This is useful if you plan to make a copy of the data file on CD)"),
        fraBackupDatabase);
    chkDesktop->setObjectName(QStringLiteral("chkDesktop"));
    place(chkDesktop, 840, 1320, 4935, 435);

    cmdBackup = new QPushButton(QStringLiteral("&Backup"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    place(cmdBackup, 1560, 4680, 1335, 495);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3720, 4680, 1335, 495);

    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupData::cmdBackup_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackupData::cmdCancel_Click);

    // Comes last because loading writes into the labels and boxes made above and may disable the
    // Backup button.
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
    // m_database stays empty when no file is found, and exec, hasDatabase and the Backup click all
    // go by that. The reason is told here, while the window is still being constructed.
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

// The user has already been told why by Form_Load, so a missing database ends here without a
// second message.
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
    care::BackupRequest request;
    request.folder = txtFileLocation->text();
    request.fileName = txtFileName->text();
    request.desktopCopy = chkDesktop->isChecked();
    request.desktopFolder = settings::desktopFolder();
    // Checked before any window is closed or the wait text shown, so a refused request costs
    // nothing and the entries stay as typed.
    if (const QString refused = care::backupRefusal(request); !refused.isEmpty()) {
        ui::warn(refused, kTitle);
        return;
    }
    lblMessage->setText(QStringLiteral(" ***  Backing Up Data  *** ***  Please Wait  ***"));
    lblMessage->show();
    // The backup runs inside this click handler, and a merely scheduled update would not be
    // painted until it had finished. repaint() draws the text now.
    lblMessage->repaint();

    // A copy of the hooks is changed, and the stored ones stay as the main window gave them. The
    // lambda calls the hook in m_hooks, not the one in this copy, which would be itself.
    care::ShellHooks hooks = m_hooks;
    hooks.closeOtherWindows = [this] {
        if (m_hooks.closeOtherWindows)
            m_hooks.closeOtherWindows();
        // Windows that close may uncover parts of this one, and the event loop does not get to
        // redraw them while the backup runs.
        repaint();
    };
    const care::BackupResult result = care::backupDatabase(*m_database, request, hooks);
    // The box then shows the folder the backup reports, which need not be written just as the user
    // typed it.
    txtFileLocation->setText(result.folder);

    // The work is over whatever came of it; the boxes below wait for the user.
    lblMessage->hide();
    switch (result.outcome) {
    case care::BackupResult::Outcome::BackedUp:
        // A failed desktop copy does not undo the backup: the user gets this warning first and
        // then the success message, and the window still closes as Accepted.
        if (result.desktopFailed)
            ui::warn(result.desktopFailure == care::CopyFailure::NoRoom
                         ? QStringLiteral("The backup was made, but there is not enough room on the disk "
                                          "to copy it to your desktop.")
                         : QStringLiteral("The backup was made, but it could not be copied to your desktop."),
                     kTitle);
        ui::inform(QStringLiteral("Your data has been backed up successfully!"), kTitle);
        if (!result.reopened)
            ui::error(care::notReopenedText(), kTitle);
        done(QDialog::Accepted);
        // Returning here keeps the check after the switch from telling a second time that the
        // connection was not reopened.
        return;
    case care::BackupResult::Outcome::CopyFailed:
        ui::inform(QStringLiteral("Invalid File Name or File Location."), kTitle);
        break;
    case care::BackupResult::Outcome::NoRoom:
        ui::warn(QStringLiteral("There is not enough room on the disk for the backup, so it was not made. "
                                "Make room on the disk or choose another location, then press Backup again."),
                 kTitle);
        break;
    case care::BackupResult::Outcome::InUse:
        ui::warn(QStringLiteral("The Tax Collector database is in use by another program and was not backed up."), kTitle);
        break;
    }
    // Reached by the outcomes that made no backup. The window stays open after them, and a
    // connection that did not come back is told separately from the failure itself.
    if (!result.reopened)
        ui::error(care::notReopenedText(), kTitle);
}

void frmBackupData::cmdCancel_Click()
{
    reject();
}
