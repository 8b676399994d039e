// Handlers and procedures of the form that later work fills in: the appendix re-totals. Each is
// wired where the form calls it and does nothing yet beyond what is written here.
#include "frm937.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QLineEdit>

namespace qx937 {

// Appendix re-totals.
void frm937::ActualizaReg_2019() {}

} // namespace qx937
