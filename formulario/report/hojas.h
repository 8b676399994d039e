#pragma once

#include "reporte.h"

// The four portrait sheets of a printed declaration (index 0-3, "(n/4)"), each written whole
// from its header to its last cell with the amounts of the context's print arrays. Sheets 1-3
// have one procedure per period regime; the run calls them in order (hojasDelPrograma).
namespace qx937 {

// Sheet 1: the report's tags, then the appendix totals per concept and the gaming bases.
void HojaApendices(ContextoReporte& ctx);
void HojaApendices_2019(ContextoReporte& ctx);

// Sheet 2: the debt of Apéndice III and of the first four Apéndice IV concepts.
void HojaDeuda(ContextoReporte& ctx);
void HojaDeuda_2019(ContextoReporte& ctx);

// Sheet 3: the debt of the other Apéndice IV concepts.
void HojaDeudaIV(ContextoReporte& ctx);
void HojaDeudaIV_2019(ContextoReporte& ctx);

// Sheet 4: the gaming taxes, the total to pay, the amending mark and the payment; one sheet
// for both regimes.
void HojaJuegosPago(ContextoReporte& ctx);

} // namespace qx937
