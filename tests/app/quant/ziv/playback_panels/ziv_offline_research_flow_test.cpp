// The sign-in page's local research, before anyone signs in: the signed-out
// scope's quant host over the local back end's origin, the file dialogs
// scripted, on the fixture's virtual clock. Everything is reached with the
// mouse.
#include "app/services/global/account_backend_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/presentation/controllers/quant_test_service.h"
#include "app/quant/presentation/quant_dataset_panel.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/scripted_file_picker.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/services/account/account_local_storage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class OfflineResearchSignInFlow : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        AccountBackendFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
        DependencyContainer &container = DependencyContainer::instance();
        QuantApplicationHost::registerIn(
            container, {.supportDirectory = dir.path(), .parts = {}, .runtimeDirectory = std::nullopt, .publishEngine = false});
        container.put<QuantFilePicker>(picker);
        KeyTranslator::install();
        LoginBinding::dependencies(container, {});
        LoginFlowPages flows;
        flows.offlineResearchEntry = [](QWidget *parent) -> QWidget * { return new ZivOfflineResearchButton(parent); };
        page = new LoginPage(std::move(flows), container);
        page->resize(1280, 800);
        page->show();
    }
    void TearDown() override
    {
        delete page;
        settle();
        TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
        AccountBackendFixture::TearDown();
    }

    bool frameUntil(const std::function<bool()> &condition)
    {
        return test::waitUntil([&] {
            clock.advanceBy(16ms);
            return condition();
        });
    }
    template <typename T = QWidget>
    T *named(const QString &name) const
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            for (T *found : top->findChildren<T *>(name))
                if (found->isVisible())
                    return found;
        return nullptr;
    }
    ::testing::AssertionResult click(const QString &name)
    {
        QWidget *button = nullptr;
        frameUntil([&] { return (button = named(name)) != nullptr && button->isEnabled(); });
        if (!button || !button->isEnabled())
            return ::testing::AssertionFailure() << name.toStdString() << " is not shown or not enabled";
        QTest::mouseClick(button, Qt::LeftButton);
        return ::testing::AssertionSuccess();
    }
    ZivOfflineResearchWorkspace *workspace() const { return named<ZivOfflineResearchWorkspace>(u"offline-research-workspace"_s); }

    std::optional<AppLocale> before = TranslationLocale::current();
    std::shared_ptr<ScriptedFilePicker> picker = std::make_shared<ScriptedFilePicker>();
    LoginPage *page = nullptr;
};

TEST_F(OfflineResearchSignInFlow, TheDataStageImportsACsvForABacktestAndASavedDraftReopens)
{
    ASSERT_TRUE(click(u"offline-research-entry"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() != nullptr; }));
    EXPECT_EQ(workspace()->stage(), u"可视化"_s);

    ASSERT_TRUE(click(u"offline-stage-数据管理"_s));
    QuantDatasetPanel *panel = nullptr;
    ASSERT_TRUE(frameUntil([&] {
        panel = named<QuantDatasetPanel>(QString());
        for (QWidget *top : QApplication::topLevelWidgets())
            for (QuantDatasetPanel *found : top->findChildren<QuantDatasetPanel *>())
                if (found->isVisible())
                    panel = found;
        return panel && panel->state().service() && panel->state().service()->datasets().loaded();
    }));
    const QString bars = test::writeFile(dir, u"bars.csv"_s, test::barsCsv(u"BTCUSDT"_s, 2, 10000, 24));
    picker->answers.push_back(bars);
    ASSERT_TRUE(click(u"dataset-open-import"_s));
    ASSERT_TRUE(click(u"dataset-import-tab-csv"_s));
    ASSERT_TRUE(click(u"dataset-import"_s));
    QLineEdit *currency = nullptr;
    ASSERT_TRUE(frameUntil([&] { return (currency = named<QLineEdit>(u"csv-import-计价币种"_s)) != nullptr; }));
    QTest::keyClicks(currency, u"USDT"_s);
    ASSERT_TRUE(click(u"dataset-confirm-import"_s));
    ASSERT_TRUE(frameUntil([&] { return panel->table()->rows().rowCount() == 1; }));
    QuantDatasetTable *table = panel->table();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->viewButtonRect(0).center());
    ASSERT_TRUE(click(u"use-"_s + table->rows().rowAt(0).datasetId));
    ASSERT_TRUE(frameUntil([&] { return workspace() && workspace()->stage() == u"回测配置"_s; }));

    // A saved draft is what the next opening shows.
    VisualStrategyDocument &draft = workspace()->findChild<QuantStrategyCompositionEditor *>()->controller().document();
    if (!draft.composition())
        draft.createComposition(true);
    test::runTask(workspace()->save());
    const QString savedNodes = QString::fromUtf8(Json::compact(draft.toJson().value(u"composition"_s).toObject().value(u"nodes"_s)));
    ASSERT_TRUE(click(u"offline-research-close"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() == nullptr; }));
    ASSERT_TRUE(click(u"offline-research-entry"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() != nullptr; }));
    VisualStrategyDocument &reopened = workspace()->findChild<QuantStrategyCompositionEditor *>()->controller().document();
    EXPECT_TRUE(reopened.isSaved());
    EXPECT_EQ(QString::fromUtf8(Json::compact(reopened.toJson().value(u"composition"_s).toObject().value(u"nodes"_s))), savedNodes);
    EXPECT_TRUE(AccountLocalStorage().read(ZivOfflineResearchDraft::storageKey).has_value())
        << "kept under the signed-out scope";
    ASSERT_TRUE(click(u"offline-research-close"_s));
}

} // namespace
} // namespace tavrin
