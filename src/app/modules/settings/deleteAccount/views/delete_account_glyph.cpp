#include "app/modules/settings/deleteAccount/views/delete_account_glyph.h"

#include "app/modules/settings/widgets/stroked_glyph_icon.h"

#include <QPainterPath>

namespace tavrin {

namespace {

void line(QPainterPath &path, QPointF from, QPointF to)
{
    path.moveTo(from);
    path.lineTo(to);
}

void person(QPainterPath &path, qreal cx)
{
    path.addEllipse(QPointF(cx, 8), 3.5, 3.5);
    path.moveTo(cx - 7, 20);
    path.quadTo(cx, 10.5, cx + 7, 20);
}

void circle(QPainterPath &path)
{
    path.addEllipse(QPointF(12, 12), 9, 9);
}

// The glyph on a 24 by 24 grid.
QPainterPath outline(DeleteAccountGlyph glyph)
{
    QPainterPath path;
    switch (glyph) {
    case DeleteAccountGlyph::deleteAccount:
        person(path, 9);
        line(path, {16.5, 9}, {21, 13.5});
        line(path, {21, 9}, {16.5, 13.5});
        break;
    case DeleteAccountGlyph::personOff:
        person(path, 12);
        line(path, {3, 3}, {21, 21});
        break;
    case DeleteAccountGlyph::password:
        path.addRoundedRect(QRectF(3, 8, 18, 10), 2, 2);
        for (qreal x : {7.5, 12.0, 16.5})
            path.addEllipse(QPointF(x, 13), 1, 1);
        break;
    case DeleteAccountGlyph::taskDone:
        path.addRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        path.moveTo(8.5, 12.5);
        path.lineTo(11, 15);
        path.lineTo(15.5, 9.5);
        break;
    case DeleteAccountGlyph::wallet:
        path.addRoundedRect(QRectF(3, 6, 18, 13), 2.5, 2.5);
        path.addRoundedRect(QRectF(14, 10.5, 7, 4), 1.5, 1.5);
        line(path, {5, 6}, {16, 3.5});
        break;
    case DeleteAccountGlyph::privacyTip:
        path.moveTo(12, 3);
        path.lineTo(19.5, 6);
        path.lineTo(19.5, 11.5);
        path.quadTo(19.5, 18, 12, 21);
        path.quadTo(4.5, 18, 4.5, 11.5);
        path.lineTo(4.5, 6);
        path.closeSubpath();
        line(path, {12, 11}, {12, 16});
        path.addEllipse(QPointF(12, 8), 0.6, 0.6);
        break;
    case DeleteAccountGlyph::ruleFolder:
        path.moveTo(3, 6);
        path.lineTo(9, 6);
        path.lineTo(11, 8);
        path.lineTo(21, 8);
        path.lineTo(21, 19);
        path.lineTo(3, 19);
        path.closeSubpath();
        path.moveTo(7.5, 13.5);
        path.lineTo(9.5, 15.5);
        path.lineTo(12.5, 11.5);
        line(path, {14.5, 13.5}, {18, 13.5});
        break;
    case DeleteAccountGlyph::warning:
        path.moveTo(12, 3.5);
        path.lineTo(21.5, 20);
        path.lineTo(2.5, 20);
        path.closeSubpath();
        line(path, {12, 9.5}, {12, 14.5});
        path.addEllipse(QPointF(12, 17.3), 0.6, 0.6);
        break;
    case DeleteAccountGlyph::errorOutline:
        circle(path);
        line(path, {12, 7}, {12, 13});
        path.addEllipse(QPointF(12, 16.5), 0.6, 0.6);
        break;
    }
    return path;
}

} // namespace

QIcon deleteAccountGlyphIcon(DeleteAccountGlyph glyph, int side)
{
    return strokedGlyphIcon(outline(glyph), side);
}

} // namespace tavrin
