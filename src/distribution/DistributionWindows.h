#pragma once
// Enables the Distribution menu items of both tax kinds whose windows exist.
namespace distribution {
void registerDistributionWindows();
}
