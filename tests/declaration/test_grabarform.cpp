#include "checkcodes.h"
#include "entryfixture.h"
#include "formadepago.h"
#include "grabadeclaracion.h"
#include "messages.h"

#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

using namespace qx937;

namespace {

class GrabarFormTest : public EntryFixture {
protected:
    void accept(const char* period) {
        chooseTaxpayer();
        typePeriod(QString::fromLatin1(period));
        ASSERT_TRUE(form->ValidaSemana());
        messages.clear();
    }
    QString ruc() const { return taxpayers.first().first; }
    // The stored box rows of the taxpayer: box -> value and box kind.
    std::map<QString, std::pair<QString, QString>> boxes() const {
        std::map<QString, std::pair<QString, QString>> r;
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT casilla, i_valor, idcasilla, estado FROM DET "
                                             "WHERE doc_id_d = ? ORDER BY casilla"),
                              {ruc()});
        while (q.next()) {
            EXPECT_EQ(q.value(3).toInt(), 0);
            r[q.value(0).toString()] = {q.value(1).toString(), q.value(2).toString()};
        }
        return r;
    }
    QSqlRecord header() const {
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT * FROM CAB WHERE doc_id_d = ?"), {ruc()});
        return q.next() ? q.record() : QSqlRecord();
    }
    // Every stored row's check value is the one computed over its columns.
    void expectCheckValues(const QString& table, int keys) const {
        QSqlQuery q = G().gBase->select(QStringLiteral("SELECT * FROM ") + table);
        while (q.next())
            EXPECT_EQ(q.record().value(QStringLiteral("cNumero")).toString(),
                      qxcheck::CalculaCNumero(q.record(), keys))
                << qPrintable(table);
    }
};

TEST_F(GrabarFormTest, ANewConsistentDeclarationStoresItsHeaderAndBoxes) {
    accept("12/2008");
    form->modelo().setText(641, QStringLiteral("1,250"));
    form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));
    ASSERT_TRUE(form->GrabarForm());

    const QSqlRecord cab = header();
    ASSERT_FALSE(cab.isEmpty());
    EXPECT_EQ(cab.value(QStringLiteral("periodo")).toString(), QStringLiteral("200812"));
    EXPECT_EQ(cab.value(QStringLiteral("semana")).toInt(), 0);
    EXPECT_EQ(cab.value(QStringLiteral("estado")).toInt(), 0);
    EXPECT_EQ(cab.value(QStringLiteral("rectifica")).toString(), QStringLiteral("0"));
    EXPECT_EQ(cab.value(QStringLiteral("bcolibrad")).toString(), QStringLiteral(" "));
    EXPECT_EQ(cab.value(QStringLiteral("nrocheque")).toString(), QStringLiteral(" "));
    EXPECT_EQ(cab.value(QStringLiteral("cheque")).toString(), QStringLiteral(" "));
    EXPECT_EQ(cab.value(QStringLiteral("fec_pro")).toString(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    expectCheckValues(QStringLiteral("CAB"), 5);
    expectCheckValues(QStringLiteral("DET"), 6);

    const auto b = boxes();
    using P = std::pair<QString, QString>;
    const QString uno = QStringLiteral("01");
    EXPECT_EQ(b.at(QStringLiteral("641")), P(QStringLiteral("1250"), uno));
    EXPECT_EQ(b.at(QStringLiteral("002")), P(ruc(), uno));
    EXPECT_EQ(b.at(QStringLiteral("005")), P(QStringLiteral("0"), uno));
    EXPECT_EQ(b.at(QStringLiteral("007")), P(QStringLiteral("200812"), uno));
    EXPECT_EQ(b.at(QStringLiteral("871")), P(QStringLiteral("0"), uno));
    EXPECT_EQ(b.at(QStringLiteral("599")), P(QStringLiteral("E"), uno));
    EXPECT_EQ(b.at(QStringLiteral("721")), P(QStringLiteral("5.7"), uno));
    EXPECT_EQ(b.at(QStringLiteral("722")), P(QStringLiteral("0"), uno));
    EXPECT_EQ(b.count(QStringLiteral("012")), 0u);
    EXPECT_EQ(b.count(QStringLiteral("015")), 0u);

    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente."));
    EXPECT_EQ(messages.last().flags, qx::mb::Exclamation);
    EXPECT_EQ(G().gModo, 2);
    EXPECT_FALSE(form->modelo().bModificado());

    // A box emptied between two saves has no row after the second.
    form->modelo().setText(641, QString());
    form->modelo().setText(640, QStringLiteral("7"));
    ASSERT_TRUE(form->GrabarForm());
    const auto b2 = boxes();
    EXPECT_EQ(b2.count(QStringLiteral("641")), 0u);
    EXPECT_EQ(b2.at(QStringLiteral("640")).first, QStringLiteral("7"));
}

TEST_F(GrabarFormTest, AnInconsistentDeclarationIsStoredWithState9) {
    accept("12/2008");
    form->modelo().setText(505, QStringLiteral("10"));
    form->modelo().setText(336, QStringLiteral("5"));
    ASSERT_TRUE(form->GrabarForm());
    EXPECT_EQ(header().value(QStringLiteral("estado")).toInt(), 9);
    EXPECT_EQ(boxes().at(QStringLiteral("336")).second, QStringLiteral("05"));
    EXPECT_EQ(boxes().at(QStringLiteral("599")).first, QStringLiteral("XX"));
    expectCheckValues(QStringLiteral("CAB"), 5);
    // The notice is shown after the write, then the result.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].flags, qx::mb::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("La información del formulario fue grabada con inconsistencias.\n"
                             "En estas condiciones no podrá ser enviado a VELUN."));
}

TEST_F(GrabarFormTest, AFailedBoxWriteLeavesTheStoredDeclarationAsItWas) {
    accept("12/2008");
    form->modelo().setText(641, QStringLiteral("100"));
    form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));
    ASSERT_TRUE(form->GrabarForm());
    const auto before = boxes();
    const QSqlRecord cabBefore = header();

    ASSERT_TRUE(G().gBase->exec(
        QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON DET WHEN NEW.casilla = '640' "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    form->modelo().setText(641, QStringLiteral("300"));
    form->modelo().setText(640, QStringLiteral("7"));
    form->optRectifica(0)->click();
    messages.clear();
    EXPECT_FALSE(form->GrabarForm());
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(header(), cabBefore);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("No se pudo grabar el formulario; la declaración quedó como estaba.")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("disco lleno")));
    EXPECT_TRUE(form->modelo().bModificado());
}

} // namespace
