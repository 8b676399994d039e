/*
 * Tests the declaration form's save and close paths against a real database. GrabarForm and
 * GrabarForm_2019 write one CAB header row and one DET row per box for the chosen taxpayer, and a
 * sent copy instead records its order number in HCAB. GrabarFormTest drives each case in a set
 * order: accept a taxpayer and period, fill boxes or appendix lines, pick a payment form, save,
 * then read the rows back through boxes and header and recheck every stored cNumero. Message boxes
 * go to the messages fixture, which records each one shown and answers questions with the reply
 * queued by messages.answer. ChequeoTest runs the QX937CHK checker over saved declarations and
 * reads its report file.
 */
#include "checkcodes.h"
#include "chkfixture.h"
#include "chkrun.h"
#include "editorlinea.h"
#include "entryfixture.h"
#include "formadepago.h"
#include "grabadeclaracion.h"
#include "messages.h"
#include "textcodec.h"
#include "totales.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <optional>

using namespace qx937;

namespace {

class GrabarFormTest : public EntryFixture {
protected:
    // Every case that saves must call this first: it picks the taxpayer and types the period as
    // MM/YYYY, and the period must pass ValidaSemana. Messages are cleared last, so later counts
    // hold only what the save shows.
    void accept(const char* period) {
        chooseTaxpayer();
        typePeriod(QString::fromLatin1(period));
        ASSERT_TRUE(form->ValidaSemana());
        messages.clear();
    }
    // The first taxpayer's RUC is the doc_id_d key by which the CAB and DET rows are looked up.
    QString ruc() const { return taxpayers.first().first; }
    // The stored box rows of the taxpayer: box -> value and box kind.
    std::map<QString, std::pair<QString, QString>> boxes() const {
        // Keyed by box number as stored, zero-padded ("002"), so a box with no row is simply
        // absent from the map.
        std::map<QString, std::pair<QString, QString>> r;
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT casilla, i_valor, idcasilla, estado FROM DET "
                                             "WHERE doc_id_d = ? ORDER BY casilla"),
                              {ruc()});
        while (q.next()) {
            // Box rows keep estado 0 even when the header is stored with 9, as the
            // inconsistent-declaration case shows.
            EXPECT_EQ(q.value(3).toInt(), 0);
            r[q.value(0).toString()] = {q.value(1).toString(), q.value(2).toString()};
        }
        return r;
    }
    QSqlRecord header() const {
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT * FROM CAB WHERE doc_id_d = ?"), {ruc()});
        // An empty record means no header was written, which the Salir cases use to tell whether a
        // save happened.
        return q.next() ? q.record() : QSqlRecord();
    }
    // A working line as the appendix dialog writes it, then the totals the dialog runs: kind
    // (before 201910) or sub-kind (from it) `tipo`, rate code `codigo`.
    void line(int tipo, const char* codigo, const char* partida, const char* base,
              const char* tributo) {
        // Every line gets the same start date 20080101, rate 10.000 and description, and the rate
        // code goes into tip_por.
        insert(QStringLiteral("tmpapendices"),
               QStringLiteral("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                              "por_mto_aporte, mto_tributo, des_par, tip_por"),
               {{tipo, QString::fromLatin1(partida), QStringLiteral("20080101"),
                 QString::fromLatin1(base), QStringLiteral("10.000"), QString::fromLatin1(tributo),
                 QStringLiteral("PRUEBA"), QString::fromLatin1(codigo)}});
        // As the grid's buttons set them: the Apéndice III button sets both kinds.
        const bool desde2019 = !(G().gPeriodo < QStringLiteral("201910"));
        // Slot 0 holds the kind before 201910 and slot 1 the sub-kind from 201910; the
        // appendix-III case then overwrites both with "1".
        G().gTipoApendice[desde2019 ? 1 : 0] = QString::number(tipo);
        if (tipo == 1)
            G().gTipoApendice = QStringList{QStringLiteral("1"), QStringLiteral("1")};
        // Totals must run before the grid refresh, and the refresh matches the regime chosen
        // above.
        form->TotalizaApendice(QString::fromLatin1(codigo));
        desde2019 ? form->RefrescarGrid_2019(tipo) : form->RefrescarGrid();
    }
    // The amounts paid, in cash.
    void pay(std::initializer_list<std::pair<int, const char*>> pagos) {
        // Amounts are typed into the boxes as given, with no separators, and the payment form is
        // always set to cash "E".
        for (auto [casilla, valor] : pagos)
            form->modelo().setText(casilla, QString::fromLatin1(valor));
        form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));
    }
    // Every stored row's check value is the one computed over its columns.
    void expectCheckValues(const QString& table, int keys) const {
        // Every row of the table is checked, not only this taxpayer's. `keys` is the count handed
        // to CalculaCNumero: 5 for CAB, 6 for DET and HCAB.
        QSqlQuery q = G().gBase->select(QStringLiteral("SELECT * FROM ") + table);
        while (q.next())
            EXPECT_EQ(q.record().value(QStringLiteral("cNumero")).toString(),
                      qxcheck::CalculaCNumero(q.record(), keys))
                << qPrintable(table);
    }
};

TEST_F(GrabarFormTest, ANewConsistentDeclarationStoresItsHeaderAndBoxes) {
    // The typed "12/2008" is stored as the YYYYMM period "200812", in the header and in box 007.
    accept("12/2008");
    // Typed with a thousands comma, the value is stored without it, as "1250".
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
    // The check values are recomputed from each stored row, so any column the save writes after
    // computing cNumero would fail here.
    expectCheckValues(QStringLiteral("CAB"), 5);
    expectCheckValues(QStringLiteral("DET"), 6);

    const auto b = boxes();
    using P = std::pair<QString, QString>;
    const QString uno = QStringLiteral("01");
    EXPECT_EQ(b.at(QStringLiteral("641")), P(QStringLiteral("1250"), uno));
    // Box 002 holds the RUC and 599 the payment form, and all these rows have box kind "01".
    EXPECT_EQ(b.at(QStringLiteral("002")), P(ruc(), uno));
    EXPECT_EQ(b.at(QStringLiteral("005")), P(QStringLiteral("0"), uno));
    EXPECT_EQ(b.at(QStringLiteral("007")), P(QStringLiteral("200812"), uno));
    EXPECT_EQ(b.at(QStringLiteral("871")), P(QStringLiteral("0"), uno));
    EXPECT_EQ(b.at(QStringLiteral("599")), P(QStringLiteral("E"), uno));
    EXPECT_EQ(b.at(QStringLiteral("721")), P(QStringLiteral("5.7"), uno));
    EXPECT_EQ(b.at(QStringLiteral("722")), P(QStringLiteral("0"), uno));
    // With cash payment, boxes 012 and 015 get no rows at all, not empty ones. In the pure test
    // below, a cheque payment "C" fills them with the cheque number and bank.
    EXPECT_EQ(b.count(QStringLiteral("012")), 0u);
    EXPECT_EQ(b.count(QStringLiteral("015")), 0u);

    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Toda la información del formulario fue grabada satisfactoriamente."));
    EXPECT_EQ(messages.last().flags, qx::mb::Exclamation);
    // After a successful save gModo is 2 and the model is no longer marked modified, so Salir
    // would close without asking.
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

TEST_F(GrabarFormTest, AGamingCompensationCutToZeroIsStoredAsZero) {
    accept("12/2008");
    // The rate is set before any box is typed, so the totals run with it when 256 changes.
    G().gTasaHipicos = QStringLiteral("0.02");
    // Only the deductions typed: the base goes below zero for a moment, and the compensation
    // guard writes 0 before the base is clamped.
    form->modelo().setText(256, QStringLiteral("2,000"));
    // The compensation box reads "0", not a negative amount, because the guard writes it while the
    // base is still below zero.
    EXPECT_EQ(form->modelo().text(345), QStringLiteral("0"));
    form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));
    ASSERT_TRUE(form->GrabarForm());
    const auto b = boxes();
    EXPECT_EQ(b.at(QStringLiteral("256")).first, QStringLiteral("2000"));
    EXPECT_EQ(b.at(QStringLiteral("345")).first, QStringLiteral("0"));
}

TEST_F(GrabarFormTest, AnInconsistentDeclarationIsStoredWithState9) {
    accept("12/2008");
    // Boxes 505 and 336 typed with no payment form chosen give a declaration the save flags as
    // inconsistent.
    form->modelo().setText(505, QStringLiteral("10"));
    form->modelo().setText(336, QStringLiteral("5"));
    ASSERT_TRUE(form->GrabarForm());
    // The inconsistency marks the header with estado 9, box 336's kind becomes "05" and box 599
    // holds "XX" where the payment form would go.
    EXPECT_EQ(header().value(QStringLiteral("estado")).toInt(), 9);
    EXPECT_EQ(boxes().at(QStringLiteral("336")).second, QStringLiteral("05"));
    EXPECT_EQ(boxes().at(QStringLiteral("599")).first, QStringLiteral("XX"));
    // The header's check value is computed for an estado-9 row too.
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

    // The trigger aborts only the insert of box 640. It runs during the second save, after that
    // save may already have written the header and other rows.
    ASSERT_TRUE(G().gBase->exec(
        QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON DET WHEN NEW.casilla = '640' "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    form->modelo().setText(641, QStringLiteral("300"));
    form->modelo().setText(640, QStringLiteral("7"));
    // The amendment option also changes the header, so an unchanged header proves the header write
    // was undone as well.
    form->optRectifica(0)->click();
    messages.clear();
    EXPECT_FALSE(form->GrabarForm());
    // Unchanged rows and header show that the header and box writes commit or roll back together.
    EXPECT_EQ(boxes(), before);
    EXPECT_EQ(header(), cabBefore);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("No se pudo grabar el formulario; la declaración quedó como estaba.")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("disco lleno")));
    // The form stays marked modified after the failure, so closing still offers to save.
    EXPECT_TRUE(form->modelo().bModificado());
}

// A sent copy open on the form, as the sent-declarations list opens it.
class OrdenTest : public GrabarFormTest {
protected:
    // A fatal failure in the base set-up stops here, so no globals are set on a half-built
    // fixture.
    void SetUp() override {
        GrabarFormTest::SetUp();
        if (HasFatalFailure())
            return;
        ProgramState& g = G();
        // These globals are what the sent-declarations list sets before opening a copy; with
        // gEnviada set, GrabarForm registers the order number instead of saving boxes.
        g.gEnviada = true;
        g.gNumRuc = ruc();
        g.gPeriodo = QStringLiteral("200812");
        g.gSemana = 0;
        g.gCorrel = QStringLiteral("001");
        g.gNroControl = QStringLiteral("12345678");
        // The sent header starts with norden 0 and estado 1, under the same control number the
        // verification codes are built from.
        insert(QStringLiteral("HCAB"),
               QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, correl, "
                              "estado, norden, control, cNumero"),
               {{6, ruc(), QStringLiteral("200812"), g.gFormulario, 0, QStringLiteral("001"), 1, 0,
                 g.gNroControl, QStringLiteral("000000")}});
        // The set-up's own messages are cleared so each case counts only its own.
        messages.clear();
    }
    void type(const QString& orden, const QString& codigo) {
        form->texto(QStringLiteral("txtOrden"))->setText(orden);
        form->texto(QStringLiteral("txtverifica"))->setText(codigo);
    }
    QString codigo(const QString& orden) const {
        // Built from gNroControl and the given order, so a code made for one order does not fit
        // another.
        return qxcheck::CodigoVerificacion(G().gNroControl, orden);
    }
    qlonglong norden() const {
        QSqlQuery q = G().gBase->select(QStringLiteral("SELECT norden FROM HCAB"));
        // Returns -1 when HCAB has no row, so a missing header is told apart from an unregistered
        // 0.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
};

TEST_F(OrdenTest, TheOrderNumberIsRegisteredOnlyWhenItAndItsCodeAreRight) {
    const QString orden = QStringLiteral("00012345");
    struct Caso {
        QString orden, codigo, mensaje;
    } casos[] = {
        {QStringLiteral("1234567"), codigo(orden),
         QStringLiteral("     El número de orden no es válido")},
        {orden, QStringLiteral("xx"), QStringLiteral("     El digito Verificador es incorrecto")},
    };
    for (const Caso& c : casos) {
        messages.clear();
        type(c.orden, c.codigo);
        EXPECT_FALSE(form->GrabarForm());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, c.mensaje);
        EXPECT_EQ(messages.last().flags, qx::mb::Critical);
        EXPECT_EQ(norden(), 0);
    }
    messages.clear();
    type(orden, codigo(orden));
    EXPECT_TRUE(form->GrabarForm());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("El número de orden se registró satisfactoriamente"));
    // "00012345" is stored as the number 12345, and the HCAB check value is recomputed over its 6
    // keys.
    EXPECT_EQ(norden(), 12345);
    expectCheckValues(QStringLiteral("HCAB"), 6);

    // A sent copy whose header is gone is not reported as registered.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM HCAB")));
    messages.clear();
    EXPECT_FALSE(form->GrabarForm());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("No se encontró la declaración enviada; el número de orden no se "
                             "registró."));
}

TEST_F(OrdenTest, SalirOnASentCopy) {
    const QString orden = QStringLiteral("00012345");
    struct Caso {
        bool cambio;
        int respuesta;
        QString orden, codigo;
        QStringList mensajes;
        bool cerrado;
        qlonglong norden;
    } casos[] = {
        {false, 0, orden, codigo(orden), {}, true, 0},
        {true,
         qx::mb::No,
         orden,
         codigo(orden),
         {QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?")},
         true,
         0},
        {true,
         qx::mb::Yes,
         QStringLiteral("1234567"),
         codigo(orden),
         {QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
          QStringLiteral("El número de orden es incorrecto")},
         false,
         0},
        {true,
         qx::mb::Yes,
         orden,
         QStringLiteral("00"),
         {QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
          QStringLiteral("Digito verificador incorrecto")},
         false,
         0},
        {true,
         qx::mb::Yes,
         orden,
         codigo(orden),
         {QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?"),
          QStringLiteral("El número de orden se registró satisfactoriamente")},
         true,
         12345},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensajes.join(QLatin1Char('|')).toStdString());
        G().gCambioOrden = c.cambio;
        // A zero reply queues no answer; in that case the question must not be asked at all.
        if (c.respuesta)
            messages.answer(c.respuesta);
        type(c.orden, c.codigo);
        messages.clear();
        // Salir is cmdGeneral_Click(2), and a close shows up as the dialog's rejected signal.
        QSignalSpy cerrado(form.get(), &QDialog::rejected);
        // Salir checks the order with its own texts ("es incorrecto", "Digito verificador
        // incorrecto"), not GrabarForm's. A bad order or code keeps the dialog open.
        form->cmdGeneral_Click(2);
        QStringList textos;
        for (const auto& m : messages.shown())
            textos << m.text;
        EXPECT_EQ(textos, c.mensajes);
        EXPECT_EQ(cerrado.count(), c.cerrado ? 1 : 0);
        EXPECT_EQ(norden(), c.norden);
        // The copy's period stays for whatever the list opens next.
        EXPECT_EQ(G().gPeriodo, QStringLiteral("200812"));
    }
}

// A registration leaves the order number marked as changed: Salir still asks, and either
// answer keeps what was registered.
TEST_F(OrdenTest, SalirAfterARegistrationStillAsks) {
    const QString orden = QStringLiteral("00012345");
    const QString pregunta =
        QStringLiteral(" El número de orden ha cambiado. ¿Desea guardar los cambios?");
    const QString registrado = QStringLiteral("El número de orden se registró satisfactoriamente");
    // The second iteration starts with norden already 12345 from the first registration, so both
    // answers must leave it there.
    for (const int respuesta : {qx::mb::No, qx::mb::Yes}) {
        SCOPED_TRACE(respuesta);
        G().gCambioOrden = true; // a key typed in the order-number box
        type(orden, codigo(orden));
        // The successful registration does not reset gCambioOrden, so the following Salir still
        // asks.
        ASSERT_TRUE(form->GrabarForm());
        EXPECT_TRUE(G().gCambioOrden);
        messages.clear();
        messages.answer(respuesta);
        QSignalSpy cerrado(form.get(), &QDialog::rejected);
        form->cmdGeneral_Click(2);
        QStringList textos;
        for (const auto& m : messages.shown())
            textos << m.text;
        const QStringList esperados =
            respuesta == qx::mb::Yes ? QStringList{pregunta, registrado} : QStringList{pregunta};
        EXPECT_EQ(textos, esperados);
        EXPECT_EQ(cerrado.count(), 1);
        EXPECT_EQ(norden(), 12345);
        EXPECT_EQ(G().gPeriodo, QStringLiteral("200812"));
    }
}

TEST_F(GrabarFormTest, SalirOnAWorkingDeclaration) {
    const QString pregunta =
        QStringLiteral("¿El formulario ha sido modificado, desea guardar los cambios?");
    // Not modified: closed without a question.
    {
        // Before any period is accepted, an unmodified form closes silently.
        form->modelo().setModificado(false);
        QSignalSpy cerrado(form.get(), &QDialog::rejected);
        form->cmdGeneral_Click(2);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(cerrado.count(), 1);
    }
    accept("12/2008");
    form->modelo().setText(641, QStringLiteral("100"));
    form->FormaDePagoKVR1()->setFormapago(QStringLiteral("E"));
    struct Caso {
        int respuesta;
        bool cerrado, grabado;
    } casos[] = {
        {qx::mb::Cancel, false, false}, {qx::mb::No, true, false}, {qx::mb::Yes, true, true}};
    for (const Caso& c : casos) {
        messages.clear();
        messages.answer(c.respuesta);
        QSignalSpy cerrado(form.get(), &QDialog::rejected);
        form->cmdGeneral_Click(2);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.shown().first().text, pregunta);
        EXPECT_EQ(cerrado.count(), c.cerrado ? 1 : 0);
        // Cancel keeps the form open and unsaved, No closes without saving, and Yes saves and then
        // closes.
        EXPECT_EQ(header().isEmpty(), !c.grabado);
        EXPECT_EQ(form->modelo().bModificado(), !c.grabado);
    }
    // Closing a working declaration clears the period, unlike a sent copy, which keeps it.
    EXPECT_TRUE(G().gPeriodo.isEmpty());
}

TEST(Banderas871, FlagsStandInThePeriodsPositions) {
    // Builds a predicate that is true only for the listed concept slots, standing in for the
    // checkboxes.
    auto solo = [](const std::vector<int>& v) {
        return [v](int s) { return std::find(v.begin(), v.end(), s) != v.end(); };
    };
    struct Caso {
        const char* periodo;
        bool rectifica;
        std::vector<int> marcas;
        const char* esperado;
    } casos[] = {
        {"200812", false, {1}, "0"},
        {"200812", true, {1}, "0100000000000"},
        {"201001", true, {1}, "01000000000000"},
        {"201001", true, {8}, "00000000000001"},
        {"201910", true, {8}, "000000100000"},
        {"201910", true, {0, 15, 10, 3}, "100100000001"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(banderas871(QString::fromLatin1(c.periodo), c.rectifica, solo(c.marcas)),
                  QString::fromLatin1(c.esperado))
            << c.periodo;
}

TEST(CasillasDeLaDeclaracion, CigarsOf2010AndGroupRowsOf2019) {
    DatosCasillas d;
    // Every box reads as its own number, except 634, which reads "7", so each stored value shows
    // which box it was copied from.
    d.texto = [](int c) { return c == 634 ? QStringLiteral("7") : QString::number(c); };
    d.marcado = [](int) { return false; };
    // A cheque payment: form, bank, cheque number and amount, with the amount still carrying its
    // comma.
    d.pago = {QStringLiteral("C"), QStringLiteral("BANCO05"), QStringLiteral("000123"),
              QStringLiteral("1,250")};
    auto valores = [&](const char* periodo) {
        d.periodo = QString::fromLatin1(periodo);
        std::map<int, QStringList> r;
        // Every value written for a box is collected in order, so a box stored twice yields two
        // entries.
        for (const CasillaGrabada& c : casillasDeLaDeclaracion(d))
            r[c.casilla] << c.valor;
        return r;
    };
    auto antes = valores("200912");
    EXPECT_EQ(antes[209], QStringList{QStringLiteral("209")});
    EXPECT_EQ(antes[203], QStringList{QStringLiteral("203")});
    // Before 2010 the bank row 015 stores "05", the cheque number goes into 012 and the amount
    // into 598 exactly as given, comma included.
    EXPECT_EQ(antes[15], QStringList{QStringLiteral("05")});
    EXPECT_EQ(antes[12], QStringList{QStringLiteral("000123")});
    EXPECT_EQ(antes[598], QStringList{QStringLiteral("1,250")});
    auto desde2010 = valores("201001");
    // From 201001 these four boxes produce no rows.
    for (int c : {209, 220, 317, 523})
        EXPECT_EQ(desde2010.count(c), 0u) << c;
    auto desde2019 = valores("201910");
    // The box's own row first, then the group box's value written over it.
    EXPECT_EQ(desde2019[203], (QStringList{QStringLiteral("203"), QStringLiteral("7")}));
    EXPECT_EQ(desde2019[541], (QStringList{QStringLiteral("541"), QStringLiteral("693")}));
}

TEST_F(OrdenTest, TheOrderNumberBoxesTakeDigitsOnly) {
    // The clipboard holds digits, so an unchanged box after Ctrl+V or Shift+Insert shows that
    // pasting is blocked, not that it pasted nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("87654321"));
    struct Caso {
        const char* box;
        QString before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString after;
        std::optional<bool> cambio; // gCambioOrden afterwards, when the key reaches the box
    } casos[] = {
        {"txtOrden", {}, Qt::Key_5, {}, QStringLiteral("5"), true},
        {"txtOrden", QStringLiteral("12"), Qt::Key_A, {}, QStringLiteral("12"), true},
        {"txtOrden", QStringLiteral("12"), Qt::Key_Period, {}, QStringLiteral("12"), true},
        {"txtOrden", QStringLiteral("12"), Qt::Key_Backspace, {}, QStringLiteral("1"), true},
        {"txtOrden",
         QStringLiteral("1234567890"),
         Qt::Key_1,
         {},
         QStringLiteral("1234567890"),
         true},
        {"txtOrden", QStringLiteral("12"), Qt::Key_V, Qt::ControlModifier, QStringLiteral("12"),
         std::nullopt},
        {"txtOrden", QStringLiteral("12"), Qt::Key_Insert, Qt::ShiftModifier, QStringLiteral("12"),
         std::nullopt},
        {"txtverifica", {}, Qt::Key_7, {}, QStringLiteral("7"), false},
        {"txtverifica", QStringLiteral("7"), Qt::Key_X, {}, QStringLiteral("7"), false},
        {"txtverifica", QStringLiteral("12"), Qt::Key_3, {}, QStringLiteral("12"), false},
        {"txtverifica", QStringLiteral("12"), Qt::Key_Backspace, {}, QStringLiteral("1"), false},
        {"txtverifica", QStringLiteral("12"), Qt::Key_V, Qt::ControlModifier, QStringLiteral("12"),
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(static_cast<int>(c.key)));
        QLineEdit* box = form->texto(QString::fromLatin1(c.box));
        box->setText(c.before);
        // The cursor goes to the end so Backspace removes the last digit.
        box->end(false);
        // The flag is reset so each key's effect on it is seen alone.
        G().gCambioOrden = false;
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_EQ(box->text(), c.after);
        if (c.cambio) {
            EXPECT_EQ(G().gCambioOrden, *c.cambio);
        }
    }
    // Rejected keys are dropped silently, with no message box.
    EXPECT_TRUE(messages.empty());

    // Enter moves from the order number to its code, and goes no further.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QLineEdit* orden = form->texto(QStringLiteral("txtOrden"));
    QLineEdit* verifica = form->texto(QStringLiteral("txtverifica"));
    orden->setFocus();
    QTest::keyClick(orden, Qt::Key_Return);
    EXPECT_TRUE(verifica->hasFocus());
    QSignalSpy cerrado(form.get(), &QDialog::accepted);
    // Enter in the code box neither moves focus nor accepts the dialog.
    QTest::keyClick(verifica, Qt::Key_Return);
    EXPECT_TRUE(verifica->hasFocus());
    EXPECT_EQ(cerrado.count(), 0);
}

// From 201910 the save stores the amended concepts in the 2019 positions of box 871 and the
// group boxes in the rows of the earlier layout's boxes.
TEST_F(GrabarFormTest, A2019SaveStoresTheConceptsAndTheGroupRows) {
    accept("11/2019");
    // One line for each 2019 sub-kind in use: 1, 2, 3, 6, 7 and 8. Each has a base and a tributo
    // one tenth of it.
    line(1, "01", "220110000000", "600", "60");
    line(2, "02", "870321000000", "1000", "100");
    line(3, "09", "220210000000", "2000", "200");
    line(6, "14", "220890000000", "3000", "300");
    line(7, "15", "240220000000", "4000", "400");
    line(8, "16", "220300000000", "5000", "500");
    // Option 1 makes the save an amendment, stored as rectifica "1" in the header and "1" in box
    // 005.
    form->optRectifica(1)->click();
    // These concept slots yield the flags "111001110000" in box 871.
    for (int slot : {0, 1, 2, 12, 8, 7})
        form->chkConcepto(slot)->click();
    pay({{234, "60"}, {336, "100"}, {337, "200"}, {358, "300"}, {370, "400"}, {549, "500"}});
    messages.clear();
    // The 2019 save is called directly; accept took period 11/2019, stored as "201911".
    ASSERT_TRUE(form->GrabarForm_2019());

    const auto b = boxes();
    EXPECT_EQ(b.at(QStringLiteral("871")).first, QStringLiteral("111001110000"));
    EXPECT_EQ(b.at(QStringLiteral("005")).first, QStringLiteral("1"));
    EXPECT_EQ(b.at(QStringLiteral("007")).first, QStringLiteral("201911"));
    const std::pair<const char*, const char*> grupos[] = {
        {"203", "1000"}, {"204", "100"},  {"205", "2000"}, {"206", "200"},  {"359", "3000"},
        {"350", "300"},  {"361", "4000"}, {"362", "400"},  {"540", "5000"}, {"541", "500"}};
    for (const auto& [casilla, valor] : grupos)
        EXPECT_EQ(b.at(QString::fromLatin1(casilla)),
                  std::pair(QString::fromLatin1(valor), QStringLiteral("01")))
            << casilla;
    EXPECT_EQ(b.at(QStringLiteral("200")).first, QStringLiteral("600"));
    EXPECT_EQ(b.at(QStringLiteral("201")).first, QStringLiteral("60"));
    const QSqlRecord cab = header();
    EXPECT_EQ(cab.value(QStringLiteral("rectifica")).toString(), QStringLiteral("1"));
    EXPECT_EQ(cab.value(QStringLiteral("estado")).toInt(), 0);
    // Cash stored is the sum of the paid amounts, 60+100+200+300+400+500 = 1560, in both the
    // header and box 598.
    EXPECT_EQ(cab.value(QStringLiteral("efectivo")).toString(), QStringLiteral("1560"));
    EXPECT_EQ(b.at(QStringLiteral("598")).first, QStringLiteral("1560"));
    expectCheckValues(QStringLiteral("DET"), 6);
}

// A save that rolls back leaves the form as it was: the boxes of the concepts not amended,
// which the save empties before it writes, come back with the grids of their lines.
TEST_F(GrabarFormTest, ARolledBackSaveBringsBackTheBoxesItEmptied) {
    accept("12/2008");
    // The Tasa10 line and a beer line under code 08, whose base 50 and tributo 5 fill boxes 298
    // and 299.
    line(2, "02", "870321000000", "1000", "100");
    line(3, "08", "220300000000", "50", "5");
    form->optRectifica(1)->click();
    // Only slot 1 is amended, so the save empties the beer boxes before writing.
    form->chkConcepto(1)->click(); // Tasa10 only: the beer is not amended
    ASSERT_EQ(form->modelo().text(298), QStringLiteral("50"));
    // The beer lines' grid still shows its line, bound before the amendment was chosen.
    const int filas = form->grilla(QStringLiteral("grdApendice4e"))->registros();
    ASSERT_EQ(filas, 1);
    const QString etiqueta = form->etiqueta(QStringLiteral("lblApen4e"))->text();
    // A snapshot of every box value, compared after the failed save.
    const DeclarationModel::Copia before = form->modelo().copia();
    const QString importe = form->FormaDePagoKVR1()->importe();

    // The trigger fails the write of box 203, which the Tasa10 line feeds, after the beer boxes
    // were emptied in the model.
    ASSERT_TRUE(G().gBase->exec(
        QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON DET WHEN NEW.casilla = '203' "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")));
    messages.clear();
    EXPECT_FALSE(form->GrabarForm());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    // The emptied boxes, the grid row, its label and the payment amount all come back as they
    // were, and the two working lines stay in tmpapendices.
    EXPECT_TRUE(form->modelo().copia().casillas == before.casillas);
    EXPECT_EQ(form->modelo().text(298), QStringLiteral("50"));
    EXPECT_EQ(form->txtvalor(299)->text(), QStringLiteral("5"));
    EXPECT_EQ(form->FormaDePagoKVR1()->importe(), importe);
    EXPECT_TRUE(form->modelo().bModificado());
    EXPECT_EQ(form->grilla(QStringLiteral("grdApendice4e"))->registros(), filas);
    EXPECT_EQ(form->etiqueta(QStringLiteral("lblApen4e"))->text(), etiqueta);
    EXPECT_EQ(G().gBase->scalar(QStringLiteral("SELECT count(*) FROM tmpapendices")).toInt(), 2);

    // Once it can write, the save empties them as it always did.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TRIGGER falla")));
    messages.clear();
    ASSERT_TRUE(form->GrabarForm());
    // Once the save commits, the beer box is empty in the model and has no stored row, while the
    // Tasa10 base is stored in 203.
    EXPECT_EQ(form->modelo().text(298), QString());
    EXPECT_EQ(boxes().count(QStringLiteral("298")), 0u);
    EXPECT_EQ(boxes().at(QStringLiteral("203")).first, QStringLiteral("1000"));
}

// The checker, run as the host runs it, on declarations saved through the form.
class ChequeoTest : public GrabarFormTest {
protected:
    QString stem(const QString& periodo) const {
        // The checker's file stem: "06", the RUC, "0937", the period and "0". For example, period
        // 200812 names TMP/06<ruc>0937200812 0.ERR without the space.
        return QStringLiteral("06") + ruc() + QStringLiteral("0937") + periodo +
               QStringLiteral("0");
    }
    QStringList report(const QString& periodo) const {
        // A missing report file reads as an empty list, so an empty report cannot tell no file
        // from no lines.
        return qx::readCp1252Lines(inst.sysPath() + QStringLiteral("TMP/") + stem(periodo) +
                                   QStringLiteral(".ERR"))
            .value_or(QStringList());
    }
    chktest::Outcome check(const QString& periodo) const {
        // One record for the taxpayer and period, with 0 in the middle field as passed here.
        return chktest::runProgram(QStringLiteral("QX937CHK"),
                                   {chktest::record(periodo, 0, ruc())});
    }
};

TEST_F(ChequeoTest, ADeclarationSavedHerePassesTheCheckerWhenItsBoxesMatchItsLines) {
    accept("12/2008");
    line(1, "01", "220110000000", "600", "60");
    // Two kind-2 lines, 1000/100 and 250/25, so box 336 is paid their total tributo, 125.
    line(2, "02", "870321000000", "1000", "100");
    line(2, "02", "870322000000", "250", "25");
    pay({{234, "60"}, {336, "125"}});
    ASSERT_TRUE(form->GrabarForm());
    EXPECT_EQ(header().value(QStringLiteral("estado")).toInt(), 0);
    const chktest::Outcome r = check(QStringLiteral("200812"));
    EXPECT_EQ(r.status, 0) << r.err.toStdString()
                           << report(QStringLiteral("200812")).join(u'\n').toStdString();
    // A pass means exit status 0 and no report lines.
    EXPECT_TRUE(report(QStringLiteral("200812")).isEmpty());
}

TEST_F(ChequeoTest, A2019DeclarationFailsTheCheckerOnceItsBoxesAndLinesDisagree) {
    const QString periodo = QStringLiteral("201911");
    accept("11/2019");
    line(1, "01", "220110000000", "600", "60");
    line(2, "02", "870321000000", "1000", "100");
    line(2, "02", "870322000000", "250", "25");
    line(8, "16", "220300000000", "5000", "500");
    form->optRectifica(1)->click();
    // Slots 0, 1 and 7 give "110000010000" in box 871.
    for (int slot : {0, 1, 7})
        form->chkConcepto(slot)->click();
    pay({{234, "60"}, {336, "125"}, {549, "500"}});
    ASSERT_TRUE(form->GrabarForm_2019());
    EXPECT_EQ(header().value(QStringLiteral("estado")).toInt(), 0);
    EXPECT_EQ(boxes().at(QStringLiteral("871")).first, QStringLiteral("110000010000"));
    const chktest::Outcome pasa = check(periodo);
    EXPECT_EQ(pasa.status, 0) << pasa.err.toStdString()
                              << report(periodo).join(u'\n').toStdString();

    // A line gone behind the form's back: its boxes still hold the old totals.
    ASSERT_TRUE(G().gBase->exec(
        QStringLiteral("DELETE FROM tmpapendices WHERE cod_partida = '870322000000'")));
    messages.clear();
    // This second save still succeeds: the boxes are not recomputed from the working lines, so the
    // mismatch reaches the checker.
    ASSERT_TRUE(form->GrabarForm_2019());
    const chktest::Outcome falla = check(periodo);
    EXPECT_EQ(falla.status, 1) << falla.err.toStdString();
    const QStringList lineas = report(periodo);
    // Six report lines, of which the last two are the numbered findings for boxes 634 and 635.
    ASSERT_EQ(lineas.size(), 6) << lineas.join(u'\n').toStdString();
    EXPECT_EQ(lineas.at(4),
              QStringLiteral("001) Valor de casilla 634 no coincide con monto de afectaciones del "
                             "Apéndice IV - Literal A Vehiculos. Revisar, registrar y/o modificar "
                             "la partida."));
    EXPECT_EQ(lineas.at(5),
              QStringLiteral("002) Valor de la casilla 635 no coincide con monto de tributos del "
                             "Apéndice IV - Literal A Vehiculos. Revisar, registrar y/o "
                             "modificar la partida."));
}

// One heading version of the sample parameter file.
struct PartidaMuestra {
    QString argumento; // heading and start date
    QString funcion;
    // Fixed positions: characters 0 to 11 of the argument are the heading, 12 to 19 the start
    // date, and characters 101 to 102 of the function are the rate code.
    QString partida() const { return argumento.left(12); }
    QString inicio() const { return argumento.mid(12, 8); }
    QString codigo() const { return funcion.mid(101, 2); }
};

// Lets the test framework print a failing parameter by its argument and code instead of raw bytes.
void PrintTo(const PartidaMuestra& p, std::ostream* os) {
    *os << qPrintable(p.argumento) << " code " << qPrintable(p.codigo());
}

// The sample file the demo installs: a line of any of its ad-valorem headings, totalled by
// the form, gives a declaration that the checker passes, since the checker totals these
// lines by their rate.
class MuestraTest : public ChequeoTest, public testing::WithParamInterface<PartidaMuestra> {
public:
    // The headings before 201910 whose code the ad-valorem kind lists.
    static std::vector<PartidaMuestra> partidasAlValor() {
        // Read at instantiation; a missing or unreadable sample file gives an empty list, and then
        // no test instances.
        std::vector<PartidaMuestra> r;
        const QStringList codigos = kRateCodes[1].split(u' ');
        for (const QString& fila : qx::readCp1252Lines(QStringLiteral(QX_SAMPLE_DIR "/ParZEQ.txt"))
                                       .value_or(QStringList())) {
            const QStringList c = fila.split(u'|');
            // Only rows of parameter 894 with at least four fields are headings; their argument
            // and function are fields 1 and 2.
            if (c.size() < 4 || c.at(0) != QStringLiteral("894"))
                continue;
            PartidaMuestra p{c.at(1), c.at(2)};
            // Kept only when its rate code is one of the space-separated codes in kRateCodes[1].
            if (codigos.contains(p.codigo()))
                r.push_back(p);
        }
        return r;
    }
};

TEST_P(MuestraTest, ALineOfTheHeadingPassesTheChecker) {
    const PartidaMuestra& p = GetParam();
    // The heading version is installed as parameter 894 so the form's heading list can find it.
    insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
           {{QStringLiteral("894"), p.argumento, p.funcion, QStringLiteral("1")}});
    // A period in which this version is in force.
    const QString periodo = std::max(p.inicio().left(6), QStringLiteral("200812"));
    // Turned into "MM/YYYY" for accept, for example "200812" becomes "12/2008".
    accept(qPrintable(periodo.mid(4) + u'/' + periodo.left(4)));
    ASSERT_EQ(G().gPeriodo, periodo);

    // Kind 2 in the pre-2019 slot, matching the editor built for kind 2 below.
    G().gTipoApendice[0] = QStringLiteral("2");
    // Any message the editor raises with a type other than 4 fails the test.
    EditorLinea e(RepositorioApendices(*G().gBase), 2, 1, G().gPeriodo,
                  [](const QString& t, int tipo) {
                      if (tipo != 4)
                          ADD_FAILURE() << t.toStdString();
                  });
    const QList<PartidaLista> lista = INI(2, ConceptosGrabados{});
    // Found by heading and start date, so the version just installed is the one chosen.
    const std::optional<int> i = BuscaComboA(lista, p.partida(), p.inicio());
    ASSERT_TRUE(i);
    // The heading's boxes are those its code feeds.
    const PartidaLista& elegida = lista.at(*i);
    const CasillasTasa* casillas = casillasDeTasa(Regimen::Antes201910, elegida.codigo);
    ASSERT_TRUE(casillas);
    // The listed base and tributo boxes must match the ones the rate code feeds.
    EXPECT_EQ(elegida.casBas, QString::number(casillas->base));
    EXPECT_EQ(elegida.casTri, QString::number(casillas->tributo));

    e.Elige(elegida);
    e.afecta = QStringLiteral("1000");
    // The tributo is computed from the 1000 base before the line is accepted into the model.
    e.CalTributo();
    ASSERT_TRUE(e.Acepta(form->modelo()));
    form->RefrescarGrid();
    // The base box shows the amount with a thousands comma after the grid refresh.
    EXPECT_EQ(form->modelo().text(casillas->base), QStringLiteral("1,000"));

    ASSERT_TRUE(form->GrabarForm());
    const chktest::Outcome r = check(periodo);
    EXPECT_EQ(r.status, 0) << r.err.toStdString() << report(periodo).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(AdValorem, MuestraTest, testing::ValuesIn(MuestraTest::partidasAlValor()),
                         [](const testing::TestParamInfo<PartidaMuestra>& i) {
                             // Each instance is named heading_start, which keeps every version's
                             // name unique.
                             return (i.param.partida() + u'_' + i.param.inicio()).toStdString();
                         });

} // namespace
