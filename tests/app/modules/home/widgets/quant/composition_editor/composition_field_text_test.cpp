#include "app/modules/home/widgets/quant/composition_editor/composition_field_text.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

namespace tavrin {
namespace {

// A select's text copied from its picture shows exactly what drawing it
// on the field shows: texts of every script, each at widths where it is
// cut, where it just fits or just does not, and far wider, on a moved
// painter, drawn again from the kept picture, and after other texts'
// pictures were made (a picture must never stand for another text).
TEST(CompositionFieldText, ShowsWhatTheTextDrawnOnTheFieldShows)
{
    QWidget context;
    const CompositionColors colors = CompositionColors::of(&context);
    const QFont font = quantWorkbenchFont();
    const auto drawField = [&](QPainter &into, const QRect &box) { QuantSelectButton::paintField(into, box, false, &context); };
    const CompositionFieldText field{QStringLiteral("a field"), colors.frame, 1.0, drawField, &context};
    const QStringList texts{QStringLiteral("固定成立"), QStringLiteral("选择已有条件（可共享）"), QStringLiteral("EMA 12 · value"),
                            QStringLiteral("Wg|fj"), QStringLiteral("任一满足（或） (未设置 ; 未设置)"), QString(160, u'W'), QString(161, u'a')};
    const QRect probe(0, 0, 1000, 30);
    const int aside = probe.width() - QuantSelectButton::textArea(probe).width();
    QPixmapCache::clear();
    for (const QString &text : texts) {
        const int fits = QFontMetrics(font).horizontalAdvance(text) + aside;
        for (const int width : {40, 90, fits + 3, fits + 4, fits + 5, fits + 40, 1182}) {
            const QRect box(7, 3, width, 30);
            const auto painted = [&](bool copied) {
                QImage image(1320, 40, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(0xFF7A8594));
                QPainter painter(&image);
                painter.translate(2, 1);
                painter.fillRect(box, colors.frame);
                painter.save();
                painter.translate(box.topLeft());
                const QRect inner(QPoint(0, 0), box.size());
                drawField(painter, inner);
                if (copied)
                    field.paint(painter, inner, text, font);
                else
                    QuantSelectButton::paintText(painter, inner, text, font, true, &context);
                painter.restore();
                painter.end();
                return image;
            };
            const QImage drawn = painted(false);
            EXPECT_EQ(painted(true), drawn) << qPrintable(text.left(20)) << " at " << width;
            EXPECT_EQ(painted(true), drawn) << qPrintable(text.left(20)) << " at " << width << ", kept";
        }
    }
}

} // namespace
} // namespace tavrin
