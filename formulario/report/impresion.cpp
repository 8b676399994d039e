/*
 * Sends a parsed report to a printer or a PDF file as one Qt print job and turns each failure into
 * a FalloImpresion. preparaDestino must run first: it picks the target and fixes the paper.
 * imprimeEn then opens the painter lazily and draws the items. ImprimeLeido runs both under the
 * wait pointer and reports any failure, and ImprimeArchivo reads the file through leeParaVer
 * before calling ImprimeLeido. The only shared state is the run-wide PDF job counter in G().
 */
#include "impresion.h"

#include "avisos.h"
#include "escritor.h"
#include "formutils.h"
#include "messages.h"
#include "programstate.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace qx937 {

namespace {

FalloImpresion falloDe(int numero, const QString& descripcion) {
    return {numero, descripcion};
}

// The printer refused the job or a page: a PDF names its file, a printer its name.
FalloImpresion falloDeImpresora(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return falloDe(
            qxreport::err::AccesoArchivo,
            QStringLiteral("No se puede escribir el archivo %1").arg(printer.outputFileName()));
    return falloDe(
        qxreport::err::SinImpresora,
        QStringLiteral("La impresora %1 no acepta el trabajo").arg(printer.printerName()));
}

} // namespace

std::optional<FalloImpresion> preparaDestino(QPrinter& printer) {
    static const QLatin1String kPdf("pdf:");
    const QString destino = qEnvironmentVariable("QX_PRINTER");
    if (destino.startsWith(kPdf)) {
        QString ruta = destino.mid(kPdf.size());
        // The counter is incremented before it is tested, so the first PDF job keeps the plain
        // path. With "out.PDF" the second job writes "out2.PDF"; a path without ".pdf", such as
        // "out", becomes "out2".
        const int trabajo = ++G().gTrabajosPdf;
        if (trabajo > 1) {
            const bool pdf = ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
            ruta.insert(pdf ? ruta.size() - 4 : ruta.size(), QString::number(trabajo));
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ruta);
    } else {
        const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
        // With no default printer there is no name to report, so the description stays empty.
        if (predeterminada.isNull())
            return falloDe(qxreport::err::SinImpresora, QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(predeterminada.printerName());
    }
    // Full-page mode with zero margins puts the drawing origin at the paper's corner rather than
    // at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return std::nullopt;
}

std::optional<FalloImpresion> imprimeEn(QPrinter& printer, const qxreport::Reporte& reporte,
                                        std::optional<qxreport::RangoHojas> rango) {
    // The tag may stand anywhere in the file: the whole job takes it before it starts.
    printer.setPageOrientation(reporte.horizontal() ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
    QPainter painter;
    std::optional<qxreport::Dibujante> dibujante;
    // Set only when a page already exists, so sheet breaks before the first drawn item never add a
    // blank page. Several breaks in a row give a single new page, and skipped items keep the break
    // pending.
    bool saltoPendiente = false;
    for (const qxreport::ItemReporte& item : reporte.items) {
        if (item.tipo == qxreport::TipoItem::NuevaHoja) {
            saltoPendiente = dibujante.has_value();
            continue;
        }
        if (!qxreport::esDibujable(item) || (rango && !rango->contiene(item.hoja)))
            continue;
        // A page only for a sheet that draws something: a range leaves no blank pages.
        if (!dibujante) {
            if (!painter.begin(&printer))
                return falloDeImpresora(printer);
            // The scale is device dots per report unit: the printer's dots per inch divided by
            // kTwipsPorPulgada.
            dibujante.emplace(painter, printer.resolution() / double(qxreport::kTwipsPorPulgada));
        } else if (saltoPendiente) {
            if (!printer.newPage()) {
                // The failure text is built before abort(), which ends the job.
                const FalloImpresion fallo = falloDeImpresora(printer);
                printer.abort();
                painter.end();
                return fallo;
            }
        }
        saltoPendiente = false;
        dibujante->dibuja(item);
    }
    // The painter never began, so there is nothing to end.
    if (!dibujante)
        return falloDe(qxreport::err::SinInformacion, QString());
    if (!painter.end())
        return falloDeImpresora(printer);
    return std::nullopt;
}

bool ImprimeLeido(const qxreport::Reporte& reporte, std::optional<qxreport::RangoHojas> rango) {
    std::optional<FalloImpresion> fallo;
    {
        Reloj reloj;
        QPrinter printer(QPrinter::HighResolution);
        fallo = preparaDestino(printer);
        if (!fallo)
            fallo = imprimeEn(printer, reporte, rango);
    }
    if (fallo)
        qxreport::AvisaFallo(fallo->numero, fallo->descripcion);
    return !fallo;
}

Lectura leeParaVer(const QString& ruta, qxreport::Reporte& reporte) {
    if (!Utilitarios().ArchivoExiste(ruta)) {
        qx::MsgBox(QStringLiteral("Archivo Físico del Reporte no Existe"), qx::mb::Critical,
                   QStringLiteral("Error al Imprimir"));
        return Lectura::NoExiste;
    }
    qxreport::LecturaReporte lectura;
    {
        Reloj reloj;
        lectura = qxreport::LeeReporte(ruta);
    }
    // A positive line number means parsing stopped at that line. Otherwise the file itself could
    // not be read, and lectura.error already holds the message.
    if (!lectura.ok()) {
        // Nothing of a damaged report is shown or printed.
        if (lectura.lineaError > 0)
            qxreport::AvisaFallo(
                qxreport::err::ReporteDanado,
                QStringLiteral("El reporte %1 está dañado en la línea %2: %3")
                    .arg(ruta, QString::number(lectura.lineaError), lectura.error));
        else
            qxreport::AvisaFallo(qxreport::err::AccesoArchivo, lectura.error);
        return Lectura::Danada;
    }
    // The caller's report is changed only on success.
    reporte = std::move(lectura.reporte);
    return Lectura::Leido;
}

bool ImprimeArchivo(const QString& ruta, std::optional<qxreport::RangoHojas> rango) {
    qxreport::Reporte reporte;
    // Returns false for a missing or damaged file as well as for a failed print.
    if (leeParaVer(ruta, reporte) != Lectura::Leido)
        return false;
    return ImprimeLeido(reporte, rango);
}

} // namespace qx937
