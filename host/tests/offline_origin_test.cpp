/*
 * Pins the rules that keep the web view on its one offline page. offlineAppUrl() builds the start
 * address, isOfflineAppUrl() accepts nothing but that exact address, and the navigation checks
 * then judge each target against it and the kind of frame that asks.
 */
#include "webview/offline_origin.h"

#include <gtest/gtest.h>

#include "shell.h"
#include "webview/webview.h"

namespace plinkwell::webview {
namespace {

TEST(OfflineOrigin, StartAddressIsFixedAndPrivate) {
  const std::string url = offlineAppUrl(kVirtualHostName);
  EXPECT_EQ(url, "app://plinkwell.invalid/index.html");
  EXPECT_TRUE(std::string_view(kVirtualHostName).ends_with(".invalid"));
  EXPECT_TRUE(isOfflineAppUrl(url, kOfflineScheme, kVirtualHostName));
}

TEST(OfflineOrigin, OnlyTheExactStartAddressConfigures) {
  // Each address departs from the right one in a single point: query, missing file, letter case,
  // scheme, host or a cut-off name.
  const char* wrong[] = {
      "app://plinkwell.invalid/index.html?x", "app://plinkwell.invalid/",       "app://plinkwell.invalid/Index.html",
      "https://plinkwell.invalid/index.html", "app://other.invalid/index.html", "app://plinkwell.invalid/index.htm",
  };
  for (const char* url : wrong) EXPECT_FALSE(isOfflineAppUrl(url, kOfflineScheme, "plinkwell.invalid")) << url;
  // In these three the address and host agree with each other, yet the host itself is refused:
  // empty, with a capital letter, or with a slash.
  EXPECT_FALSE(isOfflineAppUrl("app:///index.html", kOfflineScheme, ""));
  EXPECT_FALSE(isOfflineAppUrl("app://Plinkwell.invalid/index.html", kOfflineScheme, "Plinkwell.invalid"));
  EXPECT_FALSE(isOfflineAppUrl("app://a/b.invalid/index.html", kOfflineScheme, "a/b.invalid"));
}

TEST(OfflineOrigin, NavigationStaysInsideTheApplication) {
  const std::string start = "app://plinkwell.invalid/index.html";
  struct Case {
    const char* target;
    bool child;  // allowed in a frame inside the page
    bool top;    // allowed in place of the page itself
    bool any;    // allowed when the frame is not known
  };
  // The answer for an unknown frame is not simply the child's: about:blank passes in a child frame
  // but not here, while about:srcdoc and the page's own blobs pass in both. The ".evil" hosts
  // begin with the right text, so a bare prefix comparison would let them through.
  const Case cases[] = {
      {"app://plinkwell.invalid/index.html", true, true, true},
      {"blob:app://plinkwell.invalid/6c1d0c0e-0000-4000-8000-000000000000", true, false, true},
      {"about:blank", true, false, false},
      {"about:srcdoc", true, false, true},
      {"app://plinkwell.invalid/other.html", false, false, false},
      {"app://plinkwell.invalid/index.html#top", false, false, false},
      {"app://plinkwell.invalid.evil/index.html", false, false, false},
      {"blob:app://plinkwell.invalid.evil/6c1d", false, false, false},
      {"blob:https://example.com/6c1d", false, false, false},
      {"blob:app://plinkwell.invalid", false, false, false},
      {"https://example.invalid/", false, false, false},
      {"data:text/html,gone", false, false, false},
      {"file:///etc/passwd", false, false, false},
      {"javascript:alert(1)", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(navigationAllowed(c.target, start, FrameKind::child), c.child) << c.target;
    EXPECT_EQ(navigationAllowed(c.target, start, FrameKind::top), c.top) << c.target;
    EXPECT_EQ(navigationAllowedInAnyFrame(c.target, start), c.any) << c.target;
  }
}

}  // namespace
}  // namespace plinkwell::webview
