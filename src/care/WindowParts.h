#pragma once
// Pieces the backup and restore windows share: centring over the main
// window, the wait text and the picture.

#include <QString>

class QDateTime;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace care {

// Sizes the window in twips and centres it over the window it belongs to.
void sizeAndCentre(QDialog* window, int width, int height);
// The bordered, centred, wrapped wait text, hidden until a run starts.
QLabel* makeWaitLabel(QWidget* parent);
// The bordered, stretched picture of the windows.
QLabel* makePicture(QWidget* parent);
// The frame both windows open with: the picture, the window's own message,
// the database file's name and folder, and the wait text over them.
struct CurrentDatabaseInfo {
    QGroupBox* frame;
    QLabel *picture, *message, *fileName, *fileName1, *location, *location1, *wait;
};
CurrentDatabaseInfo makeCurrentDatabaseInfo(QWidget* window, const char* messageName, const QString& message);

// The file name and location boxes of the window's lower frame.
struct FileFields {
    QLabel* fileNameLabel;
    QLineEdit* fileName;
    QLabel* locationLabel;
    QLineEdit* location;
};
FileFields makeFileFields(QGroupBox* frame);

// A date and time as the general date text: 6/5/2018 3:07:09 PM (date only at midnight).
QString generalDateText(const QDateTime& at);
// Said when the connection could not be opened again after a run.
QString notReopenedText();

} // namespace care
