/*
 * Locates the program's INI file from WINDIR, falling back to a qx000 folder in the user's config
 * location, and turns INI-style backslash paths into forward-slash ones.
 */
#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace qx {

QString windowsFolder() {
    const QString env = qEnvironmentVariable("WINDIR");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/qx000");
}

QString iniFilePath() {
    return QDir(windowsFolder()).filePath(QStringLiteral("QX000.INI"));
}

QString toFsPath(const QString& iniStylePath) {
    QString p = iniStylePath;
    // "data\in\a.txt" becomes "data/in/a.txt".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

} // namespace qx
