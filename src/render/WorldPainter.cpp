#include "render/WorldPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Path.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/WorldShapes.h"
#include "scenes/Looks.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

bool Static(const GameObject& o) {
    return o.GetComponent<engine::RoadStrip>() || o.GetComponent<BuildingLook>() ||
           o.GetComponent<CityGround>();
}

}  // namespace

void WorldPainter::CollectStatic(const engine::Scene& scene, std::vector<Item>& out) const {
    out.clear();
    for (const GameObject* o : scene.objects())
        if (Static(*o)) out.push_back({o, o->activeInHierarchy(), o->localScale.x});
}

void WorldPainter::DrawStatic(Canvas& c, const engine::Scene& scene,
                              const engine::Camera& cam) const {
    WorldShapes shapes(c, cam);
    for (const GameObject* o : scene.objects())
        if (auto* g = o->GetComponent<CityGround>(); g && o->activeInHierarchy()) shapes.Ground(*g);
    for (const GameObject* o : scene.objects())
        if (auto* r = o->GetComponent<engine::RoadStrip>(); r && o->activeInHierarchy())
            shapes.Road(*r);
    std::vector<const GameObject*> buildings;
    for (const GameObject* o : scene.objects())
        if (o->GetComponent<BuildingLook>() && o->activeInHierarchy()) buildings.push_back(o);
    // Far (up the screen) first: nearer buildings stand in front.
    std::stable_sort(
        buildings.begin(), buildings.end(),
        [](const GameObject* a, const GameObject* b) { return a->position().z > b->position().z; });
    for (const GameObject* b : buildings) shapes.Building(*b, *b->GetComponent<BuildingLook>());
}

void WorldPainter::Draw(Canvas& canvas, const engine::Scene& scene, double realtime,
                        float pixelScale) {
    const engine::Camera* cam = scene.FindObjectOfType<engine::Camera>();
    if (!cam) return;
    std::vector<Item> items;
    CollectStatic(scene, items);
    bool same = cache_ && cachedScale_ == pixelScale && items.size() == cachedItems_.size() &&
                std::equal(items.begin(), items.end(), cachedItems_.begin(), [](auto& a, auto& b) {
                    return a.obj == b.obj && a.shown == b.shown && a.scale == b.scale;
                });
    // Rebuilt only when something static changed, not for every train or floating text.
    if (!same) {
        cache_ =
            canvas.createLayer(static_cast<int>(std::ceil(engine::kCanvasWidth * pixelScale)),
                               static_cast<int>(std::ceil(engine::kCanvasHeight * pixelScale)));
        cache_->scale(pixelScale, pixelScale);
        DrawStatic(*cache_, scene, *cam);
        cachedItems_ = std::move(items);
        cachedScale_ = pixelScale;
        ++rebuilds_;
    }
    canvas.save();
    canvas.scale(1 / pixelScale, 1 / pixelScale);
    canvas.drawLayer(*cache_, 0, 0);
    canvas.restore();

    WorldShapes shapes(canvas, *cam);
    std::vector<const GameObject*> trains, texts;
    for (const GameObject* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* s = o->GetComponent<StationLook>())
            stamps_.Station(canvas, shapes, *o, *s, pixelScale);
        if (o->GetComponent<TrainLook>()) trains.push_back(o);
        if (o->GetComponent<engine::WorldText>()) texts.push_back(o);
    }
    // Carriages under their locomotives, golden trains on top.
    std::stable_sort(trains.begin(), trains.end(), [](const GameObject* a, const GameObject* b) {
        auto rank = [](const GameObject* o) {
            auto* l = o->GetComponent<TrainLook>();
            return l->carriage ? 0 : (l->gold ? 2 : 1);
        };
        return rank(a) < rank(b);
    });
    for (const GameObject* t : trains) {
        const auto& look = *t->GetComponent<TrainLook>();
        // The golden train's sparkles twinkle: it alone is drawn afresh.
        if (look.gold)
            shapes.Train(*t, look, realtime);
        else
            stamps_.Train(canvas, shapes, *t, look, pixelScale);
    }
    for (const GameObject* o : scene.objects())
        if (auto* p = o->GetComponent<engine::ParticleEffect>();
            p && o->activeInHierarchy() && !o->GetComponent<engine::UiRect>() && p->isPlaying())
            shapes.Effect(*o, *p, realtime);
    std::stable_sort(texts.begin(), texts.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<engine::WorldText>()->sortingOrder <
               b->GetComponent<engine::WorldText>()->sortingOrder;
    });
    for (const GameObject* t : texts)
        shapes.Text(*t, *t->GetComponent<engine::WorldText>(), &texts_, pixelScale);
}
