/*
 * Runs the updater from start to end on one connection and one transaction, both kept in the
 * shared UpdaterState. Main reads the folder, and AbreBase opens the database and begins the
 * transaction. After that, every load writes through EjecutaSQL, EjecutaSQLPorFilas and HayFilas.
 * SQL and file failures go through fallaSQL or FallaArchivo to CancelaActualizacion, which rolls
 * back by closing the connection. Only CierraActualizacion commits.
 */
#include "updaterrun.h"

#include "appendixtables.h"
#include "cargaparametros.h"
#include "config.h"
#include "connection.h"
#include "linefiles.h"
#include "messages.h"
#include "paramfile.h"
#include "paths.h"
#include "sqlrunner.h"
#include "updaterstate.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringEncoder>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace qxupd {

namespace {

// The engine's own handle behind the driver's connection.
sqlite3* nativo(qx::Database& base) {
    // The driver exposes its handle as a QVariant holding a sqlite3 pointer. Any other type name
    // gives nullptr, which callers report as no connection.
    const QVariant h = base.connection().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

qx::DbError errorNativo(sqlite3* h) {
    return qx::mapSqlError(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(h)),
                                     QSqlError::StatementError,
                                     QString::number(sqlite3_extended_errcode(h))));
}

// Definitions already in place are not errors for the updater.
bool seIgnora(int numero) {
    switch (numero) {
    case 0:
    case qx::dberr::TableExists:
    case qx::dberr::PrimaryKeyExists:
    case qx::dberr::NoSuchIndex:
    case qx::dberr::FieldExists:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void fallaSQL(const qx::DbError& error) {
    qx937::MuestraErrorSQL(error);
    CancelaActualizacion();
}

} // namespace

void Main() {
    QString carpeta = qx::iniOption(QStringLiteral("SysPath")).trimmed();
    if (carpeta.isEmpty()) {
        qx::MsgBox(kSinKVR, qx::mb::Information, kTituloMensaje);
        qx::EndProcess(1);
    }
    // A folder ending in two backslashes loses one, leaving a single trailing separator.
    if (carpeta.endsWith(QStringLiteral("\\\\")))
        carpeta.chop(1);
    U().gSysPath = carpeta;
    AbreBase(carpeta);
    ActualizaTablas();
    CargaParametros();
    CargaArchivoParam(carpeta);
}

bool AbreBase(const QString& carpeta) {
    const QString nombre = qx::iniOption(QStringLiteral("DBName"));
    CierraBase();
    qx::DbError error;
    auto base = qx::connectShared(qx::toFsPath(carpeta + nombre),
                                  qx::toFsPath(carpeta + QStringLiteral("\\QX000.MDW")),
                                  qx::Database::Options{}, &error);
    std::unique_ptr<qx::Transaction> transaccion;
    if (base) {
        transaccion = std::make_unique<qx::Transaction>(*base);
        // If the transaction cannot begin, the transaction and then the connection are dropped.
        // The connection's error is reported the same way as a failed open.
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
    qx::Database* base = U().gBase.get();
    if (!base)
        fallaSQL(qx937::kSinConexion);
    if (!base->exec(sql, binds) && !seIgnora(base->lastError().number))
        fallaSQL(base->lastError());
}

void EjecutaSQLPorFilas(const QString& sql, qsizetype filas, const ValoresDeFila& valores) {
    UpdaterState& u = U();
    // This runner needs the engine handle itself, so without an open SQLite connection the run is
    // cancelled before anything is prepared.
    sqlite3* h = u.gBase ? nativo(*u.gBase) : nullptr;
    if (!h)
        fallaSQL(qx937::kSinConexion);
    sqlite3_stmt* sentencia = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &sentencia, nullptr) != SQLITE_OK)
        fallaSQL(errorNativo(h));
    qx::DbError error;
    QList<QStringView> fila;
    std::vector<QByteArray> textos; // one UTF-8 buffer per value, reused from row to row
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype n = 0; n < filas; ++n) {
        fila.clear();
        valores(n, fila);
        textos.resize(std::max(textos.size(), static_cast<std::size_t>(fila.size())));
        for (qsizetype i = 0; i < fila.size(); ++i) {
            QByteArray& texto = textos[static_cast<std::size_t>(i)];
            // A surrogate pair is two units and four bytes, which fits within the bound. The extra
            // byte keeps the buffer non-empty, so an empty value still has a valid pointer.
            texto.resize(fila[i].size() * 3 + 1); // at most three bytes per UTF-16 unit
            utf8.resetState();
            // Each value has its own buffer in textos because the binding below uses
            // SQLITE_STATIC. The engine reads the bytes in place until the row is stepped.
            const char* fin = utf8.appendToBuffer(texto.data(), fila[i]);
            // Never a null pointer: an empty value binds the empty text, not null.
            sqlite3_bind_text(sentencia, static_cast<int>(i + 1), texto.constData(),
                              static_cast<int>(fin - texto.constData()), SQLITE_STATIC);
        }
        const int paso = sqlite3_step(sentencia);
        // The statement is reset right after each step so it can run again for the next row, whose
        // values are bound afresh.
        sqlite3_reset(sentencia);
        if (paso != SQLITE_DONE && paso != SQLITE_ROW) {
            error = errorNativo(h);
            // An ignored error, such as a definition already in place, only skips that row. Any
            // other error stops the loop and is kept.
            if (!seIgnora(error.number))
                break;
            error = {};
        }
    }
    // The statement is finalised before the failure is reported, since fallaSQL never returns.
    sqlite3_finalize(sentencia);
    if (error)
        fallaSQL(error);
}

bool HayFilas(const QString& sql, const QVariantList& binds) {
    qx::Database* base = U().gBase.get();
    if (!base)
        fallaSQL(qx937::kSinConexion);
    QSqlQuery q = base->select(sql, binds);
    if (!base->ok())
        fallaSQL(base->lastError());
    return q.next();
}

bool ExisteArchivo(const QString& ruta) {
    const QString archivo = qx::toFsPath(ruta);
    const qsizetype separador = archivo.trimmed().lastIndexOf(QLatin1Char('/'));
    // For "C:/qx/ParZEQ.txt", the folder "C:/qx/" must be a directory before the file is tested. A
    // path with no "/" is tested only as a file.
    if (separador >= 0 && !QFileInfo(archivo.left(separador + 1)).isDir())
        return false;
    return QFileInfo(archivo).isFile();
}

QStringList LineasDelArchivo(const QString& ruta) {
    std::optional<QStringList> lineas;
    if (ExisteArchivo(ruta))
        lineas = LeeHastaLineaVacia(ruta);
    // The lines stay unset both when the file is absent and when reading fails. FallaArchivo never
    // returns, so the dereference below is reached only with lines.
    if (!lineas)
        FallaArchivo(TextoArchivoIlegible(ruta));
    return *lineas;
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
    // With no transaction, no commit is tried. The error shown is the connection's last one, or
    // the no-connection error when there is no connection.
    if (!u.gTransaccion || !u.gTransaccion->commit())
        fallaSQL(u.gBase ? u.gBase->lastError() : qx937::kSinConexion);
    CierraBase();
}

} // namespace qxupd
