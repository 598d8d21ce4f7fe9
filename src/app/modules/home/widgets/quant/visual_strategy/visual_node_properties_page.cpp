/*
 * Shows the parameters of one node as rows of controls and sends edits back to the editor. The
 * controls are made once by build() and kept by parameter key, so fill() can show another node in
 * them, provided it has the same shapeOf() text; it makes no new rows. An edit is accepted only
 * while the page's nodeId_ is the document's selected node. release() clears that id, which parks
 * the page until the next fill().
 */
#include "app/modules/home/widgets/quant/visual_strategy/visual_node_properties_page.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_draft_field.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_editor_parts.h"
#include "app/modules/home/widgets/quant/visual_strategy/visual_strategy_glyph.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Tells which parameters get a check box in the output section, so the general rows can leave them
// out.
bool isRsiOutput(const VisualStrategyNode &node, const QString &key)
{
    if (node.kind != VisualNodeKind::rsi)
        return false;
    for (const VisualParameterRules::Output &output : VisualParameterRules::rsiOutputs())
        if (output.parameter == key)
            return true;
    return false;
}

QString fieldKey(const QString &nodeId, const QString &key)
{
    return QStringLiteral("visual-field-") + nodeId + QLatin1Char('-') + key;
}

} // namespace

VisualNodePropertiesPage::VisualNodePropertiesPage(VisualStrategyEditorController &editor, const VisualStrategyNode &node,
                                                   std::function<void()> help, QWidget *parent)
    : QWidget(parent), editor_(editor), help_(std::move(help)), nodeId_(node.id)
{
    setObjectName(QStringLiteral("visual-properties-content"));
    build(node);
}

QString VisualNodePropertiesPage::shapeOf(const VisualStrategyNode &node)
{
    // The result has the form kind|key:type|key:type, in the order of the parameters. Values are
    // left out, so two nodes that differ only in a period of 14 and 20 share a shape, while a
    // changed value type gives a new one, because build() picks the control by type.
    QString shape = visualNodeKindName(node.kind);
    for (const JsonMember &member : node.parameters)
        shape += QLatin1Char('|') + member.key + QLatin1Char(':') + QString::number(int(member.value.type()));
    return shape;
}

void VisualNodePropertiesPage::fill(const VisualStrategyNode &node)
{
    // A page shown again starts clean, as a page made anew would: a text
    // refused as it was left (its node was no longer selected) does not stay.
    const bool another = node.id != nodeId_ || isHidden();
    if (another)
        name(node.id);
    for (const JsonMember &member : node.parameters) {
        if (VisualDraftField *field = fields_.value(member.key)) {
            // For the same node setText() is used, so a refresh with an unchanged value does not
            // wipe out what the user is typing; another node needs reset() even when both values
            // are equal.
            if (another)
                field->reset(fieldKey(node.id, member.key), visualParameterText(member.value));
            else
                field->setText(visualParameterText(member.value));
        }
        if (QComboBox *dropdown = dropdowns_.value(member.key)) {
            const QString shown = VisualParameterRules::shownChoice(member.value, VisualParameterRules::choices(member.key));
            // The search goes by the untranslated choice stored as item data, not by the text on
            // display. If nothing matches, the index is -1 and the dropdown shows no choice.
            const int index = dropdown->findData(shown);
            // Setting the index from code does not emit activated, so filling the page is not
            // taken for an edit and writes nothing back to the document.
            if (index != dropdown->currentIndex())
                dropdown->setCurrentIndex(index);
        }
        if (QCheckBox *box = outputs_.value(member.key))
            box->setChecked(member.value.toBool());
    }
}

void VisualNodePropertiesPage::release()
{
    // With an empty id forThisNode() in build() is false, so a late commit from a parked page is
    // refused. Clearing the names keeps lookups by name from finding these controls in place of
    // those of a page in use.
    name(QString());
    for (auto field = fields_.cbegin(); field != fields_.cend(); ++field)
        field.value()->reset(QString(), QString());
}

void VisualNodePropertiesPage::name(const QString &nodeId)
{
    nodeId_ = nodeId;
    // Only the dropdowns are renamed here; the text fields get their names through reset(), and
    // the check boxes carry no node id in theirs.
    for (auto dropdown = dropdowns_.cbegin(); dropdown != dropdowns_.cend(); ++dropdown)
        dropdown.value()->setObjectName(nodeId.isEmpty() ? QString() : fieldKey(nodeId, dropdown.key()));
}

void VisualNodePropertiesPage::build(const VisualStrategyNode &node)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    const VisualEditorColors colors = visualColors(this);
    const QColor kindColor = colors.kind(node.kind);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setFixedSize(30, 30);
    icon->setAlignment(Qt::AlignCenter);
    QColor tint = kindColor;
    tint.setAlphaF(0.16);
    // The tint is written with its alpha, as #AARRGGBB; the plain name() form would drop the 16%
    // and give a solid square.
    icon->setStyleSheet(QStringLiteral("background:%1;border:1px solid %2;border-radius:6px;")
                            .arg(tint.name(QColor::HexArgb), kindColor.name()));
    icon->setPixmap(boxIcon(visualNodeGlyph(node.kind), kindColor, 16).pixmap(16, 16));
    header->addWidget(icon);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(visualText(visualNodeKindTitle(node.kind), this, {.size = 13, .bold = true, .maxLines = 1}));
    names->addWidget(visualText(QStringLiteral("node.") + visualNodeKindName(node.kind), this,
                                {.size = 9, .muted = true, .translate = false, .maxLines = 1}));
    header->addLayout(names, 1);
    column->addLayout(header);
    column->addWidget(visualPropertyHeading(QStringLiteral("基本参数"), this));

    // The rows read the page's node at the moment of an edit: the page may
    // serve another node by then, and a commit after the selection moved is
    // refused.
    const auto forThisNode = [this] { return !nodeId_.isEmpty() && editor_.document().selectedId() == nodeId_; };
    for (const JsonMember &member : node.parameters) {
        // Boolean values get no row here; the listed RSI outputs appear as check boxes in their
        // own section further down.
        if (member.value.isBool() || isRsiOutput(node, member.key))
            continue;
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        FinancialText *label = visualText(VisualParameterRules::label(member.key), this, {.size = 10});
        row->addWidget(label, 1, Qt::AlignTop);
        const QStringList choices = VisualParameterRules::choices(member.key);
        const QString key = member.key;
        if (!choices.isEmpty()) {
            auto *dropdown = new VisualDropdown(this);
            dropdown->setObjectName(fieldKey(node.id, key));
            dropdown->setFixedSize(112, 30);
            // Each item shows the translated choice and carries the original one as data, which is
            // what the handler below stores in the document.
            for (const QString &choice : choices)
                dropdown->addItem(fullDesktopText(choice), choice);
            dropdown->setCurrentIndex(dropdown->findData(VisualParameterRules::shownChoice(member.value, choices)));
            // activated is emitted only for a choice made by the user, unlike currentIndexChanged,
            // which fill() would set off too.
            connect(dropdown, &QComboBox::activated, this, [this, dropdown, key, forThisNode](int index) {
                if (forThisNode())
                    editor_.document().updateParameter(key, JsonValue(dropdown->itemData(index).toString()));
            });
            dropdowns_.insert(key, dropdown);
            row->addWidget(dropdown, 0, Qt::AlignTop);
        } else {
            auto *field = new VisualDraftField(fieldKey(node.id, key), visualParameterText(member.value),
                                               VisualParameterRules::fieldKind(member.value),
                                               [this, key, forThisNode](const QString &text) {
                                                   // The node check comes first, so an edit left behind
                                                   // by a changed selection never reaches
                                                   // commitParameter(), which would apply it to the
                                                   // wrong node. Either refusal returns false and makes
                                                   // the field show its error.
                                                   return forThisNode() && editor_.commitParameter(key, text);
                                               },
                                               this);
            field->setFixedWidth(112);
            fields_.insert(key, field);
            row->addWidget(field, 0, Qt::AlignTop);
        }
        // Rows follow the order of the node's parameters.
        column->addLayout(row);
    }

    if (node.kind == VisualNodeKind::rsi) {
        column->addWidget(visualPropertyHeading(QStringLiteral("输出"), this));
        // The boxes follow the fixed list of outputs rather than the node's parameters, so their
        // order does not depend on how the node was stored.
        for (const VisualParameterRules::Output &output : VisualParameterRules::rsiOutputs()) {
            auto *row = new QHBoxLayout;
            row->setSpacing(6);
            auto *box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("visual-output-") + output.parameter);
            box->setChecked(node.parameters.value(output.parameter).toBool());
            const QString parameter = output.parameter;
            connect(box, &QCheckBox::clicked, this, [this, parameter, forThisNode](bool checked) {
                if (forThisNode())
                    editor_.document().updateParameter(parameter, JsonValue(checked));
            });
            outputs_.insert(output.parameter, box);
            row->addWidget(box);
            QLabel *badge = visualBadge(output.parameter, this);
            row->addWidget(badge);
            row->addWidget(visualText(output.description, this, {.size = 9, .muted = true, .maxLines = 1}), 1);
            column->addLayout(row);
        }
    }

    column->addWidget(visualPropertyHeading(QStringLiteral("节点说明"), this));
    auto *helpBox = new QFrame(this);
    helpBox->setObjectName(QStringLiteral("visual-node-help"));
    // The selector by name limits the border to this frame; a bare rule would also be inherited by
    // the text and give it a border of its own.
    helpBox->setStyleSheet(QStringLiteral("QFrame#visual-node-help{border:1px solid %1;border-radius:5px;}")
                               .arg(colors.line.name()));
    auto *helpColumn = new QVBoxLayout(helpBox);
    helpColumn->setContentsMargins(8, 8, 8, 8);
    FinancialText *helpText = visualText(visualNodeHelp(node.kind), helpBox, {.size = 10, .muted = true, .maxLines = 12});
    helpText->setWordWrap(true);
    helpColumn->addWidget(helpText);
    auto *link = new VisualChipButton(QStringLiteral("查看文档"), Icon::document, helpBox);
    link->setObjectName(QStringLiteral("visual-help-link"));
    // The chip is enabled by this wrapper whether or not help_ holds a function, so the page has
    // to be constructed with one that can be called.
    link->setAction([this] { help_(); });
    helpColumn->addWidget(link, 0, Qt::AlignLeft);
    column->addWidget(helpBox);
    // The stretch takes the height left over and keeps the rows together at the top.
    column->addStretch(1);
}

} // namespace tavrin
