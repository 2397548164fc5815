/*
 * Keeps what is drawn in one list, in drawing order and across documents, and answers searches by
 * walking it from the start. The pointers it hands out lead into that list, so they are good only
 * until the next drawing or clear.
 */
#include "platform/RecordingSurface.h"

namespace printing {

// A resolution of zero or less becomes 600, because dotTwips divides by it.
RecordingSurface::RecordingSurface(double dotsPerInch, double marginTwips)
    : m_dpi(dotsPerInch > 0 ? dotsPerInch : 600.0), m_margin(marginTwips)
{
}

namespace {
bool isText(const DrawOp& op) { return op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Barcode; }
}

const DrawOp* RecordingSurface::findText(const QString& text, int occurrence) const
{
    // The count drops only on a match: with occurrence 2 the first match leaves 1 and the second
    // leaves 0 and is returned. An occurrence of 0 finds nothing.
    for (const DrawOp& op : m_ops)
        if (isText(op) && op.text == text && --occurrence == 0)
            return &op;
    return nullptr;
}

const DrawOp* RecordingSurface::findTextContaining(const QString& part) const
{
    for (const DrawOp& op : m_ops)
        if (isText(op) && op.text.contains(part))
            return &op;
    return nullptr;
}

QStringList RecordingSurface::texts(int page) const
{
    QStringList out;
    for (const DrawOp& op : m_ops)
        if (isText(op) && (page == 0 || op.page == page))
            out << op.text;
    return out;
}

std::vector<const DrawOp*> RecordingSurface::opsOfKind(DrawOp::Kind kind) const
{
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : m_ops)
        if (op.kind == kind)
            out.push_back(&op);
    return out;
}

void RecordingSurface::clear()
{
    m_ops.clear();
    m_pagesBegun = 0;
    m_documents = 0;
}

double RecordingSurface::pageWidth() const { return paperTwips(paperSize(), orientation()).width(); }
double RecordingSurface::pageHeight() const { return paperTwips(paperSize(), orientation()).height(); }
// The margin is taken from both sides: 12240 less twice 360 leaves 11520.
double RecordingSurface::scaleWidth() const { return pageWidth() - 2 * m_margin; }
double RecordingSurface::scaleHeight() const { return pageHeight() - 2 * m_margin; }

} // namespace printing
