/*
 * Builds a temporary installation and fills PARAM and APENDICES with the same headings and lines
 * for one period of each regime. It then times loading the lines into the working table, storing
 * them back, and a bare delete-and-insert of the same rows. The benchmarks share the database and
 * key through the global program state, which main sets up before running them and resets
 * afterwards.
 */
#include "appendixload.h"
#include "appendixstore.h"
#include "appendixtables.h"
#include "benchinstalacion.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// Loading and storing a declaration of 10,000 appendix lines, one of each period regime,
// beside a plain bulk insert of the same rows, in a throwaway installation.
namespace {

using namespace qx937;

constexpr int kLineas = 10000;
const QString kAntes = QStringLiteral("201905");
const QString k2019 = QStringLiteral("201910");
const QString kFecha = QStringLiteral("20051201");

// Distinct 12-digit headings per line: i = 5 gives "870000000005".
QString partida(int i) {
    return QStringLiteral("%1").arg(870000000000LL + i, 12, 10, QLatin1Char('0'));
}

// The global period is set before ClaveDeclaracion::actual() is called, and the key is taken from
// that call.
ClaveDeclaracion clave(const QString& periodo) {
    G().gPeriodo = periodo;
    return ClaveDeclaracion::actual();
}

// A heading row for every line, kinds 1-3 in turn (a cigar line every third of kind 3).
bool llena(qx::Database& db) {
    using namespace qxparam::tariff;
    QList<QVariantList> param;
    QList<QVariantList> lineas;
    for (const QString& periodo : {kAntes, k2019}) {
        const bool desde = periodo == k2019;
        for (int i = 0; i < kLineas; ++i) {
            // From 201910 the kinds cycle 1 to 10; before, 1 to 3. The rate code is the kind as
            // two digits from 201910 (7 gives "07"); before, it is "0" plus the kind with 3
            // written as 9, so kind 3 gives "09".
            const int tipo = desde ? 1 + i % 10 : 1 + i % 3;
            QString argumento, funcion;
            Heading.put(argumento, partida(i));
            StartDate.put(argumento, kFecha);
            Description.put(funcion, QStringLiteral("PARTIDA %1").arg(i));
            RateCode.put(funcion, desde ? QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("0%1").arg(tipo == 3 ? 9 : tipo));
            Rate.put(funcion, QStringLiteral("0.10"));
            BaseBox.put(funcion, QStringLiteral("644"));
            TaxBox.put(funcion, QStringLiteral("647"));
            param.append({desde ? qxparam::kTariffFrom201910 : qxparam::kTariffBefore201910,
                          argumento, funcion});
            // From 201910 a line of kind 10 is stored with tip_apendice 0; i = 9 gives kind 10 and
            // a stored 0.
            lineas.append({QStringLiteral("20100066603"), periodo, desde && tipo == 10 ? 0 : tipo,
                           partida(i), kFecha, QStringLiteral("1500.00"), QStringLiteral("10.000"),
                           QStringLiteral("150")});
        }
    }
    // All 40,000 rows go in one transaction: 20,000 PARAM rows and 20,000 lines. The chain stops
    // at the first failure, so commit runs only when both inserts succeeded.
    qx::Transaction t(db);
    return t.started() &&
           db.execEach(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                                      "Correl_Param) VALUES (?, ?, ?, '')"),
                       param) &&
           db.execEach(QStringLiteral("INSERT INTO APENDICES (tip_doc_d, doc_id_d, periodo, "
                                      "formulario, semana, tip_apendice, cod_partida, "
                                      "fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
                                      "mto_tributo, cNumero) VALUES (6, ?, ?, '0937', 0, ?, ?, "
                                      "?, ?, ?, ?, '000000')"),
                       lineas) &&
           t.commit();
}

void BM_Load(benchmark::State& state, const QString& periodo) {
    qx::Database& db = *G().gBase;
    RepositorioApendices repo(db);
    const bool desde = periodo == k2019;
    for (auto _ : state) {
        // Emptying the working table is left out of the timing, so every timed load starts from an
        // empty table.
        state.PauseTiming();
        repo.vaciaTrabajo();
        state.ResumeTiming();
        const bool ok =
            desde ? CargaTemporal_2019(repo, clave(periodo)) : CargaTemporal(repo, clave(periodo));
        if (!ok)
            state.SkipWithError(qPrintable(db.lastError().text));
    }
    // Throughput is counted in lines: each iteration handles all kLineas of them.
    state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK_CAPTURE(BM_Load, before201910, kAntes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, from201910, k2019)->Unit(benchmark::kMillisecond);

// The working table holds the declaration's lines; every line is stored again.
void BM_Store(benchmark::State& state, const QString& periodo) {
    qx::Database& db = *G().gBase;
    RepositorioApendices repo(db);
    const bool desde = periodo == k2019;
    // The load runs once, untimed, so every timed iteration stores the same loaded lines again.
    repo.vaciaTrabajo();
    desde ? CargaTemporal_2019(repo, clave(periodo)) : CargaTemporal(repo, clave(periodo));
    const Regimen regimen = desde ? Regimen::Desde201910 : Regimen::Antes201910;
    const QString codigos = codigosAGrabar(regimen, {});
    for (auto _ : state) {
        const auto r = desde ? GrabarGrilla_2019(repo, clave(periodo), codigos)
                             : GrabarGrilla(repo, clave(periodo), codigos);
        // A missing result or no stored appendix lines marks the run as failed.
        if (!r || r->nRegApendices == 0)
            state.SkipWithError("the lines were not stored");
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK_CAPTURE(BM_Store, before201910, kAntes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Store, from201910, k2019)->Unit(benchmark::kMillisecond);

// The floor: the same rows deleted and inserted with one prepared statement, nothing else.
void BM_BulkInsert(benchmark::State& state) {
    qx::Database& db = *G().gBase;
    QList<QVariantList> filas;
    // The rows of the before-201910 period as llena builds them, kinds 1 to 3.
    for (int i = 0; i < kLineas; ++i)
        filas.append({QStringLiteral("20100066603"), kAntes, 1 + i % 3, partida(i), kFecha,
                      QStringLiteral("1500.00"), QStringLiteral("10.000"), QStringLiteral("150")});
    for (auto _ : state) {
        qx::Transaction t(db);
        // Each iteration deletes every line of period 201905 and inserts the same 10,000 in one
        // transaction; commit runs only if both steps succeed.
        const bool ok =
            db.exec(QStringLiteral("DELETE FROM APENDICES WHERE periodo = ?"), {kAntes}) &&
            db.execEach(QStringLiteral("INSERT INTO APENDICES (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, tip_apendice, cod_partida, "
                                       "fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
                                       "mto_tributo, cNumero) VALUES (6, ?, ?, '0937', 0, ?, ?, "
                                       "?, ?, ?, ?, '000000')"),
                        filas) &&
            t.commit();
        if (!ok)
            state.SkipWithError(qPrintable(db.lastError().text));
    }
    state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK(BM_BulkInsert)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Both temporary directories live until main returns; WINDIR points into one before the
    // application is created.
    QTemporaryDir windir;
    QTemporaryDir root;
    qputenv("WINDIR", QFile::encodeName(windir.path()));
    QCoreApplication app(argc, argv);

    // Builds an empty installation under root; if that fails, nothing is run.
    if (!instalacionVacia(root.path()))
        return 1;
    ProgramState& g = G();
    g.gBase = qx::Database::open(QDir(root.path()).filePath(qxhost::kDatabaseName), {}, nullptr);
    // The two tables are created before llena fills them; any failure ends with exit status 1.
    if (!g.gBase || !g.gBase->exec(qxupd::kCreaF937APENPV) ||
        !g.gBase->exec(qxupd::kCreaTmpApendices) || !llena(*g.gBase)) {
        std::fprintf(stderr, "the declarations could not be stored\n");
        return 1;
    }
    // The RUC and form match doc_id_d and formulario of every inserted line.
    g.gNumRuc = QStringLiteral("20100066603");
    g.gFormulario = QStringLiteral("0937");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Resets the global state before the temporary directories are removed at return.
    resetProgramState();
    return 0;
}
