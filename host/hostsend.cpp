/*
 * Sends one declaration from the command line. It checks the arguments, builds the command record
 * and runs the checker program on it; on a pass it records a sent copy in the history tables and
 * then runs the summary program. Recording is one transaction: it picks the next three-digit
 * correl, derives a control number, copies each table that envio_t lists for the form into its
 * history table, and fills the header copy's cNumero last. Failures while recording travel as Fail
 * exceptions up to recordSentCopy, which turns them into an error text.
 */
#include "hostsend.h"

#include "checkcodes.h"
#include "connection.h"
#include "paths.h"
#include "sendingfile.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace qxhost {

namespace {

constexpr int kTipoRuc = 6;
constexpr int kMaxCorrel = 999;
constexpr int kColumnasClaveHistoria = 6; // the declaration's key and correl
const QString kFormulario = QStringLiteral("0937");
const QString kHeader = QStringLiteral("CAB");
// tip_doc_d is fixed at 6 in the text, so each use binds four values in this order: identifier,
// period, form, week.
const QString kKey = QStringLiteral(
    " WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ? AND semana = ?");

// True only when the length lies in [minLen, maxLen] and every character is an ASCII digit; with
// minLen of at least 1, an empty string fails.
bool digits(const QString& s, qsizetype minLen, qsizetype maxLen) {
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Prints nothing, not even the path, when the report cannot be read.
void printReport(const QString& path, QTextStream& out) {
    const auto lines = qx::readCp1252Lines(path);
    if (!lines)
        return;
    out << path << ":\n";
    for (const QString& line : *lines)
        out << "  " << line << '\n';
}

// Runs a batch program on the record; its exit status, or nullopt when it did not run.
std::optional<int> runOn(const QString& program, const qxchk::RegistroComando& record,
                         QTextStream& out) {
    // The child's output goes straight to this process's own channels, and waitForFinished(-1)
    // waits with no time limit. A program that fails to start or crashes gives nullopt; any normal
    // exit gives its code, whatever it is.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, {record.texto()});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        out << "qxhost: " << program << " did not run: " << p.errorString() << '\n';
        return std::nullopt;
    }
    return p.exitCode();
}

// One table of the declaration and the statement that copies its rows into its history.
struct HistoryCopy {
    QString sql;
    QVariantList binds; // the values put in place of columns; the key follows them
};

struct Fail {
    QString why;
};

QStringList columnsOf(qx::Database& db, const QString& table) {
    QSqlQuery q =
        db.select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    if (!db.ok() || out.isEmpty())
        throw Fail{QStringLiteral("table %1 cannot be read: %2").arg(table, db.lastError().text)};
    return out;
}

// The history table's columns come by name from the working table, except the sequence and,
// for the header, what sending sets: its status, date and control number, no order number,
// and the check value, computed once the row is in place.
HistoryCopy prepareCopy(qx::Database& db, const QString& listed, const SentCopy& copy,
                        const QDate& sendingDate) {
    const std::optional<QString> table = qxupd::tablaDeDeclaracion(listed);
    if (!table)
        throw Fail{
            QStringLiteral("envio_t lists \"%1\", which is no table of a declaration").arg(listed)};
    const QString history = qxupd::tablaHistorica(*table);
    if (!db.tableExists(history))
        throw Fail{QStringLiteral("the history table %1 is missing").arg(history)};
    const QStringList working = columnsOf(db, *table);
    const bool header = same(*table, kHeader);
    QStringList into;
    QStringList from;
    HistoryCopy c;
    auto put = [&](const QString& column, const QVariant& value) {
        into.append(qx::quoteIdentifier(column));
        from.append(QStringLiteral("?"));
        c.binds.append(value);
    };
    // Every table binds correl to the new number. For the header, estado gets 1, fec_env the date
    // as yyyyMMdd, control the control value and norden 0, while cNumero is left for a later
    // update. Any other history column is copied when the working table has a column of that name
    // (compared case-insensitively). Otherwise it is not listed and takes its default.
    for (const QString& column : columnsOf(db, history)) {
        if (same(column, QStringLiteral("correl")))
            put(column, copy.correl);
        else if (header && same(column, QStringLiteral("estado")))
            put(column, 1);
        else if (header && same(column, QStringLiteral("fec_env")))
            put(column, sendingDate.toString(QStringLiteral("yyyyMMdd")));
        else if (header && same(column, QStringLiteral("control")))
            put(column, copy.control);
        else if (header && same(column, QStringLiteral("norden")))
            put(column, 0);
        else if (header && same(column, QStringLiteral("cNumero")))
            continue;
        else if (std::any_of(working.cbegin(), working.cend(),
                             [&](const QString& w) { return same(w, column); })) {
            into.append(qx::quoteIdentifier(column));
            from.append(qx::quoteIdentifier(column));
        }
    }
    // The bound values are placeholders in the SELECT list, which come before kKey's four
    // placeholders, so callers pass binds followed by the key.
    c.sql = QStringLiteral("INSERT INTO ") + qx::quoteIdentifier(history) + QStringLiteral(" (") +
            into.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
            from.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            qx::quoteIdentifier(*table) + kKey + QStringLiteral(" ORDER BY rowid");
    return c;
}

QVariant scalarOrFail(qx::Database& db, const QString& sql, const QVariantList& binds) {
    const QVariant v = db.scalar(sql, binds);
    if (!db.ok())
        throw Fail{db.lastError().text};
    return v;
}

void execOrFail(qx::Database& db, const QString& sql, const QVariantList& binds) {
    if (!db.exec(sql, binds))
        throw Fail{db.lastError().text};
}

SentCopy recordOrThrow(qx::Database& db, const qxchk::RegistroComando& record,
                       const QDate& sendingDate) {
    const QVariantList key{record.ruc(), record.periodo, record.formulario, record.numeroSemana()};
    if (scalarOrFail(db, QStringLiteral("SELECT count(*) FROM CAB") + kKey, key).toInt() == 0)
        throw Fail{QStringLiteral("the declaration is not stored")};

    // Only three-digit correls count. With no such copy, max gives NULL, which reads as 0, so the
    // first copy is 001; after 041 comes 042, and 999 leaves no number.
    const int last = scalarOrFail(db,
                                  QStringLiteral("SELECT max(CAST(correl AS INTEGER)) FROM HCAB") +
                                      kKey + QStringLiteral(" AND correl GLOB '[0-9][0-9][0-9]'"),
                                  key)
                         .toInt();
    if (last >= kMaxCorrel)
        throw Fail{QStringLiteral("the declaration has no sequence number left for a copy")};
    SentCopy copy;
    copy.correl = QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'));
    copy.control = controlValue(record.texto().left(28) + copy.correl);

    QSqlQuery q =
        db.select(QStringLiteral("SELECT tabla_o FROM envio_t WHERE formulario = ? ORDER BY rowid"),
                  {record.formulario});
    // Rows naming CONTROL are skipped, and the rest keep envio_t's rowid order; the header table
    // must be among them.
    QStringList listed;
    while (q.next())
        if (!same(q.value(0).toString().trimmed(), QStringLiteral("CONTROL")))
            listed.append(q.value(0).toString());
    if (!db.ok())
        throw Fail{db.lastError().text};
    if (!listed.contains(kHeader, Qt::CaseInsensitive))
        throw Fail{QStringLiteral("envio_t lists no header table for form %1 (is the "
                                  "sending-table file loaded?)")
                       .arg(record.formulario)};
    // Each table copies its rows for the declaration's key, in rowid order, into its history table
    // under the new correl.
    for (const QString& table : listed) {
        const HistoryCopy c = prepareCopy(db, table, copy, sendingDate);
        execOrFail(db, c.sql, c.binds + key);
    }

    const QString ofCopy = kKey + QStringLiteral(" AND correl = ?");
    const QVariantList copyKey = key + QVariantList{copy.correl};
    // cNumero is computed from the header copy as stored, once every table has been copied, and is
    // written back by key and correl.
    const std::optional<QSqlRecord> row =
        db.first(QStringLiteral("SELECT * FROM HCAB") + ofCopy, copyKey);
    if (!row)
        throw Fail{db.ok() ? QStringLiteral("the header copy is missing") : db.lastError().text};
    execOrFail(db, QStringLiteral("UPDATE HCAB SET cNumero = ?") + ofCopy,
               QVariantList{qxcheck::CalculaCNumero(*row, kColumnasClaveHistoria)} + copyKey);
    return copy;
}

} // namespace

// Reads the first four bytes of the SHA-256 digest of the UTF-8 text as a big-endian 32-bit number
// and keeps its last eight decimal digits, zero-padded: digest bytes 00 00 01 00 give 256, written
// 00000256.
QString controlValue(const QString& keyColumns) {
    const QByteArray h = QCryptographicHash::hash(keyColumns.toUtf8(), QCryptographicHash::Sha256);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<quint8>(h[i]);
    return QStringLiteral("%1").arg(v % 100000000u, 8, 10, QLatin1Char('0'));
}

// Both programs are looked for in the folder of the running executable.
Programs installedPrograms() {
    const QDir bin(QCoreApplication::applicationDirPath());
    return {bin.filePath(QStringLiteral("QX937CHK")), bin.filePath(QStringLiteral("QX937SUM"))};
}

std::optional<SentCopy> recordSentCopy(qx::Database& db, const qxchk::RegistroComando& record,
                                       const QDate& sendingDate, QString* error) {
    // Nothing is committed unless every step of recordOrThrow succeeds; any Fail, including a
    // transaction that did not start, becomes the error text and nullopt.
    qx::Transaction tx(db);
    try {
        if (!tx.started())
            throw Fail{db.lastError().text};
        SentCopy copy = recordOrThrow(db, record, sendingDate);
        if (!tx.commit())
            throw Fail{db.lastError().text};
        return copy;
    } catch (const Fail& f) {
        if (error)
            *error = f.why;
        return std::nullopt;
    }
}

int sendDeclaration(const QString& ruc, const QString& periodo, const QString& semana,
                    const Programs& programs, QTextStream& out) {
    // The identifier needs 1 to 15 digits, the period exactly six and the week one; any other
    // input returns 2 before anything runs.
    if (!digits(ruc, 1, 15) || !digits(periodo, 6, 6) || !digits(semana, 1, 1)) {
        out << "qxhost: send needs a RUC of digits, a period yyyymm and a week digit\n";
        return 2;
    }
    auto record = qxchk::RegistroComando::build(kTipoRuc, ruc, kFormulario, periodo, semana.toInt(),
                                                QStringLiteral("00000000"));
    if (!record) {
        out << "qxhost: no record can be built for " << ruc << ' ' << periodo << '\n';
        return 2;
    }

    const std::optional<int> status = runOn(programs.checker, *record, out);
    if (!status)
        return 2;
    const QString sysPath = qx::iniOption(QStringLiteral("SysPath")).trimmed();
    const QString report =
        qx::toFsPath(sysPath + QStringLiteral("TMP\\") + record->stem() + QStringLiteral(".ERR"));
    switch (*status) {
    case 0:
        out << "Declaration " << record->stem() << " passed the check.\n";
        break;
    case 1:
        out << "Declaration " << record->stem() << " is inconsistent; it is not sent.\n";
        break;
    default:
        out << "Declaration " << record->stem() << " could not be checked; it is not sent.\n";
        break;
    }
    // Status 1 gives 1, and any other nonzero status gives 2; the report named after the record's
    // stem in SysPath's TMP folder is printed when it can be read.
    if (*status != 0) {
        printReport(report, out);
        return *status == 1 ? 1 : 2;
    }

    const QString dbPath = qx::iniOption(QStringLiteral("DBPath")).trimmed();
    {
        // The connection lives only in this block, so it is closed before the summary program
        // runs.
        qx::DbError dbError;
        const auto db = qx::Database::open(
            qx::toFsPath(dbPath + qx::iniOption(QStringLiteral("DBName")).trimmed()), {}, &dbError);
        // why starts with the open error, so a database that did not open is reported with that
        // text; otherwise recordSentCopy replaces it on failure.
        QString why = dbError.text;
        const std::optional<SentCopy> copy =
            db ? recordSentCopy(*db, *record, QDate::currentDate(), &why) : std::nullopt;
        if (!copy) {
            out << "Declaration " << record->stem() << " could not be recorded as sent: " << why
                << "\n";
            return 2;
        }
        // The summary program gets the record carrying the new control number.
        record->nc = copy->control;
        out << "Declaration " << record->stem() << " recorded as sent copy " << copy->correl
            << ", control number " << copy->control << ".\n";
    }

    const std::optional<int> summary = runOn(programs.summary, *record, out);
    const QString name = record->nombreResumen();
    // The summary's two outputs are looked for under DBPath, the .PRN in RPT and the .txt in TMP,
    // both named by nombreResumen.
    const QString files[] = {
        QDir(qx::toFsPath(dbPath + QStringLiteral("RPT"))).filePath(name + QStringLiteral(".PRN")),
        QDir(qx::toFsPath(dbPath + QStringLiteral("TMP"))).filePath(name + QStringLiteral(".txt")),
    };
    // An empty optional compares unequal to 0, so a program that did not run, a nonzero status or
    // a missing output file all return 2, and the copy, already committed, stays recorded.
    if (summary != 0 || !QFileInfo::exists(files[0]) || !QFileInfo::exists(files[1])) {
        out << "The summary of the sent copy was not made";
        if (summary)
            out << " (QX937SUM ended with status " << *summary << ")";
        out << "; the copy stays recorded as sent.\n";
        return 2;
    }
    out << "Summary:\n";
    for (const QString& f : files)
        out << "  " << f << '\n';
    return 0;
}

} // namespace qxhost
