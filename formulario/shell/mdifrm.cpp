/*
 * Builds and runs the program's main window. The constructor lays out the menus, a toolbar of ten
 * positions, a background picture and the status bar. Load then places the window, reads the
 * configuration, opens the database, fills the status bar and reads the program version; when the
 * version cannot be read, the process ends. After that the window only dispatches commands: each
 * menu item and toolbar button sets fields of the shared ProgramState from G() and opens its
 * window through WindowFactory, so those windows act on the mode and flags set here.
 */
#include "mdifrm.h"

#include "config.h"
#include "formutils.h"
#include "messages.h"
#include "paramcatalog.h"
#include "paths.h"
#include "programstate.h"
#include "shellart.h"
#include "statusbar.h"
#include "twips.h"
#include "windowfactory.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace qx937 {

namespace {

// The form number: written to gFormulario in Load, used as the Argumento of the version row in
// IniciaVersion and as the p value of the version page.
const QString kFormulario = QStringLiteral("0937");

// A date written day/month/year as ddmmyyyy; empty when it is not a date.
QString fechaCompacta(const QString& fecha) {
    const QStringList parts = fecha.trimmed().split(QLatin1Char('/'));
    // Any text with other than exactly two slashes, including the empty text, is not a date.
    if (parts.size() != 3)
        return {};
    bool okDay = false;
    bool okMonth = false;
    bool okYear = false;
    // QDate takes year, month and day, so the parts go in reverse order. For example, "05/03/2010"
    // builds 5 March 2010 and yields "05032010", while "31/02/2010" parses but fails isValid and
    // yields the empty text.
    const QDate date(parts[2].trimmed().toInt(&okYear), parts[1].trimmed().toInt(&okMonth),
                     parts[0].trimmed().toInt(&okDay));
    if (!okDay || !okMonth || !okYear || !date.isValid())
        return {};
    return date.toString(QStringLiteral("ddMMyyyy"));
}

// Keeps the background picture drawn at the size of its box.
class Fondo : public QObject {
public:
    // Because the filter is parented to the box, it is deleted with the box; the label it resizes
    // is a child of the same box.
    Fondo(QWidget* box, QLabel* image)
        : QObject(box)
        , image_(image) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // Only the box the filter was installed on reaches here, so the cast holds. The label
            // is set to cover the whole box and gets the picture that fondo makes for the new
            // size.
            auto* box = static_cast<QWidget*>(watched);
            image_->setGeometry(box->rect());
            image_->setPixmap(fondo(box->size()));
        }
        // Returning false lets the box still handle its own resize.
        return false;
    }

private:
    QLabel* image_;
};

} // namespace

MDIFrm::MDIFrm(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIFrm"));
    setWindowTitle(kCaptionPrincipal);
    setWindowIcon(icono(Icono::Programa));
    setAttribute(Qt::WA_QuitOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);

    buildMenus();
    buildToolbar();

    picture_ = new QWidget(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    // Sizes are kept in twips and converted to pixels, as for the status bar and the toolbar
    // height.
    picture_->setMinimumHeight(qx::twipsToPixels(5910));
    image_ = new QLabel(picture_);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setScaledContents(true);
    // The filter keeps the picture filling the central area whenever that area is resized.
    picture_->installEventFilter(new Fondo(picture_, image_));
    setCentralWidget(picture_);

    barra_ = new qx::BarradeEstadoKVR(this);
    barra_->setMinimumHeight(qx::twipsToPixels(360));
    setStatusBar(barra_);

    // F1 opens the same help file from every window.
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    // ApplicationShortcut makes F1 work while any of the program's windows is active, not only
    // this one.
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &MDIFrm::mnuContenido_Click);
}

MDIFrm::~MDIFrm() = default;

MDIFrm* MDIFrm::instance() {
    // Scans the top-level widgets on each call and returns the first MDIFrm found; returns null
    // when none exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<MDIFrm*>(w))
            return frame;
    return nullptr;
}

QAction* MDIFrm::item(QMenu* menu, const char* name, const QString& caption,
                      void (MDIFrm::*command)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // The lambda calls the stored member function on this window; because this window is the
    // context, the connection ends when the window is destroyed.
    connect(a, &QAction::triggered, this, [this, command] { (this->*command)(); });
    return a;
}

void MDIFrm::buildMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    QMenu* declara = menu("mnuDeclara", QStringLiteral("&Declaraciones"));
    item(declara, "mnuNueva", QStringLiteral("&Nueva"), &MDIFrm::mnuNueva_Click);
    item(declara, "mnuModificar", QStringLiteral("&Modificar"), &MDIFrm::mnuModificar_Click);
    item(declara, "mnuEliminar", QStringLiteral("&Eliminar"), &MDIFrm::mnuEliminar_Click);
    declara->addSeparator();
    item(declara, "mnuImprimir", QStringLiteral("&Imprimir"), &MDIFrm::mnuImprimir_Click);
    declara->addSeparator();
    item(declara, "mnuSalir", QStringLiteral("&Salir"), &MDIFrm::mnuSalir_Click);

    QMenu* enviadas = menu("mnuDeclaraE", QStringLiteral("Declaraciones &Enviadas"));
    item(enviadas, "mnuRegistrar", QStringLiteral("&Registrar número de orden"),
         &MDIFrm::mnuRegistrar_Click);
    item(enviadas, "mnuEliminarE", QStringLiteral("&Eliminar"), &MDIFrm::mnuEliminarE_Click);
    enviadas->addSeparator();
    item(enviadas, "mnuRecuperar", QStringLiteral("&Recuperar Declaración"),
         &MDIFrm::mnuRecuperar_Click);
    enviadas->addSeparator();
    item(enviadas, "mnuImprimirE", QStringLiteral("&Imprimir"), &MDIFrm::mnuImprimirE_Click);

    QMenu* consultas = menu("mnuConsultas", QStringLiteral("&Consultas"));
    item(consultas, "mnuBancos", QStringLiteral("&Bancos"), &MDIFrm::mnuBancos_Click);
    item(consultas, "mnupartidas", QStringLiteral("&Partidas"), &MDIFrm::mnupartidas_Click);

    // A command of the menu bar itself, without items.
    QAction* version = bar->addAction(QStringLiteral("&Verificar Versión"));
    version->setObjectName(QStringLiteral("mnuVersion"));
    connect(version, &QAction::triggered, this, &MDIFrm::mnuVersion_Click);

    QMenu* ayuda = menu("mnuayuda", QStringLiteral("&Ayuda"));
    item(ayuda, "mnuContenido", QStringLiteral("&Contenido de la Ayuda"),
         &MDIFrm::mnuContenido_Click);
    ayuda->addSeparator();
    item(ayuda, "mnuAcerca", QStringLiteral("&Acerca de ..."), &MDIFrm::mnuAcerca_Click);
}

void MDIFrm::buildToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(18, 18));
    // The toolbar is four pixels taller than the status bar's 360 twips.
    toolbar_->setFixedHeight(qx::twipsToPixels(360) + 4);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolbar_);

    struct Position {
        const char* tooltip; // null: a separator
        Icono icon;
    };
    // Positions are numbered from 1 in this order, and only a null tooltip makes a separator. So
    // positions 6, 8 and 9 are separators, while position 10, with an empty tooltip, is still the
    // help button.
    const Position positions[10] = {
        {"Nueva", Icono::Nueva},
        {"Abrir", Icono::Abrir},
        {"Eliminar", Icono::Eliminar},
        {"Imprimir", Icono::Imprimir},
        {"Salir", Icono::Salir},
        {nullptr, Icono::Programa},
        {"Numero de orden", Icono::NumeroOrden},
        {nullptr, Icono::Programa},
        {nullptr, Icono::Programa},
        {"", Icono::Ayuda},
    };
    for (int i = 0; i < 10; ++i) {
        // The action is named by its position, not by its array index, and the position is what
        // Toolbar1_ButtonClick receives; for example, index 6 becomes Toolbar1_7.
        const int position = i + 1;
        const Position& p = positions[i];
        QAction* a = nullptr;
        if (!p.tooltip) {
            a = toolbar_->addSeparator();
        } else {
            a = toolbar_->addAction(icono(p.icon), QString());
            a->setToolTip(QString::fromLatin1(p.tooltip));
            connect(a, &QAction::triggered, this,
                    [this, position] { Toolbar1_ButtonClick(position); });
        }
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(position));
    }
}

void MDIFrm::Load() {
    ProgramState& g = G();
    UbicaForm(this, 0, 0, 7320, 9555);
    // No minimise or maximise box; the close box stays.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // show comes after setWindowFlags, because changing the flags of a window hides it.
    show();
    LeeIni();
    // The connection must be open before IniciaVersion, which reads PARAM through gBase.
    AbreBase();
    g.gFormulario = kFormulario;
    g.gPeriodo201001 = QStringLiteral("201001");
    helpFile_ = g.gSysPath + QStringLiteral("0937") + QLatin1Char('\\') + QStringLiteral("QX937");
    barra_->setNumdoc(QString());
    barra_->setRazonsocial(QString());
    barra_->setFormulario(g.gFormulario);
    barra_->setPeriodo_ejercicio(QString());
    barra_->setEsruc(QStringLiteral("1"));
    // Without the version the program cannot go on: the engine's error is shown, and the process
    // ends with code 1.
    if (!IniciaVersion()) {
        qx::MsgBox(QStringLiteral("No se puede leer la versión del programa en la tabla de "
                                  "parámetros:\n%1\n\nEjecute la actualización de parámetros "
                                  "del formulario 0937 y vuelva a intentarlo.")
                       .arg(g.gBase->lastError().text),
                   qx::mb::Critical, QStringLiteral("Error al iniciar el programa"));
        qx::EndProcess(1);
    }
    g.gRecuperar = false;
    // Set last, so that changeEvent leaves the placement alone until Load has finished.
    loaded_ = true;
}

void MDIFrm::pCuadra() {
    UbicaForm(this, -60, -60, 7440, 9720);
}

bool MDIFrm::IniciaVersion() {
    ProgramState& g = G();
    // Cleared first, so that a failed read or a missing row leaves both values empty.
    g.gVersion.clear();
    g.gFechaVersion.clear();
    // When several rows match, only the first one by rowid is used.
    QSqlQuery q = g.gBase->select(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? "
                                                 "AND Argumento = ? ORDER BY rowid"),
                                  {qxparam::kModuleVersion, kFormulario});
    if (!g.gBase->ok())
        return false;
    // A missing row is not a failure: the result is still true, with an empty version and date.
    if (q.next()) {
        const QString funcion = q.value(0).toString();
        // The version and the date are both cut out of the same Funcion text.
        g.gVersion = qxparam::version::Version.cut(funcion);
        g.gFechaVersion = qxparam::version::ReleaseDate.cut(funcion);
    }
    // A query that fails while its rows are being read still makes the result false.
    return q.lastError().type() == QSqlError::NoError;
}

QUrl MDIFrm::versionUrl(const QString& version, const QString& fecha) {
    // Each value is encoded, so that nothing read from the database can change the address.
    auto value = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QUrl url(kServidorTributario +
             QStringLiteral("/kvr/kvrdown/independientes/independientes.htm"));
    // With version "5.7" and date "05/03/2010", the query is p=0937&v=5.7&f=05032010. A date that
    // is not a valid date leaves f empty.
    url.setQuery(QStringLiteral("p=") + value(kFormulario) + QStringLiteral("&v=") +
                     value(version) + QStringLiteral("&f=") + value(fechaCompacta(fecha)),
                 QUrl::StrictMode);
    url.setFragment(QStringLiteral("p937"));
    return url;
}

void MDIFrm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Once loaded, each time the window becomes active it is put back at its fixed place and size.
    if (loaded_ && event->type() == QEvent::ActivationChange && isActiveWindow())
        pCuadra();
}

// Commands: the globals each one sets, then its window.

void MDIFrm::mnuNueva_Click() {
    ProgramState& g = G();
    g.gModo = ModoNuevo;
    g.gEnviada = false;
    WindowFactory::instance().showModal(ventana::frm937, this);
}

void MDIFrm::mnuModificar_Click() {
    ProgramState& g = G();
    g.gMenuEnviadas = false;
    g.gEnviada = false;
    g.gCambioOrden = false;
    g.gModo = ModoAbrir;
    // Other child windows are closed before the list opens; Nueva and Eliminar do not close them.
    CierraHijos();
    WindowFactory::instance().showModal(ventana::frmModFor, this);
}

void MDIFrm::mnuEliminar_Click() {
    ProgramState& g = G();
    g.gEnviada = false;
    g.gCambioOrden = false;
    g.gMenuEnviadas = false;
    g.gModo = ModoEliminar;
    // Opens the same list window as Modificar; only gModo and the flags tell the two apart.
    WindowFactory::instance().showModal(ventana::frmModFor, this);
}

void MDIFrm::mnuImprimir_Click() {
    ProgramState& g = G();
    g.gEnviada = false;
    g.gMenuEnviadas = false;
    WindowFactory::instance().showModal(ventana::frmImprimir, this);
}

void MDIFrm::mnuSalir_Click() {
    // The window is closed, the shared connection is released by resetting gBase, and then the
    // process ends with code 0.
    close();
    G().gBase.reset();
    qx::EndProcess(0);
}

void MDIFrm::mnuRegistrar_Click() {
    ProgramState& g = G();
    g.gEnviada = true;
    g.gModo = ModoAbrir;
    g.gCambioOrden = false;
    WindowFactory::instance().showModal(ventana::frmAbrirEnv, this, true);
}

void MDIFrm::mnuEliminarE_Click() {
    ProgramState& g = G();
    g.gModo = ModoEliminar;
    g.gEnviada = false;
    // This flag is the only difference from the Eliminar command of the first menu, which opens
    // the same window with it false.
    g.gMenuEnviadas = true;
    CierraHijos();
    WindowFactory::instance().showModal(ventana::frmModFor, this);
}

void MDIFrm::mnuRecuperar_Click() {
    ProgramState& g = G();
    g.gEnviada = true;
    // gRecuperar is true only for this call and is cleared once showModal returns. Registrar opens
    // the same window and sees it false.
    g.gRecuperar = true;
    g.gModo = ModoAbrir;
    WindowFactory::instance().showModal(ventana::frmAbrirEnv, this, true);
    g.gRecuperar = false;
}

void MDIFrm::mnuImprimirE_Click() {
    ProgramState& g = G();
    g.gEnviada = false;
    g.gMenuEnviadas = true;
    WindowFactory::instance().showModal(ventana::frmImprimir, this);
}

void MDIFrm::mnuBancos_Click() {
    CierraHijos();
    WindowFactory::instance().showModal(ventana::frmBancos, this, true);
}

void MDIFrm::mnupartidas_Click() {
    CierraHijos();
    WindowFactory::instance().showModal(ventana::frmPartidas1, this);
}

void MDIFrm::mnuVersion_Click() {
    // Whether a browser opened is not reported.
    QDesktopServices::openUrl(versionUrl(G().gVersion, G().gFechaVersion));
}

void MDIFrm::mnuContenido_Click() {
    // The configured path is converted for the file system. An empty path, or one that is not an
    // existing file, gives a warning instead of opening anything.
    const QString path = qx::toFsPath(helpFile_);
    if (helpFile_.isEmpty() || !QFileInfo(path).isFile()) {
        qx::MsgBox(QStringLiteral("No se encuentra el archivo de ayuda %1.").arg(path),
                   qx::mb::Exclamation, windowTitle());
        return;
    }
    // The help file opens in whatever application the system associates with it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MDIFrm::mnuAcerca_Click() {
    WindowFactory::instance().showModal(ventana::frmAcercade, this);
}

void MDIFrm::Toolbar1_ButtonClick(int position) {
    // Positions 6, 8 and 9 are separators and never trigger. Position 2 (Abrir) opens the
    // Modificar list, and any other number falls to default and does nothing.
    switch (position) {
    case 1:
        mnuNueva_Click();
        break;
    case 2:
        mnuModificar_Click();
        break;
    case 3:
        mnuEliminar_Click();
        break;
    case 4:
        mnuImprimir_Click();
        break;
    case 5:
        mnuSalir_Click();
        break;
    case 7:
        mnuRegistrar_Click();
        break;
    case 10:
        mnuContenido_Click();
        break;
    default:
        break;
    }
}

} // namespace qx937
