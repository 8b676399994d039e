/*
 * Tests the printed list of inconsistencies. componeInconsistencias lays the messages out on
 * sheets in twips, and FrmConsist is the dialog that shows the message file and prints it. The
 * layout tests read the ListaImpresa directly: bold texts form the header, the other texts are the
 * numbered rows and the count line. The print tests send the job to a PDF named by the QX_PRINTER
 * variable and read it back with the pdftotext and pdfinfo tools.
 */
#include "fixture.h"
#include "frmconsist.h"
#include "messages.h"
#include "programstate.h"
#include "qtprint.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

using Texto = ListaImpresa::Texto;

// Numbered test messages, Mensaje 1 to Mensaje n.
QStringList mensajes(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l.append(QStringLiteral("Mensaje %1").arg(i));
    return l;
}

// The printed rows below the header, as (sheet, y, text).
QList<std::tuple<int, int, QString>> filas(const ListaImpresa& l) {
    QList<std::tuple<int, int, QString>> f;
    // Bold texts are the header, so skipping them leaves the message rows and the count line.
    for (const Texto& t : l.textos)
        if (!t.negrita)
            f.append({t.hoja, t.y, t.texto});
    return f;
}

TEST(ListaImpresa, HeaderOnTheFirstSheetAndTheCountLineAfterTheLastMessage) {
    const QDateTime ahora(QDate(2024, 3, 7), QTime(9, 5, 2));
    // Even with no messages one sheet is laid out, holding the header and a count line of 0.
    const ListaImpresa vacia = componeInconsistencias({}, ahora);
    QStringList cabecera;
    for (const Texto& t : vacia.textos)
        if (t.negrita)
            cabecera.append(QStringLiteral("%1,%2 %3").arg(t.x).arg(t.y).arg(t.texto));
    // Header texts as x,y text, in three bands at y 30, 300 and 570; the date reads day/month/year
    // and the time hours:minutes:seconds.
    EXPECT_EQ(cabecera, (QStringList{"400,30 VELUN", "400,300 07/03/2024", "9000,300 PAG. 1 ",
                                     "4000,300 INCONSISTENCIAS DETECTADAS ", "400,570 09:05:02",
                                     "3000,570 IMPUESTO DRAVELO (ZEQ)"}));
    EXPECT_EQ(filas(vacia), (QList<std::tuple<int, int, QString>>{
                                {0, 1000, QStringLiteral(" Inconsistencias Detectadas :  0")}}));
    EXPECT_EQ(vacia.textos.last().x, 500);
    // The box around the rows runs from y 900 to one row past the last row: 1000 + 270 = 1270.
    EXPECT_EQ(vacia.cuadro, QRect(QPoint(300, 900), QPoint(10000, 1270)));
    EXPECT_EQ(vacia.hojas, 1);

    // 41 messages overflow the 40 rows of a sheet: rows step 270 from 1000, so row 40 sits at 1000
    // + 39 × 270 = 11530; message 41 opens sheet 2 at 1000, and the count line follows at 1270.
    const ListaImpresa l = componeInconsistencias(mensajes(41), ahora);
    EXPECT_EQ(l.hojas, 2);
    const auto f = filas(l);
    ASSERT_EQ(f.size(), 42);
    EXPECT_EQ(f[0], std::make_tuple(0, 1000, QStringLiteral(" 1. Mensaje 1")));
    EXPECT_EQ(f[39], std::make_tuple(0, 11530, QStringLiteral(" 40. Mensaje 40")));
    EXPECT_EQ(f[40], std::make_tuple(1, 1000, QStringLiteral(" 41. Mensaje 41")));
    EXPECT_EQ(f[41], std::make_tuple(1, 1270, QStringLiteral(" Inconsistencias Detectadas :  41")));
    // The box follows the last sheet, where two rows end it at 1000 + 2 × 270 = 1540.
    EXPECT_EQ(l.cuadro, QRect(QPoint(300, 900), QPoint(10000, 1540)));
    for (const Texto& t : l.textos)
        EXPECT_TRUE(!t.negrita || t.hoja == 0) << qPrintable(t.texto);
}

TEST(ListaImpresa, LinesAbove90CharactersWrapOntoASecondRow) {
    // Still fits one row, since the trimmed text is exactly 90 characters.
    const QString noventa = QStringLiteral("  ") + QString(90, QLatin1Char('a')) +
                            QStringLiteral("  "); // 90 once trimmed
    // 92 characters once the trailing spaces are trimmed, so it must wrap.
    const QString largo = QString(89, QLatin1Char('b')) + QStringLiteral("xyz   ");
    QStringList lineas = mensajes(38);
    lineas << noventa << largo << QStringLiteral("siguiente");
    const auto f = filas(componeInconsistencias(lineas, QDateTime::currentDateTime()));
    ASSERT_EQ(f.size(), 43);
    EXPECT_EQ(f[38], std::make_tuple(0, 11260, QStringLiteral(" 39. ") + noventa));
    // A wrapped message starting on row 40 ends on row 41 before the new sheet.
    EXPECT_EQ(f[39], std::make_tuple(0, 11530,
                                     QStringLiteral(" 40. ") + QString(89, QLatin1Char('b')) +
                                         QLatin1Char('-')));
    // The second row is indented four spaces and holds what is left after 89 characters and a
    // hyphen; at 11800 it is a 41st row on sheet 0, and message 41 starts sheet 1.
    EXPECT_EQ(f[40], std::make_tuple(0, 11800, QStringLiteral("    xyz")));
    EXPECT_EQ(f[41], std::make_tuple(1, 1000, QStringLiteral(" 41. siguiente")));
}

class FrmConsistTest : public ::testing::Test {
protected:
    // Each test writes its message file into its own temporary directory, pointed to by
    // gRutaArchivo.
    void SetUp() override {
        resetProgramState();
        G().gRutaArchivo = QDir(dir.path()).filePath(QStringLiteral("Mens.txt"));
    }
    void TearDown() override {
        // Otherwise later tests would print into this test's PDF.
        qunsetenv("QX_PRINTER");
        resetProgramState();
    }
    void escribe(const QStringList& lineas) {
        // Written as CP-1252, the encoding the dialog decodes, as the accented text in
        // ShowsTheFileAsItIs checks.
        ASSERT_TRUE(qx::writeCp1252Lines(G().gRutaArchivo, lineas));
    }
    // The words of a PDF page with the top of each, in points.
    static QList<std::pair<QString, double>> palabras(const QString& pdf, int pagina) {
        QProcess p;
        // -bbox gives each word with its box; -f and -l keep to one page; - writes to standard
        // output.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                 QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression re(
            QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
        QList<std::pair<QString, double>> w;
        for (auto it = re.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            w.append({m.captured(2), m.captured(1).toDouble()});
        }
        return w;
    }
    static int paginas(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(p.waitForFinished(30000));
        const auto m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        // -1 when pdfinfo fails or prints no page count.
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir dir;
    qxtest::ScriptedMessages messages;
};

TEST_F(FrmConsistTest, ShowsTheFileAsItIs) {
    escribe({QStringLiteral("¡Ingrese la Razón Social!"),
             QStringLiteral("Ingrese la Forma de pago") + QString(120, QLatin1Char('.'))});
    FrmConsist d;
    EXPECT_EQ(d.objectName(), QStringLiteral("FrmConsist"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Inconsistencias detectadas"));
    // Drawn half as large again as designed, as the declaration form is; the heading shows
    // whole.
    EXPECT_EQ(d.size(), QSize(825, 412));
    const QLabel* titulo = d.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(
        titulo->text(),
        QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"));
    // The heading must be wide enough to show its whole text.
    EXPECT_GE(titulo->width(), titulo->fontMetrics().horizontalAdvance(titulo->text()));
    EXPECT_TRUE(d.rect().contains(titulo->geometry()));
    EXPECT_EQ(d.TxtPreliminar()->toPlainText(),
              QStringLiteral("¡Ingrese la Razón Social!\nIngrese la Forma de pago") +
                  QString(120, QLatin1Char('.')) + QLatin1Char('\n'));
    EXPECT_TRUE(d.TxtPreliminar()->isReadOnly());
    EXPECT_EQ(d.TxtPreliminar()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->text(),
              QStringLiteral("&Imprimir"));
    QPushButton* aceptar = d.findChild<QPushButton*>(QStringLiteral("CmdGrabar"));
    EXPECT_EQ(aceptar->text(), QStringLiteral("&Aceptar"));
    d.show();
    qxtest::guardaImagen(&d, QStringLiteral("inconsistencias"));
    // Aceptar hides the dialog.
    aceptar->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(FrmConsistTest, FortyOneMessagesPrintOnTwoPages) {
    escribe(mensajes(41));
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("lista.pdf"));
    // The pdf: prefix sends the job to that file instead of a printer.
    qputenv("QX_PRINTER", QFile::encodeName(QStringLiteral("pdf:") + pdf));
    FrmConsist d;
    d.findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->click();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(paginas(pdf), 2);

    // Row r of a page stands at 1000 + 270 (r - 1) twips: 50 points for row 1.
    const auto p2 = palabras(pdf, 2);
    ASSERT_GE(p2.size(), 5);
    EXPECT_EQ(p2[0].first, QStringLiteral("41."));
    // 1000 twips / 20 = 50 points for the first row; the count line one row lower is at 1270 / 20
    // = 63.5.
    EXPECT_NEAR(p2[0].second, 50.0, 1.0);
    EXPECT_EQ(p2[1].first, QStringLiteral("Mensaje"));
    EXPECT_EQ(p2[3].first, QStringLiteral("Inconsistencias"));
    EXPECT_NEAR(p2[3].second, 63.5, 1.0);
    // The last word on the page is the count itself.
    EXPECT_EQ(p2.last().first, QStringLiteral("41"));
    EXPECT_NEAR(p2.last().second, 63.5, 1.0);
    const auto p1 = palabras(pdf, 1);
    ASSERT_FALSE(p1.isEmpty());
    EXPECT_EQ(p1[0].first, QStringLiteral("VELUN"));

    // Each further job of the run gets its own file.
    d.RepInconsist();
    EXPECT_EQ(paginas(QDir(dir.path()).filePath(QStringLiteral("lista2.pdf"))), 2);
}

TEST_F(FrmConsistTest, APrintThatCannotStartIsReported) {
    escribe(mensajes(2));
    // The folder does not exist, so the PDF cannot be created and the job cannot start.
    qputenv("QX_PRINTER", QFile::encodeName(QStringLiteral("pdf:") + dir.path() +
                                            QStringLiteral("/no/such/folder/x.pdf")));
    FrmConsist d;
    d.RepInconsist();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("No existe una impresora seleccionada.Verifique."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Impresión"));
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);

    qunsetenv("QX_PRINTER");
    // Without the variable the real default printer is used, so the same message is checked only
    // where the machine has none.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        d.RepInconsist();
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("No existe una impresora seleccionada.Verifique."));
    }
}

} // namespace
