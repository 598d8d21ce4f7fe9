#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <array>
#include <cstddef>

namespace tavrin {

// A word-wrapped label that remembers its height at the last few widths.
// QLabel lays its text out anew for every height-for-width query, and the
// nested box layouts of a screen ask the same label at the same widths
// many times in one pass; shaping the text is the dear part. The answers
// are QLabel's own, so a label looks and sizes exactly as a QLabel does.
class WrappedTextLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappedTextLabel(QWidget *parent = nullptr);
    explicit WrappedTextLabel(const QString &text, QWidget *parent = nullptr);

    int heightForWidth(int width) const override;

private:
    // What QLabel's measure depends on besides the width.
    struct Look {
        QString text;
        QFont font;
        QMargins contents;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        Qt::TextFormat format = Qt::AutoText;
        bool wrap = false;

        bool operator==(const Look &) const = default;
    };
    Look currentLook() const;

    struct Measured {
        int width = -1;
        int height = 0;
    };
    mutable Look measuredLook_;
    mutable std::array<Measured, 8> measured_;
    mutable std::size_t next_ = 0;
};

} // namespace tavrin
