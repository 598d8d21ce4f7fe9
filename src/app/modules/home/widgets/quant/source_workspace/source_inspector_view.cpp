/*
 * Shows one of four pages about the current strategy draft under a row of tabs. The controller
 * holds the chosen tab and the data; refill() marks that tab, throws the old page away and builds
 * a new one from the controller's present state. A click on a tab stores the choice and calls
 * tabChosen without filling the page itself, so the owner must call refill() after that and after
 * changes of the data. The two tab helpers are free functions that work on buttons and a style
 * memory supplied by the caller.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_inspector_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// These texts are also the tabs' identities: the controller stores them and content() compares
// against the same literals. A renamed tab must be changed in both places, or its page falls
// through to the strategy information.
const QStringList inspectorTabNames = {QStringLiteral("策略信息"), QStringLiteral("参数定义"), QStringLiteral("输入输出"),
                                       QStringLiteral("校验结果")};

// Keeps the alpha in the name, which the tint of the selected tab needs: an alpha of 36 gives a
// name that starts with "#24". A plain name() would drop it and paint the tab solid.
QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// A pair row: a muted label and an untranslated value.
QWidget *pairRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *name = compositionText(label, row, 10, false, true);
    // One fixed label width makes the values of all pair rows start at the same place.
    name->setFixedWidth(75);
    layout->addWidget(name);
    // The value is shown as it comes, so callers run fixed words through fullDesktopText() first
    // and pass names, numbers and code as they are.
    auto *text = compositionText(value, row, 10, false, false, true);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

// A wrapped text line, muted unless a colour is given. The colour is read during the call and not
// kept, so a pointer to a local is enough. With raw set, the text is shown untranslated, as error
// messages from outside need.
QLabel *paragraph(const QString &text, QWidget *parent, const QColor *color = nullptr, bool raw = false)
{
    auto *label = compositionText(text, parent, 10, false, color == nullptr, raw);
    label->setWordWrap(true);
    if (color)
        label->setStyleSheet(QStringLiteral("color:%1;").arg(colorName(*color)));
    return label;
}

} // namespace

// Makes a checkable text tab, adds it to the row and returns it for the caller's list. The ignored
// width and equal stretch give the tabs equal shares of the row; a caller may replace the size
// policy afterwards.
QAbstractButton *sourceWorkspaceTab(QHBoxLayout *row, const QString &label, std::function<void()> action, QWidget *parent)
{
    QAbstractButton *button = compositionButton(label, Icon::compositionSubject, std::move(action), parent);
    // compositionButton() takes an icon, but tabs show text alone.
    button->setIcon(QIcon());
    // "&" is a text, not a mnemonic.
    button->setText(button->text().replace(u'&', QStringLiteral("&&")));
    button->setCheckable(true);
    // The unaltered label is kept apart from the visible text, which has its "&" doubled, so
    // markSourceWorkspaceTabs() can compare it with the selected name.
    button->setProperty("tabLabel", label);
    button->setMinimumWidth(0);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setFixedHeight(30);
    row->addWidget(button, 1);
    return button;
}

// Marks the tab whose label equals selected. The caller owns styled, which remembers the last name
// applied; clearing it makes the next call style all tabs again. With no tabs, styled is left
// alone, so a later call with tabs still does its work.
void markSourceWorkspaceTabs(const QList<QAbstractButton *> &tabs, const QString &selected, QString &styled, int pointSize)
{
    // Style sheets are costly to apply: only when the selection moved.
    if (styled == selected || tabs.isEmpty())
        return;
    styled = selected;
    const CompositionColors colors = CompositionColors::of(tabs.first());
    for (QAbstractButton *button : tabs) {
        const bool on = button->property("tabLabel").toString() == selected;
        button->setChecked(on);
        // The background is the accent colour at 36 of 255, about 14 percent, so the text in the
        // full accent stays readable on it.
        QColor tint = colors.accent;
        tint.setAlpha(36);
        // The first arg() call fills %1 and %2 together, and the next one puts the point size in
        // the remaining %3.
        button->setStyleSheet(on ? QStringLiteral("QAbstractButton{color:%1;background:%2;border:none;border-radius:0;"
                                                  "padding:0px;font-size:%3pt;font-weight:600;}")
                                       .arg(colorName(colors.accent), colorName(tint))
                                       .arg(pointSize)
                                 : QStringLiteral("QAbstractButton{color:%1;background:transparent;border:none;"
                                                  "padding:0px;font-size:%2pt;}")
                                       .arg(colorName(colors.muted))
                                       .arg(pointSize));
    }
}

SourceInspectorView::SourceInspectorView(QuantSourceWorkspaceController &controller, Actions actions, QWidget *parent)
    : CompositionFramedBox(parent), controller_(controller), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("source-workspace-inspector"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setSpacing(0);
    for (const QString &name : inspectorTabNames) {
        // The controller learns the new tab before the action runs, so a refill() made from
        // tabChosen already builds the right page.
        tabs_.append(sourceWorkspaceTab(tabRow, name, [this, name] {
            controller_.setInspectorTab(name);
            if (actions_.tabChosen)
                actions_.tabChosen();
        }, this));
        // Longer labels take more of the narrow column, so none is cut.
        tabs_.last()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    layout->addLayout(tabRow);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_, 1);
}

// Rebuilds the page as a whole instead of updating single rows.
void SourceInspectorView::refill()
{
    // Four tabs share the 280-pixel column.
    markSourceWorkspaceTabs(tabs_, controller_.inspectorTab(), styledTab_, 8);
    // takeWidget() hands the old page back to us, so it has to be deleted here; on the first call
    // it is null and the delete does nothing. The page's widgets are gone after this line, so keep
    // no pointers to them across a refill.
    delete scroll_->takeWidget();
    scroll_->setWidget(content());
}

// Forgets which tab was styled, so that new scheme colours reach the tabs although the selection
// stayed. It draws nothing itself: the next refill() applies the styles and builds the page in the
// new colours.
void SourceInspectorView::restyle()
{
    styledTab_.clear();
}

// Builds the page of the selected tab without a parent; the scroll area takes ownership in
// refill(). The values are read once while building. A draft is either a Python project or a
// visual strategy, and three of the pages differ between the two. Any tab name not matched by the
// first three branches gets the strategy information.
QWidget *SourceInspectorView::content()
{
    const CompositionColors colors = CompositionColors::of(this);
    const QuantSourceWorkspaceController &state = controller_;
    VisualStrategyDocument &draft = controller_.document();
    const bool python = draft.isPython();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    const QString &selected = state.inspectorTab();
    if (selected == u"校验结果") {
        auto *stateLine = compositionText(state.resultState(), content, 11, true);
        stateLine->setObjectName(QStringLiteral("source-workspace-result-state"));
        column->addWidget(stateLine);
        column->addWidget(paragraph(QStringLiteral("语法校验覆盖项目内所有 Python 文件；不执行导入，不代表 SDK 或交易策略有效。"), content));
        // Before the first check there is no result, and the page ends with the state line and the
        // explanation.
        if (const auto &result = state.lastResult()) {
            const JsonValue version = result->answer().value(u"python");
            column->addWidget(pairRow(QStringLiteral("Python"), version.isString() ? version.asString() : QStringLiteral("—"), content));
            int row = 0;
            for (const JsonObject &issue : result->issues()) {
                const JsonValue line = issue.value(u"line");
                auto *link = compositionButton(issue.value(u"path").toString() + u':'
                                                   + (line.isNumber() ? line.asNumber().text() : QStringLiteral("1")) + u' '
                                                   + issue.value(u"message").toString(),
                                               Icon::compositionInfo, [this, issue] {
                                                   // The issue is captured by value, so the click still
                                                   // has its data if the controller's result has been
                                                   // replaced since.
                                                   if (actions_.jump)
                                                       actions_.jump(issue);
                                               }, content);
                link->setText(link->text());
                link->setObjectName(QStringLiteral("source-workspace-issue-%1").arg(row++));
                link->setStyleSheet(QStringLiteral("color:%1;text-align:left;").arg(colorName(colors.red)));
                column->addWidget(link);
            }
            // An error of the answer as a whole is separate from the list of issues, and both can
            // be shown.
            if (const JsonValue error = result->answer().value(u"error"); !error.isNull())
                column->addWidget(paragraph(error.toString(), content, &colors.red, true));
        }
    } else if (selected == u"输入输出") {
        if (python) {
            column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
            column->addWidget(pairRow(QStringLiteral("SDK"), QStringLiteral("tavrin_trader.hosted"), content));
            column->addWidget(pairRow(QStringLiteral("生命周期"), QStringLiteral("on_start / on_bar / on_stop"), content));
        } else {
            column->addWidget(compositionText(QStringLiteral("示例运行入口"), content, 11, true));
            column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
            column->addWidget(pairRow(QStringLiteral("策略类"), QStringLiteral("Strategy(params)"), content));
            column->addWidget(pairRow(QStringLiteral("回调"), QStringLiteral("on_bar(bar)"), content));
            column->addWidget(pairRow(QStringLiteral("行情字段"), QStringLiteral("open / high / low / close / volume"), content));
            // Pair rows do not translate their values, so this phrase is translated here, while
            // the code names above stay as they are.
            column->addWidget(pairRow(QStringLiteral("数据源"), fullDesktopText(QStringLiteral("240 根合成 K 线")), content));
            column->addWidget(paragraph(QStringLiteral("返回 None 或可序列化的信号。示例运行不提交订单，也不计算收益。"), content));
        }
    } else if (selected == u"参数定义") {
        if (python) {
            auto *add = compositionButton(QStringLiteral("添加参数"), Icon::compositionAdd, [this] {
                // An empty index asks for a new parameter; the edit button below sends the
                // position of an existing one.
                if (actions_.parameter)
                    actions_.parameter(std::nullopt);
            }, content);
            add->setObjectName(QStringLiteral("source-workspace-add-parameter"));
            column->addWidget(add);
            // Reading the project can throw. The message then takes its place on the page, below
            // the add button and any rows already added, so the tab can still be opened.
            try {
                const JsonArray parameters = draft.pythonProject().parameters();
                for (qsizetype i = 0; i < parameters.size(); ++i) {
                    const JsonObject parameter = parameters.at(i).toObject();
                    auto *row = new QWidget(content);
                    auto *layout = new QHBoxLayout(row);
                    layout->setContentsMargins(0, 2, 0, 2);
                    auto *texts = new QVBoxLayout;
                    texts->addWidget(compositionText(parameter.value(u"label").toString(), row, 11, true));
                    // Strings, booleans and numbers are written out; any other kind of value
                    // leaves the text empty. A parameter "fast" of type "int" with the value 12
                    // reads "fast · int = 12".
                    const JsonValue value = parameter.value(u"value");
                    const QString valueText = value.isString() ? value.asString()
                                              : value.isBool() ? (value.asBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                              : value.isNumber() ? value.asNumber().text()
                                                                 : QString();
                    texts->addWidget(compositionText(parameter.value(u"id").toString() + QStringLiteral(" · ")
                                                         + parameter.value(u"type").toString() + QStringLiteral(" = ") + valueText,
                                                     row, 10, false, true, true));
                    layout->addLayout(texts, 1);
                    // The index counts from 0 in the parameter list as it was when the page was
                    // built. Adding or removing a parameter can shift the positions, so the page
                    // must be refilled before the next click is used.
                    auto *edit = compositionIconButton(QStringLiteral("编辑参数"), Icon::compositionPencil, [this, i] {
                        if (actions_.parameter)
                            actions_.parameter(int(i));
                    }, row);
                    edit->setObjectName(QStringLiteral("source-workspace-edit-parameter-%1").arg(i));
                    layout->addWidget(edit);
                    auto *remove = compositionIconButton(QStringLiteral("删除参数"), Icon::compositionBin, [this, i] {
                        if (actions_.remove)
                            actions_.remove(int(i));
                    }, row);
                    remove->setObjectName(QStringLiteral("source-workspace-remove-parameter-%1").arg(i));
                    layout->addWidget(remove);
                    column->addWidget(row);
                }
            } catch (const std::exception &error) {
                // The program's own exceptions carry their text in message(); for others the cast
                // gives null and what() is used.
                const auto *own = dynamic_cast<const TavrinException *>(&error);
                column->addWidget(paragraph(own ? own->message() : QString::fromUtf8(error.what()), content, &colors.red, true));
            }
        } else {
            // For a visual strategy the parameters are listed with their default values and have
            // no buttons here.
            column->addWidget(compositionText(QStringLiteral("运行时参数"), content, 11, true));
            for (const StrategyParameter &parameter : draft.parameterRegistry()) {
                const JsonValue &value = parameter.defaultValue();
                const QString text = value.isNumber() ? value.asNumber().text() : value.isString() ? value.asString()
                                     : value.isBool() ? (value.asBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                      : QString();
                column->addWidget(pairRow(parameter.name(), text, content));
            }
            column->addWidget(paragraph(QStringLiteral("使用参数定义页签编辑参数。运行开始时冻结当前参数，传入 Strategy(params)。"), content));
        }
    } else {
        // The strategy's name is the user's own text, so it is shown untranslated.
        column->addWidget(compositionText(draft.name(), content, 12, true, false, true));
        column->addWidget(compositionText(QStringLiteral("基础信息"), content, 11, true));
        column->addWidget(pairRow(QStringLiteral("策略类型"), fullDesktopText(QStringLiteral("Python 策略草稿")), content));
        column->addWidget(pairRow(QStringLiteral("入口文件"), QStringLiteral("strategy.py"), content));
        column->addWidget(pairRow(QStringLiteral("语言"), QStringLiteral("Python"), content));
        column->addWidget(pairRow(QStringLiteral("版本"), QStringLiteral("v1.0.0"), content));
        column->addWidget(pairRow(QStringLiteral("状态"),
                                  fullDesktopText(draft.isSaved() ? QStringLiteral("已保存") : QStringLiteral("未保存")), content));
        column->addWidget(pairRow(QStringLiteral("源文件"), QString::number(draft.codeFiles().size()), content));
        column->addWidget(pairRow(QStringLiteral("参数数量"), fullDesktopText(state.parameterCount()), content));
        column->addWidget(compositionText(QStringLiteral("运行配置"), content, 11, true));
        const VisualStrategyNode *bars = draft.node(u"bars");
        const QString timeframe = bars ? bars->parameters.value(u"timeframe").toString() : QString();
        const QString symbol = bars ? bars->parameters.value(u"symbol").toString() : QString();
        column->addWidget(pairRow(QStringLiteral("数据周期"), timeframe.isEmpty() ? QStringLiteral("15m") : timeframe, content));
        column->addWidget(pairRow(QStringLiteral("交易品种"), symbol.isEmpty() ? QStringLiteral("—") : symbol, content));
        column->addWidget(pairRow(QStringLiteral("运行模式"),
                                  fullDesktopText(python ? QStringLiteral("托管代码策略") : QStringLiteral("示例信号运行")), content));
        if (python) {
            // A project without an environment gets an empty object, so the three lookups below
            // need no case of their own and end in their fallbacks.
            const JsonObject environment = draft.pythonEnvironment().value_or(JsonObject());
            // A missing or empty entry shows the fallback. The fallback is passed ready for
            // display, so the word for "not bound" is translated by the caller while ids and
            // versions stay raw.
            const auto valueOr = [&](QStringView key, const QString &fallback) {
                const QString text = environment.value(key).toString();
                return text.isEmpty() ? fallback : text;
            };
            column->addWidget(pairRow(QStringLiteral("环境绑定"), valueOr(u"binding_id", fullDesktopText(QStringLiteral("未绑定"))), content));
            column->addWidget(pairRow(QStringLiteral("SDK 修订"), valueOr(u"sdk_commit", QStringLiteral("—")), content));
            column->addWidget(pairRow(QStringLiteral("Python"), valueOr(u"python_version", QStringLiteral("—")), content));
        }
        column->addWidget(paragraph(QStringLiteral("代码文件与可视化节点独立编辑，保存到同一策略草稿。"), content));
    }
    // Takes up the spare height, so a short page stays at the top instead of spreading its rows.
    column->addStretch(1);
    return content;
}

} // namespace tavrin
