/*
 * Feeds address texts through ExternalLaunchAddress::resolve and checks both the verdict and the
 * url it hands back. An invalid text leaves the url empty, while a refused one keeps its address.
 * A text without a scheme but with a leading "//" counts as a web address and comes back as https.
 */
#include "app/widgets/web_view/external_launch_address.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ExternalLaunchAddressTest, OnlyWebAddressesWithAHostAreLaunched)
{
    using Verdict = ExternalLaunchAddress::Verdict;
    struct Case {
        const char *text;
        Verdict verdict;
        const char *url;
    };
    const Case cases[] = {
        {"https://example.com/terms?x=1", Verdict::launchable, "https://example.com/terms?x=1"},
        {"http://news.example.com", Verdict::launchable, "http://news.example.com"},
        {"//example.com/privacy", Verdict::launchable, "https://example.com/privacy"},
        // A bare host name parses as a path: no scheme, no host.
        {"example.com", Verdict::invalid, ""},
        {"", Verdict::invalid, ""},
        {"   ", Verdict::invalid, ""},
        {"file:///etc/passwd", Verdict::refused, "file:///etc/passwd"},
        {"javascript:alert(1)", Verdict::refused, "javascript:alert(1)"},
        {"mailto:help@example.com", Verdict::refused, "mailto:help@example.com"},
        {"https://", Verdict::refused, "https://"},
        {"http://exa mple.com", Verdict::invalid, ""},
    };
    for (const Case &c : cases) {
        const ExternalLaunchAddress address = ExternalLaunchAddress::resolve(QString::fromLatin1(c.text));
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
        // text tells which row failed.
        EXPECT_EQ(address.verdict, c.verdict) << c.text;
        EXPECT_EQ(address.url.toString(), QString::fromLatin1(c.url)) << c.text;
    }
}

} // namespace
} // namespace tavrin
