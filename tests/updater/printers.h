#pragma once

#include <QString>
#include <ostream>

// Readable failures: gtest prints a QString (and so a QStringList) as its text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
