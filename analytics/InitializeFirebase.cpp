#include "analytics/InitializeFirebase.h"

#include <string>

#include "analytics_sdk/AnalyticsSdk.h"

namespace tf {

void InitializeFirebase::Start() {
    auto answer = std::make_shared<std::atomic<int>>(kNoAnswer);
    answer_ = answer;
    // The answer comes on a worker thread; it only lands in the shared slot,
    // so it is harmless even if this component is gone by then.
    AnalyticsSdk::Get().CheckAndFixDependenciesAsync(
        [answer](DependencyStatus status) { answer->store(static_cast<int>(status)); });
}

void InitializeFirebase::Update() {
    if (!answer_) {
        return;
    }
    const int value = answer_->load();
    if (value == kNoAnswer) {
        return;
    }
    answer_.reset();
    const auto status = static_cast<DependencyStatus>(value);
    if (status == DependencyStatus::Available) {
        IAnalyticsSdk& sdk = AnalyticsSdk::Get();
        sdk.SetReportUncaughtExceptionsAsFatal(true);
        sdk.SetAnalyticsCollectionEnabled(true);
    } else {
        Log::Error("Could not resolve all Firebase dependencies: " +
                   std::string(DependencyStatusName(status)));
    }
}

void InitializeFirebase::Reflect(TypeBuilder<InitializeFirebase>&) {}

TF_REGISTER(InitializeFirebase)

}  // namespace tf
