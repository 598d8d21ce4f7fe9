#pragma once

#include <QString>

namespace tavrin {

// The text shown for a rejection code of the shortcut rules: a conflict
// reads "快捷键冲突：" and the other command's label, any other code its own
// text, both in the application's language.
QString shortcutErrorText(const QString &code);

} // namespace tavrin
