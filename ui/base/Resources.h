#pragma once

namespace varnelok {

// Makes the program's icons in the ui library's resources available; safe to call often.
void InitResources();

}  // namespace varnelok
