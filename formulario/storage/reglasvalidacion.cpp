/*
 * Holds the constant rule tables of the whole-declaration check and picks the set that fits a
 * period. Each getter compares the period text with periodo::k201001 and periodo::k201910 and
 * returns a span over static data, which stays valid for the whole run. From 201910 groups A and D
 * share kPares2019; before that their tables differ only in the order of the cigar and beer pairs.
 * Group C changes both its amending rules and its no-values message at 201910. The payment rules
 * are plain function pointers that the caller applies to a Pago built from the form.
 */
#include "reglasvalidacion.h"

#include "boxvalue.h"
#include "periodos.h"

namespace qx937::reglas {

namespace {

// clang-format off

// Group A before 201910, pair k for slot k - 1.
constexpr ParConcepto kSaldoAntes201001[] = {
    {502, 234, 0},  {505, 336, 1},  {508, 337, 2},  {511, 338, 3},  {514, 339, 4},
    {517, 340, 5},  {520, 341, 6},  {526, 343, 7},  {523, 342, 8},  {529, 273, 9},
    {532, 346, 10}, {548, 549, 11}, {357, 358, 12},
};
// The same pairs as the table before 201001, except that 369/370 takes slot 8 in place of 523/342.
constexpr ParConcepto kSaldoDesde201001[] = {
    {502, 234, 0},  {505, 336, 1},  {508, 337, 2},  {511, 338, 3},  {514, 339, 4},
    {517, 340, 5},  {520, 341, 6},  {526, 343, 7},  {369, 370, 8},  {529, 273, 9},
    {532, 346, 10}, {548, 549, 11}, {357, 358, 12},
};

// Group D before 201910: the cigar pair before the beer pair.
constexpr ParConcepto kImporteAntes201001[] = {
    {502, 234, 0},  {505, 336, 1},  {508, 337, 2},  {511, 338, 3},  {514, 339, 4},
    {517, 340, 5},  {520, 341, 6},  {523, 342, 8},  {526, 343, 7},  {529, 273, 9},
    {532, 346, 10}, {548, 549, 11}, {357, 358, 12},
};
// The same change for group D; the slot-8 pair still comes before slot 7.
constexpr ParConcepto kImporteDesde201001[] = {
    {502, 234, 0},  {505, 336, 1},  {508, 337, 2},  {511, 338, 3},  {514, 339, 4},
    {517, 340, 5},  {520, 341, 6},  {369, 370, 8},  {526, 343, 7},  {529, 273, 9},
    {532, 346, 10}, {548, 549, 11}, {357, 358, 12},
};

// Groups A and D from 201910; the notices of pairs 9 to 12 go in a box of their own.
constexpr ParConcepto kPares2019[] = {
    {502, 234, 0},     {505, 336, 1},     {508, 337, 2},     {407, 408, 15},
    {417, 418, 16},    {357, 358, 12},    {369, 370, 8},     {548, 549, 7},
    {427, 428, 17, 1}, {437, 438, 18, 1}, {529, 273, 9, 1},  {532, 346, 10, 1},
};

// Each entry fires when box `requerida` is empty and at least one of its two `llenas` boxes is
// not.
constexpr CasillaRequerida kRequeridas[] = {
    {240, {242, 243}, u"La casilla 240 no puede estar vacia porque la casilla 242 y/o la casilla 243 tienen un valor"},
    {254, {256, 257}, u"La casilla 254 no puede estar vacia porque la casilla 256 y/o la casilla 257 tienen un valor"},
};

// A prefix that is completed by the slot's aConcepto entry on the rows marked conNombre.
constexpr const char16_t* kDebeDel = u"Debe ingresar por lo menos un valor del ";

using P = Prueba;
// SinCodigo values 2 to 7 and 11 become the two-digit tip_por codes that Menor0 searches, and
// Menor0 maps 11 to another appendix kind. Slots 7 to 10 and 12 test a single box instead.
constexpr ReglaApendice kRectificaAntes[] = {
    {0,  P::GrillaVacia,  1,   u"Debe ingresar por lo menos un valor del Apéndice III"},
    {1,  P::SinCodigo,    2,   kDebeDel, true},
    {2,  P::SinCodigo,    3,   kDebeDel, true},
    {3,  P::SinCodigo,    4,   kDebeDel, true},
    {4,  P::SinCodigo,    5,   kDebeDel, true},
    {5,  P::SinCodigo,    6,   kDebeDel, true},
    {6,  P::SinCodigo,    7,   kDebeDel, true},
    {7,  P::CasillaVacia, 219, u"Debe ingresar por lo menos un valor del Apéndice IV especifico cervezas"},
    {8,  P::CasillaVacia, 220, u"Debe ingresar por lo menos un valor del Apéndice IV especifico cigarros"},
    {9,  P::CasillaVacia, 641, u"Debe ingresar por lo menos un valor de loterias, bingos, rifas y sorteos"},
    {10, P::CasillaVacia, 643, u"Debe ingresar por lo menos un valor de eventos hipicos"},
    {11, P::SinCodigo,    11,  kDebeDel, true},
    {12, P::CasillaVacia, 359, u"Debe ingresar por lo menos un valor del Apéndice IV especifico Pisco"},
};

// From 201910 slots 3 to 6 and 11 have no rule and slots 15 to 18 are added; every ticked concept
// except Apéndice III and the two games is tested by sub-kind.
constexpr ReglaApendice kRectifica2019[] = {
    {0,  P::GrillaVacia,  1,   u"Debe ingresar por lo menos un valor del Apéndice III"},
    {1,  P::SinSubtipo,   2,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal A Vehiculos"},
    {2,  P::SinSubtipo,   3,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal A Bebidas no Alcohólicas"},
    {7,  P::SinSubtipo,   8,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal B Cervezas"},
    {8,  P::SinSubtipo,   7,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal B Cigarrillos"},
    {9,  P::CasillaVacia, 641, u"Debe ingresar por lo menos un valor de loterias, bingos, rifas y sorteos"},
    {10, P::CasillaVacia, 643, u"Debe ingresar por lo menos un valor de eventos hipicos"},
    {12, P::SinSubtipo,   6,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal B Pisco"},
    {15, P::SinSubtipo,   4,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal A Alcoholes"},
    {16, P::SinSubtipo,   5,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal A Cigarros y Tabacos"},
    {17, P::SinSubtipo,   9,   u"Debe ingresar por lo menos un valor del Apéndice IV - Literal D Vinos"},
    {18, P::SinSubtipo,   10,  u"Debe ingresar por lo menos un valor del Apéndice IV - Literal D Otras Bebidas Alcohólicas"},
};

// Any filled box here satisfies the no-values rule before any grid is queried.
constexpr int kJuegos[] = {641, 643};
// Appendix kinds queried in this order; the first grid that shows a line ends the check.
constexpr int kGrillasAntes[] = {1, 3, 2, 4};
constexpr int kGrillas2019[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The two pieces of a monthly declaration follow the first with two blanks between them.
const ReglaSinValores kSinValoresAntes{
    kGrillasAntes, kJuegos,
    u"Debe ingresar por lo menos un valor en el apéndice III o en el apéndice IV especifico o en el apéndice IV al valor ",
    u" o en el apéndice IV precio de venta al publico o en juegos de azar o apuestas"};
// The monthly piece is empty, so a monthly declaration gets the same message from 201910.
const ReglaSinValores kSinValores2019{
    kGrillas2019, kJuegos,
    u"Debe ingresar por lo menos un valor en el apéndice III o en el apéndice IV o en juegos de azar o apuestas",
    u""};

// PartidaValida splits each key into its first 12 characters and the 8 that follow; 1 is the
// appendix kind of the lines searched.
constexpr PartidaVigilada kCarbon[] = {
    {"27011100000020011101", 1},
    {"27011200000020011101", 1},
    {"27011900000020011101", 1},
};

// clang-format on

bool cheque(const Pago& p) {
    // An exact match: a method of "c" or " C" does not count as a cheque.
    return p.formapago == QStringLiteral("C");
}

// Fires for any method other than "E" or "C", an empty one included.
const ReglaPago kFormaPago{
    [](const Pago& p) { return p.formapago != QStringLiteral("E") && !cheque(p); },
    u"Ingrese la Forma de pago"};

// Each rule fires only for a cheque. They are tested only after F1 passed, and in list mode
// several of them can be reported together.
const ReglaPago kCheque[] = {
    {[](const Pago& p) { return cheque(p) && p.banco.trimmed() == QStringLiteral("XX"); },
     u"Ingrese el banco"},
    {[](const Pago& p) { return cheque(p) && p.numcheque.trimmed().isEmpty(); },
     u"Ingrese el Número del cheque"},
    {[](const Pago& p) {
         const QString importe = p.importe.trimmed();
         // Compared as text after trimming, so only an empty amount or exactly "0" fires.
         return cheque(p) && (importe.isEmpty() || importe == QStringLiteral("0"));
     },
     u"No puede girar un cheque con monto cero"},
    {[](const Pago& p) {
         const std::optional<qx::Decimal> numero = numeroDeTexto(p.numcheque);
         // A cheque number that is not a number never fires this rule; it fires only on one that
         // parses to zero.
         return cheque(p) && numero && numero->isZero();
     },
     u"El número de cheque no puede ser cero"},
};

bool desde2019(QStringView p) {
    // Periods are compared as strings with periodo::k201910; any period not below it takes the
    // newer tables.
    return !(p < periodo::k201910);
}

} // namespace

std::span<const ParConcepto> paresSaldo(QStringView p) {
    // The 201910 test comes first, so a later period never reaches the 201001 choice.
    if (desde2019(p))
        return kPares2019;
    return p < periodo::k201001 ? std::span<const ParConcepto>(kSaldoAntes201001)
                                : std::span<const ParConcepto>(kSaldoDesde201001);
}

std::span<const ParConcepto> paresImporte(QStringView p) {
    if (desde2019(p))
        return kPares2019;
    // Only the order differs from paresSaldo before 201910; the pairs are the same.
    return p < periodo::k201001 ? std::span<const ParConcepto>(kImporteAntes201001)
                                : std::span<const ParConcepto>(kImporteDesde201001);
}

bool importeSoloMarcados(QStringView p) {
    return desde2019(p);
}

std::span<const CasillaRequerida> casillasRequeridas() {
    return kRequeridas;
}

std::span<const ReglaApendice> reglasRectifica(QStringView p) {
    if (desde2019(p))
        return kRectifica2019;
    return kRectificaAntes;
}

const ReglaSinValores& reglaSinValores(QStringView p) {
    return desde2019(p) ? kSinValores2019 : kSinValoresAntes;
}

std::span<const PartidaVigilada> partidasCarbon() {
    return kCarbon;
}

std::span<const PartidaVigilada> partidasDesde2010() {
    // The from-201001 headings come from the parameter catalog rather than from a table in this
    // file.
    return qxparam::tariff::kWatchedFrom201001;
}

const ReglaPago& reglaFormaPago() {
    return kFormaPago;
}

std::span<const ReglaPago> reglasCheque() {
    return kCheque;
}

} // namespace qx937::reglas
