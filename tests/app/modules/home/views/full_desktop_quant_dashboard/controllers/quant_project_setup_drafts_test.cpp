/*
 * Checks the editable copies that a project's setup works on while the live strategy documents
 * stay as they are. The fixture owns the live documents and hands the drafts a function that finds
 * one by name; a test takes a copy with draftFor, edits it, and then drops it or writes it back
 * with applyToLive. Asking unchangedError before the write tells whether the live configuration
 * moved since the copy was made. The configuration check itself needs no drafts and is run on
 * compositions directly.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_project_setup_drafts.h"

#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Two live projects, "A" and "B", each a visual draft with its example
// composition.
class QuantProjectSetupDraftsTest : public ::testing::Test {
protected:
    QuantProjectSetupDraftsTest()
    {
        for (const QString &name : {u"A"_s, u"B"_s}) {
            auto document = std::make_unique<VisualStrategyDocument>();
            document->createComposition(true);
            live_[name] = std::move(document);
        }
    }

    // The lookup captures the fixture and returns a reference into live_, so a project must be in
    // the map before its draft is asked for; at() throws for an unknown name instead of adding an
    // empty pointer.
    QuantProjectSetupDrafts drafts(std::optional<QString> selected = u"A"_s)
    {
        return QuantProjectSetupDrafts([this](const QString &name) -> VisualStrategyDocument & { return *live_.at(name); },
                                       std::move(selected));
    }

    // Needs a project that has a composition, because the pointer is dereferenced unchecked.
    // Project C in the last test has none and must not be passed here.
    StrategyComposition &liveGraph(const QString &name) { return *live_.at(name)->composition(); }

    // Owns the documents through pointers, so a reference to one stays valid while further
    // projects are added to the map.
    std::map<QString, std::unique_ptr<VisualStrategyDocument>> live_;
};

TEST_F(QuantProjectSetupDraftsTest, TheSaveChecksTheConfigurationInOrder)
{
    struct Case {
        // Applied in the order listed, on top of the example composition's own values.
        QList<std::pair<QString, QString>> context;
        std::optional<QString> error;
    };
    // Fields a row does not name keep the example's values, and the empty row shows that those
    // pass. Rows with two or more bad fields fix the order of the checks, since the message must
    // be that of the first one: cash, slippage, warm-up, date range, margin sizing. The limits
    // differ: a cash of 0 is refused while a slippage of 0 is accepted, and an end equal to the
    // start is refused as a reversed range is.
    const QList<Case> cases{
        {{}, std::nullopt},
        {{{u"initialCash"_s, u"0"_s}}, u"最大可用资金须大于 0"_s},
        {{{u"initialCash"_s, u"-1"_s}}, u"最大可用资金须大于 0"_s},
        {{{u"initialCash"_s, u"abc"_s}}, u"最大可用资金须大于 0"_s},
        // The cash is checked before the slippage.
        {{{u"initialCash"_s, u"0"_s}, {u"slippageBps"_s, u"-0.1"_s}}, u"最大可用资金须大于 0"_s},
        {{{u"slippageBps"_s, u"-0.1"_s}}, u"滑点须为非负数值"_s},
        {{{u"slippageBps"_s, u"0"_s}}, std::nullopt},
        // The slippage before the warm-up.
        {{{u"slippageBps"_s, u"x"_s}, {u"warmupBars"_s, u"1.5"_s}}, u"滑点须为非负数值"_s},
        {{{u"warmupBars"_s, u"1.5"_s}}, u"预热根数须为非负整数"_s},
        {{{u"warmupBars"_s, u"-1"_s}}, u"预热根数须为非负整数"_s},
        {{{u"warmupBars"_s, u"20"_s}}, std::nullopt},
        {{{u"start"_s, u"2024-02-01T00:00:00Z"_s}, {u"end"_s, u"2024-01-01T00:00:00Z"_s}},
         u"请填写有效的回测开始和结束时间"_s},
        {{{u"start"_s, u"2024-01-01T00:00:00Z"_s}, {u"end"_s, u"2024-01-01T00:00:00Z"_s}},
         u"请填写有效的回测开始和结束时间"_s},
        {{{u"start"_s, u"yesterday"_s}}, u"请填写有效的回测开始和结束时间"_s},
        {{{u"start"_s, u"2024-01-01T00:00:00Z"_s}}, std::nullopt},
        {{{u"start"_s, u"2024-01-01T00:00:00Z"_s}, {u"end"_s, u"2024-02-01T00:00:00Z"_s}}, std::nullopt},
        // The range before the margin sizing.
        {{{u"start"_s, u"x"_s}, {u"capitalModel"_s, u"linear_margin"_s}, {u"leverage"_s, u"0"_s}},
         u"请填写有效的回测开始和结束时间"_s},
    };
    for (const Case &c : cases) {
        // A new document for each row, so that a bad value from one row cannot fail the next.
        VisualStrategyDocument document;
        document.createComposition(true);
        StrategyComposition &composition = *document.composition();
        for (const auto &[key, value] : c.context)
            CompositionContextConfiguration::configure(composition, key, value);
        const std::optional<QString> error = QuantProjectSetupDrafts::configurationError(composition);
        // A dash stands for "no error" on both sides, and plain strings make a mismatch readable
        // in the output.
        EXPECT_EQ(error.value_or(u"-"_s).toStdString(), c.error.value_or(u"-"_s).toStdString())
            << c.context.value(0).first.toStdString() << "=" << c.context.value(0).second.toStdString();
    }
}

TEST_F(QuantProjectSetupDraftsTest, AMarginModelNeedsAValidLeverage)
{
    StrategyComposition &composition = liveGraph(u"A"_s);
    CompositionContextConfiguration::configure(composition, u"capitalModel"_s, u"linear_margin"_s);
    CompositionContextConfiguration::configure(composition, u"leverage"_s, u"0"_s);
    // The error's text is left open here. What counts is that the same composition passes once its
    // leverage goes from 0 to 5.
    EXPECT_TRUE(QuantProjectSetupDrafts::configurationError(composition).has_value());
    CompositionContextConfiguration::configure(composition, u"leverage"_s, u"5"_s);
    EXPECT_EQ(QuantProjectSetupDrafts::configurationError(composition), std::nullopt);
}

TEST_F(QuantProjectSetupDraftsTest, TheCopyIsDirtyByAnEditOrAPendingFieldAndNeverTouchesTheLiveProject)
{
    QuantProjectSetupDrafts setup = drafts();
    EXPECT_FALSE(setup.dirty()) << "no copy yet";
    // The first request makes the copy and later ones return the same object, which the address
    // comparison below shows.
    QuantProjectSetupDrafts::Draft &draft = setup.draftFor(u"A"_s);
    EXPECT_FALSE(setup.dirty());
    EXPECT_EQ(&setup.draftFor(u"A"_s), &draft) << "one copy per project";

    // A field typed in and not yet left.
    bool typing = true;
    int typed = 0;
    // dirty() asks the first callback at the time of the call, so flipping typing changes its
    // answer without any notification. The address of typing serves as the editor's key.
    draft.form.registerEditor(&typing, [&] { return typing; }, [&] { ++typed; });
    EXPECT_TRUE(setup.dirty());
    typing = false;
    EXPECT_FALSE(setup.dirty());

    // Read before the copy is edited: it proves afterwards that the live project did not move, and
    // it is the value that takes the edit back.
    const QString liveCash = liveGraph(u"A"_s).settings().value(u"initialCash");
    CompositionContextConfiguration::configure(*draft.document->composition(), u"initialCash"_s, u"5000"_s);
    EXPECT_TRUE(setup.dirty());
    EXPECT_EQ(liveGraph(u"A"_s).settings().value(u"initialCash"), liveCash);
    // Putting the old value back makes the copy clean again, so dirty() goes by content and not by
    // whether an edit took place.
    CompositionContextConfiguration::configure(*draft.document->composition(), u"initialCash"_s, liveCash);
    EXPECT_FALSE(setup.dirty()) << "an edit taken back is no edit";

    setup.select(u"B"_s);
    EXPECT_FALSE(setup.dirty()) << "B has no copy";
    setup.select(std::nullopt);
    EXPECT_FALSE(setup.dirty());
}

TEST_F(QuantProjectSetupDraftsTest, ASwitchDropsTheCopyAndABackSwitchMakesAFreshOne)
{
    QuantProjectSetupDrafts setup = drafts();
    CompositionContextConfiguration::configure(*setup.draftFor(u"A"_s).document->composition(), u"initialCash"_s,
                                               u"5000"_s);
    // drop hands the copy over to the caller, who decides how long it lives; the drafts no longer
    // know it, and a second drop returns null.
    std::unique_ptr<QuantProjectSetupDrafts::Draft> dropped = setup.drop(u"A"_s);
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(setup.hasDraft(u"A"_s));
    EXPECT_EQ(setup.drop(u"A"_s), nullptr);
    setup.select(u"B"_s);
    setup.draftFor(u"B"_s);
    // The dropped copy of A held 5000. The one made now must hold the live value again, which
    // shows that the old edit is not carried over.
    setup.select(u"A"_s);
    EXPECT_EQ(setup.draftFor(u"A"_s).document->composition()->settings().value(u"initialCash"),
              liveGraph(u"A"_s).settings().value(u"initialCash"));
    EXPECT_FALSE(setup.dirty());
}

TEST_F(QuantProjectSetupDraftsTest, ALiveEditMeanwhileRefusesTheCopyAndTheSaveAppliesOnlyTheConfiguration)
{
    QuantProjectSetupDrafts setup = drafts();
    QuantProjectSetupDrafts::Draft &draft = setup.draftFor(u"A"_s);
    EXPECT_EQ(setup.unchangedError(u"A"_s), std::nullopt);
    CompositionContextConfiguration::configure(*draft.document->composition(), u"initialCash"_s, u"5000"_s);
    // Nothing else changed the live project since the copy was made, so after the write it holds
    // what was saved and counts as saved, both in its composition and as a document.
    setup.applyToLive(u"A"_s);
    EXPECT_EQ(liveGraph(u"A"_s).settings().value(u"initialCash"), u"5000"_s);
    EXPECT_FALSE(liveGraph(u"A"_s).dirty());
    EXPECT_TRUE(live_.at(u"A"_s)->isSaved());

    // This copy is made after the first save and so starts from 5000. The live fee edit that
    // follows is what makes it out of date.
    QuantProjectSetupDrafts again = drafts();
    again.draftFor(u"A"_s);
    CompositionContextConfiguration::configure(liveGraph(u"A"_s), u"feeBps"_s, u"20"_s);
    EXPECT_EQ(again.unchangedError(u"A"_s), u"策略已发生变化，请重新打开设置。"_s);
}

TEST_F(QuantProjectSetupDraftsTest, ACodeEditMeanwhileStaysUnsavedSoThatItIsNotLost)
{
    auto python = std::make_unique<VisualStrategyDocument>();
    python->createPythonProject();
    // Marked as saved at its present revision, so that an unsaved state later on can be put down
    // to the code edit.
    python->markSaved(python->revision());
    // Taken before the pointer moves into live_. The move passes on ownership and leaves the
    // document where it is, so the reference stays good.
    VisualStrategyDocument &live = *python;
    live_[u"P"_s] = std::move(python);
    QuantProjectSetupDrafts setup = drafts(u"P"_s);
    QuantProjectSetupDrafts::Draft &draft = setup.draftFor(u"P"_s);
    CompositionContextConfiguration::configure(draft.document->pythonBacktest(), u"initialCash"_s, u"5000"_s);
    // The order matters: the copy was made before this edit and does not hold the new code line.
    // Marking the project saved on the strength of that copy would lose the line.
    live.updateCodeFile(u"strategy.py"_s, live.codeFiles().value(u"strategy.py"_s).toString() + u"\n# edited\n"_s);
    EXPECT_EQ(setup.unchangedError(u"P"_s), std::nullopt) << "the backtest configuration did not move";
    setup.applyToLive(u"P"_s);
    EXPECT_EQ(live.pythonBacktest().settings().value(u"initialCash"), u"5000"_s);
    EXPECT_FALSE(live.isSaved()) << "the code edit is still to be saved";

    // A copy made now includes the edited code, so applying it may clear the unsaved state that
    // the first one had to leave.
    QuantProjectSetupDrafts again = drafts(u"P"_s);
    again.draftFor(u"P"_s);
    again.applyToLive(u"P"_s);
    EXPECT_TRUE(live.isSaved()) << "nothing moved: the copy held everything";
}

TEST_F(QuantProjectSetupDraftsTest, AProjectWithoutACompositionHasNothingToSaveInto)
{
    // Neither a composition nor a Python project is created in this document. A copy can still be
    // made and is not dirty, but the save is refused with the same message as after a live change.
    live_[u"C"_s] = std::make_unique<VisualStrategyDocument>();
    ASSERT_EQ(live_.at(u"C"_s)->composition(), nullptr);
    QuantProjectSetupDrafts setup = drafts(u"C"_s);
    setup.draftFor(u"C"_s);
    EXPECT_FALSE(setup.dirty());
    EXPECT_EQ(setup.unchangedError(u"C"_s), u"策略已发生变化，请重新打开设置。"_s);
}

} // namespace
} // namespace tavrin
