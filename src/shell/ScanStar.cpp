/*
 * Catches a scan's opening star at two points: a key filter swallows the press before the box sees
 * it, and a text watcher empties the box when a star gets in another way.
 */
#include "shell/ScanStar.h"

#include "shell/ScanOpener.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

namespace shell {

namespace {

constexpr char kStarScansFrom[] = "starScansFrom";

bool beginsWithStar(const QString& text) { return text.trimmed().startsWith(u'*'); }

class StarKeys : public QObject {
public:
    explicit StarKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && startsScan(m_box, static_cast<QKeyEvent*>(event));
    }

private:
    QLineEdit* m_box;
};

} // namespace

bool startsScan(QLineEdit* box, const QKeyEvent* key)
{
    // Blanks count as empty, so a star after "  " opens the scanner, while one after "12" is left
    // to the box.
    if (key->text() != QLatin1String("*") || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        !box->text().trimmed().isEmpty())
        return false;
    box->clear();
    openScanner();
    return true;
}

void starOpensScanner(QLineEdit* box)
{
    box->setProperty(kOpensScanner, true);
    box->installEventFilter(new StarKeys(box));
    // Clearing emits textChanged again, but with empty text, so the nesting ends there.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (beginsWithStar(text))
            box->clear();
    });
}

void starInOpensScanner(QWidget* control, QLineEdit* box)
{
    control->setProperty(kStarScansFrom, QVariant::fromValue(static_cast<QObject*>(box)));
}

QLineEdit* scanBoxOf(QWidget* w)
{
    if (!w)
        return nullptr;
    // The mark is tried first; an unmarked widget yields null here and falls through to itself.
    if (auto* box = qobject_cast<QLineEdit*>(w->property(kStarScansFrom).value<QObject*>()))
        return box;
    return qobject_cast<QLineEdit*>(w);
}

} // namespace shell
