#pragma once
// A distribution pass or its reversal changes two things that cannot share
// one transaction: the database and the body's file in the distribution
// folder. The database commits first and the file follows it, so a program
// killed in between would leave receipts stamped without their file (a
// reversal's file moved aside while its distribution still stands).
//
// While one of them runs, a note lies beside the file
// (".RE05County201803.txt.unfinished") naming the work, the body and the
// number, and how many rows carried the key before it began. The note goes
// once the file agrees with the database, whatever the outcome. A note found
// at start-up means the program stopped in the middle: the database, whose
// transaction either committed or was rolled back when it was reopened,
// decides what the file must be, and the collector is told what happened.

#include "core/Bodies.h"

#include <QString>
#include <optional>
#include <vector>

namespace distribution {

enum class Work { Pass, Reversal };

// The note of one pass or reversal. write() puts it beside the file; it is
// removed when the object goes, so every outcome the program lives to see
// (success or failure, told to the collector) takes it away, and only a
// stopped program leaves it.
class UnfinishedNote {
public:
    UnfinishedNote(const QString& filePath, Work work, TaxKind kind, Body body, int number);
    ~UnfinishedNote();
    UnfinishedNote(const UnfinishedNote&) = delete;
    UnfinishedNote& operator=(const UnfinishedNote&) = delete;

    // rowsBefore: the distribution rows that carried the key when the work
    // began (a re-run under the same number finds the earlier run's). False,
    // with the reason in error(), when the note cannot be written.
    bool write(int rowsBefore);
    QString error() const { return m_error; }

private:
    QString m_note;
    Work m_work;
    TaxKind m_kind;
    Body m_body;
    int m_number;
    QString m_error;
    bool m_written = false;
};

// The hidden name a reversal moves its file to while its transaction runs.
QString asidePath(const QString& filePath);

// Distribution rows (live and void) of the body that carry the key.
int rowsCarrying(TaxKind kind, Body body, const QString& key);

// One stopped pass or reversal, as start-up finished it.
struct Finished {
    enum class Outcome {
        Made,          // the pass had committed: its file is written from its rows
        NotMade,       // the pass was rolled back: nothing of it stands
        Reversed,      // the reversal had committed: its file is gone
        NotReversed,   // the reversal was rolled back: the distribution stands, its file is written again
        FileFailed,    // the file could not be put in step; the note stays for the next start
    };
    Outcome outcome = Outcome::FileFailed;
    Work work = Work::Pass;
    TaxKind kind = TaxKind::RealEstate;
    Body body = Body::County;
    int number = 0;
    QString path;
    QString detail;   // FileFailed: why
};

// The note beside a distribution file.
QString notePath(const QString& filePath);

// Puts every file a stopped pass or reversal left out of step with the
// database (in the distribution folder of the run's tax year) back in step,
// and removes the notes. Without notes it only lists the folder.
std::vector<Finished> finishInterruptedWork();

} // namespace distribution
