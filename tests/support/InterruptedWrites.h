#pragma once
// Proof that an action leaves nothing half-written: the action runs once for
// each of its writes, with that write failing (db::failNthWrite), and after
// each such run every table must hold exactly what it held before. The run
// in which no write fails must then change the database.
//
//   test::everyWriteFailing([&] { return acceptPayment(...).ok; });
//
// The action returns what the collector was told (the texts of the message
// boxes, or the error's message); each failing run must have told him of the
// full disk.

#include <QString>
#include <QStringList>
#include <functional>

namespace test {

// Every row of every table of the schema, as text, in a stable order.
QStringList databaseContents();

// Runs action with its 1st, 2nd, ... write failing until a run meets no
// fault; checks the database after each failing run against its state
// before, and that what the action told the collector mentions the disk.
// Returns the number of writes of the complete run. Fails the test through
// gtest expectations.
int everyWriteFailing(const std::function<QStringList()>& action);

// The words a failed write puts before the collector.
inline const QString kFullDisk = QStringLiteral("There is no room left on the disk that holds the tax database.");

} // namespace test
