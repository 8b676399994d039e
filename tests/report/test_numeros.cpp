#include "numeros.h"
#include "qtprint.h"

#include <gtest/gtest.h>

using namespace qxreport;

namespace {

constexpr char16_t kTotal[] = u"##,###,###,###,##0";

QString columna(const std::optional<qx::Decimal>& v, int ancho, QStringView formato = kTotal) {
    QString linea = QStringLiteral("x");
    AgregaNumero(linea, v, formato, ancho);
    return linea.mid(1);
}

qx::Decimal d(long long v) {
    return qx::Decimal(v);
}

TEST(AgregaNumero, SeparatorsGiveWayInTheNarrowColumns) {
    struct Caso {
        std::optional<qx::Decimal> valor;
        int ancho;
        const char* columna;
    };
    const Caso casos[] = {
        // Up to 12 characters: right-aligned as formatted.
        {d(1234), 15, "           1,234"},
        // 13 to 15: one comma goes, even where the amount would fit.
        {d(1234567890), 15, "    1234,567,890"},
        {d(123456789012), 15, "  123456,789,012"},
        {d(12345678901), 16, "    12345,678,901"},
        // 16 stays as it is, one wider than the column.
        {d(-123456789012), 15, " -123,456,789,012"},
        // 17 to 19: as many commas as the excess.
        {d(1234567890123), 15, " 1234567,890,123"},
        {d(1234567890123), 16, " 1234,567,890,123"},
        {d(123456789012345), 15, " 123456789012345"},
        // 20 stays whole; from 21 up to five commas go, never cut.
        {d(-123456789012345), 15, " -123,456,789,012,345"},
        {d(1234567890123456), 15, " 1234567890123456"},
        {d(-1234567890123456), 16, " -1234567890123456"},
        // Other widths only align.
        {d(1234567890123), 18, "  1,234,567,890,123"},
        {d(123456789012345678), 18, " 123,456,789,012,345,678"},
        {d(0), 18, "                  0"},
        // No amount: the blank and the empty column.
        {std::nullopt, 15, "                "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        EXPECT_EQ(columna(c.valor, c.ancho), QString::fromLatin1(c.columna));
    }
}

TEST(AgregaNumero, AppendsToTheLineAndUsesTheFormatGiven) {
    QString linea = QStringLiteral("TOTAL");
    AgregaNumero(linea, qx::Decimal::parse(u"1234.5"), u"#,##0.00", 10);
    AgregaNumero(linea, d(7), u"#,##0", 3);
    EXPECT_EQ(linea, QStringLiteral("TOTAL   1,234.50   7"));
}

TEST(QuitaSeparadores, RemovesTheFirstOnesAndChangesItsArgument) {
    QString texto = QStringLiteral("1,234,567");
    EXPECT_EQ(QuitaSeparadores(texto, 5), QStringLiteral("1234567"));
    EXPECT_EQ(texto, QStringLiteral("1234567"));
    texto = QStringLiteral("-1,234,567,890");
    EXPECT_EQ(QuitaSeparadores(texto, 2), QStringLiteral("-1234567,890"));
    texto = QStringLiteral("12");
    EXPECT_EQ(QuitaSeparadores(texto, 0), QStringLiteral("12"));
}

} // namespace
