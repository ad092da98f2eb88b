#include "Platform/UI/WebKit/Gtk/NativeChildWindow.h"

#include <gtk/gtk.h>
// Last: the X headers' macros would otherwise reach the headers above.
#include <gdk/gdkx.h>

namespace Platform::UI::Gtk {

NativeChildWindow::NativeChildWindow(GtkWidget* content)
{
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    g_object_ref(content);
    if (auto* holder = gtk_widget_get_parent(content))
        gtk_container_remove(GTK_CONTAINER(holder), content);
    gtk_container_add(GTK_CONTAINER(window_), content);
    g_object_unref(content);
    gtk_widget_show(content);
    gtk_widget_realize(window_);
}

NativeChildWindow::~NativeChildWindow() { gtk_widget_destroy(window_); }

void NativeChildWindow::place(const PixelRect& where)
{
    GdkWindow* own = gtk_widget_get_window(window_);
    if (where.parent != parent_) {
        GdkWindow* parent = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), where.parent);
        if (!parent)
            return;
        gdk_window_reparent(own, parent, where.x, where.y);
        g_object_unref(parent);
        parent_ = where.parent;
    }
    gtk_widget_set_size_request(window_, where.width, where.height);
    gtk_window_resize(GTK_WINDOW(window_), where.width, where.height);
    if (!gtk_widget_get_visible(window_))
        gtk_widget_show(window_);
    // GTK keeps its own idea of where its window stands and applies it again when a resize
    // is configured; told too, it never puts the window back where it was before.
    gtk_window_move(GTK_WINDOW(window_), where.x, where.y);
    gdk_window_move_resize(own, where.x, where.y, where.width, where.height);
}

void NativeChildWindow::hide()
{
    // Unmapping a toplevel GTK window that lives inside another program's window is taken as a
    // withdrawal from the desktop, which later maps do not always undo. Moved wholly outside
    // its parent, the child is clipped away and shows nothing.
    if (!gtk_widget_get_visible(window_))
        return;
    GdkWindow* own = gtk_widget_get_window(window_);
    const int x = -gdk_window_get_width(own) - 16, y = -gdk_window_get_height(own) - 16;
    gtk_window_move(GTK_WINDOW(window_), x, y);
    gdk_window_move(own, x, y);
}

} // namespace Platform::UI::Gtk
