// What a player sees on top of what: the game scene's canvases draw in the order of the draw-order
// table, lowest first. (The gem counter over the shop, inside the pages canvas: ShopTest.)
#include <algorithm>
#include <string>
#include <vector>

#include "app/DrawOrder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

// A root object of the game scene or of the kept ones, shown or not.
engine::Object* Root(const std::string& name) {
  for (engine::Scene* scene :
       {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyScene()})
    for (engine::Object* root : scene->GetRootGameObjects())
      if (root->name() == name) return root;
  return nullptr;
}

class DrawOrderTest : public GameSceneTest {
 protected:
  DrawOrderTest() { withTutorials = true; }

  // The order a canvas draws at among the screen's overlay passes.
  static int OverlayOrder(engine::Object* object, const std::string& name) {
    EXPECT_NE(object, nullptr) << name;
    auto* canvas = object ? object->GetComponent<engine::Canvas>() : nullptr;
    EXPECT_NE(canvas, nullptr) << name;
    if (!canvas) return 0;
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay) << name << " sorts among sprites";
    return canvas->sortingOrder;
  }
};

TEST_F(DrawOrderTest, TheLayersAPlayerSeesDrawLowestFirst) {
  LoadGameScene();
  Frames(1);
  struct Layer {
    const char* name;
    engine::Object* object;
    int order;
  };
  engine::Object* play = Root("Play");
  ASSERT_NE(play, nullptr);
  const std::vector<Layer> lowestFirst{
      {"the board", play->FindChild("PlayCanvas"), app::draw_order::kBoard},
      {"the banner's backdrop", Root("BannerBackdrop"), app::draw_order::kBannerBackdrop},
      {"the pages and counters", Root("Canvas"), app::draw_order::kPages},
      {"the lesson layer", Root("Guide"), app::draw_order::kTutorial},
      {"the ad countdown and banner button", Root("AdWidgets"), app::draw_order::kAdWidgets},
  };
  std::vector<int> orders;
  for (const Layer& layer : lowestFirst) {
    orders.push_back(OverlayOrder(layer.object, layer.name));
    EXPECT_EQ(orders.back(), layer.order) << layer.name;
  }
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end(), std::less_equal<>()) &&
              std::adjacent_find(orders.begin(), orders.end()) == orders.end())
      << "each layer draws over the one before it";

  // The lesson's camera draws the raised wheel and cells at the lesson layer's order.
  engine::Object* camera = Root("UICamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetComponent<engine::Camera>()->overlaySortingOrder, app::draw_order::kTutorial);
}

}  // namespace
}  // namespace apptest
