#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The rules of a draft's code file map (path to file text, in order): which
// paths are allowed, how many files and how much text, and what a missing
// map means.
class StrategyCodeProject {
public:
    static constexpr qsizetype maxFiles = 40;
    static constexpr qsizetype maxFileLength = 500000;
    static constexpr qsizetype maxTotalLength = 2000000;
    static constexpr qsizetype maxPathLength = 120;

    // The default files of a new draft.
    static JsonObject sampleWorkspace();
    // A valid map: null gives the sample workspace, a valid object a copy
    // of it; anything else fails with FormatException "Invalid source
    // files" (non-text keys or values included).
    static JsonObject restore(const JsonValue &files);
    static bool validPath(const QString &path);
    // Whether Windows refuses the file name as a device ("con", "nul.py",
    // "com1.txt", in any letter case).
    static bool namesWindowsDevice(QStringView fileName);
    // Whether a segment of the path names such a device.
    static bool pathNamesWindowsDevice(QStringView path);
    // CRLF to LF; trailing blanks and tabs removed from every line that
    // neither starts inside a triple-quoted string nor holds a quote
    // character; leading whitespace kept; a final line break ensured.
    static QString formatWhitespace(const QString &source);
};

} // namespace tavrin
