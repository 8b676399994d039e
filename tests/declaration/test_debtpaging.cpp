/*
 * Tests the paging of the debt columns, where each scroll position shows three columns in three
 * places. Arregla2019 maps positions 1 to 10 onto windows of one fixed order and zeroes all three
 * places outside that range. Arregla places only columns up to 13. maximoDeuda and vistaDeuda give
 * the scroll limit and the view for each regime.
 */
#include "debtpaging.h"

#include <gtest/gtest.h>

#include <set>

using namespace qx937;

TEST(DebtPaging, Arregla2019ShowsThreeColumnsOfItsOrder) {
    // Consecutive windows of the order 1, 2, 3, 15, 16, 10, 8, 11, 17, 18, 12, 13, so shown[a-1]
    // starts at the a-th column of that order.
    const std::array<int, 3> shown[] = {
        {1, 2, 3},   {2, 3, 15},  {3, 15, 16},  {15, 16, 10}, {16, 10, 8},
        {10, 8, 11}, {8, 11, 17}, {11, 17, 18}, {17, 18, 12}, {18, 12, 13},
    };
    for (int a = 1; a <= 10; ++a) {
        const VistaDeuda v = Arregla2019(a);
        EXPECT_EQ(v.lugares, shown[a - 1]) << a;
        // The hidden range is 1 to 18 at every position.
        EXPECT_EQ(v.primeraOculta, 1);
        EXPECT_EQ(v.ultimaOculta, 18);
    }
    // Outside 1 to 10 the whole array is zero, not a partial window.
    for (int a : {0, 11, 13})
        EXPECT_EQ(Arregla2019(a).lugares, (std::array<int, 3>{})) << a;
}

TEST(DebtPaging, ArreglaPlacesOnlyTheColumnsOfTheEarlierOrder) {
    EXPECT_EQ(Arregla(11, 12, 13).lugares, (std::array<int, 3>{11, 12, 13}));
    // Columns above 13 give place 0, so 13, 14, 15 becomes 13, 0, 0.
    EXPECT_EQ(Arregla(13, 14, 15).lugares, (std::array<int, 3>{13, 0, 0}));
    const VistaDeuda v = Arregla(1, 2, 3);
    EXPECT_EQ(v.primeraOculta, 1);
    EXPECT_EQ(v.ultimaOculta, 13); // the columns from 201910 are not its to hide
}

// The scroll range stops where the last three columns show, so no position leaves a place
// empty; the order from 201910 never shows columns 4 to 7, 9 or 14.
TEST(DebtPaging, EveryPositionUpToTheMaximumFillsThreePlaces) {
    // 13 columns before 201910 give 13 - 3 + 1 = 11 positions. The later order has 12 columns,
    // giving 10.
    EXPECT_EQ(maximoDeuda(Regimen::Antes201910), 11);
    EXPECT_EQ(maximoDeuda(Regimen::Desde201910), 10);
    for (Regimen r : {Regimen::Antes201910, Regimen::Desde201910}) {
        std::set<int> vistas;
        for (int p = 1; p <= maximoDeuda(r); ++p)
            for (int c : vistaDeuda(r, p).lugares) {
                EXPECT_NE(c, 0) << p;
                vistas.insert(c);
            }
        EXPECT_EQ(vistas, r == Regimen::Antes201910
                              ? (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                              : (std::set<int>{1, 2, 3, 8, 10, 11, 12, 13, 15, 16, 17, 18}));
    }
}
