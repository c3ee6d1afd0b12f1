/*
 * Draws an on-screen keyboard and a short notice over the frame, and turns pointer presses on the
 * keyboard into queued text and edit keys. Drawing and hit-testing both take their key rectangles
 * from KeyboardKeys, so a key answers where it is seen as long as both pass the same screen size.
 * Rectangles are in pixels with y growing upward from the bottom edge, and AddRect flips them for
 * the draw list. A press that starts on the keyboard is held in a file-wide flag until its
 * release, which is when the key acts.
 */
#include "engine/ui/player_overlays.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/screen.h"
#include "engine/render/text/text_block.h"

namespace engine {
namespace {
// Top to bottom. The last row must stay at seven letters, because KeyboardKeys puts DEL at column
// 7 of it.
const char* kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
const Color kPanel{0.82f, 0.84f, 0.87f, 1};
const Color kKey{1, 1, 1, 1};
const Color kDark{0.2f, 0.2f, 0.22f, 1};

// The size is that of the laid-out text, used for centring; AddLabel draws the bitmap at the
// bitmap's own size.
struct Label {
  PicturePtr bitmap;
  float width = 0, height = 0;
};

// Results are cached by text and pixel size, since the overlays ask for the same labels on every
// draw. The cache is emptied whole once it holds more than 256 entries, so changing notices can't
// grow it without end; returning a copy keeps a caller's label valid after that.
Label LabelFor(const std::string& text, int pixelSize) {
  static std::map<std::pair<std::string, int>, Label> cache;
  auto key = std::make_pair(text, pixelSize);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  TextStyle style;
  style.pixelSize = pixelSize;
  style.wrap = false;
  TextBlock block = LayoutText(text, style, 0);
  Label l{RasterizeText(block), block.width, block.height};
  if (cache.size() > 256) cache.clear();
  cache[key] = l;
  return l;
}

// Flips y: on a screen 1000 high, a rectangle from y 0 to 100 gets a top of 1000 - 100 = 900.
void AddRect(DrawList& out, int height, const Rect& world, const Color& c, const PicturePtr& pic = nullptr) {
  DrawCommand cmd;
  cmd.dst = {world.x, static_cast<float>(height) - world.yMax(), world.width, world.height};
  cmd.color = c;
  cmd.picture = pic;
  out.commands.push_back(std::move(cmd));
}

void AddLabel(DrawList& out, int height, const Rect& box, const std::string& text, int pixelSize, const Color& c) {
  Label l = LabelFor(text, pixelSize);
  if (!l.bitmap) return;
  float x = std::round(box.x + (box.width - l.width) / 2);
  // The upper edge of the centred text: a box at y 100, 60 high, with text 20 high gives 140, so
  // the text spans 120 to 140 around the middle, 130. Rounding keeps the bitmap on whole pixels.
  float top = std::round(box.y + (box.height + l.height) / 2);
  AddRect(out, height,
          {x, top - static_cast<float>(l.bitmap->height()), static_cast<float>(l.bitmap->width()),
           static_cast<float>(l.bitmap->height())},
          c, l.bitmap);
}

// True from a press on the keyboard until the release, across calls of HandlePointer.
bool g_keyboardPress = false;
}  // namespace

std::vector<PlayerOverlays::Key> PlayerOverlays::KeyboardKeys(int width, int height) {
  std::vector<Key> keys;
  if (!OnScreenKeyboard::visible()) return keys;
  float s = static_cast<float>(height) / Screen::kReferenceHeight;
  float kbHeight = static_cast<float>(OnScreenKeyboard::height());
  float pad = 12 * s;
  float rowH = (kbHeight - pad) / 5;
  float keyW = (static_cast<float>(width) - pad) / 10;
  // Each key gives up `pad` at its left and bottom, and the sizes above set one more `pad` aside
  // for the right and top edges. With width 1092 and pad 12, keyW is 108: keys are 96 wide, the
  // first starts at 12 and the tenth ends at 1080.
  auto place = [&](int row, float x, float w, std::string label, Key::Kind kind) {
    float top = kbHeight - pad - row * rowH;
    keys.push_back({std::move(label), {x + pad, top - rowH + pad, w - pad, rowH - pad}, kind});
  };
  const OnScreenKeyboard::Type type = OnScreenKeyboard::Current()->type();
  if (type == OnScreenKeyboard::Type::NumberPad || type == OnScreenKeyboard::Type::DecimalPad) {
    // Three wide keys a row, as phones show a number pad; rows fill the keyboard's height. The decimal
    // pad puts the separator where the whole-number pad has DEL, moves DEL to OK's place and gives OK
    // a row of its own.
    const bool decimal = type == OnScreenKeyboard::Type::DecimalPad;
    const int rows = decimal ? 5 : 4;
    const float padRowH = (kbHeight - pad) / static_cast<float>(rows);
    const float padKeyW = (static_cast<float>(width) - pad) / 3;
    std::vector<std::string> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "DEL", "0", "OK"};
    if (decimal)
      labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", OnScreenKeyboard::decimalSeparator(), "0", "DEL", "OK"};
    // Index 10, the "0", falls in column 1 of row 3, right under the "8" at index 7. Only the
    // decimal pad has an index 12, which opens row 4.
    for (size_t i = 0; i < labels.size(); ++i) {
      const int col = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
      float x = padKeyW * static_cast<float>(col);
      float top = kbHeight - pad - static_cast<float>(row) * padRowH;
      float w = row == 4 ? padKeyW * 3 : padKeyW;  // OK across the decimal pad's last row
      // The kind follows from the label, so the separator counts as a character and is typed as it
      // is shown.
      Key::Kind kind = labels[i] == "DEL"  ? Key::Kind::Backspace
                       : labels[i] == "OK" ? Key::Kind::Enter
                                           : Key::Kind::Character;
      keys.push_back({labels[i], {x + pad, top - padRowH + pad, w - pad, padRowH - pad}, kind});
    }
    return keys;
  }
  for (int r = 0; r < 4; ++r) {
    std::string row = kRows[r];
    // Centres the row; `place` adds the left pad. Ten keys give 0, nine give half a key.
    float x = (static_cast<float>(width) - keyW * static_cast<float>(row.size()) - pad) / 2;
    if (r == 3) x = 0;
    for (size_t i = 0; i < row.size(); ++i)
      place(r, x + keyW * static_cast<float>(i), keyW, std::string(1, row[i]), Key::Kind::Character);
    if (r == 3) place(3, keyW * 7, keyW * 3, "DEL", Key::Kind::Backspace);
  }
  // Columns 0 and 1 of this row stay empty.
  place(4, keyW * 2, keyW * 5, "space", Key::Kind::Space);
  place(4, keyW * 7, keyW * 3, "OK", Key::Kind::Enter);
  return keys;
}

void PlayerOverlays::Draw(DrawList& out, int width, int height) {
  OnScreenKeyboard::SetScreenHeight(height);
  float s = static_cast<float>(height) / Screen::kReferenceHeight;
  if (OnScreenKeyboard::visible()) {
    AddRect(out, height, {0, 0, static_cast<float>(width), static_cast<float>(OnScreenKeyboard::height())}, kPanel);
    int px = std::max(8, static_cast<int>(std::lround(48 * s)));
    for (const Key& k : KeyboardKeys(width, height)) {
      AddRect(out, height, k.rect, kKey);
      AddLabel(out, height, k.rect, k.label, px, kDark);
    }
  }
  const std::string& notice = PlatformNotice::current();
  if (!notice.empty()) {
    int px = std::max(8, static_cast<int>(std::lround(40 * s)));
    Label l = LabelFor(notice, px);
    float w = l.width + 80 * s, h = l.height + 50 * s;
    // Measured from the keyboard's height, so the notice sits above the keys.
    float bottom = static_cast<float>(OnScreenKeyboard::height()) + 160 * s;
    Rect box{(static_cast<float>(width) - w) / 2, bottom, w, h};
    AddRect(out, height, box, Color(0.15f, 0.15f, 0.15f, 0.9f));
    AddLabel(out, height, box, notice, px, Color::white());
  }
}

// Returns true when the keyboard takes the event. A press on the gaps between keys is taken too,
// and so are later moves that leave the keyboard; a press begun elsewhere is passed on even if it
// slides over the keys.
bool PlayerOverlays::HandlePointer(const PointerEvent& e) {
  if (e.type == PointerEvent::Type::Down) {
    if (!OnScreenKeyboard::visible() || e.position.y >= static_cast<float>(OnScreenKeyboard::height())) return false;
    g_keyboardPress = true;
    return true;
  }
  if (!g_keyboardPress) return false;
  if (e.type == PointerEvent::Type::Up) {
    g_keyboardPress = false;
    // The key under the release counts, not the one first pressed: pressing "q" and sliding to "w"
    // types "w". Releasing off the keys, or after the keyboard has hidden, types nothing.
    for (const Key& k : KeyboardKeys(Screen::width(), Screen::height())) {
      if (!k.rect.Contains(e.position)) continue;
      switch (k.kind) {
        case Key::Kind::Character: InputQueue::PushText(k.label); break;
        case Key::Kind::Space: InputQueue::PushText(" "); break;
        case Key::Kind::Backspace: InputQueue::PushEditKey(EditKey::Backspace); break;
        case Key::Kind::Enter: InputQueue::PushEditKey(EditKey::Enter); break;
      }
    }
  }
  return true;
}

}  // namespace engine
