/*
 * Builds a scroll area with either a spinner or a text label at its top, chosen once in the
 * constructor by the loading flag. The text, its style and its colour are set by applyTheme(),
 * which runs at construction and again on a style or language change.
 */
#include "app/widgets/containers/list_empty_widget.h"

#include "app/utils/format/key_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "theme/color_opacity.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

ListEmptyWidget::ListEmptyWidget(bool loading, QWidget *parent) : QScrollArea(parent), loading_(loading)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    const int top = static_cast<int>(std::lround(ScreenAdapter::instance().scaledFont(50)));
    column->setContentsMargins(0, top, 0, 0);
    if (loading_) {
        ring_ = new ProgressRing(content);
        column->addWidget(ring_, 0, Qt::AlignHCenter);
    } else {
        text_ = new QLabel(content);
        text_->setTextFormat(Qt::PlainText);
        text_->setAlignment(Qt::AlignCenter);
        text_->setWordWrap(true);
        column->addWidget(text_);
    }
    // The stretch takes the spare height, so the ring or text stays at the top.
    column->addStretch(1);
    // This call switches the content's background fill on, so switching it off has to come
    // afterwards.
    setWidget(content);
    // The area fills its content by default; the page behind shows through.
    content->setAutoFillBackground(false);
    applyTheme();
}

void ListEmptyWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        applyTheme();
    QScrollArea::changeEvent(event);
}

void ListEmptyWidget::applyTheme()
{
    // While loading there is no label, and the ring looks after its own colour.
    if (!text_)
        return;
    text_->setText(keyText(QStringLiteral("emptyData")));
    TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    style.color = withOpacity(ColorSchemeExtension::onSurfaceColor(this).rgba(), 0.6);
    applyTextStyle(*text_, style);
}

} // namespace tavrin
