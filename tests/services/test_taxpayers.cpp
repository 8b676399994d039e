/*
 * Tests how the taxpayer list is built over CLAVES, CONT and PARAM. TipoUsuario reads the current
 * user's type. filtroUsuario adds a user condition and bind for restricted users.
 * SqlContribuyentes builds the query, and CargaContribuyentes appends one line per RUC taxpayer to
 * a combo, trimmed by the RUC length check in PARAM 044. The fixture seeds two users and five CONT
 * rows; each test sets gUsuario before calling, and the last test breaks tables to see how
 * failures are reported.
 */
#include "fixture.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "taxpayers.h"

#include <QComboBox>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

class TaxpayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        G().gBase = inst.open();
        ASSERT_TRUE(G().gBase);
        // The form number "0937" is what filtroUsuario's callers bind first (see
        // UserTypeAndFilter).
        G().gFormulario = QStringLiteral("0937");
        auto& db = *G().gBase;
        const QString user = QStringLiteral("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)");
        // ADMIN is type 0, which sees every taxpayer; JPEREZ is type 1.
        ASSERT_TRUE(db.exec(user, {QStringLiteral("ADMIN"), QStringLiteral("0")}));
        ASSERT_TRUE(db.exec(user, {QStringLiteral("JPEREZ"), QStringLiteral("1")}));
        const QString cont = QStringLiteral("INSERT INTO CONT (Tip_doc_d, Doc_id_d, Usuario, "
                                            "Nombre, Tipo_Ingreso) VALUES (?, ?, ?, ?, ?)");
        struct Row {
            int tipo;
            const char* numero;
            const char* usuario;
            const char* nombre;
            int ingreso;
        } rows[] = {
            {6, "20451239871", "jperez", "ONCE JP", 2}, // users compare in any case
            {6, "12345678", "JPEREZ", "OCHO", 1},
            {6, "1234567890", "JPEREZ", "DIEZ", 1},
            {6, "20100066603", "ADMIN", "ONCE ADMIN", 1},
            {1, "44444444", "JPEREZ", "DNI", 1}, // not a RUC: never listed
        };
        for (const Row& r : rows)
            ASSERT_TRUE(db.exec(cont, {r.tipo, QString::fromLatin1(r.numero),
                                       QString::fromLatin1(r.usuario),
                                       QString::fromLatin1(r.nombre), r.ingreso}));
    }
    void TearDown() override { resetProgramState(); }

    // The document-type row of the RUC with its length and length check.
    static void filaRuc(const char* longitud, const char* control) {
        QString funcion;
        qxparam::doctypes::NumberLength.put(funcion, QString::fromLatin1(longitud));
        qxparam::doctypes::LengthCheck.put(funcion, QString::fromLatin1(control));
        ASSERT_TRUE(G().gBase->exec(
            QStringLiteral("INSERT OR REPLACE INTO PARAM (Numero, Argumento, Funcion, "
                           "Correl_Param) VALUES ('044', '6', ?, '')"),
            {funcion}));
    }

    // A fresh combo is used, so only the loaded lines are returned.
    static QStringList lineas() {
        QComboBox combo;
        CargaContribuyentes(&combo);
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out.append(combo.itemText(i));
        return out;
    }

    qxtest::TempInstallation inst{false};
};

} // namespace

TEST_F(TaxpayerTest, UserTypeAndFilter) {
    struct Case {
        const char* usuario;
        const char* tipo;
        bool filtered;
    } cases[] = {
        {"ADMIN", "0", false}, {"admin", "0", false}, {"JPEREZ", "1", true}, {"NADIE", "1", true}};
    for (const Case& c : cases) {
        G().gUsuario = QString::fromLatin1(c.usuario);
        EXPECT_EQ(TipoUsuario(), QString::fromLatin1(c.tipo)) << c.usuario;
        // A bind already present must stay first; the user is appended only when a filter is
        // returned.
        QVariantList binds{QStringLiteral("0937")};
        const QString filtro = filtroUsuario(binds, QStringLiteral("B.Usuario"));
        EXPECT_EQ(filtro, c.filtered ? QStringLiteral(" AND B.Usuario = ?") : QString());
        EXPECT_EQ(binds.size(), c.filtered ? 2 : 1);
        EXPECT_EQ(binds.last().toString(), c.filtered ? G().gUsuario : QStringLiteral("0937"));
    }
}

TEST_F(TaxpayerTest, ComboLinesByUserAndDocumentTypeRow) {
    // The number is padded so the name starts at column 14. Eight digits get five spaces; ten and
    // eleven digits get two.
    const QString ocho = QStringLiteral("12345678     OCHO");
    const QString diez = QStringLiteral("1234567890  DIEZ");
    const QString onceJp = QStringLiteral("20451239871  ONCE JP");
    const QString onceAdmin = QStringLiteral("20100066603  ONCE ADMIN");
    enum Row044 { None, Enforced, NotEnforced };
    struct Case {
        const char* usuario;
        Row044 row;
        QStringList lines;
    } cases[] = {
        {"JPEREZ", None, {ocho, diez, onceJp}},   {"JPEREZ", NotEnforced, {ocho, diez, onceJp}},
        {"JPEREZ", Enforced, {onceJp}},           {"ADMIN", None, {ocho, diez, onceAdmin, onceJp}},
        {"ADMIN", Enforced, {onceAdmin, onceJp}}, {"NADIE", None, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM PARAM")));
        if (c.row == Enforced)
            filaRuc("11", "1");
        else if (c.row == NotEnforced)
            filaRuc("11", "0");
        G().gUsuario = QString::fromLatin1(c.usuario);
        EXPECT_EQ(lineas(), c.lines) << c.usuario << ' ' << c.row;
    }
    // The name starts at position 14 for 8- and 11-character numbers.
    EXPECT_EQ(ocho.mid(13), QStringLiteral("OCHO"));
    EXPECT_EQ(onceJp.mid(13), QStringLiteral("ONCE JP"));
}

TEST_F(TaxpayerTest, ComboIsAppendedTo) {
    G().gUsuario = QStringLiteral("ADMIN");
    QComboBox combo;
    combo.addItem(QStringLiteral("earlier"));
    CargaContribuyentes(&combo);
    // One line held before plus ADMIN's four lines makes five.
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("earlier"));
}

TEST_F(TaxpayerTest, EntryKindFilterOfForm0797) {
    G().gUsuario = QStringLiteral("ADMIN");
    // Even for ADMIN, form 0797 returns only the taxpayer whose Tipo_Ingreso is 2. Column 1 of the
    // query is the number.
    const ConsultaSql c = SqlContribuyentes(QStringLiteral("0797"));
    QSqlQuery q = G().gBase->select(c.sql, c.binds);
    QStringList numeros;
    while (q.next())
        numeros.append(q.value(1).toString());
    EXPECT_EQ(numeros, QStringList{QStringLiteral("20451239871")});
}

// A table the list needs that cannot be read: the engine's error is shown once, the user gets
// the narrower view, the statement is marked unusable and the combo keeps what it held.
TEST_F(TaxpayerTest, AFailedReadIsShownAndStopsTheList) {
    qxtest::ScriptedMessages messages;
    G().gUsuario = QStringLiteral("ADMIN");
    // The pair is the load result and the combo's final count. The combo starts with one line, so
    // a count of 1 shows nothing was added.
    auto lista = [] {
        QComboBox combo;
        combo.addItem(QStringLiteral("earlier"));
        const bool leida = CargaContribuyentes(&combo);
        return std::pair(leida, combo.count());
    };
    auto muestra = [&](const char* tabla) {
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Error Número : 1\nno such table: ") + QString::fromLatin1(tabla));
    };
    EXPECT_EQ(lista(), std::pair(true, 5));
    {
        // A fresh connection replaces the shared one before the lock, as in the lookup tests.
        G().gBase = inst.open(20);
        qxtest::OtroProgramaBloquea otro(inst);
        EXPECT_EQ(lista(), std::pair(false, 1));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Error Número : 3051\n")));
    }

    ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE CLAVES RENAME TO CLAVES_")));
    bool ok = true;
    // Without CLAVES the type falls back to "1", the restricted view, and ok reports the failure.
    EXPECT_EQ(TipoUsuario(&ok), QStringLiteral("1"));
    EXPECT_FALSE(ok);
    muestra("CLAVES");
    QVariantList binds;
    EXPECT_EQ(filtroUsuario(binds, QStringLiteral("B.Usuario"), &ok),
              QStringLiteral(" AND B.Usuario = ?"));
    EXPECT_FALSE(ok);
    // The statement is marked unusable, yet the list still shows one more message, not a second
    // one.
    EXPECT_FALSE(SqlContribuyentes(QStringLiteral("0937")).valida);
    const qsizetype antes = messages.shown().size();
    EXPECT_EQ(lista(), std::pair(false, 1));
    EXPECT_EQ(messages.shown().size(), antes + 1);
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE CLAVES_ RENAME TO CLAVES")));

    for (const char* tabla : {"CONT", "PARAM"}) {
        // The drops add up: when PARAM is dropped CONT is already gone, yet the message names
        // PARAM. PARAM is therefore read before CONT.
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TABLE ") + QString::fromLatin1(tabla)));
        const qsizetype antes = messages.shown().size();
        EXPECT_EQ(lista(), std::pair(false, 1)) << tabla;
        EXPECT_EQ(messages.shown().size(), antes + 1) << tabla;
        muestra(tabla);
    }
}
