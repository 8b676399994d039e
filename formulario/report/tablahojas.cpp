// The sheets and listings that a report run calls, by period regime. Each regime lists
// the declaration's sheets in printing order and its appendix listing.
#include "hojas.h"
#include "reporte.h"

namespace qx937 {

const TablaHojas& hojasDelPrograma() {
    static const TablaHojas tabla{
        /* antes201910 */ {{HojaApendices, HojaDeuda, HojaDeudaIV, HojaJuegosPago}, {}},
        /* desde201910 */
        {{HojaApendices_2019, HojaDeuda_2019, HojaDeudaIV_2019, HojaJuegosPago}, {}},
    };
    return tabla;
}

} // namespace qx937
