#pragma once
// The program's application: hands every event to its receiver as Qt does,
// naming the receiver's window as the one whose handler runs meanwhile
// (shell::HandlerOf), so that a box, picker or modal window that handler
// shows holds its window without naming it.

#include <QApplication>

namespace shell {

class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace shell
