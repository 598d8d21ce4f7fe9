#include "app/modules/home/widgets/quant/composition_editor/composition_shaped_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>
#include <QList>
#include <QString>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A text shaped once measures at every width, in any order of widths, as
// a fresh QFontMetrics layout of it does: lines broken again from the kept
// glyphs must break where a new layout breaks, for every kind of text and
// flag a label measures with.
TEST(CompositionShapedText, MeasuresAtEachWidthAsAFreshLayout)
{
    const QStringList texts{u"EMA 25.数值 → 上穿 3.A"_s,
                            u"上穿"_s + QString(60, u'a') + u".结果 → 且 12.输入 3"_s,
                            u"条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"_s,
                            u"first line\nsecond, longer line\r\nthird"_s,
                            u"a\tb\t\tc d"_s,
                            u"ends with spaces   "_s,
                            u"   leading spaces  and  doubled  ones"_s,
                            u"zero\u200bwidth\u200b\u200bbreaks and e\u0301\u0301 marks"_s,
                            u"\u200b"_s,
                            u"AV To Ty, Wa. WWWWWWWWWWWWWWWW iiii  x  y"_s,
                            u"well-known a/b/c path.to.thing?x=1 (brackets) \"quoted\" soft\u00adhyphen"_s,
                            u"emoji \U0001F600\U0001F600 and ﬁ ligature ffi office"_s,
                            u"R&D && more & less"_s,
                            u"العربية mixed 12"_s,
                            u"short\x9clonger variant"_s,
                            QString(90, u'x')};
    const QList<int> flagSets{Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap, Qt::AlignLeft | Qt::TextExpandTabs,
                              Qt::AlignRight | Qt::TextExpandTabs | Qt::TextWordWrap, Qt::AlignLeft | Qt::TextWordWrap};
    // Wide to narrow and back: each width after the first breaks the lines
    // of the layout before it again.
    const QList<int> widths{16777000, 600, 254, 131, 90, 40, 1, 0, 253, 255, 1000, 37, 254};
    for (const int pixelSize : {11, 13}) {
        QFont font;
        font.setPixelSize(pixelSize);
        for (const int flags : flagSets) {
            for (const QString &text : texts) {
                CompositionShapedText shaped(text, font, flags);
                for (const int width : widths) {
                    EXPECT_EQ(shaped.bounds(width), QFontMetrics(font).boundingRect(0, 0, width, 2000, flags, text).size())
                        << text.toStdString() << " flags " << flags << " at " << width << " size " << pixelSize;
                }
            }
        }
    }
}

// Drawn from the kept glyphs, a text shows what QPainter::drawText shows in
// the same box: lines broken alike, placed alike top, centred and at the
// bottom, clipped alike when they overflow the box, whatever was measured
// before; what it cannot draw so it leaves to the caller.
TEST(CompositionShapedText, DrawsWhatQPainterDrawsInTheBox)
{
    const QStringList texts{u"EMA 25.数值 → 上穿 3.A"_s,
                            u"上穿"_s + QString(60, u'a') + u".结果 → 且 12.输入 3"_s,
                            u"条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"_s,
                            u"first line\nsecond, longer line"_s,
                            u"   leading spaces  and  doubled  ones   "_s,
                            u"emoji \U0001F600\U0001F600 and ﬁ ligature ffi office"_s};
    const QList<QRect> boxes{QRect(0, 0, 600, 60), QRect(3, 2, 254, 80), QRect(0, 0, 131, 200), QRect(5, 4, 90, 15),
                             QRect(0, 0, 40, 33)};
    const QList<int> alignments{Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop, Qt::AlignLeft | Qt::AlignBottom};
    QFont font;
    font.setPixelSize(11);
    const auto painted = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(620, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor(0xFF1D2938));
        draw(painter);
        painter.end();
        return image;
    };
    for (const QString &text : texts) {
        CompositionShapedText shaped(text, font, Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap);
        for (const int wrap : {int(Qt::TextWordWrap), 0}) {
            for (const int alignment : alignments) {
                for (const QRect &box : boxes) {
                    const int flags = alignment | wrap | Qt::TextForceLeftToRight;
                    shaped.bounds(box.width() / 2);
                    bool drawn = false;
                    const QImage kept = painted([&](QPainter &painter) { drawn = shaped.draw(painter, box, flags); });
                    const QImage fresh = painted([&](QPainter &painter) { painter.drawText(box, flags, text); });
                    EXPECT_TRUE(drawn);
                    EXPECT_TRUE(kept == fresh) << text.toStdString() << " flags " << flags << " in " << box.width() << "x"
                                               << box.height();
                }
            }
        }
    }
    CompositionShapedText tabbed(u"a\tb"_s, font, Qt::AlignLeft | Qt::TextWordWrap);
    CompositionShapedText right(u"right"_s, font, Qt::AlignRight);
    QImage untouched(40, 20, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::transparent);
    QImage image = untouched;
    QPainter painter(&image);
    EXPECT_FALSE(tabbed.draw(painter, QRect(0, 0, 40, 20), Qt::AlignLeft | Qt::TextWordWrap));
    EXPECT_FALSE(right.draw(painter, QRect(0, 0, 40, 20), Qt::AlignRight));
    painter.end();
    EXPECT_TRUE(image == untouched);
}

} // namespace
} // namespace tavrin
