#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavrin {

// How the profile pages move: an editor is pushed as a page of its own
// (no entry in the route table) and leaves with a plain step back.
class ProfilePages {
public:
    using Build = std::function<std::unique_ptr<QWidget>()>;
    // Opens a page; tests hand their own to the pages that open others.
    using Open = std::function<void(const QString &name, Build build)>;

    // Pushes the page over the shell's route navigator; without one the
    // page is not opened (with a warning).
    static void push(const QString &name, Build build);
    // Closes the top-most dialog or sheet, else the current page.
    static void back();

    ProfilePages() = delete;
};

} // namespace tavrin
