#pragma once
// The layout the bonus panels share (level-up, golden metro, timed boost, offline earnings): a
// dark card a little above the middle of a dimmed panel and, at its foot, the plain take button
// with, beside it, the green button that pays more for an advertisement, hidden until one is
// ready (its text first, then its play icon: the text is the button's for the scripts).
#include <string>

#include "ads/AdOffer.h"
#include "platform/Ui.h"

engine::GameObject& BonusCard(engine::GameObject& panel, const std::string& name, float height);

// The two buttons, as the offer of the card's plain `amount`; `icon` (a picture id, "Coin") follows
// the ad's amount, as it follows the plain one.
AdOffer AddBonusButtons(engine::GameObject& card, engine::Text& amount, const std::string& takeName,
                        const std::string& adName, const std::string& adTextName,
                        const std::string& icon = "");
