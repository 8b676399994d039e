#pragma once

#include "appendixline.h"
#include "appendixrepo.h"
#include "appendixstore.h"
#include "decimal.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// The appendix-line editor without widgets: the heading list of the line dialog, the line's
// tax, its checks and its write into tmpapendices. The dialog frmApendice is a view of it.
namespace qx937 {

class DeclarationModel;

// One heading of the list: the 147-character fixed-column text (shown in a monospaced font)
// and its fields, cut once by position when the item is built.
struct PartidaLista {
    QString texto;       // the whole item, shown as is
    QString partida;     // 1-12
    QString codigo;      // 115-116, the rate code
    QString monto;       // 118-124: rate as a fraction, fixed amount or minimum
    QString maximo;      // 125-131: blank unless ranged
    QString casBas;      // 132-134
    QString casTri;      // 136-138
    QString fecha;       // the last eight characters, yyyymmdd
    QString descripcion; // what the description label shows
};

// Cuts an item's fields by position.
PartidaLista partidaDeTexto(const QString& texto);

// How an item shows the heading's value: a fixed amount (or a range), a rate in percent, or
// the rate of a Literal D heading, whose description moves two columns left when the rate has
// two whole digits.
enum class FormaPartida { Monto, Tasa, TasaLiteralD };
// The item of a heading's row text `fila` (heading, blank, Funcion: the description lookup's
// answer) and its whole Argumento; nullopt when it would hold only blanks. A rate text keeps
// its width also when rounding adds a digit (9.96 % shows 10.0 %), so later columns stay put.
std::optional<PartidaLista> elementoPartida(FormaPartida forma, const QString& fila,
                                            const QString& argumento);
// The same laid out for kind `tipo` of the dialog frmApendice.
std::optional<PartidaLista> elementoPartida(int tipo, const QString& fila,
                                            const QString& argumento);

// The code list the heading list steps through, for kind `tipo` (own list `propia`).
QString listaCodigos(int tipo, const QString& propia, const ConceptosGrabados& conceptos,
                     QStringView periodo);

// The heading list of kind `tipo` for gPeriodo: with the rules from 201910 when `de2019`
// (kind 1 then reads code 400). Reads gTipPorPorApendice and gBase. A read that fails is
// shown once and ends the list there; `*ok` tells whether the list is whole.
QList<PartidaLista> INI(int tipo, const ConceptosGrabados& conceptos, bool de2019 = false,
                        bool* ok = nullptr);
inline QList<PartidaLista> INI_2019(int tipo, const ConceptosGrabados& conceptos,
                                    bool* ok = nullptr) {
    return INI(tipo, conceptos, true, ok);
}

// The index of the first item of `partida` and date `fecha`; nullopt when none is.
std::optional<int> BuscaComboA(const QList<PartidaLista>& lista, const QString& partida,
                               const QString& fecha);

// The retail-price factor in force for `periodo` (the row with the latest start not after it),
// "" when there is none.
QString inipar937(qx::Database& db, const QString& partida, const QString& periodo);

// The three headings whose quantity is typed, shown and stored with two decimals.
bool partidaConDecimales(QStringView partida);

// What a line whose heading is no longer offered for the period is told, with the error icon
// under the program's title.
inline const QString kPartidaVencida =
    QStringLiteral("Esta partida ya no esta vigente para el período indicado. Debe eliminarla.");
inline const QString kTituloPrograma = QStringLiteral("QX937");

// A box text read as a number: thousands separators allowed; nullopt when it is not one.
std::optional<qx::Decimal> numeroDeCaja(const QString& texto);
// A box text under a display or storage mask; a text that is not a number stays, trimmed.
QString conMascara(const QString& texto, QStringView mascara);
// The tax of a line as shown (two decimals, grouped): quantity times amount, divided by 100
// for a rate in percent; empty when either is not a number.
QString tributoDeLinea(const QString& afecta, const QString& apoUni, bool porcentaje);

// Where a failed check puts the focus.
enum class Foco { Ninguno, Lista, Partida, Afecta, PreVen };

struct Verificacion {
    bool ok = true;
    QString mensaje;
    Foco foco = Foco::Ninguno;
};

// Writes a line of the working table: a new one, or in place of the line `original` (the
// line being changed, which must change exactly one row and then becomes `linea`). Says
// through `aviso` that it was written, or why it was not.
bool escribeLinea(RepositorioApendices& repo, const LineaApendice& linea, bool nueva,
                  std::optional<LineaApendice>& original,
                  const std::function<void(const QString&, int)>& aviso);

// The display mask of a line's tax.
inline const QString kMascaraTributo = QStringLiteral("##,###,###,##0.#0");

// What both line editors hold: the dialog's inputs as the boxes show them, what a pick sets,
// and the tax of the line.
struct EstadoLinea {
    QString afecta, apoUni, factor, preVen, tributo, descripcion;
    bool bPorcentaje = false, bRango = false;
    qx::Decimal montoMinimo, montoMaximo;
    // Modify mode on a line whose heading is no longer listed: only leaving is allowed.
    bool vencida = false;

    // The tax from the quantity and the amount or rate; empty when either is not a number.
    void CalTributo() { tributo = tributoDeLinea(afecta, apoUni, bPorcentaje); }
    // Empties every input.
    void vaciaEntradas() {
        for (QString* t : {&afecta, &apoUni, &factor, &preVen, &tributo, &descripcion})
            t->clear();
    }
};

// The state of the line dialog and its operations.
class EditorLinea : public EstadoLinea {
public:
    // `aviso` shows a message (text, kind 1 warning, 4 information or 16 error, the last
    // titled as the program rather than the dialog).
    EditorLinea(RepositorioApendices repo, int tipo, int modo, QString periodo,
                std::function<void(const QString&, int)> aviso = {});

    int tipo() const { return tipo_; }
    int modo() const { return modo_; }

    // A heading typed by hand, and the heading so typed.
    bool bPartidaManual = false;
    QString partidaManual;

    const std::optional<PartidaLista>& elegida() const { return elegida_; }

    // A pick of `p` (nullopt: no selection); the factor is looked up in new kind-4 lines.
    void Elige(const std::optional<PartidaLista>& p);
    // Modify mode: loads `linea` and selects its heading in `lista`.
    void cargaLinea(const LineaApendice& linea, const QList<PartidaLista>& lista);

    // The base from the price and the factor, then the tax from it.
    void CalTributoPreVen();
    Verificacion ValidaApendice(const QString& accion);
    // Writes the line; false (after saying why) when it was not written.
    bool GrabarApen(const QString& accion, DeclarationModel* modelo = nullptr);
    // The rate code the totals are run for.
    QString codigoTotales() const;
    // Checks, writes, re-totals; true when the line was written. A failed check puts where
    // the focus goes into `foco`.
    bool Acepta(DeclarationModel& modelo, Foco* foco = nullptr);
    void LimpiaTextos();

    // The line the inputs make.
    LineaApendice linea() const;

private:
    QString partidaClave() const;
    QString fechaClave() const;

    RepositorioApendices repo_;
    int tipo_;
    int modo_;
    QString periodo_;
    std::function<void(const QString&, int)> aviso_;
    std::optional<PartidaLista> elegida_;
    std::optional<LineaApendice> original_;
};

} // namespace qx937
