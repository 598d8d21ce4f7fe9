/*
 * Lays a dimmed overlay over a page and keeps a panel with two rows at its lower edge. The sheet
 * is a plain child of the page outside any layout, so it watches the page's resize events to go on
 * covering it. Each change of its own size then places the panel again.
 */
#include "app/modules/settings/editors/views/image_upload_sheet.h"

#include "app/modules/settings/editors/views/upload_choices.h"
#include "app/modules/settings/widgets/settings_card_tile.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kPanelRadius = 20;
constexpr int kRowGap = 4;

// The panel: the surface with rounded top corners.
class SheetPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The shape reaches one radius below the widget, where it is clipped, so only the top
        // corners look round: a panel 300 high gets a shape 320 high, with its lower arcs out of
        // sight.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kPanelRadius), kPanelRadius, kPanelRadius);
        painter.fillPath(shape, ColorSchemeExtension::surfaceColor(this));
    }
};

} // namespace

ImageUploadSheet::ImageUploadSheet(const QString &uploadLabel, const Observable<bool> &uploading,
                                   std::function<void()> onUpload, QWidget *page)
    : QWidget(page), panel_(new SheetPanel(this))
{
    // This row does not hide the sheet, unlike the cancel row, so whoever supplies onUpload has to
    // hide it when the work is done.
    upload_ = new SettingsCardTile({uploadLabel, lineIcon(Icon::image), std::move(onUpload), nullptr,
                                    std::nullopt, std::nullopt, false});
    cancel_ = new SettingsCardTile({keyText(QStringLiteral("Cancel")), lineIcon(Icon::close),
                                    [this] { hide(); }, nullptr, std::nullopt, std::nullopt, false});
    choices_ = new UploadChoices({upload_, cancel_}, uploading, kRowGap, panel_);
    auto *column = new QVBoxLayout(panel_);
    column->setContentsMargins(20, 20, 20, 28);
    column->addWidget(choices_);
    page->installEventFilter(this);
    // An explicit hide() keeps the sheet from appearing together with its page.
    hide();
}

void ImageUploadSheet::open()
{
    // Resizes of the page are ignored while the sheet is hidden, so the geometry is taken afresh
    // here. The panel is placed by hand because an unchanged size brings no resize event.
    setGeometry(parentWidget()->rect());
    placePanel();
    raise();
    show();
}

void ImageUploadSheet::placePanel()
{
    // A panel taller than the sheet is cut to its height: in a sheet of 600, a hint of 180 puts
    // the top at 420 and a hint of 700 puts it at 0.
    const int height = qMin(panel_->sizeHint().height(), this->height());
    panel_->setGeometry(0, this->height() - height, width(), height);
}

bool ImageUploadSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// Presses that the panel's widgets leave unhandled also arrive here, so the position must be
// checked against the panel.
void ImageUploadSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap on the backdrop closes the sheet.
    if (!panel_->geometry().contains(event->position().toPoint()))
        hide();
}

void ImageUploadSheet::resizeEvent(QResizeEvent *event)
{
    placePanel();
    QWidget::resizeEvent(event);
}

void ImageUploadSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor dim = ColorSchemeExtension::shadowColor(this);
    dim.setAlphaF(0.4);
    painter.fillRect(rect(), dim);
}

} // namespace tavrin
