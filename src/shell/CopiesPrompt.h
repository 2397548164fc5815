#pragma once
// The copies prompt every printed document asks before it prints: a number
// from 0 to 9, asked again until the reply is one or the collector confirms
// the cancel. Each document names itself in the prompt's texts.

#include <QString>
#include <optional>

namespace shell {

struct CopiesTexts {
    QString prompt;        // "Enter the number of receipts to print:"
    QString title;         // "Print Receipt"
    QString cancelQuestion; // "Are you sure you want to cancel the printing of this receipt?"
    QString cancelTitle;   // "Cancel Print Receipt"
    QString notPrinted;    // "Receipt NOT printed."
    QString notNumeric;    // "Number Of Receipts Must Be Numeric."
    QString outOfRange;    // "Invalid Number Of Receipts. Number must be between 0 and 9."
    QString errorTitle{};  // the two refusals' title when it is not the prompt's
};

// Asks with the proposed reply "1". A whole number from 0 to 9 (a typed
// number rounds half to the even neighbour, so 2.5 gives 2 and 9.5 is out of
// range) is taken; anything else is refused with its message and asked
// again; an empty or cancelled reply asks whether to cancel, and a confirmed
// cancel ends with the not-printed message. Keeps the reply in gCopiesReply
// and the number in gCopies; nullopt when cancelled, and also once the
// window that asks has closed under one of its boxes (nothing more is asked).
std::optional<int> askCopies(const CopiesTexts& texts);

} // namespace shell
