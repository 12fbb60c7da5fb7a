#pragma once

#include <string>
#include <vector>

namespace tf {

// One named text value attached to an analytics event.
struct EventParameter {
    std::string name;
    std::string value;
};

// An event's parameters in the order the caller gave them. A name given
// twice keeps its last value.
using EventParameters = std::vector<EventParameter>;

}  // namespace tf
