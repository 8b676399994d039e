#pragma once

#include "paramcatalog.h"

#include <QString>
#include <QStringView>
#include <span>

// The rules of the whole-declaration check, as tables: each rule names its boxes, what it
// compares and its message. The engine (validacion.h) runs them in the order they stand.
namespace qx937::reglas {

// A concept's total-debt box and amount-to-pay box.
struct ParConcepto {
    int deuda;
    int pago;
    int slot;      // its check box in chkConcepto, for an amending declaration
    int aviso = 0; // the notice box it belongs to (from 201910 pairs 9-12 have their own)
};

// The pairs of the debt notices and of the overpayment check (group A): before 201001, from
// 201001 (the cigarette pair 369/370) and from 201910. Before 201910 pair k is slot k - 1 and
// takes its name from aConcepto; from 201910 pair k takes aConcepto2019 entry k - 1.
std::span<const ParConcepto> paresSaldo(QStringView periodo);

// The pairs whose amount to pay must be entered (group D). Before 201910 the cigar pair comes
// before the beer pair and every pair is checked, also when amending.
std::span<const ParConcepto> paresImporte(QStringView periodo);
// From 201910 an amending declaration checks only the pairs of its ticked concepts.
bool importeSoloMarcados(QStringView periodo);

// Group B: a box that must be filled when either of two others is.
struct CasillaRequerida {
    int requerida;
    int llenas[2];
    const char16_t* mensaje;
};
std::span<const CasillaRequerida> casillasRequeridas();

// Group C: what an amending declaration must have for a ticked concept.
enum class Prueba {
    GrillaVacia,  // the appendix grid of kind `valor` shows no line
    SinCodigo,    // the working table holds no line of concept code `valor` (Menor0)
    SinSubtipo,   // the working table holds no line of sub-kind `valor` (Menor0_2019)
    CasillaVacia, // box `valor` is empty
};
struct ReglaApendice {
    int slot;
    Prueba prueba;
    int valor;
    const char16_t* mensaje;
    bool conNombre = false; // aConcepto entry of the slot appended to the message
};
std::span<const ReglaApendice> reglasRectifica(QStringView periodo);

// Group C of a declaration that does not amend: fires when none of the grids shows a line and
// every box is empty.
struct ReglaSinValores {
    std::span<const int> grillas; // appendix kinds (sub-kinds from 201910) of the grids
    std::span<const int> casillas;
    const char16_t* mensaje;
    const char16_t* mensual; // appended for a monthly declaration (empty: none)
};
const ReglaSinValores& reglaSinValores(QStringView periodo);

// Group E: tariff headings that may have gone out of force, each the 12-digit heading and the
// 8-digit start date of its parameter row, checked against the lines of one appendix kind.
using PartidaVigilada = qxparam::tariff::WatchedHeading;
std::span<const PartidaVigilada> partidasCarbon();    // every period
std::span<const PartidaVigilada> partidasDesde2010(); // from 201001
inline const QString kMensajePartida1 = QStringLiteral("La partida ");
inline const QString kMensajePartida2 = QStringLiteral(" no es válida para este período");

// Group F: the payment method as the payment control holds it.
struct Pago {
    QString formapago;
    QString banco;
    QString numcheque;
    QString importe;
};
struct ReglaPago {
    bool (*falla)(const Pago& p);
    const char16_t* mensaje;
};
// F1; the others are looked at only when it did not fire, each on its own.
const ReglaPago& reglaFormaPago();
std::span<const ReglaPago> reglasCheque();

// Texts that the rules put together.
inline const QString kExceso1 = QStringLiteral("El importe a pagar por el ");
inline const QString kExceso2 = QStringLiteral(" tiene un exceso");
inline const QString kAviso1 =
    QStringLiteral("La VELUN le podrá notificar una Orden de Pago por la diferencia de ");
inline const QString kAviso2 = QStringLiteral(" en su buzón VIRTA.");
inline const QString kFaltaImporte = QStringLiteral("Ingrese el importe a pagar de la Casilla ");

} // namespace qx937::reglas
