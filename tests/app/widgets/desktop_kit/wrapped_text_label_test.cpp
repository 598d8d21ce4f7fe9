#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QFont>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// The remembered heights must be QLabel's own, and must follow every change
// that moves QLabel's answer: a label kept at a stale height is cut or
// leaves a gap.
TEST(WrappedTextLabel, HeightsAreQLabelsOwnAndFollowEachChange)
{
    const QString words = QStringLiteral("回测完成后可以在这里查看每一笔交易 and the orders that filled them, bar by bar");
    struct Case {
        const char *change;
        std::function<void(QLabel &)> apply;
    };
    const Case cases[] = {
        {"none", [](QLabel &) {}},
        {"text", [](QLabel &label) { label.setText(label.text() + QStringLiteral(" 再加一段说明文字 and more words")); }},
        {"font",
         [](QLabel &label) {
             QFont font = label.font();
             font.setPixelSize(19);
             label.setFont(font);
         }},
        {"style sheet", [](QLabel &label) { label.setStyleSheet(QStringLiteral("font-size: 17px;")); }},
        {"margin", [](QLabel &label) { label.setMargin(9); }},
        {"indent", [](QLabel &label) { label.setIndent(40); }},
        {"contents margins", [](QLabel &label) { label.setContentsMargins(0, 12, 0, 7); }},
        {"no wrap", [](QLabel &label) { label.setWordWrap(false); }},
    };
    const int widths[] = {60, 140, 320, 140, 60, 900};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        WrappedTextLabel wrapped(words);
        QLabel plain(words);
        plain.setWordWrap(true);
        for (QLabel *label : {static_cast<QLabel *>(&wrapped), &plain}) {
            QFont font = label->font();
            font.setPixelSize(12);
            label->setFont(font);
        }
        // Measured before the change, so that a stale answer would show.
        for (int width : widths)
            EXPECT_EQ(wrapped.heightForWidth(width), plain.heightForWidth(width)) << width;
        c.apply(wrapped);
        c.apply(plain);
        wrapped.ensurePolished();
        plain.ensurePolished();
        for (int width : widths)
            EXPECT_EQ(wrapped.heightForWidth(width), plain.heightForWidth(width)) << width;
    }
}

} // namespace
} // namespace tavrin
