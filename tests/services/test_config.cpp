/*
 * Tests how the program reads its ini file and opens its database. LeeIni reads the Options
 * section into program state, with paths joined as written, values trimmed and capped, and it
 * moves the working directory to the installation root. AbreBase then records the workgroup file
 * in SystemDB and connects. A failure shows a message box and ends the process, which these tests
 * catch as ProcessEnded. Every test resets program state before and after, because LeeIni and
 * AbreBase keep their results there.
 */
#include "config.h"
#include "fixture.h"
#include "ini.h"
#include "messages.h"
#include "programstate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

struct Config : ::testing::Test {
    qxtest::TempInstallation inst;
    qxtest::ScriptedMessages messages;
    qxtest::CatchEnd catchEnd;
    // LeeIni changes the current directory, so TearDown restores this path for later tests.
    QString oldCwd = QDir::currentPath();

    void SetUp() override { resetProgramState(); }
    void TearDown() override {
        resetProgramState();
        QDir::setCurrent(oldCwd);
    }
    void set(const char* key, const QString& value) {
        ASSERT_TRUE(qx::IniFile::write(inst.iniPath(), QStringLiteral("Options"),
                                       QString::fromLatin1(key), value));
    }
    QString systemDb() const {
        return qx::IniFile::read(inst.iniPath(), QStringLiteral("Options"),
                                 QStringLiteral("SystemDB"));
    }
    // Runs AbreBase expecting the connection to fail; returns the message shown.
    qxtest::Shown failedConnection() {
        LeeIni();
        EXPECT_THROW(AbreBase(), qxtest::ProcessEnded);
        EXPECT_EQ(messages.shown().size(), 1);
        // An empty Shown is returned when nothing was shown, so the failed count above reports the
        // problem instead of reading an empty list.
        return messages.empty() ? qxtest::Shown{} : messages.last();
    }
};

} // namespace

TEST_F(Config, ReadsPathsAsWrittenAndTrimmed) {
    set("SysPath", QStringLiteral("  ") + inst.sysPath() + QStringLiteral("  "));
    set("SysUser", QStringLiteral("\tADMIN  "));
    LeeIni();
    EXPECT_EQ(G().gSysPath, inst.sysPath());
    EXPECT_EQ(G().gRutaRpt, inst.sysPath() + QStringLiteral("RPT"));
    EXPECT_EQ(G().gRutaBD, inst.databasePath());
    EXPECT_EQ(G().gUsuario, QStringLiteral("ADMIN"));
    // The current directory is compared in canonical form because the root may be reached through
    // links or relative parts.
    EXPECT_EQ(QDir::currentPath(), QDir(inst.root()).canonicalPath());
}

TEST_F(Config, JoinsValuesWithoutRepairingSeparators) {
    // No trailing separator: names are appended straight to the folder, as the host expects.
    set("SysPath", inst.root());
    set("DBPath", inst.root());
    set("DBName", QStringLiteral("base.mdb"));
    LeeIni();
    EXPECT_EQ(G().gRutaRpt, inst.root() + QStringLiteral("RPT"));
    EXPECT_EQ(G().gRutaBD, inst.root() + QStringLiteral("base.mdb"));
    EXPECT_THROW(AbreBase(), qxtest::ProcessEnded);
    // SystemDB is rewritten even though the connection then fails, also joined with no separator
    // added.
    EXPECT_EQ(systemDb(), inst.root() + QStringLiteral("QX000.MDW"));
}

TEST_F(Config, LongValuesAreCutTo254) {
    set("SysUser", QString(300, QLatin1Char('u')));
    LeeIni();
    // A 300-character value comes back cut to 254 characters.
    EXPECT_EQ(G().gUsuario.size(), 254);
}

TEST_F(Config, MissingInstallationFolderEndsWithMessage) {
    // Both an empty SysPath and a folder that does not exist end the process with a message naming
    // the key.
    for (const QString& value : {QString(), inst.root() + QStringLiteral("/nowhere/")}) {
        set("SysPath", value);
        EXPECT_THROW(LeeIni(), qxtest::ProcessEnded);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().title, QStringLiteral("Error de Configuración"));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("SysPath")));
    }
}

TEST_F(Config, OpensTheDatabaseAndRecordsTheWorkgroup) {
    set("SystemDB", QStringLiteral("stale"));
    LeeIni();
    EXPECT_TRUE(AbreBase());
    ASSERT_TRUE(G().gBase);
    EXPECT_TRUE(G().gBase->tableExists(QStringLiteral("CAB")));
    EXPECT_EQ(systemDb(), inst.sysPath() + QStringLiteral("QX000.MDW"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Config, LockedDatabaseSaysSo) {
    auto holder = inst.open();
    // An exclusive transaction on a second connection holds the database, so AbreBase cannot open
    // it. The message is compared exactly, leading blank included.
    ASSERT_TRUE(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const qxtest::Shown m = failedConnection();
    EXPECT_EQ(m.text, QStringLiteral(" 3051- Base esta bloqueda"));
    EXPECT_EQ(m.title, QStringLiteral("Error de Conección"));
    EXPECT_EQ(m.flags, qx::mb::OKOnly);
}

TEST_F(Config, OtherConnectionFailuresShowTextAndNumber) {
    auto setIn = [](qxtest::TempInstallation& i, const char* key, const char* value) {
        qx::IniFile::write(i.iniPath(), QStringLiteral("Options"), QString::fromLatin1(key),
                           QString::fromLatin1(value));
    };
    struct Case {
        const char* what;
        std::function<void(qxtest::TempInstallation&)> breakIt;
        int number;
    } cases[] = {
        {"missing database", [&](auto& i) { setIn(i, "DBName", "none.db"); }, 3024},
        {"missing workgroup", [](auto& i) { QFile::remove(i.workgroupPath()); }, 3028},
        {"wrong password", [&](auto& i) { setIn(i, "DBPassword", "guess"); }, 3029},
        {"unknown account", [&](auto& i) { setIn(i, "DBUser", "nobody"); }, 3029},
    };
    for (const Case& c : cases) {
        // Each case breaks its own fresh installation, so no change leaks into the next case.
        qxtest::TempInstallation fresh(false);
        qxtest::ScriptedMessages shown;
        // SystemDB starts empty, so the check at the end proves that AbreBase wrote it.
        setIn(fresh, "SystemDB", "");
        c.breakIt(fresh);
        const QString password = qx::IniFile::read(fresh.iniPath(), QStringLiteral("Options"),
                                                   QStringLiteral("DBPassword"));
        resetProgramState();
        LeeIni();
        EXPECT_THROW(AbreBase(), qxtest::ProcessEnded) << c.what;
        ASSERT_EQ(shown.shown().size(), 1) << c.what;
        const qxtest::Shown& m = shown.last();
        EXPECT_EQ(m.title, QStringLiteral("Error de Conección"));
        EXPECT_EQ(m.flags, qx::mb::OKOnly);
        // The text ends with a newline, a blank and the error number, and the check after it
        // requires driver text before that newline.
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("\n ") + QString::number(c.number)))
            << c.what << ": " << m.text.toStdString();
        EXPECT_GT(m.text.indexOf(QLatin1Char('\n')), 0) << c.what;
        // The configured password must never appear in the message shown.
        EXPECT_FALSE(m.text.contains(password)) << c.what;
        // The workgroup file is recorded even though the connection then failed.
        EXPECT_EQ(qx::IniFile::read(fresh.iniPath(), QStringLiteral("Options"),
                                    QStringLiteral("SystemDB")),
                  fresh.sysPath() + QStringLiteral("QX000.MDW"));
    }
}
