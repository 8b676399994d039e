#include "fixture.h"
#include "frmpreview.h"
#include "impresion.h"
#include "impresos.h"
#include "messages.h"
#include "programstate.h"
#include "qtprint.h"
#include "reportesprueba.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qx937;
using qxreport::RangoHojas;
using qxtest::infoPdf;
using qxtest::textoPagina;

namespace {

constexpr char kCarta[] = "612 x 792";
constexpr char kCartaHorizontal[] = "792 x 612";

qxreport::Reporte leido(const QStringList& lineas) {
    const qxreport::LecturaReporte l = qxreport::leeLineas(lineas);
    EXPECT_TRUE(l.ok()) << l.error.toStdString();
    return l.reporte;
}

class ImpresionTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    qxtest::ScriptedMessages mensajes;
    qxtest::DestinoPdf pdf;
};

TEST_F(ImpresionTest, EverySheetOnItsOwnPageOrOnlyThoseOfTheRange) {
    struct Caso {
        std::optional<RangoHojas> rango;
        QStringList paginas;
    };
    const Caso casos[] = {
        {std::nullopt, {"HOJA 1", "HOJA 2", "HOJA 3", "HOJA 4"}},
        {RangoHojas{2, 3}, {"HOJA 2", "HOJA 3"}},
        {RangoHojas{1, 1}, {"HOJA 1"}},
        // No blank pages before or after the range, and an end beyond the report is taken.
        {RangoHojas{4, 15}, {"HOJA 4"}},
    };
    const qxreport::Reporte reporte = leido(qxtest::reporteDeHojas(4));
    int trabajo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paginas.join(QLatin1Char(',')).toStdString());
        ASSERT_TRUE(ImprimeLeido(reporte, c.rango));
        ++trabajo;
        const qxtest::InfoPdf info = infoPdf(pdf.trabajo(trabajo));
        EXPECT_EQ(info.paginas, c.paginas.size());
        EXPECT_EQ(info.tamanio, QLatin1String(kCarta));
        QStringList primeras;
        for (int p = 1; p <= info.paginas; ++p)
            primeras.append(textoPagina(pdf.trabajo(trabajo), p).value(0));
        EXPECT_EQ(primeras, c.paginas);
    }
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(ImpresionTest, TextCellsAndBoxesLandWhereTheirTwipsSay) {
    // A text at 1 inch, 2 inches: its cell's top left corner there, so the word starts at
    // x 72 points and its glyphs rise from just below y 144.
    ASSERT_TRUE(ImprimeLeido(leido(qxtest::reporteDeHojas(1)), std::nullopt));
    const auto hoja = qxtest::palabra(pdf.trabajo(1), 1, QStringLiteral("HOJA"));
    ASSERT_TRUE(hoja);
    EXPECT_NEAR(hoja->xMin, 72.0, 0.5);
    EXPECT_NEAR(hoja->yMin, 144.0, 1.5);
    // Size 10 in a font of fixed pitch, 0.6 em a character: four characters 24 points wide.
    EXPECT_NEAR(hoja->xMax - hoja->xMin, 24.0, 0.5);
    const auto pag = qxtest::palabra(pdf.trabajo(1), 1, QStringLiteral("Pag."));
    ASSERT_TRUE(pag);
    EXPECT_NEAR(pag->xMin, 360.0, 0.5);
    EXPECT_NEAR(pag->yMin, 216.0, 1.5);
    // Leading and trailing blanks of a text are kept: "X" after four blanks lands four
    // characters (of 6 points at size 10) to the right of its cell.
    ASSERT_TRUE(
        ImprimeLeido(leido({QStringLiteral("pPos|1440|7200|    X  |False|10|0|")}), std::nullopt));
    const auto x = qxtest::palabra(pdf.trabajo(2), 1, QStringLiteral("X"));
    ASSERT_TRUE(x);
    EXPECT_NEAR(x->xMin, 72.0 + 24.0, 0.5);
}

TEST_F(ImpresionTest, OrientationIsTheJobsOwnAndTheNextJobStartsPortrait) {
    // The tag stands after the first sheet's items and still turns the whole job.
    ASSERT_TRUE(ImprimeLeido(leido(qxtest::reporteDeHojas(2, QStringLiteral("H"))), std::nullopt));
    ASSERT_TRUE(ImprimeLeido(leido(qxtest::reporteDeHojas(2, QStringLiteral("V"))), std::nullopt));
    QStringList sinEtiqueta = qxtest::reporteDeHojas(1);
    sinEtiqueta.removeIf([](const QString& l) { return l.startsWith(QLatin1String("<!Orien")); });
    ASSERT_TRUE(ImprimeLeido(leido(sinEtiqueta), std::nullopt));
    EXPECT_EQ(pdf.trabajos(), 3);
    const qxtest::InfoPdf horizontal = infoPdf(pdf.trabajo(1));
    EXPECT_EQ(horizontal.paginas, 2);
    EXPECT_EQ(horizontal.tamanio, QLatin1String(kCartaHorizontal));
    EXPECT_EQ(infoPdf(pdf.trabajo(2)).tamanio, QLatin1String(kCarta));
    EXPECT_EQ(infoPdf(pdf.trabajo(3)).tamanio, QLatin1String(kCarta));
    // A landscape page reaches x 15000 twips: the text there is printed whole.
    ASSERT_TRUE(ImprimeLeido(leido({QStringLiteral("<!Orientacion!>H<!/Orientacion!>"),
                                    QStringLiteral("pPos|14000|1000|FIN|False|8|0|")}),
                             std::nullopt));
    const auto fin = qxtest::palabra(pdf.trabajo(4), 1, QStringLiteral("FIN"));
    ASSERT_TRUE(fin);
    EXPECT_NEAR(fin->xMin, 700.0, 0.5);
}

TEST_F(ImpresionTest, FailuresAreToldWithThePrintTexts) {
    const QString titulo = QStringLiteral("Impresión");
    // Nothing to draw: no job at all.
    EXPECT_FALSE(ImprimeLeido(leido({QStringLiteral("<!nHojas!>0<!/nHojas!>")}), std::nullopt));
    EXPECT_FALSE(ImprimeLeido(leido(qxtest::reporteDeHojas(2)), RangoHojas{3, 4}));
    ASSERT_EQ(mensajes.shown().size(), 2);
    for (const qxtest::Shown& m : mensajes.shown()) {
        EXPECT_EQ(m.text, QStringLiteral("No Existe Información a Imprimir.Verifique."));
        EXPECT_EQ(m.title, titulo);
        EXPECT_EQ(m.flags, qx::mb::Critical);
    }
    EXPECT_FALSE(QFile::exists(pdf.trabajo(1)));

    // A PDF that cannot be written.
    qputenv("QX_PRINTER", "pdf:/nonexistent-folder/x.pdf");
    G().gTrabajosPdf = 0;
    EXPECT_FALSE(ImprimeLeido(leido(qxtest::reporteDeHojas(1)), std::nullopt));
    EXPECT_EQ(mensajes.last().text,
              QStringLiteral("Error Técnico : ( 75) No se puede escribir el archivo "
                             "/nonexistent-folder/x.pdf"));

    // No PDF asked for and no printer on the system.
    qunsetenv("QX_PRINTER");
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_FALSE(ImprimeLeido(leido(qxtest::reporteDeHojas(1)), std::nullopt));
        EXPECT_EQ(mensajes.last().text,
                  QStringLiteral("No existe una impresora seleccionada.Verifique."));
        EXPECT_EQ(mensajes.last().title, titulo);
    }
}

TEST_F(ImpresionTest, AFileMissingOrDamagedIsToldAndNothingPrinted) {
    QTemporaryDir dir;
    const QString falta = dir.filePath(QStringLiteral("00000001.PRN"));
    EXPECT_FALSE(ImprimeArchivo(falta));
    EXPECT_EQ(mensajes.last().text, QStringLiteral("Archivo Físico del Reporte no Existe"));
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Error al Imprimir"));
    EXPECT_EQ(mensajes.last().flags, qx::mb::Critical);

    // A folder whose name looks like a message's place holders is named as it is.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("RPT %1 %2 %3")));
    const QString danado = dir.filePath(QStringLiteral("RPT %1 %2 %3/00000002.PRN"));
    QStringList lineas = qxtest::reporteDeHojas(2);
    lineas.insert(5, QStringLiteral("pCuadro|1|2|3|")); // fields missing
    ASSERT_TRUE(qxtest::escribeReporte(danado, lineas));
    EXPECT_FALSE(ImprimeArchivo(danado));
    EXPECT_EQ(mensajes.last().text, QStringLiteral("Error Técnico : ( 13) El reporte ") + danado +
                                        QStringLiteral(" está dañado en la línea 6: "
                                                       "registro incompleto"));
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Impresión"));
    EXPECT_EQ(pdf.trabajos(), 0);

    const QString bueno = dir.filePath(QStringLiteral("00000003.PRN"));
    ASSERT_TRUE(qxtest::escribeReporte(bueno, qxtest::reporteDeHojas(3)));
    EXPECT_TRUE(ImprimeArchivo(bueno, RangoHojas{2, 2}));
    EXPECT_EQ(infoPdf(pdf.trabajo(1)).paginas, 1);
    EXPECT_EQ(textoPagina(pdf.trabajo(1), 1).value(0), QStringLiteral("HOJA 2"));
}

// Every number of a record lies in the markup's range (-32768 to 32767). A line with one
// outside is a damaged file, told with its line, and nothing is printed or previewed: a font
// size, a position or a sheet beyond it would overflow where the items are drawn.
TEST_F(ImpresionTest, ANumberBeyondTheMarkupsRangeIsADamagedLine) {
    QTemporaryDir dir;
    G().gRutaRpt = dir.path();
    const QString ruta = dir.filePath(QStringLiteral("00000001.PRN"));
    const struct {
        const char* linea;
        const char* motivo;
    } casos[] = {
        {"pPos|1440|2880|X|False|2000000000|0|", "número fuera de rango"},
        {"pPosVerti|1440|2147483600|ABC|False|8|0|", "número fuera de rango"},
        {"pPos|1440|2880|X|False|8|2147483647|", "número fuera de rango"},
        {"pCuadro|1440|2880|1440|-2147483648|0|", "número fuera de rango"},
        {"pPos|32768|2880|X|False|8|0|", "número fuera de rango"},
        {"pPosVerti|1440|2880|X|False|-32769|0|", "número fuera de rango"},
        {"<!nHojas!>32768<!/nHojas!>", "número de hojas fuera de rango"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        QStringList l = qxtest::reporteDeHojas(2);
        l.insert(4, QString::fromLatin1(c.linea));
        ASSERT_TRUE(qxtest::escribeReporte(ruta, l));
        mensajes.clear();
        EXPECT_FALSE(ImprimeArchivo(ruta));
        ASSERT_EQ(mensajes.shown().size(), 1);
        EXPECT_EQ(mensajes.last().text,
                  QStringLiteral("Error Técnico : ( 13) El reporte %1 está dañado en la línea 5: ")
                          .arg(ruta) +
                      QString::fromUtf8(c.motivo));
        frmPreview preview(nullptr, QStringLiteral("00000001.PRN"));
        EXPECT_FALSE(preview.Form_Load());
        EXPECT_EQ(mensajes.shown().size(), 2);
    }
    EXPECT_EQ(pdf.trabajos(), 0);
}

// The ends of the range are drawn, on paper and in the preview.
TEST_F(ImpresionTest, TheEndsOfTheMarkupsRangeAreDrawn) {
    QTemporaryDir dir;
    G().gRutaRpt = dir.path();
    const QStringList lineas{
        QStringLiteral("<!nHojas!>32767<!/nHojas!>"),
        QStringLiteral("pPos|1440|2880|EXTREMOS|False|10|32767|"),
        QStringLiteral("pPos|32767|32767|X|True|32767|32767|"),
        QStringLiteral("pPos|-32768|-32768|X|False|-32768|32767|"),
        QStringLiteral("pPosVerti|1440|32767|%1|False|32767|32767|").arg(QString(400, u'V')),
        QStringLiteral("pCuadro|-32768|-32768|32767|32767|32767|"),
    };
    ASSERT_TRUE(qxtest::escribeReporte(dir.filePath(QStringLiteral("00000001.PRN")), lineas));
    ASSERT_TRUE(
        ImprimeArchivo(dir.filePath(QStringLiteral("00000001.PRN")), RangoHojas{32768, 32768}));
    EXPECT_EQ(infoPdf(pdf.trabajo(1)).paginas, 1);
    EXPECT_TRUE(textoPagina(pdf.trabajo(1), 1).contains(QStringLiteral("EXTREMOS")));
    frmPreview preview(nullptr, QStringLiteral("00000001.PRN"));
    ASSERT_TRUE(preview.Form_Load());
    EXPECT_EQ(preview.hojaDe(0), 32767);
    EXPECT_FALSE(preview.picPrevia(0)->grab().isNull());
    EXPECT_TRUE(mensajes.empty());
}

} // namespace
