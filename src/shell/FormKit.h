#pragma once
// The form kit every child window is built with: controls made with their
// names and placed by twips, the designed face, field colours, tab order,
// option groups and closing.

#include "core/Twips.h"
#include "shell/HandlerWait.h"
#include "shell/WrappedCaption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>

namespace formkit {

inline void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(twips::rect(left, top, width, height)); }

// The program's face (set at start-up for the twip layouts), bold where asked.
inline QFont designFace(bool bold = false)
{
    QFont f = QApplication::font();
    f.setBold(bold);
    return f;
}

template <class T>
T* make(QWidget* parent, const QString& name)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

inline QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height = 255,
                     Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(caption);
    l->setAlignment(align);
    place(l, left, top, width, height);
    return l;
}

inline QLineEdit* edit(QWidget* parent, const QString& name, int left, int top, int width, int height = 285, int maxLength = 0,
                       const QString& tip = {})
{
    auto* e = make<QLineEdit>(parent, name);
    place(e, left, top, width, height);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (!tip.isEmpty())
        e->setToolTip(tip);
    return e;
}

template <class T>
T* captioned(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height)
{
    auto* w = make<T>(parent, name);
    w->setText(caption);
    place(w, left, top, width, height);
    return w;
}

// An option button; T is another kind of one (shell::WrappedRadio, whose
// caption wraps).
template <class T = QRadioButton>
T* option(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height = 255)
{
    return captioned<T>(parent, name, caption, left, top, width, height);
}

// A check box; T is another kind of one (shell::WrappedCheckBox).
template <class T = QCheckBox>
T* check(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height = 255)
{
    return captioned<T>(parent, name, caption, left, top, width, height);
}

// A frame; a bold one has its parent's face in bold, which the controls made
// inside it take unless they are given a face of their own.
inline QGroupBox* frame(QWidget* parent, const QString& name, const QString& title, int left, int top, int width, int height,
                        bool bold = false)
{
    auto* g = make<QGroupBox>(parent, name);
    g->setTitle(title);
    if (bold) {
        QFont f = g->font();
        f.setBold(true);
        g->setFont(f);
    }
    place(g, left, top, width, height);
    return g;
}

// A box with its label standing to its left at the same top, right-aligned,
// 255 high; labelLeft is where the label begins.
inline QLineEdit* labelledBox(QWidget* parent, const char* boxName, const char* labelName, const QString& caption, int labelLeft,
                              int left, int top, int width, int maxLength = 0, QLabel** labelOut = nullptr)
{
    auto* l = label(parent, labelName, caption, labelLeft, top, left - 60 - labelLeft);
    auto* e = edit(parent, boxName, left, top, width, 285, maxLength);
    if (labelOut)
        *labelOut = l;
    return e;
}

// A command button that is never the default.
inline QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width = 1095,
                           int height = 375)
{
    auto* b = make<QPushButton>(parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

// The fixed size of a child window whose outer size is given in twips (the
// frame takes its borders and title bar).
inline void setOuterSize(QWidget* w, int widthTwips, int heightTwips)
{
    w->setFixedSize(twips::toPixels(widthTwips - 120), twips::toPixels(heightTwips - 450));
}

// The background of a text box: white at rest, green, yellow or red as the
// payment window colours them.
inline void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Disabled, QPalette::Base, c);
    w->setPalette(p);
}
inline QColor background(const QWidget* w) { return w->palette().color(QPalette::Base); }

inline const QColor kWhite{255, 255, 255};
inline const QColor kGreen{0, 255, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kRed{255, 0, 0};
// The per capita windows stand on light cyan.
inline const QColor kPerCapitaBack{192, 255, 255};
inline void paintPerCapita(QWidget* form)
{
    QPalette p = form->palette();
    p.setColor(QPalette::Window, kPerCapitaBack);
    form->setPalette(p);
    form->setAutoFillBackground(true);
}

// The tab order of a window, first to last.
inline void tabOrder(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// A key typed into a box that keeps its text in capitals: a small letter goes
// in as the capital (true: the key is used up); any other key is left alone.
inline bool typeInCapitals(QLineEdit* box, const QKeyEvent* key)
{
    const QString typed = key->text();
    if (typed.size() != 1 || typed == typed.toUpper() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    box->insert(typed.toUpper());
    return true;
}

// Closes a window as its close box does: its frame inside the main window,
// or the window itself when it stands alone.
inline void closeForm(QWidget* form)
{
    // Already closed under a box: it only waits to be destroyed.
    if (shell::closedWhileWaiting(form))
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->close();
    else
        form->close();
}

// An option button without a group is exclusive with every option button
// below its parent, so a set of options that shares its parent with another
// gets a group of its own.
// A set is one stop for Tab and Shift+Tab, on its chosen option (or on every
// option while none is chosen); the arrow keys move the choice. Qt alone
// moves the stop only when an arrow key moves the choice, and to any option
// that takes the focus (the window system gives it to one as a window opens),
// so the stop is put back on the chosen option each time one is chosen and
// each time an option gives the focus up (while none is chosen, the option
// last left stays the one stop, as Qt makes it).
class OptionStop : public QObject {
public:
    explicit OptionStop(QButtonGroup* group) : QObject(group), m_group(group) {}
    void apply() const
    {
        const bool chosen = m_group->checkedButton() != nullptr;
        for (QAbstractButton* o : m_group->buttons())
            o->setFocusPolicy(!chosen || o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_group->checkedButton())
            apply();
        return false;
    }

private:
    QButtonGroup* m_group;
};

inline void exclusiveGroup(QWidget* owner, std::initializer_list<QRadioButton*> options)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    auto* stop = new OptionStop(group);
    for (QRadioButton* o : options) {
        group->addButton(o);
        o->installEventFilter(stop);
    }
    QObject::connect(group, &QButtonGroup::buttonToggled, stop, [stop] { stop->apply(); });
    stop->apply();
}

// A button whose caption wraps onto more lines when the button is narrow,
// as the designed layouts expect.
using WrapButton = shell::WrapButton;

} // namespace formkit
