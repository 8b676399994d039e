#pragma once

#include <QString>

class QTextStream;

namespace qxhost {

// The control value NC that the stand-in writes into the record: eight digits taken from
// the SHA-256 of the record's first 28 columns (the declaration's key), so one
// declaration always gets the same value.
QString controlValue(const QString& keyColumns);

// The checker installed next to this program.
QString checkerProgram();

// The host's side of sending a stored declaration of document type 6: builds the record,
// runs `checker` on it and reports its verdict (with the report's lines) to `out`.
// Answers the checker's exit status: 0 passed, 1 inconsistent, 2 not checked (also when
// the arguments are wrong or the checker could not run).
int sendDeclaration(const QString& ruc, const QString& periodo, const QString& semana,
                    const QString& checker, QTextStream& out);

} // namespace qxhost
