/*
 * Start-up configuration: reads the options from QX000.INI into the program globals, enters the
 * installation folder, and opens the shared database into gBase. LeeIni runs before AbreBase,
 * which uses the paths it sets; either step that fails shows a message and ends the process with
 * code 1.
 */
#include "config.h"

#include "connection.h"
#include "ini.h"
#include "messages.h"
#include "paths.h"
#include "programstate.h"

#include <QDir>

namespace qx937 {

QString LeeOpcion(const char* key) {
    return qx::iniOption(QString::fromLatin1(key)).trimmed();
}

bool EntraCarpetaInstalacion(const QString& sysPath) {
    // An empty SysPath is not tried; it goes straight to the message.
    if (!sysPath.isEmpty() && QDir::setCurrent(qx::toFsPath(sysPath)))
        return true;
    qx::MsgBox(QStringLiteral("No se encuentra la carpeta de instalación \"%1\" indicada "
                              "en SysPath de QX000.INI.")
                   .arg(sysPath),
               qx::mb::Critical, QStringLiteral("Error de Configuración"));
    return false;
}

void LeeIni() {
    ProgramState& g = G();
    g.gSysPath = LeeOpcion("SysPath");
    if (!EntraCarpetaInstalacion(g.gSysPath))
        qx::EndProcess(1);
    // Plain concatenations: no separator is added between DBPath and DBName or before "RPT", so
    // SysPath and DBPath must end with one.
    g.gRutaBD = LeeOpcion("DBPath") + LeeOpcion("DBName");
    g.gRutaRpt = g.gSysPath + QStringLiteral("RPT");
    g.gUsuario = LeeOpcion("SysUser");
}

QString connectionFailureText(const qx::DbError& error, const QString& lockedText) {
    // For a locked file the engine's own text is replaced by `lockedText`.
    if (error.number == qx::dberr::Locked)
        return qx::vbStr(error.number) + lockedText;
    return error.text + QLatin1Char('\n') + qx::vbStr(error.number);
}

std::unique_ptr<qx::Database> ConectaBase(const QString& sysPath, const QString& rutaBD,
                                          const qx::Database::Options& options,
                                          qx::DbError* error) {
    const QString workgroup = sysPath + QStringLiteral("QX000.MDW");
    // Written before the connection is tried; a failed write does not stop it.
    qx::IniFile::write(qx::iniFilePath(), QString::fromLatin1(qx::kIniSection),
                       QStringLiteral("SystemDB"), workgroup);
    return qx::connectShared(qx::toFsPath(rutaBD), qx::toFsPath(workgroup), options, error);
}

bool AbreBase() {
    ProgramState& g = G();
    qx::DbError error;
    g.gBase = ConectaBase(g.gSysPath, g.gRutaBD, qx::Database::Options{}, &error);
    if (!g.gBase) {
        qx::MsgBox(connectionFailureText(error), qx::mb::OKOnly, kTituloConexion);
        qx::EndProcess(1);
    }
    return true;
}

} // namespace qx937
