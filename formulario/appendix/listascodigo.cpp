#include "listascodigo.h"

#include "periodos.h"

namespace qx937 {

namespace {

bool marcado(const MarcasConcepto& marcas, int slot) {
    return marcas.at(static_cast<std::size_t>(slot)) == 1;
}

QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList codigosDeLista(QStringView lista) {
    QString juntos;
    for (QChar c : lista)
        if (!c.isSpace())
            juntos.append(c);
    QStringList codigos;
    for (qsizetype i = 0; i < juntos.size(); i += 2)
        codigos.append(juntos.mid(i, 2));
    return codigos;
}

ConsultaSql condicionLista(QStringView lista) {
    const QStringList codigos = codigosDeLista(lista);
    if (codigos.isEmpty())
        return {QStringLiteral("0"), {}};
    ConsultaSql c;
    for (const QString& codigo : codigos)
        c.binds.append(codigo);
    c.sql = QStringLiteral("(tip_por IN (") +
            QStringList(codigos.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
            QStringLiteral(") OR ifnull(tip_por, '') = '')");
    return c;
}

ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos) {
    ConsultaSql c;
    QStringList partes;
    for (const CodigoTasa& ct : codigos) {
        c.binds.append(ct.tipo);
        if (*ct.codigo) {
            partes.append(QStringLiteral("(tip_apendice = ? AND tip_por = ?)"));
            c.binds.append(QString::fromLatin1(ct.codigo));
        } else {
            partes.append(QStringLiteral("tip_apendice = ?"));
        }
    }
    c.sql = partes.isEmpty()
                ? QStringLiteral("0")
                : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

QString listaRectificatoria(const MarcasConcepto& marcas) {
    QStringList codigos;
    for (int slot = 0; slot <= 8; ++slot)
        if (marcado(marcas, slot))
            codigos.append(dosDigitos(slot + 1));
    // Beer lines come with two codes: the specific 08 and the ad-valorem 10.
    if (codigos.contains(QStringLiteral("08")))
        codigos.append(QStringLiteral("10"));
    for (auto [slot, codigo] : {std::pair{11, "11"}, {12, "12"}, {6, "13"}})
        if (marcado(marcas, slot))
            codigos.append(QString::fromLatin1(codigo));
    return codigos.join(QLatin1Char(' '));
}

std::optional<QString> listaDeGrilla(const EstadoFiltro& estado, int tipo) {
    if (estado.rectifica)
        return listaRectificatoria(estado.marcas);
    if (!estado.semanal)
        return std::nullopt;
    // What a weekly declaration may carry, by kind; every retail-price line.
    static const char* const kSemanales[] = {"01", "02 03 10", "08"};
    if (tipo >= 1 && tipo <= 3)
        return QString::fromLatin1(kSemanales[tipo - 1]);
    return std::nullopt;
}

ConsultaSql condicionGrilla(int tipo, const std::optional<QString>& lista) {
    ConsultaSql c{QStringLiteral("tip_apendice = ?"), {tipo}};
    if (lista) {
        const ConsultaSql codigos = condicionLista(*lista);
        c.sql += QStringLiteral(" AND ") + codigos.sql;
        c.binds.append(codigos.binds);
    }
    return c;
}

std::optional<int> lineasDeGrilla(qx::Database& db, QStringView periodoDecl,
                                  const EstadoFiltro& estado, int tipo) {
    const bool desde2019 = !(periodoDecl < periodo::k201910);
    const ConsultaSql c =
        condicionGrilla(tipo, desde2019 ? std::nullopt : listaDeGrilla(estado, tipo));
    const QVariant n =
        db.scalar(QStringLiteral("SELECT count(*) FROM tmpapendices WHERE ") + c.sql, c.binds);
    if (!db.ok())
        return std::nullopt;
    return n.toInt();
}

} // namespace qx937
