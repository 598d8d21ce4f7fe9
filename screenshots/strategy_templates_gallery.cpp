/*
 * Shows the template gallery as two screen rows, plain and with a preview dialog open. Each row
 * builds a TemplatesPage and, for the shown page, asks picture() which widget to capture. For the
 * preview, picture() clicks the gallery's own button and returns the dialog that opens.
 */
#include "screenshots/strategy_templates_gallery.h"

#include "app/localization/key_translator.h"
#include "app/modules/home/widgets/quant/strategy_templates/quant_strategy_templates.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"
#include "screenshots/screen_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>

namespace tavrin {

namespace {

class TemplatesPage final : public QWidget {
public:
    explicit TemplatesPage(bool preview) : preview_(preview)
    {
        KeyTranslator::install();
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The pictures show the gallery, not what an apply would create.
        gallery_ = new QuantStrategyTemplates([](StrategyTemplate) -> QCoro::Task<void> { co_return; }, this);
        column->addWidget(gallery_);
    }

    QWidget *picture()
    {
        if (!preview_)
            return this;
        // An open dialog is kept, so a repeated call does not stack a second. Events are processed
        // after the click, before the dialog is looked up again.
        if (!FullDesktopDialogRoute::topOf(window())) {
            if (auto *open = findChild<QAbstractButton *>(QStringLiteral("strategy-template-preview-boll")))
                open->click();
            QApplication::processEvents();
        }
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window());
        // Without a dialog the page itself is the picture. The cast gives both branches of the
        // conditional one pointer type.
        return route ? static_cast<QWidget *>(route) : this;
    }

private:
    bool preview_;
    QuantStrategyTemplates *gallery_ = nullptr;
};

ScreenEntry row(const char *name, bool preview)
{
    return {QString::fromLatin1(name),
            [preview](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<TemplatesPage>(preview); },
            {},
            [](QWidget &shown) { return static_cast<TemplatesPage &>(shown).picture(); }};
}

} // namespace

QList<ScreenEntry> strategyTemplateScreens()
{
    return {row("strategy_templates", false), row("strategy_templates_preview", true)};
}

} // namespace tavrin
