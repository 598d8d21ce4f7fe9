#pragma once

#include "app/modules/home/workbench/strategy/document/composition_content.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// Reads a composition object (portable or stored form, versions 2 and 3)
// with every load check. Nothing of a document changes until the whole
// object has passed, so callers adopt the result or keep what they had.
class CompositionLoader {
public:
    // The content of json for the document projectId. FormatException with
    // the user text of the first failing check ("不支持的策略定义或项目身份不一致",
    // "策略内容超出编辑限制", "节点 ID 无效或重复", "未知节点类型：" + kind,
    // "节点位置无效", "参数 ID 重复", "参数 ID 或类型无效", "函数重复或超过 64 个");
    // CompositionTypeError for a missing key or a value of the wrong type.
    static CompositionContent load(const JsonObject &json, const QString &projectId);
};

} // namespace tavrin
