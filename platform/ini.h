#pragma once

#include <QString>

namespace qx {

// A small INI reader and writer that behaves like the host's profile functions:
// section and key names match in any letter case, a value is returned as written
// (the caller trims it), cut to 254 characters, and a write touches only its own line.
// Files are Windows-1252 as the host writes them.
class IniFile {
public:
    static constexpr int kMaxValue = 254;

    // The value of key in section, or def when the file, section or key is missing.
    static QString read(const QString& path, const QString& section, const QString& key,
                        const QString& def = QString());

    // Sets key in section, adding the section or key when missing. Keeps the file's
    // permissions and line ends. False when the file cannot be written.
    static bool write(const QString& path, const QString& section, const QString& key,
                      const QString& value);
};

} // namespace qx
