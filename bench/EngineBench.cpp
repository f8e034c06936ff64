// One frame of the engine loop: 200 objects that move every frame and 50 routines waiting on
// game time, real time and frames.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "platform/Engine.h"
#include "platform/desktop/DataDir.h"

namespace {

// Wrapping from just past 50 back to -50 keeps x bounded however many frames the benchmark runs,
// while each update still changes the position.
struct Drifter : engine::ComponentOf<Drifter> {
    void Update() override {
        gameObject().localPosition.x += time().deltaTime;
        if (gameObject().localPosition.x > 50) gameObject().localPosition.x = -50;
    }
};

struct Pulser : engine::ComponentOf<Pulser> {
    int beats = 0;
    // Loops without ever returning, so a started routine keeps waiting for the whole run. Kind 0
    // waits on game time, 1 on real time, and any other value resumes on the next frame.
    engine::Routine Beat(int kind) {
        for (;;) {
            ++beats;
            if (kind == 0)
                co_await engine::WaitSeconds{0.1};
            else if (kind == 1)
                co_await engine::WaitRealtime{0.25};
            else
                co_await engine::NextFrame{};
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    bench::ScratchFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        auto store = engine::OpenPreferences(folder.path(), bench::QuietLog());
        // Declared after the store it refers to, so it is destroyed first.
        engine::Engine eng(*store);
        eng.RegisterScene("Bench", [](engine::Scene& s) {
            for (int i = 0; i < 200; ++i) {
                auto& o = s.Create("Object" + std::to_string(i));
                // Object 137, for example, starts at x = -13 and z = 13; x spans -50 to 49, inside
                // the range Drifter wraps in.
                o.localPosition = {static_cast<float>(i % 100 - 50), 0, static_cast<float>(i / 10)};
                o.AddComponent<Drifter>();
            }
            auto& host = s.Create("Routines");
            host.AddComponent<Pulser>();
        });
        eng.LoadScene("Bench");
        eng.Tick(engine::kFixedStep);
        auto* pulser = eng.scene().FindObjectOfType<Pulser>();
        // All fifty share one Pulser and its beats counter: 17 of kind 0, 17 of kind 1 and 16 of
        // kind 2.
        for (int i = 0; i < 50; ++i) pulser->StartRoutine(pulser->Beat(i % 3));
        for (auto _ : state) eng.Tick(engine::kFixedStep);
        state.counters["routines"] = eng.routines().running();
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
