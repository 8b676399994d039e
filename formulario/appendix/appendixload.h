#pragma once

#include "appendixrepo.h"
#include "decimal.h"

#include <QString>
#include <optional>

// Filling the working table with a declaration's stored lines, completed from the tariff
// headings in force for gPeriodo: description, rate code and, for kind 3, the base and tax
// boxes. The working table is not emptied here (the form's load does that first). Each loader
// writes all of its lines or none (a savepoint of its own, so it may run inside a larger
// transaction); false when the engine failed, with the error in the database's lastError().
// A heading lookup that fails has shown its error itself: the load then fails as a whole (no
// line is loaded with an empty heading text) and `*avisado` becomes true.
namespace qx937 {

// A period before 201910: the lines of kinds 1-3 of apendices (a stored kind 4 is skipped),
// then the retail-price lines (InsertoA2). A heading without a parameter row gets rate code
// "07" and description "1" (kind 3: empty boxes).
bool CargaTemporal(RepositorioApendices& repo, const ClaveDeclaracion& clave,
                   bool* avisado = nullptr);

// The retail-price lines of F937APENPV (of HF937APENPV for a sent copy), factor and price
// included; a heading without a parameter row keeps an empty rate code and description.
bool InsertoA2(RepositorioApendices& repo, const ClaveDeclaracion& clave, bool* avisado = nullptr);

// A period from 201910: every line of apendices, stored sub-kind 0 as 10, with the rate code
// of ObtienePor_2019 ("07" and description "1" when the heading has no row). A retail-price
// line of Literal D (parameter code "10" or "12") moves its stored base and rate into pre_ven
// and factor and leaves its quantity and amount empty.
bool CargaTemporal_2019(RepositorioApendices& repo, const ClaveDeclaracion& clave,
                        bool* avisado = nullptr);

// The rate code from 201910 of a heading whose parameter row has the literal code `sTipApen`
// (Funcion 102-103) and the rate `tasa` (a fraction of one: 0.075 is 7.5 %):
//   "01" -> "01" (Apéndice III);
//   "02" vehicles: 5, 7.5, 10, 20, 30, 40 % -> "02" to "07", any other rate -> "08";
//   "03" soft drinks: 12, 17, 25 % -> "09", "10", "11"; "04" alcohols: 20 % -> "12";
//   "05" cigars: 50 % -> "13" (another rate of "03" to "05": no code);
//   "06", "07", "08" -> "14", "15", "16"; the codes 9 to 12 by value -> "17" to "20".
// Rates compare exactly; a code that needs a rate has none without one. Empty: no code.
QString ObtienePor_2019(const QString& sTipApen, const std::optional<qx::Decimal>& tasa);
// The same with the rate text of the row (Funcion 104-111), read trimmed.
QString ObtienePor_2019(const QString& sTipApen, const QString& sBuscar);

} // namespace qx937
