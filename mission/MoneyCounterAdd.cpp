/*
 * Runs the win panel's count-up as a timed chain. Enabling the component schedules two calls by
 * the names exposed in onCreate: one shows the stars, the later one starts the countUp sequence.
 * That sequence awaits countUpOne for one figure at a time, because the running total in tempMoney
 * is shared between them. The buttons and the payment come after the last figure.
 */
#include "mission/MoneyCounterAdd.h"

#include <string>

#include "engine/core/ValueRegistry.h"
#include "mission/UiHelpers.h"
#include "state/Coins.h"
#include "state/GlobalConstant.h"

namespace rl {

void MoneyCounterAdd::onCreate() {
    expose("StartOn", [this] { StartOn(); });
    expose("ScoreCounter", [this] { ScoreCounter(); });
}

void MoneyCounterAdd::onEnable() {
    invoke("StartOn", StarsDelay);
    invoke("ScoreCounter", CountUpDelay);
}

void MoneyCounterAdd::StartOn() {
    show(startsObj, "MoneyCounterAdd.startsObj");
}

void MoneyCounterAdd::ScoreCounter() {
    startSequence("ScoreCounter", countUp());
}

// 250 in 20 steps gives a step of 12 and a rest of 10; 7 in 10 steps gives 0 and 7. With no steps
// the whole value is the rest, which avoids a division by zero and shows the figure at once.
MoneyCounterAdd::Steps MoneyCounterAdd::split(int value, int steps) {
    if (steps == 0) return {0, value};
    return {value / steps, value % steps};
}

Sequence MoneyCounterAdd::countUp() {
    if (totalKill) totalKill->text = std::to_string(GlobalConstant::animalsKilled);
    for (size_t i = 0; i < addCointList.size(); ++i)
        co_await countUpOne(i, addCointList[i]);
    show(AllButton, "MoneyCounterAdd.AllButton");
    // The payment is rewardCount, not the sum of the figures shown.
    addSavedCoins(GlobalConstant::rewardCount);
    // Emptied so that a later run doesn't count the same figures again.
    addCointList.clear();
}

Sequence MoneyCounterAdd::countUpOne(size_t index, int value) {
    const Steps steps = split(value, numOfiteration);
    tempMoney = 0;
    if (coinsSource) coinsSource->play();
    for (int i = 0; i < numOfiteration; ++i) {
        tempMoney += steps.step;
        showTempMoney(index);
        co_await wait(rate);
    }
    // Integer division drops the rest, so it is added here: 20 steps of 12 reach 240, and the 10
    // left make 250.
    tempMoney += steps.rest;
    showTempMoney(index);
    if (coinsSource) coinsSource->stop();
}

void MoneyCounterAdd::showTempMoney(size_t index) {
    if (index < rewradMoneyText.size() && rewradMoneyText[index])
        rewradMoneyText[index]->text = std::to_string(tempMoney);
    else
        reportMissing("MoneyCounterAdd.rewradMoneyText[" + std::to_string(index) + "]");
}

void MoneyCounterAdd::registerValues() {
    FieldTable<MoneyCounterAdd>()
        .field("numOfiteration", &MoneyCounterAdd::numOfiteration)
        .field("rate", &MoneyCounterAdd::rate)
        .field("tempMoney", &MoneyCounterAdd::tempMoney)
        .computed("addCointList",
                  [](MoneyCounterAdd& c) {
                      Value::Array figures(c.addCointList.begin(), c.addCointList.end());
                      return Value(std::move(figures));
                  })
        .registerAs("MoneyCounterAdd");
}

} // namespace rl
