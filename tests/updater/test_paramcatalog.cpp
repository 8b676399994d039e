/*
 * Tests the qxparam field catalogue on real rows of the parameter codes. It checks how a Field
 * cuts its part out of fixed-width text, writes a value into a row, and renders itself as an SQL
 * expression over PARAM's columns. It also checks that a code's fields never overlap and stay
 * inside their column. A changed start or width in any field shows up here as a wrong cut or a
 * wrong width.
 */
#include "paramcatalog.h"
#include "printers.h"

#include <gtest/gtest.h>

using namespace qxparam;

namespace {

// The test literals are UTF-8, and fromUtf8 keeps accented text as written.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(ParamCatalog, CutsFieldsAsTheReadersDo) {
    const QString version = s("5.7 01/02/2025     790");
    const QString gaming = s("0 0.10 ZEQLOT ZEQ - LOTERIAS, BINGOS, RIFAS");
    const QString weeks2002 = s("5 4 4 5 4 4 5 4 4 5 4 5");
    // The bank name is padded to 37 characters, so Name, 36 wide from position 1, takes the name
    // and its blanks. ShortName starts right after the 37th character.
    const QString bank = s("MI BANCO").leftJustified(37) + s("MI BANCO    15 2 2 3 010");
    const QString kinds2 = s("APENDICE IV AL VALOR                   02 03 04 05 06 07 10 13");
    // Each case cuts one field from one text and compares the result exactly, untrimmed. For
    // example, gaming::Rate keeps its surrounding blanks as " 0.10 ".
    struct Case {
        Field field;
        QString text;
        QString expected;
    } cases[] = {
        {version::Version, version, s("5.7")},
        {version::ReleaseDate, version, s("01/02/2025")},
        {version::DateBox, version, s("790")},
        {gaming::Rate, gaming, s(" 0.10 ")},
        {gaming::ShortCode, gaming, s("ZEQLOT")},
        {gaming::Description, gaming, s("ZEQ - LOTERIAS, BINGOS, RIFAS")},
        {gaming::StartPeriod, s("020702019990701"), s("199907")},
        {weeks::month(12), weeks2002, s("5")},
        {weeks::month(1), weeks2002, s("5")},
        {weeks::month(2), weeks2002, s("4")},
        {banks::Name, bank, s("MI BANCO").leftJustified(36)},
        {banks::ShortName, bank, s("MI BANCO    ")},
        {kinds::RateCodes, kinds2, s("02 03 04 05 06 07 10 13")},
        {kinds::Title.first(11), kinds2, s("APENDICE IV")},
        // Past the end of the text reads as nothing; a field cut short keeps what is there.
        {tariff::Weekly, s("short"), s("")},
        {tariff::EndDate, QString(95, QLatin1Char('x')), s("xxx")},
        {doctypes::Type, s("6"), s("6")},
    };
    // Each cut must also be non-null. Past the end, a cut gives an empty QString, never a null
    // one, as the "short" case shows.
    for (const Case& c : cases) {
        EXPECT_EQ(c.field.cut(c.text), c.expected) << c.text.toStdString();
        EXPECT_FALSE(c.field.cut(c.text).isNull());
    }
    // Heading is cut from the first text (the 20-character Argumento) and keeps its first 12
    // characters. Description comes from the second text, which is taken whole.
    EXPECT_EQ(tariff::Heading.cut(s("22030000000620130501"), s("desc")), s("220300000006"));
    EXPECT_EQ(tariff::Description.cut(s("22030000000620130501"), s("desc")), s("desc"));
}

// put() pads a short row with blanks up to the field's start, overwrites exactly the field's
// width, and leaves the rest of the row alone.
TEST(ParamCatalog, WritesFieldsInPlace) {
    QString row;
    tariff::RateCode.put(row, s("02"));
    // Writing "02" to an empty row gives 101 blanks first, so RateCode occupies positions 102 and
    // 103.
    EXPECT_EQ(row, QString(101, QLatin1Char(' ')) + s("02"));
    tariff::Description.put(row, s("CERVEZA"));
    EXPECT_EQ(row.size(), 103);
    // A value shorter than the field is padded with blanks: "CERVEZA" fills Description's first
    // ten characters with three blanks after it.
    EXPECT_TRUE(row.startsWith(s("CERVEZA   ")));
    EXPECT_EQ(tariff::RateCode.cut(row), s("02"));
    tariff::RateCode.put(row, s("123")); // cut to the width, the rest of the row kept
    EXPECT_EQ(tariff::RateCode.cut(row), s("12"));
    EXPECT_EQ(tariff::Description.cut(row).trimmed(), s("CERVEZA"));
    // Weekly sits at position 127, one character wide, so the row grows from 103 to 127.
    tariff::Weekly.put(row, s("1"));
    EXPECT_EQ(row.size(), 127);
    EXPECT_EQ(row.mid(126), s("1"));

    QString open = s("TITLE");
    // A field that runs to the end is written at its start with no width limit. "TITLE" is padded
    // to 39 characters, so RateCodes begins at position 40.
    kinds::RateCodes.put(open, s("02 03"));
    EXPECT_EQ(open, s("TITLE") + QString(34, QLatin1Char(' ')) + s("02 03"));
}

// Positions are 1-based, as SQLite's substr takes them. RateCode's 102 matches the 101 blanks
// put() wrote before it. A field that runs to the end drops the length.
TEST(ParamCatalog, SqlExpressions) {
    EXPECT_EQ(tariff::StartPeriod.sql(), s("substr(Argumento, 13, 6)"));
    EXPECT_EQ(tariff::RateCode.sql(), s("substr(Funcion, 102, 2)"));
    EXPECT_EQ(kinds::RateCodes.sql(), s("substr(Funcion, 40)"));
    EXPECT_EQ(factors::Factor.sql(), s("Funcion"));
}

// Each pair of fields with the same code and column is checked both ways round; a field is never
// compared with itself.
TEST(ParamCatalog, FieldsOfACodeDoNotOverlapAndFitTheColumns) {
    const QList<NamedField>& all = catalogue();
    for (const NamedField& a : all) {
        // Argumento holds at most 20 characters and Funcion at most 130. A field that runs to the
        // end has no end to check here.
        const int maxEnd = a.field.column == Column::Argumento ? 20 : 130;
        if (a.field.length != Field::kToEnd) {
            // The last position a field covers is start + length - 1. For RateCode that is 102 + 2
            // - 1 = 103, within 130.
            EXPECT_LE(a.field.start + a.field.length - 1, maxEnd)
                << a.code.toStdString() << " " << a.name.toStdString();
        }
        for (const NamedField& b : all) {
            if (&a == &b || a.code != b.code || a.field.column != b.field.column)
                continue;
            EXPECT_NE(a.name, b.name) << a.code.toStdString();
            // Ends here are one past the last position, and a field that runs to the end counts as
            // ending at 1000, after any start. Two fields are apart when one ends at or before the
            // other's start.
            const int aEnd =
                a.field.length == Field::kToEnd ? 1000 : a.field.start + a.field.length;
            const int bEnd =
                b.field.length == Field::kToEnd ? 1000 : b.field.start + b.field.length;
            EXPECT_TRUE(aEnd <= b.field.start || bEnd <= a.field.start)
                << a.code.toStdString() << ": " << a.name.toStdString() << " overlaps "
                << b.name.toStdString();
        }
    }
}
