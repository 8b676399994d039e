// One typed amount through the whole recalculation of a loaded declaration: box 240 (lottery
// income: base, tax, its copies, the column's guard and total) and box 218 (taxed purchases:
// tax to pay, guard, total), the longest chains of the table.
#include "boxcatalog.h"
#include "declarationmodel.h"
#include "dispatch.h"
#include "programstate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qx937;

// Every stored box holds an amount, written as the load writes it (no rule runs).
struct Declaracion {
    bool cargando = true;
    DeclarationModel m{[this] { return cargando; }};
    QString importe;

    Declaracion() {
        G().gTasaLoterias = QStringLiteral("0.1");
        G().gTasaHipicos = QStringLiteral("0.02");
        instalaRecalculo(m,
                         {{[this] { return importe; }, [this](const QString& v) { importe = v; }},
                          [](const QString&) {}});
        int i = 0;
        for (int n : aCasillas) {
            m.setText(n, QString::number(1000 + 37 * i++));
            m.Forma(n);
        }
        cargando = false;
    }
};

void teclea(benchmark::State& state, int casilla) {
    Declaracion d;
    const QString montos[2] = {QStringLiteral("123456"), QStringLiteral("123457")};
    int i = 0;
    for (auto _ : state) {
        d.m.setText(casilla, montos[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(d.m.text(529));
}

void BM_TecleoIngresosLoteria(benchmark::State& state) {
    teclea(state, 240);
}
BENCHMARK(BM_TecleoIngresosLoteria)->Unit(benchmark::kMicrosecond);

void BM_TecleoAdquisiciones(benchmark::State& state) {
    teclea(state, 218);
}
BENCHMARK(BM_TecleoAdquisiciones)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
