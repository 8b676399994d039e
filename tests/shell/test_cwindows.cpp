/*
 * Checks cWindows::CorreApp, which answers whether a viewable window titled exactly as asked is on
 * the current X display. Each test starts its own Xvfb server, skipping when none can start, and
 * points the process at it with UseDisplay. XWindow opens a window whose title is set through
 * WM_NAME or _NET_WM_NAME, mapped or not.
 */
#include "cwindows.h"
#include "qtprint.h"
#include "xvfb.h"

#include <gtest/gtest.h>

using qx937::cWindows;
using qxtest::XWindow;

TEST(CorreApp, NoDisplayFindsNothing) {
    // An empty display name leaves no server to ask, so the answer is false.
    qxtest::UseDisplay none{QByteArray()};
    EXPECT_FALSE(cWindows().CorreApp(QStringLiteral("Korvalia")));
}

TEST(CorreApp, OnlyAViewableWindowWithTheExactTitleCounts) {
    qxtest::Xvfb x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb is not available";
    qxtest::UseDisplay display(x.display());

    // Only the exact title on a mapped window counts, through either title property: an added
    // blank at either end, a change of case or an empty title each fail.
    struct Case {
        const char* title;
        XWindow::Title how;
        bool mapped;
        bool found;
    } cases[] = {
        {"Korvalia", XWindow::Title::WmName, true, true},
        {"Korvalia", XWindow::Title::NetWmName, true, true},
        {"Korvalia ", XWindow::Title::WmName, true, false},
        {"korvalia", XWindow::Title::NetWmName, true, false},
        {" Korvalia", XWindow::Title::WmName, true, false},
        {"Korvalia", XWindow::Title::WmName, false, false}, // hidden
        {"", XWindow::Title::WmName, true, false},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromLatin1(c.title);
        // A second mapped window with another title is open in every case, so a match has to
        // single out the right one.
        XWindow other(x.display(), QStringLiteral("Otro programa"), XWindow::Title::WmName, true);
        XWindow w(x.display(), title, c.how, c.mapped);
        EXPECT_EQ(cWindows().CorreApp(QStringLiteral("Korvalia")), c.found)
            << '"' << c.title << "\" mapped " << c.mapped;
    }
    // Every window above is gone with its connection.
    EXPECT_FALSE(cWindows().CorreApp(QStringLiteral("Korvalia")));

    // Titles outside ASCII compare as text, in both properties.
    XWindow latin(x.display(), QStringLiteral("Declaración"), XWindow::Title::WmName, true);
    XWindow utf8(x.display(), QStringLiteral("Año €"), XWindow::Title::NetWmName, true);
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Declaración")));
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Año €")));
}

TEST(CorreApp, TheWindowManagersClientListWinsOverTheRootsChildren) {
    qxtest::Xvfb x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb is not available";
    qxtest::UseDisplay display(x.display());

    XWindow host(x.display(), QStringLiteral("Korvalia"), XWindow::Title::WmName, true);
    XWindow other(x.display(), QStringLiteral("Otro"), XWindow::Title::WmName, true);
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Korvalia")));
    // A window manager that lists only the other window: the host is not one of its clients.
    other.publishClientList({other.id()});
    // Once a client list is published it is searched instead of the root's children, so the mapped
    // host is missed until the list names it.
    EXPECT_FALSE(cWindows().CorreApp(QStringLiteral("Korvalia")));
    other.publishClientList({other.id(), host.id()});
    EXPECT_TRUE(cWindows().CorreApp(QStringLiteral("Korvalia")));
}
