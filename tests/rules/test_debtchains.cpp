/*
 * Checks the debt-chain rules that ConReglas installs on the declaration model: typing into a debt
 * column's rows recomputes its tax to pay, compensation and total debt. kCasos lists keystrokes in
 * order and the texts expected afterwards. One test replays every case on every column with a
 * purchases row, skipping a case when the column lacks one of its typed rows. Three more tests pin
 * fixed boxes: a weekly box alone, pisco zeros, and the order in which a guard and a total fire.
 */
#include "concepts.h"
#include "debtchains.h"
#include "rulesfixture.h"

#include <vector>

using namespace qx937;

namespace {

using F = FilaDeuda;

// A row and its text, typed or expected; an empty text means an emptied box.
struct Fila {
    F fila;
    const char* texto;
};
struct Caso {
    const char* nombre;
    std::vector<Fila> teclea; // in this order
    std::vector<Fila> espera;
};

// Rows as the formulas read them: row 1 is the tax box itself.
int casillaDe(const ColumnaDeuda& c, F fila) {
    return fila == F::ImpuestoResultante ? casillaImpuesto(c) : c.casilla(fila);
}

// clang-format off
const Caso kCasos[] = {
    {"only the tax",
     {{F::ImpuestoResultante, "1000"}},
     {{F::TributoPagar, "1,000"}, {F::Compensacion, ""}, {F::TotalDeuda, "1,000"}}},
    {"tax below the purchases: a credit",
     {{F::ImpuestoResultante, "1000"}, {F::Adquisiciones, "1500"}},
     {{F::TributoPagar, "(500)"}, {F::Compensacion, "0"}, {F::TotalDeuda, "0"}}},
    {"tax to pay equal to the credit keeps the compensation",
     {{F::ImpuestoResultante, "800"}, {F::SaldoAnterior, "800"}, {F::Compensacion, "300"}},
     {{F::TributoPagar, "800"}, {F::Compensacion, "300"}, {F::TotalDeuda, "0"}}},
    {"credit above the tax to pay",
     {{F::ImpuestoResultante, "800"}, {F::Compensacion, "50"}, {F::SaldoAnterior, "900"}},
     {{F::Compensacion, "0"}, {F::TotalDeuda, "0"}}},
    {"tax to pay of 0 without credit keeps the compensation",
     {{F::Compensacion, "300"}, {F::ImpuestoResultante, "0"}},
     {{F::TributoPagar, "0"}, {F::Compensacion, "300"}, {F::TotalDeuda, "0"}}},
    {"every row of the total",
     {{F::ImpuestoResultante, "800"}, {F::SaldoAnterior, "100"}, {F::Compensacion, "300"},
      {F::PagosPrevios, "200"}, {F::Interes, "50"}},
     {{F::TributoPagar, "800"}, {F::Compensacion, "300"}, {F::TotalDeuda, "250"}}},
    {"a negative deduction still deducts",
     {{F::ImpuestoResultante, "1000"}, {F::Adquisiciones, "-500"}},
     {{F::TributoPagar, "500"}, {F::TotalDeuda, "500"}}},
    {"a deduction in parentheses deducts; a negative tax counts with its sign",
     {{F::ImpuestoResultante, "(1,000)"}, {F::Adquisiciones, "(500)"}},
     {{F::TributoPagar, "(1,500)"}, {F::Compensacion, "0"}, {F::TotalDeuda, "0"}}},
    {"weekly payments deduct",
     {{F::ImpuestoResultante, "1000"}, {F::PagosSemanales, "300"}, {F::Adquisiciones, "200"}},
     {{F::TributoPagar, "500"}, {F::TotalDeuda, "500"}}},
    {"emptied operands empty the results",
     {{F::ImpuestoResultante, "1000"}, {F::SaldoAnterior, "100"}, {F::PagosPrevios, "50"},
      {F::ImpuestoResultante, ""}, {F::SaldoAnterior, ""}, {F::Compensacion, ""},
      {F::PagosPrevios, ""}},
     {{F::TributoPagar, ""}, {F::TotalDeuda, ""}}},
};
// clang-format on

class CadenaDeuda : public ConReglas {};

} // namespace

// Worked cases: 800 tax less a previous balance of 100, compensation of 300 and previous payments
// of 200, plus 50 interest, gives a total debt of 250. In another, 1,000 tax less 1,500 purchases
// gives (500) to pay, and compensation and total read 0.
TEST_F(CadenaDeuda, EveryColumnOfBothRegimesFollowsTheSameRules) {
    int columnas = 0;
    for (const ColumnaDeuda& c : columnasDeuda()) {
        if (c.casilla(F::Adquisiciones) == 0)
            continue; // the gaming columns, which take their tax from the gaming tab
        ++columnas;
        for (const Caso& caso : kCasos) {
            bool aplica = true;
            for (const Fila& f : caso.teclea)
                aplica = aplica && casillaDe(c, f.fila) != 0;
            if (!aplica)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "column " << c.columna << "/" << c.juego << ": " << caso.nombre);
            // Clears every box with recomputation suspended, so no result from the previous case
            // survives.
            vaciaTodo();
            for (const Fila& f : caso.teclea)
                m.setText(casillaDe(c, f.fila), QString::fromLatin1(f.texto));
            for (const Fila& f : caso.espera)
                EXPECT_EQ(t(casillaDe(c, f.fila)), f.texto) << casillaDe(c, f.fila);
        }
    }
    // Sixteen columns across both regimes have a purchases row.
    EXPECT_EQ(columnas, 16);
}

// With only the weekly box 550 the results stay empty. Once 541 holds 1000, 543 shows 1000 - 200 =
// 800, and emptying 541 empties it again.
TEST_F(CadenaDeuda, WeeklyBoxOfTheRetailPriceColumnAloneLeavesTheTaxToPayEmpty) {
    teclea({{550, "200"}});
    EXPECT_EQ(t(543), "");
    EXPECT_EQ(t(548), "");
    teclea({{541, "1000"}});
    EXPECT_EQ(t(543), "800");
    teclea({{541, ""}});
    EXPECT_EQ(t(543), "");
}

// Zero operands are values, so the results show 0 rather than the empty text of missing operands.
TEST_F(CadenaDeuda, PiscoZeroOperandsGiveZeroNotEmpty) {
    teclea({{350, "0"}, {351, "0"}});
    EXPECT_EQ(t(352), "0");
    EXPECT_EQ(t(357), "0");
}

TEST_F(CadenaDeuda, GuardAndTotalRunInTheTableOrderAndAgree) {
    // Pisco runs the guard 354 before the total 357; cigarettes the total 369 before the
    // guard 366. The guard's write recomputes the total, so both end alike.
    for (const auto& [impuesto, saldo, compensacion, total, primera] :
         {std::tuple{350, 353, 354, 357, 354}, std::tuple{362, 365, 366, 369, 369}}) {
        SCOPED_TRACE(impuesto);
        m.setText(impuesto, QStringLiteral("1000"));
        m.setText(compensacion, QStringLiteral("300"));
        std::vector<int> cambios;
        const auto c = QObject::connect(&m, &DeclarationModel::textChanged,
                                        [&](int n) { cambios.push_back(n); });
        // The balance of 2000 exceeds the tax of 1000, so the compensation of 300 is zeroed and
        // the total ends at 0 whichever rule runs first.
        m.setText(saldo, QStringLiteral("2000"));
        QObject::disconnect(c);
        // At least two changes are needed to read the second, which must be the first of guard and
        // total in the table order.
        ASSERT_GE(cambios.size(), 2u);
        EXPECT_EQ(cambios[1], primera);
        EXPECT_EQ(t(compensacion), "0");
        EXPECT_EQ(t(total), "0");
    }
}
