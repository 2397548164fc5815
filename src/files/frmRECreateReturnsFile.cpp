/*
 * Builds a form for choosing a reporting entry and an account group, then writes the matching
 * returns file to the desktop. The constructor lays out the controls and fills the list, and the
 * button's click handler does the rest in one pass: check the choices, build the file in memory,
 * find the desktop folder, write, report. The file goes to disk before any mail is attempted,
 * because the mail step works from the written path.
 */
#include "files/frmRECreateReturnsFile.h"

#include "core/Settings.h"
#include "db/CurrentValues.h"
#include "files/ReturnsFile.h"
#include "platform/Mail.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "shell/FormGeometry.h"
#include "shell/FormKit.h"
#include "taxbill/Installation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace formkit;
using namespace files;

frmRECreateReturnsFile::frmRECreateReturnsFile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRECreateReturnsFile"));
    setWindowTitle(QStringLiteral("Create Tax Returns File"));
    // Closing also deletes the form, so it must live on the heap and no pointer to it may be used
    // once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designFace());
    setFixedSize(shell::clientSizeForOuter(6375, 4300));

    lblCreate = label(this, QStringLiteral("lblCreate"), QStringLiteral("***  The Data File will be created on your DeskTop  ***"),
                      240, 240, 5775, 255, Qt::AlignCenter);
    lblCreate->setFont(designFace(true));
    lblReportType = label(this, QStringLiteral("lblReportType"), QStringLiteral("Report For:"), 1440, 840, 855, 255);
    cboReportType = make<QComboBox>(this, QStringLiteral("cboReportType"));
    place(cboReportType, 2400, 840, 2055, 315);
    cboReportType->setEditable(false);
    fraAccounts = make<QGroupBox>(this, QStringLiteral("fraAccounts"));
    place(fraAccounts, 1920, 1320, 2535, 1335);
    // The frame is the parent of the three buttons, so their positions count from its corner and
    // moving the frame carries them along.
    optAll = option(fraAccounts, "optAll", QStringLiteral("All Accounts"), 120, 240, 1455);
    optRegular = option(fraAccounts, "optRegular", QStringLiteral("Regular Accounts Only"), 120, 600, 1935);
    optInterim = option(fraAccounts, "optInterim", QStringLiteral("Interim Accounts Only"), 120, 960, 1935);
    exclusiveGroup(this, {optAll, optRegular, optInterim});
    chkEmail = make<QCheckBox>(this, QStringLiteral("chkEmail"));
    chkEmail->setText(QStringLiteral("Email the file to Tax Claim"));
    place(chkEmail, 2160, 2880, 2295, 195);
    chkEmail->hide();
    cmdCreate = make<QPushButton>(this, QStringLiteral("cmdCreate"));
    cmdCreate->setText(QStringLiteral("&Create"));
    place(cmdCreate, 2520, 3240, 1215, 375);

    // The municipality's entry follows its kind; nothing is chosen yet.
    cboReportType->addItems(returnsEntries(taxbill::installationMunicipality().text("BTFlag")));
    // Qt selects the first item when an empty list is filled; without this reset the click handler
    // would never see a missing choice.
    cboReportType->setCurrentIndex(-1);
    connect(cmdCreate, &QPushButton::clicked, this, &frmRECreateReturnsFile::cmdCreate_Click);
    tabOrder({cboReportType, optAll, optRegular, optInterim, cmdCreate});
    cboReportType->setFocus();
}

// A missing choice leaves the form open to be corrected; from the build onwards every outcome
// handled here, good or bad, shows its message and closes the form.
void frmRECreateReturnsFile::cmdCreate_Click()
{
    const QString entry = cboReportType->currentText().trimmed();
    if (entry.isEmpty()) {
        ui::warn(QStringLiteral("Reporting District Must Be Specified."), QStringLiteral("Select Reporting District"));
        cboReportType->setFocus();
        return;
    }
    if (!optAll->isChecked() && !optRegular->isChecked() && !optInterim->isChecked()) {
        ui::warn(QStringLiteral("Either All, Regular or Interim Accounts Must Be Selected"), QStringLiteral("Select Print Type"));
        return;
    }
    // One button is known to be ticked by now, so All is what remains when the other two are ruled
    // out.
    const ReturnsAccounts accounts = optRegular->isChecked()   ? ReturnsAccounts::Regular
                                     : optInterim->isChecked() ? ReturnsAccounts::Interim
                                                               : ReturnsAccounts::All;
    ReturnsFile file;
    try {
        // A database error arrives as an exception, while a build that ends with a problem of its
        // own returns normally and is caught by the ok() test below.
        file = buildReturnsFile(entry, accounts);
    } catch (const db::Error& e) {
        ui::error(e.message(), kReturnsFileTitle);
        closeForm(this);
        return;
    }
    if (!file.ok()) {
        ui::error(file.problem, file.problemTitle);
        closeForm(this);
        return;
    }
    const QString desktop = settings::desktopFolder();
    // The empty test is needed because QDir takes an empty path as the current directory, which
    // would pass exists().
    if (desktop.trimmed().isEmpty() || !QDir(desktop).exists()) {
        ui::error(QStringLiteral("The desktop folder \"%1\" could not be found. The left-for-collection file was not written.")
                      .arg(desktop),
                  kReturnsFileTitle);
        closeForm(this);
        return;
    }
    const QString path = QDir(desktop).filePath(file.fileName);
    if (const platform::CopyResult written = platform::writeFileSafely(path, file.bytes); !written) {
        // Both values go into one arg() call, so a path that itself contains "%2" is not filled in
        // a second time.
        ui::error(QStringLiteral("The left-for-collection file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), written.detail),
                  kReturnsFileTitle);
        closeForm(this);
        return;
    }
    ui::inform(kReturnsFileDone, kReturnsFileTitle);
    if (chkEmail->isChecked())
        emailFile(path, file.district, file.taxYear);
    closeForm(this);
}

// Reports its own result and returns nothing, so a failed mail neither removes the file nor keeps
// the form open.
void frmRECreateReturnsFile::emailFile(const QString& path, const QString& district, const QString& taxYear)
{
    const QString title = QStringLiteral("Email Left For Collections File");
    const QString subject = QStringLiteral("Real Estate RETURNS PROOF & DATABASE for Tax Year %1 - District %2").arg(taxYear, district);
    // The attachment is named district first, then year: district 05 and year 2018 give
    // RETURNS05-2018.txt, whatever the file on disk is called.
    mail::Message message{settings::value(QStringLiteral("Mail/Support")).trimmed(), subject, subject, path,
                          QStringLiteral("RETURNS%1-%2.txt").arg(district, taxYear)};
    const mail::Result sent = mail::send(mail::accountFromSettings(), message);
    if (sent.sent)
        ui::inform(QStringLiteral("The Left For Collections file has been emailed to the County"), title);
    else
        ui::error(QStringLiteral("The Left For Collections file could not be e-mailed (%1). The file stays on your desktop.").arg(sent.error),
                  title);
}
