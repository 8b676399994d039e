/*
 * Tests the database wrapper against a SQLite file. The fixture creates an empty file, opens it
 * and makes table T. second() opens another connection to the same file with a 50 ms busy timeout
 * and records that open's error in lastOpenError. The tests cover refusing a missing file, lock
 * errors, a read-only reader undoing a half-written change, error-number mapping, bound
 * parameters, scoped transactions and read-only connections.
 */
#include "database.h"
#include "fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qx::Database;
using qx::DbError;

namespace {

struct Db : ::testing::Test {
    QTemporaryDir dir;
    // Built from dir, which is declared first, so the temporary directory exists when the path is
    // made.
    QString path = dir.filePath(QStringLiteral("t.db"));
    std::unique_ptr<Database> db;

    void SetUp() override {
        QFile(path).open(QIODevice::WriteOnly); // SQLite takes an empty file as a new database
        DbError e;
        db = Database::open(path, {}, &e);
        ASSERT_TRUE(db) << e.text.toStdString();
        ASSERT_TRUE(db->exec(QStringLiteral("CREATE TABLE T (k TEXT PRIMARY KEY, v TEXT)")));
    }

    std::unique_ptr<Database> second(Database::Options o = {}) {
        // A short busy timeout keeps the lock tests fast: the open gives up after 50 ms instead of
        // waiting longer.
        o.busyTimeoutMs = 50;
        DbError e;
        auto other = Database::open(path, o, &e);
        // The error is kept on the fixture so a test can check why the open failed after second()
        // returns null.
        lastOpenError = e;
        return other;
    }
    DbError lastOpenError;
};

} // namespace

TEST_F(Db, RefusesMissingFileWithoutCreatingIt) {
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    // Both modes must fail with FileNotFound and leave no file behind, so opening never creates a
    // database.
    for (bool readOnly : {false, true}) {
        DbError e;
        // The braces fill Options in order, read-only flag first.
        EXPECT_FALSE(Database::open(missing, {readOnly, 50}, &e));
        EXPECT_EQ(e.number, qx::dberr::FileNotFound);
        EXPECT_FALSE(QFile::exists(missing));
    }
}

TEST_F(Db, FileHeldByAnotherProgramIsLocked) {
    // Held exclusively, and merely being written: both are the engine's "locked".
    for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        ASSERT_TRUE(db->exec(QString::fromLatin1(hold)));
        EXPECT_FALSE(second());
        EXPECT_EQ(lastOpenError.number, qx::dberr::Locked) << hold;
        // Rolling back releases the hold, so the next round and the final open can proceed.
        ASSERT_TRUE(db->rollback());
    }
    // With no transaction held, the second connection opens normally.
    EXPECT_TRUE(second());
}

TEST_F(Db, AReaderRollsBackWhatAKilledWriterLeftHalfDone) {
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (k, v) VALUES ('a', '1'), ('b', '2')")));
    QString why;
    // If the helper cannot set up the interrupted writer, its reason goes into why and is printed
    // with the failed assertion.
    ASSERT_TRUE(qxtest::escritorInterrumpido(
        path, QStringLiteral("UPDATE T SET v = 'x'; DELETE FROM T WHERE k = 'b'"), &why))
        << why.toStdString();
    // Even a read-only connection must find the original rows, not the update and delete the
    // writer left unfinished.
    const auto reader = second({.readOnly = true});
    ASSERT_TRUE(reader) << lastOpenError.number << ' ' << lastOpenError.text.toStdString();
    QStringList rows;
    QSqlQuery q = reader->select(QStringLiteral("SELECT k || v FROM T ORDER BY k"));
    while (q.next())
        rows.append(q.value(0).toString());
    // Both rows with their first values show the half-done change was rolled back.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("a1"), QStringLiteral("b2")}));
    EXPECT_FALSE(reader->tableExists(QStringLiteral("qx_relleno")));
    // Neither a leftover helper table nor the rollback journal beside the file remains after the
    // reader opens it.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    // The reader stays read-only even after restoring the file.
    EXPECT_FALSE(reader->exec(QStringLiteral("DELETE FROM T")));
}

TEST_F(Db, NotADatabaseKeepsSqliteMessage) {
    QFile f(dir.filePath(QStringLiteral("junk.db")));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, 'j'));
    f.close();
    DbError e;
    EXPECT_FALSE(Database::open(f.fileName(), {}, &e));
    // 26 is SQLite's own code for a file that is not a database, passed through unmapped together
    // with its message.
    EXPECT_EQ(e.number, 26);
    EXPECT_FALSE(e.text.isEmpty());
}

TEST_F(Db, MapsEngineErrors) {
    // Seeding key "a" makes the first case below a primary-key clash.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (k, v) VALUES (?, ?)"),
                         {QStringLiteral("a"), QStringLiteral("1")}));
    struct Case {
        const char* sql;
        int number;
    } cases[] = {
        {"INSERT INTO T (k, v) VALUES ('a', '2')", qx::dberr::DuplicateKey},
        {"CREATE TABLE T (x TEXT)", qx::dberr::TableExists},
        {"ALTER TABLE T ADD COLUMN v TEXT", qx::dberr::FieldExists},
        {"DROP INDEX idx_missing", qx::dberr::NoSuchIndex},
        {"SELECT * FROM Missing", 1},
    };
    // Errors without a mapping keep the engine's number; a missing table gives SQLite's generic 1.
    for (const Case& c : cases) {
        EXPECT_FALSE(db->exec(QString::fromLatin1(c.sql))) << c.sql;
        EXPECT_EQ(db->lastError().number, c.number) << c.sql;
    }
    // lastError after the loop still describes the last case, the missing table.
    EXPECT_TRUE(db->lastError().text.contains(QStringLiteral("no such table")));
}

TEST_F(Db, BindsValuesVerbatim) {
    // Quotes and a statement terminator inside the value must be stored as plain text, leaving
    // table T intact.
    const QString tricky = QStringLiteral("O'Brien'); DROP TABLE T; --");
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (k, v) VALUES (?, ?)"),
                         {tricky, QStringLiteral("007")}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT v FROM T WHERE k = ?"), {tricky}).toString(),
              QStringLiteral("007"));
    // Lower-case "t" finds table T, so tableExists ignores letter case.
    EXPECT_TRUE(db->tableExists(QStringLiteral("t")));
}

TEST_F(Db, TransactionRollsBackUnlessCommitted) {
    {
        qx::Transaction tx(*db);
        ASSERT_TRUE(tx.started());
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (k, v) VALUES ('x', '1')")));
    }
    // Leaving the block without commit rolled the insert back when tx went out of scope.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    {
        qx::Transaction tx(*db);
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO T (k, v) VALUES ('x', '1')")));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 1);
}

TEST_F(Db, ReadOnlyConnectionCannotWrite) {
    // A read-only connection; its refused insert leaves the count at 0 on the writer's side too.
    auto ro = second({true, 50});
    ASSERT_TRUE(ro);
    EXPECT_FALSE(ro->exec(QStringLiteral("INSERT INTO T (k, v) VALUES ('r', '1')")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
}
