/*
 * Builds a header over a stack of pages and picks the visible page from one asynchronous address
 * lookup. The constructor creates the header, the progress ring and the notice, then starts
 * loadAddress, which ends in showAddress; that one records the outcome, switches the stack and
 * emits pageChanged. Texts, font sizes and label colours are set in restyle, which runs at
 * construction and again from changeEvent, while the surface and the drawn glyphs read the palette
 * as they paint. openBrokerFundingWebsite ties the dialog to a route and waits until that route
 * has ended.
 */
#include "app/modules/home/widgets/dialogs/full_desktop_funding_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/bars/desktop_bar_glyph.h"
#include "app/modules/home/widgets/dialogs/embedded_web_page_factory.h"
#include "app/modules/home/widgets/dialogs/funding_dialog_route.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/media/glyph_icon.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int cornerRadius = 14;

// Keeps the alpha channel in the text (#AARRGGBB). The plain name() drops it, which would make the
// chip's translucent fill opaque.
QString sheetColour(const QColor &color) { return color.name(QColor::HexArgb); }

// The direction of the money: up and right out, down and left in.
class DirectionArrow final : public QWidget {
public:
    DirectionArrow(bool withdraw, QWidget *parent) : QWidget(parent), withdraw_(withdraw) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The inset of 2 on each side leaves an 18 x 18 glyph in the 22 x 22 widget. The blue is
        // looked up on each paint, so restyle has nothing to set on the arrow.
        paintDesktopBarGlyph(painter, QRectF(rect()).adjusted(2, 2, -2, -2),
                             withdraw_ ? Icon::arrowUpRight : Icon::arrowDownLeft,
                             FullDesktopPalette::blue(this));
    }

private:
    bool withdraw_;
};

// The close cross in the muted colour, lit under the pointer.
class CloseButton final : public QToolButton {
public:
    explicit CloseButton(QWidget *parent) : QToolButton(parent)
    {
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves; the underMouse() branch
        // in paintEvent relies on that.
        setAttribute(Qt::WA_Hover);
    }

protected:
    // Draws the whole button without calling the base class, so the style adds no frame or
    // background of its own.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FullDesktopPalette::selected(this));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        // Insets of 8 leave a 14 x 14 cross inside the 30 x 30 button.
        paintBoxIcon(painter, QRectF(rect()).adjusted(8, 8, -8, -8), Icon::lineClose, FullDesktopPalette::muted(this));
    }
};

} // namespace

FullDesktopFundingDialog::Services FullDesktopFundingDialog::Services::app()
{
    Services services;
    services.address = FundingAddressLoader::Services::app();
    services.nickname = [](CoinType coin) { return name(coin); };
    // The factory is optional: without one webPage stays empty and showAddress falls back to a
    // text label.
    if (const auto factory = DependencyContainer::instance().tryFind<EmbeddedWebPageFactory>())
        services.webPage = factory->create;
    return services;
}

// The inset bound only takes effect on small screens: a width of 1180 gives 1014, well below 1180
// - 56 = 1124, but a width of 300 would give about 258 and is cut to 300 - 56 = 244. Below 56 the
// difference turns negative, and the outer max keeps the size at 0.
QSize FullDesktopFundingDialog::sizeFor(const QSize &screen)
{
    const int width = screen.width() > 1180 ? 1080 : int(screen.width() * 0.86);
    const int height = screen.height() > 850 ? 740 : int(screen.height() * 0.84);
    return {std::max(0, std::min(width, screen.width() - 2 * screenInset)),
            std::max(0, std::min(height, screen.height() - 2 * screenInset))};
}

// coin_ is declared before services_ and so is initialised first, while the services parameter has
// not yet been moved from. Swapping the two members would make resolveCoin work on a moved-from
// object.
FullDesktopFundingDialog::FullDesktopFundingDialog(bool withdraw, std::optional<CoinType> coin, Services services,
                                                   QWidget *parent)
    : QWidget(parent), withdraw_(withdraw),
      coin_(FundingAddressLoader(services.address).resolveCoin(coin)), services_(std::move(services))
{
    setObjectName(QStringLiteral("fullDesktopFundingDialog"));
    auto *column = new QVBoxLayout(this);
    // Leaves the outermost pixel free for the border that paintEvent draws; child widgets would
    // otherwise cover it.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    pages_ = new QStackedWidget(this);
    auto *loading = new QWidget(pages_);
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *ring = new ProgressRing(ProgressRing::Look{.color = [](const QWidget *w) { return FullDesktopPalette::blue(w); }},
                                  loading);
    ring->setObjectName(QStringLiteral("fundingProgress"));
    loadingLayout->addWidget(ring, 0, Qt::AlignCenter);
    // The first page added to a QStackedWidget becomes the current one, so the ring shows at the
    // start, in step with page_ being loading.
    pages_->addWidget(loading);
    // buildMissing parents its view to pages_, so the stack has to exist by now.
    missing_ = buildMissing();
    pages_->addWidget(missing_);
    column->addWidget(pages_, 1);
    // Needs both builders to have run, as it uses the header's and the notice's widgets without
    // null checks.
    restyle();
    // Comes last because the lookup leads to showAddress, which uses pages_ and missing_. It
    // passes the coin as requested rather than coin_, so a missing choice reaches the loader still
    // empty.
    startDetached(loadAddress(coin), QStringLiteral("funding address"));
}

FullDesktopFundingDialog::~FullDesktopFundingDialog() = default;

// Creates the header's widgets without their texts; restyle fills those in so that a language
// change takes the same path.
QWidget *FullDesktopFundingDialog::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("fundingHeader"));
    header->setFixedHeight(headerHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 0, 14, 0);
    row->setSpacing(10);
    arrow_ = new DirectionArrow(withdraw_, header);
    row->addWidget(arrow_);
    title_ = new QLabel(header);
    title_->setObjectName(QStringLiteral("fundingTitle"));
    title_->setTextFormat(Qt::PlainText);
    row->addWidget(title_);
    chip_ = new QLabel(header);
    chip_->setObjectName(QStringLiteral("fundingCoinChip"));
    chip_->setTextFormat(Qt::PlainText);
    row->addWidget(chip_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    close_ = new CloseButton(header);
    close_->setObjectName(QStringLiteral("fundingClose"));
    // The button only announces the wish to close; whoever listens to closeRequested ends the
    // dialog.
    connect(close_, &QToolButton::clicked, this, &FullDesktopFundingDialog::closeRequested);
    row->addWidget(close_);
    return header;
}

QWidget *FullDesktopFundingDialog::buildMissing()
{
    auto *view = new QWidget(pages_);
    view->setObjectName(QStringLiteral("fundingMissingAddress"));
    auto *column = new QVBoxLayout(view);
    column->setSpacing(10);
    // This stretch and the one after the hint share the spare height and keep the notice
    // vertically centred.
    column->addStretch(1);
    missingIcon_ = new GlyphIcon(Icon::brokenLink, 44, view);
    column->addWidget(missingIcon_, 0, Qt::AlignHCenter);
    missingTitle_ = new QLabel(view);
    missingTitle_->setTextFormat(Qt::PlainText);
    missingTitle_->setAlignment(Qt::AlignCenter);
    column->addWidget(missingTitle_);
    missingHint_ = new QLabel(view);
    missingHint_->setTextFormat(Qt::PlainText);
    missingHint_->setAlignment(Qt::AlignCenter);
    missingHint_->setWordWrap(true);
    column->addWidget(missingHint_);
    column->addStretch(1);
    return view;
}

QCoro::Task<void> FullDesktopFundingDialog::loadAddress(std::optional<CoinType> requested)
{
    // The dialog can be destroyed while the lookup is suspended. The pointer lives in the
    // coroutine frame, not in the dialog, and turns null in that case.
    const QPointer<FullDesktopFundingDialog> self(this);
    auto load = FundingAddressLoader(services_.address).load(requested);
    std::optional<QString> address;
    try {
        address = co_await std::move(load);
    } catch (...) {
        // A failed lookup shows the notice, as no address does.
        address.reset();
    }
    // After the await no member may be touched before this check.
    if (!self)
        co_return;
    self->showAddress(std::move(address));
}

void FullDesktopFundingDialog::showAddress(std::optional<QString> address)
{
    address_ = std::move(address);
    if (!address_) {
        page_ = Page::missing;
        pages_->setCurrentWidget(missing_);
    } else {
        page_ = Page::web;
        // Both branches leave a child of pages_ in webPage_, so the naming and stacking below
        // serve either kind.
        if (services_.webPage) {
            webPage_ = services_.webPage(*address_, pages_);
        } else {
            auto *label = new QLabel(*address_, pages_);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            // Lets the user copy the address when no embedded page can show it.
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            webPage_ = label;
        }
        webPage_->setObjectName(QStringLiteral("fundingWebPage"));
        pages_->addWidget(webPage_);
        pages_->setCurrentWidget(webPage_);
    }
    // Emitted last, so that listeners already see the new page(), address() and webPage().
    emit pageChanged();
}

// Can run any number of times, since it only overwrites texts, glyph and style sheets. The sheets
// go on child widgets, so setting them sends no StyleChange to the dialog and changeEvent does not
// loop.
void FullDesktopFundingDialog::restyle()
{
    const double scale = textScaleOf(this);
    // Rounds to whole pixels after scaling: 12 at a scale of 1.1 is 13.2 and becomes 13.
    const auto px = [scale](double size) { return qRound(size * scale); };
    const QColor blue = FullDesktopPalette::blue(this);
    title_->setText(fullDesktopText(withdraw_ ? QStringLiteral("出金") : QStringLiteral("入金")));
    title_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                              .arg(sheetColour(FullDesktopPalette::text(this)))
                              .arg(px(16)));
    chip_->setText(services_.nickname ? services_.nickname(coin_) : QString());
    // The chip's background is the text's own blue at 12 % opacity.
    QColor chipFill = blue;
    chipFill.setAlphaF(0.12);
    chip_->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 2px 8px;"
                                        " font-size: %3px; font-weight: 600;")
                             .arg(sheetColour(blue), sheetColour(chipFill))
                             .arg(px(12)));
    close_->setToolTip(fullDesktopText(QStringLiteral("关闭")));
    missingIcon_->setGlyph(Icon::brokenLink, FullDesktopPalette::muted(this));
    missingTitle_->setText(fullDesktopText(QStringLiteral("经纪商尚未配置出入金网址")));
    missingTitle_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 700;")
                                     .arg(sheetColour(FullDesktopPalette::text(this)))
                                     .arg(px(14)));
    missingHint_->setText(fullDesktopText(QStringLiteral("请联系经纪商在后台配置出入金网页。")));
    missingHint_->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                    .arg(sheetColour(FullDesktopPalette::muted(this)))
                                    .arg(px(12)));
    // paintEvent takes its colours from the palette, so the surface, border and header line need a
    // repaint too.
    update();
}

void FullDesktopFundingDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LanguageChange)
        restyle();
}

void FullDesktopFundingDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page inside is clipped to the rounded surface.
    QPainterPath shape;
    // The mask follows the current size and is therefore rebuilt on every resize. It uses the same
    // radius as paintEvent, so the clipped corners match the drawn border.
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void FullDesktopFundingDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the edges in by half a pixel centres the 1 px pen on the outermost pixels, which
    // keeps the straight borders sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    painter.setBrush(FullDesktopPalette::isDark(this) ? FullDesktopPalette::panel(this) : QColor(Qt::white));
    painter.drawRoundedRect(box, cornerRadius, cornerRadius);
    // The header starts at y = 1 below the margin and covers rows 1 to 58, so this line at y = 58
    // lies on its last row. One row lower the page area could cover it.
    painter.fillRect(QRectF(1, headerHeight, width() - 2, 1), FullDesktopPalette::line(this));
}

// The context is used only before the single co_await, so the coroutine does not need it while it
// waits.
QCoro::Task<void> openBrokerFundingWebsite(QWidget *context, bool withdraw, std::optional<CoinType> coin)
{
    auto *dialog = new FullDesktopFundingDialog(withdraw, coin, FullDesktopFundingDialog::Services::app());
    auto *route = new FundingDialogRoute(context, dialog, &FullDesktopFundingDialog::sizeFor);
    QObject::connect(dialog, &FullDesktopFundingDialog::closeRequested, route, &FundingDialogRoute::end);
    // Fetched before present(), so the route pointer is not read again once the wait has begun.
    const RouteResult ended = route->result();
    route->present();
    co_await ended;
}

} // namespace tavrin
