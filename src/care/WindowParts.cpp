#include "care/WindowParts.h"

#include "core/Twips.h"

#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    placeTwips(l, left, top, width, height);
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    placeTwips(e, left, top, width, height);
    return e;
}

} // namespace

CurrentDatabaseInfo makeCurrentDatabaseInfo(QWidget* window, const char* messageName, const QString& message)
{
    CurrentDatabaseInfo i;
    i.frame = new QGroupBox(QStringLiteral("Current Database Information"), window);
    i.frame->setObjectName(QStringLiteral("fraCurrentDatabaseInfo"));
    placeTwips(i.frame, 120, 120, 6255, 1935);
    i.picture = makePicture(i.frame);
    // Down to just above the file name, so that the restore window's three lines show whole.
    i.message = label(i.frame, messageName, message, 960, 360, 5055, 675);
    i.message->setAlignment(Qt::AlignCenter);
    i.message->setWordWrap(true);
    i.fileName = label(i.frame, "lblFileName", QStringLiteral("File Name:"), 120, 1080, 1095, 255);
    i.fileName1 = label(i.frame, "lblFileName1", QString(), 1320, 1080, 4815, 255);
    i.location = label(i.frame, "lblLocation", QStringLiteral("Location:"), 120, 1440, 1095, 255);
    i.location1 = label(i.frame, "lblLocation1", QString(), 1320, 1440, 4815, 255);
    // Made last, so that it lies over the frame's labels as the wait text is meant to.
    i.wait = makeWaitLabel(i.frame);
    return i;
}

FileFields makeFileFields(QGroupBox* frame)
{
    FileFields f;
    f.fileNameLabel = label(frame, "Label3", QStringLiteral("File Name:"), 120, 360, 1035, 255);
    f.fileName = box(frame, "txtFileName", 1200, 360, 4575, 285);
    f.locationLabel = label(frame, "Label2", QStringLiteral("Location:"), 120, 720, 1035, 255);
    f.location = box(frame, "txtFileLocation", 1200, 720, 4575, 285);
    return f;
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
