#include "distribution/frmDistributeReceiptsReversal.h"

#include "core/Parse.h"
#include "distribution/Run.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "taxforms/ReceiptWindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace taxforms::receiptui;
using namespace distribution;

namespace {
const QString kTitle = QStringLiteral("Reverse Distribution");

const char* const kQuestions[kBodyCount] = {"Are you sure that you want to REVERSE the last County Distribution?",
                                   "Are you sure that you want to REVERSE the last Twp/Borough/City Distribution?",
                                   "Are you sure that you want to REVERSE the last School Distribution?"};
} // namespace

QWidget* frmDistributeReceiptsReversal::create(TaxKind kind)
{
    ui::warn(QStringLiteral("Make sure you have a good backup of your data before reversing any distributions!"), kTitle);
    const auto in = installationForWindow(kTitle);
    return in ? new frmDistributeReceiptsReversal(kind, *in) : nullptr;
}

frmDistributeReceiptsReversal::frmDistributeReceiptsReversal(TaxKind kind, const Installation& installation, QWidget* parent)
    : FormBase(kind, QStringLiteral("frmREDistributeReceiptsReversal"), kTitle, installation, parent)
{
    setOuterSize(this, 7000, 6180);
    buildControls();
    m_offered = bodiesOffered(kind, installation);
    showRegister();
}

void frmDistributeReceiptsReversal::buildControls()
{
    const QFont bold = boldFace(this);
    chkCounty = formkit::check<shell::WrappedCheckBox>(this, "chkCounty", QStringLiteral("Reverse County Distribution"), 360, 480, 1455, 615);
    chkTwp = formkit::check<shell::WrappedCheckBox>(this, "chkTwp", QStringLiteral("Reverse Twp/Boro/City Distribution"), 360, 1920, 1695, 615);
    chkSchool = formkit::check<shell::WrappedCheckBox>(this, "chkSchool", QStringLiteral("Reverse School Distribution"), 360, 3360, 1335, 615);
    fraCounty = formkit::frame(this, "fraCounty", QStringLiteral("County Distribution"), 2160, 240, 4335, 1335, true);
    fraTwp = formkit::frame(this, "fraTwp", QStringLiteral("Twp/Boro/City Distribution"), 2160, 1680, 4335, 1335, true);
    fraSchool = formkit::frame(this, "fraSchool", QStringLiteral("School Distribution"), 2160, 3120, 4335, 1335, true);
    m_checks = {chkCounty, chkTwp, chkSchool};
    const QGroupBox* frames[kBodyCount] = {fraCounty, fraTwp, fraSchool};
    const char* dateNames[kBodyCount] = {"txtCPrevDisbDate", "txtTPrevDisbDate", "txtSPrevDisbDate"};
    const char* numberNames[kBodyCount] = {"txtCPrevDisbNum", "txtTPrevDisbNum", "txtSPrevDisbNum"};
    for (int i = 0; i < kBodyCount; ++i) {
        m_checks[i]->setFont(bold);
        auto* f = const_cast<QGroupBox*>(frames[i]);
        label(f, "lblPrevDisbDate", QStringLiteral("Last Distribution:"), 240, 600, 1215)->setFont(plainFace(this));
        m_dates[i] = make<QLineEdit>(f, dateNames[i]);
        place(m_dates[i], 1560, 600, 975, 285);
        m_dates[i]->setMaxLength(10);
        label(f, "lblPrevDisbNum", QStringLiteral("Dist. #:"), 2880, 600, 615)->setFont(plainFace(this));
        m_numbers[i] = make<QLineEdit>(f, numberNames[i]);
        place(m_numbers[i], 3600, 600, 375, 285);
        m_numbers[i]->setMaxLength(2);
        for (QLineEdit* e : {m_dates[i], m_numbers[i]}) {
            e->setFont(plainFace(this));
            showOnly(e);
        }
        connect(m_checks[i], &QCheckBox::toggled, f, &QWidget::setEnabled);
    }
    txtCPrevDisbDate = m_dates[0], txtTPrevDisbDate = m_dates[1], txtSPrevDisbDate = m_dates[2];
    txtCPrevDisbNum = m_numbers[0], txtTPrevDisbNum = m_numbers[1], txtSPrevDisbNum = m_numbers[2];
    cmdDistribute = button(this, "cmdDistribute", QStringLiteral("&Reverse"), 2760, 4560, 1140, 390);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"), 4440, 4560, 1140, 390);

    QPalette pink = palette();
    pink.setColor(QPalette::Window, QColor(255, 128, 128));
    setPalette(pink);
    setAutoFillBackground(true);
    for (QGroupBox* f : {fraCounty, fraTwp, fraSchool}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Window, kind() == TaxKind::PerCapita ? QColor(128, 255, 255) : QWidget().palette().color(QPalette::Window));
        f->setPalette(p);
        f->setAutoFillBackground(true);
    }

    setTabOrder(chkCounty, chkTwp);
    setTabOrder(chkTwp, chkSchool);
    setTabOrder(chkSchool, cmdDistribute);
    setTabOrder(cmdDistribute, cmdCancel);
    connect(cmdDistribute, &QPushButton::clicked, this, &frmDistributeReceiptsReversal::cmdDistribute_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDistributeReceiptsReversal::cmdCancel_Click);
    setKeys(cmdDistribute, cmdCancel);
}

void frmDistributeReceiptsReversal::showRegister()
{
    const QGroupBox* frames[kBodyCount] = {fraCounty, fraTwp, fraSchool};
    for (int i = 0; i < kBodyCount; ++i) {
        auto* f = const_cast<QGroupBox*>(frames[i]);
        m_checks[i]->setVisible(m_offered[i]);
        f->setVisible(m_offered[i]);
        f->setEnabled(m_offered[i]);
        m_last[i] = lastDistribution(kind(), kBodies[i]);
        m_dates[i]->setText(m_last[i] ? FormatDate(m_last[i]->date) : QString());
        m_numbers[i]->setText(m_last[i] ? twoDigits(m_last[i]->number) : QString());
        // A body without a distribution cannot be ticked.
        if (!m_last[i])
            m_checks[i]->setChecked(false);
        m_checks[i]->setEnabled(m_offered[i] && m_last[i].has_value());
    }
}

void frmDistributeReceiptsReversal::cmdDistribute_Click()
{
    if (platform::readerCopyStops(QStringLiteral("No distribution can be reversed in %1"), kTitle))
        return;
    std::array<bool, kBodyCount> ticked{};
    for (int i = 0; i < kBodyCount; ++i)
        ticked[i] = m_checks[i]->isVisibleTo(this) && m_checks[i]->isEnabled() && m_checks[i]->isChecked();
    if (ticked == std::array<bool, kBodyCount>{}) {
        ui::warn(QStringLiteral("There are no Distrtibutions selected."), QStringLiteral("Reverse Distibution"));
        return;
    }
    for (int i = 0; i < kBodyCount; ++i) {
        if (ticked[i] && ui::msg(QLatin1String(kQuestions[i]), ui::Buttons::YesNo, ui::Icon::Question, kTitle) != ui::Answer::Yes) {
            ui::warn(QStringLiteral("Reverse Distribution has ben canceled!"), kTitle);
            return;
        }
    }
    QStringList done;
    for (int i = 0; i < kBodyCount; ++i) {
        if (!ticked[i])
            continue;
        const Body body = kBodies[i];
        const QString name = distributionName(kind(), body, twoDigits(m_last[i]->number));
        const ReversalResult r = reverseLastDistribution(installation(), kind(), body, m_last[i]->number);
        QString problem;
        switch (r.outcome) {
        case ReversalResult::Outcome::Reversed:
            done << name;
            continue;
        case ReversalResult::Outcome::RegisterChanged:
            problem = QStringLiteral("The %1 distributions were changed in another window since this one was opened; %2 is no longer the "
                                     "last. Nothing was reversed for the %1; the window now shows the last distribution as it stands.")
                          .arg(bodyName(body), name);
            break;
        case ReversalResult::Outcome::FileNotRemoved:
            problem = QStringLiteral("The file %1 cannot be removed, so %2 was not reversed and is unchanged. Remove or free the file "
                                     "and reverse again.")
                          .arg(r.detail, name);
            break;
        case ReversalResult::Outcome::Failed:
            problem = QStringLiteral("%1 could not be reversed: %2\nIt is unchanged.").arg(name, platform::asSentenceEnd(r.detail));
            break;
        }
        problem += doneBefore(QStringLiteral("Reversed before it: "), done);
        ui::error(problem, kTitle);
        showRegister();
        return;
    }
    ui::msg(QStringLiteral("Distibution Reversal Complete."), ui::Buttons::Ok, ui::Icon::None, kTitle);
    closeWindow();
}
