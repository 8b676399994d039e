#pragma once

#include <QString>

// What the user is told when printing fails.
namespace qxreport {

inline constexpr char kTituloImpresion[] = "Impresión";

// The text of a print failure by its number (err in escritor.h): the fixed texts of a
// cancelled job, a missing printer and nothing to print, else "Error Técnico : ( n) "
// and the description. Empty for the failures that end a run without a message.
QString textoDeFallo(int numero, const QString& descripcion);

// Shows that text in a critical box titled "Impresión" (nothing when it is empty).
void AvisaFallo(int numero, const QString& descripcion);

} // namespace qxreport
