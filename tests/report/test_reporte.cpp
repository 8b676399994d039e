/*
 * Checks the report printer: the sheet headers that pCabeceraV and pCabeceraH write, compared with
 * golden files; right alignment; failure texts; and ImprimeReporte running over a TablaHojas of
 * sheet procedures that log their names. CorridaTest builds that table in SetUp. Each of its tests
 * sets ctx, calls ImprimeReporte(ctx, table), then reads the call log, the messages shown and the
 * .PRN file. The runs cover which procedures the print option and the period choose. They also
 * cover what a missing folder, a failing sheet, a name already taken or a bad file name leave
 * behind.
 */
#include "archivos.h"
#include "avisos.h"
#include "fixture.h"
#include "messages.h"
#include "qtprint.h"
#include "reporte.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace qx937;
using qxreport::ErrorReporte;

namespace {

using qxtest::golden;
using qxtest::lineasDe;

// Fills the taxpayer fields every test shares. The business name holds non-ASCII letters and a
// '|', the same character that separates the fields of the pPos lines the writer emits.
void declaracion(ContextoReporte& ctx) {
    ctx.numRuc = QStringLiteral("20100000001");
    ctx.razonSocial = QStringLiteral("FERRETERÍA ÑANDÚ | HNOS. S.A.");
}

TEST(Cabeceras, PortraitAndLandscapeAgainstTheirRecords) {
    struct Caso {
        const char* golden;
        bool horizontal;
        int hoja;
        const char* total;
        const char* periodo;
        short semana;
        const char* control;
        const char* orden;
    };
    // Each case names its golden file and the header inputs. Only horizontal cases pass a sheet
    // total and a non-zero week, and the control and order numbers include blank and empty values.
    const Caso casos[] = {
        {"cabecera_v_hoja2_enviada_201909.txt", false, 2, "", "201909", 0, "98765", "123456"},
        {"cabecera_v_hoja0_trabajo_201910.txt", false, 0, "", "201910", 0, "98765", "  "},
        {"cabecera_h_hoja1_enviada_201812.txt", true, 1, "3", "201812", 12, "123456789", "42"},
        {"cabecera_h_hoja0_trabajo_201910.txt", true, 0, "1", "201910", 3, "", ""},
    };
    // One temporary folder serves every case; removing the file first gives each header a fresh
    // file.
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        ContextoReporte ctx;
        declaracion(ctx);
        ctx.periodo = QString::fromLatin1(c.periodo);
        ctx.semana = c.semana;
        ctx.nroControl = QString::fromLatin1(c.control);
        ctx.nroOrden = QString::fromLatin1(c.orden);
        const QString ruta = dir.filePath(QStringLiteral("cabecera.PRN"));
        QFile::remove(ruta); // a scratch file, new for every header
        ctx.escritor.abre(ruta);
        // posY is set to an odd value before the header and checked after it. A header must leave
        // the body's vertical position as it found it, and the sheet's line count at zero.
        ctx.escritor.posY = 1234;
        if (c.horizontal)
            pCabeceraH(ctx, c.hoja, QString::fromLatin1(c.total));
        else
            pCabeceraV(ctx, c.hoja);
        EXPECT_EQ(ctx.escritor.posY, 1234);
        EXPECT_EQ(ctx.escritor.lineasEnHoja, 0);
        // The writer is closed before lineasDe reads the file, so every written line is on disk.
        ctx.escritor.cierra();
        EXPECT_EQ(lineasDe(ruta), golden(c.golden));
    }
}

TEST(Cabeceras, AlineaDerecha) {
    // Pads on the left up to the width: "42" at width 8 gets six spaces. A text longer than the
    // width comes back whole, and a null string gives only spaces. The width 200 case expects just
    // 80 spaces, so the padding is capped there.
    EXPECT_EQ(AlineaDerecha(QStringLiteral("42"), 8), QStringLiteral("      42"));
    EXPECT_EQ(AlineaDerecha(QStringLiteral("123456789"), 8), QStringLiteral("123456789"));
    EXPECT_EQ(AlineaDerecha(QString(), 3), QStringLiteral("   "));
    EXPECT_EQ(AlineaDerecha(QStringLiteral("x"), 200), QString(80, u' ') + QStringLiteral("x"));
}

// A run over a table of procedures that record their calls.
class CorridaTest : public ::testing::Test {
protected:
    // dir holds the RPT folder, mensajes records the messages a run shows, and llamadas logs each
    // procedure call in order.
    QTemporaryDir dir;
    qxtest::ScriptedMessages mensajes;
    ContextoReporte ctx;
    QStringList llamadas;
    TablaHojas tabla;

    void SetUp() override {
        declaracion(ctx);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("RPT")));
        // The folder is given with a backslash while ruta() uses '/', so ImprimeReporte must
        // accept the backslash form.
        ctx.carpeta = dir.path() + QStringLiteral("\\RPT");
        ctx.archivo = QStringLiteral("00000124.PRN");
        // Builds a sheet procedure that logs its name. Sheet 0 also prints the font tag and a
        // sheet count of 4 before its vertical header.
        auto hoja = [this](QString nombre, int indice) {
            return [this, nombre, indice](ContextoReporte& c) {
                llamadas << nombre;
                if (indice == 0) {
                    c.escritor.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kFuente));
                    c.escritor.ImprimeLineaPos(qxreport::etiqueta::nHojas(4));
                }
                pCabeceraV(c, indice);
            };
        };
        auto listado = [this](QString nombre) {
            // Logs the name, the first-sheet argument, and the writer's posY and lineasHoja at
            // entry, so a case sees the state ImprimeReporte set up. It then prints a sheet count
            // of 1 and one line.
            return [this, nombre](ContextoReporte& c, int primera) {
                llamadas << QStringLiteral("%1(%2) %3 %4")
                                .arg(nombre)
                                .arg(primera)
                                .arg(c.escritor.posY)
                                .arg(c.escritor.lineasHoja);
                c.escritor.ImprimeLineaPos(qxreport::etiqueta::nHojas(1));
                c.escritor.ImprimeLineaPos(QStringLiteral("linea"));
            };
        };
        // Four sheets go into each of the two tables; the "_2019" suffix tells which table ran.
        for (int i = 0; i < 4; ++i) {
            tabla.antes201910.hojas.push_back(hoja(QStringLiteral("Hoja%1").arg(i), i));
            tabla.desde201910.hojas.push_back(hoja(QStringLiteral("Hoja%1_2019").arg(i), i));
        }
        tabla.antes201910.listado = listado(QStringLiteral("ListaApendices"));
        tabla.desde201910.listado = listado(QStringLiteral("ListaApendices_2019"));
    }
    QString ruta() const { return dir.filePath(QStringLiteral("RPT/00000124.PRN")); }
};

TEST_F(CorridaTest, TheOptionAndThePeriodChooseTheProcedures) {
    struct Caso {
        OpcionImpresion opcion;
        const char* periodo;
        QStringList llamadas;
    };
    // Declaracion runs the four sheets of the table the period selects: 201909 picks the older
    // table, and 201910 picks the newer one. Anexos runs only the listado, starting at sheet 0
    // with posY 1810 and 83 lines per sheet.
    const Caso casos[] = {
        {OpcionImpresion::Declaracion, "201909", {"Hoja0", "Hoja1", "Hoja2", "Hoja3"}},
        {OpcionImpresion::Declaracion,
         "201910",
         {"Hoja0_2019", "Hoja1_2019", "Hoja2_2019", "Hoja3_2019"}},
        {OpcionImpresion::Anexos, "201909", {"ListaApendices(0) 1810 83"}},
        {OpcionImpresion::Anexos, "202401", {"ListaApendices_2019(0) 1810 83"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        llamadas.clear();
        ctx.opcion = c.opcion;
        ctx.periodo = QString::fromLatin1(c.periodo);
        // What an earlier run left behind is reset.
        ctx.escritor.hoja = 7;
        ctx.escritor.lineasEnHoja = 50;
        ctx.escritor.posY = 9000;
        ctx.linea = QStringLiteral("resto");
        QFile::remove(ruta()); // every run writes a new file
        // A successful run clears linea, closes the writer, and leaves the file not held open by
        // the process.
        ASSERT_TRUE(ImprimeReporte(ctx, tabla));
        EXPECT_EQ(llamadas, c.llamadas);
        EXPECT_TRUE(ctx.linea.isEmpty());
        EXPECT_FALSE(ctx.escritor.abierto());
        EXPECT_FALSE(qxtest::abiertoPorElProceso(ruta()));
        const QStringList l = lineasDe(ruta());
        if (c.opcion == OpcionImpresion::Declaracion) {
            EXPECT_EQ(l.first(), QStringLiteral("<!font!>Courier New<!/font!>"));
            // Four sheets give three page breaks, so none comes before the first sheet.
            EXPECT_EQ(l.count(QStringLiteral("pNuevaHoja")), 3);
            EXPECT_TRUE(l.contains(QStringLiteral("pPos|9000|700|Contribuyente (4/4)|False|8|3|")));
        } else {
            // For Anexos the file holds only what the listado printed.
            EXPECT_EQ(l, (QStringList{QStringLiteral("<!nHojas!>1<!/nHojas!>"),
                                      QStringLiteral("pPos|10|1985|linea|False|8|0|")}));
        }
    }
    // No run in this test shows any message.
    EXPECT_TRUE(mensajes.empty());
}

// The folder does not exist. The run fails before any procedure is called and shows one critical
// OK-only message titled "Impresión", and the writer ends closed.
TEST_F(CorridaTest, AMissingReportFolderFailsWithTheFileClosed) {
    ctx.carpeta = dir.path() + QStringLiteral("\\NOHAY");
    EXPECT_FALSE(ImprimeReporte(ctx, tabla));
    EXPECT_TRUE(llamadas.isEmpty());
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_TRUE(mensajes.last().text.startsWith(QStringLiteral("Error Técnico : ( 76) ")))
        << mensajes.last().text.toStdString();
    EXPECT_EQ(mensajes.last().title, QStringLiteral("Impresión"));
    EXPECT_EQ(mensajes.last().flags, qx::mb::OKOnly | qx::mb::Critical);
    EXPECT_FALSE(ctx.escritor.abierto());
}

// A failure inside a sheet ends the run there; the half-written file goes.
TEST_F(CorridaTest, ASheetThatFailsEndsTheRun) {
    struct Caso {
        std::function<void()> falla;
        const char* mensaje;
    };
    // An ErrorReporte with SinInformacion shows its fixed text and drops the detail "x". Any other
    // std::exception shows the technical prefix followed by its what() text.
    const Caso casos[] = {
        {[] { throw ErrorReporte(qxreport::err::SinInformacion, QStringLiteral("x")); },
         "No Existe Información a Imprimir.Verifique."},
        {[] { throw std::runtime_error("consulta fallida"); },
         "Error Técnico : ( 51) consulta fallida"},
    };
    // 201812 comes before 201910, so the antes201910 table runs, and that is the table whose sheet
    // 1 is replaced.
    ctx.periodo = QStringLiteral("201812");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        llamadas.clear();
        // Each case changes a copy, so tabla keeps its logging sheet 1.
        TablaHojas rota = tabla;
        rota.antes201910.hojas[1] = [&](ContextoReporte& cx) {
            llamadas << QStringLiteral("Hoja1");
            // The sheet writes before failing, so the file that must be gone had content.
            cx.escritor.ImprimePos(1, 1, QStringLiteral("a medias"), false, 8, 1);
            c.falla();
        };
        EXPECT_FALSE(ImprimeReporte(ctx, rota));
        EXPECT_EQ(llamadas, (QStringList{QStringLiteral("Hoja0"), QStringLiteral("Hoja1")}));
        EXPECT_EQ(mensajes.last().text, QString::fromUtf8(c.mensaje));
        EXPECT_FALSE(ctx.escritor.abierto());
        EXPECT_FALSE(QFile::exists(ruta()));
    }
}

// A report is never written over a file or through a link of its name; what is there stays.
TEST_F(CorridaTest, ANameAlreadyTakenIsNotWritten) {
    // A file with known content is placed at the report's name, as a copy in the first round and
    // as a symbolic link in the second.
    const QString ajeno = dir.filePath(QStringLiteral("ajeno.dat"));
    QFile f(ajeno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ajeno");
    f.close();
    for (const bool enlace : {false, true}) {
        SCOPED_TRACE(enlace);
        ASSERT_TRUE(enlace ? QFile::link(ajeno, ruta()) : QFile::copy(ajeno, ruta()));
        mensajes.clear();
        // The run refuses before any procedure is called and shows one message naming the path.
        // The link stays a link, and neither file's content changes.
        EXPECT_FALSE(ImprimeReporte(ctx, tabla));
        EXPECT_TRUE(llamadas.isEmpty());
        ASSERT_EQ(mensajes.shown().size(), 1);
        EXPECT_EQ(mensajes.last().text,
                  QStringLiteral("Error Técnico : ( 58) Ya existe el archivo '%1'").arg(ruta()));
        EXPECT_EQ(QFileInfo(ruta()).isSymLink(), enlace);
        EXPECT_EQ(qxtest::contenido(ruta()), QByteArray("ajeno"));
        EXPECT_EQ(qxtest::contenido(ajeno), QByteArray("ajeno"));
        // Removed so the next round can place its own entry at the name.
        ASSERT_TRUE(QFile::remove(ruta()));
    }
}

TEST_F(CorridaTest, OnlyAReportNameMakesAPath) {
    // A name with a parent-folder part is refused. The check looks in the temporary folder, the
    // place "../" would reach from RPT, to see that no .PRN file was written there.
    ctx.archivo = QStringLiteral("../00000124.PRN");
    EXPECT_FALSE(ImprimeReporte(ctx, tabla));
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_TRUE(mensajes.last().text.startsWith(QStringLiteral("Error Técnico : ( 52) ")));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.PRN")}).isEmpty());
}

TEST(Avisos, TextsByFailure) {
    using namespace qxreport;
    // Cancelada and SinImpresora have fixed texts, and Callado and ArchivoAbierto give an empty
    // text. Any other number gives "Error Técnico : (n) detail", as with -5 and "d". AvisaFallo
    // with Callado shows nothing.
    EXPECT_EQ(textoDeFallo(err::Cancelada, {}), QStringLiteral("La Impresión ha sido Cancelada."));
    EXPECT_EQ(textoDeFallo(err::SinImpresora, {}),
              QStringLiteral("No existe una impresora seleccionada.Verifique."));
    EXPECT_EQ(textoDeFallo(err::Callado, QStringLiteral("d")), QString());
    EXPECT_EQ(textoDeFallo(err::ArchivoAbierto, QStringLiteral("d")), QString());
    EXPECT_EQ(textoDeFallo(-5, QStringLiteral("d")), QStringLiteral("Error Técnico : (-5) d"));
    qxtest::ScriptedMessages mensajes;
    AvisaFallo(err::Callado, QStringLiteral("d"));
    EXPECT_TRUE(mensajes.empty());
}

TEST(Contexto, BoxesWithoutARowReadEmpty) {
    ContextoReporte ctx;
    // casilla looks up a box by its number, and a box with no row reads as a null string.
    ctx.casillas = {{101, QStringLiteral("1500")}, {871, QStringLiteral("3")}};
    EXPECT_EQ(ctx.casilla(101), QStringLiteral("1500"));
    EXPECT_EQ(ctx.casilla(102), QString());
}

} // namespace
