/*
 * Builds the pieces that the backup and restore windows have in common and places them at fixed
 * positions given in twips. The two make functions for whole frames return plain structs of
 * pointers, which the window copies into its own members; the widgets belong to their Qt parents,
 * not to the structs. The value labels start empty and are filled by the window once it knows its
 * database file.
 */
#include "care/WindowParts.h"

#include "core/Twips.h"
#include "shell/FormKit.h"

#include <QDateTime>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace care {

// Must run with the parent already set, since without one the window is sized but not moved. The
// size is fixed first because the centring reads it back: over a main window at left 100 and 1000
// pixels wide, a dialog 440 wide goes to 100 + (1000 - 440) / 2 = 380.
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
    // The label lies over other labels, whose text would show through without a filled background.
    l->setAutoFillBackground(true);
    formkit::place(l, 1200, 840, 4695, 975);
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
    formkit::place(l, 240, 360, 420, 450);
    return l;
}

namespace {
// The captions and values stand where a label puts its text unless told.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
} // namespace

CurrentDatabaseInfo makeCurrentDatabaseInfo(QWidget* window, const char* messageName, const QString& message)
{
    CurrentDatabaseInfo i;
    i.frame = formkit::frame(window, QStringLiteral("fraCurrentDatabaseInfo"), QStringLiteral("Current Database Information"), 120, 120,
                             6255, 1935);
    i.picture = makePicture(i.frame);
    // Down to just above the file name, so that the restore window's three lines show whole.
    i.message = formkit::label(i.frame, messageName, message, 960, 360, 5055, 675, Qt::AlignCenter);
    i.message->setWordWrap(true);
    i.fileName = formkit::label(i.frame, "lblFileName", QStringLiteral("File Name:"), 120, 1080, 1095, 255, kLeft);
    i.fileName1 = formkit::label(i.frame, "lblFileName1", QString(), 1320, 1080, 4815, 255, kLeft);
    i.location = formkit::label(i.frame, "lblLocation", QStringLiteral("Location:"), 120, 1440, 1095, 255, kLeft);
    i.location1 = formkit::label(i.frame, "lblLocation1", QString(), 1320, 1440, 4815, 255, kLeft);
    // Made last, so that it lies over the frame's labels as the wait text is meant to.
    i.wait = makeWaitLabel(i.frame);
    return i;
}

FileFields makeFileFields(QGroupBox* frame)
{
    FileFields f;
    f.fileNameLabel = formkit::label(frame, "Label3", QStringLiteral("File Name:"), 120, 360, 1035, 255, kLeft);
    f.fileName = formkit::edit(frame, "txtFileName", 1200, 360, 4575);
    f.locationLabel = formkit::label(frame, "Label2", QStringLiteral("Location:"), 120, 720, 1035, 255, kLeft);
    f.location = formkit::edit(frame, "txtFileLocation", 1200, 720, 4575);
    return f;
}

// Only an exact midnight drops the time: one second later gives 6/5/2018 12:00:01 AM. An invalid
// date and time, such as that of a file that does not exist, gives an empty string.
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
