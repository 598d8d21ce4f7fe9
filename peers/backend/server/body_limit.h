#pragma once

#include <QString>

namespace tavrin {

// The largest request body the back end reads for a path. A larger one is
// answered HTTP 413 without running a handler, so that a client cannot
// make a handler parse, store or echo megabytes it sent.
class BodyLimit {
public:
    // JSON and form bodies: the longest the terminal sends (an article, a
    // support ticket, a page query) is a few kilobytes, so 1 MiB leaves a
    // wide margin.
    static constexpr qsizetype kBodyBytes = qsizetype(1) << 20;
    // The upload operations carry files in multipart bodies: a batch of
    // five images of at most 10 MB each, or a short video clip, with room
    // for the parts' headers.
    static constexpr qsizetype kUploadBytes = qsizetype(64) << 20;
    // The marketplace takes project files of up to 8 MiB with their
    // fields in one body of at most 24 MiB.
    static constexpr qsizetype kMarketplaceBytes = qsizetype(24) << 20;

    static qsizetype forPath(const QString &path);
};

} // namespace tavrin
