#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <cstdint>

struct xcb_connection_t;

namespace qxtest {

// A private X server for the tests that need real windows; stopped with the object.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool ok() const { return !display_.isEmpty(); }
    // ":N", or empty when the server could not start.
    const QByteArray& display() const { return display_; }

private:
    void stop();

    QProcess server_;
    QByteArray display_;
};

// Points $DISPLAY at a display (or unsets it) for the life of the object.
class UseDisplay {
public:
    explicit UseDisplay(const QByteArray& display);
    ~UseDisplay();

private:
    QByteArray old_;
    bool had_;
};

// A bare top-level window made straight on a display, as another program would make it.
class XWindow {
public:
    enum class Title { WmName, NetWmName };
    XWindow(const QByteArray& display, const QString& title, Title how, bool mapped);
    ~XWindow();
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    std::uint32_t id() const { return window_; }
    // Publishes the root's client list, as a window manager does.
    void publishClientList(const QList<std::uint32_t>& windows);

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t window_ = 0;
    std::uint32_t root_ = 0;
};

// Waits for a viewable top-level window with exactly this title; false when none showed
// up in good time.
bool waitForWindow(const QByteArray& display, const QString& title);

// Asks the window with this title to close, as its close box would.
bool closeWindow(const QByteArray& display, const QString& title);

// Lets the event loop run for a short while, so windows can appear or change.
void settle(int milliseconds);

} // namespace qxtest
