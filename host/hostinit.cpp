/*
 * Builds a fresh installation on disk: the folders, a workgroup file with a newly generated
 * account, an owner-only INI that records the paths and that account, and the SQLite database
 * whose tables come from the schema resource, optionally seeded with demo users and taxpayers.
 * initInstallation runs these steps in a fixed order and stops at the first one that fails.
 * Whatever the earlier steps made stays in place. createHostTables can also be called alone on a
 * database file.
 */
#include "hostinit.h"

#include "connection.h"
#include "database.h"
#include "ini.h"
#include "paths.h"
#include "utilitarios.h"
#include "workgroup.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qxhost {

namespace {

// Each character is drawn on its own from kAlphabet, with the system generator's bounded() picking
// a uniform index below the alphabet's size; a length of zero or less gives an empty string.
QString randomSecret(int length) {
    static const QString kAlphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString s;
    for (int i = 0; i < length; ++i)
        s += kAlphabet[QRandomGenerator::system()->bounded(static_cast<int>(kAlphabet.size()))];
    return s;
}

// Each stored demo identifier is the ten given digits followed by the check digit that
// rucCheckDigit computes from them.
QString demoRuc(const QString& firstTen) {
    return firstTen + QString::number(qx::UtilitariosKVR::rucCheckDigit(firstTen));
}

// Everything from "--" to the end of a line is dropped, lines gather until one whose trimmed text
// ends in ';', and that block becomes one trimmed statement; text after the last ';' is discarded.
// An unreadable resource gives an empty list, which createHostTables reports as a missing schema.
QStringList schemaStatements() {
    QFile f(QStringLiteral(":/host/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    QString current;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype comment = raw.indexOf(QStringLiteral("--"));
        const QString line = comment >= 0 ? raw.left(comment) : raw;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            out.append(current.trimmed());
            current.clear();
        }
    }
    return out;
}

bool seedDemo(qx::Database& db, const QString& user, QString* error) {
    struct Taxpayer {
        const char* firstTen;
        const char* name;
        const char* owner;
    };
    static const Taxpayer kTaxpayers[] = {
        {"2010006660", "DESTILERIA SAN LORENZO S.A.C.", nullptr},
        {"2045123987", "EMBOTELLADORA DEL PACIFICO S.A.", nullptr},
        {"2060214433", "COMBUSTIBLES ANDINOS S.R.L.", nullptr},
        {"1041237785", "QUISPE MAMANI ROSA", "JPEREZ"},
    };
    // With INSERT OR IGNORE, a row that collides with a unique key is skipped rather than failing,
    // so seeding can run again. The installing user gets Tipo 0 and the second demo user Tipo 1.
    const QString insertUser =
        QStringLiteral("INSERT OR IGNORE INTO CLAVES (Usuario, Tipo) VALUES (?, ?)");
    bool ok = db.exec(insertUser, {user, QStringLiteral("0")}) &&
              db.exec(insertUser, {QStringLiteral("JPEREZ"), QStringLiteral("1")});
    // Stops at the first failed insert, and error then takes the database's last error text.
    // Taxpayers with no owner go to the installing user, and all are stored with document type 6
    // and Tipo_Ingreso 1.
    for (const Taxpayer& t : kTaxpayers) {
        if (!ok)
            break;
        ok = db.exec(QStringLiteral("INSERT OR IGNORE INTO CONT (Tip_doc_d, Doc_id_d, Usuario, "
                                    "Nombre, Tipo_Ingreso) VALUES (6, ?, ?, ?, 1)"),
                     {demoRuc(QString::fromLatin1(t.firstTen)),
                      t.owner ? QString::fromLatin1(t.owner) : user, QString::fromUtf8(t.name)});
    }
    if (!ok && error)
        *error = db.lastError().text;
    return ok;
}

} // namespace

bool createHostTables(const QString& databaseFile, QString* error) {
    if (!QFile::exists(databaseFile)) {
        // SQLite makes the file on first open; the shared wrapper refuses missing files.
        const QString name = QStringLiteral("qxhost-create");
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(databaseFile);
            const bool opened =
                c.open() && QSqlQuery(c).exec(QStringLiteral("PRAGMA user_version = 1"));
            if (!opened && error)
                *error = c.lastError().text();
            c.close();
            if (!opened) {
                QSqlDatabase::removeDatabase(name);
                return false;
            }
        }
        // Called after the block has ended, when no QSqlDatabase handle for this connection name
        // is still alive.
        QSqlDatabase::removeDatabase(name);
    }
    qx::DbError dbError;
    auto db = qx::Database::open(databaseFile, {}, &dbError);
    if (!db) {
        if (error)
            *error = dbError.text;
        return false;
    }
    const QStringList statements = schemaStatements();
    if (statements.isEmpty()) {
        if (error)
            *error = QStringLiteral("schema missing from the program");
        return false;
    }
    // All schema statements run in one transaction, which is committed only after every one of
    // them succeeded; an early return leaves it uncommitted.
    qx::Transaction tx(*db);
    for (const QString& sql : statements) {
        if (!db->exec(sql)) {
            if (error)
                *error = db->lastError().text;
            return false;
        }
    }
    if (!tx.commit()) {
        if (error)
            *error = db->lastError().text;
        return false;
    }
    return true;
}

bool initInstallation(const InitOptions& options, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (options.root.isEmpty())
        return fail(QStringLiteral("no installation folder given"));
    const QDir root(QDir::cleanPath(QDir(options.root).absolutePath()));
    // mkpath also creates the root itself (the empty name) and succeeds on folders that already
    // exist.
    for (const char* sub : {"", "TMP", "RPT", "tmp"}) {
        if (!QDir().mkpath(root.filePath(QString::fromLatin1(sub))))
            return fail(
                QStringLiteral("cannot create %1").arg(root.filePath(QString::fromLatin1(sub))));
    }
    const QString windows = qx::windowsFolder();
    if (!QDir().mkpath(windows))
        return fail(QStringLiteral("cannot create the Windows folder %1").arg(windows));

    // SysPath and DBPath end with a separator because readers append names to them directly; the
    // sending code builds its TMP, RPT and database paths this way.
    const QString sysPath = root.absolutePath() + QLatin1Char('/');
    const QString account = QStringLiteral("qx") + randomSecret(6);
    const QString password = randomSecret(24);
    const QString mdw = root.filePath(QStringLiteral("QX000.MDW"));
    if (!qx::writeWorkgroupFile(mdw, {{account, password}}, options.workgroupIterations))
        return fail(QStringLiteral("cannot write %1").arg(mdw));

    // The INI holds the account, so it is made readable by its owner before anything
    // is written into it.
    const QString ini = qx::iniFilePath();
    // Removing the file first means this process creates it anew, so the owner-only permissions
    // are set before the account is written into it.
    QFile::remove(ini);
    {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write %1").arg(ini));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QString section = QString::fromLatin1(qx::kIniSection);
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("SysPath"), sysPath},
        {QStringLiteral("SysVersion"), QStringLiteral("5.7")},
        {QStringLiteral("DBPath"), sysPath},
        {QStringLiteral("DBName"), kDatabaseName},
        {QStringLiteral("SysMenu"), QStringLiteral("1")},
        {QStringLiteral("SysUser"), options.user},
        {QStringLiteral("SystemDB"), sysPath + QStringLiteral("QX000.MDW")},
        {QString::fromLatin1(qx::kIniAccountUser), account},
        {QString::fromLatin1(qx::kIniAccountPassword), password},
    };
    for (const auto& [key, value] : values) {
        if (!qx::IniFile::write(ini, section, key, value))
            return fail(QStringLiteral("cannot write %1").arg(ini));
    }

    const QString dbFile = root.filePath(kDatabaseName);
    QString why;
    if (!createHostTables(dbFile, &why))
        return fail(why);
    // The demo rows go through a second connection, opened after createHostTables has returned.
    if (options.demoData) {
        qx::DbError dbError;
        auto db = qx::Database::open(dbFile, {}, &dbError);
        if (!db)
            return fail(dbError.text);
        if (!seedDemo(*db, options.user, &why))
            return fail(why);
    }
    return true;
}

} // namespace qxhost
