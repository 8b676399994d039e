#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The sending-table file "envzeq.txt": the tables that make up a declaration of form 0937.
namespace qxupd {

// One envio_t row of the file: its line holds thirteen fields, each ended by "|"; field 0 is
// not used, 1 to 3 are names (trimmed), 4 to 6 whole numbers 0-255, 7 to 12 numbers.
struct FilaEnvio {
    QString tablaO;
    QString tablaD;
    QString tablaExt;
    QVariantList numeros; // fields 4 to 12: integers, or doubles for numbers with a fraction
};

// The working tables that a declaration can be made of, and that a sending-table row may
// therefore name in tabla_o (CONTROL is listed by the host and skipped by the recovery).
inline const QStringList kTablasDeEnvio = {QStringLiteral("CAB"), QStringLiteral("DET"),
                                           QStringLiteral("APENDICES"),
                                           QStringLiteral("F937APENPV"), QStringLiteral("CONTROL")};

// The table of a declaration's rows that a sending-table row names (in any letter case), as
// the list spells it; nullopt for CONTROL and for a name the list lacks.
inline std::optional<QString> tablaDeDeclaracion(const QString& nombre) {
    for (const QString& t : kTablasDeEnvio)
        if (t.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0)
            return t == QLatin1String("CONTROL") ? std::nullopt : std::optional<QString>(t);
    return std::nullopt;
}

// Where the sent copies of a declaration table's rows are kept.
inline QString tablaHistorica(const QString& tabla) {
    return QLatin1Char('H') + tabla;
}

// The rows of the file's lines (those before the first blank line). A line that is short of
// fields, holds a value that is not a number of its kind or names an unknown table makes the
// whole file wrong: the result is empty and `error` says which line and why.
QList<FilaEnvio> LeeEnvios(const QString& ruta, const QStringList& lineas, QString* error);

} // namespace qxupd
