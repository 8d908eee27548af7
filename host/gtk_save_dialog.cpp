#include "gtk_save_dialog.h"

#include <glib/gi18n.h>
#include <gtk/gtk.h>

#include <string>

namespace plinkwell {
namespace {

bool hasExtension(const std::string& path) {
  const std::string_view name = lastPathElement(path);
  return name.find('.') != std::string_view::npos;
}

bool exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

}  // namespace

void GtkSaveDialog::dismiss() {
  dismissed_ = true;
  if (shown_ != nullptr) gtk_dialog_response(GTK_DIALOG(shown_), GTK_RESPONSE_CANCEL);
}

webview::result<std::string> GtkSaveDialog::run(void* owner, const SaveRequest& request) {
  dismissed_ = false;
  // The chooser adds what it saves to the desktop's recently-used list unless the setting is off;
  // exported sounds are not meant to show up there.
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_object_set(settings, "gtk-recent-files-enabled", FALSE, nullptr);
  }
  std::string currentName = request.fileName;
  std::string currentFolder = request.folder;
  // A name typed without an extension gets the default one; when that names an existing file the
  // dialog opens again on it, so that replacing a file is always confirmed by the dialog itself.
  for (;;) {
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(nullptr, owner != nullptr ? GTK_WINDOW(owner) : nullptr,
                                    GTK_FILE_CHOOSER_ACTION_SAVE, g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL,
                                    g_dgettext("gtk30", "_Save"), GTK_RESPONSE_ACCEPT, nullptr);
    g_object_ref_sink(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, request.filterLabel.c_str());
    gtk_file_filter_add_pattern(filter, request.filterPattern.c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
    gtk_file_chooser_set_filter(chooser, filter);
    if (!currentFolder.empty()) gtk_file_chooser_set_current_folder(chooser, currentFolder.c_str());
    gtk_file_chooser_set_current_name(chooser, currentName.c_str());

    shown_ = dialog;
    const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    shown_ = nullptr;
    std::string chosen;
    if (response == GTK_RESPONSE_ACCEPT && !dismissed_) {
      if (gchar* path = gtk_file_chooser_get_filename(chooser)) {
        chosen = path;
        g_free(path);
      }
    }
    gtk_widget_destroy(dialog);
    g_object_unref(dialog);
    if (chosen.empty() || dismissed_) return std::string();  // cancelled, or the window went away with it
    if (hasExtension(chosen)) return chosen;
    chosen += "." + request.defaultExtension;
    if (!exists(chosen)) return chosen;
    const std::size_t slash = chosen.find_last_of('/');
    currentFolder = chosen.substr(0, slash == 0 ? 1 : slash);
    currentName = chosen.substr(slash + 1);
  }
}

}  // namespace plinkwell
