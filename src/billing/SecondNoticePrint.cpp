/*
 * Prints the second notices in the order given, or refuses the run before a page is drawn.
 * printSecondNotices picks the letter printer, sets up the surface, then has
 * commentFitsEveryLetter lay out each letter on a CommentMeasure that prints nothing. Only when
 * that passes does drawNotices put the pages on the real surface. Both loops stop at the same
 * limit, so the letters measured are the letters printed.
 */
#include "billing/SecondNoticePrint.h"

#include "platform/PageSurface.h"
#include "platform/PrinterRoles.h"
#include "platform/Printers.h"

namespace billing {

namespace {

// Lays a letter out with another surface's page and metrics, keeping only
// where the comment lands.
class CommentMeasure : public printing::PageSurface {
public:
    explicit CommentMeasure(const printing::PageSurface& like)
        : m_width(like.scaleWidth()), m_height(like.scaleHeight()), m_pageWidth(like.pageWidth()),
          m_pageHeight(like.pageHeight()), m_dot(like.dotTwips())
    {
        // Page sizes and origin are copied once, here, so the real surface must have its paper,
        // orientation and margins set before a measure is made from it.
        setOrigin(like.originX(), like.originY());
    }
    // From here on what is drawn is the comment.
    void startComment() { m_comment = true; }
    bool fits() const { return m_fits; }

    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    double pageWidth() const override { return m_pageWidth; }
    double pageHeight() const override { return m_pageHeight; }
    double dotTwips() const override { return m_dot; }

protected:
    void beginPage(int) override {}
    void finishDocument() override {}
    void draw(const printing::DrawOp& op) override
    {
        // One operation outside the area settles it: m_fits is not set back to true, so each
        // letter needs a fresh measure.
        if (m_comment && (op.x < 0 || op.y < 0 || op.x2 > m_width || op.y2 > m_height))
            m_fits = false;
    }

private:
    double m_width, m_height, m_pageWidth, m_pageHeight, m_dot;
    bool m_comment = false;
    bool m_fits = true;
};

} // namespace

bool commentFitsEveryLetter(const printing::PageSurface& surface, const std::vector<db::Row>& notices, const NoticePageContext& c)
{
    if (c.options.comment.trimmed().isEmpty())
        return true;
    // The body is drawn with an emptied comment, so the comment itself is drawn only after
    // startComment. NoticePageContext holds references, so withoutComment must be a named local
    // that outlives body.
    NoticeOptions withoutComment = c.options;
    withoutComment.comment.clear();
    const NoticePageContext body{c.setup, withoutComment};
    qint64 printed = 0;
    for (const db::Row& n : notices) {
        if (c.options.limitReached(printed++))
            break;
        CommentMeasure m(surface);
        PrintNotice(m, n, body);
        m.startComment();
        PrintNoticeComment(m, c.options.comment);
        if (!m.fits())
            return false;
    }
    return true;
}

NoticeCounts drawNotices(printing::PageSurface& s, const std::vector<db::Row>& notices, const NoticePageContext& c,
                         const std::function<void(const db::Row&)>& progress)
{
    NoticeCounts counts;
    for (const db::Row& n : notices) {
        if (c.options.limitReached(counts.mailers))
            break;
        if (progress)
            progress(n);
        if (c.options.printMailers) {
            // Mailer and letter make two pages, so with two-sided printing each notice begins on a
            // new sheet.
            PrintMailer(s, n, c);
            s.newPage();
        }
        PrintNotice(s, n, c);
        s.newPage();
        ++counts.mailers;
        // EtuxID 1 is the county and municipal notice and any other value counts as school, so
        // mailers equals twp plus school. A bill with both notices adds 2, 1 and 1.
        ++(n.integer("EtuxID") == 1 ? counts.twp : counts.school);
    }
    return counts;
}

NoticePrintResult printSecondNotices(const std::vector<db::Row>& notices, const NoticePageContext& c,
                                     const std::function<void(const db::Row&)>& progress)
{
    NoticePrintResult result;
    if (!printing::selectPrinterForRole(printing::PrinterRole::Letter, printing::kNoLetterSizePrinter)) {
        result.outcome = NoticePrintResult::Outcome::NoPrinter;
        return result;
    }
    auto surface = printing::openCurrentPrinter(QStringLiteral("Second Notices"));
    surface->setOrientation(printing::Orientation::Portrait);
    surface->setPaperSize(printing::PaperSize::Letter);
    if (c.options.printMailers)
        surface->setDuplex(printing::Duplex::LongEdge);
    surface->setOrigin(c.options.leftMargin, c.options.topMargin);
    surface->setCurrentX(0);
    if (!commentFitsEveryLetter(*surface, notices, c)) {
        result.outcome = NoticePrintResult::Outcome::CommentTooLong;
        return result;
    }
    try {
        result.counts = drawNotices(*surface, notices, c, progress);
    } catch (const MoneyOverflow&) {
        // No notice comes out when one cannot be drawn whole.
        surface->abandonDoc();
        // The caller still gets the overflow, and no result, after the document is dropped.
        throw;
    }
    surface->setOrigin(0, 0);
    // The surface tells of a refused document until the document ends.
    const bool failed = surface->failed();
    surface->endDoc();
    result.pdfFile = surface->lastPdfFile();
    // Counts and PDF name stay filled in when the printer failed, so callers must look at outcome
    // first.
    if (failed)
        result.outcome = NoticePrintResult::Outcome::PrinterFailed;
    return result;
}

} // namespace billing
