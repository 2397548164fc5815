/*
 * Connects the distribution windows to the main window's menu and reports interrupted work at
 * start-up. registerDistributionWindows hands frmTaxCollector one start-up step and, through both,
 * a factory for each menu item in its real-estate and per capita form. The factories run later,
 * when the main window calls them, so registering creates no window and reads no rows. The
 * start-up step settles whatever a stopped pass or reversal left behind and then tells the
 * collector the result of each.
 */
#include "distribution/DistributionWindows.h"

#include "distribution/frmDistributeReceipts.h"
#include "distribution/frmCreateDistributionFile.h"
#include "distribution/frmDistributeReceiptsReversal.h"
#include "distribution/frmTransferDistribution.h"
#include "distribution/FormBase.h"
#include "distribution/Unfinished.h"
#include "platform/Messages.h"
#include "shell/frmTaxCollector.h"

namespace distribution {

namespace {

// One window, two names: the real-estate item opens the RE window, the per capita item the PC window.
template <class Factory>
void both(const char* item, const char* form, Factory factory)
{
    // Builds both names from the same parts: for kind RE, item "DistributionTransferEmail" gives
    // "mnuREDistributionTransferEmail" and form "TransferDistributionEMail" gives
    // "frmRETransferDistributionEMail". The two spellings differ in case, so neither can be
    // derived from the other.
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const QString prefix = kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC");
        // The factory and kind are captured by value because the lambda is called after this
        // function has returned.
        frmTaxCollector::setMenuWindow(QStringLiteral("mnu") + prefix + QLatin1String(item), QStringLiteral("frm") + prefix + QLatin1String(form),
                                       [factory, kind] { return factory(kind); });
    }
}

// Tells the collector how each pass or reversal the program was stopped in
// ended: whether it stands is the database's word, and the file now agrees.
void tellFinished(const std::vector<Finished>& finished)
{
    // Shows one message per entry, in the order given; with nothing interrupted the collector sees
    // nothing.
    for (const Finished& f : finished) {
        const bool pass = f.work == Work::Pass;
        const QString title = pass ? QStringLiteral("Distribute Receipts") : QStringLiteral("Reverse Distribution");
        const QString lead = QStringLiteral("The program stopped while %1 was being %2. ")
                                 .arg(distributionName(f.kind, f.body, twoDigits(f.number)), pass ? QStringLiteral("made") : QStringLiteral("reversed"));
        switch (f.outcome) {
        case Finished::Outcome::Made:
            ui::inform(lead + QStringLiteral("The distribution was completed: its receipts are distributed, and its file has now been written."), title);
            break;
        case Finished::Outcome::NotMade:
            ui::inform(lead + QStringLiteral("The distribution was not made: none of its receipts was distributed. Distribute the receipts again."),
                       title);
            break;
        case Finished::Outcome::Reversed:
            ui::inform(lead + QStringLiteral("The reversal was completed: its receipts are no longer distributed, and its file has been removed."),
                       title);
            break;
        case Finished::Outcome::NotReversed:
            ui::inform(lead + QStringLiteral("The distribution was not reversed: it stands as it was, with its file."), title);
            break;
        case Finished::Outcome::FileFailed:
            // The only outcome shown as an error, since the database and the file still disagree;
            // detail carries the reason.
            ui::error(lead + QStringLiteral("Its file could not be brought in line with the distributions now: %1\n"
                                            "Recreate Distribution File writes it; until it does, this message comes back at every start.")
                                 .arg(f.detail),
                      title);
            break;
        }
    }
}

} // namespace

void registerDistributionWindows()
{
    // finishInterruptedWork is called inside the step, not while registering.
    frmTaxCollector::setStartUpStep(QStringLiteral("distribution"), [] { tellFinished(finishInterruptedWork()); });
    both("DistributionDistributeReceipts", "DistributeReceipts", &frmDistributeReceipts::create);
    both("DistributionReverseDistribution", "DistributeReceiptsReversal", &frmDistributeReceiptsReversal::create);
    both("DistributionCreateDistributionFile", "CreateDistributionFile", &frmCreateDistributionFile::create);
    // E-mail and desktop transfer share one window class; the Road value tells it which of the two
    // it serves.
    both("DistributionTransferEmail", "TransferDistributionEMail",
         [](TaxKind kind) { return frmTransferDistribution::create(kind, frmTransferDistribution::Road::EMail); });
    both("DistributionTransferDesktop", "TransferDistributionDesktop",
         [](TaxKind kind) { return frmTransferDistribution::create(kind, frmTransferDistribution::Road::Desktop); });
}

} // namespace distribution
