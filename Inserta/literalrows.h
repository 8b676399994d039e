#pragma once

#include <QList>
#include <QString>

namespace qxupd {

// One PARAM row as the updater writes it.
struct FilaParam {
    QString numero;
    QString argumento;
    QString funcion;
    QString correl; // three digits, or the empty text for codes that carry no counter
};

// The 97 parameter rows that every run writes: gaming rates, the parameter summary's list,
// table descriptors, weeks per month, the module version, retail-price factors, appendix
// kinds, places, half-year factors and banks.
const QList<FilaParam>& FilasLiterales();

// The codes that the parameter summary covers (the list row of code 981).
inline const QString kListaResumen = QStringLiteral("400 894 815 856 970 973");

} // namespace qxupd
