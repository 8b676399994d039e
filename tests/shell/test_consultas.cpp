/*
 * Drives the shell's query dialogs for banks, the about box and tax rates by tariff heading, and
 * their opening from the main window's menus. QueryTest fills the PARAM table with the updater's
 * literal rows plus whatever a derived fixture's extra() returns, and only then builds the main
 * window, so each fixture changes just the data the dialogs read. Dialogs are built on frame, and
 * their grids are read back through rows(), which turns each row into one string of trimmed cells
 * joined by "|" so whole listings compare as string lists. Messages the code shows are gathered in
 * messages, which several tests check for none.
 */
#include "fixture.h"
#include "frmacercade.h"
#include "frmbancos.h"
#include "frmpartidas1.h"
#include "linefiles.h"
#include "literalrows.h"
#include "mdifrm.h"
#include "messages.h"
#include "paramcatalog.h"
#include "paramfile.h"
#include "programstate.h"
#include "shellart.h"
#include "ventanaprincipal.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qx937;
using namespace qxparam;

namespace {

// Reads literals as UTF-8, so accented expectations such as "Código" hold the same characters as
// the dialog's texts.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// One PARAM row, in the order insert() binds its three columns.
struct Param {
    QString numero, argumento, funcion;
};

// A main window on a database that holds the updater's literal rows and `extra`.
class QueryTest : public qxtest::ConVentanaPrincipal {
protected:
    // The rows go in through a connection of the test's own, released by db.reset() before the
    // base SetUp builds the main window, so the window starts on the complete table; a failed
    // insert stops SetUp at once.
    void SetUp() override {
        ASSERT_TRUE(inst.ok());
        auto db = inst.open();
        ASSERT_TRUE(db);
        for (const qxupd::FilaParam& f : qxupd::FilasLiterales())
            ASSERT_TRUE(insert(*db, {f.numero, f.argumento, f.funcion}));
        for (const Param& p : extra())
            ASSERT_TRUE(insert(*db, p));
        db.reset();
        ConVentanaPrincipal::SetUp();
        // A fatal failure inside the base SetUp only returns from that call, so this check keeps
        // G() from being touched after a failed start.
        if (HasFatalFailure())
            return;
        G().gUtilitarios = std::make_unique<qx::UtilitariosKVR>();
    }
    // Hook for derived fixtures, called from SetUp before the window exists; the default adds
    // nothing, so a plain QueryTest sees the literal rows alone.
    virtual QList<Param> extra() const { return {}; }

    // Binds Numero, Argumento and Funcion in that order and stores Correl_Param as an empty
    // string; returns exec's result so callers can ASSERT on it.
    static bool insert(qx::Database& db, const Param& p) {
        return db.exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                         "VALUES (?, ?, ?, '')"),
                       {p.numero, p.argumento, p.funcion});
    }

    // The grid's rows, each cell trimmed, joined by "|".
    static QStringList rows(const QTableWidget* grid) {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            // Trimming drops the padding of fixed-width fields, so an expectation such as "49|MI
            // BANCO" holds whatever blanks surround the stored text.
            for (int c = 0; c < grid->columnCount(); ++c)
                cells.append(grid->item(r, c)->text().trimmed());
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }

    qxtest::CatchEnd ends;
};

// ----- banks -----

class BankQueryTest : public QueryTest {
protected:
    // Adds four bank rows: two coded "00", one of them padded as " 00 ", which the dialog must
    // leave out; a name of 51 characters that must be cut to 36; and a one-digit code "7".
    QList<Param> extra() const override {
        const QString largo = s("BANCO CON UN NOMBRE DE MAS DE TREINTA Y SEIS LETRAS");
        QString corto;
        // corto is written through banks::Name.put while largo is stored as it is, so both forms
        // of a bank's Funcion get listed.
        banks::Name.put(corto, s("BANCO DE UNA CIFRA"));
        return {{kBanks, s("00"), s("NINGUNO")},
                {kBanks, s(" 00 "), s("NINGUNO TAMPOCO")},
                {kBanks, s("61"), largo},
                {kBanks, s("7"), corto}};
    }
};

TEST_F(BankQueryTest, ListsEveryBankButCode00WithItsNameCutTo36) {
    frmBancos dialog(frame.get());
    EXPECT_EQ(dialog.windowTitle(), s("Consulta de Bancos"));
    const QTableWidget* grid = dialog.grdBancos();
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), s("Código"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), s("Descripción"));
    // The literal banks come first in the order shown, then the two added ones. Neither "00" row
    // appears, including the padded one, and the long name stops after 36 characters at "TREINT".
    EXPECT_EQ(rows(grid), (QStringList{
                              s("49|MI BANCO"),
                              s("09|SCOTIABANK PERU"),
                              s("53|HSBC BANK PERU S.A."),
                              s("54|BANCO FALABELLA PERU"),
                              s("50|BNP PARIBAS"),
                              s("51|AGROBANCO"),
                              s("56|BANCO SANTANDER PERU S.A."),
                              s("55|BANCO RIPLEY"),
                              s("58|BANCO AZTECA DEL PERU"),
                              s("61|BANCO CON UN NOMBRE DE MAS DE TREINT"),
                              s("7|BANCO DE UNA CIFRA"),
                          }));
    // Row 9 holds the long name; its untrimmed text is exactly 36 characters, so the cut adds no
    // padding.
    EXPECT_EQ(grid->item(9, 1)->text().size(), 36);
    EXPECT_TRUE(grid->isEnabled());
    // The first bank starts selected, and editing is switched off so the grid only shows data.
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // It takes the focus when it is shown.
    dialog.show();
    // A shown dialog that is not active has no focus widget, so it is activated and events are
    // processed before focus is checked; the ASSERT stops the test where the platform refuses
    // activation.
    dialog.activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.isActiveWindow());
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(QueryTest, WithoutBanksTheGridIsEmptyAndDisabledAndSalirCloses) {
    // Leaves only "00" rows for banks, one of them added without naming Correl_Param, so every
    // bank row is one the dialog skips.
    ASSERT_TRUE(G().gBase->exec(s("DELETE FROM PARAM WHERE Numero = ? AND Argumento <> ?"),
                                {kBanks, s("00")}));
    ASSERT_TRUE(G().gBase->exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion) "
                                  "VALUES (?, '00', 'NINGUNO')"),
                                {kBanks}));
    frmBancos dialog(frame.get());
    // With no rows the grid stays disabled and, once shown, does not take the focus.
    EXPECT_EQ(dialog.grdBancos()->rowCount(), 0);
    EXPECT_FALSE(dialog.grdBancos()->isEnabled());
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.grdBancos()->hasFocus());
    // Clicking CmdSalir must hide the dialog.
    dialog.CmdSalir()->click();
    EXPECT_FALSE(dialog.isVisible());
}

// ----- about -----

TEST_F(QueryTest, AboutShowsTheFamilyTheTaxAndTheVersionReadAtStart) {
    // The dialog opens twice. Between openings the version row's Funcion is changed to "5.8
    // 01/03/2025", yet the second opening must still show 5.7 and 01/02/2025.
    for (int opening = 0; opening < 2; ++opening) {
        frmAcercade dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), s("Acerca de Korvalia "));
        auto text = [&dialog](const char* name) {
            auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
            return box ? box->text() : s("<none>");
        };
        EXPECT_EQ(text("Text3"), s("Korvalia"));
        EXPECT_EQ(text("Text1"), s("ZEQ - Impuesto Dravelo"));
        EXPECT_EQ(text("txtVersion_0"), s("Versión 5.7"));
        EXPECT_EQ(text("txtVersion_1"), s("Actualización al 01/02/2025"));
        // The "&" marks the keyboard mnemonic, and being the default button lets Enter accept.
        EXPECT_EQ(dialog.cmdAceptar()->text(), s("&Aceptar"));
        EXPECT_TRUE(dialog.cmdAceptar()->isDefault());
        // A later change of the table is not seen until the program starts again.
        ASSERT_TRUE(G().gBase->exec(s("UPDATE PARAM SET Funcion = '5.8 01/03/2025' "
                                      "WHERE Numero = ?"),
                                    {kModuleVersion}));
    }
}

// Where a widget stands in the dialog's own coordinates.
QRect enDialogo(const QWidget* w, const QWidget* dialog) {
    // Maps the widget's top-left corner into the dialog and keeps its size, so boxes under
    // different parents compare in one coordinate system.
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// Lays the dialog out on screen, then checks that every text box and every text drawn in the top
// picture has room and overlaps no other, and saves a picture of the result.
TEST_F(QueryTest, AboutTextsShowWholeAndApart) {
    frmAcercade dialog(frame.get());
    dialog.show();
    QApplication::processEvents();
    // The boxes of text: each text inside its box, no two boxes on each other.
    QList<QRect> usados;
    // Boxes are taken in a fixed order, and each is compared with all the boxes placed before it,
    // so every pair is checked once.
    for (const char* name : {"Text3", "Text1", "txtVersion_0", "txtVersion_1"}) {
        SCOPED_TRACE(name);
        auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(box);
        // Example: a text 120 pixels wide needs a contents rectangle at least 124 pixels wide, and
        // the font's line height must fit the contents height.
        const QFontMetrics fm(box->font());
        // A line edit keeps two pixels clear at each side of its text.
        EXPECT_LE(fm.horizontalAdvance(box->text()) + 4, box->contentsRect().width());
        EXPECT_LE(fm.height(), box->contentsRect().height());
        const QRect r = enDialogo(box, &dialog);
        EXPECT_TRUE(dialog.rect().contains(r));
        for (const QRect& otro : usados)
            EXPECT_FALSE(r.intersects(otro));
        usados.append(r);
    }
    // The texts drawn in the picture at the top.
    auto* imagen = dialog.findChild<QLabel*>(s("Image1"));
    ASSERT_TRUE(imagen);
    // The layout of the drawn texts is computed for the label's current size, giving each text
    // with its font and the rectangle it takes.
    const QList<TextoDibujado> textos = textosDeFondo(imagen->size());
    ASSERT_EQ(textos.size(), 4);
    QStringList vistos;
    for (int i = 0; i < textos.size(); ++i) {
        const TextoDibujado& t = textos[i];
        SCOPED_TRACE(t.texto.toStdString());
        vistos.append(t.texto);
        // Each text's advance and line height must fit its rectangle, which must lie inside the
        // picture and clear every earlier text.
        const QFontMetricsF fm(t.fuente);
        EXPECT_LE(fm.horizontalAdvance(t.texto), t.lugar.width());
        EXPECT_LE(fm.height(), t.lugar.height());
        EXPECT_TRUE(QRectF(QPointF(0, 0), imagen->size()).contains(t.lugar));
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(t.lugar.intersects(textos[j].lugar)) << textos[j].texto.toStdString();
    }
    // The four texts must come in exactly this order.
    EXPECT_EQ(vistos,
              (QStringList{s("ZEQ"), s("0937"), s("Impuesto Dravelo"), s("Formulario 0937")}));
    qxtest::guardaImagen(&dialog, s("acercade"));
}

// ----- tariff headings -----

// A heading row of code 894 or 400.
Param partida(const QString& numero, const char* heading, const char* fecha, const char* codigo,
              const char* tasa, const char* descripcion, const char* maximo = "") {
    // Each field is written with its own put: heading and start date into Argumento; description,
    // rate code, rate and the optional maximum into Funcion. Boxes 623 and 630 and Weekly "0" are
    // the same for every row.
    QString argumento, funcion;
    tariff::Heading.put(argumento, s(heading));
    tariff::StartDate.put(argumento, s(fecha));
    tariff::Description.put(funcion, s(descripcion));
    tariff::RateCode.put(funcion, s(codigo));
    tariff::Rate.put(funcion, s(tasa));
    tariff::Maximum.put(funcion, s(maximo));
    tariff::BaseBox.put(funcion, s("623"));
    tariff::TaxBox.put(funcion, s("630"));
    tariff::Weekly.put(funcion, s("0"));
    return {numero, argumento, funcion};
}

class HeadingQueryTest : public QueryTest {
protected:
    QList<Param> extra() const override {
        // a and d pick the two regimes whose rows the kinds read.
        const QString& a = kTariffBefore201910;
        const QString& d = kTariffFrom201910;
        return {
            // Kind 1: both regimes; two rows alike in every shown column are listed once.
            partida(a, "271011910000", "20040101", "01", "1.2000", "DIESEL"),
            partida(a, "271011910011", "20080101", "01", "1.4700", "DIESEL"),
            partida(a, "271011910022", "20080101", "01", "1.4700", "DIESEL"),
            partida(d, "271011910000", "20191001", "01", "1.6000", "DIESEL", "9.9999"),
            // Kind 2 ("02 03 04 05 06 07 10 13"): its own codes only; "20" is not one.
            partida(a, "870321000000", "20030101", "02", "0.10", "AUTOS HASTA 1000"),
            partida(a, "870322100000", "20030101", "03", "0.175", "AUTOS DE 1000 A 1500"),
            partida(a, "870323100000", "20030101", "20", "0.20", "FUERA DE LISTA"),
            partida(a, "870324100000", "20030101", "13", "DIEZ", "TASA ILEGIBLE"),
            // Kind 3 ("08 09 12"): by heading.
            partida(a, "240220100000", "20030101", "09", "0.0700", "CIGARROS"),
            partida(a, "220300000000", "20040101", "08", "1.0800", "CERVEZA POR LITRO"),
            partida(a, "220820210000", "20030101", "12", "1.5000", "PISCO"),
            // Kind 5 ("02030405"): "20" and "40" occur inside the list.
            partida(d, "871120000000", "20191001", "04", "0.10", "MOTOCICLETAS"),
            partida(d, "870321000000", "20191001", "02", "0.05", "VEHICULOS NUEVOS"),
            partida(d, "220870000001", "20191001", "20", "0.30", "LICORES PVP"),
            partida(d, "870399000000", "20191001", "40", "0.125", "CODIGO CUARENTA"),
            partida(d, "870399100000", "20191001", "50", "0.50", "CODIGO CINCUENTA"),
            // Kind 6 ("060708"): "60" and "70" occur inside the list.
            partida(d, "930390000000", "20191001", "06", "1.5000", "ARMAS", "9.9999"),
            partida(d, "930391000000", "20191001", "70", "2.0000", "CODIGO SETENTA"),
            // Kind 7: "09-11" shown as text, "10-12" as a percentage, duplicates once.
            partida(d, "240210000000", "20191001", "09", "0.50", "PUROS"),
            partida(d, "240210000099", "20191001", "09", "0.50", "PUROS"),
            partida(d, "220210000000", "20191001", "10", "0.17", "BEBIDAS AZUCARADAS"),
            partida(d, "220710000000", "20191001", "12", "0.20", "ALCOHOL"),
            partida(d, "220299000000", "20191001", "11", "0.25", "AZUCARADAS ALTAS"),
            // Too short to hold a rate code: no kind lists it.
            {d, s("999999999999201910"), s("CORTO")},
        };
    }

    // Chooses the entry as a user does and returns the rows shown.
    QStringList choose(frmPartidas1& dialog, int index) {
        // QComboBox emits activated only for user choices and not for setCurrentIndex, so it is
        // emitted here to reach the dialog the way a click does.
        dialog.cboTipTrab()->setCurrentIndex(index);
        emit dialog.cboTipTrab()->activated(index);
        return rows(dialog.grdBancos());
    }
};

// Expected combo entries: the key padded to 17 columns, then the title padded to a fixed width,
// then the rate codes as stored, with trailing blanks kept.
const QString kTipo2 =
    s("2                APENDICE IV AL VALOR                   02 03 04 05 06 07 10 13");
const QString kTipo3 = s("3                APENDICE IV ESPECIFICO                 08 09 12");
const QString kTipo4 = s("4                APENDICE IV PRECIO DE VENTA            11");
const QString kTipo5 = s("5                APENDICE IV LITERAL A                  05  ");
const QString kTipo6 = s("6                APENDICE IV LITERAL B                  06  ");
const QString kTipo7 = s("7                APENDICE IV LITERAL D                  07  ");

TEST_F(QueryTest, KindsInTheirOrderWithKindOneFixedAndBlankTitlesLeftOut) {
    {
        frmPartidas1 dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), s("Tasas por Partida Arancelaria"));
        QStringList entries;
        for (int i = 0; i < dialog.cboTipTrab()->count(); ++i)
            entries.append(dialog.cboTipTrab()->itemText(i));
        EXPECT_EQ(entries, (QStringList{kTipo2, kTipo3, kTipo4, kTipo5, kTipo6, kTipo7}));
        // Nothing chosen and nothing listed before the user picks a kind.
        EXPECT_EQ(dialog.cboTipTrab()->currentIndex(), -1);
        EXPECT_EQ(dialog.grdBancos()->rowCount(), 0);
        EXPECT_FALSE(dialog.grdBancos()->isEnabled());
        // Asking for rates with nothing chosen shows exactly one critical message, titled like the
        // dialog, and leaves the grid disabled.
        dialog.cboTipTrab_Click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, s("Debe Seleccionar el tipo de Partida Arancelaria cuyas "
                                          "tasas desea consultar."));
        EXPECT_EQ(messages.last().flags, qx::mb::Critical);
        EXPECT_EQ(messages.last().title, s("Tasas por Partida Arancelaria"));
        EXPECT_FALSE(dialog.grdBancos()->isEnabled());
    }
    // A kind-1 row always shows as the third appendix, whatever its title; a Funcion that
    // starts with 15 blanks adds nothing after the key. Rows sort by their Funcion text.
    QString funcion;
    kinds::Title.put(funcion, s("OTRO TITULO"));
    kinds::RateCodes.put(funcion, s("01"));
    ASSERT_TRUE(insert(*G().gBase, {kAppendixKinds, s("1"), funcion}));
    // Kind 8's Funcion is 20 blanks, so it holds neither a title nor codes.
    ASSERT_TRUE(insert(*G().gBase, {kAppendixKinds, s("8"), QString(20, QLatin1Char(' '))}));
    frmPartidas1 dialog(frame.get());
    QStringList entries;
    for (int i = 0; i < dialog.cboTipTrab()->count(); ++i)
        entries.append(dialog.cboTipTrab()->itemText(i));
    // Kind 8 shows as its key alone, padded to 17. Kind 1 shows the fixed APENDICE III title
    // padded like the others, with neither OTRO TITULO nor its code 01.
    EXPECT_EQ(entries, (QStringList{s("8").leftJustified(17), kTipo2, kTipo3, kTipo4,
                                    s("1                APENDICE III                           "),
                                    kTipo5, kTipo6, kTipo7}));
}

TEST_F(HeadingQueryTest, EachKindListsItsHeadingsWithTheirRates) {
    frmPartidas1 dialog(frame.get());
    // Each case gives a combo index, the kind title expected in txtTipo, the caption of the rate
    // column and the rows expected.
    struct Case {
        int index;
        const char* tipo; // title shown
        const char* caption;
        QStringList rows; // vigencia|descripcion|tasa|partida
    };
    // Traced from extra(): dates show as month/year (20030101 → 01/2003), and headings keep their
    // first 10 digits (870321000000 → 8703210000). Percentage rates are multiplied by 100 (0.175 →
    // 17.5). An unreadable rate such as "DIEZ" leaves the cell empty, and a maximum follows the
    // rate after a blank (1.5000 9.9999).
    const Case cases[] = {
        {0,
         "APENDICE IV AL VALOR",
         "Tasa %",
         {s("01/2003|AUTOS HASTA 1000|10|8703210000"),
          s("01/2003|AUTOS DE 1000 A 1500|17.5|8703221000"),
          s("01/2003|TASA ILEGIBLE||8703241000")}},
        {1,
         "APENDICE IV ESPECIFICO",
         "Tasa",
         {s("01/2004|CERVEZA POR LITRO|1.0800|2203000000"), s("01/2003|PISCO|1.5000|2208202100"),
          s("01/2003|CIGARROS|0.0700|2402201000")}},
        {2, "APENDICE IV PRECIO DE VENTA", "Tasa %", {}},
        {3,
         "APENDICE IV LITERAL A",
         "Tasa",
         {s("10/2019|LICORES PVP|30|2208700000"), s("10/2019|VEHICULOS NUEVOS|5|8703210000"),
          s("10/2019|CODIGO CUARENTA|12.5|8703990000"), s("10/2019|MOTOCICLETAS|10|8711200000")}},
        {4,
         "APENDICE IV LITERAL B",
         "Monto Fijo",
         {s("10/2019|ARMAS|1.5000 9.9999|9303900000"),
          s("10/2019|CODIGO SETENTA|2.0000|9303910000")}},
        {5,
         "APENDICE IV LITERAL D",
         "Tasa/Monto Fijo",
         {s("10/2019|PUROS|0.50|2402100000"), s("10/2019|AZUCARADAS ALTAS|0.25|2202990000"),
          s("10/2019|BEBIDAS AZUCARADAS|17|2202100000"), s("10/2019|ALCOHOL|20|2207100000")}},
    };
    // Kinds 5 and 6 take a code when it occurs anywhere in the code text, so 20 and 40 match
    // 02030405 and 70 matches 060708, while 50 matches neither. Kind 4 lists nothing even though a
    // code 11 row exists under d. One dialog serves every case, and each choice replaces the
    // previous rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(choose(dialog, c.index), c.rows);
        EXPECT_EQ(dialog.txtTipo()->text().trimmed(), s(c.tipo));
        EXPECT_EQ(dialog.grdBancos()->horizontalHeaderItem(frmPartidas1::Tasa)->text(),
                  s(c.caption));
        // The grid is enabled exactly when the chosen kind lists rows.
        EXPECT_EQ(dialog.grdBancos()->isEnabled(), !c.rows.isEmpty());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(HeadingQueryTest, KindOneListsBothRegimesNewestFirstAndEachRowOnce) {
    // A kind-1 row titled APENDICE III makes kind 1 the first combo entry, as the next assert
    // checks.
    ASSERT_TRUE(insert(*G().gBase, {kAppendixKinds, s("1"), s("APENDICE III")}));
    frmPartidas1 dialog(frame.get());
    ASSERT_EQ(dialog.cboTipTrab()->itemText(0).left(1), s("1"));
    // Rows of both regimes come newest first, and the 10/2019 row carries its maximum. The two
    // 2008 rows differ only past the tenth digit of the heading, so both show 2710119100 with
    // 1.4700 and are listed once.
    EXPECT_EQ(choose(dialog, 0), (QStringList{s("10/2019|DIESEL|1.6000 9.9999|2710119100"),
                                              s("01/2008|DIESEL|1.4700|2710119100"),
                                              s("01/2004|DIESEL|1.2000|2710119100")}));
    EXPECT_EQ(dialog.grdBancos()->horizontalHeaderItem(frmPartidas1::Tasa)->text(), s("Tasa"));
    EXPECT_EQ(dialog.txtTipo()->text().trimmed(), s("APENDICE III"));
}

// The sample parameter file, as the updater loads it.
class SampleQueryTest : public QueryTest {
protected:
    QList<Param> extra() const override {
        // QX_SAMPLE_DIR is pasted onto the literal, giving the sample file's full path.
        const QString ruta = s(QX_SAMPLE_DIR "/ParZEQ.txt");
        const std::optional<QStringList> lineas = qxupd::LeeHastaLineaVacia(ruta);
        // extra() returns a list, so gtest's fatal ASSERT cannot be used here; the EXPECTs record
        // the failure, and value_or lets a missing file yield no rows.
        EXPECT_TRUE(lineas);
        QString error;
        QList<Param> out;
        for (const qxupd::FilaParam& f :
             qxupd::LeeParametros(ruta, lineas.value_or(QStringList()), &error))
            out.append({f.numero, f.argumento, f.funcion});
        // The parse error text is printed only when no row came out.
        EXPECT_FALSE(out.isEmpty()) << error.toStdString();
        return out;
    }
};

TEST_F(SampleQueryTest, EveryKindListsItsOwnSampleHeadingsWhole) {
    frmPartidas1 dialog(frame.get());
    dialog.show();
    QApplication::processEvents();
    // The kinds' code lists line up in the fixed-pitch list.
    QComboBox* tipos = dialog.cboTipTrab();
    // A fixed-pitch font keeps the padded key, title and codes of every entry in columns.
    EXPECT_TRUE(QFontInfo(tipos->font()).fixedPitch());
    QStringList entradas;
    for (int i = 0; i < tipos->count(); ++i)
        entradas.append(tipos->itemText(i));
    EXPECT_EQ(entradas, (QStringList{s("1                APENDICE III                           "),
                                     kTipo2, kTipo3, kTipo4, kTipo5, kTipo6, kTipo7}));
    struct Case {
        QStringList partidas; // the headings listed, in order
        const char* primera;  // the first row
    };
    const Case cases[] = {
        {{s("2710119100"), s("2710121300"), s("2710119100"), s("2710121300"), s("2710119100"),
          s("2710121300"), s("2710191500")},
         "10/2019|COMBUSTIBLE DIESEL B5 PARA USO AUTOMOTOR|1.4000|2710119100"},
        {{s("8703210000"), s("8703219000"), s("8703221000"), s("8703231000"), s("8703231000"),
          s("8903100000"), s("9303900000"), s("2202100000"), s("2204210000"), s("2203000000")},
         "01/2003|VEHICULOS DE TURISMO CON MOTOR DE EMBOLO HASTA 1000 CM3|10|8703210000"},
        {{s("2203000000"), s("2208202100"), s("2402100000"), s("2402201000")},
         "01/2004|CERVEZA DE MALTA, SISTEMA ESPECIFICO POR LITRO|1.0800|2203000000"},
        {{s("2402201000"), s("2402202000"), s("2203000000")},
         "03/2003|CIGARRILLOS DE TABACO RUBIO, PRECIO DE VENTA AL PUBLICO|30|2402201000"},
        {{s("2202100000"), s("2202100000"), s("2202990000"), s("2207100000"), s("2207200000"),
          s("2402100000"), s("2403910000"), s("8703210000"), s("8703221000"), s("8711200000")},
         "10/2019|BEBIDAS AZUCARADAS DE 0.5 A 6 GRAMOS POR 100 ML|17|2202100000"},
        {{s("2203000000"), s("2203000000"), s("2208202100"), s("2208202900"), s("2402200000"),
          s("2402900000")},
         "10/2019|CERVEZA DE MALTA EN ENVASES HASTA 1 L, POR LITRO|2.2500|2203000000"},
        {{s("2204210000"), s("2204290000"), s("2208700000"), s("2208600000"), s("2204210000"),
          s("2208700000")},
         "10/2019|VINOS DE 6 A 20 GRADOS, POR LITRO|1.5000|2204210000"},
    };
    QTableWidget* grid = dialog.grdBancos();
    for (int i = 0; i < tipos->count(); ++i) {
        SCOPED_TRACE(i);
        tipos->setCurrentIndex(i);
        // The handler is called directly after setCurrentIndex, and processEvents lets the grid
        // lay itself out before any width is read.
        dialog.cboTipTrab_Click();
        QApplication::processEvents();
        const QStringList filas = rows(grid);
        QStringList partidas;
        // Field 3 of each row is the heading, because rows() joins the columns as vigencia,
        // descripcion, tasa and partida.
        for (const QString& f : filas)
            partidas.append(f.section(u'|', 3));
        EXPECT_EQ(partidas, cases[i].partidas);
        EXPECT_EQ(filas.value(0), s(cases[i].primera));
        // The headings in the fixed-pitch font; each description shown whole in the width
        // left by the other columns.
        int anchos = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            anchos += grid->columnWidth(c);
        // The columns fill the viewport exactly, leaving neither a gap nor a horizontal scroll
        // bar.
        EXPECT_EQ(anchos, grid->viewport()->width());
        const int ancho = grid->columnWidth(frmPartidas1::Descripcion);
        // The validity column's long caption goes on two lines instead of widening it.
        EXPECT_LT(grid->columnWidth(frmPartidas1::Vigencia),
                  QFontMetrics(grid->horizontalHeader()->font())
                      .horizontalAdvance(s("Periodo de vigencia (desde)")));
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_TRUE(QFontInfo(grid->item(r, frmPartidas1::Partida)->font()).fixedPitch());
            // Each description is wrapped at the column width less 8 pixels in the grid's font and
            // must fit its row height; the 1000-pixel height only leaves the wrapped text room to
            // grow.
            const QString texto = grid->item(r, frmPartidas1::Descripcion)->text();
            const QRect necesita =
                QFontMetrics(grid->font())
                    .boundingRect(QRect(0, 0, ancho - 8, 1000), Qt::TextWordWrap, texto.trimmed());
            EXPECT_LE(necesita.height(), grid->rowHeight(r)) << texto.toStdString();
        }
        qxtest::guardaImagen(&dialog, s("partidas-") + QString::number(i + 1));
    }
    EXPECT_TRUE(messages.empty());
    // The list of kinds as it drops down.
    tipos->showPopup();
    // The popup is a window of its own, so its picture is taken from view()->window(), and it is
    // closed afterwards.
    QApplication::processEvents();
    qxtest::guardaImagen(tipos->view()->window(), s("partidas-tipos"));
    tipos->hidePopup();
}

// ----- opening from the menus -----

TEST_F(QueryTest, EachQueryOpensFromItsMenuAndClosesWithItsButton) {
    struct Case {
        const char* item;
        const char* window;
        const char* button;
    };
    // Each case names the menu action, the dialog class expected to open and the button that
    // closes it.
    const Case cases[] = {{"mnuBancos", "frmBancos", "CmdSalir"},
                          {"mnupartidas", "frmPartidas1", "CmdSalir"},
                          {"mnuAcerca", "frmAcercade", "cmdAceptar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* action = frame->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_TRUE(action);
        QString opened;
        bool modal = false;
        // If the dialog runs modally, trigger() returns only after it closes. This zero-delay
        // timer is queued first, so it fires inside the dialog's event loop. It records the class
        // name without its namespace (qx937::frmBancos → frmBancos) and whether the dialog is
        // modal, then clicks the closing button. With no modal widget it does nothing, and opened
        // stays empty.
        QTimer::singleShot(0, frame.get(), [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            opened = QString::fromLatin1(w->metaObject()->className()).section(u':', -1);
            modal = w->isModal();
            if (auto* button = w->findChild<QPushButton*>(QString::fromLatin1(c.button)))
                button->click();
        });
        action->trigger();
        EXPECT_EQ(opened, QString::fromLatin1(c.window));
        EXPECT_TRUE(modal);
        // Once the button has been clicked, no modal widget may be left open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
