#include "amendedtabs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace qx937;
using P = Pestana;

namespace {

// The pages as the amending option leaves them: every page enabled, the first shown. Pages
// that a regime's procedures do not touch stay enabled.
EstadoPestanas todasHabilitadas() {
    EstadoPestanas e;
    for (PaginasControl& c : e.controles)
        c.habilitada.fill(true);
    return e;
}

MarcasConcepto marcas(std::initializer_list<int> slots, int valor = 1) {
    MarcasConcepto m{};
    for (int s : slots)
        m.at(s) = valor;
    return m;
}

// What the concept check boxes' click does: enable, then disable.
EstadoPestanas clic(bool desde2019, const MarcasConcepto& m,
                    EstadoPestanas e = todasHabilitadas()) {
    return desde2019 ? DeshabilitoTabs_2019(HabilitoTabs_2019(e, m), m)
                     : DeshabilitoTabs(HabilitoTabs(e, m), m);
}

// The enabled pages of a control as a string of 0 and 1, page 0 first.
std::string paginas(const EstadoPestanas& e, Pestana p) {
    std::string s;
    for (int i = 0; i < kControlesPestanas[static_cast<int>(p)].paginas; ++i)
        s += e.habilitada(p, i) ? '1' : '0';
    return s;
}

} // namespace

TEST(AmendedTabs, EarlierRegimeTable) {
    struct Case {
        const char* what;
        MarcasConcepto marcas;
        const char* sstab1;
        const char* ssTab2;
        int shown; // the page SSTab2 shows
    } cases[] = {
        {"only Apéndice III", marcas({0}), "110101", "000", 0},
        {"only PrecioVenta", marcas({11}), "101101", "001", 0},
        {"only Pisco", marcas({12}), "101101", "010", 0},
        {"only lotteries", marcas({9}), "100111", "000", 0},
        {"only Cigarros", marcas({8}), "101101", "010", 1},
        {"only Tasa 10%", marcas({1}), "101101", "100", 0},
        {"only Cervezas", marcas({7}), "101101", "110", 0},
        {"none", marcas({}), "100101", "000", 0},
        // a greyed box is neither marked nor unmarked: Cervezas keeps the pages it had
        {"Cervezas greyed", marcas({7}, 2), "101101", "110", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EstadoPestanas e = clic(false, c.marcas);
        EXPECT_EQ(paginas(e, P::sstab1), c.sstab1);
        EXPECT_EQ(paginas(e, P::SSTab2), c.ssTab2);
        EXPECT_EQ(e.seleccionada(P::SSTab2), c.shown);
        // the pages of the other regime and the other selections are left alone
        EXPECT_EQ(e[P::SSTab2019A], todasHabilitadas()[P::SSTab2019A]);
        EXPECT_EQ(e.seleccionada(P::sstab1), 0);
    }
}

TEST(AmendedTabs, FromOctober2019Table) {
    struct Case {
        const char* what;
        MarcasConcepto marcas;
        const char* sstab1;
        const char* ssTab2019;
        const char* a;
        const char* b;
        const char* d;
        int shownA, shownB, shownD;
    } cases[] = {
        {"only LitDVinos", marcas({17}), "101101", "101", "0000", "000", "10", 3, 0, 0},
        {"only LitBCervezas", marcas({7}), "101101", "110", "0000", "001", "00", 3, 2, 0},
        {"only LitBPisco", marcas({12}), "101101", "110", "0000", "100", "00", 3, 0, 0},
        {"only Bebidas no alcohólicas", marcas({2}), "101101", "100", "0100", "000", "00", 1, 0, 0},
        // Literal A stays reachable with all its sub-pages disabled (left as it was)
        {"only Apéndice III", marcas({0}), "111001", "100", "0000", "000", "00", 3, 0, 0},
        {"only Hipicos", marcas({10}), "101011", "100", "0000", "000", "00", 3, 0, 0},
        {"none", marcas({}), "101001", "100", "0000", "000", "00", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EstadoPestanas e = clic(true, c.marcas);
        EXPECT_EQ(paginas(e, P::sstab1), c.sstab1);
        EXPECT_EQ(paginas(e, P::SSTab2019), c.ssTab2019);
        EXPECT_EQ(paginas(e, P::SSTab2019A), c.a);
        EXPECT_EQ(paginas(e, P::SSTab2019B), c.b);
        EXPECT_EQ(paginas(e, P::SSTab2019D), c.d);
        EXPECT_EQ(e.seleccionada(P::SSTab2019A), c.shownA);
        EXPECT_EQ(e.seleccionada(P::SSTab2019B), c.shownB);
        EXPECT_EQ(e.seleccionada(P::SSTab2019D), c.shownD);
    }
}

// Over every combination of marks, from any earlier state, a page ends enabled exactly when
// one of its concepts is marked.
TEST(AmendedTabs, EarlierRegimePagesFollowTheirConcepts) {
    for (bool inicial : {false, true}) {
        EstadoPestanas antes;
        for (PaginasControl& c : antes.controles)
            c.habilitada.fill(inicial);
        antes.selecciona(P::SSTab2, 2);
        for (int bits = 0; bits < (1 << 13); ++bits) {
            MarcasConcepto m{};
            for (int s = 0; s < 13; ++s)
                m[s] = (bits >> s) & 1;
            const auto alguna = [&](std::initializer_list<int> slots) {
                for (int s : slots)
                    if (m[s])
                        return true;
                return false;
            };
            const EstadoPestanas e = clic(false, m, antes);
            ASSERT_EQ(e.habilitada(P::sstab1, 1), alguna({0})) << bits;
            ASSERT_EQ(e.habilitada(P::sstab1, 2), alguna({1, 2, 3, 4, 5, 6, 7, 8, 11, 12})) << bits;
            ASSERT_EQ(e.habilitada(P::sstab1, 4), alguna({9, 10})) << bits;
            ASSERT_EQ(e.habilitada(P::SSTab2, 0), alguna({1, 2, 3, 4, 5, 6, 7})) << bits;
            ASSERT_EQ(e.habilitada(P::SSTab2, 1), alguna({7, 8, 12})) << bits;
            ASSERT_EQ(e.habilitada(P::SSTab2, 2), alguna({11})) << bits;
            const int shown = !alguna({7, 8}) ? 0 : !alguna({1, 2, 3, 4, 5, 6, 7}) && m[8] ? 1 : 2;
            ASSERT_EQ(e.seleccionada(P::SSTab2), shown) << bits;
        }
    }
}

TEST(AmendedTabs, FromOctober2019PagesFollowTheirConcepts) {
    constexpr int kSlots[] = {0, 1, 2, 7, 8, 9, 10, 12, 15, 16, 17, 18};
    // sub-page slots of Literal A, B and D, by page
    const std::vector<std::vector<int>> literales = {{1, 2, 15, 16}, {12, 8, 7}, {17, 18}};
    const Pestana controles[] = {P::SSTab2019A, P::SSTab2019B, P::SSTab2019D};
    const int sinPagina[] = {3, 0, 0}; // shown when none of the sub-pages is enabled
    for (int bits = 0; bits < (1 << 12); ++bits) {
        MarcasConcepto m{};
        for (int i = 0; i < 12; ++i)
            m[kSlots[i]] = (bits >> i) & 1;
        const EstadoPestanas e = clic(true, m);
        ASSERT_EQ(e.habilitada(P::sstab1, 1), m[0] == 1) << bits;
        ASSERT_EQ(e.habilitada(P::sstab1, 4), m[9] + m[10] > 0) << bits;
        bool algunaLiteral = false;
        for (int l = 0; l < 3; ++l) {
            int primera = -1;
            for (int p = 0; p < static_cast<int>(literales[l].size()); ++p) {
                const bool marcada = m[literales[l][p]] == 1;
                ASSERT_EQ(e.habilitada(controles[l], p), marcada) << bits;
                if (marcada && primera < 0)
                    primera = p;
            }
            algunaLiteral = algunaLiteral || primera >= 0;
            ASSERT_EQ(e.seleccionada(controles[l]), primera >= 0 ? primera : sinPagina[l]) << bits;
            if (l > 0) {
                ASSERT_EQ(e.habilitada(P::SSTab2019, l), primera >= 0) << bits;
            }
        }
        ASSERT_EQ(e.habilitada(P::sstab1, 3), algunaLiteral) << bits;
    }
}
