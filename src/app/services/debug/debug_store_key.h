#pragma once

#include <QString>

namespace tavrin {

// The debug console's entries in the key-value store.
enum class DebugStoreKey { showLogger, openDevApi, isLogin };

// "debug.showLogger", "debug.openDevApi", "debug.isLogin".
QString debugStoreKeyValue(DebugStoreKey key);

} // namespace tavrin
