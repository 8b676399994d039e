/*
 * Runs the Appendix III rules, then box rules built at run time from a table of nine Appendix IV
 * concepts, each checked for its base box and then its tax box.
 */
#include "casillas.h"
#include "reglas.h"

#include <vector>

namespace qxchk {

namespace {

// The Appendix IV concepts from 201910, in the order they are checked. The sub-kind of
// each is its position + 2.
struct Concepto2019 {
    const char* casillaBase;
    const char* casillaTributo;
    const char16_t* titulo;
};

// Order matters: the first concept gets sub-kind 2 and the ninth sub-kind 10, so inserting a row
// shifts every later concept's sub-kind.
constexpr Concepto2019 kConceptos[] = {
    {"634", "635", u"Apéndice IV - Literal A Vehiculos"},
    {"674", "675", u"Apéndice IV - Literal A Bebidas no Alcohólicas"},
    {"680", "681", u"Apéndice IV - Literal A Alcoholes"},
    {"686", "687", u"Apéndice IV - Literal A Cigarros y Tabacos"},
    {"688", "689", u"Apéndice IV - Literal B Pisco"},
    {"690", "691", u"Apéndice IV - Literal B Cigarrillos"},
    {"692", "693", u"Apéndice IV - Literal B Cervezas"},
    {"698", "699", u"Apéndice IV - Literal D Vinos"},
    {"704", "705", u"Apéndice IV - Literal D Otras Bebidas Alcohólicas"},
};

// The base rule, then the tax rule, of each concept.
std::vector<ReglaCasilla> reglas2019() {
    std::vector<ReglaCasilla> reglas;
    // Every message ends with the same instruction and begins with ")", as Hallazgos expects after
    // the number.
    const QString revisar = QStringLiteral(". Revisar, registrar y/o modificar la partida.");
    int subtipo = 2;
    for (const Concepto2019& c : kConceptos) {
        const QString titulo = QString::fromUtf16(c.titulo);
        // The base rule uses kBase and the tax rule kTributo, both with the concept's sub-kind.
        reglas.push_back({c.casillaBase, Total::Suma2019, subtipo, kBase, nullptr,
                          QStringLiteral(") Valor de casilla ") + QLatin1String(c.casillaBase) +
                              QStringLiteral(" no coincide con monto de afectaciones del ") +
                              titulo + revisar});
        reglas.push_back(
            {c.casillaTributo, Total::Suma2019, subtipo, kTributo, nullptr,
             QStringLiteral(") Valor de la casilla ") + QLatin1String(c.casillaTributo) +
                 QStringLiteral(" no coincide con monto de tributos del ") + titulo + revisar});
        ++subtipo;
    }
    return reglas;
}

} // namespace

// Appendix III findings come first in the report.
void VerificaConsistencia_2019(Consultas& consultas, Hallazgos& hallazgos) {
    VerificaCasillas(consultas, hallazgos, kReglasApendiceIII);
    VerificaCasillas(consultas, hallazgos, reglas2019());
}

} // namespace qxchk
