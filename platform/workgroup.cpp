/*
 * Stores and checks workgroup accounts by their PBKDF2-HMAC-SHA256 password hashes. Writing gives
 * each account a fresh 16-byte salt and stores the iteration count beside it. Checking finds the
 * account's line, derives a hash again from that line's salt and count, and compares the two
 * hashes.
 */
#include "workgroup.h"

#include "textcodec.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>

namespace qx {

namespace {

DbError badAccount() {
    return {dberr::BadAccount,
            QStringLiteral("No es un nombre de cuenta o una contraseña válidos.")};
}

// A size mismatch returns at once. Otherwise every byte is compared, with the differences OR-ed
// together, so the time taken does not depend on where the first difference lies.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QByteArray out;
    // The HMAC is keyed once with the password. Each reset clears only the message data and keeps
    // the key.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block is the XOR of U1..Uc, where U1 is the HMAC of the salt followed by the big-endian
    // block number. The default length of 32 equals one SHA-256 output, so it takes one block. A
    // length of 0 gives an empty result.
    for (quint32 block = 1; out.size() < length; ++block) {
        QByteArray counter(4, '\0');
        counter[0] = static_cast<char>(block >> 24);
        counter[1] = static_cast<char>(block >> 16);
        counter[2] = static_cast<char>(block >> 8);
        counter[3] = static_cast<char>(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(counter);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = static_cast<char>(t[k] ^ u[k]);
        }
        out += t;
    }
    // Trims the last block when the length is not a multiple of 32.
    return out.left(length);
}

bool writeWorkgroupFile(const QString& path, const QList<WorkgroupAccount>& accounts,
                        int iterations) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The checker skips this header because it starts with '#'.
    f.write("# accounts that may open the database\n");
    for (const WorkgroupAccount& a : accounts) {
        QByteArray salt(16, '\0');
        // The 16 salt bytes are filled as four 32-bit words.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                              salt.size() / 4);
        const QByteArray hash = pbkdf2Sha256(a.password.toUtf8(), salt, iterations);
        f.write(a.user.toUtf8() + ':' + QByteArray::number(iterations) + ':' + salt.toHex() + ':' +
                hash.toHex() + '\n');
    }
    if (!f.commit())
        return false;
    // Returns false when the permissions cannot be set, even though the file has already been
    // replaced.
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A missing or unreadable file gives WorkgroupMissing. An unknown user, a wrong password or a bad
// iteration count all give the same BadAccount error.
DbError checkWorkgroup(const QString& path, const QString& user, const QString& password) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {dberr::WorkgroupMissing,
                QStringLiteral("No se puede abrir el archivo de información del grupo de "
                               "trabajo '%1'.")
                    .arg(path)};
    while (!f.atEnd()) {
        // Trimming also removes a CR, so files with CR LF endings read the same.
        const QByteArray line = f.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split(':');
        // A line without exactly four fields is skipped, not rejected.
        if (parts.size() != 4)
            continue;
        // The first line whose user matches decides the result. Any later lines for the same user
        // are never read.
        if (QString::fromUtf8(parts[0]).compare(user, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (!ok || iterations < 1)
            return badAccount();
        const QByteArray salt = QByteArray::fromHex(parts[2]);
        const QByteArray expected = QByteArray::fromHex(parts[3]);
        const QByteArray got =
            pbkdf2Sha256(password.toUtf8(), salt, iterations, static_cast<int>(expected.size()));
        return constantTimeEqual(got, expected) ? DbError{} : badAccount();
    }
    return badAccount();
}

} // namespace qx
