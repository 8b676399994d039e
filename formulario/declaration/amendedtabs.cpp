/*
 * Computes which tab pages of an amending declaration are enabled, and which page each control
 * shows, from the concept check-box values by slot. Each procedure takes EstadoPestanas by value,
 * changes it and returns it, for the caller to apply. The Habilito procedures only enable the
 * pages of marked concepts, as listed in the regime's concept table. The Deshabilito procedures
 * walk the slots in ascending order and disable the pages of unmarked ones, relying on counts of
 * unmarked slots seen so far, so that order matters.
 */
#include "amendedtabs.h"

#include "concepts.h"

#include <algorithm>
#include <optional>

namespace qx937 {

namespace {

using P = Pestana;

bool marcada(const MarcasConcepto& m, int slot) {
    // Only 1 counts as marked and only 0 as unmarked. A greyed box (2) is therefore skipped by the
    // Habilito procedures and treated like a marked slot by the Deshabilito ones.
    return m.at(slot) == 1;
}

bool desmarcada(const MarcasConcepto& m, int slot) {
    return m.at(slot) == 0;
}

bool algunaHabilitada(const EstadoPestanas& e, Pestana p) {
    const PaginasControl& c = e[p];
    // The flag array holds 6 entries for every control, so only the control's own page count is
    // checked: SSTab2019D looks at pages 0 and 1.
    const int n = kControlesPestanas[static_cast<std::size_t>(p)].paginas;
    return std::any_of(c.habilitada.begin(), c.habilitada.begin() + n, [](bool b) { return b; });
}

void seleccionaPrimeraHabilitada(EstadoPestanas& e, Pestana p) {
    const int n = kControlesPestanas[static_cast<std::size_t>(p)].paginas;
    for (int i = 0; i < n; ++i)
        if (e.habilitada(p, i)) {
            // The lowest enabled page is selected. When no page is enabled, the selection stays as
            // it was.
            e.selecciona(p, i);
            return;
        }
}

// The Literal control of a page of SSTab2019.
constexpr Pestana kLiterales[] = {P::SSTab2019A, P::SSTab2019B, P::SSTab2019D};

// Where a concept from 201910 enters its appendix lines, when on a Literal page.
struct SubPagina {
    Pestana literal;
    int pagina;        // of the Literal control
    int paginaLiteral; // of SSTab2019
};

std::optional<SubPagina> subPagina2019(int slot) {
    const ConceptoDef* c = conceptoPorSlot(Regimen::Desde201910, slot);
    if (!c || c->pagina.ssTab2019 < 0)
        return std::nullopt;
    // The concept's ssTab2019 value picks both the Literal control and the SSTab2019 page that
    // holds it. A negative value means the concept has no Literal page.
    return SubPagina{kLiterales[c->pagina.ssTab2019], c->pagina.subTab2019, c->pagina.ssTab2019};
}

} // namespace

EstadoPestanas HabilitoTabs(EstadoPestanas e, const MarcasConcepto& m) {
    for (const ConceptoDef& c : conceptos(Regimen::Antes201910)) {
        if (!marcada(m, c.slot))
            continue;
        e.habilita(P::sstab1, c.pagina.sstab1, true);
        // Negative entries mark a concept with no SSTab2 page at that position.
        for (int sub : c.pagina.ssTab2)
            if (sub >= 0)
                e.habilita(P::SSTab2, sub, true);
    }
    return e;
}

EstadoPestanas DeshabilitoTabs(EstadoPestanas e, const MarcasConcepto& m) {
    int alValor = 0;    // unmarked among 1-6
    int especifico = 0; // unmarked among 7-8
    int juegos = 0;     // unmarked among 9-10
    // The counters work because the slots run in ascending order. especifico reaches 2 at slot 8
    // only if slots 7 and 8 are both unmarked, and alValor reaches 6 at slot 6 only if slots 1-6
    // all are. Slot 11 therefore tests that slots 1-8 are all unmarked.
    for (int k = 0; k <= 12; ++k) {
        if (!desmarcada(m, k)) {
            // A marked or greyed slot re-enables these pages even after an earlier slot disabled
            // them. If slots 1-8 and 11 are unmarked, sstab1 page 2 is disabled, but a marked slot
            // 12 enables it again.
            e.habilita(P::sstab1, 2, true);
            e.habilita(P::SSTab2, 1, true);
            continue;
        }
        switch (k) {
        case 0:
            e.habilita(P::sstab1, 1, false);
            break;
        case 7:
        case 8:
            ++especifico;
            if (k == 8 && especifico == 2) {
                e.habilita(P::SSTab2, 1, false);
                e.selecciona(P::SSTab2, 0);
            }
            break;
        case 9:
        case 10:
            ++juegos;
            if (k == 10 && juegos == 2)
                e.habilita(P::sstab1, 4, false);
            break;
        case 11:
            if (alValor == 6 && especifico == 2) {
                e.habilita(P::sstab1, 2, false);
                e.habilita(P::SSTab2, 0, false);
                e.habilita(P::SSTab2, 1, false);
            }
            e.habilita(P::SSTab2, 2, false);
            break;
        case 12:
            if (especifico == 2)
                e.habilita(P::SSTab2, 1, false);
            break;
        default: // 1 to 6
            ++alValor;
            // With slots 1-7 all unmarked, the ad-valorem page is disabled and SSTab2 switches to
            // page 1.
            if (k == 6 && alValor == 6 && desmarcada(m, 7)) {
                e.habilita(P::SSTab2, 0, false);
                e.selecciona(P::SSTab2, 1);
            }
            break;
        }
    }
    return e;
}

EstadoPestanas HabilitoTabs_2019(EstadoPestanas e, const MarcasConcepto& m) {
    for (const ConceptoDef& c : conceptos(Regimen::Desde201910)) {
        if (!marcada(m, c.slot))
            continue;
        e.habilita(P::sstab1, c.pagina.sstab1, true);
        if (const auto s = subPagina2019(c.slot)) {
            e.habilita(P::SSTab2019, s->paginaLiteral, true);
            e.habilita(s->literal, s->pagina, true);
        }
    }
    return e;
}

EstadoPestanas DeshabilitoTabs_2019(EstadoPestanas e, const MarcasConcepto& m) {
    int juegos = 0; // unmarked among 9-10
    for (int k = 0; k <= 18; ++k) {
        // These slots have no Literal page and play no part in the checks below.
        if (k == 11 || k == 13 || k == 14)
            continue;
        if (!desmarcada(m, k)) {
            // the pages of the earlier regime, hidden from 201910
            e.habilita(P::sstab1, 2, true);
            e.habilita(P::SSTab2, 1, true);
            continue;
        }
        if (k == 0) {
            e.habilita(P::sstab1, 1, false);
        } else if (k == 9 || k == 10) {
            ++juegos;
            if (k == 10 && juegos == 2)
                e.habilita(P::sstab1, 4, false);
        } else if (const auto s = subPagina2019(k)) {
            e.habilita(s->literal, s->pagina, false);
            // Once slot 16's page is disabled and SSTab2019A has no enabled page left, page 3 is
            // selected; the closing loop may still move it to an enabled page.
            if (k == 16 && !algunaHabilitada(e, P::SSTab2019A))
                e.selecciona(P::SSTab2019A, 3);
            // If SSTab2019B has no enabled page left, its SSTab2019 page is disabled as well.
            if (k == 12 && !algunaHabilitada(e, P::SSTab2019B)) {
                e.habilita(P::SSTab2019, 1, false);
                e.selecciona(P::SSTab2019B, 0);
            }
            if (k == 18) {
                e.selecciona(P::SSTab2019D, 0);
                if (!e.habilitada(P::SSTab2019D, 0))
                    e.habilita(P::SSTab2019, 2, false);
            }
        }
    }
    // sstab1 page 3 is enabled exactly when some Literal page is enabled. Each Literal control
    // then moves to its first enabled page, overriding the selections made above whenever such a
    // page exists.
    const bool alguna = algunaHabilitada(e, P::SSTab2019A) || algunaHabilitada(e, P::SSTab2019B) ||
                        algunaHabilitada(e, P::SSTab2019D);
    e.habilita(P::sstab1, 3, alguna);
    for (Pestana p : {P::SSTab2019A, P::SSTab2019B, P::SSTab2019D})
        seleccionaPrimeraHabilitada(e, p);
    return e;
}

} // namespace qx937
