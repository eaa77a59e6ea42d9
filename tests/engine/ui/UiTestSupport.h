#pragma once
// Shared by the UI tests: a fresh engine with an overlay canvas, UI elements placed by their
// lower-left corner in design pixels, a handler that writes what it receives, and a fixed-width
// text measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayout.h"

namespace uitest {

using namespace engine;

struct Journal {
  std::vector<std::string> lines;
  std::string Take() {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }
};

// Writes "<object>.<Event>" for every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  explicit Recorder(Journal& journal, bool hover = false) : journal_(journal), hover_(hover) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override {
    if (hover_) Note("Enter");
  }
  void OnPointerExit(PointerEventData&) override {
    if (hover_) Note("Exit");
  }

 private:
  void Note(const char* what) { journal_.lines.push_back(name() + "." + what); }
  Journal& journal_;
  bool hover_;
};

// Each code point is half the size wide; a line is the size high.
class FixedMeasurer final : public TextMeasurer {
 public:
  float Width(std::string_view utf8, float size, bool /*bold*/) const override {
    int n = 0;
    for (unsigned char c : utf8)
      if ((c & 0xC0) != 0x80) ++n;
    return static_cast<float>(n) * size * 0.5f;
  }
  float LineHeight(float size) const override { return size; }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() : canvasObject(Object::CreateUI("Canvas", nullptr)) {
    canvas = &canvasObject.AddComponent<Canvas>();
  }

  void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }

  // A UI object whose rectangle's lower-left corner is at pos in its parent's rectangle.
  static Object& Element(const std::string& name, Object& parent, Vector2 pos, Vector2 size) {
    Object& o = Object::CreateUI(name, &parent);
    RectTransform* rt = o.rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
  }
  static Image& ImageAt(const std::string& name, Object& parent, Vector2 pos, Vector2 size) {
    return Element(name, parent, pos, size).AddComponent<Image>();
  }

  Engine engine;
  Object& canvasObject;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
