#pragma once
// A GTK widget shown as an X child window of another program's window (the interface's own
// X window), at a rectangle of that window's pixels. It starts hidden; place moves it there
// (and into the first parent it is given), hide takes it out of sight.

typedef struct _GtkWidget GtkWidget;

namespace Platform::UI {

struct PixelRect {
    unsigned long parent = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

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

} // namespace Platform::UI
