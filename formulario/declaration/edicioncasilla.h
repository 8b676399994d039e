#pragma once

#include <QString>
#include <QStringView>
#include <array>

// How a box is edited: a plain whole number while it has the focus, its display text when it
// has not. Which text each class of box shows on either side, and the compensation boxes that
// ask before taking an amount that the tax to pay cannot absorb.
namespace qx937 {

class DeclarationModel;

// Edited without grouping, shown without sign.
inline constexpr std::array<int, 78> CasillasImporte = {
    240, 254, 620, 621, 622, 623, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633,
    634, 635, 221, 234, 273, 311, 312, 313, 314, 315, 316, 317, 318, 319, 336, 337,
    338, 339, 340, 341, 342, 343, 344, 346, 352, 356, 357, 358, 364, 368, 369, 370,
    402, 412, 422, 432, 501, 502, 504, 505, 507, 508, 510, 511, 513, 514, 516, 517,
    519, 520, 522, 523, 525, 526, 528, 529, 531, 532, 543, 547, 548, 549};

// A compensation box with the two boxes of its debt column that decide whether a
// compensation is possible: the tax to pay and the credit carried forward. The lottery and
// horse-racing columns have no carried credit and name their tax box twice.
struct Compensacion {
    int casilla;
    int tributo; // row TributoPagar
    int saldo;   // row SaldoAnterior
};
inline constexpr std::array<Compensacion, 18> CasillasCompensacion = {{{225, 221, 222},
                                                                       {263, 319, 319},
                                                                       {328, 311, 320},
                                                                       {329, 312, 321},
                                                                       {330, 313, 322},
                                                                       {331, 314, 323},
                                                                       {332, 315, 324},
                                                                       {333, 316, 325},
                                                                       {334, 317, 326},
                                                                       {335, 318, 327},
                                                                       {345, 344, 344},
                                                                       {354, 352, 353},
                                                                       {366, 364, 365},
                                                                       {404, 402, 403},
                                                                       {414, 412, 413},
                                                                       {424, 422, 423},
                                                                       {434, 432, 433},
                                                                       {545, 543, 544}}};

// The class that decides a box's editing and display texts.
enum class ClaseEdicion {
    Importe,      // CasillasImporte
    Compensacion, // CasillasCompensacion (deduction boxes that ask first)
    Deduccion,    // the other deduction boxes: shown in parentheses
    General,      // every other box
};
ClaseEdicion claseEdicion(int casilla);

// The compensation box's pair, or nullptr for any other box.
const Compensacion* compensacionDe(int casilla);

// VerValor: true when the column of compensation box `casilla` has nothing to compensate,
// that is its tax to pay is a credit or is below the credit carried forward.
bool sinCompensacion(const DeclarationModel& modelo, int casilla);

// Box 315 keeps its length while it has the focus; every other box is typed up to 12.
inline constexpr int kLargoEdicion = 12;
inline constexpr int kCasillaLargoFijo = 315;
// Lengths once the focus has left: the three named classes, the others, a disabled box.
inline constexpr int kLargoMostrado = 17;
inline constexpr int kLargoMostradoGeneral = 15;
inline constexpr int kLargoDeshabilitada = 14;

// The text a box of class `clase` shows while it is edited (a plain whole number); texts
// that the class does not read come back unchanged. A zero of the general class becomes the
// empty text, so that the user types over nothing.
QString textoDeEdicion(ClaseEdicion clase, QStringView texto);

// The display text of an enabled box of class `clase` once the focus leaves it.
QString textoMostrado(ClaseEdicion clase, QStringView texto);

// The display text of a box that is disabled when the focus leaves it: grouped, a negative
// amount in parentheses; a text that is not a number stays.
QString textoDeshabilitada(QStringView texto);

} // namespace qx937
