#include "shell.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app_icon.h"
#include "assets_folder.h"
#include "messages.h"
#include "record_file.h"
#include "single_instance.h"
#include "system_edition.h"
#include "webview/webview.h"

namespace plinkwell {
namespace {

/// A request to end (SIGTERM, SIGINT, SIGHUP) closes any dialog as cancelled and the window as its
/// close button does, so that the normal way out removes the assets folder.
struct EndRequest {
  webview::WebView* view = nullptr;
  MessageBox* messageBox = nullptr;
  SaveDialog* saveDialog = nullptr;
  bool requested = false;
};

class SignalWatch {
 public:
  explicit SignalWatch(EndRequest& end) {
    for (int i = 0; i < 3; ++i) {
      sources_[i] = g_unix_signal_add(
          kSignals[i],
          +[](gpointer data) -> gboolean {
            auto* request = static_cast<EndRequest*>(data);
            request->requested = true;
            // A modal dialog holds the input grab, and the window's close request would be
            // dropped behind it; so the dialogs go first, as cancelled, then the window.
            request->saveDialog->dismiss();
            request->messageBox->dismiss();
            if (request->view != nullptr) request->view->Destroy();
            return G_SOURCE_CONTINUE;
          },
          &end);
    }
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  SignalWatch(SignalWatch&&) = delete;
  SignalWatch& operator=(SignalWatch&&) = delete;
  ~SignalWatch() {
    for (guint source : sources_) {
      if (source != 0) g_source_remove(source);
    }
  }

 private:
  static constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};
  guint sources_[3] = {};
};

/// Shows the window, raised, whenever a later start on the same data folder asks for it.
class PresentWatch {
 public:
  PresentWatch(InstanceClaim& claim, webview::WebView& view) : claim_(claim), view_(view) {
    if (claim.listenFd() < 0) return;
    source_ = g_unix_fd_add(
        claim.listenFd(), G_IO_IN,
        +[](gint, GIOCondition, gpointer data) -> gboolean {
          auto* watch = static_cast<PresentWatch*>(data);
          if (watch->claim_.takePresentRequests() > 0) {
            if (void* window = watch->view_.Window()) gtk_window_present(GTK_WINDOW(window));
          }
          return G_SOURCE_CONTINUE;
        },
        this);
  }
  PresentWatch(const PresentWatch&) = delete;
  PresentWatch& operator=(const PresentWatch&) = delete;
  PresentWatch(PresentWatch&&) = delete;
  PresentWatch& operator=(PresentWatch&&) = delete;
  ~PresentWatch() {
    if (source_ != 0) g_source_remove(source_);
  }

 private:
  InstanceClaim& claim_;
  webview::WebView& view_;
  guint source_ = 0;
};

/// Runs the main loop until the web view's processes, told to end when the view went, have
/// ended, for at most a few seconds. Left to notice the program's exit by themselves, they
/// linger for a second or two and write their last stored data then, in folders made after
/// the program has restricted them.
void letHelpersEnd() {
  const gint64 deadline = g_get_monotonic_time() + 3 * G_USEC_PER_SEC;
  while (g_get_monotonic_time() < deadline) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    const pid_t ended = waitpid(-1, nullptr, WNOHANG);
    if (ended < 0) return;  // no child left, or the toolkit has reaped them itself
    if (ended == 0) g_usleep(5000);
  }
}

}  // namespace

int runShell(ShellParts parts) {
  g_set_prgname("plinkwell");
  g_set_application_name(kWindowTitle);
  webview::PrepareProcess();
  // The program takes no command line, so GTK gets none to parse either.
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "plinkwell: cannot open the display\n");
    return 1;
  }
  auto fail = [&parts](int number, std::string_view detail, void* owner) {
    parts.messageBox.show(owner, messageText(number, detail));
    return 1;
  };

  EndRequest end;
  end.messageBox = &parts.messageBox;
  end.saveDialog = &parts.saveDialog;
  const SignalWatch signalWatch(end);

  const webview::result<std::string> version = webview::GetInstalledVersion();
  if (version.has_error() || version.value().empty()) return fail(kMessageNoRuntime, {}, nullptr);

  const webview::result<std::string> dataFolder = dataFolderPath(parts.environment);
  if (dataFolder.has_error()) return fail(kMessageNoDataRoot, {}, nullptr);
  // The web view would make its own folder with the default permissions; made here it is
  // owner-only like the rest.
  const std::string webViewData = dataFolder.value() + "/" + kWebViewDataFolderName;
  if (createDataFolder(webViewData).has_error()) return fail(kMessageNoDataFolder, {}, nullptr);
  restrictFoldersToOwner(webViewData);
  // A second program on the same folder would overwrite the first one's stored work with its
  // own; it hands over to the window that is already open instead.
  webview::result<std::unique_ptr<InstanceClaim>> claim = claimDataFolder(dataFolder.value());
  if (claim.has_error()) return fail(kMessageNoDataFolder, {}, nullptr);
  if (claim.value() == nullptr) {
    askToPresent(dataFolder.value());
    return 0;
  }
  struct RestrictAtExit {
    const std::string& folder;
    ~RestrictAtExit() {
      letHelpersEnd();
      restrictFoldersToOwner(folder);
    }
  } restrictAtExit{webViewData};

  // Declared before the view: on every way out the window goes first, then the folder.
  webview::result<std::unique_ptr<AssetsFolder>> assets = extractAssets(dataFolder.value(), parts.page);
  if (assets.has_error()) return fail(kMessageNoAssets, {}, nullptr);
  if (end.requested) return 0;

  webview::WebViewOptions options;
  options.debug = false;
  options.dataPath = webViewData;
  options.autoFocus = true;
  options.window.title = kWindowTitle;
  options.window.width = kWindowWidth;
  options.window.height = kWindowHeight;
  options.window.minWidth = kWindowMinWidth;
  options.window.minHeight = kWindowMinHeight;
  options.window.icon = appIcon(64);
  options.window.center = true;
  // The host page's own background: the window is dark from its first frame, not white until the
  // page has painted.
  options.window.background = "#151a22";
  options.dialogTitle = std::string(kMessageCaption);
  // The page starts in the system's language the first time; later it remembers the edition.
  options.startScript = systemEditionScript(systemEdition(parts.environment));
  options.optionMenuShown = parts.optionMenuShown;
  webview::result<std::unique_ptr<webview::WebView>> made = webview::NewWithOptions(options);
  if (made.has_error()) return fail(kMessageNoWebView, {}, nullptr);
  webview::WebView& view = *made.value();
  end.view = &view;
  struct Forget {
    EndRequest& end;
    ~Forget() { end.view = nullptr; }
  } forget{end};
  const PresentWatch presentWatch(*claim.value(), view);

  const std::string startUrl = webview::offlineAppUrl(kVirtualHostName);
  if (webview::noresult configured = view.ConfigureOfflineApp(kVirtualHostName, assets.value()->path(), startUrl);
      configured.has_error()) {
    return fail(kMessageNoOfflineApp, configured.error().message, view.Window());
  }
  // The page hands each record to the host, which answers only once it is on the disk.
  const std::string& folder = dataFolder.value();
  if (webview::noresult messages = view.ConfigureHostMessages(
          kRecordMessageName, [&folder](const std::string& request) { return answerRecordRequest(folder, request); });
      messages.has_error()) {
    return fail(kMessageNoOfflineApp, messages.error().message, view.Window());
  }
  SaveDialog& saveDialog = parts.saveDialog;
  MessageBox& messageBox = parts.messageBox;
  const SaveFolderMemory saveFolders(dataFolder.value() + "/" + kSaveFolderFileName, userDownloadFolder());
  webview::noresult downloads = view.ConfigureDownloadDialog(
      [&view, &saveDialog, &saveFolders](const std::string& proposed) {
        return chooseSavePath(view.Window(), proposed, saveDialog, &saveFolders);
      },
      [&view, &messageBox](const webview::error_info& error) {
        messageBox.show(view.Window(), messageText(kMessageSaveFailed, error.message));
      });
  if (downloads.has_error()) return fail(kMessageNoSaveDialog, downloads.error().message, view.Window());

  view.Navigate(startUrl);
  if (!end.requested) view.Run();
  return 0;
}

}  // namespace plinkwell
