#pragma once

#include <QColor>
#include <QIcon>

namespace tavrin {

// The line icons of the data screens, drawn in one colour.
enum class QuantDataGlyph {
    upload,
    uploadFile,
    download,
    cleaning,
    remove,
    eye,
    file,
    sensor,
    folder,
    info,
    calendar,
    chevronLeft,
    chevronRight,
    close,
    expandMore,
    expandLess,
    refresh,
    error,
    sort,
};

// The glyph as an icon of the given logical size in the colour.
QIcon quantDataIcon(QuantDataGlyph glyph, const QColor &color, int size);

} // namespace tavrin
