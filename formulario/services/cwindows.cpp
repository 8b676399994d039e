/*
 * Walks the desktop's top-level windows and reports whether a viewable one carries the given
 * title; an empty title never matches.
 */
#include "cwindows.h"

namespace qx937 {

bool cWindows::CorreApp(const QString& title) {
    const qx::XDesktop desktop;
    for (const qx::XDesktop::Window w : desktop.topLevelWindows()) {
        if (!desktop.isViewable(w))
            continue;
        const QString text = TextoVentana(desktop, w);
        if (!text.isEmpty() && text == title)
            return true;
    }
    return false;
}

QString cWindows::TextoVentana(const qx::XDesktop& desktop, qx::XDesktop::Window window) {
    return desktop.title(window);
}

} // namespace qx937
