#pragma once

#include "appendixline.h"
#include "appendixrepo.h"
#include "decimal.h"
#include "editorlinea.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The line editor of the Apéndice IV sub-kinds 2-10 (periods from 201910), without widgets:
// the sub-kind's heading list, the heading choice with its two Literal D forms (quantity times
// a fixed amount, or base times a rate), the line's tax, its checks, its rate code and its
// write into tmpapendices. The dialog frmApendice_2019 is a view of it.
namespace qx937 {

class DeclarationModel;

enum class LiteralApendice { A, B, D };

// What differs between the sub-kinds.
struct SubtipoApendice {
    int subtipo;
    LiteralApendice literal;
    const char* titulo;  // the dialog's caption, also the title of its messages
    const char* codigos; // literal codes of its headings (parameter Funcion 102-103)
    const char* medida;  // Literal B: the unit of the quantity; otherwise ""
};

// The row of sub-kind `subtipo`; nullptr outside 2-10.
const SubtipoApendice* subtipoApendice(int subtipo);

// The item of one heading row of code 400 for sub-kind `subtipo`: every item is 147 characters
// and its fields are cut from the row itself (Argumento, Funcion), by position.
std::optional<PartidaLista> elementoPartida2019(int subtipo, const QString& argumento,
                                                const QString& funcion);

// The heading list of sub-kind `subtipo` (2-10) for gPeriodo: the rows of code 400 of its
// literal codes that have started by the period, are offered by the description lookups and
// have not ended before the period's month; ordered by heading and start date. nullopt when a
// read failed (it has been shown).
std::optional<QList<PartidaLista>> INI_2019(int subtipo);

// The percentage codes: a heading of one of these literal codes carries a rate in percent.
inline const QString kCodigosPorcentaje = QStringLiteral("02 03 04 05 10 13 12");

class EditorLinea2019 : public EstadoLinea {
public:
    // `aviso` shows a message (text, kind 1 warning or 4 information).
    EditorLinea2019(RepositorioApendices repo, int subtipo, int modo,
                    std::function<void(const QString&, int)> aviso = {});

    // The sub-kind must be one of 2-10.
    const SubtipoApendice& subtipo() const { return *subtipo_; }
    int modo() const { return modo_; }
    bool literalD() const { return subtipo_->literal == LiteralApendice::D; }
    // A Literal D heading of a rate (codes other than 09 and 11): base and rate are entered.
    bool lineaTasa() const;

    // Which of the two pairs takes the input: always the quantity outside Literal D; in
    // Literal D the one of the heading picked, neither before a pick.
    bool afectaActiva = true, preVenActiva = false;
    const std::optional<PartidaLista>& elegida() const { return elegida_; }

    // A pick of `p` (nullopt: no selection): amount or rate, range, description, the pair
    // that takes the input, then the tax again.
    void Elige(const std::optional<PartidaLista>& p);
    // Modify mode: selects the heading of `linea` in `lista` and shows its values.
    void cargaLinea(const LineaApendice& linea, const QList<PartidaLista>& lista);

    // The tax of a Literal D rate line from its base and rate.
    void CalTributoPreVen();
    void vaciaTributo() { tributo.clear(); }
    // The checks of a new line ("1") or a changed one ("2"); the first that fails says why.
    Verificacion ValidaApendice(const QString& tipo);
    // The rate code of the line: ObtienePor_2019 over the heading's literal code and rate.
    QString codigoTasa() const;
    // Writes the line with rate code `sTipPor`; false (after saying why) when it was not.
    bool GrabarApen(const QString& tipo, const QString& sTipPor);
    // Checks, writes and re-totals; true when the line was written. A failed check leaves in
    // `foco` where the focus goes.
    bool Acepta(DeclarationModel& modelo, Foco* foco = nullptr);
    void LimpiaTextos();

    // The row the inputs make, with rate code `sTipPor`.
    LineaApendice linea(const QString& sTipPor) const;

private:
    void recalcula();

    RepositorioApendices repo_;
    const SubtipoApendice* subtipo_;
    int modo_;
    std::function<void(const QString&, int)> aviso_;
    std::optional<PartidaLista> elegida_;
    std::optional<LineaApendice> original_;
};

} // namespace qx937
