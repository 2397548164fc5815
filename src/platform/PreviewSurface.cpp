/*
 * Records drawing operations and replays them on a painter, so one recording can be painted
 * repeatedly. Pages stack into one tall surface: beginning a page moves the offset added to the
 * operations that follow.
 */
#include "platform/PreviewSurface.h"

#include <QPainter>

namespace printing {

PreviewSurface::PreviewSurface(QObject* parent) : QObject(parent) {}

void PreviewSurface::clear(const QSizeF& pageTwips)
{
    m_ops.clear();
    m_pageWidth = pageTwips.width();
    m_pageHeight = pageTwips.height();
    m_bandTop = 0;
    m_pagesBegun = 0;
    endDoc();
    setPlainFont();
    // Set directly, not through the setters, so resized goes out once, even for an unchanged size.
    m_width = m_pageWidth;
    m_height = m_pageHeight;
    emit resized();
    emit changed();
}

void PreviewSurface::setWidth(double twips)
{
    if (twips == m_width)
        return;
    m_width = twips;
    emit resized();
}

void PreviewSurface::setHeight(double twips)
{
    if (twips == m_height)
        return;
    m_height = twips;
    emit resized();
}

void PreviewSurface::beginPage(int)
{
    // Pages stand one below the other, also across documents.
    m_bandTop = m_pagesBegun * m_pageHeight;
    // Counted after use: with 15840-twip pages the first starts at 0, the second at 15840, growing
    // the height to 31680.
    ++m_pagesBegun;
    if (m_height < m_bandTop + m_pageHeight)
        setHeight(m_bandTop + m_pageHeight);
}

void PreviewSurface::draw(const DrawOp& op)
{
    DrawOp placed = op;
    placed.y += m_bandTop;
    placed.y2 += m_bandTop;
    m_ops.push_back(std::move(placed));
    emit changed();
}

void PreviewSurface::paint(QPainter& painter) const
{
    painter.save();
    // Operations stay in twips; 15 make one painter unit, so 1440 become 96.
    painter.scale(1.0 / 15.0, 1.0 / 15.0);
    painter.fillRect(QRectF(0, 0, m_width, m_height), Qt::white);
    painter.setClipRect(QRectF(0, 0, m_width, m_height), Qt::IntersectClip);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawOp& op : m_ops)
        paintOp(painter, op, dotTwips());
    painter.restore();
}

} // namespace printing
