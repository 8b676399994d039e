/*
 * Cuts the 36-column command record into its six fields, refusing any field with characters
 * outside its set, and rebuilds the record or derives names and the query period from the fields.
 */
#include "registro.h"

namespace qxchk {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An empty view is refused, so a type or RUC of blanks alone fails paddedDigits.
bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return !s.isEmpty();
}

bool alnum(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c) && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z'))
            return false;
    return true;
}

// Digits with blanks (and nothing else) only before or after them.
bool paddedDigits(QStringView s) {
    // Only spaces are stripped; a tab anywhere leaves a non-digit and refuses the field.
    while (s.startsWith(u' '))
        s = s.mid(1);
    while (s.endsWith(u' '))
        s.chop(1);
    return allDigits(s);
}

} // namespace

std::optional<RegistroComando> RegistroComando::parse(const QString& text, QString* why) {
    // Writes the reason only when the caller asked for it.
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // Checking the length first gives each mid() below its full width: 2 + 15 + 4 + 6 + 1 + 8 =
    // 36.
    if (text.size() != kLongitud)
        return refuse(
            QStringLiteral("debe tener %1 caracteres y tiene %2").arg(kLongitud).arg(text.size()));
    RegistroComando r;
    r.tipDoc = text.mid(0, 2);
    r.docId = text.mid(2, 15);
    r.formulario = text.mid(17, 4);
    r.periodo = text.mid(21, 6);
    r.semana = text.mid(27, 1);
    r.nc = text.mid(28, 8);
    if (!paddedDigits(r.tipDoc))
        return refuse(QStringLiteral("el tipo de documento (columnas 1-2) no es un número"));
    if (!paddedDigits(r.docId))
        return refuse(QStringLiteral("el número de documento (columnas 3-17) no es un número"));
    if (!allDigits(r.formulario))
        return refuse(QStringLiteral("el formulario (columnas 18-21) no es un número"));
    if (!allDigits(r.periodo))
        return refuse(QStringLiteral("el período (columnas 22-27) no es un número"));
    if (!allDigits(r.semana))
        return refuse(QStringLiteral("la semana (columna 28) no es un número"));
    if (!alnum(r.nc))
        return refuse(QStringLiteral("el valor de control (columnas 29-36) debe tener solo "
                                     "letras y números"));
    return r;
}

std::optional<RegistroComando> RegistroComando::build(int tipo, const QString& ruc,
                                                      const QString& formulario,
                                                      const QString& periodo, int semana,
                                                      const QString& nc) {
    // Only the type, week and RUC length are checked here; a five-character period makes the text
    // 35 long, parse refuses it, and build answers null.
    if (tipo < 0 || tipo > 99 || semana < 0 || semana > 9 || ruc.size() > 15)
        return std::nullopt;
    // Type 6 and RUC "20100066603" give "06", then the RUC followed by four blanks.
    const QString text = QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0')) +
                         ruc.leftJustified(15, QLatin1Char(' ')) + formulario + periodo +
                         QString::number(semana) + nc;
    return parse(text, nullptr);
}

QString RegistroComando::texto() const {
    return tipDoc + docId + formulario + periodo + semana + nc;
}

QString RegistroComando::stem() const {
    return tipDoc + ruc() + formulario + periodo + semana;
}

QString RegistroComando::periodoConsulta() const {
    // "201900" becomes "2019"; "201910" stays as it is.
    return periodo.endsWith(QStringLiteral("00")) ? periodo.left(4) : periodo;
}

} // namespace qxchk
