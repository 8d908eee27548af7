// plinkwell-test-host: the desktop program with its two dialogs answered by the environment, so
// that tests run the real window, web view and downloads without a person.
#include <cstdlib>

#include "embedded_page.h"
#include "scripted_save_dialog.h"
#include "shell.h"
#include "stderr_message_box.h"

int main() {
  plinkwell::ScriptedSaveDialog saveDialog;
  plinkwell::StderrMessageBox messageBox;
  return plinkwell::runShell({saveDialog, messageBox, plinkwell::embeddedPage(),
                              [](const char* name) -> const char* { return std::getenv(name); }});
}
