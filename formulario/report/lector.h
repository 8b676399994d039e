#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reading a report file in the line markup (see escritor.h) into items, read whole; the
// preview and the printer draw from the same items.
namespace qxreport {

// A colour literal of the markup: &H00BBGGRR, or &H800000nn for the system colour nn.
struct ColorReporte {
    quint32 valor = 0;
    bool esSistema() const { return (valor & 0xFF000000u) == 0x80000000u; }
    int indiceSistema() const { return int(valor & 0xFFu); } // 5: window background
    int rojo() const { return int(valor & 0xFFu); }
    int verde() const { return int((valor >> 8) & 0xFFu); }
    int azul() const { return int((valor >> 16) & 0xFFu); }
    bool operator==(const ColorReporte&) const = default;
};

enum class TipoItem {
    Fuente,        // <!font!>: the value in texto; every text is drawn in Courier New anyway
    NumeroHojas,   // <!nHojas!>: the count in tamanio, the value as written in texto
    Orientacion,   // <!Orientacion!>: "V" or "H" (trimmed) in texto
    Color,         // <!Color!>: the literal in texto, read in color
    Texto,         // pPos
    TextoVertical, // pPosVerti: one character under the other, every 190 twips from y
    Cuadro,        // pCuadro: (x, y) to (x2, y2)
    NuevaHoja,     // pNuevaHoja
};

struct ItemReporte {
    TipoItem tipo = TipoItem::Texto;
    int x = 0;
    int y = 0;
    int x2 = 0;
    int y2 = 0;
    QString texto; // a record's text exactly as written, blanks kept; a tag's value
    bool negrita = false;
    int tamanio = 0; // font size in points; the sheet count of an nHojas tag
    int hoja = 0;    // sheet index carried by a record
    ColorReporte color;
    bool operator==(const ItemReporte&) const = default;
};

inline constexpr int kPasoVertical = 190; // twips between the characters of pPosVerti

struct Reporte {
    QList<ItemReporte> items; // in the order of the file; unknown lines are left out
    // From the tags, the last one of each kind.
    std::optional<int> nHojas;
    QString orientacion;
    std::optional<ColorReporte> color;
    bool horizontal() const { return orientacion == QLatin1String("H"); }
};

struct LecturaReporte {
    Reporte reporte;
    QString error;      // empty when the whole file was read
    int lineaError = 0; // 1-based line that could not be read
    bool ok() const { return error.isEmpty(); }
};

// The reading rule of one line: nullopt with a reason in *error for a line that cannot be
// read (no end of its head word, a missing "|" or closing tag, a number out of range); an
// ignored line (unknown head word) gives an empty optional and no error.
std::optional<ItemReporte> leeLinea(const QString& linea, QString* error);

// Reads all of a report. A line that cannot be read stops the reading there, with the
// items before it kept.
LecturaReporte leeLineas(const QStringList& lineas);
// Reads a file (Windows-1252, CR LF); error when it cannot be read.
LecturaReporte LeeReporte(const QString& ruta);

// Reads a colour literal "&H...&" (the "&" suffix optional); nullopt when it is not one.
std::optional<ColorReporte> leeColor(const QString& literal);

// The sheet count that a report file announces in its nHojas tag, 0 without the tag;
// nullopt when the file cannot be read. The file is closed before it returns.
std::optional<int> NumeroHojas(const QString& ruta);

} // namespace qxreport
