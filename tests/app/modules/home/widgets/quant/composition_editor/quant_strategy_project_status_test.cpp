/*
 * Checks what the project status widget shows for a strategy draft: the draft's name and a hint
 * while it has no composition, the results panel once it has one. Both tests fill the document
 * first and pass its address to the widget, so the document is declared first and outlives it. The
 * fixture pins the locale because the hint is compared as Chinese text.
 */
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/ziv/results/ziv_composition_results.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

class ProjectStatusTest : public ::testing::Test {
protected:
    void SetUp() override { TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s)); }
    void TearDown() override { TranslationLocale::apply(before_.value_or(TranslationLocale::fallback())); }
    // Initialised when the fixture is constructed, before SetUp changes the locale, so it holds
    // the locale to put back; if none was set, TearDown applies the fallback.
    std::optional<AppLocale> before_ = TranslationLocale::current();
};

TEST_F(ProjectStatusTest, ADraftWithoutCompositionShowsItsNameWhateverTheViewAndFollowsARename)
{
    for (const QString &view : {u"summary"_s, u"rank"_s, u"version"_s}) {
        VisualStrategyDocument document;
        document.rename(u"趋势 A"_s, true);
        QuantStrategyProjectStatus status({.document = &document, .view = view});
        EXPECT_FALSE(status.showsResults());
        EXPECT_EQ(status.findChild<ZivCompositionResults *>(), nullptr);
        auto *name = status.findChild<QLabel *>(u"quant-strategy-project-name"_s);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), u"趋势 A"_s);
        EXPECT_EQ(status.findChild<QLabel *>(u"quant-strategy-project-hint"_s)->text(),
                  u"尚未创建统一策略编排，请从可视化页开始。"_s);
        // The label found above is read again after this rename, so the widget has to update that
        // same label in place.
        document.rename(u"趋势 B"_s, true);
        EXPECT_EQ(name->text(), u"趋势 B"_s);
    }
}

TEST_F(ProjectStatusTest, ADraftWithACompositionShowsTheResultsPanelForItsView)
{
    VisualStrategyDocument document;
    document.createComposition(true);
    QuantStrategyProjectStatus status({.document = &document, .view = u"version"_s});
    EXPECT_TRUE(status.showsResults());
    auto *results = status.findChild<ZivCompositionResults *>();
    ASSERT_NE(results, nullptr);
    // Without an outside controller the panel keeps its own.
    EXPECT_TRUE(results->ownsController());
    EXPECT_EQ(status.findChild<QLabel *>(u"quant-strategy-project-name"_s), nullptr);
}

} // namespace
} // namespace tavrin
