/*
 * Draws the settings icons as line paths on a 24 by 24 grid and hands them to the shared stroking
 * helper, which makes an icon of the wanted size. Separate strokes of a glyph are separate
 * subpaths, begun with moveTo or by adding a closed shape.
 */
#include "app/modules/settings/notice/views/settings_glyph.h"

#include "app/modules/settings/widgets/stroked_glyph_icon.h"

#include <QPainterPath>

namespace tavrin {

namespace {

// Adds a round head and an open shoulder curve, both measured from top and scaled about cx. With
// cx 10, top 4 and scale 1 the head is centred at 10, 8 and the shoulders run from 4, 20 to 16,
// 20.
void person(QPainterPath &path, qreal cx, qreal top, qreal scale)
{
    path.addEllipse(QPointF(cx, top + 4 * scale), 3.2 * scale, 3.2 * scale);
    path.moveTo(cx - 6 * scale, top + 16 * scale);
    path.cubicTo(cx - 6 * scale, top + 9.5 * scale, cx + 6 * scale, top + 9.5 * scale, cx + 6 * scale, top + 16 * scale);
}

// The glyph on a 24 by 24 grid.
QPainterPath glyphPath(SettingsGlyph glyph)
{
    QPainterPath path;
    // There is no default case, so a glyph added to the enum without a case here would give an
    // empty path.
    switch (glyph) {
    case SettingsGlyph::bell:
        path.moveTo(6, 17);
        path.lineTo(6, 11);
        // The curve does not reach its control points: the dome tops out at 5.75, not at 4.
        path.cubicTo(6, 4, 18, 4, 18, 11);
        path.lineTo(18, 17);
        path.moveTo(4, 17);
        path.lineTo(20, 17);
        path.moveTo(10, 20);
        path.lineTo(14, 20);
        break;
    case SettingsGlyph::login:
        path.moveTo(13, 4);
        path.lineTo(19, 4);
        path.lineTo(19, 20);
        path.lineTo(13, 20);
        path.moveTo(4, 12);
        path.lineTo(14, 12);
        path.moveTo(10, 8);
        path.lineTo(14, 12);
        path.lineTo(10, 16);
        break;
    case SettingsGlyph::lineChart:
        path.moveTo(4, 18);
        path.lineTo(9, 12);
        path.lineTo(13, 15);
        path.lineTo(20, 6);
        path.moveTo(4, 20);
        path.lineTo(20, 20);
        break;
    case SettingsGlyph::candlestick:
        // The wicks stop at the body's edges, here 8 and 16, so that no line crosses the hollow
        // body.
        path.addRect(6, 8, 4, 8);
        path.moveTo(8, 4);
        path.lineTo(8, 8);
        path.moveTo(8, 16);
        path.lineTo(8, 20);
        path.addRect(14, 6, 4, 6);
        path.moveTo(16, 3);
        path.lineTo(16, 6);
        path.moveTo(16, 12);
        path.lineTo(16, 17);
        break;
    case SettingsGlyph::receipt:
        path.moveTo(6, 3);
        path.lineTo(18, 3);
        path.lineTo(18, 21);
        path.lineTo(15, 19);
        path.lineTo(12, 21);
        path.lineTo(9, 19);
        path.lineTo(6, 21);
        path.closeSubpath();
        path.moveTo(9, 8);
        path.lineTo(15, 8);
        path.moveTo(9, 12);
        path.lineTo(15, 12);
        break;
    case SettingsGlyph::waves:
        // Each line has a crest 2.25 above y and a trough 2.25 below, so the one at 8 swings
        // between 5.75 and 10.25. The control points on both sides of 12, y lie on one line, which
        // keeps the join smooth.
        for (qreal y : {8.0, 13.0, 18.0}) {
            path.moveTo(3, y);
            path.cubicTo(6, y - 3, 9, y - 3, 12, y);
            path.cubicTo(15, y + 3, 18, y + 3, 21, y);
        }
        break;
    case SettingsGlyph::megaphone:
        path.moveTo(4, 10);
        path.lineTo(8, 10);
        path.lineTo(17, 5);
        path.lineTo(17, 19);
        path.lineTo(8, 14);
        path.lineTo(4, 14);
        path.closeSubpath();
        path.moveTo(8, 14);
        path.lineTo(10, 20);
        path.moveTo(20, 10);
        path.lineTo(20, 14);
        break;
    case SettingsGlyph::atSign:
        path.addEllipse(QPointF(12, 12), 3.5, 3.5);
        path.moveTo(15.5, 9);
        path.lineTo(15.5, 13.5);
        // The tail ends at 20, 12, exactly where the arc starts at angle 0, so no joining line
        // appears. The arc runs 300 degrees counter-clockwise and leaves a gap of 60 at the lower
        // right.
        path.cubicTo(15.5, 16.5, 20, 16.5, 20, 12);
        path.arcTo(QRectF(4, 4, 16, 16), 0, 300);
        break;
    case SettingsGlyph::history:
        // Without this move arcTo would first draw a line from the path's origin to the arc. The
        // negative sweep runs clockwise from 200 to 230 degrees the long way round, leaving a gap
        // of 30 at the lower left.
        path.arcMoveTo(QRectF(4, 4, 16, 16), 200);
        path.arcTo(QRectF(4, 4, 16, 16), 200, -330);
        path.moveTo(12, 8);
        path.lineTo(12, 12);
        path.lineTo(15, 14);
        path.moveTo(3, 10);
        path.lineTo(4.5, 13.5);
        path.lineTo(7.5, 11);
        break;
    case SettingsGlyph::verifiedUser:
        path.moveTo(12, 3);
        path.lineTo(19, 6);
        path.lineTo(19, 11);
        path.cubicTo(19, 16, 16, 19, 12, 21);
        path.cubicTo(8, 19, 5, 16, 5, 11);
        path.lineTo(5, 6);
        path.closeSubpath();
        path.moveTo(9, 12);
        path.lineTo(11, 14);
        path.lineTo(15, 9.5);
        break;
    case SettingsGlyph::addPerson:
        person(path, 10, 4, 1);
        path.moveTo(19, 7);
        path.lineTo(19, 13);
        path.moveTo(16, 10);
        path.lineTo(22, 10);
        break;
    case SettingsGlyph::search:
        path.addEllipse(QPointF(10.5, 10.5), 5.5, 5.5);
        // The handle starts at the rim, which crosses the diagonal at about 14.4.
        path.moveTo(14.5, 14.5);
        path.lineTo(20, 20);
        break;
    case SettingsGlyph::group:
        // The smaller figure spans 3.4 to 13.6 and the larger 10 to 22, so their shoulders
        // overlap.
        person(path, 8.5, 5, 0.85);
        person(path, 16, 4, 1);
        break;
    case SettingsGlyph::socialDistance:
        // At scale 0.8 the figures end at 15.8, which leaves room for the double arrow whose heads
        // begin at 17.
        person(path, 6, 3, 0.8);
        person(path, 18, 3, 0.8);
        path.moveTo(4, 19);
        path.lineTo(20, 19);
        path.moveTo(6.5, 17);
        path.lineTo(4, 19);
        path.lineTo(6.5, 21);
        path.moveTo(17.5, 17);
        path.lineTo(20, 19);
        path.lineTo(17.5, 21);
        break;
    }
    return path;
}

} // namespace

QIcon settingsGlyphIcon(SettingsGlyph glyph, int side)
{
    return strokedGlyphIcon(glyphPath(glyph), side);
}

} // namespace tavrin
