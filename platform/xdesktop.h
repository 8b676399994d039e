#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct xcb_connection_t;

namespace qx {

// The top-level windows of an X display, as the host-window check sees them. Without a
// reachable display it lists nothing.
class XDesktop {
public:
    using Window = std::uint32_t;

    // An empty name means the display in $DISPLAY.
    explicit XDesktop(const QByteArray& displayName = {});
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool connected() const { return connection_ != nullptr; }

    // The client windows: the root's _NET_CLIENT_LIST when a window manager publishes it,
    // otherwise the root's children, topmost first.
    QList<Window> topLevelWindows() const;

    // Mapped, with every ancestor mapped.
    bool isViewable(Window window) const;

    // _NET_WM_NAME (UTF-8), else WM_NAME; empty when the window has neither.
    QString title(Window window) const;

private:
    QByteArray property(Window window, std::uint32_t atom, std::uint32_t* type) const;
    std::uint32_t atom(const char* name) const;

    xcb_connection_t* connection_ = nullptr;
};

// Widget programs call this before they create their application object: when an X
// display is there and no platform was asked for, Qt uses X11, so that the host window and
// the programs see each other's windows.
void preferX11();

// True when a widget application can be created: a platform was asked for, or an X
// display answers.
bool windowSystemAvailable();

} // namespace qx
