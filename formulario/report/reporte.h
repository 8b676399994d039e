#pragma once

#include "escritor.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

// The report run of the main program: one declaration printed into a registered report
// file by the sheet or listing procedures, which write through the context's writer.
namespace qx937 {

// The print dialog's options (OptImp).
enum class OpcionImpresion { Declaracion = 0, Anexos = 1 };

// Everything a sheet or listing reads, set by the print dialog before the run, and the
// writer they write with. A value: the sheets never reach into dialog controls.
struct ContextoReporte {
    // The registered report file: report folder and name as registered ("00000124.PRN").
    QString carpeta;
    QString archivo;

    // The declaration printed and its header fields.
    QString numRuc;
    QString razonSocial;
    QString periodo;  // yyyymm
    short semana = 0; // 0: monthly
    QString formulario;
    QString correl; // history sequence of a sent copy
    QString nroControl;
    QString nroOrden;      // not blank: a sent declaration (control and order line)
    bool enviadas = false; // listed from the sent-declarations menu: read the sent tables

    // Print arrays: stored box values by box number (1-800 and 861-999); a box without a
    // stored row reads as empty text.
    std::map<int, QString> casillas;
    QString casilla(int numero) const;
    // From the header row: "1" when amending, cheque number, bank.
    QString rectifica;
    QString nroCheque;
    QString bcoLibrad;

    // The print dialog's options: what to print and the annexes ticked (chkAnexos 0-6).
    OpcionImpresion opcion = OpcionImpresion::Declaracion;
    std::array<bool, 7> anexos{};

    // Written by the sheets while the run lasts.
    QString totalHojas; // sheets of a listing, for "(n/total)"
    QString linea;      // the line being built
    qxreport::Escritor escritor;

    // The period regime: "201910" or later, compared as text.
    bool desde201910() const;
};

// Copies the chosen declaration's key and header fields and the report folder from the
// program state (gNumRuc, gRazonSocial, gPeriodo, gSemana, gFormulario, gCorrel,
// gNroControl, gNroOrden, gMenuEnviadas, gRutaRpt).
void cargaDelPrograma(ContextoReporte& ctx);

// The procedures of one period regime: the declaration's sheets in order (the first writes
// the report's four tags), and the appendix listing, given its first sheet index.
using HojaReporte = std::function<void(ContextoReporte&)>;
using ListadoReporte = std::function<void(ContextoReporte&, int primeraHoja)>;
struct ProcedimientosRegimen {
    std::vector<HojaReporte> hojas;
    ListadoReporte listado;
};
struct TablaHojas {
    ProcedimientosRegimen antes201910;
    ProcedimientosRegimen desde201910;
};

// The program's own sheets and listings (tablahojas.cpp).
const TablaHojas& hojasDelPrograma();

// Writes the report file: checks the name, creates the file in the folder, sets the
// writer (sheets of 83 lines, listing top 1810, sheet 1, no lines), runs the option's
// procedures for the period's regime and closes the file, with the wait pointer. Any
// failure (qxreport::ErrorReporte or another exception of a procedure) is told in a box
// titled "Impresión", the file is closed and removed, and false comes back: the caller
// then shows neither preview nor print.
bool ImprimeReporte(ContextoReporte& ctx, const TablaHojas& tabla = hojasDelPrograma());

// The header of a portrait declaration sheet (index 0-3, "(n/4)"); a sheet other than
// the first starts with the sheet break.
void pCabeceraV(ContextoReporte& ctx, int iHoja);
// The header of a landscape listing sheet, "(n/total)".
void pCabeceraH(ContextoReporte& ctx, int iHoja, const QString& totalHojas);

// Blanks in front up to the width (at most 80); a longer text comes back whole.
QString AlineaDerecha(const QString& sTexto, int ancho);

} // namespace qx937
