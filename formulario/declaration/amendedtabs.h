#pragma once

#include <array>
#include <cstddef>

// Which appendix pages an amending declaration may reach: the pages of the concepts marked in
// chkConcepto. The procedures work on a plain value of the pages' enabled flags and selected
// pages; the form reads that value from its tab controls, runs a procedure and applies the
// result, so the tables are the same with or without widgets.
namespace qx937 {

// The values of the concept check boxes by slot, as a check box holds them: 0 unmarked,
// 1 marked, 2 greyed. Slots 13 and 14 never exist.
using MarcasConcepto = std::array<int, 19>;

// The tab controls of the declaration form whose pages the procedures touch.
enum class Pestana { sstab1, SSTab2, SSTab2019, SSTab2019A, SSTab2019B, SSTab2019D };

struct ControlPestanas {
    Pestana control;
    const char* nombre; // the control name on the form
    int paginas;
};
inline constexpr std::array<ControlPestanas, 6> kControlesPestanas = {{
    {Pestana::sstab1, "sstab1", 6},
    {Pestana::SSTab2, "SSTab2", 3},
    {Pestana::SSTab2019, "SSTab2019", 3},
    {Pestana::SSTab2019A, "SSTab2019A", 4},
    {Pestana::SSTab2019B, "SSTab2019B", 3},
    {Pestana::SSTab2019D, "SSTab2019D", 2},
}};

struct PaginasControl {
    std::array<bool, 6> habilitada{}; // by page; only the control's own pages count
    int seleccionada = 0;
    bool operator==(const PaginasControl&) const = default;
};

struct EstadoPestanas {
    std::array<PaginasControl, kControlesPestanas.size()> controles;

    PaginasControl& operator[](Pestana p) { return controles[static_cast<std::size_t>(p)]; }
    const PaginasControl& operator[](Pestana p) const {
        return controles[static_cast<std::size_t>(p)];
    }
    bool habilitada(Pestana p, int pagina) const { return (*this)[p].habilitada.at(pagina); }
    void habilita(Pestana p, int pagina, bool v) { (*this)[p].habilitada.at(pagina) = v; }
    int seleccionada(Pestana p) const { return (*this)[p].seleccionada; }
    void selecciona(Pestana p, int pagina) { (*this)[p].seleccionada = pagina; }
    bool operator==(const EstadoPestanas&) const = default;
};

// Before 201910. HabilitoTabs enables the pages of the marked concepts and disables nothing;
// DeshabilitoTabs disables the pages of the unmarked ones and picks the page SSTab2 shows.
EstadoPestanas HabilitoTabs(EstadoPestanas e, const MarcasConcepto& marcas);
EstadoPestanas DeshabilitoTabs(EstadoPestanas e, const MarcasConcepto& marcas);
// From 201910, over the Literal pages.
EstadoPestanas HabilitoTabs_2019(EstadoPestanas e, const MarcasConcepto& marcas);
EstadoPestanas DeshabilitoTabs_2019(EstadoPestanas e, const MarcasConcepto& marcas);

} // namespace qx937
