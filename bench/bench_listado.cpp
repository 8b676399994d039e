/*
 * Times the appendix listing of two stored declarations, one per period regime, each with 10,000
 * lines in a throwaway installation. main builds the installation, opens its database into gBase,
 * creates the retail-price tables and fills them through llena before registering the benchmarks;
 * each iteration prints the listing into the RPT folder with every appendix switched on.
 */
#include "benchinstalacion.h"
#include "listadofixture.h"
#include "programstate.h"
#include "reporte.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// The appendix listing of a declaration with 10,000 stored lines, one of each period regime,
// written into a report file of a throwaway installation.
namespace {

constexpr int kLineas = 10000;
constexpr int kPartidas = 500; // headings with a parameter row; the rest print "OTRAS TASAS"
const QString k2019 = QStringLiteral("201910");
const QString kAntes = QStringLiteral("201905");

bool llena(qx::Database& db) {
    // One transaction for 1,000 heading rows and 20,000 lines; the first failed insert returns
    // before commit.
    qx::Transaction t(db);
    for (int i = 0; i < kPartidas; ++i) {
        const QString partida = QString::number(220000000000LL + i);
        if (!listadotest::partida(db, qxparam::kTariffFrom201910, partida,
                                  QStringLiteral("20191001"),
                                  QStringLiteral("PARTIDA %1 DEL ARANCEL").arg(i)) ||
            !listadotest::partida(db, qxparam::kTariffBefore201910, partida,
                                  QStringLiteral("20080401"),
                                  QStringLiteral("PARTIDA %1 DEL ARANCEL").arg(i)))
            return false;
    }
    for (int i = 0; i < kLineas; ++i) {
        const QString partida = QString::number(220000000000LL + i);
        const QString importe = QString::number(1000 + i * 37) + QStringLiteral(".25");
        listadotest::Linea nueva(i % 10, partida, QStringLiteral("20191001"), importe,
                                 QStringLiteral("10.000"), QString::number(100 + i));
        // Before 201910 the kind cycles 1 to 4, and only kind-4 lines pass true to agregaLinea.
        const int tipo = 1 + i % 4;
        listadotest::Linea antes(tipo, partida, QStringLiteral("20080401"), importe,
                                 QStringLiteral("10.000"), QString::number(100 + i),
                                 QStringLiteral("1.500"), QStringLiteral("2500.00"));
        if (!listadotest::agregaLinea(db, k2019, nueva) ||
            !listadotest::agregaLinea(db, kAntes, antes, tipo == 4))
            return false;
    }
    return t.commit();
}

void BM_Listado(benchmark::State& state, const QString& periodo, const QString& carpeta) {
    qx937::ContextoReporte ctx;
    listadotest::declaracion(ctx, carpeta, periodo);
    ctx.anexos.fill(true);
    for (auto _ : state) {
        // A failed report ends the benchmark at once instead of timing further failures.
        if (!qx937::ImprimeReporte(ctx)) {
            state.SkipWithError("the listing failed");
            return;
        }
    }
    // Items are lines, so the rate reads as listed lines per second.
    state.SetItemsProcessed(state.iterations() * kLineas);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir windir;
    QTemporaryDir root;
    qputenv("WINDIR", QFile::encodeName(windir.path()));
    QApplication app(argc, argv); // the report run shows the wait pointer

    // The workgroup iteration count is passed as 1000 rather than the default.
    if (!instalacionVacia(root.path(), 1000))
        return 1;
    qx937::G().gBase =
        qx::Database::open(QDir(root.path()).filePath(qxhost::kDatabaseName), {}, nullptr);
    if (!qx937::G().gBase || !listadotest::creaTablasPrecioVenta(*qx937::G().gBase) ||
        !llena(*qx937::G().gBase)) {
        std::fprintf(stderr, "declarations could not be stored\n");
        return 1;
    }
    const QString carpeta = QDir(root.path()).filePath(QStringLiteral("RPT"));
    QDir().mkpath(carpeta);
    // Registered here, not with a macro, because the folder path exists only at run time.
    benchmark::RegisterBenchmark("BM_Listado/from201910", BM_Listado, k2019, carpeta)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Listado/before201910", BM_Listado, kAntes, carpeta)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // gBase is released before main returns, so the connection closes before the temporary
    // directories and the application are destroyed.
    qx937::G().gBase.reset();
    return 0;
}
