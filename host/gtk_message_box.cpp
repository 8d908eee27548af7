/*
 * Shows a modal error dialog and waits in a nested main loop until it is answered. dismiss() is of
 * use only from code which that loop runs, and reaches the dialog through `shown_`.
 */
#include "gtk_message_box.h"

#include "messages.h"

namespace plinkwell {

void GtkMessageBox::show(void* owner, const std::string& text) {
  const std::string caption(kMessageCaption);
  GtkWidget* dialog =
      gtk_message_dialog_new(owner != nullptr ? GTK_WINDOW(owner) : nullptr,
                             static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
  // Holding a reference keeps the object valid until the unref below, even if the owner's end
  // destroys the dialog during the run.
  g_object_ref_sink(dialog);
  // GTK 3 draws no icon for the message type by itself; the image is the only way to show one.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog),
                               gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG));
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_widget_show_all(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  if (owner == nullptr) gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // A box can open while another is running; restoring the outer one lets dismiss() reach it
  // again.
  GtkWidget* previous = shown_;
  shown_ = dialog;
  gtk_dialog_run(GTK_DIALOG(dialog));
  shown_ = previous;
  gtk_widget_destroy(dialog);
  g_object_unref(dialog);
}

void GtkMessageBox::dismiss() {
  if (shown_ != nullptr) gtk_dialog_response(GTK_DIALOG(shown_), GTK_RESPONSE_CLOSE);
}

}  // namespace plinkwell
