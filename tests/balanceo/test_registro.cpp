#include "registro.h"

#include <gtest/gtest.h>

using qxchk::RegistroComando;

namespace {

const QString kValid = QStringLiteral("0620100066603    09372019100AB12CD34");

// The valid record with the text at 1-based column `col` put over its characters.
QString with(int col, const QString& text) {
    QString s = kValid;
    s.replace(col - 1, text.size(), text);
    return s;
}

} // namespace

TEST(Registro, CutsTheColumnsAndBuildsTheNames) {
    ASSERT_EQ(kValid.size(), 36);
    QString why;
    const auto r = RegistroComando::parse(kValid, &why);
    ASSERT_TRUE(r) << why.toStdString();
    EXPECT_EQ(r->tipDoc, QStringLiteral("06"));
    EXPECT_EQ(r->docId, QStringLiteral("20100066603    "));
    EXPECT_EQ(r->formulario, QStringLiteral("0937"));
    EXPECT_EQ(r->periodo, QStringLiteral("201910"));
    EXPECT_EQ(r->semana, QStringLiteral("0"));
    EXPECT_EQ(r->nc, QStringLiteral("AB12CD34"));
    EXPECT_EQ(r->texto(), kValid);
    EXPECT_EQ(r->stem(), QStringLiteral("062010006660309372019100"));
    EXPECT_EQ(r->tipo(), 6);

    // A one-digit type keeps its blank in the names.
    const auto blank = RegistroComando::parse(with(1, QStringLiteral("6 ")), &why);
    ASSERT_TRUE(blank) << why.toStdString();
    EXPECT_EQ(blank->stem(), QStringLiteral("6 2010006660309372019100"));
    EXPECT_EQ(blank->tipo(), 6);

    EXPECT_EQ(RegistroComando::build(6, QStringLiteral("20100066603"), QStringLiteral("0937"),
                                     QStringLiteral("201910"), 0, QStringLiteral("AB12CD34"))
                  ->texto(),
              kValid);
}

TEST(Registro, QueryPeriodDropsAMonthOfZeros) {
    const struct {
        const char* periodo;
        const char* consulta;
    } cases[] = {
        {"201910", "201910"}, {"202000", "2020"}, {"201900", "2019"}, {"201001", "201001"}};
    for (const auto& c : cases) {
        const auto r = RegistroComando::parse(with(22, QString::fromLatin1(c.periodo)), nullptr);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->periodoConsulta(), QString::fromLatin1(c.consulta)) << c.periodo;
    }
}

TEST(Registro, RefusesWhatCouldEscapeItsFileNames) {
    const QString bad[] = {
        QString(),
        kValid.left(35),
        kValid + u'4',
        with(3, QStringLiteral("../../../etc/pa")), // separators in the RUC
        with(11, QStringLiteral("'")),              // quote
        with(35, QStringLiteral(".")),              // dot in the control value
        with(31, QStringLiteral("\\")),             // backslash
        with(32, QStringLiteral("/")),              // slash
        with(8, QStringLiteral(" ")),               // blank inside the RUC
        with(1, QStringLiteral("\t")),              // tab around the type
        with(3, QString(15, u' ')),                 // no RUC
        with(28, QStringLiteral(" ")),              // week not a digit
        with(26, QStringLiteral("-")),              // period not digits
        with(19, QStringLiteral("A")),              // form not digits
        with(36, QStringLiteral(" ")),              // blank in the control value
        with(33, QStringLiteral("é")),              // outside ASCII
    };
    for (const QString& text : bad) {
        QString why;
        EXPECT_FALSE(RegistroComando::parse(text, &why)) << text.toStdString();
        EXPECT_FALSE(why.isEmpty()) << text.toStdString();
    }
    EXPECT_FALSE(RegistroComando::build(6, QString(16, u'1'), QStringLiteral("0937"),
                                        QStringLiteral("201910"), 0, QStringLiteral("00000000")));
}
