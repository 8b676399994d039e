#pragma once

#include <QDate>
#include <QString>

namespace qx {

// The tax administration's utility component as the programs use it. Callers reach it
// through this interface so that tests can put a scripted one in its place.
class IUtilitariosKVR {
public:
    virtual ~IUtilitariosKVR() = default;
    virtual bool ArchivoExiste(const QString& path) = 0;
    virtual bool ValidaRuc(const QString& ruc) = 0;
    virtual QString RellenaEspacios(const QString& text, int width) = 0;
    virtual bool ValidaTecla(int keyCode, int decimalFlag, int, int) = 0;
    virtual QString RellenaDerecha(const QString& text, int width, const QString& fill) = 0;
    virtual QString RellenaIzquierda(const QString& text, int width, const QString& fill) = 0;
    virtual void MuestraMensaje(const QString& message, const QString& caption, int kind, int,
                                int) = 0;
    virtual bool PeriodoEnRango(const QString& period, const QString& lowerBound,
                                const QDate& today) = 0;
    virtual bool PermiteOperar() = 0;
};

// Our component. The choices it makes:
// - ValidaRuc: 11 digits, starting 10, 15, 16, 17 or 20, whose last digit is the
//   modulus-11 check of the first ten with weights 5 4 3 2 7 6 5 4 3 2
//   (11 - sum mod 11, where 10 gives 0 and 11 gives 1).
// - ValidaTecla: digits and Backspace (8); "." (46) only when the decimal flag is -1.
//   Every other key is refused, Enter (13) too: the callers move on when it is refused.
// - RellenaEspacios, RellenaDerecha, RellenaIzquierda: a text already as wide as the
//   width or wider comes back unchanged (never cut); an empty fill pads with blanks.
// - MuestraMensaje: kind 1 is a warning, 4 a success notice, anything else plain; the
//   caller waits for OK.
// - PeriodoEnRango: "MM/YYYY" texts; true when the period is a real month that lies
//   between the bound's month and the month of `today`, both inclusive. A bound that is
//   not a month, or an incomplete period ("_" from a mask), gives false.
// - PermiteOperar: true when the host's installation is present, that is, the
//   configuration file "QX000.INI" exists in the Windows folder.
class UtilitariosKVR : public IUtilitariosKVR {
public:
    bool ArchivoExiste(const QString& path) override;
    bool ValidaRuc(const QString& ruc) override;
    QString RellenaEspacios(const QString& text, int width) override;
    bool ValidaTecla(int keyCode, int decimalFlag, int, int) override;
    QString RellenaDerecha(const QString& text, int width, const QString& fill) override;
    QString RellenaIzquierda(const QString& text, int width, const QString& fill) override;
    void MuestraMensaje(const QString& message, const QString& caption, int kind, int,
                        int) override;
    bool PeriodoEnRango(const QString& period, const QString& lowerBound,
                        const QDate& today) override;
    bool PermiteOperar() override;

    // The check digit that makes a ten-digit RUC prefix valid (used for demo data too).
    static int rucCheckDigit(const QString& firstTen);
};

} // namespace qx
