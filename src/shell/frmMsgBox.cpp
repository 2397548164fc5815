/*
 * Builds a modal message box, lays it out and hands the answer back through two globals. Msg turns
 * a button-set code into captions and passes them to MsgCstm, which creates the box, has prepare
 * lay it out, runs it and deletes it. The constructor resets both globals, and the click handler
 * fills them before it ends the dialog. prepare works out the layout in twips and converts to
 * pixels as it places the widgets; it can run again on the same box, reusing the buttons already
 * there.
 */
#include "shell/frmMsgBox.h"

#include "shell/InsideMain.h"

#include "core/Twips.h"
#include "platform/Messages.h"
#include "shell/ButtonKeys.h"
#include "shell/FormGeometry.h"
#include "shell/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>

// Kept outside the class so that the answer outlives the deleted box. Constructing another box
// clears both values, so read them before that.
int g_lBtnClicked = 0;
bool g_bDontAsk = false;

namespace {

// Design values, in twips.
constexpr int kLabelTop = 240;
constexpr int kButtonLeft = 345;
constexpr int kButtonHeight = 375;
constexpr int kGap = 120;
constexpr int kMinWindowWidth = 3330;
constexpr int kCheckHeight = 195;
constexpr int kBottomMargin = 630;

int roundTwips(double v) { return int(std::lround(v)); }

QRect pixels(const frmMsgBox::TwipRect& r) { return twips::rect(r.left, r.top, r.width, r.height); }

} // namespace

// Creates the prompt, icon and check box at provisional positions. The buttons are made only in
// prepare, which therefore has to run before the box is shown.
frmMsgBox::frmMsgBox(QWidget* parent)
    : QDialog(parent, shell::kBoxWindowFlags)
{
    // No button of this box answers Esc: it closes only by a button or its close box.
    shell::buttonKeys(this, nullptr, nullptr);
    setObjectName(QStringLiteral("frmMsgBox"));
    g_lBtnClicked = 0;
    g_bDontAsk = false;

    // The prompt is measured in the buttons' font, so that the widths match.
    QPushButton probe;
    setFont(probe.font());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(9, 10, 32, 32);
    picIcon->hide();

    lblMsg = new QLabel(QStringLiteral("Msg"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    // Plain text keeps markup in a prompt literal, so what is shown is also what textWidthTwips
    // measured.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg->setGeometry(twips::rect(720, kLabelTop, 1215, 375));

    chkDontAsk = new QCheckBox(QStringLiteral("Don't ask me again"), this);
    chkDontAsk->setObjectName(QStringLiteral("chkDontAsk"));
    chkDontAsk->setGeometry(twips::rect(360, 600, 2175, kCheckHeight));
    chkDontAsk->hide();

    // Without a parent screen the primary one counts, and without any screen a width of 1024
    // pixels. setScreenWidthTwips has to be called before prepare to have an effect on the layout.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    m_screenTwips = twips::fromPixels(screen ? screen->geometry().width() : 1024);
}

QStringList frmMsgBox::buttonCaptions(int Buttons)
{
    switch (Buttons) {
    case OkCancel: return {QStringLiteral("Ok"), QStringLiteral("Cancel")};
    case AbortRetryIgnore: return {QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore")};
    case YesNoCancel: return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
    case YesNo: return {QStringLiteral("Yes"), QStringLiteral("No")};
    case RetryCancel: return {QStringLiteral("Retry"), QStringLiteral("Cancel")};
    // Msg's default code 0 ends up here, as does any unknown code.
    default: return {QStringLiteral("Ok")};
    }
}

int frmMsgBox::textWidthTwips(const QString& text) const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return twips::fromPixels(widest);
}

int frmMsgBox::textHeightTwips(const QString& text, int wrapWidthTwips) const
{
    const QFontMetrics fm(font());
    // Without a wrap width, each newline adds one line to the first, so an empty prompt still
    // takes up one line.
    if (wrapWidthTwips <= 0)
        return twips::fromPixels(fm.lineSpacing() * int(text.count(QLatin1Char('\n')) + 1));
    const QRect r = fm.boundingRect(QRect(0, 0, twips::toPixels(wrapWidthTwips), 100000), Qt::TextWordWrap, text);
    return twips::fromPixels(r.height());
}

void frmMsgBox::prepare(const QString& Promt, const QString& Title, int MsgIcon, int DefaultBtn, bool ShowDontAsk,
                        const QStringList& btnText)
{
    // A caption list without elements would leave the box without a way out.
    const QStringList captions = btnText.isEmpty() ? QStringList{QStringLiteral("Ok")} : btnText;

    // 1. Title.
    setWindowTitle(Title.isEmpty() ? version::programTitle() : Title);

    // 2. Icon and sound.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    // A question shows its icon silently; the other three icons also beep.
    bool sound = false;
    switch (MsgIcon) {
    case IconWarning: icon = QStyle::SP_MessageBoxWarning; sound = true; break;
    case IconInformation: icon = QStyle::SP_MessageBoxInformation; sound = true; break;
    case IconError: icon = QStyle::SP_MessageBoxCritical; sound = true; break;
    case IconQuestion: icon = QStyle::SP_MessageBoxQuestion; break;
    default: break;
    }
    picIcon->clear();
    // SP_CustomBase serves here as the mark for no picture.
    picIcon->setVisible(icon != QStyle::SP_CustomBase);
    if (icon != QStyle::SP_CustomBase)
        picIcon->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(32, 32));
    if (sound)
        QApplication::beep();

    // 3. Prompt.
    lblMsg->setText(Promt);
    m_label.left = MsgIcon != IconNone ? 780 : 180;
    m_label.top = kLabelTop;
    m_label.width = textWidthTwips(Promt);
    m_label.height = textHeightTwips(Promt);
    m_windowWidth = std::max(m_label.width + m_label.left + 240, kMinWindowWidth);
    // On a screen of 15360 twips the limit is 11520. A prompt 12000 wide beside an icon needs
    // 12000 + 780 + 240 = 13020, so it wraps at 11520 - 900 = 10620 and the window takes the full
    // 15360. The height has to be measured again, since it depends on the wrap width.
    m_wraps = m_label.width + m_label.left + 240 > m_screenTwips * 3 / 4;
    if (m_wraps) {
        m_label.width = m_screenTwips * 3 / 4 - (m_label.left + 120);
        m_label.height = textHeightTwips(Promt, m_label.width);
        m_windowWidth = m_screenTwips;
    }
    lblMsg->setWordWrap(m_wraps);

    // 4. Buttons.
    int top0 = roundTwips(2.0 * m_label.top + m_label.height);
    // Keeps the buttons below the icon when the prompt is short: a label 195 high gives 2 * 240 +
    // 195 = 675, which is raised to 900.
    if (top0 < 900 && MsgIcon != IconNone)
        top0 = 900;
    // A button row may fill the first of a quarter or half of the screen that is wider than the
    // window, else three quarters. With 15360 twips, a window of 3330 gives 3840 and one of 5000
    // gives 7680.
    double limit;
    if (m_screenTwips / 4.0 > m_windowWidth)
        limit = m_screenTwips / 4.0;
    else if (m_screenTwips / 2.0 > m_windowWidth)
        limit = m_screenTwips / 2.0;
    else
        limit = m_screenTwips * 3 / 4.0;
    const int rowLimit = roundTwips(limit);

    struct Row { int first; int last; int width; };
    QList<Row> rows;
    m_buttons.clear();
    for (int i = 0; i < captions.size(); ++i) {
        TwipRect r;
        r.width = textWidthTwips(captions[i] + QStringLiteral("WW"));
        r.height = kButtonHeight;
        // The first button opens the first row whatever its width, so later passes can rely on a
        // previous button and a current row.
        if (i == 0) {
            r.left = kButtonLeft;
            r.top = top0;
            rows.append({0, 0, 0});
        } else {
            // This reference points into m_buttons and must not be used after the append below,
            // which may move the elements.
            const TwipRect& prev = m_buttons[i - 1];
            r.left = prev.right() + kGap;
            r.top = prev.top;
            // With a limit of 3840 and buttons 1000 wide, the third starts at 2585 and needs 3705,
            // so it fits; the fourth would need 4825 and starts a new row 495 lower.
            if (r.left + r.width + kGap > rowLimit) {
                r.left = kButtonLeft;
                r.top = prev.top + prev.height + kGap;
                rows.append({i, i, 0});
            }
        }
        m_buttons.append(r);
        rows.last().last = i;
        // Each button adds a trailing gap; the centring below takes the last one off again.
        rows.last().width += r.width + kGap;
    }
    m_rowCount = int(rows.size());

    // The window is made wide enough for the row that reaches furthest right;
    // the last row counts too, so that no button is cut off at the edge. It is
    // also wide enough to show its whole title.
    int furthest = m_buttons.first().right();
    for (const Row& row : rows)
        furthest = std::max(furthest, m_buttons[row.last].right());
    m_windowWidth = std::max(m_windowWidth, furthest + kButtonLeft);
    m_windowWidth = std::max(m_windowWidth, twips::fromPixels(shell::titleWidthPixels(windowTitle())) + shell::kFrameWidthTwips);

    for (const Row& row : rows) {
        // Centring needs the final window width, so it follows all the widening. Three buttons of
        // 1000 span 3360 - 120 = 3240; in a window of 3930 they start at 345 - 30 = 315.
        int left = roundTwips((m_windowWidth - (row.width - kGap)) / 2.0 - 30);
        for (int i = row.first; i <= row.last; ++i) {
            m_buttons[i].left = left;
            left = m_buttons[i].right() + kGap;
        }
    }

    // Buttons made for an earlier use go; element 0 is the designed one.
    while (btnAction.size() > captions.size())
        delete btnAction.takeLast();
    for (int i = 0; i < captions.size(); ++i) {
        if (i >= btnAction.size()) {
            auto* b = new QPushButton(this);
            b->setObjectName(QStringLiteral("btnAction_%1").arg(i));
            // The captured index stays right because buttons are added and removed only at the end
            // of the list.
            connect(b, &QPushButton::clicked, this, [this, i] { btnAction_Click(i); });
            btnAction.append(b);
        }
        btnAction[i]->setText(captions[i]);
        btnAction[i]->setGeometry(pixels(m_buttons[i]));
        btnAction[i]->show();
    }

    // 5. "Don't ask me again" and the height.
    const TwipRect& last = m_buttons.last();
    if (ShowDontAsk) {
        // Clears a tick left from an earlier use of the same box.
        chkDontAsk->setChecked(false);
        TwipRect c{360, last.bottom() + kGap, 2175, kCheckHeight};
        chkDontAsk->setGeometry(pixels(c));
        chkDontAsk->show();
        m_windowHeight = c.bottom() + kBottomMargin;
    } else {
        chkDontAsk->hide();
        m_windowHeight = last.bottom() + kBottomMargin;
    }
    lblMsg->setGeometry(pixels(m_label));
    setFixedSize(shell::clientSizeForOuter(m_windowWidth, m_windowHeight));

    // 6. The default button comes first in the tab order and has the focus.
    m_defaultButton = std::clamp(DefaultBtn, 1, int(captions.size()));
    QPushButton* first = btnAction[m_defaultButton - 1];
    QWidget* previous = first;
    for (int k = 1; k < captions.size(); ++k) {
        // The order wraps round: with button 2 of 3 as default, Tab goes 2, 3, 1 and then to the
        // check box if it is shown.
        QPushButton* next = btnAction[(m_defaultButton - 1 + k) % captions.size()];
        setTabOrder(previous, next);
        previous = next;
    }
    if (ShowDontAsk)
        setTabOrder(previous, chkDontAsk);
    for (QPushButton* b : btnAction)
        b->setDefault(b == first);
    first->setFocus(Qt::OtherFocusReason);
}

// Every button accepts the dialog, even one captioned Cancel, so only g_lBtnClicked tells them
// apart.
void frmMsgBox::btnAction_Click(int index)
{
    g_lBtnClicked = index + 1;
    // Read before accept, which hides the box and would make isVisible false.
    g_bDontAsk = chkDontAsk->isVisible() && chkDontAsk->isChecked();
    accept();
}

int frmMsgBox::MsgCstm(const QString& Promt, const QString& Title, int MsgIcon, int DefaultBtn, bool ShowDontAsk,
                       const QStringList& btnText)
{
    // Made under the window it belongs to, as the program's other boxes are
    // (platform/Messages); it goes with that window should the window close.
    QPointer<frmMsgBox> box = new frmMsgBox(shell::boxOwner());
    box->prepare(Promt, Title, MsgIcon, DefaultBtn, ShowDontAsk, btnText);
    shell::execBox(box);
    // If the owner took the box with it while it ran, the pointer is null and the delete does
    // nothing.
    delete box.data();
    // Taken from the global, since the box is gone by now; closing without a button leaves the
    // constructor's 0.
    return g_lBtnClicked;
}

int frmMsgBox::Msg(const QString& Promt, int Buttons, const QString& Title, int MsgIcon, int DefaultBtn,
                   bool ShowDontAsk)
{
    return MsgCstm(Promt, Title, MsgIcon, DefaultBtn, ShowDontAsk, buttonCaptions(Buttons));
}
