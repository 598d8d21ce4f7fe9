#pragma once

#include <QString>

namespace tavrin {

// One mention chip while it is on screen in the composer: it announces
// itself on the event bus when it appears (AtAddEvent) and when it goes
// for good (AtRemoveEvent), each exactly once, so the composer's list of
// mentioned members follows the chips whatever removed them.
class XAtText {
public:
    XAtText(QString userId, QString shownText);
    ~XAtText();
    XAtText(const XAtText &) = delete;
    XAtText &operator=(const XAtText &) = delete;

    const QString &userId() const { return userId_; }
    const QString &shownText() const { return shownText_; }

private:
    QString userId_;
    QString shownText_;
};

} // namespace tavrin
