#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// What a plain QLabel set up like the editor's label measures.
void expectMeasuredAsALabel(const QLabel &label, const char *what, const QList<int> &moreWidths = {})
{
    QLabel reference(label.text());
    reference.setTextFormat(Qt::PlainText);
    reference.setFont(label.font());
    reference.setWordWrap(label.wordWrap());
    reference.setContentsMargins(label.contentsMargins());
    reference.setMinimumSize(label.minimumSize());
    reference.setTextInteractionFlags(label.textInteractionFlags());
    EXPECT_EQ(label.sizeHint(), reference.sizeHint()) << what;
    EXPECT_EQ(label.minimumSizeHint(), reference.minimumSizeHint()) << what;
    QList<int> widths{0, 40, 90, 131, 200, 600};
    widths << moreWidths;
    for (const int width : std::as_const(widths))
        EXPECT_EQ(label.heightForWidth(width), reference.heightForWidth(width)) << what << " at " << width;
}

// Editor labels share what they measured; a label that differs in what a
// measure depends on must not take another's.
TEST(CompositionTextLabel, SharedMeasuresFollowTextMarginsWrapAndSelection)
{
    QWidget parent;
    const QString text = u"条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"_s;
    const auto label = [&](const QString &shown) {
        QLabel *made = compositionText(shown, &parent, 12, false, false, true);
        made->setWordWrap(true);
        return made;
    };
    QLabel *first = label(text);
    expectMeasuredAsALabel(*first, "first");
    QLabel *same = label(text);
    EXPECT_EQ(same->sizeHint(), first->sizeHint());
    EXPECT_GT(first->heightForWidth(90), first->heightForWidth(600));

    QLabel *margined = label(text);
    margined->setContentsMargins(4, 6, 4, 6);
    expectMeasuredAsALabel(*margined, "margined");
    QLabel *wide = label(text);
    wide->setMinimumWidth(300);
    expectMeasuredAsALabel(*wide, "a minimum width");
    QLabel *renamed = label(u"同步"_s);
    EXPECT_LT(renamed->sizeHint().width(), first->sizeHint().width());
    renamed->setText(text + u"。"_s);
    expectMeasuredAsALabel(*renamed, "a new text");
    QLabel *oneLine = label(text);
    oneLine->setWordWrap(false);
    expectMeasuredAsALabel(*oneLine, "one line");
    QLabel *selectable = label(text);
    selectable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    expectMeasuredAsALabel(*selectable, "selectable");
}

// A label answers some widths from its one-line bounds, and others from
// the bounds it laid its text out in at a wider width (a size hint's trial
// widths); every kind of text must still measure as QLabel measures it, at
// widths below, at and above its line and its size hint.
TEST(CompositionTextLabel, MeasuresAsALabelWhateverTheTextAndWidth)
{
    QWidget parent;
    const QStringList texts{u"EMA 25.数值 → 上穿 3.A"_s,
                            u"同步"_s,
                            u"first line\nsecond, longer line"_s,
                            u"a\tb\tc"_s,
                            QString(70, u'x'),
                            u"条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。"_s,
                            u"ends with spaces   "_s,
                            u"上穿"_s + QString(60, u'a') + u".结果 → 且 12.输入 3"_s,
                            u"zero\u200bwidth\u200b\u200bbreaks and e\u0301\u0301 marks"_s,
                            u"\u200b\u200b"_s,
                            u"AV To Ty, Wa. WWWWWWWWWWWWWWWW iiii  x  y"_s,
                            u"العربية mixed 12"_s,
                            u"   leading spaces  and  doubled  ones"_s,
                            u"全部满足（且）、任一满足（或）。下一句：「引用」"_s,
                            u"well-known a/b/c path.to.thing?x=1 (brackets) \"quoted\""_s,
                            u"emoji \U0001F600\U0001F600 and ﬁ ligature ffi office"_s,
                            u"EMA(20) · MA Value → 上穿"_s + QString(40, u'b')};
    for (const bool wrap : {true, false}) {
        for (const int size : {10, 12}) {
            for (const QString &text : texts) {
                QLabel *label = compositionText(text, &parent, size, false, false, true);
                label->setWordWrap(wrap);
                const int oneLine = QFontMetrics(label->font()).boundingRect(0, 0, 100000, 2000, Qt::TextExpandTabs, text).width();
                const QByteArray what = (text + (wrap ? u" wrapped"_s : u" on one line"_s)).toUtf8();
                // The hint lays the text out first, as a layout asks.
                const int hint = label->sizeHint().width();
                expectMeasuredAsALabel(*label, what.constData(),
                                       {oneLine - 1, oneLine, oneLine + 1, hint - 1, hint, hint + 1, hint / 2, hint / 2 + 1});
            }
        }
    }
}

// A label renamed after it was measured and painted shows its new text as
// the style draws that text at the label's new size: neither the lines
// nor the glyphs of the text before may stay.
TEST(CompositionTextLabel, ARenamedLabelPaintsItsNewText)
{
    struct Case {
        const char16_t *before;
        const char16_t *after;
        int width;
    };
    const Case cases[] = {
        {u"上穿 7.结果 → 且 41.输入 3", u"上穿 7.结果 → 且 41ab.输入 3", 254},
        {u"EMA 12xyzq.数值 → 上穿 9.A", u"EMA 12xyzqab.数值 → 上穿 9.A", 120},
        {u"一行就够了 qwv", u"现在这段文字长得多，要在窄的标签里折成好几行才放得下 qwv", 90},
        {u"several words that wrap onto lines qwv", u"short qwv", 70},
        {u"a\tb qwv", u"ab qwv", 200},
    };
    QWidget parent;
    for (const Case &c : cases) {
        const QString after = QString::fromUtf16(c.after);
        SCOPED_TRACE(after.toStdString());
        QLabel *label = compositionText(QString::fromUtf16(c.before), &parent, 11, false, false, true);
        label->setWordWrap(true);
        label->resize(c.width, label->heightForWidth(c.width));
        const auto painted = [&] {
            QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            return image;
        };
        painted();
        label->setText(after);
        label->resize(c.width, label->heightForWidth(c.width));
        const QImage shown = painted();
        QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setFont(label->font());
        label->style()->drawItemText(&painter, label->contentsRect(),
                                     int(label->alignment()) | Qt::TextWordWrap | Qt::TextForceLeftToRight,
                                     label->palette(), true, after, label->foregroundRole());
        painter.end();
        EXPECT_TRUE(shown == drawn);
    }
}

// A rounded box drawn as a ring and a plain inside shows every pixel that
// one antialiased rounded rectangle shows: small and tall boxes, a band of
// a box cut off above and below, painters moved and clipped, both schemes.
TEST(CompositionRoundedBox, ShowsWhatOneAntialiasedRoundedRectangleShows)
{
    struct Case {
        const char *name;
        QRectF box;
        QPoint offset;
        QRect clip;
    };
    const QList<Case> cases{
        {"a card", QRectF(0.5, 0.5, 599, 399), {}, {}},
        {"a tall card", QRectF(10.5, 3.5, 320, 2400), {}, {}},
        {"a band of a long card", QRectF(0.5, -7.5, 760, 300), {}, QRect(0, 0, 800, 280)},
        {"a small box", QRectF(0.5, 0.5, 17, 17), {}, {}},
        {"off the pixel grid", QRectF(3.25, 2.75, 700.3, 350.6), {}, {}},
        {"on a moved painter", QRectF(0.5, 0.5, 650, 380), QPoint(37, 21), {}},
        {"clipped across a corner", QRectF(0.5, 0.5, 650, 380), {}, QRect(3, 2, 120, 60)},
    };
    const QList<std::pair<QColor, QColor>> schemes{{QColor(0xFFF1F4F8), QColor(0xFFD5DEE8)},
                                                   {QColor(0xFF09111B), QColor(0xFF233142)}};
    for (const auto &[fill, line] : schemes) {
        for (const Case &c : cases) {
            const auto painted = [&](bool ring) {
                QImage image(800, 700, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(0xFF7A8594));
                QPainter painter(&image);
                painter.translate(c.offset);
                if (!c.clip.isNull())
                    painter.setClipRect(c.clip);
                if (ring) {
                    paintCompositionRoundedBox(painter, c.box, fill, line);
                } else {
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setPen(line);
                    painter.setBrush(fill);
                    painter.drawRoundedRect(c.box, 5, 5);
                }
                painter.end();
                return image;
            };
            EXPECT_EQ(painted(true), painted(false)) << c.name;
        }
    }
}

} // namespace
} // namespace tavrin
