#pragma once

#include <QString>

namespace qxhost {

struct InitOptions {
    QString root; // installation folder to create
    QString user = QStringLiteral("ADMIN");
    int workgroupIterations = 100000;
    bool demoData = true; // taxpayers and users to try the programs with
};

// File name of the shared database inside the installation folder.
inline const QString kDatabaseName = QStringLiteral("qx000.db");

// Creates the installation as the host's installer does: "QX000.INI" in the Windows
// folder (owner-only), the installation, TMP, RPT and "tmp\" folders, the workgroup file
// with a freshly generated account, and the database with the host's tables.
// On failure returns false and says why in `error`.
bool initInstallation(const InitOptions& options, QString* error);

// Creates every table the host owns in the database file (which it creates when missing).
bool createHostTables(const QString& databaseFile, QString* error);

} // namespace qxhost
