#pragma once

#include <QString>
#include <optional>

namespace qxchk {

// The host's command-line record naming one declaration: 36 fixed columns, read by the
// checker and by the summary generator.
struct RegistroComando {
    static constexpr int kLongitud = 36;

    QString tipDoc;     // columns 1-2, document type, blanks kept ("06", "6 ")
    QString docId;      // columns 3-17, the RUC as given, blanks included
    QString formulario; // columns 18-21
    QString periodo;    // columns 22-27, yyyymm
    QString semana;     // column 28, "0" for a monthly declaration
    QString nc;         // columns 29-36, the control value

    // Cuts a record and checks it before anything uses it: exactly 36 columns, digits in
    // the type, RUC, form, period and week (blanks only around the type and the RUC), and
    // eight letters or digits in the control value. Its fields end up in file names, so
    // anything else (separators, dots, quotes) is refused; `why` says which field.
    static std::optional<RegistroComando> parse(const QString& text, QString* why);

    // The record the host writes: type as two digits, RUC padded with blanks to 15.
    // Null when a field does not fit its columns.
    static std::optional<RegistroComando> build(int tipo, const QString& ruc,
                                                const QString& formulario, const QString& periodo,
                                                int semana, const QString& nc);

    QString texto() const;
    QString ruc() const { return docId.trimmed(); }
    int tipo() const { return tipDoc.trimmed().toInt(); }
    int numeroSemana() const { return semana.toInt(); }

    // Type as given, trimmed RUC, form, period and week, joined without separators.
    QString stem() const;

    // Form, period, week and control value (columns 18-36): the name of the sending
    // summary's files.
    QString nombreResumen() const { return formulario + periodo + semana + nc; }

    // The period the queries use: the year alone when the month is "00".
    QString periodoConsulta() const;
};

} // namespace qxchk
