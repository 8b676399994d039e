#include "debtcolumns.h"

#include "concepts.h"
#include "declarationmodel.h"
#include "programstate.h"

#include <vector>

namespace qx937 {

namespace {

// The weekly box of the sale-price column is opened and closed by the sale-price appendix,
// never with its column.
constexpr int kSemanalPrecioVenta = 550;

// The column of the concept at position j of a regime, for the current period; nullptr when
// the regime has no such position.
const ColumnaDeuda* columnaDePosicion(Regimen regimen, int j) {
    const ConceptoDef* c = conceptoPorPosicion(regimen, j, G().gPeriodo);
    return c ? &columnaDe(*c) : nullptr;
}

// The boxes of a column that its opening and closing act on, in row order.
std::vector<int> casillasDeEntrada(const ColumnaDeuda& columna) {
    std::vector<int> v;
    for (int fila = 1; fila <= kFilasDeuda; ++fila) {
        const int n = columna.casillas[fila - 1];
        if (n != 0 && n != kSemanalPrecioVenta &&
            esFilaEntrada(columna.columna, static_cast<FilaDeuda>(fila)))
            v.push_back(n);
    }
    return v;
}

void abreColumna(DeclarationModel& m, Regimen regimen, int j) {
    if (const ColumnaDeuda* columna = columnaDePosicion(regimen, j))
        for (int n : casillasDeEntrada(*columna))
            Habcasilla(m, n);
}

void cierraColumna(DeclarationModel& m, Regimen regimen, int j) {
    const ColumnaDeuda* columna = columnaDePosicion(regimen, j);
    if (!columna)
        return;
    for (int n : casillasDeEntrada(*columna))
        Descasilla(m, n);
    for (int n : casillasVaciadasAlCerrar(*columna))
        BorraCas(m, n);
}

// The concepts in the order EstadoDeuda visits them: before 201910 by slot, Cigarros before
// Cervezas; from 201910 by position.
constexpr std::array<int, 13> kSlotsEstadoAntes = {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12};

} // namespace

void Habcasilla(DeclarationModel& m, int Z) {
    m.abrir(Z);
    const ProgramState& g = G();
    if (g.gPeriodo >= g.gPeriodo200901)
        for (int n : kCasillasSemanales)
            Descasilla(m, n);
}

void Descasilla(DeclarationModel& m, int Z) {
    m.cerrar(Z);
}

void BorraCas(DeclarationModel& m, int j) {
    m.setText(j, QString());
}

void HabDeuda(DeclarationModel& m, int j) {
    abreColumna(m, Regimen::Antes201910, j);
}

void DesDeuda(DeclarationModel& m, int j) {
    cierraColumna(m, Regimen::Antes201910, j);
}

void HabDeuda_2019(DeclarationModel& m, int j) {
    abreColumna(m, Regimen::Desde201910, j);
}

void DesDeuda_2019(DeclarationModel& m, int j) {
    cierraColumna(m, Regimen::Desde201910, j);
}

void HabLoteria(DeclarationModel& m) {
    for (int n : kCasillasLoteria)
        Habcasilla(m, n);
}

void DesLoteria(DeclarationModel& m) {
    for (int n : kCasillasLoteria)
        Descasilla(m, n);
}

void HabHipicos(DeclarationModel& m) {
    for (int n : kCasillasHipicos)
        Habcasilla(m, n);
}

void DesHipicos(DeclarationModel& m) {
    for (int n : kCasillasHipicos)
        Descasilla(m, n);
}

void EstadoDeuda(DeclarationModel& m, bool rectifica, const MarcasConcepto& marcas) {
    const Regimen regimen = regimenPorComparacion(G().gPeriodo);
    const auto fija = [&](const ConceptoDef& c) {
        const bool abierta =
            !m.text(c.casillaBase).isEmpty() && (!rectifica || marcas.at(c.slot) == 1);
        abierta ? abreColumna(m, regimen, c.j) : cierraColumna(m, regimen, c.j);
    };
    if (regimen == Regimen::Antes201910) {
        for (int slot : kSlotsEstadoAntes)
            fija(*conceptoPorSlot(regimen, slot));
    } else {
        for (const ConceptoDef& c : conceptos(regimen))
            fija(c);
    }
}

} // namespace qx937
