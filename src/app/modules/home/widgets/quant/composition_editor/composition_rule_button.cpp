/*
 * Draws a rule button and measures it through static functions, so the same picture can be painted
 * with or without a widget. The widget holds its glyph, its text and a cached size. The size is
 * worked out on the first sizeHint and dropped when the font changes. paintEvent hands the drawing
 * to the shared look cache under a text key, and paint lays the label over the frame and glyph.
 * measure, paintFrame and paintLabel share the same spacing constants, so a change to one must
 * suit the others.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_button.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int frame = 1;
constexpr int padding = 10;
constexpr int glyphSide = 14;
constexpr int glyphGap = 4;
// What a styled tool button adds to its contents.
constexpr int slack = 3;

} // namespace

CompositionRuleButton::CompositionRuleButton(const QString &label, Icon glyph, std::function<void()> action,
                                             QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph)
{
    setText(fullDesktopText(label));
    setFont(labelFont());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont CompositionRuleButton::labelFont()
{
    // Semi-bold: the weight the application's sheet gives tool buttons.
    return compositionFont(11, true);
}

// With a 40 px text, 3 px spaces and a 15 px font height, the width is 2 * 11 + 14 + 4 + 40 + 6 +
// 3 = 89 and the height is 15 + 2 + 3 = 20.
QSize CompositionRuleButton::measure(const QFontMetrics &metrics, const QString &text)
{
    return {2 * (frame + padding) + glyphSide + glyphGap + metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(u' ')
                + slack,
            std::max(glyphSide, metrics.height()) + 2 * frame + slack};
}

QSize CompositionRuleButton::sizeHint() const
{
    if (!measured_.isValid())
        measured_ = measure(fontMetrics(), text());
    return measured_;
}

void CompositionRuleButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // An invalid size marks the measure as missing, and updateGeometry makes the parent layout
        // ask for it again.
        measured_ = QSize();
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void CompositionRuleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const CompositionColors colors = CompositionColors::of(this);
    const bool highlighted = underMouse() || hasFocus();
    const auto draw = [&](QPainter &into, const QRect &box) { paint(into, box, glyph_, text(), font(), colors, highlighted); };
    // The header's and the cards' buttons repeat in every build of the view.
    paintCompositionLook(painter, rect(),
                         QStringLiteral("rule-button|") + QString::number(int(glyph_)) + u'|' + QString::number(highlighted)
                             + u'|' + QString::number(colors.text.rgba(), 16) + QString::number(colors.accent.rgba(), 16)
                             + u'|' + font().key() + u'|' + text(),
                         Qt::transparent, devicePixelRatioF(), draw);
}

void CompositionRuleButton::paint(QPainter &painter, const QRect &box, Icon glyph, const QString &text,
                                  const QFont &font, const CompositionColors &colors, bool highlighted)
{
    paintFrame(painter, box, glyph, colors, highlighted);
    paintLabel(painter, box, text, font, colors);
}

void CompositionRuleButton::paintFrame(QPainter &painter, const QRect &box, Icon glyph, const CompositionColors &colors,
                                       bool highlighted)
{
    // Saving the painter keeps the pen and render hint from leaking to a caller that draws many
    // buttons with one painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset centres the 1 px pen on the pixels, so the outline stays crisp and
    // inside the box.
    outline.addRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.fillPath(outline, colors.control);
    painter.setPen(QPen(highlighted ? colors.accent : colors.line, frame));
    painter.drawPath(outline);
    const QRect inner = box.adjusted(frame + padding, frame, -frame - padding, -frame);
    // The glyph starts half a gap in: for a box at x 0 it covers 13 to 26, and the label starts at
    // 29. In a box 20 high its top is 1 + (18 - 14) / 2 = 3.
    const QRect mark(inner.left() + glyphGap / 2, inner.top() + (inner.height() - glyphSide) / 2, glyphSide, glyphSide);
    compositionGlyphIcon(glyph, colors.muted, glyphSide).paint(&painter, mark);
    painter.restore();
}

void CompositionRuleButton::paintLabel(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                                       const CompositionColors &colors)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect inner = box.adjusted(frame + padding, frame, -frame - padding, -frame);
    painter.setPen(colors.text);
    painter.setFont(font);
    painter.drawText(inner.adjusted(glyphSide + glyphGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

} // namespace tavrin
