/*
 * Writes the fixed parameter rows, the report row and the sending-table rows for form 0937.
 * CargaParametros runs three steps in order: GrabaParams writes the literal PARAM rows, the
 * reportes row for ZEQ002 is deleted and inserted again, and envzeq.txt is parsed whole by
 * LeeEnvios before grabaEnvio writes any of its rows. For each row, grabaEnvio asks ExisteEnvio
 * whether envio_t already holds it and then updates that row or inserts a new one.
 */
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
    // Both statements expect fila.numeros to carry nine values, bound in order to indice through
    // c_semana after tabla_d and tabla_ext.
    QVariantList valores = {texto(fila.tablaD), texto(fila.tablaExt)};
    valores += fila.numeros;
    // The update binds the key values last because its WHERE placeholders follow the SET ones; the
    // insert binds them first to match its column list.
    if (ExisteEnvio(fila.tablaO)) {
        EjecutaSQL(QStringLiteral("UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, indice = ?, "
                                  "obliga = ?, c_tip_doc_d = ?, c_doc_id_d = ?, c_Formulario = ?, "
                                  "c_periodo = ?, c_estado = ?, c_envio = ?, c_semana = ? "
                                  "WHERE formulario = ? AND tabla_o = ? COLLATE NOCASE"),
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
    GrabaParams(FilasLiterales());

    // Delete then insert leaves exactly one ZEQ002 row holding these constants, whatever an
    // earlier row held; numrep is set to 1.
    EjecutaSQL(QStringLiteral("DELETE FROM reportes WHERE codrep = ?"), {kCodigoReporte});
    EjecutaSQL(QStringLiteral("INSERT INTO reportes (codrep, desrep, numrep) VALUES (?, ?, ?)"),
               {kCodigoReporte, kDescripcionReporte, 1});

    // The file name is joined under the installation's tmp folder; RutaDeArchivo treats the
    // backslash as a separator.
    const QString ruta = RutaDeArchivo(U().gSysPath, QStringLiteral("tmp\\") + kArchivoEnvios);
    QString error;
    const QList<FilaEnvio> filas = LeeEnvios(ruta, LineasDelArchivo(ruta), &error);
    // The error is reported before the loop, and LeeEnvios has already parsed the whole file, so
    // reporting comes before any envio_t row is written.
    if (!error.isEmpty())
        FallaArchivo(error);
    for (const FilaEnvio& fila : filas)
        grabaEnvio(fila);
}

void GrabaParams(const QList<FilaParam>& filas) {
    // (Numero, Argumento) is PARAM's key: one statement adds the row or changes the existing one.
    EjecutaSQLPorFilas(
        QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                       "VALUES (?, ?, ?, ?) ON CONFLICT (Numero, Argumento) DO "
                       "UPDATE SET Funcion = excluded.Funcion, "
                       "Correl_Param = excluded.Correl_Param"),
        filas.size(), [&filas](qsizetype n, QList<QStringView>& valores) {
            // For row n the callback appends the four values in placeholder order: Numero,
            // Argumento, Funcion, Correl_Param.
            const FilaParam& f = filas[n];
            valores << f.numero << f.argumento << f.funcion << f.correl;
        });
}

bool ExisteEnvio(const QString& tablaO) {
    // NOCASE applies only to the tabla_o comparison; formulario must equal "0937" exactly.
    return HayFilas(QStringLiteral("SELECT 1 FROM envio_t WHERE formulario = ? AND "
                                   "tabla_o = ? COLLATE NOCASE"),
                    {kFormulario, tablaO});
}

} // namespace qxupd
