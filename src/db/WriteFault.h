#pragma once
// A fault the interrupted-action tests put into the one executor of writes.

namespace db {

// Makes the n-th write from now fail as a full disk would (counting every
// exec() and insert(), and a commit as the write after them); 0 turns it off.
// The program never sets it: the interrupted-action tests prove with it that
// an action whose write fails part-way leaves nothing behind.
void failNthWrite(int n);
// The writes (and commits) run since failNthWrite() was last called.
int writesSinceFault();

} // namespace db
