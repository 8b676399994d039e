/*
 * Compares the updater's load of a 100,000-row parameter file with the plainest SQLite bulk insert
 * of the same rows into the same PARAM table. One fixture, built on first use, creates the host
 * tables in a temporary database, writes the file as CP-1252 lines and keeps each row's four
 * column texts for the bare insert. Both benchmarks empty PARAM outside the timed region before
 * each iteration and are timed on wall-clock time for at least three seconds.
 */
#include "database.h"
#include "hostinit.h"
#include "linefiles.h"
#include "paramcatalog.h"
#include "paramfile.h"
#include "textcodec.h"
#include "updaterrun.h"
#include "updaterstate.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>
#include <vector>

// Loading the tax administration's parameter file against the fastest plain way to put the
// same rows into SQLite: one transaction, one prepared insert.
namespace {

constexpr int kRows = 100000;

struct Fixture {
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("bench.db"));
    QString file = dir.filePath(qxupd::kArchivoParametros);
    // Each row's column texts as std::string; they stay alive in the static fixture, which the
    // SQLITE_STATIC bindings rely on.
    std::vector<std::array<std::string, 4>> rows;

    Fixture() {
        QString error;
        if (!qxhost::createHostTables(database, &error))
            qFatal("%s", qPrintable(error));
        QStringList lines;
        for (int i = 0; i < kRows; ++i) {
            // Odd rows carry the from-201910 tariff number and date, even rows the earlier ones.
            const QString numero =
                i % 2 ? qxparam::kTariffFrom201910 : qxparam::kTariffBefore201910;
            QString argumento;
            qxparam::tariff::Heading.put(argumento, QString::number(100000000000LL + i));
            qxparam::tariff::StartDate.put(argumento, i % 2 ? QStringLiteral("20191001")
                                                            : QStringLiteral("20030101"));
            QString funcion;
            qxparam::tariff::Description.put(funcion,
                                             QStringLiteral("PRODUCTO GRAVADO NUMERO %1").arg(i));
            qxparam::tariff::RateCode.put(
                funcion, QStringLiteral("%1").arg(2 + i % 12, 2, 10, QLatin1Char('0')));
            qxparam::tariff::Rate.put(funcion, QStringLiteral("0.20"));
            qxparam::tariff::BaseBox.put(funcion, QStringLiteral("620"));
            qxparam::tariff::TaxBox.put(funcion, QStringLiteral("627"));
            qxparam::tariff::Weekly.put(funcion, QStringLiteral("0"));
            // correl cycles 000 to 999: row 1234 gives 234.
            const QString correl = QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0'));
            // Each line is number|argument|function|correl| with a closing bar.
            lines.append(numero + QLatin1Char('|') + argumento + QLatin1Char('|') + funcion +
                         QLatin1Char('|') + correl + QLatin1Char('|'));
            rows.push_back({numero.toStdString(), argumento.toStdString(), funcion.toStdString(),
                            correl.toStdString()});
        }
        if (!qx::writeCp1252Lines(file, lines))
            qFatal("cannot write %s", qPrintable(file));
    }

    void emptyTable() const {
        sqlite3* db = nullptr;
        // Opens its own connection and closes it at once, so none stays open into the timed part.
        sqlite3_open(database.toUtf8().constData(), &db);
        sqlite3_exec(db, "DELETE FROM PARAM", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_UpdaterLoadsParameterFile(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // Emptying runs untimed; it also means each load starts from an empty table, so rows never
        // pile up across iterations.
        state.PauseTiming();
        f.emptyTable();
        state.ResumeTiming();
        qxupd::UpdaterState& u = qxupd::U();
        qx::DbError error;
        u.gBase = qx::Database::open(f.database, {}, &error);
        // CargaFilasParam receives only the rows, so the database and its transaction are put into
        // the updater state first; CierraActualizacion ends the load.
        u.gTransaccion = std::make_unique<qx::Transaction>(*u.gBase);
        QString problem;
        const QList<qxupd::FilaParam> filas =
            qxupd::LeeParametros(f.file, *qxupd::LeeHastaLineaVacia(f.file), &problem);
        qxupd::CargaFilasParam(filas);
        qxupd::CierraActualizacion();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_UpdaterLoadsParameterFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PlainSqliteBulkInsert(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyTable();
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(f.database.toUtf8().constData(), &db);
        // All inserts share one transaction and one prepared statement, reset and rebound per row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                           "VALUES (?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (const auto& row : f.rows) {
            for (int c = 0; c < 4; ++c)
                sqlite3_bind_text(insert, c + 1, row[c].data(), static_cast<int>(row[c].size()),
                                  SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainSqliteBulkInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
