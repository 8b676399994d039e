#include "../resumen/resumenrun.h"
#include "checkcodes.h"
#include "formadepago.h"
#include "frm937.h"
#include "frmabrirenv.h"
#include "frmapendice.h"
#include "frmimprimir.h"
#include "hostsend.h"
#include "impresos.h"
#include "listagrilla.h"
#include "mdifrm.h"
#include "programstate.h"
#include "qtprint.h"
#include "utilitarios.h"
#include "windowfactory.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The whole family on a fresh installation, as the host and a clerk use it: the host's
// installation, the updater on the sample files, a declaration entered and saved on the form,
// the host's sending (checker, sent copy, summary), then the sent copy opened from its list to
// register its order number, and printed.
namespace {

using namespace qx937;
using chktest::Outcome;
using chktest::runProgram;

QString s(const char* t) {
    return QString::fromUtf8(t);
}

const QString kPeriodo = s("201911");
const QString kNombre = s("COMBUSTIBLES ANDINOS S.R.L.");
const QString kOrden = s("12345678");

class Familia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(windir.isValid() && carpeta.isValid());
        teniaWindir = qEnvironmentVariableIsSet("WINDIR");
        windirAntes = qgetenv("WINDIR");
        // The programs started from here and the main program in this process share the INI.
        qputenv("WINDIR", QFile::encodeName(windir.path()));
        raiz = carpeta.filePath(s("korvalia"));
        ruc = s("2060214433") + QString::number(qx::UtilitariosKVR::rucCheckDigit(s("2060214433")));
        resetProgramState();
    }
    void TearDown() override {
        frame.reset();
        resetProgramState();
        if (teniaWindir)
            qputenv("WINDIR", windirAntes);
        else
            qunsetenv("WINDIR");
    }

    // A connection of the test's own, to look at what the programs wrote.
    qx::Database& db() {
        if (!db_) {
            qx::DbError error;
            db_ = qx::Database::open(raiz + s("/qx000.db"), {}, &error);
            EXPECT_TRUE(db_) << error.text.toStdString();
        }
        return *db_;
    }
    QStringList filas(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = db().select(sql, binds);
        QStringList out;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos.append(q.value(i).toString());
            out.append(campos.join(u'|'));
        }
        return out;
    }

    // The main program's window on the installation, as the program starts it.
    void abrePrograma() {
        G().gUtilitarios = std::make_unique<qx::UtilitariosKVR>();
        frame = std::make_unique<MDIFrm>();
        frame->Load();
        ASSERT_TRUE(G().gBase);
    }

    // Types into a box of the form as a clerk does: its page shown, the box focused, the
    // keys, then the focus moved on.
    static void teclea(frm937& form, int casilla, const QString& texto) {
        QLineEdit* w = form.txtvalor(casilla);
        QTabWidget* tabs = form.sstab1();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << casilla;
        // The form is active again once the line dialog has closed.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
        QTest::keyClicks(w, texto);
        tabs->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The menu's Registrar número de orden, the only sent copy of its list chosen and opened
    // in the declaration form, `accion` run on the form, then every window closed.
    void abreEnviada(const std::function<void(frm937&)>& accion) {
        int abiertas = 0;
        qxtest::alAbrirse(
            [&](QDialog* d) {
                auto* lista = qobject_cast<frmAbrirEnv*>(d);
                ASSERT_NE(lista, nullptr);
                ASSERT_EQ(lista->DtaNew()->rowCount(), 1);
                lista->grdContrib()->setCurrentIndex(lista->DtaNew()->index(0, 0));
                qxtest::alAbrirse(
                    [&](QDialog* f) {
                        auto* form = qobject_cast<frm937*>(f);
                        ASSERT_NE(form, nullptr);
                        accion(*form);
                    },
                    &abiertas);
                lista->CmdOpciones_Click(0);
            },
            &abiertas);
        frame->mnuRegistrar_Click();
        EXPECT_EQ(abiertas, 2);
    }

    QTemporaryDir windir;
    QTemporaryDir carpeta;
    QString raiz;
    QString ruc;
    qxtest::ScriptedMessages messages;
    std::unique_ptr<MDIFrm> frame;

private:
    bool teniaWindir = false;
    QByteArray windirAntes;
    std::unique_ptr<qx::Database> db_;
};

TEST_F(Familia, FromInstallationToThePrintedSentCopy) {
    // The host installs; the updater loads the sample parameter and sending-table files.
    {
        const Outcome r = runProgram(s("qxhost"), {s("init"), raiz});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        ASSERT_TRUE(QFile::copy(s(QX_SAMPLE_DIR "/ParZEQ.txt"), raiz + s("/ParZEQ.txt")));
        ASSERT_TRUE(QFile::copy(s(QX_SAMPLE_DIR "/envzeq.txt"), raiz + s("/tmp/envzeq.txt")));
        const Outcome u = runProgram(s("QX937UPD"), {});
        ASSERT_EQ(u.status, 0) << u.err.toStdString();
        EXPECT_EQ(filas(s("SELECT tabla_o FROM envio_t ORDER BY rowid")),
                  (QStringList{s("CAB"), s("DET"), s("APENDICES"), s("F937APENPV"), s("CONTROL")}));
    }

    // A new declaration of 11/2019: one Apéndice III line through the line dialog, the
    // payment typed, cash, saved.
    abrePrograma();
    ASSERT_FALSE(HasFatalFailure());
    {
        G().gModo = ModoNuevo;
        frm937 form(frame.get());
        // The appendix-line dialog opens through the program's windows, as it does in use.
        form.setAbreVentana([](const QString& nombre, QWidget* padre) {
            WindowFactory::instance().showModal(nombre, padre);
        });
        ASSERT_TRUE(form.Form_Load());
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QComboBox* contribuyentes = form.cmbRuc();
        for (int i = 0; i < contribuyentes->count(); ++i)
            if (contribuyentes->itemText(i).startsWith(ruc))
                contribuyentes->setCurrentIndex(i);
        ASSERT_TRUE(contribuyentes->currentText().startsWith(ruc));
        form.mkeperiodo()->clear();
        QTest::keyClicks(form.mkeperiodo(), s("11/2019"));
        ASSERT_TRUE(form.ValidaSemana());

        QString tributoLinea;
        int abiertas = 0;
        qxtest::alAbrirse(
            [&](QDialog* d) {
                auto* dialogo = qobject_cast<frmApendice*>(d);
                ASSERT_NE(dialogo, nullptr);
                EXPECT_EQ(dialogo->windowTitle(), s("Apéndice III"));
                ASSERT_GE(dialogo->cmbAran->count(), 1);
                ASSERT_TRUE(dialogo->cmbAran->itemText(0).startsWith(
                    s("271011910000 1.4000  COMBUSTIBLE DIESEL B5")));
                dialogo->cmbAran->setCurrentIndex(0);
                QTest::keyClicks(dialogo->txtAfecta, s("12347"));
                tributoLinea = dialogo->lblTributo->text();
                dialogo->aceptar->click();
            },
            &abiertas);
        form.boton(s("cmdApendice3"), 0)->click();
        EXPECT_EQ(abiertas, 1);
        EXPECT_EQ(tributoLinea, s("17,285.80"));
        EXPECT_EQ(form.etiqueta(s("lblApen3"))->text(), s("1 Registros"));
        // The base, the tax rounded to a whole number and the debt it makes.
        for (const auto& [casilla, texto] :
             {std::pair{201, "17,286"}, {221, "17,286"}, {502, "17,286"}})
            EXPECT_EQ(form.modelo().text(casilla), s(texto)) << casilla;

        teclea(form, 234, s("17286"));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(form.modelo().text(234), s("17,286"));
        form.FormaDePagoKVR1()->setFormapago(s("E"));
        messages.clear();
        form.boton(s("cmdGeneral"), 1)->click();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().text,
                  s("Toda la información del formulario fue grabada satisfactoriamente."));
    }
    EXPECT_EQ(filas(s("SELECT estado, rectifica, efectivo FROM CAB WHERE doc_id_d = ?"), {ruc}),
              QStringList{s("0|0|17286")});
    for (const char* fila :
         {"200|12347", "201|17286", "234|17286", "502|17286", "598|17286", "599|E"})
        EXPECT_TRUE(filas(s("SELECT casilla, i_valor FROM DET WHERE doc_id_d = ?"), {ruc})
                        .contains(s(fila)))
            << fila;

    // The host sends it: the checker passes, the copy goes into the history tables and the
    // summary is made, named by the copy's control number.
    const QString clave =
        qxchk::RegistroComando::build(6, ruc, s("0937"), kPeriodo, 0, s("00000000"))
            ->texto()
            .left(28);
    const QString control = qxhost::controlValue(clave + s("001"));
    {
        const Outcome r = runProgram(s("qxhost"), {s("send"), ruc, kPeriodo, s("0")});
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(s("passed the check"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(s("recorded as sent copy 001, control number ") + control))
            << r.out.toStdString();
    }
    EXPECT_EQ(
        filas(s("SELECT correl, estado, norden, control, fec_env FROM HCAB")),
        QStringList{s("001|1|0|") + control + u'|' + QDate::currentDate().toString(s("yyyyMMdd"))});
    const QString det = s("SELECT casilla, i_valor, idcasilla, estado, cNumero FROM %1 WHERE "
                          "doc_id_d = ? AND periodo = ? %2 ORDER BY casilla");
    EXPECT_EQ(filas(det.arg(s("HDET"), s("AND correl = '001'")), {ruc, kPeriodo}),
              filas(det.arg(s("DET"), QString()), {ruc, kPeriodo}));
    EXPECT_EQ(filas(s("SELECT correl, tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                      "por_mto_aporte, mto_tributo FROM hApendices")),
              QStringList{s("001|1|271011910000|20191001|12347|1.400|17286")});
    EXPECT_EQ(filas(s("SELECT count(*) FROM HF937APENPV")), QStringList{s("0")});
    {
        const QString nombre = s("09372019110") + control;
        const QStringList texto = restest::lineasCrLf(raiz + s("/TMP/") + nombre + s(".txt"));
        restest::comparaLineas(texto, {
                                          s("DOCUMENTO      : ") + ruc + s("    "),
                                          s("RAZON SOCIAL   : COMBUSTIBLES ANDINOS"),
                                          s("FORMULARIO     : 0937-KVR ZEQ"),
                                          s("PERIODO        : 11/2019"),
                                          s("RECTIFICATORIA : NO"),
                                          s("FORMA DE PAGO  : EFECTIVO"),
                                          s(" "),
                                          s("TRIBUTO        IMP.RESULT.   MONTO PAGO"),
                                          s("Ap.III-Comb         17,286       17,286"),
                                          s(" "),
                                          s("TOTAL:                           17,286"),
                                          s(" "),
                                          s("NC ") + control + s("  Fec.Generación: {FECHA}"),
                                      });
        const QStringList marcado = restest::lineasCrLf(raiz + s("/RPT/") + nombre + s(".PRN"));
        EXPECT_TRUE(marcado.contains(s("pPos|10|2100|          RAZON SOCIAL     : ") + kNombre +
                                     s("|False|8|0|")))
            << marcado.join(u'\n').toStdString();
        EXPECT_EQ(restest::archivos(raiz + s("/TMP")), QStringList{nombre + s(".txt")});
        EXPECT_EQ(filas(s("SELECT CodRep, tip_doc_d, Doc_id_d FROM SPOOL")),
                  QStringList{s("ZEQ002|6|") + ruc});
    }

    // The clerk opens the sent copy from its list, sees it without being able to change it,
    // and registers its order number with the verification code.
    const QString codigo = qxcheck::CodigoVerificacion(control, kOrden);
    {
        // What the clerk saw of the copy.
        struct Vista {
            QString tributo, pago, orden;
            bool pagoAbierto = true, periodoAbierto = true, lineaNueva = true, cerrada = false;
            QList<qxtest::Shown> registro, salir;
        } vista;
        abreEnviada([&](frm937& form) {
            vista.tributo = form.modelo().text(201);
            vista.pago = form.txtvalor(234)->text();
            vista.pagoAbierto = form.txtvalor(234)->isEnabled();
            vista.periodoAbierto = form.mkeperiodo()->isEnabled();
            vista.lineaNueva = form.boton(s("cmdApendice3"), 0)->isEnabled();
            // No order number yet: the box shows 0, which the clerk rubs out.
            QLineEdit* orden = form.texto(s("txtOrden"));
            vista.orden = orden->text();
            orden->end(false);
            QTest::keyClick(orden, Qt::Key_Backspace);
            QTest::keyClicks(orden, kOrden);
            QTest::keyClicks(form.texto(s("txtverifica")), codigo);
            messages.clear();
            form.boton(s("cmdGeneral"), 1)->click();
            vista.registro = messages.shown();
            messages.clear();
            form.boton(s("cmdGeneral"), 2)->click();
            vista.salir = messages.shown();
            vista.cerrada = !form.isVisible();
        });
        EXPECT_EQ(vista.tributo, s("17,286"));
        EXPECT_EQ(vista.pago, s("17,286"));
        EXPECT_FALSE(vista.pagoAbierto);
        EXPECT_FALSE(vista.periodoAbierto);
        EXPECT_FALSE(vista.lineaNueva);
        EXPECT_EQ(vista.orden, s("0"));
        ASSERT_EQ(vista.registro.size(), 1);
        EXPECT_EQ(vista.registro[0].text, s("El número de orden se registró satisfactoriamente"));
        // Salir still asks about the order number typed; its default answer registers the
        // same number again and closes the copy.
        ASSERT_EQ(vista.salir.size(), 2);
        EXPECT_EQ(vista.salir[0].text,
                  s(" El número de orden ha cambiado. ¿Desea guardar los cambios?"));
        EXPECT_EQ(vista.salir[1].text, s("El número de orden se registró satisfactoriamente"));
        EXPECT_TRUE(vista.cerrada);
    }
    {
        QSqlQuery q = db().select(s("SELECT * FROM HCAB"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.record().value(s("norden")).toString(), kOrden);
        EXPECT_EQ(q.record().value(s("cNumero")).toString(),
                  qxcheck::CalculaCNumero(q.record(), 6));
    }
    // Opened again, the copy shows its order number with its verification code.
    {
        QString orden, verifica;
        abreEnviada([&](frm937& form) {
            orden = form.texto(s("txtOrden"))->text();
            verifica = form.texto(s("txtverifica"))->text();
        });
        EXPECT_EQ(orden, kOrden);
        EXPECT_EQ(verifica, codigo);
    }

    // The sent copy printed from the sent-declarations menu, onto a PDF.
    {
        qxtest::DestinoPdf pdf;
        int abiertas = 0;
        qxtest::alAbrirse(
            [&](QDialog* d) {
                auto* dialogo = qobject_cast<frmImprimir*>(d);
                ASSERT_NE(dialogo, nullptr);
                ASSERT_EQ(dialogo->lista()->rowCount(), 1);
                dialogo->grilla()->setCurrentIndex(dialogo->lista()->index(0, 0));
                dialogo->Imprimir();
            },
            &abiertas);
        frame->mnuImprimirE_Click();
        EXPECT_EQ(abiertas, 1);
        ASSERT_EQ(pdf.trabajos(), 1);
        EXPECT_EQ(qxtest::infoPdf(pdf.trabajo(1)).paginas, 4);
        // Every sheet heads with the taxpayer, the control and order numbers.
        const QString cabecera = s("RUC +") + ruc + s(" +PERIODO +11/2019");
        const QString numeros = s("NRO\\. CONTROL: +") + control + s(" +NRO\\. ORDEN: +") + kOrden;
        const std::pair<int, const char*> lineas[] = {
            {1, "Apéndice III +200 +12,347 +201 +17,286"},
            {1, "TOTAL IMPUESTO RESULTANTE +17,286"},
            {2, "Total Deuda Tributaria +502 +17,286"},
            {2, "Importe a pagar +234 +17,286"},
            {4, "Importe total a pagar +17,286"},
            {4, "Forma de Pago +X +Efectivo +Cheque"},
        };
        for (int hoja = 1; hoja <= 4; ++hoja) {
            const QStringList texto = qxtest::textoPagina(pdf.trabajo(1), hoja);
            QStringList patrones{cabecera, numeros};
            for (const auto& [h, patron] : lineas)
                if (h == hoja)
                    patrones.append(s(patron));
            for (const QString& patron : patrones)
                EXPECT_GE(texto.indexOf(QRegularExpression(s("^.*") + patron + s("$"))), 0)
                    << "sheet " << hoja << ": " << patron.toStdString() << "\n"
                    << texto.join(u'\n').toStdString();
        }
    }
}

} // namespace
