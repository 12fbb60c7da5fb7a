#include "ui/Sprite.h"

#include <map>

#include "core/Content.h"
#include "core/Reflection.h"

namespace tf {
namespace {

using Registry = std::map<std::string, std::unique_ptr<Sprite>, std::less<>>;
Registry& Sprites() {
    static Registry sprites;
    return sprites;
}

std::string_view StripJson(std::string_view name) {
    constexpr std::string_view ext = ".json";
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) {
        name.remove_suffix(ext.size());
    }
    return name;
}

// Sprite files hold plain values only.
class NoReferences : public ReadContext {
public:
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
    if (sprite->rect.width <= 0 || sprite->rect.height <= 0) {
        throw LoadError(path, "a sprite's size must be above 0");
    }
    return sprite;
}

Ref<Sprite> Sprite::LoadAsset(std::string_view name, std::string& error) {
    name = StripJson(name);
    if (auto found = Find(name)) {
        return found;
    }
    if (name.empty()) {
        error = "ui: an empty sprite name";
        return nullptr;
    }
    std::string file = "sprites/" + std::string(name) + ".json";
    std::string readError;
    auto text = Content::ReadText(file, &readError);
    if (!text) {
        error = "ui: sprite \"" + std::string(name) + "\": " + readError;
        return nullptr;
    }
    try {
        Json doc = Json::parse(*text);
        return &Register(FromJson(doc, std::string(name)));
    } catch (const LoadError& e) {
        error = "ui: " + file + ": " + e.what();
    } catch (const Json::exception& e) {
        error = "ui: " + file + ": " + e.what();
    }
    return nullptr;
}

Ref<Sprite> Sprite::Find(std::string_view name) {
    auto& sprites = Sprites();
    auto it = sprites.find(StripJson(name));
    return it == sprites.end() ? nullptr : Ref<Sprite>(it->second.get());
}

Sprite& Sprite::Create(std::string name, int width, int height) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::move(name);
    sprite->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return Register(std::move(sprite));
}

Sprite& Sprite::Register(std::unique_ptr<Sprite> sprite) {
    auto& slot = Sprites()[sprite->name];
    slot = std::move(sprite);
    return *slot;
}

void Sprite::Unregister(std::string_view name) {
    auto& sprites = Sprites();
    if (auto it = sprites.find(name); it != sprites.end()) {
        sprites.erase(it);
    }
}

void Sprite::ClearRegistry() {
    Sprites().clear();
}

}  // namespace tf
