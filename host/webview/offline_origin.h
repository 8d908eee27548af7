// Which addresses belong to the offline application. Kept apart from the web view so that the
// rules are checked without a window.
#pragma once

#include <string>
#include <string_view>

namespace plinkwell::webview {

/// The scheme under which the GTK backend serves the offline application. It is registered as a
/// secure scheme, so the page is a secure context like an https page. It never changes: the web
/// view keys stored work to the page's origin.
inline constexpr std::string_view kOfflineScheme = "app";

/// True when `url` is exactly scheme://hostName/index.html with a usable host name.
bool isOfflineAppUrl(std::string_view url, std::string_view scheme, std::string_view hostName);

/// Which frame a navigation loads into.
enum class FrameKind { top, child };

/// True when a navigation to `target` stays inside the application whose start address is
/// `startUrl`. A child frame may load the start address, object addresses ("blob:") minted by
/// that origin, and the empty documents that frames begin with ("about:blank", "about:srcdoc").
/// The top frame may hold the start address only: anything else would replace the page and the
/// work in it (a download reaches the web view as a navigation but never loads into the frame).
bool navigationAllowed(std::string_view target, std::string_view startUrl, FrameKind frame);

/// The rule for a navigation whose frame the web view does not name: what a child frame may
/// load, less "about:blank". No frame of the application navigates to it (frames begin on it
/// without a navigation), while the top frame could; "about:srcdoc" must stay, because the
/// studio's frames load that way.
bool navigationAllowedInAnyFrame(std::string_view target, std::string_view startUrl);

}  // namespace plinkwell::webview
