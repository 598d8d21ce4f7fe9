#pragma once

#include "theme/text_style.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tavrin {

class FinancialText;

// One text of the profile pages that follows the theme: a translated key
// text or a Chinese source text (shown through the desktop catalogue) in
// the style and colour its role gives, restyled on every theme change.
// Outside text (a nickname, an address) is shown as plain text.
class ProfileText : public QWidget {
    Q_OBJECT

public:
    struct Look {
        std::function<TextStyle(const QWidget *)> style;
        std::function<QColor(const QWidget *)> color;
        int weight = 0; // 0: the style's own
        int maxLines = 0; // 0: wrapping without a limit
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    ProfileText(const QString &text, Look look, QWidget *parent = nullptr);

    // Body text in the on-surface colour.
    static Look body();
    // A large bold value (the side panels' current value).
    static Look largeValue();
    // A small label in the muted colour.
    static Look label();

    // The value itself, or "--" when it is empty.
    static QString orDashes(const QString &value);

    void setText(const QString &text);
    QString text() const;
    FinancialText *view() const { return view_; }

    // A one-line text asks for its whole width (and may still be cut).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyTheme();

    Look look_;
    FinancialText *view_;
};

} // namespace tavrin
