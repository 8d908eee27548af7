// plinkwell-test-host: the desktop program with its two dialogs answered by the environment, so
// that tests run the real window, web view and downloads without a person. PLINKWELL_TEST_PAGE
// names a page file to show in place of the embedded fixture page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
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
  // Each drop-down menu as built: "option-menu: " and its rows, joined by " | ".
  auto printMenu = [](const std::vector<std::string>& rows) {
    std::string line = "option-menu:";
    for (std::size_t i = 0; i < rows.size(); ++i) line += (i == 0 ? " " : " | ") + rows[i];
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  return plinkwell::runShell(
      {saveDialog, messageBox, page, [](const char* name) -> const char* { return std::getenv(name); }, printMenu});
}
