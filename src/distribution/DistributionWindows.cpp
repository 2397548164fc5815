#include "distribution/DistributionWindows.h"

#include "distribution/frmDistributeReceipts.h"
#include "distribution/frmCreateDistributionFile.h"
#include "distribution/frmDistributeReceiptsReversal.h"
#include "distribution/frmTransferDistribution.h"
#include "shell/frmTaxCollector.h"

namespace distribution {

namespace {

// One window, two names: the real-estate item opens the RE window, the per capita item the PC window.
template <class Factory>
void both(const char* item, const char* form, Factory factory)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        const QString prefix = kind == TaxKind::RealEstate ? QStringLiteral("RE") : QStringLiteral("PC");
        frmTaxCollector::setMenuWindow(QStringLiteral("mnu") + prefix + QLatin1String(item), QStringLiteral("frm") + prefix + QLatin1String(form),
                                       [factory, kind] { return factory(kind); });
    }
}

} // namespace

void registerDistributionWindows()
{
    both("DistributionDistributeReceipts", "DistributeReceipts", &frmDistributeReceipts::create);
    both("DistributionReverseDistribution", "DistributeReceiptsReversal", &frmDistributeReceiptsReversal::create);
    both("DistributionCreateDistributionFile", "CreateDistributionFile", &frmCreateDistributionFile::create);
    both("DistributionTransferEmail", "TransferDistributionEMail",
         [](TaxKind kind) { return frmTransferDistribution::create(kind, frmTransferDistribution::Road::EMail); });
    both("DistributionTransferDesktop", "TransferDistributionDesktop",
         [](TaxKind kind) { return frmTransferDistribution::create(kind, frmTransferDistribution::Road::Desktop); });
}

} // namespace distribution
