/*
 * Runs the whole composition editor in a shown window, on a draft and a store kept in a temporary
 * directory, and checks what is seen and stored after edits by mouse, keyboard and controller.
 * SetUp makes the store and an empty draft; a test may fill the draft first and then calls open,
 * which builds the window around it. The views follow the composition through the event loop, so
 * settle or waitUntil has to run between an edit and the reading of its result. The painting tests
 * compare what a view kept and patched with a picture painted from nothing.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_canvas_view.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_source_section.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"
#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/widgets/quant/controllers/composition_library_rows.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_store.h"
#include "app/quant/presentation/workbench/quant_workbench_field.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/localization/translation_locale.h"
#include "app/services/account/account_local_storage.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_mouse_composer.h"
#include "support/paint_counts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QPointer>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// The editor as the quant dashboard hosts it: one draft, saved under its
// strategy id in the account's project store.
class CompositionEditorFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the Chinese locale is applied, so that TearDown can put it back for the
        // tests that follow in the same process.
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        ASSERT_TRUE(dir.isValid());
        storage = runTask(KeyValueStore::open(dir.filePath(QStringLiteral("store.json"))));
        store = std::make_unique<StrategyProjectStore>(
            AccountLocalStorage(*storage, AccountLocalScope(QStringLiteral("https://flow"), QStringLiteral("7"))));
        draft = std::make_unique<VisualStrategyDocument>();
    }
    void TearDown() override
    {
        // The window goes first: the editor was given a plain pointer to the draft, and its save
        // callback uses the draft and the store, which live on until the fixture itself is
        // destroyed.
        window.reset();
        TranslationLocale::apply(previousLocale);
    }

    // Builds a window and an editor on the current draft. The stage is the label of the page to
    // start on, 可视化 for the canvas and 代码 for the source text. A composition the test wants to be
    // there from the start has to be created before this call.
    void open(const QString &stage)
    {
        QuantStrategyCompositionEditor::Options options;
        options.document = draft.get();
        options.stage = stage;
        options.onSave = [this]() -> QCoro::Task<void> {
            StrategyComposition *composition = draft->composition();
            // Read before the save suspends. If the revision is 5 here and an edit during the wait
            // makes it 6, the composition is not marked saved, because what was written is no
            // longer what it holds. Without a composition the 0 goes unused.
            const qint64 revision = composition ? composition->revision() : 0;
            co_await store->save(QStringLiteral("strategy-1"), draft->toJson());
            // Counted after the write has been awaited, so a test that sees saves == 1 knows the
            // store has the draft.
            ++saves;
            draft->markSaved(draft->revision());
            if (composition && composition->revision() == revision)
                composition->markSaved();
        };
        window = std::make_unique<QWidget>();
        // Wide enough for the bars to show their texts; the test of the narrow section shrinks the
        // window to 840 to lose them.
        window->resize(1900, 1000);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        editor = new QuantStrategyCompositionEditor(std::move(options), window.get());
        column->addWidget(editor);
        window->show();
        settle();
    }
    // One pass may post work that a later pass delivers, such as a layout after a refresh, hence
    // four. Work that can take longer, like a dialog opening or a save, is awaited with waitUntil
    // instead.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    // A missing widget records a failure but does not end the test: null is returned, so assert on
    // the pointer before using it.
    template <typename T = QAbstractButton>
    T *find(const QString &name) const
    {
        T *found = window->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A disabled button would swallow the click silently, so it is reported as a failure here. The
    // assertions leave this helper, not the test that called it, which goes on after a failed
    // click.
    void click(const QString &name)
    {
        QAbstractButton *button = find(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    StrategyComposition &d() { return *editor->controller().d(); }
    CompositionCanvasView &canvas() { return *editor->visualSection()->canvasView(); }
    // A new composer is made for each call and gets settle as its way to let the editor catch up.
    // The helpers below go through it, so none of them can rely on state left in the composer
    // object by an earlier call.
    test::CompositionMouseComposer mouse() { return test::CompositionMouseComposer(*editor, [this] { settle(); }); }
    QPoint port(const QString &node, const QString &name, bool output) { return mouse().port(node, name, output); }
    QPoint at(double x, double y) { return mouse().at(x, y); }
    QMenu *menu() { return mouse().menu(); }
    void choose(const QString &key) { mouse().choose(key); }
    void tap(QPoint point, Qt::MouseButton button = Qt::LeftButton) { mouse().tap(point, button); }
    // A dialog and its content appear some turns after the click that opens them, so the top route
    // is polled until it holds the button. The outcome of the wait is not looked at: after a
    // timeout the last lookup gives null, which the caller has to assert on.
    QAbstractButton *dialogButton(const QString &key)
    {
        waitUntil([&] {
            FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
            return route && route->findChild<QAbstractButton *>(key);
        });
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
        return route ? route->findChild<QAbstractButton *>(key) : nullptr;
    }
    // The controller's message counts only while its widget is visible. An empty result therefore
    // means that no message is shown, whatever the controller still holds.
    QString message() { return find<QWidget>(QStringLiteral("composition-message"))->isVisible()
                                   ? editor->controller().message().value_or(QString())
                                   : QString(); }

    AppLocale previousLocale = TranslationLocale::fallback();
    // Members are destroyed in reverse order, so the directory outlives the storage whose file
    // lies in it, and the storage outlives the store built on it.
    QTemporaryDir dir;
    std::unique_ptr<KeyValueStore> storage;
    std::unique_ptr<StrategyProjectStore> store;
    std::unique_ptr<VisualStrategyDocument> draft;
    std::unique_ptr<QWidget> window;
    // Owned by window through its parent, so it is valid only as long as that window is.
    QuantStrategyCompositionEditor *editor = nullptr;
    int saves = 0;
};

TEST_F(CompositionEditorFlow, AStrategyIsComposedWithTheMouseAlone)
{
    open(QStringLiteral("可视化"));
    ASSERT_EQ(draft->composition(), nullptr);
    click(QStringLiteral("composition-create-blank"));
    // Creating the composition also saves it once without a click on the save button, which is
    // what saves == 1 checks.
    ASSERT_TRUE(waitUntil([&] { return draft->composition() && saves == 1; }));
    ASSERT_TRUE(waitUntil([&] { return window->findChild<CompositionVisualSection *>() != nullptr; }));

    const test::CompositionMouseComposer::AverageCross cross =
        mouse().drawAverageCross(*find(QStringLiteral("composition-library-add-source")));
    ASSERT_FALSE(cross.exit.isEmpty());
    const QString &bars = cross.bars;
    const QString &sma = cross.sma;
    const QString &up = cross.up;
    const QString &down = cross.down;
    const QString &entry = cross.entry;
    const QString &exit = cross.exit;
    // Counted here because the delete below is measured against it: 8 wires before, 5 after.
    EXPECT_EQ(d().wires().size(), 8);
    EXPECT_EQ(CompositionGraph::incoming(d().content(), up, u"b")->from, sma);
    EXPECT_EQ(CompositionGraph::incoming(d().content(), exit, u"condition")->from, down);

    // An incompatible input refuses and the connection stays pending;
    // Escape ends it.
    tap(port(bars, QStringLiteral("close"), true));
    tap(port(entry, QStringLiteral("condition"), false));
    EXPECT_EQ(message(), QStringLiteral("端口类型不匹配：price → bool"));
    EXPECT_TRUE(d().pendingFrom().has_value());
    QTest::keyClick(&canvas(), Qt::Key_Escape);
    EXPECT_FALSE(d().pendingFrom().has_value());

    // A right-click delete is confirmed and undone.
    const QString before = d().source();
    // A reference into the composition's nodes. It is used for the position before the delete;
    // afterwards the node is looked up by its id again.
    const CompositionNode &smaNode = *d().node(sma);
    // A point 60 right and 15 down from the card's corner lies in its header.
    tap(at(smaNode.position.x + 60, smaNode.position.y + 15), Qt::RightButton);
    choose(QStringLiteral("composition-node-menu-delete"));
    QAbstractButton *confirm = dialogButton(QStringLiteral("composition-confirm-delete"));
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The deletion follows the confirmation some turns later, so it is awaited rather than read
    // right after the click.
    ASSERT_TRUE(waitUntil([&] { return d().node(sma) == nullptr; }));
    // Three of the eight wires touched the average, the one into input b of up among them, and
    // they go together with the node.
    EXPECT_EQ(d().wires().size(), 5);
    click(QStringLiteral("composition-undo"));
    // Comparing the whole source text asks for more than the node being back: anything the undo
    // failed to restore in it would show as a difference.
    EXPECT_EQ(d().source(), before);
    click(QStringLiteral("composition-redo"));
    EXPECT_EQ(d().node(sma), nullptr);
    click(QStringLiteral("composition-undo"));
    EXPECT_EQ(d().source(), before);

    // Automatic layout records no undo step.
    const qsizetype steps = d().undoStack().size();
    click(QStringLiteral("composition-auto-layout"));
    // The step count is taken just before the click, so it does not depend on how many steps the
    // drawing and the undos above left.
    EXPECT_EQ(d().undoStack().size(), steps);
    EXPECT_TRUE(find(QStringLiteral("composition-undo"))->isEnabled());

    click(QStringLiteral("composition-check"));
    EXPECT_EQ(message(), QStringLiteral("编辑结构检查通过；请到回测回放执行原生编译与预检"));
    click(QStringLiteral("composition-save"));
    // The save runs as a coroutine, so both its message and the label of the saved state are
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return message() == QStringLiteral("策略项目已保存"); }));
    EXPECT_TRUE(waitUntil([&] { return find<QLabel>(QStringLiteral("composition-saved-state"))->text() == QStringLiteral("已保存"); }))
        << find<QLabel>(QStringLiteral("composition-saved-state"))->text().toStdString();

    // The stored draft holds the same composition.
    const VisualStrategyDocument reopened(*store->load(QStringLiteral("strategy-1")));
    ASSERT_NE(reopened.composition(), nullptr);
    EXPECT_EQ(reopened.composition()->source(), d().source());
}

TEST_F(CompositionEditorFlow, TheSourceIsEditedWithTheKeyboard)
{
    // Created before the editor opens, so that the code page has a text to show from the start.
    draft->createComposition(false);
    const QString bars = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("bars")).text();
    // Keys are typed as ASCII.
    CompositionNodeEditing::updateNode(*draft->composition(), CompositionNodeId(bars), QStringLiteral("label"),
                                       QStringLiteral("Bars"));
    open(QStringLiteral("代码"));
    QPlainTextEdit *source = find<QPlainTextEdit>(QStringLiteral("composition-source"));
    ASSERT_NE(source, nullptr);
    source->setFocus();
    QTest::keyClick(source, Qt::Key_End, Qt::ControlModifier);
    // Typing at the end breaks the JSON; the editor keeps the text while
    // it has the focus, and applying shows the decoder's message.
    QTest::keyClicks(source, QStringLiteral("x"));
    settle();
    // The typed text is pending: it is held apart from the composition until it is applied. After
    // the failed apply below the text still ends in x, while the composition keeps its one node.
    EXPECT_TRUE(d().hasPendingSource());
    EXPECT_TRUE(source->toPlainText().endsWith(u'x'));
    click(QStringLiteral("composition-source-apply"));
    EXPECT_FALSE(message().isEmpty());
    EXPECT_TRUE(source->toPlainText().endsWith(u'x'));
    EXPECT_EQ(d().nodes().size(), 1);

    // A label changed in the text and applied reaches the canvas.
    QString text = d().source();
    text.replace(QStringLiteral("\"label\": \"Bars\""), QStringLiteral("\"label\": \"Daily\""));
    // replace changes nothing if the pattern is not found, for instance after a change in the
    // spacing of the JSON. This stops the test there instead of letting it type the old text back
    // in.
    ASSERT_TRUE(text.contains(QStringLiteral("Daily")));
    // Line breaks are keys of their own; the JSON needs none.
    text.remove(u'\n');
    source->setFocus();
    // Everything is selected and deleted first, which also takes the stray x away, and then the
    // whole text is typed key by key.
    QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(source, Qt::Key_Delete);
    QTest::keyClicks(source, text);
    settle();
    click(QStringLiteral("composition-source-apply"));
    EXPECT_EQ(d().nodes().first().label, QStringLiteral("Daily"));
    EXPECT_FALSE(d().hasPendingSource());
    // The decoder's message from the failed apply has to be gone after one that succeeds.
    EXPECT_EQ(message(), QString());
}

TEST_F(CompositionEditorFlow, AFunctionIsSavedAndUsedByANode)
{
    draft->createComposition(false);
    open(QStringLiteral("可视化"));
    click(QStringLiteral("composition-library-functions"));
    QAbstractButton *create = dialogButton(QStringLiteral("composition-function-new"));
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    QAbstractButton *save = dialogButton(QStringLiteral("function-save"));
    ASSERT_NE(save, nullptr);
    // Fetched after the save button was found in the top dialog, so this is the route that holds
    // the form and not the function list it was opened from.
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
    auto *inputs = route->findChild<QPlainTextEdit *>(QStringLiteral("function-inputs"));
    auto *name = route->findChild<QLineEdit *>(QStringLiteral("function-name"));
    ASSERT_NE(inputs, nullptr);
    ASSERT_NE(name, nullptr);
    // A repeated input name keeps the dialog open with its error.
    inputs->setFocus();
    QTest::keyClick(inputs, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(inputs, Qt::Key_Return);
    QTest::keyClicks(inputs, QStringLiteral("x:price"));
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    auto *error = route->findChild<QLabel *>(QStringLiteral("function-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("FormatException: 输入须每行 name:type，名称不可重复"));
    // The refused form must not have added a function on its way to the error.
    EXPECT_TRUE(d().functions().isEmpty());
    // Eight backspaces in all take back the repeated line: this one and the seven in the loop
    // remove the 7 characters of x:price and the line break before them.
    QTest::keyClick(inputs, Qt::Key_Backspace);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(inputs, Qt::Key_Backspace);
    name->setFocus();
    // Selecting the whole name first makes the typed one replace it instead of being added to it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Breakout"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return d().functions().size() == 1; }));
    EXPECT_EQ(d().functions().first().name, QStringLiteral("Breakout"));
    // The id is part of the next key: the list's add button for this function is
    // composition-function-add-function_1.
    EXPECT_EQ(d().functions().first().id, QStringLiteral("function_1"));

    QAbstractButton *add = dialogButton(QStringLiteral("composition-function-add-function_1"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return d().nodes().size() == 1; }));
    EXPECT_EQ(d().nodes().first().kind, QStringLiteral("function"));
    EXPECT_EQ(d().nodes().first().label, QStringLiteral("Breakout"));
    // Adding a node from the list also closes the dialogs, so no route may be left on top of the
    // window.
    EXPECT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) == nullptr; }));
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The largest difference of a colour channel between two pictures.
int worstDifference(const QImage &a, const QImage &b)
{
    // The loops run over the size of a and read the same places in b, so both pictures must have
    // one size. Alpha is left out. For the pixels (10, 20, 30) and (12, 20, 27) the differences
    // are 2, 0 and 3, and the result is 3.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb left = a.pixel(x, y);
            const QRgb right = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(left) - qRed(right)), std::abs(qGreen(left) - qGreen(right)),
                              std::abs(qBlue(left) - qBlue(right))});
        }
    }
    return worst;
}

// The canvas painted anew from nothing kept (a scheme change drops all).
QImage freshPaint(CompositionCanvasView &view)
{
    // Sent and not posted, so the view has handled it before the grab on the line after next. A
    // caller that wants the kept picture must grab it before calling this function.
    QEvent repaint(QEvent::PaletteChange);
    QApplication::sendEvent(&view, &repaint);
    return view.grab().toImage();
}

// A pan paints only the strips it uncovers into a layer that wraps around
// its edges; after a run of pans (some crossing the layer's edges, some in
// both directions at once) the canvas must show what one full paint shows.
TEST_F(CompositionEditorFlow, APannedCanvasShowsWhatAFullPaintShows)
{
    // With true the draft starts from a template of connected nodes; with false it starts without
    // nodes, as the tests that add their own rely on.
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    CompositionCanvasView &view = canvas();
    editor->canvas().setTransform(QTransform::fromTranslate(-40, -30));
    // Fills the layer at this offset, so that the first pan already has something to shift and
    // patch.
    view.grab();
    // One round adds up to (124, -41), so six rounds end (744, -246) away from the start and the
    // same steps meet the layer at a different place in every round.
    const QPointF steps[] = {{-3, -2}, {-3, 2}, {17, 0}, {0, -23}, {-150, 90}, {200, -140}, {-1, -1}, {64, 33}};
    for (int round = 0; round < 6; ++round) {
        for (const QPointF step : steps) {
            editor->canvas().panBy(step);
            // Painting after each step makes each pan a patch of its own; without it the view
            // could take several pans as one larger move.
            view.grab();
        }
    }
    // Taken before freshPaint, which throws away the very layer under test.
    const QImage panned = view.grab().toImage();
    const QImage full = freshPaint(view);
    ASSERT_EQ(panned.size(), full.size());
    // Wire edges cut for a strip may round differently by a hair.
    EXPECT_LE(worstDifference(panned, full), 2);
}

// Cards are kept as images between paints, and the last pictures of what
// lies under them too; after edits that change some cards and leave
// others, or bring back wires painted before (a selection, a rename, a
// removal and its undo, a move), at a scale and an offset of a fraction
// of a pixel, the canvas shows what a paint from nothing shows.
TEST_F(CompositionEditorFlow, KeptCardsAndWiresShowWhatAFreshPaintShows)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    CompositionCanvasView &view = canvas();
    // The ids are copied, since the nodes they come from are removed, restored and changed by the
    // steps.
    const QString first = d().nodes().first().id;
    const QString last = d().nodes().last().id;
    struct Step {
        const char *name;
        std::function<void()> edit;
    };
    // The steps build on one another and their order matters: the undo brings back the card that
    // the removal took, and the move and the last selection act on the card renamed before.
    const Step steps[] = {
        {"zoomed with a fraction", [&] { editor->canvas().setTransform(QTransform(0.8, 0, 0, 0.8, -20.25, -10.5)); }},
        {"selected", [&] { CompositionNodeEditing::select(d(), CompositionNodeId(first)); }},
        {"renamed",
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(first), QStringLiteral("label"),
                                                    QStringLiteral("快线"));
             });
         }},
        {"removed",
         [&] { editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(last)); }); }},
        {"undone", [&] { editor->controller().undo(); }},
        {"moved",
         [&] {
             // The new place is worked out when the step runs, from the position the node has by
             // then. The odd offsets 37 and 11 at a scale of 0.8 give 29.6 and 8.8 pixels, so the
             // card lands between pixels.
             CompositionNodeEditing::move(
                 d(), CompositionNodeId(first),
                 CompositionPoint{d().node(first)->position.x + 37, d().node(first)->position.y + 11});
         }},
        {"unselected", [&] { CompositionNodeEditing::select(d(), CompositionNodeId(QString())); }},
    };
    const QPoint empty(view.width() - 3, view.height() - 3);
    // Checks that no card or wire lies under the corner point, as moving there has to count as
    // leaving the card.
    ASSERT_EQ(view.hitAt(empty).kind, CompositionCanvasView::Hit::Kind::none);
    QImage before = view.grab().toImage();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Hovering a card and leaving it paints the whole view twice over
        // the same cards (their images are made, then kept) and wires
        // emphasised otherwise than after the edit.
        const CompositionNode &card = d().nodes().last();
        QTest::mouseMove(&view, at(card.position.x + 60, card.position.y + 18));
        view.grab();
        QTest::mouseMove(&view, empty);
        view.grab();
        step.edit();
        settle();
        const QImage kept = view.grab().toImage();
        // Without this a step that changed nothing would pass the comparison below just as well.
        EXPECT_NE(kept, before);
        // Comes after kept was grabbed, as it drops what the view holds. Its picture then serves
        // as the state before the next step.
        const QImage fresh = freshPaint(view);
        ASSERT_EQ(kept.size(), fresh.size());
        // A card blended as one image rounds its antialiased edges by a few
        // levels; a card out of place or out of date differs by far more.
        EXPECT_LE(worstDifference(kept, fresh), 4);
        before = fresh;
    }
}

// Cards keep their texts across edits that leave their node and what feeds
// it alone; after each edit the canvas shows what a view made anew shows,
// whose texts are all made from nothing. A rename also keeps the wires'
// places and the cards' rows worked out before; a setting that changes how
// many inputs a card has, or a move, must not.
TEST_F(CompositionEditorFlow, CardsThatKeepTheirTextsPaintAsAViewMadeAnew)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    CompositionCanvasView &view = canvas();
    // The template's source, its two averages and their crossings.
    const QString bars = QStringLiteral("bars");
    const QString fast = QStringLiteral("fast");
    const QString slow = QStringLiteral("slow");
    // The steps name these nodes by id, so the test ends here if the template should no longer
    // contain them.
    ASSERT_TRUE(d().node(bars) && d().node(fast) && d().node(slow));
    // Filled by the step that adds the group. The steps capture it by reference, so the later ones
    // see the id although it is still empty when the table is built.
    QString group;
    struct Step {
        const char *name;
        std::function<void()> edit;
    };
    // The undo at the end belongs to the removal just before it and brings the data source back
    // together with the wires that left it.
    const Step steps[] = {
        {"a source renamed",
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(fast), QStringLiteral("label"),
                                                    QStringLiteral("快线"));
             });
         }},
        {"renamed again",
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(fast), QStringLiteral("label"),
                                                    QStringLiteral("快线 2"));
             });
         }},
        {"moved after a rename",
         [&] {
             CompositionNodeEditing::move(
                 d(), CompositionNodeId(fast),
                 CompositionPoint{d().node(fast)->position.x + 40, d().node(fast)->position.y + 70});
         }},
        {"a group added",
         [&] {
             editor->controller().act([&] {
                 // The group is added and moved inside one action, so the view is refreshed with
                 // the card already at its final place.
                 group = CompositionNodeEditing::add(d(), QStringLiteral("and")).text();
                 CompositionNodeEditing::move(d(), CompositionNodeId(group), CompositionPoint{650, 170});
             });
         }},
        {"an input added to the group",
         [&] {
             editor->controller().act([&] { CompositionGroupEditing::addGroupInput(d(), CompositionNodeId(group)); });
         }},
        {"the group's inputs counted anew",
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(group), QStringLiteral("inputCount"),
                                                    QStringLiteral("5"));
             });
         }},
        {"a setting typed",
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(slow), QStringLiteral("period"),
                                                    QStringLiteral("31"));
             });
         }},
        {"the data source removed",
         [&] { editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(bars)); }); }},
        {"undone", [&] { editor->controller().undo(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Also makes the view paint the state just before the edit, so that there are kept texts
        // and images for the edit to leave alone or replace.
        const QImage before = view.grab().toImage();
        step.edit();
        settle();
        const QImage kept = view.grab().toImage();
        EXPECT_NE(kept, before);
        // Shares the editor's canvas, and with it the composition and the transform, but starts
        // with nothing kept. It is made after the edit and lives for one round, so it cannot carry
        // anything over from an earlier state.
        CompositionCanvasView anew(editor->canvas());
        anew.resize(view.size());
        const QImage fresh = anew.grab().toImage();
        ASSERT_EQ(kept.size(), fresh.size());
        // The same small tolerance as for kept cards above: it allows for rounding at antialiased
        // edges and not for a text out of date.
        EXPECT_LE(worstDifference(kept, fresh), 4);
    }
}

// An edit repaints the canvas only where the cards and wires it changed
// were or now are, and the screen then shows what a paint from nothing
// shows: a part left out of the repaint, or a layer patched short of a
// change, would differ there.
TEST_F(CompositionEditorFlow, AnEditRepaintsOnlyWhatItChangedAndTheScreenShowsAFreshPaint)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    CompositionCanvasView &view = canvas();
    const QString first = d().nodes().first().id;
    const QString last = d().nodes().last().id;
    // The strip over the card's full width and the first 36 units of its height, in view
    // coordinates. It reads the position when called, so calling it before and after a move gives
    // the two different places.
    const auto header = [&](const QString &id) {
        const CompositionPoint place = d().node(id)->position;
        return QRect(at(place.x, place.y), at(place.x + CompositionCanvasGeometry::cardWidth, place.y + 36));
    };
    // Copies the pixels the window last put on screen without painting the view again; a grab
    // would paint it anew and hide a part the edit forgot to repaint. If the backing store is not
    // a QImage the result is a null image, and the size assertion below ends the test.
    const auto onScreen = [&] {
        const QImage *screen = dynamic_cast<QImage *>(window->backingStore()->paintDevice());
        return screen ? screen->copy(QRect(view.mapTo(window.get(), QPoint()), view.size())) : QImage();
    };
    struct Step {
        const char *name;
        QString card;
        std::function<void()> edit;
    };
    const Step steps[] = {
        {"removed", last,
         [&] { editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(last)); }); }},
        {"undone", last, [&] { editor->controller().undo(); }},
        {"renamed", first,
         [&] {
             editor->controller().act([&] {
                 CompositionNodeEditing::updateNode(d(), CompositionNodeId(first), QStringLiteral("label"),
                                                    QStringLiteral("快线"));
             });
         }},
        {"selected", first, [&] { CompositionNodeEditing::select(d(), CompositionNodeId(first)); }},
        {"moved", first,
         [&] {
             CompositionNodeEditing::move(
                 d(), CompositionNodeId(first),
                 CompositionPoint{d().node(first)->position.x + 37, d().node(first)->position.y + 11});
         }},
    };
    // Watches the view as an event filter and gathers the regions it paints. It is cleared before
    // each edit, so afterwards it holds what that edit caused.
    test::PaintedRegions regions;
    view.installEventFilter(&regions);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Where the card was before the edit. The region stays empty when the node does not exist
        // yet, as before the undo.
        QRegion changed = d().node(step.card) ? QRegion(header(step.card)) : QRegion();
        regions.painted = QRegion();
        step.edit();
        settle();
        // Where the card is now. A move adds a second place to the first, a removal has just the
        // old place and the undo just the new one.
        if (d().node(step.card))
            changed += header(step.card);
        // What is left after the subtraction was changed but not repainted.
        EXPECT_TRUE((changed - regions.painted).isEmpty());
        // The rectangles of a QRegion do not overlap, so their areas can be added up. Twice the
        // sum has to stay below the view's area: in a view of 1000 by 800 an edit may repaint less
        // than 400000 pixels.
        qint64 covered = 0;
        for (const QRect &part : regions.painted)
            covered += qint64(part.width()) * part.height();
        EXPECT_GT(covered, 0);
        EXPECT_LT(2 * covered, qint64(view.width()) * view.height());
        // Copied before the fresh paint, so that it still shows what the edit alone left on the
        // screen.
        const QImage screen = onScreen();
        const QImage fresh = freshPaint(view);
        ASSERT_EQ(screen.size(), fresh.size());
        // The backing store and the grab may use different pixel formats, so the screen is
        // converted before the two are compared.
        EXPECT_LE(worstDifference(screen.convertToFormat(fresh.format()), fresh), 4);
        // Lets any repaint that the palette event asked for happen now, before the region is
        // cleared, so that it does not count against the next edit.
        settle();
    }
    view.removeEventFilter(&regions);
}

// After the view moves over cards it did not show, the first edit repaints
// what the same edit repaints once the view has settled: a record of what
// the layer shows left at the view before counts every card that came into
// view as changed.
TEST_F(CompositionEditorFlow, TheFirstEditAfterAZoomOrAPanRepaintsOnlyWhatItChanged)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    CompositionCanvasView &view = canvas();
    const QPoint corner(40, 40);
    // Sends one wheel event over a fixed point near the top left corner. Qt gives wheel angles in
    // eighths of a degree and a usual notch is 15 degrees, hence 120 a notch: wheel(-3) sends -360
    // and zooms out, wheel(6) sends 720.
    const auto wheel = [&](int notches) {
        QWheelEvent event(corner, view.mapToGlobal(corner), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
        settle();
    };
    // Drags the view a third of its size up and left, a frame at a time.
    const auto pan = [&] {
        const QPoint by(-view.width() / 3, -view.height() / 3);
        QPoint from;
        // The drag has to begin on bare canvas, so points 10 apart are tried until one hits
        // nothing. A null from means that none was found yet, which works because the search
        // starts at (10, 10) and not at the origin.
        for (int y = 10; y < view.height() && from.isNull(); y += 10) {
            for (int x = 10; x < view.width() && from.isNull(); x += 10) {
                if (view.hitAt(QPoint(x, y)).kind == CompositionCanvasView::Hit::Kind::none)
                    from = QPoint(x, y);
            }
        }
        ASSERT_FALSE(from.isNull());
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        // The division comes last, so the eighth step lands exactly on from + by, where the button
        // is then released.
        for (int step = 1; step <= 8; ++step) {
            QTest::mouseMove(&view, from + by * step / 8);
            settle();
        }
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + by);
        settle();
    };
    // The cards whose headers show.
    const auto shownCards = [&] {
        // A card counts as shown when the point 60 right and 18 down from its corner, a spot in
        // its header, lies inside the view.
        QStringList shown;
        for (const CompositionNode &node : d().nodes()) {
            if (view.rect().contains(at(node.position.x + 60, node.position.y + 18)))
                shown << node.id;
        }
        return shown;
    };
    struct Move {
        const char *name;
        std::function<void()> move;
    };
    const Move moves[] = {
        {"zoomed out", [&] { wheel(-3); }},
        {"panned", [&] { pan(); }},
    };
    test::PaintedRegions regions;
    view.installEventFilter(&regions);
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        // Close in on a corner, with an edit there, so that the move brings
        // cards into view.
        editor->canvas().setTransform(QTransform());
        settle();
        wheel(6);
        editor->controller().act([&] {
            CompositionNodeEditing::updateNode(d(), CompositionNodeId(d().nodes().first().id), QStringLiteral("label"),
                                               QStringLiteral("近"));
        });
        settle();
        // The cards in view are listed on both sides of the move, as the move is of use to this
        // test only if it brings new ones in.
        const QStringList before = shownCards();
        move.move();
        const QStringList after = shownCards();
        // A card that stays in view is renamed; another comes into view.
        QString card;
        bool entered = false;
        // card ends up as the last one that shows both before and after the move, and entered
        // records that another came into view. Without a newcomer the move could not reveal a
        // stale record, so both are asserted.
        for (const QString &id : after) {
            if (before.contains(id))
                card = id;
            else
                entered = true;
        }
        ASSERT_FALSE(card.isEmpty());
        ASSERT_TRUE(entered);
        // Returns what this rename alone repainted: the region is cleared first, and settle lets
        // the repaint happen before it is read.
        const auto rename = [&](const QString &label) {
            regions.painted = QRegion();
            editor->controller().act([&] {
                CompositionNodeEditing::updateNode(d(), CompositionNodeId(card), QStringLiteral("label"), label);
            });
            settle();
            return regions.painted;
        };
        const QString name = QString::fromUtf8(move.name);
        // The label with 甲 is set twice, right after the move and again once 乙 has stood in
        // between. By the second time the view has painted and settled, so its region is the
        // measure the first one has to equal.
        const QRegion first = rename(QStringLiteral("甲 ") + name);
        rename(QStringLiteral("乙 ") + name);
        EXPECT_EQ(first, rename(QStringLiteral("甲 ") + name));
        // Two empty regions would be equal as well, so the first must hold something.
        EXPECT_FALSE(first.isEmpty());
        const QImage fresh = freshPaint(view);
        EXPECT_LE(worstDifference(view.grab().toImage().convertToFormat(fresh.format()), fresh), 4);
    }
    view.removeEventFilter(&regions);
}

// An edit and its undo change a line of the diagnostics: the lines that
// stay keep their labels, and the box shows the check's lines in order.
TEST_F(CompositionEditorFlow, TheDiagnosticsKeepTheLabelsOfLinesThatStay)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    auto *box = find<QWidget>(QStringLiteral("composition-diagnostics"));
    ASSERT_NE(box, nullptr);
    // Hidden labels are left out. The rest are sorted by their vertical place, because
    // findChildren follows the object tree and not the order on screen.
    const auto shown = [&] {
        QList<QLabel *> labels;
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->isVisibleTo(box))
                labels << label;
        }
        std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
        return labels;
    };
    const auto texts = [](const QList<QLabel *> &labels) {
        QStringList lines;
        for (QLabel *label : labels)
            lines << label->text();
        return lines;
    };
    const auto idOf = [&](const QString &kind) {
        for (const CompositionNode &node : d().nodes()) {
            if (node.kind == kind)
                return node.id;
        }
        return QString();
    };
    const QString entry = idOf(QStringLiteral("entry"));
    const QString exit = idOf(QStringLiteral("exit"));
    ASSERT_FALSE(entry.isEmpty());
    ASSERT_FALSE(exit.isEmpty());

    // The template's entry is removed to get a diagnostic line to begin with.
    editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(entry)); });
    settle();
    const QList<QLabel *> oneMissing = shown();
    ASSERT_FALSE(oneMissing.isEmpty());
    EXPECT_EQ(texts(oneMissing), editor->controller().diagnosticLines());
    // Guarded: a label made anew may take a deleted one's address.
    const QList<QPointer<QLabel>> kept(oneMissing.cbegin(), oneMissing.cend());

    editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(exit)); });
    settle();
    const QList<QLabel *> bothMissing = shown();
    EXPECT_EQ(texts(bothMissing), editor->controller().diagnosticLines());
    // Removing the exit too has to add to the lines, otherwise there would be no change for the
    // kept labels to survive.
    EXPECT_GT(bothMissing.size(), oneMissing.size());
    for (const QPointer<QLabel> &label : kept)
        EXPECT_TRUE(label && bothMissing.contains(label.data()));

    // Takes back the second removal, so the box must return to the state of oneMissing, with the
    // same labels in the same order.
    editor->controller().undo();
    settle();
    const QList<QLabel *> undone = shown();
    // Asserted and not just expected, as the loop below uses one index for both lists.
    ASSERT_EQ(undone.size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] && kept[i].data() == undone[i]) << i;
    EXPECT_EQ(texts(undone), editor->controller().diagnosticLines());
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// Going back and forth between two selections shows the kept page of
// each again: the same controls, in the same panel, with their values.
TEST_F(CompositionEditorFlow, APageShownAgainKeepsItsControls)
{
    draft->createComposition(false);
    const QString ema = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("ema")).text();
    open(QStringLiteral("可视化"));
    auto *panel = find<QWidget>(QStringLiteral("composition-properties"));
    ASSERT_NE(panel, nullptr);
    const QString key = QStringLiteral("composition-field-") + ema + QStringLiteral("-label");
    // A guarded pointer, which turns null if the panel deletes the field, so keeping the page and
    // building it again can be told apart.
    QPointer<QLineEdit> name = panel->findChild<QLineEdit *>(key);
    ASSERT_NE(name, nullptr);
    // Held for comparison: the field must come back under this same parent.
    QWidget *page = name->parentWidget();
    // The first round may still build the page of no selection; in the second both pages have been
    // shown before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(ema)); });
        settle();
        ASSERT_EQ(d().node(ema), nullptr);
        // A deleted field also counts as not shown here. That the field was kept is asserted
        // further down, once the node is back.
        EXPECT_FALSE(name && name->isVisible());
        // With the node gone nothing is selected, and the panel holds the context form, recognised
        // by its product scope select.
        EXPECT_NE(panel->findChild<QWidget *>(QStringLiteral("composition-select-context-product-scope")), nullptr);
        click(QStringLiteral("composition-undo"));
        ASSERT_NE(d().node(ema), nullptr);
        ASSERT_FALSE(name.isNull());
        EXPECT_EQ(panel->findChild<QLineEdit *>(key), name.data());
        EXPECT_EQ(name->parentWidget(), page);
        EXPECT_TRUE(name->isVisible());
        // The page may be an old one, but its value has to be the label the node has now.
        EXPECT_EQ(name->text(), d().node(ema)->label);
    }
}

// The page of no selection is made at idle while a node's page shows, and
// a removal shows it without building it; a page that scrolls and one
// that does not are laid out at the same width, so a switch between
// them lays out and measures neither again.
TEST_F(CompositionEditorFlow, ThePageOfNoSelectionIsReadyAndEveryPageKeepsOneWidth)
{
    draft->createComposition(false);
    const QString bars = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("bars")).text();
    open(QStringLiteral("可视化"));
    // Low enough for the page of the node to scroll while the page of no selection still fits. The
    // assertions on the two heights below hold the test to that.
    window->resize(1900, 560);
    settle();
    auto *panel = find<QWidget>(QStringLiteral("composition-properties"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(d().selected(), bars);
    // findChild also finds hidden widgets, so this shows that the page exists before it is needed.
    // The guarded pointer later proves that the same widget was shown and not a new one.
    QPointer<QWidget> scope = panel->findChild<QWidget *>(QStringLiteral("composition-select-context-product-scope"));
    ASSERT_FALSE(scope.isNull());
    EXPECT_FALSE(scope->isVisible());
    auto *name = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + bars + QStringLiteral("-label"));
    ASSERT_NE(name, nullptr);
    auto *scroll = panel->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The page a control stands on: the child of the scrolled holder.
    const auto pageOf = [scroll](QWidget *control) {
        // Climbs from the control until its parent is the scrolled holder. A control that does not
        // lie under the holder ends in null, which the callers assert on.
        while (control && control->parentWidget() != scroll->widget())
            control = control->parentWidget();
        return control;
    };
    QWidget *nodePage = pageOf(name);
    ASSERT_NE(nodePage, nullptr);
    ASSERT_GT(nodePage->height(), scroll->viewport()->height());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    // Measured while the scroll bar shows. The same width is expected once the bar has gone, which
    // means its room is not given to the page.
    const int viewWidth = scroll->viewport()->width();

    editor->controller().act([&] { CompositionNodeEditing::remove(d(), CompositionNodeId(bars)); });
    settle();
    ASSERT_FALSE(scope.isNull());
    EXPECT_EQ(panel->findChild<QWidget *>(QStringLiteral("composition-select-context-product-scope")), scope.data());
    EXPECT_TRUE(scope->isVisible());
    QWidget *contextPage = pageOf(scope);
    ASSERT_NE(contextPage, nullptr);
    EXPECT_LE(contextPage->height(), scroll->viewport()->height());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->viewport()->width(), viewWidth);
    EXPECT_EQ(contextPage->width(), nodePage->width());

    click(QStringLiteral("composition-undo"));
    // name was found before the removal and is used again here, so this also expects the node's
    // page to have outlived the time it was hidden.
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->viewport()->width(), viewWidth);
}

// The rule view's cards are made at idle while the canvas shows, outside
// the section's layout, and the view takes the canvas's place with them,
// laid out across it.
TEST_F(CompositionEditorFlow, TheRuleViewMadeAtIdleTakesTheCanvasPlaceWithItsCards)
{
    draft->createComposition(false);
    const QString entry = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("entry")).text();
    open(QStringLiteral("可视化"));
    settle();
    QWidget *rules = editor->visualSection()->ruleView();
    ASSERT_NE(rules, nullptr);
    // The view exists but is hidden while the canvas shows, and its card can already be found in
    // it.
    EXPECT_TRUE(rules->isHidden());
    QPointer<QWidget> card = rules->findChild<QWidget *>(QStringLiteral("rule-card-") + entry);
    ASSERT_FALSE(card.isNull());
    // Read while the canvas is visible; it is the place the rule view has to take over and the
    // canvas has to get back.
    const QRect place = canvas().geometry();

    click(QStringLiteral("composition-show-rules"));
    EXPECT_TRUE(rules->isVisible());
    EXPECT_FALSE(canvas().isVisible());
    EXPECT_EQ(rules->geometry(), place);
    EXPECT_EQ(rules->findChild<QWidget *>(QStringLiteral("rule-card-") + entry), card.data());
    // The card was made before the view had its place, so its width tells whether it was laid out
    // again when the view was shown. The comparison with half the place rules out a parent that
    // stayed narrow itself.
    EXPECT_EQ(card->width(), card->parentWidget()->width());
    EXPECT_GT(card->width(), place.width() / 2);
    click(QStringLiteral("composition-show-canvas"));
    EXPECT_EQ(canvas().geometry(), place);
}

// Without an action node the rule view shows its header, its help text
// and the hint to add an action, and no card.
TEST_F(CompositionEditorFlow, TheRuleViewOfACompositionWithoutActionsShowsOnlyItsHeaderAndHints)
{
    draft->createComposition(false);
    // A node that is not an action, so the composition is not empty and yet has nothing to make a
    // card of.
    CompositionNodeEditing::add(*draft->composition(), QStringLiteral("sma"));
    open(QStringLiteral("可视化"));
    click(QStringLiteral("composition-show-rules"));
    settle();
    QuantStrategyConditionBuilder *rules = editor->visualSection()->ruleView();
    ASSERT_TRUE(rules->isVisible());
    QStringList texts;
    for (const QLabel *label : rules->findChildren<QLabel *>()) {
        // Leaves out labels that exist but are hidden, as the view may hold parts it does not
        // show.
        if (label->isVisibleTo(rules))
            texts << label->text();
    }
    // The lists are compared as a whole, so an extra text or a different order fails as much as a
    // missing one. The expected texts go through the translation as well, which keeps the test to
    // what is shown and not to how it is worded.
    EXPECT_EQ(texts, QStringList({fullDesktopText(QStringLiteral("条件规则")),
                                  fullDesktopText(QStringLiteral("条件组与画布实时同步。全部满足 = 且，任一满足 = 或；编辑共享条件会同步影响所有引用。")),
                                  fullDesktopText(QStringLiteral("先添加入场或离场规则，再添加条件与分组。"))}));
    QStringList buttons;
    for (const QAbstractButton *button : rules->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(rules))
            buttons << button->text();
    }
    EXPECT_EQ(buttons, QStringList({fullDesktopText(QStringLiteral("添加撤单规则")), fullDesktopText(QStringLiteral("添加入场规则")),
                                    fullDesktopText(QStringLiteral("添加离场规则"))}));
    // A card that exists but is hidden would be no fault, so the name and the visibility are
    // tested together.
    for (const QWidget *card : rules->findChildren<QWidget *>()) {
        EXPECT_FALSE(card->objectName().startsWith(QStringLiteral("rule-card-")) && card->isVisibleTo(rules))
            << card->objectName().toStdString();
    }
}

// The rule view readied at idle (its cards, layout and pictures made
// aside) shows when it first shows exactly what a view made anew then
// shows, whatever changed while it was readied: a source renamed while its
// cards were being made, renamed once it was readied, or nothing.
TEST_F(CompositionEditorFlow, TheRuleViewReadiedAtIdleShowsWhatAViewMadeAnewShows)
{
    struct Case {
        const char *name;
        bool rename;
        bool readiedFirst;
    };
    // The two flags give three situations. Without readiedFirst the rename comes while the view is
    // still preparing; with it the view has finished first and has to take the change in
    // afterwards.
    for (const Case &c : {Case{"unchanged", false, true}, Case{"renamed while its cards are made", true, false},
                          Case{"renamed once readied", true, true}}) {
        SCOPED_TRACE(c.name);
        draft = std::make_unique<VisualStrategyDocument>();
        draft->createComposition(true);
        open(QStringLiteral("可视化"));
        QuantStrategyConditionBuilder *rules = editor->visualSection()->ruleView();
        // Asserted right after opening: if the view were ready already, a rename could not fall
        // into the making of its cards.
        ASSERT_TRUE(rules->preparing());
        const auto ready = [&] {
            // The number of turns is bounded, so a view that does not finish fails the test
            // instead of hanging it.
            for (int turn = 0; turn < 10000 && rules->preparing(); ++turn)
                QApplication::processEvents();
            ASSERT_FALSE(rules->preparing());
        };
        if (c.readiedFirst)
            ready();
        if (c.rename)
            editor->controller().act([&] {
                CompositionNodeEditing::updateNode(d(), CompositionNodeId(QStringLiteral("fast")),
                                                   QStringLiteral("label"), QStringLiteral("快线 R"));
            });
        // Waits for what the rename set going. If nothing is left to prepare it returns at once.
        ready();
        click(QStringLiteral("composition-show-rules"));
        const QImage shown = rules->grab().toImage();
        // Uses the same controller and the same parent, so it sees the same composition, font and
        // palette. It is refreshed directly instead of being readied at idle, and it goes away at
        // the end of the round.
        QuantStrategyConditionBuilder anew(editor->controller(), nullptr, rules->parentWidget());
        anew.setGeometry(rules->geometry());
        anew.refresh();
        anew.show();
        settle();
        // Equal to the pixel, without a tolerance, since both views paint the same way and differ
        // just in when their parts were made.
        EXPECT_EQ(shown, anew.grab().toImage());
        const QList<CompositionConditionCard> cards = anew.rules().cards();
        EXPECT_EQ(rules->rules().cards(), cards);
        // Two views that both missed the rename would still look alike. The texts of the cards and
        // their direct children therefore have to contain the new name when there was a rename,
        // and must not otherwise.
        QString shownTexts;
        for (const CompositionConditionCard &card : cards) {
            shownTexts += card.condition.currentLabel + card.condition.description;
            for (const CompositionConditionSlot &slot : card.condition.children)
                shownTexts += slot.currentLabel + slot.description;
        }
        EXPECT_EQ(shownTexts.contains(QStringLiteral("快线 R")), c.rename);
    }
}

// In a narrow panel the section still holds the library, the canvas and
// the whole property panel; the bars' text buttons show icons only.
TEST_F(CompositionEditorFlow, ANarrowSectionKeepsThePropertyPanelInView)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    struct Case {
        int width;
        bool compact;
    };
    // Narrow, wide and narrow again, so the bars are checked in both directions: giving up their
    // texts and getting them back.
    for (const Case &c : {Case{840, true}, Case{1900, false}, Case{840, true}}) {
        SCOPED_TRACE(c.width);
        window->resize(c.width, 900);
        settle();
        CompositionVisualSection *section = editor->visualSection();
        EXPECT_EQ(section->compactBars(), c.compact);
        auto *panel = find<QWidget>(QStringLiteral("composition-properties"));
        ASSERT_NE(panel, nullptr);
        // The panel's rectangle in the coordinates of the section, whatever widgets lie between
        // the two.
        const QRect inSection(panel->mapTo(section, QPoint(0, 0)), panel->size());
        EXPECT_LE(inSection.right(), section->width()) << inSection.right();
        EXPECT_EQ(panel->width(), 290);
        for (const QString &name : {QStringLiteral("composition-fit"), QStringLiteral("composition-auto-layout"),
                                    QStringLiteral("composition-context-settings-button")}) {
            auto *button = qobject_cast<QToolButton *>(find(name));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolButtonStyle(), c.compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
            // A button without its text has to name itself in a tooltip; with the text shown the
            // tooltip is empty.
            EXPECT_EQ(button->toolTip().isEmpty(), !c.compact);
            const QRect box(button->mapTo(section, QPoint(0, 0)), button->size());
            // The button has to end left of the panel, so the bar may not run under it when the
            // section gets narrow.
            EXPECT_LT(box.right(), inSection.left()) << name.toStdString();
        }
    }
}

// The properties panel of a selected card: each keystroke in its name
// field is one undoable change, the field keeps its focus and caret while
// the panel follows the edits, and undo puts the old name back into it.
TEST_F(CompositionEditorFlow, ANodeIsRenamedInThePropertiesPanel)
{
    draft->createComposition(false);
    const QString ema = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("ema")).text();
    open(QStringLiteral("可视化"));
    auto *panel = find<QWidget>(QStringLiteral("composition-properties"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + ema + QStringLiteral("-label")), nullptr);
    auto *name = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + ema + QStringLiteral("-label"));
    ASSERT_NE(name, nullptr);
    const qsizetype steps = d().undoStack().size();
    QTest::mouseClick(name, Qt::LeftButton);
    // The click puts the caret wherever it fell, so it is moved to the end; false means without
    // selecting.
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("ab"));
    settle();
    EXPECT_EQ(d().node(ema)->label, QStringLiteral("EMAab"));
    // One step for each key: EMA becomes EMAa and then EMAab. The undo below therefore takes back
    // the b alone.
    EXPECT_EQ(d().undoStack().size(), steps + 2);
    auto *still = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + ema + QStringLiteral("-label"));
    EXPECT_EQ(still, name);
    EXPECT_TRUE(name->hasFocus());
    click(QStringLiteral("composition-undo"));
    EXPECT_EQ(d().node(ema)->label, QStringLiteral("EMAa"));
    // Looked up again and not reused, so this part holds whether the undo kept the field or
    // replaced it.
    name = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + ema + QStringLiteral("-label"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("EMAa"));
    // Position 4 is the end of EMAa, where the caret belongs after the b is gone.
    EXPECT_EQ(name->cursorPosition(), 4);
    // The period through its value field, then with no node the context form.
    auto *period = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-setting-") + ema + QStringLiteral("-period"));
    ASSERT_NE(period, nullptr);
    // With everything selected the 9 replaces the old period, so a single key gives the full new
    // value.
    period->selectAll();
    QTest::keyClicks(period, QStringLiteral("9"));
    settle();
    EXPECT_EQ(d().node(ema)->settings.value(u"period"), QStringLiteral("9"));
    // An empty id clears the selection.
    CompositionNodeEditing::select(d(), CompositionNodeId(QString()));
    settle();
    EXPECT_NE(panel->findChild<QWidget *>(QStringLiteral("composition-select-context-product-scope")), nullptr);
}

// A rename reaches the texts that name the node (its wires) without
// building the page again, and an input's select offers its sources when
// it opens.
TEST_F(CompositionEditorFlow, ARenameReachesTheWiresInPlaceAndAnInputListsItsSourcesWhenOpened)
{
    draft->createComposition(false);
    const QString bars = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("bars")).text();
    const QString ema = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("ema")).text();
    const QString up = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("crossUp")).text();
    // A chain from the bars through the average to input a of the crossing. The average then has
    // one wire in and one out, and input b of the crossing stays free for the second half of the
    // test.
    CompositionWireEditing::connect(*draft->composition(), CompositionNodeId(bars),
                                    CompositionPortId(QStringLiteral("close")), CompositionNodeId(ema),
                                    CompositionPortId(QStringLiteral("price")));
    CompositionWireEditing::connect(*draft->composition(), CompositionNodeId(ema),
                                    CompositionPortId(QStringLiteral("value")), CompositionNodeId(up),
                                    CompositionPortId(QStringLiteral("a")));
    // Selected explicitly, because adding a node selects it and the crossing was added last.
    CompositionNodeEditing::select(*draft->composition(), CompositionNodeId(ema));
    open(QStringLiteral("可视化"));
    auto *panel = find<QWidget>(QStringLiteral("composition-properties"));
    ASSERT_NE(panel, nullptr);
    // Counts visible labels that contain the name. The name field is a line edit and not a label,
    // so it is not counted.
    const auto naming = [panel](const QString &name) {
        int count = 0;
        for (const QLabel *label : panel->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().contains(name))
                ++count;
        }
        return count;
    };
    const QList<QLabel *> before = panel->findChildren<QLabel *>();
    auto *name = panel->findChild<QLineEdit *>(QStringLiteral("composition-field-") + ema + QStringLiteral("-label"));
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("xy"));
    settle();
    // Both wires, into and out of the node, name it anew; no label was made.
    EXPECT_EQ(naming(QStringLiteral("EMAxy")), 2);
    // Compares the pointers of the labels in order: one that was built again, added or dropped
    // would make the lists differ.
    EXPECT_EQ(panel->findChildren<QLabel *>(), before);
    click(QStringLiteral("composition-undo"));
    // EMAxy contains EMAx, so the count of EMAx alone would not show that the old text is gone.
    EXPECT_EQ(naming(QStringLiteral("EMAxy")), 0);
    EXPECT_EQ(naming(QStringLiteral("EMAx")), 2);

    CompositionNodeEditing::select(d(), CompositionNodeId(up));
    settle();
    QAbstractButton *input = find(QStringLiteral("composition-select-input-") + up + QStringLiteral("-b"));
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input, Qt::LeftButton);
    settle();
    // The menu is found in the window by the name of its field with -menu added.
    auto *menu = window->findChild<QFrame *>(QStringLiteral("composition-select-input-") + up + QStringLiteral("-b-menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->findChild<QAbstractButton *>(QStringLiteral("composition-option-") + ema + QStringLiteral("|value")), nullptr);
    EXPECT_NE(menu->findChild<QAbstractButton *>(QStringLiteral("composition-option-") + bars + QStringLiteral("|close")), nullptr);
    // The sources listed are outputs of the other nodes; the crossing's own result must not be
    // offered as its input.
    EXPECT_EQ(menu->findChild<QAbstractButton *>(QStringLiteral("composition-option-") + up + QStringLiteral("|result")), nullptr);
    menu->close();
    settle();
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

// The data sources dialog edits or adds a data node and closes; the
// strategy settings dialog follows the composition while it is open.
TEST_F(CompositionEditorFlow, DataSourcesAndStrategySettingsAreEditedInTheirDialogs)
{
    draft->createComposition(true);
    open(QStringLiteral("可视化"));
    QString bars;
    for (const CompositionNode &node : d().nodes()) {
        if (node.kind == u"bars" && bars.isEmpty())
            bars = node.id;
    }
    ASSERT_FALSE(bars.isEmpty());
    // Cleared first, so that the selection checked after the dialog closes can only come from its
    // edit button.
    CompositionNodeEditing::select(d(), CompositionNodeId(QString()));
    settle();
    click(QStringLiteral("composition-data-sources-button"));
    QAbstractButton *edit = dialogButton(QStringLiteral("composition-data-source-edit-") + bars);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) == nullptr; }));
    EXPECT_EQ(d().selected(), bars);

    const qsizetype nodes = d().nodes().size();
    click(QStringLiteral("composition-data-sources-button"));
    QAbstractButton *add = dialogButton(QStringLiteral("composition-data-source-add"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) == nullptr; }));
    // Exactly one node was added, and as the last in the list its kind can be checked there.
    EXPECT_EQ(d().nodes().size(), nodes + 1);
    EXPECT_EQ(d().nodes().last().kind, QStringLiteral("bars"));

    click(QStringLiteral("composition-context-settings-button"));
    ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
    // The symbol has no field yet. It appears once the product scope is set to fixed, which is how
    // the test sees the open dialog follow the composition.
    EXPECT_EQ(route->findChild<QLineEdit *>(QStringLiteral("composition-field-dialog-context-symbol")), nullptr);
    auto *scope = route->findChild<QWidget *>(QStringLiteral("composition-select-dialog-product-scope"));
    ASSERT_NE(scope, nullptr);
    QuantWorkbenchSelect *select = nullptr;
    // The dialog's children give the field by name, but the menu belongs to the select around it,
    // so the select is found by asking which one has this field.
    for (QuantWorkbenchSelect *candidate : route->findChildren<QuantWorkbenchSelect *>())
        select = candidate->field() == scope ? candidate : select;
    ASSERT_NE(select, nullptr);
    QTest::mouseClick(scope, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return select->menu() != nullptr; }));
    auto *fixed = select->menu()->findChild<QAbstractButton *>(QStringLiteral("composition-option-fixed"));
    ASSERT_NE(fixed, nullptr);
    QTest::mouseClick(fixed, Qt::LeftButton);
    settle();
    EXPECT_EQ(d().settings().value(u"productScope"), QStringLiteral("fixed"));
    // The same route is searched, as the dialog stays open and rebuilds its form after the choice.
    EXPECT_TRUE(waitUntil([&] {
        return route->findChild<QLineEdit *>(QStringLiteral("composition-field-dialog-context-symbol")) != nullptr;
    }));
    QTest::keyClicks(route->findChild<QLineEdit *>(QStringLiteral("composition-field-dialog-context-symbol")),
                     QStringLiteral("ETH"));
    // The typed symbol is in the settings without a confirming click.
    EXPECT_EQ(d().settings().value(u"symbol"), QStringLiteral("ETH"));
}

// The views carry the texts and colours of when they were made: a
// language and a scheme chosen while the editor shows (what the display
// settings do, told to every window) reach its bars, the library, the
// project actions and the property panel, and the selection stays.
TEST_F(CompositionEditorFlow, ALanguageAndSchemeChosenWhileItShowsReachEveryView)
{
    draft->createComposition(false);
    const QString ema = CompositionNodeEditing::add(*draft->composition(), QStringLiteral("ema")).text();
    open(QStringLiteral("可视化"));
    ASSERT_EQ(d().selected(), ema);
    // The first heading, and the first item whose name each language words
    // its own way.
    QString category;
    QString entry;
    QString entryKind;
    // An item qualifies when its Japanese name differs from both its own label and its English
    // name. The test goes from Chinese to Japanese to English, so a view left in the language
    // before would then show a wrong text.
    for (const CompositionLibraryRow &row : compositionLibraryRows(d(), QString())) {
        if (row.kind == CompositionLibraryRow::Kind::category && category.isEmpty())
            category = row.label;
        const QString japanese = desktopTextForLanguage(row.label, QStringLiteral("ja"));
        if (row.kind == CompositionLibraryRow::Kind::entry && entry.isEmpty() && japanese != row.label
            && japanese != desktopTextForLanguage(row.label, QStringLiteral("en"))) {
            entry = row.label;
            entryKind = row.value;
        }
    }
    ASSERT_FALSE(category.isEmpty());
    ASSERT_FALSE(entry.isEmpty());
    // Climbs from the line edit to the field around it, whose label is wanted. It looks everything
    // up at each call, since the views, and the line edit with them, may be replaced in the
    // meantime.
    const auto nameLabel = [&]() -> QString {
        const QString key = QStringLiteral("composition-field-") + ema + QStringLiteral("-label");
        for (QWidget *up = window->findChild<QLineEdit *>(key); up; up = up->parentWidget()) {
            if (auto *field = qobject_cast<QuantWorkbenchField *>(up))
                return field->labelView() ? field->labelView()->text() : QString();
        }
        return QStringLiteral("(no name field)");
    };
    // A missing button gives a text that matches no translation, so the wait below goes on while
    // the views are being made again, and a final failure names what is missing.
    const auto buttonText = [&](const QString &name) {
        auto *button = window->findChild<QAbstractButton *>(name);
        return button ? button->text() : QStringLiteral("(no ") + name + u')';
    };
    const auto labelText = [&](const QString &name) {
        auto *label = window->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("(no ") + name + u')';
    };
    // source is the Chinese text and text a function that reads the widget as it is at that
    // moment; a stored pointer or string could belong to a view that has since been replaced.
    struct Shown {
        const char *what;
        QString source;
        std::function<QString()> text;
    };
    const QList<Shown> texts = {
        {"project action", QStringLiteral("检查策略"), [&] { return buttonText(QStringLiteral("composition-check")); }},
        {"section bar", QStringLiteral("节点画布"), [&] { return buttonText(QStringLiteral("composition-show-canvas")); }},
        {"library heading", category, [&] { return labelText(QStringLiteral("composition-library-category")); }},
        {"library item", entry, [&] { return buttonText(QStringLiteral("composition-library-") + entryKind); }},
        {"property label", QStringLiteral("名称"), nameLabel},
    };
    const QStringList bars = {QStringLiteral("composition-section-bar"), QStringLiteral("composition-edit-bar"),
                              QStringLiteral("composition-status-bar")};
    // The theme applies to the whole application. The guard puts the light one back even when an
    // assertion leaves the test early; the locale is restored by TearDown.
    const auto lightAgain = qScopeGuard([] { ApplicationThemeInstaller::apply(*qApp, Brightness::light); });
    struct Look {
        AppLocale locale;
        Brightness scheme;
    };
    // Each look changes the language and the scheme together. Ending on the light one also checks
    // the way back from dark.
    for (const Look &look : {Look{AppLocale(QStringLiteral("ja"), QStringLiteral("JP")), Brightness::dark},
                             Look{AppLocale(QStringLiteral("en"), QStringLiteral("US")), Brightness::light}}) {
        const QString language = look.locale.languageCode();
        SCOPED_TRACE(language.toStdString());
        TranslationLocale::apply(look.locale);
        ApplicationThemeInstaller::apply(*qApp, look.scheme);
        // The views are made again a turn after the change.
        const auto shown = [&](const Shown &text) { return text.text() == desktopTextForLanguage(text.source, language); };
        // Waits for the texts to be right together; the loop after it then reports by name which
        // of them are not.
        EXPECT_TRUE(waitUntil([&] { return std::all_of(texts.begin(), texts.end(), shown); }));
        for (const Shown &text : texts)
            EXPECT_EQ(text.text(), desktopTextForLanguage(text.source, language)) << text.what;
        // Read after the scheme was applied, so the bars are compared with the colour that now
        // holds and a bar still painted for the earlier scheme fails.
        const QColor bar = CompositionColors::of(editor).bar;
        for (const QString &name : bars) {
            auto *shownBar = window->findChild<QWidget *>(name);
            ASSERT_NE(shownBar, nullptr) << name.toStdString();
            EXPECT_EQ(shownBar->palette().color(QPalette::Window), bar) << name.toStdString();
        }
        EXPECT_EQ(d().selected(), ema);
    }
    EXPECT_FALSE(FullDesktopPalette::isDark(editor));
}

} // namespace
} // namespace tavrin
