/*
 * Runs the QX937SUM summary program as a child process on a fresh temporary installation and
 * checks what it leaves behind. It should write a text summary in TMP named after part of the
 * command-line record, and a markup report in RPT under the next spool number. Beside that report
 * goes a byte-identical copy named after the record, plus a SPOOL row describing the report. The
 * Resumen fixture seeds two taxpayers and one bank parameter row; each test declares with
 * restest::declara, builds the record with restest::record and runs the program. Expected statuses
 * are 0 on success, 1 when no data matches and 2 for a bad record or a technical error.
 */
#include "resumenrun.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sys/stat.h>

// The summary generator run as the host runs it, on declarations of a fresh installation.
namespace {

using chktest::Outcome;
using chktest::runProgram;
using restest::archivos;
using restest::comparaLineas;
using restest::lineasCrLf;

// Both taxpayers are registered in SetUp. The id used in NoDataAndBadRecordsWriteNothing is not,
// which is how that test gets a header without its taxpayer.
const QString kLicores = QStringLiteral("20600000001");
const QString kDestileria = QStringLiteral("20100066603");

// One declaration and what its run must produce. casillas maps a box key to its stored text, and
// may hold keys that are not boxes to show they are skipped. texto lists the expected lines of the
// TMP file in order. marcado names a golden file in QX_GOLDEN_DIR that is compared with the
// numbered PRN.
struct Caso {
    const char* nombre;
    QString ruc;
    QString periodo;
    // 0 for a monthly declaration; the week is part of the record, so a different week finds no
    // data.
    int semana;
    QString cheque; // empty: cash
    std::map<QString, QString> casillas;
    QStringList texto;   // the text file
    const char* marcado; // golden file of the markup, or null
};

// The installation of one case: taxpayers and one bank.
struct Resumen : ::testing::Test {
    // Each test gets its own installation and database, opened at construction and checked in
    // SetUp before any row is written.
    qxtest::TempInstallation inst{false};
    std::unique_ptr<qx::Database> db = inst.open();
    // sysPath() is joined to the folder name without a separator, as it is for other files under
    // the installation.
    QString tmp() const { return inst.sysPath() + QStringLiteral("TMP"); }
    QString rpt() const { return inst.sysPath() + QStringLiteral("RPT"); }

    void SetUp() override {
        ASSERT_TRUE(db);
        restest::contribuyente(*db, kLicores, QStringLiteral("LICORES DEL SUR SAC"));
        restest::contribuyente(*db, kDestileria, QStringLiteral("DESTILERIA SAN LORENZO S.A.C."));
        // The bank's name is longer than the text file's 20 characters.
        QString funcion = QStringLiteral("BANCO DE CREDITO DEL PERU").leftJustified(36);
        funcion += QStringLiteral(" BCP");
        // The bank row is keyed by Argumento '05', the code the cheque cases pass to declara. Its
        // name fills the first 36 columns, and the text file shows it cut to 20 characters.
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                                            "Correl_Param) VALUES ('004', '05', ?, '')"),
                             {funcion}));
    }

    // Runs the program with the record as its only argument; none or two arguments are rejected
    // with status 2.
    Outcome corre(const QString& registro) {
        return runProgram(QStringLiteral("QX937SUM"), {registro});
    }
};

// Splits on LF and drops the empty item a final newline leaves, so the list lines up with the
// file's lines. A file that cannot be opened records a failure and yields an empty list.
QStringList golden(const char* nombre) {
    QFile f(QDir(QStringLiteral(QX_GOLDEN_DIR)).filePath(QString::fromLatin1(nombre)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    QStringList l = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// The identification block and body of the text file, as the page lists them.
const QString kEncabezado = QStringLiteral("TRIBUTO        IMP.RESULT.   MONTO PAGO");
const QString kCierre = QStringLiteral("NC AB12CD34  Fec.Generación: {FECHA}");

std::vector<Caso> casos() {
    // Header lines cut text fields at 20 characters, as the second case shows for the name and the
    // bank, and pad the document id to 15. The periods 200812, 200903 and 201005 print a SEMANA
    // line, empty for week 0, while 201910 and 202001 print none. RECTIFICATORIA reads SI only
    // when box 871 holds a nonzero number.
    return {
        {"201910 cash, two concepts",
         kLicores,
         QStringLiteral("201910"),
         0,
         QString(),
         {{"502", "1500"},
          {"234", "1500"},
          {"548", "23456789"},
          {"549", "23456789"},
          {"598", "23458289"}},
         {
             "DOCUMENTO      : 20600000001    ",
             "RAZON SOCIAL   : LICORES DEL SUR SAC",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 10/2019",
             "RECTIFICATORIA : NO",
             "FORMA DE PAGO  : EFECTIVO",
             " ",
             kEncabezado,
             "Ap.III-Comb          1,500        1,500",
             "Ap.IV-Cerveza   23,456,789   23,456,789",
             " ",
             "TOTAL:                       23,458,289",
             " ",
             kCierre,
         },
         "resumen_201910_efectivo.prn"},
        // Row 7 is the cigar row before 201001: the cigarette boxes do not count. The control
        // rows and a box outside the stored ranges are not read.
        {"200812 cheque, week 2, long name and bank",
         kDestileria,
         QStringLiteral("200812"),
         2,
         QStringLiteral("000123"),
         {{"523", "8000"},
          {"342", "7000"},
          {"529", "300"},
          {"273", "300"},
          {"370", "999"},
          {"598", "7300"},
          {"871", "0000000100000"},
          {"721", "5.7"},
          {"850", "1"},
          {"x1", "1"}},
         {
             "DOCUMENTO      : 20100066603    ",
             "RAZON SOCIAL   : DESTILERIA SAN LOREN",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 12/2008",
             "SEMANA         : 2",
             "RECTIFICATORIA : SI",
             "FORMA DE PAGO  : CHEQUE",
             "NUMERO CHEQUE  : 000123",
             "BANCO          : BANCO DE CREDITO DEL",
             " ",
             kEncabezado,
             "Ap.IV Cigarro        8,000        7,000",
             "Lot,Bin,Rifas          300          300",
             " ",
             "TOTAL:                            7,300",
             " ",
             kCierre,
         },
         "resumen_200812_cheque.prn"},
        // From 201001 row 7 is the Literal B cigarettes; the week line stands with its label
        // alone for a monthly declaration.
        {"201005, week 0",
         kLicores,
         QStringLiteral("201005"),
         0,
         QString(),
         {{"369", "1200"},
          {"370", "1200"},
          {"523", "50"},
          {"342", "50"},
          {"357", "10"},
          {"358", "10"},
          {"871", "0"},
          {"598", "1210"}},
         {
             "DOCUMENTO      : 20600000001    ",
             "RAZON SOCIAL   : LICORES DEL SUR SAC",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 05/2010",
             "SEMANA         : ",
             "RECTIFICATORIA : NO",
             "FORMA DE PAGO  : EFECTIVO",
             " ",
             kEncabezado,
             "Ap.IV L.B Cig        1,200        1,200",
             "Ap.IV Pisco             10           10",
             " ",
             "TOTAL:                            1,210",
             " ",
             kCierre,
         },
         nullptr},
        // Eight concepts payable: one line each. A missing total debt prints blanks; a
        // ten-digit one pushes the line one column further.
        {"8 concepts, detailed",
         kLicores,
         QStringLiteral("202001"),
         0,
         QString(),
         {{"502", "100"},
          {"234", "100"},
          {"505", "200"},
          {"336", "200"},
          {"508", "300"},
          {"337", "300"},
          {"408", "400"},
          {"417", "500"},
          {"418", "500"},
          {"357", "600"},
          {"358", "600"},
          {"369", "700"},
          {"370", "700"},
          {"548", "1234567890"},
          {"549", "800"},
          {"598", "3600"},
          {"871", "   "}},
         {
             "DOCUMENTO      : 20600000001    ",
             "RAZON SOCIAL   : LICORES DEL SUR SAC",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 01/2020",
             "RECTIFICATORIA : NO",
             "FORMA DE PAGO  : EFECTIVO",
             " ",
             kEncabezado,
             "Ap.III-Comb            100          100",
             "Ap.IV-Vehíc            200          200",
             "Ap.IV-Bebid            300          300",
             "Ap.IV-Alcoh                         400",
             "Ap.IV-CigTab           500          500",
             "Ap.IV-Pisco            600          600",
             "Ap.IV-Cigarri          700          700",
             "Ap.IV-Cerveza 1,234,567,890          800",
             " ",
             "TOTAL:                            3,600",
             " ",
             kCierre,
         },
         nullptr},
        // Nine concepts payable, all of Appendix IV: the condensed lines, games at zero and no
        // Appendix III line although its total debt box holds a number.
        {"9 concepts from 201910, condensed",
         kLicores,
         QStringLiteral("201910"),
         0,
         QString(),
         {{"502", "5"},  {"505", "10"},  {"336", "10"}, {"508", "20"}, {"337", "20"}, {"407", "30"},
          {"408", "30"}, {"417", "40"},  {"418", "40"}, {"357", "50"}, {"358", "50"}, {"369", "60"},
          {"370", "60"}, {"548", "70"},  {"549", "70"}, {"427", "80"}, {"428", "80"}, {"437", "90"},
          {"438", "90"}, {"598", "450"}, {"871", "1"}},
         {
             "DOCUMENTO      : 20600000001    ",
             "RAZON SOCIAL   : LICORES DEL SUR SAC",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 10/2019",
             "RECTIFICATORIA : SI",
             "FORMA DE PAGO  : EFECTIVO",
             " ",
             kEncabezado,
             "Apéndice IV            450          450",
             "Jgo.Azar/Apu             0            0",
             " ",
             "TOTAL:                              450",
             " ",
             kCierre,
         },
         nullptr},
        // Before 201910 the condensed Appendix IV takes rows 1-8, 11 and 12; the Appendix III
        // line has its amount payable and blanks for its missing total debt.
        {"9 concepts before 201910, condensed",
         kLicores,
         QStringLiteral("200903"),
         0,
         QString(),
         {{"234", "1000"},
          {"505", "1"},
          {"336", "1"},
          {"508", "2"},
          {"337", "2"},
          {"529", "3"},
          {"273", "3"},
          {"532", "4"},
          {"346", "4"},
          {"548", "5"},
          {"549", "5"},
          {"357", "6"},
          {"358", "6"},
          {"511", "7"},
          {"338", "7"},
          {"514", "8"},
          {"339", "8"},
          {"598", "1036"}},
         {
             "DOCUMENTO      : 20600000001    ",
             "RAZON SOCIAL   : LICORES DEL SUR SAC",
             "FORMULARIO     : 0937-KVR ZEQ",
             "PERIODO        : 03/2009",
             "SEMANA         : ",
             "RECTIFICATORIA : NO",
             "FORMA DE PAGO  : EFECTIVO",
             " ",
             kEncabezado,
             "Apéndice III                      1,000",
             "Apéndice IV             29           29",
             "Jgo.Azar/Apu             7            7",
             " ",
             "TOTAL:                            1,036",
             " ",
             kCierre,
         },
         nullptr},
    };
}

TEST_F(Resumen, TextAndMarkupOfEachDeclaration) {
    // One installation for all cases: each run adds its spool row and its two files.
    int corrida = 0;
    // corrida counts runs in this installation, and run n registers spool number n. Its report is
    // n zero-padded to eight digits plus .PRN, and its SPOOL Secuencia is n padded to six, e.g.
    // 00000003.PRN and 000003.
    QStringList finalesTmp;
    QStringList finalesRpt;
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        ++corrida;
        // Emptied before each case so the run finds only this case's declaration.
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM CAB")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM DET")));
        // Cheque cases pass '05', the bank code seeded in SetUp; cash cases pass a single space.
        restest::declara(*db, c.ruc, c.periodo, c.semana, c.cheque,
                         c.cheque.isEmpty() ? QStringLiteral(" ") : QStringLiteral("05"),
                         c.casillas);
        const QString registro = restest::record(c.ruc, c.periodo, c.semana);
        const Outcome r = corre(registro);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();

        // The final files are named after the record from position 17 on. The first and fifth
        // cases share taxpayer, period and week, so the fifth run replaces the first's .txt and
        // named .PRN, while both numbered reports stay.
        const QString nombre = registro.mid(17);
        const QString prn = QStringLiteral("%1.PRN").arg(corrida, 8, 10, QLatin1Char('0'));
        // A declaration summarised again replaces its files.
        for (QStringList* l : {&finalesTmp, &finalesRpt})
            l->removeAll(nombre +
                         (l == &finalesTmp ? QStringLiteral(".txt") : QStringLiteral(".PRN")));
        // TMP must hold one .txt per distinct record, and RPT every numbered report plus one named
        // copy per record. Both lists are sorted before comparing with the folder listings.
        finalesTmp << nombre + QStringLiteral(".txt");
        finalesRpt << prn << nombre + QStringLiteral(".PRN");
        finalesTmp.sort();
        finalesRpt.sort();
        // Nothing temporary is left, and nothing else is written.
        EXPECT_EQ(archivos(tmp()), finalesTmp);
        EXPECT_EQ(archivos(rpt()), finalesRpt);

        comparaLineas(lineasCrLf(tmp() + u'/' + nombre + QStringLiteral(".txt")), c.texto);
        // The named copy must be byte-identical to the numbered report registered for this run.
        const QByteArray registrado = chktest::bytesOf(rpt() + u'/' + prn);
        EXPECT_EQ(chktest::bytesOf(rpt() + u'/' + nombre + QStringLiteral(".PRN")), registrado);
        if (c.marcado)
            comparaLineas(lineasCrLf(rpt() + u'/' + prn), golden(c.marcado));

        // The newest SPOOL row by rowid is this run's. Its Secuencia equals corrida, its Archivo
        // names the numbered report and its document is the taxpayer's id.
        const auto fila = db->first(
            QStringLiteral("SELECT CodRep, Secuencia, Archivo, Usuario, tip_doc_d, Doc_id_d, "
                           "Fecha FROM SPOOL ORDER BY rowid DESC"));
        ASSERT_TRUE(fila);
        EXPECT_EQ(fila->value(0).toString(), QStringLiteral("ZEQ002"));
        EXPECT_EQ(fila->value(1).toString(),
                  QStringLiteral("%1").arg(corrida, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(fila->value(2).toString(), prn);
        EXPECT_EQ(fila->value(3).toString(), QStringLiteral("ADMIN"));
        EXPECT_EQ(fila->value(4).toInt(), 6);
        EXPECT_EQ(fila->value(5).toString(), c.ruc);
    }
}

// Box keys such as '0850' and 'abc' are named on stderr as skipped, while '790', holding a date,
// is not named. The text file stores each accented letter as one byte. With only 234 filled, the
// Appendix III line shows blanks where its total debt would be.
TEST_F(Resumen, AccentsAreSingleBytesAndSkippedBoxesAreLogged) {
    restest::declara(*db, kLicores, QStringLiteral("200903"), 0, QString(), QStringLiteral(" "),
                     {{"234", "5"}, {"0850", "1"}, {"abc", "2"}, {"790", "01/01/2020"}});
    const QString registro = restest::record(kLicores, QStringLiteral("200903"), 0);
    const Outcome r = corre(registro);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray texto = chktest::bytesOf(tmp() + u'/' + registro.mid(17) + ".txt");
    EXPECT_TRUE(texto.contains("Ap\xE9ndice III          ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Fec.Generaci\xF3n: ")) << texto.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"0850\""))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"abc\""))) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("\"790\""))) << r.err.toStdString();
}

// The mark follows box 871: no row, '0' or blanks give NO, and any nonzero number, even
// zero-padded, gives SI. For period 201912 the text file has no SEMANA line, so the mark is its
// fifth line (index 4); the markup prints it in the pPos line at index 18.
TEST_F(Resumen, TheAmendingMarkByBox871) {
    struct Marca {
        const char* valor; // null: no row
        const char* texto;
        const char* marcado;
    };
    const Marca marcas[] = {
        {nullptr, "RECTIFICATORIA : NO", "          RECTIFICATORIA   : NO"},
        {"0", "RECTIFICATORIA : NO", "          RECTIFICATORIA   : NO"},
        {"   ", "RECTIFICATORIA : NO", "          RECTIFICATORIA   : NO"},
        {"1", "RECTIFICATORIA : SI", "          RECTIFICATORIA   : SI"},
        {"000000000001", "RECTIFICATORIA : SI", "          RECTIFICATORIA   : SI"},
    };
    for (const Marca& m : marcas) {
        SCOPED_TRACE(m.valor ? m.valor : "no row");
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM CAB")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM DET")));
        std::map<QString, QString> casillas;
        if (m.valor)
            casillas[QStringLiteral("871")] = QString::fromLatin1(m.valor);
        restest::declara(*db, kLicores, QStringLiteral("201912"), 0, QString(), QStringLiteral(" "),
                         casillas);
        const QString registro = restest::record(kLicores, QStringLiteral("201912"), 0);
        ASSERT_EQ(corre(registro).status, 0);
        const QString nombre = registro.mid(17);
        EXPECT_EQ(lineasCrLf(tmp() + u'/' + nombre + QStringLiteral(".txt")).value(4),
                  QString::fromLatin1(m.texto));
        EXPECT_EQ(lineasCrLf(rpt() + u'/' + nombre + QStringLiteral(".PRN")).value(18),
                  QStringLiteral("pPos|10|2625|%1|False|8|0|").arg(QLatin1String(m.marcado)));
    }
}

// Status 1 with the no-data message covers three records: a declaration whose taxpayer is not
// registered, a registered taxpayer with no declaration, and a week (1) other than the declared
// one (0).
TEST_F(Resumen, NoDataAndBadRecordsWriteNothing) {
    // A header without its taxpayer, and a taxpayer without the header.
    const QString sinContribuyente = QStringLiteral("20999999990");
    restest::declara(*db, sinContribuyente, QStringLiteral("201910"), 0, QString(),
                     QStringLiteral(" "), {{"234", "1"}});
    for (const QString& registro :
         {restest::record(sinContribuyente, QStringLiteral("201910"), 0),
          restest::record(kLicores, QStringLiteral("201910"), 0),
          restest::record(sinContribuyente, QStringLiteral("201910"), 1)}) {
        SCOPED_TRACE(registro.toStdString());
        const Outcome r = corre(registro);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("Error: No existe data para Generar Reporte de Envio!!!")))
            << r.err.toStdString();
    }
    const QString bueno = restest::record(sinContribuyente, QStringLiteral("201910"), 0);
    // Status 2 covers a malformed command line: no argument, two arguments, a name part replaced
    // by a relative path that climbs folders, and a record cut to 35 characters.
    for (const QStringList& args :
         {QStringList{}, QStringList{bueno, bueno}, QStringList{bueno.left(28) + "../../x1"},
          QStringList{bueno.left(35)}}) {
        const Outcome r = runProgram(QStringLiteral("QX937SUM"), args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Mensaje: El registro de la línea de órdenes "
                                                  "no es válido")))
            << r.err.toStdString();
    }
    // None of the failures leaves a file or a SPOOL row.
    EXPECT_TRUE(archivos(tmp()).isEmpty());
    EXPECT_TRUE(archivos(rpt()).isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
}

TEST_F(Resumen, AMissingFolderFailsBeforeAnythingIsRegistered) {
    restest::declara(*db, kLicores, QStringLiteral("201910"), 0, QString(), QStringLiteral(" "),
                     {{"234", "1"}});
    const QString registro = restest::record(kLicores, QStringLiteral("201910"), 0);
    // With RPT removed, the run stops with status 2 and technical error 76 before writing the text
    // summary or a SPOOL row, so TMP stays empty too.
    ASSERT_TRUE(QDir(rpt()).removeRecursively());
    const Outcome r = corre(registro);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Mensaje: Error tecnico: 76\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Intente nuevamente por favor.")))
        << r.err.toStdString();
    EXPECT_TRUE(archivos(tmp()).isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 0);
}

TEST_F(Resumen, AReplacedSummaryAndTwoRunsAtOnce) {
    restest::declara(*db, kLicores, QStringLiteral("201910"), 0, QString(), QStringLiteral(" "),
                     {{"234", "1"}, {"502", "1"}});
    const QString registro = restest::record(kLicores, QStringLiteral("201910"), 0);
    const QString nombre = registro.mid(17);
    // A stale summary of the same name must be replaced, not kept beside the new one.
    QFile viejo(tmp() + u'/' + nombre + QStringLiteral(".txt"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("an earlier summary\r\n");
    viejo.close();

    // No single-instance lock: both runs succeed, each with its own spool number.
    QProcess a;
    QProcess b;
    for (QProcess* p : {&a, &b}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Each child gets the environment with QT_QPA_PLATFORM set to offscreen, so it needs no
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        // Both are started before either is waited on, so the two runs overlap.
        p->start(QDir(chktest::kBin).filePath(QStringLiteral("QX937SUM")), {registro});
    }
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Each run registers its own number, 1 and 2, while both write the one named copy and the one
    // .txt. The .txt's first line shows the stale summary was replaced.
    EXPECT_EQ(archivos(rpt()),
              QStringList({QStringLiteral("00000001.PRN"), QStringLiteral("00000002.PRN"),
                           nombre + QStringLiteral(".PRN")}));
    EXPECT_EQ(archivos(tmp()), QStringList({nombre + QStringLiteral(".txt")}));
    EXPECT_EQ(lineasCrLf(tmp() + u'/' + nombre + QStringLiteral(".txt")).value(0),
              QStringLiteral("DOCUMENTO      : 20600000001    "));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(Secuencia) FROM "
                                        "(SELECT Secuencia FROM SPOOL ORDER BY Secuencia)"))
                  .toString(),
              QStringLiteral("000001,000002"));
}

// A name of RPT that the next spool numbers would give is never written through or over:
// a link to a file elsewhere and an ordinary file are passed over, and the spool row names
// the file the summary was written to.
TEST_F(Resumen, ANameAlreadyTakenInRptIsPassedOver) {
    restest::declara(*db, kLicores, QStringLiteral("201910"), 0, QString(), QStringLiteral(" "),
                     {{"234", "1"}, {"502", "1"}});
    const QString registro = restest::record(kLicores, QStringLiteral("201910"), 0);
    const QString nombre = registro.mid(17);
    const QString ajeno = inst.sysPath() + QStringLiteral("ajeno.dat");
    // The first three spool names are all taken. 00000002.PRN is an ordinary file, 00000001.PRN a
    // link to ajeno.dat outside RPT, and 00000003.PRN a link to a file that does not exist.
    for (const QString& ruta : {ajeno, rpt() + QStringLiteral("/00000002.PRN")}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a report\r\n");
    }
    ASSERT_TRUE(QFile::link(ajeno, rpt() + QStringLiteral("/00000001.PRN")));
    ASSERT_TRUE(QFile::link(inst.sysPath() + QStringLiteral("falta.dat"),
                            rpt() + QStringLiteral("/00000003.PRN")));

    const Outcome r = corre(registro);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The run registers 00000004.PRN and changes neither the linked file nor the ordinary one.
    // Following the dangling link would have created falta.dat.
    EXPECT_EQ(chktest::bytesOf(ajeno), QByteArray("not a report\r\n"));
    EXPECT_EQ(chktest::bytesOf(rpt() + QStringLiteral("/00000002.PRN")),
              QByteArray("not a report\r\n"));
    EXPECT_FALSE(QFileInfo::exists(inst.sysPath() + QStringLiteral("falta.dat")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT group_concat(Archivo) FROM SPOOL")).toString(),
              QStringLiteral("00000004.PRN"));
    const QByteArray registrado = chktest::bytesOf(rpt() + QStringLiteral("/00000004.PRN"));
    EXPECT_TRUE(registrado.startsWith("<!font!>Courier New<!/font!>\r\n"));
    EXPECT_EQ(chktest::bytesOf(rpt() + u'/' + nombre + QStringLiteral(".PRN")), registrado);
}

// The final files are made as any other file of the program: readable by others as the
// umask allows, like the registered report beside them.
TEST_F(Resumen, TheFinalFilesFollowTheUmask) {
    restest::declara(*db, kLicores, QStringLiteral("201910"), 0, QString(), QStringLiteral(" "),
                     {{"234", "1"}, {"502", "1"}});
    const QString registro = restest::record(kLicores, QStringLiteral("201910"), 0);
    const QString nombre = registro.mid(17);
    using P = QFileDevice;
    // Owner and User bits are both listed because QFile::permissions reports the User bits for
    // files the current user owns.
    const QFileDevice::Permissions propio =
        P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    // With umask 022 every file is rw-r--r--, and with 007 it is rw-rw----. The second run
    // registers the next spool number, 00000002.PRN.
    const struct {
        mode_t mascara;
        QFileDevice::Permissions permisos;
        const char* registrado;
    } casos[] = {
        {022, propio | P::ReadGroup | P::ReadOther, "00000001.PRN"},
        {007, propio | P::ReadGroup | P::WriteGroup, "00000002.PRN"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mascara);
        // The child inherits this process's umask; the old mask is restored right after the run so
        // the rest of the test is unaffected.
        const mode_t antes = ::umask(c.mascara);
        const Outcome r = corre(registro);
        ::umask(antes);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        for (const QString& ruta : {tmp() + u'/' + nombre + QStringLiteral(".txt"),
                                    rpt() + u'/' + nombre + QStringLiteral(".PRN"),
                                    rpt() + u'/' + QLatin1String(c.registrado)})
            EXPECT_EQ(QFile::permissions(ruta), c.permisos) << ruta.toStdString();
    }
}

} // namespace

// The text summary is put in place first: when the markup copy cannot follow it (its name is
// taken by a folder), the earlier text summary is back as it was, or none is left.
TEST_F(Resumen, ASecondReplacementThatFailsPutsTheEarlierTextBack) {
    restest::declara(*db, kLicores, QStringLiteral("201910"), 0, QString(), QStringLiteral(" "),
                     {{"234", "1"}, {"502", "1"}});
    const QString registro = restest::record(kLicores, QStringLiteral("201910"), 0);
    const QString nombre = registro.mid(17);
    const QString txt = tmp() + u'/' + nombre + QStringLiteral(".txt");
    // A non-empty folder takes the name of the named markup copy, so every run fails when placing
    // it.
    ASSERT_TRUE(QDir(rpt()).mkpath(nombre + QStringLiteral(".PRN/dentro")));
    for (const bool habia : {true, false}) {
        SCOPED_TRACE(habia);
        if (habia) {
            QFile viejo(txt);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("an earlier summary\r\n");
            viejo.close();
            // Mode 0640 lets the restored permissions be told apart from those of a freshly
            // created file.
            ASSERT_TRUE(
                viejo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        const Outcome r = corre(registro);
        // Status 2 comes with technical error 75 and the message that the file cannot be replaced.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Mensaje: Error tecnico: 75\nNo se puede "
                                                  "reemplazar '")))
            << r.err.toStdString();
        // The earlier text summary comes back with its content and its mode, plus the User bits
        // QFile reports for the owner. With no earlier summary, TMP is left empty.
        if (habia) {
            EXPECT_EQ(QString::fromLatin1(chktest::bytesOf(txt)),
                      QStringLiteral("an earlier summary\r\n"));
            EXPECT_EQ(QFile::permissions(txt), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::ReadUser |
                                                   QFile::WriteUser);
            EXPECT_EQ(archivos(tmp()), QStringList{nombre + QStringLiteral(".txt")});
            // Removed so the second pass starts with no earlier summary.
            ASSERT_TRUE(QFile::remove(txt));
        } else {
            EXPECT_TRUE(archivos(tmp()).isEmpty());
        }
    }
    // The registered reports stay, as their spool rows do; no copy is left beside them.
    EXPECT_EQ(archivos(rpt()),
              QStringList({QStringLiteral("00000001.PRN"), QStringLiteral("00000002.PRN")}));
}
