#pragma once
// The distribution run: the checks of one body's entries in the Distribute
// Receipts window, and the pass that distributes one body.
//
// A pass is one transaction. It reads the register again inside it (a run or
// reversal made in another window since this one opened is refused, nothing
// written), takes the receipts and voids owed to the body up to the date,
// copies each into the distribution rows with the body's amounts as stored
// (void rows hold the negated amounts the void wrote, so void lines carry
// negative amounts), stamps it with the key, records the register row, and
// writes the file of the key whole: every row of the number, those of an
// earlier run under the same number included. The file takes its name only
// when the transaction has committed; until then a file of that name stays
// as it was. While a pass or reversal runs, a note beside its file lets
// start-up finish what a program stopped in the middle left
// (distribution/Unfinished.h).

#include "distribution/Distribution.h"

#include <functional>

namespace distribution {

// One body's entries, checked in the order and with the messages of the
// window: the date, the date against the last distribution, the number, the
// number against the last distribution.
struct EntryCheck {
    enum class Field { Date, Number };
    QString dateText;     // the date box as rewritten ("mm/dd/yyyy") once the date passed
    QString numberText;   // the number box as rewritten ("00") once the number passed
    QDate date;
    int number = 0;
    QString failure;      // the message; "" when every check passed
    QString title;
    Field focus = Field::Date;
    bool passed() const { return failure.isEmpty(); }
};
EntryCheck checkEntry(Body body, const QString& dateText, const QString& numberText, const std::optional<RegisterEntry>& last);
// The date checks of checkEntry alone, as leaving the date box runs them: the
// message, or nothing when the date can be taken. A date lies between the
// body's last distribution date and today.
std::optional<QString> dateEntryRefusal(Body body, const QString& dateText, const std::optional<RegisterEntry>& last);

// The number a window proposes after the body's last distribution: "01"
// without one, the next number, and nothing once 99 has been used.
QString proposedNumber(const std::optional<RegisterEntry>& last);

struct PassRequest {
    TaxKind kind = TaxKind::RealEstate;
    Body body = Body::County;
    QDate date;
    int number = 0;
    std::optional<int> lastSeen;  // the body's last number as the window read it
};

struct PassHooks {
    // Both selections are empty: true to distribute the body anyway.
    std::function<bool()> distributeEmpty;
    // The receipt being handled, for the window's progress boxes.
    std::function<void(const QString& recnum, bool isVoid)> progress;
};

struct PassResult {
    enum class Outcome {
        Distributed,
        Declined,          // nothing to distribute, and the collector said No
        RegisterChanged,   // the register is not as the window read it; nothing written
        FolderMissing,     // nothing written
        Failed,            // a statement or the file failed; nothing written
        FileNotPlaced,     // the distribution is recorded, but its file could not take its name
    };
    Outcome outcome = Outcome::Failed;
    QString detail;   // the folder, or what failed
    QString path;     // the distribution file
    int receipts = 0;
    int voids = 0;
};

PassResult runPass(const Installation& installation, const PassRequest& request, const PassHooks& hooks);

// --- Reversal -------------------------------------------------------------------

struct ReversalResult {
    enum class Outcome {
        Reversed,
        RegisterChanged,   // the body's last distribution is no longer the one shown; nothing changed
        FileNotRemoved,    // the file is there and cannot be removed; nothing changed
        Failed,            // a statement failed; nothing changed
    };
    Outcome outcome = Outcome::Failed;
    QString detail;
    QString path;
};

// Undoes the body's last distribution, numberSeen as the window showed it, in
// one transaction: its rows, its stamps, its register row and its file. A
// file that is already gone is no obstacle.
ReversalResult reverseLastDistribution(const Installation& installation, TaxKind kind, Body body, int numberSeen);

// --- Rebuild --------------------------------------------------------------------

struct RebuildResult {
    enum class Outcome {
        Written,
        NoSuchDistribution,  // neither the register nor any row of the body holds the number
        FolderMissing,
        Failed,              // the old file stays as it was
    };
    Outcome outcome = Outcome::Failed;
    QString detail;
    QString path;
};

// Writes the file of the body and number anew from its distribution rows:
// the bytes the run wrote for the same rows.
RebuildResult rebuildFile(const Installation& installation, TaxKind kind, Body body, int number);

} // namespace distribution
