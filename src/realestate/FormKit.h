#pragma once
// Small pieces the real-estate windows and their refund window share:
// placing a control by twips, the designed face, and field colours.

#include "core/Twips.h"
#include "db/Db.h"
#include "shell/WrappedCaption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <initializer_list>
#include <tuple>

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

inline QLineEdit* edit(QWidget* parent, const char* name, int left, int top, int width, int height = 285, int maxLength = 0)
{
    auto* e = make<QLineEdit>(parent, name);
    place(e, left, top, width, height);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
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

// The owner's name and address boxes of a real-estate bill window, filled
// from a bill version or an address change with the blanks that pad the
// stored texts trimmed.
struct OwnerBoxes {
    QLineEdit *name, *coOwner, *addr1, *addr2, *city;
    QComboBox* state;
    QLineEdit *zipCode, *zipCode2;
};
inline void fillOwner(const OwnerBoxes& b, const db::Row& r)
{
    b.name->setText(r.text("Name").trimmed());
    b.coOwner->setText(r.text("CoOwner").trimmed());
    b.addr1->setText(r.text("Addr1").trimmed());
    b.addr2->setText(r.text("Addr2").trimmed());
    b.city->setText(r.text("City").trimmed());
    b.state->setEditText(r.text("State").trimmed());
    b.zipCode->setText(r.text("ZipCode").trimmed());
    b.zipCode2->setText(r.text("ZipCode2").trimmed());
}

// The boxes as a tuple, to be tied to a window's named controls.
inline auto tied(const OwnerBoxes& b) { return std::tuple(b.name, b.coOwner, b.addr1, b.addr2, b.city, b.state, b.zipCode, b.zipCode2); }

// The parcel's description boxes, filled the same way.
struct PropertyBoxes {
    QLineEdit *map, *desc1, *desc2, *desc3, *deedBook, *deedPage;
    QComboBox* landUse;
    QLineEdit* acreage;
};
inline void fillProperty(const PropertyBoxes& b, const db::Row& r)
{
    b.map->setText(r.text("Map").trimmed());
    b.desc1->setText(r.text("Desc1").trimmed());
    b.desc2->setText(r.text("Desc2").trimmed());
    b.desc3->setText(r.text("Desc3").trimmed());
    b.deedBook->setText(r.text("DeedBook").trimmed());
    b.deedPage->setText(r.text("DeedPage").trimmed());
    b.landUse->setEditText(r.text("LandUse").trimmed());
    b.acreage->setText(r.text("Acreage").trimmed());
}

inline auto tied(const PropertyBoxes& b)
{
    return std::tuple(b.map, b.desc1, b.desc2, b.desc3, b.deedBook, b.deedPage, b.landUse, b.acreage);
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
// moves the stop only when an arrow key moves the choice, so at opening or
// after a choice made in code the stop would sit on an option not chosen.
inline void exclusiveGroup(QWidget* owner, std::initializer_list<QRadioButton*> options)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QRadioButton* o : options)
        group->addButton(o);
    auto tabStop = [group] {
        const bool chosen = group->checkedButton() != nullptr;
        for (QAbstractButton* o : group->buttons())
            o->setFocusPolicy(!chosen || o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(group, &QButtonGroup::buttonToggled, owner, tabStop);
    tabStop();
}

// A button whose caption wraps onto more lines when the button is narrow,
// as the designed layouts expect.
using WrapButton = shell::WrapButton;

} // namespace formkit
