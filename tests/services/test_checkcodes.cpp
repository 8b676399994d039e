/*
 * Tests the code and checksum helpers. DigitoVerificador appends a modulus-eleven digit to trimmed
 * text. CodigoVerificacion, OrdenValido and ValidaVerificacion check a two-digit code against an
 * eight-digit order number. CalculaCNumero turns a row of column values into a six-digit check
 * whose halves move independently, and columnText fixes how each value type becomes column text.
 * Every test stands alone, and only the last one opens a database, in a temporary installation, to
 * sum PARAM counters.
 */
#include "checkcodes.h"
#include "fixture.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qxcheck;

TEST(CheckDigits, ModulusElevenFromTheRight) {
    struct Case {
        const char* text;
        const char* answer;
    } cases[] = {
        {"20030301", "200303016"},
        {"20110301", "201103011"},     // d = 11 gives 1
        {"00200402", "002004020"},     // d = 10 gives 0
        {"  20030301  ", "200303016"}, // outer blanks never count
        {"", ""},
        {"   ", ""},
        {"2003030A", "2003030A8"},                   // a letter weighs 0 but keeps its place
        {"200303011999070169", "20030301199907016"}, // only the first 17 characters
    };
    // An answer of exactly 17 characters is the input cut to 17. Only that prefix is compared, so
    // the digit appended to an over-long input is not pinned.
    for (const Case& c : cases) {
        const QString got = DigitoVerificador(QString::fromLatin1(c.text));
        if (QString::fromLatin1(c.answer).size() == 17)
            EXPECT_TRUE(got.startsWith(QString::fromLatin1(c.answer))) << c.text;
        else
            EXPECT_EQ(got.toStdString(), c.answer) << c.text;
    }
}

TEST(CheckDigits, VerificationCodeOfAnOrderNumber) {
    const QString control = QStringLiteral("20030301"), orden = QStringLiteral("19990701");
    // The same control number gives "200303016" above, so its ninth character is 6, the first
    // digit of this code.
    EXPECT_EQ(CodigoVerificacion(control, orden), QStringLiteral("61"));
    EXPECT_TRUE(OrdenValido(orden));
    EXPECT_TRUE(ValidaVerificacion(control, orden, QStringLiteral("61")));
    // Only the exact text matches: reversed, shortened, padded or empty codes are all rejected.
    for (const char* wrong : {"16", "6", " 61", "61 ", ""})
        EXPECT_FALSE(ValidaVerificacion(control, orden, QString::fromLatin1(wrong))) << wrong;
    // Only an order number of eight digits is accepted, whatever its code.
    for (const char* orden : {"1999070", "199907011", "1999070A", " 9990701", ""}) {
        const QString o = QString::fromLatin1(orden);
        EXPECT_FALSE(OrdenValido(o)) << orden;
        // Even the code computed for a malformed order number fails, so ValidaVerificacion also
        // rejects any order number that OrdenValido rejects.
        EXPECT_FALSE(ValidaVerificacion(control, o, CodigoVerificacion(control, o))) << orden;
    }
    // A short control number has no ninth character: no two-digit code can match.
    EXPECT_EQ(CodigoVerificacion(QStringLiteral("2003030"), orden).size(), 1);
}

TEST(RowCheck, SixDigitsWithIndependentHalves) {
    const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    // Nine columns, with n = 5: index 1 moves only the first three digits, index 5 only the last
    // three, and the final column never counts.
    const QVariantList row = {6,
                              QStringLiteral("20100066603"),
                              QStringLiteral("201910"),
                              QStringLiteral("0937"),
                              0,
                              QStringLiteral(" 1250 "),
                              QStringLiteral("01"),
                              0,
                              QStringLiteral("old value")};
    const QString value = CalculaCNumero(row, 5);
    EXPECT_TRUE(sixDigits.match(value).hasMatch()) << value.toStdString();
    // A row of nine nulls, and a single null column with n = 0, still give six digits.
    EXPECT_TRUE(sixDigits.match(CalculaCNumero(QVariantList(9), 5)).hasMatch());
    EXPECT_TRUE(sixDigits.match(CalculaCNumero({QVariant()}, 0)).hasMatch());

    QVariantList other = row;
    other[8] = QStringLiteral("another"); // its own column never counts
    EXPECT_EQ(CalculaCNumero(other, 5), value);
    other[5] = QStringLiteral("1250"); // outer blanks are trimmed
    EXPECT_EQ(CalculaCNumero(other, 5), value);
    other[5] = QStringLiteral("1251"); // data changes the data half only
    // Changing one data column leaves the first three digits alone and changes the last three.
    EXPECT_EQ(CalculaCNumero(other, 5).left(3), value.left(3));
    EXPECT_NE(CalculaCNumero(other, 5).mid(3), value.mid(3));
    other = row;
    other[1] = QStringLiteral("20100066604"); // key changes the key half only
    EXPECT_NE(CalculaCNumero(other, 5).left(3), value.left(3));
    EXPECT_EQ(CalculaCNumero(other, 5).mid(3), value.mid(3));
}

// Known answers: the host checks these values outside the system, so the rule that turns
// column texts into digits must never change, in any program.
TEST(RowCheck, KnownValues) {
    // Each case fixes the full six digits for a kind of row: header, box, a line mixing dates,
    // fractions, a null and a Boolean, accented text, column boundaries, and empty rows.
    const QString ruc = QStringLiteral("20100066603");
    struct Case {
        const char* what;
        QVariantList row;
        int n;
        const char* value;
    } cases[] = {
        {"header",
         {6, ruc, QStringLiteral("201910"), QStringLiteral("0937"), 0, QStringLiteral("20191115"),
          QStringLiteral("02"), QStringLiteral("778"), QStringLiteral("1"), QString(),
          QStringLiteral("0"), 0, QStringLiteral("old")},
         5,
         "767067"},
        {"box",
         {6, ruc, QStringLiteral("201910"), QStringLiteral("0937"), 0, QStringLiteral(" 201 "),
          QStringLiteral("1500"), QStringLiteral("01"), 0, QStringLiteral("x")},
         6,
         "548646"},
        {"line with a date, fractions, a null and a Boolean",
         {6, ruc, QStringLiteral("201001"), QStringLiteral("0937"), 2, 1,
          QStringLiteral("2710121900"), QDate(2009, 1, 1), 0.5, -0.25, 12.5, QVariant(), true,
          QStringLiteral("zz")},
         8,
         "082140"},
        {"accented text",
         {QStringLiteral("Compañía"), QStringLiteral("  Ñandú  "), QVariant()},
         1,
         "719049"},
        // the column boundaries count: ("ab","c") and ("a","bc") differ
        {"ab|c", {QStringLiteral("ab"), QStringLiteral("c"), QString()}, 2, "252007"},
        {"a|bc", {QStringLiteral("a"), QStringLiteral("bc"), QString()}, 2, "432007"},
        {"all empty", QVariantList(9), 5, "617727"},
        {"nothing covered", {QVariant()}, 0, "007007"},
    };
    // A failure here means columnText or the digit rule changed, not these expected values.
    for (const Case& c : cases)
        EXPECT_EQ(CalculaCNumero(c.row, c.n).toStdString(), c.value) << c.what;
}

// Integers print plainly. Fractions drop the zero before the point, so 0.5 is ".5" and -0.25 is
// "-.25". Dates become yyyyMMdd, text is trimmed, and Booleans and nulls give empty text.
TEST(RowCheck, ColumnTexts) {
    EXPECT_EQ(columnText(6), QStringLiteral("6"));
    EXPECT_EQ(columnText(qlonglong(-42)), QStringLiteral("-42"));
    EXPECT_EQ(columnText(0.5), QStringLiteral(".5"));
    EXPECT_EQ(columnText(-0.25), QStringLiteral("-.25"));
    EXPECT_EQ(columnText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(columnText(QDate(2019, 10, 1)), QStringLiteral("20191001"));
    EXPECT_EQ(columnText(QStringLiteral("  x ")), QStringLiteral("x"));
    EXPECT_EQ(columnText(true), QString());
    EXPECT_EQ(columnText(QVariant()), QString());
}

TEST(ParameterSummary, CodesAndCounters) {
    EXPECT_EQ(codigosDeLista(QStringLiteral(" 970 973 815 ")),
              QStringList({QStringLiteral("970"), QStringLiteral("973"), QStringLiteral("815")}));
    EXPECT_TRUE(codigosDeLista(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(codigosDeLista(QStringLiteral("970 97")).size(), 2); // (6+1)/4-1 = 0.75 -> 1, +1

    // The installation is passed false here, and its database starts with no rows in PARAM.
    qxtest::TempInstallation inst(false);
    auto db = inst.open();
    EXPECT_EQ(SumaParam(*db, QStringLiteral("0937")).toString(), QStringLiteral("0"));
    const QString insert = QStringLiteral(
        "INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) VALUES (?, ?, ?, ?)");
    // Row 981 with argument 0937 lists the codes 970 and 973. Its own counter of "000" adds
    // nothing.
    ASSERT_TRUE(db->exec(insert, {QStringLiteral("981"), QStringLiteral("0937"),
                                  QStringLiteral("970 973"), QStringLiteral("000")}));
    // The two 970 rows differ only in argument, and both are counted: " 002 " reads as 2 once
    // trimmed, and a null counter reads as 0.
    ASSERT_TRUE(db->exec(
        insert, {QStringLiteral("970"), QStringLiteral("a"), QString(), QStringLiteral(" 002 ")}));
    ASSERT_TRUE(
        db->exec(insert, {QStringLiteral("970"), QStringLiteral("b"), QString(), QString()}));
    ASSERT_TRUE(db->exec(
        insert, {QStringLiteral("973"), QStringLiteral("2019"), QString(), QStringLiteral("010")}));
    // 970 + 2 + 0 + 973 + 10
    EXPECT_EQ(SumaParam(*db, QStringLiteral("0937")).toString(), QStringLiteral("1955"));
}
