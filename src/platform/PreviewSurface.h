#pragma once
// The page surface of the print preview: a white picture, as wide and as high
// as the printer's page to begin with, that keeps what is drawn on it and
// grows as pages are drawn. Positions are twips from its top-left corner;
// each page after the first stands below the one before it. A layout may also
// set the surface's height itself and place its pages where it likes.
// One device dot is one screen pixel (15 twips).

#include "platform/PageSurface.h"

#include <QObject>
#include <vector>

namespace printing {

class PreviewSurface : public QObject, public PageSurface {
    Q_OBJECT
public:
    explicit PreviewSurface(QObject* parent = nullptr);

    // Wipes the picture and makes it one page of this size (twips) again,
    // with the position at 0, 0 and a plain font.
    void clear(const QSizeF& pageTwips);
    void clear() { clear(QSizeF(m_pageWidth, m_pageHeight)); }

    // The picture's own size in twips; drawings outside it are not shown.
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double twips);
    void setHeight(double twips);

    const std::vector<DrawOp>& ops() const { return m_ops; }
    // Paints the picture on a painter whose unit is the screen pixel.
    void paint(QPainter& painter) const;

    double scaleWidth() const override { return m_pageWidth; }
    double scaleHeight() const override { return m_pageHeight; }
    double pageWidth() const override { return m_pageWidth; }
    double pageHeight() const override { return m_pageHeight; }
    double dotTwips() const override { return 15.0; }

signals:
    void resized();
    void changed();

protected:
    void beginPage(int page) override;
    void draw(const DrawOp& op) override;
    void finishDocument() override {}

private:
    std::vector<DrawOp> m_ops;
    double m_pageWidth = 12240, m_pageHeight = 15840;
    double m_width = 12240, m_height = 15840;
    double m_bandTop = 0;
    int m_pagesBegun = 0;
};

} // namespace printing
