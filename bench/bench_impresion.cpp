// Printing a long report to PDF: read whole and drawn by the print engine, beside a bare
// QPdfWriter loop that draws the same items with nothing around it.
#include "impresion.h"
#include "programstate.h"
#include "textcodec.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sheet count; it is also written into the report's nHojas tag.
constexpr int kHojas = 500;

// A listing-like sheet: a header block of boxes and texts, then 60 plain lines.
QStringList reporteLargo() {
    // Four header tags come first; the sheet items follow.
    QStringList l{QStringLiteral("<!font!>Courier New<!/font!>"),
                  QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(kHojas),
                  QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                  QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>")};
    for (int s = 0; s < kHojas; ++s) {
        // A break item goes only between sheets, so 500 sheets give 499 breaks.
        if (s > 0)
            l << QStringLiteral("pNuevaHoja");
        // Each sheet holds 12 boxes, 20 header texts and 60 rows; box b spans x from 150+1200b to
        // 1350+1200b, so the last box ends at 14550.
        for (int b = 0; b < 12; ++b)
            l << QStringLiteral("pCuadro|%1|300|%2|1640|%3|")
                     .arg(150 + b * 1200)
                     .arg(1350 + b * 1200)
                     .arg(s);
        for (int t = 0; t < 20; ++t)
            l << QStringLiteral("pPos|%1|%2|CAMPO %3 DE CABECERA|%4|8|%5|")
                     .arg(300 + (t % 10) * 1400)
                     .arg(400 + (t / 10) * 600)
                     .arg(t)
                     .arg(t % 3 == 0 ? QStringLiteral("True") : QStringLiteral("False"))
                     .arg(s);
        // Rows step 175 units down, from 1985 for the first to 12310 for the 60th; the row number
        // is right-aligned in four characters.
        for (int r = 0; r < 60; ++r)
            l << QStringLiteral("pPos|10|%1|  %2 2208.40.20.00  VINOS Y OTRAS BEBIDAS      "
                                "1,234,567.00      12.50 %      154,320.88|False|8|%3|")
                     .arg(1810 + 175 * (r + 1))
                     .arg(r + 1, 4)
                     .arg(s);
    }
    return l;
}

struct Datos {
    QTemporaryDir dir;
    QString reporte;
    QString pdf;
    qxreport::Reporte items;
    // Writes the report as CP-1252 lines, parses it once for the bare loop, and points QX_PRINTER
    // at motor.pdf with a pdf: prefix.
    Datos() {
        reporte = dir.filePath(QStringLiteral("00000001.PRN"));
        pdf = dir.filePath(QStringLiteral("motor.pdf"));
        qx::writeCp1252Lines(reporte, reporteLargo());
        items = qxreport::LeeReporte(reporte).reporte;
        qputenv("QX_PRINTER", QFile::encodeName(QStringLiteral("pdf:") + pdf));
    }
};

Datos& datos() {
    // Built on the first call, after main has created the application, and shared by both
    // benchmarks.
    static Datos d;
    return d;
}

void BM_MotorLeeEImprime(benchmark::State& state) {
    Datos& d = datos();
    for (auto _ : state) {
        // Reset before each run so every iteration starts with the same count.
        qx937::G().gTrabajosPdf = 0;
        const qxreport::LecturaReporte l = qxreport::LeeReporte(d.reporte);
        // The file is read again each iteration, so parsing counts in the engine's time.
        if (!l.ok() || !qx937::ImprimeLeido(l.reporte, std::nullopt))
            state.SkipWithError("no se imprimió");
    }
    state.counters["hojas"] = kHojas;
}
// Five fixed iterations, since each one prints 500 sheets.
BENCHMARK(BM_MotorLeeEImprime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QPdfWriterDesnudo(benchmark::State& state) {
    Datos& d = datos();
    const QString ruta = d.dir.filePath(QStringLiteral("desnudo.pdf"));
    for (auto _ : state) {
        QPdfWriter w(ruta);
        w.setResolution(1200);
        w.setPageSize(QPageSize(QPageSize::Letter));
        w.setPageOrientation(QPageLayout::Landscape);
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        p.setPen(QPen(Qt::black, 0));
        // e turns report coordinates into device pixels at 1200 dpi: a coordinate of 1440 becomes
        // 1200.
        const double e = 1200.0 / 1440.0;
        int clave = -1;
        qreal ascenso = 0;
        for (const qxreport::ItemReporte& it : d.items.items) {
            switch (it.tipo) {
            case qxreport::TipoItem::NuevaHoja:
                w.newPage();
                break;
            case qxreport::TipoItem::Texto: {
                // The key packs size and bold so the font is rebuilt only on a change: size 8 bold
                // gives 17, plain gives 16.
                const int k = it.tamanio * 2 + it.negrita;
                if (k != clave) {
                    QFont f(QStringLiteral("Liberation Mono"));
                    // Size 8 gives round(8*20*0.8333) = 133 pixels.
                    f.setPixelSize(qRound(it.tamanio * 20 * e));
                    f.setBold(it.negrita);
                    p.setFont(f);
                    ascenso = QFontMetricsF(f, &w).ascent();
                    clave = k;
                }
                // drawText takes the baseline, so adding the ascent puts the item's y at the top
                // of the text.
                p.drawText(QPointF(it.x * e, it.y * e + ascenso), it.texto);
                break;
            }
            case qxreport::TipoItem::Cuadro:
                p.drawRect(QRectF(QPointF(it.x * e, it.y * e), QPointF(it.x2 * e, it.y2 * e)));
                break;
            default:
                break;
            }
        }
    }
}
BENCHMARK(BM_QPdfWriterDesnudo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
