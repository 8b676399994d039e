/*
 * Tests the period listing from start to finish. Each test fills a temporary database with tariff
 * headings and declaration lines, ticks annex boxes in a report context, prints the report file
 * and reads it back. analiza turns the written records into sheets, each holding its left-margin
 * text lines with their y positions and the "(n/total)" found in its header. It also flags any
 * record whose own sheet index disagrees with the sheet it follows. The tests compare whole files
 * with golden text, count rows and totals per sheet, check widths and sheet breaks, and cover
 * failing reads and the heading lookups.
 */
#include "archivos.h"
#include "fixture.h"
#include "lector.h"
#include "listado.h"
#include "listadoconsultas.h"
#include "listadofixture.h"
#include "programstate.h"
#include "qtprint.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

using namespace qx937;
using listadotest::Linea;
using qxparam::kTariffBefore201910;
using qxparam::kTariffFrom201910;

namespace {

// Periods on each side of the 201910 change: kAntes feeds the old-tariff tests and k2019 is the
// first period of the new one.
const QString kAntes = QStringLiteral("201812");
const QString k2019 = QStringLiteral("201910");

// A listing as read back: its sheets with their "(n/total)" and plain lines.
struct Hoja {
    QString numero; // "(n/total)" of the header
    QStringList lineas;
    // Vertical position of each entry in lineas, at the same index; tests compare the first and
    // last with the sheet's top and foot.
    QList<int> ys;
};
struct Listado {
    // Sheet count the report file declares; stays empty when the read failed.
    std::optional<int> nHojas;
    QList<Hoja> hojas;
    QString error; // a record that does not belong where it stands

    // Every sheet's lines joined in sheet order, for checks that ignore where the sheets break.
    QStringList todas() const {
        QStringList l;
        for (const Hoja& h : hojas)
            l << h.lineas;
        return l;
    }
};

// On a failed read only error is set and hojas stays empty. Otherwise one Hoja is opened up front
// and each NuevaHoja item opens another, so items before the first break land on sheet 0.
Listado analiza(const QString& ruta) {
    Listado out;
    const qxreport::LecturaReporte lectura = qxreport::LeeReporte(ruta);
    if (!lectura.ok()) {
        out.error = lectura.error;
        return out;
    }
    out.nHojas = lectura.reporte.nHojas;
    out.hojas.append(Hoja{});
    for (const qxreport::ItemReporte& i : lectura.reporte.items) {
        if (i.tipo == qxreport::TipoItem::NuevaHoja) {
            out.hojas.append(Hoja{});
            continue;
        }
        // Only text and box records are checked against the sheet count; any other kind of item is
        // skipped.
        if (i.tipo != qxreport::TipoItem::Texto && i.tipo != qxreport::TipoItem::Cuadro)
            continue;
        // Each record names its own sheet; a record naming sheet 1 after two breaks sets error to
        // "record of sheet 1 on sheet 2". Reading goes on, so only the last mismatch is kept.
        if (i.hoja != out.hojas.size() - 1)
            out.error = QStringLiteral("record of sheet %1 on sheet %2")
                            .arg(i.hoja)
                            .arg(out.hojas.size() - 1);
        // The header counter is recognised by its fixed position alone, so a later text at the
        // same spot on that sheet would overwrite it.
        if (i.tipo == qxreport::TipoItem::Texto && i.x == 13900 && i.y == 930)
            out.hojas.last().numero = i.texto;
        // Text at x 10 is taken as a listing line; text anywhere else on the sheet is ignored.
        if (i.tipo == qxreport::TipoItem::Texto && i.x == 10) {
            out.hojas.last().lineas << i.texto;
            out.hojas.last().ys << i.y;
        }
    }
    return out;
}

// A data row starts with two blanks, a 12-digit heading and a blank, e.g. "  220300000000
// CERVEZA".
bool esFila(const QString& l) {
    static const QRegularExpression fila(QStringLiteral("^  \\d{12} "));
    return fila.match(l).hasMatch();
}
// A total line has a five-character count followed by " Registros" at columns 5 to 14, e.g. "   19
// Registros".
bool esTotal(const QString& l) {
    return l.mid(5, 10) == QLatin1String(" Registros");
}

// Each test gets a fresh program state with the temporary installation's database as G().gBase,
// the price tables created in it, and an RPT folder under the temporary directory where the report
// is written.
class ListadoTest : public ::testing::Test {
protected:
    qxtest::TempInstallation inst{false};
    QTemporaryDir dir;
    // Collects the messages shown during the test, so tests can check for none or read the last
    // one.
    qxtest::ScriptedMessages mensajes;
    // Report context reused by every print in a test; some tests set enviadas, correl and nroOrden
    // on it before printing.
    ContextoReporte ctx;

    void SetUp() override {
        // Cleared before the database is opened, so no global from an earlier test leaks in;
        // TearDown clears it again.
        resetProgramState();
        G().gBase = inst.open();
        ASSERT_TRUE(G().gBase);
        ASSERT_TRUE(listadotest::creaTablasPrecioVenta(*G().gBase));
        // ruta() points inside this folder, so the folder must exist before anything is printed.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("RPT")));
    }
    void TearDown() override { resetProgramState(); }

    qx::Database& db() { return *G().gBase; }
    // Every print in these tests writes to this one fixed file.
    QString ruta() const { return dir.filePath(QStringLiteral("RPT/00000001.PRN")); }

    // Stores one tariff heading with its validity date and description; base and tributo default
    // to 203 and 204.
    void partida(const QString& numero, const char* heading, const char* fecha, const char* desc,
                 const char* base = "203", const char* tributo = "204") {
        ASSERT_TRUE(listadotest::partida(db(), numero, QString::fromLatin1(heading),
                                         QString::fromLatin1(fecha), QString::fromUtf8(desc),
                                         QString::fromLatin1(base), QString::fromLatin1(tributo)));
    }
    // Adds one declaration line to the period; the tests pass precioVenta as true for their kind 4
    // rows, which carry the extra amounts.
    void linea(const QString& periodo, const Linea& l, bool precioVenta = false) {
        ASSERT_TRUE(listadotest::agregaLinea(db(), periodo, l, precioVenta));
    }
    // n lines of one stored kind (or spread over the given kinds), headings in order.
    void lineas(const QString& periodo, int n, std::initializer_list<int> tipos) {
        // All n inserts run in one transaction committed at the end; a failed commit fails the
        // test.
        qx::Transaction t(db());
        const std::vector<int> v(tipos);
        for (int i = 0; i < n; ++i)
            linea(periodo, {v[size_t(i) % v.size()], QString::number(100000000000LL + i)});
        ASSERT_TRUE(t.commit());
    }

    // The listing of the period with those print-dialog boxes ticked.
    bool imprime(const QString& periodo, std::initializer_list<int> anexos) {
        // The folder is passed in backslash form, joined onto the temporary path.
        listadotest::declaracion(ctx, dir.path() + QStringLiteral("\\RPT"), periodo);
        // Every box is cleared first, so boxes ticked by an earlier call in the same test do not
        // carry over.
        ctx.anexos = {};
        for (int a : anexos)
            ctx.anexos[size_t(a)] = true;
        // Removing the file beforehand is what lets a failing run be checked for having written
        // nothing.
        QFile::remove(ruta()); // every run writes a new file
        return ImprimeReporte(ctx);
    }
    Listado listado(const QString& periodo, std::initializer_list<int> anexos) {
        // A failed print still hands back whatever analiza reads; the last message shown is
        // attached to the failure to explain it.
        EXPECT_TRUE(imprime(periodo, anexos))
            << (mensajes.empty() ? std::string() : mensajes.last().text.toStdString());
        return analiza(ruta());
    }
};

// Rows are 152 characters and totals 151 when their amounts fit their columns.
void anchos(const QStringList& lineas) {
    // Rows and totals are counted, so the check fails when neither kind is found instead of
    // passing with nothing checked.
    int filas = 0;
    int totales = 0;
    for (const QString& l : lineas) {
        if (esFila(l)) {
            ++filas;
            EXPECT_EQ(l.size(), 152) << l.toStdString();
        } else if (esTotal(l)) {
            ++totales;
            EXPECT_EQ(l.size(), 151) << l.toStdString();
        }
    }
    EXPECT_GT(filas, 0);
    EXPECT_GT(totales, 0);
}

// Old regime with all four boxes ticked. Lines are inserted out of order, with headings of several
// dates and both tariffs, a description longer than its column, and lines of another period and
// another sequence. The whole file is compared with the golden text.
TEST_F(ListadoTest, Before201910EveryKindAgainstItsRecords) {
    partida(kTariffBefore201910, "220300000000", "20080401", "CERVEZA DE MALTA");
    partida(kTariffFrom201910, "220300000000", "20080401", "CERVEZA (CODIGO 400)");
    partida(kTariffBefore201910, "270111000000", "20050101", "ANTRACITA");
    partida(kTariffBefore201910, "220421000000", "20050101", "VINO, ROW OF 2005");
    partida(kTariffBefore201910, "220421000000", "20080401", "VINO, ROW OF 2008");
    // Valid only after the period: its description is read, its boxes are not.
    partida(kTariffBefore201910, "240220000000", "20190101", "CIGARRILLOS", "207", "208");
    partida(kTariffBefore201910, "240110000000", "20050101",
            "TABACO EN RAMA O SIN ELABORAR, CON UNA DESCRIPCION MAS LARGA QUE LA COLUMNA DE "
            "LA PARTIDA, CORTADA",
            "305", "306");

    // Inserted out of order: listed by heading and date.
    linea(kAntes, {1, "270111000000", "20050101", "1234.5", "2.5", "3086"});
    linea(kAntes, {1, "220300000000", "20080401", "1500", "0.25", "375"});
    // This heading has no partida stored.
    linea(kAntes, {2, "999999999999", "20080401", "20000", "10.000", "2000"});
    linea(kAntes, {2, "220421000000", "20050101", "5000", "10", "500"});
    linea(kAntes, {3, "240220000000", "20190101", "150", "12.5", "1875"});
    linea(kAntes, {3, "220300000000", "20080401", "10", "0.30", "3"});
    linea(kAntes, {3, "240110000000", "20050101", "7", "1", "7"});
    linea(kAntes, {4, "220300000000", "20080401", "8230.45", "17.00", "1399", "1.500", "12345.67"},
          true);
    linea(kAntes, {4, "220421000000", "20080401", "1000", "20", "1234567890", "2", "500"}, true);
    // Other declarations.
    linea(QStringLiteral("201811"), {1, "220300000000", "20080401", "1", "1", "1"});
    linea(kAntes, {1, "220300000000", "20080401", "2", "2", "2", {}, {}, "001"});

    // Boxes 0 to 3 cover every old-regime kind, and the run must show no message.
    ASSERT_TRUE(imprime(kAntes, {0, 1, 2, 3}));
    const QStringList l = qxtest::lineasDe(ruta());
    EXPECT_EQ(l, qxtest::golden("listado_antes_201910.txt"));
    anchos(analiza(ruta()).todas());
    EXPECT_TRUE(mensajes.empty());
}

// New regime with boxes 0 to 6 ticked: sub-kinds 1, 2, 4, 6, 8 and 9, plus the one stored as 0,
// are checked against the golden text.
TEST_F(ListadoTest, From201910EverySubKindAgainstItsRecords) {
    partida(kTariffFrom201910, "270111000000", "20191001", "HULLA ANTRACITA");
    partida(kTariffFrom201910, "870321000000", "20191001",
            "VEHICULOS DE CILINDRADA HASTA 1000 CM3");
    partida(kTariffFrom201910, "220850000000", "20191001", "GINEBRA");
    partida(kTariffBefore201910, "220850000000", "20191001", "GINEBRA (CODIGO 894)");
    partida(kTariffFrom201910, "220421000000", "20191001", "VINO");

    linea(k2019, {1, "270111000000", "20191001", "1234.5", "2.5", "3086"});
    linea(k2019, {2, "870321000000", "20191001", "1500000", "10", "150000"});
    linea(k2019, {4, "220850000000", "20191001", "1200", "20.000", "240"});
    linea(k2019, {6, "220890000000", "20191001", "100", "3.40", "340"});
    linea(k2019, {8, "220300000000", "20191001", "1000", "1.25", "1250"});
    linea(k2019, {9, "220421000000", "20191001", "500", "0.00", "0"});
    // Sub-kind 10, stored as 0.
    linea(k2019, {0, "220890100000", "20191001", "40", "2.5", "100"});

    ASSERT_TRUE(imprime(k2019, {0, 1, 2, 3, 4, 5, 6}));
    const QStringList l = qxtest::lineasDe(ruta());
    EXPECT_EQ(l, qxtest::golden("listado_desde_201910.txt"));
    anchos(analiza(ruta()).todas());

    // The row under sub-kind 10's title is the one stored as 0.
    const QStringList todas = analiza(ruta()).todas();
    // The offsets from the title are fixed by the layout: the row sits five lines below the title
    // and its total two lines after that.
    const qsizetype titulo =
        todas.indexOf(QStringLiteral("  APÉNDICE IV LITERAL D OTRAS BEBIDAS ALCOHOLICAS"));
    ASSERT_GE(titulo, 0);
    EXPECT_TRUE(todas[titulo + 5].startsWith(QStringLiteral("  220890100000 OTRAS TASAS")));
    EXPECT_TRUE(todas[titulo + 7].startsWith(QStringLiteral("    1 Registros")));
}

// Kind 1 and kind 4 rows are stored for the sequences "", 001 and 002. Printing as sent copy 002
// must list only the heading ending in 2, once under each box.
TEST_F(ListadoTest, ASentCopyListsItsOwnSequenceOnly) {
    for (const char* correl : {"", "001", "002"}) {
        const QString c = QString::fromLatin1(correl);
        // The heading ends in the sequence's last digit, e.g. "001" gives 220300000001 and ""
        // gives 220300000000.
        const QString heading = QStringLiteral("22030000000") + (c.isEmpty() ? u'0' : c.back());
        linea(kAntes, {1, heading, "20080401", "10", "1", "10", {}, {}, c});
        linea(kAntes, {4, heading, "20080401", "10", "1", "10", "1", "1", c}, true);
    }
    ctx.enviadas = true;
    ctx.correl = QStringLiteral("002");
    ctx.nroOrden = QStringLiteral("42");
    const Listado l = listado(kAntes, {0, 3});
    QStringList filas;
    for (const QString& s : l.todas())
        if (esFila(s))
            filas << s.left(14);
    EXPECT_EQ(filas,
              (QStringList{QStringLiteral("  220300000002"), QStringLiteral("  220300000002")}));
}

TEST_F(ListadoTest, Before201910NineteenRowsASheet) {
    struct Caso {
        int tipo1;
        int tipo2;
        int hojas;
        const char* ultimaFilaHoja1; // heading of the last row of the first sheet
    };
    // Kind 1 rows are numbered from 100000000000 and kind 2 rows from 200000000000, so the
    // expected last heading shows where sheet 1 broke. With 19 kind-1 rows the 19th, ending 018,
    // is last. With 10 plus 15 rows the ninth kind-2 row, ending 008, is the 19th.
    const Caso casos[] = {
        {18, 0, 1, "100000000017"},
        {19, 0, 2, "100000000018"},
        {10, 15, 2, "200000000008"},
    };
    for (const Caso& c : casos) {
        // The trace tag packs both counts, e.g. 1015 for 10 and 15.
        SCOPED_TRACE(c.tipo1 * 100 + c.tipo2);
        // Each case starts from an empty APENDICES table, so rows do not pile up across cases.
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM APENDICES")));
        for (int i = 0; i < c.tipo1; ++i)
            linea(kAntes, {1, QString::number(100000000000LL + i)});
        for (int i = 0; i < c.tipo2; ++i)
            linea(kAntes, {2, QString::number(200000000000LL + i)});
        const Listado l = listado(kAntes, {0, 1});
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        EXPECT_EQ(l.nHojas, c.hojas);
        ASSERT_EQ(l.hojas.size(), c.hojas);
        QStringList filas;
        for (const QString& s : l.hojas[0].lineas)
            if (esFila(s))
                filas << s;
        EXPECT_EQ(filas.size(), std::min(19, c.tipo1 + c.tipo2));
        EXPECT_EQ(filas.last().mid(2, 12), QString::fromLatin1(c.ultimaFilaHoja1));
        for (int h = 0; h < c.hojas; ++h)
            EXPECT_EQ(l.hojas[h].numero, QStringLiteral("(%1/%2)").arg(h + 1).arg(c.hojas));
        if (c.hojas > 1) {
            // A sheet that breaks ends on the underline that closes the block.
            EXPECT_TRUE(l.hojas[0].lineas.last().startsWith(QStringLiteral(" ____")));
        }
    }
    // When the 19th row ends its kind, the closing lines open the next sheet.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM APENDICES")));
    lineas(kAntes, 19, {1});
    const Listado l = listado(kAntes, {0});
    ASSERT_EQ(l.hojas.size(), 2);
    // The second sheet holds only the four closing lines: the underline, the total for 19, one
    // more line and an empty last line.
    ASSERT_EQ(l.hojas[1].lineas.size(), 4);
    EXPECT_TRUE(l.hojas[1].lineas[0].startsWith(QStringLiteral(" ____")));
    EXPECT_TRUE(l.hojas[1].lineas[1].startsWith(QStringLiteral("   19 Registros")));
    EXPECT_TRUE(l.hojas[1].lineas[3].isEmpty());

    // Four heading blocks and 18 rows still end above the foot of the sheet.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM APENDICES")));
    lineas(kAntes, 18, {3});
    const Listado lleno = listado(kAntes, {0, 1, 2, 3});
    ASSERT_EQ(lleno.hojas.size(), 1);
    // The full sheet holds 57 listing lines, none lower than y 11960, the same foot limit the
    // new-regime test checks.
    EXPECT_EQ(lleno.hojas[0].lineas.size(), 57);
    EXPECT_LE(lleno.hojas[0].ys.last(), 11960);
}

// Uses 0, 1, 21, 22 and 200 lines, either of one kind or spread over all ten sub-kinds. The
// declared sheet count, the sheets read and each "(n/total)" must agree, and both the rows and the
// counts in the totals must add up to n.
TEST_F(ListadoTest, From201910TheSheetsCountedAreTheSheetsWritten) {
    for (int n : {0, 1, 21, 22, 200}) {
        for (bool todos : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("%1 lines, %2").arg(n).arg(todos ? "all" : "one").toStdString());
            ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM APENDICES")));
            // All ten sub-kinds, with 0 standing for sub-kind 10.
            if (todos)
                lineas(k2019, n, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0});
            else
                lineas(k2019, n, {1});
            // When the lines are spread over every sub-kind, boxes 4, 5 and 6 are ticked as well.
            const Listado l = todos ? listado(k2019, {0, 4, 5, 6}) : listado(k2019, {0});
            ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
            EXPECT_EQ(l.nHojas, l.hojas.size());
            int filas = 0;
            int contadas = 0;
            for (int h = 0; h < l.hojas.size(); ++h) {
                const Hoja& hoja = l.hojas[h];
                EXPECT_EQ(hoja.numero, QStringLiteral("(%1/%2)").arg(h + 1).arg(l.hojas.size()));
                ASSERT_FALSE(hoja.ys.isEmpty());
                // Every sheet's first listing line sits at y 1985, even when there are no rows.
                EXPECT_EQ(hoja.ys.first(), 1985);
                EXPECT_LE(hoja.ys.last(), 11960);
                for (const QString& s : hoja.lineas) {
                    filas += esFila(s);
                    if (esTotal(s))
                        contadas += s.left(5).remove(u',').trimmed().toInt();
                }
            }
            EXPECT_EQ(filas, n);
            EXPECT_EQ(contadas, n);
            // Every listing ends with an empty line.
            EXPECT_TRUE(l.todas().last().isEmpty());
        }
    }
}

// Ticking only boxes of the other regime prints a single "(1/1)" sheet holding one empty line at y
// 1985, even though each period has three lines stored.
TEST_F(ListadoTest, NothingOfTheRegimeTicked) {
    struct Caso {
        const QString& periodo;
        std::initializer_list<int> anexos;
    };
    const Caso casos[] = {{kAntes, {4, 5, 6}}, {k2019, {1, 2, 3}}};
    lineas(kAntes, 3, {1});
    lineas(k2019, 3, {1});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo.toStdString());
        const Listado l = listado(c.periodo, c.anexos);
        EXPECT_EQ(l.nHojas, 1);
        ASSERT_EQ(l.hojas.size(), 1);
        EXPECT_EQ(l.hojas[0].numero, QStringLiteral("(1/1)"));
        EXPECT_EQ(l.hojas[0].lineas, QStringList{QString()});
        EXPECT_EQ(l.hojas[0].ys, QList<int>{1985});
    }
}

// A non-numeric amount stops the print with one technical message naming the field, the value and
// the heading, and no file is created.
TEST_F(ListadoTest, AFailedReadEndsTheRunWithItsMessage) {
    linea(kAntes, {2, "220300000000", "20080401", "100", "10", "12a"});
    EXPECT_FALSE(imprime(kAntes, {1}));
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.last().text,
              QStringLiteral("Error Técnico : ( 13) No coinciden los tipos: mto_tributo \"12a\" "
                             "de la partida 220300000000"));
    EXPECT_FALSE(QFile::exists(ruta()));

    // Box 3 reads F937APENPV, so dropping that table makes the second run fail with a message
    // naming it.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE F937APENPV")));
    EXPECT_FALSE(imprime(kAntes, {3}));
    ASSERT_EQ(mensajes.shown().size(), 2);
    EXPECT_TRUE(mensajes.last().text.startsWith(QStringLiteral("Error Técnico : (")));
    EXPECT_TRUE(mensajes.last().text.contains(QStringLiteral("F937APENPV")))
        << mensajes.last().text.toStdString();
}

// DescPartida894 pads the old-tariff description to 87 characters. It returns "OTRAS TASAS" for a
// date with no old row or for a heading not stored. DescPartida400 reads the new-tariff rows.
TEST_F(ListadoTest, HeadingLookups) {
    partida(kTariffBefore201910, "220300000000", "20080401", "CERVEZA 2008", "203", "204");
    partida(kTariffBefore201910, "220300000000", "20100101", "CERVEZA 2010", "213", "214");
    partida(kTariffFrom201910, "220300000000", "20191001", "CERVEZA 400");
    const QString cerveza = QStringLiteral("220300000000");
    EXPECT_EQ(DescPartida894(cerveza, QStringLiteral("20080401")).trimmed(),
              QStringLiteral("CERVEZA 2008"));
    EXPECT_EQ(DescPartida894(cerveza, QStringLiteral("20080401")).size(), 87);
    EXPECT_EQ(DescPartida894(cerveza, QStringLiteral("20191001")), QStringLiteral("OTRAS TASAS"));
    EXPECT_EQ(DescPartida400(cerveza, QStringLiteral("20191001")).trimmed(),
              QStringLiteral("CERVEZA 400"));
    EXPECT_EQ(DescPartida894(QStringLiteral("2203"), QStringLiteral("20080401")),
              QStringLiteral("OTRAS TASAS"));
    struct Caso {
        const char* fecha;
        const char* eleccion;
        const char* periodo;
        const char* casilla;
    };
    // For the 2010 row, choices 1 and 2 pick 213 and 214, and period 200912 gives three blanks.
    // Choice "X" on the 2008 row gives 204, and a date with no row gives blanks.
    const Caso casos[] = {
        {"20100101", "1", "201001", "213"}, {"20100101", "2", "201001", "214"},
        {"20100101", "1", "200912", "   "}, {"20080401", "X", "200912", "204"},
        {"20080402", "1", "201001", "   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        EXPECT_EQ(CasillaPartida894(cerveza, QString::fromLatin1(c.eleccion),
                                    QString::fromLatin1(c.fecha), QString::fromLatin1(c.periodo)),
                  QString::fromLatin1(c.casilla));
    }
}

} // namespace
