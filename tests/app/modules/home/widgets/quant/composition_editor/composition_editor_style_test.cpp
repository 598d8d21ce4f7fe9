#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// What a plain QLabel set up like the editor's label measures.
void expectMeasuredAsALabel(const QLabel &label, const char *what)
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
    for (const int width : {90, 200, 600})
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

} // namespace
} // namespace tavrin
