/*
 * Turns a scroll position into the three places of the debt section: a range to hide, then a
 * column or 0 for each place. Before 201910 position p is column p; from 201910 it indexes
 * kOrden2019.
 */
#include "debtpaging.h"

namespace qx937 {

namespace {

// The columns in paging order from 201910; before it position p shows column p.
constexpr std::array<int, 12> kOrden2019 = {1, 2, 3, 15, 16, 10, 8, 11, 17, 18, 12, 13};
constexpr int kColumnasAntes = 13;

} // namespace

VistaDeuda Arregla(int a, int b, int c) {
    VistaDeuda v;
    v.primeraOculta = 1;
    v.ultimaOculta = kColumnasAntes;
    const std::array<int, 3> pedidas = {a, b, c};
    // A column outside 1 to 13 leaves its place 0, so position 12 asks for 12, 13 and 14 and fills
    // only two places.
    for (std::size_t lugar = 0; lugar < pedidas.size(); ++lugar)
        if (pedidas[lugar] >= 1 && pedidas[lugar] <= kColumnasAntes)
            v.lugares[lugar] = pedidas[lugar];
    return v;
}

VistaDeuda Arregla2019(int a) {
    VistaDeuda v;
    v.primeraOculta = 1;
    v.ultimaOculta = 18;
    // The check keeps a + 1 inside the twelve entries of the order; a = 10 shows 18, 12 and 13.
    if (a < 1 || a > maximoDeuda(Regimen::Desde201910))
        return v;
    for (std::size_t lugar = 0; lugar < v.lugares.size(); ++lugar)
        v.lugares[lugar] = kOrden2019[a - 1 + lugar];
    return v;
}

int maximoDeuda(Regimen regimen) {
    const int columnas =
        regimen == Regimen::Antes201910 ? kColumnasAntes : static_cast<int>(kOrden2019.size());
    return columnas - 2;
}

VistaDeuda vistaDeuda(Regimen regimen, int posicion) {
    if (regimen == Regimen::Antes201910)
        return Arregla(posicion, posicion + 1, posicion + 2);
    return Arregla2019(posicion);
}

} // namespace qx937
