/*
 * Runs the consistency check of one declaration and leaves its verdict as files. runChecker parses
 * the single record argument, takes the QX937CHK instance lock, reads the INI and opens the
 * database read-only, deletes the .ERR and .TXT files of an earlier run, then verifica counts the
 * declaration's header and applies the period's rules. Findings write the flag file before the
 * report; a run with no findings leaves neither file.
 */
#include "checker.h"

#include "config.h"
#include "instancelock.h"
#include "messages.h"
#include "paths.h"

#include <QFile>
#include <QFileInfo>

namespace qxchk {

namespace {

void verifica(Consultas& consultas, Hallazgos& hallazgos, const ConjuntoReglas& reglas,
              const QString& periodo) {
    // A failed count is already recorded by leido, so the run just stops.
    const Respuesta cabecera = consultas.CuentaCabecera();
    if (!hallazgos.leido(cabecera))
        return;
    // A header count of "0" means the declaration is not in the database.
    if (cabecera.texto == QStringLiteral("0")) {
        hallazgos.sinVerificar(QStringLiteral("no está registrada"));
        return;
    }
    // The period has no rule set, so nothing is checked and the run says so.
    if (!reglas) {
        hallazgos.sinVerificar(
            QStringLiteral("no hay reglas de consistencia para el período %1").arg(periodo));
        return;
    }
    reglas(consultas, hallazgos);
}

// Removes a verdict file of an earlier run; false, with the reason, when it is still there.
bool quitaVeredicto(const QString& ruta, QString* motivo) {
    QFile archivo(ruta);
    // A failed removal still counts as success when nothing is at the path.
    if (archivo.remove())
        return true;
    const QFileInfo info(ruta);
    // A dangling symlink makes exists() false but isSymLink() true, so it is reported as still
    // there.
    if (!info.exists() && !info.isSymLink())
        return true;
    *motivo = archivo.errorString();
    return false;
}

// A verdict file that cannot be left or removed: the run is not a verdict.
int falloDeArchivo(const QString& texto) {
    qx::MsgBox(texto, qx::mb::Critical, kTituloPresentacion);
    // Always not checked, so a run whose files cannot be managed never claims a verdict.
    return kNoVerificado;
}

} // namespace

bool LeeIni(Estado& e) {
    e.carpetaInstalacion = qx937::LeeOpcion("SysPath");
    // Stops before DBPath is read when the installation folder cannot be entered.
    if (!qx937::EntraCarpetaInstalacion(e.carpetaInstalacion))
        return false;
    e.rutaBase = qx937::LeeOpcion("DBPath") + qx937::LeeOpcion("DBName");
    if (!AbreBase(e))
        return false;
    // carpetaTemporal is set only once the base is open, ending in a backslash.
    e.carpetaTemporal = e.carpetaInstalacion + QStringLiteral("TMP\\");
    return true;
}

bool AbreBase(Estado& e) {
    qx::DbError error;
    // The checker only reads; a missing file is refused, never created.
    e.base = qx937::ConectaBase(e.carpetaInstalacion, e.rutaBase,
                                qx::Database::Options{.readOnly = true}, &error);
    if (e.base)
        return true;
    qx::MsgBox(qx937::connectionFailureText(error), qx::mb::OKOnly, qx937::kTituloConexion);
    return false;
}

int runChecker(const QStringList& argumentos, const Reglas& reglas) {
    Estado e;
    QString why =
        QStringLiteral("se espera un solo argumento y se recibieron %1").arg(argumentos.size());
    // why keeps the argument-count message unless parse is reached and replaces it.
    if (argumentos.size() == 1)
        e.registro = RegistroComando::parse(argumentos.first(), &why);
    if (!e.registro) {
        qx::MsgBox(QStringLiteral("El registro de la línea de órdenes no es válido: ") + why + u'.',
                   qx::mb::Critical, kTituloPresentacion);
        return kNoVerificado;
    }

    // The lock is tried only after the record is valid, so a bad record is reported even while
    // another instance runs.
    qx::InstanceLock lock(QStringLiteral("QX937CHK"));
    if (!lock.tryLock()) {
        qx::MsgBox(QStringLiteral("La aplicación ya se encuentra en Ejecución"),
                   qx::mb::Information, kTituloPresentacion);
        return kNoVerificado;
    }
    if (!LeeIni(e))
        return kNoVerificado;

    const RegistroComando& r = *e.registro;
    e.rutaResumen = e.carpetaTemporal + r.stem() + QStringLiteral(".ERR");
    e.rutaIndicador = e.carpetaTemporal + r.stem() + QStringLiteral(".TXT");
    const QString resumen = qx::toFsPath(e.rutaResumen);
    const QString indicador = qx::toFsPath(e.rutaIndicador);
    // A verdict left by an earlier run must not stand for this one.
    for (const QString& ruta : {resumen, indicador}) {
        QString motivo;
        if (!quitaVeredicto(ruta, &motivo))
            return falloDeArchivo(QStringLiteral("No se pudo eliminar el archivo %1 de una "
                                                 "verificación anterior: %2.")
                                      .arg(ruta, motivo));
    }

    Consultas consultas(*e.base, ClaveDeclaracion::de(r));
    Hallazgos hallazgos;
    // reglasDelPeriodo may give an empty set; verifica turns that into an unverified finding.
    verifica(consultas, hallazgos, reglasDelPeriodo(reglas, r.periodo), r.periodo);
    if (hallazgos.vacio())
        return kConsistente;

    // The flag goes first: whatever stops the run after it, the declaration is not taken for
    // consistent.
    const bool grabado = GrabaIndicadorError(indicador);
    // When the flag fails the report is not attempted, and the message names the flag file;
    // otherwise it names the report.
    if (!grabado || !GrabaResumen(resumen, QDateTime::currentDateTime(), hallazgos.lineas()))
        return falloDeArchivo(QStringLiteral("No se pudo escribir el archivo %1: el resultado de "
                                             "la verificación no quedó registrado.")
                                  .arg(grabado ? resumen : indicador));
    // Any unverified finding makes the run not checked, even when inconsistencies were also found.
    const bool verificada = !hallazgos.haySinVerificar();
    qx::MsgBox((verificada ? QStringLiteral("Existen datos inconsistentes en la información a "
                                            "enviar. Revisar el archivo ")
                           : QStringLiteral("No se pudo verificar la información a enviar. "
                                            "Revisar el archivo ")) +
                   resumen,
               qx::mb::Critical, kTituloInconsistencia);
    return verificada ? kInconsistente : kNoVerificado;
}

} // namespace qxchk
