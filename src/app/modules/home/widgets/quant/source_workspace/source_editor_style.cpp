/*
 * Gives a code view the colours, fonts and layout for one file at one font size. The path picks a
 * highlight mode and the mode a lexer that belongs to the view, painted from the theme before it
 * is attached; a file of any other mode is shown as plain text in the same font. A change of file,
 * theme or size can go through the same call again, since the lexers are reused and repainted.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"

#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/modules/home/widgets/quant/source_workspace/source_code_view.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <Qsci/qscilexermarkdown.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexeryaml.h>
#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QFontMetrics>

#include <cmath>
#include <initializer_list>

namespace tavrin {

namespace {

// The highlight classes of the workspace's theme.
struct Theme {
    QColor root, keyword, title, builtIn, string, number, comment, meta, background;
};

Theme theme(bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    const QColor accent = QColor::fromRgba(roles.accent);
    // Filled by position in the order of `Theme`'s fields. They are all colours, so a swapped pair
    // would still compile and show up only as wrong colours on screen.
    return {QColor::fromRgba(roles.text),   QColor::fromRgba(roles.codeKeyword), accent, accent,
            QColor::fromRgba(roles.codeString), QColor::fromRgba(roles.gold), QColor::fromRgba(roles.muted), accent,
            QColor::fromRgba(roles.codeBackground)};
}

QFont monospace(double size)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(size);
    return font;
}

QFont italicOf(QFont font)
{
    font.setItalic(true);
    return font;
}

double gutterSize(double fontSize)
{
    // One point below the text, so 13 gives 12, but held at 1 or more because a font's point size
    // has to be above zero.
    return std::max(1.0, fontSize - 1);
}

template <typename Lexer>
Lexer *lexerOf(QsciScintilla &editor)
{
    // One lexer of each mode per view, kept for the next file of its mode.
    Lexer *lexer = editor.findChild<Lexer *>(QString(), Qt::FindDirectChildrenOnly);
    return lexer ? lexer : new Lexer(&editor);
}

void paint(QsciLexer &lexer, const Theme &colors, const QFont &font,
           std::initializer_list<std::pair<std::initializer_list<int>, QColor>> classes, std::initializer_list<int> comments)
{
    // A style of -1 means every style, so the base font and colours come first: set later, they
    // would wipe out the classes. This also clears what an earlier theme or size left on a reused
    // lexer. Comments come last, so a style named in both lists ends up in the comment colour and
    // italic.
    lexer.setDefaultFont(font);
    lexer.setFont(font, -1);
    lexer.setDefaultPaper(colors.background);
    lexer.setPaper(colors.background, -1);
    lexer.setDefaultColor(colors.root);
    lexer.setColor(colors.root, -1);
    for (const auto &[styles, color] : classes)
        for (int style : styles)
            lexer.setColor(color, style);
    const QFont italic = italicOf(font);
    for (int style : comments) {
        lexer.setColor(colors.comment, style);
        lexer.setFont(italic, style);
    }
}

QsciLexer *lexerFor(QsciScintilla &editor, const QString &mode, const Theme &c, const QFont &font)
{
    if (mode == u"python") {
        using L = QsciLexerPython;
        auto *lexer = lexerOf<L>(editor);
        paint(*lexer, c, font,
              {{{L::Keyword}, c.keyword},
               {{L::ClassName, L::FunctionMethodName}, c.title},
               {{L::HighlightedIdentifier}, c.builtIn},
               {{L::SingleQuotedString, L::DoubleQuotedString, L::TripleSingleQuotedString, L::TripleDoubleQuotedString,
                 L::SingleQuotedFString, L::DoubleQuotedFString, L::TripleSingleQuotedFString, L::TripleDoubleQuotedFString,
                 L::UnclosedString},
                c.string},
               {{L::Number}, c.number},
               {{L::Decorator}, c.meta}},
              {L::Comment, L::CommentBlock});
        return lexer;
    }
    if (mode == u"yaml") {
        using L = QsciLexerYAML;
        auto *lexer = lexerOf<L>(editor);
        paint(*lexer, c, font,
              {{{L::Keyword}, c.keyword},
               {{L::Identifier}, c.title},
               {{L::TextBlockMarker}, c.string},
               {{L::Number}, c.number},
               {{L::Reference, L::DocumentDelimiter}, c.meta}},
              {L::Comment});
        return lexer;
    }
    if (mode == u"markdown") {
        using L = QsciLexerMarkdown;
        auto *lexer = lexerOf<L>(editor);
        // Block quotes take the comments' place here, so they come out muted and italic.
        paint(*lexer, c, font,
              {{{L::Header1, L::Header2, L::Header3, L::Header4, L::Header5, L::Header6}, c.title},
               {{L::StrongEmphasisAsterisks, L::StrongEmphasisUnderscores, L::EmphasisAsterisks, L::EmphasisUnderscores},
                c.keyword},
               {{L::CodeBackticks, L::CodeDoubleBackticks, L::CodeBlock, L::Link}, c.string},
               {{L::UnorderedListItem, L::OrderedListItem, L::HorizontalRule, L::Prechar}, c.meta}},
              {L::BlockQuote});
        return lexer;
    }
    return nullptr;
}

} // namespace

QList<QFont> sourceEditorFonts(double fontSize)
{
    QList<QFont> fonts;
    // Each of the three fonts is followed by its plain request, so the list has six entries: at
    // size 13 they are 13 upright, 13 italic and 12 for the gutter, twice each. The plain one
    // lacks the style hint, which makes it a different request to Qt.
    for (const QFont &font : {monospace(fontSize), italicOf(monospace(fontSize)), monospace(gutterSize(fontSize))}) {
        // As this file measures it, and as the component asks for each
        // style's font: by its family, size, weight and slant alone.
        QFont asked(font.family());
        asked.setPointSizeF(font.pointSizeF());
        asked.setWeight(font.weight());
        asked.setItalic(font.italic());
        fonts << font << asked;
    }
    return fonts;
}

void styleSourceEditor(SourceCodeView &editor, const QString &path, double fontSize)
{
    const bool dark = FullDesktopPalette::isDark(&editor);
    const Theme colors = theme(dark);
    const QFont font = monospace(fontSize);
    const QColor blue = FullDesktopPalette::blue(&editor);
    const QColor muted = FullDesktopPalette::muted(&editor);
    QsciLexer *lexer = lexerFor(editor, QuantSourceWorkspaceFiles::highlightMode(path), colors, font);
    // `lexerFor` has already repainted the lexer, so a kept one is not attached again. Plain text
    // after plain text is null on both sides and skips both branches.
    if (editor.lexer() != lexer) {
        editor.setLexer(lexer);
    } else if (lexer) {
        // The component keeps a lexer's state with each document: a
        // document shown after the lexer was set gets it here.
        editor.SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
        // The component numbers its keyword sets from 0 and the lexer from 1, so set 0 takes
        // `keywords(1)`; a set the lexer lacks gives null and is passed over.
        for (int set = 0; set < 9; ++set)
            if (const char *words = lexer->keywords(set + 1))
                editor.SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, static_cast<unsigned long>(set), words);
        // Each of these marks the document for styling again, which the
        // component does for the lines it paints.
        lexer->refreshProperties();
        // Without this property the lexers work out no fold levels, and the fold margin has
        // nothing to show.
        editor.SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "fold", "1");
    }
    if (!lexer) {
        editor.setFont(font);
        editor.setPaper(colors.background);
        editor.setColor(colors.root);
    }
    editor.setUtf8(true);
    // This sets the ending of lines typed from now on; endings already in the text stay as they
    // are.
    editor.setEolMode(QsciScintilla::EolUnix);
    editor.setIndentationsUseTabs(false);
    editor.setIndentationWidth(4);
    editor.setTabWidth(4);
    editor.setAutoIndent(true);
    // Line height 1.6: the extra space split above and below each line.
    const int extra = int(std::lround(QFontMetrics(font).height() * 0.6));
    // The odd pixel goes below: a font 21 high gives 13 extra, 6 above and 7 below, so the two
    // parts add up to the whole.
    editor.SendScintilla(QsciScintillaBase::SCI_SETEXTRAASCENT, extra / 2);
    editor.SendScintilla(QsciScintillaBase::SCI_SETEXTRADESCENT, extra - extra / 2);
    editor.setLineNumbers({.text = font,
                           .font = monospace(gutterSize(fontSize)),
                           .background = colors.background,
                           .color = muted,
                           .current = blue});
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    // Measured as five digits in the gutter's font, so it has to follow `setLineNumbers`.
    editor.setMarginWidth(0, QStringLiteral("00000"));
    editor.setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    editor.setFoldMarginColors(colors.background, colors.background);
    editor.setCaretForegroundColor(blue);
    editor.setCaretLineVisible(true);
    // A copy is made translucent, so `blue` stays opaque for the selection colour derived from it
    // next.
    QColor line = blue;
    line.setAlphaF(0.08);
    editor.setCaretLineBackgroundColor(line);
    QColor selection = blue;
    selection.setAlphaF(0.25);
    editor.setSelectionBackgroundColor(selection);
    // Selected code keeps its syntax colours over the tinted background.
    editor.resetSelectionForegroundColor();
    editor.setPaper(colors.background);
    editor.setFrameShape(QFrame::NoFrame);
    // The window is double-buffered already; a second buffer only copies.
    editor.SendScintilla(QsciScintillaBase::SCI_SETBUFFEREDDRAW, 0UL);
}

} // namespace tavrin
