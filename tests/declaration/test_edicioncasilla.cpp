/*
 * Tests how boxes are sorted into editing classes and how their text converts between the shown
 * form and the editing form. It also tests sinCompensacion, which decides when a compensation box
 * cannot be used. The class checks pair each compensation box with its debt column's rows, through
 * columnasDeuda and compensacionDe.
 */
#include "boxcatalog.h"
#include "concepts.h"
#include "declarationmodel.h"
#include "edicioncasilla.h"

#include <gtest/gtest.h>
#include <set>

using namespace qx937;

namespace {

using C = ClaseEdicion;

const char* nombre(ClaseEdicion c) {
    switch (c) {
    case C::Importe:
        return "importe";
    case C::Compensacion:
        return "compensacion";
    case C::Deduccion:
        return "deduccion";
    case C::General:
        return "general";
    }
    return "?";
}

} // namespace

TEST(BoxEditing, ClassesDoNotOverlapAndCompensationFollowsTheDebtColumns) {
    // Each amount box belongs to the form and is never a deduction box. Comparing the set's size
    // with the list's size then shows that the list has no duplicates.
    for (int n : CasillasImporte) {
        EXPECT_FALSE(esCasillaDeduccion(n)) << n;
        EXPECT_TRUE(esCasillaDelFormulario(n)) << n;
    }
    EXPECT_EQ(std::set<int>(CasillasImporte.begin(), CasillasImporte.end()).size(),
              CasillasImporte.size());
    // Every compensation box is the Compensacion row of one debt column, paired with that
    // column's tax to pay and credit carried forward (the tax again where it has none).
    std::set<int> vistas;
    // For each debt column, its Compensacion row must map to that column's tax box. It must also
    // map to its carried-credit box, or to the tax box again when the column's SaldoAnterior is 0.
    for (const ColumnaDeuda& col : columnasDeuda()) {
        const int casilla = col.casilla(FilaDeuda::Compensacion);
        const Compensacion* c = compensacionDe(casilla);
        ASSERT_TRUE(c) << casilla;
        const int tributo = col.casilla(FilaDeuda::TributoPagar);
        const int saldo = col.casilla(FilaDeuda::SaldoAnterior);
        EXPECT_EQ(c->tributo, tributo) << casilla;
        EXPECT_EQ(c->saldo, saldo ? saldo : tributo) << casilla;
        EXPECT_EQ(claseEdicion(casilla), C::Compensacion) << casilla;
        vistas.insert(casilla);
    }
    // The number of distinct compensation boxes found equals the size of CasillasCompensacion.
    EXPECT_EQ(vistas.size(), CasillasCompensacion.size());

    // One example for each class. 2010 is General even though it is a box that DesDeuda empties.
    EXPECT_EQ(claseEdicion(234), C::Importe);
    EXPECT_EQ(claseEdicion(222), C::Deduccion);
    EXPECT_EQ(claseEdicion(408), C::General);
    EXPECT_EQ(claseEdicion(2010), C::General);
}

TEST(BoxEditing, EditingAndDisplayTextsByClass) {
    struct Case {
        ClaseEdicion clase;
        const char* mostrado; // as the box shows it
        const char* edicion;  // while it has the focus
    };
    // Into editing text: Importe drops grouping and turns parentheses into a minus, keeping only
    // leading digits ("12abc" to "12", "abc" to "0"). Deduccion and Compensacion drop the sign and
    // keep non-numbers. General empties a lone "0".
    const Case entrada[] = {
        {C::Importe, "12,000", "12000"},
        {C::Importe, "(1,234)", "-1234"},
        {C::Importe, "0", "0"},
        {C::Importe, "", ""},
        {C::Importe, "12abc", "12"},
        {C::Importe, "abc", "0"},
        {C::Deduccion, "(1,500)", "1500"},
        {C::Deduccion, "0", "0"},
        {C::Deduccion, "-7", "7"},
        {C::Deduccion, "abc", "abc"},
        {C::Compensacion, "(300)", "300"},
        {C::General, "1,234", "1234"},
        {C::General, "(1,234)", "-1234"},
        {C::General, "0", ""},
        {C::General, "  ", "  "},
        {C::General, "x1", "x1"},
    };
    for (const Case& c : entrada)
        EXPECT_EQ(textoDeEdicion(c.clase, QString::fromUtf8(c.mostrado)).toStdString(), c.edicion)
            << nombre(c.clase) << " " << c.mostrado;

    // Back to shown text: Importe shows no sign ("-1500" to "1,500"), Deduccion and Compensacion
    // add parentheses, and General groups and keeps the minus and the "0". Twelve digits still
    // group, as in "999,999,999,999".
    const Case salida[] = {
        {C::Importe, "12,000", "12000"},
        {C::Importe, "1,500", "-1500"},
        {C::Importe, "0", "0"},
        {C::Importe, "", ""},
        {C::Deduccion, "(1,500)", "1500"},
        {C::Deduccion, "0", "0"},
        {C::Deduccion, "", ""},
        {C::Compensacion, "(12)", "12"},
        {C::General, "1,234,567", "1234567"},
        {C::General, "-5", "-5"},
        {C::General, "0", "0"},
        {C::General, "", ""},
        {C::General, "999,999,999,999", "999999999999"},
    };
    for (const Case& c : salida)
        EXPECT_EQ(textoMostrado(c.clase, QString::fromUtf8(c.edicion)).toStdString(), c.mostrado)
            << nombre(c.clase) << " " << c.edicion;

    // A box disabled while edited: grouped, a credit in parentheses, anything else kept.
    const std::pair<const char*, const char*> deshabilitada[] = {
        {"-1500", "(1,500)"}, {"1500", "1,500"}, {"0", "0"}, {"", ""}, {"abc", "abc"}};
    for (const auto& [texto, mostrado] : deshabilitada)
        EXPECT_EQ(textoDeshabilitada(QString::fromUtf8(texto)).toStdString(), mostrado) << texto;
}

// A tax in parentheses, or a tax below the carried amount, blocks compensation. For example, 545
// with tax "100" and carried "101" gives true, while 225 with "800" on both gives false, so equal
// amounts allow it.
TEST(BoxEditing, CompensationIsImpossibleWhenTheTaxIsACreditOrBelowTheCarriedCredit) {
    struct Case {
        int casilla;
        int tributo;
        const char* textoTributo;
        int saldo;
        const char* textoSaldo;
        bool sinCompensacion;
    };
    const Case cases[] = {
        {225, 221, "(300)", 222, "", true},    {225, 221, "800", 222, "800", false},
        {225, 221, "700", 222, "(800)", true}, {225, 221, "", 222, "", false},
        {263, 319, "0", 319, "0", false},      {263, 319, "(10)", 319, "(10)", true},
        {404, 402, "(1)", 403, "", true},      {345, 344, "5", 344, "5", false},
        {545, 543, "100", 544, "101", true},
    };
    for (const Case& c : cases) {
        DeclarationModel m([] { return false; });
        m.setText(c.tributo, QString::fromUtf8(c.textoTributo));
        // Where the carried box is the tax box itself (319, 344), only one text is written, so
        // both texts in the case agree.
        if (c.saldo != c.tributo)
            m.setText(c.saldo, QString::fromUtf8(c.textoSaldo));
        EXPECT_EQ(sinCompensacion(m, c.casilla), c.sinCompensacion)
            << c.casilla << " " << c.textoTributo << " " << c.textoSaldo;
    }
    DeclarationModel m([] { return false; });
    m.setText(221, QStringLiteral("(300)"));
    // Box 222 is no compensation box, so the answer is false even with a credit in 221.
    EXPECT_FALSE(sinCompensacion(m, 222)); // no compensation box
}
