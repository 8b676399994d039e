#include "gamingtax.h"

#include "debtchains.h"
#include "debtcolumns.h"
#include "declarationmodel.h"

#include <optional>

namespace qx937 {

namespace {

// clang-format off
const JuegoDef kJuegos[] = {
    // income premios deduc base  tax   copies      rate                          column
    {240,    242,    243,   640,  641,  {261, 319}, &ProgramState::gTasaLoterias, 10, u"Loterías, Bingos, Rifas y Sorteos"},
    {254,    256,    257,   642,  643,  {262, 344}, &ProgramState::gTasaHipicos,  11, u"Eventos Hípicos"},
};
// clang-format on

std::optional<qx::Decimal> tasaVigente(const JuegoDef& juego) {
    return qx::Decimal::parse(G().*juego.tasa);
}

void vaciaTributo(DeclarationModel& m, const JuegoDef& juego) {
    m.setText(juego.tributo, QString());
    for (int copia : juego.copias)
        m.setText(copia, QString());
}

} // namespace

std::span<const JuegoDef> juegos() {
    return kJuegos;
}

const JuegoDef* juegoConBase(int casilla) {
    for (const JuegoDef& j : kJuegos)
        if (j.base == casilla)
            return &j;
    return nullptr;
}

const JuegoDef* juegoConTributo(int casilla) {
    for (const JuegoDef& j : kJuegos)
        if (j.tributo == casilla)
            return &j;
    return nullptr;
}

void CalcularBaseJuego(DeclarationModel& m, const JuegoDef& j) {
    if (m.Vacio(j.ingresos) && m.Vacio(j.premios) && m.Vacio(j.deducciones)) {
        m.setText(j.base, QString());
        return;
    }
    // Written as it comes out before it is clamped: a base below 0 runs the chain with a tax
    // below 0, whose guard drops the column's compensation.
    const qx::Decimal base = m.Vale(j.ingresos) - m.Vale(j.premios) - m.Vale(j.deducciones);
    m.setText(j.base, base.toString());
    if (base < qx::Decimal())
        m.setText(j.base, QStringLiteral("0"));
    m.Forma(j.base);
}

bool CalcularTributoJuego(DeclarationModel& m, const JuegoDef& j) {
    if (m.Vacio(j.base)) {
        vaciaTributo(m, j);
        return true;
    }
    const std::optional<qx::Decimal> tasa = tasaVigente(j);
    if (!tasa) {
        vaciaTributo(m, j);
        return false;
    }
    // the rate is a fraction: it multiplies the base as it is
    escribeMonto(m, j.tributo, (*tasa * m.Vale(j.base)).rounded(0, qx::Rounding::HalfEven));
    for (int copia : j.copias) {
        m.setText(copia, m.text(j.tributo));
        m.Forma(copia);
    }
    return true;
}

void CierraSinBase(DeclarationModel& m, const JuegoDef& j) {
    if (m.Vacio(j.base))
        DesDeuda(m, j.concepto);
}

} // namespace qx937
