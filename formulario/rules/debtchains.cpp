/*
 * Computes the three derived rows of a concept's debt column: tax to pay, compensation guard and
 * total debt. Boxes are found through a ColumnaDeuda, where a row the column lacks is box 0. vacia
 * and vale turn that 0 into an empty, zero-valued operand, so every formula runs unchanged on
 * short columns. escribeMonto writes each amount as a plain numeral followed by Forma, and every
 * write goes through setText, so the written box's own rules run before the procedure returns.
 */
#include "debtchains.h"

#include "boxcatalog.h"
#include "declarationmodel.h"

#include <initializer_list>

namespace qx937 {

namespace {

// The weekly box of the retail-price column: it deducts, yet alone it does not fill row 4.
constexpr int kSemanalPrecioVenta = 550;

// A row the column lacks (0) reads as an empty box.
bool vacia(const DeclarationModel& m, int casilla) {
    return casilla == 0 || m.Vacio(casilla);
}

qx::Decimal vale(const DeclarationModel& m, int casilla) {
    return casilla == 0 ? qx::Decimal() : m.Vale(casilla);
}

bool todasVacias(const DeclarationModel& m, std::initializer_list<int> casillas) {
    for (int n : casillas)
        if (!vacia(m, n))
            return false;
    return true;
}

} // namespace

int casillaImpuesto(const ColumnaDeuda& columna) {
    const int fila1 = columna.casilla(FilaDeuda::ImpuestoResultante);
    const int fuente = fuenteDe(fila1);
    // A nonzero fuenteDe result means the row-1 box has a source box, which is read instead; 0
    // means the row-1 box itself is read.
    return fuente != 0 ? fuente : fila1;
}

const ColumnaDeuda* columnaConFila(FilaDeuda fila, int casilla) {
    for (const ColumnaDeuda& c : columnasDeuda())
        if (c.casilla(fila) == casilla)
            return &c;
    return nullptr;
}

void escribeMonto(DeclarationModel& m, int casilla, const qx::Decimal& valor) {
    m.setText(casilla, valor.toString());
    m.Forma(casilla);
}

void CalcularTributo(DeclarationModel& m, const ColumnaDeuda& c) {
    const int impuesto = casillaImpuesto(c);
    const int semanal = c.casilla(FilaDeuda::PagosSemanales);
    const int adquisiciones = c.casilla(FilaDeuda::Adquisiciones);
    const int tributo = c.casilla(FilaDeuda::TributoPagar);
    // Box 550 is left out of the emptiness test only and is still subtracted below. With 541 and
    // 542 empty and 550 at 100, row 4 is blanked rather than written as -100.
    const int semanalCuenta = semanal == kSemanalPrecioVenta ? 0 : semanal;
    if (todasVacias(m, {impuesto, semanalCuenta, adquisiciones})) {
        m.setText(tributo, QString());
        return;
    }
    escribeMonto(m, tributo, vale(m, impuesto) - vale(m, semanal) - vale(m, adquisiciones));
}

void CalcularCompensacion(DeclarationModel& m, const ColumnaDeuda& c) {
    const int tributo = c.casilla(FilaDeuda::TributoPagar);
    const int saldo = c.casilla(FilaDeuda::SaldoAnterior);
    if (todasVacias(m, {tributo, saldo}))
        return;
    const qx::Decimal aPagar = vale(m, tributo);
    // Either test alone sets "0", for example row 4 at 500 with row 5 at 800, or row 4 at -20. The
    // "0" is set as text, without Forma.
    if (aPagar < qx::Decimal() || aPagar < vale(m, saldo))
        m.setText(c.casilla(FilaDeuda::Compensacion), QStringLiteral("0"));
}

void CalcularTotal(DeclarationModel& m, const ColumnaDeuda& c) {
    const int tributo = c.casilla(FilaDeuda::TributoPagar);
    const int saldo = c.casilla(FilaDeuda::SaldoAnterior);
    const int compensacion = c.casilla(FilaDeuda::Compensacion);
    const int previos = c.casilla(FilaDeuda::PagosPrevios);
    const int interes = c.casilla(FilaDeuda::Interes);
    const int total = c.casilla(FilaDeuda::TotalDeuda);
    if (todasVacias(m, {tributo, saldo, compensacion, previos, interes})) {
        m.setText(total, QString());
        return;
    }
    const qx::Decimal deuda = vale(m, tributo) - vale(m, saldo) - vale(m, compensacion) -
                              vale(m, previos) + vale(m, interes);
    // Worked: 100 - 0 - 0 - 150 + 10 = -40, which is written as 0.
    escribeMonto(m, total, deuda < qx::Decimal() ? qx::Decimal() : deuda);
}

} // namespace qx937
