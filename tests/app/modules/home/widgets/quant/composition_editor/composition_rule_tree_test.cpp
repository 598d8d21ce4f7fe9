/*
 * Builds a CompositionRuleTree from a small fixed slot tree and checks where it puts its controls,
 * how tall it is at a given width, and how it answers mouse, keyboard and tooltip events. The
 * controls are addressed by string keys such as rule-source-g-a: a test asks the tree for the
 * rectangle of a key and sends its events to the tree itself. The fixture's two callbacks record
 * what comes back, press by collecting keys and points, select by returning settings whose change
 * handler collects the chosen values. Text heights are compared with QFontMetrics rather than with
 * fixed numbers.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_rule_tree.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Without a source the slot stays empty: current is _none and the source fields keep their
// defaults. With one, current joins source and port, so source c gives c|result. The kinds and and
// or make it a group, which gets no description.
CompositionConditionSlot slotOf(const QString &target, const QString &port, const QString &source = {}, const QString &kind = {})
{
    CompositionConditionSlot slot;
    slot.target = target;
    slot.port = port;
    slot.current = u"_none"_s;
    if (!source.isEmpty()) {
        slot.source = source;
        slot.sourcePort = u"result"_s;
        slot.sourceKind = kind;
        slot.current = source + u"|result"_s;
        slot.currentLabel = source;
        slot.group = kind == u"and" || kind == u"or";
        slot.description = slot.group ? QString() : source + u" 的结果"_s;
    }
    return slot;
}

// A group of a plain condition and an empty slot feeding the entry.
CompositionConditionSlot groupSlot()
{
    CompositionConditionSlot top = slotOf(u"entry"_s, u"condition"_s, u"g"_s, u"and"_s);
    top.children << slotOf(u"g"_s, u"a"_s, u"c"_s, u"compare"_s) << slotOf(u"g"_s, u"b"_s);
    return top;
}

class CompositionRuleTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tooltip test compares a Chinese text, so the locale is set here rather than taken
        // from whatever ran before.
        TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
        CompositionRuleTree::Actions actions;
        actions.press = [this](const CompositionRuleControl &control, QPoint below) {
            pressed << control.key();
            belowPoints << below;
        };
        // The second option is the one the select test picks. Its menu row is found by the prefix
        // plus the value, composition-option-_true, and the pick ends up in chosen.
        actions.select = [this](const CompositionRuleControl &control) {
            QuantWorkbenchSelect::Settings settings;
            settings.value = control.value;
            settings.key = control.key();
            settings.itemKeyPrefix = u"composition-option-"_s;
            settings.options = {{control.value, control.text}, {u"_true"_s, u"固定成立"_s}};
            settings.onChanged = [this](const QString &value) { chosen << value; };
            return settings;
        };
        tree = new CompositionRuleTree(CompositionRuleRows::of(groupSlot()), std::move(actions), &window);
        window.resize(600, 400);
        // The height is asked for at the same 560 the tree is given, so the tree's last column is
        // 559, a number the tests below use.
        tree->setGeometry(0, 0, 560, tree->heightForWidth(560));
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // before is empty when no locale had been applied; the fallback then takes its place,
        // since the setting outlives the test.
        TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
    }

    // An unknown key gives a null rectangle, which is not valid, so check isValid before relying
    // on its numbers.
    QRect rect(const QString &key) const { return tree->controlRect(key).value_or(QRect()); }

    std::optional<AppLocale> before = TranslationLocale::current();
    QWidget window;
    // Owned by window, its parent.
    CompositionRuleTree *tree = nullptr;
    QStringList pressed;
    QList<QPoint> belowPoints;
    QStringList chosen;
};

TEST_F(CompositionRuleTreeTest, ControlsArePlacedInRowsIndentedByGroupAndWrapWhenNarrow)
{
    const QRect source = rect(u"rule-source-entry-condition"_s);
    const QRect mode = rect(u"rule-mode-entry-condition"_s);
    const QRect add = rect(u"rule-add-g"_s);
    const QRect inner = rect(u"rule-source-g-a"_s);
    ASSERT_TRUE(source.isValid() && mode.isValid() && add.isValid() && inner.isValid());
    EXPECT_EQ(source, QRect(0, 0, 560, source.height()));
    // A group's rows stand 18 in; its mode select takes the row but for the
    // add button 8 after it.
    EXPECT_EQ(mode.left(), 18);
    // QRect::right() is the last pixel inside, left + width - 1, so right() + 1 is the first free
    // one and the 8 is the gap after it.
    EXPECT_EQ(mode.right() + 1 + 8, add.left());
    EXPECT_EQ(add.right(), 559);
    EXPECT_EQ(inner.left(), 18);
    EXPECT_GE(inner.top(), mode.bottom() + 1 + 8);
    // The actions of one slot share a line while it is wide enough.
    const QRect negate = rect(u"rule-negate-entry-condition"_s);
    const QRect remove = rect(u"rule-remove-entry-condition"_s);
    EXPECT_EQ(negate.top(), remove.top());
    EXPECT_EQ(negate.top(), source.bottom() + 1 + 6);
    const int wide = tree->heightForWidth(560);
    // The add button of the empty slot g-b is the last control, and the height ends at its lower
    // edge with no margin below.
    EXPECT_EQ(wide, rect(u"rule-add-g-b"_s).bottom() + 1);

    // At 200 the two actions no longer fit side by side: remove drops below negate, and the tree
    // grows taller.
    tree->resize(200, tree->heightForWidth(200));
    EXPECT_GT(rect(u"rule-remove-entry-condition"_s).top(), rect(u"rule-negate-entry-condition"_s).top());
    EXPECT_GT(tree->heightForWidth(200), wide);
    EXPECT_EQ(tree->controlRect(u"rule-missing"_s), std::nullopt);
}

// A condition's description stands on one line while its room holds it
// and wraps as a label would past that: each width around the text's own
// width adds what the wrapped text measures there.
TEST_F(CompositionRuleTreeTest, ADescriptionWrapsExactlyWhereItsRoomNoLongerHoldsIt)
{
    CompositionConditionSlot slot = slotOf(u"entry"_s, u"condition"_s, u"c"_s, u"compare"_s);
    slot.description = u"EMA 快线(20) 上穿 EMA 慢线(60) 且 收盘价 > 布林上轨(20, 2) 且 成交量 > 均量(5) × 1.5 · 持续 3 根"_s;
    CompositionRuleTree described(CompositionRuleRows::of(slot), {}, &window);
    // The same slot with a one-letter description. Subtracting this tree's height cancels the
    // controls and gaps both share and leaves what the longer text adds.
    CompositionConditionSlot plain = slot;
    plain.description = u"E"_s;
    CompositionRuleTree oneLine(CompositionRuleRows::of(plain), {}, &window);
    const QFontMetrics metrics(compositionFont(12));
    const int natural = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, slot.description).width();
    const int line = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, plain.description).height();
    // The widths one pixel to either side of natural catch an edge that is off by one; the last is
    // narrow enough to need several breaks.
    for (const int width : {natural + 60, natural + 1, natural, natural - 1, natural - 30, natural / 2 + 40}) {
        const int wrapped = metrics.boundingRect(QRect(0, 0, width, 2000), Qt::AlignLeft | Qt::TextWordWrap, slot.description).height();
        EXPECT_EQ(described.heightForWidth(width) - oneLine.heightForWidth(width), wrapped - line) << "at " << width;
    }
    // The table crosses the edge: one line at its own width, more below.
    const int single = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, slot.description).height();
    EXPECT_EQ(described.heightForWidth(natural) - oneLine.heightForWidth(natural), single - line);
    EXPECT_GT(described.heightForWidth(natural - 1) - oneLine.heightForWidth(natural - 1), single - line);
}

TEST_F(CompositionRuleTreeTest, AClickOnAPaintedButtonRunsItsActionWithThePointBelowIt)
{
    const QRect wrap = rect(u"rule-wrap-and-g-a"_s);
    QTest::mouseClick(tree, Qt::LeftButton, {}, wrap.center());
    ASSERT_EQ(pressed, QStringList{u"rule-wrap-and-g-a"_s});
    // The point is the pixel just under the button's lower left corner, in screen coordinates.
    EXPECT_EQ(belowPoints.first(), tree->mapToGlobal(QPoint(wrap.left(), wrap.bottom() + 1)));
    // A press that leaves the button before its release does nothing, nor
    // does a click between the controls.
    QTest::mousePress(tree, Qt::LeftButton, {}, rect(u"rule-remove-g-a"_s).center());
    QTest::mouseRelease(tree, Qt::LeftButton, {}, rect(u"rule-source-g-a"_s).center());
    QTest::mouseClick(tree, Qt::LeftButton, {}, QPoint(559, rect(u"rule-wrap-and-g-a"_s).center().y()));
    EXPECT_EQ(pressed.size(), 1);
}

TEST_F(CompositionRuleTreeTest, ASelectBecomesARealOneWhereItIsOpened)
{
    EXPECT_EQ(tree->openedSelect(), nullptr);
    const QRect source = rect(u"rule-source-g-a"_s);
    QTest::mouseClick(tree, Qt::LeftButton, {}, source.center());
    QuantWorkbenchSelect *select = tree->openedSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->geometry(), source);
    EXPECT_EQ(select->field()->objectName(), u"rule-source-g-a"_s);
    ASSERT_NE(select->menu(), nullptr);
    auto *row = select->menu()->findChild<QAbstractButton *>(u"composition-option-_true"_s);
    ASSERT_NE(row, nullptr);
    row->click();
    EXPECT_EQ(chosen, QStringList{u"_true"_s});
    // A choice travels through the select's onChanged and leaves the press callback alone.
    EXPECT_TRUE(pressed.isEmpty());
    // It follows its control when the view is laid out anew.
    tree->resize(300, tree->heightForWidth(300));
    EXPECT_EQ(select->geometry(), rect(u"rule-source-g-a"_s));
}

TEST_F(CompositionRuleTreeTest, TheKeyboardWalksTheControlsAndTipsNameTheAddButtons)
{
    tree->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(tree->hasFocus());
    // The first control is the source select; Tab moves to the next one.
    QTest::keyClick(tree, Qt::Key_Tab);
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(pressed, QStringList{u"rule-negate-entry-condition"_s});
    QTest::keyClick(tree, Qt::Key_Backtab);
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_NE(tree->openedSelect(), nullptr);
    EXPECT_EQ(tree->openedSelect()->field()->objectName(), u"rule-source-entry-condition"_s);
    tree->openedSelect()->menu()->close();

    const QPoint at = rect(u"rule-add-g"_s).center();
    // Sending the event directly delivers it at once, so the tip can be read on the next line
    // without waiting for a hover delay.
    QHelpEvent help(QEvent::ToolTip, at, tree->mapToGlobal(at));
    QApplication::sendEvent(tree, &help);
    EXPECT_EQ(QToolTip::text(), u"添加条件"_s);
}

} // namespace
} // namespace tavrin
