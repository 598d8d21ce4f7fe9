/*
 * Paints a select's text by copying columns from a cached picture, or directly when a copy would
 * not fit. Paint first asks whether the painter, background and text allow a copy, then fetches or
 * draws the picture, and last compares its text columns with those of the real box. Both sides get
 * their columns from QuantSelectButton::textArea, which keeps the copy aligned.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_field_text.h"

#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace tavrin {

namespace {

// Room past the text's advance, for a last glyph's ink beyond it.
constexpr int fieldTextSpare = 4;
// Longer texts (a group's whole condition) are cut in any field.
constexpr qsizetype fieldTextLongest = 160;

bool fieldTextCopies(const QPainter &painter, const QColor &background, qreal ratio, const QString &text)
{
    // Anything up to TxTranslate means no scaling or rotation, so the picture's pixels land one to
    // one.
    return ratio == 1.0 && background.alpha() == 255 && painter.deviceTransform().type() <= QTransform::TxTranslate
           && !text.isEmpty() && text.size() <= fieldTextLongest;
}

QString fieldTextKey(const CompositionFieldText &field, int height, const QString &text, const QFont &font)
{
    // The field's width is left out, so fields of different widths share one picture.
    return QStringLiteral("composition-field-text|") + field.fieldKey + u'|' + QString::number(field.background.rgba(), 16) + u'|'
           + QString::number(height) + u'|' + font.key() + u'|' + text;
}

// The picture: the narrowest field whose text area holds the text.
QPixmap fieldTextPicture(const CompositionFieldText &field, int height, const QString &text, const QFont &font)
{
    const QString key = fieldTextKey(field, height, text, font);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const int room = QFontMetrics(font).horizontalAdvance(text) + fieldTextSpare;
    const QRect probe(0, 0, 1000, height);
    // The probe shows how many columns a field spends outside its text. If its text area were 960
    // wide, a text with 84 of room would need 84 + 1000 - 960 = 124.
    const int width = room + probe.width() - QuantSelectButton::textArea(probe).width();
    picture = QPixmap(width, height);
    picture.fill(field.background);
    QPainter into(&picture);
    const QRect box(0, 0, width, height);
    field.drawField(into, box);
    QuantSelectButton::paintText(into, box, text, font, true, field.context);
    into.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

void CompositionFieldText::paint(QPainter &painter, const QRect &box, const QString &text, const QFont &font) const
{
    const QRect area = QuantSelectButton::textArea(box);
    if (!fieldTextCopies(painter, background, ratio, text)) {
        QuantSelectButton::paintText(painter, box, text, font, true, context);
        return;
    }
    const QPixmap picture = fieldTextPicture(*this, box.height(), text, font);
    const QRect columns = QuantSelectButton::textArea(picture.rect());
    // The picture's columns would overrun this field, so the text is drawn for the real box
    // instead.
    if (columns.width() > area.width()) {
        QuantSelectButton::paintText(painter, box, text, font, true, context);
        return;
    }
    painter.drawPixmap(QPoint(area.left(), box.top()), picture, QRect(columns.left(), 0, columns.width(), box.height()));
}

} // namespace tavrin
