#pragma once

#include <QFile>
#include <QString>
#include <exception>
#include <string>

// The report line markup: one item a line, Windows-1252 with CR LF, fields ended by "|".
//
//   <!font!>Courier New<!/font!>            tags, written on the first sheet only
//   <!nHojas!>4<!/nHojas!>
//   <!Orientacion!>V<!/Orientacion!>        V portrait, H landscape
//   <!Color!>&H00FFFFC0&<!/Color!>          preview background, &H00BBGGRR or &H8000000n
//   pPos|x|y|text|True/False|size|sheet|    text, top left corner in twips
//   pCuadro|x1|y1|x2|y2|sheet|              box, four black lines
//   pNuevaHoja                              the following items belong to the next sheet
//
// Sheets are indexed from 0 in the file. The main program and the summary generator both
// write through Escritor; the preview and the sheet counter read through lector.h.
namespace qxreport {

// Failure numbers of a report run, shown to the user as "Error Técnico : ( n) ...".
namespace err {
enum : int {
    Desbordamiento = 6,
    SinMemoria = 7,
    ReporteDanado = 13, // a line of a report file that cannot be read
    Interno = 51,
    NombreArchivo = 52,
    ArchivoAbierto = 55,
    ES = 57,
    ArchivoExiste = 58, // a report file is only ever created new
    AccesoArchivo = 75,
    RutaNoEncontrada = 76,
    SinInformacion = 380, // "No Existe Información a Imprimir.Verifique."
    SinImpresora = 482,   // "No existe una impresora seleccionada.Verifique."
    Callado = 2055,       // ends the run without a message
    Cancelada = 20545,    // "La Impresión ha sido Cancelada."
};
}

// A failure of a report run: the writer throws it, the run's entry catches it and tells the
// user. Sheet procedures may throw it too (a query that fails, for instance).
class ErrorReporte : public std::exception {
public:
    ErrorReporte(int numero, QString descripcion);
    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int numero_;
    QString descripcion_;
    std::string what_;
};

// A failure as it is told: its number and description.
struct Fallo {
    int numero = 0;
    QString descripcion;
};
// Inside a catch block: the failure being handled, an ErrorReporte as it is, no memory as 7,
// any other exception as err::Interno with its text.
Fallo falloEnCurso();

// The tag lines a report writes at its head.
namespace etiqueta {
inline constexpr char kFuente[] = "<!font!>Courier New<!/font!>";
QString nHojas(int hojas);
inline constexpr char kVertical[] = "<!Orientacion!>V<!/Orientacion!>";
inline constexpr char kHorizontal[] = "<!Orientacion!>H<!/Orientacion!>";
inline constexpr char kColorPrograma[] = "<!Color!>&H00FFFFC0&<!/Color!>"; // light cyan
inline constexpr char kColorVentana[] = "<!Color!>&H80000005&<!/Color!>";  // window colour
} // namespace etiqueta

inline constexpr char kNuevaHoja[] = "pNuevaHoja";

// Every number of the markup (positions, sizes, sheet indexes, the sheet count) lies in this
// range: the writer refuses another with err::Desbordamiento before writing it, and the
// reader takes a line that holds one as damaged, so drawing never leaves it.
inline constexpr int kMinimoMarcado = -32768;
inline constexpr int kMaximoMarcado = 32767;
constexpr bool enRangoMarcado(long long n) {
    return n >= kMinimoMarcado && n <= kMaximoMarcado;
}
inline constexpr int kPasoLinea = 175; // twips between two plain lines

// Sheet length of the main program's line-oriented reports by report width in characters.
constexpr int lineasPorHoja(int anchoReporte) {
    return anchoReporte >= 83 ? 83 : 85;
}
inline constexpr int kAnchoReporte = 104;  // every report of the main program
inline constexpr int kLineasResumen = 80;  // the sending summary's sheet length
inline constexpr int kTopeListados = 1810; // y above the first line of a listing sheet

// Adds the step to the position and returns the new position as text.
// Throws ErrorReporte(err::Desbordamiento) past the markup's range, the position unchanged.
QString AvanzaLinea(int& posicion, int paso);

// Whether a path is taken: by a file, a folder or a link, also one that points nowhere.
bool nombreTomado(const QString& ruta);

// What goes into a text field: "|" becomes "¦" and CR or LF a blank, so a text (a
// taxpayer's name, say) can never split a record or a line.
QString textoDeCampo(const QString& texto);

// The line writer. Its caller sets the sheet length, the top of its sheets and resets the
// position and counters for every run; every write error throws ErrorReporte, so a report
// run catches failures in one place.
class Escritor {
public:
    Escritor() = default;
    Escritor(const Escritor&) = delete;
    Escritor& operator=(const Escritor&) = delete;

    // Creates the file, which must not exist yet: a name taken by a file or a link is never
    // written through or over. Throws ErrorReporte: err::RutaNoEncontrada when its folder does
    // not exist, err::ArchivoExiste when the name is taken, err::AccesoArchivo when it cannot
    // be created.
    void abre(const QString& ruta);
    // Writes what is pending and closes; throws err::ES when the data did not reach the
    // file. Closing a closed writer does nothing.
    void cierra();
    // Closes without reporting (the failure path of a run).
    void descarta() noexcept;
    // Closes without reporting and removes the file this writer created, so a run that failed
    // leaves no half-written report; a file it did not create is left alone.
    void retira() noexcept;
    bool abierto() const { return archivo_.isOpen(); }
    QString ruta() const { return archivo_.fileName(); }

    // Settings, set by the caller before writing.
    int lineasHoja = lineasPorHoja(kAnchoReporte); // lines a sheet holds before its break
    int tope = 0; // position that plain lines start below, after the writer's own break

    // State: current sheet of plain lines (from 1; its lines carry the index hoja - 1),
    // plain lines counted on it, y of the last plain line.
    int hoja = 1;
    int lineasEnHoja = 0;
    int posY = 0;

    // Back to the start of a run: sheet 1, no lines counted, position at the top.
    void reinicia();

    // One plain line (x 10, 175 twips below the last, regular, size 8, the current sheet),
    // or a tag line while on the first sheet (a later tag is dropped and not counted). Tags
    // count as lines. When the sheet is full, writes "pNuevaHoja", moves to the next sheet
    // and puts the position back at the top. The argument becomes the line written.
    void ImprimeLineaPos(QString& sTexto);
    void ImprimeLineaPos(const QString& sTexto);

    // One positioned text; "pNuevaHoja" writes the sheet break alone, a text starting "<!"
    // is a tag (first sheet only). Changes none of the state. A number outside the markup's
    // range throws err::Desbordamiento, as in ImprimeCuadro, and nothing is written.
    void ImprimePos(int x, int y, const QString& sTexto, bool bColo, int iTama, int iHoja);

    // One box between the corners (x1, y1) and (x2, y2).
    void ImprimeCuadro(int x1, int y1, int x2, int y2, int iHoja);

    // The sheet break alone; the state is left to the caller.
    void pNuevaHoja();

    // A sheet of plain lines that the caller starts itself (the listings): the break, then
    // sheet indice + 1, no lines counted, the position at the top.
    void nuevaHojaDeLineas(int indice);

private:
    void escribe(const QString& linea);
    QFile archivo_;
    bool creado_ = false; // the file at archivo_'s name is this writer's own
};

} // namespace qxreport
