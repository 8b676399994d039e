/*
 * Checks a working declaration against the tables of reglasvalidacion and collects its messages.
 * validaDeclaracion first gathers the debt notices, then, when gBase is open, runs one Corrida:
 * the identification lines, then groups A to F chained so that the first false stops the rest. In
 * Lista mode every rule that fires is appended and the run continues; in any other mode the first
 * inconsistency ends it. A failed query makes the result NoValidada with the engine's error and
 * clears the messages gathered so far. SaldoaPagar serves both the overpayment rule (Tipo 1) and
 * the notices (Tipo 2).
 */
#include "validacion.h"

#include "boxvalue.h"
#include "lookups.h"
#include "paramcatalog.h"
#include "paths.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "textcodec.h"

#include <optional>

namespace qx937 {

using namespace reglas;

namespace {

bool desde2019(const QString& p) {
    return !(p < periodo::k201910);
}

// The name of pair k of group A in the messages.
QString nombrePar(const EstadoValidacion& e, std::size_t k, const ParConcepto& par) {
    // From 201910 k indexes aConcepto2019 directly; earlier periods look the name up by slot, so
    // the reordered slot-8 pair still gets its own name.
    return desde2019(e.periodo) ? e.aConcepto2019.at(k) : e.aConcepto.at(par.slot);
}

// An amending declaration looks only at the pairs of its ticked concepts.
bool pasaPar(const EstadoValidacion& e, const ParConcepto& par) {
    // A declaration that does not amend lets every pair pass.
    return !e.rectifica || e.marcados.at(par.slot);
}

QString codigoDeDos(int n) {
    // Two zero-padded digits, so 7 becomes "07" to match the tip_por codes.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// One run of the rule groups over a declaration.
class Corrida {
public:
    Corrida(const EstadoValidacion& e, ModoValidacion modo, Validacion& v)
        : e_(e)
        , modo_(modo)
        , v_(v)
        , db_(*G().gBase) {}

    void corre() {
        for (const QString& linea : e_.identificacion)
            if (!registra(linea))
                return;
        (void)(sobrepagos() && grupoB() && grupoC() && grupoD() && grupoE() && grupoF());
    }

private:
    // A rule fired; false when the run ends with it.
    bool registra(const QString& mensaje) {
        // The message is appended before the mode is checked, so the message that stops the run is
        // kept.
        v_.inconsistencias.append(mensaje);
        v_.resultado = ResultadoValidacion::Inconsistente;
        return modo_ == ModoValidacion::Lista;
    }
    bool registra(const char16_t* mensaje) { return registra(QString::fromUtf16(mensaje)); }
    // A query failed: the declaration cannot be judged.
    bool falla() {
        v_.resultado = ResultadoValidacion::NoValidada;
        v_.error = db_.lastError();
        // Dropping earlier messages keeps a NoValidada result from carrying a partial list.
        v_.inconsistencias.clear();
        return false;
    }

    bool sobrepagos() {
        const auto pares = paresSaldo(e_.periodo);
        for (std::size_t k = 0; k < pares.size(); ++k) {
            const ParConcepto& par = pares[k];
            if (!pasaPar(e_, par))
                continue;
            // Tipo 1 yields the excess message when the debt is below the payment.
            const QString m =
                SaldoaPagar(e_.casilla(par.deuda), e_.casilla(par.pago), nombrePar(e_, k, par), 1);
            if (!m.isEmpty() && !registra(m))
                return false;
        }
        return true;
    }

    bool grupoB() {
        for (const CasillaRequerida& r : casillasRequeridas())
            if (e_.vacia(r.requerida) && (!e_.vacia(r.llenas[0]) || !e_.vacia(r.llenas[1])) &&
                !registra(r.mensaje))
                return false;
        return true;
    }

    // A declaration that does not amend ends group C at the first filled box or grid line.
    bool grupoC() {
        if (!e_.rectifica) {
            const ReglaSinValores& r = reglaSinValores(e_.periodo);
            for (int n : r.casillas)
                if (!e_.vacia(n))
                    return true;
            for (int tipo : r.grillas) {
                const std::optional<int> filas = filasGrilla(tipo, e_);
                // A count with no value means the query failed.
                if (!filas)
                    return falla();
                if (*filas > 0)
                    return true;
            }
            // Reached only when every box is empty and every grid shows no line; registra's answer
            // decides whether group D still runs.
            return registra(QString::fromUtf16(r.mensaje) +
                            (e_.mensual() ? QString::fromUtf16(r.mensual) : QString()));
        }
        for (const ReglaApendice& r : reglasRectifica(e_.periodo)) {
            // Rules of unticked concepts are skipped; from 201910 the slot can be as high as 18.
            if (!e_.marcados.at(r.slot))
                continue;
            std::optional<bool> falta;
            switch (r.prueba) {
            case Prueba::GrillaVacia:
                if (const std::optional<int> filas = filasGrilla(r.valor, e_))
                    falta = *filas == 0;
                break;
            case Prueba::SinCodigo:
                falta = Menor0(r.valor);
                break;
            case Prueba::SinSubtipo:
                falta = Menor0_2019(r.valor);
                break;
            case Prueba::CasillaVacia:
                falta = e_.vacia(r.valor);
                break;
            }
            // falta is still empty only when a query failed, a grid count included.
            if (!falta)
                return falla();
            if (*falta && !registra(QString::fromUtf16(r.mensaje) +
                                    (r.conNombre ? e_.aConcepto.at(r.slot) : QString())))
                return false;
        }
        return true;
    }

    // No working line of a concept code of the ad-valorem (2 to 7), specific (8) or
    // retail-price (11) appendix; the other rates (7) count their code 13 too.
    std::optional<bool> Menor0(int Tipo) {
        // Tipo 8 searches appendix kind 3, Tipo 11 kind 4 and any other Tipo kind 2, with tip_por
        // as Tipo in two digits. Example: Tipo 7 binds 2, "07" and "13".
        const int tipo = Tipo == 8 ? 3 : (Tipo == 11 ? 4 : 2);
        QString sql = QStringLiteral("SELECT count(*) FROM tmpapendices WHERE tip_apendice = ?");
        QVariantList binds{tipo, codigoDeDos(Tipo)};
        if (Tipo == 7) {
            sql += QStringLiteral(" AND (tip_por = ? OR tip_por = ?)");
            // This third bind fills the second tip_por placeholder, which is added only for 7.
            binds.append(QStringLiteral("13"));
        } else {
            sql += QStringLiteral(" AND tip_por = ?");
        }
        return cuenta(sql, binds);
    }

    // No working line of a sub-kind from 201910.
    std::optional<bool> Menor0_2019(int Tipo) {
        return cuenta(QStringLiteral("SELECT count(*) FROM tmpapendices WHERE tip_apendice = ?"),
                      {Tipo});
    }

    // True when the count is 0.
    std::optional<bool> cuenta(const QString& sql, const QVariantList& binds) {
        const QVariant n = db_.scalar(sql, binds);
        if (!db_.ok())
            return std::nullopt;
        // A count that does not convert reads as 0, and so as a missing line.
        return n.toInt() == 0;
    }

    bool grupoD() {
        // Before 201910 every pair is checked, even when amending.
        const bool soloMarcados = e_.rectifica && importeSoloMarcados(e_.periodo);
        for (const ParConcepto& par : paresImporte(e_.periodo)) {
            if (soloMarcados && !pasaPar(e_, par))
                continue;
            // The box in the message is written with three zero-padded digits.
            if (!e_.vacia(par.deuda) && e_.vacia(par.pago) &&
                !registra(kFaltaImporte +
                          QStringLiteral("%1").arg(par.pago, 3, 10, QLatin1Char('0'))))
                return false;
        }
        return true;
    }

    bool grupoE() {
        // An amending declaration runs the heading checks only when slot 0 is ticked.
        if (e_.rectifica && !e_.marcados.at(0))
            return true;
        auto revisa = [this](std::span<const PartidaVigilada> partidas) {
            for (const PartidaVigilada& p : partidas) {
                const std::optional<QString> partida = PartidaValida(p);
                if (!partida)
                    return falla();
                if (!partida->isEmpty() &&
                    !registra(kMensajePartida1 + *partida + kMensajePartida2))
                    return false;
            }
            return true;
        };
        // The carbon headings are checked first; before 201001 the period test short-circuits the
        // catalog headings.
        return revisa(partidasCarbon()) &&
               (e_.periodo < periodo::k201001 || revisa(partidasDesde2010()));
    }

    // The heading of a code when the declaration has working lines of it and the heading
    // ended before the period; else empty. A heading without an end (or without its
    // parameter row) stays valid.
    std::optional<QString> PartidaValida(const PartidaVigilada& p) {
        // A sent declaration skips the heading check and reports nothing.
        if (e_.enviada)
            return QString();
        const QString codigo = QString::fromLatin1(p.key);
        // The first 12 characters are the heading; the next 8 are matched against fec_vigencia.
        const QString partida = codigo.left(12);
        const QVariant hay =
            db_.scalar(QStringLiteral("SELECT 1 FROM tmpapendices WHERE tip_apendice = ? AND "
                                      "cod_partida = ? AND fec_vigencia = ?"),
                       {p.kind, partida, codigo.mid(12, 8)});
        if (!db_.ok())
            return std::nullopt;
        // No working line with that heading and date, so there is nothing to report.
        if (hay.isNull())
            return QString();
        constexpr qxparam::Field kFin = qxparam::tariff::EndPeriod;
        const QString fin =
            BuscaParam(qxparam::kTariffBefore201910, codigo, kFin.length, kFin.start);
        if (!db_.ok())
            return std::nullopt;
        if (fin.trimmed().isEmpty())
            return QString();
        // Compared as text: only a period after the end period yields the heading, so a period
        // equal to it stays valid.
        return e_.periodo > fin ? partida : QString();
    }

    bool grupoF() {
        const ReglaPago& forma = reglaFormaPago();
        // When F1 fires the cheque rules are skipped, and registra's answer ends or continues the
        // run.
        if (forma.falla(e_.pago))
            return registra(forma.mensaje);
        for (const ReglaPago& r : reglasCheque())
            if (r.falla(e_.pago) && !registra(r.mensaje))
                return false;
        return true;
    }

    const EstadoValidacion& e_;
    ModoValidacion modo_;
    Validacion& v_;
    qx::Database& db_;
};

} // namespace

QString EstadoValidacion::casilla(int n) const {
    const auto it = casillas.find(n);
    // A box missing from the map reads as an empty text.
    return it == casillas.end() ? QString() : it->second;
}

bool EstadoValidacion::vacia(int n) const {
    return vacioTexto(casilla(n));
}

QString SaldoaPagar(const QString& Deuda, const QString& Pago, const QString& Mensaje, int Tipo) {
    const std::optional<qx::Decimal> deuda = numeroDeTexto(Deuda);
    const std::optional<qx::Decimal> pago = numeroDeTexto(Pago);
    // If either text is not a number, no message is produced.
    if (!deuda || !pago)
        return {};
    // A payment written exactly "0" against a negative debt gives no message in either mode.
    if (Pago == QStringLiteral("0") && deuda->isNegative())
        return {};
    if (Tipo == 1)
        return *deuda < *pago ? kExceso1 + Mensaje + kExceso2 : QString();
    // Tipo 2 gives a notice when the payment is below the debt; the trailing newline lets the
    // notices of one box run on in a single text.
    return *pago < *deuda ? kAviso1 + Mensaje + kAviso2 + QLatin1Char('\n') : QString();
}

QStringList avisosDeSaldo(const EstadoValidacion& e) {
    // Indexed by par.aviso, 0 or 1; from 201910 pairs 9 to 12 collect in the second text.
    QString listas[2];
    const auto pares = paresSaldo(e.periodo);
    for (std::size_t k = 0; k < pares.size(); ++k) {
        const ParConcepto& par = pares[k];
        if (pasaPar(e, par))
            listas[par.aviso] +=
                SaldoaPagar(e.casilla(par.deuda), e.casilla(par.pago), nombrePar(e, k, par), 2);
    }
    QStringList avisos;
    for (const QString& l : listas)
        if (!l.trimmed().isEmpty())
            avisos.append(l);
    return avisos;
}

Validacion validaDeclaracion(const EstadoValidacion& e, ModoValidacion modo) {
    Validacion v;
    // The notices are computed before the connection check, so they are returned even when the run
    // cannot start.
    v.avisos = avisosDeSaldo(e);
    if (!G().gBase) {
        v.resultado = ResultadoValidacion::NoValidada;
        v.error = kSinConexion;
        return v;
    }
    Corrida(e, modo, v).corre();
    return v;
}

QString rutaMens() {
    // Mens.txt under gSysPath, converted to file-system form.
    return qx::toFsPath(G().gSysPath + QStringLiteral("Mens.txt"));
}

bool escribeMens(const QString& ruta, const QStringList& lineas) {
    return qx::writeCp1252Lines(ruta, lineas);
}

} // namespace qx937
