#pragma once

#include "database.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qx {

// The workgroup file names the accounts that may open the shared database. One line per
// account: "user:iterations:salt-hex:hash-hex", the hash being PBKDF2-HMAC-SHA256 of the
// password; lines starting with '#' are comments. User names match in any letter case.
struct WorkgroupAccount {
    QString user;
    QString password;
};

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length = 32);

// Writes the file with a fresh random salt per account, readable by its owner only.
bool writeWorkgroupFile(const QString& path, const QList<WorkgroupAccount>& accounts,
                        int iterations = 100000);

// No error when the file lists the account with that password.
DbError checkWorkgroup(const QString& path, const QString& user, const QString& password);

} // namespace qx
