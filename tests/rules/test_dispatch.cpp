#include "boxcatalog.h"
#include "rulesfixture.h"

using namespace qx937;

namespace {

class Despacho : public ConReglas {
protected:
    // The boxes other than `casilla` whose text a write of `texto` into it changed.
    std::vector<int> cambiosAl(int casilla, const char* texto) {
        const auto antes = textos();
        m.setText(casilla, QString::fromLatin1(texto));
        std::vector<int> r;
        for (const auto& [n, v] : textos())
            if (n != casilla && v != antes.at(n))
                r.push_back(n);
        return r;
    }
};

} // namespace

TEST_F(Despacho, BoxesOutsideTheTableRecomputeNothing) {
    teclea({{201, "1000"}, {204, "700"}, {620, "5"}, {627, "5"}, {273, "9"}});
    const QString importeAntes = importe;
    // totals, copies, bases, the appendix group boxes in either regime
    for (const auto& [periodo, monto] : {std::pair{"201909", "123"}, {"201911", "-4"}, {"", ""}}) {
        G().gPeriodo = QString::fromLatin1(periodo);
        for (int n : {502, 505, 2010, 2040, 203, 205, 620, 624, 630, 634, 635, 666}) {
            m.setModificado(false);
            EXPECT_EQ(cambiosAl(n, monto), std::vector<int>{}) << n << " " << periodo;
            EXPECT_TRUE(m.bModificado()) << n;
        }
    }
    EXPECT_EQ(importe, importeAntes);
}

TEST_F(Despacho, ATypedAmountRunsItsWholeChainAtOnce) {
    teclea({{201, "1000"}});
    EXPECT_EQ(t(221), "1,000");
    EXPECT_EQ(t(502), "1,000");
    EXPECT_EQ(t(225), "");
    // a weekly payment: tax to pay, guard and total before the write returns
    teclea({{217, "1500"}});
    EXPECT_EQ(t(221), "(500)");
    EXPECT_EQ(t(225), "0");
    EXPECT_EQ(t(502), "0");
    teclea({{201, ""}, {217, ""}, {225, ""}});
    EXPECT_EQ(t(221), "");
    EXPECT_EQ(t(502), "");
}

TEST_F(Despacho, NothingRecomputesWhileTheFormLoads) {
    cargando = true;
    teclea({{201, "1000"}, {240, "5000"}, {234, "7"}});
    EXPECT_EQ(t(221), "");
    EXPECT_EQ(t(640), "");
    EXPECT_EQ(importe.toStdString(), "");
    EXPECT_TRUE(m.bModificado());
    cargando = false;
    // the next change recomputes from what the load wrote
    teclea({{218, "400"}});
    EXPECT_EQ(t(221), "600");
}

TEST_F(Despacho, EveryBoxTypedAndEmptiedLeavesTheTotalPayableInStep) {
    // Deep chains assert in debug builds; the total payable must follow every payment box.
    for (int n : casillasDelFormulario())
        m.setText(n, QStringLiteral("1000"));
    EXPECT_EQ(importe.toStdString(), "18,000");
    EXPECT_EQ(t(502), "1000"); // typed after its operands, so kept as typed
    for (int n : casillasDelFormulario())
        m.setText(n, QString());
    EXPECT_EQ(importe.toStdString(), "");
    for (int n : casillasDelFormulario())
        EXPECT_EQ(t(n), "") << n;
}
