/*
 * Tests printing a declaration's four sheets and checks the output in three ways. First, the
 * report is produced by ImprimeReporte into a temporary RPT folder, each sheet's header is checked
 * against cabecera and collapsed to one marker line, and the rest is compared with golden files
 * and with per-sheet record counts. Second, single sheets are written through hojaSola into a
 * scratch file, read back with LeeReporte, and searched with textosEn for the texts at given twip
 * positions. Third, the report file goes through ImprimeArchivo to a PDF, and pdfinfo, pdftotext
 * and pdftoppm check its pages, words and picture.
 */
#include "archivos.h"
#include "declaracionesprueba.h"
#include "fixture.h"
#include "hojas.h"
#include "impresion.h"
#include "impresos.h"
#include "lector.h"
#include "qtprint.h"
#include "trazohojas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

using qxtest::golden;
using qxtest::lineasDe;

using qxtest::cabecera;
using qxtest::carga;
using qxtest::Declaracion;
using qxtest::kDeclaraciones;

// The report with each sheet's header replaced by one line "(cabecera n/4)", after checking
// that every sheet opens with its header (sheet 1 after the report's tags).
QStringList sinCabeceras(const QStringList& informe, const Declaracion& d, const QString& tmp) {
    QStringList out;
    qsizetype i = 0;
    // Leading "<!" lines are the report's tags; they are copied unchanged and come before sheet
    // 1's header.
    while (i < informe.size() && informe[i].startsWith(QLatin1String("<!")))
        out << informe[i++];
    // The "pNuevaHoja" line that ends a sheet is not copied: it stays at i and must be the first
    // line of the next sheet's header for the comparison to pass.
    for (int hoja = 0; i < informe.size(); ++hoja) {
        const QStringList c = cabecera(d, hoja, tmp);
        // EXPECT rather than ASSERT, so a wrong header is reported and its length is still
        // skipped, letting the remaining sheets be checked.
        EXPECT_EQ(informe.mid(i, c.size()), c) << "hoja " << hoja;
        out << QStringLiteral("(cabecera %1/4)").arg(hoja + 1);
        i += c.size();
        while (i < informe.size() && informe[i] != QLatin1String("pNuevaHoja"))
            out << informe[i++];
    }
    return out;
}

class HojasTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    qxtest::ScriptedMessages mensajes;

    // The whole declaration printed by the program's run into a registered report file.
    QStringList imprime(const Declaracion& d) {
        QDir(dir.path()).mkpath(QStringLiteral("RPT"));
        ContextoReporte ctx;
        carga(ctx, d);
        // The result is read back from RPT/00000007.PRN under the temporary folder, so the run
        // must write the file there.
        ctx.carpeta = dir.path() + QStringLiteral("\\RPT");
        ctx.archivo = QStringLiteral("00000007.PRN");
        ctx.opcion = OpcionImpresion::Declaracion;
        QFile::remove(dir.filePath(QStringLiteral("RPT/00000007.PRN"))); // a report is a new file
        // A failed run is reported, but the file is still read so the golden comparison can show
        // what came out.
        EXPECT_TRUE(ImprimeReporte(ctx));
        return lineasDe(dir.filePath(QStringLiteral("RPT/00000007.PRN")));
    }
    // Scratch path that cabecera uses to produce a sheet's expected header.
    QString tmp() const { return dir.filePath(QStringLiteral("cabecera.PRN")); }
};

TEST_F(HojasTest, TheFourSheetsAfterTheirHeadersMatchTheGoldenFiles) {
    for (const Declaracion& d : kDeclaraciones) {
        const QString nombre = QString::fromLatin1(d.nombre);
        SCOPED_TRACE(d.nombre);
        // Each header is verified and replaced by "(cabecera n/4)", so the golden files hold only
        // what follows the headers.
        const QStringList real = sinCabeceras(imprime(d), d, tmp());
        const QStringList esperado = golden(d.nombre);
        if (real != esperado) {
            qsizetype i = 0;
            // i ends at the first differing line, or at the shorter list's length when one list is
            // a prefix of the other.
            while (i < real.size() && i < esperado.size() && real[i] == esperado[i])
                ++i;
            // What came out, beside the test, to compare with the reviewed file.
            QFile f(QDir::current().filePath(nombre + QStringLiteral(".real")));
            if (f.open(QIODevice::WriteOnly))
                f.write(real.join(u'\n').toUtf8() + '\n');
            // value(i) yields an empty string past the end, so a missing or extra line shows up as
            // "".
            ADD_FAILURE() << "line " << i + 1 << ": \"" << real.value(i).toStdString()
                          << "\", expected \"" << esperado.value(i).toStdString()
                          << "\"; all of it in " << f.fileName().toStdString();
        }
    }
    // No message box was shown during any of the runs.
    EXPECT_TRUE(mensajes.empty());
}

// Number of pCuadro and pPos records in one sheet; the defaulted == lets EXPECT_EQ compare two
// counts.
struct Conteo {
    int cuadros = 0;
    int textos = 0;
    bool operator==(const Conteo&) const = default;
};
// gtest calls this to print a Conteo when a comparison fails.
void PrintTo(const Conteo& c, std::ostream* os) {
    *os << c.cuadros << " pCuadro, " << c.textos << " pPos";
}

// Records of each sheet besides its header's.
std::vector<Conteo> conteos(const QStringList& lineas) {
    std::vector<Conteo> c;
    for (const QString& l : lineas) {
        // Each header marker starts a new count, so the input must begin with a marker before any
        // pCuadro or pPos line; tag lines match neither prefix.
        if (l.startsWith(QLatin1String("(cabecera")))
            c.emplace_back();
        else if (l.startsWith(QLatin1String("pCuadro|")))
            ++c.back().cuadros;
        else if (l.startsWith(QLatin1String("pPos|")))
            ++c.back().textos;
    }
    return c;
}

TEST_F(HojasTest, EachSheetWritesTheRecordsItsLayoutImplies) {
    struct Caso {
        Declaracion d;
        Conteo hoja2, hoja3, hoja4;
    };
    // Sheet 1 is not compared. Against the unsent copy of the same period, a sent copy writes one
    // pPos fewer on sheets 3 and 4, e.g. 131 against 130 for 201910.
    const Caso casos[] = {
        {{"200912", "200912", false, {}}, {92, 134}, {102, 161}, {35, 57}},
        {{"201909 enviada", "201909", true, {}}, {92, 134}, {102, 160}, {35, 56}},
        {{"201910", "201910", false, {}}, {86, 130}, {77, 131}, {35, 57}},
        {{"201910 enviada", "201910", true, {}}, {86, 130}, {77, 130}, {35, 56}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.d.nombre);
        const auto n = conteos(sinCabeceras(imprime(c.d), c.d, tmp()));
        // ASSERT so that indexing n[1] to n[3] only happens when four sheets were found.
        ASSERT_EQ(n.size(), 4u);
        EXPECT_EQ(n[1], c.hoja2);
        EXPECT_EQ(n[2], c.hoja3);
        EXPECT_EQ(n[3], c.hoja4);
    }
}

TEST(CeldaImporte, FormatsAndAlignsTheBoxText) {
    struct Caso {
        const char* texto;
        const char* celda;
    };
    // Numbers get thousands commas and are right-aligned to 15 characters: "1234" becomes 10
    // blanks and "1,234". Negatives are put in parentheses and aligned to 16 characters. Longer
    // results are not cut. Blank input gives 15 blanks, and any other text is aligned as it
    // stands.
    const Caso casos[] = {
        {"", "               "},
        {"0", "              0"},
        {"7", "              7"},
        {"1234", "          1,234"},
        {"-1234", "         (1,234)"},
        {"999999999999", "999,999,999,999"},
        {"-999999999999", "(999,999,999,999)"},
        {"1234567890123", "1,234,567,890,123"},
        {"abc", "            abc"},
        {"-12abc", "          -12abc"}, // no number, but it reads below zero
        {"  ", "               "},
    };
    for (const Caso& c : casos) {
        const QString celda = trazo::celdaImporte(QString::fromLatin1(c.texto));
        EXPECT_EQ(celda, QString::fromLatin1(c.celda)) << '"' << c.texto << '"';
    }
    // The Decimal overload follows the same rules: an empty Decimal prints as 0, and -100 prints
    // as "(100)" in 16 characters.
    EXPECT_EQ(trazo::celdaImporte(qx::Decimal()), QStringLiteral("              0"));
    EXPECT_EQ(trazo::celdaImporte(qx::Decimal(-100)), QStringLiteral("           (100)"));
}

// One sheet alone into a file, read back into its items.
QList<qxreport::ItemReporte> hojaSola(const Declaracion& d, void (*hoja)(ContextoReporte&),
                                      const QString& ruta) {
    ContextoReporte ctx;
    carga(ctx, d);
    QFile::remove(ruta); // a scratch file, new for every sheet
    // The writer is opened before the sheet runs and closed before reading, so LeeReporte sees a
    // complete file.
    ctx.escritor.abre(ruta);
    hoja(ctx);
    ctx.escritor.cierra();
    const auto lectura = qxreport::LeeReporte(ruta);
    EXPECT_TRUE(lectura.ok()) << lectura.error.toStdString();
    // Items are returned even when the read failed, so the caller's checks still run and report
    // what is missing.
    return lectura.reporte.items;
}

// The texts written at (x, y); a record written with an empty text counts.
QStringList textosEn(const QList<qxreport::ItemReporte>& items, int x, int y) {
    QStringList t;
    // Every match is kept, so a missing or repeated record changes the list's size and fails the
    // comparisons against one-element lists.
    for (const auto& i : items)
        if (i.tipo == qxreport::TipoItem::Texto && i.x == x && i.y == y)
            t << i.texto;
    return t;
}

TEST(HojaJuegosPago, MarksTheAmendingFlagAndThePaymentMethodExactly) {
    struct Caso {
        const char* rectifica;
        const char* formaPago; // box 599
        const char* si;
        const char* no;
        const char* efectivo;
        const char* cheque;
    };
    // Only exactly "1" marks Si, and anything else, including "", " 1" and "01", marks No. Only
    // "E" and "C" mark efectivo and cheque; lowercase, padded or other values leave both marks as
    // empty texts.
    const Caso casos[] = {
        {"1", "E", " X", "", " X", ""}, {"0", "C", "", " X", "", " X"},
        {"", "", "", " X", "", ""},     {" 1", "XX", "", " X", "", ""},
        {"1", "e", " X", "", "", ""},   {"01", " C", "", " X", "", ""},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rectifica) + "/" + c.formaPago);
        Declaracion d{"", "201812", false, {{599, QString::fromLatin1(c.formaPago)}}, c.rectifica};
        const auto items = hojaSola(d, HojaJuegosPago, dir.filePath(QStringLiteral("h4.PRN")));
        EXPECT_EQ(textosEn(items, 6600, 5280), QStringList{QString::fromLatin1(c.si)});
        EXPECT_EQ(textosEn(items, 7050, 5280), QStringList{QStringLiteral("Si")});
        EXPECT_EQ(textosEn(items, 8825, 5280), QStringList{QString::fromLatin1(c.no)});
        EXPECT_EQ(textosEn(items, 9275, 5280), QStringList{QStringLiteral("No")});
        EXPECT_EQ(textosEn(items, 6600, 5550), QStringList{QString::fromLatin1(c.efectivo)});
        EXPECT_EQ(textosEn(items, 8825, 5550), QStringList{QString::fromLatin1(c.cheque)});
    }
}

TEST(HojaJuegosPago, PrintsTheChequeAndBankAsStored) {
    QTemporaryDir dir;
    // Box 598's "-25" prints as the celdaImporte cell "(25)". The stored cheque number keeps its
    // blanks, but its '|', which separates a record's fields, comes back as '¦'.
    Declaracion d{"", "202001", false, {{598, "-25"}}, "0", " 0012|34 ", "  7"};
    const auto items = hojaSola(d, HojaJuegosPago, dir.filePath(QStringLiteral("h4.PRN")));
    EXPECT_EQ(textosEn(items, 9275, 5010), QStringList{QStringLiteral("            (25)")});
    EXPECT_TRUE(textosEn(items, 8825, 5010).isEmpty()); // a number frame, but no number
    EXPECT_EQ(textosEn(items, 9275, 5820), QStringList{QStringLiteral(" 0012¦34 ")});
    EXPECT_EQ(textosEn(items, 8825, 6090), QStringList{QStringLiteral("015")});
    EXPECT_EQ(textosEn(items, 9275, 6090), QStringList{QStringLiteral("  7")});
}

// Box 865 only switches the Apéndice III frames, and only when it is exactly "1".
TEST(HojaDeuda, TheSecondApendiceIIIFramesTakeBox865ExactlyOne) {
    QTemporaryDir dir;
    // From 201910 on, HojaDeuda_2019 prints the sheet. The period strings have six digits, so
    // comparing them as strings orders them by date.
    auto hoja = [&](const char* periodo, const char* valor) {
        Declaracion d{"", periodo, false, {{865, QString::fromLatin1(valor)}}};
        const bool desde = QString::fromLatin1(periodo) >= QLatin1String("201910");
        return hojaSola(d, desde ? HojaDeuda_2019 : HojaDeuda,
                        dir.filePath(QStringLiteral("h2.PRN")));
    };
    // Frames that start at or below y 2820 and end by yMax, written as "x-x2@y" so lists compare
    // readably.
    auto cuadrosHasta = [](const QList<qxreport::ItemReporte>& items, int yMax) {
        QStringList c;
        for (const auto& i : items)
            if (i.tipo == qxreport::TipoItem::Cuadro && i.y >= 2820 && i.y2 <= yMax)
                c << QStringLiteral("%1-%2@%3").arg(i.x).arg(i.x2).arg(i.y);
        return c;
    };
    // The list is taken by value, so removing the non-text items leaves the caller's list as it
    // was.
    auto textos = [](QList<qxreport::ItemReporte> items) {
        items.removeIf([](const auto& i) { return i.tipo != qxreport::TipoItem::Texto; });
        return items;
    };
    for (const char* periodo : {"201909", "201910"}) {
        SCOPED_TRACE(periodo);
        const auto usual = hoja(periodo, "");
        // Any value other than exactly "1" must produce the same items as an empty box.
        for (const char* otro : {" 1", "01", "1 ", "2"})
            EXPECT_EQ(hoja(periodo, otro), usual) << '"' << otro << '"';
        const auto segundo = hoja(periodo, "1");
        // With "1" only the frames change; every text record stays identical.
        EXPECT_EQ(textos(segundo), textos(usual));
        const int fin = QString::fromLatin1(periodo) < QLatin1String("201910") ? 5520 : 5250;
        const QStringList iii = cuadrosHasta(segundo, fin);
        // Band 0 and band 1 (the number frame reaches only to 8775 on bands 1 and 2).
        EXPECT_EQ(iii.mid(0, 7), (QStringList{"500-11000@2820", "6550-6950@2820", "8775-9175@2820",
                                              "500-11000@3090", "6550-6950@3090", "500-8775@3090",
                                              "500-11000@3360"}));
        // Box 865 rearranges the frames in this range without changing their number.
        EXPECT_EQ(iii.size(), cuadrosHasta(usual, fin).size());
    }
}

QString corre(const QString& programa, const QStringList& argumentos) {
    QProcess proc;
    proc.start(programa, argumentos);
    // The process gets 60 seconds to finish; a nonzero exit is reported with its stderr.
    EXPECT_TRUE(proc.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    return QString::fromUtf8(proc.readAllStandardOutput());
}

QStringList palabras(const QString& texto) {
    // Splitting at any whitespace and sorting makes the comparison ignore how pdftotext lays out
    // lines and order.
    QStringList p = texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    p.sort();
    return p;
}

// The four sheets of a declaration printed to PDF: four Letter portrait pages, each holding
// the words its records write, no more and no fewer.
TEST_F(HojasTest, PrintedToPdfTheyAreFourPortraitPagesWithTheirTexts) {
    const Declaracion& d = kDeclaraciones[0];
    imprime(d);
    const QString informe = dir.filePath(QStringLiteral("RPT/00000007.PRN"));
    const auto lectura = qxreport::LeeReporte(informe);
    ASSERT_TRUE(lectura.ok());
    // Printed as the program prints a report file; the PDF is kept beside the test to look at.
    const QString pdf = QDir::current().filePath(QStringLiteral("hojas_200912.pdf"));
    {
        qxtest::DestinoPdf destino;
        // The DestinoPdf in this block catches the job, so its first job's file is the printed
        // report; it is copied out before the destination goes out of scope.
        ASSERT_TRUE(ImprimeArchivo(informe));
        QFile::remove(pdf);
        ASSERT_TRUE(QFile::copy(destino.trabajo(1), pdf));
    }

    const QString info = corre(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();

    QStringList esperado[4];
    for (const auto& i : lectura.reporte.items)
        if (i.tipo == qxreport::TipoItem::Texto)
            esperado[i.hoja] << i.texto;
    for (int hoja = 0; hoja < 4; ++hoja) {
        SCOPED_TRACE(hoja);
        const QString pagina =
            corre(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(hoja + 1), QStringLiteral("-l"),
                   QString::number(hoja + 1), pdf, QStringLiteral("-")});
        // Each page must hold exactly the multiset of words its sheet's text records write.
        EXPECT_EQ(palabras(pagina), palabras(esperado[hoja].join(u' ')));
    }
    // A picture of sheet 2 beside the PDF.
    corre(QStringLiteral("pdftoppm"),
          {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
           QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, QDir::current().filePath(QStringLiteral("hoja2"))});
    EXPECT_TRUE(QFile::exists(QDir::current().filePath(QStringLiteral("hoja2.png"))));
}

} // namespace
