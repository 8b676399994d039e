#pragma once

// Where the checker finds its fields in the tariff-heading rows of PARAM. Every position
// the checker reads is here, so the layout is known in one place.
namespace qxchk::tarifas {

struct Campo {
    int inicio; // 1-based, as substr counts
    int longitud;
};

// Tariff headings of the periods before 201910.
inline constexpr const char* kCodigoPartidas = "894";

// Argumento: the heading, then its validity start yyyymmdd.
inline constexpr Campo kPartida{1, 12};
inline constexpr Campo kInicioVigencia{13, 8};
inline constexpr int kLongitudArgumento = 20;

// Funcion: year and month the heading stops being valid; blank while it is valid.
inline constexpr Campo kFinVigencia{93, 6};

} // namespace qxchk::tarifas
