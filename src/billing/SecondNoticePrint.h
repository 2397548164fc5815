#pragma once
// The second-notice print run: the notices read back in mailing order go to
// the letter printer, each letter after its mailer page when mailers are
// asked for (two-sided, so the letter lands on the mailer's back), as many
// as "# Of Mailers" allows, with every page moved by the window's margins.

#include "billing/SecondNoticePages.h"

#include <functional>
#include <vector>

namespace printing {
class PageSurface;
}

namespace billing {

// True when the comment stays inside the printable area on every letter of
// the run, drawn on this surface's page with its origin.
bool commentFitsEveryLetter(const printing::PageSurface& surface, const std::vector<db::Row>& notices, const NoticePageContext& c);

// Draws the notices within the limit; each page ends with a page break.
// progress is called with each notice before it is drawn.
NoticeCounts drawNotices(printing::PageSurface& surface, const std::vector<db::Row>& notices, const NoticePageContext& c,
                         const std::function<void(const db::Row&)>& progress = {});

struct NoticePrintResult {
    enum class Outcome { Printed, NoPrinter, CommentTooLong, PrinterFailed };
    Outcome outcome = Outcome::Printed;
    NoticeCounts counts;
    QString pdfFile;      // when the letter printer is the PDF printer
};
inline const QString kCommentTooLongText =
    QStringLiteral("The comment is too long: it would run past the edge of the reminder letter. Please shorten it.");

// The whole run on the 'Letter' printer. Nothing is printed when no printer
// is assigned (the collector has been told) or the comment does not fit.
NoticePrintResult printSecondNotices(const std::vector<db::Row>& notices, const NoticePageContext& c,
                                     const std::function<void(const db::Row&)>& progress = {});

} // namespace billing
