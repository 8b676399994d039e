/*
 * Tests the print dialog frmImprimir against a seeded database. The fixture finds two taxpayers in
 * CONT, adds working declarations (CAB) and sent copies (HCAB) for them, and each test builds the
 * dialog, picks a grid row and checks the listed rows, the status bar and the globals.
 * PrintRunTest installs its own sheets through setTablaHojas; they record each ContextoReporte in
 * `vistos` and write tagged lines. Tests then compare what the sheets saw, the SPOOL rows, and
 * what reached the preview or the PDF target. Dialogs opened during a run are handed to
 * qxtest::alAbrirse callbacks, and the tests read its counter.
 */
#include "avisos.h"
#include "fixture.h"
#include "frmimprimir.h"
#include "frmimpxpag.h"
#include "frmpreview.h"
#include "impresos.h"
#include "listagrilla.h"
#include "mdifrm.h"
#include "paths.h"
#include "programstate.h"
#include "qtprint.h"
#include "statusbar.h"
#include "ventanaprincipal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

// Seeds three working declarations and three sent copies for the two taxpayers in `admin` and
// `jperez`, which every test below uses to build its expected rows.
class PrintDialogTest : public qxtest::ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        // An ASSERT in the base SetUp only returns from that function, so this check is what stops
        // the seeding after a fatal failure there.
        if (HasFatalFailure())
            return;
        // The demo taxpayers: the first belongs to the installing user, the last to JPEREZ.
        QSqlQuery q =
            G().gBase->select(QStringLiteral("SELECT Doc_id_d, Usuario FROM CONT ORDER BY rowid"));
        while (q.next()) {
            // `ruc` is a reference, so the assignment below fills either `jperez` or `admin`
            // depending on the row's Usuario.
            QString& ruc = q.value(1).toString() == QStringLiteral("JPEREZ") ? jperez : admin;
            // Only the first RUC found for each side is kept; later rows of the same kind leave it
            // alone.
            if (ruc.isEmpty())
                ruc = q.value(0).toString();
        }
        // Both must be found, or every insert below would use an empty RUC.
        ASSERT_FALSE(admin.isEmpty());
        ASSERT_FALSE(jperez.isEmpty());
        // Inserts a working header with estado 0 and the given week, and returns exec's result so
        // the calls can be chained in one ASSERT.
        auto cab = [](const QString& ruc, const char* periodo, int semana) {
            return G().gBase->exec(
                QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, "
                               "semana, estado) VALUES (6, ?, ?, '0937', ?, 0)"),
                {ruc, QString::fromLatin1(periodo), semana});
        };
        // Inserts a sent copy with week 0, norden 12345678 and the given correl and estado. Only
        // estado 1 is listed under sent copies, so 201902 never shows.
        auto hcab = [](const QString& ruc, const char* periodo, const char* correl, int estado) {
            return G().gBase->exec(
                QStringLiteral("INSERT INTO HCAB (tip_doc_d, doc_id_d, periodo, formulario, "
                               "semana, correl, estado, norden, control) "
                               "VALUES (6, ?, ?, '0937', 0, ?, ?, 12345678, 'AB12CD34')"),
                {ruc, QString::fromLatin1(periodo), QString::fromLatin1(correl), estado});
        };
        // A week of 3 shows as "3" in the list, while week 0 shows blank, as in "11/2008 3"
        // against "10/2019 ".
        ASSERT_TRUE(cab(admin, "200811", 3) && cab(admin, "201910", 0) && cab(jperez, "202001", 0));
        ASSERT_TRUE(hcab(admin, "201901", "001", 1) && hcab(admin, "201902", "001", 0) &&
                    hcab(jperez, "201903", "002", 1));
    }
    // Joins columns 0, 2 and 4 of each row, which hold the RUC, the MM/YYYY period and the week.
    // For example, admin's 200811 week 3 gives "<ruc> 11/2008 3".
    static QStringList rows(const frmImprimir& dialog) {
        QStringList out;
        const ModeloLista* lista = dialog.lista();
        for (int r = 0; r < lista->rowCount(); ++r)
            out.append(lista->texto(r, 0) + QLatin1Char(' ') + lista->texto(r, 2) +
                       QLatin1Char(' ') + lista->texto(r, 4));
        return out;
    }

    QString admin;
    QString jperez;
};

} // namespace

TEST_F(PrintDialogTest, ListsWorkingOrSentDeclarationsOfTheUsersTaxpayers) {
    // The installing user is of type "0" and sees every taxpayer.
    G().gMenuEnviadas = false;
    {
        // With gMenuEnviadas false, the title ends in a bare space after "Imprimir".
        frmImprimir dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir "));
        // By RUC (JPEREZ's "10..." first), then the newest period first.
        EXPECT_EQ(rows(dialog), (QStringList{jperez + QStringLiteral(" 01/2020 "),
                                             admin + QStringLiteral(" 10/2019 "),
                                             admin + QStringLiteral(" 11/2008 3")}));
    }
    G().gMenuEnviadas = true;
    // Sent copies by RUC alone: one taxpayer's in the order they were sent.
    for (const char* periodo : {"201905", "201812"})
        ASSERT_TRUE(G().gBase->exec(
            QStringLiteral("INSERT INTO HCAB (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                           "correl, estado) VALUES (6, ?, ?, '0937', 0, '001', 1)"),
            {admin, QString::fromLatin1(periodo)}));
    {
        frmImprimir dialog(frame.get());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir Formularios enviados"));
        // Only copies with status 1.
        EXPECT_EQ(rows(dialog), (QStringList{jperez + QStringLiteral(" 03/2019 "),
                                             admin + QStringLiteral(" 01/2019 "),
                                             admin + QStringLiteral(" 05/2019 "),
                                             admin + QStringLiteral(" 12/2018 ")}));
    }
    // Any other user sees only his own taxpayers, also without a user row.
    for (const char* user : {"JPEREZ", "NADIE"}) {
        // NADIE has no CONT row, so the list is empty. JPEREZ gets only his 01/2020 working
        // declaration.
        G().gUsuario = QString::fromLatin1(user);
        G().gMenuEnviadas = false;
        frmImprimir dialog(frame.get());
        const QStringList expected = G().gUsuario == QStringLiteral("JPEREZ")
                                         ? QStringList{jperez + QStringLiteral(" 01/2020 ")}
                                         : QStringList{};
        EXPECT_EQ(rows(dialog), expected) << user;
        // The grid is enabled only when there is at least one row.
        EXPECT_EQ(dialog.grilla()->isEnabled(), !expected.isEmpty()) << user;
    }
}

TEST_F(PrintDialogTest, TheCurrentRowGoesToTheStatusBarAndTheGlobals) {
    G().gMenuEnviadas = false;
    frmImprimir dialog(frame.get());
    // Row 2 is admin's 11/2008 week 3: the list holds jperez first, then admin's 10/2019, then
    // 11/2008.
    dialog.grilla()->setCurrentIndex(dialog.lista()->index(2, 0));
    const qx::BarradeEstadoKVR* barra = frame->BarradeEstadoKVR1();
    EXPECT_EQ(barra->numdoc(), admin);
    EXPECT_EQ(barra->razonsocial(), QStringLiteral("DESTILERIA SAN LORENZO S.A.C."));
    EXPECT_EQ(barra->periodo_ejercicio(), QStringLiteral("11/2008"));
    EXPECT_EQ(barra->formulario(), QStringLiteral("0937"));
    EXPECT_EQ(G().gNumRuc, admin);
    EXPECT_EQ(G().gRazonSocial, QStringLiteral("DESTILERIA SAN LORENZO S.A.C."));
    // The globals keep the raw YYYYMM period, while the status bar shows it as MM/YYYY.
    EXPECT_EQ(G().gPeriodo, QStringLiteral("200811"));
    EXPECT_EQ(G().gSemana, 3);
}

namespace {

// What the report run was given, as the sheets saw it.
struct Visto {
    // Filled by `ve` in member order: the brace list there relies on this order of fields.
    QString ruc, periodo, correl, orden;
    // Box number to value, as given to the sheets.
    std::map<int, QString> casillas;
    QString rectifica, cheque, banco;
    OpcionImpresion opcion = OpcionImpresion::Declaracion;
    // One flag per annex box, all false unless the context set them.
    std::array<bool, 7> anexos{};
};

// Sheets of a fixture: the declaration's four sheets and a listing of one sheet; with
// `falla` the first sheet fails as a query would.
class PrintRunTest : public PrintDialogTest {
protected:
    // Installs the same four sheets and one listing for both regimes, so rows before and from
    // 201910 run the same code.
    void SetUp() override {
        PrintDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // Returns sheet `i`. Only sheet 0 records the context and writes the font, four-sheet,
        // vertical and color tags, so a full run adds one Visto. With `falla`, it throws before
        // recording anything.
        auto hoja = [this](int i) {
            return [this, i](ContextoReporte& c) {
                if (i == 0) {
                    if (falla)
                        throw qxreport::ErrorReporte(qxreport::err::SinInformacion, QString());
                    ve(c);
                    for (const QString& tag :
                         {QString::fromLatin1(qxreport::etiqueta::kFuente),
                          qxreport::etiqueta::nHojas(4),
                          QString::fromLatin1(qxreport::etiqueta::kVertical),
                          QString::fromLatin1(qxreport::etiqueta::kColorPrograma)})
                        c.escritor.ImprimeLineaPos(tag);
                }
                // Every sheet prints "HOJA n", which the PDF test later finds on page 4.
                pCabeceraV(c, i);
                c.escritor.ImprimePos(1440, 2880, QStringLiteral("HOJA %1").arg(i + 1), false, 8,
                                      i);
            };
        };
        for (ProcedimientosRegimen* r : {&tabla.antes201910, &tabla.desde201910}) {
            for (int i = 0; i < 4; ++i)
                r->hojas.push_back(hoja(i));
            // The listing used by the Anexos option records the context and declares one
            // horizontal sheet, so its preview has a single sheet.
            r->listado = [this](ContextoReporte& c, int primera) {
                ve(c);
                c.escritor.ImprimeLineaPos(qxreport::etiqueta::nHojas(1));
                c.escritor.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kHorizontal));
                pCabeceraH(c, primera, QStringLiteral("1"));
                c.escritor.ImprimePos(1440, 2880, QStringLiteral("ANEXOS"), false, 8, primera);
            };
        }
    }
    void ve(const ContextoReporte& c) {
        vistos.append({c.numRuc, c.periodo, c.correl, c.nroOrden, c.casillas, c.rectifica,
                       c.nroCheque, c.bcoLibrad, c.opcion, c.anexos});
    }
    // The order matters. gMenuEnviadas is set before construction, because the dialog lists rows
    // when built. The sheets are installed before any run, and selecting the row is what sets the
    // globals.
    std::unique_ptr<frmImprimir> abre(bool enviadas, int fila) {
        G().gMenuEnviadas = enviadas;
        auto d = std::make_unique<frmImprimir>(frame.get());
        d->setTablaHojas(tabla);
        d->show();
        d->grilla()->setCurrentIndex(d->lista()->index(fila, 0));
        return d;
    }
    // Reads SPOOL in insertion order as "CodRep Archivo tip_doc_d Doc_id_d Usuario".
    static QStringList spool() {
        QStringList out;
        QSqlQuery q = G().gBase->select(
            QStringLiteral("SELECT CodRep, Archivo, tip_doc_d, Doc_id_d, Usuario FROM SPOOL "
                           "ORDER BY rowid"));
        while (q.next())
            out.append(QStringList{q.value(0).toString(), q.value(1).toString(),
                                   q.value(2).toString(), q.value(3).toString(),
                                   q.value(4).toString()}
                           .join(QLatin1Char(' ')));
        return out;
    }
    // Inserts one box into DET, or into HDET when `correl` is given. %2 and %3 add the extra
    // column and placeholder, so "HDET" with "001" binds six values instead of five.
    static bool casilla(const char* tabla, const QString& ruc, const char* periodo, int semana,
                        const char* numero, const char* valor, const char* correl = nullptr) {
        const bool h = correl != nullptr;
        QVariantList v{ruc, QString::fromLatin1(periodo), semana, QString::fromLatin1(numero),
                       QString::fromLatin1(valor)};
        if (h)
            v.append(QString::fromLatin1(correl));
        return G().gBase->exec(
            QStringLiteral("INSERT INTO %1 (tip_doc_d, doc_id_d, periodo, formulario, semana, "
                           "casilla, i_valor%2) VALUES (6, ?, ?, '0937', ?, ?, ?%3)")
                .arg(QString::fromLatin1(tabla), h ? QStringLiteral(", correl") : QString(),
                     h ? QStringLiteral(", ?") : QString()),
            v);
    }

    TablaHojas tabla;
    bool falla = false;
    QList<Visto> vistos;
};

} // namespace

TEST_F(PrintRunTest, PreliminarOffersThePageRangeThenPreviewsIt) {
    // Row 1 is admin's 10/2019.
    auto d = abre(false, 1); // the taxpayer's 10/2019
    int abiertas = 0;
    QString titulo, total;
    QList<int> hojas;
    // The first dialog is the page-range chooser. It asks for pages 2 to 3, and its own Preliminar
    // opens the preview, which is handled by the inner callback registered just before.
    qxtest::alAbrirse(
        [&](QDialog* w) {
            auto* rango = qobject_cast<frmImpxPag*>(w);
            ASSERT_NE(rango, nullptr);
            titulo = rango->windowTitle();
            total = rango->txtTotPaginas()->text();
            rango->txtPagDesde()->setText(QStringLiteral("2"));
            rango->txtPagHasta()->setText(QStringLiteral("3"));
            qxtest::alAbrirse(
                [&](QDialog* p) {
                    auto* preview = qobject_cast<frmPreview*>(p);
                    ASSERT_NE(preview, nullptr);
                    // Pages 2 to 3 come back here as sheets {1, 2}.
                    for (int i = 0; i < preview->iNumHojas(); ++i)
                        hojas.append(preview->hojaDe(i));
                    // A declaration saved meanwhile shows once the preview closes.
                    G().gBase->exec(
                        QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, estado) VALUES (6, ?, '199901', "
                                       "'0937', 0, 0)"),
                        {admin});
                },
                &abiertas);
            rango->Preliminar();
        },
        &abiertas);
    d->Preliminar();
    EXPECT_EQ(abiertas, 2);
    // The count of 4 comes from the nHojas(4) tag that sheet 0 writes.
    EXPECT_EQ(titulo, QStringLiteral("Impresión de 4 páginas"));
    EXPECT_EQ(total, QStringLiteral("4"));
    EXPECT_EQ(hojas, (QList<int>{1, 2}));
    // One run writes one spool row, with the first file number.
    EXPECT_EQ(spool(), QStringList{QStringLiteral("ZEQ001 00000001.PRN 6 ") + admin +
                                   QLatin1Char(' ') + G().gUsuario});
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].ruc, admin);
    EXPECT_EQ(vistos[0].periodo, QStringLiteral("201910"));
    EXPECT_EQ(vistos[0].opcion, OpcionImpresion::Declaracion);
    // The list was read again and the printed row is current again.
    EXPECT_EQ(d->lista()->rowCount(), 4);
    EXPECT_EQ(filaActual(d->grilla()), 1);
    EXPECT_EQ(G().gPeriodo, QStringLiteral("201910"));
    EXPECT_EQ(G().gModo, ModoAbrir);
}

TEST_F(PrintRunTest, AnexosAsksForAnAnnexThenPreviewsItsListing) {
    // Row 2 is admin's 11/2008 week 3, a period before 201910.
    auto d = abre(false, 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(d->chkAnexos(i)->isEnabled()) << i;
    d->OptImp(1)->click();
    // Every annex box, whatever the period (here one before 201910).
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(d->chkAnexos(i)->isEnabled()) << i;
    int abiertas = 0;
    // An empty callback only counts dialogs.
    qxtest::alAbrirse({}, &abiertas);
    // With no annex ticked, the run stops at a message: no dialog and no spool row.
    d->Preliminar();
    QCoreApplication::processEvents();
    EXPECT_EQ(abiertas, 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("Debe indicar el anexo"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Imprimir "));
    EXPECT_TRUE(spool().isEmpty());

    // The order of clicks does not matter: `anexos` comes out by index, 0 and 4.
    d->chkAnexos(4)->click();
    d->chkAnexos(0)->click();
    int hojas = 0;
    qxtest::alAbrirse(
        [&](QDialog* p) {
            auto* preview = qobject_cast<frmPreview*>(p);
            ASSERT_NE(preview, nullptr);
            hojas = preview->iNumHojas();
        },
        &abiertas);
    d->Preliminar(); // one sheet: the preview at once
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(hojas, 1);
    // The annex listing spools under its own CodRep, ZEQ003 against ZEQ001 for the declaration.
    EXPECT_EQ(spool(), QStringList{QStringLiteral("ZEQ003 00000001.PRN 6 ") + admin +
                                   QLatin1Char(' ') + G().gUsuario});
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].opcion, OpcionImpresion::Anexos);
    EXPECT_EQ(vistos[0].anexos,
              (std::array<bool, 7>{true, false, false, false, true, false, false}));
    EXPECT_EQ(vistos[0].periodo, QStringLiteral("200811"));
    EXPECT_EQ(filaActual(d->grilla()), 2);

    // Back to the declaration: every annex box off and cleared.
    d->OptImp(0)->click();
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(d->chkAnexos(i)->isEnabled()) << i;
        EXPECT_FALSE(d->chkAnexos(i)->isChecked()) << i;
    }
}

TEST_F(PrintRunTest, ImprimirPrintsEverySheetOfTheChosenDeclarationOnly) {
    // For 201910 week 0 the sheets get only boxes 101 and 871, so 721, 722 and 790 are not passed
    // as casillas. Of 200811, only week 3's box 102 reaches the second run.
    ASSERT_TRUE(casilla("DET", admin, "201910", 0, "101", "1500") &&
                casilla("DET", admin, "201910", 0, "721", "5.7") &&
                casilla("DET", admin, "201910", 0, "722", "RESUMEN") &&
                casilla("DET", admin, "201910", 0, "790", "20191001") &&
                casilla("DET", admin, "201910", 0, "871", "7") &&
                casilla("DET", admin, "200811", 3, "102", "20") &&
                // Same RUC and period, other week: not this declaration.
                casilla("DET", admin, "200811", 0, "103", "30"));
    // Only the 201910 header gets bank, cheque and rectifica.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("UPDATE CAB SET bcolibrad = '011', nrocheque = "
                                               "'00123', rectifica = '1' WHERE periodo = "
                                               "'201910'")));
    qxtest::DestinoPdf pdf;
    auto d = abre(false, 1);
    int abiertas = 0;
    qxtest::alAbrirse({}, &abiertas);
    // Imprimir runs row 1, then row 2, each without a range or preview dialog.
    d->Imprimir();
    d->grilla()->setCurrentIndex(d->lista()->index(2, 0));
    d->Imprimir();
    QCoreApplication::processEvents();
    EXPECT_EQ(abiertas, 0); // no page range, no preview
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].casillas,
              (std::map<int, QString>{{101, QStringLiteral("1500")}, {871, QStringLiteral("7")}}));
    EXPECT_EQ(vistos[0].banco, QStringLiteral("011"));
    EXPECT_EQ(vistos[0].cheque, QStringLiteral("00123"));
    EXPECT_EQ(vistos[0].rectifica, QStringLiteral("1"));
    // Nothing of the first declaration stays for the second.
    EXPECT_EQ(vistos[1].casillas, (std::map<int, QString>{{102, QStringLiteral("20")}}));
    EXPECT_EQ(vistos[1].banco, QString());
    EXPECT_EQ(vistos[1].cheque, QString());
    EXPECT_EQ(vistos[1].rectifica, QString());
    // One job per run, each with the four sheets as pages.
    EXPECT_EQ(pdf.trabajos(), 2);
    for (int trabajo : {1, 2}) {
        EXPECT_EQ(qxtest::infoPdf(pdf.trabajo(trabajo)).paginas, 4) << trabajo;
        EXPECT_TRUE(
            qxtest::textoPagina(pdf.trabajo(trabajo), 4).contains(QStringLiteral("HOJA 4")));
    }
    // One spool row per run.
    EXPECT_EQ(spool().size(), 2);
    EXPECT_TRUE(messages.empty());
}

// A link in the report folder under the next number is passed over, never written through.
TEST_F(PrintRunTest, ALinkUnderTheNextNumberIsPassedOver) {
    // A file outside the report folder, whose content must come out unchanged.
    const QString ajeno = inst.sysPath() + QStringLiteral("ajeno.dat");
    QFile f(ajeno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ajeno");
    f.close();
    const QString rpt = qx::toFsPath(G().gRutaRpt);
    auto contenido = [](const QString& ruta) {
        QFile archivo(ruta);
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    };
    // Makes the first file number taken by a link, so the run must move on to 00000002.PRN.
    ASSERT_TRUE(QFile::link(ajeno, QDir(rpt).filePath(QStringLiteral("00000001.PRN"))));
    qxtest::DestinoPdf pdf;
    auto d = abre(false, 1);
    d->Imprimir();
    EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();
    EXPECT_EQ(pdf.trabajos(), 1);
    EXPECT_EQ(contenido(ajeno), QByteArray("ajeno"));
    EXPECT_EQ(spool(), QStringList{QStringLiteral("ZEQ001 00000002.PRN 6 ") + admin +
                                   QLatin1Char(' ') + G().gUsuario});
    // The new file starts with the font tag that sheet 0 writes first.
    EXPECT_TRUE(contenido(QDir(rpt).filePath(QStringLiteral("00000002.PRN")))
                    .startsWith("<!font!>Courier New<!/font!>\r\n"));
}

TEST_F(PrintRunTest, SentCopiesPrintTheirOwnRows) {
    // Two sent copies of the same period with different correls; only correl 001's value 900 may
    // reach the sheets.
    ASSERT_TRUE(casilla("HDET", admin, "201901", 0, "101", "900", "001") &&
                casilla("HDET", admin, "201901", 0, "101", "111", "002"));
    auto d = abre(true, 1);
    // The sent list is jperez's 03/2019 then admin's 01/2019 correl 001, so row 1 is admin's.
    ASSERT_EQ(d->lista()->valor(1, 0), admin);
    int abiertas = 0;
    qxtest::alAbrirse({}, &abiertas);
    d->Preliminar();
    // With an empty callback, the range dialog goes no further, so only it counts.
    EXPECT_EQ(abiertas, 1); // the page range
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].correl, QStringLiteral("001"));
    // The order number comes from HCAB's norden, seeded as 12345678.
    EXPECT_EQ(vistos[0].orden, QStringLiteral("12345678"));
    EXPECT_EQ(vistos[0].casillas, (std::map<int, QString>{{101, QStringLiteral("900")}}));
}

TEST_F(PrintRunTest, AFailedRunShowsNothingMore) {
    // Sheet 0 throws, so neither run opens a dialog or a print job.
    falla = true;
    qxtest::DestinoPdf pdf;
    auto d = abre(false, 0);
    int abiertas = 0;
    qxtest::alAbrirse({}, &abiertas);
    d->Preliminar();
    d->Imprimir();
    QCoreApplication::processEvents();
    EXPECT_EQ(abiertas, 0);
    EXPECT_EQ(pdf.trabajos(), 0);
    // One message for each of the two runs.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("No Existe Información a Imprimir.Verifique."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Impresión"));
}
