/*
 * Checks the version comparison on fixed rows, then the reported version against the WebKitGTK
 * runtime in use.
 */
#include <gtest/gtest.h>

#include "webview/backends/gtk_compat.h"
#include "webview/webview.h"

namespace plinkwell::webview {
namespace {

TEST(WebKitVersion, MinimumComparesPartByPart) {
  struct Row {
    unsigned major, minor, micro;
    bool enough;
  };
  // {3, 0, 0} passes although its minor is below 40, because the larger major decides; {2, 39, 99}
  // fails before micro is compared.
  const Row rows[] = {
      {2, 40, 0, true},  {2, 40, 5, true},   {2, 50, 6, true}, {3, 0, 0, true},   {2, 39, 99, false},
      {2, 38, 9, false}, {1, 99, 99, false}, {2, 4, 0, false}, {2, 100, 0, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(compat::versionAtLeast(row.major, row.minor, row.micro, 2, 40, 0), row.enough)
        << row.major << "." << row.minor << "." << row.micro;
  }
}

TEST(WebKitVersion, TheLinkedRuntimeIsReported) {
  const result<std::string> version = GetInstalledVersion();
  // A runtime older than 2.40.0 gives an error and stops the test here, before value() is read.
  ASSERT_TRUE(version.ok()) << version.error().message;
  EXPECT_EQ(version.value(), std::to_string(webkit_get_major_version()) + "." +
                                 std::to_string(webkit_get_minor_version()) + "." +
                                 std::to_string(webkit_get_micro_version()));
}

}  // namespace
}  // namespace plinkwell::webview
