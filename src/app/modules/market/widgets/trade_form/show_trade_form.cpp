#include "app/modules/market/widgets/trade_form/show_trade_form.h"

#include "app/modules/market/widgets/trade_form/trade_form_dialog_overlay.h"
#include "app/routes/route_app_navigation.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/widgets/desktop_dialog/box_overlay.h"

#include <memory>

namespace tavrin {

namespace {

using Outcome = std::shared_ptr<std::optional<TradeEntity>>;

// Keeps the confirmed order and ends the form's holder either way.
void collect(TradeFormPage &form, const Outcome &outcome, const std::function<void()> &end)
{
    QObject::connect(&form, &TradeFormPage::confirmed, &form, [outcome, end](const TradeEntity &entity) {
        if (!outcome->has_value())
            *outcome = entity;
        end();
    });
    QObject::connect(&form, &TradeFormPage::dismissed, &form, end);
}

RouteResult showDialog(QWidget *context, MarketDetailLogic &logic, const TradeFormPage::Options &options,
                       const Outcome &outcome)
{
    auto *form = new TradeFormPage(logic, true, options);
    auto *overlay = new TradeFormDialogOverlay(context, form);
    collect(*form, outcome, [overlay] { overlay->end(); });
    // The dialog belongs to the page that opened it (and to its logic).
    QObject::connect(context, &QObject::destroyed, overlay, &BoxOverlay::end);
    const RouteResult ended = overlay->result();
    overlay->present();
    return ended;
}

// Without the application's navigation (a window of its own) the page
// covers the window instead of being pushed.
RouteResult coverWindow(QWidget *context, MarketDetailLogic &logic, const TradeFormPage::Options &options,
                        const Outcome &outcome)
{
    auto *form = new TradeFormPage(logic, false, options);
    auto *overlay = new BoxOverlay(context, form, [](const QSize &window) { return window; }, {});
    collect(*form, outcome, [overlay] { overlay->end(); });
    QObject::connect(context, &QObject::destroyed, overlay, &BoxOverlay::end);
    const RouteResult ended = overlay->result();
    overlay->present();
    return ended;
}

RouteResult pushPage(const std::shared_ptr<RouteAppNavigation> &navigation, MarketDetailLogic &logic,
                     const TradeFormPage::Options &options, const Outcome &outcome)
{
    RouteResult ended;
    RouteDefinition route;
    route.name = QStringLiteral("/market/detail/trade");
    route.page = [weak = std::weak_ptr<RouteAppNavigation>(navigation), &logic, options, outcome,
                  ended](const QVariant &) {
        auto form = std::make_unique<TradeFormPage>(logic, false, options);
        collect(*form, outcome, [weak] {
            if (const auto navigation = weak.lock())
                navigation->back();
        });
        // However the page leaves the stack, its opener hears of it.
        QObject::connect(form.get(), &QObject::destroyed, [ended]() mutable { ended.complete({}); });
        return std::unique_ptr<QWidget>(std::move(form));
    };
    navigation->pushPage(std::move(route));
    return ended;
}

} // namespace

QCoro::Task<std::optional<TradeEntity>> showTradeForm(QPointer<QWidget> context, MarketDetailLogic &logic,
                                                       TradeFormPage::Options options)
{
    if (!context)
        co_return std::nullopt;
    auto outcome = std::make_shared<std::optional<TradeEntity>>();
    const auto navigation =
        std::dynamic_pointer_cast<RouteAppNavigation>(DependencyContainer::instance().tryFind<AppNavigation>());
    RouteResult ended;
    if (DesktopLayoutContext::isDesktopFrame(context->window()->width()))
        ended = showDialog(context, logic, options, outcome);
    else if (navigation)
        ended = pushPage(navigation, logic, options, outcome);
    else
        ended = coverWindow(context, logic, options, outcome);
    co_await ended;
    co_return *outcome;
}

TradeSheetOpener openTradeSheet(QWidget *context, TradeFormPage::Options options)
{
    return [context = QPointer<QWidget>(context), options](MarketDetailLogic &logic) {
        return showTradeForm(context, logic, options);
    };
}

} // namespace tavrin
