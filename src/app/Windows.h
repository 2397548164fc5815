#pragma once
// Registers every window that a menu item opens. An item without a
// registration stays greyed out.
class frmTaxCollector;

void registerWindows(frmTaxCollector& main);
