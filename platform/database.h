#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlError;

namespace qx {

// Engine error numbers that the programs test. Other SQLite failures keep SQLite's own
// result code and message.
namespace dberr {
enum : int {
    FileNotFound = 3024,
    WorkgroupMissing = 3028,
    BadAccount = 3029,
    TableExists = 3010,
    DuplicateKey = 3022,
    Locked = 3051,
    PrimaryKeyExists = 3283,
    NoSuchIndex = 3372,
    FieldExists = 3380,
};
}

struct DbError {
    int number = 0;
    QString text;
    explicit operator bool() const { return number != 0; }
};

// Turns a Qt/SQLite error into the engine's numbering.
DbError mapSqlError(const QSqlError& e);

// One connection to the shared SQLite file. Every statement binds its values.
class Database {
public:
    struct Options {
        bool readOnly = false;
        int busyTimeoutMs = 3000;
    };

    // Refuses a missing file (SQLite would create one) and probes the file, so a lock held
    // by another program shows up here as dberr::Locked. A read-only connection first has the
    // journal of a writer that died mid-transaction rolled back.
    static std::unique_ptr<Database> open(const QString& path, const Options& options,
                                          DbError* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    QSqlDatabase connection() const;

    // Runs a statement; false (with lastError()) when it fails.
    bool exec(const QString& sql, const QVariantList& binds = {});
    // Runs one statement for each list of values, prepared once; stops at the first failure.
    bool execEach(const QString& sql, const QList<QVariantList>& rows);
    // Prepares, binds and runs a query for reading; check ok() or lastError().
    QSqlQuery select(const QString& sql, const QVariantList& binds = {});
    // The first row of a query, or nullopt when there is none or it failed.
    std::optional<QSqlRecord> first(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row, or a null variant.
    QVariant scalar(const QString& sql, const QVariantList& binds = {});

    bool transaction();
    bool commit();
    bool rollback();

    bool tableExists(const QString& table) const;

    const DbError& lastError() const { return lastError_; }
    bool ok() const { return !lastError_; }

private:
    Database() = default;
    // Opens and probes an existing file.
    static std::unique_ptr<Database> openFile(const QString& path, const Options& options,
                                              DbError* error);
    QString name_;
    QString path_;
    DbError lastError_;
    friend class Transaction;
    friend class Savepoint;
};

// Rolls back on scope exit unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool started() const { return started_; }
    bool commit();

private:
    Database& db_;
    bool started_ = false;
    bool done_ = false;
};

// A savepoint: the writes after it are undone on scope exit unless released. Inside a
// transaction it undoes only its own part and leaves the transaction to its owner; outside one
// it is a transaction of its own (deferred), so a procedure that writes several rows can be
// run alone or as part of a larger save.
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    bool started() const { return started_; }
    bool release();

private:
    Database& db_;
    bool started_ = false;
    bool done_ = false;
};

// Runs `steps` inside a savepoint: what they write stays when their result converts to true
// and the savepoint is released; otherwise it is undone and the empty result ({}: false,
// nullopt) comes back.
template <typename F> auto inSavepoint(Database& db, F&& steps) -> decltype(steps()) {
    Savepoint savepoint(db);
    if (!savepoint.started())
        return {};
    auto result = steps();
    if (!result || !savepoint.release())
        return {};
    return result;
}

// Quotes an identifier that was checked against a fixed list.
QString quoteIdentifier(const QString& name);

} // namespace qx
