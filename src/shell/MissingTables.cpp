/*
 * Turns the database layer's list of failed tables into one warning box.
 */
#include "shell/MissingTables.h"

#include "db/Schema.h"
#include "platform/Messages.h"

namespace shell {

void addMissingTables()
{
    const QStringList notAdded = db::addMissingTables();
    // An empty list stays silent; the caller gets no result either way.
    if (!notAdded.isEmpty())
        ui::warn(db::tablesNotAddedText(notAdded), QStringLiteral("Tax Collector Database"));
}

} // namespace shell
