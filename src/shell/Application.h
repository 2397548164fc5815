#pragma once
// The program's application object: the program and the tests deliver every
// event through it. An amount read or worked out beyond what Money holds
// (MoneyOverflow) that no window action caught stops at the event that ran
// the action: the collector is told in the one too-large message that it was
// not done, the detail goes to the log, and the program goes on. The action's
// transaction has rolled back on the way out and a printed document it had
// open is thrown away (PrinterSurface), so nothing of it is stored or printed.

#include <QApplication>

namespace shell {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace shell
