#pragma once
// The base of the three city-wide upgrade buttons: the face coloured when the price is covered,
// grey when it is not, and the maximum image instead of the face at the limit.
#include <array>

#include "economy/RankedAmount.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MainUpgButton : public engine::ComponentOf<MainUpgButton> {
  public:
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};

    engine::Image* background = nullptr;
    engine::Image* maxUpgImg = nullptr;
    std::array<engine::Text*, 2> texts{};  // the label, then the price
    engine::Color textColor;               // the label's colour as set up

    // Finds the parts by their child names ("Image", "MaxUpgImg"; under the face "Text" and
    // "UpgPriceText") unless the scene set them, records the label colour, then checks once.
    void Start() override;
    void SetComponents();
    virtual void ButtonCheck() {}

  protected:
    // The three states every city-wide button shows, from its own level, limit and price.
    void Show(bool belowLimit, RankedAmount price);

  private:
    bool found_ = false;
};
