#pragma once

#include <QString>

namespace qx {

// The folder where "QX000.INI" lives: $WINDIR, else the user's config folder + "/qx000".
QString windowsFolder();

// Full path of "QX000.INI".
QString iniFilePath();

// INI values are joined as written; a backslash in them is a folder separator.
QString toFsPath(const QString& iniStylePath);

} // namespace qx
