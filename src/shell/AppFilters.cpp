#include "shell/AppFilters.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <array>

namespace shell {

namespace {

constexpr int kPlaces = static_cast<int>(AppFilterPlace::OneLineBoxes) + 1;

std::array<QList<QPointer<QObject>>, kPlaces>& places()
{
    static std::array<QList<QPointer<QObject>>, kPlaces> p;
    return p;
}

void forget(QObject* filter)
{
    for (QList<QPointer<QObject>>& place : places())
        place.removeIf([filter](const QPointer<QObject>& f) { return !f || f == filter; });
}

// A filter installed again moves to the front, and the one installed last is
// seen first: the last place goes in first.
void installInOrder()
{
    for (int i = kPlaces - 1; i >= 0; --i)
        for (qsizetype j = places()[i].size() - 1; j >= 0; --j)
            qApp->installEventFilter(places()[i][j]);
}

} // namespace

void installAppFilter(AppFilterPlace place, QObject* filter)
{
    forget(filter);
    places()[static_cast<int>(place)].prepend(filter);
    installInOrder();
}

void removeAppFilter(QObject* filter)
{
    forget(filter);
    qApp->removeEventFilter(filter);
}

} // namespace shell
