/*
 * Shows the restore window and replaces the tax database with a backup through
 * care::restoreDatabase. The constructor builds the widgets and ends with Form_Load, which finds
 * the database file and fills in the names; without a file the button is disabled and exec returns
 * at once. A click on Restore passes a refusal check and a Yes/No question before anything is
 * touched, then runs the restore in the same call. Each outcome has its own message and decides
 * whether the window closes or stays open for another try.
 */
#include "care/frmRestoreData.h"

#include "care/WindowParts.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormKit.h"
#include "shell/ShowOnlyBox.h"
#include "shell/WrappedCaption.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formkit::place;

namespace {
const QString kTitle = QStringLiteral("Restore Tax Collector Database");
}

frmRestoreData::frmRestoreData(care::ShellHooks hooks, QWidget* mainWindow)
    : QDialog(mainWindow), m_hooks(std::move(hooks))
{
    // No button of this box answers Esc: it closes only by a button or its close box.
    shell::buttonKeys(this, nullptr, nullptr);
    setObjectName(QStringLiteral("frmRestoreData"));
    setWindowTitle(QStringLiteral("RESTORE Tax Collector Data"));
    setModal(true);

    const care::CurrentDatabaseInfo info = care::makeCurrentDatabaseInfo(
        this, "lblRestoreMessage",
        QStringLiteral("You are about to restore a previous backup of your Tax Collector database. "
                       "Using the feature will destroy all data currently in your database."));
    fraCurrentDatabaseInfo = info.frame;
    imgBackup = info.picture;
    lblRestoreMessage = info.message;
    lblFileName = info.fileName;
    lblFileName1 = info.fileName1;
    lblLocation = info.location;
    lblLocation1 = info.location1;
    lblMessage = info.wait;

    fraRestoreDatabase = new QGroupBox(QStringLiteral("Restore Tax Collector Database"), this);
    fraRestoreDatabase->setObjectName(QStringLiteral("fraRestoreDatabase"));
    place(fraRestoreDatabase, 120, 2160, 6255, 2175);

    const care::FileFields files = care::makeFileFields(fraRestoreDatabase);
    Label3 = files.fileNameLabel;
    txtFileName = files.fileName;
    Label2 = files.locationLabel;
    txtFileLocation = files.location;
    // The backup is restored from the database's own folder only.
    txtFileLocation->setReadOnly(true);
    shell::showFromStart(txtFileLocation);
    {
        // The read-only folder box takes the button colour as its background, so that it does not
        // look like a field to type in. The palette is changed as a copy and set back, which
        // leaves the other boxes as they are.
        QPalette p = txtFileLocation->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        txtFileLocation->setPalette(p);
    }

    chkDesktop = new shell::WrappedCheckBox(
        QStringLiteral("   Copy the Tax Collector database backup from your desktop.          "
                       "(This is useful if you plan to restore the data file from a CD.)"),
        fraRestoreDatabase);
    chkDesktop->setObjectName(QStringLiteral("chkDesktop"));
    place(chkDesktop, 840, 1320, 4935, 435);

    cmdRestore = new QPushButton(QStringLiteral("&Restore"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    place(cmdRestore, 1560, 4680, 1335, 495);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3720, 4680, 1335, 495);

    connect(chkDesktop, &QCheckBox::toggled, this, &frmRestoreData::chkDesktop_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmRestoreData::cmdRestore_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRestoreData::cmdCancel_Click);

    // Needs the widgets and connections above to exist, since it writes into the boxes and may
    // disable the Restore button.
    Form_Load();
}

void frmRestoreData::Form_Load()
{
    care::sizeAndCentre(this, 6625, 5800);
    QString why;
    m_database = care::locateDatabaseFile(&why);
    // With no file found m_database stays empty; exec and the Restore click both test it before
    // using it.
    if (!m_database) {
        cmdRestore->setEnabled(false);
        ui::inform(why, kTitle, ui::Icon::Warning);
        return;
    }
    lblLocation1->setText(m_database->folder);
    lblFileName1->setText(m_database->fileName);
    // Only a suggestion: the name can be edited, and the click handler reads the box again.
    txtFileName->setText(m_database->backupName());
    txtFileLocation->setText(m_database->folder);
}

// Form_Load has already shown the reason when there is no database, so nothing more is said here.
int frmRestoreData::exec()
{
    if (!m_database)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmRestoreData::chkDesktop_Click()
{
    // With the box ticked the backup is read from the desktop, so the database's folder no longer
    // applies and is hidden. Only the display changes; the source is chosen when Restore is
    // pressed.
    txtFileLocation->setVisible(!chkDesktop->isChecked());
}

void frmRestoreData::cmdRestore_Click()
{
    if (!m_database)
        return;
    // Comes before the question, so that the user is not asked to confirm a restore that would be
    // refused anyway.
    if (const QString refused = care::restoreRefusal(*m_database); !refused.isEmpty()) {
        ui::warn(refused, kTitle);
        return;
    }
    const QString current = m_database->path();
    const QString question = QStringLiteral("Do you want to restore the file named '") + current
        + QStringLiteral("' with a date of '") + care::generalDateText(QFileInfo(current).lastModified())
        + QStringLiteral("'?");
    // Any answer but Yes counts as a refusal. The window stays open, and no other window has been
    // closed yet.
    if (ui::msg(question, ui::Buttons::YesNo, ui::Icon::Question, kTitle) != ui::Answer::Yes) {
        ui::warn(QStringLiteral("File Not Restored"), QStringLiteral("Restore Database"));
        return;
    }

    lblMessage->setText(QStringLiteral("  ***  Restoring Data  ***   ***  Please Wait  ***"));
    lblMessage->show();
    // Painted at once, because the restore below keeps this handler busy and the event loop cannot
    // draw the text in the meantime.
    lblMessage->repaint();

    // The stored hooks are left alone and a copy is wrapped. The lambda has to call through
    // m_hooks, as calling the copy's own hook would recurse.
    care::ShellHooks hooks = m_hooks;
    hooks.closeOtherWindows = [this] {
        if (m_hooks.closeOtherWindows)
            m_hooks.closeOtherWindows();
        // The windows just closed may have covered this one, so it is redrawn before the long work
        // goes on.
        repaint();
    };
    // The name is simply appended, so the folder has to end in a separator; the desktop folder
    // from the settings goes through normaliseFolder first. A folder "C:/Data/" and a typed "
    // old.bak " give "C:/Data/old.bak". The folder comes from m_database and not from the text
    // box.
    const QString backup = chkDesktop->isChecked()
        ? care::normaliseFolder(settings::desktopFolder()) + txtFileName->text().trimmed()
        : m_database->folder + txtFileName->text().trimmed();
    const care::RestoreResult result = care::restoreDatabase(*m_database, backup, Clock::now(), hooks);
    // The work is over whatever came of it; the boxes below wait for the user.
    lblMessage->hide();

    // Closing is the default, and the cases worth another try switch it off. An outcome added
    // without a case of its own would close the window as Rejected without a message.
    bool closeWindow = true;
    switch (result.outcome) {
    case care::RestoreResult::Outcome::Restored:
        ui::inform(QStringLiteral("Your data has been restored successfully!"), kTitle);
        break;
    case care::RestoreResult::Outcome::NotValid:
        ui::error(QStringLiteral("This is not a valid tax collector database to restore!"), kTitle);
        // Two messages are possible here: the first says the backup was no good, and the second,
        // only when the old database did not come back, names the safety copy that still holds it.
        if (!result.putBack)
            ui::error(QStringLiteral("The previous database could not be put back. It is kept in the file '%1'.")
                          .arg(result.safetyCopy),
                      kTitle);
        break;
    // Unlike the cases below, this one closes the window, as Rejected.
    case care::RestoreResult::Outcome::SafetyCopyFailed:
        ui::error(QStringLiteral("The current database could not be copied to a safety copy, so nothing was restored."),
                  kTitle);
        break;
    // Nothing changed in these: the name can be corrected, or room made, and Restore pressed again.
    case care::RestoreResult::Outcome::BackupUnreadable:
        ui::error(QStringLiteral("The backup file '%1' could not be read, so nothing was restored.").arg(backup), kTitle);
        closeWindow = false;
        break;
    case care::RestoreResult::Outcome::NoRoom:
        ui::error(QStringLiteral("There is not enough room on the disk to restore the backup, so nothing was restored. "
                                 "Make room on the disk, then press Restore again."),
                  kTitle);
        closeWindow = false;
        break;
    case care::RestoreResult::Outcome::DatabaseNotWritten:
        ui::error(QStringLiteral("The disk would not take the restored database, so nothing was restored."), kTitle);
        closeWindow = false;
        break;
    case care::RestoreResult::Outcome::InUse:
        ui::error(QStringLiteral("The Tax Collector database is in use by another program, so nothing was restored."), kTitle);
        closeWindow = false;
        break;
    }
    // Independent of the outcome: the connection can fail to come back after a good restore too.
    // It is told before the window closes, so the box still has its window behind it.
    if (!result.reopened)
        ui::error(care::notReopenedText(), kTitle);
    // Accepted means restored and nothing else. NotValid closes as Rejected, while NoRoom skips
    // this and leaves the window and its entries in place.
    if (closeWindow)
        done(result.outcome == care::RestoreResult::Outcome::Restored ? QDialog::Accepted : QDialog::Rejected);
}

void frmRestoreData::cmdCancel_Click()
{
    reject();
}
