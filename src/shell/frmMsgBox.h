#pragma once
// A modal message box whose button captions the caller chooses. Buttons are
// sized to their captions and flow into centred rows; the number of the button
// clicked, counted from 1, is left in g_lBtnClicked (0 when the box was closed
// without a button).

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// Results of the last use, readable after the box has closed.
extern int g_lBtnClicked;
extern bool g_bDontAsk;

class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    // Icon codes.
    enum { IconNone = 0, IconWarning = 1, IconInformation = 2, IconError = 3, IconQuestion = 4 };
    // Button sets of Msg.
    enum { OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

    // Loading the box resets g_lBtnClicked and g_bDontAsk.
    explicit frmMsgBox(QWidget* parent = nullptr);

    // A standard button set; returns g_lBtnClicked.
    static int Msg(const QString& Promt, int Buttons = 0, const QString& Title = {}, int MsgIcon = IconNone,
                   int DefaultBtn = 1, bool ShowDontAsk = false);
    // One button per caption, in order; returns g_lBtnClicked.
    static int MsgCstm(const QString& Promt, const QString& Title, int MsgIcon, int DefaultBtn, bool ShowDontAsk,
                       const QStringList& btnText);
    // The captions of a standard button set.
    static QStringList buttonCaptions(int Buttons);

    // Lays the box out for one use: caption, icon, prompt, buttons, the
    // "Don't ask me again" box and the default button. Does not show it.
    void prepare(const QString& Promt, const QString& Title, int MsgIcon, int DefaultBtn, bool ShowDontAsk,
                 const QStringList& btnText);

    // The screen width the layout works against, in twips (the box's screen unless set).
    void setScreenWidthTwips(int twips) { m_screenTwips = twips; }
    int screenWidthTwips() const { return m_screenTwips; }

    // Designed geometry of the last prepare, in twips. Window sizes are outer sizes.
    struct TwipRect {
        int left = 0, top = 0, width = 0, height = 0;
        int right() const { return left + width; }
        int bottom() const { return top + height; }
    };
    int windowWidthTwips() const { return m_windowWidth; }
    int windowHeightTwips() const { return m_windowHeight; }
    TwipRect labelRect() const { return m_label; }
    TwipRect buttonRect(int index) const { return m_buttons.value(index); }
    bool labelWraps() const { return m_wraps; }
    int defaultButton() const { return m_defaultButton; } // 1-based
    int rowCount() const { return m_rowCount; }

    QLabel* lblMsg = nullptr;
    QList<QPushButton*> btnAction;
    QCheckBox* chkDontAsk = nullptr;
    QLabel* picIcon = nullptr; // the icon drawn at 9, 10 pixels

public slots:
    void btnAction_Click(int index);

private:
    int textWidthTwips(const QString& text) const;
    int textHeightTwips(const QString& text, int wrapWidthTwips = 0) const;

    int m_screenTwips = 0;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    TwipRect m_label;
    QList<TwipRect> m_buttons;
    bool m_wraps = false;
    int m_defaultButton = 1;
    int m_rowCount = 0;
};
