#include "care/WindowParts.h"

#include "core/Twips.h"

#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QStyle>

namespace care {

void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips::rect(left, top, width, height));
}

void sizeAndCentre(QDialog* window, int width, int height)
{
    // The layout was made for the small sans-serif face of 8.25 points.
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(8.25);
    window->setFont(face);
    window->setFixedSize(twips::toPixels(width), twips::toPixels(height));
    if (QWidget* main = window->parentWidget()) {
        const QRect area = main->window()->frameGeometry();
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

QLabel* makeWaitLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblMessage"));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Arial Rounded MT Bold"));
    f.setPointSizeF(16.5);
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    placeTwips(l, 1200, 840, 4695, 975);
    l->hide();
    return l;
}

QLabel* makePicture(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("imgBackup"));
    l->setFrameShape(QFrame::Box);
    l->setScaledContents(true);
    l->setPixmap(l->style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    placeTwips(l, 240, 360, 420, 450);
    return l;
}

QString generalDateText(const QDateTime& at)
{
    if (at.time() == QTime(0, 0))
        return at.toString(QStringLiteral("M/d/yyyy"));
    return at.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString notReopenedText()
{
    return QStringLiteral("The Tax Collector database could not be opened again. "
                          "Close the program and start it again.");
}

} // namespace care
