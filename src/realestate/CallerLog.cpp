/*
 * Reads, checks and adds the notes in TCComments and converts their time stamps to and from text.
 * saveComment does not repeat the tests of checkComment, so a new note has to pass those first;
 * its bill numbers come from a row such as findCommentProperty returns.
 */
#include "realestate/CallerLog.h"

#include "core/Format.h"
#include "core/Masks.h"

#include <QLocale>

namespace re {

namespace {

// Year first and zero-padded, so stamps compared as text fall in time order: month 09 sorts before
// month 10.
const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");


} // namespace

std::optional<db::Row> findCommentProperty(const QString& map)
{
    std::vector<db::Row> rows = db::select(QStringLiteral("SELECT * FROM TCMaster WHERE Map = ?"), {db::textParam(map)});
    // back() needs at least one row, so a map without a bill has to leave here.
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.back());
}

std::vector<db::Row> callerComments(const QString& map)
{
    return db::select(QStringLiteral("SELECT * FROM TCComments WHERE Map = ? ORDER BY DateCreated"), {db::textParam(map)});
}

// The C locale keeps the stored text independent of the user's regional settings, and
// commentMoment reads it back with the same locale and format.
QString commentStamp(const QDateTime& moment) { return QLocale::c().toString(moment, kStampFormat); }

QDateTime commentMoment(const QString& stamp) { return QLocale::c().toDateTime(stamp.trimmed(), kStampFormat); }

std::optional<taxbill::Refusal> checkComment(const QString& contact, const QString& comment)
{
    if (contact.trimmed().isEmpty())
        return taxbill::Refusal{QStringLiteral("Contact must be specified"), QStringLiteral("Enter Contact"), ui::Icon::Warning,
                       QStringLiteral("txtContact")};
    if (comment.trimmed().isEmpty())
        return taxbill::Refusal{QStringLiteral("Comment must be entered"), QStringLiteral("Enter Comment"), ui::Icon::Warning,
                       QStringLiteral("txtComment")};
    // The length counts the text as typed, outer blanks included, in UTF-16 units: 4000 pass, 4001
    // are refused.
    if (comment.size() > kCommentLimit)
        return taxbill::Refusal{QStringLiteral("A comment can hold at most %1 characters; this one has %2. Please shorten it.")
                           .arg(FormatNumber(kCommentLimit, QLatin1String(mask::Count)),
                                FormatNumber(comment.size(), QLatin1String(mask::Count))),
                       QStringLiteral("Enter Comment"), ui::Icon::Warning, QStringLiteral("txtComment")};
    return std::nullopt;
}

void saveComment(const QString& map, const db::Row& property, const QString& contact, const QString& comment,
                 const QDateTime& moment)
{
    db::insert(QStringLiteral("TCComments"),
               {{"Map", db::textParam(map)}, {"Control", db::textParam(property.text("Control"))}, {"BillNo", db::textParam(property.text("BillNo"))},
                {"SCBillNo", db::textParam(property.text("SCBillNo"))}, {"DateCreated", commentStamp(moment)},
                {"Name", db::textParam(contact)}, {"Comments", db::textParam(comment)}});
}

QString contactShortcut(const QString& contact, const QString& ownerName)
{
    // " O " gives the owner's name, trimmed; "o" or "Otto" comes back exactly as typed.
    return contact.trimmed() == QStringLiteral("O") ? ownerName.trimmed() : contact;
}

} // namespace re
