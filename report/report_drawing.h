// The one drawing of the parents' report: cairo draws the charts and Pango lays out every text (it
// shapes each of the app's scripts with the same Noto fonts). The same drawing goes onto an image for
// the app's page and onto PDF and PNG files for the command line. cairo and Pango are loaded at the
// first drawing (report/cairo_pango_library.h): when they cannot be, Draw and Measure give 0, DrawImage
// an empty image and the writers false with the reason, and the reason is logged once.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "report/report_data.h"
#include "report/report_texts.h"

namespace report {

// The drawing's width in its own units; its height follows from what it shows.
inline constexpr double kReportWidth = 1000;

// Draws at the current transform of `cr`; returns the height used.
double Draw(cairo_t* cr, const ReportData& data, const ReportTexts& texts);
// The height Draw would use.
double Measure(const ReportData& data, const ReportTexts& texts);

// Pixels of the drawing `pixelWidth` wide, white behind, as cairo's ARGB32 (premultiplied, native
// byte order), `stride` bytes a row.
struct ReportImage {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> pixels;
};
ReportImage DrawImage(const ReportData& data, const ReportTexts& texts, int pixelWidth);

// Write the report as a one-page A4 PDF, or as a PNG `pixelWidth` wide. The file is written beside
// its place and renamed onto it, so a failure leaves nothing half-written; false with `error`.
bool WritePdf(const std::string& path, const ReportData& data, const ReportTexts& texts, std::string& error);
bool WritePng(const std::string& path, const ReportData& data, const ReportTexts& texts, std::string& error,
              int pixelWidth = 1240);
// Writes `bytes` the same way.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace report
