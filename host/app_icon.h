// The program's window icon: a rounded square with a stepped waveform, drawn at run time so
// that no image file has to travel with the program.
#pragma once

#include "webview/webview.h"

namespace plinkwell {

/// The icon at `size` × `size` pixels (at least 16).
webview::IconImage appIcon(int size);

}  // namespace plinkwell
