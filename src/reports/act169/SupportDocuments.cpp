#include "reports/act169/SupportDocuments.h"

#include "core/SharedState.h"
#include "shell/HandlerWait.h"

namespace act169 {

SupportPrinters& supportPrinters()
{
    static SupportPrinters printers;
    return printers;
}

namespace {

// gBatchPrint is set only while a window prints on the report's behalf, and
// cleared however the call ends.
class BatchPrint {
public:
    BatchPrint() { shared().gBatchPrint = true; }
    ~BatchPrint() { shared().gBatchPrint = false; }
    BatchPrint(const BatchPrint&) = delete;
    BatchPrint& operator=(const BatchPrint&) = delete;
};

bool printOne(const std::function<bool()>& print)
{
    // A document's window closed under its box: the report prints no later one.
    if (shell::aClosedWindowUnwinds())
        return false;
    BatchPrint batch;
    try {
        return print();
    } catch (const std::exception&) {
        // The window could not finish; the report goes on with the next document.
        return false;
    }
}

} // namespace

QStringList printSupportDocuments(const SupportChoice& choice, const Totals& totals)
{
    QStringList notPrinted;
    const SupportPrinters& p = supportPrinters();
    if (choice.distributions) {
        // The municipal per capita report backs up with the municipality's per
        // capita reports only; the others with their body's both kinds.
        const Body body = choice.kind == ReportKind::CountyRE ? Body::County
                          : choice.kind == ReportKind::School ? Body::School
                                                              : Body::Twp;
        const QString bodyName = body == Body::County ? QStringLiteral("County")
                                 : body == Body::School ? QStringLiteral("School")
                                                        : choice.municipalityKind.trimmed();
        const bool realEstate = choice.kind != ReportKind::TwpPC;
        if (realEstate)
            for (const Distribution& d : totals.of(body).re) {
                if (d.amount.isZero())
                    continue;
                const bool done = printOne([&] {
                    return p.realEstateDistribution && p.realEstateDistribution(body, d.number, choice.accounts);
                });
                if (!done)
                    notPrinted << QStringLiteral("%1 RE distribution #%2").arg(bodyName).arg(d.number);
            }
        for (const Distribution& d : totals.of(body).pc) {
            if (d.amount.isZero())
                continue;
            const bool done = printOne([&] { return p.perCapitaDistribution && p.perCapitaDistribution(body, d.number); });
            if (!done)
                notPrinted << QStringLiteral("%1 PC distribution #%2").arg(bodyName).arg(d.number);
        }
    }
    if (choice.adjustments) {
        if (!printOne([&] { return p.realEstateAdjustments && p.realEstateAdjustments(choice.month.start, choice.month.end); }))
            notPrinted << QStringLiteral("Real estate adjustment report");
        if (!printOne([&] { return p.perCapitaAdjustments && p.perCapitaAdjustments(choice.month.start, choice.month.end); }))
            notPrinted << QStringLiteral("Per capita adjustment report");
    }
    return notPrinted;
}

} // namespace act169
