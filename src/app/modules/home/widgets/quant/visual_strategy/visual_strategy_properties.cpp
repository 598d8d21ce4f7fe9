#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_properties.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_draft_field.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

const QString nodeTab = QStringLiteral("节点属性");
const QString connectionsTab = QStringLiteral("输出与连接");

bool isRsiOutput(const VisualStrategyNode &node, const QString &key)
{
    if (node.kind != VisualNodeKind::rsi)
        return false;
    for (const VisualParameterRules::Output &output : VisualParameterRules::rsiOutputs())
        if (output.parameter == key)
            return true;
    return false;
}

QString fieldKey(const VisualStrategyNode &node, const QString &key)
{
    return QStringLiteral("visual-field-") + node.id + QLatin1Char('-') + key;
}

} // namespace

VisualStrategyProperties::VisualStrategyProperties(VisualStrategyEditorController &editor, std::function<void()> help,
                                                   QWidget *parent)
    : QWidget(parent), editor_(editor), help_(std::move(help))
{
    setObjectName(QStringLiteral("visual-properties"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    tabs_ = new VisualTabBar([this](const QString &tab) { editor_.setPropertyTab(tab); }, this);
    column->addWidget(tabs_);
    scroll_ = visualScrollArea(this);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);
}

QString VisualStrategyProperties::layoutKey(const VisualStrategyNode *node) const
{
    if (!node)
        return QStringLiteral("none|") + TranslationLocale::languageCode();
    QString key = node->id + QLatin1Char('|') + editor_.propertyTab() + QLatin1Char('|') + TranslationLocale::languageCode();
    if (editor_.propertyTab() == nodeTab) {
        for (const JsonMember &member : node->parameters)
            key += QLatin1Char('|') + member.key + QLatin1Char(':') + QString::number(int(member.value.type()));
    } else {
        const QList<VisualStrategyEdge> &edges = editor_.document().edges();
        for (qsizetype i = 0; i < edges.size(); ++i)
            if (edges[i].from == node->id || edges[i].to == node->id)
                key += QLatin1Char('|') + QString::number(i) + edges[i].from + QLatin1Char('>') + edges[i].to;
    }
    return key;
}

void VisualStrategyProperties::refresh()
{
    const QString tab = editor_.propertyTab() == connectionsTab ? connectionsTab : nodeTab;
    tabs_->setTabs({nodeTab, connectionsTab}, tab);
    const VisualStrategyNode *node = editor_.document().selected();
    const QString key = layoutKey(node);
    if (!built_ || key != builtKey_) {
        builtKey_ = key;
        built_ = true;
        rebuild(node);
        return;
    }
    if (!node)
        return;
    for (const JsonMember &member : node->parameters) {
        if (VisualDraftField *field = fields_.value(member.key))
            field->setText(visualParameterText(member.value));
        if (QComboBox *dropdown = dropdowns_.value(member.key)) {
            const QString shown = VisualParameterRules::shownChoice(member.value, VisualParameterRules::choices(member.key));
            const int index = dropdown->findData(shown);
            if (index != dropdown->currentIndex())
                dropdown->setCurrentIndex(index);
        }
        if (QCheckBox *box = outputs_.value(member.key))
            box->setChecked(member.value.toBool());
    }
}

void VisualStrategyProperties::rebuild(const VisualStrategyNode *node)
{
    fields_.clear();
    dropdowns_.clear();
    outputs_.clear();
    delete content_;
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("visual-properties-content"));
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    if (!node) {
        column->addStretch(1);
        FinancialText *empty = visualText(QStringLiteral("选择节点以编辑属性"), content_, {.muted = true});
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        column->addStretch(1);
    } else if (editor_.propertyTab() == connectionsTab) {
        buildConnections(*node, column);
    } else {
        buildNodeProperties(*node, column);
    }
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);
}

void VisualStrategyProperties::buildNodeProperties(const VisualStrategyNode &node, QVBoxLayout *column)
{
    const VisualEditorColors colors = visualColors(this);
    const QColor kindColor = colors.kind(node.kind);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new QLabel(content_);
    icon->setFixedSize(30, 30);
    icon->setAlignment(Qt::AlignCenter);
    QColor tint = kindColor;
    tint.setAlphaF(0.16);
    icon->setStyleSheet(QStringLiteral("background:%1;border:1px solid %2;border-radius:6px;")
                            .arg(tint.name(QColor::HexArgb), kindColor.name()));
    icon->setPixmap(visualGlyphIcon(visualNodeGlyph(node.kind), kindColor, 16).pixmap(16, 16));
    header->addWidget(icon);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(visualText(visualNodeKindTitle(node.kind), content_, {.size = 13, .bold = true, .maxLines = 1}));
    names->addWidget(visualText(QStringLiteral("node.") + visualNodeKindName(node.kind), content_,
                                {.size = 9, .muted = true, .translate = false, .maxLines = 1}));
    header->addLayout(names, 1);
    column->addLayout(header);
    column->addWidget(visualPropertyHeading(QStringLiteral("基本参数"), content_));

    const QString id = node.id;
    for (const JsonMember &member : node.parameters) {
        if (member.value.isBool() || isRsiOutput(node, member.key))
            continue;
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        FinancialText *label = visualText(VisualParameterRules::label(member.key), content_, {.size = 10});
        row->addWidget(label, 1, Qt::AlignTop);
        const QStringList choices = VisualParameterRules::choices(member.key);
        const QString key = member.key;
        if (!choices.isEmpty()) {
            auto *dropdown = new VisualDropdown(content_);
            dropdown->setObjectName(fieldKey(node, key));
            dropdown->setFixedSize(112, 30);
            for (const QString &choice : choices)
                dropdown->addItem(fullDesktopText(choice), choice);
            dropdown->setCurrentIndex(dropdown->findData(VisualParameterRules::shownChoice(member.value, choices)));
            connect(dropdown, &QComboBox::activated, this, [this, dropdown, key, id](int index) {
                if (editor_.document().selectedId() == id)
                    editor_.document().updateParameter(key, JsonValue(dropdown->itemData(index).toString()));
            });
            dropdowns_.insert(key, dropdown);
            row->addWidget(dropdown, 0, Qt::AlignTop);
        } else {
            auto *field = new VisualDraftField(fieldKey(node, key), visualParameterText(member.value),
                                               VisualParameterRules::fieldKind(member.value),
                                               [this, key, id](const QString &text) {
                                                   if (editor_.document().selectedId() != id)
                                                       return false;
                                                   return editor_.commitParameter(key, text);
                                               },
                                               content_);
            field->setFixedWidth(112);
            fields_.insert(key, field);
            row->addWidget(field, 0, Qt::AlignTop);
        }
        column->addLayout(row);
    }

    if (node.kind == VisualNodeKind::rsi) {
        column->addWidget(visualPropertyHeading(QStringLiteral("输出"), content_));
        for (const VisualParameterRules::Output &output : VisualParameterRules::rsiOutputs()) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            auto *box = new QCheckBox(content_);
            box->setObjectName(QStringLiteral("visual-output-") + output.parameter);
            box->setChecked(node.parameters.value(output.parameter).toBool());
            const QString parameter = output.parameter;
            connect(box, &QCheckBox::clicked, this, [this, parameter, id](bool checked) {
                if (editor_.document().selectedId() == id)
                    editor_.document().updateParameter(parameter, JsonValue(checked));
            });
            outputs_.insert(output.parameter, box);
            row->addWidget(box);
            QLabel *badge = visualBadge(output.parameter, content_);
            row->addWidget(badge);
            row->addWidget(visualText(output.description, content_, {.size = 9, .muted = true, .maxLines = 1}), 1);
            column->addLayout(row);
        }
    }

    column->addWidget(visualPropertyHeading(QStringLiteral("节点说明"), content_));
    auto *helpBox = new QFrame(content_);
    helpBox->setObjectName(QStringLiteral("visual-node-help"));
    helpBox->setStyleSheet(QStringLiteral("QFrame#visual-node-help{border:1px solid %1;border-radius:5px;}")
                               .arg(colors.line.name()));
    auto *helpColumn = new QVBoxLayout(helpBox);
    helpColumn->setContentsMargins(8, 8, 8, 8);
    FinancialText *help = visualText(visualNodeHelp(node.kind), helpBox, {.size = 10, .muted = true, .maxLines = 12});
    help->setWordWrap(true);
    helpColumn->addWidget(help);
    auto *link = new VisualChipButton(QStringLiteral("查看文档"), VisualGlyph::document, helpBox);
    link->setObjectName(QStringLiteral("visual-help-link"));
    link->setAction([this] { help_(); });
    helpColumn->addWidget(link, 0, Qt::AlignLeft);
    column->addWidget(helpBox);
    column->addStretch(1);
}

void VisualStrategyProperties::buildConnections(const VisualStrategyNode &node, QVBoxLayout *column)
{
    column->addWidget(visualText(visualNodeKindTitle(node.kind), content_, {.size = 13, .bold = true, .maxLines = 1}));
    FinancialText *hint = visualText(QStringLiteral("点击输出端口，再点击输入端口建立连接。"), content_,
                                     {.size = 10, .muted = true, .maxLines = 3});
    hint->setWordWrap(true);
    column->addWidget(hint);
    const VisualStrategyDocument &document = editor_.document();
    const auto title = [&](const QString &id) {
        const VisualStrategyNode *other = document.node(id);
        return other ? fullDesktopText(visualNodeKindTitle(other->kind)) : id;
    };
    bool any = false;
    for (qsizetype i = 0; i < document.edges().size(); ++i) {
        const VisualStrategyEdge &edge = document.edges()[i];
        if (edge.from != node.id && edge.to != node.id)
            continue;
        any = true;
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(visualText(title(edge.from) + QStringLiteral(" → ") + title(edge.to), content_,
                                  {.size = 10, .translate = false, .maxLines = 1}),
                       1);
        auto *remove = new VisualIconButton(QStringLiteral("移除连线"), VisualGlyph::linkOff, content_, 24);
        // The wire is found again at the press: the list may have changed.
        const VisualStrategyEdge wire = edge;
        remove->setAction([this, wire, i] {
            const QList<VisualStrategyEdge> &edges = editor_.document().edges();
            qsizetype at = i < edges.size() && edges[i].from == wire.from && edges[i].to == wire.to ? i : -1;
            for (qsizetype j = 0; at < 0 && j < edges.size(); ++j)
                if (edges[j].from == wire.from && edges[j].to == wire.to)
                    at = j;
            if (at >= 0)
                editor_.document().removeEdge(at);
        });
        row->addWidget(remove);
        column->addLayout(row);
    }
    if (!any)
        column->addWidget(visualText(QStringLiteral("暂无连接"), content_, {.size = 10, .muted = true}));
    FinancialText *note = visualText(QStringLiteral("草稿连接只用于策略编排；执行服务尚未接入。"), content_,
                                     {.size = 9, .muted = true, .maxLines = 3});
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
}

} // namespace tavrin
