/*
 * Fills a box of any width from one cached picture 2 * ends + 1 pixels wide, or passes the call to
 * paintSharedLook when such a picture would not match a full drawing.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_wide_look.h"

#include "app/quant/presentation/workbench/quant_shared_look.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace tavrin {

void paintCompositionWideLook(QPainter &painter, const QRect &box, const QString &key, const QColor &background, qreal ratio,
                              int ends, const std::function<void(QPainter &, const QRect &)> &draw)
{
    const int narrow = 2 * ends + 1;
    if (box.width() <= narrow || ratio != 1.0 || background.alpha() != 255
        || painter.deviceTransform().type() > QTransform::TxTranslate) {
        paintSharedLook(painter, box, QStringLiteral("composition-wide|") + key, background, ratio, draw);
        return;
    }
    // The width is left out of the key on purpose, so boxes of equal height and look share one
    // picture however wide they are.
    const QString cached = QStringLiteral("composition-narrow|") + key + u'|' + QString::number(ends) + u'x'
                           + QString::number(box.height()) + u'#' + QString::number(background.rgba(), 16);
    QPixmap picture;
    if (!QPixmapCache::find(cached, &picture)) {
        picture = QPixmap(narrow, box.height());
        picture.fill(background);
        QPainter into(&picture);
        draw(into, picture.rect());
        into.end();
        QPixmapCache::insert(cached, picture);
    }
    const int height = box.height();
    // With ends = 6 the picture is 13 columns wide. A box 200 wide copies columns 0 to 5, repeats
    // column 6 over 188 pixels, then copies columns 7 to 12. The early return for narrow boxes
    // keeps this width at 2 or more.
    const int middle = box.width() - 2 * ends;
    painter.save();
    // The middle column repeated as it is, never blended with its neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRect(box.left(), box.top(), ends, height), picture, QRect(0, 0, ends, height));
    painter.drawPixmap(QRect(box.left() + ends, box.top(), middle, height), picture, QRect(ends, 0, 1, height));
    painter.drawPixmap(QRect(box.left() + ends + middle, box.top(), ends, height), picture, QRect(ends + 1, 0, ends, height));
    painter.restore();
}

} // namespace tavrin
