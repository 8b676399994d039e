/*
 * Two tests check what a fresh installation from qxtest::TempInstallation holds. The first checks
 * the working folders, owner-only permissions on the INI and workgroup files, the Options keys of
 * the INI, the tables of the database and its demo taxpayers. The second checks that two
 * installations get different database passwords. The INI is read back through qx::IniFile::read,
 * and the database is read through inst.open().
 */
#include "fixture.h"
#include "ini.h"
#include "utilitarios.h"
#include "workgroup.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(HostInit, CreatesTheInstallation) {
    qxtest::TempInstallation inst;
    ASSERT_TRUE(inst.ok());
    for (const char* folder : {"TMP", "RPT", "tmp"})
        EXPECT_TRUE(QDir(inst.root()).exists(QString::fromLatin1(folder))) << folder;
    // Group and others get nothing: the INI holds the account, the workgroup its hash.
    for (const QString& f : {inst.iniPath(), inst.workgroupPath()}) {
        // The mask 0x00FF covers the group and other bits of QFileDevice::Permissions, so any
        // read, write or execute right for them fails the check; the owner read bit must still be
        // set.
        EXPECT_EQ(QFile::permissions(f) & 0x00FF, 0) << f.toStdString();
        EXPECT_TRUE(QFile::permissions(f) & QFileDevice::ReadOwner);
    }

    auto read = [&](const char* key) {
        return qx::IniFile::read(inst.iniPath(), QStringLiteral("Options"),
                                 QString::fromLatin1(key));
    };
    EXPECT_EQ(read("SysPath"), inst.sysPath());
    EXPECT_EQ(read("DBPath") + read("DBName"), inst.databasePath());
    EXPECT_FALSE(read("SysUser").isEmpty());
    EXPECT_FALSE(qx::checkWorkgroup(inst.workgroupPath(), read("DBUser"), read("DBPassword")));

    auto db = inst.open();
    for (const char* table : {"PARAM", "envio_t", "reportes", "CAB", "DET", "HCAB", "HDET",
                              "APENDICES", "hApendices", "CONT", "CLAVES", "SPOOL"})
        EXPECT_TRUE(db->tableExists(QString::fromLatin1(table))) << table;

    // Demo taxpayers carry valid RUCs, and the user of the INI sees all of them.
    qx::UtilitariosKVR u;
    QSqlQuery q = db->select(QStringLiteral("SELECT Doc_id_d FROM CONT"));
    int taxpayers = 0;
    while (q.next()) {
        ++taxpayers;
        EXPECT_TRUE(u.ValidaRuc(q.value(0).toString())) << q.value(0).toString().toStdString();
    }
    EXPECT_GE(taxpayers, 3);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ?"), {read("SysUser")})
            .toString(),
        QStringLiteral("0"));
}

TEST(HostInit, EachInstallationGetsItsOwnAccount) {
    qxtest::TempInstallation a(false);
    const QString first =
        qx::IniFile::read(a.iniPath(), QStringLiteral("Options"), QStringLiteral("DBPassword"));
    qxtest::TempInstallation b(false);
    const QString second =
        qx::IniFile::read(b.iniPath(), QStringLiteral("Options"), QStringLiteral("DBPassword"));
    // The two installations are made one after the other in the same process, so their passwords
    // are expected to differ rather than come from a fixed value, and each must be at least 16
    // characters long.
    EXPECT_GE(first.size(), 16);
    EXPECT_NE(first, second);
}
