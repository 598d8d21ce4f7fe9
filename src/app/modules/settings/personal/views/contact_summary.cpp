/*
 * Builds the contact lines in the constructor from a small local table that gives each line its
 * icon, label key, observables and a function composing its value. Each value becomes a BoundText
 * that refreshes itself when one of its observables changes, so the widget needs no update code of
 * its own. The compose functions hold a plain pointer to the controller, which logic_ keeps alive.
 */
#include "app/modules/settings/personal/views/contact_summary.h"

#include "app/modules/settings/controllers/settings_logic.h"
#include "app/modules/settings/personal/views/bound_text.h"
#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/icons/icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kIconSide = 20;

// A thin line in the outline-variant colour.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    // Reads the colour at paint time, so the line stores nothing that a theme change could leave
    // stale.
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), ColorSchemeExtension::outlineVariantColor(this));
    }
};

// The icon of a line, kept in the primary colour of the current theme.
class LineIcon final : public SettingsIconBox {
public:
    LineIcon(Icon glyph, QWidget *parent) : SettingsIconBox(lineIcon(glyph), kIconSide, kIconSide, parent)
    {
        recolor();
    }

protected:
    // The icon box is handed fixed colours, so they must be set again when the style changes.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            recolor();
        SettingsIconBox::changeEvent(event);
    }

private:
    void recolor() { setColors(ColorSchemeExtension::primaryColor(this), Qt::transparent); }
};

} // namespace

ContactSummary::ContactSummary(std::shared_ptr<SettingsLogic> logic, QWidget *parent)
    : QWidget(parent), logic_(std::move(logic))
{
    SettingsLogic *source = logic_.get();
    struct Line {
        Icon glyph;
        QString labelKey;
        QList<const Observable<QString> *> sources;
        std::function<QString()> compose;
    };
    const Line lines[] = {
        {Icon::envelope, QStringLiteral("Email"), {&source->email()}, [source] { return source->email()(); }},
        {Icon::phone, QStringLiteral("login_loginPage_phone"), {&source->mobile()},
         [source] { return source->mobile()(); }},
        {Icon::locationPin, QStringLiteral("settingPage_country"), {&source->country(), &source->city()},
         [source] {
             // Trimming removes the joining space when a part is missing: an empty country and
             // "Paris" give "Paris". Two empty parts give an empty text instead of a lone space,
             // so the dashes can stand in for it.
             const QString place = (source->country()() + QLatin1Char(' ') + source->city()()).trimmed();
             return place;
         }},
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    ProfileText::Look value = ProfileText::body();
    value.weight = 700;
    value.maxLines = 1;
    for (const Line &line : lines) {
        // values_ is empty only on the first pass, so three lines get two dividers and none at the
        // top.
        if (!values_.isEmpty())
            column->addWidget(new Divider(this));
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new LineIcon(line.glyph, this), 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new ProfileText(keyText(line.labelKey), ProfileText::label(), this));
        // The lambda outlives the local table, so it takes its own copy of the function and not a
        // reference to the line.
        const auto compose = line.compose;
        auto *shown = new BoundText(line.sources, [compose] { return ProfileText::orDashes(compose()); }, value, this);
        texts->addWidget(shown);
        values_ << shown;
        row->addLayout(texts, 1);
        column->addLayout(row);
    }
}

} // namespace tavrin
