/*
 * Starts a private Xvfb server and lets tests create, find and close top-level windows on it over
 * raw xcb connections. The Xvfb constructor tries up to ten random display numbers. For each try
 * it reads the number back from the server's standard output and keeps the display only if an
 * XDesktop can connect; otherwise stop() ends that server. XWindow keeps its own connection for
 * its whole life. Each request other clients must see is followed by a GetInputFocus round trip.
 * waitForWindow and closeWindow match viewable top-level windows by exact title, and each lookup
 * builds a fresh XDesktop.
 */
#include "xvfb.h"

#include "xdesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace qxtest {

namespace {

// Generous: a loaded machine running sanitizer builds is slow to map windows.
constexpr int kPatienceMs = 30000;

// Looks up the atom of a name and creates it if it is missing, since only_if_exists is 0. It
// returns 0 when no reply comes. xcb allocates the reply with malloc, hence std::free, which does
// nothing on null.
std::uint32_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const std::uint32_t atom = r ? r->atom : 0;
    std::free(r);
    return atom;
}

// Returns the first viewable top-level window with exactly this title, in topLevelWindows' order.
// It returns 0, X's None, when there is no match, so callers can test the result as a bool.
std::uint32_t findWindow(const qx::XDesktop& desktop, const QString& title) {
    for (const auto w : desktop.topLevelWindows())
        if (desktop.isViewable(w) && desktop.title(w) == title)
            return w;
    return 0;
}

} // namespace

Xvfb::Xvfb() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // Without an Xvfb program, display_ stays empty and ok() is false.
    if (program.isEmpty())
        return;
    // Tests run side by side, and a server that stops removes its socket after it has let
    // go of its number; a high number drawn at random keeps the servers apart.
    for (int attempt = 0; attempt < 10 && display_.isEmpty(); ++attempt) {
        // bounded's upper end is exclusive, so numbers run from 200 to 29999.
        const int number = QRandomGenerator::global()->bounded(200, 30000);
        // -displayfd 1 makes the server report its number on descriptor 1, its standard output
        // here. -noreset keeps the server from resetting when its last client leaves. -nolisten
        // tcp keeps it to local connections.
        server_.start(program, {QStringLiteral(":%1").arg(number), QStringLiteral("-displayfd"),
                                QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // If the program cannot be started, another number would not help, so the constructor
        // gives up with display_ empty.
        if (!server_.waitForStarted())
            return;
        // The server writes its number on the descriptor we name (its standard output)
        // once it accepts clients.
        QByteArray out;
        const QDeadlineTimer deadline(kPatienceMs);
        // Polls in 200 ms steps and stops at the first full line, at the 30 s patience, or when
        // the server has exited.
        while (!out.contains('\n') && !deadline.hasExpired() &&
               server_.state() == QProcess::Running) {
            server_.waitForReadyRead(200);
            out += server_.readAllStandardOutput();
        }
        // A reply of "4711\n" trims and prefixes to ":4711".
        const QByteArray name = ':' + out.trimmed();
        // A silent server, or a display that refuses a connection, counts as a failed try. The
        // server is stopped and another number is drawn. Success ends the loop through display_.
        if (out.trimmed().isEmpty() || !qx::XDesktop(name).connected()) {
            stop();
            continue;
        }
        display_ = name;
    }
}

// terminate() asks the server to end and allows 5 s. After that it is killed, and the last wait
// reaps it.
void Xvfb::stop() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

Xvfb::~Xvfb() {
    stop();
}

// Both the old value and whether DISPLAY was set at all are kept, because the destructor must tell
// an unset variable from an empty one.
UseDisplay::UseDisplay(const QByteArray& display)
    : old_(qgetenv("DISPLAY"))
    , had_(qEnvironmentVariableIsSet("DISPLAY")) {
    // An empty display unsets the variable rather than setting it to an empty value.
    if (display.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
}

UseDisplay::~UseDisplay() {
    if (had_)
        qputenv("DISPLAY", old_);
    else
        qunsetenv("DISPLAY");
}

// On a failed connection, window_ and root_ stay 0 and id() returns 0. The connection is still
// disconnected by the destructor, which xcb expects even for a connection in error.
XWindow::XWindow(const QByteArray& display, const QString& title, Title how, bool mapped) {
    connection_ = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection_))
        return;
    // Uses the first screen, which is the only one (screen 0) the Xvfb above is started with.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    window_ = xcb_generate_id(connection_);
    // The window is 200 by 100 at (10, 10), with no border, on the root's visual.
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 10, 10, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // NetWmName writes _NET_WM_NAME as UTF-8. The other choice writes the older WM_NAME as Latin-1
    // STRING, where toLatin1 turns characters outside Latin-1 into '?'.
    if (how == Title::NetWmName) {
        const QByteArray utf8 = title.toUtf8();
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_,
                            internAtom(connection_, "_NET_WM_NAME"),
                            internAtom(connection_, "UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(utf8.size()), utf8.constData());
    } else {
        const QByteArray latin1 = title.toLatin1();
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()),
                            latin1.constData());
    }
    // An unmapped window is never viewable, so findWindow and waitForWindow pass over it.
    if (mapped)
        xcb_map_window(connection_, window_);
    // The GetInputFocus round trip flushes the requests and waits until the server has handled
    // them, so other clients see the window and its title once the constructor returns.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

XWindow::~XWindow() {
    if (connection_)
        xcb_disconnect(connection_);
}

// Replaces _NET_CLIENT_LIST on the root with these ids as 32-bit WINDOW values. The round trip
// makes the list visible before the call returns.
void XWindow::publishClientList(const QList<std::uint32_t>& windows) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_,
                        internAtom(connection_, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(windows.size()), windows.constData());
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// A new XDesktop on each try sees windows made since the last try. Between tries the event loop
// runs for 100 ms, so this process's own windows can appear.
bool waitForWindow(const QByteArray& display, const QString& title) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!deadline.hasExpired()) {
        if (findWindow(qx::XDesktop(display), title))
            return true;
        settle(100);
    }
    return false;
}

// Sends a WM_PROTOCOLS message carrying WM_DELETE_WINDOW, as a window manager does on a click of
// the close box. The result is true once the message is sent, not once the window is gone.
bool closeWindow(const QByteArray& display, const QString& title) {
    const std::uint32_t window = findWindow(qx::XDesktop(display), title);
    if (!window)
        return false;
    // The message goes out on a connection of its own, opened after the lookup.
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(c, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With no event mask, the X protocol delivers the event only to the client that created the
    // window.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // The round trip makes sure the server has the event before the connection closes.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return true;
}

// Processes events for up to 20 ms at a time, sleeping 10 ms between passes, until the time runs
// out. settle(0) returns without processing anything.
void settle(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace qxtest
