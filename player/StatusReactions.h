#pragma once

namespace tf {

// What the other behaviours of a creature do when its status rules act on
// it. A component on the same object as a StatusC implements the calls it
// cares about (the chase AI and the patrol companion do), so the status
// rules reach them without knowing their types.
class StatusReactions {
public:
    virtual ~StatusReactions() = default;
    // The creature tagged "Enemy" has died.
    virtual void OnStatusDeath() {}
    // The creature has been frozen in ice: it stops wandering for the while.
    virtual void OnStatusIced() {}
};

}  // namespace tf
