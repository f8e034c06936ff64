/*
 * Paints one frame of the city. Draw brings the set of moving buildings up to date, lets the
 * static layer redraw its bitmap with those buildings held back, and lays that bitmap down in
 * device pixels. Over it, in canvas units, go the moving buildings, stations, trains, effects and
 * texts, so a later kind covers an earlier one. Gather keeps the lists of objects between frames,
 * while whether an object is active is asked afresh in each Draw.
 */
#include "render/WorldPainter.h"
#include "platform/ScreenShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Path.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "render/Canvas.h"
#include "render/PixelRegion.h"
#include "render/WorldShapes.h"
#include "scenes/Looks.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

void WorldPainter::Gather(const engine::Scene& scene) {
    // The stored scene starts as null, so the first call gathers. After that a component added to
    // an object is noticed only once the revision changes.
    if (things_.scene == &scene && things_.revision == scene.revision()) return;
    // The whole record is replaced, which also empties the four lists before they are filled
    // again.
    things_ = {&scene, scene.revision(), {}, {}, {}, {}};
    for (const GameObject* o : scene.objects()) {
        if (o->GetComponent<StationLook>()) things_.stations.push_back(o);
        if (o->GetComponent<TrainLook>()) things_.trains.push_back(o);
        if (o->GetComponent<engine::WorldText>()) things_.texts.push_back(o);
        // An effect on an object with a UiRect is left out, so it is not placed through the city's
        // camera.
        if (o->GetComponent<engine::ParticleEffect>() && !o->GetComponent<engine::UiRect>())
            things_.effects.push_back(o);
    }
}

void WorldPainter::Draw(Canvas& canvas, const engine::Scene& scene, double realtime,
                        float pixelScale, const std::vector<PixelRect>& covered,
                        engine::Color underlay) {
    const engine::Camera* cam = scene.FindObjectOfType<engine::Camera>();
    if (!cam) {
        // Without a camera nothing can be placed, but the promise to paint the canvas still holds.
        canvas.fillRect(0, 0, engine::kCanvasWidth, engine::CanvasHeight(), underlay);
        return;
    }
    // This must come before the static layer's update, which asks HeldBack which buildings to
    // leave out of the bitmap.
    moving_.Update(scene);
    static_.heldBack = [this](const GameObject& o) { return moving_.HeldBack(o); };
    static_.Update(canvas, scene, *cam, pixelScale);
    canvas.save();
    // Cancels the canvas's own scale, so that one bitmap pixel falls on one device pixel: at a
    // pixelScale of 0.5 this scales by 2.
    canvas.scale(1 / pixelScale, 1 / pixelScale);
    const Canvas& ground = *static_.bitmap();
    if (static_.opaque()) {
        // The city's ground covers the canvas: copied, not blended, and only where nothing
        // opaque will lie over it.
        std::vector<PixelRect> shown{{0, 0, ground.width(), ground.height()}};
        // Each cover cuts what the earlier ones left. If the covers take up everything, the list
        // ends empty and no ground is copied.
        for (const PixelRect& c : covered) shown = pixels::Subtract(shown, c);
        for (const PixelRect& r : shown) {
            // Saved and restored for each rectangle, because clips add up: the second would
            // otherwise be cut by the first.
            canvas.save();
            if (!covered.empty()) {
                canvas.beginPath();
                canvas.rect(static_cast<float>(r.x), static_cast<float>(r.y),
                            static_cast<float>(r.w), static_cast<float>(r.h));
                canvas.clip();
                canvas.beginPath();
            }
            canvas.copyLayer(ground, 0, 0);
            canvas.restore();
        }
    } else {
        // The underlay is filled in canvas units, so the device pixel scale is dropped for it and
        // set again for the bitmap, which is blended on top.
        canvas.restore();
        canvas.fillRect(0, 0, engine::kCanvasWidth, engine::CanvasHeight(), underlay);
        canvas.save();
        canvas.scale(1 / pixelScale, 1 / pixelScale);
        canvas.drawLayer(ground, 0, 0);
    }
    canvas.restore();

    WorldShapes shapes(canvas, *cam);
    // Buildings in motion stand over the bitmap, far ones first, until they settle into it: a
    // pop-in redraws none of the bitmap while it grows.
    std::vector<const GameObject*> moving = moving_.shown();
    // Buildings of equal depth keep their order, so overlapping ones do not swap from frame to
    // frame.
    std::stable_sort(moving.begin(), moving.end(), [](const GameObject* a, const GameObject* b) {
        return a->position().z > b->position().z;
    });
    for (const GameObject* b : moving) shapes.Building(*b, *b->GetComponent<BuildingLook>());
    // A body or marker wholly under an opaque picture of the UI is left out.
    auto hidden = [&](const GameObject& o, float reach) {
        if (covered.empty()) return false;
        Vec2 p = shapes.At(o.position());
        // Rounded up with a pixel to spare: a reach of 41 at a pixelScale of 0.5 gives 22, so a
        // box 45 pixels wide. The box must lie within a single cover; one that straddles two is
        // still drawn.
        const int r = static_cast<int>(std::ceil(reach * pixelScale)) + 1;
        const PixelRect box{static_cast<int>(std::floor(p.x * pixelScale)) - r,
                            static_cast<int>(std::floor(p.y * pixelScale)) - r, 2 * r + 1,
                            2 * r + 1};
        return std::any_of(covered.begin(), covered.end(),
                           [&](const PixelRect& c) { return pixels::Contains(c, box); });
    };
    Gather(scene);
    for (const GameObject* o : things_.stations)
        if (o->activeInHierarchy() && !hidden(*o, shapes.StationReach(o->localScale.x)))
            stamps_.Station(canvas, shapes, *o, *o->GetComponent<StationLook>(), pixelScale);
    std::vector<const GameObject*> trains, texts;
    for (const GameObject* o : things_.trains)
        if (o->activeInHierarchy() && !hidden(*o, shapes.TrainReach(*o->GetComponent<TrainLook>())))
            trains.push_back(o);
    for (const GameObject* o : things_.texts)
        if (o->activeInHierarchy()) texts.push_back(o);
    // Carriages under their locomotives, golden trains on top.
    std::stable_sort(trains.begin(), trains.end(), [](const GameObject* a, const GameObject* b) {
        // The carriage test comes first, so a golden carriage too stays under the locomotives.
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
    for (const GameObject* o : things_.effects)
        if (auto* p = o->GetComponent<engine::ParticleEffect>();
            o->activeInHierarchy() && p->isPlaying())
            shapes.Effect(*o, *p, realtime);
    // A higher sortingOrder is drawn later and so ends on top; equal ones keep the scene's order.
    std::stable_sort(texts.begin(), texts.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<engine::WorldText>()->sortingOrder <
               b->GetComponent<engine::WorldText>()->sortingOrder;
    });
    for (const GameObject* t : texts)
        shapes.Text(*t, *t->GetComponent<engine::WorldText>(), &texts_, pixelScale);
}
