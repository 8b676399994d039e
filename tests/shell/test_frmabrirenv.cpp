/*
 * Checks frmAbrirEnv, the dialog that lists sent declaration copies, for registering an order
 * number or, in recovery use, for recovering and viewing them. SentDialogTest adds four sent
 * copies for two taxpayers to the DeclaracionesTest data. abre() sets the program-state flags the
 * dialog reads when built, lista() flattens its model into "|"-joined cells, and elige() moves the
 * grid's cursor. VentanasGrabadas records each window the dialog opens, so tests can assert on the
 * values it passed on.
 */
#include "declfixture.h"
#include "frmabrirenv.h"
#include "listagrilla.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace decltest;

namespace {

class SentDialogTest : public DeclaracionesTest {
protected:
    void SetUp() override {
        DeclaracionesTest::SetUp();
        // The third argument comes back as the Semana column, blank for 0. The last argument is
        // the order number: 1234 lists as 00001234, 0 as 0 and a null as an empty cell.
        enviada(destileria, "201001", 0, "002", 1, 1234);
        enviada(destileria, "200903", 2, "001", 0, 0);
        enviada(destileria, "201001", 0, "001", 7, QVariant());
        enviada(quispe, "201105", 0, "001", 1, 87654321);
    }

    static std::unique_ptr<frmAbrirEnv> abre(bool recuperar) {
        ProgramState& g = G();
        // The dialog reads these flags when it is built, so they are set first. gRecuperar chooses
        // between Registrar with Visualizar hidden and Recuperar with Visualizar shown.
        g.gEnviada = true;
        g.gModo = ModoAbrir;
        g.gCambioOrden = false;
        g.gRecuperar = recuperar;
        return std::make_unique<frmAbrirEnv>(nullptr);
    }

    static QStringList lista(const frmAbrirEnv& d) {
        QStringList out;
        const ModeloLista* m = d.DtaNew();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c : {frmAbrirEnv::Ruc, frmAbrirEnv::Periodo, frmAbrirEnv::NOrden,
                          frmAbrirEnv::FecEnvio, frmAbrirEnv::Correl, frmAbrirEnv::Semana})
                cells.append(m->texto(r, c));
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }

    static void elige(frmAbrirEnv& d, int r) {
        // Moving the current index is enough for the dialog to follow the row, as the status-bar
        // checks made right after elige show.
        d.grdContrib()->setCurrentIndex(d.DtaNew()->index(r, 0));
    }
};

} // namespace

TEST_F(SentDialogTest, ListsEverySentCopyWithOrderNumbersOfEightDigits) {
    auto d = abre(false);
    EXPECT_EQ(d->windowTitle(), s("Registrar número de orden"));
    EXPECT_EQ(d->findChild<QPushButton*>(s("CmdOpciones_0"))->text(), s("&Registrar"));
    EXPECT_FALSE(d->findChild<QPushButton*>(s("CmdOpciones_2"))->isVisibleTo(d.get()));
    // Every status; by RUC, then the oldest period first.
    const QString q = quispe + QLatin1Char('|');
    const QString l = destileria + QLatin1Char('|');
    EXPECT_EQ(lista(*d), (QStringList{q + s("05/2011|87654321|15/02/2010|001|"),
                                      l + s("03/2009|0|15/02/2010|001|2"),
                                      l + s("01/2010|00001234|15/02/2010|002|"),
                                      l + s("01/2010||15/02/2010|001|")}));
}

TEST_F(SentDialogTest, RegistrarOpensTheFormOnTheChosenSentCopy) {
    VentanasGrabadas ventanas({ventana::frm937});
    auto d = abre(false);
    // Set before opening, so the later check shows the form was opened with gCambioOrden false.
    G().gCambioOrden = true;
    elige(*d, 2);
    EXPECT_EQ(barra()->numdoc(), destileria);
    EXPECT_EQ(barra()->periodo_ejercicio(), s("01/2010"));
    EXPECT_EQ(barra()->razonsocial(), s("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(barra()->formulario(), s("0937"));
    // Three openings: the button on row 2, a double-click on row 3 and the button on row 1, each
    // recorded in turn.
    d->CmdOpciones_Click(0);
    elige(*d, 3);
    emit d->grdContrib()->doubleClicked(d->DtaNew()->index(3, 0));
    elige(*d, 1);
    d->CmdOpciones_Click(0);
    ASSERT_EQ(ventanas.abiertas.size(), 3);
    // Two copies of one period: each passes its own correl, control and order number on.
    const Abierta& a = ventanas.abiertas[0];
    EXPECT_EQ(a.ventana, ventana::frm937);
    EXPECT_EQ(a.gModo, ModoAbrir);
    EXPECT_TRUE(a.gEnviada);
    EXPECT_FALSE(a.gCambioOrden);
    EXPECT_TRUE(a.modal);
    EXPECT_TRUE(a.habilitada);
    EXPECT_EQ(a.gNumRuc, destileria);
    EXPECT_EQ(a.gPeriodo, s("201001"));
    EXPECT_EQ(a.gCorrel, s("002"));
    EXPECT_EQ(a.gNroOrden, s("00001234"));
    EXPECT_EQ(a.gNroControl, s("AB12CD34"));
    EXPECT_EQ(a.gSemana, 0);
    EXPECT_EQ(ventanas.abiertas[1].gCorrel, s("001"));
    EXPECT_EQ(ventanas.abiertas[1].gNroOrden, QString());
    EXPECT_EQ(ventanas.abiertas[2].gPeriodo, s("200903"));
    EXPECT_EQ(ventanas.abiertas[2].gSemana, 2);
    // Back on the row it left.
    EXPECT_EQ(filaActual(d->grdContrib()), 1);

    // Salir leaves the working tables to the next command.
    d->CmdOpciones_Click(1);
    EXPECT_FALSE(G().gEnviada);
}

TEST_F(SentDialogTest, RecoveryUseHandsTheRowToTheRecoveryDialog) {
    QPointer<frmAbrirEnv> dialogo;
    QStringList cajas;
    QString barraDurante;
    VentanasGrabadas ventanas(
        {ventana::frm937, ventana::FrmRecuperar}, {ventana::FrmRecuperar}, [&](QDialog* w) {
            if (w->objectName() != ventana::FrmRecuperar)
                return;
            for (const char* name : {"TxtRuc", "TxtRazon", "TxtNOrden", "TxtFechaE"})
                cajas.append(w->findChild<QLineEdit*>(s(name))->text());
            // The list does not follow its cursor while the recovery works on its row.
            elige(*dialogo, 0);
            barraDurante = frame->BarradeEstadoKVR1()->numdoc();
        });
    auto d = abre(true);
    dialogo = d.get();
    EXPECT_EQ(d->findChild<QPushButton*>(s("CmdOpciones_0"))->text(), s("Recuperar"));
    EXPECT_TRUE(d->findChild<QPushButton*>(s("CmdOpciones_2"))->isVisibleTo(d.get()));
    elige(*d, 2);
    d->CmdOpciones_Click(0);
    elige(*d, 2);
    // CmdOpciones_2, shown only in recovery use, opens the form on the chosen row.
    d->CmdOpciones_Click(2);
    ASSERT_EQ(ventanas.abiertas.size(), 2);
    const Abierta& r = ventanas.abiertas[0];
    EXPECT_EQ(r.ventana, ventana::FrmRecuperar);
    // The list dialog is disabled while recovery is open and enabled again once it closes.
    EXPECT_FALSE(r.padreHabilitado);
    EXPECT_TRUE(r.modal);
    EXPECT_TRUE(r.habilitada);
    EXPECT_EQ(r.gPeriodo, s("201001"));
    EXPECT_EQ(r.gCorrel, s("002"));
    EXPECT_EQ(cajas, (QStringList{destileria, s("DESTILERIA SAN LORENZO S.A.C."), s("00001234"),
                                  s("15/02/2010")}));
    EXPECT_EQ(barraDurante, destileria);
    EXPECT_TRUE(d->isEnabled());
    // Visualizar shows the copy in the form, which stays view-only in this use.
    const Abierta& v = ventanas.abiertas[1];
    EXPECT_EQ(v.ventana, ventana::frm937);
    EXPECT_TRUE(v.gRecuperar);
    EXPECT_TRUE(v.gEnviada);
    EXPECT_EQ(v.gCorrel, s("002"));
}

TEST_F(SentDialogTest, AnEmptyListOpensNothing) {
    // With this user the list comes up empty. In both uses the grid stays disabled, and neither
    // the first button nor Visualizar opens a window.
    G().gUsuario = s("NADIE");
    VentanasGrabadas ventanas({ventana::frm937, ventana::FrmRecuperar});
    for (bool recuperar : {false, true}) {
        auto d = abre(recuperar);
        EXPECT_FALSE(d->grdContrib()->isEnabled());
        d->CmdOpciones_Click(0);
        d->CmdOpciones_Click(2);
    }
    EXPECT_TRUE(ventanas.abiertas.isEmpty());
}

TEST_F(SentDialogTest, EveryWayOutRunsWhatSalirDoes) {
    enum Salida { Boton, Escape, Cierre };
    // The button, Escape in the grid and closing the window must each reject the dialog and do
    // Salir's work.
    for (Salida salida : {Boton, Escape, Cierre}) {
        SCOPED_TRACE(salida);
        auto d = abre(false);
        d->show();
        QApplication::processEvents();
        // Row 2 is the 201001 copy with correl 002, and gCambioOrden is set so that its clearing
        // can be seen.
        elige(*d, 2);
        G().gCambioOrden = true;
        switch (salida) {
        case Boton:
            d->findChild<QPushButton*>(s("CmdOpciones_1"))->click();
            break;
        case Escape:
            QTest::keyClick(d->grdContrib(), Qt::Key_Escape);
            break;
        case Cierre:
            d->close();
            break;
        }
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        // The row under the cursor is copied and the working tables are the next ones used.
        EXPECT_FALSE(G().gEnviada);
        EXPECT_FALSE(G().gCambioOrden);
        EXPECT_EQ(G().gNumRuc, destileria);
        EXPECT_EQ(G().gPeriodo, s("201001"));
        EXPECT_EQ(G().gCorrel, s("002"));
    }
}

TEST_F(SentDialogTest, AUserTypeThatCannotBeReadLeavesTheListEmpty) {
    // Renaming CLAVES makes the dialog's reading of the user type fail, which gives one SQL error
    // message carrying the database's text and leaves the list empty and disabled.
    exec(s("ALTER TABLE CLAVES RENAME TO CLAVES_"));
    auto d = abre(false);
    EXPECT_EQ(d->DtaNew()->rowCount(), 0);
    EXPECT_FALSE(d->grdContrib()->isEnabled());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(messages.last().text, s("Error Número : 1\nno such table: CLAVES"));
}
