#pragma once

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"

#include <QAbstractButton>

#include <functional>

class QFontMetrics;

namespace tavrin {

// The rule view's text button: a 14 px glyph and a semi-bold label in the
// editor button's look and measure, drawn by itself. The rule tree paints
// hundreds of them in the same look without a widget each.
class CompositionRuleButton final : public QAbstractButton {
public:
    CompositionRuleButton(const QString &label, Icon glyph, std::function<void()> action, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static QFont labelFont();
    // A styled tool button's measure: glyph, gap, the text with a space
    // either side, inside the padding and the frame.
    static QSize measure(const QFontMetrics &metrics, const QString &text);
    // Highlighted under the mouse or with the keyboard's focus.
    static void paint(QPainter &painter, const QRect &box, Icon glyph, const QString &text, const QFont &font,
                      const CompositionColors &colors, bool highlighted);
    // The two layers of that picture: the frame with its glyph, which
    // every button of a size shares, and the label drawn over it.
    static void paintFrame(QPainter &painter, const QRect &box, Icon glyph, const CompositionColors &colors,
                           bool highlighted);
    static void paintLabel(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                           const CompositionColors &colors);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Icon glyph_;
    mutable QSize measured_;
};

} // namespace tavrin
