// How the web view is set up for one offline application document: the context's and the
// view's settings, kept in one place so that what the view holds and costs reads as one.
#pragma once

#include <webkit2/webkit2.h>

namespace plinkwell::webview {

/// Settings of the context that every web process of the view inherits.
void applyContextSettings(WebKitWebContext* context);

/// Settings of the view itself; `debug` opens the inspector.
void applyViewSettings(WebKitSettings* settings, bool debug);

}  // namespace plinkwell::webview
