#pragma once

#include "app/widgets/desktop_kit/host_ground.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace tavrin {

class ChartNumeralRuns;

// Plain text wrapped to at most `maxLines` lines at the widget's width, the
// last shown line cut with an ellipsis when the text goes on. Line height
// is a multiple of the font size when given, else the font's own.
class ElidedTextLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidedTextLabel(int maxLines, QWidget *parent = nullptr);
    ~ElidedTextLabel() override;

    void setText(const QString &text);
    QString text() const { return text_; }
    void setTextFont(const QFont &font, std::optional<double> lineHeight = std::nullopt);
    QFont textFont() const { return font_; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return color_; }
    void setAlignment(Qt::Alignment alignment);
    // What its host paints under the label (see HostGround): a live value
    // then repaints the label alone.
    void setGround(QList<HostGround::Color> ground);

    // The lines as drawn at a width.
    QStringList linesAt(int width) const;
    QStringList shownLines() const { return linesAt(width()); }

    // How many times a text was shaped.
    qsizetype shapings() const noexcept { return shapings_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int lineStep() const;

    QStringList wrapAt(int width) const;
    void forgetLines();
    // The text's width in the font, whole and exact: a live value is
    // measured by every change and layout pass, each once per text.
    int advance() const;
    qreal exactAdvance() const;
    bool hasBreaks() const;

    int maxLines_;
    // The lines of the last two widths: a label is painted at its width
    // and measured by its layout at its natural width again and again, in
    // turns, and laying its text out is the dear part.
    struct Wrapped {
        int width = -1;
        QStringList lines;
    };
    mutable std::array<Wrapped, 2> wrapped_;
    mutable std::size_t newest_ = 0;
    mutable std::optional<int> advance_;
    mutable std::optional<qreal> exactAdvance_;
    // Texts without breaks shaped on one line, the latest last: a text's
    // width is measured from its shaping and, while it fits, it is drawn
    // from it. A live value changes its text on every frame, mostly back
    // and forth between a few (a price moving by a tick), and shaping is the
    // dear part of both.
    struct Shaped {
        QString text;
        std::unique_ptr<QTextLayout> layout;
    };
    static constexpr std::size_t kShapedKept = 8;
    const QTextLayout *shapedText() const;
    // A text of numerals alone (a price, a time) is measured and drawn
    // from its characters' glyphs without shaping, where the font places
    // each of them alone.
    const ChartNumeralRuns &numerals() const;
    mutable std::vector<Shaped> shaped_;
    mutable std::shared_ptr<const ChartNumeralRuns> numerals_;
    mutable qsizetype shapings_ = 0;
    QString text_;
    QFont font_;
    std::optional<double> lineHeight_;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    HostGround ground_;
};

} // namespace tavrin
