// What the tab navigation asks of the working appendix table: whether its retail-price lines
// take weekly payments.
#include "appendixversion.h"
#include "frm937.h"
#include "programstate.h"

#include <optional>

namespace qx937 {

bool frm937::Activo550() {
    const std::optional<bool> activo = qx937::Activo550(*G().gBase);
    if (!activo)
        falloLectura();
    return activo.value_or(false);
}

} // namespace qx937
