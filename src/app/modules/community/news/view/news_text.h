#pragma once

#include "app/widgets/desktop_kit/elided_text_label.h"

#include <optional>

namespace tavrin {

// A line or paragraph of the news pages in a palette role: desktop texts
// are shown through the desktop catalogue (again after a language change),
// texts from the server as they are. Wraps to at most `maxLines` lines.
class NewsText : public ElidedTextLabel {
    Q_OBJECT

public:
    using Role = QColor (*)(const QWidget *);

    struct Look {
        double pixelSize = 12;
        int weight = 400;
        int maxLines = 1;
        Role color = nullptr;
        std::optional<double> lineHeight = std::nullopt;
        // A desktop source text, not data.
        bool translate = false;
    };

    NewsText(QString text, Look look, QWidget *parent = nullptr);

    void setSourceText(QString text);
    const QString &sourceText() const noexcept { return source_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QString source_;
    Look look_;
};

} // namespace tavrin
