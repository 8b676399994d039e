/*
 * Answers membership and copy questions about box numbers from the header's constant tables. The
 * full list of form boxes is built once, on first use, from the stored boxes, the copies, the
 * count boxes, the loose boxes and the loose ranges, and is then sorted and deduplicated so that
 * lookups can binary-search it. The other tests scan their table linearly.
 */
#include "boxcatalog.h"

#include <algorithm>

namespace qx937 {

const std::vector<int>& casillasDelFormulario() {
    static const std::vector<int> all = [] {
        std::vector<int> v(aCasillas.begin(), aCasillas.end());
        for (const CopiaCasilla& c : kCopias)
            v.push_back(c.copia);
        v.insert(v.end(), kCasillasConteo.begin(), kCasillasConteo.end());
        v.insert(v.end(), kCasillasSueltas.begin(), kCasillasSueltas.end());
        for (const RangoCasillas& r : kRangosSueltos)
            for (int n = r.desde; n <= r.hasta; ++n)
                v.push_back(n);
        std::sort(v.begin(), v.end());
        // std::unique drops only adjacent repeats, so the sort must come first; box 219 and boxes
        // 694-697, listed twice in aCasillas, end up once.
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    }();
    return all;
}

bool esCasillaDelFormulario(int casilla) {
    const auto& all = casillasDelFormulario();
    return std::binary_search(all.begin(), all.end(), casilla);
}

bool esCasillaDeduccion(int casilla) {
    return std::find(CasillasDeduccion.begin(), CasillasDeduccion.end(), casilla) !=
           CasillasDeduccion.end();
}

bool esCasillaPago(int casilla) {
    return std::find(CasillasPago.begin(), CasillasPago.end(), casilla) != CasillasPago.end();
}

int copiaDe(int fuente) {
    for (const CopiaCasilla& c : kCopias)
        if (c.fuente == fuente)
            return c.copia;
    // 0 means no match; kCopias holds no zero source or copy, so a 0 result cannot be confused
    // with a real box.
    return 0;
}

int fuenteDe(int copia) {
    for (const CopiaCasilla& c : kCopias)
        if (c.copia == copia)
            return c.fuente;
    return 0;
}

} // namespace qx937
