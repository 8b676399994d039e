#include "hostsend.h"

#include "connection.h"
#include "paths.h"
#include "registro.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTextStream>

namespace qxhost {

namespace {

constexpr int kTipoRuc = 6;
const QString kFormulario = QStringLiteral("0937");

bool digits(const QString& s, qsizetype minLen, qsizetype maxLen) {
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void printReport(const QString& path, QTextStream& out) {
    const auto lines = qx::readCp1252Lines(path);
    if (!lines)
        return;
    out << path << ":\n";
    for (const QString& line : *lines)
        out << "  " << line << '\n';
}

} // namespace

QString controlValue(const QString& keyColumns) {
    const QByteArray h = QCryptographicHash::hash(keyColumns.toUtf8(), QCryptographicHash::Sha256);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<quint8>(h[i]);
    return QStringLiteral("%1").arg(v % 100000000u, 8, 10, QLatin1Char('0'));
}

QString checkerProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QX937CHK"));
}

int sendDeclaration(const QString& ruc, const QString& periodo, const QString& semana,
                    const QString& checker, QTextStream& out) {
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
    record->nc = controlValue(record->texto().left(28));

    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(checker, {record->texto()});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        out << "qxhost: the checker " << checker << " did not run: " << p.errorString() << '\n';
        return 2;
    }
    const QString sysPath = qx::iniOption(QStringLiteral("SysPath")).trimmed();
    const QString report =
        qx::toFsPath(sysPath + QStringLiteral("TMP\\") + record->stem() + QStringLiteral(".ERR"));
    const int status = p.exitCode();
    switch (status) {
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
    if (status != 0)
        printReport(report, out);
    return status == 0 || status == 1 ? status : 2;
}

} // namespace qxhost
