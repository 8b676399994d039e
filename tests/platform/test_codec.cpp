/*
 * Checks the cp1252 helpers: text survives a round trip through toCp1252 and fromCp1252, lines are
 * written with CR LF endings and read back, and a missing file reads as an empty result.
 */
#include "textcodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsAndWritesCrLf) {
    const QString text = QStringLiteral("Declaración – €100 “ZEQ” ñ");
    EXPECT_EQ(qx::fromCp1252(qx::toCp1252(text)), text);
    EXPECT_EQ(qx::toCp1252(QStringLiteral("€")), QByteArray("\x80"));
    // A character outside the code page becomes a single question mark rather than being dropped.
    EXPECT_EQ(qx::toCp1252(QStringLiteral("中")), QByteArray("?"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(qx::writeCp1252Lines(path, {QStringLiteral("0937 ERROR"), QStringLiteral("ñ")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0937 ERROR\r\n\xf1\r\n"));
    const auto lines = qx::readCp1252Lines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({QStringLiteral("0937 ERROR"), QStringLiteral("ñ")}));
    EXPECT_FALSE(qx::readCp1252Lines(dir.filePath(QStringLiteral("none"))));
}
