#pragma once

#include <QString>

class QComboBox;

// Stand-in for the parameter lookups and the taxpayer list until the program's own land;
// the same signatures, so only the include changes when they do.
namespace qx937 {

QString BuscaParam(const QString& numero, const QString& argumento, int length, int start);
void CargaTasas();
void CargaContribuyentes(QComboBox* combo);

} // namespace qx937
