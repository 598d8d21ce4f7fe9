/*
 * Drives the editor controller and its form, field and library helpers on compositions held in
 * memory, then compares messages, texts and document state. Changes go either through the
 * controller or straight to the static editing functions on the same composition, and the
 * controller's later answers reflect both. The tests that watch onSave build a controller of their
 * own and borrow only the prompts or the document from the fixture. Coroutines are finished with
 * runTask, so whatever a task waits for must be ready before it is run.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/modules/home/widgets/quant/controllers/composition_field_label.h"
#include "app/modules/home/widgets/quant/controllers/composition_field_state.h"
#include "app/modules/home/widgets/quant/controllers/composition_function_form.h"
#include "app/modules/home/widgets/quant/controllers/composition_library_rows.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/utils/errors/exceptions.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

#include <QCoroFuture>
#include <QPromise>

#include <algorithm>
#include <vector>

namespace tavrin {
namespace {

using test::EditorFixture;
using test::runTask;

// act runs the callable and turns what it throws into the message. A StateError is shown by its
// bare text, while a FormatException keeps its type as a prefix.
TEST(QuantCompositionEditorController, ActShowsRefusalsWithoutTheStatePrefix)
{
    EditorFixture f;
    f.editor->act([] { throw StateError(QStringLiteral("不能连接")); });
    EXPECT_EQ(f.editor->message(), QStringLiteral("不能连接"));
    f.editor->act([] { throw FormatException(QStringLiteral("坏")); });
    EXPECT_EQ(f.editor->message(), QStringLiteral("FormatException: 坏"));
    // A callable that succeeds also clears the message left by the one before it.
    f.editor->act([] {});
    EXPECT_FALSE(f.editor->message().has_value());
}

TEST(QuantCompositionEditorController, AStepShowsItsNewWiresUnderTheNewEpochInItsFirstNotification)
{
    EditorFixture f;
    // Gives the history one step, so that the first undo below has something to take back.
    f.editor->act([&] { CompositionNodeEditing::add(f.d(), QStringLiteral("bars")); });
    std::vector<quint64> seen;
    // Reads the epoch at the moment of each notification. The first value seen therefore tells
    // whether the epoch was raised before or after the listeners were told.
    const Subscription watching = f.editor->subscribe([&] { seen.push_back(f.editor->wireEpoch()); });
    // Undo has to come first, since it creates the step that redo then repeats.
    for (const bool back : {true, false}) {
        seen.clear();
        const quint64 before = f.editor->wireEpoch();
        back ? f.editor->undo() : f.editor->redo();
        // Every listener sees the wires of the step with the epoch that
        // goes with them, from the first notification on.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), before + 1) << (back ? "undo" : "redo");
        EXPECT_EQ(f.editor->wireEpoch(), before + 1);
    }
    // A step with nothing to step to, or one refused while source edits
    // are pending, keeps the wires and their epoch.
    const quint64 kept = f.editor->wireEpoch();
    // The loop ended with a redo, so the history is at its end and this one finds nothing to do.
    f.editor->redo();
    EXPECT_EQ(f.editor->wireEpoch(), kept);
    // An unfinished piece of JSON is enough to leave the source pending, and undo then answers
    // with a message instead of stepping.
    CompositionSourceEditing::edit(f.d(), QStringLiteral("{"));
    ASSERT_TRUE(f.d().hasPendingSource());
    f.editor->undo();
    EXPECT_TRUE(f.editor->message().has_value());
    EXPECT_EQ(f.editor->wireEpoch(), kept);
}

// A promise holds the first save open, so the second press arrives while the first is still
// running. The gate stays open after that, which lets the failing save at the end run straight
// through.
TEST(QuantCompositionEditorController, TwoSavePressesSaveOnceAndFailuresKeepThePrefix)
{
    EditorFixture f;
    QPromise<void> gate;
    gate.start();
    QFuture<void> opened = gate.future();
    int calls = 0;
    bool fail = false;
    QuantCompositionEditorController::Options options;
    options.document = &f.document;
    // This lambda is a coroutine and reads its captures again after it resumes, so the closure and
    // the locals it refers to must outlive the save.
    options.onSave = [&]() -> QCoro::Task<void> {
        ++calls;
        co_await opened;
        if (fail)
            throw StateError(QStringLiteral("磁盘已满"));
    };
    QuantCompositionEditorController editor(std::move(options), f.prompts);
    // The task already runs up to the closed gate here, which is why saving is true before
    // anything waits for it.
    auto first = editor.save();
    EXPECT_TRUE(editor.saving());
    // Has to return while the gate is still closed; a second save that queued behind the first
    // would never finish here.
    runTask(editor.save());
    EXPECT_EQ(calls, 1);
    gate.finish();
    runTask(std::move(first));
    EXPECT_FALSE(editor.saving());
    EXPECT_EQ(editor.message(), QStringLiteral("策略项目已保存"));

    // The flag is read after the gate, so it takes effect on the next call. Unlike act, a failed
    // save keeps "Bad state: " in its message, and saving must drop back to false so that a later
    // save can start.
    fail = true;
    runTask(editor.save());
    EXPECT_EQ(editor.message(), QStringLiteral("保存失败：Bad state: 磁盘已满"));
    EXPECT_FALSE(editor.saving());
}

// Starts from a document without a composition, where d() is null. Create must fill it, leave the
// legacy view and save exactly once, both for an empty composition and for the example.
TEST(QuantCompositionEditorController, CreateMakesTheCompositionAndSaves)
{
    for (const bool example : {false, true}) {
        EditorFixture f;
        VisualStrategyDocument draft;
        QuantCompositionEditorController::Options options;
        options.document = &draft;
        int saves = 0;
        options.onSave = [&]() -> QCoro::Task<void> {
            ++saves;
            co_return;
        };
        QuantCompositionEditorController editor(std::move(options), f.prompts);
        ASSERT_EQ(editor.d(), nullptr);
        // Turned on beforehand so that the check below proves that create turns it off.
        editor.setShowLegacy(true);
        runTask(editor.create(example));
        ASSERT_NE(editor.d(), nullptr);
        EXPECT_EQ(editor.d()->nodes().isEmpty(), !example);
        EXPECT_FALSE(editor.showLegacy());
        EXPECT_EQ(saves, 1);
    }
}

TEST(QuantCompositionEditorController, SourceEditsFollowFocusFormatApplyAndDiscard)
{
    EditorFixture f(QStringLiteral("代码"));
    // Without focus the refresh loads the generated source into the editor text; with true, as
    // further down, the typed text wins.
    f.editor->refreshSource(false);
    const QString generated = f.d().source();
    EXPECT_EQ(f.editor->editorText(), generated);

    // Typing is forwarded at once; a rebuild while focused keeps the text.
    f.editor->sourceEdited(QStringLiteral("{\"oops\""));
    EXPECT_TRUE(f.d().hasPendingSource());
    f.editor->refreshSource(true);
    EXPECT_EQ(f.editor->editorText(), QStringLiteral("{\"oops\""));

    // The text is not valid JSON, so formatting reports the parse error and must leave what the
    // user typed in place.
    f.editor->formatSource();
    ASSERT_TRUE(f.editor->message().has_value());
    EXPECT_TRUE(f.editor->message()->startsWith(QStringLiteral("FormatException: ")));
    EXPECT_EQ(f.editor->editorText(), QStringLiteral("{\"oops\""));

    f.editor->discardSource();
    EXPECT_FALSE(f.d().hasPendingSource());
    EXPECT_EQ(f.editor->editorText(), generated);

    // Formatting the generated text leaves it equal but drops prepared runs.
    f.editor->formatSource();
    // Compared trimmed, because formatting may differ from the generated text in the white space
    // at its ends.
    EXPECT_EQ(f.editor->editorText().trimmed(), generated.trimmed());

    // Replacing only the project ID keeps the rest of the source valid, so the refusal can come
    // from nothing but the ID. The refused text stays in the editor for the user to correct.
    QString other = generated;
    other.replace(f.d().projectId(), QStringLiteral("project_other"));
    f.editor->sourceEdited(other);
    f.editor->applySource();
    EXPECT_EQ(f.editor->message(), QStringLiteral("代码中的项目 ID 不能更改"));
    EXPECT_EQ(f.editor->editorText(), other);

    // 1024 * 1024 + 1 is 1048577 characters, one past the limit. Spaces alone are no valid JSON
    // either, so getting the size message shows that the length is checked before the text is
    // parsed.
    f.editor->sourceEdited(QString(1024 * 1024 + 1, u' '));
    f.editor->applySource();
    EXPECT_EQ(f.editor->message(), QStringLiteral("代码超过 1 MB"));
    // Neither refused apply may leave a trace in the composition.
    EXPECT_TRUE(f.d().nodes().isEmpty());
}

// Pending source may stay open in the code stage "代码", where it is edited; in the other stages
// tried here it blocks the section. A new fixture per stage keeps the edits of one from reaching
// the next.
TEST(QuantCompositionEditorController, PendingSourceBlocksOtherStagesOnly)
{
    for (const char *stage : {"可视化", "代码", "指标设置"}) {
        EditorFixture f(QString::fromUtf8(stage));
        EXPECT_FALSE(f.editor->blocksSection());
        f.editor->sourceEdited(QStringLiteral("{}"));
        EXPECT_EQ(f.editor->blocksSection(), QString::fromUtf8(stage) != u"代码") << stage;
    }
}

TEST(QuantCompositionEditorController, CheckAndSavedState)
{
    EditorFixture f;
    EXPECT_EQ(f.editor->savedStateText(), QStringLiteral("已保存"));
    // One placed node is one edit, hence revision r1 in the tooltip and the change from saved to
    // unsaved.
    f.place(QStringLiteral("bars"), 0, 0);
    EXPECT_EQ(f.editor->savedStateText(), QStringLiteral("未保存"));
    EXPECT_EQ(f.editor->revisionTooltip(), QStringLiteral("编辑修订 r1"));
    f.editor->check();
    // Compared with the issues themselves rather than fixed words, so the test holds when their
    // wording changes.
    EXPECT_EQ(f.editor->message(), CompositionIssues::issues(f.d()).join(u'\n'));
}

TEST(QuantCompositionEditorController, ConfirmExampleReplacesOnlyWhenConfirmed)
{
    EditorFixture f;
    // The prompts hand out these answers in order: the first question is declined, the second
    // accepted. Both are recorded, so the accepted one is at index 1.
    f.prompts.answers = {false, true};
    runTask(f.editor->confirmExample());
    EXPECT_TRUE(f.d().nodes().isEmpty());
    runTask(f.editor->confirmExample());
    EXPECT_FALSE(f.d().nodes().isEmpty());
    EXPECT_EQ(f.prompts.questions.at(1).title, QStringLiteral("载入均线穿越模板"));
    // Loading the template over the old content has to remain an undoable step.
    EXPECT_TRUE(f.d().canUndo());
}

// The label joins the node's title and the output's label. It is absent until a connection is
// started.
TEST(QuantCompositionEditorController, PendingLabelNamesTheSourceOutput)
{
    EditorFixture f;
    EXPECT_FALSE(f.editor->pendingLabel().has_value());
    const QString bars = f.place(QStringLiteral("bars"), 0, 0);
    CompositionWireEditing::startConnection(f.d(), CompositionNodeId(bars), CompositionPortId(QStringLiteral("close")));
    EXPECT_EQ(f.editor->pendingLabel(), QStringLiteral("K线数据 · 收盘价"));
    // Starting from an unknown node is accepted, as can happen when the source is gone, and the
    // label then says so instead of being empty.
    CompositionWireEditing::startConnection(f.d(), CompositionNodeId(QStringLiteral("ghost")),
                                            CompositionPortId(QStringLiteral("close")));
    EXPECT_EQ(f.editor->pendingLabel(), QStringLiteral("来源已删除"));
}

TEST(CompositionFieldLabel, KnownKeysAndFallback)
{
    EXPECT_EQ(compositionFieldLabel(QStringLiteral("offset")), QStringLiteral("窗口偏移（1 排除当前根）"));
    EXPECT_EQ(compositionFieldLabel(QStringLiteral("inputCount")), QStringLiteral("条件数量"));
    // A key without a label of its own is shown as it is.
    EXPECT_EQ(compositionFieldLabel(QStringLiteral("madeUp")), QStringLiteral("madeUp"));
}

// textChanged returns the text only when it differs from the last one known, so an edit is
// reported once. valueChanged takes the new value, the text on show and the caret, and returns a
// replacement only when the two texts differ.
TEST(CompositionFieldState, ReportsEachTextOnceAndTakesValuesWithoutEcho)
{
    CompositionFieldState field(QStringLiteral("20"));
    EXPECT_FALSE(field.textChanged(QStringLiteral("20")));
    EXPECT_EQ(field.textChanged(QStringLiteral("201")), QStringLiteral("201"));
    EXPECT_FALSE(field.textChanged(QStringLiteral("201")));
    // An undo brings back the shorter value: the caret is clamped and the
    // replaced text is not reported.
    const auto replaced = field.valueChanged(QStringLiteral("20"), QStringLiteral("201"), 3);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text, QStringLiteral("20"));
    // The caret stood at 3 in "201" and is pulled back to 2, the end of "20".
    EXPECT_EQ(replaced->caret, 2);
    EXPECT_FALSE(field.textChanged(QStringLiteral("20")));
    EXPECT_FALSE(field.valueChanged(QStringLiteral("20"), QStringLiteral("20"), 1));
}

// Plays the loop between a field and the document: each typed text becomes one edit, then an undo
// changes the value from outside and the field has to follow without writing it back.
TEST(CompositionParameters, KeystrokesAreUndoStepsAndFieldsFollowUndo)
{
    EditorFixture f(QStringLiteral("指标设置"));
    f.editor->act([&] { CompositionParameterEditing::addParameter(f.d()); });
    CompositionFieldState field(f.d().parameters().first().value);
    QString text = field.lastValue();
    const qint64 before = f.d().revision();
    // Three different texts, so three reports and three revisions; undoing one of them leads from
    // "20155" back to "2015".
    for (const char *typed : {"201", "2015", "20155"}) {
        text = QString::fromLatin1(typed);
        if (const auto report = field.textChanged(text))
            CompositionParameterEditing::editParameter(f.d(), CompositionParameterId(QStringLiteral("parameter_1")), QStringLiteral("value"),
                                                       *report);
    }
    EXPECT_EQ(f.d().revision(), before + 3);
    f.editor->undo();
    EXPECT_EQ(f.d().parameters().first().value, QStringLiteral("2015"));
    // The field still shows "20155" with the caret at 5, so it gets "2015" and the caret 4.
    const auto shown = field.valueChanged(f.d().parameters().first().value, text, 5);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->caret, 4);
    // Putting the text into the field triggers a change of its own. Reporting it would add a new
    // edit right after the undo.
    EXPECT_FALSE(field.textChanged(shown->text));
    EXPECT_EQ(f.d().parameters().first().value, QStringLiteral("2015"));
}

TEST(CompositionParameters, AddTakesTheLowestFreeNumberAndUsedOnesStay)
{
    EditorFixture f(QStringLiteral("指标设置"));
    for (int i = 0; i < 3; ++i)
        f.editor->act([&] { CompositionParameterEditing::addParameter(f.d()); });
    // Leaves parameter_1 and parameter_3, so the next add must fill the gap with 2 rather than go
    // on with 4.
    f.editor->act([&] { CompositionParameterEditing::removeParameter(f.d(), CompositionParameterId(QStringLiteral("parameter_2"))); });
    f.editor->act([&] { CompositionParameterEditing::addParameter(f.d()); });
    const CompositionParameter *added = f.d().parameter(QStringLiteral("parameter_2"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label, QStringLiteral("参数 2"));
    EXPECT_EQ(added->type, QStringLiteral("integer"));
    const QString ema = f.place(QStringLiteral("ema"), 0, 0);
    // The "$" form makes the period refer to the parameter instead of holding a number, and this
    // reference is what blocks the removal below.
    CompositionNodeEditing::updateNode(f.d(), CompositionNodeId(ema), QStringLiteral("period"),
                                       QStringLiteral("$parameter_1"));
    f.editor->act([&] { CompositionParameterEditing::removeParameter(f.d(), CompositionParameterId(QStringLiteral("parameter_1"))); });
    EXPECT_EQ(f.editor->message(), QStringLiteral("此参数正在被节点引用，请先解除引用"));
    EXPECT_NE(f.d().parameter(QStringLiteral("parameter_1")), nullptr);
}

TEST(CompositionFunctionForm, NewFunctionsTakeTheLowestFreeId)
{
    StrategyComposition composition(QStringLiteral("project_functions"));
    // Numbers 1 and 3 are taken, so a new form has to propose 2, in its ID as well as in its name.
    for (const char *id : {"function_1", "function_3"})
        CompositionFunctionEditing::saveFunction(composition,
                                                 CompositionFunction{QString::fromLatin1(id),
                                                                     QStringLiteral("f"),
                                                                     {{QStringLiteral("x"), QStringLiteral("ratio")}},
                                                                     QStringLiteral("ratio"),
                                                                     QStringLiteral("x")});
    const CompositionFunctionForm form = CompositionFunctionForm::forFunction(composition, std::nullopt);
    EXPECT_EQ(form.id, QStringLiteral("function_2"));
    EXPECT_EQ(form.name, QStringLiteral("自定义条件 2"));
    const CompositionFunction function = form.validate();
    // The inputs keep the order in which they were entered; sorted by name, threshold would come
    // before x.
    EXPECT_EQ(function.inputs.keys(), QStringList({QStringLiteral("x"), QStringLiteral("threshold")}));
    const qint64 before = composition.revision();
    CompositionFunctionEditing::saveFunction(composition, function);
    EXPECT_EQ(composition.revision(), before + 1);
    // For an existing function the form turns the inputs back into the editable text, one
    // name:type per line.
    const CompositionFunctionForm again = CompositionFunctionForm::forFunction(composition, *composition.function(QStringLiteral("function_1")));
    EXPECT_EQ(again.inputs, QStringLiteral("x:ratio"));
}

// Only the inputs change from case to case; the rest of the form keeps its defaults. A null error
// marks input that must pass.
TEST(CompositionFunctionForm, InputLinesAreCheckedBeforeCompiling)
{
    StrategyComposition composition(QStringLiteral("project_validate"));
    CompositionFunctionForm form = CompositionFunctionForm::forFunction(composition, std::nullopt);
    struct Case {
        const char *inputs;
        const char *error;
    };
    // Blank lines and spaces around names are ignored. Three parts, a missing colon and a repeated
    // name all fail the check of the lines, while "threshold:" splits correctly and is refused
    // later for its empty type, hence the other message.
    const Case cases[] = {
        {"\n  x : ratio \n\nthreshold:ratio\n", nullptr},
        {"a:b:c", "FormatException: 输入须每行 name:type，名称不可重复"},
        {"x ratio", "FormatException: 输入须每行 name:type，名称不可重复"},
        {"x:ratio\nx:price", "FormatException: 输入须每行 name:type，名称不可重复"},
        {"x:ratio\nthreshold:", "FormatException: 函数输入名或类型无效"},
    };
    for (const Case &c : cases) {
        form.inputs = QString::fromUtf8(c.inputs);
        try {
            form.validate();
            // Reached only when validate did not throw, so a case that expects an error fails
            // here.
            EXPECT_EQ(c.error, nullptr) << c.inputs;
        } catch (const FormatException &error) {
            ASSERT_NE(c.error, nullptr) << c.inputs << " " << error.toString().toStdString();
            EXPECT_EQ(error.toString(), QString::fromUtf8(c.error)) << c.inputs;
        }
    }
}

TEST(CompositionLibraryRows, SearchFiltersPresetsFunctionsAndEntries)
{
    StrategyComposition composition(QStringLiteral("project_library"));
    // The ID "fm" does not contain "ma" but the name "My Max" does, so finding this function
    // proves that names are searched and case is ignored.
    CompositionFunctionEditing::saveFunction(composition,
                                             CompositionFunction{QStringLiteral("fm"),
                                                                 QStringLiteral("My Max"),
                                                                 {{QStringLiteral("x"), QStringLiteral("ratio")}},
                                                                 QStringLiteral("ratio"),
                                                                 QStringLiteral("x")});
    // Collects the values of one kind in the order of the rows, so the expected lists below check
    // the order as well.
    const auto shown = [&](const QString &search, CompositionLibraryRow::Kind kind) {
        QStringList values;
        for (const CompositionLibraryRow &row : compositionLibraryRows(composition, search)) {
            if (row.kind == kind)
                values << row.value;
        }
        return values;
    };
    using Kind = CompositionLibraryRow::Kind;
    // An empty search shows the whole library; this count has to follow when entries are added or
    // removed.
    EXPECT_EQ(shown(QString(), Kind::entry).size(), 41);
    EXPECT_EQ(shown(QStringLiteral("ma"), Kind::entry),
              QStringList({QStringLiteral("MA"), QStringLiteral("ema"), QStringLiteral("sma"), QStringLiteral("macd")}));
    EXPECT_EQ(shown(QStringLiteral("ma"), Kind::function), QStringList({QStringLiteral("fm")}));
    EXPECT_EQ(shown(QStringLiteral("ma"), Kind::category).size(), 6);
    EXPECT_EQ(shown(QStringLiteral("Ma"), Kind::preset), QStringList());
    EXPECT_EQ(shown(QStringLiteral("Ma"), Kind::entry), shown(QStringLiteral("ma"), Kind::entry));
    // The values found contain no Chinese, so these presets are matched by something other than
    // their value.
    EXPECT_EQ(shown(QStringLiteral("加仓"), Kind::preset), QStringList({QStringLiteral("addLong"), QStringLiteral("addShort")}));
    EXPECT_EQ(shown(QStringLiteral("加仓"), Kind::entry), QStringList({QStringLiteral("entry")}));
    EXPECT_EQ(shown(QStringLiteral("加仓"), Kind::functionLibrary).size(), 1);
    EXPECT_EQ(shown(QStringLiteral("加仓"), Kind::addDataSource).size(), 1);
}

// The problems of a composition read in the user's language, also those
// composed with a parameter's name.
TEST(QuantCompositionEditorController, DiagnosticsReadInTheUsersLanguage)
{
    EditorFixture f;
    TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    CompositionParameterEditing::addParameter(f.d());
    const QString id = f.d().parameters().last().id;
    CompositionParameterEditing::editParameter(f.d(), CompositionParameterId(id), QStringLiteral("label"), QStringLiteral("fast"));
    // A new parameter is an integer, so "abc" is an invalid default and yields a problem that
    // carries the label "fast".
    CompositionParameterEditing::editParameter(f.d(), CompositionParameterId(id), QStringLiteral("value"), QStringLiteral("abc"));
    const QStringList lines = f.editor->diagnosticLines();
    // Looks for single lines instead of the whole list, which leaves room for further problems.
    for (const QString &line : {QStringLiteral("Add data, conditions and trade actions"), QStringLiteral("No entry action"),
                                QStringLiteral("No exit action"), QStringLiteral("fast: invalid default value")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << " in " << lines.join(u'|').toStdString();
    for (const QString &line : lines) {
        // Covers the block of CJK unified ideographs. It also catches untranslated problems that
        // the list above does not name.
        const bool chinese =
            std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
        EXPECT_FALSE(chinese) << line.toStdString();
    }
    EXPECT_EQ(f.editor->diagnosticsBoxText(), lines.join(u'\n'));
}

// Kept translations follow a change of language, back and forth.
TEST(QuantCompositionEditorController, KeptTranslationsFollowTheLanguage)
{
    EditorFixture f;
    // The locale is shared by the whole process, so it is remembered here and put back at the end
    // for the tests that follow.
    const AppLocale previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
    struct Case {
        const char *language;
        const char *country;
        QString realTime;
    };
    // English comes back after Japanese, so a translation kept from the language before would be
    // noticed.
    const Case cases[] = {{"en", "US", QStringLiteral("Real-time")},
                          {"ja", "JP", QStringLiteral("リアルタイム")},
                          {"en", "US", QStringLiteral("Real-time")},
                          {"zh", "CN", QStringLiteral("实时")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        TranslationLocale::apply(AppLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country)));
        // The second round asks for the same text again, so an answer kept from the first round is
        // checked as well.
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(f.editor->translated(QStringLiteral("实时")), c.realTime);
    }
    TranslationLocale::apply(previous);
}

} // namespace
} // namespace tavrin
