/*
 * Tests how the program starts. Main runs a series of checks, each of which can end the process
 * silently or with a message; when all of them pass, Main leaves the main window running. runMain
 * wraps Main so that an end becomes a returned status and a normal return hands back the Arranque
 * holding the main window. Tests that need a host window start an Xvfb server, create one and skip
 * when Xvfb is missing. The last test runs the built programs as separate processes against that
 * server.
 */
#include "fixture.h"
#include "instancelock.h"
#include "messages.h"
#include "programstate.h"
#include "qtprint.h"
#include "startup.h"
#include "statusbar.h"
#include "xvfb.h"

#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace qx937;
using qxtest::XWindow;

namespace {

// Runs Main as far as it goes; the status it ended with, or -1 when it ran on.
int runMain(Arranque* arranque = nullptr) {
    // Each run gets its own CatchEnd, so an end during Main arrives here as an exception instead
    // of ending the test binary.
    qxtest::CatchEnd ends;
    try {
        Arranque a = Main();
        // Moved out when asked for, so the caller keeps the main window alive after this function
        // returns.
        if (arranque)
            *arranque = std::move(a);
        return -1;
    } catch (const qxtest::ProcessEnded& e) {
        return e.status;
    }
}

} // namespace

TEST(Main, GateRefusesSilentlyBeforeLookingForTheHost) {
    qxtest::TempInstallation inst;
    ASSERT_TRUE(QFile::remove(inst.iniPath())); // no QX000.INI: the component refuses
    // An empty display name: no window system can be reached.
    qxtest::UseDisplay none{QByteArray()};
    qxtest::ScriptedMessages messages;
    resetProgramState();
    bool windowSystemOpened = false;
    qxtest::CatchEnd ends;
    // The callback stands for opening the window system; the gate must end the process before it
    // is ever called.
    EXPECT_THROW(Main([&] { windowSystemOpened = true; }), qxtest::ProcessEnded);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(windowSystemOpened);
    EXPECT_TRUE(G().gUtilitarios); // made before the gate, kept after it
    resetProgramState();
}

TEST(Main, WithoutTheHostWindowItSaysSoAndEnds) {
    qxtest::TempInstallation inst;
    qxtest::UseDisplay none{QByteArray()};
    qxtest::ScriptedMessages messages;
    resetProgramState();
    // Any status will do; what counts is the single critical message and that no database was
    // opened.
    EXPECT_NE(runMain(), -1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, kTextoSinAnfitrion);
    EXPECT_EQ(messages.last().title, kTituloSinAnfitrion);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical | qx::mb::OKOnly);
    EXPECT_FALSE(G().gBase); // nothing opened
    resetProgramState();
}

TEST(Main, UnderTheHostItRefusesASecondInstanceThenShowsTheMainWindow) {
    qxtest::Xvfb x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb is not available";
    qxtest::TempInstallation inst;
    qxtest::UseDisplay display(x.display());
    // A window carrying the host's title in its _NET_WM_NAME property, which Main looks for.
    XWindow host(x.display(), QStringLiteral("Korvalia"), XWindow::Title::NetWmName, true);
    qxtest::ScriptedMessages messages;
    resetProgramState();
    {
        // Holding the lock under the program's instance name stands for an instance already
        // running.
        qx::InstanceLock other(kNombreInstancia);
        ASSERT_TRUE(other.tryLock());
        EXPECT_NE(runMain(), -1);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, kTextoOtraInstancia);
        EXPECT_EQ(messages.last().title, kTituloOtraInstancia);
        // Information rather than Critical: a second instance is not treated as an error.
        EXPECT_EQ(messages.last().flags, qx::mb::Information | qx::mb::OKOnly);
    }

    resetProgramState();
    Arranque arranque;
    // This time Main returns, handing back the running main window.
    ASSERT_EQ(runMain(&arranque), -1);
    EXPECT_EQ(messages.shown().size(), 1); // nothing more was said
    ASSERT_TRUE(arranque.principal);
    MDIFrm& frame = *arranque.principal;
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("0937 ZEQ - Impuesto Dravelo v - 5.7"));
    EXPECT_EQ(frame.BarradeEstadoKVR1()->formulario(), QStringLiteral("0937"));
    EXPECT_EQ(frame.BarradeEstadoKVR1()->esruc(), QStringLiteral("1"));
    EXPECT_TRUE(G().gBase);
    EXPECT_EQ(G().gFormulario, QStringLiteral("0937"));
    EXPECT_EQ(G().gPeriodo201001, QStringLiteral("201001"));
    EXPECT_EQ(frame.helpFile(), inst.sysPath() + QStringLiteral("0937\\QX937"));
    EXPECT_EQ(frame.menuBar()->actions().size(), 5);
    EXPECT_EQ(frame.Toolbar1()->actions().size(), 10);
    // The lock is held while the program runs.
    EXPECT_FALSE(qx::InstanceLock(kNombreInstancia).tryLock());
    // Releasing the Arranque closes the window before the state is reset.
    arranque = {};
    resetProgramState();
}

// The programs themselves, as a user starts them: QX937 alone, then under qxhost, then a
// second QX937 beside the first.
TEST(Programs, StartUnderTheHostAndOnlyOnce) {
    qxtest::Xvfb x;
    if (!x.ok())
        GTEST_SKIP() << "Xvfb is not available";
    qxtest::TempInstallation inst;
    // QX_BIN_DIR names the folder holding the built programs.
    const QDir bin(QStringLiteral(QX_BIN_DIR));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(x.display()));
    // The children must use the xcb platform on the test server's display, whatever platform the
    // test runner itself uses.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    auto start = [&](QProcess& p, const QString& program) {
        p.setProcessEnvironment(env);
        p.start(bin.filePath(program), {});
        return p.waitForStarted();
    };
    auto stop = [](QProcess& p) {
        if (p.state() == QProcess::NotRunning)
            return;
        // terminate first, then kill after ten seconds, so a stuck child cannot hang the test.
        p.terminate();
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
    };
    auto finishes = [](QProcess& p) { return p.waitForFinished(60000); };

    // Without the host: the message, and the end once it is closed.
    {
        QProcess alone;
        ASSERT_TRUE(start(alone, QStringLiteral("QX937")));
        // From outside, the window title is the only sign of the message; on failure the child's
        // error output says why.
        ASSERT_TRUE(qxtest::waitForWindow(x.display(), kTituloSinAnfitrion))
            << alone.readAllStandardError().toStdString() << " state " << alone.state();
        ASSERT_TRUE(qxtest::closeWindow(x.display(), kTituloSinAnfitrion));
        // Closing the message ends the program.
        ASSERT_TRUE(finishes(alone));
        // The message is also written to standard error as title: text.
        EXPECT_TRUE(QString::fromUtf8(alone.readAllStandardError())
                        .contains(kTituloSinAnfitrion + QStringLiteral(": ") + kTextoSinAnfitrion));
    }

    QProcess host;
    QProcess first;
    QProcess second;
    ASSERT_TRUE(start(host, QStringLiteral("qxhost")));
    ASSERT_TRUE(qxtest::waitForWindow(x.display(), QStringLiteral("Korvalia")))
        << host.readAllStandardError().toStdString() << " state " << host.state();
    ASSERT_TRUE(start(first, QStringLiteral("QX937")));
    EXPECT_TRUE(qxtest::waitForWindow(x.display(), kCaptionPrincipal));

    ASSERT_TRUE(start(second, QStringLiteral("QX937")));
    EXPECT_TRUE(qxtest::waitForWindow(x.display(), kTituloOtraInstancia));
    EXPECT_TRUE(qxtest::closeWindow(x.display(), kTituloOtraInstancia));
    EXPECT_TRUE(finishes(second));
    EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                    .contains(kTituloOtraInstancia + QStringLiteral(": ") + kTextoOtraInstancia));
    // The first one stays, with its window.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(qxtest::waitForWindow(x.display(), kCaptionPrincipal));

    stop(first);
    stop(host);
}
