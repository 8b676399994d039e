#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

class QAction;
class QLabel;
class QToolBar;

namespace qx {
class BarradeEstadoKVR;
}

namespace qx937 {

inline const QString kCaptionPrincipal = QStringLiteral("0937 ZEQ - Impuesto Dravelo v - 5.7");

// The tax administration's web server, where the version page lives.
inline const QString kServidorTributario = QStringLiteral("https://www.zeq.gob.example");

// The main window: it finishes the start-up when it loads, then only dispatches its menu
// and toolbar commands, each of which sets the program state and opens its window.
class MDIFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFrm(QWidget* parent = nullptr);
    ~MDIFrm() override;

    // The main window of the running program, or null before it exists.
    static MDIFrm* instance();

    // Placement, configuration, connection, status bar and version; shows the window.
    // A failed connection or an unreadable parameter table ends the process.
    void Load();
    // Back to the fixed place and size.
    void pCuadra();
    // gVersion and gFechaVersion from the version row of the parameter table; false when
    // the table cannot be read.
    bool IniciaVersion();

    qx::BarradeEstadoKVR* BarradeEstadoKVR1() const { return barra_; }
    QToolBar* Toolbar1() const { return toolbar_; }
    // The program's help file as the configuration names it.
    const QString& helpFile() const { return helpFile_; }

    // The version page for a version and its date "dd/mm/yyyy".
    static QUrl versionUrl(const QString& version, const QString& fecha);

    // Menu commands.
    void mnuNueva_Click();
    void mnuModificar_Click();
    void mnuEliminar_Click();
    void mnuImprimir_Click();
    void mnuSalir_Click();
    void mnuRegistrar_Click();
    void mnuEliminarE_Click();
    void mnuRecuperar_Click();
    void mnuImprimirE_Click();
    void mnuBancos_Click();
    void mnupartidas_Click();
    void mnuVersion_Click();
    void mnuContenido_Click();
    void mnuAcerca_Click();

    // A toolbar position (1 to 10) as the user clicks it.
    void Toolbar1_ButtonClick(int position);

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    QAction* item(QMenu* menu, const char* name, const QString& caption, void (MDIFrm::*command)());

    qx::BarradeEstadoKVR* barra_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* picture_ = nullptr;
    QLabel* image_ = nullptr;
    QString helpFile_;
    bool loaded_ = false;
};

} // namespace qx937
