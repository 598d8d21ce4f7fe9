/*
 * Gives the container tests services that write "init name" and "close name" into one journal, so
 * a test can compare the exact order of hooks with a list. The fixture owns that journal and the
 * container under test, and builds services directly or through factories that can count their
 * calls.
 */
#pragma once

#include "app/utils/container/dependency_container.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin::test {

// Container tests: services that write their hooks into a shared journal.
class Recorded : public Lifecycle {
public:
    Recorded(QStringList &journal, QString name) : journal_(journal), name_(std::move(name)) {}
    const QString &name() const { return name_; }
    // Runs after the service's own journal entry is written, so entries it causes come later in
    // the list.
    std::function<void()> whileStarting;
    std::function<void()> whileClosing;

protected:
    void onInit() override
    {
        journal_.append(QStringLiteral("init ") + name_);
        if (whileStarting)
            whileStarting();
    }
    void onClose() override
    {
        journal_.append(QStringLiteral("close ") + name_);
        if (whileClosing)
            whileClosing();
    }

private:
    QStringList &journal_;
    QString name_;
};

// A type of its own, so it can be registered untagged beside a Recorded.
class Other : public Recorded {
    using Recorded::Recorded;
};
class Third : public Recorded {
    using Recorded::Recorded;
};

struct Plain {
    int value = 0;
};

class ContainerFixture : public ::testing::Test {
protected:
    std::shared_ptr<Recorded> make(const QString &name) { return std::make_shared<Recorded>(journal, name); }
    template <typename T>
    auto factory(const QString &name, int *made = nullptr)
    {
        // Copies the pointer, not the count: the counter must outlive the factory.
        return [this, name, made] {
            if (made)
                ++*made;
            return std::make_shared<T>(journal, name);
        };
    }

    // Declared before the container and so destroyed after it, since services hold a reference to
    // it.
    QStringList journal;
    DependencyContainer container;
};

} // namespace tavrin::test
