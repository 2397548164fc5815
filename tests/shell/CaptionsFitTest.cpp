// Every caption of every window fits the box it is drawn in, measured with
// the program's screen face: labels, buttons, check boxes and options, frame
// titles and window titles. A caption laid out to wrap must fit the height of
// its box; one laid out on a line, its width.
#include "app/Windows.h"
#include "core/SharedState.h"
#include "shell/WrappedCaption.h"
#include "shell/frmTaxCollector.h"
#include "support/EveryWindow.h"
#include "support/RegisteredWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TitleBar.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTextDocument>
#include <set>

namespace {

// Labels that show a value the window reads (a folder, a file name), not a caption of its own.
const std::set<QString> kValueLabels{"frmBackupData.lblFileName1", "frmBackupData.lblLocation1", "frmRestoreData.lblFileName1",
                                     "frmRestoreData.lblLocation1"};

// A pixel of the line's own margin may fall outside the box: no letter loses anything.
constexpr int kSlack = 1;

class CaptionRuler {
public:
    explicit CaptionRuler(QWidget* window) : m_window(window) {}

    // "window.control: text (why)" for each caption that does not fit.
    QStringList cuts()
    {
        title();
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (partOfAQtControl(w) || !w->isVisibleTo(m_window))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                label(l);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                frame(g);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                button(b);
        }
        return m_cuts;
    }

private:
    QString where(const QWidget* w) const
    {
        return m_window->objectName() + u'.' + (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    }
    void cut(const QWidget* w, const QString& text, const QString& why) { m_cuts << where(w) + ": \"" + text + "\" (" + why + ')'; }

    // The parts a Qt control makes of itself (a grid's corner button, a combo box's line).
    bool partOfAQtControl(const QWidget* w) const
    {
        for (const QWidget* p = w->parentWidget(); p && p != m_window; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
                qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p))
                return true;
        return w->objectName().startsWith(QLatin1String("qt_"));
    }

    // Text laid out in a box by the flags a control draws it with.
    void measure(const QWidget* w, const QString& text, const QRect& box, int flags)
    {
        const bool wraps = flags & Qt::TextWordWrap;
        const QRect need = w->fontMetrics().boundingRect(QRect(0, 0, wraps ? box.width() : 1 << 20, 1 << 20), flags, text);
        if (need.width() > box.width() + kSlack)
            cut(w, text, QStringLiteral("%1 wide in %2").arg(need.width()).arg(box.width()));
        else if (need.height() > box.height() + kSlack)
            cut(w, text, QStringLiteral("%1 high in %2").arg(need.height()).arg(box.height()));
    }

    void label(const QLabel* l)
    {
        if (l->text().isEmpty() || kValueLabels.count(where(l)))
            return;
        const int m = l->margin();
        const QRect box = l->contentsRect().adjusted(m, m, -m, -m);
        const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(box.width());
            if (doc.idealWidth() > box.width() + kSlack || doc.size().height() > box.height() + kSlack)
                cut(l, doc.toPlainText(), QStringLiteral("%1 x %2 in %3 x %4")
                                              .arg(doc.idealWidth()).arg(doc.size().height()).arg(box.width()).arg(box.height()));
            return;
        }
        // A label shows its access key only when it names a buddy.
        measure(l, l->text(), box,
                int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) | (l->buddy() ? Qt::TextShowMnemonic : 0));
    }

    void button(const QAbstractButton* b)
    {
        if (b->text().isEmpty())
            return;
        if (const auto* wrapped = dynamic_cast<const shell::WrappedCaption*>(b)) {
            measure(b, b->text().simplified(), wrapped->captionRect(), Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic);
            return;
        }
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(b))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(b))
            contents = QStyle::SE_RadioButtonContents;
        QRect box = b->style()->subElementRect(contents, &opt, b);
        if (!b->icon().isNull())
            box.setLeft(box.left() + b->iconSize().width() + 4);
        measure(b, b->text(), box, Qt::AlignLeft | Qt::TextShowMnemonic);
    }

    void frame(const QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (label.left() < 0 || label.right() >= g->width())
            cut(g, g->title(), QStringLiteral("title from %1 to %2 in %3").arg(label.left()).arg(label.right()).arg(g->width()));
    }

    void title()
    {
        const QString text = m_window->windowTitle();
        if (text.isEmpty())
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_window->parentWidget())) {
            // The frame elides what its title bar's label cannot hold.
            QStyleOptionTitleBar opt;
            opt.initFrom(sub);
            opt.text = text;
            opt.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
            opt.titleBarFlags = sub->windowFlags();
            opt.titleBarState = int(sub->windowState());
            opt.icon = sub->windowIcon();
            opt.subControls = QStyle::SC_All;
            opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
            const int room = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarLabel, sub).width();
            const int need = opt.fontMetrics.horizontalAdvance(text);
            if (need > room)
                cut(m_window, text, QStringLiteral("title %1 wide in %2").arg(need).arg(room));
        } else if (m_window->isWindow() && test::titleBarNeeds(text) > m_window->width()) {
            cut(m_window, text, QStringLiteral("title needs a window %1 wide, is %2").arg(test::titleBarNeeds(text)).arg(m_window->width()));
        }
    }

    QWidget* m_window;
    QStringList m_cuts;
};

QStringList cutCaptions(QWidget* window) { return CaptionRuler(window).cuts(); }

class CaptionsFit : public test::EveryWindowTest {
protected:
    QStringList m_cuts;
};

} // namespace

TEST_F(CaptionsFit, InEveryWindowOfTheMenuAndTheWindowsTheyOpen)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);

    const int opened = test::visitEveryWindow(main, t, [this](QWidget* w) { m_cuts << cutCaptions(w); });
    EXPECT_GT(opened, 60);

    m_cuts.removeDuplicates();
    EXPECT_TRUE(m_cuts.isEmpty()) << m_cuts.join(u'\n').toStdString();
}
