#pragma once

#include "amendedtabs.h"

#include <array>

// Opening, closing and emptying the boxes of the declaration, and with them the debt column
// of each concept: an open column takes typing, a closed one is emptied and locked so that
// nothing of its concept is totalled, validated or stored. The operations act on the
// declaration model and read the period from the program state (G()).
namespace qx937 {

class DeclarationModel;

// The weekly payment boxes (row 2 of columns 1, 2, 3, 9 and 11): from period 200901 on every
// opening of a box leaves them closed.
inline constexpr std::array<int, 5> kCasillasSemanales = {217, 300, 301, 302, 550};
// The entry boxes of lotteries and of horse-racing events.
inline constexpr std::array<int, 3> kCasillasLoteria = {240, 242, 243};
inline constexpr std::array<int, 3> kCasillasHipicos = {254, 256, 257};

// Opens box Z (enabled, white, not locked), then applies the weekly lock.
void Habcasilla(DeclarationModel& m, int Z);
// Closes box Z: emptied, disabled, button face, locked.
void Descasilla(DeclarationModel& m, int Z);
// Empties box j; its state stays.
void BorraCas(DeclarationModel& m, int j);

// The column of the concept at position j: 1..13 before 201910, 1..12 from it. A position
// outside the range changes nothing.
void HabDeuda(DeclarationModel& m, int j);
void DesDeuda(DeclarationModel& m, int j);
void HabDeuda_2019(DeclarationModel& m, int j);
void DesDeuda_2019(DeclarationModel& m, int j);

void HabLoteria(DeclarationModel& m);
void DesLoteria(DeclarationModel& m);
void HabHipicos(DeclarationModel& m);
void DesHipicos(DeclarationModel& m);

// Every column of the period's regime from its concept's base box: open when the base box
// holds any text (blanks count), and in an amending declaration only when the concept's check
// box is marked as well; closed otherwise.
void EstadoDeuda(DeclarationModel& m, bool rectifica, const MarcasConcepto& marcas);

} // namespace qx937
