#pragma once
// The caller log of a property: the collector types a map number (or another
// window hands a property over), reads the earlier notes and saves a new one
// with its contact (realestate/CallerLog).
//
// The comment box also shows the note picked in the list; Exit offers to save
// only what was typed since the box was last filled or saved.

#include "db/Db.h"

#include <QWidget>
#include <optional>

namespace taxforms {
class RowsModel;
}

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class frmREComments : public QWidget {
    Q_OBJECT
public:
    explicit frmREComments(QWidget* parent = nullptr);
    // The hand-over of the Comments buttons: shows the window (opening it when
    // it is not open) on the property in gCommentName, gCommentControl and
    // gCommentMap, through InitiateComments and txtMap_LostFocus.
    static frmREComments* showHandedOver();

    QLabel *lblMap, *lblName, *lblControl, *lblContact, *lblCallerInformation;
    QLineEdit *txtMap, *txtName, *txtControl, *txtContact;
    QPlainTextEdit* txtComment;
    QTableView* dtgComments;
    QPushButton *cmdSave, *cmdClearScreen, *cmdExit, *cmdPrint;

    // The notes listed and the one the list stands on (-1: none).
    int commentCount() const;
    int currentComment() const;
    void setCurrentComment(int row);
    bool propertyLoaded() const { return m_property.has_value(); }

public slots:
    // The hand-over from the payment window or the query grid: name, control
    // number and map from gCommentName, gCommentControl and gCommentMap.
    void InitiateComments();
    // Loads the property of the map number in txtMap with its notes.
    void txtMap_LostFocus();
    void cmdSave_Click();
    void cmdClearScreen_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void LoadComments();
    void setLoaded(bool loaded);
    void fillComment(const QString& text);
    void dtgComments_RowColChange();
    void closeWindow();

    taxforms::RowsModel* m_model;
    std::optional<db::Row> m_property;   // the bill the notes are saved for
    QString m_ownerName;                 // the name handed over last, for the "O" contact
    bool m_commentEdited = false;        // typed into since last filled or saved
    int m_busy = 0;
    bool m_placed = false;
    bool m_closing = false;
};
