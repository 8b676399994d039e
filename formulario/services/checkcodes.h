#pragma once

#include "database.h"
#include "decimal.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// Integrity values that travel with stored declarations. Every program and the host
// stand-in link this one library, so a value is computed the same way wherever it is
// produced or verified.
namespace qxcheck {

// The text a column contributes: integers as their digits; other numbers with "." and no
// zero before the point of a number below one (0.5 -> ".5"); dates as yyyymmdd; text with
// outer blanks removed; null, Boolean and anything else as the empty text.
QString columnText(const QVariant& value);

// Row check value: six digits, the key half (columns 1..n) then the data half (columns
// n+1 to the last but one; the last column is cNumero itself and never counts).
//
// Each half is derived from its column texts as follows: the texts are joined with
// "|" between them (so ("ab","c") and ("a","bc") differ), then over the UTF-8 bytes b of
// the joined text h = (h * 31 + b + 1) mod 1000003, starting from h = 7; the half is
// h mod 1000, written with three digits.
QString CalculaCNumero(const QVariantList& rowInColumnOrder, int n);
QString CalculaCNumero(const QSqlRecord& rowInColumnOrder, int n);

// Parameter summary for a form: the 981 row whose key starts with the form number lists
// three-digit codes in 4-character slots; the summary is, over the listed codes, the
// code's number plus the counters (Correl_Param, trimmed; empty or not a number reads 0)
// of every parameter row of that code. 0 without a list row.
qx::Decimal SumaParam(qx::Database& db, const QString& formulario);

// The codes of a 981 list, slot by slot.
QStringList codigosDeLista(const QString& funcion);

// Modulus-11 check digit appended to the first 17 characters (trimmed) of `text`;
// the empty text when nothing is left.
QString DigitoVerificador(const QString& text);

// Two-digit verification code of an order number for a sent copy's control number.
QString CodigoVerificacion(const QString& control, const QString& orden);

// An order number is eight decimal digits, nothing else.
bool OrdenValido(const QString& orden);

// True when the order number is valid and `typed` is its verification code, character for
// character.
bool ValidaVerificacion(const QString& control, const QString& orden, const QString& typed);

} // namespace qxcheck
