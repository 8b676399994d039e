#include "cargaparametros.h"

#include "linefiles.h"
#include "literalrows.h"
#include "sendingfile.h"
#include "updaterrun.h"
#include "updaterstate.h"

namespace qxupd {

namespace {

// A missing value is stored as the empty text, never as null.
QString texto(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

void grabaEnvio(const FilaEnvio& fila) {
    QVariantList valores = {texto(fila.tablaD), texto(fila.tablaExt)};
    valores += fila.numeros;
    if (ExisteEnvio(fila.tablaO)) {
        EjecutaSQL(QStringLiteral("UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, indice = ?, "
                                  "obliga = ?, c_tip_doc_d = ?, c_doc_id_d = ?, c_Formulario = ?, "
                                  "c_periodo = ?, c_estado = ?, c_envio = ?, c_semana = ? "
                                  "WHERE formulario = ? AND tabla_o = ?"),
                   valores + QVariantList{kFormulario, fila.tablaO});
    } else {
        EjecutaSQL(QStringLiteral("INSERT INTO envio_t (formulario, tabla_o, tabla_d, tabla_ext, "
                                  "indice, obliga, c_tip_doc_d, c_doc_id_d, c_Formulario, "
                                  "c_periodo, c_estado, c_envio, c_semana) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{kFormulario, fila.tablaO} + valores);
    }
}

} // namespace

void CargaParametros() {
    for (const FilaParam& fila : FilasLiterales())
        GrabaParam(fila.numero, fila.argumento, fila.funcion, fila.correl);

    EjecutaSQL(QStringLiteral("DELETE FROM reportes WHERE codrep = ?"), {kCodigoReporte});
    EjecutaSQL(QStringLiteral("INSERT INTO reportes (codrep, desrep, numrep) VALUES (?, ?, ?)"),
               {kCodigoReporte, kDescripcionReporte, 1});

    const QString ruta = U().gSysPath + QStringLiteral("tmp\\") + kArchivoEnvios;
    const std::optional<QStringList> lineas = LeeHastaLineaVacia(ruta);
    if (!lineas)
        FallaArchivo(TextoArchivoIlegible(ruta));
    QString error;
    const QList<FilaEnvio> filas = LeeEnvios(ruta, *lineas, &error);
    if (!error.isEmpty())
        FallaArchivo(error);
    for (const FilaEnvio& fila : filas)
        grabaEnvio(fila);
}

void GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                const QString& correl) {
    if (ExisteParam(numero, argumento)) {
        EjecutaSQL(QStringLiteral("UPDATE PARAM SET Funcion = ?, Correl_Param = ? "
                                  "WHERE Numero = ? AND Argumento = ?"),
                   {texto(funcion), texto(correl), texto(numero), texto(argumento)});
    } else {
        EjecutaSQL(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                                  "VALUES (?, ?, ?, ?)"),
                   {texto(numero), texto(argumento), texto(funcion), texto(correl)});
    }
}

bool ExisteParam(const QString& numero, const QString& argumento) {
    return HayFilas(QStringLiteral("SELECT 1 FROM PARAM WHERE Numero = ? AND Argumento = ?"),
                    {texto(numero), texto(argumento)});
}

bool ExisteEnvio(const QString& tablaO) {
    return HayFilas(QStringLiteral("SELECT 1 FROM envio_t WHERE formulario = ? AND tabla_o = ?"),
                    {kFormulario, tablaO});
}

} // namespace qxupd
