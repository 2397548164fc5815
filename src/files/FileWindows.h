#pragma once
// Registers the windows of the returns and the exports with the main menu:
// the left-for-collection file, the two returns proofs and the two tax data
// exports.

namespace files {

void registerFileWindows();

} // namespace files
