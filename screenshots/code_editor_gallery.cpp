/*
 * Builds the two pictures of one strategy code editor. Each table row makes a page that holds the
 * editor over a temporary folder, and the row's picture step then waits for the editor's documents
 * and, in the dirty row only, types a line into one of them. The edit belongs to the picture step
 * because the documents arrive through the event loop, after the page is built.
 */
#include "screenshots/code_editor_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"
#include "screenshots/screen_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace tavrin {

namespace {

class CodeEditorPage final : public QWidget {
public:
    explicit CodeEditorPage(bool dirty) : dirty_(dirty)
    {
        KeyTranslator::install();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        editor_ = new QuantStrategyCodeEditor(
            {.definition = StrategyDefinition::dualSma(QStringLiteral("s1"), QStringLiteral("Dual SMA #1")),
             .folder = folder_.path()},
            this);
        column->addWidget(editor_);
    }

    QWidget *picture()
    {
        // The generated document comes after the first frame.
        QElapsedTimer waited;
        waited.start();
        // Ends at three documents or after about 5 seconds, whichever comes first.
        while (editor_->state().documents().size() < 3 && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The flag keeps a second call from inserting the line again.
        if (dirty_ && !edited_) {
            edited_ = true;
            editor_->state().activate(1);
            editor_->rebuild();
            editor_->editor().setCursorPosition(2, 0);
            editor_->editor().insert(QStringLiteral("MAX_LEVERAGE = 1.5\n"));
        }
        editor_->rebuild();
        return this;
    }

private:
    bool dirty_;
    bool edited_ = false;
    QTemporaryDir folder_;
    QuantStrategyCodeEditor *editor_ = nullptr;
};

ScreenEntry row(const char *name, bool dirty)
{
    // The cast holds because this entry's own factory makes a CodeEditorPage.
    return {QString::fromLatin1(name),
            [dirty](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<CodeEditorPage>(dirty); },
            {},
            [](QWidget &shown) { return static_cast<CodeEditorPage &>(shown).picture(); }};
}

} // namespace

QList<ScreenEntry> codeEditorScreens()
{
    return {row("code_editor_generated", false), row("code_editor_dirty", true)};
}

} // namespace tavrin
