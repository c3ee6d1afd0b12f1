/*
 * Turns a translation table into display rows and lays them out as a panel of UI objects. The
 * table's first line names the columns; two key rows are looked up in it, and a column whose name
 * is a known language yields one row that joins its cells from both. AddLanguagePanel reads the
 * shipped file this way, puts the fixed Arabic equation line last and returns the panel switched
 * off, so a caller has to activate it to show it.
 */
#include "demo/language_gallery.h"

#include <fstream>
#include <sstream>

#include "engine/runtime/log.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/translation_file.h"
#include "scene/i18n_scene.h"

namespace app {
namespace {
using namespace engine;

constexpr const char* kTitleKey = "^appTitle1";
constexpr const char* kQuestionKey = "^switchAccountQ";

// Removes one outer pair of quotes and leaves inner ones alone. The size check keeps a cell that
// is a single quote character from counting as both ends of a pair.
std::string Unquote(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
  return std::string(cell);
}
}  // namespace

std::vector<LanguageLine> LanguageGalleryLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogWarning("Language gallery: translation file cannot be read: " + path);
    return {};
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string file = buffer.str();
  auto lines = translation_file::SplitLines(file);
  if (lines.empty()) return {};
  auto header = translation_file::SplitCells(lines[0], ",");
  std::vector<std::string_view> title, question;
  for (auto line : lines) {
    auto cells = translation_file::SplitCells(line, ",");
    if (cells.empty()) continue;
    // The first row with the key wins, since a filled vector is not replaced. The cells are views,
    // so the text behind them must live until the loop below has copied it.
    if (cells[0] == kTitleKey && title.empty()) title = cells;
    if (cells[0] == kQuestionKey && question.empty()) question = cells;
  }
  std::vector<LanguageLine> out;
  // Column 0 holds the keys, so languages start at column 1.
  for (size_t k = 1; k < header.size(); ++k) {
    if (!translation_file::LanguageFromName(header[k])) continue;
    std::string text = k < title.size() ? Unquote(title[k]) : "";
    // A title "A" and a question "B" give "A: B"; without a title the row is just "B". A row
    // shorter than the header counts as having no cell here.
    if (k < question.size()) text += (text.empty() ? "" : ": ") + Unquote(question[k]);
    out.push_back({std::string(header[k]), std::move(text)});
  }
  return out;
}

const std::string& MixedArabicEquationLine() {
  // LRI ... PDI keep each equation one left-to-right unit inside the right-to-left sentence.
  static const std::string line =
      "\u0627\u062D\u0633\u0628 \u206656 : 8 = ?\u2069 \u062B\u0645 \u20667 \u00D7 8 = 56\u2069";
  return line;
}

Object* AddLanguagePanel(Object* canvas) {
  const Color ink(0.13f, 0.16f, 0.22f, 1), muted(0.42f, 0.46f, 0.53f, 1);
  Image* panel = ui::CreateImage(canvas, "Languages", Color(0.99f, 0.99f, 1.f));
  ui::Stretch(panel->rectTransform());
  Object* root = &panel->gameObject();

  Text* title = ui::CreateText(root, "Title", "31 languages", 56);
  title->fontStyle = FontStyle::Bold;
  title->color = ink;
  title->alignment = TextAnchor::MiddleLeft;
  ui::Place(title->rectTransform(), {-130, 900}, {740, 90});
  Button* back = ui::CreateButton(root, "Back", "Back", {220, 80});
  back->GetComponent<Image>()->color = Color(0.86f, 0.89f, 0.94f);
  ui::Place(back->gameObject().GetComponent<RectTransform>(), {400, 900}, {220, 80});
  back->onClick.AddPersistentListener(root, &Object::SetActive, false);

  std::vector<LanguageLine> lines = LanguageGalleryLines(ShippedTranslationFile());
  // Added even when the file gave no lines, so the panel has at least this row.
  lines.push_back({"AR", MixedArabicEquationLine()});
  const float rowHeight = 53, top = 830;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Rows run downwards: row 0 sits at 830, row 1 at 777, row 31 at -813.
    float y = top - rowHeight * static_cast<float>(i);
    // The equation row is recognised by being last, so nothing may be appended after it. The
    // suffix keeps its object names apart from those of an ordinary AR row.
    std::string name = "Line " + lines[i].language + (i + 1 == lines.size() ? " equation" : "");
    Text* code = ui::CreateText(root, name + " code", lines[i].language, 28);
    code->color = muted;
    code->alignment = TextAnchor::MiddleLeft;
    ui::Place(code->rectTransform(), {-475, y}, {70, rowHeight});
    // Left alignment: right-to-left lines go to the right of the row by themselves.
    Text* text = ui::CreateText(root, name, lines[i].text, 32);
    text->color = ink;
    text->alignment = TextAnchor::MiddleLeft;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    ui::Place(text->rectTransform(), {50, y}, {940, rowHeight});
  }
  root->SetActive(false);
  return root;
}

}  // namespace app
