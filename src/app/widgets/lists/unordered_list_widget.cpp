/*
 * Makes one label per text and hands it to the base list, keeping the pointers so that a style
 * change can restyle each label in place.
 */
#include "app/widgets/lists/unordered_list_widget.h"

#include "app/widgets/theme/apply_text_style.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QEvent>
#include <QLabel>

namespace tavrin {

UnorderedListWidget::UnorderedListWidget(const QStringList &texts, QWidget *parent) : UnorderedListWithWidget(parent)
{
    for (const QString &text : texts) {
        auto *label = new QLabel(text);
        // By default QLabel guesses the format and would render a text that looks like markup as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        // With its width hint ignored, a long text wraps instead of forcing the list wider.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        labels_.append(label);
        addEntry(label);
    }
    applyTheme();
}

void UnorderedListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    UnorderedListWithWidget::changeEvent(event);
}

void UnorderedListWidget::applyTheme()
{
    const TextStyle style = TextSchemeExtension::bodyMediumTextStyle(this);
    for (QLabel *label : std::as_const(labels_))
        applyTextStyle(*label, style);
}

} // namespace tavrin
