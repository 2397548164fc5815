#pragma once
// What the three millage windows share: the fill from the database each time
// the window becomes the active child window and on Reset, Accept (the
// window's checks, then one save of its row), Clear Screen, Print Screen and
// Exit. Each window declares its controls and gives its Part's rules; the
// rules themselves live in settings/MillageSheets.

#include "platform/PageSurface.h"
#include "settings/MillageSheets.h"
#include "shell/FormKit.h"

#include <QWidget>
#include <functional>
#include <map>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace millage {

class MillageWindow : public QWidget {
    Q_OBJECT
public:
    // The window's own values as the screen shows them (a sheet).
    Sheet screen() const;
    void showSheet(const Sheet& sheet);

    QPushButton *cmdAccept = nullptr, *cmdReset = nullptr, *cmdClearScreen = nullptr, *cmdPrintScreen = nullptr, *cmdExit = nullptr;

public slots:
    void Form_Activate();
    void cmdAccept_Click();
    void cmdReset_Click() { Form_Activate(); }
    void cmdClearScreen_Click();
    void cmdPrintScreen_Click();
    void cmdExit_Click();

public:
    // What differs between the three windows.
    struct Rules {
        std::function<Loaded()> load;
        std::function<Sheet(const Loaded&)> sheet;
        std::function<std::optional<Refusal>(Sheet&)> check;
        std::function<SaveResult(const RowKey&, const Sheet&)> save;
        QString savedText;                   // "Record Changed" or "Record Updated"
        printing::Orientation printOrientation = printing::Orientation::Portrait;
        int widthTwips = 0, heightTwips = 0, raiseTwips = 0;
    };

protected:
    MillageWindow(const QString& name, const QString& caption, Rules rules, QWidget* parent);

    // Called by the window once its controls exist.
    void finishBuilding(QLineEdit* firstBox, QLabel* captionLabel);
    // The frame of a billing time frame: its early option above its late
    // option, showing and saving the column (BillTwp, BillCounty, BillSchool).
    std::pair<QRadioButton*, QRadioButton*> addTimeFrame(const QString& column, const QString& body, const QString& title, int left,
                                                         int top, int width);
    // A "Figure Dates On Mail Date" button: fills the seven boxes named
    // txt<prefix>MailDate ... txt<prefix>TaxDate from the mail date.
    void figureDatesButton(QPushButton* button, const QString& prefix, const QString& message);
    // Clear Screen's last step (the county window shows "0" for the library rate).
    std::function<void()> m_afterClear;


private:
    void refuse(const Refusal& r);

    Rules m_rules;
    QLineEdit* m_firstBox = nullptr;
    QLabel* m_caption = nullptr;
    std::map<QString, std::pair<QRadioButton*, QRadioButton*>> m_frames;
    Loaded m_loaded;
    bool m_filling = false;
};

// Controls placed in twips, as the millage windows declare them.
using formkit::label;
// A text box; the limit binds typing only (0: none).
QLineEdit* box(QWidget* parent, const QString& name, int left, int top, int width, int limit = 0);
using formkit::frame;
// finishBuilding then lets each of the kit's buttons press on Enter when it has the focus.
using formkit::button;
using formkit::option;
// A horizontal rule across a frame.
void rule(QWidget* parent, int left, int top, int right);
// The column headings of a rate grid.
void rateHeadings(QWidget* parent, int millLeft, int discLeft, int penLeft);
// The rate rows of the county or the school in a frame: real estate, the
// special tax with its name, per capita with the per capita discount and
// penalty, and occupation, at the tops given for the last three.
void bodyRateRows(QWidget* frame, bool county, int pcTop, int pcRatesTop, int occuTop);
// The county's rates, as the county window edits them and the municipal window shows them.
QGroupBox* countyRatesFrame(QWidget* parent, int left, int top);
// Sets the tab order along a list.
void tabOrder(const QList<QWidget*>& order);

} // namespace millage
