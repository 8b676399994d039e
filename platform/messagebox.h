#pragma once

#include <QCoreApplication>
#include <QFont>
#include <memory>

namespace qx {

// Makes MsgBox show a real message box whenever a widget application runs (batch
// programs without a display keep the log-only presenter).
void installWidgetMessageBox();

// The narrowest a window may be for the window manager to show `title` whole in its title
// bar, beside the bar's icon and buttons, when titles are drawn in (a bold face of) `font`.
int widthForTitle(const QString& title, const QFont& font);

// The application object of a batch program: with a display, a widget application whose
// messages are real boxes; without one (or on the offscreen platform) a plain one that only
// logs its messages, so a batch run never waits on a window.
std::unique_ptr<QCoreApplication> makeBatchApplication(int& argc, char** argv);

} // namespace qx
