/*
 * Wraps Qt's SQLite driver. Each Database owns one connection under a unique name, and every call
 * records its outcome in lastError_, which ok() reads. open refuses missing files and probes
 * through openFile. Transaction and Savepoint undo on scope exit and keep the error that made the
 * caller abandon them.
 */
#include "database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

namespace qx {

namespace {

// Gives every Database its own connection name; it is atomic, so connections opened on different
// threads never clash.
QAtomicInt connectionCounter;

constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteReadOnlyRollback = 776; // a journal to roll back, on a read-only connection

} // namespace

// nativeErrorCode carries SQLite's extended code, and its low byte is the primary result: 2067 &
// 0xFF is 19. A missing or zero code becomes 1, so a failure never maps to number 0, which DbError
// reads as success.
DbError mapSqlError(const QSqlError& e) {
    if (e.type() == QSqlError::NoError)
        return {};
    bool isNum = false;
    int code = e.nativeErrorCode().toInt(&isNum);
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (!isNum || code == 0)
        code = 1;
    const int primary = code & 0xFF;
    // Busy and locked are tested first, so a lock maps to Locked whatever the message says.
    if (primary == kSqliteBusy || primary == kSqliteLocked)
        return {dberr::Locked, text};
    if (primary == kSqliteConstraint &&
        (text.contains(QLatin1String("UNIQUE")) || text.contains(QLatin1String("PRIMARY KEY"))))
        return {dberr::DuplicateKey, text};
    if (text.contains(QLatin1String("duplicate column name")))
        return {dberr::FieldExists, text};
    if (text.contains(QLatin1String("no such index")))
        return {dberr::NoSuchIndex, text};
    // Index and table "already exists" messages are told apart by their first word.
    if (text.startsWith(QLatin1String("index ")) && text.contains(QLatin1String("already exists")))
        return {dberr::PrimaryKeyExists, text};
    if (text.startsWith(QLatin1String("table ")) && text.contains(QLatin1String("already exists")))
        return {dberr::TableExists, text};
    return {code, text};
}

std::unique_ptr<Database> Database::open(const QString& path, const Options& options,
                                         DbError* error) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        if (error)
            *error = {dberr::FileNotFound,
                      QStringLiteral("No se encuentra el archivo '%1'.").arg(path)};
        return nullptr;
    }
    DbError failure;
    auto db = openFile(info.absoluteFilePath(), options, &failure);
    // Only a read-only open refused for a leftover journal is retried; every other failure goes
    // straight back.
    if (!db && options.readOnly && failure.number == kSqliteReadOnlyRollback) {
        // A writer that died mid-transaction left its journal; only a read-write connection
        // can roll it back, which it does on its first read, so the file is as last committed.
        Options writer = options;
        writer.readOnly = false;
        DbError rollback;
        // The writer's probe reads the schema, which rolls the journal back. Its unique_ptr is a
        // temporary, so that connection is closed before the read-only retry.
        if (openFile(info.absoluteFilePath(), writer, &rollback))
            db = openFile(info.absoluteFilePath(), options, &failure);
        else
            failure = {rollback.number,
                       QStringLiteral("Un programa interrumpido dejó cambios a medio escribir en "
                                      "la base de datos y no se pudieron deshacer: ") +
                           rollback.text};
    }
    if (!db && error)
        *error = failure;
    return db;
}

std::unique_ptr<Database> Database::openFile(const QString& path, const Options& options,
                                             DbError* error) {
    std::unique_ptr<Database> db(new Database);
    // The connection name also lets the destructor find and remove this connection.
    db->name_ = QStringLiteral("qx-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    db->path_ = path;
    {
        // The QSqlDatabase handle is scoped to this block; only the name is kept, and later calls
        // look the connection up by it.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db->name_);
        // A URI with an explicit mode, so SQLite never creates a missing file.
        c.setDatabaseName(
            QUrl::fromLocalFile(db->path_).toString(QUrl::FullyEncoded) +
            (options.readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        c.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                .arg(options.busyTimeoutMs)
                .arg(options.readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        if (!c.open()) {
            *error = mapSqlError(c.lastError());
            return nullptr;
        }
    }
    // Reading the schema fails on a file held exclusively; taking the write lock fails on
    // one that another program is writing.
    const bool probed =
        db->exec(QStringLiteral("PRAGMA foreign_keys = OFF")) &&
        (options.readOnly || db->exec(QStringLiteral("BEGIN IMMEDIATE"))) &&
        db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid() &&
        (options.readOnly || db->exec(QStringLiteral("ROLLBACK")));
    // Returning null destroys db, and its destructor closes and removes the connection, including
    // any BEGIN left open by a failed probe.
    if (!probed) {
        *error = db->lastError_;
        return nullptr;
    }
    return db;
}

Database::~Database() {
    {
        // The block ends this handle before removeDatabase, which Qt expects to see with no
        // handles to the connection left.
        QSqlDatabase c = QSqlDatabase::database(name_, false);
        if (c.isOpen())
            c.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Database::connection() const {
    return QSqlDatabase::database(name_, false);
}

QSqlQuery Database::select(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    // Cleared on each call, so ok() reflects only this statement.
    lastError_ = {};
    if (!q.prepare(sql)) {
        lastError_ = mapSqlError(q.lastError());
        return q;
    }
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        lastError_ = mapSqlError(q.lastError());
    return q;
}

bool Database::exec(const QString& sql, const QVariantList& binds) {
    // The query is discarded; exec reports only success through lastError_.
    QSqlQuery q = select(sql, binds);
    return ok();
}

bool Database::execEach(const QString& sql, const QList<QVariantList>& rows) {
    QSqlQuery q(connection());
    lastError_ = {};
    if (!q.prepare(sql)) {
        lastError_ = mapSqlError(q.lastError());
        return false;
    }
    // Each row's values are bound by position over the previous row's. Rows already run stay
    // written when a later one fails, unless the caller wraps this in a transaction.
    for (const QVariantList& binds : rows) {
        for (qsizetype i = 0; i < binds.size(); ++i)
            q.bindValue(static_cast<int>(i), binds[i]);
        if (!q.exec()) {
            lastError_ = mapSqlError(q.lastError());
            return false;
        }
    }
    return true;
}

std::optional<QSqlRecord> Database::first(const QString& sql, const QVariantList& binds) {
    QSqlQuery q = select(sql, binds);
    // When the query ran but returned no row, lastError_ stays clear: nullopt with ok() true means
    // empty, and with ok() false means failure.
    if (!ok() || !q.next()) {
        if (q.lastError().type() != QSqlError::NoError)
            lastError_ = mapSqlError(q.lastError());
        return std::nullopt;
    }
    return q.record();
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds) {
    const auto row = first(sql, binds);
    if (!row || row->count() == 0)
        return QVariant();
    const QVariant v = row->value(0);
    // A null column still means the query ran; keep it distinguishable from failure.
    return v.isNull() ? QVariant(QString()) : v;
}

bool Database::transaction() {
    // IMMEDIATE takes the write lock at once, so a busy file fails here as Locked rather than at
    // the first write.
    return exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit() {
    return exec(QStringLiteral("COMMIT"));
}

bool Database::rollback() {
    return exec(QStringLiteral("ROLLBACK"));
}

// Reads through its own query and leaves lastError_ untouched; the name is matched
// case-insensitively.
bool Database::tableExists(const QString& table) const {
    QSqlQuery q(connection());
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

Transaction::Transaction(Database& db)
    : db_(db) {
    started_ = db_.transaction();
}

Transaction::~Transaction() {
    if (started_ && !done_) {
        // The rollback's own outcome is hidden, so the caller still sees the error that left the
        // transaction uncommitted.
        const DbError keep = db_.lastError_;
        db_.rollback();
        db_.lastError_ = keep;
    }
}

bool Transaction::commit() {
    if (!started_ || done_)
        return false;
    // done_ becomes true only if COMMIT succeeded; a failed commit is still rolled back by the
    // destructor.
    done_ = db_.commit();
    return done_;
}

Savepoint::Savepoint(Database& db)
    : db_(db) {
    // Every Savepoint uses the name qx; ROLLBACK TO and RELEASE act on the most recent savepoint
    // of that name, so nested ones unwind innermost first.
    started_ = db_.exec(QStringLiteral("SAVEPOINT qx"));
}

Savepoint::~Savepoint() {
    if (started_ && !done_) {
        const DbError keep = db_.lastError_;
        // Undoing leaves the savepoint open; releasing it then ends it without writing.
        db_.exec(QStringLiteral("ROLLBACK TO qx"));
        db_.exec(QStringLiteral("RELEASE qx"));
        db_.lastError_ = keep;
    }
}

bool Savepoint::release() {
    if (!started_ || done_)
        return false;
    done_ = db_.exec(QStringLiteral("RELEASE qx"));
    return done_;
}

// Doubles embedded quotes: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace qx
