/*
 * Tests the visual strategy editor by itself, without the dashboard around it. Most tests change a
 * draft directly or through the editor's widgets, call settle, and then compare the visible
 * widgets with the draft, which both sides share. The tests after the tab bar build their own
 * drafts: one with 200 wires, so that a worker thread paints the picture and the test has to wait
 * for it, and one with parameters the editor does not know. The last ones go through the save and
 * rename dialogs. Widgets are found by object names that carry node ids and Chinese labels, so the
 * locale is set to Chinese before an editor is built.
 */
#include "app/modules/home/widgets/quant/visual_strategy/quant_visual_strategy_editor.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_canvas_geometry.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_canvas.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/financial_text/financial_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace tavrin {
namespace {

// The editor on the example draft, in Chinese, in a window of its own.
class VisualEditorView : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
        // The editor works on the fixture's own draft, so a test can change draft and see it in
        // the widgets after settle. The save callback finishes at once and stores nothing.
        editor = std::make_unique<QuantVisualStrategyEditor>(draft, [](JsonObject) -> QCoro::Task<void> { co_return; });
        editor->resize(1280, 800);
        editor->show();
        settle();
    }
    void TearDown() override
    {
        // The editor goes before the locale is put back, so it does not have to follow that
        // change, and before the draft it works on.
        editor.reset();
        TranslationLocale::apply(previous);
    }
    void settle()
    {
        // Handling one event can post another, so the queue is run three times before the refresh
        // brings the widgets up to date.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        editor->refresh();
    }
    template <typename T = QWidget>
    T *named(const QString &name) const
    {
        // The editor keeps hidden widgets, such as property rows for later use, so a match counts
        // only while it is visible. A null result therefore means hidden or absent.
        for (T *found : editor->findChildren<T *>(name))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    bool enabled(const QString &label) const
    {
        auto *button = named<QAbstractButton>(QStringLiteral("visual-action-") + label);
        // A button that is not visible gives false just like a disabled one.
        return button && button->isEnabled();
    }
    void commit(const QString &name, const QString &text)
    {
        auto *field = named<QLineEdit>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setText(text);
        // The text is set in one go and Return commits it. The field is not touched after settle,
        // because a commit may change which rows are shown.
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    bool showsError(const QString &name) const { return named(name + QStringLiteral("-error")) != nullptr; }

    AppLocale previous = TranslationLocale::fallback();
    VisualStrategyDocument draft;
    // Declared after draft so that it would also be destroyed before it, as members are destroyed
    // in reverse order.
    std::unique_ptr<QuantVisualStrategyEditor> editor;
};

TEST_F(VisualEditorView, WithoutASelectionCopyAndDeleteAreOffAndTheRestStaysOn)
{
    // The example draft starts with a node selected. This also proves that the button can be
    // found, which gives the later false its meaning.
    EXPECT_TRUE(enabled(QStringLiteral("复制节点")));
    draft.select(QString());
    settle();
    EXPECT_FALSE(enabled(QStringLiteral("复制节点")));
    EXPECT_FALSE(enabled(QStringLiteral("删除节点")));
    for (const char *label : {"放大", "缩小", "适应画布", "选择节点"})
        EXPECT_TRUE(enabled(QString::fromUtf8(label))) << label;
    EXPECT_TRUE(named(QStringLiteral("visual-auto-layout"))->isEnabled());
    EXPECT_NE(named(QStringLiteral("visual-properties-content")), nullptr);
    // Changing the selection is not an edit, so there is nothing to undo.
    EXPECT_EQ(draft.undoHistory().size(), 0);
}

// Data enters the graph at bars and leaves it at order, so these two have one port each, while a
// node in between, such as ema, has both.
TEST_F(VisualEditorView, BarsHaveOnlyAnOutputAndOrdersOnlyAnInput)
{
    EXPECT_NE(named(QStringLiteral("visual-port-bars-out")), nullptr);
    EXPECT_EQ(named(QStringLiteral("visual-port-bars-in")), nullptr);
    EXPECT_NE(named(QStringLiteral("visual-port-order-in")), nullptr);
    EXPECT_EQ(named(QStringLiteral("visual-port-order-out")), nullptr);
    EXPECT_NE(named(QStringLiteral("visual-port-ema-in")), nullptr);
    EXPECT_NE(named(QStringLiteral("visual-port-ema-out")), nullptr);
    // The first layout fitted the graph.
    EXPECT_TRUE(editor->controller().fitted());
}

TEST_F(VisualEditorView, FieldsRefuseKeepTheTextAndAcceptPerNode)
{
    draft.select(QStringLiteral("ema"));
    settle();
    const QString period = QStringLiteral("visual-field-ema-period");
    commit(period, QStringLiteral("0"));
    EXPECT_TRUE(showsError(period));
    // The field and the draft differ on purpose here: the field keeps the refused 0 for the user
    // to correct, while the draft stays at 20.
    EXPECT_EQ(named<QLineEdit>(period)->text(), QStringLiteral("0"));
    EXPECT_EQ(draft.node(u"ema")->parameters.value(u"period"), JsonValue(20));
    // Leaving again with the same refused text keeps the error.
    commit(period, QStringLiteral("0"));
    EXPECT_TRUE(showsError(period));
    commit(period, QStringLiteral("25"));
    EXPECT_FALSE(showsError(period));
    EXPECT_EQ(draft.node(u"ema")->parameters.value(u"period"), JsonValue(25));

    // An unchanged text commits the same value, which adds no undo step.
    const qsizetype steps = draft.undoHistory().size();
    // 25 is already the draft's value, so the history must not grow; otherwise leaving a field
    // untouched would cost the user an extra undo.
    commit(period, QStringLiteral("25"));
    EXPECT_EQ(draft.undoHistory().size(), steps);

    // A refused text on one node is gone on another of the same kind.
    commit(period, QStringLiteral("abc"));
    // Adding also selects the new node, so the rows now belong to it and the ema field is no
    // longer found under its old name.
    draft.add(VisualNodeKind::ema);
    const QString other = draft.nodes().last().id;
    settle();
    EXPECT_EQ(named<QLineEdit>(period), nullptr);
    auto *fresh = named<QLineEdit>(QStringLiteral("visual-field-") + other + QStringLiteral("-period"));
    ASSERT_NE(fresh, nullptr);
    // The new node shows its default of 20, neither the refused abc nor the 25 of the first node.
    EXPECT_EQ(fresh->text(), QStringLiteral("20"));

    // An undo brings the field the draft's value and clears its error.
    commit(QStringLiteral("visual-field-") + other + QStringLiteral("-period"), QStringLiteral("-1"));
    draft.select(QStringLiteral("ema"));
    settle();
    // The last step in the history is the added node, as the refused -1 never became an edit. The
    // undo takes that node back and leaves the earlier 25 in place.
    draft.undo();
    settle();
    EXPECT_EQ(draft.node(u"ema")->parameters.value(u"period"), JsonValue(25));
}

TEST_F(VisualEditorView, ANodeOfAKindShownBeforeGetsItsOwnValuesNamesAndEditsInTheSameRows)
{
    draft.select(QStringLiteral("ema"));
    settle();
    const QString period = QStringLiteral("visual-field-ema-period");
    // The pointer is kept to compare identity later: the same address after a change of node means
    // that the row was reused and not built again.
    QLineEdit *rows = named<QLineEdit>(period);
    ASSERT_NE(rows, nullptr);
    commit(period, QStringLiteral("0"));
    ASSERT_TRUE(showsError(period));

    // Away to another kind and back: the same rows, clean, with the draft's value.
    draft.select(QStringLiteral("rsi"));
    settle();
    EXPECT_EQ(named(period), nullptr);
    draft.select(QStringLiteral("ema"));
    settle();
    // Reuse carries a risk of stale state, so the same widget must now show the draft's 20 in
    // place of the refused 0, and no error.
    EXPECT_EQ(named<QLineEdit>(period), rows);
    EXPECT_EQ(rows->text(), QStringLiteral("20"));
    EXPECT_FALSE(showsError(period));

    // Another node of the kind takes the rows under its own names; an edit
    // there changes that node alone, and no field keeps the first node's name.
    draft.add(VisualNodeKind::ema);
    const QString other = draft.nodes().last().id;
    settle();
    const QString otherPeriod = QStringLiteral("visual-field-") + other + QStringLiteral("-period");
    EXPECT_EQ(named<QLineEdit>(otherPeriod), rows);
    // findChildren is used directly because named skips hidden widgets. A hidden field still
    // carrying the ema name would be found here.
    EXPECT_TRUE(editor->findChildren<QWidget *>(period).isEmpty());
    // The edit goes through the reused widget. If it were still bound to the first node, the 30
    // would land on ema and both checks below would fail.
    commit(otherPeriod, QStringLiteral("30"));
    EXPECT_EQ(draft.node(other)->parameters.value(u"period"), JsonValue(30));
    EXPECT_EQ(draft.node(u"ema")->parameters.value(u"period"), JsonValue(20));
}

TEST_F(VisualEditorView, OnlyRsiShowsItsOutputsAndAWireRemovedLeavesNoConnections)
{
    draft.select(QStringLiteral("rsi"));
    settle();
    for (const char *key : {"period", "price", "method", "threshold"})
        EXPECT_NE(named(QStringLiteral("visual-field-rsi-") + QString::fromLatin1(key)), nullptr) << key;
    // RSI is an output switch kept among the node's parameters. It must not turn up as an ordinary
    // field beside period or price.
    EXPECT_EQ(named(QStringLiteral("visual-field-rsi-RSI")), nullptr);
    auto *oversold = named<QCheckBox>(QStringLiteral("visual-output-Oversold"));
    ASSERT_NE(oversold, nullptr);
    // The click writes the flag into the node's parameters at once, with no Return or confirm
    // step.
    QTest::mouseClick(oversold, Qt::LeftButton);
    EXPECT_EQ(draft.node(u"rsi")->parameters.value(u"Oversold"), JsonValue(true));
    draft.select(QStringLiteral("ema"));
    settle();
    EXPECT_EQ(named(QStringLiteral("visual-output-Oversold")), nullptr);

    // The order node has one wire; removing it shows "暂无连接".
    draft.select(QStringLiteral("order"));
    // The tab is set through the controller, since this test is about what the tab shows and not
    // about clicking it.
    editor->controller().setPropertyTab(QStringLiteral("输出与连接"));
    settle();
    auto *remove = named<QAbstractButton>(QStringLiteral("visual-action-移除连线"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    bool empty = false;
    // The notice is looked up by its text among the visible labels, because a hidden label with
    // the same words would prove nothing.
    for (QLabel *label : editor->findChildren<QLabel *>())
        empty = empty || (label->isVisible() && label->text() == QStringLiteral("暂无连接"));
    EXPECT_TRUE(empty);
}

TEST_F(VisualEditorView, AddingWhileTheCodeViewShowsReturnsToTheCanvasAndRefits)
{
    QTest::mouseClick(named(QStringLiteral("visual-code-toggle")), Qt::LeftButton);
    settle();
    ASSERT_NE(named(QStringLiteral("visual-code-preview")), nullptr);
    // Half scale with an offset of (3, 4) stands in for a view the user has moved. If adding a
    // node did not refit, this transform would still be there at the end.
    editor->controller().setTransformation(QTransform(0.5, 0, 0, 0.5, 3, 4));
    QTest::mouseClick(named(QStringLiteral("visual-library-macd")), Qt::LeftButton);
    settle();
    EXPECT_EQ(named(QStringLiteral("visual-code-preview")), nullptr);
    EXPECT_NE(named(QStringLiteral("visual-node-") + draft.nodes().last().id), nullptr);
    // The bounds already include the added node, so the fit has to run after the add and not on
    // the earlier graph.
    EXPECT_EQ(editor->controller().transformation(),
              *VisualCanvasGeometry::fit(editor->controller().viewport(), draft.bounds()));
}

TEST_F(VisualEditorView, AWheelNotchZoomsAboutThePointerAndTheCardsFollowOnceItSettles)
{
    VisualStrategyCanvas *canvas = editor->canvas();
    const QTransform before = editor->controller().transformation();
    const QPointF at(200, 150);
    // An angle delta of 120 is one notch of a common wheel. The position is passed both local to
    // the canvas and global.
    QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the new transform can be checked without a settle.
    QApplication::sendEvent(canvas, &wheel);
    // One notch scales by 1.1 and keeps the point under the pointer fixed: something 100 pixels to
    // the right of (200, 150) ends up 110 pixels to its right.
    const QTransform expected = VisualCanvasGeometry::zoomAt(before, 1.1, at);
    EXPECT_EQ(editor->controller().transformation(), expected);
    // While the wheel turns the cards are under the scaled picture.
    settle();
    // Hidden cards are skipped by named, so null here means that the card is not showing during
    // the zoom.
    EXPECT_EQ(named(QStringLiteral("visual-node-ema")), nullptr);
    // Ends the zoom by hand, so the test need not wait for the wheel to come to rest.
    canvas->settleZoom();
    settle();
    QWidget *card = named(QStringLiteral("visual-node-ema"));
    ASSERT_NE(card, nullptr);
    // The card's place is its slot in draft coordinates taken through the view transform, then
    // grown outward to whole pixels, as widget geometry is integral.
    EXPECT_EQ(card->geometry(), expected.mapRect(VisualCanvasGeometry::slot(draft.node(u"ema")->position)).toAlignedRect());
}

TEST_F(VisualEditorView, AChangeOfLanguageShowsTheStatesAndCountsInIt)
{
    // The new node makes the draft unsaved, raises the count from seven to eight and has no wire
    // on its input, so the texts checked below have something to say.
    draft.add(VisualNodeKind::boll);
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    settle();
    EXPECT_EQ(named<QLabel>(QStringLiteral("visual-save-status"))->text(), QStringLiteral("Unsaved"));
    EXPECT_EQ(named<QLabel>(QStringLiteral("visual-canvas-count"))->text(), QStringLiteral("Visual strategy · 8 nodes"));
    // The controller's own texts are Chinese, and shownText turns them into the current language
    // on the way to the screen. The error tab, last in the list, has its count carried over as
    // well.
    EXPECT_EQ(VisualStrategyEditorController::shownText(editor->controller().consoleTabs().constLast()),
              QStringLiteral("Errors (2)"));
    // The message holds a node title in front of the translated part, so the title must pass
    // through while the rest changes.
    EXPECT_EQ(VisualStrategyEditorController::shownText(QStringLiteral("BOLL：输入未连接")),
              QStringLiteral("BOLL: input not connected"));
    // Going back while the editor is alive shows that the label follows a second change too.
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    settle();
    EXPECT_EQ(named<QLabel>(QStringLiteral("visual-save-status"))->text(), QStringLiteral("未保存"));
}

// A tab chosen later fades its fill in over 200 ms while the one it
// replaces fades out; tabs shown first stand at once.
TEST(VisualTabBarTest, TheChosenTabsFillFadesInOver200Milliseconds)
{
    VirtualClock clock;
    // Time stands still until advanceBy is called, so the colours can be read at exact moments of
    // the fade. The bar is declared after the clock and the override, and so is destroyed before
    // them.
    Clock::Override onVirtualTime(clock);
    VisualTabBar bar([](const QString &) {}, nullptr);
    // The first choice is made before the bar is shown and has nothing to fade from, so its fill
    // can be read at once as the full colour.
    bar.setTabs({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
    bar.resize(200, 31);
    bar.show();
    auto *first = bar.findChild<QWidget *>(QStringLiteral("visual-tab-A"));
    auto *second = bar.findChild<QWidget *>(QStringLiteral("visual-tab-B"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A point inside the fill, clear of the label.
    const auto fillAt = [](QWidget *tab) { return tab->grab().toImage().pixelColor(4, tab->height() / 2); };
    const QColor filled = fillAt(first);
    const QColor plain = fillAt(second);
    ASSERT_NE(filled, plain);

    // At 0 ms both tabs still look as before, at 100 ms they are between the two colours, and at
    // 200 ms they have changed places. Reading at 0 ms rules out a jump at the start.
    bar.setTabs({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    EXPECT_EQ(fillAt(second), plain);
    EXPECT_EQ(fillAt(first), filled);
    clock.advanceBy(std::chrono::milliseconds(100));
    EXPECT_NE(fillAt(second), plain);
    EXPECT_NE(fillAt(second), filled);
    EXPECT_NE(fillAt(first), filled);
    clock.advanceBy(std::chrono::milliseconds(100));
    EXPECT_EQ(fillAt(second), filled);
    EXPECT_EQ(fillAt(first), plain);
}

// 40 nodes and 200 wires between them: more wires than the canvas paints
// on the UI thread, so a worker paints its picture.
JsonObject manyWiresDraft()
{
    JsonArray nodes;
    // The nodes stand in five rows of eight, 150 apart across and 120 down: n-0 is at (10, 10),
    // n-9 at (160, 130) and n-39 at (1060, 490).
    for (int i = 0; i < 40; ++i)
        nodes.append(JsonObject{{QStringLiteral("id"), QStringLiteral("n-%1").arg(i)},
                                {QStringLiteral("kind"), QStringLiteral("ema")},
                                {QStringLiteral("x"), 10 + (i % 8) * 150},
                                {QStringLiteral("y"), 10 + (i / 8) * 120},
                                {QStringLiteral("parameters"), VisualStrategyNode::defaults(VisualNodeKind::ema)}});
    JsonArray edges;
    // Adding 40 to i changes neither end, so the 200 entries are 40 different pairs with five
    // copies of each: n-0 to n-3 comes from i = 0, 40, 80, 120 and 160. No wire joins a node to
    // itself, since the two indices differ by 6i + 3, which is odd, while 40 is even.
    for (int i = 0; i < 200; ++i)
        edges.append(JsonObject{{QStringLiteral("from"), QStringLiteral("n-%1").arg(i % 40)},
                                {QStringLiteral("to"), QStringLiteral("n-%1").arg((i * 7 + 3) % 40)}});
    return JsonObject{{QStringLiteral("schemaVersion"), 1},
                      {QStringLiteral("name"), QStringLiteral("多线")},
                      {QStringLiteral("nodes"), nodes},
                      {QStringLiteral("edges"), edges}};
}

TEST(VisualEditorManyWires, AWorkerPaintsTheWiresAndTheCanvasTakesItsPicture)
{
    VisualStrategyDocument draft{JsonValue(manyWiresDraft())};
    ASSERT_FALSE(draft.restoreFailed());
    // Repeated pairs must survive the restore. If they were merged, 40 wires would be left in
    // place of the 200 this test is built on.
    ASSERT_EQ(draft.edges().size(), 200);
    QuantVisualStrategyEditor editor(draft, [](JsonObject) -> QCoro::Task<void> { co_return; });
    editor.resize(1280, 800);
    editor.show();
    VisualStrategyCanvas *canvas = editor.canvas();
    // The picture comes from another thread, so the test polls. The refresh is part of the poll
    // because the first fit also has to happen before the canvas is ready.
    ASSERT_TRUE(test::waitUntil([&] {
        editor.refresh();
        return canvas->layerCurrent() && editor.controller().fitted();
    }));
    // A moved node asks for a new picture, which arrives from the worker.
    const int painted = canvas->layerPaints();
    draft.select(QStringLiteral("n-3"));
    // beginMove comes before move, as at the start of a drag. The node goes from (460, 10) to (40,
    // 30), which shifts the ends of its wires.
    draft.beginMove(QStringLiteral("n-3"));
    draft.move(QStringLiteral("n-3"), {40, 30});
    editor.refresh();
    canvas->repaint();
    ASSERT_TRUE(test::waitUntil([&] {
        // Repainting on each try gives the canvas the chance to take in a picture that has arrived
        // since the last one.
        canvas->repaint();
        return canvas->layerCurrent();
    }));
    EXPECT_GT(canvas->layerPaints(), painted);
}

// While a card is dragged its wires show at its new place only, and after
// the drop they stay: what the canvas shows from the first step on is what
// it shows once the worker's picture for that moment is in. (The picture
// without the card's wires is made while the button is held.)
TEST(VisualEditorManyWires, ADraggedCardsWiresShowOnlyWhereItIsFromTheFirstStepToAfterTheDrop)
{
    VisualStrategyDocument draft{JsonValue(manyWiresDraft())};
    QuantVisualStrategyEditor editor(draft, [](JsonObject) -> QCoro::Task<void> { co_return; });
    editor.resize(1280, 800);
    editor.show();
    VisualStrategyCanvas *canvas = editor.canvas();
    // Waits until the canvas shows the worker's picture for the present state; shown, below, does
    // not wait. Comparing the two reveals a flicker between them.
    const auto current = [&] {
        return test::waitUntil([&] {
            editor.refresh();
            canvas->repaint();
            return canvas->layerCurrent() && editor.controller().fitted();
        });
    };
    // What shows at once, before a worker's picture could be taken in.
    const auto shown = [&] {
        editor.refresh();
        // The grab paints the canvas right away and does not run the event loop.
        return canvas->grab().toImage();
    };
    ASSERT_TRUE(current());
    QWidget *card = canvas->card(QStringLiteral("n-3"));
    ASSERT_NE(card, nullptr);
    const QImage before = shown();
    // The press lands at mid width, 70% down the card. It is held in global coordinates, because
    // the card itself moves during the drag.
    const QPointF grab = card->mapToGlobal(QPointF(card->width() / 2.0, card->height() * 0.7));
    const auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButtons buttons) {
        // A move event names no button of its own and reports the held one in buttons, whereas
        // press and release name the left button. The release passes no held buttons, as the
        // button is up by then.
        QMouseEvent event(type, card->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(card, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // The wait after the press lets the picture without this card's wires arrive before the first
    // step is taken.
    ASSERT_TRUE(current());

    send(QEvent::MouseMove, grab + QPointF(60, 40), Qt::LeftButton);
    // Taken before the worker can answer. A wire left at the old place, or missing at the new one,
    // would make it differ from the picture checked after the wait.
    const QImage firstStep = shown();
    EXPECT_NE(firstStep, before);
    ASSERT_TRUE(current());
    EXPECT_EQ(firstStep, shown());

    // The release is at the point of the last move, so the drop changes nothing visible and the
    // three pictures must be equal.
    send(QEvent::MouseButtonRelease, grab + QPointF(60, 40), Qt::NoButton);
    const QImage dropped = shown();
    ASSERT_TRUE(current());
    EXPECT_EQ(dropped, shown());
    EXPECT_EQ(dropped, firstStep);
}

TEST(VisualEditorBadInput, AnUnknownKeyShowsUnderItsNameAndAStrayChoiceAsTheFirst)
{
    // This test does not use the fixture, so it keeps and restores the locale itself.
    const AppLocale previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    JsonObject parameters = VisualStrategyNode::defaults(VisualNodeKind::bars);
    // The timeframe gets a value that is not among the choices, and lookback is a key that bars
    // does not have by default. Both must load without failing the restore.
    parameters.insert(QStringLiteral("timeframe"), QStringLiteral("2h"));
    parameters.insert(QStringLiteral("lookback"), 5);
    // 300 wide characters are far more than the header can hold at full length.
    const QString longName(300, QChar(u'名'));
    VisualStrategyDocument draft(JsonValue(JsonObject{
        {QStringLiteral("schemaVersion"), 1},
        {QStringLiteral("name"), longName},
        {QStringLiteral("selectedId"), QStringLiteral("b")},
        {QStringLiteral("nodes"), JsonArray{JsonObject{{QStringLiteral("id"), QStringLiteral("b")},
                                                       {QStringLiteral("kind"), QStringLiteral("bars")},
                                                       {QStringLiteral("x"), 40},
                                                       {QStringLiteral("y"), 40},
                                                       {QStringLiteral("parameters"), parameters}}}},
        {QStringLiteral("edges"), JsonArray()}}));
    ASSERT_FALSE(draft.restoreFailed());
    QuantVisualStrategyEditor editor(draft, [](JsonObject) -> QCoro::Task<void> { co_return; });
    editor.resize(1280, 800);
    editor.show();
    QApplication::processEvents();
    editor.refresh();
    auto *timeframe = editor.findChild<QComboBox *>(QStringLiteral("visual-field-b-timeframe"));
    ASSERT_NE(timeframe, nullptr);
    // The box falls back to its first choice for display, but the draft below still holds 2h:
    // showing a node must not rewrite it.
    EXPECT_EQ(timeframe->currentData().toString(), QStringLiteral("1m"));
    EXPECT_EQ(draft.node(u"b")->parameters.value(u"timeframe"), JsonValue(QStringLiteral("2h")));
    EXPECT_NE(editor.findChild<QLineEdit *>(QStringLiteral("visual-field-b-lookback")), nullptr);
    bool labelled = false;
    // With no label of its own, the unknown key is shown by its raw name.
    for (FinancialText *text : editor.findChildren<FinancialText *>())
        labelled = labelled || text->sourceText() == u"lookback";
    EXPECT_TRUE(labelled);
    // The long name elides within the header's 320.
    auto *name = editor.findChild<QWidget *>(QStringLiteral("visual-strategy-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_LE(name->width(), 320);
    TranslationLocale::apply(previous);
}

TEST_F(VisualEditorView, AFailedSaveShowsItsDialogAndKeepsTheDraftUnsaved)
{
    // A second editor on the fixture's draft, this one with a failing save. The co_return after
    // the throw is never reached, but it makes the lambda a coroutine, so the error travels in the
    // task and comes out where the save is awaited.
    auto failing = std::make_unique<QuantVisualStrategyEditor>(
        draft, [](JsonObject) -> QCoro::Task<void> { throw StateError(QStringLiteral("磁盘已满")); co_return; });
    failing->resize(1280, 800);
    failing->show();
    draft.add(VisualNodeKind::sma);
    settle();
    // settle refreshes the fixture's editor and not this one, so this one needs its own refresh
    // before the click and again after the dialog.
    failing->refresh();
    QTest::mouseClick(failing->findChild<QWidget *>(QStringLiteral("visual-save")), Qt::LeftButton);
    settle();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(failing->window());
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->frame()->spec().title, QStringLiteral("保存失败"));
    // The save counts as running while its error dialog is open. Confirming the dialog is what
    // ends it.
    EXPECT_TRUE(failing->controller().saving());
    route->frame()->pressConfirm();
    settle();
    failing->refresh();
    EXPECT_FALSE(failing->controller().saving());
    // A failed save must not mark the draft as saved, or the user could close it and lose the
    // added node.
    EXPECT_FALSE(draft.isSaved());
    EXPECT_EQ(failing->findChild<QLabel *>(QStringLiteral("visual-save-status"))->text(), QStringLiteral("未保存"));
}

TEST_F(VisualEditorView, RenamingToTheSameNameWithBlanksChangesNothing)
{
    QTest::mouseClick(named(QStringLiteral("visual-strategy-name")), Qt::LeftButton);
    settle();
    FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(editor->window());
    ASSERT_NE(route, nullptr);
    auto *field = route->findChild<QLineEdit *>(QStringLiteral("visual-rename-field"));
    ASSERT_NE(field, nullptr);
    // Once trimmed, the text equals the present name, so confirming must not add an undo step.
    field->setText(QStringLiteral("  ") + draft.name() + QStringLiteral(" "));
    route->frame()->pressConfirm();
    settle();
    EXPECT_EQ(draft.undoHistory().size(), 0);
    EXPECT_EQ(draft.name(), VisualStrategyDocument::defaultName);

    // A blank name cannot be confirmed.
    QTest::mouseClick(named(QStringLiteral("visual-strategy-name")), Qt::LeftButton);
    settle();
    route = FullDesktopDialogRoute::topOf(editor->window());
    ASSERT_NE(route, nullptr);
    route->findChild<QLineEdit *>(QStringLiteral("visual-rename-field"))->setText(QStringLiteral("   "));
    // With a blank name the confirm does nothing and the dialog stays on top, so the route is
    // still found below.
    route->frame()->pressConfirm();
    settle();
    EXPECT_NE(FullDesktopDialogRoute::topOf(editor->window()), nullptr);
    // Dismissing closes the dialog that the refused confirm left open, and the name stays as it
    // was.
    FullDesktopDialogRoute::topOf(editor->window())->frame()->pressDismiss();
    settle();
    EXPECT_EQ(draft.name(), VisualStrategyDocument::defaultName);
}

} // namespace
} // namespace tavrin
