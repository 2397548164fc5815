#pragma once
// The print preview: a white drawing surface the size of the printer page
// inside a scrollable frame, a caption naming the report, a Print button that
// has the report print itself on paper, and a Close button. The report draws
// its pages on the surface with the same layout it prints with; the window
// only scrolls the surface and passes Print back to the report.
//
// The report is held weakly: when its window has closed, Print says so and
// calls into nothing.

#include "platform/PreviewSurface.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QScrollBar;

// The surface as the preview window shows it.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    PreviewPicture(printing::PreviewSurface* surface, QWidget* parent);
protected:
    void paintEvent(QPaintEvent*) override;
private:
    printing::PreviewSurface* m_surface;
};

class frmPrintPreview : public QWidget {
    Q_OBJECT
public:
    // The one preview window of the run, made when first asked for.
    static frmPrintPreview* instance();

    // What a report does to preview its pages: shows the window, clears the
    // surface to one page of the printer's page size (twips), names the report
    // in the caption (" ***  " + caption + "  *** ") and keeps the report as
    // the window whose public slot cmdPrint_Click the Print button calls.
    static printing::PreviewSurface& begin(QObject* caller, const QString& callerCaption, const QSizeF& pageTwips);

    printing::PreviewSurface& surface() { return *m_surface; }
    QObject* caller() const { return m_caller; }
    void setCaller(QObject* caller);
    void setCallerCaption(const QString& text);

    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QLabel* lblCallerCaption;
    QFrame* picMain;
    PreviewPicture* picPreview;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;

public slots:
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void picPreview_Resize();
    void VScroll1_Change();
    void HScroll1_Change();
    void lblCallerCaption_Change();
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The wheel anywhere over the window, and Page Up / Page Down whatever
    // button has the focus, scroll the pages as the bars do.
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit frmPrintPreview(QWidget* parent = nullptr);
    // Shows it over the main window's work area; false without a main window.
    bool showInsideMain();
    void activateWindowBehind(QMdiSubWindow* sub);
    bool callerAvailable() const;
    void updatePrintButton();
    void sizeFrame();
    void placeControls();
    double frameInnerWidth() const;   // twips
    double frameInnerHeight() const;  // twips

    printing::PreviewSurface* m_surface;
    QPointer<QObject> m_caller;
    bool m_hadCaller = false;
    QElapsedTimer m_lastMaximise;   // since a restore was last undone
};
