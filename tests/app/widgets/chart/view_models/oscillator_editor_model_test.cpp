/*
 * Tests the editor model shared by the other indicator kinds, above all its chart preview. A
 * preview copies the chart's candles, sends one study to the installed calculator and shows the
 * result only if no edit came in between. The fixture installs a calculator that holds each
 * request until the test answers or fails it by index, so answers can arrive late or out of order.
 * Indices count every calculation, including those made by the fixture's own barrier.
 */
#include "app/widgets/chart/view_models/oscillator_editor_model.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "candlegraph/utils/chart_study_calculator.h"
#include "candlegraph/utils/data_util.h"
#include "indicator_catalogue_gate.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <vector>

namespace tavrin {
namespace {

// A study calculator whose calculations wait until the test answers them.
class GatedCalculator {
public:
    GatedCalculator()
    {
        // The member initialiser has already saved the current calculator when this replaces it.
        // The closure holds this object's address, so calculations may start only while the object
        // lives, and the destructor puts the saved one back.
        ChartStudyCalculator::install([this](JsonArray bars, JsonArray studies, std::optional<QString>) {
            return calculate(std::move(bars), std::move(studies));
        });
    }
    ~GatedCalculator() { ChartStudyCalculator::restore(previous_); }

    std::size_t callCount() const { return calls_.size(); }
    const JsonArray &studies(std::size_t index) const { return calls_.at(index)->studies; }

    // Every bar gets the value 1 in each column of the call's studies.
    void answer(std::size_t index)
    {
        Call &call = *calls_.at(index);
        // One column is built for each port of each study, and each row holds one text value per
        // column. A study with two ports over three bars gives two columns and three rows of two
        // values.
        JsonArray columns;
        for (const JsonValue &study : call.studies) {
            const JsonObject record = study.asObject();
            for (const QString &port : ProfessionalConfiguration::ports(record.value(u"kind").toString()))
                columns.append(JsonObject{{QStringLiteral("id"), record.value(u"id")},
                                          {QStringLiteral("kind"), record.value(u"kind")},
                                          {QStringLiteral("port"), port}});
        }
        JsonArray rows;
        for (const JsonValue &bar : call.bars) {
            JsonArray values;
            for (qsizetype i = 0; i < columns.size(); ++i)
                values.append(QStringLiteral("1"));
            // Each row carries its bar's own time, which ties the values to a candle.
            rows.append(JsonObject{{QStringLiteral("time"), bar.asObject().value(u"time")}, {QStringLiteral("values"), values}});
        }
        // The reply must be stored before open, because the resumed coroutine reads it
        // immediately.
        call.reply = JsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}};
        open(call);
    }
    void fail(std::size_t index, const QString &message)
    {
        calls_.at(index)->error = std::make_exception_ptr(StateError(message));
        open(*calls_.at(index));
    }

private:
    // Only bars and studies are given at creation; the defaults leave the rest as an unsettled
    // call with no waiter.
    struct Call {
        JsonArray bars = {};
        JsonArray studies = {};
        std::optional<JsonObject> reply = {};
        std::exception_ptr error = {};
        std::coroutine_handle<> waiter = {};
        bool done = false;
    };
    struct Wait {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->done; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { call->waiter = waiter; }
        void await_resume() const noexcept {}
    };
    // A plain reference is enough here: calls_ never drops an entry, and growing the vector moves
    // the shared pointers, not the calls they own.
    static void open(Call &call)
    {
        call.done = true;
        if (call.waiter)
            std::exchange(call.waiter, {}).resume();
    }
    QCoro::Task<JsonObject> calculate(JsonArray bars, JsonArray studies)
    {
        auto call = std::make_shared<Call>(Call{std::move(bars), std::move(studies)});
        // Recorded before suspending, so callCount rises as soon as a calculation starts and its
        // position is the index for answer and fail. After the await only the shared call is used,
        // not this object.
        calls_.push_back(call);
        // A named awaiter: GCC 12 destroys a temporary one twice.
        Wait wait{call};
        co_await wait;
        if (call->error)
            std::rethrow_exception(call->error);
        co_return *call->reply;
    }

    ChartStudyCalculator previous_ = ChartStudyCalculator::current();
    std::vector<std::shared_ptr<Call>> calls_;
};

KLineListPtr candles(int count)
{
    auto list = std::make_shared<KLineList>();
    // Candles are 60000 ms apart and each price is one higher than in the candle before, so no two
    // candles are alike.
    for (int i = 0; i < count; ++i)
        list->push_back(std::make_shared<KLineEntity>(
            KLineEntity::fromCustom(VirtualClock::defaultStartMs + i * 60000, 10 + i, 12 + i, 9 + i, 11 + i, 100)));
    return list;
}

EditedIndicator overlay(const char *id, const char *kind, std::optional<int> pane = std::nullopt)
{
    ProfessionalConfiguration::Options options;
    options.pane = pane;
    return std::make_shared<const ProfessionalConfiguration>(QString::fromLatin1(id), QString::fromLatin1(kind), options);
}

class OscillatorEditorModelTest : public ::testing::Test {
protected:
    std::shared_ptr<OscillatorEditorModel> professional(const char *kind, QList<EditedIndicator> instances,
                                                        KLineListPtr preview, IndicatorLayoutCheck check = {})
    {
        return OscillatorEditorModel::create({.kind = QString::fromLatin1(kind),
                                              .instances = std::move(instances),
                                              .describe = test::answeringLoader(),
                                              .previewCandles = std::move(preview),
                                              .layoutCheck = std::move(check)});
    }
    // The detached task runs on the caller's stack up to its first real wait, which is why tests
    // can check previewBusy and callCount straight after this.
    void preview(const std::shared_ptr<OscillatorEditorModel> &model)
    {
        startDetached(OscillatorEditorModel::loadPreview(model), QStringLiteral("preview"));
    }
    // Answers a call and waits until the model has taken the answer in.
    void answered(const std::shared_ptr<OscillatorEditorModel> &model, std::size_t call)
    {
        // Resuming the calculator may not finish the preview at once, so the helper waits for the
        // busy flag to drop. It suits only a preview still current; a stale one is followed by
        // barrier instead.
        calculator.answer(call);
        ASSERT_TRUE(test::waitUntil([&] { return !model->previewBusy(); }));
    }
    // Every answer given before has reached its waiter once this returns:
    // a later calculation of another list has settled.
    void barrier()
    {
        // A separate list keeps this calculation away from the candles under test. It must be the
        // newest call, as it is answered by the last index, and it uses up one index: a barrier
        // after calls 0 and 1 takes 2, so the next preview is call 3.
        const KLineListPtr other = candles(1);
        DataUtil::calculateStudies(other, JsonArray{ProfessionalConfiguration(QStringLiteral("b"), QStringLiteral("MA")).study()});
        calculator.answer(calculator.callCount() - 1);
        test::runTask(DataUtil::settled(other));
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    // Declared last, so it is destroyed first and the earlier calculator is back in place before
    // the clock override ends.
    GatedCalculator calculator;
};

TEST_F(OscillatorEditorModelTest, AKindWithoutInstancesStartsWithOneNamedAfterTheKind)
{
    for (const char *kind : {"WILLR", "kdj", "MA"}) {
        SCOPED_TRACE(kind);
        // No candles are passed: creating, loading and validating do not need them, only a preview
        // does.
        const auto model = OscillatorEditorModel::create({.kind = QString::fromLatin1(kind), .describe = test::answeringLoader()});
        ASSERT_EQ(model->instances().size(), 1);
        EXPECT_EQ(model->shown()->id(), QString::fromLatin1(kind));
        EXPECT_EQ(model->shown()->parameters(), OscillatorEditorModel::configurationDefaults(QString::fromLatin1(kind)));
        EXPECT_TRUE(model->validate());
    }
}

TEST_F(OscillatorEditorModelTest, AtMostThreeInstancesWithIdsOfTheKindAndTheClock)
{
    const auto model = OscillatorEditorModel::create({.kind = QStringLiteral("cci"), .describe = test::answeringLoader()});
    EXPECT_FALSE(model->canRemove());
    // The model starts with one instance, so two adds reach the limit of three and the last add
    // below changes nothing.
    model->add();
    EXPECT_EQ(model->shown()->id(), QStringLiteral("cci-%1").arg(VirtualClock::defaultStartMs * 1000));
    model->add();
    EXPECT_FALSE(model->canAdd());
    model->add();
    EXPECT_EQ(model->instances().size(), 3);
}

TEST_F(OscillatorEditorModelTest, TheLoadRequiresTheKindsDefaultNames)
{
    struct Case {
        const char *kind;
        const char *catalogue;
        const char *error;
    };
    // The kdj definition exists but lacks most of its default names, so the engine is reported as
    // outdated. For WILLR no definition has that exact kind, so the lookup itself fails.
    const Case cases[] = {
        {"kdj", R"({"definitions": [{"kind": "kdj", "parameters": {"length": "9"}}]})",
         "Bad state: Update the bundled indicator engine."},
        {"WILLR", R"({"definitions": [{"kind": "wr", "parameters": {"length": "14"}}]})", "Bad state: No element"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const auto model = OscillatorEditorModel::create(
            {.kind = QString::fromLatin1(c.kind),
             .describe = test::answeringLoader(Json::parse(QByteArrayView(c.catalogue)).asObject())});
        EXPECT_EQ(model->error(), QString::fromUtf8(c.error));
        EXPECT_FALSE(model->canReset());
        EXPECT_FALSE(model->validate());
        // The refusal to save replaces the load's own message.
        EXPECT_EQ(model->error(), QStringLiteral("Indicator engine parameters are unavailable."));
    }
}

TEST_F(OscillatorEditorModelTest, TheLayoutCheckRefusesSaveAndTheFirstEditClearsItsMessage)
{
    QList<QList<ProfessionalConfiguration>> checked;
    // The check records every list it receives, which lets the test count its runs and see the
    // values it was given.
    const auto model = professional("ATR", {overlay("ATR", "ATR")}, candles(3),
                                    [&checked](const QList<ProfessionalConfiguration> &edited) -> std::optional<QString> {
                                        checked.append(edited);
                                        if (edited.first().pane() == 1)
                                            return QStringLiteral("ATR and ADX cannot share a pane.");
                                        return std::nullopt;
                                    });
    model->change(JsonObject{{QStringLiteral("pane"), 1}});
    EXPECT_FALSE(model->validate());
    EXPECT_EQ(model->error(), QStringLiteral("ATR and ADX cannot share a pane."));
    // Moving the pane back clears the message at once, without running the check again.
    model->change(JsonObject{{QStringLiteral("pane"), 0}});
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_TRUE(model->validate());
    // Two calls to validate gave two runs of the check; the edits themselves ran none.
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(checked.last().first().pane(), 0);

    // An invalid instance speaks first.
    model->parameter(QStringLiteral("length"), QStringLiteral("0"));
    // Both faults are present now, a length of 0 and the refused pane, and the instance's own
    // error is the one reported.
    model->change(JsonObject{{QStringLiteral("pane"), 1}});
    EXPECT_FALSE(model->validate());
    EXPECT_EQ(model->error(), model->shown()->validationError());
}

TEST_F(OscillatorEditorModelTest, APreviewRunsOnCopiesAndDrawsTheStartedInstanceInTheFirstPane)
{
    const KLineListPtr chart = candles(4);
    // Both instances sit in pane 1, so the pane 0 found in the result can only come from the
    // preview itself.
    const auto model = professional("ADX", {overlay("adx", "ADX", 1), overlay("adx-2", "ADX", 1)}, chart);
    preview(model);
    EXPECT_TRUE(model->previewBusy());
    ASSERT_EQ(calculator.callCount(), 1u);
    EXPECT_EQ(calculator.studies(0).at(0).asObject().value(u"id").toString(), QStringLiteral("adx"));
    // Choosing another instance lets the running preview finish.
    model->select(1);
    answered(model, 0);
    ASSERT_NE(model->previewData(), nullptr);
    EXPECT_FALSE(model->previewBusy());
    EXPECT_EQ(model->error(), std::nullopt);
    ASSERT_EQ(model->previewData()->size(), chart->size());
    // Candles are compared by pointer: the preview must own separate ones, because the calculation
    // writes its values into them.
    EXPECT_NE(model->previewData()->front(), chart->front());
    EXPECT_FALSE(chart->front()->professionalValues) << "the chart's candles stay untouched";
    EXPECT_TRUE(model->previewData()->front()->professionalValues);
    const auto &drawn = *model->previewData()->front()->professionalConfigurations;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().id(), QStringLiteral("adx"));
    EXPECT_EQ(drawn.front().pane(), 0);
}

TEST_F(OscillatorEditorModelTest, AnEditWhileCalculatingDropsTheStalePreview)
{
    const auto model = professional("BOLL", {overlay("BOLL", "BOLL")}, candles(3));
    preview(model);
    // The edit ends the busy state at once, although call 0 is still unanswered.
    model->parameter(QStringLiteral("length"), QStringLiteral("21"));
    EXPECT_FALSE(model->previewBusy());
    // A newer preview replaces the stale one; the stale answer arrives last.
    preview(model);
    ASSERT_EQ(calculator.callCount(), 2u);
    answered(model, 1);
    ASSERT_NE(model->previewData(), nullptr);
    const KLineListPtr fresh = model->previewData();
    // Call 0 belongs to length 20 or whatever the definition held before the edit, so its answer
    // must not replace the result of call 1. The barrier makes sure it has been delivered before
    // the pointer is compared.
    calculator.answer(0);
    barrier();
    EXPECT_EQ(model->previewData(), fresh);

    preview(model);
    model->parameter(QStringLiteral("length"), QStringLiteral("22"));
    // The barrier above took index 2, so this preview is call 3. The edit has already made it
    // stale, and the earlier preview is dropped too, which leaves nothing to draw.
    calculator.answer(3);
    barrier();
    EXPECT_EQ(model->previewData(), nullptr);
    EXPECT_FALSE(model->previewBusy());
}

TEST_F(OscillatorEditorModelTest, PreviewRefusalsAndFailures)
{
    // A missing candle list and an empty one are refused alike, before any calculation starts, so
    // the call count below stays at zero.
    for (const KLineListPtr &none : {KLineListPtr(), std::make_shared<KLineList>()}) {
        const auto model = professional("MA", {}, none);
        preview(model);
        EXPECT_EQ(model->error(), QStringLiteral("Load chart history to preview this indicator."));
        EXPECT_FALSE(model->previewBusy());
    }
    EXPECT_EQ(calculator.callCount(), 0u);

    const auto failing = professional("ATR", {}, candles(2));
    preview(failing);
    // The refused previews used no index, so this is call 0. The engine's error ends the busy
    // state and reaches the model as text, with no preview data.
    calculator.fail(0, QStringLiteral("engine: refused"));
    ASSERT_TRUE(test::waitUntil([&] { return !failing->previewBusy(); }));
    EXPECT_EQ(failing->previewData(), nullptr);
    EXPECT_FALSE(failing->previewBusy());
    EXPECT_EQ(failing->error(), QStringLiteral("Bad state: engine: refused"));

    std::weak_ptr<OscillatorEditorModel> closed;
    {
        const auto model = professional("MA", {}, candles(2));
        closed = model;
        preview(model);
    }
    calculator.answer(1);
    barrier();
    // Checked only after the barrier, so the running preview may hold the model until its answer
    // arrives but must let go of it then.
    EXPECT_TRUE(closed.expired());
}

} // namespace
} // namespace tavrin
