#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "FakeAdSdk.h"
#include "ads/AdsManager.h"
#include "ads/MaxAdNetwork.h"
#include "ads_sdk/AdMediationSdk.h"
#include "core/Core.h"

namespace tf::test {

// An engine with the ad service and its adapter over a FakeAdSdk.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;

    AdsFixture() {
        auto fake = std::make_unique<FakeAdSdk>();
        sdk = fake.get();
        AdMediationSdk::Install(std::move(fake));
        GameObject* go = GameObject::Create("Ads");
        network = go->AddComponent<MaxAdNetwork>();
        ads = go->AddComponent<AdsManager>();
        ads->maxAdNetwork = network;
    }
    ~AdsFixture() override { AdMediationSdk::Reset(); }

    void Run(float seconds, float dt = kDt) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }

    // A reward callback that records every answer it gets.
    RewardCallback Recorder(std::vector<bool>& answers) {
        return [&answers](bool v) { answers.push_back(v); };
    }

    Engine engine;
    FakeAdSdk* sdk = nullptr;
    MaxAdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace tf::test
