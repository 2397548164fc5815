#pragma once
// The program's own pictures: its icon and the background emblem of the frame.

#include <QIcon>
#include <QPixmap>

namespace shell {

QIcon programIcon();
QPixmap programIconPixmap(int size);
// The background picture, 1024 x 768 pixels as designed.
QPixmap backgroundPicture(const QSize& size = QSize(1024, 768));

} // namespace shell
