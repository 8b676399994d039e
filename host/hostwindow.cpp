/*
 * Builds and runs the host's launcher window. The constructor lays out a heading, the installation
 * folder read from the INI option SysPath, and one button per program. Each button calls
 * startProgram with a program's file name. startProgram looks for that file in binDir_, starts it
 * detached with that folder as working directory, and reports either in the status label or in a
 * message box. runHostWindow checks for a display before any QApplication exists, then places the
 * window with lugarVentana and runs the event loop.
 */
#include "hostwindow.h"

#include "connection.h"
#include "messages.h"
#include "placement.h"
#include "widgetapp.h"
#include "xdesktop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTextStream>
#include <QVBoxLayout>

namespace qxhost {

namespace {

// Used both as the window title and as the title of every message box here; the class comment
// needs the window titled exactly this.
const QString kTitulo = QStringLiteral("Korvalia");

// A two-line, left-aligned button with the caption over the detail; the minimum height of 56 keeps
// both lines visible.
QPushButton* programButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& detail) {
    auto* b = new QPushButton(caption + QLatin1Char('\n') + detail, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(56);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 14px; }"));
    return b;
}

} // namespace

HostWindow::HostWindow(const QString& binDir, QWidget* parent)
    : QMainWindow(parent)
    , binDir_(binDir) {
    setObjectName(QStringLiteral("Korvalia"));
    setWindowTitle(kTitulo);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(18, 16, 18, 12);
    layout->setSpacing(10);

    auto* heading = new QLabel(QStringLiteral("Programas de declaración instalados"), central);
    heading->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = heading->font();
    f.setBold(true);
    // The heading is drawn a quarter larger than the default font, in bold.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    heading->setFont(f);
    layout->addWidget(heading);

    // Trimmed, so an option holding only blanks reads as no installation.
    const QString sysPath = qx::iniOption(QStringLiteral("SysPath")).trimmed();
    auto* installed =
        new QLabel(sysPath.isEmpty() ? QStringLiteral("Sin instalación (falta QX000.INI).")
                                     : QStringLiteral("Instalación: %1").arg(sysPath),
                   central);
    installed->setObjectName(QStringLiteral("lblInstalacion"));
    layout->addWidget(installed);

    auto* line = new QFrame(central);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    QPushButton* declaracion = programButton(
        central, "cmdQX937", QStringLiteral("Formulario 0937 - Impuesto Dravelo (QX937)"),
        QStringLiteral("Preparar, validar, grabar e imprimir declaraciones"));
    QPushButton* actualizar = programButton(
        central, "cmdQX937UPD", QStringLiteral("Actualizar parámetros del 0937 (QX937UPD)"),
        QStringLiteral("Cargar tasas y partidas arancelarias después de instalar"));
    layout->addWidget(declaracion);
    layout->addWidget(actualizar);
    layout->addStretch();
    setCentralWidget(central);

    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("lblEstado"));
    statusBar()->addWidget(estado_, 1);

    // Each button passes the program's file name in binDir_ and the phrase that the messages put
    // after "programa de".
    connect(declaracion, &QPushButton::clicked, this,
            [this] { startProgram(QStringLiteral("QX937"), QStringLiteral("la declaración")); });
    connect(actualizar, &QPushButton::clicked, this, [this] {
        startProgram(QStringLiteral("QX937UPD"), QStringLiteral("la actualización"));
    });
    resize(460, 300);
}

bool HostWindow::startProgram(const QString& program, const QString& description) {
    const QString path = QDir(binDir_).filePath(program);
    const QFileInfo info(path);
    // Both conditions are tested first, so a missing file or one without execute permission gets
    // its own message rather than only startDetached's false.
    if (!info.isFile() || !info.isExecutable()) {
        qx::MsgBox(QStringLiteral("No se encuentra el programa de %1 (%2).").arg(description, path),
                   qx::mb::Exclamation, kTitulo);
        return false;
    }
    // Detached with binDir_ as working directory: the program runs on its own and is not tracked
    // or waited for by this window.
    if (!QProcess::startDetached(path, {}, binDir_)) {
        qx::MsgBox(
            QStringLiteral("No se pudo iniciar el programa de %1 (%2).").arg(description, path),
            qx::mb::Critical, kTitulo);
        return false;
    }
    // The status label is written only here, so it shows the last program started.
    estado_->setText(QStringLiteral("Se inició %1.").arg(program));
    return true;
}

// With an available area of 1920x1080 at the origin and a 480x330 frame: (1919,1079)+(1,1) is
// (1920,1080), less the margin 24 and the frame gives (1416,726).
QPoint lugarVentana(const QRect& area, const QSize& frame) {
    constexpr int kMargen = 24;
    return area.bottomRight() + QPoint(1, 1) - QPoint(kMargen, kMargen) -
           QPoint(frame.width(), frame.height());
}

int runHostWindow(int& argc, char** argv) {
    qx::preferX11();
    // Tested before constructing QApplication, so a missing display ends with this message and
    // status 1.
    if (!qx::windowSystemAvailable()) {
        QTextStream(stderr) << "qxhost: no display to show the window \"" << kTitulo
                            << "\" on (DISPLAY is not set or does not answer)\n";
        return 1;
    }
    QApplication app(argc, argv);
    qx::setUpWidgetApplication();
    // applicationDirPath needs the QApplication built above; programs are looked for next to
    // qxhost itself.
    HostWindow window(QCoreApplication::applicationDirPath());
    qx::placeInsideScreen(&window, lugarVentana);
    window.show();
    return app.exec();
}

} // namespace qxhost
