// Every caption of every window fits the box it is drawn in, measured with
// the program's screen face: labels, buttons, check boxes and options, frame
// titles and window titles. A caption laid out to wrap must fit the height of
// its box; one laid out on a line, its width. And no control runs into
// another or into the caption and lines of the frame that holds it.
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

// A frame as its style draws it.
QStyleOptionGroupBox frameOption(const QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// The parts a Qt control makes of itself (a grid's corner button, a combo box's line).
bool partOfAQtControl(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p))
            return true;
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// The flags a label draws its text with: it shows its access key only when it names a buddy.
int labelFlags(const QLabel* l)
{
    return int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) | (l->buddy() ? Qt::TextShowMnemonic : 0);
}

QRect labelTextBox(const QLabel* l)
{
    const int m = l->margin();
    return l->contentsRect().adjusted(m, m, -m, -m);
}

bool isRichText(const QLabel* l)
{
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// A rich-text label's text laid out in its box as the label lays it out.
void layOutRichText(QTextDocument& doc, const QLabel* l, const QRect& box)
{
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    if (l->wordWrap())
        doc.setTextWidth(box.width());
}

class CaptionRuler {
public:
    explicit CaptionRuler(QWidget* window) : m_window(window) {}

    // "window.control: text (why)" for each caption that does not fit.
    QStringList cuts()
    {
        title();
        for (QWidget* w : m_window->findChildren<QWidget*>()) {
            if (partOfAQtControl(w, m_window) || !w->isVisibleTo(m_window))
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
        const QRect box = labelTextBox(l);
        if (isRichText(l)) {
            QTextDocument doc;
            layOutRichText(doc, l, box);
            if (doc.idealWidth() > box.width() + kSlack || doc.size().height() > box.height() + kSlack)
                cut(l, doc.toPlainText(), QStringLiteral("%1 x %2 in %3 x %4")
                                              .arg(doc.idealWidth()).arg(doc.size().height()).arg(box.width()).arg(box.height()));
            return;
        }
        measure(l, l->text(), box, labelFlags(l));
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
        const QStyleOptionGroupBox opt = frameOption(g);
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
    QStringList m_overlaps;
};

QStringList cutCaptions(QWidget* window) { return CaptionRuler(window).cuts(); }

// Controls that run into one another: each control against its siblings, and
// against the caption and the border lines of the frame that holds it, where
// the style draws them for the program's face. Visible controls are measured
// against visible ones; hidden ones against hidden ones, as a panel hidden at
// opening (a run's progress rows) is shown together; a hidden control under a
// visible one counts for nothing.
class OverlapFinder {
public:
    explicit OverlapFinder(QWidget* window) : m_window(window) {}

    // "window.a at ... runs into window.b at ..." for each pair that overlaps.
    QStringList overlaps()
    {
        QList<QWidget*> parents{m_window};
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (ours(w) && w->isVisibleTo(m_window))
                parents << w;
        for (QWidget* parent : parents) {
            QList<QWidget*> children;
            for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (ours(c) && !drawn(c).isEmpty())
                    children << c;
            if (auto* g = qobject_cast<QGroupBox*>(parent))
                for (QWidget* c : children)
                    inFrame(g, c);
            for (qsizetype i = 0; i < children.size(); ++i)
                for (qsizetype j = i + 1; j < children.size(); ++j)
                    if (children[i]->isHidden() == children[j]->isHidden() &&
                        !kNeverTogether.count({where(children[i]), where(children[j])}))
                        siblings(children[i], children[j]);
        }
        return m_overlaps;
    }

private:
    // Controls that stand in one place and are never shown together.
    static inline const std::set<std::pair<QString, QString>> kNeverTogether{
        // The payment windows' notices: a bill both adjusted and moved shows only "Adjusted Tax Bill".
        {"frmREReceivePayment.lblAdjustment", "frmREReceivePayment.lblAddressChange"},
        {"frmPCReceivePayment.lblAdjustment", "frmPCReceivePayment.lblAddressChange"},
    };

    bool ours(const QWidget* w) const { return !w->isWindow() && !partOfAQtControl(w, m_window); }

    QString where(const QWidget* w) const
    {
        return m_window->objectName() + u'.' + (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    }
    static QString text(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
    void overlap(const QWidget* a, const QRect& ra, const QWidget* b, const QString& what, const QRect& rb)
    {
        m_overlaps << where(a) + " at " + text(ra) + " runs into " + where(b) + what + " at " + text(rb);
    }

    // Where a control draws, in its parent's terms: a label its text (or its
    // picture or border), a check box or option its indicator and caption,
    // anything else its whole rectangle.
    static QRect drawn(const QWidget* w)
    {
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull())
                return l->geometry();
            if (l->text().isEmpty())
                return {};
            const QRect box = labelTextBox(l);
            QRect ink;
            if (isRichText(l)) {
                QTextDocument doc;
                layOutRichText(doc, l, box);
                ink = QStyle::alignedRect(l->layoutDirection(), l->alignment(), doc.size().toSize(), box);
            } else {
                ink = l->fontMetrics().boundingRect(box, labelFlags(l), l->text());
            }
            return ink.intersected(l->rect()).translated(l->pos());
        }
        const bool option = qobject_cast<const QRadioButton*>(w);
        if (!option && !qobject_cast<const QCheckBox*>(w))
            return w->geometry();
        const auto* b = static_cast<const QAbstractButton*>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QRect ink = b->style()->subElementRect(option ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
        if (const auto* wrapped = dynamic_cast<const shell::WrappedCaption*>(b))
            ink |= b->fontMetrics().boundingRect(wrapped->captionRect(),
                                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                                                 b->text().simplified());
        else if (!b->text().isEmpty())
            ink |= b->fontMetrics().boundingRect(
                b->style()->subElementRect(option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->text());
        return ink.intersected(b->rect()).translated(b->pos());
    }

    // What a frame draws, in its own terms: its caption, and its border lines
    // around the room inside them (above the top line, beside the caption,
    // it draws nothing). The style keeps its contents rectangle a margin
    // inside the side and bottom lines, but draws the top line on the first
    // row of that rectangle under a caption, and two rows above it in a frame
    // without one. The room inside starts a clear pixel below the top line.
    struct FrameParts {
        QRect caption, lines, inside;
        // A rectangle that touches the caption or a line.
        bool crossedBy(const QRect& r) const { return r.intersects(caption) || (r.intersects(lines) && !inside.contains(r)); }
    };
    static FrameParts parts(const QGroupBox* g)
    {
        const QStyleOptionGroupBox opt = frameOption(g);
        const QStyle* s = g->style();
        const QRect contents = s->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
        const bool captioned = !g->title().isEmpty();
        const int line = captioned ? contents.top() : contents.top() - opt.lineWidth - 1;
        const int roomTop = line + opt.lineWidth + 1;
        return {captioned ? s->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g) : QRect(),
                g->rect().adjusted(0, line, 0, 0), QRect(contents.left(), roomTop, contents.width(), contents.bottom() + 1 - roomTop)};
    }

    // A control in a frame stands inside its border lines, clear of its
    // caption, or above the top line beside the caption.
    void inFrame(const QGroupBox* g, const QWidget* c)
    {
        const FrameParts f = parts(g);
        QRect ink = drawn(c);
        if (const auto* inner = qobject_cast<const QGroupBox*>(c)) {
            const FrameParts p = parts(inner);
            ink = (p.caption | p.lines).translated(inner->pos());
        }
        if (f.crossedBy(ink) || !g->rect().contains(ink))
            overlap(c, ink, g, QStringLiteral("'s caption or border"), g->rect());
    }

    void siblings(const QWidget* a, const QWidget* b)
    {
        const auto* fa = qobject_cast<const QGroupBox*>(a);
        const auto* fb = qobject_cast<const QGroupBox*>(b);
        if (fa && fb)
            return frames(fa, fb);
        if (fb)
            return beside(a, fb);
        if (fa)
            return beside(b, fa);
        const QRect ra = drawn(a), rb = drawn(b);
        if (ra.intersects(rb))
            overlap(a, ra, b, QString(), rb);
    }

    // A control beside a frame that is not its own: clear of its caption and
    // lines, and where it stands inside them, clear of what the frame holds.
    void beside(const QWidget* c, const QGroupBox* g)
    {
        const QRect local = drawn(c).translated(-g->pos());
        const FrameParts f = parts(g);
        if (f.crossedBy(local)) {
            overlap(c, drawn(c), g, QStringLiteral("'s caption or border"), g->geometry());
            return;
        }
        if (!f.inside.contains(local))
            return;
        for (const QWidget* held : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (ours(held) && held->isHidden() == c->isHidden() && drawn(held).intersects(local))
                overlap(c, drawn(c), held, QStringLiteral(" (inside ") + where(g) + u')', drawn(held).translated(g->pos()));
    }

    // Two frames side by side, or one standing inside the other's lines.
    void frames(const QGroupBox* a, const QGroupBox* b)
    {
        const FrameParts pa = parts(a), pb = parts(b);
        const QRect aInB = (pa.caption | pa.lines).translated(a->pos() - b->pos());
        const QRect bInA = (pb.caption | pb.lines).translated(b->pos() - a->pos());
        if (pb.inside.contains(aInB) || pa.inside.contains(bInA))
            return;
        if (pb.crossedBy(aInB) || pa.crossedBy(bInA))
            overlap(a, a->geometry(), b, QString(), b->geometry());
    }

    QWidget* m_window;
    QStringList m_overlaps;
};

QStringList overlappingControls(QWidget* window) { return OverlapFinder(window).overlaps(); }

class CaptionsFit : public test::EveryWindowTest {
protected:
    void install() override
    {
        // Every tax column and body in use, so that every optional row of the
        // windows shows; a per capita bill and a distribution of each body, so
        // that the windows that close on an empty database stay open.
        t.addCountyMillfile({.s1mr = 0.5, .s1TaxName = "LIBRARY", .spc = Money::dollars(5), .smo = Money::dollars(10)});
        t.addDistrictMillfile({.s1mr = 1, .s1TaxName = "SCH DEBT", .tpc = Money::dollars(5), .tpc2 = Money::dollars(5),
                               .tmo = Money::dollars(10), .spc = Money::dollars(5), .smo = Money::dollars(10)});
        t.addDistrict();
        t.addCounty();
        t.addReceiptCounters();
        t.addSpecialTax({.district = "00", .ward = "0", .shortDesc1 = "CNTY DEBT"});
        const char* specials[] = {"FIRE", "ST LIGHT", "PARKS", "LIBRARY", "HYDRANTS"};
        for (int n = 0; n < 5; ++n)
            t.addSpecialTax({.taxKey = QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0')), .shortDesc1 = specials[n]});
        t.addPCBill({});
        for (const char* kind : {"RE", "PC"})
            for (const char* body : {"C", "T", "S"})
                db::insert("tbl_DisbDates",
                           {{"DisbNum", 1}, {"DisbDate", db::dateParam(QDate(2024, 5, 1))}, {"CTS", body}, {"DisbType", kind}});
    }
    QStringList m_cuts;
    QStringList m_overlaps;
};

} // namespace

TEST_F(CaptionsFit, InEveryWindowOfTheMenuAndTheWindowsTheyOpen)
{
    frmTaxCollector main;
    registerWindows(main);
    const auto unregister = qScopeGuard([] { test::unregisterWindows(); });
    main.show();
    QTest::qWait(10);

    const int opened = test::visitEveryWindow(main, t, [this](QWidget* w) {
        m_cuts << cutCaptions(w);
        m_overlaps << overlappingControls(w);
    });
    EXPECT_GT(opened, 60);

    m_cuts.removeDuplicates();
    EXPECT_TRUE(m_cuts.isEmpty()) << m_cuts.join(u'\n').toStdString();
    m_overlaps.removeDuplicates();
    EXPECT_TRUE(m_overlaps.isEmpty()) << m_overlaps.join(u'\n').toStdString();
}
