// The gem train's side of the map: its panel's two faces, the stop list and its totals, the
// unlock, the slide of the panel, and the collect dialog.
#include <algorithm>

#include "ads/AdsManager.h"
#include "economy/MoneyManager.h"
#include "economy/PrefKeys.h"
#include "platform/Engine.h"
#include "sound/SoundNames.h"
#include "worldmap/GemTrainController.h"
#include "worldmap/GemTrip.h"
#include "worldmap/WorldMapController.h"

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(engine::Text* t, const std::string& text) {
    if (t) t->text = text;
}

bool Unlocked(const engine::PreferencesStore& prefs) {
    return prefs.GetInt(PrefKeys::GemTrainUnlocked, 0) == 1;
}

}  // namespace

// Handles three states: gems waiting, a countdown already running, which is left to write its own
// text, and no countdown, where the remaining time is worked out here.
void WorldMapController::GemTrainStart() {
    GemTrainPanelView& g = view.gemTrain;
    GemTrainController* train = GemTrainController::instance;
    const int stop = prefs().GetInt(PrefKeys::StopNum, 0);
    if (train) {
        train->LinkMap(g.TimerText, g.NextStopText, g.CollectButton);
        if (train->GemsReady()) {
            train->ShowGemsReady();
        } else if (!GemTrainController::TimerCor.Running()) {
            // Nothing counts down until the next catch-up: show where the trip stands.
            const float left =
                gem_trip::TripSeconds(stop) - prefs().GetFloat(PrefKeys::ElapsedSeconds, 0);
            // At stop 2 a trip lasts 900 + 120 = 1020 seconds, so with 200 elapsed the text shows
            // 820 seconds left, 00:13:40.
            SetText(g.TimerText, gem_trip::CountdownText(left));
            train->ColourCollectButton(false);
        }
    }
    SetText(g.ReadyGemsText, std::to_string(gem_trip::StopGems(stop)));
}

// Takes StopNum from preferences again, so a caller that changes the stop must store it first.
void WorldMapController::SetMainPanels() {
    GemTrainPanelView& g = view.gemTrain;
    StopNum = prefs().GetInt(PrefKeys::StopNum, 0);
    if (Unlocked(prefs())) {
        const int city = gem_trip::StopCity(StopNum, UnlockedCity);
        // The sprites start with city 1, hence the index one lower. When no city matches the stop,
        // the picture stays as it was.
        if (g.NextStopImage && city >= 1) g.NextStopImage->sprite = view.CitySprites[city - 1];
        Show(g.GemTrainUnlocked, true);
        Show(g.GemTrainLocked, false);
        return;
    }
    Show(g.GemTrainUnlocked, false);
    Show(g.GemTrainLocked, true);
    // With only the first city owned there is no stop to travel to, so unlocking is not offered.
    if (boughtCities == 0) {
        Show(g.UnlockButton, false);
        return;
    }
    Show(g.UnlockButton, true);
    if (prefs().GetInt(PrefKeys::Indexed(PrefKeys::PassedTutors, 4), 0) == 0)
        Show(g.UnlockTutorPan, true);
}

// Clears the rows first so that the mark of the previous stop does not linger. With cities 2 and 5
// bought, rows 1 and 4 show, and StopNum 1 marks row 4.
void WorldMapController::SetCityPanels() {
    auto& rows = view.gemTrain.CityPanels;
    for (StopRowView& r : rows) {
        Show(r.row, false);
        Show(r.NextStopMark, false);
    }
    // Row k is city k + 1's, shown while it is owned.
    for (int k = 0; k < kMapStops; ++k) Show(rows[k].row, UnlockedCity[k + 1] == 1);
    if (const int city = gem_trip::StopCity(StopNum, UnlockedCity); city >= 1)
        Show(rows[city - 1].NextStopMark, true);
}

void WorldMapController::CalculateTotalData() {
    GemTrainPanelView& g = view.gemTrain;
    int gems = 0;
    float minutes = 0;
    for (int k = 0; k < kMapStops; ++k) {
        // Rows go by city but times and gems go by stop number. With cities 2 and 5 bought, they
        // are stops 0 and 1: 15 and 16 minutes, 10 and 12 gems, 31 minutes and 22 gems in total.
        // Rows of cities not owned keep their old texts and add nothing.
        const int stop = gem_trip::CityStop(k + 1, UnlockedCity);
        if (stop < 0) continue;
        const int tripMinutes = static_cast<int>(gem_trip::TripSeconds(stop)) / 60;
        SetText(g.CityPanels[k].GemsText, std::to_string(gem_trip::StopGems(stop)));
        SetText(g.CityPanels[k].TimeText, std::to_string(tripMinutes) + ":00");
        gems += gem_trip::StopGems(stop);
        minutes += static_cast<float>(tripMinutes);
    }
    SetText(g.TotalGemsText, std::to_string(gems));
    SetText(g.TotalTimeText, GetTimeWithMinutes(minutes));
}

std::string WorldMapController::GetTimeWithMinutes(float minutes) {
    return gem_trip::HoursAndMinutes(minutes);
}

// The unlocked flag is stored before SetMainPanels, which reads it to choose the panel's face.
void WorldMapController::UnlockGemTrain() {
    prefs().SetInt(PrefKeys::GemTrainUnlocked, 1);
    prefs().SetInt(PrefKeys::Indexed(PrefKeys::PassedTutors, 4), 1);
    if (GemTrainController* train = GemTrainController::instance)
        train->StartTimer(gem_trip::TripSeconds(StopNum));
    SetMainPanels();
    SetCityPanels();
    CalculateTotalData();
}

void WorldMapController::OpenGemTrainPanel() {
    if (!Unlocked(prefs())) return;
    GemTrainPanelView& g = view.gemTrain;
    gemTrainOpened = !gemTrainOpened;
    if (g.GemTrainPanel) {
        // A slide still under way is stopped first, so that two tweens do not pull the panel
        // towards different heights.
        engine().tweens().Kill(*g.GemTrainPanel);
        const float x = g.GemTrainPanel->GetComponent<engine::UiRect>()->anchoredPosition.x;
        const float top = gemTrainOpened ? kPanelOpenTop : kPanelClosedTop;
        engine().tweens().MoveAnchored(*g.GemTrainPanel, {x, -top}, kPanelSlideSeconds);
    }
    if (g.InfoImg) g.InfoImg->sprite = gemTrainOpened ? view.CloseSprite : view.InfoSprite;
}

// Up is negative here: -50 opens a closed panel and does nothing to an open one.
void WorldMapController::DragGemTrainPanel(float dy) {
    constexpr float kSwipe = 40;  // less is a tap that wandered, not a drag
    if ((dy < -kSwipe && !gemTrainOpened) || (dy > kSwipe && gemTrainOpened)) OpenGemTrainPanel();
}

void WorldMapController::GetGemsPanelOpen() {
    if (prefs().GetInt(PrefKeys::GemsReady, 0) != 1) return;
    GemTrainPanelView& g = view.gemTrain;
    SetText(g.CollectGemsText, std::to_string(gem_trip::StopGems(StopNum)));
    // The ad's offer is three times the plain amount: at stop 1, 36 gems instead of 12.
    g.collectOffer.Offer(AdOffer::AdReady(), std::to_string(3 * gem_trip::StopGems(StopNum)));
    scene().panels().Open(g.GemsPanel);
}

void WorldMapController::CollectGems(int x) {
    // Gems are paid once per stop: a second press or a late ad reward finds none waiting.
    if (prefs().GetInt(PrefKeys::GemsReady, 0) != 1) return;
    GemTrainPanelView& g = view.gemTrain;
    // `x` multiplies the payment: stop 3 with `x` 3 pays (6 + 10) * 3 = 48. The stored stop is
    // read before it advances below, so the pay is for the trip just finished.
    const int gems = (2 * prefs().GetInt(PrefKeys::StopNum, 0) + 10) * x;
    if (moneyManager)
        moneyManager->AddOrRemoveGems(gems);
    else
        prefs().SetInt(PrefKeys::Gems, prefs().GetInt(PrefKeys::Gems, 0) + gems);
    engine().audio().PlaySound(sound::kGems);

    SetText(g.TimerText, "Next stop in: ");
    SetText(g.NextStopText, "Next stop:");
    if (g.CollectButton) {
        if (auto* img = g.CollectButton->GetComponent<engine::Image>()) img->color = kGrey;
        if (auto* pulse = g.CollectButton->GetComponent<engine::Animator>())
            pulse->SetBool("Scale", false);
        // The pulse may be stopped in mid-swing, so the button is put back to full size.
        g.CollectButton->localScale = engine::Vec3::One();
    }
    // Clearing the flag is what makes a second call return at the top.
    prefs().SetInt(PrefKeys::GemsReady, 0);
    StopNum = gem_trip::NextStop(StopNum, boughtCities);
    // Must be stored before SetMainPanels, which would otherwise load the old stop back into
    // StopNum. With 3 bought cities, stop 1 leads to 2, and 2 back to 0.
    prefs().SetInt(PrefKeys::StopNum, StopNum);
    SetMainPanels();
    SetCityPanels();
    CalculateTotalData();
    // The new trip is timed with the advanced stop, as its length depends on the stop number.
    if (GemTrainController* train = GemTrainController::instance)
        train->StartTimer(gem_trip::TripSeconds(StopNum));
    SetText(g.ReadyGemsText, std::to_string(gem_trip::StopGems(StopNum)));
    scene().panels().Close(g.GemsPanel);
}

// Only asks for the ad and pays nothing itself; without an ads manager the press has no effect.
void WorldMapController::CollectGemsWithAd() {
    if (AdsManager* ads = AdsManager::instance) ads->ShowRewarded("GemTrainBonus");
}
