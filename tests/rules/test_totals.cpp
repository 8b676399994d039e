#include "boxcatalog.h"
#include "formwide.h"
#include "grouptotals.h"
#include "rulesfixture.h"

#include <string>
#include <vector>

using namespace qx937;

namespace {

class Totales : public ConReglas {};

} // namespace

TEST_F(Totales, AdValoremTotalsBefore201910) {
    int avisosTotales = 0;
    QObject::connect(&m, &DeclarationModel::totalsChanged, [&] { ++avisosTotales; });
    m.setTotbase(QStringLiteral("9"));
    m.setTottri(QStringLiteral("9"));
    CalcularAlvalor(m);
    EXPECT_EQ(m.totbase().toStdString(), "");
    EXPECT_EQ(m.tottri().toStdString(), "");

    teclea({{203, "1,000"}, {282, "250"}, {204, "0"}, {296, "   "}});
    CalcularAlvalor(m);
    EXPECT_EQ(m.totbase().toStdString(), "1,250");
    EXPECT_EQ(m.tottri().toStdString(), "0");

    // every sign counts; a negative total keeps its minus sign
    teclea({{206, "(300)"}, {211, "100"}});
    CalcularAlvalor(m);
    EXPECT_EQ(m.tottri().toStdString(), "-200");

    // only the two totals change: no box, and the declaration is not marked
    const auto antes = textos();
    m.setModificado(false);
    CalcularAlvalor(m);
    EXPECT_EQ(textos(), antes);
    EXPECT_FALSE(m.bModificado());
    EXPECT_GT(avisosTotales, 0);
}

TEST_F(Totales, AppendixGroupsFrom201910StartTheirDebtChains) {
    teclea({{620, "1000"}, {621, "500"}, {627, "100"}, {630, "50"}});
    CalcularAlvalor_2019(m);
    EXPECT_EQ(t(634), "1,500");
    EXPECT_EQ(t(203), "1,500");
    for (int n : {635, 204, 2040})
        EXPECT_EQ(t(n), "150") << n;
    EXPECT_EQ(t(311), "150"); // the LitAVehiculos column follows
    EXPECT_EQ(t(505), "150");

    // a single-code group rewrites its own box formatted and starts its column
    teclea({{689, "1234"}, {696, "70"}, {676, "900"}});
    CalcularAlvalor_2019(m);
    for (int n : {689, 350, 3500})
        EXPECT_EQ(t(n), "1,234") << n;
    EXPECT_EQ(t(357), "1,234");
    for (int n : {699, 420})
        EXPECT_EQ(t(n), "70") << n;
    EXPECT_EQ(t(680), "900");
    EXPECT_EQ(t(681), ""); // no tax in 678, whatever the base
    EXPECT_EQ(t(400), "");

    // a negative sum shows with a minus sign and reads as negative down the chain
    teclea({{702, "-200"}});
    CalcularAlvalor_2019(m);
    EXPECT_EQ(t(705), "-200");
    EXPECT_EQ(t(430), "-200");
    EXPECT_EQ(t(432), "(200)");
    // the page totals hold the last group's plain sums
    EXPECT_EQ(m.totbase().toStdString(), "");
    EXPECT_EQ(m.tottri().toStdString(), "-200");

    // running again changes nothing
    const auto antes = textos();
    CalcularAlvalor_2019(m);
    EXPECT_EQ(textos(), antes);
}

// Every group of both regimes, its members filled with distinct powers of ten (bases with the
// digit 1, taxes with 2): a member left out or counted twice shows as a wrong digit in every
// target of its group.
TEST_F(Totales, EveryGroupAddsEachOfItsMembersOnceIntoEachTarget) {
    constexpr int kPagina = 0; // the page totals totbase and tottri
    struct Grupo {
        std::vector<int> bases, destinosBase, tributos, destinosTributo;
    };
    struct Regimen {
        const char* periodo;
        void (*calcula)(DeclarationModel&);
        std::vector<Grupo> grupos;
    };
    const Regimen regimenes[] = {
        {"200905",
         CalcularAlvalor,
         {{{203, 205, 280, 237, 282, 296, 283},
           {kPagina},
           {204, 206, 236, 239, 214, 297, 211},
           {kPagina}}}},
        {"202001",
         CalcularAlvalor_2019,
         {
             {{620, 621, 622, 623, 624, 625, 626},
              {634, 203},
              {627, 628, 629, 630, 631, 632, 633},
              {635, 204, 2040}},
             {{666, 667, 668}, {674, 205}, {670, 671, 672}, {675, 206, 2060}},
             {{676}, {680}, {678}, {681, 400}},
             {{682}, {686}, {684}, {687, 410}},
             {{688}, {688}, {689}, {689, 350, 3500}},
             {{690}, {690}, {691}, {691, 362, 3620}},
             {{692}, {692}, {693}, {693, 541, 5410}},
             {{694, 695}, {698}, {696, 697}, {699, 420}},
             {{700, 701}, {704}, {702, 703}, {705, 430}},
         }},
    };
    // n times the digit, grouped by thousands.
    const auto repetido = [](char digito, std::size_t n) {
        std::string r;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                r += ',';
            r += digito;
        }
        return r;
    };
    for (const Regimen& r : regimenes) {
        SCOPED_TRACE(r.periodo);
        vaciaTodo();
        qx937::G().gPeriodo = QString::fromLatin1(r.periodo);
        for (const Grupo& g : r.grupos) {
            QString potencia = QStringLiteral("1");
            for (std::size_t i = 0; i < g.bases.size(); ++i, potencia += QLatin1Char('0')) {
                m.setText(g.bases[i], potencia);
                m.setText(g.tributos[i], QStringLiteral("2") + potencia.mid(1));
            }
        }
        r.calcula(m);
        for (const Grupo& g : r.grupos) {
            const std::string base = repetido('1', g.bases.size());
            const std::string tributo = repetido('2', g.tributos.size());
            for (int n : g.destinosBase)
                EXPECT_EQ(n == kPagina ? m.totbase().toStdString() : t(n), base) << n;
            for (int n : g.destinosTributo)
                EXPECT_EQ(n == kPagina ? m.tottri().toStdString() : t(n), tributo) << n;
        }
    }
}

TEST_F(Totales, EmptyGroupsEmptyTheirTargetsAndTheColumn) {
    teclea({{620, "1000"}, {627, "100"}});
    CalcularAlvalor_2019(m);
    ASSERT_EQ(t(311), "100");
    teclea({{620, ""}, {627, " "}});
    CalcularAlvalor_2019(m);
    for (int n : {634, 203, 635, 204, 2040, 311, 505})
        EXPECT_EQ(t(n), "") << n;
}

TEST_F(Totales, TotalPayableIntoThePaymentControl) {
    const ImportePago pago{[this] { return importe; }, [this](const QString& v) { importe = v; }};
    importe = QStringLiteral("99");
    CalcularImporteTotal(m, pago);
    EXPECT_EQ(importe.toStdString(), "");

    // the payment boxes recompute it as they change
    teclea({{273, "0"}});
    EXPECT_EQ(importe.toStdString(), "0");
    teclea({{273, ""}, {234, "1,000"}, {336, "2500"}});
    EXPECT_EQ(importe.toStdString(), "3,500");
    teclea({{438, "-5000"}});
    EXPECT_EQ(importe.toStdString(), "(1,500)");
    teclea({{234, ""}, {336, ""}, {438, "   "}});
    EXPECT_EQ(importe.toStdString(), "");

    // every one of the 18 boxes counts
    for (int n : CasillasPago)
        m.setText(n, QStringLiteral("1"));
    EXPECT_EQ(importe.toStdString(), "18");
}

TEST_F(Totales, ClearingTheConceptsAnAmendingDeclarationLeavesAlone) {
    const auto llena = [this] {
        vaciaTodo();
        for (int n : {201, 234, 620, 635, 203, 336, 666, 675, 205, 337, 692, 693,
                      549, 690, 691, 370, 273, 346, 688, 689, 358, 676, 681, 408,
                      682, 687, 418, 694, 699, 428, 700, 705, 438, 236, 282, 2010})
            m.setText(n, QStringLiteral("7"));
        m.setText(218, QStringLiteral("2"));
    };
    MarcasConcepto marcas{}; // every slot unmarked...
    marcas[1] = 1;           // ...but LitAVehiculos
    marcas[12] = 2;          // and a greyed LitBPisco

    llena();
    borrocasrectificatoria(m, false, marcas);
    EXPECT_EQ(t(201), "7");
    EXPECT_EQ(t(438), "7");

    llena();
    borrocasrectificatoria(m, true, marcas);
    for (int n : {201, 234, 666, 675, 205, 337, 692, 693, 549, 690, 691, 370, 273,
                  346, 676, 681, 408, 682, 687, 418, 694, 699, 428, 700, 705, 438})
        EXPECT_EQ(t(n), "") << n;
    for (int n : {620, 635, 203, 336, 688, 689, 358, 236, 282})
        EXPECT_EQ(t(n), "7") << n;
    // each emptied box ran its rules: the ApendiceIII column and the total payable followed
    EXPECT_EQ(t(221), "(2)");
    EXPECT_EQ(t(2010), "7"); // copies are the caller's
    EXPECT_EQ(importe.toStdString(), "14");
}

TEST_F(Totales, ViewOnlyBoxesAreDisabledAndGrey) {
    m.setHabilitada(2040, false);
    DesTodo(m);
    for (int n : aCasillas) {
        EXPECT_FALSE(m.estado(n)->habilitada) << n;
        EXPECT_EQ(m.estado(n)->fondo, FondoCasilla::Gris) << n;
    }
    for (const CopiaCasilla& c : kCopias)
        EXPECT_EQ(m.estado(c.copia)->fondo, FondoCasilla::Gris) << c.copia;
    EXPECT_TRUE(m.estado(2010)->habilitada); // copies keep their enabled state
    EXPECT_FALSE(m.estado(2040)->habilitada);
    for (int n : {594, 662, 644, 674}) { // outside the stored list: untouched
        EXPECT_TRUE(m.estado(n)->habilitada) << n;
        EXPECT_EQ(m.estado(n)->fondo, FondoCasilla::Blanco) << n;
    }
}
