#pragma once

#include "database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QWidget;

namespace qxtest {

// A message that a program showed.
struct Shown {
    QString text;
    int flags = 0;
    QString title;
};

// Records every message box and answers from a script (then with the default button).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    void answer(int button) { answers_.append(button); }
    // Forgets the messages shown so far.
    void clear() { shown_.clear(); }
    const QList<Shown>& shown() const { return shown_; }
    bool empty() const { return shown_.isEmpty(); }
    const Shown& last() const { return shown_.last(); }

private:
    QList<Shown> shown_;
    QList<int> answers_;
};

// Thrown in place of ending the process.
struct ProcessEnded {
    int status;
};

// While alive, EndProcess throws ProcessEnded instead of ending the test.
class CatchEnd {
public:
    CatchEnd();
    ~CatchEnd();
};

// A fresh installation in a temporary folder, with its own Windows folder.
class TempInstallation {
public:
    explicit TempInstallation(bool demoData = true);
    ~TempInstallation();
    bool ok() const { return ok_; }
    QString root() const { return root_.path(); }
    QString sysPath() const { return root_.path() + QLatin1Char('/'); }
    QString windowsFolder() const { return windir_.path(); }
    QString iniPath() const;
    QString databasePath() const;
    QString workgroupPath() const;
    // A connection of our own to the installation's database, waiting that long on a lock.
    std::unique_ptr<qx::Database> open(int esperaMs = 3000) const;

private:
    QTemporaryDir windir_;
    QTemporaryDir root_;
    QByteArray oldWindir_;
    bool hadWindir_ = false;
    bool ok_ = false;
};

// Another program holding the database: its own connection in an exclusive transaction, so
// that every read of another connection fails as locked until this is destroyed.
class OtroProgramaBloquea {
public:
    explicit OtroProgramaBloquea(const TempInstallation& inst);
    ~OtroProgramaBloquea();

private:
    std::unique_ptr<qx::Database> db_;
};

// A writer killed in the middle of a transaction: a child process opens the database, runs
// `cambios` and writes more than its page cache holds inside one transaction, so changed
// pages reach the file, and is killed (SIGKILL) before it commits. The journal it leaves
// behind must be rolled back before the file can be read. False, with the reason, when that
// did not happen as planned.
bool escritorInterrumpido(const QString& databasePath, const QString& cambios, QString* why);

// Saves a picture of `w` as `nombre`.png in the folder that QX_FORM_SHOTS names, for a person
// to look at (under Xvfb with QT_QPA_PLATFORM=xcb to see it as a user would); nothing when
// the variable is unset.
void guardaImagen(QWidget* w, const QString& nombre);

} // namespace qxtest
