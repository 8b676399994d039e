#pragma once

#include "concepts.h"

#include <array>

// The debt section shows three debt columns side by side; the scroll bar hsDeuda steps
// through the columns in the order of the regime. What a scroll position shows is worked out
// here; the form hides and places its fraDeuda frames accordingly.
namespace qx937 {

struct VistaDeuda {
    // The columns that are hidden (and made borderless) before the places are filled.
    int primeraOculta = 1;
    int ultimaOculta = 13;
    // The column shown in each place, left to right, 0 where the place stays empty.
    std::array<int, 3> lugares{};
    bool operator==(const VistaDeuda&) const = default;
};

// The columns a, b and c of the earlier order in the three places; only columns 1 to 13.
VistaDeuda Arregla(int a, int b, int c);
// Scroll position a of the order from 201910: columns 1 to 18 hidden, then positions a to
// a + 2 of that order shown; a position outside 1 to 10 shows nothing.
VistaDeuda Arregla2019(int a);

// The last scroll position of a regime: the one that shows the last three columns of its
// order, so that no position leaves a place empty.
int maximoDeuda(Regimen regimen);

// What the scroll bar's position shows in a regime (the regime as the paging compares it).
VistaDeuda vistaDeuda(Regimen regimen, int posicion);

} // namespace qx937
