// plinkwell-test-host: the desktop program with its two dialogs answered by the environment, so
// that tests run the real window, web view and downloads without a person. PLINKWELL_TEST_PAGE
// names a page file to show in place of the embedded fixture page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "embedded_page.h"
#include "scripted_save_dialog.h"
#include "shell.h"
#include "stderr_message_box.h"

int main() {
  plinkwell::ScriptedSaveDialog saveDialog;
  plinkwell::StderrMessageBox messageBox;
  std::vector<std::uint8_t> ownPage;
  std::span<const std::uint8_t> page = plinkwell::embeddedPage();
  if (const char* path = std::getenv("PLINKWELL_TEST_PAGE"); path != nullptr && path[0] != '\0') {
    std::ifstream file(path, std::ios::binary);
    ownPage.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (ownPage.empty()) {
      std::fprintf(stderr, "plinkwell-test-host: cannot read %s\n", path);
      return 2;
    }
    page = ownPage;
  }
  return plinkwell::runShell(
      {saveDialog, messageBox, page, [](const char* name) -> const char* { return std::getenv(name); }});
}
