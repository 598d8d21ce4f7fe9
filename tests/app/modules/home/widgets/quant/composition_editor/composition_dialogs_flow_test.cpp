#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_node_edit_dialog.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::waitUntil;

// The editor's own dialogs over one draft, on virtual time: what each shows
// around its body, that the body follows the composition while it is open,
// and when each lets go of what it holds.
class CompositionDialogsFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousLocale_ = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
        draft_.createComposition(false);
        QuantStrategyCompositionEditor::Options options;
        options.document = &draft_;
        options.stage = u"可视化"_s;
        window_ = std::make_unique<QWidget>();
        window_->resize(1600, 1000);
        auto *column = new QVBoxLayout(window_.get());
        editor_ = new QuantStrategyCompositionEditor(std::move(options), window_.get());
        column->addWidget(editor_);
        window_->show();
        turn();
    }
    void TearDown() override
    {
        window_.reset();
        turn();
        TranslationLocale::apply(previousLocale_);
    }

    StrategyComposition &d() { return *draft_.composition(); }
    void turn()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    FullDesktopDialogRoute *route() const { return FullDesktopDialogRoute::topOf(window_.get()); }
    template <typename T = QWidget>
    T *inDialog(const QString &name) const
    {
        FullDesktopDialogRoute *shown = route();
        return shown ? shown->findChild<T *>(name) : nullptr;
    }
    // Starts the dialog's task; `done` turns true when it completes.
    void start(QCoro::Task<void> task, bool &done)
    {
        startDetached([](QCoro::Task<void> work, bool *finished) -> QCoro::Task<void> {
            co_await std::move(work);
            *finished = true;
        }(std::move(task), &done), u"a dialog of the editor"_s);
        ASSERT_TRUE(waitUntil([&] { return route() != nullptr; }));
    }

    VirtualClock clock_;
    Clock::Override useClock_{clock_};
    AppLocale previousLocale_ = TranslationLocale::fallback();
    VisualStrategyDocument draft_;
    std::unique_ptr<QWidget> window_;
    QuantStrategyCompositionEditor *editor_ = nullptr;
};

// Both data dialogs: their title and subtitle, "关闭" without a cancel
// button, a body that follows an edit made while they are open, and a task
// that completes when "关闭" closes them, changing nothing.
TEST_F(CompositionDialogsFlow, TheDataDialogsFollowTheCompositionAndCloseWithoutAChange)
{
    const QString bars = CompositionNodeEditing::add(d(), u"bars"_s).text();
    struct Case {
        const char *name;
        std::function<QCoro::Task<void>()> open;
        QString title;
        QString subtitle;
        QString body;
        // An edit made while the dialog shows, and the control it brings.
        std::function<QString()> edit;
    };
    const QList<Case> cases{
        {"data sources", [this] { return editor_->showDataSources(); }, u"数据源管理"_s,
         u"主产品决定决策时钟，其他数据按该时点向后查找最近已收盘值。"_s, u"composition-data-sources"_s,
         [this] { return u"composition-data-source-edit-"_s + CompositionNodeEditing::add(d(), u"quotes"_s).text(); }},
        {"strategy settings", [this] { return editor_->showContextSettings(); }, u"策略设置"_s, QString(),
         u"composition-context-settings"_s,
         [this] {
             CompositionContextConfiguration::configureProductScope(d(), u"fixed"_s);
             return u"composition-field-dialog-context-symbol"_s;
         }},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        bool done = false;
        ASSERT_NO_FATAL_FAILURE(start(item.open(), done));
        ASSERT_TRUE(waitUntil([&] { return inDialog(item.body) != nullptr; }));
        EXPECT_EQ(inDialog<QLabel>(u"dialogTitle"_s)->text(), item.title);
        auto *subtitle = inDialog<QLabel>(u"dialogSubtitle"_s);
        EXPECT_EQ(subtitle ? subtitle->text() : QString(), item.subtitle);
        EXPECT_EQ(inDialog(u"dialogCancel"_s), nullptr) << "no cancel button";
        auto *close = inDialog<QAbstractButton>(u"dialogConfirm"_s);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), u"关闭"_s);

        const QString brought = item.edit();
        EXPECT_TRUE(waitUntil([&] { return inDialog(brought) != nullptr; })) << brought.toStdString();
        const qint64 revision = d().revision();
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return done; }));
        EXPECT_EQ(route(), nullptr);
        EXPECT_EQ(d().revision(), revision);
    }
    EXPECT_NE(d().node(bars), nullptr);
}

// The node dialog edits a copy of the composition, which the rows of a
// closing dialog may still reach in that turn: the copy is let go, and the
// edit completes, 250 ms after the dialog closed and not before.
TEST_F(CompositionDialogsFlow, TheNodeDialogLetsGoOfItsCopy250MsAfterItCloses)
{
    const QString compare = CompositionNodeEditing::add(d(), u"compare"_s).text();
    struct Case {
        const char *name;
        QString button;
    };
    for (const Case &item : {Case{"cancelled", u"dialogCancel"_s}, Case{"saved", u"composition-node-edit-save"_s}}) {
        SCOPED_TRACE(item.name);
        bool done = false;
        ASSERT_NO_FATAL_FAILURE(start(editCompositionNode(editor_, editor_->canvas(), compare), done));
        auto *button = inDialog<QAbstractButton>(item.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return route() == nullptr; }));
        turn();
        EXPECT_FALSE(done) << "closed, on no time at all";
        clock_.advanceBy(249ms);
        EXPECT_FALSE(done) << "closed 249 ms ago";
        clock_.advanceBy(1ms);
        EXPECT_TRUE(done) << "closed 250 ms ago";
    }
}

} // namespace
} // namespace tavrin
