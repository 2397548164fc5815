#pragma once
// The background picture that fills the main window's frame behind every
// other window. It takes no input and never takes the focus; it is sized once,
// when it loads, and does not follow later changes of the frame's size.

#include <QWidget>

class QLabel;

class frmVorn : public QWidget {
    Q_OBJECT
public:
    // parent: the inner area of the main window's frame.
    explicit frmVorn(QWidget* frameArea);

    // Shows itself at the top left of the frame's inner area, sized to it, behind every child window.
    void Form_Load();

    QLabel* imgVornLarge = nullptr;
    QLabel* imgVorn = nullptr;
};
