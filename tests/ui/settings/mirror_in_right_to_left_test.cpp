#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "localisation/i18n.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/settings/mirror_in_right_to_left.h"

using namespace engine;

namespace {
class MirrorTest : public FrameworkTest {
 protected:
  void SetUp() override {
    Object* o = scene.CreateObject("I18N", nullptr, false);
    service = o->AddComponent<I18N>(TextAsset::FromText("test.csv", "Key,EN,AR\n^a,a,b\n"));
    service->SetUseCustomFonts(true);
    I18NFonts arabic{LanguageCode::AR, ""};
    arabic.customAlignment = true;
    arabic.alignment = HorizontalAlignment::Right;
    I18NFonts english{LanguageCode::EN, ""};
    english.customAlignment = true;
    english.alignment = HorizontalAlignment::Left;
    service->SetLangFonts({arabic, english});
    o->SetActive(true);
    service->setLanguage("EN");
  }
  // A row with a label at -255 and a field at 420, hidden until shown.
  MirrorInRightToLeft* Row() {
    Object* row = UiObject("Row", nullptr, false);
    for (float x : {-255.0f, 420.0f}) {
      auto* rt = scene.CreateObject("Child", row)->AddComponent<RectTransform>();
      rt->anchoredPosition = {x, 10};
    }
    return row->AddComponent<MirrorInRightToLeft>();
  }
  static float X(MirrorInRightToLeft* m, size_t i) {
    return m->gameObject().GetChild(i)->GetComponent<RectTransform>()->anchoredPosition.x;
  }
  I18N* service = nullptr;
};
}  // namespace

TEST_F(MirrorTest, RowsFollowTheLanguagesDirectionWhileShownAndCatchUpWhenShownAgain) {
  MirrorInRightToLeft* row = Row();
  row->gameObject().SetActive(true);
  EXPECT_EQ(X(row, 0), -255);
  service->setLanguage("AR");
  EXPECT_EQ(X(row, 0), 255);
  EXPECT_EQ(X(row, 1), -420);
  service->setLanguage("AR");  // announced again: not mirrored back
  EXPECT_EQ(X(row, 0), 255);

  row->gameObject().SetActive(false);
  service->setLanguage("EN");  // hidden: nothing moves until shown
  EXPECT_EQ(X(row, 0), 255);
  row->gameObject().SetActive(true);
  EXPECT_EQ(X(row, 0), -255);
  EXPECT_EQ(X(row, 1), 420);

  // A row shown for the first time in Arabic starts mirrored; its copy keeps the layout it copied.
  service->setLanguage("AR");
  MirrorInRightToLeft* late = Row();
  late->gameObject().SetActive(true);
  EXPECT_EQ(X(late, 1), -420);
  Object* copy = scene.Instantiate(late->gameObject());
  service->setLanguage("EN");
  EXPECT_EQ(X(copy->GetComponent<MirrorInRightToLeft>(), 1), 420);
}
