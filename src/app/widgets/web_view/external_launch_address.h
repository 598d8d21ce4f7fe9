#pragma once

#include <QString>
#include <QUrl>

namespace tavrin {

// What the external mode of the web page does with its address. The text is
// parsed leniently; it is invalid when it does not parse or has neither a
// scheme nor a host (a bare "example.com" parses as a path). Without a
// scheme, "https://" is put in front. Only http and https addresses with a
// host go to the system browser; any other scheme is refused without being
// handed on, and shown as a launch that failed.
struct ExternalLaunchAddress {
    enum class Verdict { invalid, refused, launchable };

    static ExternalLaunchAddress resolve(const QString &text);

    Verdict verdict = Verdict::invalid;
    // The address to open, or the one refused (with "https://" when it was
    // added); empty when invalid.
    QUrl url;
};

} // namespace tavrin
