/*
 * Measures qx::Decimal on two hot operations: parsing and summing 1000 amounts per iteration, and
 * multiplying a quantity by a rate and then rounding half away from zero to whole units.
 */
#include "decimal.h"

#include <benchmark/benchmark.h>

// Summing appendix amounts is the hot path of the checker and the box totals.
static void BM_ParseAndSum(benchmark::State& state) {
    const QString amounts[] = {QStringLiteral("1250.75"), QStringLiteral("999.49"),
                               QStringLiteral("0.5"), QStringLiteral("123456789")};
    for (auto _ : state) {
        qx::Decimal total;
        for (int i = 0; i < 1000; ++i)
            total += *qx::Decimal::parse(amounts[i % 4]);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseAndSum);

static void BM_LineTax(benchmark::State& state) {
    const qx::Decimal quantity = *qx::Decimal::parse(QStringLiteral("1234.567"));
    const qx::Decimal rate = *qx::Decimal::parse(QStringLiteral("0.10"));
    for (auto _ : state)
        benchmark::DoNotOptimize((quantity * rate).rounded(0, qx::Rounding::HalfAwayFromZero));
}
BENCHMARK(BM_LineTax);

BENCHMARK_MAIN();
