#pragma once

#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/utils/json/json_value.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace tavrin {

// The portable project file of a draft (".tstrategy"): the draft JSON
// cleared of what ties it to one machine or run, a manifest and an
// unkeyed integrity digest. The digest shows damage in transit, never who
// made the file: nothing treats it as trust.
class StrategyProjectFile {
public:
    static constexpr qsizetype maxBytes = 8388608;
    static const QString format;

    // The file text; FormatException for a pending composition source edit
    // or a file over 8 MiB.
    static QString encode(const VisualStrategyDocument &draft);
    // A new draft that the caller owns; FormatException with the user text
    // of the first check that fails.
    static std::unique_ptr<VisualStrategyDocument> decode(const QString &text);
    // decode() made an independent copy: no environment binding and a
    // composition under a fresh identity.
    static std::unique_ptr<VisualStrategyDocument> importForEditing(const QString &text);

    // The value with every object's keys sorted by UTF-16 code units.
    static JsonValue canonical(const JsonValue &value);
    // The compact canonical text of a canonical value: integers in plain
    // decimal, other numbers as the shortest double text (".0" on integral
    // values, exponents from 1e21 and below 1e-6). FormatException for a
    // number that no finite double holds.
    static QByteArray canonicalText(const JsonValue &value);
    // "sha256:" and the hexadecimal SHA-256 of the canonical text of
    // {"draft", "manifest"}.
    static QString digest(const JsonObject &draftAndManifest);

private:
    static JsonObject cleanedDraft(JsonObject draft);
    static JsonObject manifest(const VisualStrategyDocument &draft);
};

} // namespace tavrin
