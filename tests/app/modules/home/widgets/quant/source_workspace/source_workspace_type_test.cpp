/*
 * Shows a Python draft's workspace under the dark and then the light theme and checks that its
 * fonts all come from the SourceWorkspaceType lists. The theme goes first because both the lists
 * and the widgets are read after it. Fonts are matched by a text key, for visible widgets and then
 * for two lexer styles of the code editor.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_workspace_type.h"

#include "app/modules/home/widgets/quant/source_workspace/quant_strategy_source_workspace.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/widgets/theme/application_theme_installer.h"

#include <gtest/gtest.h>

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QSet>

namespace tavrin {
namespace {

// A QFont keeps its size in pixels or in points and gives -1 for the other, so a font set in
// pixels does not match one set in points, even when both look alike on screen.
QString keyOf(const QFont &font)
{
    return QStringLiteral("%1 %2px %3pt %4%5")
        .arg(font.families().join(u'|'))
        .arg(font.pixelSize())
        .arg(font.pointSizeF())
        .arg(font.weight())
        .arg(font.italic() ? QStringLiteral(" italic") : QString());
}

// A font first loaded on a Python draft's first open made that open slow:
// every font the shown workspace sets its texts in, panels and code, is one
// the dashboard readies for it.
TEST(SourceWorkspaceType, EveryFontTheShownWorkspaceUsesIsOneMadeReadyForIt)
{
    for (const Brightness scheme : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(scheme == Brightness::dark ? "dark" : "light");
        ApplicationThemeInstaller::apply(*qApp, scheme);
        QSet<QString> ready;
        for (const QFont &font : SourceWorkspaceType::panelFonts() + SourceWorkspaceType::codeFonts())
            ready.insert(keyOf(font));
        VisualStrategyDocument draft;
        draft.createPythonProject();
        QuantStrategySourceWorkspace workspace({.document = &draft, .save = {}, .bindEnvironment = {}, .resolvePython = {}, .folderPicker = {}});
        workspace.resize(1400, 900);
        workspace.show();
        QApplication::processEvents();
        int checked = 0;
        for (QWidget *widget : workspace.findChildren<QWidget *>()) {
            if (!widget->isVisible())
                continue;
            ++checked;
            EXPECT_TRUE(ready.contains(keyOf(widget->font())))
                << keyOf(widget->font()).toStdString() << " in " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString();
        }
        // Guards the loop above: a workspace that failed to show would have no visible widgets,
        // and the test would pass without comparing anything.
        EXPECT_GT(checked, 20);
        QsciLexer *lexer = workspace.editor().lexer();
        // Ends the whole test when there is no lexer, as the loop below reads fonts through the
        // pointer.
        ASSERT_NE(lexer, nullptr);
        // The code and its comments.
        for (const int style : {0, 1})
            EXPECT_TRUE(ready.contains(keyOf(lexer->font(style)))) << keyOf(lexer->font(style)).toStdString();
    }
}

} // namespace
} // namespace tavrin
