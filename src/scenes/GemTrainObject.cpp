/*
 * Creates the gem train's object unless one is found, so repeated calls add no second train.
 */
#include "scenes/GemTrainObject.h"

#include "platform/Scene.h"
#include "worldmap/GemTrainController.h"

void MakeGemTrainIfMissing(engine::Scene& scene) {
    if (scene.FindObjectOfType<GemTrainController>()) return;
    engine::GameObject& train = scene.Create("GemTrain");
    train.AddComponent<GemTrainController>();
    // Without this the train would not outlast its scene.
    scene.Keep(train);
}
