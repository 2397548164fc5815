#include "shell/OneLineBoxes.h"

#include "core/Windows1252.h"
#include "shell/AppFilters.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

namespace shell {

namespace {

// Stands in front of the box's own validator (if any): every change to the
// text passes a validator before the box takes it, typed or not.
class OneLineTyping : public QValidator {
public:
    OneLineTyping(QLineEdit* box, const QValidator* own) : QValidator(box), m_own(const_cast<QValidator*>(own)) {}

    State validate(QString& text, int& pos) const override
    {
        const QString line = oneLineText(text);
        if (line != text) {
            text = line;
            pos = std::min<int>(pos, int(text.size()));
        }
        return m_own ? m_own->validate(text, pos) : Acceptable;
    }
    void fixup(QString& text) const override
    {
        if (m_own)
            m_own->fixup(text);
    }

private:
    QPointer<QValidator> m_own;
};

// The box's text without the blanks that pad it on either side.
struct Unpadded {
    qsizetype lead = 0, trail = 0;
    QString text;
};
Unpadded unpadded(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return {from, text.size() - to, text.mid(from, to - from)};
}

// The blanks at either end of a box that the program put there: those of the
// last text the program put in, as far as the collector's edits have left
// them. Blanks the collector typed are never padding.
constexpr char kPadLead[] = "programPaddingLead";
constexpr char kPadTrail[] = "programPaddingTrail";
constexpr char kPadWatched[] = "programPaddingWatched";
constexpr char kCollectorEdit[] = "programPaddingCollectorEdit";

void setPadding(QLineEdit* box, qsizetype lead, qsizetype trail)
{
    box->setProperty(kPadLead, lead);
    box->setProperty(kPadTrail, trail);
}

// The padding as it stands now: an edit of the collector's can only have
// taken some of it away.
Unpadded padding(const QLineEdit* box)
{
    const QString text = box->text();
    const Unpadded blanks = unpadded(text);
    const qsizetype lead = std::min<qsizetype>(box->property(kPadLead).toLongLong(), blanks.lead);
    const qsizetype trail = std::min<qsizetype>(box->property(kPadTrail).toLongLong(), blanks.trail);
    return {lead, trail, text.mid(lead, text.size() - lead - trail)};
}

void watchPadding(QLineEdit* box)
{
    if (box->property(kPadWatched).toBool())
        return;
    box->setProperty(kPadWatched, true);
    const Unpadded now = unpadded(box->text());
    setPadding(box, now.lead, now.trail);
    // A box tells the collector's edit (textEdited) before the change every
    // edit makes (textChanged); a change without it is the program's.
    QObject::connect(box, &QLineEdit::textEdited, box, [box] {
        box->setProperty(kCollectorEdit, true);
        const Unpadded left = padding(box);
        setPadding(box, left.lead, left.trail);
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (box->property(kCollectorEdit).toBool()) {
            box->setProperty(kCollectorEdit, false);
            return;
        }
        const Unpadded now = unpadded(text);
        setPadding(box, now.lead, now.trail);
    });
}

// A box the program filled with blanks ("     5" for bill 5, six blanks for
// none) would refuse every key the collector types into it after a click or
// a hand-over when the blanks fill it, so a search or a print run would work
// on the padded text; and a key typed among the blanks would stand apart
// from the number ("3   7" after two of five blanks were deleted). The
// padding gives way to the key, the caret staying by the same character: in
// a box full to its length, and wherever the program's blanks would stand
// between the key and what the box holds. A box full of what was typed
// refuses the key as before; blanks the collector typed stay.
void makeRoomForKey(QLineEdit* box, const QKeyEvent* key)
{
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    if (box->isReadOnly() || !box->inputMask().isEmpty() || box->hasSelectedText())
        return;
    const QString text = box->text();
    const int caret = box->cursorPosition();
    Unpadded kept;
    if (text.size() + typed.size() > box->maxLength()) {
        kept = unpadded(text);
        if (kept.text.size() == text.size() || kept.text.size() + typed.size() > box->maxLength())
            return;
    } else {
        kept = padding(box);
        const bool apartFromTheText = !kept.text.isEmpty()
            && ((kept.lead > 0 && caret < kept.lead) || (kept.trail > 0 && caret > text.size() - kept.trail));
        if (!apartFromTheText)
            return;
    }
    box->setText(kept.text);
    setPadding(box, 0, 0);
    box->setCursorPosition(int(std::clamp<qsizetype>(caret - kept.lead, 0, kept.text.size())));
}

class OneLineBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                makeRoomForKey(box, static_cast<QKeyEvent*>(event));
        // Polished before it is first shown; entered again after a window
        // gave it a typing rule of its own.
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                takeRule(box);
                watchPadding(box);
            }
        return false;
    }

private:
    static void takeRule(QLineEdit* box)
    {
        // A spin box's line keeps the spin box's own rule, which takes digits only.
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            return;
        const QValidator* now = box->validator();
        if (dynamic_cast<const OneLineTyping*>(now))
            return;
        box->setValidator(new OneLineTyping(box, now));
        // What the program put in before the rule came.
        if (const QString line = oneLineText(box->text()); line != box->text())
            box->setText(line);
    }
};

OneLineBoxes* g_oneLineBoxes = nullptr;

} // namespace

void installOneLineBoxes()
{
    if (g_oneLineBoxes)
        return;
    g_oneLineBoxes = new OneLineBoxes(qApp);
    installAppFilter(AppFilterPlace::OneLineBoxes, g_oneLineBoxes);
}

} // namespace shell
