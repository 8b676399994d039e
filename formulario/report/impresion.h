#pragma once

#include "dibujo.h"
#include "lector.h"

#include <QString>
#include <optional>

class QPrinter;

// Printing a report file: read whole, then drawn on a printer as one job. Any window of
// the program may print through here.
namespace qx937 {

struct FalloImpresion {
    int numero = 0; // as the print failures are numbered (qxreport::err)
    QString descripcion;
};

// Sets up the target of a new job: with the environment variable QX_PRINTER set to
// "pdf:PATH" a PDF file at PATH (the run's second job at PATH with "2" before ".pdf", and
// so on), else the system's default printer. Letter paper, portrait, the whole paper with
// no margins. A failure when there is no printer.
std::optional<FalloImpresion> preparaDestino(QPrinter& printer);

// Draws the report on the printer as one job, landscape when the report says so. A page
// starts when the first item of a sheet is drawn, and a sheet break starts the next one;
// with a range, the items of sheets outside it are passed over. Nothing to draw is a
// failure (err::SinInformacion); a printer that fails aborts the job.
std::optional<FalloImpresion> imprimeEn(QPrinter& printer, const qxreport::Reporte& reporte,
                                        std::optional<qxreport::RangoHojas> rango);

// One job to the target of preparaDestino, with the wait pointer; a failure is told in
// the box titled "Impresión". True when the job was printed.
bool ImprimeLeido(const qxreport::Reporte& reporte, std::optional<qxreport::RangoHojas> rango);

// How a report file to show or print was read.
enum class Lectura { Leido, NoExiste, Danada };

// Reads a whole report file for the preview or the printer and tells the user when it
// cannot: "Archivo Físico del Reporte no Existe" (title "Error al Imprimir") for a missing
// file, the "Impresión" texts for a file that cannot be read to its end.
Lectura leeParaVer(const QString& ruta, qxreport::Reporte& reporte);

// Reads and prints a report file, every sheet or those of the range. True when printed.
bool ImprimeArchivo(const QString& ruta, std::optional<qxreport::RangoHojas> rango = {});

} // namespace qx937
