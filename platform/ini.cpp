/*
 * Implements IniFile by loading the whole file into a list of lines and scanning it for
 * "[section]" headers and "key=value" lines, with names matched in any letter case. load decodes
 * Windows-1252 and records whether the file used CRLF, so write can keep its line ends. sectionOf
 * and keyOf classify each line. write edits the list in place and saves it through QSaveFile, so
 * the old file is replaced only once every line is out.
 */
#include "ini.h"

#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qx {

namespace {

// crlf starts true, so a missing or empty file is written with CRLF.
struct Lines {
    QStringList lines;
    bool crlf = true;
};

// An unreadable or missing file yields no lines. read then returns the default, and write treats
// it as an empty file to fill.
Lines load(const QString& path) {
    Lines out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    // One CRLF anywhere is enough to count as CRLF. "a=1\nb=2\n" gives false.
    out.crlf = all.isEmpty() || all.contains("\r\n");
    QString text = fromCp1252(all);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.lines = text.split(QLatin1Char('\n'));
    // Splitting "a\nb\n" gives "a", "b" and "". That last entry is only the final line end, and it
    // is dropped so write does not add a blank line.
    if (!out.lines.isEmpty() && out.lines.last().isEmpty())
        out.lines.removeLast();
    return out;
}

// The section name of a "[name]" line, or a null string.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    // "  [ Main ]  " gives "Main".
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// The key of a "key=value" line, or a null string.
QString keyOf(const QString& line, QString* value = nullptr) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Lines without "=", lines starting with "=" (an empty key) and ";" comment lines have no key.
    // The value is everything after the first "=", untrimmed: "Dir = data" gives key "Dir" and
    // value " data".
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return QString();
    if (value)
        *value = line.mid(eq + 1);
    return line.left(eq).trimmed();
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& def) {
    const Lines file = load(path);
    bool inSection = false;
    // Any block headed by the section's name counts, so a key in a repeated section is still
    // found. The first match wins.
    for (const QString& line : file.lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = same(sec, section);
            continue;
        }
        QString value;
        if (inSection && same(keyOf(line, &value), key))
            return value.left(kMaxValue);
    }
    return def.left(kMaxValue);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
    Lines file = load(path);
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1;
    bool inSection = false;
    bool done = false;
    // Only the first block of the section is searched: the next header after it ends the loop.
    // lastInSection follows the last non-blank line, so with "[A]", "x=1", "", "[B]" a new key
    // lands right after "x=1", before the blank line.
    for (qsizetype i = 0; i < file.lines.size() && !done; ++i) {
        const QString sec = sectionOf(file.lines[i]);
        if (!sec.isNull()) {
            if (inSection)
                break;
            inSection = same(sec, section);
            if (inSection)
                sectionAt = lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        if (!file.lines[i].trimmed().isEmpty())
            lastInSection = i;
        if (same(keyOf(file.lines[i]), key)) {
            file.lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        // A missing section is appended, with its entry, at the end of the file.
        if (sectionAt < 0) {
            file.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
            file.lines.append(entry);
        } else {
            file.lines.insert(lastInSection + 1, entry);
        }
    }

    const QFileInfo before(path);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray eol = file.crlf ? QByteArray("\r\n") : QByteArray("\n");
    for (const QString& line : file.lines) {
        out.write(toCp1252(line));
        out.write(eol);
    }
    // The file at the path is left untouched unless commit succeeds.
    if (!out.commit())
        return false;
    // Permissions are applied only when a file already existed at the path.
    if (before.exists())
        QFile::setPermissions(path, before.permissions());
    return true;
}

} // namespace qx
