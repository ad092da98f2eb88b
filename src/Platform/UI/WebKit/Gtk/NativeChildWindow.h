#pragma once
// A GTK widget shown as an X child window of another program's window (the interface's own
// X window), at a rectangle of that window's pixels. It starts hidden; place moves it there
// (and into the first parent it is given), hide takes it out of sight.

#include "Platform/UI/WebKit/WebKitModule.h"

typedef struct _GtkWidget GtkWidget;

namespace Platform::UI::Gtk {

class NativeChildWindow {
public:
    // Holds `content` from now on; it is moved out of whatever container held it.
    explicit NativeChildWindow(GtkWidget* content);
    ~NativeChildWindow();
    NativeChildWindow(const NativeChildWindow&) = delete;
    NativeChildWindow& operator=(const NativeChildWindow&) = delete;

    void place(const PixelRect& where);
    void hide();

private:
    GtkWidget* window_ = nullptr;
    unsigned long parent_ = 0;
};

} // namespace Platform::UI::Gtk
