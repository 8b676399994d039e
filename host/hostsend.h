#pragma once

#include "database.h"
#include "registro.h"

#include <QDate>
#include <QString>
#include <optional>

class QTextStream;

namespace qxhost {

// The control number that the stand-in gives a sent copy: eight digits taken from the
// SHA-256 of the text given (the record's first 28 columns, the declaration's key, and the
// copy's sequence), so each copy gets its own and a test can foresee it.
QString controlValue(const QString& keyColumns);

// The batch programs the host runs on a declaration it sends.
struct Programs {
    QString checker; // QX937CHK
    QString summary; // QX937SUM
};
// The programs installed next to this program.
Programs installedPrograms();

// A sent copy recorded in the history tables.
struct SentCopy {
    QString correl;  // "001", "002", ...
    QString control; // its control number, the NC of the summary's record
};

// Records the working declaration that the record names (document type 6, the RUC trimmed)
// as its next sent copy, in one transaction: every table that envio_t lists for the form is
// copied into its history table ("H" + name) by column name, with the next correl; the header
// copy gets estado 1, the sending date (yyyymmdd), its control number, no order number and
// its row check value over its six leading columns. Nothing is written when any step fails;
// `error` then says why.
std::optional<SentCopy> recordSentCopy(qx::Database& db, const qxchk::RegistroComando& record,
                                       const QDate& sendingDate, QString* error);

// The host's side of sending a stored declaration of document type 6: runs the checker;
// when it passes, records the sent copy, runs the summary generator with the copy's control
// number and reports where the summary's files are, all to `out`.
// Answers 0 sent with its summary, 1 inconsistent (nothing sent), 2 otherwise (wrong
// arguments, not checked, a failure; `out` says whether the copy was recorded).
int sendDeclaration(const QString& ruc, const QString& periodo, const QString& semana,
                    const Programs& programs, QTextStream& out);

} // namespace qxhost
