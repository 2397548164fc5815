/*
 * Builds the two tables that pair each refund column's name with its field, and holds the one
 * SharedState object of the run. Code can walk columns() to reach amounts by name. shared() hands
 * out a reference to a static object.
 */
#include "core/SharedState.h"

// One token gives both the text and the member pointer, so the two cannot drift apart: COL(T,
// County) is {"County", &T::County}.
#define COL(T, name) T::Column{#name, &T::name}

const std::array<RERefundAmounts::Column, 33>& RERefundAmounts::columns()
{
    using T = RERefundAmounts;
    static const std::array<Column, 33> cols = {
        COL(T, County), COL(T, DCounty), COL(T, PCounty), COL(T, C1Face), COL(T, DC1Face), COL(T, PC1Face),
        COL(T, C2Face), COL(T, DC2Face), COL(T, PC2Face), COL(T, Twp), COL(T, DTwp), COL(T, PTwp),
        COL(T, S1Face), COL(T, DS1Face), COL(T, PS1Face), COL(T, S2Face), COL(T, DS2Face), COL(T, PS2Face),
        COL(T, S3Face), COL(T, DS3Face), COL(T, PS3Face), COL(T, S4Face), COL(T, DS4Face), COL(T, PS4Face),
        COL(T, S5Face), COL(T, DS5Face), COL(T, PS5Face), COL(T, School), COL(T, DSchool), COL(T, PSchool),
        COL(T, Sch1Face), COL(T, DSch1Face), COL(T, PSch1Face),
    };
    return cols;
}

const std::array<PCRefundAmounts::Column, 21>& PCRefundAmounts::columns()
{
    using T = PCRefundAmounts;
    static const std::array<Column, 21> cols = {
        COL(T, CPerCapita), COL(T, DCPerCapita), COL(T, PCPerCapita),
        COL(T, COccupation), COL(T, DCOccupation), COL(T, PCOccupation),
        COL(T, TPerCapita), COL(T, DTPerCapita), COL(T, PTPerCapita),
        COL(T, TPerCapita2), COL(T, DTPerCapita2), COL(T, PTPerCapita2),
        COL(T, TOccupation), COL(T, DTOccupation), COL(T, PTOccupation),
        COL(T, SPerCapita), COL(T, DSPerCapita), COL(T, PSPerCapita),
        COL(T, SOccupation), COL(T, DSOccupation), COL(T, PSOccupation),
    };
    return cols;
}

#undef COL

namespace {
SharedState& instance()
{
    static SharedState state;
    return state;
}
} // namespace

SharedState& shared() { return instance(); }

// Assigns into the existing object, so references already taken from shared() stay valid and see
// the start values.
void resetSharedState() { instance() = SharedState{}; }
