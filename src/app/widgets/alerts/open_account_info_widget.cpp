/*
 * Stacks a plain-text tip over the action button and restyles the tip whenever the widget's style
 * or palette changes.
 */
#include "app/widgets/alerts/open_account_info_widget.h"

#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/alerts/open_account_btn.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

OpenAccountInfoWidget::OpenAccountInfoWidget(QString tip, QString buttonLabel, std::function<void()> onPressed,
                                             QWidget *parent)
    : QWidget(parent), tip_(new QLabel(tip, this)),
      button_(new OpenAccountBtn(std::move(onPressed), std::move(buttonLabel), std::nullopt, this))
{
    tip_->setTextFormat(Qt::PlainText);
    tip_->setWordWrap(true);
    // A hidden label takes no room in the column, but the spacing below it stays, so an empty tip
    // still leaves that gap above the button.
    tip_->setVisible(!tip.isEmpty());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tip_);
    column->addSpacing(AdaptedLength::height(8));
    column->addWidget(button_);
    applyTheme();
}

void OpenAccountInfoWidget::applyTheme()
{
    TextStyle style = TextSchemeExtension::bodySmallTextStyle(this);
    // The surface colour is only a fallback: a colour set by the text style itself wins.
    if (!style.color)
        style.color = ColorSchemeExtension::onSurfaceColor(this).rgba();
    applyTextStyle(*tip_, style);
}

void OpenAccountInfoWidget::changeEvent(QEvent *event)
{
    // The tip's font and colour are copied into the label, so they have to be applied again after
    // a theme change.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tavrin
