#pragma once
// Every opening and reopening of the tax database (start-up, restore, the
// reopen after a backup or a compaction) ends here, so that a database
// written by an earlier version, or a backup made before a table existed,
// has every table before anything is stored.

namespace shell {

// Adds the tables the open database lacks (db::addMissingTables) and tells
// the collector at once, naming them, of any that could not be added, rather
// than leaving a payment to find one missing.
void addMissingTables();

} // namespace shell
