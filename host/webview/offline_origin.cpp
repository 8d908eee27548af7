#include "webview/offline_origin.h"

namespace plinkwell::webview {
namespace {

constexpr std::string_view kIndexPath = "/index.html";

bool isHostNameCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

}  // namespace

bool isOfflineAppUrl(std::string_view url, std::string_view scheme, std::string_view hostName) {
  if (scheme.empty() || hostName.empty()) return false;
  for (char c : hostName) {
    // Lower case only: the web view lower-cases host names, and a mixed-case name would then no
    // longer match the address that the shell compares against.
    if (!isHostNameCharacter(c)) return false;
  }
  const std::string expected = std::string(scheme) + "://" + std::string(hostName) + std::string(kIndexPath);
  return url == expected;
}

bool navigationAllowed(std::string_view target, std::string_view startUrl, FrameKind frame) {
  if (target == startUrl) return true;
  if (frame == FrameKind::top) return false;
  // Frames start as about:blank, or about:srcdoc when their content is a document text; neither
  // can load anything from outside.
  if (target == "about:blank" || target == "about:srcdoc") return true;
  if (startUrl.size() > kIndexPath.size() && startUrl.ends_with(kIndexPath)) {
    const std::string_view base = startUrl.substr(0, startUrl.size() - kIndexPath.size());
    const std::string blobPrefix = "blob:" + std::string(base) + "/";
    if (target.starts_with(blobPrefix)) return true;
  }
  return false;
}

bool navigationAllowedInAnyFrame(std::string_view target, std::string_view startUrl) {
  return target != "about:blank" && navigationAllowed(target, startUrl, FrameKind::child);
}

}  // namespace plinkwell::webview
