/*
 * Tests frmModFor, the chooser that lists declarations to modify or delete, using the
 * DeclaracionesTest helpers. SetUp seeds four working rows and three sent copies, one of them not
 * sent. `abre` sets gModo and gMenuEnviadas before constructing, since the title, captions and
 * rows depend on them. Tests check the columns, globals and status bar after a selection, the
 * window Modificar opens, and deletions confirmed by two scripted message answers.
 */
#include "declfixture.h"
#include "frmmodfor.h"
#include "listagrilla.h"
#include "messages.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace decltest;

namespace {

class ChooserTest : public DeclaracionesTest {
protected:
    void SetUp() override {
        DeclaracionesTest::SetUp();
        trabajo(destileria, "201001", 0, 0);
        trabajo(destileria, "201001", 3, 9);
        trabajo(destileria, "200812", 0, 1);
        trabajo(quispe, "201105", 0, 0);
        enviada(destileria, "201001", 0, "001", 1, 12345678);
        enviada(destileria, "201001", 0, "002", 1, 12345679);
        enviada(destileria, "200903", 0, "001", 0, 0); // not sent: never listed
    }

    // Opens the chooser as the menus do.
    static std::unique_ptr<frmModFor> abre(short modo, bool enviadas) {
        G().gModo = modo;
        G().gMenuEnviadas = enviadas;
        return std::make_unique<frmModFor>(nullptr);
    }

    // RUC, shown period and shown week of every row.
    static QStringList lista(const frmModFor& d) {
        QStringList out;
        const ModeloLista* m = d.Dta1();
        for (int r = 0; r < m->rowCount(); ++r)
            out.append(m->texto(r, frmModFor::Ruc) + QLatin1Char(' ') +
                       m->texto(r, frmModFor::Periodo) + QLatin1Char(' ') +
                       m->texto(r, frmModFor::Semana) + QLatin1Char(' ') +
                       m->texto(r, frmModFor::Correl));
        return out;
    }

    // Finds a row by its raw values, turning the shown period back with periodoDeLista. If no row
    // matches, it reports a failure and returns 0 so the test goes on.
    static int fila(const frmModFor& d, const QString& ruc, const char* periodo, int semana,
                    const char* correl = "") {
        const ModeloLista* m = d.Dta1();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->valor(r, frmModFor::Ruc) == ruc &&
                periodoDeLista(m->valor(r, frmModFor::Periodo)) == s(periodo) &&
                m->valor(r, frmModFor::Semana).toInt() == semana &&
                m->valor(r, frmModFor::Correl) == s(correl))
                return r;
        ADD_FAILURE() << "no row " << ruc.toStdString() << ' ' << periodo;
        return 0;
    }

    // Setting the current index is what pushes the row into the globals and the status bar.
    static void elige(frmModFor& d, int r) {
        d.GrdContrib()->setCurrentIndex(d.Dta1()->index(r, 0));
    }
};

} // namespace

TEST_F(ChooserTest, WorkingListShowsEveryStatusWithItsPicture) {
    auto d = abre(ModoAbrir, false);
    EXPECT_EQ(d->windowTitle(), s("Modificar Formulario"));
    EXPECT_EQ(d->findChild<QGroupBox*>(s("fradecreg"))->title(), s("Declaraciones Registradas"));
    EXPECT_EQ(d->findChild<QLabel*>(s("Label1_0"))->text(),
              s("Seleccione la Declaración  que desea modificar :"));
    EXPECT_EQ(d->findChild<QPushButton*>(s("CmdOpciones_0"))->text(), s("&Modificar"));
    // By RUC ("10..." first), the newest period first; week 0 blank.
    EXPECT_EQ(lista(*d),
              (QStringList{quispe + s(" 05/2011  "), destileria + s(" 01/2010  "),
                           destileria + s(" 01/2010 3 "), destileria + s(" 12/2008  ")}));
    const ModeloLista* m = d->Dta1();
    // The state column shows only an icon, never text.
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex estado = m->index(r, frmModFor::Estado);
        EXPECT_FALSE(m->data(estado, Qt::DecorationRole).value<QIcon>().isNull()) << r;
        EXPECT_TRUE(m->data(estado, Qt::DisplayRole).toString().isEmpty());
    }
    const QTableView* grid = d->GrdContrib();
    // In the working list, exactly the columns from NroOrden to Orden are hidden.
    for (int c = 0; c < frmModFor::Columnas; ++c)
        EXPECT_EQ(grid->isColumnHidden(c), c >= frmModFor::NroOrden && c <= frmModFor::Orden) << c;
    EXPECT_EQ(m->headerData(frmModFor::Periodo, Qt::Horizontal).toString(), s("Período"));
}

TEST_F(ChooserTest, SentListShowsOnlyStatusOneAndFollowsTheUserFilter) {
    auto d = abre(ModoEliminar, true);
    EXPECT_EQ(d->windowTitle(), s("Eliminar Formularios"));
    EXPECT_EQ(d->findChild<QGroupBox*>(s("fradecreg"))->title(), s("Declaraciones Enviadas"));
    EXPECT_EQ(d->findChild<QLabel*>(s("Label1_0"))->text(),
              s("Seleccione la Declaración que desea eliminar :"));
    EXPECT_EQ(d->findChild<QPushButton*>(s("CmdOpciones_0"))->text(), s("&Eliminar"));
    // Only the two status-1 copies of 201001 appear; 200903 has status 0.
    EXPECT_EQ(lista(*d),
              (QStringList{destileria + s(" 01/2010  001"), destileria + s(" 01/2010  002")}));
    const ModeloLista* m = d->Dta1();
    EXPECT_EQ(m->texto(0, frmModFor::FecEnvio), s("15/02/2010"));
    EXPECT_EQ(m->texto(0, frmModFor::NroOrden), s("12345678"));
    // The sent list shows NroOrden and FecEnvio but hides these four.
    for (int c : {frmModFor::Estado, frmModFor::Correl, frmModFor::Rectifica, frmModFor::Orden})
        EXPECT_TRUE(d->GrdContrib()->isColumnHidden(c)) << c;

    // JPEREZ sees only his taxpayer; a user without a row too.
    for (const char* user : {"JPEREZ", "NADIE"}) {
        G().gUsuario = s(user);
        auto w = abre(ModoAbrir, false);
        const QStringList expected =
            G().gUsuario == s("JPEREZ") ? QStringList{quispe + s(" 05/2011  ")} : QStringList{};
        EXPECT_EQ(lista(*w), expected) << user;
        EXPECT_EQ(w->GrdContrib()->isEnabled(), !expected.isEmpty()) << user;
    }
}

TEST_F(ChooserTest, TheChosenRowGoesToTheGlobalsAndTheStatusBar) {
    auto d = abre(ModoAbrir, false);
    // Two selections in a row: the globals follow the last one.
    elige(*d, fila(*d, destileria, "200812", 0));
    elige(*d, fila(*d, destileria, "201001", 0));
    EXPECT_EQ(G().gPeriodo, s("201001"));
    EXPECT_EQ(G().gNumRuc, destileria);
    EXPECT_EQ(G().gRazonSocial, s("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(barra()->periodo_ejercicio(), s("01/2010"));
    EXPECT_EQ(barra()->numdoc(), destileria);
    EXPECT_EQ(barra()->razonsocial(), s("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(barra()->formulario(), s("0937"));
    // Button 1 leaves the chooser.
    d->CmdOpciones_Click(1);
    // Leaving clears the four fields.
    EXPECT_EQ(barra()->numdoc(), QString());
    EXPECT_EQ(barra()->razonsocial(), QString());
    EXPECT_EQ(barra()->periodo_ejercicio(), QString());
    EXPECT_EQ(barra()->formulario(), QString());
}

TEST_F(ChooserTest, ModificarOpensTheFormOnTheChosenDeclarationAndComesBackToIt) {
    // Records frm937 openings instead of showing the form.
    VentanasGrabadas ventanas({ventana::frm937});
    auto d = abre(ModoAbrir, false);
    const int r = fila(*d, destileria, "201001", 3);
    elige(*d, r);
    d->CmdOpciones_Click(0);
    ASSERT_EQ(ventanas.abiertas.size(), 1);
    const Abierta& a = ventanas.abiertas[0];
    EXPECT_EQ(a.ventana, ventana::frm937);
    EXPECT_EQ(a.gModo, ModoAbrir);
    EXPECT_FALSE(a.gEnviada);
    EXPECT_EQ(a.gNumRuc, destileria);
    EXPECT_EQ(a.gPeriodo, s("201001"));
    EXPECT_EQ(a.gSemana, 3);
    EXPECT_EQ(a.gRazonSocial, s("DESTILERIA SAN LORENZO S.A.C."));
    // While the form is open, the chooser is disabled and the form is modal. Once it returns, the
    // chooser is enabled again and the same row is current.
    EXPECT_FALSE(a.padreHabilitado);
    EXPECT_TRUE(a.modal);
    EXPECT_TRUE(a.habilitada);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(filaActual(d->GrdContrib()), r);

    // Enter and double-click act as the first button.
    QTest::keyClick(d->GrdContrib(), Qt::Key_Return);
    emit d->GrdContrib()->doubleClicked(d->Dta1()->index(r, 0));
    EXPECT_EQ(ventanas.abiertas.size(), 3);
}

TEST_F(ChooserTest, DeletingAWorkingDeclarationRemovesOnlyItsWeek) {
    auto d = abre(ModoEliminar, false);
    elige(*d, fila(*d, destileria, "201001", 3));
    // Answers for the two questions in order: OK to the warning, Yes to the confirmation.
    messages.answer(qx::mb::OK);
    messages.answer(qx::mb::Yes);
    QTest::keyClick(d->GrdContrib(), Qt::Key_Enter);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].text, s("Se eliminarán todos los registros de la declaración "));
    EXPECT_EQ(messages.shown()[0].title, s("Eliminar Formulario"));
    EXPECT_EQ(messages.shown()[0].flags,
              qx::mb::OKCancel | qx::mb::Exclamation | qx::mb::DefaultButton2);
    EXPECT_EQ(messages.shown()[1].text, s("¿Confirma que va a eliminar la declaración?"));
    EXPECT_EQ(messages.shown()[1].title, s("Eliminar Formularios"));
    EXPECT_EQ(messages.shown()[1].flags, qx::mb::YesNo | qx::mb::Question | qx::mb::DefaultButton2);

    // `filas` gives four counts for the declaration. Week 3 drops to zeros, while week 0 and its
    // two sent copies keep theirs.
    EXPECT_EQ(filas(false, destileria, "201001", 3), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(filas(false, destileria, "201001", 0), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(filas(true, destileria, "201001", 0), (QList<int>{2, 2, 2, 2}));
    // The list is read again and the dialog stays.
    EXPECT_EQ(d->Dta1()->rowCount(), 3);
}

TEST_F(ChooserTest, DeletingASentCopyRemovesOnlyItsCorrel) {
    auto d = abre(ModoEliminar, true);
    elige(*d, fila(*d, destileria, "201001", 0, "002"));
    messages.answer(qx::mb::OK);
    messages.answer(qx::mb::Yes);
    d->CmdOpciones_Click(0);
    // Both sent copies of 201001 go from 2 to 1, and correl 001's rows stay.
    EXPECT_EQ(filas(true, destileria, "201001", 0), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(cuenta(s("SELECT count(*) FROM HCAB WHERE correl = '002'")), 0);
    EXPECT_EQ(cuenta(s("SELECT count(*) FROM HF937APENPV WHERE correl = '001' AND "
                       "periodo = '201001'")),
              1);
    EXPECT_EQ(filas(false, destileria, "201001", 0), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(lista(*d), QStringList{destileria + s(" 01/2010  001")});
}

TEST_F(ChooserTest, AnsweringNoToEitherQuestionDeletesNothing) {
    // Cancel at the first question, or OK then No at the second.
    const QList<QList<int>> answers = {{qx::mb::Cancel}, {qx::mb::OK, qx::mb::No}};
    for (const QList<int>& script : answers) {
        auto d = abre(ModoEliminar, false);
        elige(*d, fila(*d, destileria, "201001", 0));
        for (int a : script)
            messages.answer(a);
        d->CmdOpciones_Click(0);
        EXPECT_EQ(filas(false, destileria, "201001", 0), (QList<int>{1, 1, 1, 1}));
        EXPECT_EQ(d->Dta1()->rowCount(), 4);
    }
}

TEST_F(ChooserTest, AFailedDeleteLeavesTheWholeDeclarationAndSaysWhy) {
    // The header is deleted after the boxes: its failure must bring the boxes back.
    exec(s("CREATE TRIGGER no_cab BEFORE DELETE ON CAB BEGIN "
           "SELECT RAISE(ABORT, 'cabecera protegida'); END"));
    auto d = abre(ModoEliminar, false);
    elige(*d, fila(*d, destileria, "201001", 3));
    messages.answer(qx::mb::OK);
    messages.answer(qx::mb::Yes);
    d->CmdOpciones_Click(0);
    // Every count is still 1 after the trigger aborts the header delete.
    EXPECT_EQ(filas(false, destileria, "201001", 3), (QList<int>{1, 1, 1, 1}));
    // Two questions, then the SQL error carrying the trigger's text.
    ASSERT_EQ(messages.shown().size(), 3);
    EXPECT_EQ(messages.last().title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_TRUE(messages.last().text.contains(s("cabecera protegida")));
    EXPECT_EQ(d->Dta1()->rowCount(), 4);
}

TEST_F(ChooserTest, AnEmptyListDoesNothing) {
    // NADIE has no taxpayer, so both lists are empty.
    G().gUsuario = s("NADIE");
    VentanasGrabadas ventanas({ventana::frm937});
    for (short modo : {ModoAbrir, ModoEliminar}) {
        auto d = abre(modo, false);
        EXPECT_FALSE(d->GrdContrib()->isEnabled());
        // With no rows, neither the button nor Return opens a window or shows a message.
        d->CmdOpciones_Click(0);
        QTest::keyClick(d->GrdContrib(), Qt::Key_Return);
    }
    EXPECT_TRUE(ventanas.abiertas.isEmpty());
    EXPECT_TRUE(messages.empty());
}
