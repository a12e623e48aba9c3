#pragma once

namespace varnelok {

class TFindAction;
class TMainForm;

// Makes the window's Find, with its box above the files pane, and passes it the window's
// signals. The window owns it.
TFindAction* AddFindAction(TMainForm& form);

}  // namespace varnelok
