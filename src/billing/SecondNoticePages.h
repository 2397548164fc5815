#pragma once
// The printed pages of a second notice, drawn on any page surface from one
// SecondNotices row: the mailer page with the return address, the postage
// indicia and the Intelligent Mail barcode, and the reminder letter with its
// bill header and amount lines. Positions are twips from the surface's
// origin, which the print run moves by the window's margins; a page neither
// starts nor ends a page.

#include "billing/SecondNoticeRun.h"

#include <QString>

namespace printing {
class PageSurface;
}

namespace billing {

// What the pages read besides the row: the installation's rows of the run
// and the options chosen when Print was pressed.
struct NoticePageContext {
    const NoticeSetup& setup;
    const NoticeOptions& options;
};

// "Hillside Twp Tax Coll." for HILLSIDE TOWNSHIP, "Riverton Borough Tax Coll."
// otherwise; the return address of the mailer and the letter both print it.
QString collectorLine(const QString& twpboro30, const QString& twpboro);
// The mailer's sort line: district, ward and control joined by hyphens, and
// the presort tray with its zip numbers when the row has a tray.
QString sortLine(const db::Row& notice);

void PrintMailer(printing::PageSurface& s, const db::Row& notice, const NoticePageContext& c);
void PrintNotice(printing::PageSurface& s, const db::Row& notice, const NoticePageContext& c);
void PrintNoticeHeader(printing::PageSurface& s, const db::Row& notice, const NoticePageContext& c);
void PrintNoticeAmounts(printing::PageSurface& s, const db::Row& notice, const NoticePageContext& c);
// The letter's last block: the comment, every line of it from X 1000.
void PrintNoticeComment(printing::PageSurface& s, const QString& comment);

// One amount line of a reminder: description, face, penalty part, total tax.
struct NoticeAmountLine {
    QString description;
    Money face, penalty, total;
};
// The lines a notice prints, in order; their totals add up to the total due.
std::vector<NoticeAmountLine> noticeAmountLines(const db::Row& notice, const NoticeSetup& setup);

} // namespace billing
