#pragma once

#include "decimal.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

// The declaration's boxes without widgets: the one place where a box's value and state live.
//
// For the declaration form, which is a view of this model:
//  - Every box of the form is here by its number, the four-digit on-screen copies included
//    (boxcatalog.h). A box is its text and its enabled, locked and visible state, its
//    background and its maximum length; nothing else holds a box's value.
//  - setText is the text box's assignment. When the text really changes it marks the
//    declaration changed (bModificado), tells the observers (textChanged) and then, unless the
//    program is loading, runs the recalculation hook for that box before it returns. The box
//    rules write their results through setText too, so a chain runs depth-first: every write
//    finishes its own chain before the writer goes on. Writing the text a box already holds is
//    no change and runs nothing.
//  - The loading flag is the program's gCargando; the model does not keep a copy but asks the
//    function given at construction each time (the program passes one that reads
//    G().gCargando; tests pass their own flag).
//  - The form shows what the signals say and writes the user's edits back with setText. Wire
//    the widget's user edits (QLineEdit::textEdited) to setText and textChanged to the widget;
//    the echo is harmless because an equal text is no change. The model never cuts a text to
//    the maximum length: that limit is for typing, so the view must not let its widget cut a
//    text that code wrote.
//  - Box states change only through the setters (stateChanged), so the view follows them too.
namespace qx937 {

// Background of a box, as the form draws it.
enum class FondoCasilla {
    Blanco, // an open box (&HFFFFFF)
    Boton,  // a closed box: the system's button face (&H8000000F)
    Gris,   // view-only: light grey (&HC0C0C0)
};

struct EstadoCasilla {
    QString texto;
    bool habilitada = true;
    bool bloqueada = false;
    bool visible = true;
    FondoCasilla fondo = FondoCasilla::Blanco;
    int maxLength = 0; // 0: no limit

    bool operator==(const EstadoCasilla&) const = default;
};

// The rest of the form-level state that the form's concerns share.
struct EstadoFormulario {
    QString sTagCasilla;           // tag of the box being edited
    bool bCerrarAlGrabar = false;  // unload the form after the next save
    bool bCabeceraEditable = true; // the identification may still be edited
    short nRegApen3 = 0;           // appendix rows kept by the last save, per kind
    short nRegApen4v = 0;
    short nRegApen4e = 0;
    short nRegApen4pv = 0;
    short nRegApendices = 0;
    std::array<QString, 13> aConcepto;     // names by slot, before 201910
    std::array<QString, 12> aConcepto2019; // names by position j - 1, from 201910
};

class DeclarationModel : public QObject {
    Q_OBJECT
public:
    using Recalculo = std::function<void(int casilla)>;

    // `cargando` answers whether the form is loading; while it does, writes recompute nothing.
    explicit DeclarationModel(std::function<bool()> cargando, QObject* parent = nullptr);

    bool existe(int casilla) const;
    // Every box number, ascending.
    std::vector<int> casillas() const;

    QString text(int casilla) const;
    void setText(int casilla, const QString& texto);

    // The recalculation of the box rules, run after every change of a box while not loading.
    void setRecalculo(Recalculo recalculo) { recalculo_ = std::move(recalculo); }

    const EstadoCasilla* estado(int casilla) const;
    void setHabilitada(int casilla, bool v);
    void setBloqueada(int casilla, bool v);
    void setVisible(int casilla, bool v);
    void setFondo(int casilla, FondoCasilla v);
    void setMaxLength(int casilla, int v);
    // An open box: enabled, white, not locked; its text stays.
    void abrir(int casilla);
    // A closed box: emptied, disabled, button face, locked.
    void cerrar(int casilla);

    // The text without blanks around it is empty.
    bool Vacio(int casilla) const;
    // The whole value of the box, 0 when empty; deduction boxes read as positive.
    qx::Decimal Vale(int casilla) const;
    // Rewrites the box in its display format; a text that is no number becomes empty.
    void Forma(int casilla);

    // Totals of the ad-valorem appendix page; not boxes, so they recompute nothing.
    QString totbase() const { return totbase_; }
    QString tottri() const { return tottri_; }
    void setTotbase(const QString& v);
    void setTottri(const QString& v);

    // Every box as it stands, with the appendix totals and the changed mark: what a save that
    // rolls back puts back on screen.
    struct Copia {
        std::map<int, EstadoCasilla> casillas;
        QString totbase;
        QString tottri;
        bool modificado = false;
    };
    Copia copia() const;
    // Puts every box back as copied and tells the observers, running no rule: the copied
    // boxes already agreed with each other.
    void restaura(const Copia& copia);

    bool bModificado() const { return bModificado_; }
    void setModificado(bool v) { bModificado_ = v; }
    bool cargando() const { return cargando_ && cargando_(); }

    EstadoFormulario& formulario() { return formulario_; }
    const EstadoFormulario& formulario() const { return formulario_; }

signals:
    void textChanged(int casilla);
    void stateChanged(int casilla);
    void totalsChanged();

private:
    EstadoCasilla* find(int casilla);
    template <typename T> void setField(int casilla, T EstadoCasilla::*field, const T& v);

    std::map<int, EstadoCasilla> casillas_;
    std::function<bool()> cargando_;
    Recalculo recalculo_;
    bool bModificado_ = false;
    QString totbase_;
    QString tottri_;
    EstadoFormulario formulario_;
};

} // namespace qx937
