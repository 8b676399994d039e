/*
 * Tests IniFile against files written byte for byte. read matches sections and keys in any letter
 * case and returns the value as written. write changes only the matching line, adds missing keys
 * and sections, and keeps the file's permissions and CR LF endings. Text is stored as single-byte
 * cp1252.
 */
#include "ini.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qx::IniFile;

namespace {

// Each test writes QX000.INI in its own temporary directory, so tests never share a file.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("QX000.INI"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Ini, ReadsLikeTheProfileFunctions) {
    QTemporaryDir dir;
    const QByteArray longValue(300, 'x');
    const QString path = writeFile(
        dir, "[Other]\r\nSysPath=wrong\r\n[options]\r\nsyspath=  C:\\X\\  \r\nDBName=base.mdb\r\n"
             "Long=" +
                 longValue + "\r\nEmpty=\r\n; DBPath=commented\r\n");
    // The lower-case [options] in the file still matches, while the SysPath under [Other] must not
    // be taken.
    const QString o = QStringLiteral("Options");
    // Keys and sections in any letter case; the value as written, for the caller to trim.
    EXPECT_EQ(IniFile::read(path, o, QStringLiteral("SYSPATH")), QStringLiteral("  C:\\X\\  "));
    EXPECT_EQ(IniFile::read(path, o, QStringLiteral("DBName")), QStringLiteral("base.mdb"));
    // A 300-character value comes back cut to 254 characters.
    EXPECT_EQ(IniFile::read(path, o, QStringLiteral("Long")).size(), 254);
    // An empty value comes back empty rather than as the default; the commented-out DBPath falls
    // back to it.
    EXPECT_EQ(IniFile::read(path, o, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(IniFile::read(path, o, QStringLiteral("DBPath"), QStringLiteral("d")),
              QStringLiteral("d"));
    // A missing file gives an empty string when no default is passed.
    EXPECT_EQ(IniFile::read(dir.filePath(QStringLiteral("none.ini")), o, QStringLiteral("SysPath")),
              QString());
}

TEST(Ini, WriteChangesOnlyItsOwnLine) {
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, "; host file\r\n[Options]\r\nSysPath=C:\\X\\\r\nSystemDB=old\r\n\r\n"
                       "[Next]\r\nA=1\r\n");
    // Owner-only permissions are set first, so the checks at the end show that write keeps them.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("OPTIONS"), QStringLiteral("systemdb"),
                               QStringLiteral("C:\\X\\QX000.MDW")));
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("Options"), QStringLiteral("SysUser"),
                               QStringLiteral("ADMIN")));
    ASSERT_TRUE(
        IniFile::write(path, QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("v")));
    // The existing key keeps its place but takes the caller's spelling; a new key goes after the
    // last entry of its section, before the blank line; a new section is appended at the end.
    EXPECT_EQ(readFile(path), QByteArray("; host file\r\n[Options]\r\nSysPath=C:\\X\\\r\n"
                                         "systemdb=C:\\X\\QX000.MDW\r\nSysUser=ADMIN\r\n\r\n"
                                         "[Next]\r\nA=1\r\n[New]\r\nK=v\r\n"));
    // Still private to its owner: the file holds the database account.
    EXPECT_EQ(QFile::permissions(path) & 0x00FF, 0);
    // The 0x00FF mask covers Qt's group and other permission bits, so none of them may be set.
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
}

TEST(Ini, KeepsWindows1252Text) {
    QTemporaryDir dir;
    // The file holds single-byte codes that must read back as the accented letters below.
    const QString path = writeFile(dir, "[Options]\r\nSysUser=Jos\xe9 Pe\xf1"
                                        "a\r\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Options"), QStringLiteral("SysUser")),
              QStringLiteral("José Peña"));
    ASSERT_TRUE(
        IniFile::write(path, QStringLiteral("Options"), QStringLiteral("X"), QStringLiteral("ñ")));
    // Written text uses the same single-byte encoding, not UTF-8.
    EXPECT_TRUE(readFile(path).contains("X=\xf1\r\n"));
}
