// The listing of periods before 201910: four kinds, boxes 0-3 of the print dialog, sheets of
// 19 rows.
#include "listado.h"

namespace qx937 {

namespace {

using listado::Disposicion;

// clang-format off
constexpr char kEncabezadoEspecifico1[] =
    "PARTIDA                           DESCRIPCION                                                               CANTIDAD           APORTE        TRIBUTO";
// Heading lines of the specific kind, laid out in layout B with the base and tax boxes.
constexpr char kEncabezadoEspecifico2[] =
    "ARANCELARIA                                                                                                  AFECTA           UNITARIO";
// Heading lines of the retail-price kind, layout C, with factor and total retail price columns.
constexpr char kEncabezadoPrecioVenta1[] =
    "PARTIDA                           DESCRIPCION                          FACTOR            TOTAL               BASE IMP.           TASA         TRIBUTO";
constexpr char kEncabezadoPrecioVenta2[] =
    "ARANCELARIA                                                                           (PVP x Cantidad)        AFECTA              (%) ";
// clang-format on

constexpr listado::Tipo kTipos[] = {
    {0, 1, "APÉNDICE III", false, Disposicion::A, listado::kEncabezadoIII1,
     listado::kEncabezadoIII2, true},
    {1, 2, "APÉNDICE IV AL VALOR", false, Disposicion::A, listado::kEncabezadoValor1,
     listado::kEncabezadoValor2, false},
    {2, 3, "APÉNDICE IV ESPECIFICO", false, Disposicion::B, kEncabezadoEspecifico1,
     kEncabezadoEspecifico2, false},
    {3, 4, "APÉNDICE IV PRECIO DE VENTA", true, Disposicion::C, kEncabezadoPrecioVenta1,
     kEncabezadoPrecioVenta2, false},
};

} // namespace

// Box n ticks the kind stored as tip_apendice n + 1; only the retail-price kind reads F937APENPV.
void ListaApendices(ContextoReporte& ctx, int iHoja) {
    // antes201910 true takes descriptions from the before-201910 rows; sheets break after every
    // 19th row.
    listado::lista(ctx, iHoja, {kTipos, true, listado::Paginado::DiecinueveFilas});
}

} // namespace qx937
