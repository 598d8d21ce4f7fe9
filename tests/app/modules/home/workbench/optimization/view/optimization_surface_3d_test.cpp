#include "app/modules/home/workbench/optimization/view/optimization_surface_3d.h"

#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/optimization/optimization_demo_data.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"
#include "app/modules/home/workbench/optimization/view/optimization_surface_frames.h"
#include "app/quant/ziv/ziv_engine_runs.h"
#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/theme_scope.h"
#include "app/utils/clock/display_frames.h"
#include "app/utils/clock/virtual_clock.h"
#include "support/paint_counts.h"
#include "support/test_support.h"
#include "theme/app_theme_builder.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// A host as the three real ones behave: it answers the view's calls by
// passing new parameters, and keeps what it was called with.
class Host {
public:
    Host(std::shared_ptr<const OptimizationResults> results, QList<OptimizationMetric> metrics, bool selects = true)
    {
        parameters_.results = std::move(results);
        parameters_.metric = metrics.front();
        parameters_.metrics = metrics;
        parameters_.onMetricChanged = [this](OptimizationMetric metric) {
            metricCalls.append(metric);
            parameters_.metric = metric;
            view->setParameters(parameters_);
        };
        if (selects) {
            parameters_.onPointSelected = [this](const OptimizationResultPoint &point) {
                selections.append(point.id());
                parameters_.selectedPointId = point.id();
                view->setParameters(parameters_);
            };
        }
        view = std::make_unique<OptimizationSurface3D>(parameters_);
        view->resize(720, 520);
        view->show();
        waitForNewestFrame();
    }

    // Until every picture asked for so far is shown.
    void waitForNewestFrame()
    {
        // Every picture ends in pictureDone, also one that a newer picture
        // overtook and that is never shown.
        QSignalSpy done(&view->frames(), &OptimizationSurfaceFrames::pictureDone);
        while (view->frames().inFlight() > 0 || !view->frames().hasPicture())
            ASSERT_TRUE(done.wait(30000));
    }

    QPointF markerOf(const QString &id) const
    {
        OptimizationSurfacePainter painter(view->currentInputs());
        painter.prepare(QSizeF(view->plot()->size()));
        for (const OptimizationResultPoint &point : view->parameters().results->points()) {
            if (point.id() == id)
                return painter.pointPosition(point);
        }
        ADD_FAILURE() << "no point " << id.toStdString();
        return {};
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QWidget *plot = view->plot();
        QMouseEvent event(type, at, plot->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(plot, &event);
    }
    void click(QPointF at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void hover(QPointF at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void wheel(int delta)
    {
        QWidget *plot = view->plot();
        const QPointF at(100, 100);
        QWheelEvent event(at, plot->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &event);
    }

    OptimizationSurface3DParameters parameters_;
    std::unique_ptr<OptimizationSurface3D> view;
    QList<OptimizationMetric> metricCalls;
    QStringList selections;
};

TEST(OptimizationSurface3D, ShowsAnEngineOptimisationAndAnswersThePointer)
{
    test::EngineRuns runs;
    const ZivResultReport report = runs.run(test::optimizationRequest(), test::optimizationInput(120), u"双参数"_s);
    auto results = std::make_shared<const OptimizationResults>(report.surface(u"fast"_s, u"slow"_s, {}));
    ASSERT_EQ(results->points().size(), size_t(9));
    ASSERT_FALSE(results->testedValues(OptimizationMetric::totalReturn).empty());

    Host host(results, {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown});
    OptimizationSurface3D &view = *host.view;
    EXPECT_EQ(view.plot()->objectName(), u"optimization-surface-plot"_s);
    EXPECT_TRUE(view.caption()->isVisible());
    EXPECT_EQ(view.caption()->text(), u"fast  ×  slow"_s);
    EXPECT_EQ(view.metricButton()->toolTip(), fullDesktopText(u"优化指标"_s));
    EXPECT_EQ(view.resetButton()->toolTip(), fullDesktopText(u"重置视角"_s));

    // A worker's picture is the one the UI thread would paint.
    EXPECT_EQ(view.frames().latest(),
              OptimizationSurfaceFrames::paintBanded(view.currentInputs(), view.plot()->size(), view.plot()->devicePixelRatioF(),
                                                     OptimizationSurface3D::backdrop(view.scheme())));

    // Drag: 100 to the right turns by 0.9 and 40 up tilts by 0.16.
    const QPointF start(200, 200);
    host.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    host.mouse(QEvent::MouseMove, start + QPointF(50, -20), Qt::LeftButton);
    EXPECT_EQ(view.plot()->cursor().shape(), Qt::ClosedHandCursor);
    host.mouse(QEvent::MouseMove, start + QPointF(100, -40), Qt::LeftButton);
    host.mouse(QEvent::MouseButtonRelease, start + QPointF(100, -40), Qt::NoButton);
    EXPECT_NEAR(view.state().rotation, -0.72 + 0.9, 1e-12);
    EXPECT_NEAR(view.state().elevation, 0.76 + 0.16, 1e-12);
    EXPECT_FALSE(view.state().dragOrigin);
    EXPECT_EQ(view.plot()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(host.selections.isEmpty());

    // The wheel turned away from the user zooms in, towards the user out.
    host.wheel(120);
    EXPECT_NEAR(view.state().zoom, 1.08, 1e-12);
    host.wheel(-120);
    EXPECT_NEAR(view.state().zoom, 1.08 * 0.92, 1e-12);
    host.waitForNewestFrame();

    // Hover over a trial's marker: its tooltip; a click selects it through
    // the host, which the view then shows.
    const QString trial = results->points()[4].id();
    const QPointF marker = host.markerOf(trial);
    host.hover(marker + QPointF(2, 1));
    EXPECT_EQ(view.state().hoveredPointId, trial);
    EXPECT_EQ(view.currentInputs().hoveredPointId, trial);
    host.waitForNewestFrame();
    EXPECT_EQ(view.frames().latest(),
              OptimizationSurfaceFrames::paintBanded(view.currentInputs(), view.plot()->size(), view.plot()->devicePixelRatioF(),
                                                     OptimizationSurface3D::backdrop(view.scheme())));
    {
        // The picture shown holds that trial's card: inside it the hover
        // changed most pixels of the picture without a hovered point.
        OptimizationSurfacePainter hovered(view.currentInputs());
        hovered.prepare(QSizeF(view.plot()->size()));
        ASSERT_NE(hovered.tooltipSubject(), nullptr);
        EXPECT_EQ(hovered.tooltipSubject()->id(), trial);
        OptimizationSurfaceInputs unhovered = view.currentInputs();
        unhovered.hoveredPointId.reset();
        const QImage shown = view.frames().latest();
        const QImage bare = OptimizationSurfaceFrames::paintBanded(unhovered, view.plot()->size(), view.plot()->devicePixelRatioF(),
                                                                   OptimizationSurface3D::backdrop(view.scheme()));
        QImage measure(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter measuring(&measure);
        const QRect card = hovered.tooltipCard(measuring, *hovered.tooltipSubject()).toAlignedRect() & shown.rect();
        ASSERT_FALSE(card.isEmpty());
        qint64 changed = 0;
        for (int y = card.top(); y <= card.bottom(); ++y) {
            for (int x = card.left(); x <= card.right(); ++x)
                changed += shown.pixel(x, y) != bare.pixel(x, y);
        }
        EXPECT_GT(changed, qint64(card.width()) * card.height() / 2) << "of " << card.width() << " x " << card.height();
    }
    host.click(marker);
    EXPECT_EQ(host.selections, QStringList{trial});
    EXPECT_EQ(view.currentInputs().selectedPointId, trial);

    // 25 away from the nearest marker: a click reaches it, hover does not.
    OptimizationSurfacePainter painter(view.currentInputs());
    QPointF away;
    for (const QPointF offset : {QPointF(0, 25), QPointF(0, -25), QPointF(25, 0), QPointF(-25, 0)}) {
        const OptimizationResultPoint *nearest = painter.findPointAt(marker + offset, QSizeF(view.plot()->size()), 1e9);
        if (nearest && nearest->id() == trial) {
            away = marker + offset;
            break;
        }
    }
    ASSERT_FALSE(away.isNull());
    host.hover(away);
    EXPECT_FALSE(view.state().hoveredPointId);
    host.selections.clear();
    host.click(away);
    EXPECT_EQ(host.selections, QStringList{trial});

    // The menu asks the host, which passes the metric back.
    ASSERT_EQ(view.metricMenu()->actions().size(), 2);
    EXPECT_EQ(view.metricMenu()->actions()[0]->text(), fullDesktopText(u"总收益率"_s));
    EXPECT_TRUE(view.metricMenu()->actions()[0]->isChecked());
    view.metricMenu()->actions()[1]->trigger();
    EXPECT_EQ(host.metricCalls, QList<OptimizationMetric>{OptimizationMetric::maxDrawdown});
    EXPECT_EQ(view.currentInputs().metric, OptimizationMetric::maxDrawdown);
    EXPECT_TRUE(view.metricButton()->text().startsWith(fullDesktopText(u"最大回撤"_s)));
    EXPECT_TRUE(view.metricMenu()->actions()[1]->isChecked());

    // Reset restores the first view and keeps the hovered point.
    host.hover(marker);
    view.resetButton()->click();
    EXPECT_EQ(view.state().rotation, -0.72);
    EXPECT_EQ(view.state().elevation, 0.76);
    EXPECT_EQ(view.state().zoom, 1);
    EXPECT_EQ(view.state().hoveredPointId, trial);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.plot(), &leave);
    EXPECT_FALSE(view.state().hoveredPointId);
    host.waitForNewestFrame();
}

// The caption names the parameters the set varies, never an axis that
// only stands in for a parameter not varied.
TEST(OptimizationSurface3D, TheCaptionNamesOnlyTheParametersVaried)
{
    struct Case {
        const char *name;
        bool xStandsIn;
        bool yStandsIn;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"two parameters", false, false, u"period  ×  band"_s},
        {"one, along x", false, true, u"period"_s},
        {"one, along y", true, false, u"band"_s},
    };
    const auto axis = [](bool standIn, const QString &id, const QString &label, std::vector<double> values) {
        return standIn ? OptimizationParameterAxis::standIn(id, label) : OptimizationParameterAxis(id, label, std::move(values));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto results = std::make_shared<const OptimizationResults>(
            axis(c.xStandsIn, u"period"_s, u"period"_s, {10, 20}), axis(c.yStandsIn, u"band"_s, u"band"_s, {1, 2}),
            std::vector<OptimizationResultPoint>{});
        Host host(results, {OptimizationMetric::totalReturn});
        EXPECT_EQ(host.view->caption()->text(), c.expected);
    }
}

TEST(OptimizationSurface3D, TheReplayTerrainsHostHasATitleNoSelectionAndOwnLabels)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    OptimizationSurface3DParameters parameters;
    parameters.results = results;
    parameters.metric = OptimizationMetric::totalReturn;
    parameters.metrics = {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown};
    parameters.metricLabels = {{OptimizationMetric::totalReturn, u"区间收益率"_s}};
    parameters.intervalMode = true;
    parameters.minimumValue = -40;
    parameters.maximumValue = 40;
    auto *title = new QLabel(u"回放权益地形"_s);
    parameters.title = title;
    OptimizationSurface3D view(parameters);
    view.resize(600, 420);
    view.show();
    EXPECT_FALSE(view.caption()->isVisible());
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->parentWidget()->parentWidget(), &view);
    EXPECT_EQ(view.label(OptimizationMetric::totalReturn), u"区间收益率"_s);
    EXPECT_EQ(view.label(OptimizationMetric::maxDrawdown), u"最大回撤"_s);
    EXPECT_EQ(view.currentInputs().metricLabel, u"区间收益率"_s);
    EXPECT_TRUE(view.currentInputs().intervalMode);
    EXPECT_EQ(view.currentInputs().minimumValue, -40);

    // Clicks without a selection callback do nothing; hover still works.
    OptimizationSurfacePainter painter(view.currentInputs());
    painter.prepare(QSizeF(view.plot()->size()));
    const QPointF at = painter.pointPosition(results->points()[300]);
    QMouseEvent move(QEvent::MouseMove, at, view.plot()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.plot(), &move);
    EXPECT_TRUE(view.state().hoveredPointId);
    QMouseEvent press(QEvent::MouseButtonPress, at, view.plot()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.plot()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view.plot(), &press);
    QApplication::sendEvent(view.plot(), &release);
    EXPECT_FALSE(view.currentInputs().selectedPointId);
    // Without a metric callback a pick changes nothing.
    view.metricMenu()->actions()[1]->trigger();
    EXPECT_EQ(view.currentInputs().metric, OptimizationMetric::totalReturn);
}

// New parameters with the same metrics keep the menu's items (a replay's
// terrain gives them at every morph frame); another metric moves the tick,
// and a pick the host refuses leaves only the shown metric ticked.
TEST(OptimizationSurface3D, TheMenuKeepsItsItemsUntilItsMetricsOrTicksChange)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    Host host(results, {OptimizationMetric::totalReturn, OptimizationMetric::maxDrawdown});
    OptimizationSurface3D &view = *host.view;
    const QList<QAction *> items = view.metricMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    OptimizationSurface3DParameters same = view.parameters();
    same.minimumValue = -1;
    view.setParameters(same);
    EXPECT_EQ(view.metricMenu()->actions(), items);

    same.metric = OptimizationMetric::maxDrawdown;
    view.setParameters(same);
    ASSERT_EQ(view.metricMenu()->actions().size(), 2);
    EXPECT_FALSE(view.metricMenu()->actions()[0]->isChecked());
    EXPECT_TRUE(view.metricMenu()->actions()[1]->isChecked());

    // A host that keeps its metric: the picked item does not stay ticked.
    same.onMetricChanged = [&view, &same](OptimizationMetric) { view.setParameters(same); };
    view.setParameters(same);
    view.metricMenu()->actions()[0]->trigger();
    const QList<QAction *> after = view.metricMenu()->actions();
    ASSERT_EQ(after.size(), 2);
    EXPECT_FALSE(after[0]->isChecked());
    EXPECT_TRUE(after[1]->isChecked());
}

TEST(OptimizationSurface3D, TheDemoSetWithItsFourMetrics)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    const QList<OptimizationMetric> metrics{OptimizationMetric::sharpeRatio, OptimizationMetric::totalReturn,
                                            OptimizationMetric::maxDrawdown, OptimizationMetric::winRate};
    Host host(results, metrics);
    OptimizationSurface3D &view = *host.view;
    ASSERT_EQ(view.metricMenu()->actions().size(), 4);
    for (qsizetype n = 0; n < metrics.size(); ++n) {
        EXPECT_EQ(view.metricMenu()->actions()[n]->text(), fullDesktopText(optimizationMetricLabel(metrics[n])));
        view.metricMenu()->actions()[n]->trigger();
        EXPECT_EQ(view.currentInputs().metric, metrics[n]);
        host.waitForNewestFrame();
        // The picture follows the metric: its range is the metric's.
        OptimizationSurfacePainter painter(view.currentInputs());
        painter.prepare(QSizeF(view.plot()->size()));
        const std::vector<double> values = results->testedValues(metrics[n]);
        EXPECT_EQ(painter.geometry().maximum, *std::max_element(values.begin(), values.end()));
    }
    EXPECT_EQ(host.metricCalls, metrics);
    EXPECT_EQ(view.caption()->text(),
              fullDesktopText(u"短期均线 (short_ma)"_s) + u"  ×  "_s + fullDesktopText(u"长期均线 (long_ma)"_s));

    // The dashboard's first selection: the best Sharpe ratio.
    const auto best = results->ranked(OptimizationMetric::sharpeRatio);
    ASSERT_FALSE(best.empty());
    host.parameters_.selectedPointId = best.front()->id();
    view.setParameters(host.parameters_);
    EXPECT_EQ(view.currentInputs().selectedPointId, best.front()->id());
    host.waitForNewestFrame();
}

// The plot shows the newest picture as it is, and the backdrop only where
// that picture does not reach (a picture of a smaller plot, until the
// worker paints one at the new size).
TEST(OptimizationSurface3D, ThePlotShowsThePictureAndTheBackdropOnlyBeyondIt)
{
    Host host(std::make_shared<const OptimizationResults>(OptimizationDemoData::create()), {OptimizationMetric::sharpeRatio});
    QWidget *plot = host.view->plot();
    const QImage picture = host.view->frames().latest();
    const QSize pictureSize = plot->size();
    ASSERT_EQ(picture.size(), pictureSize * plot->devicePixelRatioF());
    const QImage shown = plot->grab().toImage().convertToFormat(picture.format());
    EXPECT_EQ(shown, picture);

    host.view->resize(host.view->width() + 80, host.view->height() + 60);
    ASSERT_GT(plot->width(), pictureSize.width());
    ASSERT_GT(plot->height(), pictureSize.height());
    const QImage larger = plot->grab().toImage().convertToFormat(picture.format());
    const QRgb backdrop = OptimizationSurface3D::backdrop(host.view->scheme()).rgb();
    for (const QPoint at : {QPoint(pictureSize.width() + 5, 10), QPoint(10, pictureSize.height() + 5),
                            QPoint(plot->width() - 1, plot->height() - 1)})
        EXPECT_EQ(larger.pixel(at), backdrop) << at.x() << "," << at.y();
    EXPECT_EQ(larger.copy(QRect(QPoint(0, 0), pictureSize)), picture);
    host.waitForNewestFrame();
}

// The window shows one picture whole after each change, though only the
// part the change touches is drawn again: a smaller surface leaves no
// trace of the larger one before it, a turned one none of its old place.
TEST(OptimizationSurface3D, TheWindowShowsTheNewestPictureWholeAfterEachChange)
{
    VirtualClock clock;
    const Clock::Override frames(clock);
    Host host(std::make_shared<const OptimizationResults>(OptimizationDemoData::create()), {OptimizationMetric::sharpeRatio});
    QWidget *plot = host.view->plot();
    const auto settle = [&] {
        host.waitForNewestFrame();
        clock.advanceBy(DisplayFrames::interval);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    };
    settle();
    // The part of the plot each paint drew.
    class Parts : public QObject {
    public:
        QRegion last;
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                last = static_cast<QPaintEvent *>(event)->region();
                ++paints;
            }
            return false;
        }
    } parts;
    plot->installEventFilter(&parts);
    struct Change {
        const char *name;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"zoomed in", [&] { host.wheel(-600); }},
        {"zoomed out", [&] { host.wheel(1200); }},
        {"turned", [&] {
             host.mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton);
             host.mouse(QEvent::MouseMove, {330, 240}, Qt::LeftButton);
             host.mouse(QEvent::MouseButtonRelease, {330, 240}, Qt::NoButton);
         }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const QImage before = host.view->frames().latest();
        const int paintsBefore = parts.paints;
        change.make();
        settle();
        const QImage picture = host.view->frames().latest();
        ASSERT_NE(picture, before);
        ASSERT_GT(parts.paints, paintsBefore);
        EXPECT_FALSE(QRegion(plot->rect()).subtracted(parts.last).isEmpty());
        const QImage shown = plot->screen()
                                 ->grabWindow(host.view->winId())
                                 .toImage()
                                 .copy(QRect(plot->mapTo(host.view.get(), QPoint(0, 0)), plot->size()))
                                 .convertToFormat(picture.format());
        EXPECT_EQ(shown, picture);
    }
}

// The picture stands on the ground of the theme in effect for the view,
// in that scheme's colours, and follows a change of theme.
TEST(OptimizationSurface3D, ThePictureFollowsTheSchemeOfItsTheme)
{
    Host host(std::make_shared<const OptimizationResults>(OptimizationDemoData::create()), {OptimizationMetric::sharpeRatio});
    OptimizationSurface3D &view = *host.view;
    const QPoint corner(3, view.plot()->height() - 3);
    for (const Brightness brightness : {Brightness::dark, Brightness::light, Brightness::dark}) {
        const OptimizationSurfaceScheme scheme =
            brightness == Brightness::dark ? OptimizationSurfaceScheme::dark : OptimizationSurfaceScheme::light;
        SCOPED_TRACE(brightness == Brightness::dark ? "dark" : "light");
        ThemeScope::setTheme(&view, buildAppTheme(brightness));
        host.waitForNewestFrame();
        EXPECT_EQ(view.currentInputs().scheme, scheme);
        const QImage shown = view.plot()->grab().toImage();
        EXPECT_EQ(shown.pixel(corner), OptimizationSurfacePalette::of(scheme).backdrop);
        EXPECT_EQ(view.frames().latest(), OptimizationSurfaceFrames::paintBanded(view.currentInputs(), view.plot()->size(),
                                                                                 view.plot()->devicePixelRatioF(),
                                                                                 OptimizationSurface3D::backdrop(scheme)));
    }
    // The two schemes' pictures differ beyond the ground: the texts and the
    // floor take their scheme's colours.
    OptimizationSurfaceInputs inputs = view.currentInputs();
    const QImage dark = OptimizationSurfaceFrames::paintFrame(inputs, {320, 240}, 1, OptimizationSurface3D::backdrop(inputs.scheme));
    inputs.scheme = OptimizationSurfaceScheme::light;
    const QImage light = OptimizationSurfaceFrames::paintFrame(inputs, {320, 240}, 1, OptimizationSurface3D::backdrop(inputs.scheme));
    const auto count = [](const QImage &image, QRgb color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == color;
        }
        return n;
    };
    const OptimizationSurfacePalette &lightColors = OptimizationSurfacePalette::of(OptimizationSurfaceScheme::light);
    EXPECT_EQ(count(dark, lightColors.backdrop), 0);
    EXPECT_GT(count(light, lightColors.backdrop), 320 * 240 / 4);
    // The metric label's text in the light scheme's dark text colour.
    EXPECT_GT(count(light.copy(0, 0, 80, 24), lightColors.bright), 0);
    EXPECT_EQ(count(dark.copy(0, 0, 80, 24), lightColors.bright), 0);
}

TEST(OptimizationSurface3D, PicturesFinishingInOneDisplayFrameAreShownOnceThenTheNewestAtTheNext)
{
    VirtualClock clock;
    const Clock::Override frames(clock);
    Host host(std::make_shared<const OptimizationResults>(OptimizationDemoData::create()), {OptimizationMetric::sharpeRatio});
    // The first pictures' frames end before the count starts: one shows
    // what waited, the next has nothing left to show.
    for (int frame = 0; frame < 2; ++frame) {
        clock.advanceBy(DisplayFrames::interval);
        QCoreApplication::processEvents();
    }
    test::PaintCounts paints;
    paints.watch(host.view->plot());
    const auto finished = [&] {
        emit host.view->frames().frameReady();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    // The first shows at once; two more in the same frame wait for the next.
    finished();
    EXPECT_EQ(paints.of(host.view->plot()), 1);
    finished();
    finished();
    EXPECT_EQ(paints.of(host.view->plot()), 1);
    clock.advanceBy(DisplayFrames::interval);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.of(host.view->plot()), 2);
    // A frame without a new picture paints nothing.
    clock.advanceBy(DisplayFrames::interval);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.of(host.view->plot()), 2);
}

TEST(OptimizationSurface3D, RepaintsItsTextsInANewLanguage)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    Host host(results, {OptimizationMetric::winRate, OptimizationMetric::sharpeRatio});
    OptimizationSurface3D &view = *host.view;
    const std::optional<AppLocale> before = TranslationLocale::current();
    TranslationLocale::apply(AppLocale::fromName(u"ja_JP"_s));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(view.currentInputs().languageCode, u"ja"_s);
    EXPECT_TRUE(view.metricButton()->text().startsWith(desktopTextForLanguage(u"胜率"_s, u"ja"_s)));
    EXPECT_EQ(view.metricMenu()->actions()[1]->text(), desktopTextForLanguage(u"夏普比率"_s, u"ja"_s));
    EXPECT_EQ(view.resetButton()->toolTip(), desktopTextForLanguage(u"重置视角"_s, u"ja"_s));
    EXPECT_GT(view.frames().inFlight(), 0);
    host.waitForNewestFrame();
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
    QCoreApplication::sendPostedEvents();
    host.waitForNewestFrame();
}

// Quitting while pictures paint: the application waits for the workers
// instead of leaving them to draw texts without its fonts (which aborted).
TEST(OptimizationSurfaceFrames, TheApplicationWaitsForPicturesStillPaintingWhenItGoes)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    child.start(test::buildPath(u"tests/surface-quit-child"_s), {});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), "idle");
}

// The plot stands low in its picture, so the rows above it hold little
// work: the top band takes more rows than an even cut would give it, and
// the bands through the plot fewer. The same picture always parts the
// same.
TEST(OptimizationSurfaceFrames, BandsPartByTheWorkTheirRowsHold)
{
    OptimizationSurfaceInputs inputs;
    inputs.results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    inputs.metric = OptimizationMetric::sharpeRatio;
    for (const auto &[size, ratio] : {std::pair{QSize(900, 600), 1.0}, std::pair{QSize(640, 420), 2.0}}) {
        SCOPED_TRACE(size.width());
        const auto edges = [&] {
            return OptimizationSurfaceFrames::bandEdges(inputs, size, ratio, std::make_shared<OptimizationSurfaceMeshCache>(),
                                                        std::make_shared<OptimizationSurfaceProjectionCache>());
        };
        const std::vector<int> cut = edges();
        const int rows = int(size.height() * ratio);
        ASSERT_EQ(cut.size(), size_t(OptimizationSurfaceFrames::kBands) + 1);
        EXPECT_EQ(cut.front(), 0);
        EXPECT_EQ(cut.back(), rows);
        EXPECT_TRUE(std::is_sorted(cut.begin(), cut.end()));
        EXPECT_GT(cut[1], rows / OptimizationSurfaceFrames::kBands + rows / 10);
        int narrowest = rows;
        for (size_t band = 0; band + 1 < cut.size(); ++band)
            narrowest = std::min(narrowest, cut[band + 1] - cut[band]);
        EXPECT_LT(narrowest, rows / OptimizationSurfaceFrames::kBands - rows / 10);
        EXPECT_EQ(edges(), cut);
    }
}

TEST(OptimizationSurfaceFrames, KeepsTwoInFlightAndShowsTheNewest)
{
    auto results = std::make_shared<const OptimizationResults>(OptimizationDemoData::create());
    OptimizationSurfaceFrames frames;
    QSignalSpy ready(&frames, &OptimizationSurfaceFrames::frameReady);
    OptimizationSurfaceInputs inputs;
    inputs.results = results;
    inputs.metricLabel = u"总收益率"_s;
    for (int n = 0; n < 5; ++n) {
        inputs.rotation = -0.72 + 0.1 * n;
        frames.request(inputs, {320, 240}, 1, OptimizationSurface3D::backdrop(OptimizationSurfaceScheme::dark));
        EXPECT_LE(frames.inFlight(), 2);
    }
    // Two painting, the last request waiting in place of the two before.
    EXPECT_EQ(frames.inFlight(), 2);
    EXPECT_TRUE(frames.waiting());
    QSignalSpy done(&frames, &OptimizationSurfaceFrames::pictureDone);
    while (frames.inFlight() > 0)
        ASSERT_TRUE(done.wait(30000));
    EXPECT_FALSE(frames.waiting());
    EXPECT_LE(ready.size(), 3);
    EXPECT_EQ(frames.latest(), OptimizationSurfaceFrames::paintBanded(inputs, {320, 240}, 1,
                                                                      OptimizationSurface3D::backdrop(OptimizationSurfaceScheme::dark)));
    EXPECT_GT(frames.latestPaintNanoseconds(), 0);
    EXPECT_EQ(frames.latest().size(), QSize(320, 240));

    // The same inputs painted on two threads give the same pixels, also at
    // a high device pixel ratio.
    auto worker = QtConcurrent::run([&] { return OptimizationSurfaceFrames::paintBanded(inputs, {200, 150}, 2, Qt::black); });
    const QImage here = OptimizationSurfaceFrames::paintBanded(inputs, {200, 150}, 2, Qt::black);
    EXPECT_EQ(worker.result(), here);
    EXPECT_EQ(here.size(), QSize(400, 300));

    // Bands put together show the picture painted whole: at most a shade
    // apart where the rasteriser meets the band's clip.
    inputs.hoveredPointId = u"ma-30-180"_s;
    const QImage banded = OptimizationSurfaceFrames::paintBanded(inputs, {640, 420}, 1, Qt::black);
    const QImage whole = OptimizationSurfaceFrames::paintFrame(inputs, {640, 420}, 1, Qt::black);
    ASSERT_EQ(banded.size(), whole.size());
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = banded.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            differing += d > 0;
            largest = std::max(largest, d);
        }
    }
    EXPECT_LE(largest, 8);
    EXPECT_LT(differing, whole.width() * whole.height() / 100) << differing << " pixels, largest " << largest;
}

} // namespace
} // namespace tavrin
