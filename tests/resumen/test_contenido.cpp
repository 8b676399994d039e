/*
 * Checks two pieces of the summary's text output against exact strings. FormateaMonto appends an
 * amount right-aligned with thousands separators, and EscritorTexto counts printed lines per sheet
 * and writes a break line when a sheet fills.
 */
#include "contenido.h"
#include "texto.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qxsum;

TEST(Contenido, AmountColumns) {
    struct Caso {
        const char* monto; // null: no amount
        int ancho;
        const char* columna;
    };
    // For ancho 12 the appended field is 13 wide, so "1,234,567" gets four leading spaces. An
    // empty amount appends 13 blanks.
    const Caso casos[] = {
        {"1234567", 12, "    1,234,567"},     {"1234567", 13, "     1,234,567"},
        {"1234567890", 12, " 1,234,567,890"}, // longer than the column: whole, never cut
        {"-1500", 12, "       -1,500"},       {"0", 12, "            0"},
        {"2.5", 12, "            3"}, // halves away from zero
        {nullptr, 12, "             "},
    };
    for (const Caso& c : casos) {
        QString linea = QStringLiteral("X");
        FormateaMonto(linea,
                      c.monto ? qx::Decimal::parse(QString::fromLatin1(c.monto))
                              : std::optional<qx::Decimal>(),
                      c.ancho);
        EXPECT_EQ(linea, QStringLiteral("X") + QString::fromLatin1(c.columna)) << c.monto;
    }
}

TEST(Contenido, TextPagesBreakAfterEightyLines) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EscritorTexto escritor(buffer);
    escritor.lineasHoja = 1; // as the header starts it
    for (int i = 1; i <= 80; ++i)
        escritor.ImprimeLinea(i == 2 ? QStringLiteral("   ") : QString::number(i));
    const QList<QByteArray> lineas = buffer.data().split('\n');
    // 81 lines end in CR LF, so splitting on LF leaves one empty item after them.
    ASSERT_EQ(lineas.size(), 82); // 80 lines, one break, and nothing after the last CR LF
    // A line of only spaces is written as a single space.
    EXPECT_EQ(lineas[1], " \r");
    EXPECT_EQ(lineas[78], "79\r");
    EXPECT_EQ(lineas[79], "\x0F\r");
    EXPECT_EQ(lineas[80], "80\r");
}
