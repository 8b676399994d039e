/*
 * Times the declaration checker at three depths on a throwaway installation: the rule set alone on
 * an open connection, a whole run inside this process through runChecker, and the built QX937CHK
 * program started as a child process. main has to finish first: it sets the environment, builds an
 * empty installation and stores 10,000 consistent lines for each period before any benchmark runs.
 * Each benchmark is registered once per period regime.
 */
#include "benchinstalacion.h"
#include "checker.h"
#include "chkfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

// The checker on declarations of 10,000 appendix lines, one of each period regime, in a
// throwaway installation.
namespace {

constexpr int kLineas = 10000;
const QString k2019 = QStringLiteral("201910");
const QString kAntes = QStringLiteral("201905");

// Anything but kConsistente skips the run with an error, so a failing declaration never yields a
// timing.
void report(benchmark::State& state, int status) {
    if (status != qxchk::kConsistente)
        state.SkipWithError("the declaration did not pass");
}

// The rule set alone, on a connection opened as the checker opens it.
void BM_Rules(benchmark::State& state, const QString& periodo) {
    qxchk::Estado e;
    if (!qxchk::LeeIni(e)) {
        state.SkipWithError("no connection");
        return;
    }
    // The record is parsed and the rules picked once, outside the loop, so only the rule
    // evaluation is timed.
    const auto registro = qxchk::RegistroComando::parse(chktest::record(periodo, 0), nullptr);
    qxchk::Consultas consultas(*e.base, qxchk::ClaveDeclaracion::de(*registro));
    const qxchk::Reglas programa = qxchk::reglasDelPrograma();
    const qxchk::ConjuntoReglas& reglas = qxchk::reglasDelPeriodo(programa, periodo);
    for (auto _ : state) {
        qxchk::Hallazgos hallazgos;
        reglas(consultas, hallazgos);
        // A fresh findings list per iteration; any finding means the stored lines were not
        // consistent.
        if (!hallazgos.vacio())
            state.SkipWithError("the declaration did not pass");
    }
    // Counting each iteration as 10,000 lines makes the reported rate lines checked per second.
    state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK_CAPTURE(BM_Rules, from201910, k2019)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rules, before201910, kAntes)->Unit(benchmark::kMillisecond);

// A whole run inside this process: lock, INI, connection, rules.
void BM_Checker(benchmark::State& state, const QString& periodo) {
    const QStringList args = {chktest::record(periodo, 0)};
    for (auto _ : state)
        report(state, qxchk::runChecker(args));
    state.SetItemsProcessed(state.iterations() * kLineas);
}
BENCHMARK_CAPTURE(BM_Checker, from201910, k2019)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Checker, before201910, kAntes)->Unit(benchmark::kMillisecond);

// The built program as the host starts it.
void BM_Program(benchmark::State& state, const QString& periodo) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("QX937CHK");
    for (auto _ : state) {
        QProcess p;
        p.start(program, {chktest::record(periodo, 0)});
        p.waitForFinished(-1);
        // An abnormal exit is passed on as -1 instead of its exit code.
        report(state, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1);
    }
}
BENCHMARK_CAPTURE(BM_Program, from201910, k2019)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Program, before201910, kAntes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    QTemporaryDir windir;
    QTemporaryDir root;
    // The runtime directory is made owner-only and the variables are set before QCoreApplication
    // is built, so Qt and the checker read them from the start.
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("WINDIR", QFile::encodeName(windir.path()));
    QCoreApplication app(argc, argv);

    if (!instalacionVacia(root.path()))
        return 1;
    {
        // Opened in its own block so this handle is released before the benchmarks connect.
        auto db =
            qx::Database::open(QDir(root.path()).filePath(qxhost::kDatabaseName), {}, nullptr);
        if (!db || !chktest::createF937APENPV(*db) ||
            !chktest::addConsistent(*db, k2019, kLineas) ||
            !chktest::addConsistent(*db, kAntes, kLineas)) {
            std::fprintf(stderr, "declarations could not be stored\n");
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
