// The sign-in page's local research, before anyone signs in: the quant
// host registered over the local back end's origin, on the fixture's
// virtual clock. Everything is reached with the
// mouse.
#include "app/services/global/account_backend_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/modules/account/login/bindings/login_binding.h"
#include "app/modules/account/login/views/login_page.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/services/account/account_local_storage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Holds the sign-in page over the base fixture's back end, container and virtual clock. Tests
// press widgets through click(), which waits with frameUntil() and finds them with named().
class OfflineResearchSignInFlow : public test::AccountBackendFixture {
protected:
    void SetUp() override
    {
        // Runs first because the lines below use the directory and the container that the base
        // prepares.
        AccountBackendFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
        DependencyContainer &container = DependencyContainer::instance();
        QuantApplicationHost::registerIn(
            container, {.supportDirectory = dir.path(), .parts = {}, .runtimeDirectory = std::nullopt, .publishEngine = false});
        KeyTranslator::install();
        LoginBinding::dependencies(container, {});
        LoginFlowPages flows;
        // The page gets a factory, not a finished button, so the entry is built with the parent
        // handed to the factory.
        flows.offlineResearchEntry = [](QWidget *parent) -> QWidget * { return new ZivOfflineResearchButton(parent); };
        page = new LoginPage(std::move(flows), container);
        page->resize(1280, 800);
        page->show();
    }
    void TearDown() override
    {
        // The page was built over the container, so it goes first and settle() runs before the
        // base fixture is torn down.
        delete page;
        settle();
        TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
        AccountBackendFixture::TearDown();
    }

    // Each poll moves the virtual clock on by 16 ms before it asks the condition, so three polls
    // are 48 ms of virtual time. A plain wait would leave that clock standing still.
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
        // The lambda leaves its last lookup in button, so the result of the wait can be ignored:
        // the next check tells a missing or disabled button from a ready one.
        frameUntil([&] { return (button = named(name)) != nullptr && button->isEnabled(); });
        if (!button || !button->isEnabled())
            return ::testing::AssertionFailure() << name.toStdString() << " is not shown or not enabled";
        QTest::mouseClick(button, Qt::LeftButton);
        return ::testing::AssertionSuccess();
    }
    // Looked up afresh on each call. Null means no visible workspace, which the test takes as
    // closed.
    ZivOfflineResearchWorkspace *workspace() const { return named<ZivOfflineResearchWorkspace>(u"offline-research-workspace"_s); }

    // Read while the fixture is constructed, before SetUp() changes the locale, so TearDown() can
    // put it back.
    std::optional<AppLocale> before = TranslationLocale::current();
    LoginPage *page = nullptr;
};

TEST_F(OfflineResearchSignInFlow, TheSignInPagesEntryOpensTheResearchAndASavedDraftReopens)
{
    ASSERT_TRUE(click(u"offline-research-entry"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() != nullptr; }));
    EXPECT_EQ(workspace()->stage(), u"可视化"_s);

    // Signed out, the signed-out scope's own quant service serves the data
    // stage: its dataset panel with the import, not the missing service.
    ASSERT_TRUE(click(u"offline-stage-数据管理"_s));
    // The null check comes first because a poll may find no visible workspace.
    ASSERT_TRUE(frameUntil([&] { return workspace() && workspace()->stage() == u"数据管理"_s; }));
    ASSERT_TRUE(frameUntil([&] { return named(u"dataset-open-import"_s) != nullptr; }));
    // findChildren() also returns hidden labels, so a label with this text fails the test only
    // when it is visible.
    for (QLabel *label : workspace()->findChildren<QLabel *>())
        EXPECT_FALSE(label->isVisible() && label->text() == u"本地数据服务不可用，请重新启动 Zodu 后重试。"_s);
    ASSERT_TRUE(click(u"offline-stage-回测配置"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() && workspace()->stage() == u"回测配置"_s; }));

    // A saved draft is what the next opening shows.
    VisualStrategyDocument &draft = workspace()->findChild<QuantStrategyCompositionEditor *>()->controller().document();
    // The nodes compared below need a composition, and an existing one is kept.
    if (!draft.composition())
        draft.createComposition(true);
    // The stage holds the full research form, not the replay's compact one.
    ASSERT_TRUE(frameUntil([&] { return named(u"composition-research"_s) != nullptr; }));
    // Asked once, after the wait for the research form, so a null here does not merely mean that
    // the stage is still being built.
    EXPECT_EQ(named(u"composition-research-setup"_s), nullptr);
    EXPECT_NE(named(u"composition-research-freeze"_s), nullptr);
    test::runTask(workspace()->save());
    // Copied to a string before closing, since draft refers into the editor of the workspace about
    // to close.
    const QString savedNodes = QString::fromUtf8(Json::compact(draft.toJson().value(u"composition"_s).toObject().value(u"nodes"_s)));
    ASSERT_TRUE(click(u"offline-research-close"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() == nullptr; }));
    ASSERT_TRUE(click(u"offline-research-entry"_s));
    ASSERT_TRUE(frameUntil([&] { return workspace() != nullptr; }));
    VisualStrategyDocument &reopened = workspace()->findChild<QuantStrategyCompositionEditor *>()->controller().document();
    EXPECT_TRUE(reopened.isSaved());
    // Only the nodes are compared, as compact JSON text; differences elsewhere in the document do
    // not fail this.
    EXPECT_EQ(QString::fromUtf8(Json::compact(reopened.toJson().value(u"composition"_s).toObject().value(u"nodes"_s))), savedNodes);
    EXPECT_TRUE(AccountLocalStorage().read(ZivOfflineResearchDraft::storageKey).has_value())
        << "kept under the signed-out scope";
    ASSERT_TRUE(click(u"offline-research-close"_s));
}

} // namespace
} // namespace tavrin
