/*
 * Drives the MACD editor model through adding, selecting, editing, resetting, removing and
 * validating instances. Creating a model starts one catalogue load; the tests either answer it at
 * once or hold it in a gate to look at the state before and after. Until the definition has been
 * read, instances can be added with built-in defaults, but reset and save are refused. Edits act
 * on the shown instance, while validation covers the whole list.
 */
#include "app/widgets/chart/view_models/macd_editor_model.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"
#include "indicator_catalogue_gate.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

MacdConfiguration editorMacd(const char *id, const char *fast = "12")
{
    MacdConfiguration::Options options;
    options.parameters = {{QStringLiteral("fast"), QString::fromLatin1(fast)}};
    return MacdConfiguration(QString::fromLatin1(id), options);
}

QList<MacdConfiguration> macds(int count)
{
    QList<MacdConfiguration> out;
    // The temporary byte arrays live until the end of the full expression, and editorMacd copies
    // their text into strings before that. Ids run m0, m1 and so on, with fast values 5, 6 and so
    // on.
    for (int i = 0; i < count; ++i)
        out.append(editorMacd(QByteArray("m" + QByteArray::number(i)).constData(), QByteArray::number(5 + i).constData()));
    return out;
}

class MacdEditorModelTest : public ::testing::Test {
protected:
    VirtualClock clock;
    // Declared after the clock it refers to, so it is destroyed first and the clock outlives its
    // use.
    Clock::Override useClock{clock};
    test::IndicatorCatalogueGate gate;
};

TEST_F(MacdEditorModelTest, AnEmptyListEditsOneDefaultInstanceThatSavesUnchanged)
{
    // The loader answers without suspending, so the definition is already read when create returns
    // and validate can pass straight away.
    const auto model = MacdEditorModel::create({}, test::answeringLoader());
    ASSERT_EQ(model->instances().size(), 1);
    EXPECT_EQ(model->shown(), MacdConfiguration(QStringLiteral("macd")));
    EXPECT_TRUE(model->validate());
    EXPECT_EQ(model->error(), std::nullopt);
}

TEST_F(MacdEditorModelTest, InstanceLimitsAndRemovalShowTheFirst)
{
    struct Case {
        int count;
        bool canAdd, canRemove;
    };
    // The list holds one to eight instances. At eight, add leaves the list unchanged, and at one,
    // nothing can be removed.
    for (const Case c : {Case{1, true, false}, Case{2, true, true}, Case{7, true, true}, Case{8, false, true}}) {
        SCOPED_TRACE(c.count);
        const auto model = MacdEditorModel::create(macds(c.count), test::answeringLoader());
        EXPECT_EQ(model->canAdd(), c.canAdd);
        EXPECT_EQ(model->canRemove(), c.canRemove);
        model->add();
        EXPECT_EQ(model->instances().size(), c.canAdd ? c.count + 1 : c.count);
    }
    const auto three = MacdEditorModel::create(macds(3), test::answeringLoader());
    three->select(2);
    const int revision = three->revision();
    // Removing m2 selects m0 rather than a neighbour, leaving m0 and m1. The revision grows
    // because the shown instance is now a different one.
    three->removeShown();
    EXPECT_EQ(three->selectedIndex(), 0);
    EXPECT_EQ(three->shown().id(), QStringLiteral("m0"));
    EXPECT_GT(three->revision(), revision);
    ASSERT_EQ(three->instances().size(), 2);
    EXPECT_EQ(three->instances().at(1).id(), QStringLiteral("m1"));
}

TEST_F(MacdEditorModelTest, AddedInstancesTakeTheBuiltInDefaultsUntilTheEngineAnswersThenItsOwn)
{
    // Creating the model already starts the load, which is call 0 of the gate.
    const auto model = MacdEditorModel::create(macds(1), gate.loader());
    model->add();
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->shown().id(), QStringLiteral("macd-%1").arg(VirtualClock::defaultStartMs * 1000));
    // With the answer pending, a new instance takes the built-in defaults, and canReset stays
    // false because there are no engine values to return to.
    EXPECT_EQ(model->shown().parameters(), MacdConfiguration::defaults());
    EXPECT_FALSE(model->canReset());

    JsonObject catalogue = test::indicatorCatalogue();
    catalogue = Json::parse(QByteArrayView(R"({"definitions": [{"kind": "macd", "parameters": {"fast": "8",
        "slow": "21", "signal": "5", "source": "hlc3", "oscillator_ma_type": "sma", "signal_ma_type": "ema",
        "histogram_multiplier": "2.0", "extra": "x"}}]})")).asObject();
    // The load resumes inside this call, so the model has its definition on the next line without
    // any waiting.
    gate.answer(0, catalogue);
    ASSERT_TRUE(model->canReset());
    model->add();
    EXPECT_EQ(model->shown().parameters().value(u"fast"), QStringLiteral("8"));
    // The virtual clock has not moved between the two adds, so the second id has to step past the
    // first one.
    EXPECT_NE(model->shown().id(), model->instances().at(1).id()) << "two adds in one millisecond";

    model->select(0);
    model->change(JsonObject{{QStringLiteral("macdColor"), qint64(0xFF000001)}});
    // Reset keeps the instance's id but replaces the rest: parameters come from the engine's
    // definition, source becoming hlc3, and the colour returns to its built-in value.
    model->reset();
    EXPECT_EQ(model->shown().id(), QStringLiteral("m0"));
    EXPECT_EQ(model->shown().parameters().value(u"source"), QStringLiteral("hlc3"));
    EXPECT_EQ(model->shown().macdColor(), MacdConfiguration::kMacdColor);
}

TEST_F(MacdEditorModelTest, SaveIsRefusedUntilTheDefinitionIsReadAndAFailedReadShowsItsText)
{
    struct Case {
        const char *name;
        // Settles the load of the case's own gate; a function that does nothing leaves the load
        // pending.
        std::function<void(test::IndicatorCatalogueGate &)> settle;
        std::optional<QString> loadMessage;
    };
    // A pending load shows no error, while a failed one shows its text at once. In either state
    // validate refuses and replaces the message with the one about unavailable parameters.
    const Case cases[] = {
        {"engine pending", [](test::IndicatorCatalogueGate &) {}, std::nullopt},
        {"engine not ready",
         [](test::IndicatorCatalogueGate &g) {
             g.fail(0, std::make_exception_ptr(StateError(QStringLiteral("ZIV 指标引擎未就绪"))));
         },
         QStringLiteral("Bad state: ZIV 指标引擎未就绪")},
        {"names missing",
         [](test::IndicatorCatalogueGate &g) {
             g.answer(0, Json::parse(QByteArrayView(R"({"definitions": [{"kind": "macd", "parameters": {"fast": "12"}}]})"))
                             .asObject());
         },
         QStringLiteral("Bad state: Update the bundled MACD engine.")},
        {"no definition",
         [](test::IndicatorCatalogueGate &g) { g.answer(0, Json::parse(QByteArrayView(R"({"definitions": []})")).asObject()); },
         QStringLiteral("Bad state: No element")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new gate for each case makes index 0 the load of that case's model.
        test::IndicatorCatalogueGate local;
        const auto model = MacdEditorModel::create({}, local.loader());
        c.settle(local);
        EXPECT_EQ(model->error(), c.loadMessage);
        EXPECT_FALSE(model->canReset());
        EXPECT_FALSE(model->validate());
        EXPECT_EQ(model->error(), QStringLiteral("MACD engine parameters are unavailable."));
    }
}

TEST_F(MacdEditorModelTest, TheFirstInvalidInstanceInListOrderRefusesSaveUntilAnEdit)
{
    const auto model = MacdEditorModel::create(macds(2), test::answeringLoader());
    model->select(1);
    model->parameter(QStringLiteral("fast"), QStringLiteral("0"));
    const std::optional<QString> expected = model->shown().validationError();
    ASSERT_TRUE(expected);
    // The invalid instance is no longer the one shown, yet validate still finds it and reports its
    // error.
    model->select(0);
    EXPECT_FALSE(model->validate());
    EXPECT_EQ(model->error(), expected);
    const int revision = model->revision();
    // This edit clears the message although the other instance is still invalid; only the next
    // validate would report it again.
    model->parameter(QStringLiteral("slow"), QStringLiteral("30"));
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_EQ(model->revision(), revision) << "typing keeps the fields";
}

TEST_F(MacdEditorModelTest, TimeframesNeverBecomeEmpty)
{
    const auto model = MacdEditorModel::create({}, test::answeringLoader());
    // The default instance stores no timeframes, which means all of them, so unticking 1d has to
    // write out the other eleven.
    model->toggleTimeframe(QStringLiteral("1d"), false);
    QStringList eleven = IndicatorEditorRules::timeframeCodes();
    eleven.removeOne(QStringLiteral("1d"));
    EXPECT_EQ(model->shown().timeframes(), eleven);

    // Clearing all keeps 1m, since an empty list would mean every timeframe. Unticking 1m is then
    // refused with a message and the list stays as it was.
    model->setAllTimeframes(false);
    EXPECT_EQ(model->shown().timeframes(), QStringList{QStringLiteral("1m")});
    model->toggleTimeframe(QStringLiteral("1m"), false);
    EXPECT_EQ(model->error(), QStringLiteral("Select at least one timeframe."));
    EXPECT_EQ(model->shown().timeframes(), QStringList{QStringLiteral("1m")});
    model->setAllTimeframes(true);
    // Selecting all is stored as the empty list, and the change also clears the earlier refusal.
    EXPECT_TRUE(model->shown().timeframes().isEmpty());
    EXPECT_EQ(model->error(), std::nullopt);
}

TEST_F(MacdEditorModelTest, AnAnswerAfterTheEditorClosedIsDropped)
{
    std::weak_ptr<MacdEditorModel> gone;
    {
        const auto model = MacdEditorModel::create({}, gate.loader());
        gone = model;
    }
    // The model is gone while its load is still suspended, so a waiting load does not own it. The
    // late answer must then finish without touching the model.
    EXPECT_TRUE(gone.expired());
    gate.answer(0);
    EXPECT_TRUE(gone.expired());
}

TEST_F(MacdEditorModelTest, HistogramModeShowsStoredWholeMultipliersAsTheirOptions)
{
    // Stored whole numbers gain a decimal so that they match an option's text; 1.5 already has one
    // and stays as it is.
    EXPECT_EQ(MacdEditorModel::histogramModeValue(QStringLiteral("2")), QStringLiteral("2.0"));
    EXPECT_EQ(MacdEditorModel::histogramModeValue(QStringLiteral("1")), QStringLiteral("1.0"));
    EXPECT_EQ(MacdEditorModel::histogramModeValue(QStringLiteral("1.5")), QStringLiteral("1.5"));
}

} // namespace
} // namespace tavrin
