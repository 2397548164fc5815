#pragma once
// What the title bar of a free-standing window needs, at the least, to show a
// title whole: the title in a bold face of the desktop's size, and around it
// the window icon and three buttons with their margins (openbox centres the
// title, keeping the buttons' room on both sides: some 105 pixels, seven lines
// of that face).

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace test {

inline int titleBarNeeds(const QString& title)
{
    QFont face = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    face.setBold(true);
    const QFontMetrics fm(face);
    return fm.horizontalAdvance(title) + 7 * fm.height();
}

} // namespace test
