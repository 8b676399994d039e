/*
 * Tests the appendix grids of the declaration form by driving them as a user would. Each test
 * writes working lines straight into tmpapendices with add and refreshes the grids. It then clicks
 * grid buttons, picked by array name and index (0 adds, 1 modifies, 2 deletes), and checks four
 * things: the grid rows, the "N Registros" labels, the model's boxes, and the messages or dialogs
 * recorded. SetUp hands the program state a Component whose permite flag a test flips to deny
 * PermiteOperar, and fixes the period at 200905; tests that need the 2019 grids move gPeriodo
 * forward before refreshing.
 */
#include "../declaration/entryfixture.h"
#include "dialogos.h"
#include "grillaapendice.h"
#include "messages.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace qx937;

namespace {

// Every literal goes through fromUtf8 so accented texts such as "¿Confirma…" and "opción" compare
// equal to the form's QStrings.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The declaration form of a period with working appendix lines, a component whose
// PermiteOperar the test decides, and the dialogs recorded instead of shown.
class AppendixGridsTest : public EntryFixture {
protected:
    // PermiteOperar answers whatever the test last put in permite, so one test can run the grid
    // buttons with and without permission.
    class Component : public qx::UtilitariosKVR {
    public:
        bool permite = true;
        bool PermiteOperar() override { return permite; }
    };

    void SetUp() override {
        EntryFixture::SetUp();
        // The raw pointer is taken before the move because c is empty afterwards; G() owns the
        // object and component only borrows it for the test's lifetime.
        auto c = std::make_unique<Component>();
        component = c.get();
        G().gUtilitarios = std::move(c);
        G().gPeriodo = s("200905");
    }

    // The first five fields must be given in order; aporte, factor and precio default to empty,
    // and every line is described as "CERVEZA" unless told otherwise.
    struct Linea {
        int tipo;
        const char* partida;
        const char* codigo;
        const char* cantidad;
        const char* tributo;
        const char* aporte = "";
        const char* descripcion = "CERVEZA";
        const char* factor = "";
        const char* precio = "";
    };
    // The row values must stay in the same order as the column list passed to insert. Validity
    // date, cas_bas and cas_tri are fixed at "20050101", "213" and "219", which the 4e grid later
    // shows. The lines reach the grids only after a RefrescarGrid call.
    void add(const QList<Linea>& lineas) {
        QList<QVariantList> filas;
        for (const Linea& l : lineas)
            filas.append({l.tipo, s(l.partida), s("20050101"), s(l.cantidad), s(l.aporte),
                          s(l.tributo), s(l.descripcion), s(l.codigo), s("213"), s("219"),
                          s(l.factor), s(l.precio)});
        insert(s("tmpapendices"),
               s("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
                 "mto_tributo, des_par, tip_por, cas_bas, cas_tri, factor, pre_ven"),
               filas);
    }
    // Counts the table itself, not a grid, so a test can tell a deleted line from one merely
    // hidden from view.
    int lines() const { return G().gBase->scalar(s("SELECT count(*) FROM tmpapendices")).toInt(); }
    GrillaApendice* grid(const char* nombre) const { return form->grilla(s(nombre)); }
    QPushButton* button(const char* arreglo, int i) const { return form->boton(s(arreglo), i); }
    QString label(const char* nombre) const { return form->etiqueta(s(nombre))->text(); }
    // Dialogs are recorded: their name, the action and the line to change.
    void recordDialogs(std::function<void()> whileOpen = {}) {
        // Each entry reads "name|mode|heading"; the heading is empty when no line is in edit, so a
        // new line records "frmApendice|1|". whileOpen runs after the entry is taken, so whatever
        // it changes is what the form finds when the dialog returns.
        form->setAbreVentana([this, whileOpen](const QString& nombre, QWidget*) {
            opened.append(
                nombre + QLatin1Char('|') + QString::number(G().gModoApendice) + QLatin1Char('|') +
                (form->lineaEnEdicion() ? form->lineaEnEdicion()->cod_partida : QString()));
            if (whileOpen)
                whileOpen();
        });
    }

    Component* component = nullptr;
    QStringList opened;
};

TEST_F(AppendixGridsTest, DeleteAsksFirstAndThenRemovesTheRowOfTheGridAndReTotals) {
    add({{2, "220300000001", "02", "1000", "100"}, {2, "220300000002", "02", "2000", "200"}});
    ASSERT_TRUE(form->RefrescarGrid());
    GrillaApendice* g = grid("grdApendice4v");
    ASSERT_EQ(g->registros(), 2);
    // Row 1 is the 2000/200 line, so deleting it must leave the 1000/100 line's figures in the
    // boxes.
    g->ponFilaActual(1);

    // Answering No first proves the confirmation comes before any deletion: the message is
    // recorded but both lines remain.
    messages.answer(qx::mb::No);
    button("cmdApendice4v", 2)->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, s("¿Confirma que va eliminar el registro seleccionado?"));
    EXPECT_EQ(messages.last().title, s("Eliminar Formulario"));
    EXPECT_EQ(messages.last().flags, qx::mb::YesNo | qx::mb::Exclamation | qx::mb::DefaultButton2);
    EXPECT_EQ(lines(), 2);

    messages.answer(qx::mb::Yes);
    button("cmdApendice4v", 2)->click();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(g->registros(), 1);
    EXPECT_EQ(g->valor(0, 0), s("220300000001"));
    EXPECT_EQ(label("lblApen4v"), s("1 Registros"));
    const DeclarationModel& m = form->modelo();
    // Boxes 203 and 204 are recomputed from the remaining line (1000 → "1,000", tax 100), and 596
    // counts it.
    EXPECT_EQ(m.text(203), s("1,000"));
    EXPECT_EQ(m.text(204), s("100"));
    EXPECT_EQ(m.text(596), s("1"));
    EXPECT_EQ(m.totbase(), s("1,000"));
}

TEST_F(AppendixGridsTest, OnlyTheAdValoremAndRetailPriceDeletesRunTheAdValoremTotals) {
    add({{1, "270111000000", "01", "10", "1"},
         {2, "220300000001", "02", "1000", "100"},
         {3, "220300000002", "08", "20", "2"},
         {4, "220300000003", "11", "30", "3"}});
    ASSERT_TRUE(form->RefrescarGrid());
    // The kind pair {"2","0"} with TotalizaApendice("02") fills 203 from the one code-02 line
    // before any delete runs.
    G().gTipoApendice = QStringList{s("2"), s("0")};
    form->TotalizaApendice(s("02"));
    DeclarationModel& m = form->modelo();
    ASSERT_EQ(m.text(203), s("1,000"));
    struct Caso {
        const char* botones;
        const char* grilla;
        const char* totbase; // "9": left as it was
    };
    // Order matters: 4Pv is deleted while the code-02 line still exists, so its re-total rebuilds
    // totbase as "1,000". Deleting the 4v row last removes that line and empties totbase.
    const Caso casos[] = {{"cmdApendice3", "grdApendice3", "9"},
                          {"cmdApendice4e", "grdApendice4e", "9"},
                          {"cmdApendice4Pv", "grdApendice4Pv", "1,000"},
                          {"cmdApendice4v", "grdApendice4v", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botones);
        // Resetting totbase to "9" before each delete shows whether that delete rewrote it at all.
        m.setTotbase(s("9"));
        messages.answer(qx::mb::Yes);
        grid(c.grilla)->ponFilaActual(0);
        button(c.botones, 2)->click();
        EXPECT_EQ(grid(c.grilla)->registros(), 0);
        EXPECT_EQ(m.totbase(), s(c.totbase));
    }
}

TEST_F(AppendixGridsTest, From201910ADeleteClosesTheDebtColumnOfAnEmptiedGroup) {
    // Period 202001 selects the 2019 layout: RefrescarGrid_2019(2) fills grdApendice4LitA_0, and
    // its totals land in 634 instead of 203.
    G().gPeriodo = s("202001");
    add({{2, "870321000002", "02", "1000", "100"}});
    G().gTipoApendice = QStringList{s("1"), s("2")};
    form->TotalizaApendice(s("02"));
    ASSERT_TRUE(form->RefrescarGrid_2019(2));
    DeclarationModel& m = form->modelo();
    ASSERT_EQ(m.text(634), s("1,000"));
    // EstadoDeuda enables 303 while the group has a total; deleting the group's only line must
    // empty every listed box and disable 303 again.
    form->EstadoDeuda();
    ASSERT_TRUE(m.estado(303)->habilitada);

    messages.answer(qx::mb::Yes);
    grid("grdApendice4LitA_0")->ponFilaActual(0);
    button("cmdApendice4LitA", 2)->click();
    for (int n : {620, 627, 634, 203, 635, 204, 2040, 311})
        EXPECT_EQ(m.text(n), s("")) << n;
    EXPECT_FALSE(m.estado(303)->habilitada);
}

TEST_F(AppendixGridsTest, ANewLineWaitsForItsDialogAndSaysSoUntilThereIsOne) {
    // With no dialog hook installed, the click only reports that the option is unavailable, yet it
    // still records kind "3" in gTipoApendice.
    button("cmdApendice4e", 0)->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text,
              s("Esta opción todavía no está disponible en esta versión del programa."));
    EXPECT_EQ(G().gTipoApendice.value(0), s("3"));

    // The dialog of the specific kind adds a line.
    recordDialogs([this] {
        // The first dialog still sees a sub-kind other than "4", so only it adds the line; the
        // 2019 dialog opened by index 6 adds nothing.
        if (G().gTipoApendice.value(1) != s("4"))
            add({{3, "220300000009", "08", "5", "1"}});
    });
    button("cmdApendice4e", 0)->click();
    button("cmdApendice4LitA", 6)->click(); // grid 2: sub-kind 4, the 2019 dialog
    EXPECT_EQ(opened, (QStringList{s("frmApendice|1|"), s("frmApendice_2019|1|")}));
    EXPECT_EQ(G().gTipoApendice, (QStringList{s("3"), s("4")}));
    // The grid shows the new line, and its label counts it.
    EXPECT_EQ(grid("grdApendice4e")->registros(), 1);
    EXPECT_EQ(label("lblApen4e"), s("1 Registros"));
    EXPECT_EQ(grid("grdApendice4e")->filaActual(), 0);
}

TEST_F(AppendixGridsTest, ModifyOpensTheDialogOnTheRowAndBringsTheRowBack) {
    button("cmdApendice3", 1)->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, s("Tiene que seleccionar registro a modificar"));

    add({{1, "270111000000", "01", "10", "1"},
         {1, "270112000000", "01", "20", "2"},
         {1, "270119000000", "01", "30", "3"}});
    ASSERT_TRUE(form->RefrescarGrid());
    GrillaApendice* g = grid("grdApendice3");
    // Row 1 is 270112000000, the heading the modify dialog must receive as the line in edit, in
    // mode 2.
    g->ponFilaActual(1);
    // The dialog moves the grid's row meanwhile; the line it changes is the one chosen.
    recordDialogs([g] { g->ponFilaActual(2); });
    button("cmdApendice3", 1)->click();
    // Although the callback moved the grid to row 2, the recorded heading is row 1's and the row
    // is restored afterwards, because the line in edit was fixed before the dialog opened and
    // cleared after it.
    EXPECT_EQ(opened, QStringList{s("frmApendice|2|270112000000")});
    EXPECT_EQ(g->filaActual(), 1);
    EXPECT_EQ(label("lblApen3"), s("3 Registros"));
    EXPECT_FALSE(form->lineaEnEdicion());

    // A double-click is Modificar on the single grids, nothing on the 2019 ones, and nothing
    // on a sent declaration.
    opened.clear();
    // Of these three double-clicks only the first opens a dialog. The second is on a 2019 grid,
    // and the third comes after gEnviada marks the declaration as sent.
    emit g->doubleClicked(g->currentIndex());
    emit grid("grdApendice4LitA_0")->doubleClicked({});
    G().gEnviada = true;
    emit g->doubleClicked(g->currentIndex());
    EXPECT_EQ(opened, QStringList{s("frmApendice|2|270112000000")});
}

TEST_F(AppendixGridsTest, WithoutPermissionOnlyTheApendiceIIIAndSpecificDeletesAct) {
    add({{1, "270111000000", "01", "10", "1"}, {2, "220300000001", "02", "1000", "100"}});
    ASSERT_TRUE(form->RefrescarGrid());
    recordDialogs();
    // With permission denied, add and modify on the three grids and delete on 4v return silently:
    // no dialog, no message, and both lines stay in the table.
    component->permite = false;
    for (const char* arreglo : {"cmdApendice3", "cmdApendice4v", "cmdApendice4e"})
        for (int i : {0, 1})
            button(arreglo, i)->click();
    button("cmdApendice4v", 2)->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(lines(), 2);

    // The Apendice III delete still acts without permission; it removes the kind-1 line, and 595
    // drops to "0".
    messages.answer(qx::mb::Yes);
    button("cmdApendice3", 2)->click();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(label("lblApen3"), s("0 Registros"));
    EXPECT_EQ(form->modelo().text(595), s("0"));

    // An empty grid: no row to delete, nothing asked.
    button("cmdApendice3", 2)->click();
    EXPECT_EQ(messages.last().text, s("Tiene que Seleccionar un registro"));
}

TEST_F(AppendixGridsTest, EachGridShowsItsColumnsWithTheirMasks) {
    // The sixth field is aporte and the seventh descripcion, so the 4v line stores "10.000" as
    // rate and "1" as description. Its grid nevertheless shows "OTRAS TASAS" and "10.0".
    add({{1, "270111000000", "01", "1234.5", "308.63", "0.25"},
         {1, "220300000000", "01", "1234.5", "1", "0.25"},
         {2, "220300000001", "07", "15000", "1500", "10.000", "1"},
         {3, "220300000002", "08", "1234", "49", "0.04"},
         {4, "220300000003", "11", "1234.567", "210", "17.000", "CERVEZA", "0.847", "1000"}});
    G().gPeriodo = s("200905");
    ASSERT_TRUE(form->RefrescarGrid());
    struct Caso {
        const char* grid;
        QStringList captions; // "" for a hidden column
        QStringList shown;    // the first row's text in every column
    };
    auto l = [](std::initializer_list<const char*> t) {
        QStringList r;
        for (const char* x : t)
            r.append(s(x));
        return r;
    };
    // (A new declaration is loaded with the layout from 201910: "Monto Fijo".)
    const Caso casos[] = {
        {"grdApendice3",
         l({"Partida Arancelaria", "Descripción", "Cant. Afecta", "Monto Fijo", "Tributo", ""}),
         l({"220300000000", "CERVEZA", "1234.5", "0.250", "1", "20050101"})},
        {"grdApendice4v",
         l({"Partida Arancelaria", "Descripción", "Base Imponible", "Tasa", "Tributo", "", ""}),
         l({"220300000001", "OTRAS TASAS", "15,000", "10.0", "1,500", "07", "20050101"})},
        {"grdApendice4e",
         l({"Partida Arancelaria", "Descripción", "Cas.", "Cant. Afecta", "Ap. Unit.", "Cas.",
            "Tributo", ""}),
         l({"220300000002", "CERVEZA", "213", "1,234", "0.040", "219", "49", "20050101"})},
        {"grdApendice4Pv",
         l({"Partida Arancelaria", "Descripción", "Base Imponible", "Factor", "Tasa", "Tributo", "",
            "Total (PVP x Cantidad)"}),
         l({"220300000003", "CERVEZA", "1,234.57", "0.847", "17.0", "210", "20050101",
            "1,000.00"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grid);
        GrillaApendice* g = grid(c.grid);
        // Hidden columns still count in columnCount, so captions lists "" for them to keep indexes
        // aligned.
        ASSERT_EQ(g->model()->columnCount(), c.captions.size());
        for (int col = 0; col < c.captions.size(); ++col) {
            EXPECT_EQ(g->isColumnHidden(col), c.captions[col].isEmpty()) << col;
            if (!c.captions[col].isEmpty()) {
                EXPECT_EQ(g->model()->headerData(col, Qt::Horizontal).toString(), c.captions[col]);
            }
            EXPECT_EQ(g->texto(0, col), c.shown[col]) << col;
        }
    }
    // Only the fuel headings show their quantity with decimals.
    EXPECT_EQ(grid("grdApendice3")->texto(1, 2), s("1,234.50"));
    // Row 1 is the first line added (270111000000), sorted after 220300000000. Its tax 308.63 is
    // shown rounded to "309".
    EXPECT_EQ(grid("grdApendice3")->texto(1, 4), s("309"));
    EXPECT_EQ(grid("grdApendice3")->vigenciaActual(), s("20050101"));

    // The 2019 grids: Literal B as stored with its unit, Literal D with its rate masked.
    add({{6, "220890000000", "14", "1234.5", "100", "3.5"},
         {9, "220410000000", "18", "", "2000", "", "VINO", "20", "10000.5"}});
    for (int subtipo : {6, 9})
        ASSERT_TRUE(form->RefrescarGrid_2019(subtipo));
    // Literal B shows quantity and rate unmasked ("1234.5", "3.5"); Literal D's base column shows
    // the stored price "10000.5", and its factor "20" is masked as "20.0".
    GrillaApendice* b = grid("grdApendice4LitA_4");
    EXPECT_EQ(b->texto(0, 3), s("1234.5"));
    EXPECT_EQ(b->texto(0, 4), s("3.5"));
    EXPECT_EQ(b->texto(0, 8), s("Litros"));
    for (int col : {2, 5, 7})
        EXPECT_TRUE(b->isColumnHidden(col)) << col;
    GrillaApendice* d = grid("grdApendice4LitA_7");
    EXPECT_EQ(d->texto(0, 2), s("10000.5"));
    EXPECT_EQ(d->texto(0, 4), s("20.0"));
    EXPECT_TRUE(d->isColumnHidden(6));
    EXPECT_TRUE(d->isColumnHidden(8));
}

TEST_F(AppendixGridsTest, From201910AmendingShowsEveryLineOfTheSubKind) {
    add({{2, "870321000003", "03", "100", "10"},
         {2, "870321000008", "08", "100", "10"},
         {1, "270111000000", "01", "10", "1"}});
    // Choosing the amending option with no concept ticked leaves the 4v grid empty before 201910.
    form->optRectifica(1)->setChecked(true);
    G().gPeriodo = s("200905");
    ASSERT_TRUE(form->RefrescarGrid());
    EXPECT_EQ(grid("grdApendice4v")->registros(), 0); // no concept ticked
    G().gPeriodo = s("202001");
    G().gTipoApendice = QStringList{s("1"), s("2")};
    // From 202001 the same call fills the 2019 grid with both sub-kind 2 lines, codes 03 and 08,
    // regardless of ticks.
    ASSERT_TRUE(form->RefrescarGrid());
    EXPECT_EQ(grid("grdApendice4LitA_0")->registros(), 2);
    EXPECT_EQ(label("lblApen4LitA_0"), s("2 Registros"));
    EXPECT_EQ(grid("grdApendice3")->registros(), 1);
}

TEST_F(AppendixGridsTest, AGridOfManyLinesCountsThemAll) {
    QList<Linea> lineas;
    // The headings are built in full and kept alive in partidas because Linea holds only pointers
    // to their bytes.
    QList<QByteArray> partidas;
    for (int i = 0; i < 350; ++i)
        partidas.append(QByteArray::number(220300000000LL + i));
    for (const QByteArray& p : partidas)
        lineas.append({1, p.constData(), "01", "1", "1"});
    add(lineas);
    G().gPeriodo = s("202001");
    G().gTipoApendice = QStringList{s("1"), s("1")};
    messages.answer(qx::mb::Yes);
    grid("grdApendice3")->ponFilaActual(0);
    ASSERT_TRUE(form->RefrescarGrid_2019(1));
    // Row 320 is 220300000320; after the delete 349 lines remain, each of quantity 1, so both the
    // count 595 and the base 200 read "349".
    grid("grdApendice3")->ponFilaActual(320);
    button("cmdApendice3", 2)->click();
    EXPECT_EQ(label("lblApen3"), s("349 Registros"));
    EXPECT_EQ(form->modelo().text(595), s("349"));
    EXPECT_EQ(form->modelo().text(200), s("349"));
    // The row after the deleted one is current.
    EXPECT_EQ(grid("grdApendice3")->partidaActual(), s("220300000321"));
}

} // namespace
