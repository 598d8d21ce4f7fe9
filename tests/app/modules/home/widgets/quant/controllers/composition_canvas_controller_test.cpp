/*
 * Checks the canvas arithmetic and the wiring gestures that rest on it. The geometry tests place
 * cards in a document and compare sizes, port points, hit tests and the background grid with
 * worked numbers. The connection tests act as a user would: a tap on an output starts a pending
 * connection, a tap or drop on an input tries to end it, and runTask carries out the steps that
 * may have to ask. Answers, menu choices and callbacks are queued on the fixture's prompts before
 * such a step runs, and the prompts record what was asked, so a test can also prove that nothing
 * was.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_canvas_geometry.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"

#include <cmath>

namespace tavrin {
namespace {

using test::EditorFixture;
using test::runTask;
using Geometry = CompositionCanvasGeometry;

// An empty document still has a scene of 3100 by 2100, and each axis grows only when a card needs
// more room. The ema card at x = 3000 needs 3000 + 240 = 3240, the wait card at y = 2000 needs
// 2000 + 150 + 72 = 2222.
TEST(CompositionCanvasGeometry, SceneSizeFollowsTheFarthestCards)
{
    EditorFixture f;
    EXPECT_EQ(Geometry::sceneSize(f.d()), QSizeF(3100, 2100));
    // Without cards there is nothing to frame and fit returns an empty optional, so a caller has
    // to check it before dereferencing.
    EXPECT_FALSE(Geometry::fit(f.d(), 800, 600));
    f.place(QStringLiteral("ema"), 3000, 0);
    EXPECT_EQ(Geometry::sceneSize(f.d()).width(), 3240);
    f.place(QStringLiteral("wait"), 0, 2000);
    EXPECT_EQ(Geometry::sceneSize(f.d()).height(), 2000 + 150 + 72);
}

// Height decides the zoom here. The lower card starts at y = 300, and the 508 units are that
// offset, a margin of 30 above and below, and 148 for the card. 600 / 508 is about 1.18, just
// under the upper limit of 1.2, so this is the real ratio and not a clamped one.
TEST(CompositionCanvasGeometry, FitShowsEveryCardWithinItsZoomRange)
{
    EditorFixture f;
    f.place(QStringLiteral("compare"), 0, 0);
    f.place(QStringLiteral("compare"), 400, 300);
    const QTransform fitted = *Geometry::fit(f.d(), 800, 600);
    EXPECT_NEAR(Geometry::zoom(fitted), 600.0 / 508.0, 1e-12);
    // The point 30 units up and left of the first card lands on the view's origin: the cards are
    // pinned to the top left with their margin, not centred.
    const QPointF corner = fitted.map(QPointF(-30, -30));
    EXPECT_NEAR(corner.x(), 0, 1e-9);
    EXPECT_NEAR(corner.y(), 0, 1e-9);
    // Both ends of the range. 100 / 508 is about 0.2 and is raised to 0.25, so in a very small
    // view the cards may not all fit; a huge view stops at 1.2.
    EXPECT_DOUBLE_EQ(Geometry::zoom(*Geometry::fit(f.d(), 100, 100)), 0.25);
    EXPECT_DOUBLE_EQ(Geometry::zoom(*Geometry::fit(f.d(), 1e5, 1e5)), 1.2);
}

// Cutting a wire's outline to a strip must not change what is filled inside
// the strip, also for outlines that cross themselves (a stroked S-curve
// does), under both fill rules.
TEST(CompositionCanvasGeometry, AClippedPolygonFillsTheSameInsideTheRectangle)
{
    // The shapes differ in how they wind. The bow tie's two lobes turn in opposite directions, the
    // star's centre is wound twice, and the last square is traced twice, so it is full under the
    // winding rule and empty under the odd-even rule. A clip that dropped or merged a loop would
    // change one of the two fills.
    const QPolygonF bowTie{{0, 0}, {100, 100}, {100, 0}, {0, 100}};
    const QPolygonF star{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const QPolygonF twice{{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {90, 10}, {90, 90}, {10, 90}};
    // A narrow upright strip, a flat level one, a box cutting through the shapes, one that holds
    // them whole and one that misses them.
    const QRectF strips[] = {{40, -5, 3, 120}, {-5, 48, 120, 2}, {20, 20, 30, 60}, {-50, -50, 300, 300}, {200, 200, 5, 5}};
    for (const QPolygonF &polygon : {bowTie, star, twice}) {
        for (const QRectF &strip : strips) {
            const QPolygonF cut = CompositionCanvasGeometry::clipped(polygon, strip);
            // Sample points off the polygons' edges (points on an edge count either way).
            for (double x = strip.left() + 0.137; x < strip.right(); x += 0.5) {
                for (double y = strip.top() + 0.291; y < strip.bottom(); y += 0.5) {
                    for (const Qt::FillRule rule : {Qt::WindingFill, Qt::OddEvenFill}) {
                        ASSERT_EQ(cut.containsPoint(QPointF(x, y), rule), polygon.containsPoint(QPointF(x, y), rule))
                            << x << "," << y;
                    }
                }
            }
        }
    }
    // Sampling would not notice a flat outline left along the strip's border, so a complete miss
    // must also give a polygon without points.
    EXPECT_TRUE(CompositionCanvasGeometry::clipped(star, QRectF(200, 200, 5, 5)).isEmpty());
}

// The step is in view units: 20 × 2 = 40 at zoom 2. At zoom 0.25 the same spacing would be only 5,
// and a multiple of it, 20, is expected instead. The origin is the translation wrapped into one
// step, also from below zero: -30 becomes 10 and 45 becomes 5. A zero scale or an infinite
// translation gives no grid.
TEST(CompositionCanvasGeometry, GridStepAndOrigin)
{
    struct Case {
        QTransform transform;
        // An empty step means that no grid is expected; x and y are then not read.
        std::optional<double> step, x, y;
    };
    const Case cases[] = {
        {QTransform(2, 0, 0, 2, 0, 0), 40, 0, 0},
        {QTransform(0.25, 0, 0, 0.25, 0, 0), 20, 0, 0},
        {QTransform(1, 0, 0, 1, -30, 45), 20, 10, 5},
        {QTransform(0, 0, 0, 0, 0, 0), std::nullopt, {}, {}},
        {QTransform(1, 0, 0, 1, INFINITY, 0), std::nullopt, {}, {}},
    };
    for (const Case &c : cases) {
        const auto grid = Geometry::grid(c.transform);
        ASSERT_EQ(grid.has_value(), c.step.has_value());
        if (!grid)
            continue;
        EXPECT_DOUBLE_EQ(grid->step, *c.step);
        EXPECT_DOUBLE_EQ(grid->x, *c.x);
        EXPECT_DOUBLE_EQ(grid->y, *c.y);
    }
}

TEST(CompositionCanvasGeometry, WireToleranceShrinksWithZoom)
{
    EditorFixture f;
    const QString bars = f.place(QStringLiteral("bars"), 0, 0);
    const QString ema = f.place(QStringLiteral("ema"), 600, 0);
    // connect returns a value that tests true when the wire is refused, so false means the wire is
    // now in the document.
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(bars),
                                                 CompositionPortId(QStringLiteral("close")), CompositionNodeId(ema),
                                                 CompositionPortId(QStringLiteral("price"))));
    const auto [from, to] = *Geometry::ends(f.d(), f.d().wires().first());
    // Outputs sit 196 to the right of the card's left edge and inputs 12. Rows count from zero and
    // are 24 apart, starting at 91, so close in row 3 is at y = 163 and price in row 0 at y = 91.
    EXPECT_EQ(from, QPointF(196, 91 + 24 * 3));
    EXPECT_EQ(to, QPointF(612, 91));
    const QPainterPath curve = Geometry::path(from, to);
    const QPointF middle = curve.pointAtPercent(0.5);
    EXPECT_LT(Geometry::distanceTo(f.d(), f.d().wires().first(), middle), 0.5);
    const QPointF off = middle + QPointF(0, 5);
    // The same point, no more than 5 scene units from the curve, is a hit at zoom 1 and a miss at
    // zoom 2. The reach in scene units shrinks as the view is enlarged, so a wire does not become
    // easier to hit by zooming in.
    EXPECT_TRUE(Geometry::wireAt(f.d(), off, 1.0));
    EXPECT_FALSE(Geometry::wireAt(f.d(), off, 2.0));
    // A wire whose other end names a node the document lacks has no curve. Infinity keeps it out
    // of reach of every finite tolerance.
    EXPECT_EQ(Geometry::distanceTo(f.d(), CompositionWire{QStringLiteral("x"), QStringLiteral("y"), ema,
                                                          QStringLiteral("price")}, middle),
              INFINITY);
    EXPECT_EQ(Geometry::arrowHead(curve).size(), 3);
}

// The wired signal output gets zero-based row 3, y = 91 + 72 = 163, the next one after the three
// rows counted while nothing was wired. Row numbers therefore depend on the wires and must be
// worked out again after an edit.
TEST(CompositionCanvasGeometry, MacdOutputsAreNumberedOverVisibleOnes)
{
    EditorFixture f;
    const QString macd = f.place(QStringLiteral("macd"), 0, 0);
    EXPECT_EQ(Geometry::portRows(f.d(), *f.d().node(macd)), 3);
    const QString cross = f.place(QStringLiteral("crossUp"), 400, 0);
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(macd),
                                                 CompositionPortId(QStringLiteral("signal")), CompositionNodeId(cross),
                                                 CompositionPortId(QStringLiteral("a"))));
    EXPECT_EQ(Geometry::ends(f.d(), f.d().wires().first())->first, QPointF(196, 91 + 24 * 3));
}

// Three placed cards and, despite the name, no wire between them; a test that needs one connects
// it first. The ids are those returned by place and are used to address the cards later.
struct Wired : EditorFixture {
    Wired()
    {
        bars = place(QStringLiteral("bars"), 0, 0);
        ema = place(QStringLiteral("ema"), 400, 0);
        sma = place(QStringLiteral("sma"), 400, 300);
    }
    QString bars, ema, sma;
};

TEST(CompositionConnection, ClickingOutputThenInputWiresAndSelects)
{
    Wired f;
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    EXPECT_TRUE(f.canvas->pending());
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    ASSERT_EQ(f.d().wires().size(), 1);
    EXPECT_FALSE(f.canvas->pending());
    ASSERT_NE(f.canvas->selectedWire(), nullptr);
    EXPECT_EQ(f.canvas->selectedWire()->to, f.ema);
    // Making the same connection again must end the gesture without touching the document. An
    // unchanged revision shows that no edit was recorded, and the empty question list below that
    // the wire was not treated as a replacement.
    const qint64 revision = f.d().revision();
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    EXPECT_EQ(f.d().revision(), revision);
    EXPECT_FALSE(f.canvas->pending());
    EXPECT_TRUE(f.prompts.questions.isEmpty());
}

TEST(CompositionConnection, ReplacingAFedInputAsksFirst)
{
    Wired f;
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(f.bars),
                                                 CompositionPortId(QStringLiteral("close")), CompositionNodeId(f.ema),
                                                 CompositionPortId(QStringLiteral("price"))));
    // The answers are used in order: the first attempt is declined, the second accepted.
    f.prompts.answers = {false, true};
    f.canvas->tapOutput(f.bars, QStringLiteral("open"));
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    ASSERT_EQ(f.prompts.questions.size(), 1);
    EXPECT_EQ(f.prompts.questions.first().title, QStringLiteral("替换输入连接"));
    EXPECT_EQ(f.prompts.questions.first().confirmKey, QStringLiteral("composition-confirm-replace"));
    EXPECT_EQ(f.d().wires().first().output, QStringLiteral("close"));
    // Declining keeps the output picked, so the next tap on an input can try again without another
    // tapOutput.
    EXPECT_TRUE(f.canvas->pending());
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    ASSERT_EQ(f.d().wires().size(), 1);
    EXPECT_EQ(f.d().wires().first().output, QStringLiteral("open"));
    EXPECT_FALSE(f.canvas->connecting());
}

TEST(CompositionConnection, ChangesDuringTheQuestionCancelTheAnswer)
{
    Wired f;
    // A typed value on the input is enough to make the canvas ask before wiring over it, which
    // opens the gap this test needs.
    CompositionNodeEditing::literal(f.d(), CompositionNodeId(f.ema), CompositionPortId(QStringLiteral("price")),
                                    QStringLiteral("1"));
    f.prompts.answers = {true};
    // Runs while the question is open. The edit touches sma, which has no part in the connection,
    // yet the later yes is dropped: the answer was given for a document that has since changed.
    f.prompts.during = [&] {
        CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(f.sma), QStringLiteral("period"),
                                           QStringLiteral("61"));
    };
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    EXPECT_TRUE(f.d().wires().isEmpty());
    EXPECT_FALSE(f.canvas->connecting());
}

TEST(CompositionConnection, OneQuestionAtATime)
{
    Wired f;
    CompositionNodeEditing::literal(f.d(), CompositionNodeId(f.ema), CompositionPortId(QStringLiteral("price")),
                                    QStringLiteral("1"));
    f.prompts.answers = {true};
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    // While the first question is open, both other ways to connect must return at once. The sma
    // input is free, so a connectPort that got through would add a second wire without asking, and
    // addAtConnection would leave a menu behind; the checks at the end look for both.
    f.prompts.during = [&] {
        EXPECT_TRUE(f.canvas->connecting());
        runTask(f.canvas->connectPort(f.bars, QStringLiteral("close"), f.sma, QStringLiteral("price")));
        runTask(f.canvas->addAtConnection(QPointF(900, 900), QPointF()));
    };
    runTask(f.canvas->tapInput(f.ema, QStringLiteral("price")));
    ASSERT_EQ(f.d().wires().size(), 1);
    EXPECT_EQ(f.d().wires().first().to, f.ema);
    EXPECT_TRUE(f.prompts.menus.isEmpty());
}

TEST(CompositionConnection, RefusalsStayPendingWithTheirMessage)
{
    Wired f;
    const QString cross = f.place(QStringLiteral("entry"), 800, 0);
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    // The entry node wants a bool and close gives a price. The refusal leaves the connection
    // pending, so the user can pick another input or cancel with escape.
    runTask(f.canvas->tapInput(cross, QStringLiteral("condition")));
    EXPECT_EQ(f.editor->message(), QStringLiteral("端口类型不匹配：price → bool"));
    EXPECT_TRUE(f.canvas->pending());
    EXPECT_TRUE(f.canvas->escape());
    EXPECT_FALSE(f.canvas->pending());
    // escape returns true only when it cancelled something, so a second call reports that there
    // was nothing left.
    EXPECT_FALSE(f.canvas->escape());
}

TEST(CompositionConnection, DropRadiusScalesWithZoom)
{
    struct Case {
        double zoom, offset;
        bool connects;
    };
    // The drop radius is measured on screen. At zoom 1 an offset of 17 is 17 pixels and connects;
    // at zoom 2 it is 34 and misses, while 8.5 is 17 pixels again and connects.
    for (const Case c : {Case{1, 17, true}, Case{2, 17, false}, Case{2, 8.5, true}}) {
        // Each case needs its own fixture, because a hit leaves a wire and a miss leaves a pending
        // connection.
        Wired f;
        f.canvas->setTransform(QTransform(c.zoom, 0, 0, c.zoom, 0, 0));
        f.canvas->dragOutputStart(f.bars, QStringLiteral("close"), QPointF(196, 163));
        const QPointF input = Geometry::inputPoint(*f.d().node(f.ema), 0);
        runTask(f.canvas->dropConnection(input - QPointF(0, c.offset), QPointF()));
        EXPECT_EQ(f.d().wires().size(), c.connects ? 1 : 0) << c.zoom << " " << c.offset;
        // A miss inside the card body neither connects nor cancels.
        EXPECT_EQ(f.canvas->pending(), !c.connects);
        EXPECT_TRUE(f.prompts.menus.isEmpty());
    }
}

TEST(CompositionConnection, EmptyCanvasOffersCompatibleNewNodes)
{
    Wired f;
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    // The empty choice stands for a menu closed without picking, which also ends the pending
    // connection; that is why the output is tapped again further down.
    f.prompts.choices = {std::nullopt, QStringLiteral("ema|price")};
    runTask(f.canvas->tapCanvas(QPointF(1000, 700), QPointF()));
    ASSERT_EQ(f.prompts.menus.size(), 1);
    EXPECT_FALSE(f.canvas->pending());
    const auto items = f.prompts.menus.first();
    QStringList values;
    for (const auto &item : items)
        values << item.value;
    // A menu value joins the node kind and the input that would be wired. Only inputs that accept
    // a price are offered, so the bool condition of entry is absent.
    EXPECT_EQ(values.first(), QStringLiteral("MA|price"));
    EXPECT_TRUE(values.contains(QStringLiteral("ema|price")));
    EXPECT_TRUE(values.contains(QStringLiteral("crossUp|a")));
    EXPECT_FALSE(values.contains(QStringLiteral("entry|condition")));
    EXPECT_EQ(items.first().key, QStringLiteral("composition-add-connected-MA-price"));
    EXPECT_EQ(f.prompts.heights.first(), 48);

    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    runTask(f.canvas->tapCanvas(QPointF(1000, 700), QPointF()));
    const CompositionNode &added = f.d().nodes().last();
    EXPECT_EQ(added.kind, QStringLiteral("ema"));
    // The new card is placed at the tapped scene point itself, is selected, and arrives already
    // wired to the pending output.
    EXPECT_EQ(added.position, (CompositionPoint{1000, 700}));
    EXPECT_EQ(f.d().selected(), added.id);
    EXPECT_EQ(CompositionGraph::incoming(f.d().content(), added.id, u"price")->from, f.bars);
    EXPECT_FALSE(f.canvas->pending());
}

TEST(CompositionConnection, RerouteMovesTheSelectedWire)
{
    Wired f;
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(f.bars),
                                                 CompositionPortId(QStringLiteral("close")), CompositionNodeId(f.ema),
                                                 CompositionPortId(QStringLiteral("price"))));
    const QPointF onWire = Geometry::path(Geometry::ends(f.d(), f.d().wires().first())->first,
                                          Geometry::ends(f.d(), f.d().wires().first())->second)
                               .pointAtPercent(0.5);
    // A tap on empty canvas close enough to a wire selects it, which reroute relies on.
    runTask(f.canvas->tapCanvas(onWire, QPointF()));
    ASSERT_NE(f.canvas->selectedWire(), nullptr);
    f.canvas->reroute();
    EXPECT_TRUE(f.canvas->pending());
    runTask(f.canvas->tapInput(f.sma, QStringLiteral("price")));
    // Still one wire: rerouting keeps the source and takes the old connection away instead of
    // adding a second one.
    ASSERT_EQ(f.d().wires().size(), 1);
    EXPECT_EQ(f.d().wires().first().to, f.sma);

    // After an undo every wire is new: the selection is gone.
    f.editor->undo();
    EXPECT_EQ(f.canvas->selectedWire(), nullptr);
}

TEST(CompositionConnection, HoverEmphasisesOnlyWhenTheWireChanges)
{
    Wired f;
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(f.bars),
                                                 CompositionPortId(QStringLiteral("close")), CompositionNodeId(f.ema),
                                                 CompositionPortId(QStringLiteral("price"))));
    int changes = 0;
    const Subscription counting = f.editor->subscribe([&] { ++changes; });
    const auto [from, to] = *Geometry::ends(f.d(), f.d().wires().first());
    const QPointF onWire = Geometry::path(from, to).pointAtPercent(0.5);
    f.canvas->trackPointer(onWire);
    // Half a unit further is still the same wire, so listeners are not told again and the count
    // stays at 1.
    f.canvas->trackPointer(onWire + QPointF(0.5, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_NE(f.canvas->hoveredWire(), nullptr);
    // A card under the pointer wins over a wire: the same point that hovered the wire before now
    // gives none, and the card is highlighted.
    f.canvas->enterCard(f.ema);
    f.canvas->trackPointer(onWire);
    EXPECT_EQ(f.canvas->hoveredWire(), nullptr);
    EXPECT_EQ(f.canvas->highlightedNode(), f.ema);
}

TEST(CompositionNodeMenu, DeleteIsConfirmedAndUndoable)
{
    Wired f;
    ASSERT_FALSE(CompositionWireEditing::connect(f.d(), CompositionNodeId(f.bars),
                                                 CompositionPortId(QStringLiteral("close")), CompositionNodeId(f.ema),
                                                 CompositionPortId(QStringLiteral("price"))));
    // Taken after connecting, so the comparison at the end proves that one undo brings back the
    // node and its wire, byte for byte.
    const QByteArray before = f.d().source().toUtf8();
    f.prompts.choices = {QStringLiteral("delete")};
    f.prompts.answers = {true};
    runTask(f.canvas->showNodeMenu(f.ema, QPointF()));
    ASSERT_EQ(f.prompts.menus.size(), 1);
    EXPECT_EQ(f.prompts.menus.first().at(1).key, QStringLiteral("composition-node-menu-delete"));
    EXPECT_EQ(f.prompts.heights.first(), 34);
    ASSERT_EQ(f.prompts.questions.size(), 1);
    EXPECT_EQ(f.prompts.questions.first().body, QStringLiteral("删除 EMA 及其关联连线。可以撤销。"));
    EXPECT_EQ(f.d().node(f.ema), nullptr);
    EXPECT_TRUE(f.d().wires().isEmpty());
    f.editor->undo();
    EXPECT_EQ(f.d().source().toUtf8(), before);
}

TEST(CompositionNodeMenu, NothingWhileSourceEditsArePending)
{
    Wired f;
    // Unapplied source text blocks the menu altogether. Once it is discarded, removal is possible
    // again but still asks, and a no keeps the node.
    CompositionSourceEditing::edit(f.d(), QStringLiteral("{}"));
    runTask(f.canvas->showNodeMenu(f.ema, QPointF()));
    EXPECT_TRUE(f.prompts.menus.isEmpty());
    CompositionSourceEditing::discard(f.d());
    f.prompts.answers = {false};
    runTask(f.canvas->removeNode(f.ema));
    EXPECT_NE(f.d().node(f.ema), nullptr);
}

TEST(CompositionVisualBars, EnablingAndStatus)
{
    Wired f;
    // An empty id clears the selection; duplicate and remove need a selected node.
    CompositionNodeEditing::select(f.d(), CompositionNodeId(QString()));
    EXPECT_FALSE(f.canvas->canDuplicate());
    EXPECT_FALSE(f.canvas->canRemove());
    CompositionNodeEditing::select(f.d(), CompositionNodeId(f.ema));
    EXPECT_TRUE(f.canvas->canDuplicate());
    EXPECT_EQ(f.canvas->statusText(), QStringLiteral("点击或拖动输出连接 · 选中连线查看关系 · 滚轮缩放"));
    f.canvas->tapOutput(f.bars, QStringLiteral("close"));
    EXPECT_EQ(f.canvas->statusText(), QStringLiteral("K线数据 · 收盘价 · 选择高亮输入，或在空白处添加节点"));
    const bool canUndo = f.d().canUndo();
    // canUndo stays true when a step is added to a stack that already has one, so the size is
    // compared as well.
    const qsizetype undoSteps = f.d().undoStack().size();
    CompositionAutoLayout::autoLayout(f.d());
    EXPECT_EQ(f.d().canUndo(), canUndo);
    EXPECT_EQ(f.d().undoStack().size(), undoSteps);
}

// Entering a card and leaving it notify once each. Leaving with nothing hovered is silent, both at
// the start and the second time, which spares listeners a pointless update.
TEST(CompositionCanvasHover, LeavingTellsListenersOnlyWhenSomethingWasHovered)
{
    Wired f;
    int told = 0;
    const Subscription subscription = f.editor->subscribe([&told] { ++told; });
    f.canvas->leaveCanvas();
    EXPECT_EQ(told, 0);
    f.canvas->enterCard(f.ema);
    EXPECT_EQ(told, 1);
    f.canvas->leaveCanvas();
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(f.canvas->hoveredNode().has_value());
    f.canvas->leaveCanvas();
    EXPECT_EQ(told, 2);
}

} // namespace
} // namespace tavrin
