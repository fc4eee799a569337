#pragma once
// A world with a data folder of its own, a catalogue server on 127.0.0.1 and the log captured.
// Promotions are made with the widgets their scene gives them; frames are stepped until what
// a test waits for holds, with real time passing for the network's answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "CatalogueServer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Widgets.h"
#include "promo/PromoDownloads.h"
#include "promo/PromotionHandler.h"
#include "testkit/TempFolder.h"

namespace rl::test {

inline constexpr const char* OwnId = AppInfo::kIdentifier;
inline const std::string DetailsPage = "https://play.google.com/store/apps/details?id=";

class PromoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::setCurrent(data.path());
        UrlOpener::setHeadless(true);
        Random::seed(11);
        newWorld();
    }
    void TearDown() override {
        world.reset();
        UrlOpener::setHeadless(false);
    }

    // A new run of the game: the files stay, everything else starts afresh.
    void newWorld() {
        world.reset();
        world = std::make_unique<World>();
    }

    template <class H> H* addPromotion(const std::string& path, float timeoutSeconds = 5.0f) {
        GameObject* root = world->createObject("Promotion", nullptr, false);
        auto* image = world->createObject("PromoImage", &root->transform())->addComponent<Image>();
        image->setEnabled(false);
        auto* play = world->createObject("PlayBtn", &root->transform())->addComponent<Button>();
        GameObject* close = world->createObject("closeBtn", &root->transform(), false);
        auto* handler = root->addComponent<H>();
        handler->configFileUrl = server.url(path);
        handler->timeoutSeconds = timeoutSeconds;
        handler->PromoImage = image;
        handler->PlayBtn = play;
        handler->closeButton = close;
        root->setActive(true);
        return handler;
    }

    // Steps frames until `done` holds (checked after each frame); false after 20 s.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            world->step(1.0f / 60.0f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    // Until the handler has nothing left to do: start, download, icons, pick.
    bool settle(const Component& handler) {
        return runUntil([&] { return handler.runningSequenceCount() == 0; });
    }

    std::optional<std::string> file(const std::string& name) const {
        return Files(data.path()).readText(name);
    }
    bool exists(const std::string& name) const { return Files(data.path()).exists(name); }
    int downloadsStarted() const { return PromoDownloads::of(*world).cataloguesStarted; }

    // Lines logged with `level` that start with `start` and hold `part`.
    int logged(LogLevel level, const std::string& start, const std::string& part = "") const {
        int count = 0;
        for (const auto& [l, line] : log.lines)
            if (l == level && line.starts_with(start) && line.find(part) != std::string::npos)
                ++count;
        return count;
    }

    TempFolder data;
    CatalogueServer server;
    CapturingSink log;
    std::unique_ptr<World> world;
};

} // namespace rl::test
