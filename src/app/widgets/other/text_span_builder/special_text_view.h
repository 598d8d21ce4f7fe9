#pragma once

#include "app/utils/text_spans/my_reg_exp_special_text_span_builder.h"
#include "app/utils/text_spans/special_text_span.h"

#include "theme/text_style.h"

#include <QTextDocument>
#include <QWidget>

#include <optional>

namespace tavrin {

// A chat text as a message bubble draws it: links in blue that can be
// tapped, and, in group chats, mentions as chips that can be tapped. The
// text is outside text: it is never read as markup. The view is as tall as
// its text at the width it is given, up to `maximumTextWidth` wide.
class SpecialTextView : public QWidget {
    Q_OBJECT

public:
    explicit SpecialTextView(MyRegExpSpecialTextSpanBuilder builder, QWidget *parent = nullptr);

    void setRawText(const QString &text);
    const QString &rawText() const { return rawText_; }
    // The base style; the body-medium style in the on-surface colour when none.
    void setBaseStyle(std::optional<TextStyle> style);
    void setMaximumTextWidth(int width);

    // The document drawn, laid out at the view's width.
    const QTextDocument &document() const { return document_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void linkTapped(const QString &url);
    void mentionTapped(const tavrin::SpecialTextSpan &mention);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Hit {
        QString link;
        std::optional<SpecialTextSpan> mention;
        bool isTarget() const { return !link.isEmpty() || mention.has_value(); }
    };

    void rebuild();
    Hit hitAt(const QPointF &point) const;

    MyRegExpSpecialTextSpanBuilder builder_;
    QTextDocument document_;
    QString rawText_;
    std::optional<TextStyle> baseStyle_;
    int maximumTextWidth_ = 480;
    Hit pressed_;
};

} // namespace tavrin
