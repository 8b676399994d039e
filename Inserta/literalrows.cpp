/*
 * Builds, once, the fixed list of PARAM rows that CargaParametros writes on every run. construye
 * appends them in a set order through small helpers: fila for rows whose Argumento and Funcion are
 * given whole, and banco, lugar, distrito and descriptor, which assemble Funcion from the qxparam
 * layouts with Field::put so each value lands at its fixed position, padded with blanks.
 * FilasLiterales keeps the result in a function-local static, so the list is built on the first
 * call and the same list is returned afterwards. Each row carries either the counter 001 or the
 * empty text.
 */
#include "literalrows.h"

#include "paramcatalog.h"

namespace qxupd {

namespace {

using namespace qxparam;

// Counter of the rows that the parameter summary may cover; raised when such a row changes.
const QString kCorrel = QStringLiteral("001");
// Used for descriptors, appendix kinds, departments, provinces, districts, half-year factors and
// banks.
const QString kSinCorrel = QStringLiteral("");

// The literals are UTF-8 source text, so a name such as IÑAPARI keeps its Ñ.
QString texto(const char* text) {
    return QString::fromUtf8(text);
}

void banco(QList<FilaParam>& filas, const char* codigo, const char* nombre, const char* corto,
           const char* resto) {
    QString funcion;
    // Name fills positions 1-36, ShortName 38-49 and Tail 50-61; position 37 is the single blank
    // that put adds before ShortName.
    banks::Name.put(funcion, texto(nombre));
    banks::ShortName.put(funcion, texto(corto));
    banks::Tail.put(funcion, texto(resto));
    filas.append({kBanks, texto(codigo), funcion, kSinCorrel});
}

void lugar(QList<FilaParam>& filas, const QString& numero, const char* codigo, const char* nombre,
           const char* marcas) {
    QString funcion;
    places::Name.put(funcion, texto(nombre));
    // Groups is 21 characters wide: ten marks, a blank and ten zeros fill it exactly, as in
    // "0110000000 0000000000".
    places::Groups.put(funcion, texto(marcas) + QStringLiteral(" 0000000000"));
    filas.append({numero, texto(codigo), funcion, kSinCorrel});
}

void distrito(QList<FilaParam>& filas, const char* codigo, const char* nombre, const char* grupos,
              const char* marcas) {
    // Codes starting with "17" take one pair of four-digit values and all others another; with
    // eight-character groups and ten-character marks the pieces add up to 5+8+8+4+3+10+11 = 49,
    // exactly the width of Rest.
    const bool madreDeDios = texto(codigo).startsWith(QStringLiteral("17"));
    QString funcion;
    districts::Name.put(funcion, texto(nombre));
    districts::Rest.put(funcion,
                        (madreDeDios ? QStringLiteral("0093 ") : QStringLiteral("0153 ")) +
                            texto(grupos) + QStringLiteral(" ...... ") +
                            (madreDeDios ? QStringLiteral("0091") : QStringLiteral("0151")) +
                            QStringLiteral("   ") + texto(marcas) + QStringLiteral(" 0000000000"));
    filas.append({kDistricts, texto(codigo), funcion, kSinCorrel});
}

void descriptor(QList<FilaParam>& filas, const char* codigo, const char* tabla) {
    QString funcion;
    descriptors::TableName.put(funcion, texto(tabla));
    // Every descriptor row gets the same Descriptor text; TableName is 15 wide, so both table
    // names fit whole.
    descriptors::Descriptor.put(funcion, QStringLiteral("R 1010   8"));
    filas.append({kTableDescriptors, texto(codigo), funcion, kSinCorrel});
}

QList<FilaParam> construye() {
    QList<FilaParam> f;
    auto fila = [&f](const QString& numero, const char* argumento, const char* funcion,
                     const QString& correl) {
        f.append({numero, texto(argumento), texto(funcion), correl});
    };

    // Read by the gaming layout: Activity is "020702", position 7 is a "0", StartDate takes the
    // eight characters from 8, Rate at 2-7 reads " 0.10 " and trims to 0.10, and ShortCode at 8 is
    // "ZEQLOT".
    fila(kGamingRates, "020702019990701", "0 0.10 ZEQLOT ZEQ - LOTERIAS, BINGOS, RIFAS", kCorrel);
    fila(kGamingRates, "020704019990701", "0 0.02 ZEQHIP EVENTOS HIPICOS", kCorrel);

    // Funcion is kListaResumen, three-digit codes one blank apart, as summary::Codes reads them.
    f.append({kSummaryList, QStringLiteral("0937"), kListaResumen, kCorrel});

    descriptor(f, "224", "F937APENPV");
    descriptor(f, "225", "HF937APENPV");

    // Month m is read at position 2m-1, so month 12 of 2002 is the 23rd character, "5".
    fila(kWeeksPerMonth, "2002", "5 4 4 5 4 4 5 4 4 5 4 5", kCorrel);
    fila(kWeeksPerMonth, "2003", "4 4 4 5 4 4 5 4 5 4 4 5", kCorrel);
    fila(kWeeksPerMonth, "2004", "4 4 5 4 4 5 4 4 5 4 5 4", kCorrel);
    fila(kWeeksPerMonth, "2005", "4 4 5 4 5 4 4 5 4 4 5 4", kCorrel);
    fila(kWeeksPerMonth, "2006", "5 4 4 4 5 4 4 5 4 5 4 4", kCorrel);
    fila(kWeeksPerMonth, "2007", "5 4 4 4 5 4 5 4 4 5 4 4", kCorrel);
    fila(kWeeksPerMonth, "2008", "5 4 4 5 4 4 5 4 5 4 4 5", kCorrel);

    // Version reads 5.7 from positions 1-3 and ReleaseDate the ten characters from 5; DateBox
    // reads the last three characters, at 20-22.
    fila(kModuleVersion, "0937", "5.7 01/02/2025     790", kCorrel);

    // Argumento is the 12-character heading followed by its 8-character start date, read back by
    // factors::Heading and factors::StartDate.
    fila(kRetailFactors, "24022010000020030301", "0.847", kCorrel);
    fila(kRetailFactors, "24022020000020030301", "0.847", kCorrel);
    fila(kRetailFactors, "22030000000020030601", "0.847", kCorrel);
    fila(kRetailFactors, "22030000000020040101", "0.840", kCorrel);
    fila(kRetailFactors, "24022010000020040101", "0.840", kCorrel);
    fila(kRetailFactors, "24022020000020040101", "0.840", kCorrel);
    fila(kRetailFactors, "22030000000020110301", "0.847", kCorrel);
    // The same start suffix is appended to each of these 22 headings to form the 20-character key,
    // and all of them get factor 0.847.
    for (const char* partida :
         {"220300000006", "220410000006", "220421000006", "220429100006", "220429900006",
          "220510000006", "220590000006", "220600000006", "220820220006", "220820290006",
          "220820300006", "220830000006", "220840000006", "220850000006", "220860000006",
          "220870100006", "220870200006", "220870900006", "220890200006", "220890420006",
          "220890490006", "220890900006"})
        f.append({kRetailFactors, texto(partida) + QStringLiteral("20130501"),
                  QStringLiteral("0.847"), kCorrel});

    // The blanks pad each title to 39 characters, so RateCodes starts at position 40 where
    // kinds::RateCodes reads it.
    fila(kAppendixKinds, "4", "APENDICE IV PRECIO DE VENTA            11", kSinCorrel);
    fila(kAppendixKinds, "3", "APENDICE IV ESPECIFICO                 08 09 12", kSinCorrel);
    fila(kAppendixKinds, "2", "APENDICE IV AL VALOR                   02 03 04 05 06 07 10 13",
         kSinCorrel);

    lugar(f, kDepartments, "17", "MADRE DE DIOS", "0110000000");
    lugar(f, kDepartments, "25", "UCAYALI", "1110000000");
    lugar(f, kProvinces, "1701", "TAMBOPATA", "0110000000");
    lugar(f, kProvinces, "1702", "MANU", "0110000000");
    lugar(f, kProvinces, "1703", "TAHUAMANU", "0110000000");
    lugar(f, kProvinces, "2501", "CORONEL PORTILLO", "1110000000");
    lugar(f, kProvinces, "2502", "ATALAYA", "0110000000");
    lugar(f, kProvinces, "2503", "PADRE ABAD", "1010000000");
    lugar(f, kProvinces, "2504", "PURUS", "0110000000");

    distrito(f, "170101", "TAMBOPATA", "03 03 05", "0110000000");
    distrito(f, "170102", "INAMBARI", "07 07 07", "0110000000");
    distrito(f, "170103", "LAS PIEDRAS", "03 03 05", "0110000000");
    distrito(f, "170104", "LABERINTO", "03 03 05", "0110000000");
    distrito(f, "170201", "MANU", "03 03 05", "0110000000");
    distrito(f, "170202", "FITZCARRALD", "03 03 05", "0110000000");
    distrito(f, "170203", "MADRE DE DIOS", "03 03 05", "0110000000");
    distrito(f, "170301", "IÑAPARI", "03 03 05", "0110000000");
    distrito(f, "170302", "IBERIA", "12 12 12", "0110000000");
    distrito(f, "170303", "TAHUAMANU", "03 03 05", "0110000000");
    distrito(f, "250101", "CALLERIA", "03 03 05", "1010000000");
    distrito(f, "250102", "CAMPOVERDE", "03 03 05", "1010000000");
    distrito(f, "250103", "IPARIA", "03 03 05", "0110000000");
    distrito(f, "250104", "MASISEA", "03 03 05", "0110000000");
    distrito(f, "250105", "YARINACOCHA", "07 07 07", "1010000000");
    distrito(f, "250106", "NUEVA REQUENA", "02 03 05", "1010000000");
    distrito(f, "250201", "RAYMONDI", "07 07 07", "0110000000");
    distrito(f, "250202", "SEPAHUA", "03 03 05", "0110000000");
    distrito(f, "250203", "TAHUANIA", "03 03 05", "0110000000");
    distrito(f, "250204", "YURUA", "03 03 05", "0110000000");
    distrito(f, "250301", "PADRE ABAD", "07 07 07", "1010000000");
    distrito(f, "250302", "IRAZOLA", "03 03 05", "1010000000");
    distrito(f, "250303", "CURIMANA", "03 03 05", "1010000000");
    distrito(f, "250401", "PURUS", "07 07 07", "0110000000");

    // Each pair is the Argumento and the Funcion of one half-year row, read whole by
    // halfyear::Period and halfyear::Factor.
    const char* semestres[][2] = {{"200801", "0.100"}, {"200807", "0.200"}, {"200901", "0.300"},
                                  {"200907", "0.400"}, {"201001", "0.500"}, {"201007", "0.600"},
                                  {"201101", "0.700"}, {"201107", "0.800"}, {"201201", "0.900"},
                                  {"201207", "1.000"}};
    for (const auto& [periodo, factor] : semestres)
        fila(kHalfYearFactors, periodo, factor, kSinCorrel);

    // Names longer than their field are cut by put: Name keeps 36 characters and ShortName 12,
    // which "SANTANDER PE" fills exactly.
    banco(f, "49", "MI BANCO", "MI BANCO", "15 2 2 3 010");
    banco(f, "09", "SCOTIABANK PERU", "SCOTIABANK", "15 1 2 3 110");
    banco(f, "53", "HSBC BANK PERU S.A.", "HSBC", "15 1 2 3 110");
    banco(f, "54", "BANCO FALABELLA PERU", "FALABELLA", "15 1 2 3 110");
    banco(f, "50", "BNP PARIBAS", "BNP PARIBAS", "15 1 2 3 110");
    banco(f, "51", "AGROBANCO", "AGROBANCO", "15 1 2 3 110");
    banco(f, "56", "BANCO SANTANDER PERU S.A.", "SANTANDER PE", "15 1 2 3 110");
    banco(f, "55", "BANCO RIPLEY", "RIPLEY", "15 1 2 3 110");
    banco(f, "58", "BANCO AZTECA DEL PERU", "AZTECA", "15 1 2 3 110");
    return f;
}

} // namespace

const QList<FilaParam>& FilasLiterales() {
    // The static is initialised on the first call only; every caller shares this one list.
    static const QList<FilaParam> kFilas = construye();
    return kFilas;
}

} // namespace qxupd
