#pragma once

#include "database.h"

#include <QString>
#include <memory>

namespace qx {

// INI keys (section Options) holding the account that the programs present to the
// workgroup file; the host's installation writes them.
inline constexpr const char* kIniSection = "Options";
inline constexpr const char* kIniAccountUser = "DBUser";
inline constexpr const char* kIniAccountPassword = "DBPassword";

// The value of `key` in section Options of "QX000.INI" as the file holds it (callers trim);
// empty when missing.
QString iniOption(const QString& key);

// Opens the shared database as every program does: the account from the INI file is
// checked against the workgroup file, then the database file is opened and probed.
std::unique_ptr<Database> connectShared(const QString& databasePath, const QString& workgroupPath,
                                        const Database::Options& options, DbError* error);

// The classic rendering of a number: non-negative numbers get one leading blank.
QString vbStr(long long n);

} // namespace qx
