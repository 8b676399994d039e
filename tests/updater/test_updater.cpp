/*
 * Tests the updater that loads the parameter file and the sending file into an installation's
 * database. Main() runs against a temporary installation with scripted message boxes and must end
 * through ProcessEnded, whose status run() returns. Most tests write both files in CP1252, run,
 * and check the database through dump(). dump() lists every table's definition, its sorted typed
 * rows, and the indexes, so a failed run can be shown to leave no trace. The updater state,
 * including the connection U().gBase, is reset around every run. The UpdaterFiles tests call
 * ExisteArchivo, FormateaCorrel and LeeEnvios directly.
 */
#include "appendixtables.h"
#include "cargaparametros.h"
#include "decimal.h"
#include "fixture.h"
#include "ini.h"
#include "literalrows.h"
#include "messages.h"
#include "paramcatalog.h"
#include "paramfile.h"
#include "printers.h"
#include "sendingfile.h"
#include "textcodec.h"
#include "updaterrun.h"
#include "updaterstate.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qxupd;

namespace {

// The test literals are UTF-8, accented messages included.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// Every table's definition and rows, rows in a fixed order, so two states can be compared.
QStringList dump(qx::Database& db) {
    QStringList out;
    QStringList tables;
    // Table definitions come first, in name order, so a changed column or key shows up even on an
    // empty table.
    QSqlQuery t =
        db.select(s("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (t.next()) {
        tables.append(t.value(0).toString());
        out.append(t.value(1).toString());
    }
    for (const QString& table : tables) {
        QStringList rows;
        QSqlQuery q = db.select(s("SELECT * FROM ") + qx::quoteIdentifier(table));
        while (q.next()) {
            QStringList cells;
            // Each cell carries its QVariant type name, so text "7" and integer 7 differ, and NULL
            // differs from an empty string.
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                cells.append(v.isNull()
                                 ? s("<null>")
                                 : QString::fromLatin1(v.typeName()) + s(":") + v.toString());
            }
            rows.append(cells.join(QLatin1Char('|')));
        }
        // Rows are sorted as text because a SELECT without ORDER BY has no fixed order.
        rows.sort();
        out.append(table + s(": ") + rows.join(QLatin1Char('\n')));
    }
    // Index definitions come last, so a dropped or recreated index changes the dump.
    QSqlQuery i = db.select(s("SELECT sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
    while (i.next())
        out.append(i.value(0).toString());
    return out;
}

// Parameter lines are code|key|Funcion|counter|. The key of code 400 appears twice, and the later
// line wins; its first line shows that fields after the counter are ignored. Loading stops at the
// blank line, so the 894 row after it never reaches PARAM. The 970 line has the key of a literal
// row and replaces it.
const QStringList kParametros = {
    s("894|22030000000620130501|CERVEZA  DE MALTA|7|"),
    s("894|24022010000020030301| VINO  TINTO |12|"),
    s("400|22030000000620191001|CERVEZA|1|what follows is ignored|"),
    s("400|22030000000620191001|CERVEZA FINAL|3|"),
    s("970|020704019990701|0 0.05 ZEQHIP EVENTOS HIPICOS|000|"),
    s("   "),
    s("894|99999999999920200101|NOT LOADED|1|"),
};

// Sending lines have thirteen fields, and fields past the thirteenth are ignored. Table names are
// trimmed and stored upper-case, so " CAB " and "det" become CAB and DET. Every row is stored
// under form 0937, whatever the first field holds. Loading stops at the empty line, so the
// F937APENPV row is not loaded.
const QStringList kEnvios = {
    s("x| CAB |HCAB |X1|1|1|1|2|3|4|5|6|7|"),
    s("0937|det|HDET||0|1| 01|1|1|1|1|1|1|extra|fields|"),
    s("0937|APENDICES|HAPENDICES|E|2|0|1|0.5|1|1|1|1|1|"),
    s(""),
    s("0937|F937APENPV|HF937APENPV|E|2|0|1|1|1|1|1|1|1|"),
};

// The database connection in db is the test's own and is separate from the updater's.
struct Updater : ::testing::Test {
    qxtest::TempInstallation inst;
    qxtest::ScriptedMessages messages;
    qxtest::CatchEnd catchEnd;
    std::unique_ptr<qx::Database> db;

    void SetUp() override {
        resetUpdaterState();
        db = inst.open();
    }
    void TearDown() override { resetUpdaterState(); }

    // The parameter file sits in the installation folder itself. The sending file sits in its tmp
    // folder.
    QString paramFile() const { return inst.sysPath() + kArchivoParametros; }
    QString sendingFile() const { return inst.sysPath() + s("tmp/") + kArchivoEnvios; }
    void writeFiles(const QStringList& params = kParametros,
                    const QStringList& envios = kEnvios) const {
        // qx::writeCp1252Lines writes each string as one line in the CP1252 encoding.
        ASSERT_TRUE(qx::writeCp1252Lines(paramFile(), params));
        ASSERT_TRUE(qx::writeCp1252Lines(sendingFile(), envios));
    }
    // Main() is expected to end by throwing ProcessEnded. The status stays -1 if Main() returns
    // normally instead.
    int run() {
        int status = -1;
        try {
            Main();
        } catch (const qxtest::ProcessEnded& e) {
            status = e.status;
        }
        // The reset clears what the run left behind, so the next run starts fresh.
        resetUpdaterState();
        return status;
    }
    // Every value, the counter included, is bound as text.
    void seed(const char* numero, const char* argumento, const char* funcion, const char* correl) {
        ASSERT_TRUE(db->exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                               "VALUES (?, ?, ?, ?)"),
                             {s(numero), s(argumento), s(funcion), s(correl)}));
    }
    // Funcion and counter of one PARAM row; empty when missing.
    std::pair<QString, QString> param(const QString& numero, const QString& argumento) {
        // A missing row gives a pair of null strings, which compare equal to empty ones.
        auto r = db->first(
            s("SELECT Funcion, Correl_Param FROM PARAM WHERE Numero = ? AND Argumento = ?"),
            {numero, argumento});
        return r ? std::pair{r->value(0).toString(), r->value(1).toString()}
                 : std::pair<QString, QString>{};
    }
    // Keys come back sorted, so comparisons do not depend on insertion order.
    QStringList keys(const char* numero) {
        QStringList out;
        QSqlQuery q =
            db->select(s("SELECT Argumento FROM PARAM WHERE Numero = ? ORDER BY 1"), {s(numero)});
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }
    // Collects the title of each message shown, in order.
    QStringList shownTitles() const {
        QStringList out;
        for (const qxtest::Shown& m : messages.shown())
            out.append(m.title);
        return out;
    }
};

} // namespace

TEST_F(Updater, FreshInstallationIsLoadedInOneRun) {
    // The old 894 and 400 rows have keys that are not in the file. They must vanish, because the
    // file replaces every row of these codes.
    seed("894", "11111111111120010101", "OLD", "001");
    seed("400", "11111111111120191001", "OLD", "001");
    // This key has a literal row, which overwrites the seeded weeks.
    seed("973", "2002", "1 1 1 1 1 1 1 1 1 1 1 1", "009");
    // No literal row has this key, so the row survives with its empty counter.
    seed("004", "00", "NO BANK", "");
    // The file replaces the existing DET row, while the CONTROL row, which the file lacks, stays.
    ASSERT_TRUE(db->exec(s("INSERT INTO envio_t (formulario, tabla_o, tabla_d, indice) "
                           "VALUES ('0937', 'DET', 'OLD', 9), ('0937', 'CONTROL', 'C', 0)")));
    writeFiles();

    // No messages and status 0 are required for a successful run.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();
    // A successful run deletes the parameter file.
    EXPECT_FALSE(QFile::exists(paramFile()));
    EXPECT_TRUE(QFile::exists(sendingFile())); // left in place

    // The three tables with their keys.
    const std::pair<const char*, QStringList> keysOf[] = {
        {"F937APENPV",
         {s("tip_doc_d"), s("doc_id_d"), s("periodo"), s("formulario"), s("Semana"),
          s("tip_apendice"), s("cod_partida"), s("fec_vigencia")}},
        {"HF937APENPV",
         {s("tip_doc_d"), s("doc_id_d"), s("periodo"), s("formulario"), s("Semana"), s("correl"),
          s("tip_apendice"), s("cod_partida"), s("fec_vigencia")}},
        {"tmpapendices", {s("tip_apendice"), s("cod_partida"), s("fec_vigencia")}},
    };
    // pk numbers a primary key's columns in key order, and 0 marks a column outside the key.
    for (const auto& [table, expected] : keysOf) {
        QStringList key;
        QSqlQuery q = db->select(
            s("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {s(table)});
        while (q.next())
            key.append(q.value(0).toString());
        EXPECT_EQ(key, expected) << table;
    }

    // Tariff headings: exactly the file's rows before its blank line, the last line of a
    // repeated key, blanks kept, counters with three digits.
    EXPECT_EQ(keys("894"), (QStringList{s("22030000000620130501"), s("24022010000020030301")}));
    EXPECT_EQ(keys("400"), QStringList{s("22030000000620191001")});
    // Counters are padded to three digits (7 becomes "007"). Funcion keeps its inner and outer
    // blanks.
    EXPECT_EQ(param(s("894"), s("22030000000620130501")),
              std::pair(s("CERVEZA  DE MALTA"), s("007")));
    EXPECT_EQ(param(s("894"), s("24022010000020030301")), std::pair(s(" VINO  TINTO "), s("012")));
    EXPECT_EQ(param(s("400"), s("22030000000620191001")), std::pair(s("CERVEZA FINAL"), s("003")));
    // A file row wins over the literal row of the same key; a literal row over an old one.
    EXPECT_EQ(param(s("970"), s("020704019990701")),
              std::pair(s("0 0.05 ZEQHIP EVENTOS HIPICOS"), s("000")));
    EXPECT_EQ(param(s("973"), s("2002")).first, s("5 4 4 5 4 4 5 4 4 5 4 5"));
    EXPECT_EQ(param(s("004"), s("00")), std::pair(s("NO BANK"), s("")));
    // The count is the literal rows plus the one seeded 004 row (97 + 1 = 98). The 970 file row
    // takes the place of a literal row instead of adding one.
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM PARAM WHERE Numero NOT IN ('894', '400')")),
              FilasLiterales().size() + 1);

    // Exactly one report row is written.
    auto report = db->select(s("SELECT codrep, desrep, numrep FROM reportes"));
    ASSERT_TRUE(report.next());
    EXPECT_EQ(report.value(0).toString(), s("ZEQ002"));
    EXPECT_EQ(report.value(1).toString(), s("Resumen de declaración generada - 0937"));
    EXPECT_EQ(report.value(2).toInt(), 1);
    EXPECT_FALSE(report.next());

    QStringList sending;
    QSqlQuery q = db->select(s("SELECT * FROM envio_t ORDER BY tabla_o"));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells.append(q.value(i).toString());
        sending.append(cells.join(QLatin1Char('|')));
    }
    // The CONTROL row keeps its empty columns, which read back as empty strings. The sorting by
    // tabla_o puts APENDICES first.
    EXPECT_EQ(sending, (QStringList{
                           s("0937|APENDICES|HAPENDICES|E|2|0|1|0.5|1|1|1|1|1"),
                           s("0937|CAB|HCAB|X1|1|1|1|2|3|4|5|6|7"),
                           s("0937|CONTROL|C||0||||||||"),
                           s("0937|DET|HDET||0|1|1|1|1|1|1|1|1"),
                       }));
    // " 01" in the DET line is stored as the integer 1, not as text.
    EXPECT_EQ(db->scalar(s("SELECT typeof(c_tip_doc_d) FROM envio_t WHERE tabla_o = 'DET'")),
              s("integer"));
}

// A second load of the same files must leave every table, type and index exactly as the first load
// did.
TEST_F(Updater, SecondRunWithTheSameFilesChangesNothing) {
    writeFiles();
    ASSERT_EQ(run(), 0);
    const QStringList first = dump(*db);
    writeFiles();
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(dump(*db), first);
    EXPECT_TRUE(messages.empty());
}

// With both files empty, only the literal rows are loaded, so they can be checked as written.
TEST_F(Updater, LiteralRowsAsWritten) {
    writeFiles({}, {});
    ASSERT_EQ(run(), 0);
    struct Row {
        const char* numero;
        const char* argumento;
        QString funcion;
    } rows[] = {
        {"970", "020702019990701", s("0 0.10 ZEQLOT ZEQ - LOTERIAS, BINGOS, RIFAS")},
        {"981", "0937", kListaResumen},
        {"996", "225", s("HF937APENPV") + blanks(4) + s("R 1010   8")},
        {"973", "2008", s("5 4 4 5 4 4 5 4 5 4 4 5")},
        {"856", "0937", s("5.7 01/02/2025     790")},
        {"815", "22030000000020040101", s("0.840")},
        {"815", "22089090000620130501", s("0.847")},
        {"893", "4", s("APENDICE IV PRECIO DE VENTA") + blanks(12) + s("11")},
        {"893", "2", s("APENDICE IV AL VALOR") + blanks(19) + s("02 03 04 05 06 07 10 13")},
        {"030", "25", s("UCAYALI") + blanks(19) + s("1110000000 0000000000")},
        {"031", "2501", s("CORONEL PORTILLO") + blanks(10) + s("1110000000 0000000000")},
        {"001", "170301",
         s("IÑAPARI") + blanks(24) + s("0093 03 03 05 ...... 0091   0110000000 0000000000")},
        {"001", "250106",
         s("NUEVA REQUENA") + blanks(18) + s("0153 02 03 05 ...... 0151   1010000000 0000000000")},
        {"933", "201207", s("1.000")},
        {"004", "56", s("BANCO SANTANDER PERU S.A.") + blanks(12) + s("SANTANDER PE15 1 2 3 110")},
        {"004", "49", s("MI BANCO") + blanks(29) + s("MI BANCO    15 2 2 3 010")},
    };
    // Funcion is compared exactly, padding included.
    for (const Row& r : rows)
        EXPECT_EQ(param(s(r.numero), s(r.argumento)).first, r.funcion) << r.numero << r.argumento;
    // The row is 7 + 24 + 49 = 80 characters long, with Ñ counting as one character.
    EXPECT_EQ(param(s("001"), s("170301")).first.size(), 80);

    // Rows per code, and counters: three digits for the codes the summary may cover.
    const std::pair<const char*, int> counts[] = {{"970", 2}, {"981", 1},  {"996", 2},  {"973", 7},
                                                  {"856", 1}, {"815", 29}, {"893", 3},  {"030", 2},
                                                  {"031", 7}, {"001", 24}, {"933", 10}, {"004", 9}};
    int total = 0;
    for (const auto& [numero, n] : counts) {
        EXPECT_EQ(keys(numero).size(), n) << numero;
        total += n;
        // Only these five codes get three-digit counters. Every other code's counter is an empty
        // string, never NULL.
        const bool counted =
            QStringList{s("970"), s("981"), s("973"), s("856"), s("815")}.contains(s(numero));
        QSqlQuery q = db->select(s("SELECT Correl_Param FROM PARAM WHERE Numero = ?"), {s(numero)});
        while (q.next()) {
            const QString correl = q.value(0).toString();
            if (counted)
                EXPECT_TRUE(correl.size() == 3 && correl.toInt() >= 0) << numero;
            else
                EXPECT_TRUE(!q.value(0).isNull() && correl.isEmpty()) << numero;
        }
    }
    // The per-code counts add up to 97, the number of literal rows, so no literal row belongs to a
    // code missing from this list.
    EXPECT_EQ(total, 97);
    EXPECT_EQ(FilasLiterales().size(), 97);
}

// Each case writes its own files, expects status 1, and requires exactly two messages. The first,
// under the run title, names the problem; the second is kSinCambios. The dump must match the one
// taken before.
TEST_F(Updater, FailuresLeaveTheDatabaseAsItWas) {
    seed("894", "11111111111120010101", "OLD", "001");
    // The seeded 894 row would be removed by any load that got as far as writing.
    const QStringList before = dump(*db);
    struct Case {
        const char* what;
        QStringList params; // empty: no parameter file at all
        QStringList envios;
        const char* shown; // part of the first message
    } cases[] = {
        {"no parameter file", {}, kEnvios, "ParZEQ.txt"},
        {"short parameter line",
         {s("894|a|b|1|"), s("894|a|b 1|")},
         kEnvios,
         "Línea 2 del archivo"},
        {"counter not whole", {s("894|a|b|x7|")}, kEnvios, "el correlativo \"x7\""},
        {"negative counter", {s("894|a|b|-1|")}, kEnvios, "Línea 1"},
        {"short sending line", kParametros, {s("0|CAB|H|E|1|1|1|1|1|1|1|1|")}, "trece campos"},
        {"unknown table", kParametros, {s("0|PARAM|H|E|1|1|1|1|1|1|1|1|1|")}, "\"PARAM\""},
        {"byte out of range", kParametros, {s("0|CAB|H|E|1|256|1|1|1|1|1|1|1|")}, "campo 5"},
        {"not a number", kParametros, {s("0|CAB|H|E|1|1|1|1|1|1|abc|1|1|")}, "campo 10"},
    };
    for (const Case& c : cases) {
        // Each case collects its messages in a fresh ScriptedMessages, so earlier cases do not
        // count.
        qxtest::ScriptedMessages shown;
        // Each case starts with no parameter file; an empty params list leaves it that way.
        QFile::remove(paramFile());
        if (!c.params.isEmpty()) {
            ASSERT_TRUE(qx::writeCp1252Lines(paramFile(), c.params));
        }
        ASSERT_TRUE(qx::writeCp1252Lines(sendingFile(), c.envios));
        EXPECT_EQ(run(), 1) << c.what;
        ASSERT_EQ(shown.shown().size(), 2) << c.what;
        EXPECT_EQ(shown.shown()[0].title, kTituloEjecucion) << c.what;
        EXPECT_TRUE(shown.shown()[0].text.contains(s(c.shown)))
            << c.what << ": " << shown.shown()[0].text.toStdString();
        EXPECT_EQ(shown.shown()[1].text, kSinCambios);
        EXPECT_EQ(dump(*db), before) << c.what;
        // After a failure the parameter file stays in place for a later run.
        EXPECT_EQ(QFile::exists(paramFile()), !c.params.isEmpty()) << c.what;
    }
    QFile::remove(sendingFile());
    // Writes a valid parameter file, then removes the sending file, which must be present for the
    // load to go on.
    writeFiles({s("894|a|b|1|")}, {});
    QFile::remove(sendingFile());
    qxtest::ScriptedMessages shown;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(shown.shown()[0].text,
              s("No se encuentra o no se puede leer el archivo \"") + sendingFile() + s("\"."));
    EXPECT_EQ(dump(*db), before);
}

TEST_F(Updater, RefusedParameterRowCancelsTheRun) {
    // The trigger refuses only the 400 rows, which the load writes after the 894 rows.
    ASSERT_TRUE(db->exec(s("CREATE TRIGGER refuse BEFORE INSERT ON PARAM WHEN NEW.Numero = '400' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QStringList before = dump(*db);
    writeFiles();
    // The 894 rows inserted before the refusal are rolled back with the rest, so the dump is
    // unchanged.
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_TRUE(messages.shown()[0].text.startsWith(s("Error Número : ")));
    EXPECT_TRUE(messages.shown()[0].text.endsWith(s("\nrefused")));
    EXPECT_EQ(messages.shown()[1].text, kSinCambios);
    EXPECT_EQ(dump(*db), before);
    // The run failed, so the parameter file is kept.
    EXPECT_TRUE(QFile::exists(paramFile()));
}

TEST_F(Updater, EmptyFilesLoadNothingButTheLiteralRows) {
    seed("894", "11111111111120010101", "OLD", "001");
    ASSERT_TRUE(db->exec(s("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0937', 'CAB')")));
    // An empty file still replaces the rows of its codes.
    writeFiles({}, {});
    EXPECT_EQ(run(), 0);
    // The empty parameter file removes every 894 row.
    EXPECT_TRUE(keys("894").isEmpty());
    // An empty sending file leaves envio_t as it was.
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM envio_t")).toInt(), 1);
    EXPECT_EQ(param(s("856"), s("0937")).first, s("5.7 01/02/2025     790"));
}

TEST_F(Updater, MissingInstallationFolderTouchesNothing) {
    // A null value and one of blanks both count as no installation folder.
    for (const QString& value : {QString(), s("   ")}) {
        qxtest::ScriptedMessages shown;
        ASSERT_TRUE(qx::IniFile::write(inst.iniPath(), s("Options"), s("SysPath"), value));
        writeFiles();
        const QStringList before = dump(*db);
        EXPECT_EQ(run(), 1);
        ASSERT_EQ(shown.shown().size(), 1);
        EXPECT_EQ(shown.last().text, s("Debe instalar primero el KVR "));
        EXPECT_EQ(shown.last().title, s("Mensaje"));
        EXPECT_EQ(shown.last().flags, qx::mb::Information);
        // The run stops before touching the database, so it shows one informational message and no
        // kSinCambios.
        EXPECT_EQ(dump(*db), before);
        EXPECT_TRUE(QFile::exists(paramFile()));
    }
}

TEST_F(Updater, InstallationFolderIsJoinedAsWritten) {
    // Two trailing backslashes lose one; no separator at all leaves the database name glued
    // to the folder, so the connection fails.
    writeFiles();
    // The folder is written with two trailing backslashes. The run still finds its files and
    // database.
    ASSERT_TRUE(
        qx::IniFile::write(inst.iniPath(), s("Options"), s("SysPath"), inst.sysPath() + s("\\\\")));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(messages.empty());
    // The files are named with "/" between folders, as the system names paths.
    writeFiles({s("894|sin|campos")});
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(
        messages.shown()[0].text.startsWith(s("Línea 1 del archivo \"") + paramFile() + s("\":")))
        << messages.shown()[0].text.toStdString();
    messages.clear();

    writeFiles();
    // inst.root() is written with no trailing separator, so the database name is joined to it
    // directly.
    ASSERT_TRUE(qx::IniFile::write(inst.iniPath(), s("Options"), s("SysPath"), inst.root()));
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, s("Error de Conección"));
    EXPECT_EQ(messages.last().flags, qx::mb::OKOnly);
    // The message ends with a newline, a blank and the error number.
    EXPECT_TRUE(messages.last().text.endsWith(s("\n 3024")));
}

TEST_F(Updater, LockedDatabaseSaysSo) {
    writeFiles();
    // The test's own connection holds the exclusive lock for the whole run.
    ASSERT_TRUE(db->exec(s("BEGIN EXCLUSIVE")));
    EXPECT_EQ(run(), 1);
    // Rolling back releases the lock before the checks read the database.
    ASSERT_TRUE(db->exec(s("ROLLBACK")));
    ASSERT_EQ(messages.shown().size(), 1);
    // A locked database gives one connection message and no kSinCambios.
    EXPECT_EQ(messages.last().text, s(" 3051- Base de datos esta bloqueda"));
    EXPECT_EQ(messages.last().title, s("Error de Conección"));
    EXPECT_EQ(messages.last().flags, qx::mb::OKOnly);
    EXPECT_TRUE(QFile::exists(paramFile()));
}

// The appendix tables are created only while F937APENPV is missing.
TEST_F(Updater, TableStepOnlyWhenTheRetailPriceTableIsMissing) {
    // Without F937APENPV: an older tmpapendices is recreated empty, HF937APENPV keeps its rows.
    ASSERT_TRUE(db->exec(s("CREATE TABLE tmpapendices (a TEXT)")));
    ASSERT_TRUE(db->exec(s("INSERT INTO tmpapendices VALUES ('x')")));
    ASSERT_TRUE(db->exec(s("CREATE TABLE HF937APENPV (tip_doc_d INTEGER, factor TEXT)")));
    ASSERT_TRUE(db->exec(s("INSERT INTO HF937APENPV VALUES (6, '1')")));
    writeFiles();
    // This first run creates F937APENPV, so in the second part it already exists.
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM tmpapendices")).toInt(), 0);
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM pragma_table_info('tmpapendices')")).toInt(), 12);
    // HF937APENPV is not recreated, so its one row survives.
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM HF937APENPV")).toInt(), 1);

    // With F937APENPV: nothing is created, even a missing working table.
    ASSERT_TRUE(db->exec(s("DROP TABLE tmpapendices")));
    // The row in F937APENPV is checked afterwards to show the second run did not recreate the
    // table.
    ASSERT_TRUE(db->exec(s("INSERT INTO F937APENPV (tip_doc_d, doc_id_d, periodo, formulario, "
                           "Semana, tip_apendice, cod_partida, fec_vigencia) "
                           "VALUES (6, '20100066603', '201801', '0937', 0, 4, 'p', '20130501')")));
    writeFiles();
    ASSERT_EQ(run(), 0);
    EXPECT_FALSE(db->tableExists(s("tmpapendices")));
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM F937APENPV")).toInt(), 1);
}

TEST_F(Updater, AppendixTablesRefuseEmptyTextWhereTheyShould) {
    writeFiles();
    ASSERT_EQ(run(), 0);
    // The first five columns of F937APENPV and HF937APENPV are filled the same way in every case.
    const QString key = s("6, '20100066603', '201801', '0937', 0");
    struct Case {
        QString sql;
        bool accepted;
    } cases[] = {
        {s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_tributo, "
           "factor, pre_ven, tip_por, des_par, cas_bas, cas_tri, mto_ctd_afecta, por_mto_aporte) "
           "VALUES (4, 'p', '20130501', '1', '', '', '', '', '', '', '', '')"),
         true},
        {s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia) "
           "VALUES (4, 'p', '20130501')"),
         false}, // same kind, heading and date
        {s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia) "
           "VALUES (4, '', '20130501')"),
         false},
        {s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_tributo) "
           "VALUES (4, 'q', '20130501', '')"),
         false},
        {s("INSERT INTO F937APENPV VALUES (") + key +
             s(", 4, 'p', '20130501', '1', '1', '1', '', '', '123456')"),
         true},
        {s("INSERT INTO F937APENPV VALUES (") + key +
             s(", 4, 'p', '20130501', '1', '1', '2', '', '', '123456')"),
         false}, // differs only in mto_tributo
        {s("INSERT INTO F937APENPV VALUES (") + key +
             s(", 4, 'q', '20130501', '1', '1', '', '', '', '123456')"),
         false},
        {s("INSERT INTO HF937APENPV VALUES (") + key +
             s(", '001', 4, 'p', '20130501', '1', '1', '1', '', '', '123456')"),
         true},
        {s("INSERT INTO HF937APENPV VALUES (") + key +
             s(", '001', 4, 'p', '20130501', '1', '1', '9', '', '', '123456')"),
         false},
        {s("INSERT INTO HF937APENPV VALUES (") + key +
             s(", '002', 4, '', '20130501', '1', '1', '1', '', '', '123456')"),
         false},
    };
    // exec() returns false when a key or a rule refuses the row. In this table the cases run in
    // order, so each refusal counts only against rows accepted earlier.
    for (const Case& c : cases)
        EXPECT_EQ(db->exec(c.sql), c.accepted) << c.sql.toStdString();
}

// The heading lookups search their index after a run, on a database that the host created
// with it and on an older one without it.
TEST_F(Updater, HeadingLookupsSearchTheirIndexAfterARun) {
    for (const bool older : {false, true}) {
        if (older) {
            // Drops the index to mimic a database from before the index existed; the run must
            // recreate it.
            ASSERT_TRUE(db->exec(s("DROP INDEX ") + kIndicePartida));
        }
        writeFiles();
        ASSERT_EQ(run(), 0) << older;
        // The lookup uses the same expression as Heading.sql(), so the index on that expression
        // can serve it.
        const QString lookup = s("SELECT Funcion FROM PARAM WHERE Numero = ? AND ") +
                               qxparam::tariff::Heading.sql() + s(" = ?");
        // From kParametros, the later 400 line with this heading carries "CERVEZA FINAL".
        const QVariantList key = {qxparam::kTariffFrom201910, s("220300000006")};
        EXPECT_EQ(db->scalar(lookup, key), s("CERVEZA FINAL")) << older;
        QStringList plan;
        QSqlQuery q = db->select(s("EXPLAIN QUERY PLAN ") + lookup, key);
        // Column 3 of EXPLAIN QUERY PLAN holds the detail text, which names any index used.
        while (q.next())
            plan.append(q.value(3).toString());
        EXPECT_TRUE(plan.join(u' ').contains(s("USING INDEX ") + kIndicePartida))
            << older << ": " << plan.join(u' ').toStdString();
    }
}

TEST_F(Updater, RunnerPassesOverDefinitionsAlreadyInPlace) {
    // EjecutaSQL runs on U().gBase, which the test sets as Main() would.
    U().gBase = inst.open();
    // Definitions already in place are passed over without a message: an existing table (3010), a
    // duplicate column (3380), and a missing index on drop (3372).
    EjecutaSQL(s("CREATE TABLE PARAM (x TEXT)")); // 3010
    EjecutaSQL(s("CREATE TABLE T (a TEXT)"));
    EjecutaSQL(s("ALTER TABLE T ADD COLUMN a TEXT")); // 3380
    EjecutaSQL(s("DROP INDEX missing_index"));        // 3372
    EXPECT_TRUE(messages.empty());
    // Any other error shows the SQLite code and text, then kSinCambios. The process ends through
    // ProcessEnded and the connection is dropped.
    EXPECT_THROW(EjecutaSQL(s("DELETE FROM missing_table")), qxtest::ProcessEnded);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].title, s("Error al Ejecutar Sentencia SQL"));
    EXPECT_EQ(messages.shown()[0].flags, qx::mb::Critical);
    EXPECT_EQ(messages.shown()[0].text, s("Error Número : 1\nno such table: missing_table"));
    EXPECT_EQ(messages.shown()[1].text, kSinCambios);
    EXPECT_FALSE(U().gBase);
}

TEST(UpdaterFiles, ExisteArchivo) {
    QTemporaryDir dir;
    const QString root = dir.path() + s("/");
    QFile(root + s("f.txt")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ExisteArchivo(root + s("f.txt")));
    // A path with backslashes is accepted too.
    EXPECT_TRUE(ExisteArchivo(dir.path() + s("\\f.txt"))); // the host's separators
    EXPECT_FALSE(ExisteArchivo(root + s("g.txt")));
    EXPECT_FALSE(ExisteArchivo(root + s("none/f.txt")));
    // A folder does not count as a file.
    EXPECT_FALSE(ExisteArchivo(root));
    const QString cwd = QDir::currentPath();
    // A relative name resolves against the current folder, which is restored afterwards for the
    // other tests.
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(ExisteArchivo(s("f.txt")));
    QDir::setCurrent(cwd);
}

// FormateaCorrel trims and reads a whole number of zero or more, then pads it to three digits. For
// example, "0007" gives "007" and "1234" stays "1234". Anything else, the empty string included,
// gives "".
TEST(UpdaterFiles, Counters) {
    const std::pair<const char*, const char*> cases[] = {
        {"7", "007"},   {"12", "012"},   {"000", "000"},   {"0", "000"},
        {" 7 ", "007"}, {"0007", "007"}, {"1234", "1234"}, {"", ""},
        {"7.0", ""},    {"-1", ""},      {"x", ""},        {"1 2", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FormateaCorrel(s(in)), s(out)) << in;
}

// LeeEnvios uses the file name only in its messages. It returns the rows as read, or nothing at
// all with a message in error.
TEST(UpdaterFiles, SendingLines) {
    QString error;
    const QList<FilaEnvio> rows = LeeEnvios(
        s("envzeq.txt"),
        {s("|control|d|e|0|255| 01|-2|1.25|0|0|0|0|"), s("|f937apenpv|||0|0|0|0|0|0|0|0|0|")},
        &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].tablaO, s("control")); // kept as written
    // The nine numeric fields become qlonglong when whole and double otherwise. " 01" reads as 1,
    // and negatives are allowed from field 7 on.
    EXPECT_EQ(rows[0].numeros, (QVariantList{0LL, 255LL, 1LL, -2LL, 1.25, 0LL, 0LL, 0LL, 0LL}));
    // Field numbers count from 0, so "campo 4" is the first number. The bad cases are: a negative
    // there, a fraction in field 5, empty or blank fields, and table names that are not accepted.
    const std::pair<const char*, const char*> bad[] = {
        {"|CAB|d|e|-1|0|0|0|0|0|0|0|0|", "campo 4"},
        {"|CAB|d|e|0|1.5|0|0|0|0|0|0|0|", "campo 5"},
        {"|CAB|d|e|0|0||0|0|0|0|0|0|", "campo 6"},
        {"|CAB|d|e|0|0|0|0|0|0|0|0| |", "campo 12"},
        {"|HCAB|d|e|0|0|0|0|0|0|0|0|0|", "\"HCAB\""},
        {"|CAB;DROP|d|e|0|0|0|0|0|0|0|0|0|", "\"CAB;DROP\""},
    };
    for (const auto& [line, why] : bad) {
        error.clear();
        EXPECT_TRUE(LeeEnvios(s("envzeq.txt"), {s("|CAB|||0|0|0|0|0|0|0|0|0|"), s(line)}, &error)
                        .isEmpty());
        EXPECT_TRUE(error.startsWith(s("Línea 2 del archivo \"envzeq.txt\"")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(s(why))) << error.toStdString();
    }
}

TEST_F(Updater, SampleFilesLoadWithHeadingsInPlace) {
    // QX_SAMPLE_DIR is given at build time.
    const QString sample = s(QX_SAMPLE_DIR) + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(sample + kArchivoParametros, paramFile()));
    ASSERT_TRUE(QFile::copy(sample + kArchivoEnvios, sendingFile()));
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(db->scalar(s("SELECT count(*) FROM envio_t")).toInt(), 5);
    // The rate codes of each appendix kind before 201910, and from 201910 the literal codes of
    // each sub-kind: "01" to "08" one each, wines "09" and "10", other drinks "11" and "12".
    QMap<QString, QString> clase; // "894 02" -> "kind 2"
    // Each 893 row lists its kind's rate codes. Each code maps "894 <code>" to that kind.
    QSqlQuery kinds = db->select(s("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '893'"));
    while (kinds.next())
        for (const QString& code : qxparam::kinds::RateCodes.cut(kinds.value(1).toString())
                                       .split(u' ', Qt::SkipEmptyParts))
            clase.insert(s("894 ") + code, s("kind ") + kinds.value(0).toString());
    // The 13 codes come from four kinds, three of them literal rows and one from the sample file.
    EXPECT_EQ(clase.size(), 13); // kind 1 comes from the sample file
    // The width of 2 and the '0' fill give keys like "400 03", matching the two-character
    // RateCode.
    for (int code = 1; code <= 12; ++code)
        clase.insert(s("400 %1").arg(code, 2, 10, QLatin1Char('0')), s("sub-kind %1")
                                                                         .arg(code <= 8    ? code
                                                                              : code <= 10 ? 9
                                                                                           : 10));
    QMap<QString, QSet<QString>> headings; // of each kind and sub-kind
    for (const char* numero : {"894", "400"}) {

        QSqlQuery q = db->select(
            s("SELECT Argumento, Funcion, Correl_Param FROM PARAM WHERE Numero = ?"), {s(numero)});
        int rows = 0;
        while (q.next()) {
            ++rows;
            const QString arg = q.value(0).toString();
            const QString fun = q.value(1).toString();
            const QString what = arg + s(": ") + fun;
            using namespace qxparam;
            EXPECT_EQ(arg.size(), 20) << what.toStdString();
            // StartPeriod is six digits, so comparing strings orders periods as numbers. Only rows
            // stored under kTariffBefore201910 may start before kFirstPeriodOf400.
            EXPECT_EQ(tariff::StartPeriod.cut(arg) < tariff::kFirstPeriodOf400,
                      s(numero) == kTariffBefore201910)
                << what.toStdString();
            EXPECT_FALSE(tariff::Description.cut(fun).trimmed().isEmpty()) << what.toStdString();
            const QString end = tariff::EndDate.cut(fun);
            // An end date, when present, must come after the start date cut from the key; equal
            // dates fail.
            EXPECT_TRUE(end.trimmed().isEmpty() || end > tariff::StartDate.cut(arg))
                << what.toStdString();
            bool ok = false;
            EXPECT_GE(tariff::RateCode.cut(fun).toInt(&ok), 1);
            EXPECT_TRUE(ok) << what.toStdString();
            EXPECT_TRUE(qx::Decimal::parse(tariff::Rate.cut(fun))) << what.toStdString();
            // A box must be a whole number greater than zero; text that does not parse gives ok
            // false.
            EXPECT_EQ(tariff::BaseBox.cut(fun).toInt(&ok) > 0 && ok, true) << what.toStdString();
            EXPECT_EQ(tariff::TaxBox.cut(fun).toInt(&ok) > 0 && ok, true) << what.toStdString();
            EXPECT_TRUE(QStringList({s("0"), s("1")}).contains(tariff::Weekly.cut(fun)))
                << what.toStdString();
            // Every tariff row carries a three-digit counter.
            EXPECT_EQ(q.value(2).toString().size(), 3);
            const QString de = s(numero) + QLatin1Char(' ') + tariff::RateCode.cut(fun);
            EXPECT_TRUE(clase.contains(de)) << what.toStdString();
            headings[clase.value(de)].insert(tariff::Heading.cut(arg));
        }
        EXPECT_GE(rows, 10) << numero;
    }
    // Every kind and sub-kind offers a choice in the demo.
    EXPECT_EQ(headings.size(), 14);
    // headings holds 14 groups: 4 kinds and 10 sub-kinds (01 to 08, then 9 and 10). Each group
    // must offer at least two headings.
    for (auto it = headings.cbegin(); it != headings.cend(); ++it)
        EXPECT_GE(it.value().size(), 2) << it.key().toStdString();
}
