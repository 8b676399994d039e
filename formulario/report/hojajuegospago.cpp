// Sheet 4: the debt columns of the two gaming concepts side by side, then the total to pay,
// the amending mark, the payment method, the cheque and the bank. The same in both regimes.
#include "hojas.h"
#include "trazohojas.h"

namespace qx937 {

namespace {

using namespace trazo;

constexpr int kHoja = 3;

// Band 7 stays empty; the payment rows frame a number cell only where they mark.
const std::vector<Marcos> kMarcos = {
    {0, 6, {{6550, 6950}, {8775, 9175}, {500, 11000}}},
    {8, 12, {solo({6550, 6950}, 9, 10), {8775, 9175}, {500, 11000}}},
};

// Left out of a sent copy's printout, where the header's control and order line stands.
const Texto kTitulo = titulo(300, 1770, "DETERMINACION DE LA DEUDA ");

const Bloque kJuegos = {
    titulo(300, 2580, "JUEGOS DE AZAR Y APUESTAS"),
    {
        {{{7000, 2410, "Loterias,bingos,"}, {7000, 2580, "rifas y sorteos"}},
         {6550, 2380, 8775, 3360}},
        {{{9000, 2410, " Eventos Hípicos "}}, {8775, 2380, 11000, 3360}},
    },
    {
        {2850, " Impuesto Resultante ", {261, 262}},
        {3120, " Tributo a pagar o saldo a favor", {319, 344}},
        {3390, " Compensación           ", {263, 345}},
        {3660, " Pagos anticipados", {527, 530}},
        {3930, " Interés moratorio", {528, 531}},
        {4200, " Total deuda tributaria", {529, 532}},
        {4470, " Importe a pagar       ", {273, 346}},
    },
    {},
};

// What a payment-row cell prints.
enum class Contenido {
    Nada,    // no record
    Literal, // the text
    Importe, // the amount cell of a box
    Marca,   // " X" when the field is the value, else an empty text
    MarcaNo, // " X" when the field is not the value, else an empty text
    Campo,   // the field as stored
};
enum class Campo { Ninguno, Rectifica, FormaPago, NroCheque, BcoLibrad };

struct Celda {
    Contenido contenido = Contenido::Nada;
    const char* texto = "";
    int casilla = 0;
    Campo campo = Campo::Ninguno;
};
constexpr Celda nada() {
    return {};
}
constexpr Celda literal(const char* t) {
    return {Contenido::Literal, t};
}
constexpr Celda importe(int casilla) {
    return {Contenido::Importe, "", casilla};
}
constexpr Celda marca(Campo c, const char* valor) {
    return {Contenido::Marca, valor, 0, c};
}
constexpr Celda marcaNo(Campo c, const char* valor) {
    return {Contenido::MarcaNo, valor, 0, c};
}
constexpr Celda campo(Campo c) {
    return {Contenido::Campo, "", 0, c};
}

// The payment rows: label, then the cells at x 6600, 7050, 8825 and 9275.
constexpr int kXCeldas[4] = {6600, 7050, 8825, 9275};
struct FilaPago {
    int y;
    const char* etiqueta;
    Celda celdas[4];
};
constexpr int kCajaFormaPago = 599; // "E" cash, "C" cheque
const FilaPago kPago[] = {
    {5010, " Importe total a pagar", {nada(), nada(), nada(), importe(598)}},
    {5280,
     " Rectifica    ",
     {marca(Campo::Rectifica, "1"), literal("Si"), marcaNo(Campo::Rectifica, "1"), literal("No")}},
    {5550,
     " Forma de Pago",
     {marca(Campo::FormaPago, "E"), literal("Efectivo"), marca(Campo::FormaPago, "C"),
      literal("Cheque")}},
    {5820, " Numero de cheque", {nada(), nada(), nada(), campo(Campo::NroCheque)}},
    {6090, " Código de Banco", {nada(), nada(), literal("015"), campo(Campo::BcoLibrad)}},
};

QString valorDe(const ContextoReporte& ctx, Campo c) {
    switch (c) {
    case Campo::Ninguno:
        break;
    case Campo::Rectifica:
        return ctx.rectifica;
    case Campo::FormaPago:
        return ctx.casilla(kCajaFormaPago);
    case Campo::NroCheque:
        return ctx.nroCheque;
    case Campo::BcoLibrad:
        return ctx.bcoLibrad;
    }
    return QString();
}

void ImprimeCeldaPago(ContextoReporte& ctx, int x, int y, const Celda& c) {
    const QString marcado = QStringLiteral(" X");
    QString texto;
    switch (c.contenido) {
    case Contenido::Nada:
        return;
    case Contenido::Literal:
        texto = QString::fromUtf8(c.texto);
        break;
    case Contenido::Importe:
        texto = celdaImporte(ctx.casilla(c.casilla));
        break;
    case Contenido::Marca:
        texto = valorDe(ctx, c.campo) == QLatin1String(c.texto) ? marcado : QString();
        break;
    case Contenido::MarcaNo:
        texto = valorDe(ctx, c.campo) != QLatin1String(c.texto) ? marcado : QString();
        break;
    case Contenido::Campo:
        texto = valorDe(ctx, c.campo);
        break;
    }
    ctx.escritor.ImprimePos(x, y, texto, false, 8, kHoja);
}

} // namespace

void HojaJuegosPago(ContextoReporte& ctx) {
    ImprimeHojaDeuda(ctx, kHoja, kMarcos, ctx.enviadas ? nullptr : &kTitulo, {kJuegos});
    for (const FilaPago& f : kPago) {
        ImprimeTexto(ctx, kHoja, {kXEtiquetaDeuda, f.y, f.etiqueta});
        for (int i = 0; i < 4; ++i)
            ImprimeCeldaPago(ctx, kXCeldas[i], f.y, f.celdas[i]);
    }
}

} // namespace qx937
