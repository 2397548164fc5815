#include "distribution/frmTransferDistribution.h"

#include "core/Settings.h"
#include "platform/Mail.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace taxforms::receiptui;
using namespace distribution;

namespace {

const QString kMailTitle = QStringLiteral("Transfer Distribution By EMail");
const QString kDesktopTitle = QStringLiteral("Transfer Distribution To Desktop");

QString caption(frmTransferDistribution::Road road)
{
    return road == frmTransferDistribution::Road::EMail ? QStringLiteral("Transfer Distribution File - EMail")
                                                        : QStringLiteral("Transfer Distribution File - Desktop");
}

} // namespace

QWidget* frmTransferDistribution::create(TaxKind kind, Road road)
{
    const auto in = installationForWindow(caption(road));
    return in ? new frmTransferDistribution(kind, road, *in) : nullptr;
}

frmTransferDistribution::frmTransferDistribution(TaxKind kind, Road road, const Installation& installation, QWidget* parent)
    : FormBase(kind, road == Road::EMail ? QStringLiteral("frmRETransferDistributionEMail") : QStringLiteral("frmRETransferDistributionDesktop"),
               caption(road), installation, parent),
      m_road(road)
{
    setOuterSize(this, 4800, 5385);
    const char* frameNames[kBodyCount] = {"fraCounty", "fraTwp", "fraSchool"};
    const char* frameCaptions[kBodyCount] = {"County Distribution", "Township Distribution", "School Distribution"};
    const char* checkNames[kBodyCount] = {"chkCounty", "chkTownship", "chkSchool"};
    const char* checkCaptions[kBodyCount] = {"Transfer County Distribution", "Transfer Township Distribution",
                                             "Transfer School Distribution"};
    const char* labelNames[kBodyCount] = {"lblCDisbNum", "lblTDisbNum", "lblSDisbNum"};
    const char* boxNames[kBodyCount] = {"txtCDisbNum", "txtTDisbNum", "txtSDisbNum"};
    std::array<QGroupBox*, kBodyCount> frames{};
    std::array<QLabel*, kBodyCount> labels{};
    for (int i = 0; i < kBodyCount; ++i) {
        frames[i] = formkit::frame(this, frameNames[i], QLatin1String(frameCaptions[i]), 960, 240 + 1320 * i, 2775, 1095, true);
        m_checks[i] = make<QCheckBox>(frames[i], checkNames[i]);
        m_checks[i]->setText(QLatin1String(checkCaptions[i]));
        m_checks[i]->setFont(plainFace(this));
        place(m_checks[i], 120, 360, 2535, 255);
        m_numbers[i] = labelledBox(frames[i], boxNames[i], labelNames[i], QStringLiteral("Distribution #:"), 480, 1680, 720, 375, 2, &labels[i]);
        m_numbers[i]->setToolTip(QStringLiteral("Enter Distribution Number"));
        m_numbers[i]->setFont(plainFace(this));
        labels[i]->setFont(plainFace(this));
        // The last distribution of the body, two digits; empty without one.
        const auto last = lastDistribution(kind, kBodies[i]);
        m_numbers[i]->setText(last ? twoDigits(last->number) : QString());
    }
    fraCounty = frames[0], fraTwp = frames[1], fraSchool = frames[2];
    chkCounty = m_checks[0], chkTownship = m_checks[1], chkSchool = m_checks[2];
    lblCDisbNum = labels[0], lblTDisbNum = labels[1], lblSDisbNum = labels[2];
    txtCDisbNum = m_numbers[0], txtTDisbNum = m_numbers[1], txtSDisbNum = m_numbers[2];
    cmdTransfer = road == Road::EMail ? button(this, "cmdTransfer", QStringLiteral("&Email File"), 1800, 4320, 1140, 390)
                                      : button(this, "cmdTransfer", QStringLiteral("&Copy To Desktop"), 1560, 4320, 1500, 390);
    if (kind == TaxKind::PerCapita)
        perCapitaColours();
    QWidget* previous = nullptr;
    for (int i = 0; i < kBodyCount; ++i)
        for (QWidget* w : {static_cast<QWidget*>(m_checks[i]), static_cast<QWidget*>(m_numbers[i])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, cmdTransfer);
    connect(cmdTransfer, &QPushButton::clicked, this, &frmTransferDistribution::cmdTransfer_Click);
    setKeys(cmdTransfer, nullptr);
}

bool frmTransferDistribution::checkNumbersAndFiles(const std::array<bool, kBodyCount>& ticked,
                                                   std::array<int, kBodyCount>& numbers)
{
    const auto refuse = [this](int i, const QString& text) {
        ui::warn(text, QStringLiteral("Enter Distribution Number"));
        m_numbers[i]->clear();
        m_numbers[i]->setFocus();
        return false;
    };
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        const NumberEntry entry = readNumber(m_numbers[i]->text());
        const QString name = bodyName(kBodies[i]);
        if (entry.status == NumberEntry::Status::Empty)
            return refuse(i, name + QStringLiteral(" Distribution Number Must Be Specified"));
        if (!entry.valid())
            return refuse(i, name + QStringLiteral(" Distribution Number Must Be Numeric"));
        numbers[i] = entry.number;
    }
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        m_numbers[i]->setText(twoDigits(numbers[i]));
        if (!QFileInfo(installation().filePath(kind(), kBodies[i], numbers[i])).isFile())
            return refuse(i, bodyName(kBodies[i]) + QStringLiteral(" Distribution File #") + m_numbers[i]->text() +
                                 QStringLiteral(" has not yet been created."));
    }
    return true;
}

void frmTransferDistribution::cmdTransfer_Click()
{
    std::array<bool, kBodyCount> ticked{};
    for (int i = 0; i < kBodyCount; ++i)
        ticked[i] = m_checks[i]->isChecked();
    if (ticked == std::array<bool, kBodyCount>{}) {
        closeWindow();
        return;
    }
    std::array<int, kBodyCount> numbers{};
    if (!checkNumbersAndFiles(ticked, numbers))
        return;
    if (m_road == Road::EMail)
        sendByMail(ticked, numbers);
    else
        copyToDesktop(ticked, numbers);
}

void frmTransferDistribution::sendByMail(const std::array<bool, kBodyCount>& ticked, const std::array<int, kBodyCount>& numbers)
{
    const mail::Account account = mail::accountFromSettings();
    std::array<Recipient, kBodyCount> recipients{};
    // Every setting the ticked bodies need is there before the first message goes.
    QStringList empty;
    if (account.server.isEmpty())
        empty << QStringLiteral("Mail/Server");
    if (account.sender.isEmpty())
        empty << QStringLiteral("Mail/Sender");
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        recipients[i] = recipientFor(kBodies[i], installation().schoolId);
        if (recipients[i].address.isEmpty() && !empty.contains(recipients[i].setting))
            empty << recipients[i].setting;
    }
    if (!empty.isEmpty()) {
        ui::warn(QStringLiteral("Nothing was sent: the setting %1 in %2 is empty.")
                     .arg(empty.join(QStringLiteral(", ")), QDir::toNativeSeparators(settings::filePath())),
                 kMailTitle);
        return;
    }

    QStringList sent;
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        const Body body = kBodies[i];
        const QString subject = distributionName(kind(), body, m_numbers[i]->text()) + QStringLiteral(" - District ") + installation().district;
        const QString path = installation().filePath(kind(), body, numbers[i]);
        const mail::Result r = mail::send(account, {recipients[i].address, subject, subject, path, QFileInfo(path).fileName()});
        if (!r.sent) {
            QString text = QStringLiteral("Error Sending Email - Please make sure that you have already created the distribution file and "
                                          "have entered the correct distribution number.");
            text += doneBefore(QStringLiteral("Already sent, and unticked so that pressing again does not send them twice: "), sent);
            ui::msg(mail::withReason(text, r), ui::Buttons::Ok, ui::Icon::None, kMailTitle);
            return;
        }
        sent << distributionName(kind(), body, m_numbers[i]->text());
        m_checks[i]->setChecked(false);
    }
    for (const QString& s : sent)
        ui::msg(s + QStringLiteral(" has been E-Mailed"), ui::Buttons::Ok, ui::Icon::None, kMailTitle);
    closeWindow();
}

void frmTransferDistribution::copyToDesktop(const std::array<bool, kBodyCount>& ticked,
                                            const std::array<int, kBodyCount>& numbers)
{
    const QString desktop = settings::desktopFolder();
    if (desktop.trimmed().isEmpty()) {
        ui::warn(QStringLiteral("No desktop folder is known: set Folders/Desktop in %1. Nothing was copied.")
                     .arg(QDir::toNativeSeparators(settings::filePath())),
                 kDesktopTitle);
        return;
    }
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        const QString path = installation().filePath(kind(), kBodies[i], numbers[i]);
        if (!platform::copyFileSafely(path, desktop + QLatin1Char('/') + QFileInfo(path).fileName())) {
            ui::msg(QStringLiteral("Error Copying File(s) To Desktop"), ui::Buttons::Ok, ui::Icon::None, kDesktopTitle);
            return;
        }
    }
    const QString tail = kind() == TaxKind::RealEstate ? QStringLiteral(" has been copied to your desktop.") : QStringLiteral(" has been copied.");
    for (int i = 0; i < kBodyCount; ++i)
        if (ticked[i])
            ui::msg(distributionName(kind(), kBodies[i], m_numbers[i]->text()) + tail, ui::Buttons::Ok, ui::Icon::None, kDesktopTitle);
    closeWindow();
}
