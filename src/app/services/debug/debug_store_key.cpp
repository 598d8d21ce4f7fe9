/*
 * Maps each switch to its storage key; renaming a string would leave values stored under the old
 * one unread.
 */
#include "app/services/debug/debug_store_key.h"

namespace tavrin {

QString debugStoreKeyValue(DebugStoreKey key)
{
    switch (key) {
    case DebugStoreKey::showLogger:
        return QStringLiteral("debug.showLogger");
    case DebugStoreKey::openDevApi:
        return QStringLiteral("debug.openDevApi");
    case DebugStoreKey::isLogin:
        return QStringLiteral("debug.isLogin");
    }
    return {};
}

} // namespace tavrin
