#pragma once

#include "reporte.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The landscape listings of a declaration's stored appendix lines (print option "Anexos").
namespace qx937 {

// The listing of a period before 201910 (print dialog boxes 0-3), from sheet index iHoja.
void ListaApendices(ContextoReporte& ctx, int iHoja);
// The listing of a period from 201910 (boxes 0 and 4-6), from sheet index iHoja.
void ListaApendices_2019(ContextoReporte& ctx, int iHoja);

namespace listado {

// Row layouts; their columns are tables in listado.cpp.
enum class Disposicion { A, B, C, D };

// One kind (or sub-kind) of appendix line, in printing order.
struct Tipo {
    int anexo;      // print dialog box that ticks it
    int almacenado; // tip_apendice of its stored rows
    const char* titulo;
    bool precioVenta; // rows in F937APENPV, with factor and total retail price
    Disposicion disposicion;
    const char* encabezado1;
    const char* encabezado2;
    bool casillasEnTotal; // total line "TOTAL [200]" ... "[201]"
};

// How a regime breaks its sheets: after every 19th row whatever the kind, or on the lines
// that a landscape sheet holds below its header.
enum class Paginado { DiecinueveFilas, LineasDeHoja };

struct Regimen {
    std::span<const Tipo> tipos;
    bool antes201910; // descriptions and boxes from the code-894 rows, else 400
    Paginado paginado;
};

// Heading lines shared by both regimes: the Apéndice III block and the ad-valorem blocks.
// clang-format off
inline constexpr char kEncabezadoIII1[] =
    "PARTIDA                           DESCRIPCION                                                               CANTIDAD           APORTE          TRIBUTO";
inline constexpr char kEncabezadoIII2[] =
    "ARANCELARIA                                                                                                  AFECTA           UNITARIO               ";
inline constexpr char kEncabezadoValor1[] =
    "PARTIDA                           DESCRIPCION                                                                BASE IMP.           TASA         TRIBUTO";
inline constexpr char kEncabezadoValor2[] =
    "ARANCELARIA                                                                                                   AFECTA              (%) ";
// clang-format on

// Plain lines of a landscape listing sheet below its header: y 1985 to 11960.
inline constexpr int kLineasHojaHorizontal = 58;

// The lines of one kind: heading block, rows, closing (underline, total, underline).
struct Bloque {
    QStringList cabecera;
    QStringList filas;
    QStringList cierre;
};

// The sheets of a listing, each its lines in order; the last closes with an empty line.
std::vector<QStringList> pagina(const std::vector<Bloque>& bloques, Paginado paginado);

// Writes the listing of the ticked kinds of the regime, its first sheet at index iHoja.
void lista(ContextoReporte& ctx, int iHoja, const Regimen& regimen);

} // namespace listado
} // namespace qx937
