#pragma once
// The caller log: per property (its map number) who called or was spoken to
// and what was said. Notes are only ever added (TCComments) and read back
// oldest first.

#include "db/Db.h"
#include "taxbill/AdjustRecord.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace re {

// The longest note kept; a longer one is refused before anything is written.
inline constexpr int kCommentLimit = 4000;

// The bill whose name, control and bill numbers a note on the map carries:
// the last TCMaster row of the map (several bills may share one).
std::optional<db::Row> findCommentProperty(const QString& map);
// The notes on the map, oldest first.
std::vector<db::Row> callerComments(const QString& map);

// The moment a note is saved, as stored: "yyyy/MM/dd HH:mm:ss".
QString commentStamp(const QDateTime& moment);
// A stored moment read back (invalid when the text is no such moment).
QDateTime commentMoment(const QString& stamp);

// The contact and the note: both given, the note within the limit.
std::optional<taxbill::Refusal> checkComment(const QString& contact, const QString& comment);
// Adds the note on the map for the property's bill, contact and note as typed.
void saveComment(const QString& map, const db::Row& property, const QString& contact, const QString& comment,
                 const QDateTime& moment);

// A contact of a lone capital "O" stands for the owner's name handed over.
QString contactShortcut(const QString& contact, const QString& ownerName);

} // namespace re
