/*
 * Lets the collector enter one distribution number and rewrites its file for each ticked body
 * through rebuildFile. The constructor shows and ticks the bodies the installation offers; the
 * click handler checks the number, then takes the bodies one after another. A body without that
 * number is only collected for the closing message, whereas a missing folder or a failed write
 * ends the loop at once. The window closes after the final message and stays open after any
 * warning.
 */
#include "distribution/frmCreateDistributionFile.h"

#include "distribution/Run.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace taxforms::receiptui;
using namespace distribution;

namespace {
const QString kTitle = QStringLiteral("Create Distribution File");
}

// Returns null when no installation is to be had, so the caller must be ready to get no window.
QWidget* frmCreateDistributionFile::create(TaxKind kind)
{
    const auto in = installationForWindow(kTitle);
    return in ? new frmCreateDistributionFile(kind, *in) : nullptr;
}

frmCreateDistributionFile::frmCreateDistributionFile(TaxKind kind, const Installation& installation, QWidget* parent)
    : FormBase(kind, QStringLiteral("frmRECreateDistributionFile"), kTitle, installation, parent)
{
    setOuterSize(this, 4776, 3624);
    fraCreateCTS = formkit::frame(this, "fraCreateCTS", QStringLiteral("Create Files For: "), 960, 240, 2655, 1215, true);
    chkCounty = make<QCheckBox>(fraCreateCTS, "chkCounty");
    chkTwp = make<QCheckBox>(fraCreateCTS, "chkTwp");
    chkSchool = make<QCheckBox>(fraCreateCTS, "chkSchool");
    const std::array<bool, kBodyCount> offered = bodiesOffered(kind, installation);
    const std::array<QCheckBox*, kBodyCount> checks = {chkCounty, chkTwp, chkSchool};
    const char* captions[kBodyCount] = {"County Distribution", "Twp/Boro/City Distribution", "School Distribution"};
    for (int i = 0; i < kBodyCount; ++i) {
        checks[i]->setText(QLatin1String(captions[i]));
        checks[i]->setFont(plainFace(this));
        // Positions step down by 240 a row: 360, 600 and 840 for the three bodies.
        place(checks[i], 240, 360 + 240 * i, 2175, 195);
        // Every body the run distributes, ticked.
        checks[i]->setVisible(offered[i]);
        // A body that is not offered is hidden, disabled and unticked together, so a box nobody
        // can see does not ask for a file.
        checks[i]->setEnabled(offered[i]);
        checks[i]->setChecked(offered[i]);
    }
    txtDisbNum = labelledBox(this, "txtDisbNum", "lblDisbNum", QStringLiteral("Distribution #:"), 1440, 2640, 1800, 375, 2, &lblDisbNum);
    txtDisbNum->setToolTip(QStringLiteral("Enter Distribution Number"));
    cmdCreate = button(this, "cmdCreate", QStringLiteral("Create"), 1680, 2400, 1215, 495);
    if (kind == TaxKind::PerCapita)
        perCapitaColours();
    setTabOrder(chkCounty, chkTwp);
    setTabOrder(chkTwp, chkSchool);
    setTabOrder(chkSchool, txtDisbNum);
    setTabOrder(txtDisbNum, cmdCreate);
    connect(cmdCreate, &QPushButton::clicked, this, &frmCreateDistributionFile::cmdCreate_Click);
    setKeys(cmdCreate, nullptr);
    // The bodies come ticked: work starts at the number.
    txtDisbNum->setFocus();
}

void frmCreateDistributionFile::cmdCreate_Click()
{
    const NumberEntry entry = readNumber(txtDisbNum->text());
    if (!entry.valid()) {
        ui::warn(QStringLiteral("Distribution number must be numeric."), QStringLiteral("Enter Distribution Number"));
        txtDisbNum->setFocus();
        return;
    }
    // The box is rewritten before the loop because distributionName reads its text: an entry of 3
    // is named as "03" in the messages.
    txtDisbNum->setText(twoDigits(entry.number));
    const std::array<QCheckBox*, kBodyCount> checks = {chkCounty, chkTwp, chkSchool};
    // Each ticked body on its own: a body without a distribution of this
    // number is named, and the others are still written.
    QStringList written, missing;
    // Captures the list by reference and builds the sentence when called, so it names the bodies
    // missing up to that moment. One name ends in "holds it"; two are joined by ", nor " and end
    // in "holds them".
    auto notHeld = [&missing] {
        return QStringLiteral("There is no %1: neither the distribution register nor any distribution row holds %2.")
            .arg(missing.join(QStringLiteral(", nor ")), missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    };
    // Index i stands for the same body in checks and in kBodies; reordering one without the other
    // would write the wrong body's file.
    for (int i = 0; i < kBodyCount; ++i) {
        if (!checks[i]->isVisibleTo(this) || !checks[i]->isChecked())
            continue;
        const Body body = kBodies[i];
        const QString name = distributionName(kind(), body, txtDisbNum->text());
        const RebuildResult r = rebuildFile(installation(), kind(), body, entry.number);
        QString problem;
        switch (r.outcome) {
        case RebuildResult::Outcome::Written:
            written << name + QStringLiteral(" (") + QFileInfo(r.path).fileName() + QLatin1Char(')');
            // This continue belongs to the for loop, not the switch: it moves on to the next body.
            // The cases that break instead have set problem and fall into the warning below.
            continue;
        case RebuildResult::Outcome::NoSuchDistribution:
            missing << name;
            continue;
        case RebuildResult::Outcome::FolderMissing:
            problem = QStringLiteral("The distribution folder %1 does not exist. No file was written.").arg(r.detail);
            break;
        case RebuildResult::Outcome::Failed:
            problem = QStringLiteral("The file of %1 could not be written: %2\nThe file that was there is unchanged.")
                          .arg(name, platform::asSentenceEnd(r.detail));
            break;
        }
        // Files written earlier in the loop are not taken back, so the warning lists them, along
        // with the bodies found to lack the number. Bodies further down have not been tried.
        problem += doneBefore(QStringLiteral("Written before it: "), written);
        if (!missing.isEmpty())
            problem += QStringLiteral("\n\n") + notHeld();
        ui::warn(problem, kTitle);
        return;
    }
    // Reached only when no write failed. The window stays open with the cursor in the number box,
    // so another number can be tried straight away.
    if (written.isEmpty() && !missing.isEmpty()) {
        // Nothing of that number to write: the number is what to correct.
        ui::warn(notHeld() + QStringLiteral(" No file was written."), kTitle);
        txtDisbNum->setFocus();
        return;
    }
    // One message for the whole click: the files written, and the bodies without the number.
    QString done = QStringLiteral("Distribution File Created");
    if (!written.isEmpty())
        done += QStringLiteral("\n\nWritten: ") + written.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!missing.isEmpty())
        done += QStringLiteral("\n\n") + notHeld() +
                (missing.size() == 1 ? QStringLiteral(" No file was written for it.") : QStringLiteral(" No file was written for them."));
    ui::inform(done, kTitle);
    closeWindow();
}
