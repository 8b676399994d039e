// The sheets and listings that a report run calls, by period regime. Each regime lists
// the declaration's sheets in printing order and its appendix listing.
#include "reporte.h"

namespace qx937 {

const TablaHojas& hojasDelPrograma() {
    static const TablaHojas tabla{
        /* antes201910 */ {{}, {}},
        /* desde201910 */ {{}, {}},
    };
    return tabla;
}

} // namespace qx937
