#include "report/report_drawing.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/mode.h"
#include "report/cairo_pango_library.h"

namespace report {
namespace {

// The loaded libraries; only called once an entry point below has made sure that they are loaded.
const CairoPango& P() { return *CairoPango::Get(); }

struct Rgb {
  double r, g, b;
};
constexpr Rgb kInk{0.13, 0.13, 0.16};
constexpr Rgb kMuted{0.38, 0.38, 0.42};
constexpr Rgb kRule{0.82, 0.82, 0.86};
constexpr Rgb kRight{0.18, 0.49, 0.20};
constexpr Rgb kWrong{0.78, 0.16, 0.16};
constexpr Rgb kSlow{0.10, 0.46, 0.82};
constexpr Rgb kLearning{0.90, 0.49, 0.05};
constexpr Rgb kStar{0.80, 0.56, 0.0};

constexpr double kMargin = 40;
constexpr double kInner = kReportWidth - 2 * kMargin;

void SetColor(cairo_t* cr, Rgb c) { P().cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Drawing and the release of the font map at exit exclude each other: a worker may still be drawing
// when the process ends (the parents' page draws on one), and the map must not go from under it.
// A drawing held up by the release does not start: the program is ending.
std::recursive_mutex g_fontMapUse;
bool g_fontMapReleased = false;

// The report's own font map, released at exit. cairo's and fontconfig's static caches are left to the
// process's end: Pango's fontconfig thread may still hold a font then, and cairo's reset of its
// caches asserts that none is held (the run was aborted now and then). Called with g_fontMapUse held.
PangoFontMap* FontMap() {
  static PangoFontMap* map = [] {
    PangoFontMap* m = P().pango_cairo_font_map_new();
    std::atexit([] {
      std::lock_guard lock(g_fontMapUse);
      g_fontMapReleased = true;
      P().g_object_unref(FontMap());
    });
    return m;
  }();
  return map;
}

// Lays out and draws texts in the report's language.
class Writer {
 public:
  Writer(cairo_t* cr, const ReportTexts& texts)
      : rtl(texts.language() == LanguageCode::AR), m_cr(cr), m_context(P().pango_font_map_create_context(FontMap())) {
    P().pango_context_set_language(m_context, P().pango_language_from_string(texts.Tag().c_str()));
  }
  ~Writer() { P().g_object_unref(m_context); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  enum class Align { Start, Center, End };

  // The language reads from right to left: a label stands to the left of its swatch.
  const bool rtl;

  // A layout in the report's face at `size`, for the current transformation; the caller unrefs it.
  PangoLayout* NewLayout(double size, bool bold) {
    P().pango_cairo_update_context(m_cr, m_context);
    PangoLayout* layout = P().pango_layout_new(m_context);
    PangoFontDescription* font = P().pango_font_description_from_string("Noto Sans");
    P().pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    P().pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    P().pango_layout_set_font_description(layout, font);
    P().pango_font_description_free(font);
    return layout;
  }

  // The width of `text` on one line.
  double Width(const std::string& text, double size, bool bold = false) {
    PangoLayout* layout = NewLayout(size, bold);
    P().pango_layout_set_text(layout, text.c_str(), -1);
    int w = 0, h = 0;
    P().pango_layout_get_size(layout, &w, &h);
    P().g_object_unref(layout);
    return static_cast<double>(w) / PANGO_SCALE + 2;
  }

  // Draws `text` in a box `width` wide at (x, y); returns its height. Start and End follow the
  // paragraph's direction (an Arabic paragraph starts at the right).
  double Text(double x, double y, double width, const std::string& text, double size, bool bold = false,
              Rgb color = kInk, Align align = Align::Start) {
    PangoLayout* layout = NewLayout(size, bold);
    P().pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    P().pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    P().pango_layout_set_alignment(layout, align == Align::Center ? PANGO_ALIGN_CENTER
                                           : align == Align::End  ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT);
    P().pango_layout_set_text(layout, text.c_str(), -1);
    int w = 0, h = 0;
    P().pango_layout_get_size(layout, &w, &h);
    SetColor(m_cr, color);
    P().cairo_move_to(m_cr, x, y);
    P().pango_cairo_show_layout(m_cr, layout);
    P().g_object_unref(layout);
    return static_cast<double>(h) / PANGO_SCALE;
  }

 private:
  cairo_t* m_cr;
  PangoContext* m_context;
};

std::string Seconds(int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

std::string QuestionText(int32_t mode, int32_t a, int32_t b) {
  const bool times = mode == static_cast<int32_t>(Mode::MULTIPLICATION);
  const int32_t result = times ? a * b : (b ? a / b : 0);
  return std::to_string(a) + (times ? " \u00d7 " : " : ") + std::to_string(b) + " = " + std::to_string(result);
}

void Stripes(cairo_t* cr, double x, double y, double w, double h, Rgb color) {
  // Wrong answers are striped as well as red, so they read without colour.
  P().cairo_save(cr);
  P().cairo_rectangle(cr, x, y, w, h);
  P().cairo_clip(cr);
  SetColor(cr, {1.0 - (1.0 - color.r) * 0.35, 1.0 - (1.0 - color.g) * 0.35, 1.0 - (1.0 - color.b) * 0.35});
  P().cairo_paint(cr);
  SetColor(cr, color);
  P().cairo_set_line_width(cr, 3);
  for (double s = -h; s < w; s += 9) {
    P().cairo_move_to(cr, x + s, y + h);
    P().cairo_line_to(cr, x + s + h, y);
  }
  P().cairo_stroke(cr);
  P().cairo_restore(cr);
}

void Tick(cairo_t* cr, double x, double y, double size, bool right) {
  P().cairo_save(cr);
  P().cairo_set_line_width(cr, size * 0.16);
  P().cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, right ? kRight : kWrong);
  if (right) {
    P().cairo_move_to(cr, x + size * 0.12, y + size * 0.55);
    P().cairo_line_to(cr, x + size * 0.4, y + size * 0.82);
    P().cairo_line_to(cr, x + size * 0.9, y + size * 0.2);
  } else {
    P().cairo_move_to(cr, x + size * 0.18, y + size * 0.18);
    P().cairo_line_to(cr, x + size * 0.82, y + size * 0.82);
    P().cairo_move_to(cr, x + size * 0.82, y + size * 0.18);
    P().cairo_line_to(cr, x + size * 0.18, y + size * 0.82);
  }
  P().cairo_stroke(cr);
  P().cairo_restore(cr);
}

// A grid cell's mark: each state has its own shape, not only its colour.
void FluencyMark(cairo_t* cr, double x, double y, double size, history::Fluency state) {
  const double inset = size * 0.1, s = size - 2 * inset;
  P().cairo_save(cr);
  P().cairo_new_path(cr);  // a text drawn before leaves a current point, which the circle's arc would join
  P().cairo_set_line_width(cr, 1.5);
  switch (state) {
    case history::Fluency::NotAsked:
      SetColor(cr, kRule);
      P().cairo_rectangle(cr, x + inset, y + inset, s, s);
      P().cairo_stroke(cr);
      break;
    case history::Fluency::Learning:
      SetColor(cr, kLearning);
      P().cairo_arc(cr, x + size / 2, y + size / 2, s * 0.32, 0, 2 * M_PI);
      P().cairo_fill(cr);
      break;
    case history::Fluency::Slow:
      SetColor(cr, kSlow);
      P().cairo_rectangle(cr, x + inset, y + inset, s, s);
      P().cairo_stroke(cr);
      P().cairo_move_to(cr, x + inset, y + inset + s);
      P().cairo_line_to(cr, x + inset + s, y + inset);
      P().cairo_line_to(cr, x + inset + s, y + inset + s);
      P().cairo_close_path(cr);
      P().cairo_fill(cr);
      break;
    case history::Fluency::Fluent:
      SetColor(cr, kRight);
      P().cairo_rectangle(cr, x + inset, y + inset, s, s);
      P().cairo_fill(cr);
      break;
  }
  P().cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double r, double fill) {
  P().cairo_save(cr);
  P().cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double radius = i % 2 ? r * 0.45 : r;
    P().cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  P().cairo_close_path(cr);
  cairo_path_t* path = P().cairo_copy_path(cr);
  if (fill > 0) {
    P().cairo_save(cr);
    P().cairo_rectangle(cr, cx - r, cy - r, 2 * r * fill, 2 * r);
    P().cairo_clip(cr);
    SetColor(cr, kStar);
    P().cairo_fill_preserve(cr);
    P().cairo_restore(cr);
  }
  P().cairo_new_path(cr);
  P().cairo_append_path(cr, path);
  P().cairo_path_destroy(path);
  SetColor(cr, kMuted);
  P().cairo_set_line_width(cr, 1.5);
  P().cairo_stroke(cr);
  P().cairo_restore(cr);
}

double SectionTitle(cairo_t* cr, Writer& w, double y, const std::string& text, double width = kInner) {
  y += 26;
  SetColor(cr, kRule);
  P().cairo_rectangle(cr, kMargin, y, kInner, 1.5);
  P().cairo_fill(cr);
  return y + 10 + w.Text(kMargin, y + 10, width, text, 26, true) + 12;
}

// A swatch and its label in a box `width` wide at x; returns the label's height.
template <class DrawSwatch>
double Labelled(Writer& w, double x, double y, double width, double swatch, const std::string& label, double size,
                DrawSwatch draw) {
  draw(w.rtl ? x + width - swatch : x, y);
  return w.Text(w.rtl ? x : x + swatch + 8, y, width - swatch - 8, label, size);
}

void Legend(cairo_t* cr, Writer& w, double x, double y, bool striped, Rgb color, const std::string& label) {
  Labelled(w, x, y, 230, 22, label, 20, [&](double sx, double sy) {
    if (striped) return Stripes(cr, sx, sy + 4, 22, 22, color);
    SetColor(cr, color);
    P().cairo_rectangle(cr, sx, sy + 4, 22, 22);
    P().cairo_fill(cr);
  });
}

double PerDay(cairo_t* cr, Writer& w, const ReportData& d, const ReportTexts& t, double y) {
  y = SectionTitle(cr, w, y, t.Get("reportPerDay"));
  const double first = w.rtl ? kMargin + kInner - 230 : kMargin, step = w.rtl ? -250 : 250;
  Legend(cr, w, first, y, false, kRight, t.Get("reportRight"));
  Legend(cr, w, first + step, y, true, kWrong, t.Get("reportWrong"));
  y += 40;
  int most = 1;
  for (const DayCount& day : d.perDay) most = std::max(most, day.right + day.wrong);
  const double chartH = 170, top = y + 26;
  const double slot = kInner / static_cast<double>(d.perDay.size());
  const double bar = std::min(44.0, slot * 0.7);
  for (size_t i = 0; i < d.perDay.size(); ++i) {
    const DayCount& day = d.perDay[i];
    const double x = kMargin + slot * static_cast<double>(i) + (slot - bar) / 2;
    const double rightH = chartH * day.right / most, wrongH = chartH * day.wrong / most;
    SetColor(cr, kRight);
    P().cairo_rectangle(cr, x, top + chartH - rightH, bar, rightH);
    P().cairo_fill(cr);
    if (day.wrong) Stripes(cr, x, top + chartH - rightH - wrongH, bar, wrongH, kWrong);
    if (day.right + day.wrong)
      w.Text(x - 20, top + chartH - rightH - wrongH - 26, bar + 40, std::to_string(day.right + day.wrong), 18, false,
             kInk, Writer::Align::Center);
    w.Text(x - 20, top + chartH + 6, bar + 40, day.date.substr(8), 18, false, kMuted, Writer::Align::Center);
  }
  SetColor(cr, kMuted);
  P().cairo_rectangle(cr, kMargin, top + chartH, kInner, 1.5);
  P().cairo_fill(cr);
  return top + chartH + 34;
}

double Tables(cairo_t* cr, Writer& w, const ReportData& d, const ReportTexts& t, double y) {
  y = SectionTitle(cr, w, y, t.Get("reportTables"));
  const double chartH = 120, top = y + 26;
  const double slot = kInner / 12;
  const double bar = slot * 0.55;
  for (int n = 1; n <= 12; ++n) {
    const TableFigures& f = d.tables[static_cast<size_t>(n)];
    const double x = kMargin + slot * (n - 1) + (slot - bar) / 2;
    SetColor(cr, kRule);
    P().cairo_rectangle(cr, x, top, bar, chartH);
    P().cairo_fill(cr);
    const double share = f.answers ? static_cast<double>(f.right) / f.answers : 0;
    if (f.answers) {
      SetColor(cr, kRight);
      P().cairo_rectangle(cr, x, top + chartH * (1 - share), bar, chartH * share);
      P().cairo_fill(cr);
    }
    const double cx = kMargin + slot * (n - 1);
    w.Text(cx, top - 26, slot, f.answers ? std::to_string(static_cast<int>(std::lround(share * 100))) + "%" : "–", 18,
           false, kInk, Writer::Align::Center);
    w.Text(cx, top + chartH + 4, slot, std::to_string(n), 22, true, kInk, Writer::Align::Center);
    w.Text(cx, top + chartH + 34, slot, f.answers ? Seconds(f.medianMs) : "", 16, false, kMuted, Writer::Align::Center);
  }
  return top + chartH + 64;
}

double GridAndHardest(cairo_t* cr, Writer& w, const ReportData& d, const ReportTexts& t, double y) {
  const double titleY = y;
  y = SectionTitle(cr, w, y, t.Get("allFacts"), 420);
  constexpr int N = ReportData::kGridSize;
  const double cell = 24, left = kMargin + cell;
  const bool times = d.mode == static_cast<int32_t>(Mode::MULTIPLICATION);
  w.Text(kMargin, y, cell, times ? "\u00d7" : ":", 16, true, kMuted, Writer::Align::Center);
  for (int i = 0; i < N; ++i) {
    w.Text(left + i * cell, y, cell, std::to_string(i), 14, false, kMuted, Writer::Align::Center);
    w.Text(kMargin, y + cell * (i + 1) + 2, cell, std::to_string(i), 14, false, kMuted, Writer::Align::Center);
  }
  for (int r = 0; r < N; ++r)
    for (int c = 0; c < N; ++c) {
      const size_t i = static_cast<size_t>(r * N + c);
      if (d.gridHasQuestion[i]) FluencyMark(cr, left + c * cell, y + cell * (r + 1), cell, d.grid[i]);
    }
  double ly = y + cell * (N + 1) + 10;
  const struct {
    history::Fluency state;
    const char* key;
  } legend[] = {{history::Fluency::Fluent, "fluent"},
                {history::Fluency::Slow, "fluencySlow"},
                {history::Fluency::Learning, "fluencyLearning"},
                {history::Fluency::NotAsked, "fluencyNotAsked"}};
  for (const auto& l : legend) {
    const double h = Labelled(w, kMargin, ly, 420, 26, t.Get(l.key), 19,
                              [&](double sx, double sy) { FluencyMark(cr, sx, sy, 26, l.state); });
    ly += std::max(30.0, h + 4);
  }

  // The hardest questions beside the grid.
  const double hx = kMargin + 460, hw = kInner - 460;
  double hy = titleY + 26 + 10;
  hy += w.Text(hx, hy, hw, t.Get("reportHardest"), 26, true) + 12;
  if (d.hardest.empty()) hy += w.Text(hx, hy, hw, t.Get("reportNoneHard"), 20, false, kMuted);
  for (const HardQuestion& h : d.hardest) {
    // Right to left, the question stands at the right and its wrong count and answers follow leftwards.
    const std::string question = QuestionText(d.mode, h.a, h.b);
    const double qw = hw * 0.55;
    w.Text(w.rtl ? hx + hw - std::min(qw, w.Width(question, 22, true)) : hx, hy, qw, question, 22, true);
    w.Text(w.rtl ? hx : hx + hw * 0.55, hy + 2, hw * 0.45, t.Get("reportWrongCount", {std::to_string(h.wrong)}), 18,
           false, kMuted, Writer::Align::End);
    hy += 32;
    double ax = w.rtl ? hx + hw - 130 : hx;
    for (const history::PastAnswer& a : h.last) {
      Tick(cr, ax, hy + 2, 20, a.correct);
      const std::string given = a.given ? std::to_string(*a.given) : "–";
      w.Text(ax + 24, hy, 110, given + "  " + Seconds(a.ms), 17, false, kInk);
      ax += w.rtl ? -130 : 130;
    }
    hy += 36;
  }
  return std::max(ly, hy) + 6;
}

double Tests(cairo_t* cr, Writer& w, const ReportData& d, const ReportTexts& t, double y) {
  y = SectionTitle(cr, w, y, t.Get("reportTests"));
  if (d.tests.empty()) return y + w.Text(kMargin, y, kInner, t.Get("reportNoTests"), 20, false, kMuted) + 8;
  const double column = kInner / 2;
  for (size_t i = 0; i < d.tests.size(); ++i) {
    const TestResult& r = d.tests[i];
    const double x = kMargin + column * static_cast<double>(i % 2);
    const double ry = y + 36 * static_cast<double>(i / 2);
    w.Text(x, ry, 130, r.date, 18, false, kMuted);
    for (int s = 0; s < 5; ++s) {
      const double fill = s < r.fullStars ? 1.0 : (s == static_cast<int>(r.fullStars) ? r.halfStars : 0.0);
      Star(cr, x + 150 + s * 30, ry + 13, 12, std::clamp(fill, 0.0, 1.0));
    }
    w.Text(x + 310, ry, 150, std::to_string(r.right) + " / " + std::to_string(r.answers), 18);
  }
  return y + 36 * static_cast<double>((d.tests.size() + 1) / 2) + 8;
}

std::string TempPath(const std::string& path) { return path + ".tmp-" + std::to_string(getpid()); }

bool Finish(const std::string& temp, const std::string& path, cairo_status_t status, std::string& error) {
  std::error_code ec;
  if (status != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + P().cairo_status_to_string(status);
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

double Draw(cairo_t* cr, const ReportData& d, const ReportTexts& t) {
  if (!CairoPango::Get()) return 0;
  std::lock_guard lock(g_fontMapUse);
  if (g_fontMapReleased) return 0;
  // HarfBuzz, loaded with Pango at run time, asks for its own clean-ups at exit while it first shapes,
  // after the font map's: those run first, and freed its language list under a drawing that was still
  // going. A step asked for after the first drawing runs before them, waits for a drawing and stops
  // later ones.
  struct StopAtExitAfterTheFirstDrawing {
    ~StopAtExitAfterTheFirstDrawing() {
      static std::once_flag once;
      std::call_once(once, [] {
        std::atexit([] {
          std::lock_guard lock(g_fontMapUse);
          g_fontMapReleased = true;
        });
      });
    }
  } stopAtExit;
  Writer w(cr, t);
  double y = kMargin;
  const std::string mode = t.Get(d.mode == static_cast<int32_t>(Mode::MULTIPLICATION) ? "multiplication" : "division");
  // A right-to-left mark first: the title is an Arabic paragraph also when it starts with a Latin nick.
  y += w.Text(kMargin, y, kInner, (w.rtl ? "\u200F" : "") + t.Get("reportTitle", {d.profile, mode}), 36, true) + 8;
  if (d.Empty()) {
    y += w.Text(kMargin, y, kInner, t.Get("reportNoAnswers"), 26, false, kMuted) + 8;
    return y + kMargin;
  }
  y += w.Text(kMargin, y, kInner, t.Get("reportWeek", {std::to_string(d.weekAnswers), std::to_string(d.weekDays)}), 24) +
       4;
  y += w.Text(kMargin, y, kInner,
              t.Get("reportByHeart",
                    {std::to_string(d.fluentNow), std::to_string(d.questions), std::to_string(d.fluentWeekAgo)}),
              24) +
       4;
  y = PerDay(cr, w, d, t, y);
  y = Tables(cr, w, d, t, y);
  y = GridAndHardest(cr, w, d, t, y);
  y = Tests(cr, w, d, t, y);
  return y + kMargin;
}

double Measure(const ReportData& d, const ReportTexts& t) {
  if (!CairoPango::Get()) return 0;
  cairo_surface_t* surface = P().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = P().cairo_create(surface);
  const double height = Draw(cr, d, t);
  P().cairo_destroy(cr);
  P().cairo_surface_destroy(surface);
  return height;
}

ReportImage DrawImage(const ReportData& d, const ReportTexts& t, int pixelWidth) {
  ReportImage image;
  if (!CairoPango::Get()) return image;
  const double scale = pixelWidth / kReportWidth;
  image.width = pixelWidth;
  image.height = static_cast<int>(std::ceil(Measure(d, t) * scale));
  image.stride = P().cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
  image.pixels.assign(static_cast<size_t>(image.stride) * static_cast<size_t>(image.height), 0);
  cairo_surface_t* surface = P().cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32,
                                                                     image.width, image.height, image.stride);
  cairo_t* cr = P().cairo_create(surface);
  P().cairo_set_source_rgb(cr, 1, 1, 1);
  P().cairo_paint(cr);
  P().cairo_scale(cr, scale, scale);
  Draw(cr, d, t);
  P().cairo_destroy(cr);
  P().cairo_surface_flush(surface);
  P().cairo_surface_destroy(surface);
  return image;
}

bool WritePdf(const std::string& path, const ReportData& d, const ReportTexts& t, std::string& error) {
  constexpr double kA4Width = 595.276, kA4Height = 841.89;  // points
  if (!CairoPango::Get(&error)) return false;
  const std::string temp = TempPath(path);
  cairo_surface_t* surface = P().cairo_pdf_surface_create(temp.c_str(), kA4Width, kA4Height);
  P().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "timestables");
  cairo_t* cr = P().cairo_create(surface);
  const double scale = std::min(kA4Width / kReportWidth, kA4Height / Measure(d, t));
  P().cairo_scale(cr, scale, scale);
  Draw(cr, d, t);
  P().cairo_show_page(cr);
  P().cairo_destroy(cr);
  P().cairo_surface_finish(surface);
  const cairo_status_t status = P().cairo_surface_status(surface);
  P().cairo_surface_destroy(surface);
  return Finish(temp, path, status, error);
}

bool WritePng(const std::string& path, const ReportData& d, const ReportTexts& t, std::string& error, int pixelWidth) {
  if (!CairoPango::Get(&error)) return false;
  ReportImage image = DrawImage(d, t, pixelWidth);
  cairo_surface_t* surface = P().cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32,
                                                                     image.width, image.height, image.stride);
  const std::string temp = TempPath(path);
  const cairo_status_t status = P().cairo_surface_write_to_png(surface, temp.c_str());
  P().cairo_surface_destroy(surface);
  return Finish(temp, path, status, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temp = TempPath(path);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out || !out.flush()) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      error = path + ": cannot be written";
      return false;
    }
  }
  return Finish(temp, path, CAIRO_STATUS_SUCCESS, error);
}

}  // namespace report

// cairo 1.16 keeps a small buffer of its PDF font subsetting for CJK OpenType faces past
// cairo_surface_finish (found by the leak checker of the sanitizer builds); Pango, fontconfig and GLib
// keep their caches and type data for the process's life by design. Those are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libcairo.so\nleak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
