// Change stamps of transforms: what marks a transform as changed, and that a
// change reaches everything below it and nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "core/Core.h"

using namespace tf;

namespace {

// Root, child and grandchild form one chain; other stands outside it to show that a change does
// not spread sideways. The references are set in the order they are declared, so each parent
// exists before the object created under it. The tests make an Engine before they make a Tree.
struct Tree {
    Transform& root = GameObject::Create("Root")->transform();
    Transform& child = GameObject::Create("Child", &root)->transform();
    Transform& grandchild = GameObject::Create("Grandchild", &child)->transform();
    Transform& other = GameObject::Create("Other")->transform();
};

TEST(TransformChangeTest, AChangeStampsTheTransformAndEverythingBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        // Whether each transform must carry a new stamp after the change. There is no column for
        // other, because no case may stamp it, not even the one that makes it the child's parent.
        bool root, child, grandchild;
    };
    const Case cases[] = {
        {"reading the pose",
         [](Tree& t) {
             (void)t.root.position();
             (void)t.child.rotation();
             (void)t.grandchild.lossyScale();
         },
         false, false, false},
        {"root moved",
         [](Tree& t) {
             // A change of the local pose moves the world pose of everything below, so both
             // descendants expect a stamp although their own local values stay the same.
             t.root.SetLocalPosition({1, 2, 3});
         },
         true, true, true},
        {"root turned", [](Tree& t) { t.root.SetLocalRotation(Quat::Euler(0, 90, 0)); }, true, true,
         true},
        {"root scaled",
         [](Tree& t) {
             t.root.SetLocalScale({2, 2, 2});
         },
         true, true, true},
        {"child placed in the world",
         [](Tree& t) {
             // Placing the child in the world is a change to the child alone; the stamp goes down
             // to the grandchild and never up to the root.
             t.child.SetPosition({5, 0, 0});
         },
         false, true, true},
        {"child turned in the world", [](Tree& t) { t.child.SetRotation(Quat::Euler(0, 45, 0)); },
         false, true, true},
        {"child translated",
         [](Tree& t) {
             t.child.Translate({0, 1, 0});
         },
         false, true, true},
        {"child rotated",
         [](Tree& t) {
             t.child.Rotate({0, 30, 0});
         },
         false, true, true},
        {"child looks at a point",
         [](Tree& t) {
             t.child.LookAt({0, 0, 10});
         },
         false, true, true},
        {"child given another parent", [](Tree& t) { t.child.SetParent(&t.other); }, false, true,
         true},
        {"child given the parent it has", [](Tree& t) { t.child.SetParent(&t.root); }, false, false,
         false},
        {"grandchild scaled",
         [](Tree& t) {
             t.grandchild.SetLocalScale({3, 3, 3});
         },
         false, false, true},
        // The grandchild is stamped first; the root's change must still reach
        // the child between them.
        {"grandchild then root moved",
         [](Tree& t) {
             t.grandchild.SetLocalPosition({0, 1, 0});
             t.root.SetLocalPosition({0, 2, 0});
         },
         true, true, true},
    };
    for (const Case& c : cases) {
        // A new engine and tree for each case, so stamps left by one row cannot satisfy the next.
        Engine engine;
        Tree tree;
        // Taken after the tree is built: stamps from building it are not above this value, and
        // those of later changes are. Taken earlier, the building itself would count as a change.
        const uint64_t since = Transform::NextChangeEpoch();
        c.change(tree);
        EXPECT_EQ(tree.root.changeStamp() > since, c.root) << c.name;
        EXPECT_EQ(tree.child.changeStamp() > since, c.child) << c.name;
        EXPECT_EQ(tree.grandchild.changeStamp() > since, c.grandchild) << c.name;
        EXPECT_LE(tree.other.changeStamp(), since) << c.name;
    }
}

TEST(TransformChangeTest, AChildAttachedUnderAStampedParentIsStampedToo) {
    Engine engine;
    Tree tree;
    const uint64_t since = Transform::NextChangeEpoch();
    // This stamps the whole chain, so other joins a parent that already carries a stamp of this
    // epoch. SetParent must still stamp other itself.
    tree.root.SetLocalPosition({1, 0, 0});
    tree.other.SetParent(&tree.grandchild);
    EXPECT_GT(tree.other.changeStamp(), since);
    // The next epoch starts clean: nothing changed since.
    const uint64_t next = Transform::NextChangeEpoch();
    // Old stamps need no clearing to count as old, since they do not exceed the number the new
    // epoch returned.
    EXPECT_LE(tree.root.changeStamp(), next);
    EXPECT_LE(tree.other.changeStamp(), next);
}

}  // namespace
