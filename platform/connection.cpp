/*
 * Reads settings from QX000.INI and opens the shared database the way every program does.
 */
#include "connection.h"

#include "ini.h"
#include "paths.h"
#include "workgroup.h"

namespace qx {

QString iniOption(const QString& key) {
    return IniFile::read(iniFilePath(), QString::fromLatin1(kIniSection), key);
}

std::unique_ptr<Database> connectShared(const QString& databasePath, const QString& workgroupPath,
                                        const Database::Options& options, DbError* error) {
    const QString user = iniOption(QString::fromLatin1(kIniAccountUser)).trimmed();
    const QString password = iniOption(QString::fromLatin1(kIniAccountPassword)).trimmed();
    // The workgroup check runs before the database file is touched; error is written only when a
    // pointer is given.
    if (const DbError e = checkWorkgroup(workgroupPath, user, password)) {
        if (error)
            *error = e;
        return nullptr;
    }
    return Database::open(databasePath, options, error);
}

QString vbStr(long long n) {
    // 5 gives " 5", 0 gives " 0", -5 gives "-5".
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

} // namespace qx
