/*
 * Builds one screen that shows each kind of interface element, placed by fixed coordinates from
 * top to bottom. Two components on the canvas give it behaviour: GalleryController reacts to
 * clicks, the slider and the animation, and PressFeedback moves buttons while they are held. The
 * builder creates both first and passes them to the parts, which attach listeners and store in the
 * controller the elements it must change later. Pictures are drawn in code at the size needed, so
 * no image files are loaded here.
 */
#include "demo/gallery_scene.h"

#include <string>

#include "engine/platform/audio_mixer.h"
#include "engine/render/picture_tools.h"
#include "engine/render/shape_cache.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "demo/language_gallery.h"

namespace app {
namespace {
using namespace engine;

const Color kInk{0.16f, 0.19f, 0.25f, 1};
const Color kMuted{0.45f, 0.5f, 0.58f, 1};
const Color kAccent{0.2f, 0.47f, 0.95f, 1};
const Color kGreen{0.22f, 0.7f, 0.45f, 1};
const Color kTrack{0.85f, 0.88f, 0.92f, 1};

// A rounded rectangle drawn at the size it is shown (white, to be tinted by the image colour); equal
// shapes share one picture.
PicturePtr Rounded(int w, int h, int radius, const Color& fill = Color::white()) {
  // Only red, green and blue of the fill are used. The shape itself is opaque, and transparency
  // has to come from the image's colour.
  return RoundedRectPicture(w, h, radius, {fill.R8(), fill.G8(), fill.B8(), 255});
}

// Scales a star drawn in a 100 x 100 space to the wanted size. Returns null if the drawing cannot
// be decoded.
PicturePtr Star(int size) {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
      "<polygon points='50,4 61,38 97,38 68,59 79,94 50,73 21,94 32,59 3,38 39,38' fill='#ffc83d' "
      "stroke='#e0a000' stroke-width='3'/></svg>";
  auto p = DecodeSvg(svg, size, size);
  return p ? Share(std::move(*p)) : nullptr;
}

PicturePtr Gradient(int w, int h) {
  Picture p(w, h);
  // Integer steps that stay within a byte, because x < w and y < h. At 200 x 150, red runs from 60
  // to 60 + 179 = 239 and green from 120 to 120 + 99 = 219.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.SetPixel(x, y, {static_cast<uint8_t>(60 + 180 * x / w), static_cast<uint8_t>(120 + 100 * y / h), 230, 255});
  return Share(std::move(p));
}

PicturePtr Cubes(int n, int cell) {
  Picture p(n * cell, cell);
  // Each square is inset by 3 pixels on every side, which leaves a gap of 6 between neighbours.
  // With a cell of 60 the squares are 54 wide and start at 3, 63, 123 and so on.
  for (int i = 0; i < n; ++i) p.FillRect(i * cell + 3, 3, cell - 6, cell - 6, {240, 120, 60, 255});
  return Share(std::move(p));
}

Text* Caption(Object* parent, const std::string& text, Vector2 center) {
  // The text is part of the object's name, so captions with different texts can be told apart in
  // the scene.
  Text* t = ui::CreateText(parent, "Caption " + text, text, 34, {1000, 50});
  t->color = kMuted;
  ui::Place(t->rectTransform(), center, {1000, 50});
  return t;
}

// The face picture is white and takes its colour from the image, so buttons of equal size can
// share one picture.
Button* RoundButton(Object* parent, const std::string& name, const std::string& label, Vector2 size, Color color) {
  Button* b = ui::CreateButton(parent, name, label, size);
  auto* img = b->GetComponent<Image>();
  img->sprite = Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 28);
  img->color = color;
  auto* label_ = b->gameObject().GetComponentInChildren<Text>();
  label_->color = Color::white();
  label_->fontStyle = FontStyle::Bold;
  auto* sh = b->gameObject().AddComponent<Shadow>();
  // PressFeedback moves the button by this same distance and puts this offset back on release, so
  // the two must be changed together.
  sh->effectDistance = {0, -10};
  sh->effectColor = Color(0.1f, 0.15f, 0.3f, 0.35f);
  return b;
}

// Press feedback: the button sinks onto its shadow while pressed.
class PressFeedback : public ComponentT<PressFeedback> {
 public:
  // The button goes down by 10 and the shadow's offset goes from -10 to 0, so the shadow stays
  // where it was on screen while the button covers it.
  void Down(RectTransform* rt) {
    if (!rt) return;
    rt->anchoredPosition.y -= 10;
    if (auto* s = rt->GetComponent<Shadow>()) s->effectDistance = {0, 0};
  }
  // The exact reverse of Down. The position is changed by a step, not set, so each Up must follow
  // one Down or the button drifts.
  void Up(RectTransform* rt) {
    if (!rt) return;
    rt->anchoredPosition.y += 10;
    if (auto* s = rt->GetComponent<Shadow>()) s->effectDistance = {0, -10};
  }
};

// Starts the star's bounce once when the gallery opens, and counts clicks on "Play" in its label.
class GalleryController : public ComponentT<GalleryController> {
 public:
  // Filled in by the parts that create these elements. The methods check each one, so the
  // controller also works when an element is absent.
  Ref<Animator> star;
  Ref<Text> counter;
  Ref<AudioSource> sound;
  Ref<Image> bar;
  Ref<Text> percent;
  int clicks = 0;
  // Each Ref member is handed to the visitor, so a new one needs a line here.
  void VisitRefs(RefVisitor& v) override {
    v(star);
    v(counter);
    v(sound);
    v(bar);
    v(percent);
  }
  void Play() {
    ++clicks;
    if (Text* t = counter.get()) t->text = "Clicks: " + std::to_string(clicks);
    // The trigger name must match the name under which AddPictures adds the clip.
    if (Animator* a = star.get()) a->SetTrigger("Bounce");
  }
  void Beep() {
    if (AudioSource* s = sound.get()) s->Play();
  }
  void SliderChanged(float value) {
    // The slider runs from 0 to 100 but fillAmount from 0 to 1: a value of 65 fills 0.65 of the
    // bar and shows "65%".
    if (Image* b = bar.get()) b->fillAmount = value / 100.f;
    if (Text* p = percent.get()) p->text = std::to_string(static_cast<int>(value)) + "%";
  }
  // Called by the event at the end of the bounce clip, so it logs once for each bounce that plays
  // to its end.
  void StarLanded() { Debug::Log("Gallery: star landed"); }

 protected:
  void Start() override {
    if (Animator* a = star.get()) a->SetTrigger("Bounce");
  }
};

// The gallery's parts, from the top of the screen down; each adds its elements under `canvas` in
// drawing order.

// Title and a wrapped paragraph.
void AddHeading(Object* canvas) {
  Text* title = ui::CreateText(canvas, "Title", "UI gallery", 80);
  title->fontStyle = FontStyle::Bold;
  title->color = kInk;
  title->alignment = TextAnchor::MiddleCenter;
  ui::Place(title->rectTransform(), {0, 880}, {1000, 110});
  Text* para = ui::CreateText(canvas, "Paragraph",
                              "Every element of the toolkit on one screen: wrapped text, pictures, "
                              "controls, layout groups and a scroll view.",
                              36);
  para->color = kMuted;
  // Opens the wrapped lines slightly, to 1.1 times the normal line distance.
  para->lineSpacing = 1.1f;
  para->alignment = TextAnchor::UpperCenter;
  ui::Place(para->rectTransform(), {0, 770}, {940, 110});
}

// Buttons in a horizontal layout group, with shadows and press feedback, and the click counter.
void AddButtonRow(Object* canvas, GalleryController* controller, PressFeedback* feedback) {
  Caption(canvas, "Buttons (layout group, shadow, press feedback, sound)", {0, 670});
  RectTransform* row = ui::CreateRect(canvas, "Buttons", {980, 130});
  ui::Place(row, {0, 580}, {980, 130});
  auto* hg = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  hg->spacing = 30;
  hg->childAlignment = TextAnchor::MiddleCenter;
  // Without stretching, the three buttons keep their preferred width and stay centred: 3 * 300 + 2
  // * 30 = 960, which fits the row's 980.
  hg->childForceExpandWidth = false;
  // Leaves the buttons at their own height of 120 instead of the row's 130.
  hg->childControlHeight = false;
  Button* play = RoundButton(&row->gameObject(), "Play", "Play", {300, 120}, kAccent);
  Button* sound = RoundButton(&row->gameObject(), "Sound", "Sound", {300, 120}, kGreen);
  Button* disabled = RoundButton(&row->gameObject(), "Disabled", "Disabled", {300, 120}, kAccent);
  // This one gets the press listeners below like the others, but no click listener.
  disabled->interactable = false;
  for (Button* b : {play, sound, disabled}) {
    // The layout group reads the width from here, not from the size the button was created with.
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 300;
    auto* trig = b->gameObject().AddComponent<EventTrigger>();
    // The button's own rectangle is bound to the listener as its argument, which lets a single
    // PressFeedback serve all three buttons.
    trig->onPointerDown.AddPersistentListener(feedback, &PressFeedback::Down, b->GetComponent<RectTransform>());
    trig->onPointerUp.AddPersistentListener(feedback, &PressFeedback::Up, b->GetComponent<RectTransform>());
  }
  play->onClick.AddPersistentListener(controller, &GalleryController::Play);
  sound->onClick.AddPersistentListener(controller, &GalleryController::Beep);
  auto* audio = sound->gameObject().AddComponent<AudioSource>();
  audio->clip = AudioClip::Tone(660, 0.15f);
  // Beep plays through this reference, so the click listener itself needs no sound.
  controller->sound = audio;
  Text* counter = ui::CreateText(canvas, "Counter", "Clicks: 0", 34);
  counter->color = kInk;
  counter->alignment = TextAnchor::MiddleCenter;
  ui::Place(counter->rectTransform(), {0, 490}, {600, 50});
  controller->counter = counter;
}

// Toggles in a group.
void AddToggles(Object* canvas) {
  Caption(canvas, "Toggles in a group", {0, 420});
  // One group on the canvas links the three toggles, so that switching one on switches the others
  // off.
  auto* group = canvas->AddComponent<ToggleGroup>();
  const char* signs[] = {"x", ":", "+"};
  for (int i = 0; i < 3; ++i) {
    Image* box = ui::CreateImage(canvas, std::string("Toggle ") + signs[i], kTrack, {140, 140});
    box->sprite = Rounded(140, 140, 30);
    // Places the boxes at x = -200, 0 and 200.
    ui::Place(box->rectTransform(), {-200.f + 200.f * i, 330}, {140, 140});
    auto* t = box->gameObject().AddComponent<Toggle>();
    t->targetGraphic = box;
    Image* check = ui::CreateImage(&box->gameObject(), "Checkmark", kAccent, {110, 110});
    check->sprite = Rounded(110, 110, 22);
    // The graphic is the part that shows the on state; the grey box beneath stays visible either
    // way.
    t->graphic = check;
    // The sign is a child of the checkmark, so it is drawn on top of it.
    Text* sign = ui::CreateText(&check->gameObject(), "Text", signs[i], 64);
    sign->alignment = TextAnchor::MiddleCenter;
    sign->color = Color::white();
    ui::Stretch(sign->rectTransform());
    t->group = group;
    // Starts with just the first toggle on and sets this without raising change events.
    t->SetIsOnWithoutNotify(i == 0);
  }
}

// A slider driving a filled bar and a percentage.
void AddSlider(Object* canvas, GalleryController* controller) {
  Caption(canvas, "Slider, filled bar", {0, 230});
  Image* track = ui::CreateImage(canvas, "Slider", kTrack, {800, 40});
  track->sprite = Rounded(800, 40, 20);
  ui::Place(track->rectTransform(), {-60, 165}, {800, 40});
  auto* slider = track->gameObject().AddComponent<Slider>();
  // Holds the fill and the handle. It covers the whole track, so both move over its full width.
  RectTransform* fillArea = ui::CreateRect(&track->gameObject(), "Fill Area");
  ui::Stretch(fillArea);
  Image* fill = ui::CreateImage(&fillArea->gameObject(), "Fill", kAccent);
  fill->sprite = Rounded(800, 40, 20);
  ui::Stretch(fill->rectTransform());
  Image* handle = ui::CreateImage(&fillArea->gameObject(), "Handle", Color::white(), {60, 60});
  handle->sprite = Rounded(60, 60, 30);
  handle->gameObject().AddComponent<Shadow>()->effectDistance = {0, -4};
  // The slider positions these two rectangles from its value; the code here only hands them over.
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->targetGraphic = handle;
  // Comes before SetValue at the end, because a slider keeps its value inside its range.
  slider->SetMaxValue(100);
  slider->wholeNumbers = true;
  Image* bar = ui::CreateImage(canvas, "Bar", kGreen, {800, 26});
  // fillAmount has an effect only on an image of the Filled type.
  bar->type = Image::Type::Filled;
  ui::Place(bar->rectTransform(), {-60, 105}, {800, 26});
  Text* percent = ui::CreateText(canvas, "Percent", "0%", 40);
  percent->color = kInk;
  percent->alignment = TextAnchor::MiddleRight;
  ui::Place(percent->rectTransform(), {420, 135}, {140, 60});
  // The controller must know the bar and the label before the slider reports a value.
  controller->bar = bar;
  controller->percent = percent;
  slider->onValueChanged.AddPersistentListener(controller, &GalleryController::SliderChanged);
  // Set last, when the listener is in place, so the bar becomes 0.65 and the label changes from
  // "0%" to "65%".
  slider->SetValue(65);
}

// A text field with its placeholder, on a white rounded face with a shadow.
InputField* MakeField(Object* canvas, const std::string& name, const std::string& hint, Vector2 center,
                      InputField::ContentType type) {
  Image* bg = ui::CreateImage(canvas, name, Color::white(), {440, 100});
  bg->sprite = Rounded(440, 100, 20);
  ui::Place(bg->rectTransform(), center, {440, 100});
  bg->gameObject().AddComponent<Shadow>()->effectDistance = {0, -4};
  auto* f = bg->gameObject().AddComponent<InputField>();
  f->contentType = type;
  Text* ph = ui::CreateText(&bg->gameObject(), "Placeholder", hint, 40);
  ph->color = kMuted;
  ph->alignment = TextAnchor::MiddleLeft;
  // The hint and the typed text get the same 24 units of side margin, so both begin at the same
  // spot.
  ui::Stretch(ph->rectTransform(), 24, 0, 24, 0);
  Text* tx = ui::CreateText(&bg->gameObject(), "Text", "", 40);
  tx->color = kInk;
  tx->alignment = TextAnchor::MiddleLeft;
  ui::Stretch(tx->rectTransform(), 24, 0, 24, 0);
  // The field writes what is typed into this text and shows the placeholder while it is empty.
  f->textComponent = tx;
  f->placeholder = ph;
  return f;
}

// Two text input fields (the on-screen keyboard opens for them).
void AddInputFields(Object* canvas) {
  Caption(canvas, "Input fields (on-screen keyboard)", {0, 30});
  MakeField(canvas, "Name Field", "Your name", {-240, -60}, InputField::ContentType::Standard);
  InputField* number = MakeField(canvas, "Number Field", "Number", {240, -60}, InputField::ContentType::IntegerNumber);
  // Gives the second field a starting number without raising its change event, so it shows text
  // instead of its hint.
  number->SetTextWithoutNotify("42");
}

// A scroll view of twelve rows with a scrollbar.
void AddScrollView(Object* canvas) {
  Caption(canvas, "Scroll view with scrollbar / grid layout", {0, -160});
  Image* view = ui::CreateImage(canvas, "Scroll View", Color::white(), {460, 420});
  view->sprite = Rounded(460, 420, 24);
  ui::Place(view->rectTransform(), {-250, -400}, {460, 420});
  RectTransform* viewport = ui::CreateRect(&view->gameObject(), "Viewport");
  // The wider margin of 40 on the right leaves room for the scrollbar, which takes 12 of inset
  // plus 16 of width.
  ui::Stretch(viewport, 10, 10, 40, 10);
  // Cuts off the rows that lie outside the viewport.
  viewport->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = ui::CreateRect(&viewport->gameObject(), "Content");
  // Anchored along the viewport's top edge with the pivot at the top, so the content takes the
  // viewport's width and grows downwards as rows are added.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* vg = content->gameObject().AddComponent<VerticalLayoutGroup>();
  vg->spacing = 6;
  vg->childForceExpandHeight = false;
  // Makes the content as tall as its rows: 12 * 60 + 11 * 6 = 786. The viewport is 420 - 20 = 400
  // high, so there is something to scroll.
  content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 1; i <= 12; ++i) {
    // Odd rows are grey and even rows white, so neighbouring rows stay distinct.
    Image* rowImg = ui::CreateImage(&content->gameObject(), "Row " + std::to_string(i), i % 2 ? kTrack : Color::white());
    rowImg->gameObject().AddComponent<LayoutElement>()->preferredHeight = 60;
    Text* t = ui::CreateText(&rowImg->gameObject(), "Text", std::to_string(i) + " x 7 = " + std::to_string(i * 7), 36);
    t->color = kInk;
    t->alignment = TextAnchor::MiddleLeft;
    ui::Stretch(t->rectTransform(), 20, 0, 0, 0);
  }
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  Image* sbTrack = ui::CreateImage(&view->gameObject(), "Scrollbar", kTrack, {16, 400});
  // Pins the bar to the right edge over the full height. The size of -20 is relative to the view,
  // so the bar is 420 - 20 = 400 high, and it sits 12 in from the edge.
  sbTrack->rectTransform()->anchorMin = {1, 0};
  sbTrack->rectTransform()->anchorMax = {1, 1};
  sbTrack->rectTransform()->pivot = {1, 0.5f};
  sbTrack->rectTransform()->sizeDelta = {16, -20};
  sbTrack->rectTransform()->anchoredPosition = {-12, 0};
  auto* sb = sbTrack->gameObject().AddComponent<Scrollbar>();
  Image* sbHandle = ui::CreateImage(&sbTrack->gameObject(), "Handle", kMuted);
  sb->handleRect = sbHandle->rectTransform();
  sb->targetGraphic = sbHandle;
  // Links the two: scrolling moves the handle, and dragging the handle scrolls the content.
  scroll->verticalScrollbar = sb;
}

// A grid layout of twelve cells beside the scroll view.
void AddGrid(Object* canvas) {
  RectTransform* grid = ui::CreateRect(canvas, "Grid", {440, 420});
  ui::Place(grid, {250, -400}, {440, 420});
  auto* gg = grid->gameObject().AddComponent<GridLayoutGroup>();
  gg->cellWidth = 80;
  gg->cellHeight = 80;
  gg->spacingX = 10;
  gg->spacingY = 10;
  // A fixed count of 4 columns puts the 12 cells in 3 rows. They take 4 * 80 + 3 * 10 = 350 by 3 *
  // 80 + 2 * 10 = 260 units, within the grid's 440 x 420.
  gg->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  gg->constraintCount = 4;
  gg->childAlignment = TextAnchor::UpperCenter;
  for (int i = 1; i <= 12; ++i) {
    // Cell 7 alone is highlighted, and its number turns white below to stay readable on the accent
    // colour.
    Image* cell = ui::CreateImage(&grid->gameObject(), "Cell " + std::to_string(i), i == 7 ? kAccent : kTrack);
    cell->sprite = Rounded(80, 80, 16);
    Text* t = ui::CreateText(&cell->gameObject(), "Text", std::to_string(i), 40);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = i == 7 ? Color::white() : kInk;
    ui::Stretch(t->rectTransform());
  }
}

// Pictures: an animated star, a raw image, a sprite renderer and a 3-D text mesh.
void AddPictures(Object* canvas, GalleryController* controller) {
  Caption(canvas, "Animator, raw image, sprite, text mesh", {0, -660});
  Image* star = ui::CreateImage(canvas, "Star", Color::white(), {150, 150});
  star->sprite = Star(150);
  ui::Place(star->rectTransform(), {-380, -790}, {150, 150});
  auto* anim = star->gameObject().AddComponent<Animator>();
  AnimationClip bounce;
  bounce.name = "Bounce";
  bounce.length = 0.6f;
  // The star starts at 0.6 of its size, overshoots to 1.2 halfway and settles at 1. The vertical
  // track holds absolute positions, so its -790 must equal the y given to Place above; moving the
  // star means changing both. The event falls on the clip's last moment, 0.6 seconds.
  bounce.Track("", AnimatedProperty::Scale, {{0, 0.6f}, {0.3f, 1.2f}, {0.6f, 1}})
      .Track("", AnimatedProperty::AnchoredPositionY, {{0, -790}, {0.3f, -760}, {0.6f, -790}})
      .Event(0.6f, controller, &GalleryController::StarLanded);
  anim->AddClip("Bounce", bounce);
  // Lets Start and Play trigger the bounce.
  controller->star = anim;
  RawImage* raw = ui::CreateRect(canvas, "Raw Image", {200, 150})->gameObject().AddComponent<RawImage>();
  raw->texture = Gradient(200, 150);
  ui::Place(raw->rectTransform(), {-150, -790}, {200, 150});
  SpriteRenderer* cubes = ui::CreateRect(canvas, "Cubes", {240, 60})->gameObject().AddComponent<SpriteRenderer>();
  // Four cells of 60 make a picture of 240 x 60, the same size as its rectangle, so the squares
  // are not distorted.
  cubes->sprite = Cubes(4, 60);
  ui::Place(cubes->rectTransform(), {110, -790}, {240, 60});
  TextMesh* mesh = ui::CreateRect(canvas, "Text Mesh", {300, 80})->gameObject().AddComponent<TextMesh>();
  mesh->text = "3 x 4 = 12";
  mesh->fontSize = 48;
  mesh->color = Color(0.8f, 0.25f, 0.35f, 1);
  ui::Place(mesh->rectTransform(), {380, -790}, {300, 80});
}

// A line in each of the 31 languages, on a panel over the whole screen, and the button that opens it.
void AddLanguagesButton(Object* canvas) {
  // Created before the button because the button's listener needs it as its target.
  Object* languages = AddLanguagePanel(canvas);
  Button* showLanguages = RoundButton(canvas, "Show Languages", "31 languages", {250, 70}, kGreen);
  // A smaller label, so that the text fits a button only 250 wide.
  showLanguages->gameObject().GetComponentInChildren<Text>()->fontSize = 30;
  ui::Place(showLanguages->gameObject().GetComponent<RectTransform>(), {390, 880}, {250, 70});
  // The bound argument true makes each click show the panel; this button does not hide it.
  showLanguages->onClick.AddPersistentListener(languages, &Object::SetActive, true);
  // By now the button is a later child than the panel. Moving the panel to the last index, the
  // child count less one, puts it on top again.
  languages->SetSiblingIndex(static_cast<int>(canvas->children().size()) - 1);  // over the button too
}

}  // namespace

// The order of the calls is the drawing order: the background comes first so that it lies behind
// everything, and the language panel last so that it covers everything.
void BuildGalleryScene(Scene& scene) {
  Object* canvas = ui::CreateCanvas(scene, "Canvas");
  auto* back = ui::CreateImage(canvas, "Background", Color(0.95f, 0.96f, 0.98f));
  ui::Stretch(back->rectTransform());
  // Both components exist before any part is added, since the parts bind listeners to them.
  auto* controller = canvas->AddComponent<GalleryController>();
  auto* feedback = canvas->AddComponent<PressFeedback>();
  AddHeading(canvas);
  AddButtonRow(canvas, controller, feedback);
  AddToggles(canvas);
  AddSlider(canvas, controller);
  AddInputFields(canvas);
  AddScrollView(canvas);
  AddGrid(canvas);
  AddPictures(canvas, controller);
  AddLanguagesButton(canvas);
}

}  // namespace app
