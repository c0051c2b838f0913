// The little JavaScript of our own that the browser backend calls, in
// dom.js: it makes and places the page's elements, watches their size and
// the screen's ratio, and puts pixels on a canvas.
#pragma once

#include <cstdint>

#include "ui/raster.h"

extern "C" {
int frustum_dom_form();
// A button whose clicks, and a canvas whose restored context, are reported
// to Port, until frustum_dom_remove removes the element.
int frustum_dom_button(int Form, void* Port);
int frustum_dom_canvas(int Form, void* Port);
void frustum_dom_remove(int Element);
// Puts the element above its siblings.
void frustum_dom_raise(int Element);
void frustum_dom_place(int Element, double Left, double Top, double Width, double Height);
void frustum_dom_set_text(int Element, const char* Text);
void frustum_dom_describe(int Element, const char* Name, const char* Description);
void frustum_dom_set_title(const char* Title);
void frustum_dom_focus(int Element);
// Shows or hides the form's element.
void frustum_dom_show(int Form, int Shown);
// Watches the form's size in CSS pixels, the screen's ratio, the
// system's colours and an Enter that no button took, reporting to Port,
// until frustum_dom_unwatch removes every one of those watches.
void frustum_dom_watch(int Form, void* Port);
void frustum_dom_unwatch(int Form);
// Whether the browser gives a canvas with a 2D context to draw on.
int frustum_dom_can_draw();
double frustum_dom_ratio();
// ButtonFace, the form's background, as 0x00BBGGRR.
std::uint32_t frustum_dom_background();
void frustum_dom_canvas_size(int Canvas, int Width, int Height, double CssWidth, double CssHeight);
void frustum_dom_fill(int Canvas, std::uint32_t Color, int Left, int Top, int Right, int Bottom);
// Whether the engine copies the whole canvas before a put of part of it.
int frustum_dom_put_copies_canvas();
// Puts the part Area of the buffer Pixels of Width x Height on the canvas.
void frustum_dom_put(int Canvas, const std::uint32_t* Pixels, int Width, int Height, const Ui::TDeviceRect* Area);
// Puts the one line in place of the form, and the message on the console.
void frustum_dom_fail(const char* Line);
}
