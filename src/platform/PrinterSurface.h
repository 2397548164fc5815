#pragma once
// The page surface on paper: a QPainter on a QPrinter for a CUPS printer, or
// a PDF file of our own writing for the built-in PDF printer. The print job
// (or the file) is opened by the first drawing, so a run that draws nothing
// prints nothing.

#include "platform/PageSurface.h"

#include <QPainter>
#include <memory>

class QPrinter;
class QPrinterInfo;

namespace printing {

class PdfDocument;

// The built-in PDF printer's margin all round, a quarter inch as on a laser
// printer: the edge of what it prints.
inline constexpr double kPdfMarginTwips = 360;

class PrinterSurface : public PageSurface {
public:
    // A CUPS printer.
    PrinterSurface(const QPrinterInfo& printer, const QString& documentTitle);
    // PDF files in a folder, one a document, named by date, time and title
    // (the built-in PDF printer).
    PrinterSurface(const QString& pdfFolder, const QString& deviceName, const QString& documentTitle);
    ~PrinterSurface() override;

    QString deviceName() const { return m_deviceName; }
    // The title the next document is printed under.
    void setDocumentTitle(const QString& title) { m_title = title; }
    // The PDF file the last finished document went to (PDF printer only).
    QString lastPdfFile() const { return m_lastFile; }
    // A document could not be opened on the device (reported to the user once).
    bool failed() const { return m_failed; }

    void setDuplex(Duplex duplex) override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    double pageWidth() const override;
    double pageHeight() const override;
    double dotTwips() const override;

protected:
    void beginPage(int page) override;
    void draw(const DrawOp& op) override;
    void finishDocument() override;
    void discardDocument() override;
    void pageSetupChanged() override;

private:
    void applyPageLayout();
    QString nextPdfFile() const;
    // why: the reason, when it is known.
    void reportFailure(const QString& why = {});

    void drawText(const DrawOp& op);
    void drawOnPdf(const DrawOp& op);
    // Text on the PDF; plain when the face is known to lay it out, and on
    // white in the box when one is given.
    void pdfText(const FontFace& face, const QString& text, QPointF topLeft, const QColor& color, bool plain = false,
                 const QRectF* opaqueBox = nullptr);

    std::unique_ptr<QPrinter> m_printer;   // CUPS only
    QPainter m_painter;
    std::unique_ptr<PdfDocument> m_pdf;    // the open PDF document
    QString m_pdfFile;
    // The page's rectangles in twips, read once for each page set-up.
    QRectF m_paintRect, m_fullRect;
    // The font and colour the painter holds for text now, so a line of the
    // same font and colour as the one before sets nothing.
    std::optional<PrintFont> m_painterFont;
    std::optional<QColor> m_painterColor;
    QString m_deviceName;
    QString m_title;
    QString m_pdfFolder;   // empty for a CUPS printer
    QString m_lastFile;
    bool m_failed = false;
};

} // namespace printing
