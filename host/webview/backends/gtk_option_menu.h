// The drop-down menus of the page's <select> elements, built by the host as GTK menus.
#pragma once

#include <webkit2/webkit2.h>

#include "webview/webview.h"

namespace plinkwell::webview {

/// Shows every <select> menu of `view` as a GTK menu of the host's own: each row's text is the
/// page's label as plain text. (The web view's own menu reads group headings as Pango markup,
/// so a heading with "&" fails to parse and shows a stale row's text.) Headings are bold and
/// cannot be chosen, rows of a group are indented, disabled rows stay disabled, the current row
/// is highlighted, and typing a row's first letters highlights it. `shown`, when set, hears each
/// menu's rows as built.
void showOptionMenusAsPlainText(WebKitWebView* view, OptionMenuShown shown);

}  // namespace plinkwell::webview
