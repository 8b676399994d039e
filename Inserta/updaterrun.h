#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>
#include <functional>

// The updater's run: configuration, connection, its SQL runner and the file test.
namespace qxupd {

inline const QString kTituloMensaje = QStringLiteral("Mensaje");
inline const QString kTituloEjecucion = QStringLiteral("Error de Ejecución");
inline const QString kTextoBloqueada = QStringLiteral("- Base de datos esta bloqueda");
inline const QString kSinKVR = QStringLiteral("Debe instalar primero el KVR ");
inline const QString kSinCambios =
    QStringLiteral("No se actualizó la base de datos: se deshicieron todos los cambios de "
                   "esta ejecución.");

// The whole run, in this order: SysPath, connection, appendix tables, literal rows, report
// and sending-table rows, parameter file. Everything it writes is one transaction. It ends
// the program: status 0 once the parameter file is loaded and deleted, 1 on any failure
// (the database then stays as it was).
[[noreturn]] void Main();

// Opens the database (folder followed by DBName) through the workgroup file (folder followed
// by "\QX000.MDW") and begins the run's transaction on it, replacing any earlier connection
// and dropping what that one had not committed. A failure shows the connection message and
// ends the program, so it never returns false.
bool AbreBase(const QString& carpeta);

// Runs one data-changing or table-defining statement with its values bound. Engine errors
// 3010, 3283, 3372 and 3380 (a definition already in place) pass in silence. Any other error
// is shown as "Error Número : " with its number and text, and cancels the run.
void EjecutaSQL(const QString& sql, const QVariantList& binds = {});

// Runs one statement once for each of `filas` rows, in order, with the same outcome as
// EjecutaSQL row after row; `valores` appends row n's text values, which bind as text (an
// empty value as the empty text). It binds through the engine's own interface: a parameter
// file of many thousand rows would otherwise spend most of its time in the driver.
using ValoresDeFila = std::function<void(qsizetype n, QList<QStringView>& valores)>;
void EjecutaSQLPorFilas(const QString& sql, qsizetype filas, const ValoresDeFila& valores);

// True when the query returns a row; a failing query is reported and cancels the run.
bool HayFilas(const QString& sql, const QVariantList& binds);

// True when the folder of the path (up to its last separator) and the file both exist.
bool ExisteArchivo(const QString& ruta);

// The lines of one of the run's files up to the first blank line; a missing or unreadable
// file is reported and cancels the run.
QStringList LineasDelArchivo(const QString& ruta);

// Reports a problem with one of the run's files, then cancels the run.
[[noreturn]] void FallaArchivo(const QString& texto);

// Rolls back everything the run wrote, says so and ends the program with status 1.
[[noreturn]] void CancelaActualizacion();

// Commits the run and closes the connection; a failed commit cancels the run.
void CierraActualizacion();

} // namespace qxupd
