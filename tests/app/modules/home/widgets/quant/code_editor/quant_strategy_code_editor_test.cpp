/*
 * Drives the real editor widget in a shown window through clicks, keys, dialogs and files in a
 * temporary folder. The fixture's open() builds the window and waits until the saved files are
 * restored; the tests then reach child widgets by object name. Restoring, saving and dialog
 * answers finish later, so tests wait on the state with waitUntil. They call rebuild() before
 * reading widgets that must reflect a changed state.
 */
#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"

#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/bars/sideways_tab_strip.h"
#include "app/utils/clock/clock.h"
#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"
#include "app/modules/home/workbench/strategy/generation/python_strategy_generator.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "app/widgets/toast/snack_bar.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <Qsci/qscilexerpython.h>

#include <utility>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::waitUntil;

// Holds every thread of the shared pool until released, so that a file
// read queued meanwhile cannot answer, however loaded the machine is.
class HeldPool {
public:
    // Starts one blocking task per pool thread and returns once all of them run. With four
    // threads, four tasks each add one permit to started_, and acquiring four proves that no
    // thread is left for other work.
    HeldPool() : count_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < count_; ++i)
            QThreadPool::globalInstance()->start([this] {
                // Reporting comes before blocking; the other way round the constructor would wait
                // forever for permits that no task could give.
                started_.release();
                gate_.acquire();
            });
        started_.acquire(count_);
    }
    ~HeldPool() { release(); }
    // The tasks hold a pointer to this object, so a copy would have a gate that no task waits at.
    HeldPool(const HeldPool &) = delete;
    HeldPool &operator=(const HeldPool &) = delete;

    // Lets all tasks go at once. The exchange makes a second call do nothing, so a test may
    // release early and the destructor adds no further permits.
    void release()
    {
        if (!std::exchange(released_, true))
            gate_.release(count_);
    }

private:
    const int count_;
    QSemaphore started_;
    QSemaphore gate_;
    bool released_ = false;
};

// The editor in a window of its own, saving into a temporary folder.
class QuantStrategyCodeEditorTest : public ::testing::Test {
protected:
    // The tests compare Chinese labels and notices, so the locale is fixed here whatever the
    // machine uses.
    void SetUp() override
    {
        previousLocale = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    }
    void TearDown() override
    {
        // The window takes the editor with it as its child, so both are gone before the locale
        // changes back.
        window.reset();
        TranslationLocale::apply(previousLocale);
    }

    // Files that should be restored must be on disk before this call, as the editor starts reading
    // them when it is built. A failed ASSERT leaves only this function, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    void open(std::optional<StrategyDefinition> definition)
    {
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        auto *column = new QVBoxLayout(window.get());
        // The window owns the editor; the raw pointer is valid only until window is reset.
        editor = new QuantStrategyCodeEditor({.definition = std::move(definition), .folder = folder()}, window.get());
        column->addWidget(editor);
        window->show();
        ASSERT_TRUE(waitUntil([&] { return !editor->restoring(); }));
        editor->rebuild();
    }
    // Gives the path without creating the folder, which lets a test put something else in its
    // place.
    QString folder() const { return QDir(root.path()).filePath(u"strategy_code"_s); }
    // Returns an empty string for a file that cannot be opened, so a missing file and an empty one
    // look the same to the caller.
    QString onDisk(const QString &name) const
    {
        QFile file(QDir(folder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void writeOnDisk(const QString &name, const QString &text) const
    {
        QDir().mkpath(folder());
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return editor->findChild<T *>(name);
    }
    // Asks whether the widget would show if the editor does, which does not depend on the window
    // itself. A widget that does not exist counts as not shown.
    bool shown(const QString &name) const
    {
        auto *widget = child(name);
        return widget && widget->isVisibleTo(editor);
    }
    // The tab's name (its tool tip: a long one is cut on the tab) and
    // whether it shows the unsaved mark.
    std::pair<QString, bool> tab(const QString &name) const
    {
        // A tab that does not exist gives an empty name and no mark, which no comparison with a
        // real name can match.
        auto *open = child<QToolButton>(u"code-editor-open-"_s + name);
        return open ? std::pair(open->toolTip(), open->text().startsWith(u"● ")) : std::pair(QString(), false);
    }
    // A missing button fails the test, but the ASSERT ends only this helper and the caller runs
    // on.
    void click(const QString &name) const
    {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Answers the open name dialog with the text.
    void answer(const QString &text) const
    {
        // The dialog may open some time after the click that asked for it, so its route is waited
        // for.
        ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
        auto *field = route->findChild<QLineEdit *>(u"code-editor-name"_s);
        ASSERT_NE(field, nullptr);
        field->setText(text);
        route->frame()->pressConfirm();
    }
    // Empty while no notice bar exists, so it can be polled from waitUntil.
    QString notice() const
    {
        SnackBar *bar = SnackBar::of(window.get());
        return bar ? bar->currentText() : QString();
    }
    QString activeName() const { return editor->state().active().name; }

    AppLocale previousLocale = TranslationLocale::fallback();
    QTemporaryDir root;
    std::unique_ptr<QWidget> window;
    QuantStrategyCodeEditor *editor = nullptr;
};

TEST_F(QuantStrategyCodeEditorTest, AValidDefinitionOpensItsGeneratedCodeReadOnlyAfterTheFirstFrame)
{
    const StrategyDefinition definition = StrategyDefinition::dualSma(u"s1"_s, u"Dual SMA #1"_s);
    // validate() tests false for a definition without a problem; the generated tab depends on
    // that.
    ASSERT_FALSE(definition.validate());
    ASSERT_NO_FATAL_FAILURE(open(definition));
    // The generated tab comes after the first frame, later than the restore open() waits for.
    ASSERT_TRUE(waitUntil([&] { return editor->state().documents().size() == 3; }));
    editor->rebuild();
    EXPECT_EQ(activeName(), u"dual_sma_1_generated.py"_s);
    EXPECT_EQ(editor->editor().text(), PythonStrategyGenerator::generate(definition));
    EXPECT_TRUE(editor->editor().isReadOnly());
    EXPECT_TRUE(shown(u"code-editor-convert"_s));
    EXPECT_FALSE(shown(u"code-editor-save"_s));
    // Typing changes nothing in a generated document.
    QTest::keyClicks(&editor->editor(), u"xyz"_s);
    EXPECT_EQ(editor->editor().text(), PythonStrategyGenerator::generate(definition));

    // A refresh of another definition replaces the text, not the active tab.
    click(u"code-editor-open-risk_rules.py"_s);
    editor->rebuild();
    // The copy keeps the id s1, so the editor refreshes the existing tab instead of adding a
    // fourth.
    StrategyDefinition faster = definition;
    faster.fastPeriod = 7;
    editor->setDefinition(faster);
    // The count stays at three during a refresh, so the new text is the only sign that it has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return editor->state().documents().at(2).text == PythonStrategyGenerator::generate(faster); }));
    editor->rebuild();
    EXPECT_EQ(activeName(), u"risk_rules.py"_s);
    EXPECT_FALSE(editor->editor().isReadOnly());
    EXPECT_EQ(tab(u"dual_sma_1_generated.py"_s), std::pair(u"dual_sma_1_generated.py"_s, false));
}

TEST_F(QuantStrategyCodeEditorTest, ATabStripWiderThanTheEditorShowsTheActiveTabWholeAndTheWheelMovesIt)
{
    ASSERT_NO_FATAL_FAILURE(open(StrategyDefinition::dualSma(u"s1"_s, u"Dual SMA #1"_s)));
    ASSERT_TRUE(waitUntil([&] { return editor->state().documents().size() == 3; }));
    // Narrowed after opening, so that the row of tabs soon outgrows the strip.
    window->resize(560, 700);
    auto *strip = editor->findChild<SidewaysTabStrip *>();
    ASSERT_NE(strip, nullptr);
    // Whether a tab lies whole inside the strip's shown part.
    const auto inView = [&](const QString &name) {
        QWidget *tab = child(u"code-editor-tab-"_s + name);
        if (!tab)
            return false;
        // The tab's rectangle is moved into the strip's coordinates. QRect::right() is left +
        // width - 1, so in a strip 560 wide a tab of 100 starting at 460 ends at 559 and fits,
        // while one starting at 461 does not.
        const QRect box(tab->mapTo(strip, QPoint()), tab->size());
        return box.left() >= 0 && box.right() < strip->width();
    };
    // New files until the row no longer fits; each new one is the active tab.
    for (const QString &name : {u"alpha_signals"_s, u"beta_signals"_s, u"gamma_signals"_s, u"delta_signals"_s}) {
        click(u"code-editor-new"_s);
        ASSERT_NO_FATAL_FAILURE(answer(name));
        // The answer is handled after the dialog closes, so the new file's name is awaited before
        // the widgets are rebuilt.
        ASSERT_TRUE(waitUntil([&] { return activeName() == name + u".py"_s; }));
        editor->rebuild();
        ASSERT_TRUE(waitUntil([&] { return inView(name + u".py"_s); })) << name.toStdString();
    }
    EXPECT_FALSE(inView(u"dual_ma_momentum.py"_s)) << "seven tabs do not fit";
    // An angle delta of 120 is one notch of an ordinary wheel. The delta is vertical though the
    // strip runs sideways, and a positive one must move it back towards the first tab.
    for (int notch = 0; notch < 7; ++notch) {
        QWheelEvent wheel(QPointF(20, 10), strip->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &wheel);
    }
    QApplication::processEvents();
    EXPECT_TRUE(inView(u"dual_ma_momentum.py"_s)) << "the wheel brings the first tab back";
}

TEST_F(QuantStrategyCodeEditorTest, AnInvalidDefinitionOpensOnlyTheSamples)
{
    // The empty strategy name is what makes this definition invalid.
    ASSERT_NO_FATAL_FAILURE(open(StrategyDefinition::dualSma(u"s1"_s, QString())));
    // The frame after the first has passed once a rebuild ran on it.
    bool framed = false;
    // Nothing is expected to happen, so there is no state to wait for. A callback on the next
    // frame marks the moment by which a generated tab would have appeared.
    const Timer frame = Clock::current().atNextFrame([&] { framed = true; });
    ASSERT_TRUE(waitUntil([&] { return framed; }));
    EXPECT_EQ(editor->state().documents().size(), 2);
    EXPECT_EQ(activeName(), u"dual_ma_momentum.py"_s);
}

TEST_F(QuantStrategyCodeEditorTest, SavedFilesReplaceTheSamplesAndTypingThenSavingMarksAndClears)
{
    // Only the second sample has a file, so index 1 must show the disk text.
    writeOnDisk(u"risk_rules.py"_s, u"MAX_POSITION = 0.5\n"_s);
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    EXPECT_EQ(editor->state().documents().at(1).text, u"MAX_POSITION = 0.5\n"_s);
    EXPECT_EQ(tab(u"risk_rules.py"_s), std::pair(u"risk_rules.py"_s, false));

    click(u"code-editor-open-risk_rules.py"_s);
    editor->rebuild();
    EXPECT_EQ(editor->editor().text(), u"MAX_POSITION = 0.5\n"_s);
    // A document shown after another is highlighted too: its keywords and
    // numbers take their classes.
    editor->editor().setText(u"def f():\n    return 1\n"_s);
    // Styles the whole document at once, from 0 to the end given as -1, so the style bytes can be
    // read without waiting for a paint.
    editor->editor().SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    EXPECT_EQ(editor->editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), QsciLexerPython::Keyword);
    // Position 20 is the digit: the first line takes 0 to 8 with its line break, four spaces reach
    // 12, "return" 18 and a space 19.
    EXPECT_EQ(editor->editor().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 20UL), QsciLexerPython::Number);
    // Puts the restored text back, so that only the typing below makes the document differ from
    // its file.
    editor->editor().setText(u"MAX_POSITION = 0.5\n"_s);
    editor->editor().setCursorPosition(1, 0);
    QTest::keyClicks(&editor->editor(), u"LIMIT = 1"_s);
    editor->rebuild();
    EXPECT_EQ(tab(u"risk_rules.py"_s), std::pair(u"risk_rules.py"_s, true));
    EXPECT_EQ(child<QLabel>(u"code-editor-saved"_s)->text(), u"未保存"_s);
    EXPECT_EQ(child<QLabel>(u"code-editor-lines"_s)->text(), u"2 行"_s);

    click(u"code-editor-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !editor->state().saving(); }));
    editor->rebuild();
    EXPECT_EQ(onDisk(u"risk_rules.py"_s), u"MAX_POSITION = 0.5\nLIMIT = 1"_s);
    EXPECT_EQ(tab(u"risk_rules.py"_s), std::pair(u"risk_rules.py"_s, false));
    EXPECT_EQ(child<QLabel>(u"code-editor-saved"_s)->text(), u"已保存"_s);
    // Only what was saved is written; the other documents are not.
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(u"dual_ma_momentum.py"_s)));
}

// The editor's keys are the user's shortcut settings: save rebound to
// Ctrl+Shift+S saves with that chord, and Ctrl+S no longer does.
TEST_F(QuantStrategyCodeEditorTest, AReboundSaveKeySavesWithItsChordAndTheOldOneNoLonger)
{
    // The settings are one instance shared by the whole process, so the bindings in force are kept
    // to be put back at the end.
    DesktopShortcutSettings &settings = DesktopShortcutSettings::instance();
    const DesktopShortcutBindings before = settings.draft();
    DesktopShortcutBindings rebound = before;
    rebound.set(u"editor.save"_s, {DesktopKeyChord(DesktopLogicalKey::character('s'),
                                                   DesktopKeyChord::Control | DesktopKeyChord::Shift)});
    // Saving the settings is a coroutine; it has to finish before the editor is opened and the
    // keys are pressed.
    test::runTask(settings.save(rebound));
    writeOnDisk(u"risk_rules.py"_s, u"MAX_POSITION = 0.5\n"_s);
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    click(u"code-editor-open-risk_rules.py"_s);
    editor->rebuild();
    editor->editor().setCursorPosition(1, 0);
    QTest::keyClicks(&editor->editor(), u"LIMIT = 1"_s);
    // A chord as the platform delivers it: with Ctrl it types no text.
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        // The empty string is the text of the key event. Without it the event could carry an "s"
        // and be taken for typing.
        QTest::simulateEvent(&editor->editor(), true, Qt::Key_S, modifiers, QString(), false);
        QTest::simulateEvent(&editor->editor(), false, Qt::Key_S, modifiers, QString(), false);
    };
    // A save starts at once: it is under way when the press returns, or,
    // when its worker was quicker than the editor's wait for it, written.
    const QString saved = u"MAX_POSITION = 0.5\nLIMIT = 1"_s;
    press(Qt::ControlModifier);
    // Both signs of a save are checked, since a quick one could already be over and only show on
    // disk.
    EXPECT_FALSE(editor->state().saving() || onDisk(u"risk_rules.py"_s) == saved) << "the old chord saves nothing";
    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(editor->state().saving() || onDisk(u"risk_rules.py"_s) == saved);
    ASSERT_TRUE(waitUntil([&] { return !editor->state().saving(); }));
    EXPECT_EQ(onDisk(u"risk_rules.py"_s), saved);
    // Later tests in the same process would otherwise see the changed save key.
    test::runTask(settings.save(before));
}

TEST_F(QuantStrategyCodeEditorTest, AnEditMadeBeforeTheRestoreArrivesWinsAndASaveWaitsForTheRestore)
{
    writeOnDisk(u"dual_ma_momentum.py"_s, u"from disk\n"_s);
    // Has to stand before the editor is built, so that its file read queues behind the blocked
    // threads.
    HeldPool held;
    // Built by hand because open() would wait for the restore, which cannot finish while the pool
    // is held.
    window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(window.get());
    editor = new QuantStrategyCodeEditor({.definition = std::nullopt, .folder = folder()}, window.get());
    column->addWidget(editor);
    window->show();
    // Typed and saved before the read on the worker can have answered.
    ASSERT_TRUE(editor->restoring() || editor->state().documents().at(0).savedText != u"from disk\n"_s);
    // Typing at the very start puts "# mine" and a line break ahead of the sample's own first
    // line.
    editor->editor().setCursorPosition(0, 0);
    QTest::keyClicks(&editor->editor(), u"# mine"_s);
    QTest::keyClick(&editor->editor(), Qt::Key_Return);
    // The save starts while the restore is still pending, so the task is kept and finished later.
    // The pool must be released before runTask, or the save would wait for a read that no thread
    // can take up.
    QCoro::Task<void> saving = editor->saveActive();
    held.release();
    test::runTask(std::move(saving));
    ASSERT_TRUE(waitUntil([&] { return !editor->restoring(); }));
    editor->rebuild();
    // The sample text follows the typed line, which shows that the disk text did not replace the
    // edited document.
    EXPECT_TRUE(editor->state().documents().at(0).text.startsWith(u"# mine\n# Dual MA Momentum Strategy"_s));
    // The save ran after the restore, so the file holds the edit.
    EXPECT_EQ(onDisk(u"dual_ma_momentum.py"_s), editor->state().documents().at(0).text);
    EXPECT_FALSE(editor->state().documents().at(0).dirty());
}

TEST_F(QuantStrategyCodeEditorTest, CreateConvertAndCloseThroughTheirDialogs)
{
    ASSERT_NO_FATAL_FAILURE(open(StrategyDefinition::dualSma(u"s1"_s, u"Dual SMA #1"_s)));
    ASSERT_TRUE(waitUntil([&] { return editor->state().documents().size() == 3; }));

    click(u"code-editor-new"_s);
    ASSERT_NO_FATAL_FAILURE(answer(u"alpha"_s));
    ASSERT_TRUE(waitUntil([&] { return activeName() == u"alpha.py"; }));
    editor->rebuild();
    EXPECT_EQ(editor->editor().text(), u"# alpha\n\n"_s);
    // Enter in the field answers as "创建" does.
    click(u"code-editor-new"_s);
    ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    auto *field = FullDesktopDialogRoute::topOf(window.get())->findChild<QLineEdit *>(u"code-editor-name"_s);
    ASSERT_NE(field, nullptr);
    field->setText(u"alpha.py"_s);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return notice() == u"文件名已存在"; }));
    // The refused name adds nothing: two samples, the generated document and alpha.py.
    EXPECT_EQ(editor->state().documents().size(), 4);

    // The generated document becomes an editable file, saved at once.
    click(u"code-editor-open-dual_sma_1_generated.py"_s);
    editor->rebuild();
    click(u"code-editor-convert"_s);
    ASSERT_TRUE(waitUntil([&] { return FullDesktopDialogRoute::topOf(window.get()) != nullptr; }));
    // The field comes filled with the proposed name, so confirming it unchanged is enough for the
    // user.
    EXPECT_EQ(FullDesktopDialogRoute::topOf(window.get())->findChild<QLineEdit *>(u"code-editor-name"_s)->text(),
              u"dual_sma_1.py"_s);
    ASSERT_NO_FATAL_FAILURE(answer(u"dual_sma_1.py"_s));
    // The file's content is awaited first and the end of the save second, since the text can be on
    // disk before the state stops saving.
    ASSERT_TRUE(waitUntil([&] { return !onDisk(u"dual_sma_1.py"_s).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !editor->state().saving(); }));
    editor->rebuild();
    EXPECT_EQ(activeName(), u"dual_sma_1.py"_s);
    EXPECT_FALSE(editor->editor().isReadOnly());
    EXPECT_TRUE(shown(u"code-editor-save"_s));
    // The converted code goes to disk without a click on save.
    EXPECT_EQ(onDisk(u"dual_sma_1.py"_s), editor->editor().text());

    // Closing the first tab keeps the active one; one tab has no close.
    click(u"code-editor-close-dual_ma_momentum.py"_s);
    editor->rebuild();
    EXPECT_EQ(activeName(), u"dual_sma_1.py"_s);
    // The converted document took the generated one's place, so four tabs were open. Closing the
    // first sample and these two leaves one.
    for (const QString &other : {u"risk_rules.py"_s, u"alpha.py"_s}) {
        click(u"code-editor-close-"_s + other);
        editor->rebuild();
        EXPECT_EQ(activeName(), u"dual_sma_1.py"_s);
    }
    // The close button is absent, not just hidden or disabled, so the lookup itself finds nothing.
    EXPECT_EQ(child(u"code-editor-close-dual_sma_1.py"_s), nullptr);
    EXPECT_EQ(editor->editor().text(), onDisk(u"dual_sma_1.py"_s));
}

TEST_F(QuantStrategyCodeEditorTest, FindStartsFromAOneLineSelectionAndReplaceAllIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    QsciScintilla &view = editor->editor();
    const QString before = view.text();
    view.setSelection(6, 13, 6, 21);
    click(u"code-editor-find"_s);
    auto *find = child<QLineEdit>(u"source-find"_s);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->text(), u"short_ma"_s);
    // Across lines the field keeps its text.
    view.setSelection(6, 0, 7, 4);
    click(u"code-editor-find"_s);
    EXPECT_EQ(find->text(), u"short_ma"_s);
    child<QLineEdit>(u"source-replace"_s)->setText(u"fast"_s);
    click(u"source-replace-all"_s);
    // replace() changes the string it is called on, so it works on a copy and before stays usable
    // for the undo check.
    EXPECT_EQ(view.text(), QString(before).replace(u"short_ma"_s, u"fast"_s));
    // A single undo has to bring back all replacements together.
    view.undo();
    EXPECT_EQ(view.text(), before);
}

TEST_F(QuantStrategyCodeEditorTest, TheFontButtonsStopAtTheLimitsAndAFailedSaveSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(open(std::nullopt));
    // Twenty clicks are more than the 12 sizes from 12 up to 24, and more than the 15 from there
    // down to 9, so the last ones in each loop meet the limit.
    for (int i = 0; i < 20; ++i)
        click(u"code-editor-font-larger"_s);
    editor->rebuild();
    EXPECT_EQ(child<QLabel>(u"code-editor-font-size"_s)->text(), u"24"_s);
    for (int i = 0; i < 20; ++i)
        click(u"code-editor-font-smaller"_s);
    editor->rebuild();
    EXPECT_EQ(child<QLabel>(u"code-editor-font-size"_s)->text(), u"9"_s);

    // A file where the folder should be: the save fails and the document
    // stays dirty.
    QFile blocker(folder());
    // Opening for writing creates an empty file at the folder's path, so the folder cannot be made
    // and the save has nowhere to write.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::keyClicks(&editor->editor(), u"x"_s);
    click(u"code-editor-save"_s);
    // Only the fixed start of the notice is compared, not the reason that follows it.
    ASSERT_TRUE(waitUntil([&] { return notice().startsWith(u"保存失败："); }));
    // The notice can appear before the save has ended, so the dirty check waits for that too.
    ASSERT_TRUE(waitUntil([&] { return !editor->state().saving(); }));
    EXPECT_TRUE(editor->state().active().dirty());
}

} // namespace
} // namespace tavrin
