#pragma once
// The wait box: a captioned window with one large label that a long-running
// step shows while it works and closes when it is done. While the main window
// shows, it stands inside it, drawing its own title bar, and never takes the
// keyboard. The user cannot close
// it. Each showing starts again from the design text.

#include <QFrame>

class QLabel;

class frmMessage : public QFrame {
    Q_OBJECT
public:
    static const QString kDesignText;   // "      ***  Searching  ***      ***  Please Wait  ***"
    static const QString kSavingData;   // "   ***  Saving Data  ***   ***  Please Wait  ***"
    static const QString kZippingFile;  // " ***  Zipping  File  *** ***  Please Wait  ***"
    static const QString kEmailingFile; // " ***  Emailing File  *** ***  Please Wait  ***"

    // Shows the wait box (centred over the main window) with the text given,
    // or the design text when none is, and repaints it once.
    static frmMessage* showWait(const QString& text = {});
    // Sets another text on the open wait box and repaints it once.
    static void setWaitText(const QString& text);
    // Closes the wait box; nothing when none is open.
    static void closeWait();
    // The open wait box, or nullptr.
    static frmMessage* current();

    // Shows the wait box for the life of a scope, so that an early return or an error still closes it.
    class Scope {
    public:
        explicit Scope(const QString& text = {}) { showWait(text); }
        ~Scope() { closeWait(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    QLabel* lblMessage = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmMessage(QWidget* parent, bool insideMain);
    void Form_Load(bool insideMain);
    bool m_closing = false;
};
