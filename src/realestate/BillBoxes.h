#pragma once
// The bill boxes under the names the real-estate payment window still uses;
// they live in taxforms/BillBoxes.h. Goes once that window includes it.

#include "shell/FormKit.h"
#include "taxforms/BillBoxes.h"

namespace formkit {
using taxforms::fillOwner;
using taxforms::fillProperty;
} // namespace formkit
