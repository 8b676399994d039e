#include "fixture.h"

#include "connection.h"
#include "hostinit.h"
#include "messages.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace qxtest {

ScriptedMessages::ScriptedMessages() {
    qx::setMessagePresenter([this](const QString& text, int flags, const QString& title) {
        shown_.append({text, flags, title});
        return answers_.isEmpty() ? qx::defaultAnswer(flags) : answers_.takeFirst();
    });
}

ScriptedMessages::~ScriptedMessages() {
    qx::setMessagePresenter({});
}

CatchEnd::CatchEnd() {
    qx::setEndHandler([](int status) { throw ProcessEnded{status}; });
}

CatchEnd::~CatchEnd() {
    qx::setEndHandler({});
}

TempInstallation::TempInstallation(bool demoData) {
    hadWindir_ = qEnvironmentVariableIsSet("WINDIR");
    oldWindir_ = qgetenv("WINDIR");
    qputenv("WINDIR", QFile::encodeName(windir_.path()));
    qxhost::InitOptions options;
    options.root = root_.path();
    options.workgroupIterations = 1000; // keeps tests quick; the real installer uses more
    options.demoData = demoData;
    QString error;
    ok_ = qxhost::initInstallation(options, &error);
    EXPECT_TRUE(ok_) << error.toStdString();
}

TempInstallation::~TempInstallation() {
    if (hadWindir_)
        qputenv("WINDIR", oldWindir_);
    else
        qunsetenv("WINDIR");
}

QString TempInstallation::iniPath() const {
    return QDir(windir_.path()).filePath(QStringLiteral("QX000.INI"));
}

QString TempInstallation::databasePath() const {
    return QDir(root_.path()).filePath(qxhost::kDatabaseName);
}

QString TempInstallation::workgroupPath() const {
    return QDir(root_.path()).filePath(QStringLiteral("QX000.MDW"));
}

std::unique_ptr<qx::Database> TempInstallation::open(int esperaMs) const {
    qx::DbError error;
    qx::Database::Options options;
    options.busyTimeoutMs = esperaMs;
    auto db = qx::Database::open(databasePath(), options, &error);
    EXPECT_TRUE(db) << error.text.toStdString();
    return db;
}

OtroProgramaBloquea::OtroProgramaBloquea(const TempInstallation& inst)
    : db_(inst.open()) {
    EXPECT_TRUE(db_ && db_->exec(QStringLiteral("BEGIN EXCLUSIVE")));
}

OtroProgramaBloquea::~OtroProgramaBloquea() {
    if (db_)
        db_->exec(QStringLiteral("ROLLBACK"));
}

void guardaImagen(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("QX_FORM_SHOTS");
    if (carpeta.isEmpty())
        return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
}

} // namespace qxtest
