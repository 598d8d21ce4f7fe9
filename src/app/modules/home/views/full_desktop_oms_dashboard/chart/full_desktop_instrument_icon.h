#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/instrument_icon_source.h"
#include "app/widgets/paint_cache/cached_picture.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace tavrin {

// The square instrument logo of the desktop screens: an image loaded over
// http(s), a compiled-in asset, one or two text parts, or the chart symbol
// when there is nothing to show or the image fails. Rounded on the panel
// tone. A host that paints the logo itself (a row that repaints often,
// with the icon's updates disabled) draws it with paintLogo and is told
// through onRepaint when the look changed (an image that arrived).
class FullDesktopInstrumentIcon : public QWidget {
    Q_OBJECT

public:
    FullDesktopInstrumentIcon(QString icon, int size, QWidget *parent = nullptr);

    void setIcon(QString icon);
    const InstrumentIconSource &source() const noexcept { return source_; }
    // What is painted now.
    bool showsImage() const { return !image_.isNull(); }
    bool showsFallback() const;

    QSize sizeHint() const override { return QSize(size_, size_); }

    // Paints the logo with its top left at the painter's origin, as the
    // icon's own paint does.
    void paintLogo(QPainter &painter);
    void onRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void load();
    void lookChanged();
    void paintLook(QPainter &painter, const QColor &panel, const QColor &muted, const QColor &ink,
                   const QStringList &parts) const;

    QString icon_;
    int size_;
    InstrumentIconSource source_;
    QImage image_;
    // Drops answers for an earlier icon.
    int generation_ = 0;
    CachedPicture picture_;
    std::function<void()> repaint_;
};

} // namespace tavrin
