// plinkwell: the desktop studio.
#include <cstdlib>

#include "embedded_page.h"
#include "gtk_message_box.h"
#include "gtk_save_dialog.h"
#include "shell.h"

// The dialogs live in this frame and so outlast runShell, whose return value becomes the exit
// status.
int main() {
  plinkwell::GtkSaveDialog saveDialog;
  plinkwell::GtkMessageBox messageBox;
  return plinkwell::runShell({saveDialog, messageBox, plinkwell::embeddedPage(),
                              [](const char* name) -> const char* { return std::getenv(name); }});
}
