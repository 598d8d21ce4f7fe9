/*
 * Tests the offline research draft first on its own, then through the dialog that edits it. The
 * draft tests check the height bounds and the begin/finish pair around a save without any window.
 * The dialog tests open the workspace over a host widget and a store in a temporary directory,
 * reach the document through the workspace's editor, and compare it with what the storage holds.
 * Store and scope are shared by the openings within a test, which is how a draft saved in one
 * dialog is read back in the next.
 */
#include "app/quant/ziv/playback_panels/ziv_offline_research_button.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/layout/composition_example.h"
#include "app/quant/ziv/playback/ziv_offline_research_draft.h"
#include "app/quant/ziv/playback_panels/ziv_offline_research_workspace.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

TEST(ZivOfflineResearchDraftTest, TheBodyHeightFollowsTheWindowWithinItsBounds)
{
    // 300 and 2000 land on the bounds, 220 and 720, while 800 gives 590 between them.
    EXPECT_EQ(ZivOfflineResearchDraft::bodyHeight(300), 220);
    EXPECT_EQ(ZivOfflineResearchDraft::bodyHeight(800), 590);
    EXPECT_EQ(ZivOfflineResearchDraft::bodyHeight(2000), 720);
}

TEST(ZivOfflineResearchDraftTest, AnEditDuringASaveStaysUnsaved)
{
    VisualStrategyDocument document;
    document.createComposition(true);
    ASSERT_NE(document.composition(), nullptr);
    StrategyComposition &composition = *document.composition();
    // begin() takes the JSON to write together with the revision it belongs to. That JSON already
    // names the current revision as saved, although the document itself is marked only by
    // finish().
    const ZivOfflineResearchDraft::Save quiet = ZivOfflineResearchDraft::begin(document);
    EXPECT_EQ(quiet.json.value(u"composition"_s).toObject().value(u"savedRevision"_s), JsonValue(composition.revision()));
    ZivOfflineResearchDraft::finish(document, quiet);
    EXPECT_TRUE(document.isSaved());
    EXPECT_FALSE(composition.dirty());

    // Loading the example stands in for a user's edit, as it moves the revision on.
    CompositionExample::loadExample(composition);
    const ZivOfflineResearchDraft::Save noted = ZivOfflineResearchDraft::begin(document);
    // The user edits while the draft is written.
    CompositionExample::loadExample(composition);
    // Guards the last check: had the second load left the revision unchanged, a dirty composition
    // would say nothing about edits made during a save.
    ASSERT_NE(composition.revision(), *noted.compositionRevision);
    ZivOfflineResearchDraft::finish(document, noted);
    EXPECT_TRUE(composition.dirty()) << "the edit made during the save is not marked saved";
}

// The dialog over a store of its own under the signed-out scope.
class ZivOfflineResearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file lies in this test's own temporary directory, so a test starts without a stored
        // draft.
        store_ = test::runTask(KeyValueStore::open(dir_.filePath(u"store.json"_s)));
        host_.resize(1280, 800);
        // A child counts as visible only when its window is shown, and workspace() skips what is
        // not visible.
        host_.show();
    }
    void TearDown() override
    {
        // The dialog runs detached over the host and the store, so it is closed before these
        // members are destroyed.
        close();
        TranslationLocale::apply(before_.value_or(TranslationLocale::fallback()));
    }

    ZivOfflineResearchWorkspace *workspace() const
    {
        for (auto *found : host_.findChildren<ZivOfflineResearchWorkspace *>())
            if (found->isVisible())
                return found;
        return nullptr;
    }
    ZivOfflineResearchWorkspace *open()
    {
        // Starts the dialog without waiting for it to end; the wait below covers only its
        // appearance. On a timeout the result is null, so callers check it before use.
        startDetached(showOfflineResearch(&host_, *store_, scope_), u"the research dialog"_s);
        ZivOfflineResearchWorkspace *shown = nullptr;
        EXPECT_TRUE(test::waitUntil([&] { return (shown = workspace()) != nullptr; }));
        return shown;
    }
    void close()
    {
        // Does nothing when no dialog is open, so TearDown() may call it after a test has already
        // closed its own.
        if (FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(&host_)) {
            QPushButton *confirm = route->findChild<QPushButton *>(u"offline-research-close"_s);
            ASSERT_NE(confirm, nullptr);
            QTest::mouseClick(confirm, Qt::LeftButton);
            EXPECT_TRUE(test::waitUntil([&] { return !FullDesktopDialogRoute::topOf(&host_); }));
        }
    }
    static VisualStrategyDocument &documentOf(const ZivOfflineResearchWorkspace &shown)
    {
        // Expects the workspace to hold an editor. The reference is good only while that dialog's
        // document lives.
        return shown.findChild<QuantStrategyCompositionEditor *>()->controller().document();
    }

    std::optional<AppLocale> before_ = TranslationLocale::current();
    // Members are destroyed in reverse order: the host widget goes first, then the store, and the
    // directory with its file last.
    QTemporaryDir dir_;
    // No user is signed in.
    const AccountLocalScope scope_{u"http://127.0.0.1:1"_s, std::nullopt};
    std::unique_ptr<KeyValueStore> store_;
    QWidget host_;
};

TEST_F(ZivOfflineResearchTest, TheExampleOpensWithoutADraftAndASavedDraftIsReadBackAfterClosing)
{
    TranslationLocale::apply(AppLocale::fromName(u"zh_CN"_s));
    ZivOfflineResearchWorkspace *shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->stage(), u"可视化"_s);
    for (const QString &stage : ZivOfflineResearchDraft::stages) {
        auto *button = shown->findChild<QPushButton *>(u"offline-stage-"_s + stage);
        ASSERT_NE(button, nullptr) << stage.toStdString();
        // Only the current stage's button is bold, so the loop also checks that the others are
        // not.
        EXPECT_EQ(button->font().bold(), stage == u"可视化"_s);
    }
    // For a window 800 high this is 590.
    EXPECT_EQ(shown->parentWidget()->height(), ZivOfflineResearchDraft::bodyHeight(host_.window()->height()));
    VisualStrategyDocument &example = documentOf(*shown);
    EXPECT_FALSE(example.restoreFailed());
    // With nothing stored, the opened document must serialise exactly like a newly constructed
    // one.
    EXPECT_EQ(Json::compact(example.toJson()), Json::compact(VisualStrategyDocument().toJson())) << "the built-in example";
    // The editor's empty state makes the composition the user then edits.
    if (!example.composition())
        example.createComposition(true);
    // Turns null when the document is destroyed, so disposal can be observed without touching the
    // old object.
    const QPointer<VisualStrategyDocument> first(&example);

    QTest::mouseClick(shown->findChild<QPushButton *>(u"offline-stage-回测配置"_s), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return workspace() && workspace()->stage() == u"回测配置"_s; }));
    CompositionExample::loadExample(*example.composition());
    // Noted before the save, to be compared with the savedRevision that reaches the store.
    const qint64 edited = example.composition()->revision();
    test::runTask(workspace()->save());
    EXPECT_TRUE(example.isSaved());
    const AccountLocalStorage storage(*store_, scope_);
    const std::optional<JsonValue> stored = storage.read(ZivOfflineResearchDraft::storageKey);
    ASSERT_TRUE(stored && stored->isObject());
    EXPECT_EQ(stored->toObject().value(u"composition"_s).toObject().value(u"savedRevision"_s), JsonValue(edited));

    close();
    // close() waits only until the dialog's route is gone; the document may be destroyed later,
    // hence a wait of its own.
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull(); })) << "closing disposes the draft";
    ZivOfflineResearchWorkspace *again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->stage(), u"可视化"_s) << "each opening starts at the first stage";
    VisualStrategyDocument &read = documentOf(*again);
    EXPECT_NE(&read, first.data());
    EXPECT_TRUE(read.isSaved());
    EXPECT_EQ(Json::compact(read.toJson().value(u"composition"_s).toObject().value(u"nodes"_s)),
              Json::compact(stored->toObject().value(u"composition"_s).toObject().value(u"nodes"_s)));
}

TEST_F(ZivOfflineResearchTest, AStoredDraftThatCannotBeRestoredOpensTheExampleUnsaved)
{
    AccountLocalStorage storage(*store_, scope_);
    // A JSON object under the right key, but with a composition format that cannot be restored. It
    // is written before opening, through the same store and scope the dialog gets.
    test::runTask(storage.write(ZivOfflineResearchDraft::storageKey,
                                JsonObject{{u"composition"_s, JsonObject{{u"format"_s, u"broken"_s}}}}));
    ZivOfflineResearchWorkspace *shown = open();
    ASSERT_NE(shown, nullptr);
    VisualStrategyDocument &document = documentOf(*shown);
    // The failure is reported by the document itself, and the dialog still opens.
    EXPECT_TRUE(document.restoreFailed());
    EXPECT_FALSE(document.isSaved());
}

} // namespace
} // namespace tavrin
