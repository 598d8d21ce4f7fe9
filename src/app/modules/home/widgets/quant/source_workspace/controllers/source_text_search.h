#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// A place in a text as the editor counts it: line and column from 0, the
// column in UTF-16 code units behind the last line feed.
struct SourcePosition {
    int line = 0;
    int column = 0;
    friend bool operator==(const SourcePosition &, const SourcePosition &) = default;
};

// The literal, case-sensitive find and replace of the source workspace.
class SourceTextSearch {
public:
    struct Match {
        SourcePosition start;
        SourcePosition end;
    };

    // The offset of a position (lines before it counted with their line
    // feeds), clamped into the text.
    static qsizetype offsetOf(const QString &text, SourcePosition position);
    static SourcePosition positionOf(const QString &text, qsizetype offset);
    // The first match at or after the position, else the first from the
    // top; none for an empty query or one the text lacks.
    static std::optional<Match> findNext(const QString &text, const QString &query, SourcePosition from);
    // Every match, left to right without overlap, replaced literally; the
    // text unchanged for an empty query.
    static QString replaceAll(const QString &text, const QString &query, const QString &replacement);
};

} // namespace tavrin
