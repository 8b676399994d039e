/*
 * Tests the report writer Escritor and the reader functions against each other: what the writer
 * puts in a Windows-1252, CR LF file must come back item for item from LeeReporte. The writer
 * tests cover line positions, automatic sheet breaks, refusal of names already taken and numeric
 * overflow. The reader tests cover the rule for each line kind, colours, stopping at the first bad
 * line and counting sheets. EscritorTest opens a fresh writer on a file in a temporary folder, and
 * its lineas() closes that writer, so it comes last.
 */
#include "archivos.h"
#include "escritor.h"
#include "lector.h"
#include "qtprint.h"
#include "textcodec.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace qxreport;

namespace {

// Every other field stays at its default, so an expected item compares equal only when the reader
// also leaves those fields unset.
ItemReporte item(TipoItem tipo) {
    ItemReporte i;
    i.tipo = tipo;
    return i;
}

class EscritorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // dir is declared before ruta, so the temporary folder exists when its path is taken.
    QString ruta = dir.filePath(QStringLiteral("00000001.PRN"));
    Escritor e;

    void SetUp() override { e.abre(ruta); }
    // The file's lines once closed.
    QStringList lineas() {
        // Closing before reading makes the file complete; the final CR LF leaves an empty last
        // element, which the expected lists include.
        e.cierra();
        return qx::fromCp1252(qxtest::contenido(ruta)).split(QStringLiteral("\r\n"));
    }
};

TEST_F(EscritorTest, EveryItemKindComesBackFromTheReader) {
    e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kFuente));
    e.ImprimeLineaPos(etiqueta::nHojas(4));
    e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kVertical));
    e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kColorPrograma));
    e.ImprimePos(300, 350, QStringLiteral("VELUN"), true, 16, 0);
    // Within text the field separator comes out as a broken bar and the CR LF as two spaces, so
    // the record keeps its seven fields; blanks at both ends are kept.
    e.ImprimePos(3150, 1450, QStringLiteral("  ÁNGELA | HNOS.\r\nS.A.  "), false, 8, 0);
    e.ImprimeCuadro(150, 300, 1700, 1640, 0);
    e.pNuevaHoja();
    // The markup's extreme numbers, on sheet 1 after the break, are written as -32768 and 32767.
    e.ImprimePos(kMinimoMarcado, kMaximoMarcado, QString(), false, 9, 1);
    e.cierra();

    const QByteArray bytes = qxtest::contenido(ruta);
    EXPECT_TRUE(bytes.endsWith("pPos|-32768|32767||False|9|1|\r\n"));
    EXPECT_TRUE(bytes.contains("|  \xC1NGELA \xA6 HNOS.  S.A.  |False|8|0|\r\n")) << bytes.data();

    const LecturaReporte l = LeeReporte(ruta);
    ASSERT_TRUE(l.ok()) << l.error.toStdString();
    auto texto = [](int x, int y, QString t, bool b, int size, int hoja) {
        ItemReporte i = item(TipoItem::Texto);
        i.x = x, i.y = y, i.texto = t, i.negrita = b, i.tamanio = size, i.hoja = hoja;
        return i;
    };
    ItemReporte fuente = item(TipoItem::Fuente);
    fuente.texto = QStringLiteral("Courier New");
    ItemReporte hojas = item(TipoItem::NumeroHojas);
    // The sheet count is read both as text and into tamanio.
    hojas.texto = QStringLiteral("4"), hojas.tamanio = 4;
    ItemReporte orientacion = item(TipoItem::Orientacion);
    orientacion.texto = QStringLiteral("V");
    ItemReporte color = item(TipoItem::Color);
    // 16777152 is 0xFFFFC0; the checks below read blue from its high byte (0xFF) and red from its
    // low byte (0xC0).
    color.texto = QStringLiteral("&H00FFFFC0&"), color.color = {16777152};
    ItemReporte cuadro = item(TipoItem::Cuadro);
    cuadro.x = 150, cuadro.y = 300, cuadro.x2 = 1700, cuadro.y2 = 1640;
    const QList<ItemReporte> esperados{
        fuente,
        hojas,
        orientacion,
        color,
        texto(300, 350, QStringLiteral("VELUN"), true, 16, 0),
        texto(3150, 1450, QStringLiteral("  ÁNGELA ¦ HNOS.  S.A.  "), false, 8, 0),
        cuadro,
        item(TipoItem::NuevaHoja),
        texto(kMinimoMarcado, kMaximoMarcado, QString(), false, 9, 1),
    };
    EXPECT_EQ(l.reporte.items, esperados);
    EXPECT_EQ(l.reporte.nHojas, 4);
    EXPECT_FALSE(l.reporte.horizontal());
    ASSERT_TRUE(l.reporte.color);
    EXPECT_FALSE(l.reporte.color->esSistema());
    EXPECT_EQ(l.reporte.color->azul(), 0xFF);
    EXPECT_EQ(l.reporte.color->rojo(), 0xC0);
}

TEST_F(EscritorTest, PlainLinesStandBelowTheCallersTop) {
    // Each plain line moves posY down one step before it is written: from 1810 the lines land at
    // 1985 and 2160, at x 10, size 8, not bold, sheet 0.
    e.posY = 1810;
    e.ImprimeLineaPos(QStringLiteral("  primera  "));
    QString vacia;
    // ImprimeLineaPos replaces its argument with the record it wrote, even for an empty text.
    e.ImprimeLineaPos(vacia);
    EXPECT_EQ(vacia, QStringLiteral("pPos|10|2160||False|8|0|")); // the caller sees the record
    // A positioned item neither moves posY nor counts as a line of the sheet.
    e.ImprimePos(100, 200, QStringLiteral("no cuenta"), false, 8, 0);
    EXPECT_EQ(e.posY, 2160);
    EXPECT_EQ(e.lineasEnHoja, 2);
    EXPECT_EQ(lineas(),
              (QStringList{QStringLiteral("pPos|10|1985|  primera  |False|8|0|"),
                           QStringLiteral("pPos|10|2160||False|8|0|"),
                           QStringLiteral("pPos|100|200|no cuenta|False|8|0|"), QString()}));
}

// The four tags count toward the first sheet; the writer's own break follows the last line
// of a full sheet even when nothing follows, and plain lines go on from the top.
TEST_F(EscritorTest, SheetBreakAfterTheLastLineOfAFullSheet) {
    struct Caso {
        int lineasHoja;
        int tope;
    };
    // Runs once with the listings' lines per sheet and top, and once with the summary's line count
    // and a top of 0.
    for (const Caso c :
         {Caso{lineasPorHoja(kAnchoReporte), kTopeListados}, Caso{kLineasResumen, 0}}) {
        SCOPED_TRACE(c.lineasHoja);
        // abre refuses a name already taken, so the previous case's file is removed before the
        // same path is opened again.
        e.retira();
        e.abre(ruta);
        e.lineasHoja = c.lineasHoja;
        e.tope = c.tope;
        e.reinicia();
        e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kFuente));
        e.ImprimeLineaPos(etiqueta::nHojas(2));
        e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kHorizontal));
        e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kColorPrograma));
        for (int i = 5; i <= c.lineasHoja; ++i)
            e.ImprimeLineaPos(QStringLiteral("linea %1").arg(i));
        // Once the sheet is full the writer is already on sheet 2, with no lines and posY back at
        // tope, though nothing else was written.
        EXPECT_EQ(e.hoja, 2);
        EXPECT_EQ(e.lineasEnHoja, 0);
        EXPECT_EQ(e.posY, c.tope);
        e.ImprimeLineaPos(QString::fromLatin1(etiqueta::kColorVentana)); // dropped, not counted
        e.ImprimePos(1, 1, QString::fromLatin1(etiqueta::kFuente), false, 8, 1); // dropped
        e.ImprimeLineaPos(QStringLiteral("siguiente"));
        EXPECT_EQ(e.lineasEnHoja, 1);
        const QStringList l = lineas();
        // lineasHoja records, the break, the one counted line and the empty element after the
        // final CR LF.
        ASSERT_EQ(l.size(), c.lineasHoja + 3);
        EXPECT_EQ(l[c.lineasHoja - 1], QStringLiteral("pPos|10|%1|linea %2|False|8|0|")
                                           .arg(c.tope + (c.lineasHoja - 4) * kPasoLinea)
                                           .arg(c.lineasHoja));
        EXPECT_EQ(l[c.lineasHoja], QStringLiteral("pNuevaHoja"));
        // The record's sheet field reads 1 here while e.hoja read 2.
        EXPECT_EQ(l[c.lineasHoja + 1],
                  QStringLiteral("pPos|10|%1|siguiente|False|8|1|").arg(c.tope + kPasoLinea));
    }
}

TEST_F(EscritorTest, ListingStartsItsOwnSheet) {
    e.tope = kTopeListados;
    e.reinicia();
    e.ImprimeLineaPos(QStringLiteral("a"));
    // nuevaHojaDeLineas(1) writes a break of its own with a single line on the sheet.
    e.nuevaHojaDeLineas(1);
    e.ImprimePos(0, 0, QString::fromLatin1(kNuevaHoja), true, 8, 7); // the break alone
    // After the two breaks, b starts one step below the listings' top again, with sheet field 1.
    e.ImprimeLineaPos(QStringLiteral("b"));
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("pPos|10|1985|a|False|8|0|"),
                                     QStringLiteral("pNuevaHoja"), QStringLiteral("pNuevaHoja"),
                                     QStringLiteral("pPos|10|1985|b|False|8|1|"), QString()}));
}

TEST(Escritor, OpeningInAMissingFolderFails) {
    QTemporaryDir dir;
    Escritor e;
    try {
        // The RPT folder was never created, so abre fails with RutaNoEncontrada instead of
        // creating it.
        e.abre(dir.filePath(QStringLiteral("RPT/00000001.PRN")));
        FAIL() << "opened";
    } catch (const ErrorReporte& ex) {
        EXPECT_EQ(ex.numero(), err::RutaNoEncontrada);
    }
    EXPECT_FALSE(e.abierto());
    // A writer left closed by a failed abre throws on a later write instead of writing nowhere.
    EXPECT_THROW(e.ImprimeLineaPos(QStringLiteral("x")), ErrorReporte);
}

// A report file is always a new file: a name already taken, by a file or by a link (to a
// file or to nothing), is refused with the file named, and what it holds or points to stays.
TEST(Escritor, OpensOnlyANewFile) {
    QTemporaryDir dir;
    const QString ajeno = dir.filePath(QStringLiteral("ajeno.dat"));
    QFile f(ajeno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ajeno");
    f.close();
    const QString archivo = dir.filePath(QStringLiteral("00000001.PRN"));
    const QString enlace = dir.filePath(QStringLiteral("00000002.PRN"));
    const QString colgante = dir.filePath(QStringLiteral("00000003.PRN"));
    // Three names taken three ways: a copy of the file, a link to it and a link to a file that
    // does not exist.
    ASSERT_TRUE(QFile::copy(ajeno, archivo));
    ASSERT_TRUE(QFile::link(ajeno, enlace));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("falta.dat")), colgante));
    for (const QString& ruta : {archivo, enlace, colgante}) {
        SCOPED_TRACE(ruta.toStdString());
        Escritor e;
        try {
            e.abre(ruta);
            FAIL() << "opened";
        } catch (const ErrorReporte& ex) {
            EXPECT_EQ(ex.numero(), err::ArchivoExiste);
            EXPECT_EQ(ex.descripcion(), QStringLiteral("Ya existe el archivo '%1'").arg(ruta));
        }
        EXPECT_FALSE(e.abierto());
        e.retira(); // nothing of its own to remove
    }
    // Neither the original nor the copy was overwritten, and both links are still links, the
    // dangling one still pointing at nothing.
    EXPECT_EQ(qxtest::contenido(ajeno), QByteArray("ajeno"));
    EXPECT_EQ(qxtest::contenido(archivo), QByteArray("ajeno"));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_TRUE(QFileInfo(colgante).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("falta.dat"))));

    // Its own file, half written, goes.
    Escritor e;
    const QString nuevo = dir.filePath(QStringLiteral("00000004.PRN"));
    e.abre(nuevo);
    e.ImprimeLineaPos(QStringLiteral("a medias"));
    // retira closes the writer and deletes the file it created.
    e.retira();
    EXPECT_FALSE(e.abierto());
    EXPECT_FALSE(QFileInfo::exists(nuevo));
}

// Nothing is written that the reader would refuse: a number beyond the markup's range is an
// overflow, and the line is not written.
TEST_F(EscritorTest, NumbersStayWithinTheMarkupsRange) {
    int p = 1810;
    // AvanzaLinea adds the step to p and returns the new value as text: 1810 + 175 gives 1985.
    EXPECT_EQ(AvanzaLinea(p, 175), QStringLiteral("1985"));
    EXPECT_EQ(p, 1985);
    p = kMaximoMarcado - 175;
    // Reaching 32767 exactly is allowed; one more throws and leaves p at the maximum.
    EXPECT_EQ(AvanzaLinea(p, 175), QStringLiteral("32767"));
    EXPECT_THROW(AvanzaLinea(p, 1), ErrorReporte);
    EXPECT_EQ(p, kMaximoMarcado);
    p = INT_MAX - 100;
    // Near INT_MAX the sum would overflow int; the call throws and p is left unchanged.
    EXPECT_THROW(AvanzaLinea(p, 175), ErrorReporte);
    EXPECT_EQ(p, INT_MAX - 100);

    e.posY = kMaximoMarcado;
    // From the maximum, a plain line's next step would leave the range, so the write throws.
    EXPECT_THROW(e.ImprimeLineaPos(QStringLiteral("fuera")), ErrorReporte);
    // Six writes, each with one field out of range: x 32768, y -32769, a huge size, sheet INT_MAX,
    // a box bottom of 40000 and a box sheet of -40000.
    const std::function<void()> fuera[] = {
        [&] { e.ImprimePos(kMaximoMarcado + 1, 0, QStringLiteral("x"), false, 8, 0); },
        [&] { e.ImprimePos(0, kMinimoMarcado - 1, QStringLiteral("x"), false, 8, 0); },
        [&] { e.ImprimePos(0, 0, QStringLiteral("x"), false, 2000000000, 0); },
        [&] { e.ImprimePos(0, 0, QStringLiteral("x"), false, 8, INT_MAX); },
        [&] { e.ImprimeCuadro(0, 0, 0, 40000, 0); },
        [&] { e.ImprimeCuadro(0, 0, 0, 0, -40000); },
    };
    for (const auto& escribe : fuera) {
        try {
            escribe();
            ADD_FAILURE() << "written";
        } catch (const ErrorReporte& ex) {
            EXPECT_EQ(ex.numero(), err::Desbordamiento);
        }
    }
    // The file ends up empty: none of the throwing writes left a record, and split gives one empty
    // string.
    EXPECT_EQ(lineas(), QStringList{QString()});
}

TEST(Lector, ReadingRuleOfALine) {
    struct Caso {
        const char* linea;
        TipoItem tipo;
        int x, y, hoja;
        const char* texto;
    };
    // 12.5 reads as 12, 7x as 7, abc and an empty field as 0; the text field keeps its blanks,
    // fields past the box's last are ignored, and tag values are trimmed.
    const Caso casos[] = {
        {"pNuevaHoja", TipoItem::NuevaHoja, 0, 0, 0, ""},
        {"  pNuevaHoja  ", TipoItem::NuevaHoja, 0, 0, 0, ""},
        {"pPos| 12.5 |7x|  a b  | True |8|3|", TipoItem::Texto, 12, 7, 3, "  a b  "},
        {"pPos|abc||t|False|8||", TipoItem::Texto, 0, 0, 0, "t"},
        {"pPosVerti|100|200|ABC|False|8|2|", TipoItem::TextoVertical, 100, 200, 2, "ABC"},
        {"pCuadro|1|2|3|4|5|sobra", TipoItem::Cuadro, 1, 2, 5, ""},
        {"pPos|-32768|32767|t|False|8|32767|", TipoItem::Texto, -32768, 32767, 32767, "t"},
        {"<!Orientacion!> H <!/Orientacion!>", TipoItem::Orientacion, 0, 0, 0, "H"},
        {"<!font!>Courier New<!/font!>", TipoItem::Fuente, 0, 0, 0, "Courier New"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        QString error;
        const auto item = leeLinea(QString::fromLatin1(c.linea), &error);
        ASSERT_TRUE(item) << error.toStdString();
        EXPECT_EQ(item->tipo, c.tipo);
        EXPECT_EQ(item->x, c.x);
        EXPECT_EQ(item->y, c.y);
        EXPECT_EQ(item->hoja, c.hoja);
        EXPECT_EQ(item->texto, QString::fromLatin1(c.texto));
    }
    QString error;
    // Bold is true only for True, blanks around it allowed; lowercase true reads as false.
    EXPECT_TRUE(leeLinea(QStringLiteral("pPos|1|2|t| True |8|0|"), &error)->negrita);
    EXPECT_FALSE(leeLinea(QStringLiteral("pPos|1|2|t|true|8|0|"), &error)->negrita);
    // Other head words are passed over, without an error.
    for (const char* ignorada : {"ppos|1|2|t|False|8|0|", "<!otra!>x<!/otra!>", "pLinea|1|"}) {
        EXPECT_FALSE(leeLinea(QString::fromLatin1(ignorada), &error)) << ignorada;
        EXPECT_TRUE(error.isEmpty()) << ignorada;
    }
    // Lines no writer produces stop the reading.
    for (const char* mala : {"", "texto suelto", "pPos|1|2|t|False|8|0", "<!nHojas!>4",
                             "pCuadro|1|2|3|99999999999|0|", "pPos|1|2|t|False|8|32768|",
                             "pPos|1|-32769|t|False|8|0|", "pPosVerti|1|2|t|False|32768|0|",
                             "<!nHojas!>-32769<!/nHojas!>", "<!Color!>verde&<!/Color!>"}) {
        EXPECT_FALSE(leeLinea(QString::fromLatin1(mala), &error)) << mala;
        EXPECT_FALSE(error.isEmpty()) << mala;
    }
    // A number too long even for a double is out of range too, in every numeric field.
    const char* const numericos[] = {
        "pPos|N|2|t|False|8|0|",      "pPos|1|N|t|False|8|0|",      "pPos|1|2|t|False|N|0|",
        "pPos|1|2|t|False|8|N|",      "pPosVerti|N|2|t|False|8|0|", "pPosVerti|1|N|t|False|8|0|",
        "pPosVerti|1|2|t|False|N|0|", "pPosVerti|1|2|t|False|8|N|", "pCuadro|N|2|3|4|0|",
        "pCuadro|1|N|3|4|0|",         "pCuadro|1|2|N|4|0|",         "pCuadro|1|2|3|N|0|",
        "pCuadro|1|2|3|4|N|",         "<!nHojas!>N<!/nHojas!>"};
    for (const char* plantilla : numericos) {
        // 308 nines still fit a double yet exceed the field range; 309 nines, their negative and a
        // 1 followed by 400 zeros do not fit a double at all.
        for (const QString& n :
             {QString(308, u'9'), QString(309, u'9'), QStringLiteral("-") + QString(309, u'9'),
              QStringLiteral("1") + QString(400, u'0') + QStringLiteral(".5")}) {
            const QString linea = QString::fromLatin1(plantilla).replace(u'N', n);
            SCOPED_TRACE(linea.left(40).toStdString() + "... " + std::to_string(n.size()));
            // error is cleared each time so the message checked comes from this line.
            error.clear();
            EXPECT_FALSE(leeLinea(linea, &error));
            EXPECT_TRUE(error.contains(QStringLiteral("fuera de rango"))) << error.toStdString();
        }
    }
}

TEST(Lector, Colours) {
    QString error;
    const auto programa = leeLinea(QStringLiteral("<!Color!>&H00FFFFC0&<!/Color!>"), &error);
    ASSERT_TRUE(programa);
    EXPECT_EQ(programa->color.valor, 16777152u);
    const auto ventana = leeLinea(QStringLiteral("<!Color!> &H80000005& <!/Color!>"), &error);
    ASSERT_TRUE(ventana) << error.toStdString();
    EXPECT_TRUE(ventana->color.esSistema());
    // &H80000005& is a system colour with index 5; in an ordinary value the low byte is red, so
    // &HFF& gives red 255.
    EXPECT_EQ(ventana->color.indiceSistema(), 5);
    EXPECT_EQ(leeColor(QStringLiteral("&HFF&"))->rojo(), 255);
    // Without the &H and & wrapping, the text is not a colour.
    EXPECT_FALSE(leeColor(QStringLiteral("FFFFC0")));
}

TEST(Lector, AnUnreadableLineStopsTheReadingKeepingWhatCameBefore) {
    const LecturaReporte l = leeLineas({QStringLiteral("pNuevaHoja"), QStringLiteral("otra|"),
                                        QStringLiteral("roto"), QStringLiteral("pNuevaHoja")});
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(l.lineaError, 3);
    EXPECT_EQ(l.reporte.items.size(), 1);
    EXPECT_FALSE(LeeReporte(QStringLiteral("/no/existe/00000001.PRN")).ok());
}

TEST(Lector, NumeroHojas) {
    QTemporaryDir dir;
    struct Caso {
        QStringList lineas;
        int hojas;
    };
    const Caso casos[] = {
        {{QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("<!nHojas!>4<!/nHojas!>"),
          QStringLiteral("pPos|1|1|x|False|8|0|")},
         4},
        {{QStringLiteral("<!font!>Courier New<!/font!>"),
          QStringLiteral("<!nHojas!> 1 <!/nHojas!>")},
         1},
        {{QStringLiteral("<!font!>Courier New<!/font!>"), QStringLiteral("pPos|1|1|x|False|8|0|")},
         0},
        {{}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hojas);
        const QString ruta = dir.filePath(QStringLiteral("00000009.PRN"));
        ASSERT_TRUE(qx::writeCp1252Lines(ruta, c.lineas));
        // The count comes from the nHojas tag, blanks trimmed; with no tag, or in an empty file,
        // it is 0, and a missing file gives nullopt.
        EXPECT_EQ(NumeroHojas(ruta), c.hojas);
        // NumeroHojas must not leave the file open after reading it.
        EXPECT_FALSE(qxtest::abiertoPorElProceso(ruta));
    }
    EXPECT_EQ(NumeroHojas(dir.filePath(QStringLiteral("falta.PRN"))), std::nullopt);
    // Holding the file open here shows that abiertoPorElProceso can see an open file, so its false
    // results above carry weight.
    QFile abierto(dir.filePath(QStringLiteral("00000009.PRN")));
    ASSERT_TRUE(abierto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(qxtest::abiertoPorElProceso(abierto.fileName())); // the check sees open files
}

} // namespace
