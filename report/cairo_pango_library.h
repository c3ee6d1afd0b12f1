// cairo, Pango and GLib's object system, loaded when the report is first drawn (the parents' page's
// worker, `timestables report`) rather than with the program: with the libraries they need (pixman,
// fribidi, thai, GIO, ...) they were the largest share of the start's library loading, and the first
// frame needs none of them. The entry points the report calls, each under its own name, looked up
// once; the libraries stay loaded until the process ends. Thread-safe.
#pragma once
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

// clang-format off
#define TT_CAIRO_PANGO_FUNCTIONS(X)                                                                              \
  X(cairo_append_path) X(cairo_arc) X(cairo_clip) X(cairo_close_path) X(cairo_copy_path) X(cairo_create)       \
  X(cairo_destroy) X(cairo_fill) X(cairo_fill_preserve) X(cairo_format_stride_for_width)                       \
  X(cairo_image_surface_create_for_data) X(cairo_line_to) X(cairo_move_to) X(cairo_new_path) X(cairo_paint)    \
  X(cairo_path_destroy) X(cairo_pdf_surface_create) X(cairo_pdf_surface_set_metadata)                          \
  X(cairo_recording_surface_create) X(cairo_rectangle) X(cairo_restore) X(cairo_save) X(cairo_scale)           \
  X(cairo_set_line_cap) X(cairo_set_line_width) X(cairo_set_source_rgb) X(cairo_show_page)                     \
  X(cairo_status_to_string) X(cairo_stroke) X(cairo_surface_destroy) X(cairo_surface_finish)                   \
  X(cairo_surface_flush) X(cairo_surface_status) X(cairo_surface_write_to_png) X(g_object_unref)               \
  X(pango_cairo_font_map_new) X(pango_cairo_show_layout) X(pango_cairo_update_context)                         \
  X(pango_context_set_language) X(pango_font_description_free) X(pango_font_description_from_string)           \
  X(pango_font_description_set_absolute_size) X(pango_font_description_set_weight)                             \
  X(pango_font_map_create_context) X(pango_language_from_string) X(pango_layout_get_size) X(pango_layout_new) \
  X(pango_layout_set_alignment) X(pango_layout_set_font_description) X(pango_layout_set_text)                  \
  X(pango_layout_set_width) X(pango_layout_set_wrap)
// clang-format on

namespace report {

struct CairoPango {
#define TT_CAIRO_PANGO_ENTRY(name) decltype(&::name) name;
  TT_CAIRO_PANGO_FUNCTIONS(TT_CAIRO_PANGO_ENTRY)
#undef TT_CAIRO_PANGO_ENTRY

  // The soname loaded: Pango's cairo binding, which needs cairo, Pango and GObject and so brings them.
  static constexpr const char* kSoname = "libpangocairo-1.0.so.0";

  // The libraries, loaded at the first call; null when they cannot be loaded or lack an entry point,
  // with the reason in `error` (logged once as well: the report is off then).
  static const CairoPango* Get(std::string* error = nullptr);
};

}  // namespace report
