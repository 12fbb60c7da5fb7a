#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Engine.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/PhysicsDebug.h"

namespace tf {

class CharacterController;
class Rigidbody;

// How a Bullet object moves: not at all (static colliders), by game code
// (controllers, kinematic bodies and what moves with them) or by the
// simulation (dynamic bodies and the triggers they carry).
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// The physics world of one engine: a Bullet dynamics world holding every
// enabled collider and rigid body of the scene.
//
// Each physics step (EngineSystem::FixedStep, after FixedUpdate):
//  1. sync: colliders that joined or left are placed, shapes whose
//     measurements changed are rebuilt, and every pose that game code sets
//     through transforms (static, kinematic, triggers, controllers) is pushed
//     to Bullet, with the forces and velocities rigid bodies were given;
//  2. Bullet steps by Time::fixedDeltaTime;
//  3. dynamic bodies write their poses back to their transforms;
//  4. touching pairs are read from Bullet's contact manifolds and compared
//     with those of the last step, giving Enter, Stay (triggers) and Exit;
//  5. the callbacks go out in the order of the pairs.
//
// Bullet's broadphase only pairs what may report: nothing pairs two static
// colliders, two parts of the same body, or colliders told to ignore each
// other. Pair bookkeeping reuses its buffers, so a steady scene does not
// allocate per step.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep() override;

    // Outlines of every collider, coloured by PhysicsDebugColors.
    void DebugDraw(PhysicsDebugSink& sink);

    int colliderCount() const { return colliders_; }
    int bodyCount() const { return bodies_; }
    // Ongoing trigger and collision contacts.
    int contactPairCount() const { return static_cast<int>(pairs_.size()); }
    // Pairs the broadphase keeps (before any contact is found).
    int broadphasePairCount() const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }

    // For components and Physics.
    void AddCollider(Collider& c);
    // notify: send Exit for the collider's contacts (not while it is being
    // torn down outside the engine's life cycle).
    void RemoveCollider(Collider& c, bool notify = true);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb, bool notify = true);
    bool IsSleeping(const Rigidbody& rb) const;
    // Brings Bullet up to date when something joined or left since the last
    // sync (queries and moves call it; the physics step always syncs).
    void EnsureSynced() {
        if (dirty_) {
            Sync();
        }
    }
    void Sync();
    Bounds BoundsOf(const Collider& c) const;
    Rigidbody* RigidbodyOf(const Collider& c) const;
    void BodyStateChanged() { dirty_ = true; }

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit);
    int OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers,
                      std::vector<Collider*>& out);
    void SetIgnore(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    CollisionFlags MoveController(CharacterController& cc, Vector3 motion);

private:
    class PairFilter;
    class DebugDrawer;
    struct HitFilter;  // physics/HitFilter.h

    // Broadphase groups; each kind's mask names the kinds it pairs with.
    enum Group : int {
        kStatic = 1,
        kStaticTrigger = 2,
        kKinematic = 4,
        kKinematicTrigger = 8,
        kDynamic = 16,
        kDynamicTrigger = 32,
        kSolids = kStatic | kKinematic | kDynamic,
        kTriggers = kStaticTrigger | kKinematicTrigger | kDynamicTrigger,
        kEverything = kSolids | kTriggers,
    };
    static int GroupOf(Motion m, bool trigger);
    static int MaskOf(int group);

    // Hot fields first: the sync walks every entry each step.
    struct Entry {
        enum class Kind : uint8_t { Free, Collider, Body };
        Kind kind = Kind::Free;
        Motion motion = Motion::Static;
        bool trigger = false;
        bool controller = false;
        bool placed = false;       // given its place: its own object, or a part of a body
        bool inWorld = false;      // its own object is in the Bullet world
        bool ownObject = false;    // has its own object (else a part of a body)
        bool posed = false;        // pos and rot hold a pose
        bool resolve = false;      // look for its owner again at the next sync
        bool shapeFailed = false;  // Describe gave a shape CreateShape could not build
        bool compoundDirty = false;
        bool kinematic = false;  // bodies
        // The body or controller entry this collider moves with (a controller
        // names itself), or -1.
        int32_t owner = -1;
        // What the sync reads of quiet scenery, together: the transform and
        // collider, and the fields it compares with theirs.
        Transform* transform = nullptr;  // the component's
        Collider* collider = nullptr;
        ShapeDesc desc;
        // The collider's scale (absolute) and center as the last sync saw them.
        Vector3 scale{1, 1, 1};
        Vector3 center{0, 0, 0};
        // The collider's shape (primitives shared between colliders of one
        // size); for bodies, their compound.
        std::shared_ptr<btCollisionShape> shape;
        Rigidbody* rigidbody = nullptr;
        std::unique_ptr<btCollisionObject> object;  // for bodies, the btRigidBody
        // The transform pose last seen: world for own objects and bodies,
        // relative to the body for its parts.
        Vector3 pos{0, 0, 0};
        Quaternion rot{1, 0, 0, 0};
        Transform* parent = nullptr;  // to notice re-parenting
        Transform* root = nullptr;
        uint32_t pairRefs = 0;   // pairs that name this entry
        uint32_t riders = 0;     // colliders that name this entry as their owner
        uint32_t queryMark = 0;  // de-duplicates query results
        int group = 0;
        // Bodies: their solid colliders, those in the compound (in its child
        // order) and the settings last given to Bullet.
        std::vector<int32_t> parts;
        std::vector<int32_t> children;
        float mass = -1;
        float drag = -1, angularDrag = -1;
        bool useGravity = true;
        bool freezeRotation = false;
        int constraints = -1;
        Vector3 gravity{0, 0, 0};
        Vector3 stepLinear{0, 0, 0}, stepAngular{0, 0, 0};  // velocity as the step began
    };

    // A pair of entries in contact. key = lo << 33 | hi << 1 | solid, so
    // sorted pairs group by their lower entry; lo and hi name the Bullet
    // objects, repLo and repHi the colliders that stand for them (for a body,
    // the part that touched).
    struct Pair {
        uint64_t key = 0;
        int32_t repLo = -1, repHi = -1;
        bool delivered = false;  // its Enter went out
        bool dead = false;       // ended during dispatch; dropped after it
    };
    struct Touch {
        uint64_t key;
        int32_t repLo, repHi;
        const btPersistentManifold* manifold;
    };
    enum class EventType : uint8_t { Enter, Stay, Exit };
    struct Event {
        Pair pair;
        int32_t index;     // in pairs_, for Enter and Stay
        int32_t contacts;  // in contacts_, for a solid Enter; -1 otherwise
        EventType type;
        bool cancelled;
    };
    // Contact data of a solid Enter, taken from the manifold before any
    // callback can change the world.
    struct ContactSet {
        struct Point {
            Vector3 point;
            Vector3 normalHiToLo;
            float separation;
        };
        std::array<Point, 4> points;
        int count = 0;
        Vector3 velocityLo{0, 0, 0}, velocityHi{0, 0, 0};
    };

    static int32_t LoOf(uint64_t key) { return static_cast<int32_t>(key >> 33); }
    static int32_t HiOf(uint64_t key) { return static_cast<int32_t>((key >> 1) & 0xffffffffu); }
    static bool IsSolidKey(uint64_t key) { return (key & 1) != 0; }
    static uint64_t MakeKey(int32_t lo, int32_t hi, bool solid) {
        return (static_cast<uint64_t>(lo) << 33) | (static_cast<uint64_t>(hi) << 1) |
               (solid ? 1u : 0u);
    }

    // Slots.
    int32_t AllocSlot();
    void FreeSlot(int32_t slot);
    bool AliveCollider(int32_t slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < entries_.size() &&
               entries_[slot].kind == Entry::Kind::Collider && entries_[slot].collider;
    }
    int32_t OwnerKey(int32_t slot) const {
        return entries_[slot].owner >= 0 ? entries_[slot].owner : slot;
    }
    int32_t PartOf(int32_t slot, int index) const;
    int32_t SlotOfWrapper(const btCollisionObjectWrapper* w) const;
    uint32_t LayerBits(int32_t slot) const;
    bool EntriesIgnored(int32_t a, int32_t b) const;
    // Whether colliders of the two entries were told to ignore each other
    // (cheap while no pair is ignored).
    bool PairIgnored(int32_t a, int32_t b) const {
        return !ignored_.empty() && EntriesIgnored(a, b);
    }

    // Sync.
    int32_t FindOwner(Collider& c) const;
    // A controller a Move has already brought up to date since the last sync.
    bool SyncedByMove(const Entry& e) const;
    // Whether the sync must look at a collider again: it is new or looks for
    // its owner, it moves with a rigid body, or its transform (see
    // Transform::changeStamp) or its own fields changed since the last sync.
    // Scenery that nothing moves costs a few compares per step.
    bool NeedsSync(const Entry& e, uint64_t since) const;
    void SyncBodySettings(int32_t slot);
    void SyncCollider(int32_t slot);
    // Colliders on t and below it look for their owner again (a body or
    // controller joined there).
    void ResolveBelow(const Transform& t);
    // Colliders riding on owner look for another one (it is leaving).
    void ReleaseRiders(int32_t owner);
    void SyncBodyPose(int32_t slot);
    void RebuildCompound(int32_t slot);
    void PlaceOwnObject(Entry& e, int32_t slot, Motion motion, bool trigger);
    void TakeOutOfWorld(Entry& e);
    void DetachPart(int32_t slot);
    void ApplyBodyFlags(Entry& e);
    void WakeBodiesNear(const btCollisionObject& obj);
    Vector3 BodyVelocityAt(int32_t slot, Vector3 point) const;
    void WriteBack();

    // Contacts.
    void CollectTouches();
    void MergePairs();
    void DispatchEvents();
    void CompactPairs();
    void RefPair(const Pair& p, int delta);
    // Ends every pair that names slot (as a Bullet object or as the collider
    // standing for one); notify sends their Exit.
    void EndPairsOf(int32_t slot, bool notify = true);
    void EndPairBetween(int32_t a, int32_t b);
    void DeliverExits(size_t from);
    // index: the pair's place in pairs_ for Enter and Stay (delivery stops
    // if it ends meanwhile), -1 for Exit.
    void Deliver(const Pair& p, EventType type, const ContactSet* contacts, int32_t index);
    void SendToSide(const Pair& p, bool loSide, EventType type, const ContactSet* contacts,
                    int32_t index);
    static bool Names(const Pair& p, int32_t slot) {
        return LoOf(p.key) == slot || HiOf(p.key) == slot || p.repLo == slot || p.repHi == slot;
    }
    int32_t ObjectSlotOf(int32_t slot) const;
    Rigidbody* RigidbodyOfSlot(int32_t slot) const;
    void FillContacts(const Touch& t, ContactSet& out) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionShape> emptyShape_;

    std::vector<Entry> entries_;
    std::vector<int32_t> bodySlots_;  // the bodies' entries, in slot order
    std::vector<int32_t> freeSlots_;
    std::vector<int32_t> deferredFree_;  // freed during dispatch, reused after it
    int colliders_ = 0;
    int bodies_ = 0;
    bool dirty_ = false;
    uint32_t syncStamp_ = 1;  // counts syncs
    uint64_t seenEpoch_ = 0;  // the transform change epoch the last sync ended
    Vector3 gravity_{0, 0, 0};
    // Shapes that compounds may still point at until they are rebuilt.
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes_;
    // Boxes, spheres and capsules by their measurements, shared.
    struct ShapeKeyHash {
        size_t operator()(const ShapeDesc& d) const;
    };
    std::unordered_map<ShapeDesc, std::weak_ptr<btCollisionShape>, ShapeKeyHash> sharedShapes_;
    std::shared_ptr<btCollisionShape> ShapeFor(const Collider& c, const ShapeDesc& desc);

    // Collider pairs told to ignore each other, by instance id (lo, hi), sorted.
    std::vector<std::pair<uint64_t, uint64_t>> ignored_;

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> nextPairs_;
    std::vector<Touch> touches_;
    std::vector<Event> events_;
    std::vector<ContactSet> contacts_;
    size_t cursor_ = 0;  // the event being dispatched
    int dispatching_ = 0;
    bool pairsDirty_ = false;  // pairs_ holds dead entries
    std::vector<Pair> exitStack_;
    // One per nesting level of collision callbacks.
    std::vector<std::unique_ptr<Collision>> collisionViews_;
    size_t collisionDepth_ = 0;

    // Sweep capsules by radius and cylinder length.
    struct SweepShape {
        float radius, cylinder;
        std::unique_ptr<btCapsuleShape> shape;
    };
    std::vector<SweepShape> sweepShapes_;
    const btConvexShape* SweepShapeFor(float radius, float cylinder);

    // The steps of a controller move (ControllerMove.cpp), in their order.
    struct ControllerMove;
    // The sweep capsule and slope limit as the controller's fields now ask.
    void PrepareSweep(CharacterController& cc);
    // Up to a few sweeps, each stopping short of what it meets and sliding
    // the rest of the move along it.
    void SweepAndSlide(ControllerMove& move);
    // What the rest of a move slides along after meeting a surface: the
    // surface, or the upright wall of a slope too steep to climb.
    static Vector3 SlidePlane(const CharacterController& cc, Vector3 normal, Vector3 remaining);
    // Keeps the first hit on each collider for after the move.
    void RecordHit(ControllerMove& move, int32_t hitSlot, Vector3 point, Vector3 normal,
                   Vector3 moveDir, float travelled);
    void PushOutOfOverlaps(ControllerMove& move);
    // Puts the capsule, the transform and the controller's state where the
    // move ended.
    void SettleController(const ControllerMove& move);
    // OnControllerColliderHit for the hits from firstHit on, then drops them.
    void SendControllerHits(CharacterController& cc, size_t firstHit);

    // Hits of the controller moves in progress (a hit handler may move a
    // controller again): each move uses the stack above where it began.
    std::vector<ControllerColliderHit> controllerHits_;

    // Queries.
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;
    uint32_t queryStamp_ = 0;
};

}  // namespace tf
