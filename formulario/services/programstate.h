#pragma once

#include "database.h"
#include "utilitarios.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace qx937 {

// Open modes of the declaration form.
enum Modo : short { ModoNuevo = 1, ModoAbrir = 2, ModoEliminar = 3 };

// The main program's module globals, in one place. Windows pass their state to each
// other only through these: menus set the mode and flags, choosers copy the chosen
// declaration's key, the declaration form reads them when it loads.
struct ProgramState {
    // Declaration key and open mode.
    short gModo = 0;
    bool gEnviada = false;
    bool gMenuEnviadas = false;
    bool gRecuperar = false;
    bool gCambioOrden = false;
    QString gNumRuc;
    QString gRazonSocial;
    QString gPeriodo;
    short gSemana = 0;
    QString gCorrel;
    QString gNroOrden;
    QString gNroControl;
    QString gFormulario;

    // Configuration, connection and services.
    std::unique_ptr<qx::Database> gBase;
    QString gSysPath;
    QString gRutaBD;
    QString gRutaRpt;
    QString gUsuario;
    std::unique_ptr<qx::IUtilitariosKVR> gUtilitarios;
    QString gVersion;
    QString gFechaVersion;
    QString gTasaLoterias;
    QString gTasaHipicos;
    QString gPeriodo200901;
    QString gPeriodo201001;
    bool gCargando = false;

    // The text file that the next list dialog shows (the inconsistency list after a
    // validation), and the print jobs written to the PDF of QX_PRINTER so far.
    QString gRutaArchivo;
    int gTrabajosPdf = 0;

    // Appendix kind and action being edited, and the rate codes of each kind.
    QStringList gTipoApendice = QStringList(2);
    short gModoApendice = 0;
    QStringList gTipPorPorApendice = QStringList(5); // by kind 1-4; element 0 unused
};

// The one instance of the process.
ProgramState& G();

// The tax administration's component of the run, gUtilitarios; ours when none was set.
qx::IUtilitariosKVR& Utilitarios();

// Back to the start values (for tests that run several scenarios in one process).
void resetProgramState();

} // namespace qx937
