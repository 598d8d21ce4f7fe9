#include "screenshots/composition_setup_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_project_status.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/controllers/quant_application_host.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/gallery_parts.h"
#include "screenshots/quant_gallery_host.h"
#include "screenshots/screen_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using namespace Qt::StringLiterals;

// A second dataset for validation: the galleries' bars without their last
// 40 hours, imported once.
std::optional<QString> validationDataset(const ScreenContext &context)
{
    static std::optional<QString> imported;
    if (imported)
        return imported;
    QFile source(quantGalleryCsvPath());
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> lines = source.readAll().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > 41)
        lines.resize(lines.size() - 40);
    const QString path = quantGallerySupport() + u"/btc-hourly-validation.csv"_s;
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    copy.write(lines.join('\n') + '\n');
    copy.close();
    imported = quantGalleryImport(context, path);
    return imported;
}

// The editor in one stage over the example strategy bound to the demo
// account's imported dataset.
class SetupPage final : public QWidget {
public:
    SetupPage(const ScreenContext &context, const QString &stage, bool compact)
    {
        const std::optional<QString> validation = stage == u"参数优化" ? validationDataset(context) : std::nullopt;
        KeyTranslator::install();
        document_ = new VisualStrategyDocument(JsonValue(), this);
        document_->createComposition(true);
        StrategyComposition &composition = *document_->composition();
        QuantStrategyCompositionEditor::Options options;
        if (const std::shared_ptr<QuantApplicationHost> host = quantGalleryHost(context)) {
            options.service = host->applicationService();
            if (const std::optional<QString> dataset = quantGalleryCsvDataset(context); dataset && options.service) {
                for (const JsonValue &item : options.service->datasets().items())
                    options.datasets << item.toObject();
                composition.configureProductScope(u"fixed"_s);
                for (const JsonObject &record : std::as_const(options.datasets)) {
                    if (record.value(u"dataset_id").toString() == *dataset)
                        composition.selectDataset(*dataset, record.value(u"instrument").toObject().value(u"instrument_id").toString(),
                                                  record.value(u"timeframe").toString());
                }
                composition.configure(u"trainingDataset"_s, *dataset);
                if (validation)
                    composition.configure(u"validationDataset"_s, *validation);
            }
        }
        options.document = document_;
        options.stage = stage;
        options.compactResearch = compact;
        options.onSave = []() -> QCoro::Task<void> { co_return; };
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        editor_ = new QuantStrategyCompositionEditor(std::move(options), this);
        column->addWidget(editor_);
    }

    QuantStrategyCompositionEditor &editor() { return *editor_; }
    StrategyComposition &composition() { return *document_->composition(); }
    const QString nodeOf(const QString &kind)
    {
        for (const CompositionNode &node : composition().nodes()) {
            if (node.kind == kind)
                return node.id;
        }
        return QString();
    }

private:
    VisualStrategyDocument *document_ = nullptr;
    QuantStrategyCompositionEditor *editor_ = nullptr;
};

ScreenEntry row(const char *name, QString stage, bool compact, std::function<QWidget *(SetupPage &)> picture = {},
                QList<QSize> extraSizes = {})
{
    ScreenEntry entry{QString::fromLatin1(name), [stage, compact](const ScreenContext &context) -> std::unique_ptr<QWidget> {
                          return std::make_unique<SetupPage>(context, stage, compact);
                      }};
    entry.extraSizes = std::move(extraSizes);
    if (picture)
        entry.picture = [picture](QWidget &shown) { return picture(static_cast<SetupPage &>(shown)); };
    return entry;
}

QWidget *topRoute(SetupPage &page)
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
    QWidget *route = FullDesktopDialogRoute::topOf(page.window());
    return route ? route : &page;
}

// Clicks a shown button of the page or of its open dialog.
void press(SetupPage &page, const QString &name)
{
    QApplication::processEvents();
    QWidget *scope = FullDesktopDialogRoute::topOf(page.window());
    auto *button = (scope ? scope : page.window())->findChild<QAbstractButton *>(name);
    if (button)
        button->click();
    QApplication::processEvents();
}

// Two project status panels: a draft without composition, and the
// results panel of one with a composition.
class StatusPage final : public GalleryPage {
public:
    StatusPage()
    {
        KeyTranslator::install();
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setSpacing(10);
        plain_ = new VisualStrategyDocument(JsonValue(), this);
        plain_->rename(u"趋势跟随 v2"_s, true);
        composed_ = new VisualStrategyDocument(JsonValue(), this);
        composed_->createComposition(true);
        const auto add = [&](int column, VisualStrategyDocument *document, const QString &view) {
            auto *card = new GalleryCard(this);
            card->add(new QuantStrategyProjectStatus({.document = document, .view = view}, card));
            grid->addWidget(card, 0, column);
        };
        add(0, plain_, u"summary"_s);
        add(1, composed_, u"summary"_s);
    }

private:
    VisualStrategyDocument *plain_ = nullptr;
    VisualStrategyDocument *composed_ = nullptr;
};

} // namespace

QList<ScreenEntry> compositionSetupScreens()
{
    const QString visual = u"可视化"_s;
    return {
        row("composition_node_dialog_trade", visual, false, [](SetupPage &page) -> QWidget * {
            // An ATR stop without an ATR input: the save is refused.
            const QString entry = page.nodeOf(u"entry"_s);
            page.composition().updateNode(entry, u"stopLossMode"_s, u"atr"_s);
            page.editor().canvas().editNode(entry);
            QApplication::processEvents();
            press(page, u"composition-node-edit-save"_s);
            return topRoute(page);
        }),
        row("composition_node_dialog_node", visual, false, [](SetupPage &page) -> QWidget * {
            page.editor().canvas().editNode(page.nodeOf(u"crossUp"_s));
            return topRoute(page);
        }),
        row("composition_research", u"回测配置"_s, false),
        row("composition_research_compact", u"回测配置"_s, true, {}, {QSize(740, 900)}),
        row("composition_optimization_frozen", u"参数优化"_s, false, [](SetupPage &page) -> QWidget * {
            press(page, u"composition-optimization-freeze"_s);
            return &page;
        }),
        row("composition_rules_nested", visual, false, [](SetupPage &page) -> QWidget * {
            StrategyComposition &composition = page.composition();
            const QString entry = page.nodeOf(u"entry"_s);
            const QString group = composition.createRule(entry, u"condition"_s, u"and"_s, true);
            composition.addGroupChild(group, u"compare"_s);
            const QString inner = composition.addGroupChild(group, u"or"_s);
            composition.addGroupChild(inner, u"consecutive"_s);
            page.editor().visualSection()->showRules(true);
            return &page;
        }),
        {u"quant_project_status"_s, [](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<StatusPage>(); }},
    };
}

} // namespace tavrin
