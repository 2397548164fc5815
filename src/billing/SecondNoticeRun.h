#pragma once
// The second-notice run apart from its window: the options of one run, the
// entry checks, the reference rows the pages read, which taxing bodies take
// part, the candidate bills, the per-bill decision which reminders are due,
// the rows of the work table SecondNotices, and the stored comment.
//
// The run writes its rows only once every bill is examined: emptying the
// table and the inserts are one transaction, so a run stopped by a bill it
// cannot read leaves the previous run's rows.

#include "core/Money.h"
#include "db/CurrentValues.h"
#include "db/Db.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace billing {

enum class BillingFrame { Early, Late, Both };
// The installment frame of the window: "School - No Installments",
// "Installments Only", "School and Installments".
enum class SchoolPart { SchoolOnly, InstallmentsOnly, SchoolAndInstallments };

inline const QString kSecondNoticesTitle = QStringLiteral("Print Second Notices");

// The window's boxes and options as they stand when Print is pressed.
struct NoticeEntries {
    QString year, startBill, numberOfMailers, leftMargin, topMargin, comment;
    std::optional<BillingFrame> frame;   // none chosen
    SchoolPart schoolPart = SchoolPart::SchoolAndInstallments;
    bool printMailers = false;
    bool saveComment = true;
};

// The options of one run, fixed for the whole run.
struct NoticeOptions {
    QString year;
    QString startBill;                   // six characters; six blanks for all bills
    qint32 mailers = 0;                  // "# Of Mailers"; a negative number sets no limit
    double leftMargin = 0, topMargin = 0; // whole twips
    BillingFrame frame = BillingFrame::Both;
    SchoolPart schoolPart = SchoolPart::SchoolAndInstallments;
    bool printMailers = false;
    QString comment;
    bool saveComment = true;

    // The limit reached: a count equal to "# Of Mailers".
    bool limitReached(qint64 counted) const { return counted == mailers; }
};

// A refused entry: the message, its title and the box that takes the focus.
enum class NoticeField { None, StartBill, Mailers, LeftMargin, TopMargin, Comment };
struct NoticeRefusal {
    QString text, title;
    NoticeField focus = NoticeField::None;
};

struct NoticeEntryCheck {
    std::optional<NoticeOptions> options;
    std::optional<NoticeRefusal> refusal;
    // The start bill as "Start Bill #" shows it once its number is read
    // (right-aligned in six characters); empty while it is refused.
    QString startBillShown;
};

// The entry checks in their order: start bill (a number that fits six
// characters), billing time frame, "# Of Mailers" (present, and a number
// whose whole value fits 32 bits), the margins (present, numeric, and on the
// sheet). Nothing is read from the database.
NoticeEntryCheck checkNoticeEntries(const NoticeEntries& entries);

// Which taxing bodies take part: a body's billing column of the district's
// Millfile row ('E' or 'L') against the chosen billing time frame.
struct BodiesInRun {
    bool county = false, twp = false, school = false;
    bool any() const { return county || twp || school; }
};
BodiesInRun bodiesInRun(const db::Row& districtMill, BillingFrame frame);
// The message when no body takes part ("Print Real Estate Tax Bills").
QString noBodiesText(BillingFrame frame);
inline const QString kNoBodiesTitle = QStringLiteral("Print Real Estate Tax Bills");

// What the pages read of the installation for the typed tax year.
struct NoticeSetup {
    db::Row district;        // tbl_District
    db::Row county;          // tbl_County (empty when the county is not on file)
    db::Row twpboro;         // the installation's tbl_Twpboro row
    db::Row districtMill;    // the installation's Millfile row of the year
    QString twpboro30;       // Twpboro kept in 30 characters, blank-padded
    // The county's special tax (the C2Face line): its first Spectax row.
    QString countySpecialName;
    // Positions 1 to 6: the district's Spectax names in TaxKey order; 0 unused.
    std::array<QString, 7> specTaxDesc{};
    BodiesInRun bodies;
};
struct NoticeSetupResult {
    std::optional<NoticeSetup> setup;
    QString text, title;     // why there is none
};
// Reads the rows for the year of the options; a missing district,
// municipality or Millfile row of the year gives its message, and the run
// stops before SecondNotices is touched. No body in the chosen time frame
// gives noBodiesText.
NoticeSetupResult loadNoticeSetup(const NoticeOptions& options);

// The candidate bills: unpaid in a body that takes part, from the start bill
// on, in the order of owner's name, bill number, school bill number.
struct NoticeSelection {
    QString sql;
    db::Params params;
};
NoticeSelection noticeSelection(const BodiesInRun& bodies, const NoticeOptions& options);
// "There are no tax bills starting with Bill # ... & found to be printed in Tax Billing File".
QString noBillsText(const NoticeOptions& options);

// The unpaid face amounts of one bill per body: flags from the master row,
// amounts from the current bill version. A county or municipal flag other
// than a single blank ('I' included) counts as paid; the school counts its
// face when unpaid, or its unpaid late installments when paying by
// installments, as the installment option allows.
struct NoticeDue {
    Money county, twp, school;
    // Each notice has its own test; a bill counts toward "# Of Mailers" when
    // it gets at least one.
    bool municipalNotice() const { return county + twp > Money(); }
    bool schoolNotice() const { return school > Money(); }
    bool counts() const { return municipalNotice() || schoolNotice(); }
};
NoticeDue noticeDue(const db::Row& master, const db::Row& version, const BodiesInRun& bodies, SchoolPart part);

// The 77 columns the run writes, in table order.
const QStringList& noticeColumns();
// The values of one notice row (EtuxID 1: county/municipal, 2: school): keys,
// bill numbers, map and flags from the master, name and address from the
// current address, the rest from the current bill version; the other kind's
// amounts 0. Text as stored (Null as ''), numbers as stored (Null as 0).
db::Fields noticeRow(int etuxId, const db::Row& master, const db::Row& version, const db::Row& address);

// Examines the candidate bills in order until "# Of Mailers" bills got a
// notice, and gives the rows due. progress is called with each bill before
// it is examined.
struct NoticeBuild {
    enum class Outcome { Built, NoBills, IntegrityError };
    Outcome outcome = Outcome::Built;
    db::IntegrityError integrity = db::IntegrityError::None;
    db::Row bill;                   // IntegrityError: the bill the run stopped at
    std::vector<db::Fields> rows;   // in the order written
    int billsCounted = 0;
};
NoticeBuild buildNoticeRows(const NoticeOptions& options, const BodiesInRun& bodies,
                            const std::function<void(const db::Row& bill)>& progress = {});

// Empties SecondNotices and writes the rows, in one transaction. Throws db::Error.
void writeNoticeRows(const std::vector<db::Fields>& rows);
// The rows of SecondNotices in mailing order: presort zip numbers first
// (rows without them before the others), then name and control number; the
// two notices of one bill county/municipal first.
std::vector<db::Row> readNoticeRows();

// The stored comment ("" when there is none or no row).
QString storedNoticeComment();
// Stores the comment; a missing row is inserted. Throws db::Error.
void storeNoticeComment(const QString& comment);

// What the print run counted.
struct NoticeCounts {
    int mailers = 0, twp = 0, school = 0;
};
// "There are 3 mailers: Twp = 2. School = 1."
QString closingText(const NoticeCounts& counts);

} // namespace billing
