// The trigger pass of a city-sized scene: station zones, trains with carriages, and the rest of
// the scene's objects, which the pass must walk past cheaply.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Engine.h"

namespace {

// The pass never touches the store; the engine only needs one to exist.
class NoStore : public engine::PrefsBackend {
  public:
    std::unordered_map<std::string, engine::PrefValue> LoadAll() override { return {}; }
    void Write(bool, const std::vector<engine::PrefChange>&) override {}
};

struct City {
    engine::PreferencesStore store{std::make_unique<NoStore>()};
    engine::Engine eng{store};
    struct Train {
        engine::GameObject* object;
        float radius, phase;
    };
    std::vector<Train> trains;

    // Five round lines of eight stations each; five trains of three cars per line; `extras`
    // objects without colliders (buildings, UI).
    explicit City(int extras) {
        eng.RegisterScene("City", [](engine::Scene&) {});
        eng.LoadScene("City");
        engine::Scene& s = eng.scene();
        for (int line = 0; line < 5; ++line) {
            float r = 30.0f + 15 * line;
            for (int st = 0; st < 8; ++st) {
                auto& zone = s.Create("Station");
                float a = st * engine::kPi / 4;
                zone.localPosition = {r * std::cos(a), 0, r * std::sin(a)};
                engine::Collider::Sphere(zone, 2, true);
            }
            for (int t = 0; t < 5; ++t) {
                auto& train = s.Create("Train");
                for (int car = 0; car < 3; ++car)
                    engine::Collider::Box(train, {0.8f, 0.8f, 1.5f}).center = {0, 0, -3.2f * car};
                trains.push_back({&train, r, t * 2 * engine::kPi / 5});
            }
        }
        for (int i = 0; i < extras; ++i) s.Create("Building").localPosition = {i * 1.0f, 0, 0};
    }

    void Step(float time) {
        for (const Train& t : trains) {
            float a = time * 10 / t.radius + t.phase;  // 10 units a second round the line
            t.object->localPosition = {t.radius * std::cos(a), 0, t.radius * std::sin(a)};
            t.object->localEulerAngles.y = -a / engine::kDegToRad;
        }
    }
};

void BM_TriggerPass(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    float time = 0;
    for (auto _ : state) {
        time += engine::kFixedStep;
        city.Step(time);
        city.eng.physics().TriggerPass(city.eng.scene());
    }
    benchmark::DoNotOptimize(city.eng.physics().insideCount());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TriggerPass)->Arg(0)->Arg(500);

}  // namespace
