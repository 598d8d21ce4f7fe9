#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;
class QWidget;

namespace tavrin {

// A select's text over its field (`QuantSelectButton`'s), drawn from a
// picture made once for the text at that height, whatever the field's
// width: the picture is the narrowest field whose text area holds the
// text, a few pixels to spare, with the text drawn on it, and its text
// columns are copied into the same columns of a wider field (between the
// rounded end and the arrow a field's columns are alike at every width).
// The same pixels as drawing the text on the field; a long text or one
// its field is too narrow for (elided), a background that is not opaque, a pixel ratio
// other than 1 or a painter that does more than move draw it as it is.
// `fieldKey` names everything the field shows besides its size, and
// `drawField` draws it (on `background`).
struct CompositionFieldText {
    QString fieldKey;
    QColor background;
    qreal ratio = 1.0;
    std::function<void(QPainter &, const QRect &)> drawField;
    const QWidget *context = nullptr;

    // Paints the text over the field already drawn in the box.
    void paint(QPainter &painter, const QRect &box, const QString &text, const QFont &font) const;
};

} // namespace tavrin
