/*
 * Gives a code view its dark look for Python: it picks a font, attaches or reuses a Python lexer,
 * colours the token classes, then sets indentation, margins, folding, caret and selection. The
 * order matters, since settings for all lexer styles come first and those for single classes then
 * override them.
 */
#include "app/modules/home/widgets/quant/source_workspace/python_editor_style.h"

#include <Qsci/qscilexerpython.h>
#include <Qsci/qsciscintilla.h>

#include <QFont>
#include <QFontDatabase>

namespace tavrin {

namespace {

const QColor background(0x07, 0x11, 0x1D);
const QColor foreground(0xD1, 0xD9, 0xE4);

} // namespace

// Can be called again on the same editor, for instance with another font size: the lexer is reused
// and the settings are simply written anew.
void stylePythonEditor(QsciScintilla &editor, int fontSize)
{
    // Menlo, else Consolas, else the system's fixed-width font: the
    // component draws with one family, so the choice is made here.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The first installed family wins. With both installed the loop stops at Menlo; without the
    // break Consolas would replace it.
    for (const QString &family : {QStringLiteral("Menlo"), QStringLiteral("Consolas")}) {
        if (QFontDatabase::hasFamily(family)) {
            font = QFont(family);
            break;
        }
    }
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(fontSize);
    // The cast gives null both when the editor has no lexer and when it has one of another kind.
    // The new lexer is a child of the editor and so is destroyed with it.
    auto *lexer = qobject_cast<QsciLexerPython *>(editor.lexer());
    if (!lexer) {
        lexer = new QsciLexerPython(&editor);
        editor.setLexer(lexer);
    }
    lexer->setDefaultFont(font);
    // Style -1 means every style of the lexer, so this must come before the italic comment fonts
    // set further down, or it would undo them.
    lexer->setFont(font, -1);
    lexer->setDefaultPaper(background);
    lexer->setPaper(background, -1);
    lexer->setDefaultColor(foreground);
    lexer->setColor(foreground, -1);
    const struct {
        int style;
        QColor color;
    } classes[] = {
        {QsciLexerPython::Keyword, QColor(0xC7, 0x92, 0xEA)},
        {QsciLexerPython::ClassName, QColor(0x82, 0xAA, 0xFF)},
        {QsciLexerPython::FunctionMethodName, QColor(0x82, 0xAA, 0xFF)},
        {QsciLexerPython::HighlightedIdentifier, QColor(0x82, 0xAA, 0xFF)},
        {QsciLexerPython::Identifier, QColor(0xE6, 0xED, 0xF5)},
        {QsciLexerPython::SingleQuotedString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::DoubleQuotedString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::TripleSingleQuotedString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::TripleDoubleQuotedString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::SingleQuotedFString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::DoubleQuotedFString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::UnclosedString, QColor(0xC3, 0xE8, 0x8D)},
        {QsciLexerPython::Number, QColor(0xF7, 0x8C, 0x6C)},
        {QsciLexerPython::Decorator, QColor(0x89, 0xDD, 0xFF)},
        {QsciLexerPython::Operator, QColor(0x89, 0xDD, 0xFF)},
        {QsciLexerPython::Comment, QColor(0x6A, 0x7B, 0x8E)},
        {QsciLexerPython::CommentBlock, QColor(0x6A, 0x7B, 0x8E)},
    };
    // Runs after the blanket foreground above; token classes missing from the table keep that
    // colour.
    for (const auto &item : classes)
        lexer->setColor(item.color, item.style);
    QFont italic = font;
    italic.setItalic(true);
    lexer->setFont(italic, QsciLexerPython::Comment);
    lexer->setFont(italic, QsciLexerPython::CommentBlock);

    // With UTF-8 on, the component's raw positions are byte offsets, not character counts.
    editor.setUtf8(true);
    // Applies to line ends typed from now on; those already in the text are not converted.
    editor.setEolMode(QsciScintilla::EolUnix);
    editor.setIndentationsUseTabs(false);
    editor.setIndentationWidth(4);
    editor.setTabWidth(4);
    editor.setAutoIndent(true);
    editor.setMarginsFont(font);
    editor.setMarginsBackgroundColor(background);
    editor.setMarginsForegroundColor(QColor(0x53, 0x65, 0x79));
    editor.setMarginType(0, QsciScintilla::NumberMargin);
    // The width is measured from this sample in the line-number style, so the margin font is set
    // first. Five zeros make room for numbers up to 99999.
    editor.setMarginWidth(0, QStringLiteral("00000"));
    editor.setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
    editor.setFoldMarginColors(background, background);
    editor.setCaretForegroundColor(QColor(0x62, 0xC5, 0xFF));
    editor.setCaretLineVisible(true);
    // The last component is alpha: 0x18 is 24 of 255, about 9 percent, so the text under the band
    // stays readable. The selection below uses 0x66, or 40 percent.
    editor.setCaretLineBackgroundColor(QColor(0x2D, 0x9C, 0xDB, 0x18));
    editor.setSelectionBackgroundColor(QColor(0x42, 0xA5, 0xF5, 0x66));
    editor.setPaper(background);
    editor.setColor(foreground);
    editor.setFrameShape(QFrame::NoFrame);
    // The window is double-buffered already; a second buffer only copies.
    editor.SendScintilla(QsciScintillaBase::SCI_SETBUFFEREDDRAW, 0UL);
}

} // namespace tavrin
