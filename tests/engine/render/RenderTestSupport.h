#pragma once
// Shared by the render tests: a fresh engine with a renderer on the backend a test asks for,
// helpers to make a main camera and sprites, and pixel reads in design coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeFactory.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.03f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
         std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

inline std::string Show(const engine::Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

class RenderTest : public ::testing::Test {
 protected:
  void UseHeadless(int width = 540, int height = 960) {
    renderer = std::make_unique<engine::Renderer>(engine, engine::CreateHeadlessBackend(width, height));
  }
  engine::NullBackend& UseNull() {
    auto backend = std::make_unique<engine::NullBackend>();
    auto* raw = backend.get();
    renderer = std::make_unique<engine::Renderer>(engine, std::move(backend));
    return *raw;
  }
  void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }

  engine::Camera& MakeCamera(const std::string& name, engine::Color background, bool main = true) {
    engine::Object& o = engine::Object::Create(name);
    if (main) o.SetTag("MainCamera");
    o.transform().SetPosition({0, 0, -10});
    auto& cam = o.AddComponent<engine::Camera>();
    cam.backgroundColor = background;
    return cam;
  }
  // A square of `size` world units at (x, y), tinted: a one-unit white sprite scaled up.
  engine::SpriteRenderer& MakeSquare(const std::string& name, float x, float y, float size,
                                     engine::Color color, int layer = 0) {
    engine::Object& o = engine::Object::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition({x, y, 0});
    o.transform().SetLocalScale({size, size, 1});
    auto& sr = o.AddComponent<engine::SpriteRenderer>();
    auto white = engine::ShapeFactory::White();
    sr.sprite = engine::Sprite::Create(white->texture(), {}, {0.5f, 0.5f}, white->texture()->size().x);
    sr.color = color;
    return sr;
  }

  // The frame's pixel under a design point (headless only).
  engine::Color PixelAt(float x, float y) {
    auto& backend = renderer->backend();
    const auto v = engine::Viewport::For(backend.outputWidth(), backend.outputHeight());
    const engine::Vector2 p = v.DesignToOutput({x, y});
    std::vector<std::uint32_t> px;
    if (!backend.ReadPixels({static_cast<int>(p.x), static_cast<int>(p.y), 1, 1}, px))
      return {-1, -1, -1, -1};
    const std::uint32_t c = px[0];
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
            ((c >> 24) & 0xFF) / 255.0f};
  }

  engine::Engine engine;
  std::unique_ptr<engine::Renderer> renderer;  // destroyed before the engine
};

}  // namespace rendertest
