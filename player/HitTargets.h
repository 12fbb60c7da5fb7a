#pragma once

namespace tf {

// What the hit rules wear down besides creatures. The world's structures
// and props implement these, so an attack reaches them without the hit rules
// knowing the world's types.

// A boat, jet ski or building with hit points.
class DamageableStructure {
public:
    virtual ~DamageableStructure() = default;
    virtual void LoseHealth(int amount) = 0;
    // Gives way once its health has run out.
    virtual void CheckHealth() = 0;
};

// A prop on the shore that the shark smashes.
class SmashableProp {
public:
    virtual ~SmashableProp() = default;
    virtual void DestroyProp(bool byPlayer) = 0;
};

}  // namespace tf
