#pragma once

namespace qx {

// Makes MsgBox show a real message box whenever a widget application runs (batch
// programs without a display keep the log-only presenter).
void installWidgetMessageBox();

} // namespace qx
