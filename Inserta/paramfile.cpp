/*
 * Turns the parameter file's lines into rows and loads them into PARAM inside the run's open
 * transaction. CargaArchivoParam reads and checks every line first. CargaFilasParam then swaps the
 * rows and rebuilds the heading index, and only after that is the run committed and the file
 * deleted.
 */
#include "paramfile.h"

#include "cargaparametros.h"
#include "linefiles.h"
#include "messages.h"
#include "paramcatalog.h"
#include "updaterrun.h"

#include <QFile>

namespace qxupd {

QString FormateaCorrel(const QString& campo) {
    const QString digitos = campo.trimmed();
    if (digitos.isEmpty())
        return QString();
    for (const QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
    qsizetype ceros = 0;
    // Zeros are stripped but the last digit is kept: "0012" gives "12" and then "012", and "000"
    // keeps its final "0" and gives "000". rightJustified does not cut, so "1234" stays "1234".
    while (ceros < digitos.size() - 1 && digitos[ceros] == QLatin1Char('0'))
        ++ceros;
    return digitos.mid(ceros).rightJustified(3, QLatin1Char('0'));
}

QList<FilaParam> LeeParametros(const QString& ruta, const QStringList& lineas, QString* error) {
    QList<FilaParam> filas;
    filas.reserve(lineas.size());
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const std::optional<QStringList> campos = CamposDeLinea(lineas[i], 4);
        QString motivo;
        QString correl;
        // The counter is formatted inside the test, so a valid one is already in correl when the
        // row is appended. A sign, an inner space or a decimal point makes it empty.
        if (!campos)
            motivo = QStringLiteral("tiene menos de cuatro campos terminados en \"|\"");
        else if ((correl = FormateaCorrel(campos->at(3))).isEmpty())
            motivo =
                QStringLiteral("el correlativo \"%1\" no es un número entero").arg(campos->at(3));
        // Lines are counted from 1. The first bad line stops the read with no rows, so a file that
        // is only partly valid loads nothing.
        if (!motivo.isEmpty()) {
            *error = TextoLineaErronea(ruta, i + 1, motivo);
            return {};
        }
        filas.append({campos->at(0), campos->at(1), campos->at(2), correl});
    }
    return filas;
}

void CargaFilasParam(const QList<FilaParam>& filas) {
    // The heading lookups' index is built once the rows are in: sorting them all at once is
    // far cheaper than placing each row, and a database made before the index gets it too.
    EjecutaSQL(QStringLiteral("DROP INDEX IF EXISTS ") + kIndicePartida);
    const QString borra = QStringLiteral("DELETE FROM PARAM WHERE Numero = ?");
    EjecutaSQL(borra, {qxparam::kTariffFrom201910});
    EjecutaSQL(borra, {qxparam::kTariffBefore201910});
    GrabaParams(filas);
    EjecutaSQL(QStringLiteral("CREATE INDEX ") + kIndicePartida +
               QStringLiteral(" ON PARAM (Numero, ") + qxparam::tariff::Heading.sql() + u')');
}

void CargaArchivoParam(const QString& carpeta) {
    const QString ruta = RutaDeArchivo(carpeta, kArchivoParametros);
    QString error;
    const QList<FilaParam> filas = LeeParametros(ruta, LineasDelArchivo(ruta), &error);
    if (!error.isEmpty())
        FallaArchivo(error);

    // The run is committed before the file is deleted. If the deletion fails, the database keeps
    // the new rows, yet the program still ends with status 1.
    CargaFilasParam(filas);
    CierraActualizacion();
    if (!QFile::remove(ruta)) {
        qx::MsgBox(QStringLiteral("Se actualizó la base de datos, pero no se pudo eliminar el "
                                  "archivo \"%1\".")
                       .arg(ruta),
                   qx::mb::Exclamation, kTituloEjecucion);
        qx::EndProcess(1);
    }
    qx::EndProcess(0);
}

} // namespace qxupd
