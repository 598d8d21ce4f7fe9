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

    // The file text, as the UTF-8 bytes that files and uploads carry (the
    // file is 8 MiB at most; its text is converted only where it is
    // shown). FormatException for a pending composition source edit or a
    // file over 8 MiB.
    static QByteArray encode(const VisualStrategyDocument &draft);
    // A new draft that the caller owns, from the file's UTF-8 bytes;
    // FormatException with the user text of the first check that fails.
    static std::unique_ptr<VisualStrategyDocument> decode(QByteArrayView utf8);
    // decode() of a text held as such (its UTF-8 form).
    static std::unique_ptr<VisualStrategyDocument> decodeText(const QString &text);
    // decode() made an independent copy: no environment binding and a
    // composition under a fresh identity.
    static std::unique_ptr<VisualStrategyDocument> importForEditing(QByteArrayView utf8);

    // The value with every object's keys sorted by UTF-16 code units and
    // every number in its one canonical form: integers in plain decimal,
    // other numbers as the shortest double text (".0" on integral values,
    // exponents from 1e21 and below 1e-6). FormatException for a number
    // that no finite double holds.
    static JsonValue canonical(const JsonValue &value);
    // The compact text of a canonical value: texts escaped only for the
    // quotation mark, the backslash and control characters.
    static QByteArray canonicalText(const JsonValue &value);
    // "sha256:" and the hexadecimal SHA-256 of the canonical text of
    // {"draft", "manifest"}.
    static QString digest(const JsonObject &draftAndManifest);

private:
    static QString digestOfCanonicalText(const QByteArray &text);
    static JsonObject cleanedDraft(JsonObject draft);
    static JsonObject manifest(const VisualStrategyDocument &draft);
};

} // namespace tavrin
