#include "webview/backends/gtk_option_menu.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

namespace plinkwell::webview {
namespace {

/// Indent of a group's rows under its heading, in pixels.
constexpr int kGroupIndent = 12;
/// Letters typed within this time of each other find a row together ("co" for "Coin").
constexpr gint64 kTypeAheadMicroseconds = 1000000;
constexpr const char* kIndexKey = "plinkwell-option-index";

/// One menu on screen: the web view's description of it and the GTK menu built from it.
struct OptionPopup {
  WebKitOptionMenu* options = nullptr;  // referenced while shown
  GtkWidget* menu = nullptr;            // referenced (sunk) while shown
  std::string typed;                    // the letters typed so far, case-folded
  gint64 typedAt = 0;
};

/// The web view asks to close (a row was taken, the element went away, or the menu was
/// dismissed): the GTK menu goes with it.
void forget(OptionPopup* popup) {
  g_signal_handlers_disconnect_by_data(popup->options, popup);
  g_signal_handlers_disconnect_by_data(popup->menu, popup);
  gtk_widget_destroy(popup->menu);
  g_object_unref(popup->menu);
  g_object_unref(popup->options);
  delete popup;
}

GtkWidget* rowFor(WebKitOptionMenuItem* item) {
  const gchar* text = webkit_option_menu_item_get_label(item);
  // Plain text: whatever the page's label holds ("&", "<") is shown as written.
  GtkWidget* label = gtk_label_new(text != nullptr ? text : "");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0F);
  GtkWidget* row = gtk_menu_item_new();
  gtk_container_add(GTK_CONTAINER(row), label);
  if (webkit_option_menu_item_is_group_label(item)) {
    PangoAttrList* bold = pango_attr_list_new();
    pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    gtk_label_set_attributes(GTK_LABEL(label), bold);
    pango_attr_list_unref(bold);
    gtk_widget_set_sensitive(row, FALSE);
  } else {
    if (webkit_option_menu_item_is_group_child(item)) gtk_widget_set_margin_start(label, kGroupIndent);
    gtk_widget_set_sensitive(row, webkit_option_menu_item_is_enabled(item));
  }
  if (const gchar* tip = webkit_option_menu_item_get_tooltip(item); tip != nullptr && tip[0] != '\0') {
    gtk_widget_set_tooltip_text(row, tip);
  }
  return row;
}

/// The rows' texts as the GTK menu holds them, which is what the user reads.
std::vector<std::string> shownRows(GtkWidget* menu) {
  std::vector<std::string> rows;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* child = children; child != nullptr; child = child->next) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(child->data));
    rows.emplace_back(GTK_IS_LABEL(label) ? gtk_label_get_text(GTK_LABEL(label)) : "");
  }
  g_list_free(children);
  return rows;
}

std::string folded(const char* text) {
  gchar* fold = g_utf8_casefold(text, -1);
  std::string out = fold;
  g_free(fold);
  return out;
}

/// Typing a row's first letters highlights it, as the web view's own menu does; Return then
/// chooses it. Headings and disabled rows are passed over.
gboolean typeAhead(OptionPopup* popup, const GdkEventKey* key) {
  const gunichar letter = gdk_keyval_to_unicode(key->keyval);
  if (letter == 0 || !g_unichar_isprint(letter) || (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return FALSE;
  gchar utf8[8] = {};
  g_unichar_to_utf8(letter, utf8);
  const gint64 now = g_get_monotonic_time();
  if (now - popup->typedAt > kTypeAheadMicroseconds) popup->typed.clear();
  popup->typedAt = now;
  popup->typed += folded(utf8);
  GList* rows = gtk_container_get_children(GTK_CONTAINER(popup->menu));
  for (GList* row = rows; row != nullptr; row = row->next) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(row->data));
    if (!gtk_widget_is_sensitive(GTK_WIDGET(row->data)) || !GTK_IS_LABEL(label)) continue;
    if (folded(gtk_label_get_text(GTK_LABEL(label))).rfind(popup->typed, 0) == 0) {
      gtk_menu_shell_select_item(GTK_MENU_SHELL(popup->menu), GTK_WIDGET(row->data));
      break;
    }
  }
  g_list_free(rows);
  return TRUE;
}

gboolean show(WebKitWebView* view, WebKitOptionMenu* options, GdkRectangle* area, const OptionMenuShown& shown) {
  auto* popup = new OptionPopup;
  popup->options = WEBKIT_OPTION_MENU(g_object_ref(options));
  popup->menu = GTK_WIDGET(g_object_ref_sink(gtk_menu_new()));
  gtk_menu_set_reserve_toggle_size(GTK_MENU(popup->menu), FALSE);  // no check marks, so no room for them
  GtkWidget* current = nullptr;
  const guint count = webkit_option_menu_get_n_items(options);
  for (guint i = 0; i < count; ++i) {
    WebKitOptionMenuItem* item = webkit_option_menu_get_item(options, i);
    GtkWidget* row = rowFor(item);
    g_object_set_data(G_OBJECT(row), kIndexKey, GUINT_TO_POINTER(i));
    g_signal_connect(row, "activate", G_CALLBACK(+[](GtkMenuItem* chosen, gpointer data) {
                       auto* open = static_cast<OptionPopup*>(data);
                       const guint index = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(chosen), kIndexKey));
                       webkit_option_menu_activate_item(open->options, index);
                     }),
                     popup);
    if (webkit_option_menu_item_is_selected(item)) current = row;
    gtk_menu_shell_append(GTK_MENU_SHELL(popup->menu), row);
  }
  g_signal_connect(options, "close",
                   G_CALLBACK(+[](WebKitOptionMenu*, gpointer data) { forget(static_cast<OptionPopup*>(data)); }),
                   popup);
  // GTK deactivates the menu before it activates the chosen row, so the web view hears of the
  // close once that has happened.
  g_signal_connect(popup->menu, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer data) {
                     auto* open = static_cast<OptionPopup*>(data);
                     g_idle_add_full(
                         G_PRIORITY_DEFAULT_IDLE,
                         +[](gpointer menu) -> gboolean {
                           webkit_option_menu_close(WEBKIT_OPTION_MENU(menu));
                           return G_SOURCE_REMOVE;
                         },
                         g_object_ref(open->options), g_object_unref);
                   }),
                   popup);
  g_signal_connect(popup->menu, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer data) -> gboolean {
                     return typeAhead(static_cast<OptionPopup*>(data), key);
                   }),
                   popup);
  gtk_widget_show_all(popup->menu);
  gtk_menu_attach_to_widget(GTK_MENU(popup->menu), GTK_WIDGET(view), nullptr);
  if (area != nullptr) gtk_widget_set_size_request(popup->menu, area->width, -1);
  GdkRectangle below = area != nullptr ? *area : GdkRectangle{0, 0, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(popup->menu), gtk_widget_get_window(GTK_WIDGET(view)), &below, GDK_GRAVITY_SOUTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, webkit_option_menu_get_event(options));
  if (current != nullptr) gtk_menu_shell_select_item(GTK_MENU_SHELL(popup->menu), current);
  if (shown) shown(shownRows(popup->menu));
  return TRUE;
}

}  // namespace

void showOptionMenusAsPlainText(WebKitWebView* view, OptionMenuShown shown) {
  auto* listener = new OptionMenuShown(std::move(shown));
  g_signal_connect_data(
      view, "show-option-menu",
      G_CALLBACK(+[](WebKitWebView* source, WebKitOptionMenu* options, GdkEvent*, GdkRectangle* area, gpointer data)
                     -> gboolean { return show(source, options, area, *static_cast<OptionMenuShown*>(data)); }),
      listener, +[](gpointer data, GClosure*) { delete static_cast<OptionMenuShown*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace plinkwell::webview
