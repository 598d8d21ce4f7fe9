/*
 * Hashes the compact JSON text, so equal texts give the same 64-character digest.
 */
#include "app/services/account/account_digest.h"

#include <QCryptographicHash>

namespace tavrin {

QString accountDigest(const JsonValue &value)
{
    return QString::fromLatin1(QCryptographicHash::hash(Json::compact(value), QCryptographicHash::Sha256).toHex());
}

} // namespace tavrin
