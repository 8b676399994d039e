/*
 * Test support: scripted message boxes, an end handler that throws instead of ending the process,
 * a temporary installation, a connection that locks the database, a writer killed mid-transaction,
 * and optional screenshots. Each class hooks process-wide state in its constructor and undoes it
 * in its destructor, so lifetimes must not overlap.
 */
#include "fixture.h"

#include "connection.h"
#include "hostinit.h"
#include "messages.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qxtest {

ScriptedMessages::ScriptedMessages() {
    // Answers queued with answer() are used in order; once they run out, each box gets its default
    // button.
    qx::setMessagePresenter([this](const QString& text, int flags, const QString& title) {
        shown_.append({text, flags, title});
        return answers_.isEmpty() ? qx::defaultAnswer(flags) : answers_.takeFirst();
    });
}

ScriptedMessages::~ScriptedMessages() {
    qx::setMessagePresenter({});
}

CatchEnd::CatchEnd() {
    // Throwing lets a test catch ProcessEnded and check the status instead of the whole test run
    // exiting.
    qx::setEndHandler([](int status) { throw ProcessEnded{status}; });
}

CatchEnd::~CatchEnd() {
    qx::setEndHandler({});
}

// WINDIR is pointed at a private folder, so the INI file is written there; its earlier value or
// absence is saved for the destructor.
TempInstallation::TempInstallation(bool demoData) {
    hadWindir_ = qEnvironmentVariableIsSet("WINDIR");
    oldWindir_ = qgetenv("WINDIR");
    qputenv("WINDIR", QFile::encodeName(windir_.path()));
    qxhost::InitOptions options;
    options.root = root_.path();
    options.workgroupIterations = 1000; // keeps tests quick; the real installer uses more
    options.demoData = demoData;
    QString error;
    ok_ = qxhost::initInstallation(options, &error);
    EXPECT_TRUE(ok_) << error.toStdString();
}

// Restores WINDIR exactly, unsetting it when it was not set before.
TempInstallation::~TempInstallation() {
    if (hadWindir_)
        qputenv("WINDIR", oldWindir_);
    else
        qunsetenv("WINDIR");
}

QString TempInstallation::iniPath() const {
    return QDir(windir_.path()).filePath(QStringLiteral("QX000.INI"));
}

QString TempInstallation::databasePath() const {
    return QDir(root_.path()).filePath(qxhost::kDatabaseName);
}

QString TempInstallation::workgroupPath() const {
    return QDir(root_.path()).filePath(QStringLiteral("QX000.MDW"));
}

std::unique_ptr<qx::Database> TempInstallation::open(int esperaMs) const {
    qx::DbError error;
    qx::Database::Options options;
    options.busyTimeoutMs = esperaMs;
    auto db = qx::Database::open(databasePath(), options, &error);
    EXPECT_TRUE(db) << error.text.toStdString();
    return db;
}

OtroProgramaBloquea::OtroProgramaBloquea(const TempInstallation& inst)
    : db_(inst.open()) {
    // BEGIN EXCLUSIVE keeps the lock until the destructor rolls it back.
    EXPECT_TRUE(db_ && db_->exec(QStringLiteral("BEGIN EXCLUSIVE")));
}

OtroProgramaBloquea::~OtroProgramaBloquea() {
    if (db_)
        db_->exec(QStringLiteral("ROLLBACK"));
}

bool escritorInterrumpido(const QString& databasePath, const QString& cambios, QString* why) {
    const QByteArray path = QFile::encodeName(databasePath);
    // A cache of a few pages and a few hundred pages written: the cache spills into the file.
    const QByteArray sql = "PRAGMA cache_size = 8; BEGIN IMMEDIATE; " + cambios.toUtf8() +
                           "; CREATE TABLE qx_relleno (x BLOB); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 400) INSERT INTO qx_relleno SELECT randomblob(4000) FROM n;";
    const pid_t pid = fork();
    if (pid < 0) {
        *why = QStringLiteral("fork failed");
        return false;
    }
    // _exit skips the parent's atexit handlers and stream flushing, which the forked copy must not
    // run. Exit status 3 means the SQL failed.
    if (pid == 0) {
        // Only the engine runs here: nothing of the parent's state is touched.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(3);
        // The transaction is still open when the process dies, so the journal stays behind.
        // _exit(4) is reached only if the signal does not end the process.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Any ending but death by SIGKILL, such as exit 3, reports the raw status.
    if (waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        *why = QStringLiteral("the writer was not killed mid-transaction (status %1)").arg(status);
        return false;
    }
    const QFileInfo journal(databasePath + QStringLiteral("-journal"));
    if (!journal.isFile() || journal.size() == 0) {
        *why = QStringLiteral("the writer left no journal");
        return false;
    }
    return true;
}

void guardaImagen(QWidget* w, const QString& nombre) {
    // With QX_FORM_SHOTS unset, nothing is written, so tests run unchanged.
    const QString carpeta = qEnvironmentVariable("QX_FORM_SHOTS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}

} // namespace qxtest
