/*
 * Builds the panel under the canvas and the JSON view of the draft, both as plain displays of the
 * editor controller's state. Clicks on a tab or an expression entry go to the controller and
 * change nothing here; the new state appears when refresh() reads it back. The console makes its
 * four pages once, in a fixed order that refresh() relies on, and a refresh brings only the chosen
 * page up to date. The issue rows are built again only when issues or language differ from those
 * last built, and the code view puts off formatting the JSON while it is hidden.
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_console.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Starts from the platform's own fixed-width font, so no family name has to be installed. The size
// is in pixels and must be above zero, as QFont refuses other values.
QFont monospace(int pixels)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// The order of the addWidget calls on pages_ is a contract: 0 expression, 1 node output, 2 log, 3
// issues. refresh() uses a tab's index in consoleTabs() as the page index, so a page added or
// moved here needs the same change in that list. The editor is held by reference and must outlive
// the console.
VisualStrategyConsole::VisualStrategyConsole(VisualStrategyEditorController &editor, QWidget *parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("visual-console"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    tabs_ = new VisualTabBar([this](const QString &tab) { editor_.setConsoleTab(tab); }, this);
    column->addWidget(tabs_);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildExpression());
    pages_->addWidget(buildScrolling(visualText(QStringLiteral("尚无运行结果。当前显示可视化草稿，节点数值需由执行服务计算。"),
                                                nullptr, {.size = 10, .muted = true, .maxLines = 4})));
    log_ = visualLabel(this, {.size = 10, .muted = true});
    log_->setObjectName(QStringLiteral("visual-console-log"));
    pages_->addWidget(buildScrolling(log_));
    issues_ = new QWidget;
    issues_->setObjectName(QStringLiteral("visual-console-issues"));
    issuesColumn_ = new QVBoxLayout(issues_);
    issuesColumn_->setContentsMargins(0, 0, 0, 0);
    issuesColumn_->setSpacing(3);
    pages_->addWidget(buildScrolling(issues_));
    column->addWidget(pages_, 1);
}

// Wraps a content widget in a scroll area and returns the area without a parent; the stacked
// widget takes it over. Adding the content to the holder's layout gives it a new parent, so log_,
// made as a child of the console, ends up inside the holder. The stretch below keeps short content
// at the top.
QWidget *VisualStrategyConsole::buildScrolling(QWidget *content)
{
    QScrollArea *scroll = visualScrollArea(nullptr);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(content);
    column->addStretch(1);
    // Only a label can wrap and align its text; the issues container is a plain widget and passes
    // through unchanged.
    if (auto *label = qobject_cast<QLabel *>(content)) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    scroll->setWidget(holder);
    // QScrollArea::setWidget turns background filling on for its widget, so switching it off has
    // to come after that call.
    holder->setAutoFillBackground(false);
    return scroll;
}

// Lays out the entry list on the left and the expression with its status line on the right. The
// widgets that change later are kept in members and stay blank here; refreshExpression() fills
// them.
QWidget *VisualStrategyConsole::buildExpression()
{
    const VisualEditorColors colors = visualColors(this);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("visual-console-expression"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *left = new QFrame(page);
    left->setFixedWidth(142);
    left->setObjectName(QStringLiteral("visual-expression-entries"));
    // The rule names the object because QLabel is itself a QFrame: a bare QFrame selector would
    // draw the border on the labels inside as well.
    left->setStyleSheet(QStringLiteral("QFrame#visual-expression-entries{border-right:1px solid %1;}").arg(colors.line.name()));
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(8, 8, 8, 8);
    leftColumn->setSpacing(4);
    auto *title = new QHBoxLayout;
    auto *funnel = new QLabel(left);
    funnel->setPixmap(boxIcon(Icon::funnel, colors.success, 14).pixmap(14, 14));
    title->addWidget(funnel);
    title->addWidget(visualText(QStringLiteral("条件判断 表达式"), left, {.size = 10, .maxLines = 1}), 1);
    leftColumn->addLayout(title);
    entries_ = new VisualTabBar([this](const QString &entry) { editor_.setExpressionTab(entry); }, left, true);
    leftColumn->addWidget(entries_);
    leftColumn->addStretch(1);
    row->addWidget(left);

    auto *right = new QWidget(page);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(10, 6, 10, 6);
    rightColumn->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->addWidget(visualText(QStringLiteral("表达式（布尔）"), right, {.size = 10, .maxLines = 1}));
    head->addStretch(1);
    copy_ = new VisualIconButton(QStringLiteral("复制表达式"), Icon::copy, right, 24);
    head->addWidget(copy_);
    rightColumn->addLayout(head);
    expression_ = new WrappedTextLabel(right);
    expression_->setObjectName(QStringLiteral("visual-expression"));
    // An expression may hold signs such as < and >, which automatic format detection could take
    // for markup.
    expression_->setTextFormat(Qt::PlainText);
    expression_->setWordWrap(true);
    expression_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    expression_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    expression_->setFont(monospace(11));
    expression_->setStyleSheet(QStringLiteral("QLabel{color:%1;border:1px solid %2;border-radius:5px;padding:8px;}")
                                   .arg(colors.accent.name(), colors.line.name()));
    rightColumn->addWidget(expression_, 1);
    auto *foot = new QHBoxLayout;
    foot->setSpacing(5);
    statusIcon_ = new QLabel(right);
    foot->addWidget(statusIcon_);
    status_ = visualLabel(right, {.size = 9, .muted = true});
    foot->addWidget(status_);
    foot->addSpacing(12);
    foot->addWidget(visualText(QStringLiteral("返回类型：Boolean"), right, {.size = 9, .muted = true, .maxLines = 1}));
    foot->addStretch(1);
    rightColumn->addLayout(foot);
    row->addWidget(right, 1);
    return page;
}

// Sets the tabs, switches the page and then updates that page alone. The others may hold old
// content until their tab is chosen and refresh() runs again. Page 1 is fixed text and has no
// update step.
void VisualStrategyConsole::refresh()
{
    const QString selected = editor_.selectedConsoleTab();
    const QStringList labels = editor_.consoleTabs();
    tabs_->setTabs(labels, selected);
    const qsizetype index = labels.indexOf(selected);
    // indexOf gives -1 for a tab missing from the list, and the clamp turns that into page 0, as
    // the stack needs a valid index.
    pages_->setCurrentIndex(int(std::max<qsizetype>(index, 0)));
    if (index == 0)
        refreshExpression();
    else if (index == 2)
        log_->setText(fullDesktopText(editor_.message().value_or(QStringLiteral("编辑器已就绪。当前草稿尚未运行。"))));
    else if (index == 3)
        refreshIssues();
}

// Fills the expression page from the controller: entries, text, copy action and draft status. The
// status comes from the draft's whole issue list, not from the expression shown.
void VisualStrategyConsole::refreshExpression()
{
    const VisualEditorColors colors = visualColors(this);
    const QStringList entries = editor_.expressionEntries();
    entries_->setTabs(entries, editor_.expressionTab());
    const QString shown = editor_.shownExpression();
    const QString text = shown.isEmpty() ? fullDesktopText(QStringLiteral("请连接指标到条件节点")) : shown;
    // Unchanged text is not set again, so a refresh leaves the label and a selection made in it
    // alone.
    if (expression_->text() != text)
        expression_->setText(text);
    // Without an expression the button gets an empty action, so the prompt shown in its place is
    // never copied. Otherwise the expression is asked for at the press, not stored at the refresh.
    if (shown.isEmpty())
        copy_->setAction({});
    else
        copy_->setAction([this] { QGuiApplication::clipboard()->setText(editor_.copyExpression()); });
    const bool clean = editor_.issues().isEmpty();
    status_->setText(fullDesktopText(clean ? QStringLiteral("草稿结构检查通过") : QStringLiteral("草稿存在未完成项")));
    // shownClean_ starts empty, and an empty optional differs from both true and false, so the
    // first refresh sets the icon whatever the state. Later the pixmap is made again only when the
    // state flips.
    if (shownClean_ != clean) {
        shownClean_ = clean;
        statusIcon_->setPixmap(boxIcon(clean ? Icon::visualCheckCircle : Icon::visualInfo,
                                               clean ? colors.success : colors.warning, 12)
                                   .pixmap(12, 12));
    }
}

void VisualStrategyConsole::refreshIssues()
{
    const QStringList &issues = editor_.issues();
    const QString language = TranslationLocale::languageCode();
    // issuesBuilt_ covers the first call: a draft without issues equals the initial empty list,
    // and the row saying that the check passed would otherwise depend on the language comparison
    // alone. The language counts because the rows hold finished texts.
    if (issuesBuilt_ && issues == shownIssues_ && language == issuesLanguage_)
        return;
    issuesBuilt_ = true;
    shownIssues_ = issues;
    issuesLanguage_ = language;
    // takeAt hands over the layout item but not its widget, so both are deleted; the loop ends
    // when the layout is empty.
    while (QLayoutItem *item = issuesColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const VisualEditorColors colors = visualColors(this);
    if (issues.isEmpty())
        issuesColumn_->addWidget(visualText(QStringLiteral("草稿结构检查通过，尚未执行回测。"), issues_,
                                            {.size = 10, .color = colors.success, .maxLines = 2}));
    for (const QString &issue : issues)
        issuesColumn_->addWidget(visualText(VisualStrategyEditorController::shownText(issue), issues_,
                                            {.size = 10, .color = colors.warning, .translate = false, .maxLines = 2}));
}

// Builds the read-only preview but leaves it blank, since formatting the draft is left to the
// first refresh() that finds the view shown.
VisualStrategyCodeView::VisualStrategyCodeView(VisualStrategyEditorController &editor, QWidget *parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("visual-code-view"));
    const VisualEditorColors colors = visualColors(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    QLabel *file = visualLabel(this, {.size = 11, .color = colors.accent});
    file->setText(QStringLiteral("strategy.graph.json"));
    head->addWidget(file);
    head->addStretch(1);
    auto *copy = new VisualIconButton(QStringLiteral("复制草稿配置"), Icon::copy, this, 24);
    // Formats the draft at the press, so the copied JSON does not depend on whether the preview is
    // up to date.
    copy->setAction([this] {
        QGuiApplication::clipboard()->setText(editor_.document().formattedJson());
    });
    head->addWidget(copy);
    column->addLayout(head);
    column->addWidget(visualText(QStringLiteral("节点图配置预览，尚未生成可执行策略。"), this, {.size = 10, .muted = true}));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("visual-code-preview"));
    text_->setReadOnly(true);
    text_->setFont(monospace(11));
    text_->setFrameShape(QFrame::NoFrame);
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;color:%1;}").arg(colors.text.name()));
    column->addWidget(text_, 1);
}

// A change that arrives while the view is hidden is remembered in stale_. For example,
// refresh(true) while hidden only sets the flag, and a later refresh(false) once shown still fills
// the text. The flag starts true, so the first visible refresh fills it too.
void VisualStrategyCodeView::refresh(bool draftChanged)
{
    stale_ = stale_ || draftChanged;
    // isVisibleTo asks whether the view itself is hidden within its parent, so it can be filled
    // before the window is on screen.
    if (!isVisibleTo(parentWidget()) || !stale_)
        return;
    stale_ = false;
    // setPlainText moves the view back to the top, so the position is read before and set after;
    // the scroll bar limits it if the new text is shorter.
    const int scrolled = text_->verticalScrollBar()->value();
    text_->setPlainText(editor_.document().formattedJson());
    text_->verticalScrollBar()->setValue(scrolled);
}

} // namespace tavrin
