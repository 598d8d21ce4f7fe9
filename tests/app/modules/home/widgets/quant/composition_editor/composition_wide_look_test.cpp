/*
 * Paints a frame twice into equal images, once through paintCompositionWideLook and once directly,
 * and requires the two to match pixel for pixel. The frames are given as functions that draw into
 * a box, so selects and buttons run through the same loop. The pixmap cache is emptied before the
 * first comparison of a width, and the second runs on whatever the first left there.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_wide_look.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_rule_button.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QWidget>

namespace tavrin {
namespace {

// A frame copied from its narrow picture shows exactly what drawing it at
// its width shows: for every kind of frame the rule view repeats, at widths
// around and far past the narrow picture's, on both grounds, on a moved
// painter.
TEST(CompositionWideLook, ShowsWhatTheFrameDrawnAtItsWidthShows)
{
    QWidget context;
    const CompositionColors colors = CompositionColors::of(&context);
    using Draw = std::function<void(QPainter &, const QRect &)>;
    // The returned function outlives this call, so glyph and highlighted are captured by value,
    // while colors and context live as long as the test and are held by reference.
    const auto button = [&](Icon glyph, bool highlighted) -> Draw {
        return [&, glyph, highlighted](QPainter &into, const QRect &box) {
            CompositionRuleButton::paintFrame(into, box, glyph, colors, highlighted);
        };
    };
    const auto field = [&](bool focused) -> Draw {
        return [&, focused](QPainter &into, const QRect &box) { QuantSelectButton::paintField(into, box, focused, &context); };
    };
    struct Frame {
        const char *name;
        Draw draw;
        int height;
    };
    const QList<Frame> frames{
        {"a select's field", field(false), 30},
        {"a focused select's field", field(true), 30},
        {"an add button", button(Icon::compositionAdd, false), 25},
        {"a negate button under the mouse", button(Icon::compositionClose, true), 25},
        {"a detach button", button(Icon::compositionUnlink, false), 25},
        {"an edit button, taller", button(Icon::compositionPencil, false), 31},
    };
    // The narrowest width is twice ends, 2 × 32 = 64. The widest still fits the image: a shift of
    // 2, a left edge of 7 and 1301 end at 1310 of 1320.
    const QList<int> widths{64, 65, 66, 67, 90, 333, 1182, 1301};
    const QList<QColor> grounds{colors.frame, QColor(0xFF09111B)};
    constexpr int ends = 32;
    for (const Frame &frame : frames) {
        for (const QColor &ground : grounds) {
            for (const int width : widths) {
                const QRect box(7, 3, width, frame.height);
                const auto painted = [&](bool wide) {
                    QImage image(1320, 40, QImage::Format_ARGB32_Premultiplied);
                    image.fill(QColor(0xFF7A8594));
                    QPainter painter(&image);
                    painter.translate(2, 1);
                    if (wide) {
                        paintCompositionWideLook(painter, box, QString::fromLatin1(frame.name), ground, 1.0, ends, frame.draw);
                    } else {
                        // The direct drawing fills the ground first and moves the origin to the
                        // box's corner, because the frame is drawn into a box at 0, 0.
                        painter.fillRect(box, ground);
                        painter.save();
                        painter.translate(box.topLeft());
                        frame.draw(painter, QRect(QPoint(0, 0), box.size()));
                        painter.restore();
                    }
                    painter.end();
                    return image;
                };
                // Without this a picture kept from an earlier width or ground could serve the
                // first comparison too.
                QPixmapCache::clear();
                EXPECT_EQ(painted(true), painted(false)) << frame.name << " at " << width << " on " << qPrintable(ground.name(QColor::HexArgb));
                // Drawn again from the kept picture.
                EXPECT_EQ(painted(true), painted(false)) << frame.name << " at " << width << ", kept";
            }
        }
    }
}

} // namespace
} // namespace tavrin
