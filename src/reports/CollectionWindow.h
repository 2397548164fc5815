#pragma once
// What the left-for-collection and Act 1 report windows share: Print and Exit
// (also Esc), the progress boxes that show the bill being read, and printing
// a drawn report on the current printer as one document.

#include "db/Db.h"
#include "platform/PageSurface.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

class CollectionWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton *cmdPrint, *cmdExit;
    QLabel *lblControl, *lblMap = nullptr, *lblName;
    QLineEdit *txtControl, *txtMap = nullptr, *txtName;

public slots:
    virtual void cmdPrint_Click() = 0;
    void cmdExit_Click();

protected:
    // withMap: the window also shows the map number of the bill being read.
    CollectionWindow(const QString& formName, const QString& caption, int widthTwips, int heightTwips, bool withMap,
                     QWidget* parent);

    // Makes the progress boxes visible and repaints the window.
    void showProgress();
    // The bill being read, in the progress boxes.
    void showBill(const db::Row& bill);
    void showBill(const QString& control, const QString& map, const QString& name);
    // Draws the report on the current printer as one document; false when the
    // printer refused it (and has said so).
    bool printDocument(const QString& documentTitle, const std::function<void(printing::PageSurface&)>& draw);
    void closeWindow();
};

} // namespace reports
