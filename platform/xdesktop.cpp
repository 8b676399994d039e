/*
 * Lists and inspects an X display's top-level windows through xcb, and decides which Qt platform a
 * widget program can use. Every xcb reply is owned by a Reply pointer, which frees it with free().
 * The connection is set only when connecting succeeds. The public methods return empty results
 * without it, while atom and property rely on their callers to check first.
 */
#include "xdesktop.h"

#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

namespace qx {

namespace {

// xcb allocates its replies with malloc, so free() must release them.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Longest property read, in 32-bit units: plenty for a title or a client list.
constexpr std::uint32_t kMaxPropertyLength = 1 << 16;

} // namespace

XDesktop::XDesktop(const QByteArray& displayName) {
    const QByteArray name = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
    if (name.isEmpty())
        return;
    // xcb_connect returns a connection object even when it fails. That object must still be
    // disconnected, which the error branch does.
    xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
}

XDesktop::~XDesktop() {
    if (connection_)
        xcb_disconnect(connection_);
}

std::uint32_t XDesktop::atom(const char* name) const {
    auto reply = own(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

QByteArray XDesktop::property(Window window, std::uint32_t name, std::uint32_t* type) const {
    *type = XCB_ATOM_NONE;
    if (name == XCB_ATOM_NONE)
        return {};
    auto reply = own(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, name,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyLength),
                               nullptr));
    // A reply type of NONE means the window has no such property.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    *type = reply->type;
    // A value longer than kMaxPropertyLength units (262144 bytes) comes back cut to that length.
    const int bytes = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), bytes);
}

QList<XDesktop::Window> XDesktop::topLevelWindows() const {
    QList<Window> out;
    if (!connection_)
        return out;
    const std::uint32_t clientList = atom("_NET_CLIENT_LIST");
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
         xcb_screen_next(&it)) {
        const Window root = it.data->root;
        std::uint32_t type = XCB_ATOM_NONE;
        const QByteArray list = property(root, clientList, &type);
        // The list is taken only when it is typed WINDOW. Each id is 4 bytes, and the ids are
        // copied newest first.
        if (type == XCB_ATOM_WINDOW) {
            const auto* ids = reinterpret_cast<const Window*>(list.constData());
            // The list runs in mapping order; the newest is taken as the topmost.
            for (qsizetype i = list.size() / 4 - 1; i >= 0; --i)
                out.append(ids[i]);
            // A screen with a client list skips the tree query.
            continue;
        }
        auto tree =
            own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
        if (!tree)
            continue;
        const Window* children = xcb_query_tree_children(tree.get());
        // The server answers bottom to top.
        for (int i = xcb_query_tree_children_length(tree.get()) - 1; i >= 0; --i)
            out.append(children[i]);
    }
    return out;
}

bool XDesktop::isViewable(Window window) const {
    if (!connection_)
        return false;
    auto attributes = own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    // A failed request counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QString XDesktop::title(Window window) const {
    if (!connection_)
        return {};
    const std::uint32_t utf8 = atom("UTF8_STRING");
    std::uint32_t type = XCB_ATOM_NONE;
    const QByteArray netName = property(window, atom("_NET_WM_NAME"), &type);
    // An empty _NET_WM_NAME falls back to WM_NAME.
    if (type != XCB_ATOM_NONE && !netName.isEmpty())
        return QString::fromUtf8(netName);
    const QByteArray name = property(window, XCB_ATOM_WM_NAME, &type);
    // A WM_NAME typed UTF8_STRING is decoded as UTF-8. Any other type is decoded as Latin-1.
    if (type == utf8)
        return QString::fromUtf8(name);
    return QString::fromLatin1(name);
}

void preferX11() {
    // A platform set explicitly in QT_QPA_PLATFORM is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// For example, QT_QPA_PLATFORM=wayland answers true without connecting. The value xcb, or no value
// with no WAYLAND_DISPLAY, tries $DISPLAY instead.
bool windowSystemAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    // The temporary XDesktop disconnects at the end of this statement.
    return XDesktop().connected();
}

} // namespace qx
