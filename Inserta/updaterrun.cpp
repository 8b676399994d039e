#include "updaterrun.h"

#include "appendixtables.h"
#include "cargaparametros.h"
#include "config.h"
#include "connection.h"
#include "ini.h"
#include "messages.h"
#include "paramfile.h"
#include "paths.h"
#include "updaterstate.h"

#include <QFileInfo>
#include <QSqlError>

namespace qxupd {

namespace {

QString leeOpcion(const QString& clave) {
    return qx::IniFile::read(qx::iniFilePath(), QString::fromLatin1(qx::kIniSection), clave);
}

// Runs a statement prepared once per connection, so that loading many rows does not parse
// the same text again for each one.
qx::DbError corre(const QString& sql, const QVariantList& binds, QSqlQuery** salida) {
    UpdaterState& u = U();
    if (!u.gBase)
        return {1, QStringLiteral("No hay conexión con la base de datos.")};
    auto it = u.gSentencias.find(sql);
    if (it == u.gSentencias.end()) {
        auto nueva = std::make_unique<QSqlQuery>(u.gBase->connection());
        if (!nueva->prepare(sql))
            return qx::mapSqlError(nueva->lastError());
        it = u.gSentencias.emplace(sql, std::move(nueva)).first;
    }
    QSqlQuery& q = *it->second;
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(static_cast<int>(i), binds[i]);
    if (!q.exec())
        return qx::mapSqlError(q.lastError());
    *salida = &q;
    return {};
}

[[noreturn]] void fallaSQL(const qx::DbError& error) {
    qx::MsgBox(QStringLiteral("Error Número : ") + QString::number(error.number) +
                   QLatin1Char('\n') + error.text,
               qx::mb::Critical, kTituloSQL);
    CancelaActualizacion();
}

} // namespace

void Main() {
    QString carpeta = leeOpcion(QStringLiteral("SysPath")).trimmed();
    if (carpeta.isEmpty()) {
        qx::MsgBox(kSinKVR, qx::mb::Information, kTituloMensaje);
        qx::EndProcess(1);
    }
    if (carpeta.endsWith(QStringLiteral("\\\\")))
        carpeta.chop(1);
    U().gSysPath = carpeta;
    AbreBase(carpeta);
    ActualizaTablas();
    CargaParametros();
    CargaArchivoParam(carpeta);
}

bool AbreBase(const QString& carpeta) {
    const QString nombre = leeOpcion(QStringLiteral("DBName"));
    CierraBase();
    qx::DbError error;
    auto base = qx::connectShared(qx::toFsPath(carpeta + nombre),
                                  qx::toFsPath(carpeta + QStringLiteral("\\QX000.MDW")),
                                  qx::Database::Options{}, &error);
    std::unique_ptr<qx::Transaction> transaccion;
    if (base) {
        transaccion = std::make_unique<qx::Transaction>(*base);
        if (!transaccion->started()) {
            error = base->lastError();
            transaccion.reset();
            base.reset();
        }
    }
    if (!base) {
        qx::MsgBox(qx937::connectionFailureText(error, kTextoBloqueada), qx::mb::OKOnly,
                   qx937::kTituloConexion);
        qx::EndProcess(1);
    }
    U().gBase = std::move(base);
    U().gTransaccion = std::move(transaccion);
    return true;
}

void EjecutaSQL(const QString& sql, const QVariantList& binds) {
    QSqlQuery* q = nullptr;
    const qx::DbError error = corre(sql, binds, &q);
    switch (error.number) {
    case 0:
    case qx::dberr::TableExists:
    case qx::dberr::PrimaryKeyExists:
    case qx::dberr::NoSuchIndex:
    case qx::dberr::FieldExists:
        return;
    default:
        fallaSQL(error);
    }
}

bool HayFilas(const QString& sql, const QVariantList& binds) {
    QSqlQuery* q = nullptr;
    if (const qx::DbError error = corre(sql, binds, &q))
        fallaSQL(error);
    const bool hay = q->next();
    q->finish();
    return hay;
}

bool ExisteArchivo(const QString& ruta) {
    const QString archivo = qx::toFsPath(ruta);
    const qsizetype separador = archivo.trimmed().lastIndexOf(QLatin1Char('/'));
    if (separador >= 0 && !QFileInfo(archivo.left(separador + 1)).isDir())
        return false;
    return QFileInfo(archivo).isFile();
}

void FallaArchivo(const QString& texto) {
    qx::MsgBox(texto, qx::mb::Critical, kTituloEjecucion);
    CancelaActualizacion();
}

void CancelaActualizacion() {
    // Rolled back before the message, so the database is not held while the user reads it.
    CierraBase();
    qx::MsgBox(kSinCambios, qx::mb::Exclamation, kTituloMensaje);
    qx::EndProcess(1);
}

void CierraActualizacion() {
    UpdaterState& u = U();
    u.gSentencias.clear();
    if (!u.gTransaccion || !u.gTransaccion->commit())
        fallaSQL(u.gBase ? u.gBase->lastError()
                         : qx::DbError{1, QStringLiteral("No hay conexión con la base de datos.")});
    CierraBase();
}

} // namespace qxupd
