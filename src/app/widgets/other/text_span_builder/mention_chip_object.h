#pragma once

#include "app/utils/text_spans/special_text_span.h"

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextObjectInterface>

#include <optional>

class QTextDocument;
class QWidget;

namespace tavrin {

// Draws the mention chips of a document: each mention is one object
// character that stands for its whole raw text ("@[nickname-id]"), so a
// caret never enters it and one backspace removes it entirely. The chip is
// a rounded box with "@" and the nickname, in colours that swap with the
// theme of the view that shows the document.
class MentionChipObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kObjectType = QTextFormat::UserObject + 1;

    // Installs the chip drawing on the document (owned by it); the view
    // gives the theme. Installing twice keeps one.
    static void install(QTextDocument &document, const QWidget *themeContext);

    // The character format of one mention: the base format recoloured for
    // the chip, carrying the raw text, the shown text and the user id. The
    // chip id tells chips apart while they stay in a document.
    static QTextCharFormat format(const SpecialTextSpan &mention, const QTextCharFormat &base, int chipId);
    // The mention a format stands for, when it is a chip.
    static std::optional<SpecialTextSpan> mentionOf(const QTextFormat &format);
    static int chipIdOf(const QTextFormat &format);

    // The chip's colours: text and box.
    static QColor textColor(bool dark);
    static QColor boxColor(bool dark);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    explicit MentionChipObject(const QWidget *themeContext, QObject *parent);

    // Read only; QPointer holds no pointer to const.
    QPointer<QWidget> themeContext_;
};

} // namespace tavrin
