#pragma once
// The gem train's object, made by the first scene that needs it and then kept across scenes.
namespace engine {
class Scene;
}

// Makes the kept "GemTrain" object with its countdown unless the app has one already.
void MakeGemTrainIfMissing(engine::Scene& scene);
