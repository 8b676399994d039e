/*
 * Drives the main window through its menus and toolbar and checks what each command leaves behind.
 * Commands are fired through QAction objects found by object name. The windows they open are
 * replaced by VentanasGrabadas recording dialogs, so a test reads the program state each window
 * found instead of working with the window. Desktop URL calls are caught by UrlRecorder, and an
 * end of the process becomes a qxtest::ProcessEnded exception under CatchEnd. The tests use the
 * inherited frame, inst and messages members for the window, the temporary installation and the
 * scripted message boxes.
 */
#include "fixture.h"
#include "mdifrm.h"
#include "messages.h"
#include "programstate.h"
#include "qtprint.h"
#include "statusbar.h"
#include "ventanaprincipal.h"
#include "ventanasgrabadas.h"
#include "windowfactory.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>
#include <optional>

using namespace qx937;

namespace {

// Records the addresses handed to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object's open slot as the desktop handler for each scheme, so a URL of those
    // schemes lands in opened instead of reaching an outside program; the slot is named by string,
    // so it has to stay a public slot.
    explicit UrlRecorder(const QStringList& schemes)
        : schemes_(schemes) {
        for (const QString& s : schemes_)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    // Unregisters every scheme so later tests get the normal desktop handling back; the recorder
    // must outlive any call that could open a URL.
    ~UrlRecorder() override {
        for (const QString& s : schemes_)
            QDesktopServices::unsetUrlHandler(s);
    }
    // Every URL received, in order of arrival.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    QStringList schemes_;
};

// Every window the main window opens.
const QStringList kVentanasDelMenu = {
    ventana::frm937,    ventana::frmModFor,    ventana::frmImprimir, ventana::frmAbrirEnv,
    ventana::frmBancos, ventana::frmPartidas1, ventana::frmAcercade};

class MainWindowTest : public qxtest::ConVentanaPrincipal {
protected:
    // Finds an action by object name among the frame's children and records a test failure naming
    // it when there is none.
    QAction* action(const QString& name) const {
        auto* a = frame->findChild<QAction*>(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }

    // Lets a command end the program without ending the test binary: the end arrives as
    // qxtest::ProcessEnded, as SalirClosesTheConnectionAndEnds expects.
    qxtest::CatchEnd ends;
};

} // namespace

TEST_F(MainWindowTest, EveryCommandSetsItsGlobalsThenOpensItsWindow) {
    struct Case {
        const char* trigger; // menu item or toolbar position
        const char* window;
        // An empty optional means the command must leave that global as it found it.
        std::optional<short> gModo;
        std::optional<bool> gEnviada, gMenuEnviadas, gCambioOrden, gRecuperar;
    };
    const std::nullopt_t keep = std::nullopt;
    const Case cases[] = {
        {"mnuNueva", "frm937", 1, false, keep, keep, keep},
        {"Toolbar1_1", "frm937", 1, false, keep, keep, keep},
        {"mnuModificar", "frmModFor", 2, false, false, false, keep},
        {"Toolbar1_2", "frmModFor", 2, false, false, false, keep},
        {"mnuEliminar", "frmModFor", 3, false, false, false, keep},
        {"Toolbar1_3", "frmModFor", 3, false, false, false, keep},
        {"mnuImprimir", "frmImprimir", keep, false, false, keep, keep},
        {"Toolbar1_4", "frmImprimir", keep, false, false, keep, keep},
        {"mnuRegistrar", "frmAbrirEnv", 2, true, keep, false, keep},
        {"Toolbar1_7", "frmAbrirEnv", 2, true, keep, false, keep},
        {"mnuEliminarE", "frmModFor", 3, false, true, keep, keep},
        {"mnuRecuperar", "frmAbrirEnv", 2, true, keep, keep, true},
        {"mnuImprimirE", "frmImprimir", keep, false, true, keep, keep},
        {"mnuBancos", "frmBancos", keep, keep, keep, keep, keep},
        {"mnupartidas", "frmPartidas1", keep, keep, keep, keep, keep},
        {"mnuAcerca", "frmAcercade", keep, keep, keep, keep, keep},
    };
    // Replaces every window the menus can open with a recording dialog for the whole test; each
    // entry in abiertas holds the globals as they were once that dialog was showing.
    qxtest::VentanasGrabadas windows(kVentanasDelMenu);
    for (const Case& c : cases) {
        // From two opposite starting states, so that a global left alone shows as such.
        for (bool start : {false, true}) {
            SCOPED_TRACE(std::string(c.trigger) + (start ? " from True" : " from False"));
            ProgramState& g = G();
            // No case expects mode 7, so a command that does not set gModo shows through
            // value_or(7).
            g.gModo = 7;
            g.gEnviada = g.gMenuEnviadas = g.gCambioOrden = g.gRecuperar = start;
            windows.abiertas.clear();
            action(QString::fromLatin1(c.trigger))->trigger();
            // Exactly one window per command: the recording dialog rejects itself right after
            // recording, so trigger returns with it already closed.
            ASSERT_EQ(windows.abiertas.size(), 1);
            const qxtest::Abierta& s = windows.abiertas.first();
            EXPECT_EQ(s.ventana, QString::fromLatin1(c.window));
            // True only when the dialog was visible and modal at the moment it recorded.
            EXPECT_TRUE(s.modal);
            EXPECT_EQ(s.gModo, c.gModo.value_or(7));
            EXPECT_EQ(s.gEnviada, c.gEnviada.value_or(start));
            EXPECT_EQ(s.gMenuEnviadas, c.gMenuEnviadas.value_or(start));
            EXPECT_EQ(s.gCambioOrden, c.gCambioOrden.value_or(start));
            EXPECT_EQ(s.gRecuperar, c.gRecuperar.value_or(start));
        }
    }
    // Recovery holds its flag only while its window is open.
    G().gRecuperar = false;
    action(QStringLiteral("mnuRecuperar"))->trigger();
    EXPECT_FALSE(G().gRecuperar);
    // The separators run nothing.
    windows.abiertas.clear();
    // Positions are 1-based like the Toolbar1_N names; 6, 8 and 9 are the separators listed in the
    // toolbar test.
    for (int position : {6, 8, 9})
        frame->Toolbar1_ButtonClick(position);
    EXPECT_TRUE(windows.abiertas.isEmpty());
    // No message either, so a separator position is ignored rather than reported.
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, MenusAndToolbarAsTheUserSeesThem) {
    const QList<QPair<const char*, const char*>> menus = {
        {"mnuDeclara", "&Declaraciones"},
        {"mnuDeclaraE", "Declaraciones &Enviadas"},
        {"mnuConsultas", "&Consultas"},
        {"mnuVersion", "&Verificar Versión"},
        {"mnuayuda", "&Ayuda"}};
    const QList<QAction*> bar = frame->menuBar()->actions();
    ASSERT_EQ(bar.size(), menus.size());
    for (qsizetype i = 0; i < menus.size(); ++i) {
        QAction* a = bar[i];
        // A top-level entry with a submenu is named by its QMenu, a plain entry such as mnuVersion
        // by its action.
        const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        EXPECT_EQ(name, QString::fromLatin1(menus[i].first));
        // fromUtf8 because the expected captions hold accented letters.
        EXPECT_EQ(a->text(), QString::fromUtf8(menus[i].second));
    }
    // Items in order; "-" is a separator.
    const QList<QPair<const char*, QStringList>> items = {
        {"mnuDeclara",
         {"mnuNueva:&Nueva", "mnuModificar:&Modificar", "mnuEliminar:&Eliminar", "-",
          "mnuImprimir:&Imprimir", "-", "mnuSalir:&Salir"}},
        {"mnuDeclaraE",
         {"mnuRegistrar:&Registrar número de orden", "mnuEliminarE:&Eliminar", "-",
          "mnuRecuperar:&Recuperar Declaración", "-", "mnuImprimirE:&Imprimir"}},
        {"mnuConsultas", {"mnuBancos:&Bancos", "mnupartidas:&Partidas"}},
        {"mnuayuda", {"mnuContenido:&Contenido de la Ayuda", "-", "mnuAcerca:&Acerca de ..."}},
    };
    for (const auto& [menuName, expected] : items) {
        auto* menu = frame->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_TRUE(menu) << menuName;
        QStringList got;
        // Separators carry no useful name, so they reduce to a dash; other entries to name:text,
        // the & mnemonic included.
        for (QAction* a : menu->actions())
            got.append(a->isSeparator() ? QStringLiteral("-")
                                        : a->objectName() + QLatin1Char(':') + a->text());
        EXPECT_EQ(got, expected) << menuName;
    }

    const QStringList tooltips = {"Nueva", "Abrir",           "Eliminar", "Imprimir", "Salir",
                                  "-",     "Numero de orden", "-",        "-",        ""};
    const QList<QAction*> buttons = frame->Toolbar1()->actions();
    // Ten buttons, separators included, named Toolbar1_1 to Toolbar1_10 in order.
    ASSERT_EQ(buttons.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buttons[i]->objectName(), QStringLiteral("Toolbar1_%1").arg(i + 1));
        if (tooltips[i] == QStringLiteral("-")) {
            EXPECT_TRUE(buttons[i]->isSeparator()) << i + 1;
            continue;
        }
        // The last button has an empty tooltip but still needs an icon.
        EXPECT_EQ(buttons[i]->toolTip(), tooltips[i]) << i + 1;
        EXPECT_FALSE(buttons[i]->icon().isNull()) << i + 1;
    }
    EXPECT_TRUE(frame->findChild<QWidget*>(QStringLiteral("Picture1")));
    EXPECT_FALSE(frame->windowIcon().isNull());
}

TEST_F(MainWindowTest, FixedPlaceWithoutMinimiseOrMaximise) {
    const Qt::WindowFlags flags = frame->windowFlags();
    // Only the close button stays in the title bar.
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    // Whenever it becomes the active window it goes back to its place and size.
    frame->move(200, 150);
    frame->resize(300, 200);
    // Activation is what moves the window back, so the event loop runs once before the checks.
    QApplication::setActiveWindow(frame.get());
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->isActiveWindow());
    // At the screen's top-left corner, its frame wholly on the screen (the headless platform
    // keeps a shown window on its screen: the place asked for is seen on a hidden one).
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
    // 648x496 is the size restored, whatever the 300x200 asked for above.
    EXPECT_EQ(frame->size(), QSize(648, 496));
    // Hidden, the window keeps the place asked for, so calling pCuadra directly shows the move to
    // the corner comes from that method.
    frame->hide();
    frame->move(200, 150);
    frame->pCuadra();
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
}

TEST_F(MainWindowTest, VersionPageAddress) {
    auto db = inst.open();
    // The row holds the version and its date separated by spaces; IniciaVersion splits them, as
    // the next two checks trace, into gVersion 5.7 and the date text in gFechaVersion.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                                        "Correl_Param) VALUES ('856', '0937', ?, '001')"),
                         {QStringLiteral("5.7 01/02/2025     790")}));
    ASSERT_TRUE(frame->IniciaVersion());
    EXPECT_EQ(G().gVersion, QStringLiteral("5.7"));
    EXPECT_EQ(G().gFechaVersion, QStringLiteral("01/02/2025"));

    // Catches https opening so no browser starts.
    UrlRecorder browser({QStringLiteral("https")});
    action(QStringLiteral("mnuVersion"))->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    // The date goes into f with its slashes removed, and p carries the form number.
    EXPECT_EQ(browser.opened[0].toString(),
              QStringLiteral("https://www.zeq.gob.example/kvr/kvrdown/independientes/"
                             "independientes.htm?p=0937&v=5.7&f=01022025#p937"));

    // Without a version row both stay empty.
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM PARAM WHERE Numero = '856'")));
    // IniciaVersion still succeeds without the row; both globals are then empty and v and f go out
    // blank.
    ASSERT_TRUE(frame->IniciaVersion());
    EXPECT_EQ(G().gVersion, QString());
    action(QStringLiteral("mnuVersion"))->trigger();
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(browser.opened[1].toString().endsWith(
        QStringLiteral("independientes.htm?p=0937&v=&f=#p937")));
    // A version text that is not a date, or holds URL characters, cannot bend the address.
    EXPECT_EQ(MDIFrm::versionUrl(QStringLiteral("5&x"), QStringLiteral("31/02/2025")).query(),
              QStringLiteral("p=0937&v=5%26x&f="));
}

TEST_F(MainWindowTest, HelpContentsOpenTheInstallationsHelpFile) {
    UrlRecorder viewer({QStringLiteral("file")});
    // Toolbar button 10 and mnuContenido are two routes to the same help command.
    action(QStringLiteral("Toolbar1_10"))->trigger();
    EXPECT_TRUE(viewer.opened.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1); // no help file installed
    EXPECT_TRUE(messages.last().text.contains(inst.sysPath() + QStringLiteral("0937/QX937")));

    // An empty file at the installation's system path is enough for it to be opened as a local
    // file URL.
    ASSERT_TRUE(QDir(inst.root()).mkpath(QStringLiteral("0937")));
    QFile help(inst.sysPath() + QStringLiteral("0937/QX937"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    action(QStringLiteral("mnuContenido"))->trigger();
    ASSERT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(viewer.opened[0], QUrl::fromLocalFile(help.fileName()));
}

TEST_F(MainWindowTest, SalirClosesTheConnectionAndEnds) {
    ASSERT_TRUE(G().gBase);
    // mnuSalir_Click ends the process, which CatchEnd turns into an exception; the checks after it
    // see the state at that moment: connection released, frame hidden.
    EXPECT_THROW(frame->mnuSalir_Click(), qxtest::ProcessEnded);
    EXPECT_FALSE(G().gBase);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainWindowTest, AWindowThisVersionLacksIsAnnounced) {
    // setBuilder returns the builder it replaces; an empty builder leaves the factory nothing to
    // build with, and the old one goes back at the end so later tests get the real window.
    const WindowFactory::Builder old = WindowFactory::instance().setBuilder(ventana::frmBancos, {});
    action(QStringLiteral("mnuBancos"))->trigger();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Information);
    WindowFactory::instance().setBuilder(ventana::frmBancos, old);
}

// Runs without the main-window fixture, building its own installation, messages and state, since
// Load itself is under test.
TEST(MainWindowLoad, AnUnreadableParameterTableEndsWithAMessage) {
    qxtest::TempInstallation inst;
    qxtest::ScriptedMessages messages;
    qxtest::CatchEnd ends;
    resetProgramState();
    // With PARAM gone the load fails, and the critical message carries the database's own error
    // text.
    ASSERT_TRUE(inst.open()->exec(QStringLiteral("DROP TABLE PARAM")));
    MDIFrm frame;
    EXPECT_THROW(frame.Load(), qxtest::ProcessEnded);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("no such table")));
    // Resets again so the state left by the failed load does not reach later tests.
    resetProgramState();
}

#include "test_mdifrm.moc"
