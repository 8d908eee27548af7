// The GTK 3 + WebKitGTK backend of the web view host.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "webview/backends/gtk_compat.h"
#include "webview/backends/gtk_option_menu.h"
#include "webview/backends/gtk_web_settings.h"
#include "webview/backends/gtk_window_size.h"
#include "webview/offline_origin.h"
#include "webview/webview.h"

namespace plinkwell::webview {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

class GtkWebKitView final : public WebView {
 public:
  GtkWebKitView() = default;
  ~GtkWebKitView() override;

  noresult create(const WebViewOptions& options);

 protected:
  noresult configureOfflineAppImpl(const std::string& hostName, const std::string& folder,
                                   const std::string& startUrl) override;
  noresult configureDownloadDialogImpl(SaveChooser chooser, ErrorReporter reporter) override;
  noresult configureHostMessagesImpl(const std::string& name, MessageAnswerer answerer) override;
  void navigateImpl(const std::string& url) override;
  void runImpl() override;
  void destroyImpl() override;
  void dispatchImpl(std::function<void()> work) override;
  void* windowImpl() override { return window_; }

 private:
  void drainQueue();
  void serveScheme(WebKitURISchemeRequest* request);
  gboolean decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  void guardTopFrame(WebKitLoadEvent event);
  gboolean showScriptDialog(WebKitScriptDialog* request);
  void closeScriptDialog(gint response);
  gboolean showFileChooser(WebKitFileChooserRequest* request);
  void closeFileChooser(gint response);
  void closeDialogs();
  void answerMessage(JSCValue* message, WebKitScriptMessageReply* reply);
  void downloadStarted(WebKitDownload* download);
  gboolean decideDestination(WebKitDownload* download, const gchar* suggestedName);
  void finishDecision(const std::string& proposedPath);
  void forgetDecision();
  void track(WebKitDownload* download);
  void untrack(WebKitDownload* download);

  GtkWidget* window_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  WebKitWebView* webView_ = nullptr;
  bool autoFocus_ = false;
  std::string dialogTitle_;
  // The page's alert() or confirm() box being shown, and the page's request it answers.
  GtkWidget* scriptDialog_ = nullptr;
  WebKitScriptDialog* scriptRequest_ = nullptr;
  // The page's file chooser (a file field) being shown, and the request it answers. Shown here
  // rather than by the web view, so that an end request can close it as cancelled.
  GtkWidget* fileChooser_ = nullptr;
  WebKitFileChooserRequest* fileRequest_ = nullptr;
  bool running_ = false;
  std::thread::id mainThread_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  guint queueSource_ = 0;

  bool offlineConfigured_ = false;
  // Set by Navigate until the top frame starts that load; any other top-frame load is stopped.
  bool topLoadAsked_ = false;
  bool denyPermissions_ = false;
  std::string hostName_;
  std::string folder_;
  std::string startUrl_;

  MessageAnswerer answerer_;

  bool downloadsConfigured_ = false;
  SaveChooser chooser_;
  ErrorReporter reporter_;
  // The download whose destination is being decided; at most one at a time.
  WebKitDownload* deciding_ = nullptr;
  // Downloads writing to their chosen file, watched so that a failed write is reported.
  std::vector<WebKitDownload*> writing_;
};

GdkPixbuf* pixbufFromIcon(const IconImage& icon) {
  const std::size_t expected = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4;
  if (icon.width <= 0 || icon.height <= 0 || icon.rgba.size() != expected) return nullptr;
  GBytes* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

noresult GtkWebKitView::create(const WebViewOptions& options) {
  mainThread_ = std::this_thread::get_id();
  autoFocus_ = options.autoFocus;
  dialogTitle_ = options.dialogTitle;

  std::string dataPath = options.dataPath;
  if (dataPath.empty()) {
    const char* name = g_get_prgname();
    dataPath = std::string(g_get_user_data_dir()) + "/" + (name != nullptr ? name : "webview");
  }
  context_ = compat::newWebContext(dataPath);
  if (context_ == nullptr) return makeError(error_code::unspecified, "could not create the web context");
  applyContextSettings(context_);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) return makeError(error_code::unspecified, "could not create the window");
  if (options.parent != nullptr) gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(options.parent));
  gtk_window_set_title(GTK_WINDOW(window_), options.window.title.c_str());
  const WindowSize size = fitWindow({options.window.width > 0 ? options.window.width : kDefaultWidth,
                                     options.window.height > 0 ? options.window.height : kDefaultHeight},
                                    {options.window.minWidth, options.window.minHeight}, primaryWorkArea());
  gtk_window_set_default_size(GTK_WINDOW(window_), size.width, size.height);
  if (options.window.minWidth > 0 || options.window.minHeight > 0) {
    GdkGeometry geometry{};
    geometry.min_width = std::max(0, options.window.minWidth);
    geometry.min_height = std::max(0, options.window.minHeight);
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &geometry, GDK_HINT_MIN_SIZE);
  }
  if (options.window.center) gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  if (GdkPixbuf* icon = pixbufFromIcon(options.window.icon)) {
    gtk_window_set_icon(GTK_WINDOW(window_), icon);
    gtk_window_set_default_icon(icon);  // the program's dialogs carry it too
    g_object_unref(icon);
  } else {
    gtk_window_set_icon_name(GTK_WINDOW(window_), "application-x-executable");
  }
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* view = static_cast<GtkWebKitView*>(self);
                     view->closeDialogs();  // they go with their window
                     view->window_ = nullptr;
                     view->webView_ = nullptr;
                     if (view->running_) gtk_main_quit();
                   }),
                   this);

  webView_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context_));
  if (webView_ == nullptr) return makeError(error_code::unspecified, "could not create the web view");
  GdkRGBA background{};
  if (!options.window.background.empty() && gdk_rgba_parse(&background, options.window.background.c_str())) {
    webkit_web_view_set_background_color(webView_, &background);
    // The window shows through until the web view has drawn its first frame.
    GtkCssProvider* style = gtk_css_provider_new();
    const std::string css = "window { background-color: " + options.window.background + "; }";
    if (gtk_css_provider_load_from_data(style, css.c_str(), -1, nullptr)) {
      gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(style),
                                     GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    g_object_unref(style);
  }
  if (!options.startScript.empty()) {
    WebKitUserScript* script = webkit_user_script_new(options.startScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(webView_), script);
    webkit_user_script_unref(script);
  }
  applyViewSettings(webkit_web_view_get_settings(webView_), options.debug);

  if (!options.debug) {
    g_signal_connect(webView_, "context-menu",
                     G_CALLBACK(+[](WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                    gpointer) -> gboolean { return TRUE; }),
                     nullptr);
  }
  g_signal_connect(webView_, "permission-request",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer self) -> gboolean {
                     if (!static_cast<GtkWebKitView*>(self)->denyPermissions_) return FALSE;
                     webkit_permission_request_deny(request);
                     return TRUE;
                   }),
                   this);
  // No handler ever makes a second view, so "create" answering null opens nothing.
  g_signal_connect(webView_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
                   nullptr);
  g_signal_connect(webView_, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer self) -> gboolean {
                     return static_cast<GtkWebKitView*>(self)->decidePolicy(decision, type);
                   }),
                   this);

  showOptionMenusAsPlainText(webView_, options.optionMenuShown);
  g_signal_connect(webView_, "script-dialog",
                   G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* request, gpointer self) -> gboolean {
                     return static_cast<GtkWebKitView*>(self)->showScriptDialog(request);
                   }),
                   this);
  g_signal_connect(webView_, "run-file-chooser",
                   G_CALLBACK(+[](WebKitWebView*, WebKitFileChooserRequest* request, gpointer self) -> gboolean {
                     return static_cast<GtkWebKitView*>(self)->showFileChooser(request);
                   }),
                   this);
  g_signal_connect(webView_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     static_cast<GtkWebKitView*>(self)->guardTopFrame(event);
                   }),
                   this);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(webView_));
  gtk_widget_show_all(window_);
  if (autoFocus_) {
    gtk_widget_grab_focus(GTK_WIDGET(webView_));
    gtk_window_present(GTK_WINDOW(window_));
  }
  return {};
}

GtkWebKitView::~GtkWebKitView() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queueSource_ != 0) g_source_remove(queueSource_);
    queueSource_ = 0;
    queue_.clear();
  }
  if (deciding_ != nullptr) {
    webkit_download_cancel(deciding_);
    forgetDecision();
  }
  while (!writing_.empty()) untrack(writing_.back());
  closeDialogs();
  if (window_ != nullptr) gtk_widget_destroy(window_);
  if (context_ != nullptr) {
    g_signal_handlers_disconnect_by_data(context_, this);
    g_object_unref(context_);
  }
}

noresult GtkWebKitView::configureOfflineAppImpl(const std::string& hostName, const std::string& folder,
                                                const std::string& startUrl) {
  if (webView_ == nullptr || context_ == nullptr || !isOfflineAppUrl(startUrl, kOfflineScheme, hostName)) {
    return makeError(error_code::invalid_argument, "invalid offline application origin");
  }
  if (offlineConfigured_) return makeError(error_code::invalid_argument, "offline application already configured");
  hostName_ = hostName;
  folder_ = folder;
  startUrl_ = startUrl;

  const std::string scheme(kOfflineScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  if (security == nullptr) return makeError(error_code::unsupported, "WebKitGTK has no security manager");
  // Secure: the page gets a secure context (Web Crypto, audio worklets) as on an https origin.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(
      context_, scheme.c_str(),
      +[](WebKitURISchemeRequest* request, gpointer self) { static_cast<GtkWebKitView*>(self)->serveScheme(request); },
      this, nullptr);
  denyPermissions_ = true;
  offlineConfigured_ = true;
  return {};
}

void GtkWebKitView::serveScheme(WebKitURISchemeRequest* request) {
  const gchar* uri = webkit_uri_scheme_request_get_uri(request);
  GUri* parsed = uri != nullptr ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
  const bool wanted = parsed != nullptr && g_strcmp0(g_uri_get_host(parsed), hostName_.c_str()) == 0 &&
                      g_strcmp0(g_uri_get_path(parsed), "/index.html") == 0;
  if (parsed != nullptr) g_uri_unref(parsed);
  if (!wanted) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const std::string path = folder_ + "/index.html";
  GFile* file = g_file_new_for_path(path.c_str());
  GError* error = nullptr;
  GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_SIZE, G_FILE_QUERY_INFO_NONE, nullptr, &error);
  GFileInputStream* stream = info != nullptr ? g_file_read(file, nullptr, &error) : nullptr;
  if (stream == nullptr) {
    webkit_uri_scheme_request_finish_error(request, error);
    g_clear_error(&error);
  } else {
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(G_INPUT_STREAM(stream), g_file_info_get_size(info));
    webkit_uri_scheme_response_set_content_type(response, "text/html");
    webkit_uri_scheme_response_set_status(response, 200, "OK");
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
  }
  if (info != nullptr) g_object_unref(info);
  g_object_unref(file);
}

gboolean GtkWebKitView::decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (!offlineConfigured_) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // An object address reaches a frame only to be saved. The web view shows one that it did not
    // take for a download (a name it cannot use, say) in the frame's place, and the document
    // and its work would be gone; as a download it meets the chooser like every other.
    WebKitURIRequest* request = webkit_response_policy_decision_get_request(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    const gchar* target = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (target == nullptr || !g_str_has_prefix(target, "blob:")) return FALSE;
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action != nullptr ? webkit_navigation_action_get_request(action) : nullptr;
  const gchar* target = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
  // The policy does not say which frame a navigation is for; a load that would replace the page
  // itself is stopped as it starts, or undone as it commits (guardTopFrame).
  if (target != nullptr && navigationAllowedInAnyFrame(target, startUrl_)) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void GtkWebKitView::guardTopFrame(WebKitLoadEvent event) {
  if (!offlineConfigured_ || webView_ == nullptr) return;
  const gchar* target = webkit_web_view_get_uri(webView_);
  const bool allowed = target != nullptr && navigationAllowed(target, startUrl_, FrameKind::top);
  if (event == WEBKIT_LOAD_STARTED) {
    // Only the host's own Navigate loads the top frame. At this point the web view may still
    // report the address of the page that is shown, so the address alone cannot tell an unasked
    // load; the address is checked as well for the asked one.
    const bool asked = topLoadAsked_;
    topLoadAsked_ = false;
    // Stopped before it commits, the load leaves the page that is shown, and its work, in place.
    if (!asked || !allowed) webkit_web_view_stop_loading(webView_);
  } else if (event == WEBKIT_LOAD_COMMITTED && !allowed) {
    // An empty document ("about:srcdoc") replaces the page at once, before it can be stopped;
    // the application is loaded again, and offers the work it saved.
    topLoadAsked_ = true;
    webkit_web_view_load_uri(webView_, startUrl_.c_str());
  }
}

gboolean GtkWebKitView::showScriptDialog(WebKitScriptDialog* request) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(request);
  // prompt() and the leave-page question keep the web view's own boxes; the studio uses neither.
  if (type != WEBKIT_SCRIPT_DIALOG_ALERT && type != WEBKIT_SCRIPT_DIALOG_CONFIRM) return FALSE;
  if (scriptDialog_ != nullptr || window_ == nullptr) {
    webkit_script_dialog_close(request);  // answered as cancelled
    return TRUE;
  }
  const bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  const gchar* message = webkit_script_dialog_get_message(request);
  GtkWidget* dialog =
      gtk_message_dialog_new(GTK_WINDOW(window_), GTK_DIALOG_MODAL, confirm ? GTK_MESSAGE_QUESTION : GTK_MESSAGE_INFO,
                             confirm ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK, "%s", message != nullptr ? message : "");
  gtk_window_set_title(GTK_WINDOW(dialog), dialogTitle_.c_str());
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  scriptDialog_ = dialog;
  scriptRequest_ = webkit_script_dialog_ref(request);
  // Answered when the box closes, without a loop of its own inside the web view's signal.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint response, gpointer self) {
                     static_cast<GtkWebKitView*>(self)->closeScriptDialog(response);
                   }),
                   this);
  gtk_widget_show_all(dialog);
  return TRUE;
}

void GtkWebKitView::closeScriptDialog(gint response) {
  if (scriptDialog_ == nullptr) return;
  GtkWidget* dialog = scriptDialog_;
  WebKitScriptDialog* request = scriptRequest_;
  scriptDialog_ = nullptr;
  scriptRequest_ = nullptr;
  if (webkit_script_dialog_get_dialog_type(request) == WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(request, response == GTK_RESPONSE_OK ? TRUE : FALSE);
  }
  webkit_script_dialog_close(request);
  webkit_script_dialog_unref(request);
  g_signal_handlers_disconnect_by_data(dialog, this);
  gtk_widget_destroy(dialog);
}

gboolean GtkWebKitView::showFileChooser(WebKitFileChooserRequest* request) {
  if (fileChooser_ != nullptr || window_ == nullptr) {
    webkit_file_chooser_request_cancel(request);
    return TRUE;
  }
  GtkWidget* dialog =
      gtk_file_chooser_dialog_new(dialogTitle_.c_str(), GTK_WINDOW(window_), GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                  GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, webkit_file_chooser_request_get_select_multiple(request));
  gtk_file_chooser_set_local_only(chooser, TRUE);
  // Opened on the recently used list, a typed path and Return would only show the file's folder.
  gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
  // The field's own types apply without a list to pick from: the web view names none of them.
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_set_filter(chooser, filter);
  }
  fileChooser_ = dialog;
  fileRequest_ = WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request));
  // Answered when the chooser closes, as the script dialogs are, without a loop of its own.
  g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, gint response, gpointer self) {
                     static_cast<GtkWebKitView*>(self)->closeFileChooser(response);
                   }),
                   this);
  gtk_widget_show_all(dialog);
  return TRUE;
}

void GtkWebKitView::closeFileChooser(gint response) {
  if (fileChooser_ == nullptr) return;
  GtkWidget* dialog = fileChooser_;
  WebKitFileChooserRequest* request = fileRequest_;
  fileChooser_ = nullptr;
  fileRequest_ = nullptr;
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    for (GSList* item = chosen; item != nullptr; item = item->next) {
      paths.emplace_back(static_cast<const char*>(item->data));
    }
    g_slist_free_full(chosen, g_free);
  }
  if (paths.empty()) {
    webkit_file_chooser_request_cancel(request);
  } else {
    std::vector<const gchar*> list;
    for (const std::string& path : paths) list.push_back(path.c_str());
    list.push_back(nullptr);
    webkit_file_chooser_request_select_files(request, list.data());
  }
  g_object_unref(request);
  g_signal_handlers_disconnect_by_data(dialog, this);
  gtk_widget_destroy(dialog);
}

void GtkWebKitView::closeDialogs() {
  closeScriptDialog(GTK_RESPONSE_CANCEL);
  closeFileChooser(GTK_RESPONSE_CANCEL);
}

noresult GtkWebKitView::configureDownloadDialogImpl(SaveChooser chooser, ErrorReporter reporter) {
  if (webView_ == nullptr || context_ == nullptr) {
    return makeError(error_code::invalid_argument, "WebKitGTK is not initialized");
  }
  if (!chooser || !reporter) return makeError(error_code::invalid_argument, "download dialog needs a chooser");
  if (downloadsConfigured_) return makeError(error_code::invalid_argument, "download dialog already configured");
  chooser_ = std::move(chooser);
  reporter_ = std::move(reporter);
  const gulong handler = g_signal_connect(context_, "download-started",
                                          G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer self) {
                                            static_cast<GtkWebKitView*>(self)->downloadStarted(download);
                                          }),
                                          this);
  if (handler == 0) return makeError(error_code::unsupported, "WebKitGTK download registration failed");
  downloadsConfigured_ = true;
  return {};
}

noresult GtkWebKitView::configureHostMessagesImpl(const std::string& name, MessageAnswerer answerer) {
  if (webView_ == nullptr) return makeError(error_code::invalid_argument, "WebKitGTK is not initialized");
  if (!offlineConfigured_) return makeError(error_code::invalid_argument, "host messages need the offline application");
  if (!answerer || name.empty())
    return makeError(error_code::invalid_argument, "host messages need a name and an answer");
  if (answerer_) return makeError(error_code::invalid_argument, "host messages already configured");
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(webView_);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(manager, name.c_str(), nullptr)) {
    return makeError(error_code::unsupported, "WebKitGTK message handler " + name + " cannot be registered");
  }
  answerer_ = std::move(answerer);
  const std::string signal = "script-message-with-reply-received::" + name;
  g_signal_connect(manager, signal.c_str(),
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                  gpointer self) -> gboolean {
                     static_cast<GtkWebKitView*>(self)->answerMessage(message, reply);
                     return TRUE;
                   }),
                   this);
  return {};
}

void GtkWebKitView::answerMessage(JSCValue* message, WebKitScriptMessageReply* reply) {
  // The handler is offered to every document the view shows; only the application's own page,
  // at its start address, is answered.
  const gchar* shown = webView_ != nullptr ? webkit_web_view_get_uri(webView_) : nullptr;
  if (shown == nullptr || startUrl_ != shown || !jsc_value_is_string(message)) {
    webkit_script_message_reply_return_error_message(reply, "refused");
    return;
  }
  gchar* text = jsc_value_to_string(message);
  const std::string answer = answerer_(text != nullptr ? std::string(text) : std::string());
  g_free(text);
  JSCValue* value = jsc_value_new_string(jsc_value_get_context(message), answer.c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

void GtkWebKitView::downloadStarted(WebKitDownload* download) {
  g_signal_connect(download, "decide-destination",
                   G_CALLBACK(+[](WebKitDownload* started, gchar* suggestedName, gpointer self) -> gboolean {
                     return static_cast<GtkWebKitView*>(self)->decideDestination(started, suggestedName);
                   }),
                   this);
}

gboolean GtkWebKitView::decideDestination(WebKitDownload* download, const gchar* suggestedName) {
  // Returning TRUE without a destination keeps the download waiting until it gets one or is
  // cancelled; returning FALSE would let it fall through to the user's download folder.
  if (deciding_ != nullptr || suggestedName == nullptr || suggestedName[0] == '\0') {
    webkit_download_cancel(download);
    return TRUE;
  }
  deciding_ = WEBKIT_DOWNLOAD(g_object_ref(download));
  std::string proposed = suggestedName;
  // The chooser may run a modal dialog with its own loop; it must not run inside this signal.
  Dispatch([this, proposed = std::move(proposed)] { finishDecision(proposed); });
  return TRUE;
}

void GtkWebKitView::finishDecision(const std::string& proposedPath) {
  if (deciding_ == nullptr) return;
  result<std::string> chosen = chooser_(proposedPath);
  if (deciding_ == nullptr) return;  // the view went away while the chooser was open
  if (chosen.ok() && !chosen.value().empty()) {
    // The chooser has already asked before replacing an existing file.
    webkit_download_set_allow_overwrite(deciding_, TRUE);
    // Watched before the destination is set: a file that cannot be created fails at once.
    WebKitDownload* download = WEBKIT_DOWNLOAD(g_object_ref(deciding_));
    track(download);
    if (compat::setDownloadDestination(download, chosen.value())) {
      forgetDecision();
      return;
    }
    untrack(download);
    chosen = makeError(error_code::io_failure, "WebKitGTK save path: cannot use " + chosen.value());
  }
  webkit_download_cancel(deciding_);
  // Still marked as deciding while the error is shown, so nothing else starts behind the box.
  if (chosen.has_error()) reporter_(chosen.error());
  forgetDecision();
}

void GtkWebKitView::forgetDecision() {
  if (deciding_ == nullptr) return;
  g_object_unref(deciding_);
  deciding_ = nullptr;
}

void GtkWebKitView::track(WebKitDownload* download) {
  writing_.push_back(download);  // adopts the caller's reference
  // The user was told nothing but "saving"; a file that then cannot be written must not pass
  // for saved.
  g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload* failed, GError* error, gpointer self) {
                     if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER)) return;
                     std::string text = "WebKitGTK download failed";
                     if (const gchar* uri = webkit_download_get_destination(failed)) {
                       if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
                         text += std::string(": ") + path;
                         g_free(path);
                       }
                     }
                     if (error != nullptr) text += std::string(": ") + error->message;
                     auto* view = static_cast<GtkWebKitView*>(self);
                     view->Dispatch([view, text] { view->reporter_(makeError(error_code::io_failure, text)); });
                   }),
                   this);
  // "finished" follows "failed" too, so it is the one place that lets go.
  g_signal_connect(download, "finished", G_CALLBACK(+[](WebKitDownload* finished, gpointer self) {
                     static_cast<GtkWebKitView*>(self)->untrack(finished);
                   }),
                   this);
}

void GtkWebKitView::untrack(WebKitDownload* download) {
  const auto found = std::find(writing_.begin(), writing_.end(), download);
  if (found == writing_.end()) return;
  writing_.erase(found);
  g_signal_handlers_disconnect_by_data(download, this);
  g_object_unref(download);
}

void GtkWebKitView::navigateImpl(const std::string& url) {
  if (webView_ == nullptr) return;
  topLoadAsked_ = true;
  webkit_web_view_load_uri(webView_, url.c_str());
}

void GtkWebKitView::runImpl() {
  if (window_ == nullptr) return;
  running_ = true;
  gtk_main();
  running_ = false;
}

void GtkWebKitView::destroyImpl() {
  // Their input grab would swallow the window's close request.
  closeDialogs();
  if (window_ != nullptr) gtk_window_close(GTK_WINDOW(window_));
}

void GtkWebKitView::dispatchImpl(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(work));
  if (queueSource_ != 0) return;
  queueSource_ = g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer self) -> gboolean {
        static_cast<GtkWebKitView*>(self)->drainQueue();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void GtkWebKitView::drainQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    work.swap(queue_);
    queueSource_ = 0;
  }
  for (auto& item : work) item();
}

}  // namespace

result<std::string> GetInstalledVersion() {
  const unsigned major = webkit_get_major_version();
  const unsigned minor = webkit_get_minor_version();
  const unsigned micro = webkit_get_micro_version();
  const std::string version = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro);
  if (!compat::versionAtLeast(major, minor, micro, compat::kMinimumMajor, compat::kMinimumMinor,
                              compat::kMinimumMicro)) {
    return makeError(error_code::missing_dependency,
                     "WebKitGTK " + version + " is older than " + std::to_string(compat::kMinimumMajor) + "." +
                         std::to_string(compat::kMinimumMinor) + "." + std::to_string(compat::kMinimumMicro));
  }
  return version;
}

result<std::unique_ptr<WebView>> NewWithOptions(const WebViewOptions& options) {
  auto view = std::make_unique<GtkWebKitView>();
  if (noresult made = view->create(options); made.has_error()) return made.error();
  return std::unique_ptr<WebView>(std::move(view));
}

std::string offlineAppUrl(std::string_view hostName) {
  return std::string(kOfflineScheme) + "://" + std::string(hostName) + "/index.html";
}

}  // namespace plinkwell::webview
