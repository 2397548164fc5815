#pragma once
// Which bills a real-estate report takes: every account, the regular ones (no interim
// date) or the interim ones. None is a window on which the collector has not chosen yet.

namespace reports {

enum class AccountSelection { None, All, Regular, Interim };

} // namespace reports
