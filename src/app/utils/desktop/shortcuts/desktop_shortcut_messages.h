#pragma once

#include <QString>

namespace tavrin {

// The texts that rejected bindings and documents carry; callers show them
// (and turn a conflict into their own wording).
class DesktopShortcutMessages {
public:
    static QString invalidFile() { return QStringLiteral("无效的快捷键文件"); }
    static QString incompatiblePlatform() { return QStringLiteral("快捷键文件的平台不兼容"); }
    static QString reserved() { return QStringLiteral("此组合键由系统或基础编辑操作保留"); }
    static QString needsModifier() { return QStringLiteral("应用快捷键需要修饰键或功能键"); }
    // The prefix of a conflict, followed by the other command's label.
    static QString conflictPrefix() { return QStringLiteral("conflict:"); }

    DesktopShortcutMessages() = delete;
};

} // namespace tavrin
