#pragma once

#include "decimal.h"
#include "paramcatalog.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

// Read-only lookups of the parameter table on gBase. A lookup that finds nothing answers the
// empty text, which callers take as nothing in force; so does every period-bound lookup while
// gPeriodo is empty. Rows that tie in a sort key are read in rowid order.
//
// A lookup whose read fails (a locked or damaged database) shows the engine's error as
// EjecutaSQL does and answers as if nothing were found; its last argument `ok`, when given,
// is then set false (true after a read that worked), so that the caller can stop what it was
// doing instead of going on with a blank answer.
namespace qx937 {

// The number that a text starts with: blanks, an optional sign, digits and an optional "."
// with decimals ("0.10 ZEQ" reads 0.1, "15" reads 15); 0 when it starts with none.
qx::Decimal numeroInicial(QStringView text);

// SQL condition on a tariff-heading row: its rate code occurs anywhere in the list text bound
// in its place ("02030405" holds "20" too); a row too short to hold a code matches none.
QString condicionTipoEnLista();

// `length` characters of Funcion from position `start` (1-based) of the row with that code
// (Numero) and key (Argumento, compared whole); empty when there is no such row.
QString BuscaParam(const QString& numero, const QString& argumento, int length, int start,
                   bool* ok = nullptr);

// The gaming rate of an activity ("020702" lotteries, "020704" horse racing) in force at
// gPeriodo: the rate of its row with the latest start period not after it, as a plain
// numeral ("0.1"); empty when none.
QString TasaVigente(const QString& actividad, bool* ok = nullptr);

// gTasaLoterias and gTasaHipicos from TasaVigente, lotteries first. False when a rate could
// not be read: both are then empty and the error has been shown.
bool CargaTasas();

// The banks of the parameter table (code 004) in their order, without the code "00" that
// stands for no bank: code and name as stored.
QList<QPair<QString, QString>> ListaBancos(bool* ok = nullptr);

// Tariff-heading descriptions. The answer is the heading text: the heading (12 characters),
// one blank, then the chosen row's Funcion 1-130 trimmed, so that Funcion position p stands at
// p + 13 (rate code at 115-116); empty when no row is in force at gPeriodo.
//
// Rows are those of the heading with a start period not after gPeriodo, newest validity date
// first. Where several qualify, DescPartidaTipos and DescPartidaPeriodo take the newest when
// it starts in `periodoInicio`; otherwise, only in the month in which the newest took effect
// after the month's first day, the row before it when that one starts in `periodoInicio`.
// DescPartidaPeriodo gives that older row only when no still older row starts elsewhere.
// A row whose Funcion is too short to hold a rate code matches no code list.
//
// `rectifica` is the declaration's amending option: when set, the code list becomes the codes
// of the ad-valorem kind (gTipPorPorApendice[2]), or of the retail-price kind
// (gTipPorPorApendice[4]) when gTipoApendice[0] is 4.

// A field of the chosen row's Funcion as it stands in a heading text: `campo.length` characters
// from `campo.start` + 13; null when the text ends before it.
QString campoDePartida(const QString& textoPartida, const qxparam::Field& campo);

// Rows of the rate code `tipPor`; code 894 while gPeriodo is before 201910, else 400.
QString DescPartidaPeriodo(const QString& tipPor, const QString& partida,
                           const QString& periodoInicio, bool* ok = nullptr);
// Rows whose rate code is in the blank-separated list `tipos`; code 894 when `periodoInicio`
// is before 201910, else 400.
QString DescPartidaTipos(const QString& tipos, const QString& partida, const QString& periodoInicio,
                         bool rectifica, bool* ok = nullptr);
// As DescPartidaTipos, but where several rows qualify the one whose whole key (heading and
// validity date) is `clave`; the last such row read, or empty when none is.
QString DescPartidaPV(const QString& tipos, const QString& partida, const QString& periodoInicio,
                      const QString& clave, bool rectifica, bool* ok = nullptr);
// As DescPartidaPV on code 400, with the list as given; `periodoInicio` is not read.
QString DescPartidaPV2019(const QString& tipos, const QString& partida,
                          const QString& periodoInicio, const QString& clave, bool* ok = nullptr);
// The heading's row of code 894 valid from `fecha` (yyyymmdd); `tipPor` is not read.
QString DescPartidaFecha(const QString& tipPor, const QString& partida, const QString& fecha,
                         bool* ok = nullptr);
// The same on code 400.
QString DescPartidaFecha2019(const QString& tipPor, const QString& partida, const QString& fecha,
                             bool* ok = nullptr);

} // namespace qx937
