#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

// What the appendix listings read from the database (gBase). A read that fails throws
// qxreport::ErrorReporte with the engine's number and text, so the report run stops and
// says why, as for any other failure of the run.
namespace qx937 {

// Runs a read; the query is positioned before its first row.
QSqlQuery consultaListado(const QString& sql, const QVariantList& valores);
// Throws when stepping through the query's rows failed (call after the last row).
void compruebaLectura(const QSqlQuery& q);

// The tariff-heading row of code 894 (periods before 201910) or 400 (from 201910) whose
// Argumento holds the heading in 1-12 and the validity date (yyyymmdd, as the appendix line
// stores it) in 13-20, the highest Argumento first; with `hastaPeriodo`, only a row whose
// start period is not after the period given. The statement is prepared once, for a
// listing's many lines.
class FilaPartida {
public:
    FilaPartida(const QString& numero, bool hastaPeriodo);
    // The row's Funcion; nullopt when there is none.
    std::optional<QString> funcion(const QString& partida, const QString& fecha,
                                   const QString& periodo = QString());

private:
    QString numero_;
    bool hastaPeriodo_;
    QSqlQuery consulta_;
};

// A heading row's description (Funcion 1-87), "OTRAS TASAS" without a row.
QString descripcionDePartida(const std::optional<QString>& funcion);
// A heading row's base box (eleccion "1": Funcion 119-121) or tax box (anything else:
// 123-125), three blanks without a row.
QString casillaDePartida(const std::optional<QString>& funcion, const QString& eleccion);

// One lookup each, on codes 894 and 400; the boxes of the code-894 row starting no later
// than `periodo`.
QString DescPartida894(const QString& partida, const QString& fecha);
QString DescPartida400(const QString& partida, const QString& fecha);
QString CasillaPartida894(const QString& partida, const QString& eleccion, const QString& fecha,
                          const QString& periodo);

} // namespace qx937
