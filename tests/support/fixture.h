#pragma once

#include "database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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
    // A connection of our own to the installation's database.
    std::unique_ptr<qx::Database> open() const;

private:
    QTemporaryDir windir_;
    QTemporaryDir root_;
    QByteArray oldWindir_;
    bool hadWindir_ = false;
    bool ok_ = false;
};

} // namespace qxtest
