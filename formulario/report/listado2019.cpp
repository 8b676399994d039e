// The listing of periods from 201910: ten sub-kinds in four groups (boxes 0 and 4-6 of the
// print dialog), sheets broken on the lines a landscape sheet holds.
#include "listado.h"

namespace qx937 {

namespace {

using listado::Disposicion;

// clang-format off
constexpr char kEncabezadoMontoFijo1[] =
    "PARTIDA                           DESCRIPCION                                                                CANTIDAD          MONTO FIJO     TRIBUTO";
// Heading lines of the fixed-amount sub-kinds (Literal B), drawn with layout A.
constexpr char kEncabezadoMontoFijo2[] =
    "ARANCELARIA                                                                                                   AFECTA                  ";
// Heading lines of the Literal D sub-kinds, drawn with layout D.
constexpr char kEncabezadoLiteralD1[] =
    "PARTIDA                           DESCRIPCION                                                                BASE IMP.           TASA(%)/     TRIBUTO";
constexpr char kEncabezadoLiteralD2[] =
    "ARANCELARIA                                                                                                   AFECTA            Monto Fijo";
// clang-format on

// Sub-kind 10 is stored as tip_apendice 0.
constexpr listado::Tipo kSubtipos[] = {
    {0, 1, "APÉNDICE III", false, Disposicion::A, listado::kEncabezadoIII1,
     listado::kEncabezadoIII2, true},
    {4, 2, "APÉNDICE IV LITERAL A VEHICULOS", false, Disposicion::D, listado::kEncabezadoValor1,
     listado::kEncabezadoValor2, false},
    {4, 3, "APÉNDICE IV LITERAL A BEBIDAS NO ALCOHOLICAS", false, Disposicion::D,
     listado::kEncabezadoValor1, listado::kEncabezadoValor2, false},
    {4, 4, "APÉNDICE IV LITERAL A ALCOHOLES", false, Disposicion::D, listado::kEncabezadoValor1,
     listado::kEncabezadoValor2, false},
    {4, 5, "APÉNDICE IV LITERAL A CIGARROS Y TABACOS", false, Disposicion::D,
     listado::kEncabezadoValor1, listado::kEncabezadoValor2, false},
    {5, 6, "APÉNDICE IV LITERAL B PISCO", false, Disposicion::A, kEncabezadoMontoFijo1,
     kEncabezadoMontoFijo2, false},
    {5, 7, "APÉNDICE IV LITERAL B CIGARRILLOS", false, Disposicion::A, kEncabezadoMontoFijo1,
     kEncabezadoMontoFijo2, false},
    {5, 8, "APÉNDICE IV LITERAL B CERVEZAS", false, Disposicion::A, kEncabezadoMontoFijo1,
     kEncabezadoMontoFijo2, false},
    {6, 9, "APÉNDICE IV LITERAL D VINOS", false, Disposicion::D, kEncabezadoLiteralD1,
     kEncabezadoLiteralD2, false},
    {6, 0, "APÉNDICE IV LITERAL D OTRAS BEBIDAS ALCOHOLICAS", false, Disposicion::D,
     kEncabezadoLiteralD1, kEncabezadoLiteralD2, false},
};

} // namespace

// Boxes 4, 5 and 6 each tick several sub-kinds, and each ticked sub-kind prints as its own block
// with its own totals, in the order of kSubtipos. No sub-kind uses layout B, so the box statement
// is never prepared here.
void ListaApendices_2019(ContextoReporte& ctx, int iHoja) {
    // antes201910 false takes descriptions from the from-201910 tariff rows; sheets break on the
    // lines a landscape sheet holds.
    listado::lista(ctx, iHoja, {kSubtipos, false, listado::Paginado::LineasDeHoja});
}

} // namespace qx937
