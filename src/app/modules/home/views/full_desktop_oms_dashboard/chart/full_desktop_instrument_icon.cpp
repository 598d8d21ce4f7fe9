/*
 * Turns an icon string into a source, obtains its picture and paints it as a rounded square.
 * setIcon resolves the source and calls load, which fills image_ at once for assets and cached
 * addresses or starts a detached download for the rest. A finished download re-enters through
 * lookChanged, which schedules a paint and notifies the host. Both the widget's own paint and a
 * host's paint go through paintLogo, which redraws with paintLook only for a look not yet
 * pictured.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStringList>

namespace tavrin {

FullDesktopInstrumentIcon::FullDesktopInstrumentIcon(QString icon, int size, QWidget *parent)
    : QWidget(parent), size_(size)
{
    setFixedSize(size, size);
    setIcon(std::move(icon));
}

void FullDesktopInstrumentIcon::setIcon(QString icon)
{
    // generation_ is still 0 during the constructor's call, so an empty first icon, which equals
    // the initial icon_, is resolved all the same.
    if (icon == icon_ && generation_ > 0)
        return;
    icon_ = std::move(icon);
    source_ = InstrumentIconSource::of(icon_);
    image_ = QImage();
    // Raised before load so that the new download carries the new number and an answer to an
    // earlier one no longer matches.
    ++generation_;
    load();
    lookChanged();
}

void FullDesktopInstrumentIcon::lookChanged()
{
    update();
    if (repaint_)
        repaint_();
}

bool FullDesktopInstrumentIcon::showsFallback() const
{
    return image_.isNull() && source_.kind != InstrumentIconSource::Kind::text;
}

void FullDesktopInstrumentIcon::load()
{
    if (source_.kind == InstrumentIconSource::Kind::asset) {
        // A file that cannot be read leaves image_ null, and paintLook then draws the chart
        // symbol.
        image_ = QImage(source_.location);
        return;
    }
    if (source_.kind != InstrumentIconSource::Kind::network)
        return;
    const QUrl url(source_.location);
    NetworkImageLoader &loader = NetworkImageLoader::shared();
    image_ = loader.cached(url);
    if (!image_.isNull() || !NetworkImageLoader::isLoadable(url))
        return;
    // The widget, generation and address are passed as parameters because a coroutine copies those
    // into its own frame. Captures would live in the lambda, which is gone once load returns,
    // while the download may still be waiting.
    const auto fetch = [](QPointer<FullDesktopInstrumentIcon> self, int generation, QUrl url) -> QCoro::Task<void> {
        QImage image = co_await NetworkImageLoader::shared().load(url);
        // The pointer is tested first: the widget may have been destroyed during the wait, and
        // generation_ can be read only if it still exists.
        if (!self || self->generation_ != generation)
            co_return;
        self->image_ = std::move(image);
        self->lookChanged();
    };
    startDetached(fetch(this, generation_, url), QStringLiteral("instrument logo load"));
}

void FullDesktopInstrumentIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLogo(painter);
}

void FullDesktopInstrumentIcon::paintLogo(QPainter &painter)
{
    // A logo sits in rows that repaint whenever they flash: its rounded,
    // antialiased picture is drawn once per look and copied from then on.
    const QColor panel = TradeDeskPalette::panel(this);
    const QColor muted = TradeDeskPalette::muted(this);
    const QColor ink = TradeDeskPalette::text(this);
    QStringList parts;
    for (const QString &part : source_.parts)
        parts << fullDesktopText(part);
    // The key is built from the values paintLook draws with, including the parts after
    // translation, so a new image, theme colour or language text gives a new picture. Another
    // input used there has to be added here, or the old picture stays on screen.
    const size_t look = qHashMulti(0, size_, image_.cacheKey(), int(source_.kind), panel.rgba(), muted.rgba(),
                                   ink.rgba(), parts);
    picture_.paint(painter, size(), devicePixelRatioF(), look, [&](QPainter &onPicture) {
        paintLook(onPicture, panel, muted, ink, parts);
    });
}

void FullDesktopInstrumentIcon::paintLook(QPainter &painter, const QColor &panel, const QColor &muted,
                                          const QColor &ink, const QStringList &parts) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, size_, size_);
    QPainterPath clip;
    clip.addRoundedRect(box, size_ * 0.24, size_ * 0.24);
    painter.fillPath(clip, panel);
    painter.setClipPath(clip);
    if (!image_.isNull()) {
        paintCoverImage(painter, clip, image_);
        return;
    }
    if (source_.kind != InstrumentIconSource::Kind::text) {
        // The symbol is centred at 72% of the side: for a size of 50 the edge is 36 and the offset
        // 7 on both axes.
        const qreal edge = size_ * 0.72;
        paintBoxIcon(painter, QRectF((size_ - edge) / 2, (size_ - edge) / 2, edge, edge), Icon::chartSymbol, muted);
        return;
    }
    painter.setPen(ink);
    if (parts.size() == 1) {
        painter.setFont(chromeFont(size_ * 0.82, QFont::DemiBold));
        painter.drawText(box, Qt::AlignCenter, parts.first());
        return;
    }
    // Two parts share the box diagonally, the first at the bottom left and the second at the top
    // right, in a smaller font than a single part. Both at calls need the list to hold two
    // entries.
    painter.setFont(chromeFont(size_ * 0.65, QFont::DemiBold));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, parts.at(0));
    painter.drawText(box, Qt::AlignRight | Qt::AlignTop, parts.at(1));
}

void FullDesktopInstrumentIcon::changeEvent(QEvent *event)
{
    // Colours and translations are read again on each paint, so announcing the new look is enough
    // here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        lookChanged();
    QWidget::changeEvent(event);
}

} // namespace tavrin
