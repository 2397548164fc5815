#pragma once
// The variables the windows hand work over with. A window sets them just
// before it shows, drives or calls the window that reads them; they live for
// the run, start empty and are never saved. Everything runs on the one
// user-interface thread, so nothing here is locked.
//
// Fixed-length texts keep their width and trailing blanks: readers rely on
// them (gSelectedControl enters the bill look-up's condition with its blanks).
// The connection itself is the one of db/Db.h.

#include "core/FixedText.h"
#include "core/Money.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <utility>

class PageSurface;

// A refund on a paid real-estate bill, one field per amount column of
// TCRefundPaid, named and ordered like those columns.
struct RERefundAmounts {
    Money County, DCounty, PCounty, C1Face, DC1Face, PC1Face, C2Face, DC2Face, PC2Face,
        Twp, DTwp, PTwp, S1Face, DS1Face, PS1Face, S2Face, DS2Face, PS2Face,
        S3Face, DS3Face, PS3Face, S4Face, DS4Face, PS4Face, S5Face, DS5Face, PS5Face,
        School, DSchool, PSchool, Sch1Face, DSch1Face, PSch1Face;

    using Column = std::pair<const char*, Money RERefundAmounts::*>;
    // Column names with their fields, in column order.
    static const std::array<Column, 33>& columns();
    void clear() { *this = RERefundAmounts{}; }
};

// The same for a per capita bill, per amount column of PCRefundPaid.
struct PCRefundAmounts {
    Money CPerCapita, DCPerCapita, PCPerCapita, COccupation, DCOccupation, PCOccupation,
        TPerCapita, DTPerCapita, PTPerCapita, TPerCapita2, DTPerCapita2, PTPerCapita2,
        TOccupation, DTOccupation, PTOccupation, SPerCapita, DSPerCapita, PSPerCapita,
        SOccupation, DSOccupation, PSOccupation;

    using Column = std::pair<const char*, Money PCRefundAmounts::*>;
    static const std::array<Column, 21>& columns();
    void clear() { *this = PCRefundAmounts{}; }
};

struct SharedState {
    FixedText<4> gTaxYear;          // tax year of the run, from the county row
    FixedText<4> gReportOrder;      // report order code chosen in the menu: "RECN", "BILL", "DATE", "NAME"

    bool gREFromQuery = false;      // a real-estate query window is filling an action window
    bool gPCFromQuery = false;      // the same for per capita
    FixedText<8> gSelectedControl;  // Control of the row picked in a query window

    bool gREQueryTCOpen = false;
    bool gPCQueryTCOpen = false;
    bool gREQueryReceiptsOpen = false;
    bool gPCQueryReceiptsOpen = false;

    QString gScanCallerForm;        // window that was active when the scanner window opened
    bool gBatchPrint = false;       // the Act 169 report is printing its supporting reports
    bool gLateBillingRun = false;   // the late-billing run is printing bills and reports

    FixedText<12> gRefundRecnum;    // receipt a refund belongs to
    Money gRefundAmount;
    FixedText<1> gRefundPayFlag;    // county pay flag of the receipt refunded: 'D', 'F' or 'P'
    RERefundAmounts gRERefundAmounts;
    PCRefundAmounts gPCRefundAmounts;
    FixedText<50> gRefundPayor;
    FixedText<50> gRefundPAddr1;
    FixedText<50> gRefundPAddr2;
    FixedText<25> gRefundPCity;
    FixedText<2> gRefundPState;
    FixedText<5> gRefundPZipCode;
    FixedText<4> gRefundPZipCode2;

    FixedText<8> gCommentControl;   // the caller log's property
    QString gCommentName;
    QString gCommentMap;

    QString gPaymentInfo;           // payment history text last built

    int gCopies = 0;                // copies to print, 0 to 9
    QString gCopiesReply;           // the typed answer gCopies came from

    QPointer<QWidget> gPreviewCaller;       // report window that opened the preview
    PageSurface* gPreviewSurface = nullptr; // the preview's page the report draws on
    int gPageNumber = 0;                    // page of the report being drawn
};

// The one shared state of the run.
SharedState& shared();
// Back to the values of program start (start-up, and tests).
void resetSharedState();
