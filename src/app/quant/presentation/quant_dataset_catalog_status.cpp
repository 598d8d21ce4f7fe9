/*
 * Shows the state of the dataset catalogue as a text with a button beside it. The state object
 * decides what to say; refresh() copies its view into the widgets at construction, after each
 * state change and on a language or palette change. Loads run detached, and their outcome comes
 * back through the state's change notice.
 */
#include "app/quant/presentation/quant_dataset_catalog_status.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavrin {

QuantDatasetCatalogStatus::QuantDatasetCatalogStatus(std::shared_ptr<QuantScreenBootstrap> bootstrap, QWidget *parent)
    : QWidget(parent),
      state_(std::make_unique<QuantDatasetCatalogStatusState>(bootstrap ? std::move(bootstrap)
                                                                        : QuantScreenBootstrap::registered()))
{
    setObjectName(QStringLiteral("replay-dataset-catalog"));
    QuantWorkbenchScope::apply(*this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    text_ = new WrappedTextLabel(this);
    text_->setObjectName(QStringLiteral("replay-dataset-catalog-status"));
    // Plain text, so a status with "<" or "&" is shown as written and not read as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setWordWrap(true);
    QFont font = text_->font();
    font.setPixelSize(11);
    text_->setFont(font);
    row->addWidget(text_, 1);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("replay-dataset-catalog-retry"));
    button_->setProperty("quantRole", QStringLiteral("outlined"));
    button_->setIconSize(QSize(14, 14));
    // The application's minimum button height would make it taller than
    // its line and cut its outline's bottom edge off.
    button_->setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; }"));
    button_->setFixedHeight(quantControlHeight());
    button_->setCursor(Qt::PointingHandCursor);
    connect(button_, &QPushButton::clicked, this, [this] {
        // Read at the press, so the button follows the present state: load() gets true when the
        // view is ready and otherwise false, as in the first load.
        const bool ready = state_->view().ready;
        startDetached(state_->load(ready), QStringLiteral("the dataset catalogue's reload"));
    });
    row->addWidget(button_);
    stateSubscription_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
    // refresh() has already put the state's initial view on the row; the load begins only with the
    // next frame.
    firstFrame_ = Clock::current().atNextFrame(
        [this] { startDetached(state_->load(false), QStringLiteral("the dataset catalogue's first load")); });
}

QuantDatasetCatalogStatus::~QuantDatasetCatalogStatus() = default;

// Translates the texts at each call, so a language change needs nothing more than another
// refresh().
void QuantDatasetCatalogStatus::refresh()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const QuantDatasetCatalogStatusState::View view = state_->view();
    text_->setText(fullDesktopText(view.text));
    // Starting from the label's own palette keeps its other roles; only the text colour changes
    // between error and muted.
    QPalette colours = text_->palette();
    colours.setColor(QPalette::WindowText, view.failure ? palette.error : palette.muted);
    text_->setPalette(colours);
    button_->setText(fullDesktopText(view.buttonLabel));
    button_->setIcon(boxIcon(Icon::refresh, view.buttonEnabled ? palette.accent : palette.muted, 14));
    button_->setEnabled(view.buttonEnabled);
}

void QuantDatasetCatalogStatus::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colours are set as fixed values and would not follow a new palette by themselves.
    // refresh() sets the palette of the label, not of this widget, so it does not bring the event
    // back here.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        refresh();
}

} // namespace tavrin
