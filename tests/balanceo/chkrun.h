#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

// Running the built programs as the host does, and reading what they leave.
namespace chktest {

inline const QString kBin = QStringLiteral(QX_BIN_DIR);

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// The installation's INI is found through WINDIR; the record is the one argument. The
// program runs on the offscreen platform unless `entorno` changes its environment.
inline Outcome runProgram(const QString& name, const QStringList& args,
                          const std::function<void(QProcessEnvironment&)>& entorno = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (entorno)
        entorno(env);
    p.setProcessEnvironment(env);
    p.start(QDir(kBin).filePath(name), args);
    EXPECT_TRUE(p.waitForFinished(60000)) << name.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report's lines after its date-and-time line, which must be 88 characters.
inline QByteArray afterDateLine(const QByteArray& report) {
    const qsizetype end = report.indexOf("\r\n");
    EXPECT_EQ(end, 88);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} {70}\\d\\d:\\d\\d:\\d\\d$"))
            .match(QString::fromLatin1(report.left(end)))
            .hasMatch())
        << report.left(end).toStdString();
    return end < 0 ? QByteArray() : report.mid(end + 2);
}

// The two blank lines and the title that follow the date line, in Windows-1252.
inline const QByteArray kFrame =
    " \r\n \r\n           Resumen de Inconsistencias en Informaci\xF3n a "
    "Enviar - Formulario 0937\r\n";

} // namespace chktest
