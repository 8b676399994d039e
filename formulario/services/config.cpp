#include "config.h"

#include "connection.h"
#include "ini.h"
#include "messages.h"
#include "paths.h"
#include "programstate.h"

#include <QDir>

namespace qx937 {

namespace {

QString readOption(const char* key) {
    return qx::IniFile::read(qx::iniFilePath(), QString::fromLatin1(qx::kIniSection),
                             QString::fromLatin1(key))
        .trimmed();
}

} // namespace

void LeeIni() {
    ProgramState& g = G();
    g.gSysPath = readOption("SysPath");
    if (g.gSysPath.isEmpty() || !QDir::setCurrent(qx::toFsPath(g.gSysPath))) {
        qx::MsgBox(QStringLiteral("No se encuentra la carpeta de instalación \"%1\" indicada "
                                  "en SysPath de QX000.INI.")
                       .arg(g.gSysPath),
                   qx::mb::Critical, QStringLiteral("Error de Configuración"));
        qx::EndProcess(1);
    }
    g.gRutaBD = readOption("DBPath") + readOption("DBName");
    g.gRutaRpt = g.gSysPath + QStringLiteral("RPT");
    g.gUsuario = readOption("SysUser");
}

QString connectionFailureText(const qx::DbError& error, const QString& lockedText) {
    if (error.number == qx::dberr::Locked)
        return qx::vbStr(error.number) + lockedText;
    return error.text + QLatin1Char('\n') + qx::vbStr(error.number);
}

bool AbreBase() {
    ProgramState& g = G();
    const QString workgroup = g.gSysPath + QStringLiteral("QX000.MDW");
    // Written before the connection is tried; a failed write does not stop it.
    qx::IniFile::write(qx::iniFilePath(), QString::fromLatin1(qx::kIniSection),
                       QStringLiteral("SystemDB"), workgroup);
    qx::DbError error;
    g.gBase = qx::connectShared(qx::toFsPath(g.gRutaBD), qx::toFsPath(workgroup),
                                qx::Database::Options{}, &error);
    if (!g.gBase) {
        qx::MsgBox(connectionFailureText(error), qx::mb::OKOnly, kTituloConexion);
        qx::EndProcess(1);
    }
    return true;
}

} // namespace qx937
