#pragma once

#include <array>
#include <span>
#include <vector>

// Which boxes the declaration form has and the classes of boxes that reading and storing
// them depend on. A box is addressed by its printed number everywhere.
namespace qx937 {

// The boxes stored with a declaration, in the order every walk of them follows. Box 219 and
// boxes 694-697 stand twice; a walk visits them twice and its users repeat the first visit.
inline constexpr std::array<int, 239> aCasillas = {
    200, 201, 213, 209, 219, 240, 242, 243, 254, 256, 257, 217, 218, 221, 222, 225, 500, 501, 502,
    234, 204, 300, 303, 311, 320, 328, 503, 504, 505, 336, 206, 301, 304, 312, 321, 329, 506, 507,
    508, 337, 236, 305, 313, 322, 330, 509, 510, 511, 338, 239, 306, 314, 323, 331, 512, 513, 514,
    339, 214, 307, 315, 324, 332, 515, 516, 517, 340, 211, 308, 316, 325, 333, 518, 519, 520, 341,
    220, 309, 317, 326, 334, 521, 522, 523, 342, 361, 362, 363, 364, 365, 366, 367, 368, 369, 370,
    219, 302, 310, 318, 327, 335, 524, 525, 526, 343, 261, 319, 263, 527, 528, 529, 273, 203, 205,
    280, 237, 282, 283, 346, 345, 530, 531, 262, 344, 532, 640, 641, 642, 643, 296, 297, 298, 299,
    540, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550, 350, 351, 352, 353, 354, 355, 356, 357,
    358, 359, 360, 400, 410, 420, 430, 401, 411, 421, 431, 402, 412, 422, 432, 403, 413, 423, 433,
    404, 414, 424, 434, 405, 415, 425, 435, 406, 416, 426, 436, 407, 417, 427, 437, 408, 418, 428,
    438, 620, 627, 621, 628, 622, 629, 623, 630, 624, 631, 625, 632, 626, 633, 634, 635, 666, 670,
    667, 671, 668, 672, 676, 678, 682, 684, 688, 689, 690, 691, 692, 693, 694, 696, 695, 697, 694,
    696, 695, 697, 698, 699, 700, 701, 702, 703, 704, 705};

// A tax box shown a second time in the first row of its debt column. The copy's number is ten
// times its source's; copies are never stored or printed.
struct CopiaCasilla {
    int fuente;
    int copia;
};
inline constexpr std::array<CopiaCasilla, 11> kCopias = {{{201, 2010},
                                                          {204, 2040},
                                                          {206, 2060},
                                                          {211, 2110},
                                                          {214, 2140},
                                                          {220, 2200},
                                                          {236, 2360},
                                                          {239, 2390},
                                                          {350, 3500},
                                                          {362, 3620},
                                                          {541, 5410}}};

// Amounts that reduce a debt: always read as positive and shown in parentheses.
inline constexpr std::array<int, 77> CasillasDeduccion = {
    217, 218, 222, 225, 242, 243, 256, 257, 263, 300, 301, 302, 303, 304, 305, 306,
    307, 308, 309, 310, 320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331,
    332, 333, 334, 335, 345, 351, 353, 354, 355, 363, 365, 366, 367, 401, 403, 404,
    405, 411, 413, 414, 415, 421, 423, 424, 425, 431, 433, 434, 435, 500, 503, 506,
    509, 512, 515, 518, 521, 524, 527, 530, 542, 544, 545, 546, 550};

// The amount payable of every debt column; their sum is the declaration's total to pay.
inline constexpr std::array<int, 18> CasillasPago = {234, 273, 336, 337, 338, 339, 340, 341, 342,
                                                     343, 346, 358, 370, 408, 418, 428, 438, 549};

// The ad-valorem base and tax boxes that the totals below the ad-valorem appendix add up.
inline constexpr std::array<int, 7> kBasesAlValor = {203, 205, 280, 237, 282, 296, 283};
inline constexpr std::array<int, 7> kTributosAlValor = {204, 206, 236, 239, 214, 297, 211};

// Boxes of the form outside the stored list and the copies: the appendix row counts and the
// appendix group boxes that the save stores one by one.
inline constexpr std::array<int, 6> kCasillasConteo = {594, 595, 596, 597, 662, 663};
inline constexpr std::array<int, 2> kCasillasSueltas = {6, 17};
struct RangoCasillas {
    int desde;
    int hasta;
};
inline constexpr std::array<RangoCasillas, 8> kRangosSueltos = {{{644, 661},
                                                                 {664, 665},
                                                                 {669, 669},
                                                                 {673, 675},
                                                                 {677, 677},
                                                                 {679, 681},
                                                                 {683, 683},
                                                                 {685, 687}}};

// Every box number of the form, ascending and without repeats.
const std::vector<int>& casillasDelFormulario();

bool esCasillaDelFormulario(int casilla);
bool esCasillaDeduccion(int casilla);
bool esCasillaPago(int casilla);
// The copy of a tax box, or 0 when it has none.
int copiaDe(int fuente);
// The tax box that a copy repeats, or 0 when `copia` is no copy.
int fuenteDe(int copia);

} // namespace qx937
