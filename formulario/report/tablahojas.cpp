// The sheets and listings that a report run calls, by period regime. Each regime lists
// the declaration's sheets in printing order and its appendix listing.
#include "listado.h"
#include "reporte.h"

namespace qx937 {

const TablaHojas& hojasDelPrograma() {
    static const TablaHojas tabla{
        /* antes201910 */ {{}, ListaApendices},
        /* desde201910 */ {{}, ListaApendices_2019},
    };
    return tabla;
}

} // namespace qx937
