#pragma once
// A page surface for tests: draws nothing and keeps every operation with its
// page, position and font, so a test can find a text and where it stands.
// It measures text with the same metrics as the printer surface and behaves
// like a laser printer: letter paper, a quarter-inch unprintable margin,
// 600 dots to the inch.

#include "platform/PageSurface.h"

#include <QStringList>
#include <vector>

namespace printing {

class RecordingSurface : public PageSurface {
public:
    explicit RecordingSurface(double dotsPerInch = 600.0, double marginTwips = 360.0);

    const std::vector<DrawOp>& ops() const { return m_ops; }
    // Pages begun, over all documents.
    int pageCount() const { return m_pagesBegun; }
    // Documents ended with something on them (one abandoned is not counted).
    int documentCount() const { return m_documents; }

    // The n-th (from 1) text operation whose text is exactly this; nullptr if none.
    const DrawOp* findText(const QString& text, int occurrence = 1) const;
    // The first text operation whose text contains this part.
    const DrawOp* findTextContaining(const QString& part) const;
    // The texts printed, in order (barcode texts included); page 0 means all pages.
    QStringList texts(int page = 0) const;
    // Operations of one kind, in order.
    std::vector<const DrawOp*> opsOfKind(DrawOp::Kind kind) const;
    void clear();

    double scaleWidth() const override;
    double scaleHeight() const override;
    double pageWidth() const override;
    double pageHeight() const override;
    double dotTwips() const override { return 1440.0 / m_dpi; }

protected:
    void beginPage(int) override { ++m_pagesBegun; }
    void draw(const DrawOp& op) override { m_ops.push_back(op); }
    void finishDocument() override { ++m_documents; }
    void discardDocument() override {}

private:
    double m_dpi;
    double m_margin;
    std::vector<DrawOp> m_ops;
    int m_pagesBegun = 0;
    int m_documents = 0;
};

} // namespace printing
