#include "app/modules/market/widgets/kline/kline_full_screen_page.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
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
    void onInit() override { logic_->setIsFullScreen(true); }
    void onClose() override { logic_->setIsFullScreen(false); }

private:
    std::shared_ptr<KLineLogic> logic_;
};

QString sessionTag(const KlineFullScreenRequest &request)
{
    return KlineChartWidgets::controllerTag({request.market, request.ticker}) + QStringLiteral("-full-screen");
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
            auto logic = registry.find<KLineLogic>(KlineChartWidgets::controllerTag({request.market, request.ticker}));
            registry.put(std::make_shared<KlineFullScreenSession>(std::move(logic)), {.tag = sessionTag(request)});
        },
    };
}

KlineFullScreenPage::KlineFullScreenPage(const KlineFullScreenRequest &request, DependencyContainer &container,
                                         QWidget *parent)
    : QWidget(parent), container_(container)
{
    setObjectName(QStringLiteral("kline-full-screen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(8);
    // The whole window is the chart: without its panel around it, only
    // this line says which instrument it is.
    title_ = new QLabel(request.ticker, this);
    title_->setObjectName(QStringLiteral("kline-full-screen-title"));
    title_->setTextFormat(Qt::PlainText);
    QFont font = title_->font();
    font.setPixelSize(15);
    font.setBold(true);
    title_->setFont(font);
    applyTitleColour();
    column->addWidget(title_);
    chart_ = new KlineChartWidgets(request.periods, {request.market, request.ticker}, request.options, this,
                                   &container);
    column->addWidget(chart_, 1);
    setFocusPolicy(Qt::StrongFocus);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &KlineFullScreenPage::leave);
}

void KlineFullScreenPage::leave()
{
    const auto navigation = container_.tryFind<AppNavigation>();
    if (navigation && navigation->currentRouteName() == routeName())
        navigation->back();
}

void KlineFullScreenPage::applyTitleColour()
{
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, ColorSchemeExtension::onSurfaceColor(this));
    title_->setPalette(palette);
}

void KlineFullScreenPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The button that opened the route goes with the covered page, which
    // is hidden after this one shows; then the keys come here.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget *focus = QApplication::focusWidget();
            if (isVisible() && focus != this && !isAncestorOf(focus))
                setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void KlineFullScreenPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTitleColour();
}

void KlineFullScreenPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ColorSchemeExtension::surfaceColor(this));
}

} // namespace tavrin
