/*
 * Checks UtilitariosKVR's helpers against tables of cases: month periods in range of a fixed
 * today, left and right padding, RUC check digits, which keys an entry field accepts, and whether
 * operation is allowed while the installation's ini file exists. Each table loop prints the
 * failing case's inputs with the assertion.
 */
#include "fixture.h"
#include "utilitarios.h"

#include <gtest/gtest.h>

using qx::UtilitariosKVR;

TEST(Utilitarios, PeriodInRange) {
    UtilitariosKVR u;
    // The upper bound is the month of this date, so 12/2026 is the last period in range and
    // 01/2027 falls outside.
    const QDate today(2026, 12, 14);
    struct Case {
        const char* period;
        const char* lower;
        bool inRange;
    } cases[] = {
        {"07/1999", "07/1999", true}, // bounds are inclusive
        {"06/1999", "07/1999", false}, {"12/2026", "07/1999", true},  {"01/2027", "07/1999", false},
        {"13/2005", "07/1999", false}, {"00/2005", "07/1999", false}, {"__/2005", "07/1999", false},
        {"01/20__", "07/1999", false}, {"1/2005", "07/1999", false},  {"08/2000", "08/2000", true},
        {"07/2000", "08/2000", false}, {"05/2005", "xx/2000", false},
    };
    // A period needs exactly two month digits from 01 to 12, a slash and four year digits; a
    // malformed lower bound gives false as well.
    for (const Case& c : cases)
        EXPECT_EQ(
            u.PeriodoEnRango(QString::fromLatin1(c.period), QString::fromLatin1(c.lower), today),
            c.inRange)
            << c.period << " " << c.lower;
}

TEST(Utilitarios, Padding) {
    UtilitariosKVR u;
    struct Case {
        const char* text;
        int width;
        const char* fill;
        const char* right;
        const char* left;
    } cases[] = {
        {"2201", 12, "0", "220100000000", "000000002201"},
        {"1234", 8, "0", "12340000", "00001234"},
        {"ABC", 5, " ", "ABC  ", "  ABC"},
        {"ABCDEF", 4, "0", "ABCDEF", "ABCDEF"}, // never cut
        {"", 3, "", "   ", "   "},              // empty fill pads with blanks
        {"7", 3, "09", "700", "007"},           // only the first fill character
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text), fill = QString::fromLatin1(c.fill);
        EXPECT_EQ(u.RellenaDerecha(text, c.width, fill).toStdString(), c.right) << c.text;
        EXPECT_EQ(u.RellenaIzquierda(text, c.width, fill).toStdString(), c.left) << c.text;
    }
    EXPECT_EQ(u.RellenaEspacios(QStringLiteral("2201"), 12), QStringLiteral("2201        "));
}

TEST(Utilitarios, RucAndKeys) {
    UtilitariosKVR u;
    const QString base = QStringLiteral("2010006660");
    // The valid number is the ten-digit base plus the digit rucCheckDigit computes from it.
    const QString valid = base + QString::number(UtilitariosKVR::rucCheckDigit(base));
    EXPECT_TRUE(u.ValidaRuc(valid));
    // Any other last digit, here the valid one plus one modulo 10, fails the check; a ten-digit
    // string and a trailing blank are refused too.
    EXPECT_FALSE(u.ValidaRuc(base + QString::number((valid.back().digitValue() + 1) % 10)));
    EXPECT_FALSE(u.ValidaRuc(QStringLiteral("3010006660") + valid.back())); // bad prefix
    EXPECT_FALSE(u.ValidaRuc(base));
    EXPECT_FALSE(u.ValidaRuc(valid + QLatin1Char(' ')));

    EXPECT_TRUE(u.ValidaTecla('5', 0, 0, 0));
    EXPECT_TRUE(u.ValidaTecla(8, 0, 0, 0));
    // Enter is refused: the callers' refused-Enter branch is what moves the focus on
    EXPECT_FALSE(u.ValidaTecla(13, 0, 0, 0));
    EXPECT_FALSE(u.ValidaTecla(13, -1, 0, 0));
    EXPECT_FALSE(u.ValidaTecla('.', 0, 0, 0));
    // With -1 as the second argument the decimal point gets through, while letters and the comma
    // are still refused.
    EXPECT_TRUE(u.ValidaTecla('.', -1, 0, 0));
    EXPECT_FALSE(u.ValidaTecla('a', -1, 0, 0));
    EXPECT_FALSE(u.ValidaTecla(',', -1, 0, 0));
}

TEST(Utilitarios, OperatesOnlyWithTheHostInstallation) {
    UtilitariosKVR u;
    {
        qxtest::TempInstallation inst(false);
        EXPECT_TRUE(u.PermiteOperar());
        EXPECT_TRUE(u.ArchivoExiste(inst.iniPath()));
        // Removing the ini file is enough to turn PermiteOperar from true to false.
        QFile::remove(inst.iniPath());
        EXPECT_FALSE(u.PermiteOperar());
        EXPECT_FALSE(u.ArchivoExiste(inst.iniPath()));
    }
}
