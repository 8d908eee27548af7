// The web view host: one top-level window holding a web view that is locked to one offline
// application origin and hands every download to a Save As chooser.
//
// The public operations are non-virtual and forward to one protected *Impl() per operation, so
// that a backend for another platform's web view slots in beside the GTK one without touching
// the shell.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "webview/result.h"

namespace plinkwell::webview {

/// Straight (not premultiplied) RGBA pixels, row by row, 4 bytes a pixel.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct WindowOptions {
  std::string title;
  int width = 0;   ///< client width in pixels; 0 means 640
  int height = 0;  ///< client height in pixels; 0 means 480
  /// The smallest client size the user may resize the window to; 0 leaves that side free.
  int minWidth = 0;
  int minHeight = 0;
  IconImage icon;  ///< empty means the system's default application icon
  bool center = false;
  std::string background;  ///< "#rrggbb" drawn before the page paints; empty means the web view's own
};

/// Hears the rows of a page's drop-down menu as the host built them, headings included, in order.
using OptionMenuShown = std::function<void(const std::vector<std::string>& rows)>;

struct WebViewOptions {
  void* parent = nullptr;  ///< parent native window; none for a top-level program window
  bool debug = false;      ///< context menu and developer tools
  std::string dataPath;    ///< the web view's persistent data folder (profile, caches, storage)
  bool autoFocus = false;
  WindowOptions window;
  /// The title of the page's alert() and confirm() boxes, shown as the program's own dialogs.
  std::string dialogTitle;
  /// A script run in the top frame at the start of every page, before the page's own scripts;
  /// empty for none. It runs outside the page's content security policy, so it must be the
  /// program's own fixed text.
  std::string startScript;
  /// Told of every drop-down menu shown; empty for no one (the test host reports them).
  OptionMenuShown optionMenuShown;
};

/// Answers a download's proposed path with the path to write, or an empty path when the user
/// cancelled. Called on the window's thread.
using SaveChooser = std::function<result<std::string>(const std::string& proposedPath)>;
/// Shows a download failure to the user. Called on the window's thread.
using ErrorReporter = std::function<void(const error_info& error)>;
/// Answers a text message the page posted to the host. Called on the window's thread.
using MessageAnswerer = std::function<std::string(const std::string& message)>;

class WebView {
 public:
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;
  WebView(WebView&&) = delete;
  WebView& operator=(WebView&&) = delete;
  virtual ~WebView() = default;

  /// Serves `folder`/index.html as `startUrl` (which must be offlineAppUrl(hostName)), cancels
  /// every other navigation and every new window, and denies every permission request.
  noresult ConfigureOfflineApp(const std::string& hostName, const std::string& folder, const std::string& startUrl) {
    return configureOfflineAppImpl(hostName, folder, startUrl);
  }
  /// Routes every download through `chooser`; failures go to `reporter`. One download is decided
  /// at a time: one that starts while another waits for its answer is cancelled.
  noresult ConfigureDownloadDialog(SaveChooser chooser, ErrorReporter reporter) {
    return configureDownloadDialogImpl(std::move(chooser), std::move(reporter));
  }
  /// Lets the page post text messages to the host under `name` and have them answered; a
  /// message is taken only while the page shown is the offline application's start page.
  noresult ConfigureHostMessages(const std::string& name, MessageAnswerer answerer) {
    return configureHostMessagesImpl(name, std::move(answerer));
  }
  void Navigate(const std::string& url) { navigateImpl(url); }
  /// Runs the message loop until the window closes.
  void Run() { runImpl(); }
  /// Asks the window to close, as its close button does; Run() then returns.
  void Destroy() { destroyImpl(); }
  /// Queues work for the window's thread; safe from any thread.
  void Dispatch(std::function<void()> work) { dispatchImpl(std::move(work)); }
  /// The native window, or null once it has been closed.
  void* Window() { return windowImpl(); }

 protected:
  WebView() = default;

  virtual noresult configureOfflineAppImpl(const std::string& hostName, const std::string& folder,
                                           const std::string& startUrl) = 0;
  virtual noresult configureDownloadDialogImpl(SaveChooser chooser, ErrorReporter reporter) = 0;
  virtual noresult configureHostMessagesImpl(const std::string& name, MessageAnswerer answerer) = 0;
  virtual void navigateImpl(const std::string& url) = 0;
  virtual void runImpl() = 0;
  virtual void destroyImpl() = 0;
  virtual void dispatchImpl(std::function<void()> work) = 0;
  virtual void* windowImpl() = 0;
};

/// Sets what the toolkit and the web view read from the environment when they start; called
/// before the toolkit is initialised. A value the user has set is left as it is.
void PrepareProcess();

/// The installed web view runtime's version, or an error when it is missing or older than this
/// host needs.
result<std::string> GetInstalledVersion();

/// Creates the window and its web view; an error when either cannot be made.
result<std::unique_ptr<WebView>> NewWithOptions(const WebViewOptions& options);

/// The start address under which ConfigureOfflineApp serves a private host's index.html.
std::string offlineAppUrl(std::string_view hostName);

}  // namespace plinkwell::webview
