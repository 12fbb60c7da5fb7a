/*
 * Builds sprites from JSON descriptions or from code and hands them to a shared AssetRegistry,
 * which finds them by name. LoadAsset gives the registry FromJson as its parser, while Create
 * fills in a sprite and passes it on through Register. FromJson is strict: a wrong type, an
 * unknown key or a missing size throws a LoadError, so no half-read sprite is returned.
 */
#include "ui/Sprite.h"

#include <map>

#include "core/AssetRegistry.h"
#include "core/Reflection.h"

namespace tf {
namespace {

using Registry = AssetRegistry<Sprite>;

// Sprite files hold plain values only.
class NoReferences : public ReadContext {
public:
    // The field readers need a ReadContext; this one turns any attempt to defer a reference into
    // an error at that path.
    void DeferRef(const Json&, const JsonPath& path, std::function<std::string(Object*)>) override {
        throw LoadError(path, "a sprite holds no references");
    }
};

}  // namespace

std::unique_ptr<Sprite> Sprite::FromJson(const Json& doc, std::string name, const JsonPath& path) {
    if (!doc.is_object()) {
        ThrowType(path, "an object", doc);
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::move(name);
    NoReferences ctx;
    // Set by whichever of "size" and "rect" comes first, so that the second one is refused in
    // either order.
    bool sized = false;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        JsonPath p = path.Key(key);
        if (key == "image") {
            FieldTraits<std::string>::Read(*it, sprite->image, ctx, p);
        } else if (key == "size") {
            Vector2 size{0, 0};
            FieldTraits<Vector2>::Read(*it, size, ctx, p);
            if (sized) {
                throw LoadError(p, "give either \"size\" or \"rect\"");
            }
            // A size is a rect at the origin: [64, 64] becomes {0, 0, 64, 64}.
            sprite->rect = {0, 0, size.x, size.y};
            sized = true;
        } else if (key == "rect") {
            if (sized) {
                throw LoadError(p, "give either \"size\" or \"rect\"");
            }
            FieldTraits<Rect>::Read(*it, sprite->rect, ctx, p);
            sized = true;
        } else if (key == "pivot") {
            FieldTraits<Vector2>::Read(*it, sprite->pivot, ctx, p);
        } else if (key == "border") {
            FieldTraits<Vector4>::Read(*it, sprite->border, ctx, p);
        } else if (key == "pixelsPerUnit") {
            FieldTraits<float>::Read(*it, sprite->pixelsPerUnit, ctx, p);
            // Checked here rather than after the loop so that the error names this field's path;
            // the default of 100 needs no check.
            if (sprite->pixelsPerUnit <= 0) {
                throw LoadError(p, "pixelsPerUnit must be above 0");
            }
        } else {
            throw LoadError(p, "a sprite has no field \"" + key + "\"");
        }
    }
    if (!sized) {
        throw LoadError(path, "a sprite needs a \"size\" or a \"rect\"");
    }
    // Tested after the loop, so one check covers both ways of giving the size.
    if (sprite->rect.width <= 0 || sprite->rect.height <= 0) {
        throw LoadError(path, "a sprite's size must be above 0");
    }
    return sprite;
}

Ref<Sprite> Sprite::LoadAsset(std::string_view name, std::string& error) {
    return Registry::Load(
        name, {"sprites", "sprite", "ui"}, error,
        [](const Json& doc, std::string n) { return FromJson(doc, std::move(n)); });
}

Ref<Sprite> Sprite::Find(std::string_view name) {
    return Registry::Find(name);
}

// Sets neither image nor pixels, which is what makes the sprite plain white. The size is taken as
// given, without the above-0 check of FromJson. Ownership passes to the registry, and the caller
// gets only a reference.
Sprite& Sprite::Create(std::string name, int width, int height) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return Register(std::move(sprite));
}

Sprite& Sprite::Register(std::unique_ptr<Sprite> sprite) {
    return Registry::Register(std::move(sprite));
}

void Sprite::Unregister(std::string_view name) {
    Registry::Unregister(name);
}

void Sprite::ClearRegistry() {
    Registry::Clear();
}

}  // namespace tf
