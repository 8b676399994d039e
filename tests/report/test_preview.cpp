/*
 * Tests the report preview window, the page-range dialog and the range check. The fixture points
 * the report folder at a temporary directory and writes a four-sheet test report there. Each
 * preview test loads that file by name and drives the toolbar actions by their object names. It
 * finds which sheet a surface shows by grabbing the surface and looking for the box drawn at that
 * sheet's height. Other tests cover the background colour tag, missing, damaged and badly named
 * files, the scroll bars, the order of validaRango's checks and the dialog's layout in twips.
 */
#include "fixture.h"
#include "frmimpxpag.h"
#include "frmpreview.h"
#include "impresos.h"
#include "messages.h"
#include "programstate.h"
#include "qtprint.h"
#include "reportesprueba.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qx937;
using qxreport::RangoHojas;

namespace {

// Every test writes this name into the temporary report folder and opens it from there.
constexpr char kNombre[] = "00000007.PRN";

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        // The report folder is held with a trailing backslash, so file names are appended
        // directly.
        G().gRutaRpt = dir.path() + QStringLiteral("\\");
        // Four sheets let paging be tested past both ends.
        ASSERT_TRUE(escribe(qxtest::reporteDeHojas(4)));
    }
    void TearDown() override { resetProgramState(); }

    bool escribe(const QStringList& lineas) {
        return qxtest::escribeReporte(dir.filePath(QString::fromLatin1(kNombre)), lineas);
    }
    // Triggers the toolbar action tlbPrevia_<boton>; the tests use 2 for the previous sheet, 3 for
    // the next and 4 for printing.
    static void accion(frmPreview& p, int boton) {
        p.findChild<QAction*>(QStringLiteral("tlbPrevia_%1").arg(boton))->trigger();
    }
    // The sheets whose box shows on a surface, each box found by the line of its top.
    static QList<int> cuadrosEn(QWidget* superficie) {
        // Up to 8 sheet positions are tried. Each sheet's box top lies kCuadroPaso twips below the
        // previous one, starting at kCuadroY, and is divided by 15 to get pixels. A black pixel at
        // x 300 counts as that sheet's box.
        const QImage img = superficie->grab().toImage();
        QList<int> hojas;
        for (int s = 0; s < 8; ++s) {
            const int y = (qxtest::kCuadroY + qxtest::kCuadroPaso * s) / 15;
            // Looking one pixel up and down absorbs the rounding of the division.
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(300, y + dy) == QColor(Qt::black)) {
                    hojas.append(s);
                    break;
                }
        }
        return hojas;
    }

    QTemporaryDir dir;
    qxtest::ScriptedMessages mensajes;
};

TEST_F(PreviewTest, ShowsEverySheetPaintedFromItsItems) {
    frmPreview preview(nullptr, QString::fromLatin1(kNombre));
    ASSERT_TRUE(preview.Form_Load());
    preview.show();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Presentación Preliminar"));
    ASSERT_EQ(preview.iNumHojas(), 4);
    // The background of the Color tag, &H00FFFFC0: blue FF, green FF, red C0.
    EXPECT_EQ(preview.fondo(), QColor(0xC0, 0xFF, 0xFF));

    // A picture of the window on its first sheet, for a person to look at.
    QCoreApplication::processEvents();
    // The picture goes to the artifact folder set at build time, which is created if it does not
    // exist.
    const QString artefactos = QStringLiteral(QX_ARTIFACT_DIR);
    QDir().mkpath(artefactos);
    EXPECT_TRUE(preview.grab().save(artefactos + QStringLiteral("/preview_hoja1.png")));
    const QImage hoja1 = preview.picPrevia(0)->grab().toImage();
    // A point near the corner shows the background rather than the sheet's drawing.
    EXPECT_EQ(hoja1.pixelColor(40, 40), QColor(0xC0, 0xFF, 0xFF));

    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(preview.iNroHoja(), n);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(preview.picPrevia(i)->isVisible(), i == n);
        // Each surface draws only its own sheet's box.
        EXPECT_EQ(cuadrosEn(preview.picPrevia(n)), QList<int>{n});
        accion(preview, 3); // Pag Sgt
    }
    // Past the last sheet nothing moves; back to the first and no further.
    EXPECT_EQ(preview.iNroHoja(), 3);
    // Five backward steps from the last sheet reach the first and stop there.
    for (int i = 0; i < 5; ++i)
        accion(preview, 2);
    EXPECT_EQ(preview.iNroHoja(), 0);
    EXPECT_TRUE(mensajes.empty());
}

// A range of sheets 2 to 3 loads two surfaces, mapped to report sheets 1 and 2 counting from 0.
// Printing sends only those two pages to the PDF, and the preview keeps its place. The full range
// 1 to 4 maps one to one.
TEST_F(PreviewTest, ARangeIsShownFromItsFirstSheetAndPrintedAlone) {
    qxtest::DestinoPdf pdf;
    frmPreview preview(nullptr, QString::fromLatin1(kNombre), RangoHojas{2, 3});
    ASSERT_TRUE(preview.Form_Load());
    preview.show();
    ASSERT_EQ(preview.iNumHojas(), 2);
    EXPECT_EQ(preview.hojaDe(0), 1);
    EXPECT_EQ(preview.hojaDe(1), 2);
    EXPECT_EQ(cuadrosEn(preview.picPrevia(0)), QList<int>{1});
    accion(preview, 3);
    // The second forward step on a two-sheet range stays on the last sheet.
    accion(preview, 3);
    EXPECT_EQ(preview.iNroHoja(), 1);
    EXPECT_EQ(cuadrosEn(preview.picPrevia(1)), QList<int>{2});

    accion(preview, 4); // Imprimir: exactly the range
    const qxtest::InfoPdf info = qxtest::infoPdf(pdf.trabajo(1));
    EXPECT_EQ(info.paginas, 2);
    // The first text on each PDF page names its sheet, counting from 1.
    EXPECT_EQ(qxtest::textoPagina(pdf.trabajo(1), 1).value(0), QStringLiteral("HOJA 2"));
    EXPECT_EQ(qxtest::textoPagina(pdf.trabajo(1), 2).value(0), QStringLiteral("HOJA 3"));
    // The preview stays as it was.
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.iNroHoja(), 1);
    accion(preview, 2);
    EXPECT_EQ(preview.iNroHoja(), 0);

    frmPreview entero(nullptr, QString::fromLatin1(kNombre), RangoHojas{1, 4});
    ASSERT_TRUE(entero.Form_Load());
    ASSERT_EQ(entero.iNumHojas(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entero.hojaDe(i), i);
    EXPECT_TRUE(mensajes.empty());
}

// Bars move in twips and sheets in pixels. The sheet starts 6 pixels left of the frame. Vertical
// 4500 puts the sheet at -300, which is 4500 / 15. Horizontal 1500 puts it at -100, replacing the
// -6 start rather than adding to it.
TEST_F(PreviewTest, ScrollBarsMoveTheSheetAndPagingPutsItBackOnTop) {
    frmPreview preview(nullptr, QString::fromLatin1(kNombre));
    ASSERT_TRUE(preview.Form_Load());
    preview.show();
    EXPECT_EQ(preview.vsbPic()->maximum(), 11000);
    EXPECT_EQ(preview.vsbPic()->singleStep(), 400);
    EXPECT_EQ(preview.HScroll1()->maximum(), 6900);
    EXPECT_EQ(preview.HScroll1()->singleStep(), 45);
    QWidget* hoja = preview.picPrevia(0);
    EXPECT_EQ(hoja->pos(), QPoint(-6, 0)); // 100 twips left of the frame
    preview.vsbPic()->setValue(4500);
    EXPECT_EQ(hoja->y(), -300);
    preview.HScroll1()->setValue(1500);
    EXPECT_EQ(hoja->x(), -100);
    // Paging puts the vertical bar back at 0, while the next sheet keeps the horizontal offset.
    accion(preview, 3);
    EXPECT_EQ(preview.vsbPic()->value(), 0);
    EXPECT_EQ(preview.picPrevia(1)->pos(), QPoint(-100, 0));
}

// A value with the high bit set, as in &H80000005&, is taken from the palette: 5 gives Base and
// 0x8000000F gives Button. Other values are read as blue, green, red, so 0x000080FF becomes red
// FF, green 80, blue 00.
TEST_F(PreviewTest, BackgroundOfASystemColour) {
    ASSERT_TRUE(
        escribe(qxtest::reporteDeHojas(1, QStringLiteral("V"), QStringLiteral("&H80000005&"))));
    frmPreview preview(nullptr, QString::fromLatin1(kNombre));
    ASSERT_TRUE(preview.Form_Load());
    EXPECT_EQ(preview.fondo(), QApplication::palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(colorDeReporte({0x8000000F}),
              QApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(colorDeReporte({0x000080FF}), QColor(0xFF, 0x80, 0x00));
}

// A missing file still loads, with one surface mapped to -1 and a message. A colour tag the reader
// rejects makes the load fail, with a technical message under the title "Impresión".
TEST_F(PreviewTest, AMissingFileOpensEmptyADamagedOneDoesNotOpen) {
    frmPreview falta(nullptr, QStringLiteral("00000099.PRN"));
    EXPECT_TRUE(falta.Form_Load());
    EXPECT_EQ(falta.iNumHojas(), 1);
    EXPECT_EQ(falta.hojaDe(0), -1);
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.last().text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Error al Imprimir"));

    ASSERT_TRUE(escribe(
        {QStringLiteral("<!nHojas!>1<!/nHojas!>"), QStringLiteral("<!Color!>&HZZ&<!/Color!>")}));
    frmPreview danado(nullptr, QString::fromLatin1(kNombre));
    EXPECT_FALSE(danado.Form_Load());
    ASSERT_EQ(mensajes.shown().size(), 2);
    EXPECT_TRUE(mensajes.last().text.startsWith(QStringLiteral("Error Técnico : ( 13) El reporte")))
        << mensajes.last().text.toStdString();
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Impresión"));
}

// A failure of the loading outside the reading of the file is told, with the pointer back to
// normal, and the preview is not shown.
TEST_F(PreviewTest, ALoadThatFailsOutsideTheReadingIsTold) {
    // A name that climbs out of the report folder fails the load with error 52, a critical message
    // and no override cursor left behind.
    frmPreview preview(nullptr, QStringLiteral("../00000007.PRN"));
    EXPECT_FALSE(preview.Form_Load());
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.last().text,
              QStringLiteral("Error tecnico:  52\nNombre de archivo de reporte incorrecto "
                             "'../00000007.PRN'\nIntente nuevamente por favor."));
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Error"));
    EXPECT_EQ(mensajes.last().flags, qx::mb::Critical);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// validaRango checks in this order: start present, start at least 1, start not above the total,
// end present, start not above end. Values are read as decimals and rounded half to even, so "2.5"
// gives 2, "3.5" gives 4 and "0.6" gives 1. A lone point fails as below 1, and an end past the
// total is accepted.
TEST(RangoDePaginas, ChecksInOrder) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char16_t* mensaje; // empty: accepted
        int primera, ultima;
    };
    const Caso casos[] = {
        {"", "4", u"Ingrese página de inicio", 0, 0},
        {"  ", "4", u"Ingrese página de inicio", 0, 0},
        {"0", "4", u"Página inicial debe ser a partir de 1", 0, 0},
        {".", "4", u"Página inicial debe ser a partir de 1", 0, 0},
        {"5", "9", u"Página inicial no debe ser mayor a total de páginas del reporte", 0, 0},
        {"2", " ", u"Ingrese página de Fin", 0, 0},
        {"3", "2", u"La página inicial no debe ser mayor a la página final", 0, 0},
        {"2", "3", u"", 2, 3},
        {"1", "15", u"", 1, 15}, // an end beyond the report is taken
        {" 1 ", "4", u"", 1, 4},
        {"2.5", "3.5", u"", 2, 4}, // halves to the even page
        {"0.6", "1", u"", 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " - " + c.hasta);
        const RangoPedido r = validaRango(QString::fromLatin1(c.desde),
                                          QString::fromLatin1(c.hasta), QStringLiteral("4"));
        EXPECT_EQ(r.mensaje, QString::fromUtf16(c.mensaje));
        // An empty expected message means a range must come back.
        if (c.mensaje[0] == 0) {
            ASSERT_TRUE(r.rango);
            EXPECT_EQ(r.rango->desde, c.primera);
            EXPECT_EQ(r.rango->hasta, c.ultima);
        } else {
            EXPECT_FALSE(r.rango);
        }
    }
}

// The notice is one text at its place, with the sheet count lying over the blanks of its
// first line, so the sentence reads with the number; nothing is cut.
TEST_F(PreviewTest, PageRangeDialogStandsAtItsPlaces) {
    frmImpxPag dialogo;
    dialogo.prepara(12, QString::fromLatin1(kNombre));
    dialogo.show();
    auto lugar = [&](const char* nombre) {
        QWidget* w = dialogo.findChild<QWidget*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w ? w->geometry() : QRect();
    };
    // The layout figures are in twips, 15 to a pixel, and are divided down here to compare with
    // widget geometry.
    auto twips = [](int x, int y, int ancho, int alto) {
        return QRect(x / 15, y / 15, ancho / 15, alto / 15);
    };
    EXPECT_EQ(dialogo.size(), QSize(5625 / 15, 2880 / 15));
    EXPECT_EQ(lugar("Text1"), twips(120, 120, 5355, 1095));
    EXPECT_EQ(lugar("txtTotPaginas"), twips(2760, 120, 735, 255));
    EXPECT_EQ(lugar("Frame1"), twips(180, 1320, 5235, 915));
    EXPECT_EQ(lugar("txtPagDesde").topLeft(), twips(900, 300, 0, 0).topLeft());
    EXPECT_EQ(lugar("txtPagHasta").topLeft(), twips(2640, 300, 0, 0).topLeft());
    EXPECT_EQ(lugar("cmdAccion_0"), twips(2100, 2400, 1620, 375));
    EXPECT_EQ(lugar("cmdAccion_1"), twips(3840, 2400, 1620, 375));

    auto* texto = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->toPlainText(),
              QStringLiteral("El reporte generado contiene                  páginas. Su consulta \n"
                             "puede ocasionar la caida del programa debido a la saturación \n"
                             "de la memoria de la computadora.\n"));
    EXPECT_TRUE(texto->isReadOnly());
    EXPECT_TRUE(texto->font().bold());
    auto x = [&](int posicion) {
        QTextCursor c(texto->document());
        c.setPosition(posicion);
        return texto->mapTo(&dialogo, texto->cursorRect(c).topLeft()).x();
    };
    const QString primera = texto->document()->firstBlock().text();
    const QRect total = lugar("txtTotPaginas");
    // The count box lies between the end of "contiene" and the start of "páginas", over the run of
    // blanks in the text.
    EXPECT_LE(x(int(primera.indexOf(QStringLiteral("contiene")) + 8)), total.left());
    EXPECT_GE(x(int(primera.indexOf(QStringLiteral("páginas")))), total.right());
    // No line of the notice runs past Text1's right edge, and the whole text fits the viewport's
    // height.
    for (QTextBlock b = texto->document()->firstBlock(); b.isValid(); b = b.next())
        EXPECT_LE(x(b.position() + b.length() - 1), lugar("Text1").right())
            << b.text().toStdString();
    EXPECT_LE(texto->document()->size().height(), texto->viewport()->height());
    EXPECT_EQ(dialogo.txtTotPaginas()->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialogo.txtTotPaginas()->font().bold());
    EXPECT_EQ(dialogo.txtTotPaginas()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    qxtest::guardaImagen(&dialogo, QStringLiteral("frmImpxPag"));
}

// The dialog starts with the range 1 to 15; prepara then sets the total, the caption and the end
// of the range to the page count.
TEST_F(PreviewTest, PageRangeDialogPreviewsTheRangeAndStaysOpen) {
    frmImpxPag dialogo;
    EXPECT_EQ(dialogo.txtPagDesde()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogo.txtPagHasta()->text(), QStringLiteral("15"));
    dialogo.prepara(4, QString::fromLatin1(kNombre));
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Impresión de 4 páginas"));
    EXPECT_EQ(dialogo.txtTotPaginas()->text(), QStringLiteral("4"));
    EXPECT_EQ(dialogo.txtPagHasta()->text(), QStringLiteral("4"));

    // Only digits, the point, blanks and Backspace are typed.
    dialogo.txtPagDesde()->clear();
    // Letters and the minus sign are dropped as they are typed.
    QTest::keyClicks(dialogo.txtPagDesde(), QStringLiteral("a2-x"));
    EXPECT_EQ(dialogo.txtPagDesde()->text(), QStringLiteral("2"));

    // A refusal is told under the dialog's caption and shows nothing.
    dialogo.txtPagHasta()->setText(QStringLiteral("1"));
    int abiertas = 0;
    // Counts previews opened during the refused call, which must stay at zero.
    qxtest::alAbrirse({}, &abiertas);
    dialogo.Preliminar();
    QCoreApplication::processEvents();
    EXPECT_EQ(abiertas, 0);
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.last().text,
              QStringLiteral("La página inicial no debe ser mayor a la página final"));
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Impresión de 4 páginas"));
    EXPECT_EQ(mensajes.last().flags, qx::mb::Critical);

    dialogo.txtPagHasta()->setText(QStringLiteral("3"));
    QList<int> hojas;
    // The preview opened for pages 2 to 3 reports its sheets as 1 and 2, counting from 0; the
    // dialog stays open and no new message appears.
    qxtest::alAbrirse(
        [&](QDialog* d) {
            auto* p = qobject_cast<frmPreview*>(d);
            ASSERT_NE(p, nullptr);
            for (int i = 0; i < p->iNumHojas(); ++i)
                hojas.append(p->hojaDe(i));
        },
        &abiertas);
    dialogo.Preliminar();
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(hojas, (QList<int>{1, 2}));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(mensajes.shown().size(), 1);
}

} // namespace
