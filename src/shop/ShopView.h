#pragma once
// The controls of the gem shop, built by the scene and handed to the shop: the panel and its
// content, the six buy buttons (three cash offers, then three multipliers) with their price
// texts, what each cash offer pays and each multiplier's countdown.
#include <array>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

struct ShopView {
    static constexpr int kOffers = 3;  // of each kind
    static constexpr int kButtons = 2 * kOffers;

    engine::GameObject* ShopPanel = nullptr;
    engine::GameObject* ShopContent = nullptr;
    // By button: cash offers 0..2 ("CashOfferBut0".."2"), then multipliers 0..2
    // ("MultiplierBut0".."2"); each face, and the price text on it.
    std::array<engine::Image*, kButtons> Buttons{};
    std::array<engine::Text*, kButtons> ButtonTexts{};
    std::array<engine::Text*, kOffers> CashOfferTexts{};
    std::array<engine::Text*, kOffers> MultiplierTimerTexts{};
};
