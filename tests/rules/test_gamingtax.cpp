#include "rulesfixture.h"

#include <vector>

using namespace qx937;

namespace {

struct Casilla {
    int casilla;
    const char* texto;
};
struct Caso {
    const char* nombre;
    std::vector<Casilla> teclea;
    std::vector<Casilla> espera;
};

class ImpuestoJuegos : public ConReglas {};

} // namespace

TEST_F(ImpuestoJuegos, BaseTaxAndColumnOfLotteriesAndHorseRacing) {
    // clang-format off
    const Caso casos[] = {
        {"income only, half to the even neighbour below",
         {{240, "12345"}},
         {{640, "12,345"}, {641, "1,234"}, {261, "1,234"}, {319, "1,234"}, {263, ""}, {529, "1,234"}}},
        {"half to the even neighbour above",
         {{240, "12355"}},
         {{641, "1,236"}, {261, "1,236"}, {319, "1,236"}}},
        {"horse racing: half a unit rounds to 0",
         {{254, "25"}},
         {{642, "25"}, {643, "0"}, {262, "0"}, {344, "0"}, {532, "0"}}},
        {"horse racing at its own rate",
         {{254, "50000"}},
         {{642, "50,000"}, {643, "1,000"}, {262, "1,000"}, {344, "1,000"}, {532, "1,000"}}},
        {"deductions beyond the income: base 0",
         {{240, "10000"}, {242, "7000"}, {243, "4000"}},
         {{640, "0"}, {641, "0"}, {261, "0"}, {319, "0"}, {529, "0"}}},
        {"negative deductions still deduct",
         {{240, "10000"}, {242, "-7000"}},
         {{640, "3,000"}, {641, "300"}}},
        {"the column's total",
         {{263, "200"}, {527, "300"}, {528, "16"}, {240, "12340"}},
         {{319, "1,234"}, {263, "200"}, {529, "750"}}},
        {"a compensation above the tax is kept",
         {{263, "2000"}, {240, "12340"}},
         {{319, "1,234"}, {263, "2000"}, {529, "0"}}},
        {"horse-racing column",
         {{345, "100"}, {530, "50"}, {531, "7"}, {254, "50000"}, {256, "10000"}},
         {{642, "40,000"}, {643, "800"}, {344, "800"}, {532, "657"}}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciaTodo();
        for (const Casilla& x : c.teclea)
            m.setText(x.casilla, QString::fromLatin1(x.texto));
        for (const Casilla& x : c.espera)
            EXPECT_EQ(t(x.casilla), x.texto) << x.casilla;
    }
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(ImpuestoJuegos, ANegativeBaseRunsTheGuardBeforeItIsClampedTo0) {
    // the base is first written as it comes out, so the tax goes below 0 for a moment and the
    // guard drops a compensation that no tax stands against any more
    teclea({{240, "12340"}, {263, "200"}, {528, "500"}});
    ASSERT_EQ(t(529), "1,534");
    teclea({{242, "20000"}});
    for (auto [n, texto] : {std::pair{640, "0"}, {641, "0"}, {319, "0"}, {263, "0"}, {529, "500"}})
        EXPECT_EQ(t(n), texto) << n;

    // prizes alone: the guard writes 0 into a compensation never typed
    teclea({{256, "2000"}});
    for (auto [n, texto] : {std::pair{642, "0"}, {643, "0"}, {344, "0"}, {345, "0"}, {532, "0"}})
        EXPECT_EQ(t(n), texto) << n;
}

TEST_F(ImpuestoJuegos, EmptyingTheIncomeEmptiesAndLocksTheLotteryColumn) {
    teclea({{240, "12345"}, {242, "5"}, {527, "300"}, {528, "16"}, {273, "900"}});
    importe.clear();
    teclea({{240, ""}, {242, ""}});
    EXPECT_EQ(t(640), "");
    for (int n : {641, 261, 319, 529})
        EXPECT_EQ(t(n), "") << n;
    for (int n : {263, 527, 528, 273})
        EXPECT_TRUE(cerrada(n)) << n;
    // the closed payment box recomputes the total payable
    EXPECT_EQ(importe.toStdString(), "");
    // the horse-racing column is untouched
    EXPECT_TRUE(m.estado(345)->habilitada);
}

TEST_F(ImpuestoJuegos, ATaxChangeWithItsBaseFilledChangesNothingElse) {
    teclea({{240, "12345"}});
    const auto antes = textos();
    teclea({{641, "5"}});
    auto despues = textos();
    despues[641] = antes.at(641);
    EXPECT_EQ(despues, antes);
    EXPECT_TRUE(m.estado(263)->habilitada);
}

TEST_F(ImpuestoJuegos, WithoutARateTheTaxStaysEmptyAndTheUserIsToldOnce) {
    G().gTasaLoterias.clear();
    teclea({{527, "300"}, {240, "12345"}});
    EXPECT_EQ(t(640), "12,345");
    for (int n : {641, 261, 319})
        EXPECT_EQ(t(n), "") << n;
    EXPECT_EQ(t(529), "0"); // the column still follows its other rows
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].toStdString(),
              "No hay una tasa vigente para el periodo en Loterías, Bingos, Rifas y Sorteos: "
              "su tributo queda en blanco.");
    teclea({{240, "500"}, {242, "20"}});
    EXPECT_EQ(avisos.size(), 1);

    // a rate that is no number counts as none; horse racing is told on its own
    G().gTasaHipicos = QStringLiteral("n/a");
    teclea({{254, "100"}});
    EXPECT_EQ(t(643), "");
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].contains(QStringLiteral("Eventos Hípicos")));

    // an empty base asks for no rate
    teclea({{240, ""}, {242, ""}});
    EXPECT_EQ(avisos.size(), 2);

    // once a rate is in force again the next change taxes
    G().gTasaLoterias = QStringLiteral("0.1");
    teclea({{240, "1000"}});
    EXPECT_EQ(t(641), "100");
    EXPECT_EQ(t(319), "100");
}
