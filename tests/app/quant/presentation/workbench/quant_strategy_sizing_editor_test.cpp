/*
 * Checks the strategy sizing editor from three sides: how the sizing mode enables fields and
 * validates typing, how the editor ties itself to the settings form around it, and how its fields
 * fit panels of several widths. Each test builds its own editor from the fixture's example
 * composition and finds the parts by object name. Visibility and geometry are read only after the
 * host is shown and events have run, since a hidden or unlaid widget gives no meaningful answer.
 */
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/presentation/workbench/controllers/quant_settings_form_controller.h"
#include "app/quant/presentation/workbench/quant_settings_form_scope.h"
#include "app/quant/presentation/workbench/quant_workbench_field.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

QString sq(const char *text) { return QString::fromUtf8(text); }

class SizingEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    // Hands out a pointer to the fixture's composition, not a copy. The fixture outlives the hosts
    // and panels local to a test, so the pointer stays valid for their editors.
    QuantStrategySizingEditor::Inputs inputs() { return {&composition, sq("1000"), sq("USD")}; }
    template <typename T>
    T *find(QWidget &root, const char *key)
    {
        return root.findChild<T *>(sq(key));
    }

    AppLocale previous = TranslationLocale::fallback();
    StrategyComposition composition = test::exampleComposition();
};

TEST_F(SizingEditorTest, CashModeDisablesTheMarginTextsAndMarginShowsTheEstimate)
{
    QWidget host;
    new QVBoxLayout(&host);
    auto *editor = new QuantStrategySizingEditor(inputs(), &host);
    host.layout()->addWidget(editor);
    host.resize(640, 900);
    host.show();
    QApplication::processEvents();
    auto *leverage = find<QLineEdit>(*editor, "strategy-leverage");
    ASSERT_NE(leverage, nullptr);
    EXPECT_EQ(leverage->text(), sq("1"));
    EXPECT_FALSE(leverage->isEnabled());
    // The host is already shown, so a false here means the label itself is hidden; before show()
    // it would be false for every child.
    EXPECT_FALSE(find<QLabel>(*editor, "strategy-sizing-estimate")->isVisible());
    ASSERT_NE(find<QWidget>(*editor, "strategy-protection-entry-stopLoss-mode"), nullptr);
    EXPECT_FALSE(find<QLineEdit>(*editor, "strategy-protection-entry-stopLoss-value")->isEnabled());
    // Choose margin through the drop-down's own menu.
    QTest::mouseClick(find<QWidget>(*editor, "strategy-sizing-mode"), Qt::LeftButton);
    QWidget *row = nullptr;
    // The open menu is a window of its own and not a child of the editor, so its row is looked for
    // under all top-level widgets.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = top->findChild<QWidget *>(sq("strategy-sizing-mode-linear_margin")))
            row = found;
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    QApplication::processEvents();
    // Looked up again because the change of mode may have replaced the field, which would leave
    // the old pointer dangling.
    leverage = find<QLineEdit>(*editor, "strategy-leverage");
    EXPECT_TRUE(leverage->isEnabled());
    auto *estimate = find<QLabel>(*editor, "strategy-sizing-estimate");
    EXPECT_TRUE(estimate->isVisible());
    EXPECT_TRUE(estimate->text().contains(sq("单次保证金及费用预算 ≤ 100 USD"))) << estimate->text().toStdString();
    // Selecting first makes the 0 replace the 1. Typed after it, the text would be 10, which lies
    // within 1–1000 and raises no error.
    leverage->selectAll();
    QTest::keyClicks(leverage, sq("0"));
    EXPECT_EQ(find<QLabel>(*editor, "strategy-sizing-error")->text(), sq("杠杆倍数请输入 1–1000 的整数"));
    EXPECT_FALSE(find<QPushButton>(*editor, "strategy-sizing-apply")->isEnabled());
    EXPECT_EQ(find<QLineEdit>(*editor, "strategy-leverage"), leverage) << "typing keeps the field it types in";
    EXPECT_EQ(leverage->text(), sq("0"));
}

TEST_F(SizingEditorTest, InsideAFormScopeTheEditorRegistersInsteadOfShowingApply)
{
    // The controllers are declared before the host, so they are still alive when the host destroys
    // the scopes and any editor in them.
    QuantSettingsFormController first;
    QuantSettingsFormController second;
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    auto *scopeA = new QuantSettingsFormScope(&first, nullptr, &host);
    auto *scopeB = new QuantSettingsFormScope(&second, nullptr, &host);
    column->addWidget(scopeA);
    column->addWidget(scopeB);
    auto *editor = new QuantStrategySizingEditor(inputs(), scopeA);
    scopeA->layout()->addWidget(editor);
    EXPECT_EQ(editor->registeredController(), &first);
    EXPECT_TRUE(first.registered(editor));
    EXPECT_EQ(find<QPushButton>(*editor, "strategy-sizing-apply"), nullptr);
    // Moving the editor to another parent switches its registration at once: the checks below run
    // without any event processing between.
    editor->setParent(scopeB);
    EXPECT_EQ(editor->registeredController(), &second);
    EXPECT_FALSE(first.registered(editor));
    EXPECT_TRUE(second.registered(editor));
    scopeB->setController(nullptr);
    EXPECT_FALSE(second.registered(editor));
    // Leaving the form takes effect at once, but the Apply button is looked for only after pending
    // events have run.
    QApplication::processEvents();
    EXPECT_NE(find<QPushButton>(*editor, "strategy-sizing-apply"), nullptr);
    delete editor;
    EXPECT_FALSE(first.hasPendingChanges());
}

// The replay's parameters panel holds the full editor in a scroll area that
// scrolls only up and down; at its narrow widths no field may reach past it.
TEST_F(SizingEditorTest, TheFullEditorFitsANarrowPanelAndKeepsItsSetWidthsWhereThereIsRoom)
{
    for (const int width : {220, 360, 640}) {
        QScrollArea panel;
        // A resizable scroll area stretches its widget to the viewport but never below the
        // widget's minimum size. With the horizontal bar off, any excess would be cut off out of
        // reach, so the editor's own width is checked against the viewport.
        panel.setWidgetResizable(true);
        panel.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *editor = new QuantStrategySizingEditor(inputs());
        panel.setWidget(editor);
        panel.resize(width, 700);
        panel.show();
        QApplication::processEvents();
        const int viewport = panel.viewport()->width();
        EXPECT_LE(editor->width(), viewport) << width;
        for (const char *key : {"strategy-leverage", "strategy-entry-percent", "strategy-protection-entry-takeProfit-value",
                                "strategy-sizing-mode"}) {
            auto *field = find<QWidget>(*editor, key);
            ASSERT_NE(field, nullptr) << key;
            const QRect shown(field->mapTo(panel.viewport(), QPoint(0, 0)), field->size());
            // QRect::right() is the last pixel inside, left + width - 1. In a viewport 200 wide a
            // field may therefore end at 199 at most.
            EXPECT_LE(shown.right(), viewport - 1) << key << " at " << width;
        }
        // Climbs from the named input to the QuantWorkbenchField around it, whose width and place
        // the layout checks below are about; null when there is none.
        const auto field = [&](const char *key) {
            QWidget *inner = find<QWidget>(*editor, key);
            while (inner && !qobject_cast<QuantWorkbenchField *>(inner))
                inner = inner->parentWidget();
            return inner;
        };
        QWidget *leverage = field("strategy-leverage");
        QWidget *percent = field("strategy-entry-percent");
        ASSERT_TRUE(leverage && percent);
        // The set widths add up to 155 + 210 = 365, which is already more than a 360 panel holds,
        // so there and at 220 the percent field must drop below the leverage field.
        if (width == 640) {
            EXPECT_EQ(leverage->width(), 155);
            EXPECT_EQ(percent->width(), 210);
            EXPECT_EQ(leverage->mapTo(editor, QPoint()).y(), percent->mapTo(editor, QPoint()).y()) << "one row";
        } else {
            EXPECT_GT(percent->mapTo(editor, QPoint()).y(), leverage->mapTo(editor, QPoint()).y()) << width;
        }
    }
}

// The compact editor of a run's parameters in a narrow panel: a pair of
// fields stands side by side only while both labels read whole, else one
// below the other, in the language whose labels are longest here.
TEST_F(SizingEditorTest, TheCompactEditorsLabelsReadWholeAtEveryWidth)
{
    // Replaces the Chinese set in SetUp; TearDown still restores the locale saved before it.
    TranslationLocale::apply(TranslationLocale::fallback());
    QuantStrategySizingEditor::Inputs compact = inputs();
    compact.compact = true;
    compact.live = true;
    struct Case {
        int width;
        bool pairOnOneRow;
    };
    for (const Case &each : {Case{200, false}, Case{260, false}, Case{480, true}}) {
        QScrollArea panel;
        panel.setWidgetResizable(true);
        panel.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *editor = new QuantStrategySizingEditor(compact);
        panel.setWidget(editor);
        panel.resize(each.width, 900);
        panel.show();
        QApplication::processEvents();
        // A second round takes in layout work that the first may have left queued, as fields that
        // move can change the layout again.
        QApplication::processEvents();
        int labels = 0;
        for (QuantWorkbenchField *field : editor->findChildren<QuantWorkbenchField *>()) {
            const QLabel *label = field->labelView();
            // Fields without a visible label are skipped, so the count below is needed: without it
            // the test would pass even if no label were shown at all.
            if (!label || !label->isVisible())
                continue;
            ++labels;
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString() << " at " << each.width;
        }
        EXPECT_GE(labels, 4) << each.width;
        const auto top = [&](const char *key) { return find<QWidget>(*editor, key)->mapTo(editor, QPoint()).y(); };
        // Compares two truth values, so a pair that shares a row too early fails just as one that
        // stays stacked too long.
        EXPECT_EQ(top("strategy-leverage") == top("strategy-entry-percent"), each.pairOnOneRow) << each.width;
    }
}

} // namespace
} // namespace tavrin
