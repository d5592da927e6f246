/*
 * Checks which addresses LinkOpener hands to the desktop's opener and how mail texts are encoded.
 * The fixture swaps the launcher for one that records its arguments, so no program starts. The
 * tests then compare Open's result with the recorded arguments and the captured log lines.
 */
#include "platform/device/link_opener.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace sc {
namespace {

struct StandInOpener : ::testing::Test {
    std::vector<std::vector<std::string>> started;
    Log::Capture quiet;
    void SetUp() override {
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    // The launcher holds a pointer to this fixture, so it must be dropped before the fixture is
    // destroyed.
    void TearDown() override { LinkOpener::SetLauncher({}); }
};

TEST_F(StandInOpener, WebAndMailAddressesGoToTheOpenerAsOneArgument) {
    const std::string address = "https://example.com/page?a=1&b=$(rm -rf ~)";
    // The blanks inside the parentheses cause the refusal; the first address of the list below has
    // shell characters but no blank, and passes.
    EXPECT_FALSE(LinkOpener::Open(address)) << "blanks are refused";
    for (const std::string ok : {"https://example.com/p?a=1;b=`x`$(y)", "http://example.com",
                                 "HTTPS://Example.com", "mailto:help@example.com?subject=a"}) {
        EXPECT_TRUE(LinkOpener::Open(ok)) << ok;
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back(), (std::vector<std::string>{"xdg-open", ok}))
            << "the program and the address, nothing a shell would read";
    }
}

TEST_F(StandInOpener, OtherSchemesAndMalformedAddressesAreRefusedWithALogLine) {
    for (const std::string bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "-h",
          "--help https://x.com", "https://", "https:///path", "http:example.com", "mailto:",
          "https://example.com/\nrm", "https://exa mple.com", "", "xdg-open", "smb://host/share",
          "https://example.com\x7f"}) {
        EXPECT_FALSE(LinkOpener::Open(bad)) << bad;
    }
    EXPECT_TRUE(started.empty());
    // Each of the 15 refused addresses logs one warning, the empty one included.
    EXPECT_EQ(quiet.lines(Log::Level::Warning).size(), 15u);
}

TEST(LinkOpener, MailTextsArePercentEncoded) {
    EXPECT_EQ(LinkOpener::MailAddress("support@stuntcar.example", "feedback",
                                      "please type your message here"),
              "mailto:support@stuntcar.example?subject=feedback"
              "&body=please%20type%20your%20message%20here");
    // Encoding works byte by byte, so a two-byte UTF-8 letter becomes two escapes, %C3%A9, while
    // -._~ stay as they are.
    EXPECT_EQ(LinkOpener::PercentEncode("a&b=c?d+e#f%\n\xc3\xa9-._~"),
              "a%26b%3Dc%3Fd%2Be%23f%25%0A%C3%A9-._~");
    EXPECT_TRUE(LinkOpener::IsAllowed(
        LinkOpener::MailAddress("a@b.c", "x y", "line one\nline two & more")));
}

}  // namespace
}  // namespace sc
