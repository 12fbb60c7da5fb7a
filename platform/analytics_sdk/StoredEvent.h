#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tf {

// One row of the local event store.
struct StoredEvent {
    // Order of arrival, given by the store; larger is later.
    std::int64_t id = 0;
    // When it was stored: UTC, ISO 8601 with milliseconds ("2024-05-01T12:34:56.789Z").
    std::string time;
    // The SDK it came through: "analytics", "revenue" or "crash".
    std::string channel;
    std::string name;
    // A JSON object of text values, "{}" when there are none.
    std::string parameters = "{}";
    // The revenue of an ad impression; absent for every other event.
    std::optional<double> revenue;
};

}  // namespace tf
