#pragma once
// Lien certification apart from its windows: the installation's rows the
// letter prints, the bill lookup with what its receipts paid, the next
// certification number, the checks of the certification fields, the two bill
// calendars, the lines of the tax table, the records of a printed letter, and
// the requesting companies.

#include "core/Money.h"
#include "db/CurrentValues.h"
#include "db/Db.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace billing {

inline const QString kCertificationTitle = QStringLiteral("Print Certification");

// What the letter reads of the installation, read when the window opens.
struct CertificationSetup {
    db::Row district;        // tbl_District
    db::Row twpboro;         // the installation's tbl_Twpboro row
    db::Row districtMill;    // the installation's Millfile row
    // The county's first special tax (C1Face): the county Millfile's S1TaxName, proper-cased.
    QString countySpecialName;
    // 0: the county's second special tax (C2Face), its first Spectax row;
    // 1 to 6: the district's special taxes (S1Face to S5Face) in TaxKey order.
    std::array<QString, 7> specialTaxNames{};

    // nullopt, with what is missing, when a row the letter needs is not on file.
    static std::optional<CertificationSetup> load(QString* missing = nullptr);
};

// What the bill's receipts that are not voided paid, summed exactly, by the
// summed column's name with T before it: TCounty, TDCounty, TPCounty, ...,
// TPayment1, ..., TLatePenPayment3. No receipt sums to 0.
class PaidSums {
public:
    Money operator[](const QString& sumName) const;
    void add(const QString& sumName, Money amount) { m_sums[sumName] += amount; }

private:
    std::map<QString, Money> m_sums;
};
PaidSums paidSums(const QString& control);

// A bill found for certification: the master row, its current bill version
// and its current address, and what was paid on it.
struct CertifiedBill {
    enum class Outcome { Found, NotOnFile, IntegrityError };
    Outcome outcome = Outcome::NotOnFile;
    db::IntegrityError integrity = db::IntegrityError::None;
    db::Row master, bill, owner;
    PaidSums paid;
};
// billNo as the box holds it after its rewriting (six characters). control:
// while a query window hands the bill over, its eight characters.
CertifiedBill lookUpCertifiedBill(const QString& billNo, bool schoolBill, const std::optional<QString>& control = std::nullopt);

// The largest certification number recorded plus one (1 for the first);
// nullopt when the largest is the largest 32-bit number.
std::optional<qint32> nextCertificationNumber();

// The certification fields as typed, and what the checks make of them.
struct CertificationEntries {
    QString certDate, amountDue, amountPaid, checkNo, company;
    QString taxYear;   // the run's: a certification date lies from 1 January of the year before it to today
};
// Why the certification date typed cannot be taken: not a date, or outside
// its range; nothing when it can.
std::optional<QString> certificationDateEntryRefusal(const QString& certDate, const QString& taxYear);
struct CertificationCheck {
    // The amount boxes as the checks leave them, also when a later check
    // refuses: a blank amount paid becomes "0", and once both read as
    // amounts they are written as "$###,##0.00".
    QString amountDueText, amountPaidText;
    std::optional<QString> refusal;   // the message
    QString title;
    bool critical = false;            // the company check's box is a critical one
    bool focusCompany = false;        // the company box takes the focus
    bool focusDate = false;           // the certification date box takes the focus
    QDate certDate;
    Money amountDue, amountPaid;
    bool ok() const { return !refusal; }
};
CertificationCheck checkCertificationEntries(const CertificationEntries& entries);

// The last day of the discount, face and penalty periods of a bill.
struct BillDates {
    QDate discount, face, last;
};
struct CertificationCalendars {
    BillDates county;   // the county and municipal bill
    BillDates school;
};
// An interim bill's periods run from its interim date: two months less a day
// at discount, four months less a day at face.
BillDates interimDates(const QDate& interim, const QDate& last);
// Both calendars of the current bill version; nullopt with a message naming
// the dates of the Millfile row that are needed and not set.
std::optional<CertificationCalendars> certificationCalendars(const db::Row& bill, const db::Row& districtMill, QString* missing = nullptr);

// One line of the letter's tax table, as PrintCertificationTaxLine takes it.
struct CertTaxLine {
    QString year, label;
    std::optional<Money> discountDue;   // none on installment lines
    Money faceDue, penaltyDue;
    std::optional<Money> paidAtDiscount;
    Money paidAtFace, paidAtPenalty;
    QString payFlag;
};
// A line's printed texts; an empty text is a column left empty.
struct CertTaxLineTexts {
    bool shown = true;    // a special tax or installment with a zero face amount is left out
    QString yearAndLabel, discount, face, penalty, paidAt, amount;
};
CertTaxLineTexts certTaxLineTexts(const CertTaxLine& line, bool firstInstallmentTakesPenalty);

// The table below the title and the column heads, in order: lines of date
// heads, the end of a group of heads (bold off, 100 twips down), tax lines
// and blank lines. Lines left out stand in the blank lines at the end.
struct CertTableItem {
    enum class Kind { HeadLine, HeadsEnd, TaxLine, BlankLine };
    Kind kind = Kind::BlankLine;
    // HeadLine: the heads at the discount, face and penalty edges; a head
    // whose date is not set prints "by " alone.
    std::optional<QDate> discountHead, faceHead, penaltyHead;
    CertTaxLine line;   // TaxLine
};
struct CertificationTable {
    std::vector<CertTableItem> items;
    int trailingBlankLines = 1;   // one per line left out, and the last blank line
};
CertificationTable certificationTable(const CertifiedBill& bill, const CertificationSetup& setup, const CertificationCalendars& calendars);
// "by 3/14/24"
QString dateHead(const std::optional<QDate>& date);

// The records of one letter: the certification, and the search fee received with it.
struct CertificationRecord {
    QString district, ward, control, billNo, scBillNo, map, name;
    qint32 certNo = 0;
    QString checkNo;
    Money amountDue, amountPaid;
    QString company;
    QDate certDate;
};
// One transaction: the TCCertification row and, when money was received,
// the TCTaxCertChecks row. Throws db::Error, recording nothing.
void recordCertification(const CertificationRecord& record);

// A company that orders certifications.
struct Company {
    QString name;
    QString addr1{}, addr2{}, city{}, state{}, zipcode{}, phone{}, fax{}, email{};   // blank when not known
};
// The company of that name, compared case-blind and not trimmed.
std::optional<Company> findCompany(const QString& name);
// Updates the company of that name, or adds it when none is on file. Throws db::Error.
void saveCompany(const Company& company);
// The names on file, case-blind in alphabetical order.
QStringList companyNames();

} // namespace billing
