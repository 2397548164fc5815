/*
 * Builds the About box in the constructor, after which Form_Load puts the program's title and
 * version over the placeholder texts. systemInfoCommand is asked twice: once to decide whether the
 * system-information button shows, and again by StartSysInfo at the click, so a program removed in
 * between ends in a message. The box deletes itself once closed, so it must be created with new
 * and not used afterwards.
 */
#include "shell/frmAbout.h"

#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/Artwork.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/Version.h"
#include "shell/frmTaxCollector.h"

#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Makes a horizontal line out of a filled frame. left, top and right are twips, and right is an
// end position, not a width: 90 to 5654 gives 5564 twips. widthPx is the thickness in pixels and
// is not converted.
QFrame* line(QWidget* parent, const char* name, int left, int top, int right, int widthPx, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(twips::toPixels(left), twips::toPixels(top), twips::toPixels(right - left), widthPx);
    // A plain child widget does not fill itself with its Window colour unless told to, so without
    // this the line would not show.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    return f;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About MyApp"));
    setFixedSize(shell::clientSizeForOuter(5730, 3555));
    move(twips::toPixels(2340), twips::toPixels(1935));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(shell::programIconPixmap(32));
    picIcon->move(twips::toPixels(240), twips::toPixels(240));
    picIcon->adjustSize();

    lblTitle = new QLabel(QStringLiteral("Application Title"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(twips::rect(1770, 360, 2805, 960));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitle->setWordWrap(true);
    QFont titleFont(QStringLiteral("Arial"), 12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: black"));

    lblVersion = new QLabel(QStringLiteral("Version"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(twips::rect(1530, 1620, 3285, 345));
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont versionFont(QStringLiteral("MS Sans Serif"));
    // Steers Qt to another sans serif face where the named one is not installed.
    versionFont.setStyleHint(QFont::SansSerif);
    // The size has a half point, which setPointSize, taking whole numbers, could not hold.
    versionFont.setPointSizeF(13.5);
    versionFont.setBold(true);
    lblVersion->setFont(versionFont);

    // An etched separator: a grey line with a white one just below it.
    Line1_1 = line(this, "Line1_1", 90, 2445, 5654, 1, QColor(0x80, 0x80, 0x80));
    Line1_0 = line(this, "Line1_0", 105, 2460, 5654, 2, Qt::white);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // OK is the default and the cancel button: Enter and Esc press it.
    shell::buttonKeys(this, cmdOK, cmdOK);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twips::rect(4260, 3075, 1245, 345));
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    // Where the desktop offers no system-information program the button is not shown.
    cmdSysInfo->setVisible(!systemInfoCommand().isEmpty());

    // Comes last because it writes into lblVersion and lblTitle, which are null until created
    // above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    // The title has to be in place before the size is fixed, since the width depends on it.
    setWindowTitle(QStringLiteral("About ") + version::programTitle());
    // As wide as the title bar needs to show the whole title, as the message boxes are.
    shell::fixBoxSize(this);
    lblVersion->setText(QStringLiteral("Version ") + version::text());
    lblTitle->setText(version::programTitle());
}

QStringList frmAbout::systemInfoCommand()
{
    // The system-information programs of the common desktops, the first one found wins.
    static const QList<QStringList> candidates = {
        {QStringLiteral("kinfocenter")},
        {QStringLiteral("hardinfo2")},
        {QStringLiteral("hardinfo")},
        {QStringLiteral("gnome-control-center"), QStringLiteral("about")},
        {QStringLiteral("xfce4-about")},
        {QStringLiteral("mate-system-monitor")},
        {QStringLiteral("gnome-system-monitor")},
    };
    for (const QStringList& c : candidates) {
        // Gives the full path of the program, or an empty string when it is not found on the
        // search path.
        const QString program = QStandardPaths::findExecutable(c.first());
        if (!program.isEmpty()) {
            QStringList command = c;
            // Only the program name is replaced and the arguments stay: "gnome-control-center",
            // "about" becomes its full path followed by "about". The change is made on a copy, as
            // the candidate list is constant and shared by later calls.
            command[0] = program;
            return command;
        }
    }
    return {};
}

void frmAbout::cmdOK_Click() { frmTaxCollector::closeChild(this); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo()
{
    const QStringList command = systemInfoCommand();
    // The empty test must stay first, because first() may not be called on an empty list. mid(1)
    // is the arguments, none for a one-word command. The started program is detached and keeps
    // running after this one ends.
    if (!command.isEmpty() && QProcess::startDetached(command.first(), command.mid(1)))
        return;
    // Reached when no program was found and also when the one found could not be started.
    ui::msg(QStringLiteral("System Information Is Unavailable At This Time"));
}
