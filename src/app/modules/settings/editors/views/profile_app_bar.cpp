/*
 * Lays out a back button and a centred title in one row whose height is fixed by code, not by its
 * content. The owner reports the window's width through `fitWindowWidth`; until the first report
 * the default height holds.
 */
#include "app/modules/settings/editors/views/profile_app_bar.h"

#include "app/modules/settings/editors/views/profile_text.h"
#include "app/utils/desktop/desktop_layout_context.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/media/glyph_button.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr int kGlyphSide = 20;
constexpr int kDefaultHeight = 56;
constexpr int kWideHeight = 80;

} // namespace

ProfileAppBar::ProfileAppBar(const QString &title, std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), back_(new GlyphButton(Icon::back, GlyphButton::titleBarLook(this, kGlyphSide), this)),
      title_(new ProfileText(title,
                             {&TextSchemeExtension::titleMediumTextStyle, &ColorSchemeExtension::onSurfaceColor, 700,
                              1, Qt::AlignCenter},
                             this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(back_);
    row->addWidget(title_, 1);
    // As wide as the button, so that the title stays centred.
    row->addSpacing(back_->sizeHint().width());
    // The callback is moved into the connection, which keeps it as long as the button lives.
    // Calling an empty `std::function` would throw, hence the check.
    connect(back_, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack)
            onBack();
    });
    setFixedHeight(kDefaultHeight);
}

void ProfileAppBar::fitWindowWidth(qreal windowWidth)
{
    // Only the wide height goes through the screen scale; the default stays at 56 as it is.
    setFixedHeight(withPad(windowWidth, kDefaultHeight, qRound(ScreenAdapter::instance().scaledHeight(kWideHeight))));
}

void ProfileAppBar::changeEvent(QEvent *event)
{
    // The button holds a look computed earlier from this bar, so a style change needs it computed
    // anew.
    if (event->type() == QEvent::StyleChange)
        back_->setLook(GlyphButton::titleBarLook(this, kGlyphSide));
    QWidget::changeEvent(event);
}

} // namespace tavrin
