#include "app/modules/market/widgets/kline/kline_full_screen_page.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/utils/container/lifecycle.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Registered in the route's scope: the controller is shown full screen
// exactly while the route is open, so the flag falls back even when the
// route is removed by other means than the chart's own button.
class KlineFullScreenSession : public Lifecycle {
public:
    explicit KlineFullScreenSession(std::shared_ptr<KLineLogic> logic) : logic_(std::move(logic)) {}

protected:
    void onInit() override { logic_->isFullScreen = true; }
    void onClose() override { logic_->isFullScreen = false; }

private:
    std::shared_ptr<KLineLogic> logic_;
};

QString sessionTag(const KlineFullScreenRequest &request)
{
    return KlineChartWidgets::controllerTag(request.market, request.ticker) + QStringLiteral("-full-screen");
}

} // namespace

RouteDefinition KlineFullScreenPage::route(DependencyContainer &container)
{
    return {
        routeName(),
        [&container](const QVariant &arguments) -> std::unique_ptr<QWidget> {
            return std::make_unique<KlineFullScreenPage>(arguments.value<KlineFullScreenRequest>(), container);
        },
        [](DependencyContainer &registry, const QVariant &arguments) {
            const auto request = arguments.value<KlineFullScreenRequest>();
            // Without the instrument's controller the page would open a
            // second one; the route is refused instead.
            auto logic = registry.find<KLineLogic>(KlineChartWidgets::controllerTag(request.market, request.ticker));
            registry.put(std::make_shared<KlineFullScreenSession>(std::move(logic)), {.tag = sessionTag(request)});
        },
    };
}

KlineFullScreenPage::KlineFullScreenPage(const KlineFullScreenRequest &request, DependencyContainer &container,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kline-full-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    chart_ = new KlineChartWidgets(request.periods, request.market, request.ticker, request.options, this,
                                   &container);
    column->addWidget(chart_, 1);
}

void KlineFullScreenPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
}

} // namespace tavrin
